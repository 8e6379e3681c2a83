// The desktop as the logic's action handler: every packet reaches the session's bus first, then
// the desktop reacts to the types that concern the screen side.
#include "Gui/game/GameDesktop.h"

#include "Gui/game/GameDesktopImpl.h"
#include "Gui/game/GameSounds.h"

#include "Core/CampaignProgressBase.h"
#include "Gui/modal/ConfirmTakeObjScreen.h"
#include "Gui/modal/GameMessageScreen.h"
#include "Gui/scene/effects/EffectRenderers.h"
#include "Gui/scene/effects/TextRenderer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/DialogScreen.h"
#include "Gui/story/DialogScreenData.h"
#include "base/log/Log.h"
#include "logic/game/GameAction.h"
#include "logic/game/GameMessage.h"
#include "logic/game/GamePacketType.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/DynamicObj.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/Sounds.h"
#include "support/ValueParsers.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::gui {

namespace {

using logic::GamePacketType;

const char* const change_state_sound_folder = "data/Sound/Game/";
// Serves twice: as the text's key in the language skin and as the font's node in the common skin.
const char* const bonus_fail_key = "menu/game/interface/BonusTask/fail";
const char* const bonus_fail_colour_node = "menu/game/text_colors/bonus_task_fail";
const char* const obj_appearance_node =
    "menu/game/task/TaskElementPlaceObjects/obj_appearance/params";

// The moving logic sends plain booleans; other senders may use the value payload.
bool bool_payload(const logic::GameAction& action, bool& value) {
    if (const auto* b = action.data<logic::GameActionData_Bool>()) {
        value = b->value;
        return true;
    }
    // Tried only when the plain boolean payload is absent. If neither type matches, the caller's
    // value is left untouched, so callers must test the result before they use it.
    if (const auto* v = action.data<logic::GameActionData_Value<bool>>()) {
        value = v->value;
        return true;
    }
    return false;
}

// An object that starts moving raises the block, its arrival lowers it: several can move at once.
void count_moving(const logic::GameAction& action, int& block) {
    // A payload of false means a start and adds 1, true means an arrival and takes 1 off. Two
    // starts and one arrival leave the block at 1, still in force. A packet without a boolean
    // changes nothing.
    bool arrived = false;
    if (bool_payload(action, arrived))
        block += arrived ? -1 : 1;
}

// A null screen, or no session controller to show it, simply drops the request, so callers can
// pass on the result of a factory unchecked.
void push_modal(const SessionControllerBase::ScreenPtr& screen) {
    if (!screen)
        return;
    if (SessionControllerBase* controller = session_controller())
        controller->push_modal_screen(screen);
}

} // namespace

void GameDesktop::Impl_::process_game_action(const logic::GameAction& action) {
    // Every subscriber hears the packet first, queries are answered there; the desktop's own
    // reaction follows.
    send(action);
    react(action);
}

// Runs after the bus, so what subscribers wrote into the packet's payload is already visible here.
// Types without a case of their own get no reaction from the desktop.
void GameDesktop::Impl_::react(const logic::GameAction& action) {
    switch (action.type) {
    case GamePacketType::animation:
        on_animation(action);
        break;
    case GamePacketType::light_source_change:
        on_light_source_change(action);
        // The sound depends on the payload, so a light packet that carries no change stays silent.
        if (action.data<logic::GameActionLightSourceChange>())
            popcap::play_sound(game_sounds::light_source_changed, false, false);
        break;
    case GamePacketType::level_objs_created:
        lighting->collect_light_sources();
        if (interface)
            interface->clear_task_panels();
        break;
    case GamePacketType::foul:
        on_foul();
        break;
    // Loading and running share one request; the flag tells them apart, false to load only and
    // true to run.
    case GamePacketType::load_mini_game:
        request_mini_game(action, false);
        break;
    case GamePacketType::run_mini_game:
        request_mini_game(action, true);
        break;
    case GamePacketType::take_obj:
        on_take_obj(action);
        break;
    case GamePacketType::dyn_obj_unlock:
        on_dyn_obj_unlock(action);
        break;
    case GamePacketType::dyn_obj_change_state:
        play_change_state_sound(action);
        break;
    case GamePacketType::compound_obj_changed:
        popcap::play_sound(game_sounds::compound_obj_changed, false, false);
        break;
    case GamePacketType::bad_click:
        on_bad_click(action);
        break;
    case GamePacketType::bonus_task_complete:
        on_bonus_task_complete(action);
        break;
    case GamePacketType::bonus_task_failed:
        on_bonus_task_failed();
        break;
    case GamePacketType::request_take_confirmation:
        push_modal(ConfirmTakeObjScreen::create(screen_system, m_game));
        break;
    // Answered through the packet itself: the payload is writable although the action is const.
    // The desktop offers its own bus only while the sender is still null, so an answer given by a
    // subscriber during the bus pass stands.
    case GamePacketType::query_packet_sender:
        if (auto* query = action.data<logic::GameActionData_GamePacketSender>())
            if (!query->sender)
                query->sender = bus();
        break;
    case GamePacketType::create_tooltip:
        create_tooltip(action);
        break;
    case GamePacketType::show_text_tooltip:
        show_title_tooltip(action);
        break;
    case GamePacketType::set_compound_part:
        add_set_compound_part_renderer(action);
        break;
    // The payload holds the object weakly, so the appearance starts only if the object still
    // exists and is drawn by an ObjRenderer. In any other case the packet passes without effect.
    case GamePacketType::obj_placed:
        if (const auto* placed = action.data<logic::GameActionData_ObjPlaced>())
            if (const auto appear = placed->obj_appear.lock())
                if (auto* renderer =
                        dynamic_cast<ObjRenderer*>(renderers.find_renderer(appear.get()).get()))
                    renderer->start_appearance(obj_appearance_node);
        break;
    case GamePacketType::start_dialog:
        open_dialog(action);
        break;
    // Requests the dialog's data before the dialog starts, as not immediate; the sender's keep
    // flag goes along with the request.
    case GamePacketType::load_dialog:
        if (const auto* load = action.data<logic::GameActionData_LoadDialog>())
            request_ahead(dialog_data(load->dialog_id, false), load->keep);
        break;
    case GamePacketType::game_message:
        if (const auto* message =
                action.data<logic::GameActionData_Value<boost::shared_ptr<logic::GameMessage>>>())
            if (message->value)
                push_modal(GameMessageScreen::create(
                    screen_system, *message->value,
                    [this](const std::string& id) { return obj_picture(id); }));
        break;
    case GamePacketType::obj_state_set:
        on_obj_light_changed(action);
        break;
    // The two counters are kept apart because they gate different things: this one holds back the
    // tutor through tutor_allowed(), the next one the tooltips through tooltips_allowed().
    case GamePacketType::obj_moving_counter_a:
        count_moving(action, moving_tutor_block);
        break;
    case GamePacketType::obj_moving_counter_b:
        count_moving(action, moving_tooltip_block);
        break;
    // A plain switch and not a counter: the last packet wins, however many came before it, and one
    // without a boolean leaves the input as it was.
    case GamePacketType::obj_moving_input_flag: {
        bool enabled = false;
        if (bool_payload(action, enabled))
            input_enabled = enabled;
        break;
    }
    default:
        break;
    }
}

// Plays the recording named after the object's sound and a state number, such as "<sound>_2" in
// the game's sound folder. An object that is gone, has no sound name or has no states plays
// nothing; the check for zero states also keeps the loops below from running forever.
void GameDesktop::Impl_::play_change_state_sound(const logic::GameAction& action) {
    const auto* change = action.data<logic::GameActionData_DynObjChangeState>();
    const boost::shared_ptr<logic::DynamicObj> obj =
        change ? change->dyn_obj.lock() : boost::shared_ptr<logic::DynamicObj>();
    if (!obj)
        return;
    const std::string& sound = obj->dyn_obj_data().change_state_sound;
    const long count = long(obj->states().size());
    if (sound.empty() || count == 0)
        return;
    // The recordings are numbered by the state the object left, counted cyclically.
    long n = long(obj->state()) - 1;
    // Wraps the number into 0 to count - 1. With three states, an object now in state 0 gives -1,
    // which becomes 2, the last recording; one now in state 2 gives 1 and needs no wrapping.
    while (n < 0)
        n += count;
    while (n >= count)
        n -= count;
    popcap::play_sound(change_state_sound_folder + sound + "_" + std::to_string(n), false, false);
}

// Whoever handles the unlock must see that on_complete runs: the opening effect takes it over when
// there is a picture to animate, otherwise it is called right here. A packet already marked
// finished is left alone, so an object opened during the bus pass gets no second opening.
void GameDesktop::Impl_::on_dyn_obj_unlock(const logic::GameAction& action) {
    auto* unlock = action.data<logic::GameActionDynObjUnlock>();
    if (!unlock || unlock->finished || !unlock->dyn_obj)
        return;
    auto* renderer = dynamic_cast<ObjRenderer*>(renderers.find_renderer(unlock->dyn_obj).get());
    const boost::shared_ptr<Sexy::MemoryImage> image =
        renderer ? presentation_snapshot(renderer->obj_drawer()) : nullptr;
    if (!image) {
        // Nothing to open on screen: the object opens at once, or its level could never end.
        unlock->finished = true;
        // The finished mark is set before this call, so if the callback sends the same payload
        // round again, the check at the top stops it.
        if (unlock->on_complete)
            unlock->on_complete();
        return;
    }
    // The effect calls back once it has played (or is dropped), and the object opens then.
    desktop->add_renderer(
        create_open_obj_effect(desktop, *image, presentation_top_left(renderer->obj_drawer()),
                               unlock->dyn_obj->placement(), unlock->on_complete));
    popcap::play_sound(game_sounds::dyn_obj_unlock, false, false);
}

void GameDesktop::Impl_::on_bonus_task_complete(const logic::GameAction& action) {
    const auto* done = action.data<logic::GameActionData_BonusTaskComplete>();
    if (!done || !interface)
        return;
    // The score goes up only when there is campaign progress, while the pop-up shows the same
    // prize either way, starting from the middle of the bonus task's panel.
    if (core::CampaignProgressBase* p = progress())
        p->inc_score(done->prize, core::score_event_bonus_task);
    desktop->add_renderer(
        create_pop_up_score_renderer(desktop, done->prize, interface->bonus_task_rect().center()));
    popcap::play_sound(game_sounds::bonus_task_success, false, false);
}

// Shows the failure text over the bonus task's panel. Each skin may be absent on its own: without
// the language skin the list of lines stays empty, without the common skin the font is null and
// the colour falls back to opaque black.
void GameDesktop::Impl_::on_bonus_task_failed() {
    if (!interface)
        return;
    popcap::Skin* language = popcap::skin();
    popcap::Skin* common = popcap::common_skin();
    std::vector<std::wstring> lines;
    if (language)
        lines.push_back(language->text(bonus_fail_key));
    Sexy::Font* font = common ? common->font_by_node(bonus_fail_key) : nullptr;
    const Sexy::Color colour =
        common ? common->color(bonus_fail_colour_node) : Sexy::Color(0, 0, 0, 255);
    const math::Point2<int> centre = interface->bonus_task_rect().center();
    desktop->add_renderer(boost::make_shared<TextRenderer>(
        desktop, -1, std::move(lines), math::Point2<float>(float(centre.x), float(centre.y)), font,
        colour.m_red, colour.m_green, colour.m_blue, colour.m_alpha));
    popcap::play_sound(game_sounds::bonus_task_fail, false, false);
}

// Only describes which dialog is meant. The same description serves to request the data ahead and,
// in open_dialog(), to name the kept data that is to be dropped.
boost::shared_ptr<ScreenDataBasic> GameDesktop::Impl_::dialog_data(const std::string& dialog_id,
                                                                   bool immediate) const {
    return boost::make_shared<DialogScreenData>(screen_system, dialog_screen_skin_path(), dialog_id,
                                                immediate);
}

// Resolves an object's id to a snapshot of how it is drawn now. An unknown id, or an object
// without an ObjRenderer, gives null; the game message screen receives this lookup as a callback.
GameMessageScreen::ImagePtr GameDesktop::Impl_::obj_picture(const std::string& obj_id) {
    const boost::shared_ptr<logic::DynamicObj> obj = m_game.dyn_obj(obj_id);
    auto* renderer =
        obj ? dynamic_cast<ObjRenderer*>(renderers.find_renderer(obj.get()).get()) : nullptr;
    return renderer ? presentation_snapshot(renderer->obj_drawer()) : nullptr;
}

// True before the level has started and within half a second of its start or of the last dialog's
// end. At 12 seconds into the level, a dialog that follows another by 0.2 seconds is immediate,
// one that follows by 3 seconds is not; exactly 0.5 no longer counts.
bool GameDesktop::dialog_is_immediate(bool started, float since_start, float since_dialog_end) {
    return !started || since_start < 0.5f || since_dialog_end < 0.5f;
}

void GameDesktop::Impl_::open_dialog(const logic::GameAction& action) {
    const auto* dialog = action.data<logic::GameActionData_StartDialog>();
    if (!dialog)
        return;
    const float now = m_game.time();
    const bool immediate = dialog_is_immediate(started, now - start_time, now - last_dialog_end);
    // Without its screen the level goes on without the dialog.
    const boost::shared_ptr<DialogScreen> screen =
        make_dialog_screen(screen_system, dialog->dialog_id, immediate);
    if (!screen)
        return;
    drop_kept(*dialog_data(dialog->dialog_id, immediate));
    // The level's music goes on.
    screen->set_playlist(std::string(), false);
    // The callback below may run after this desktop is gone. The weak token lets it find that out
    // before it touches any member, without keeping the desktop alive; on_end is copied so that
    // the callback doesn't depend on the packet.
    const boost::weak_ptr<char> token = alive;
    const boost::function<void()> on_end = dialog->on_end;
    screen->set_on_finished([this, token, on_end](bool) {
        if (token.expired())
            return;
        // Noted before on_end runs: if that callback starts the next dialog straight away, the
        // time since the last one is near zero and the new dialog opens as immediate.
        last_dialog_end = m_game.time();
        // May be empty, and calling an empty boost::function throws.
        if (on_end)
            on_end();
    });
    push_modal(screen);
}

void GameDesktop::process_game_action(const logic::GameAction& action) {
    m->process_game_action(action);
}

// Takes the same path as a full packet, bus first and then the desktop, but carries only the type.
void GameDesktop::send_game_action(int type) {
    m->process_game_action(logic::GameAction(type));
}

// Compared with zero or less, so an arrival counted without its start, which takes the counter
// below zero, doesn't block the tutor.
bool GameDesktop::tutor_allowed() const {
    return m->moving_tutor_block <= 0;
}

bool GameDesktop::tooltips_allowed() const {
    return m->moving_tooltip_block <= 0;
}

} // namespace tarvo::game::gui
