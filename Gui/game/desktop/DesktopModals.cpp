/*
 * Turns the level's packets into screens pushed over it, or into requests that load their data
 * ahead. A load packet builds screen data and queues them, with a reference in m_kept if asked;
 * the later open packet builds the screen and drops an equal kept entry. Answers return through
 * callbacks copied out of the packet, and the dialog and mini-game callbacks that use the desktop
 * first test a weak pointer to m_alive. Of these screens only a mini-game pauses the game here,
 * and its popping resumes it.
 */
#include "Gui/game/desktop/DesktopModals.h"

#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameRefusedScreen.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/modal/ConfirmTakeObjScreen.h"
#include "Gui/modal/GameMessageScreen.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/story/DialogScreen.h"
#include "Gui/story/DialogScreenData.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GameMessage.h"
#include "logic/scene/DynamicObj.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/ScreenDataRequests.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace tarvo::game::gui {

namespace {

ScreenDataRequests* run_requests() {
    try {
        return &screen_data_requests();
    } catch (const std::logic_error&) {
        // No preloader (a level played without the application): nothing is loaded ahead.
        return nullptr;
    }
}

// A null screen or a missing session controller makes this do nothing, so callers can pass on the
// result of a create function unchecked.
void push_modal(const SessionControllerBase::ScreenPtr& screen) {
    if (!screen)
        return;
    if (SessionControllerBase* controller = session_controller())
        controller->push_modal_screen(screen);
}

} // namespace

DesktopModals::DesktopModals(GameDesktop& desktop)
    : m_desktop(desktop), m_alive(boost::make_shared<char>()) {}

DesktopModals::~DesktopModals() = default;

// Minus infinity makes the time since the last dialog come out as plus infinity in open_dialog,
// whatever the game clock reads.
void DesktopModals::on_level_start() {
    m_last_dialog_end = -std::numeric_limits<float>::infinity();
}

// Without a request list the data are not kept either. Duplicates are not looked for, so asking
// twice with keep adds two entries.
void DesktopModals::request_ahead(const boost::shared_ptr<ScreenDataBasic>& data, bool keep) {
    if (ScreenDataRequests* requests = run_requests()) {
        requests->enqueue(data);
        if (keep)
            m_kept.push_back(data);
    }
}

// Compares with equals and not by pointer, because callers pass freshly built data. One entry goes
// per call, so of two equal ones the second stays.
void DesktopModals::drop_kept(const ScreenDataBasic& data) {
    const auto kept = std::find_if(
        m_kept.begin(), m_kept.end(),
        [&data](const boost::shared_ptr<ScreenDataBasic>& d) { return d && d->equals(data); });
    if (kept != m_kept.end())
        m_kept.erase(kept);
}

void DesktopModals::request_mini_game(const logic::GameAction& action, bool run) {
    const auto* mini_game = action.data<logic::GameActionRunMiniGame>();
    if (!mini_game)
        return;
    const std::string id = mini_game->mini_game_id;
    try {
        const boost::shared_ptr<MiniGameBasicScreenData> data = create_mini_game_screen_data(
            m_desktop.screen_system(), lib::mini_game_type_from_str(mini_game->mini_game_type), id);
        if (!run) {
            // A game that cannot open is not loaded ahead; its refusal is logged here once.
            built_mini_game_row(data->type());
            // The same packet is read again as load data for its keep flag; if it holds none, the
            // data are queued without being kept.
            const auto* load = action.data<logic::GameActionLoadMiniGame>();
            request_ahead(data, load && load->keep);
            return;
        }
        const boost::shared_ptr<MiniGameScreen> screen = make_mini_game_screen(data);
        if (!screen) {
            log_error_channel.record()
                << "The mini-game \"" << id << "\" has no screen" << std::endl;
            return;
        }
        // Copied into the screen's callbacks, so they stay usable after the packet is gone.
        // Completing reports true and closing reports false.
        const boost::function<void(bool)> done = mini_game->on_complete;
        const boost::weak_ptr<char> token = m_alive;
        screen->set_on_complete([done] {
            if (done)
                done(true);
        });
        screen->set_on_close([done] {
            if (done)
                done(false);
        });
        // Gives back the pause taken below. The token is needed because the lambda holds a raw
        // this, and the screen may be popped after the desktop is gone.
        screen->set_on_popped([this, token] {
            if (!token.expired())
                m_desktop.game().resume();
        });
        // The controller of the desktop's own screen system comes first, the global one is the
        // fallback. With neither, the method leaves before the pause, since no popped screen would
        // end it.
        SessionControllerBase* controller = session_controller_of(m_desktop.screen_system());
        if (!controller)
            controller = session_controller();
        if (!controller)
            return;
        controller->push_modal_screen(screen);
        m_desktop.game().pause();
        // Reached only after the push, so an attempt that fails earlier leaves the kept data in
        // place.
        drop_kept(*data);
    } catch (const std::exception& e) {
        log_error_channel.record()
            << "The mini-game \"" << id << "\" is not " << (run ? "opened: " : "loaded ahead: ")
            << e.what() << std::endl;
        if (run)
            offer_refused_skip(mini_game->on_complete, e.what());
    }
}

// The player is told and may pass the mini-game as its skip button would; closing the notice
// leaves the object locked, as closing the mini-game does.
void DesktopModals::offer_refused_skip(const boost::function<void(bool)>& done,
                                       const std::string& error) {
    SessionControllerBase* controller = session_controller_of(m_desktop.screen_system());
    if (!controller)
        controller = session_controller();
    if (!controller)
        return;
    const auto notice = boost::make_shared<MiniGameRefusedScreen>(
        m_desktop.screen_system(), error,
        [done] {
            if (done)
                done(true);
        },
        [done] {
            if (done)
                done(false);
        });
    controller->push_modal_screen(notice);
}

void DesktopModals::load_dialog(const logic::GameAction& action) {
    if (const auto* load = action.data<logic::GameActionData_LoadDialog>())
        request_ahead(dialog_data(load->dialog_id, false), load->keep);
}

boost::shared_ptr<ScreenDataBasic> DesktopModals::dialog_data(const std::string& dialog_id,
                                                              bool immediate) const {
    return boost::make_shared<DialogScreenData>(m_desktop.screen_system(),
                                                dialog_screen_skin_path(), dialog_id, immediate);
}

void DesktopModals::open_dialog(const logic::GameAction& action, bool started, float start_time) {
    const auto* dialog = action.data<logic::GameActionData_StartDialog>();
    if (!dialog)
        return;
    // Both spans passed on are in game time: a level started at 10, a dialog closed at 14 and a
    // clock at 14.5 give 4.5 and 0.5. For the level's first dialog the second span is infinite.
    const float now = m_desktop.game().time();
    const bool immediate =
        GameDesktop::dialog_is_immediate(started, now - start_time, now - m_last_dialog_end);
    // Without its screen the level goes on without the dialog.
    const boost::shared_ptr<DialogScreen> screen =
        make_dialog_screen(m_desktop.screen_system(), dialog->dialog_id, immediate);
    if (!screen)
        return;
    drop_kept(*dialog_data(dialog->dialog_id, immediate));
    // The level's music goes on.
    screen->set_playlist(std::string(), false);
    const boost::weak_ptr<char> token = m_alive;
    const boost::function<void()> on_end = dialog->on_end;
    // Once the desktop is gone nothing runs, not even on_end. Otherwise the end time is stored
    // first, so a dialog opened from on_end already measures its gap from this one.
    screen->set_on_finished([this, token, on_end](bool) {
        if (token.expired())
            return;
        m_last_dialog_end = m_desktop.game().time();
        if (on_end)
            on_end();
    });
    push_modal(screen);
}

boost::shared_ptr<Sexy::Image> DesktopModals::obj_picture(const std::string& obj_id) {
    // Each step can come up empty: no such object, no renderer for it, or one that is not an
    // ObjRenderer. The picture is then null.
    const boost::shared_ptr<logic::DynamicObj> obj = m_desktop.game().dyn_obj(obj_id);
    auto* renderer =
        obj ? dynamic_cast<ObjRenderer*>(m_desktop.renderer_of(obj.get()).get()) : nullptr;
    return renderer ? presentation_snapshot(renderer->obj_drawer()) : nullptr;
}

void DesktopModals::show_message(const logic::GameAction& action) {
    if (const auto* message =
            action.data<logic::GameActionData_Value<boost::shared_ptr<logic::GameMessage>>>())
        if (message->value)
            push_modal(GameMessageScreen::create(
                m_desktop.screen_system(), *message->value,
                [this](const std::string& id) { return obj_picture(id); }));
}

void DesktopModals::confirm_take() {
    push_modal(ConfirmTakeObjScreen::create(m_desktop.screen_system(), m_desktop.game()));
}

} // namespace tarvo::game::gui
