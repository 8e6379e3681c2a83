/*
 * Flies a taken object's picture to a goal supplied by the caller and tells that goal when the
 * picture lands. The Target gets set_landed(false) at the start and set_landed(true) exactly once,
 * from update on arrival or else from the destructor. While the renderer lives it answers the
 * effects query with false.
 */
#include "Gui/scene/flights/TakeObjFlightRenderer.h"

#include "Gui/scene/SceneDesktop.h"
#include "Gui/scene/flights/MovingImage.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Image.h"

namespace tarvo::game::gui {

using P = math::Point2<float>;

// The flight owns its target, which must not be null: it is called unchecked from the constructor
// to the destructor.
struct TakeObjFlightRenderer::Impl {
    logic::GamePacketClient client;
    std::unique_ptr<Target> target;
    MovingImage moving;
    // Marks that the landing was reported, so update and the destructor can't both report it.
    bool arrived = false;
};

TakeObjFlightRenderer::TakeObjFlightRenderer(popcap::Control* control, std::int32_t layer,
                                             std::int32_t order,
                                             const boost::shared_ptr<Sexy::Image>& picture,
                                             const P& top_left, std::unique_ptr<Target> target,
                                             const std::string& skin_path)
    : BasicGameRenderer(control, layer, order), m(std::make_unique<Impl>()) {
    m->target = std::move(target);
    SceneDesktop* desktop = scene_desktop(control);
    m->client.set_sender(desktop ? desktop->scene_packet_sender() : nullptr);
    m->client.subscribe(
        logic::GamePacketType::query_effects_done,
        [](const logic::GameAction& packet) { answer_effects_query(packet, false); });
    m->target->set_landed(false);
    const float w = picture ? float(picture->GetWidth()) : 0.0f;
    const float h = picture ? float(picture->GetHeight()) : 0.0f;
    const P start(top_left.x + w * 0.5f, top_left.y + h * 0.5f);
    // point() receives the start here and the current destination on later calls, so a target
    // always has an earlier position to work from.
    m->moving.init(picture, start, m->target->point(start), skin_path);
    play_flight_start_sound(skin_path);
}

TakeObjFlightRenderer::~TakeObjFlightRenderer() {
    // Comes first, so nothing that set_landed sets off can reach this flight's handlers.
    m->client.disconnect_all();
    // A flight dropped on its way still lets its item complete: the level's end never waits
    // for a landing that cannot come.
    if (!m->arrived)
        m->target->set_landed(true);
}

bool TakeObjFlightRenderer::is_finished() {
    return m->moving.is_finished();
}

void TakeObjFlightRenderer::draw(Sexy::Graphics& g) {
    m->moving.draw(g);
    m->moving.draw_debug_path(g);
}

void TakeObjFlightRenderer::draw_under(Sexy::Graphics&) {}

void TakeObjFlightRenderer::update(float dt) {
    m->moving.update(m->target->point(m->moving.destination()), dt);
    // The picture is still updated after landing, until it reports itself finished; only the
    // report is skipped.
    if (m->arrived || !m->moving.is_arrived())
        return;
    m->target->set_landed(true);
    m->arrived = true;
}

bool TakeObjFlightRenderer::visible_while_paused() const {
    return true;
}

bool TakeObjFlightRenderer::arrived() const {
    return m->arrived;
}

const MovingImage& TakeObjFlightRenderer::moving() const {
    return m->moving;
}

// Subscriptions a caller adds here end with the flight, as the destructor disconnects them all.
logic::GamePacketClient& TakeObjFlightRenderer::packets() {
    return m->client;
}

} // namespace tarvo::game::gui
