/*
 * Steers the picture of a taken object to the cell of a task list box and holds that box back
 * until the flight is over. The flight renderer it derives from gets its destination, and passes
 * on the landing, through a LineTarget. Both the target and the packet handler hold the box
 * weakly, so the box may be destroyed in mid-flight.
 */
#include "Gui/hud/TaskElementInterfaceTakeObjRenderer.h"

#include "Gui/render/DrawKeys.h"

#include "Gui/hud/TaskElementInterface.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"

#include <string>
#include <utility>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel take_obj_log("Game.TaskElementInterface_TakeObjRenderer", log_bit_info);

const char* const skin_path = "menu/TaskElementInterface_TakeObjRenderer";

using P = math::Point2<float>;

// The centre of the line's cell.
P cell_centre(const TaskElementInterface& line) {
    // position() is where the box is now, not where its cell will be, so the point follows a
    // sliding box: at (100, 40) with size 80 x 20 it is (140, 50).
    const P at = line.position();
    const math::Dimensions2<int> size = line.size();
    return P(at.x + float(size.width) * 0.5f, at.y + float(size.height) * 0.5f);
}

// The line's cell; its line hears when the picture has landed.
class LineTarget : public TakeObjFlightRenderer::Target {
public:
    explicit LineTarget(boost::weak_ptr<TaskElementInterface> line) : m_line(std::move(line)) {}
    // Once the box is gone the caller's own fallback point stands in for it.
    P point(const P& fallback) override {
        const boost::shared_ptr<TaskElementInterface> line = m_line.lock();
        return line ? cell_centre(*line) : fallback;
    }
    void set_landed(bool landed) override {
        if (const boost::shared_ptr<TaskElementInterface> line = m_line.lock())
            line->set_landed(landed);
    }

private:
    boost::weak_ptr<TaskElementInterface> m_line;
};

} // namespace

TaskElementInterface_TakeObjRenderer::TaskElementInterface_TakeObjRenderer(
    popcap::Control* control, const boost::shared_ptr<Sexy::Image>& picture, const P& top_left,
    const boost::weak_ptr<TaskElementInterface>& target)
    : TakeObjFlightRenderer(control, draw_keys::topmost_layer,
                            draw_keys::task_element_take_obj_order, picture, top_left,
                            std::make_unique<LineTarget>(target), skin_path) {
    // While the picture flies its line is not idle: it neither starts to disappear nor goes on.
    packets().subscribe(
        logic::GamePacketType::query_task_element_interface_idle,
        [target](const logic::GameAction& packet) {
            auto* query = packet.data<
                logic::GameActionData_Value<std::pair<const TaskElementInterface*, bool>>>();
            // The handler writes nothing but false, and that just for its own box, so it cannot
            // undo a refusal another handler has given.
            const boost::shared_ptr<TaskElementInterface> line = target.lock();
            if (query && line && query->value.first == line.get())
                query->value.second = false;
        });
}

} // namespace tarvo::game::gui
