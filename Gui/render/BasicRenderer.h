#pragma once
// Everything drawn into a level's scene is a renderer: a draw key (layer, order), an update per
// step, a draw in two passes and a way to say that it is done. Layers farther back are larger;
// layer -1 is the topmost. Within a layer a larger order is drawn later, in front.
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class Control;
}

namespace tarvo::game::logic {
class MaterialObj;
}

namespace tarvo::game::gui {

class BasicRenderer {
public:
    BasicRenderer(std::int32_t layer, std::int32_t order) : layer(layer), order(order) {}
    virtual ~BasicRenderer();
    BasicRenderer(const BasicRenderer&) = delete;
    BasicRenderer& operator=(const BasicRenderer&) = delete;

    virtual bool is_finished() = 0;
    virtual void draw(Sexy::Graphics& g) = 0;
    virtual void draw_under(Sexy::Graphics& g) = 0;
    // dt in seconds.
    virtual void update(float dt) = 0;

    // Plain fields: the update pass may lift a renderer to the topmost layer, and some renderers
    // take their key from their object on every update.
    std::int32_t layer;
    std::int32_t order;
};

// The base of every renderer of a level scene and of the in-level interface elements.
class BasicGameRenderer : public BasicRenderer {
public:
    // The control is the desktop that shows the scene; it is not owned.
    BasicGameRenderer(popcap::Control* control, std::int32_t layer, std::int32_t order)
        : BasicRenderer(layer, order), control(control) {}

    // The scene object this renderer draws; none by default.
    virtual boost::weak_ptr<logic::MaterialObj> object() const;
    // Whether the renderer is still drawn while the game is paused.
    virtual bool visible_while_paused() const = 0;

    popcap::Control* control;
};

// A renderer's key, copied once per draw pass, with the renderer it belongs to.
struct RendererDrawKey {
    std::int32_t layer = 0;
    std::int32_t order = 0;
    boost::shared_ptr<BasicGameRenderer> renderer;
};

// Farther layers first; within a layer, smaller orders first. Always used with a stable sort,
// so equal keys keep the order in which their renderers were collected.
bool renderer_draw_order_less(const RendererDrawKey& a, const RendererDrawKey& b);
bool renderer_draw_order_less(const BasicRenderer& a, const BasicRenderer& b);

} // namespace tarvo::game::gui

namespace tarvo::game::logic {
struct GameAction;
}

namespace tarvo::game::gui {

// The answer to "may the level end?" (packet 34, a GameActionData_Bool that starts true):
// a renderer still busy clears it. Another payload is a soft check and is left alone.
void answer_effects_query(const logic::GameAction& packet, bool done);

} // namespace tarvo::game::gui
