#include "Gui/hud/TaskElementInterfaceTakeObjRenderer.h"

#include "Gui/hud/TaskElementInterface.h"
#include "Gui/scene/MovingImage.h"
#include "Gui/scene/SceneDesktop.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Image.h"

#include <string>
#include <utility>

namespace tarvo::game::gui {

namespace {

[[maybe_unused]] LogChannel take_obj_log("Game.TaskElementInterface_TakeObjRenderer", log_bit_info);

const char* const skin_path = "menu/TaskElementInterface_TakeObjRenderer";

using P = math::Point2<float>;

// The centre of the line's cell.
P cell_centre(const TaskElementInterface& line) {
    const P at = line.position();
    const math::Dimensions2<int> size = line.size();
    return P(at.x + float(size.width) * 0.5f, at.y + float(size.height) * 0.5f);
}

} // namespace

struct TaskElementInterface_TakeObjRenderer::Impl {
    logic::GamePacketClient client;
    boost::weak_ptr<TaskElementInterface> target;
    MovingImage moving;
    bool arrived = false;

    P target_point() const {
        const boost::shared_ptr<TaskElementInterface> line = target.lock();
        return line ? cell_centre(*line) : moving.destination();
    }
};

TaskElementInterface_TakeObjRenderer::TaskElementInterface_TakeObjRenderer(
    popcap::Control* control, const boost::shared_ptr<Sexy::Image>& picture, const P& top_left,
    const boost::weak_ptr<TaskElementInterface>& target)
    : BasicGameRenderer(control, -1, 825000000), m(std::make_unique<Impl>()) {
    m->target = target;
    SceneDesktop* desktop = scene_desktop(control);
    m->client.set_sender(desktop ? desktop->scene_packet_sender() : nullptr);
    m->client.subscribe(logic::GamePacketType::query_effects_done,
                        [](const logic::GameAction& packet) {
                            if (auto* answer = packet.data<logic::GameActionData_Bool>())
                                answer->value = false;
                            if (auto* answer = packet.data<logic::GameActionData_Value<bool>>())
                                answer->value = false;
                        });
    m->client.subscribe(
        logic::GamePacketType::query_task_element_interface_idle,
        [this](const logic::GameAction& packet) {
            auto* query = packet.data<
                logic::GameActionData_Value<std::pair<const TaskElementInterface*, bool>>>();
            const boost::shared_ptr<TaskElementInterface> line = m->target.lock();
            if (query && line && query->value.first == line.get())
                query->value.second = false;
        });
    const boost::shared_ptr<TaskElementInterface> line = target.lock();
    if (line)
        line->set_landed(false);
    const float w = picture ? float(picture->GetWidth()) : 0.0f;
    const float h = picture ? float(picture->GetHeight()) : 0.0f;
    const P start(top_left.x + w * 0.5f, top_left.y + h * 0.5f);
    m->moving.init(picture, start, line ? cell_centre(*line) : start, skin_path);
    play_flight_start_sound(skin_path);
}

TaskElementInterface_TakeObjRenderer::~TaskElementInterface_TakeObjRenderer() {
    m->client.disconnect_all();
}

bool TaskElementInterface_TakeObjRenderer::is_finished() {
    return m->moving.is_finished();
}

void TaskElementInterface_TakeObjRenderer::draw(Sexy::Graphics& g) {
    m->moving.draw(g);
    m->moving.draw_debug_path(g);
}

void TaskElementInterface_TakeObjRenderer::draw_under(Sexy::Graphics&) {}

void TaskElementInterface_TakeObjRenderer::update(float dt) {
    m->moving.update(m->target_point(), dt);
    if (m->arrived || !m->moving.is_arrived())
        return;
    if (const boost::shared_ptr<TaskElementInterface> line = m->target.lock())
        line->set_landed(true);
    m->arrived = true;
}

bool TaskElementInterface_TakeObjRenderer::visible_while_paused() const {
    return true;
}

bool TaskElementInterface_TakeObjRenderer::arrived() const {
    return m->arrived;
}

const MovingImage& TaskElementInterface_TakeObjRenderer::moving() const {
    return m->moving;
}

} // namespace tarvo::game::gui
