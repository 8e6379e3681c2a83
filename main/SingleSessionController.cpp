#include "main/SingleSessionController.h"

#include "Core/Session.h"
#include "Gui/game/saves/RestartPoint.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/GameAppBase.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/log/Log.h"
#include "logic/game/GamePacketSender.h"
#include "main/LoadingScreen.h"
#include "main/LogoScreen.h"
#include "main/MainMenuScreen.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

namespace {
LogChannel single_session_controller_log("Kestrel.SingleSessionController", log_bit_info);
} // namespace

struct SingleSessionController::Impl {
    // The run's session, over the application's profiles; without them (a stack made without
    // the game's application) a bare bus stands in.
    std::unique_ptr<core::SingleSession> session;
    logic::GamePacketSender packets;
};

SingleSessionController::SingleSessionController(ScreenSystem* system, void* session_argument)
    : SessionControllerBase(system, session_argument), m_impl(std::make_unique<Impl>()) {
    GameAppBase* app = system ? system->game_app() : nullptr;
    core::ProfilesManager* profiles = app ? app->profiles_manager() : nullptr;
    if (profiles) {
        m_impl->session = std::make_unique<core::SingleSession>(*profiles);
        // What a kill cut short is settled before anything saves the profiles again.
        settle_pending_saves(*m_impl->session);
        set_session(m_impl->session.get());
    } else {
        set_game_packet_sender(&m_impl->packets);
    }
}

SingleSessionController::~SingleSessionController() {
    // The logo screen is kept outside the controller; it must not outlive the stack, which
    // lets its controllers go while it stands.
    delete_logo_screen();
    // The screens go before the bus their packet clients are attached to.
    drop_screens();
    set_session(nullptr);
    set_game_packet_sender(nullptr);
    m_impl->session.reset();
}

void SingleSessionController::start() {
    single_session_controller_log.record() << "start: logos" << std::endl;
    new_logo_screen(screen_system(), [this] { on_logo_finished(); });
}

void SingleSessionController::on_logo_finished() {
    single_session_controller_log.record() << "logos done: loading" << std::endl;
    boost::shared_ptr<LoadingScreen> loading =
        new_loading_screen(screen_system(), "menu/loading", 1);
    loading->set_continuation(
        [this](const boost::shared_ptr<BasicScreen>& screen) { on_loading_finished(screen); });
    push_screen(loading);
}

void SingleSessionController::on_loading_finished(const boost::shared_ptr<BasicScreen>& screen) {
    single_session_controller_log.record() << "loading done" << std::endl;
    // A first run: the skin's names fill the best results.
    if (m_impl->session && m_impl->session->best_results(1).empty())
        m_impl->session->fill_default_best_results();
    delete_logo_screen();
    push_screen(screen ? screen : new_main_menu_screen(screen_system()));
}

boost::shared_ptr<SessionControllerBase> make_single_session_controller(ScreenSystem* system,
                                                                        void* session_argument) {
    return boost::make_shared<SingleSessionController>(system, session_argument);
}

} // namespace tarvo::game::gui
