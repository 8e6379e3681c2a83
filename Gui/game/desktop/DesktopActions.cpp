// The desktop as the logic's action handler: every packet reaches the session's bus first, then
// the desktop hands the types that concern the screen side to the part that answers them.
#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/game/desktop/GameDesktopImpl.h"
#include "Gui/game/desktop/GameSounds.h"
#include "Gui/game/lessons/TutorLessonsFouls.h"

#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "popcap/Sounds.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::gui {

namespace {

using logic::GamePacketType;

// The moving logic sends plain booleans; other senders may use the value payload.
bool bool_payload(const logic::GameAction& action, bool& value) {
    // Gives false and leaves value untouched when the packet carries neither payload, so callers
    // must test the result before using it.
    if (const auto* b = action.data<logic::GameActionData_Bool>()) {
        value = b->value;
        return true;
    }
    if (const auto* v = action.data<logic::GameActionData_Value<bool>>()) {
        value = v->value;
        return true;
    }
    return false;
}

// An object that starts moving raises the block, its arrival lowers it: several can move at once.
void count_moving(const logic::GameAction& action, int& block) {
    // The flag means arrived: two objects setting off raise the count to 2, the first arrival
    // lowers it to 1, and the block holds until the second brings it to 0. A packet without a flag
    // changes nothing.
    bool arrived = false;
    if (bool_payload(action, arrived))
        block += arrived ? -1 : 1;
}

} // namespace

void GameDesktop::Impl_::process_game_action(const logic::GameAction& action) {
    // Every subscriber hears the packet first, queries are answered there; the desktop's own
    // reaction follows.
    send(action);
    react(action);
}

// The lesson stays null without a tutor, with the tutor disabled or when the lesson under that id
// is of another class; the click then counts like any other.
void GameDesktop::Impl_::on_bad_click(const logic::GameAction& action) {
    const TutorLesson_BadClicks* lesson = nullptr;
    if (tutor && !tutor_disabled())
        lesson = dynamic_cast<const TutorLesson_BadClicks*>(
            tutor->manager().lesson_by_id(TutorLesson_BadClicks::lesson_id));
    fouls.on_bad_click(action, lesson);
}

void GameDesktop::Impl_::react(const logic::GameAction& action) {
    switch (action.type) {
    case GamePacketType::animation:
        effects.on_animation(action);
        break;
    case GamePacketType::light_source_change:
        lighting.on_light_source_change(action);
        // The sound needs the light payload; the lighting gets the packet either way.
        if (action.data<logic::GameActionLightSourceChange>())
            popcap::play_sound(game_sounds::light_source_changed, false, false);
        break;
    case GamePacketType::level_objs_created:
        lighting.on_level_objs_created();
        if (interface)
            interface->clear_task_panels();
        break;
    case GamePacketType::foul:
        fouls.on_foul(progress());
        break;
    case GamePacketType::load_mini_game:
        modals.request_mini_game(action, false);
        break;
    case GamePacketType::run_mini_game:
        modals.request_mini_game(action, true);
        break;
    case GamePacketType::take_obj:
        take.on_take_obj(action);
        break;
    case GamePacketType::dyn_obj_unlock:
        effects.on_dyn_obj_unlock(action);
        break;
    case GamePacketType::dyn_obj_change_state:
        effects.play_change_state_sound(action);
        break;
    case GamePacketType::compound_obj_changed:
        popcap::play_sound(game_sounds::compound_obj_changed, false, false);
        break;
    case GamePacketType::bad_click:
        on_bad_click(action);
        break;
    case GamePacketType::bonus_task_complete:
        effects.on_bonus_task_complete(action, progress());
        break;
    case GamePacketType::bonus_task_failed:
        effects.on_bonus_task_failed();
        break;
    case GamePacketType::request_take_confirmation:
        modals.confirm_take();
        break;
    case GamePacketType::query_packet_sender:
        // The bus has had the packet by now, so a sender filled in by a subscriber is kept and the
        // desktop's own bus is the fallback.
        if (auto* query = action.data<logic::GameActionData_GamePacketSender>())
            if (!query->sender)
                query->sender = bus();
        break;
    // ChangeLocationManager::place_tooltip reads tooltip_interface from the request as soon as
    // process_game_action returns, so the field has to be filled within this call.
    case GamePacketType::create_tooltip:
        tooltips.create_tooltip(action);
        break;
    case GamePacketType::show_text_tooltip:
        tooltips.show_title_tooltip(action);
        break;
    case GamePacketType::set_compound_part:
        effects.on_set_compound_part(action);
        break;
    case GamePacketType::obj_placed:
        effects.on_obj_placed(action);
        break;
    case GamePacketType::start_dialog:
        modals.open_dialog(action, started, start_time);
        break;
    case GamePacketType::load_dialog:
        modals.load_dialog(action);
        break;
    case GamePacketType::game_message:
        modals.show_message(action);
        break;
    case GamePacketType::obj_state_set:
        lighting.on_obj_state_set(action, *objs_data_manager(), m_game);
        break;
    // Two separate counts: this one holds back the tutor, the next one the tooltips.
    case GamePacketType::obj_moving_counter_a:
        count_moving(action, moving_tutor_block);
        break;
    case GamePacketType::obj_moving_counter_b:
        count_moving(action, moving_tooltip_block);
        break;
    // Unlike the two counters this is a plain switch: the latest packet wins, however many objects
    // are moving. A packet without a flag leaves the input as it was.
    case GamePacketType::obj_moving_input_flag: {
        bool enabled = false;
        if (bool_payload(action, enabled))
            input_enabled = enabled;
        break;
    }
    // Other types end here; their subscribers on the bus have already heard them.
    default:
        break;
    }
}

bool GameDesktop::dialog_is_immediate(bool started, float since_start, float since_dialog_end) {
    // With the level started, 2.0 since the start and 0.3 since the last dialog's end gives true;
    // 2.0 and 0.5 gives false, as the limit itself is outside.
    return !started || since_start < 0.5f || since_dialog_end < 0.5f;
}

void GameDesktop::process_game_action(const logic::GameAction& action) {
    m->process_game_action(action);
}

// The packet carries no payload, so it suits types whose handlers do not need one: a bad_click
// sent this way would reach DesktopFouls::on_bad_click and stop there at once.
void GameDesktop::send_game_action(int type) {
    m->process_game_action(logic::GameAction(type));
}

bool GameDesktop::tutor_allowed() const {
    // Zero or below lets the tutor through, so an arrival counted without its start does not block
    // it.
    return m->moving_tutor_block <= 0;
}

bool GameDesktop::tooltips_allowed() const {
    return m->moving_tooltip_block <= 0;
}

} // namespace tarvo::game::gui
