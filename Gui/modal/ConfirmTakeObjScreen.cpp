/*
 * Turns either button of the question into one boolean packet on the session's bus and then closes
 * the question, with Enter and Esc routed to the same two buttons.
 */
#include "Gui/modal/ConfirmTakeObjScreen.h"

#include "Gui/screens/GameGuiFunctions.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

boost::shared_ptr<ConfirmTakeObjScreen> ConfirmTakeObjScreen::create(popcap::ScreenSystem* system,
                                                                     logic::Game& game) {
    return boost::shared_ptr<ConfirmTakeObjScreen>(new ConfirmTakeObjScreen(system, game));
}

ConfirmTakeObjScreen::ConfirmTakeObjScreen(popcap::ScreenSystem* system, logic::Game&)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    add_button(
        "ok", [this] { answer(true); }, false);
    // Cancel needs a handler of its own, since a refusal is sent as well as a consent.
    add_button(
        "cancel", [this] { answer(false); }, false);
}

// The packet goes out before the pop, which may drop this screen. Without a bus nothing is sent,
// yet the question still closes.
void ConfirmTakeObjScreen::answer(bool take) {
    if (logic::GamePacketSender* bus = game_packet_sender_of(screen_system()))
        bus->send_packet(logic::GameAction(logic::GamePacketType::confirm_take_obj,
                                           boost::make_shared<logic::GameActionData_Bool>(take)));
    pop_top_screen();
}

void ConfirmTakeObjScreen::on_forward() {
    on_button(ok_button);
}

void ConfirmTakeObjScreen::on_back() {
    on_button(cancel_button);
}

} // namespace tarvo::game::gui
