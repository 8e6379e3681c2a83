#pragma once
// The renderers of a level in the order they were added, with the desktop's update and draw
// passes over them. Renderers may add and remove renderers from their updates, draws and
// destructors: the list stays whole, and a renderer dropped by a pass dies only once the pass
// has left the list.
#include "Gui/render/BasicRenderer.h"
#include "platform/sexy/graphics/Rect.h"

#include <boost/function.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tarvo::game::gui {

// The key of the renderer of the object shown in a separate window; the topmost layer when
// there is none, which lifts nothing.
struct SeparateWindowKey {
    std::int32_t layer = -1;
    std::int32_t order = 0;
};

// Lifts a renderer of the separate window's layer, from the window object's order up to the
// last order below the scene's own topmost renderers, to the topmost layer, so that it shows
// above the veil. Answers whether it moved.
bool lift_into_separate_window(BasicRenderer& renderer, const SeparateWindowKey& key);

// What one draw pass of the scene takes from its desktop.
struct SceneDrawPass {
    using DrawFunction = boost::function<void(Sexy::Graphics&)>;

    // While paused only renderers visible while paused are drawn.
    bool paused = false;
    // In edit mode only renderers whose layer, read unsigned (so the topmost layer always
    // passes), is at least the editor's lowest shown layer; none at all without an editor.
    bool edit_mode = false;
    boost::optional<std::int32_t> editor_lowest_layer;
    // The veil is laid under the renderer of this object, over everything before it.
    boost::shared_ptr<logic::MaterialObj> separate_window_object;
    Sexy::Rect veil_area;
    int veil_alpha = 150;
    // Each drawn once at its place in the order, or after all renderers when none reaches it.
    // Empty: not drawn in this pass (no lighting asked for, no interface yet).
    DrawFunction lighting;
    DrawFunction interface;
    // Over everything of the scene.
    DrawFunction blot;
};

class RendererList {
public:
    using RendererPtr = boost::shared_ptr<BasicGameRenderer>;
    using RendererWeakPtr = boost::weak_ptr<BasicGameRenderer>;

    RendererList();
    // Renderers added by the destructors of those it drops do not join.
    ~RendererList();
    RendererList(const RendererList&) = delete;
    RendererList& operator=(const RendererList&) = delete;

    // Appends the renderer; one already finished (or null) never joins. Answers whether it did.
    bool add(const RendererPtr& renderer);
    // Answers whether the renderer was listed.
    bool remove(const BasicGameRenderer* renderer);
    // Renderers that the dropped ones add from their destructors stay.
    void clear();

    // The first renderer, in list order, whose object is that one.
    RendererPtr find_renderer(const logic::MaterialObj* obj) const;
    // The renderers in list order.
    std::vector<RendererPtr> renderers() const;
    std::size_t size() const;

    // One step: every renderer is updated in list order; one that is finished before or after
    // its update is dropped. With an object in a separate window, its renderer is first updated
    // with 0 to take over its object's key, and the renderers over it are lifted. Renderers added
    // during the walk are first updated by the next one. Not meant to run while paused.
    void update(float dt, const boost::shared_ptr<logic::MaterialObj>& separate_window_object =
                              boost::shared_ptr<logic::MaterialObj>());

    // Draws the scene in draw-key order, with the lighting, the interface and the veil at their
    // places and the blot last; the topmost renderers above the upper threshold are left for
    // draw_deferred.
    void draw_scene(Sexy::Graphics& g, const SceneDrawPass& pass);
    // The renderers the last draw_scene left, in their order, that still exist.
    void draw_deferred(Sexy::Graphics& g);
    const std::vector<RendererWeakPtr>& deferred() const { return m_deferred; }

private:
    void drop_at(std::size_t index);
    void compact();

    std::vector<RendererPtr> m_renderers;
    // Renderers dropped while a pass walks the list; they die after it.
    std::vector<RendererPtr> m_dropped;
    std::vector<RendererWeakPtr> m_deferred;
    bool m_walking = false;
    bool m_closing = false;
};

} // namespace tarvo::game::gui
