// The desktop's mini-games: an object's mini-game asked for ahead (packet 5) and run over the
// level (packet 6), and the screen data that any packet asks for ahead. A refused mini-game is
// logged with its id and, when it was to run, the player is told and offered its skip; the level
// goes on.
#include "Gui/game/GameDesktopImpl.h"

#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameRefusedScreen.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/screens/SessionController.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <exception>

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

} // namespace

void GameDesktop::Impl_::request_ahead(const boost::shared_ptr<ScreenDataBasic>& data, bool keep) {
    if (ScreenDataRequests* requests = run_requests()) {
        requests->enqueue(data);
        if (keep)
            kept_screen_data.push_back(data);
    }
}

void GameDesktop::Impl_::drop_kept(const ScreenDataBasic& data) {
    const auto kept = std::find_if(
        kept_screen_data.begin(), kept_screen_data.end(),
        [&data](const boost::shared_ptr<ScreenDataBasic>& d) { return d && d->equals(data); });
    if (kept != kept_screen_data.end())
        kept_screen_data.erase(kept);
}

void GameDesktop::Impl_::request_mini_game(const logic::GameAction& action, bool run) {
    const auto* mini_game = action.data<logic::GameActionRunMiniGame>();
    if (!mini_game)
        return;
    const std::string id = mini_game->mini_game_id;
    try {
        const boost::shared_ptr<MiniGameBasicScreenData> data = create_mini_game_screen_data(
            screen_system, lib::mini_game_type_from_str(mini_game->mini_game_type), id);
        if (!run) {
            // A game that cannot open is not loaded ahead; its refusal is logged here once.
            built_mini_game_row(data->type());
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
        const boost::function<void(bool)> done = mini_game->on_complete;
        const boost::weak_ptr<char> token = alive;
        screen->set_on_complete([done] {
            if (done)
                done(true);
        });
        screen->set_on_close([done] {
            if (done)
                done(false);
        });
        screen->set_on_popped([this, token] {
            if (!token.expired())
                m_game.resume();
        });
        SessionControllerBase* controller = session_controller_of(screen_system);
        if (!controller)
            controller = session_controller();
        if (!controller)
            return;
        controller->push_modal_screen(screen);
        m_game.pause();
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
void GameDesktop::Impl_::offer_refused_skip(const boost::function<void(bool)>& done,
                                            const std::string& error) {
    SessionControllerBase* controller = session_controller_of(screen_system);
    if (!controller)
        controller = session_controller();
    if (!controller)
        return;
    const auto notice = boost::make_shared<MiniGameRefusedScreen>(
        screen_system, error,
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

} // namespace tarvo::game::gui
