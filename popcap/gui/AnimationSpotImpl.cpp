/*
 * Advances the clock of a spot's pass in whole milliseconds, caches the source rectangle of the
 * current frame, and works out where that frame is drawn. The clock and the frame pick are
 * separate steps: update moves m_time, while update_frame asks the owner for its frame index and
 * refreshes m_source only when the index changed. The placement methods build on frame_offset and
 * local_matrix, which read m_data unchecked, so the data must be set before they run.
 */
#include "popcap/gui/AnimationSpotImpl.h"

#include "animation/AnimationData.h"
#include "base/error/Exception.h"

#include <cmath>

namespace tarvo::popcap {

std::int32_t milliseconds(double seconds) {
    return static_cast<std::int32_t>(seconds * 1000.0 + 0.5);
}

math::Vector3<float> to_vector3(const math::Point2<float>& p) {
    return {p.x, p.y, 0.0f};
}

// Rows and columns swap, so the translation in t.m02 and t.m12 lands in the last row, m[3][0] and
// m[3][1]. The third index of the 3x3 form becomes index 3 here; row and column 2 stay identity,
// so z passes through.
math::Matrix4F matrix_from_transform(const Sexy::SexyTransform2D& t) {
    math::Matrix4F m = math::Matrix4F::identity();
    m.m[0][0] = t.m00;
    m.m[1][0] = t.m01;
    m.m[3][0] = t.m02;
    m.m[0][1] = t.m10;
    m.m[1][1] = t.m11;
    m.m[3][1] = t.m12;
    m.m[0][3] = t.m20;
    m.m[1][3] = t.m21;
    m.m[3][3] = t.m22;
    return m;
}

math::Dimensions2<int> rect_size(const Sexy::Rect& rect) {
    return {rect.m_width, rect.m_height};
}

void AnimationSpot::Impl::set_play_time(float seconds) {
    m_duration = milliseconds(seconds);
    const int n = m_owner->frame_count();
    // Without frames no frame pick depends on the period; the fallback keeps it positive.
    m_frame_period = n > 0 ? static_cast<std::int32_t>(double(m_duration) / n + 0.5) : 0;
    // The division can round to 0 even with frames: 10 ms over 30 frames is 0.33, plus 0.5 cut to
    // 0, which becomes 100. One second over 24 frames gives 42.
    if (m_frame_period == 0)
        m_frame_period = 100;
}

bool AnimationSpot::Impl::update(float dt) {
    if (m_direction != 0 && m_direction != 1)
        throw_exception("NOT IMPLEMENTED");
    const std::int32_t d = milliseconds(dt);
    if (m_direction == 0) {
        m_time += d;
        // Reaching the end exactly still counts as running. On a loop the overshoot is dropped:
        // with a duration of 1000, 990 + 20 restarts at 0, not at 10.
        if (m_time <= m_duration)
            return true;
        if (m_loop) {
            m_time = 0;
            return true;
        }
        m_owner->set_time(static_cast<float>(m_duration / 1000.0));
    } else {
        m_time -= d;
        if (m_time >= 0)
            return true;
        if (m_loop) {
            m_time = m_duration;
            return true;
        }
        m_owner->set_time(0);
    }
    m_owner->stop();
    return false;
}

bool AnimationSpot::Impl::update_frame() {
    const int i = m_owner->current_frame();
    if (!m_data || i == m_frame)
        return false;
    const AnimationFrame& f = m_data->frame(static_cast<std::uint32_t>(i));
    // m_frame starts at -1, so index 0 also counts as new on the first call.
    m_frame = i;
    m_source = Sexy::Rect(f.m_rect.left, f.m_rect.top, f.m_rect.right - f.m_rect.left,
                          f.m_rect.bottom - f.m_rect.top);
    return true;
}

math::Point2<int> AnimationSpot::Impl::frame_offset(bool mirrored) const {
    const AnimationFrame& f = m_data->frame(static_cast<std::uint32_t>(m_owner->current_frame()));
    if (!mirrored)
        return f.m_offset;
    const int full_width = m_data->frame_size().width;
    // Mirroring turns the right margin into the left one: a frame 30 wide at x offset 10 in a full
    // width of 100 goes to 100 - 10 - 30 = 60.
    return {full_width - f.m_offset.x - (f.m_rect.right - f.m_rect.left), f.m_offset.y};
}

math::Matrix4F AnimationSpot::Impl::local_matrix() const {
    const math::Dimensions2<int> full = m_data->frame_size();
    const math::Point2<float> h(static_cast<float>(full.width) * 0.5f,
                                static_cast<float>(full.height) * 0.5f);
    const math::Point2<int> offset = frame_offset(false);
    const math::Point2<float> o(static_cast<float>(offset.x), static_cast<float>(offset.y));
    const math::Point2<float> p = m_owner->float_position();
    const float sx = m_mirrored ? -m_scale : m_scale;
    math::Matrix4F rotation = math::Matrix4F::identity();
    const float c = static_cast<float>(std::cos(double(m_rotation)));
    const float s = static_cast<float>(std::sin(double(m_rotation)));
    rotation.m[0][0] = c;
    rotation.m[0][1] = -s;
    rotation.m[1][0] = s;
    rotation.m[1][1] = c;
    // Read left to right: centre of the full frame to the origin, scale or mirror, rotate, then
    // out to the position. With a full size of 100x80, offset (10, 5), position (200, 100), scale
    // 1 and no rotation, the frame's corner goes to (-40, -35) and then to (210, 105), which is
    // position plus offset.
    return math::translation_matrix(to_vector3({o.x - h.x, o.y - h.y})) *
           math::scaling_matrix({sx, m_scale, m_scale}) * rotation *
           math::translation_matrix(to_vector3({p.x + h.x, p.y + h.y}));
}

math::Matrix4F AnimationSpot::Impl::frame_matrix() const {
    // m_matrix comes second, so it acts on the frame already placed on the screen.
    return local_matrix() * m_matrix;
}

Sexy::Transform AnimationSpot::Impl::frame_transform() const {
    // The centre of the trimmed frame, not of the full one. m_source must belong to the owner's
    // current frame, because local_matrix takes the offset of that frame.
    const math::Vector3<float> half(static_cast<float>(m_source.m_width / 2.0),
                                    static_cast<float>(m_source.m_height / 2.0), 0.0f);
    const math::Vector3<float> c = math::transform_point(half, local_matrix());
    Sexy::Transform t;
    t.Reset();
    t.Scale(m_mirrored ? -m_scale : m_scale, m_scale);
    t.RotateRad(m_rotation);
    t.Translate(c.x, c.y);
    return t;
}

} // namespace tarvo::popcap
