#include "Gui/render/RendererList.h"

#include "Gui/render/DrawKeys.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"

#include <algorithm>
#include <utility>

namespace tarvo::game::gui {

namespace {

bool passes(const SceneDrawPass& pass, const BasicGameRenderer& r) {
    if (pass.paused && !r.visible_while_paused())
        return false;
    if (pass.edit_mode) {
        if (!pass.editor_lowest_layer)
            return false;
        if (static_cast<std::uint32_t>(r.layer) <
            static_cast<std::uint32_t>(*pass.editor_lowest_layer))
            return false;
    }
    return true;
}

void draw_veil(Sexy::Graphics& g, const SceneDrawPass& pass) {
    const Sexy::Color saved = g.GetColor();
    g.SetColor(Sexy::Color(0, 0, 0, pass.veil_alpha));
    g.FillRect(pass.veil_area);
    g.SetColor(saved);
}

void draw_both(Sexy::Graphics& g, BasicGameRenderer& r) {
    r.draw_under(g);
    r.draw(g);
}

} // namespace

bool lift_into_separate_window(BasicRenderer& renderer, const SeparateWindowKey& key) {
    if (key.layer < 0 || renderer.layer != key.layer || renderer.order < key.order ||
        renderer.order > draw_keys::separate_window_order_max)
        return false;
    renderer.layer = draw_keys::topmost_layer;
    return true;
}

RendererList::RendererList() = default;

RendererList::~RendererList() {
    m_closing = true;
    std::vector<RendererPtr> dying;
    dying.swap(m_renderers);
    dying.clear();
}

bool RendererList::add(const RendererPtr& renderer) {
    if (!renderer || m_closing || renderer->is_finished())
        return false;
    m_renderers.push_back(renderer);
    return true;
}

bool RendererList::remove(const BasicGameRenderer* renderer) {
    if (!renderer)
        return false;
    const auto found =
        std::find_if(m_renderers.begin(), m_renderers.end(),
                     [renderer](const RendererPtr& r) { return r.get() == renderer; });
    if (found == m_renderers.end())
        return false;
    const auto index = static_cast<std::size_t>(found - m_renderers.begin());
    if (m_walking) {
        drop_at(index);
        return true;
    }
    // Erased before it dies, so that its destructor finds the list whole.
    const RendererPtr dying = std::move(m_renderers[index]);
    m_renderers.erase(found);
    return true;
}

void RendererList::clear() {
    if (m_walking) {
        for (std::size_t i = 0; i < m_renderers.size(); ++i)
            if (m_renderers[i])
                drop_at(i);
        return;
    }
    std::vector<RendererPtr> dying;
    dying.swap(m_renderers);
}

RendererList::RendererPtr RendererList::find_renderer(const logic::MaterialObj* obj) const {
    if (!obj)
        return {};
    for (const RendererPtr& r : m_renderers)
        if (r && r->object().lock().get() == obj)
            return r;
    return {};
}

std::vector<RendererList::RendererPtr> RendererList::renderers() const {
    std::vector<RendererPtr> result;
    result.reserve(m_renderers.size());
    for (const RendererPtr& r : m_renderers)
        if (r)
            result.push_back(r);
    return result;
}

std::size_t RendererList::size() const {
    return static_cast<std::size_t>(
        std::count_if(m_renderers.begin(), m_renderers.end(),
                      [](const RendererPtr& r) { return static_cast<bool>(r); }));
}

void RendererList::drop_at(std::size_t index) {
    m_dropped.push_back(std::move(m_renderers[index]));
    m_renderers[index].reset();
}

void RendererList::compact() {
    m_renderers.erase(std::remove(m_renderers.begin(), m_renderers.end(), RendererPtr()),
                      m_renderers.end());
}

void RendererList::update(float dt,
                          const boost::shared_ptr<logic::MaterialObj>& separate_window_object) {
    SeparateWindowKey key;
    if (const RendererPtr window = find_renderer(separate_window_object.get())) {
        window->update(0);
        key = {window->layer, window->order};
    }

    // Ends the walk however it is left: the list is made whole, then the dropped die, whose
    // destructors may add or remove renderers again.
    struct Walk {
        explicit Walk(RendererList& list) : list(list) { list.m_walking = true; }
        ~Walk() {
            list.m_walking = false;
            list.compact();
            std::vector<RendererPtr> dying;
            dying.swap(list.m_dropped);
        }
        RendererList& list;
    } walk(*this);

    const std::size_t count = m_renderers.size();
    for (std::size_t i = 0; i < count; ++i) {
        // No copy of the shared pointer: while the walk lasts a removed renderer waits in the
        // dropped list, so the list keeps every renderer it walks alive.
        BasicGameRenderer* const r = m_renderers[i].get();
        if (!r)
            continue;
        if (r->is_finished()) {
            drop_at(i);
            continue;
        }
        r->update(dt);
        if (m_renderers[i].get() != r)
            continue; // removed by its own update
        if (r->is_finished()) {
            drop_at(i);
            continue;
        }
        lift_into_separate_window(*r, key);
    }
}

void RendererList::draw_scene(Sexy::Graphics& g, const SceneDrawPass& pass) {
    // Kept apart until the end: a renderer may draw the scene again from its own draw (the hint
    // loupe's snapshot), and that inner pass must not empty this one's upper list.
    std::vector<RendererWeakPtr> deferred;
    std::vector<RendererDrawKey> keys;
    keys.reserve(m_renderers.size());
    for (const RendererPtr& r : m_renderers)
        if (r && passes(pass, *r))
            keys.push_back({r->layer, r->order, r});
    const auto less = [](const RendererDrawKey& a, const RendererDrawKey& b) {
        return renderer_draw_order_less(a, b);
    };
    // Frame after frame the list is mostly in order already: a look costs less than a sort.
    if (!std::is_sorted(keys.begin(), keys.end(), less))
        std::stable_sort(keys.begin(), keys.end(), less);

    bool lighting_due = static_cast<bool>(pass.lighting);
    bool interface_due = static_cast<bool>(pass.interface);
    for (const RendererDrawKey& key : keys) {
        BasicGameRenderer& r = *key.renderer;
        // The layer is the one sorted by; the order is read again, as a draw may move it.
        const std::int32_t order = r.order;
        const bool topmost = key.layer == draw_keys::topmost_layer;
        if (lighting_due && (topmost || (key.layer == draw_keys::lighting_layer &&
                                         order > draw_keys::lighting_after_order))) {
            lighting_due = false;
            pass.lighting(g);
        }
        if (interface_due && topmost && order > draw_keys::interface_after_order) {
            interface_due = false;
            pass.interface(g);
        }
        if (pass.separate_window_object && r.object().lock() == pass.separate_window_object)
            draw_veil(g, pass);
        if (topmost && order > draw_keys::upper_after_order)
            deferred.push_back(key.renderer);
        else
            draw_both(g, r);
    }
    if (lighting_due)
        pass.lighting(g);
    if (interface_due)
        pass.interface(g);
    if (pass.blot)
        pass.blot(g);
    m_deferred.swap(deferred);
}

void RendererList::draw_deferred(Sexy::Graphics& g) {
    // A deferred renderer's draw may start another pass; walk a copy.
    const std::vector<RendererWeakPtr> deferred = m_deferred;
    for (const RendererWeakPtr& weak : deferred)
        if (const RendererPtr r = weak.lock())
            draw_both(g, *r);
}

} // namespace tarvo::game::gui
