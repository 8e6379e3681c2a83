/*
 * Holds the one comparison behind both draw-order overloads, and the shared reply to the level-end
 * query.
 */
#include "Gui/render/BasicRenderer.h"

#include "logic/game/GameAction.h"
#include "support/ValueParsers.h"

namespace tarvo::game::gui {

namespace {

bool key_less(std::int32_t layer_a, std::int32_t order_a, std::int32_t layer_b,
              std::int32_t order_b) {
    // Layer 5 comes before 2, and -1 last; within a layer, order 1 precedes 3. Equal keys give
    // false both ways, as sorting requires.
    if (layer_a != layer_b)
        return layer_a > layer_b;
    return order_a < order_b;
}

} // namespace

BasicRenderer::~BasicRenderer() = default;

boost::weak_ptr<logic::MaterialObj> BasicGameRenderer::object() const {
    return {};
}

bool renderer_draw_order_less(const RendererDrawKey& a, const RendererDrawKey& b) {
    return key_less(a.layer, a.order, b.layer, b.order);
}

bool renderer_draw_order_less(const BasicRenderer& a, const BasicRenderer& b) {
    return key_less(a.layer, a.order, b.layer, b.order);
}

void answer_effects_query(const logic::GameAction& packet, bool done) {
    auto* answer = packet.data<logic::GameActionData_Bool>();
    if (!answer) {
        lib::soft_check("query_effects_done carries a GameActionData_Bool");
        return;
    }
    // A finished renderer writes nothing, so it cannot undo the false of a busy one.
    if (!done)
        answer->value = false;
}

} // namespace tarvo::game::gui
