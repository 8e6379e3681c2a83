/*
 * Stores a rectangle as four edges with a visibility flag, and tells derived classes about moves
 * and size changes through virtual hooks. Position and size are computed from the edges, so each
 * setter has to keep opposite edges in step.
 */
#include "popcap/gui/BasicSpot.h"

namespace tarvo::popcap {

struct BasicSpot::Impl {
    math::RectI m_rect;
    bool m_visible = true;
};

BasicSpot::BasicSpot() : m_impl(std::make_unique<Impl>()) {}

BasicSpot::~BasicSpot() = default;

void BasicSpot::set_position(const math::Point2<int>& p) {
    math::RectI& r = m_impl->m_rect;
    if (p.x != r.left || p.y != r.top) {
        // Right and bottom shift first, while left and top still hold the old point. Moving edges
        // 10..50 to x = 20 gives 20..60, still 40 wide.
        r.right += p.x - r.left;
        r.bottom += p.y - r.top;
        r.left = p.x;
        r.top = p.y;
    }
    on_position_changed();
}

math::Point2<int> BasicSpot::position() const {
    return {m_impl->m_rect.left, m_impl->m_rect.top};
}

void BasicSpot::set_size(const math::Dimensions2<int>& d) {
    math::RectI& r = m_impl->m_rect;
    if (d.width == r.right - r.left && d.height == r.bottom - r.top)
        return;
    r.right = r.left + d.width;
    r.bottom = r.top + d.height;
    on_size_changed();
}

math::Dimensions2<int> BasicSpot::size() const {
    const math::RectI& r = m_impl->m_rect;
    return {r.right - r.left, r.bottom - r.top};
}

void BasicSpot::set_rect(const math::RectI& rect) {
    const math::RectI old = m_impl->m_rect;
    const bool moved = rect.left != old.left || rect.top != old.top;
    const bool resized = rect.right - rect.left != old.right - old.left ||
                         rect.bottom - rect.top != old.bottom - old.top;
    if (!moved && !resized)
        return;
    // The whole rectangle is stored before either hook, so on_position_changed already sees the
    // new size.
    m_impl->m_rect = rect;
    if (moved)
        on_position_changed();
    if (resized)
        on_size_changed();
}

const math::RectI& BasicSpot::rect() const {
    return m_impl->m_rect;
}

void BasicSpot::set_visible(bool visible) {
    // No hook runs; the flag takes effect at the next draw.
    m_impl->m_visible = visible;
}

bool BasicSpot::is_visible() const {
    return m_impl->m_visible;
}

void BasicSpot::draw(Sexy::Graphics* g) {
    if (m_impl->m_visible)
        on_draw(g);
}

} // namespace tarvo::popcap
