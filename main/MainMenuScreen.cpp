#include "main/MainMenuScreen.h"

#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "Gui/screens/ScreenSystem.h"
#include "main/GameApp.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

MainMenuScreen::MainMenuScreen(popcap::ScreenSystem* system)
    : BasicScreen(system, "menu/main"),
      m_exit(std::make_unique<popcap::ImageTextPushButton>(control(), "menu/main/exit")) {
    m_exit->set_on_click([this] { on_exit(); });
}

MainMenuScreen::~MainMenuScreen() = default;

void MainMenuScreen::on_pushed() {
    if (core::Session* current = session())
        log_in_a_player(*current);
}

void log_in_a_player(core::Session& session) {
    if (session.has_profile())
        return;
    core::ProfilesManager& profiles = session.profiles_manager();
    boost::shared_ptr<core::Profile> profile = profiles.find(session.last_logged_profile());
    if (!profile)
        profile = profiles.profile_at(0);
    if (!profile) {
        profiles.add(boost::make_shared<core::Profile>("Player"));
        profile = profiles.find("Player");
    }
    session.set_current_profile(profile);
}

popcap::ImageTextPushButton& MainMenuScreen::exit_button() {
    return *m_exit;
}

void MainMenuScreen::on_exit() {
    ScreenSystem* game = game_screen_system(screen_system());
    if (auto* app = game ? dynamic_cast<GameApp*>(game->game_app()) : nullptr)
        app->ask_to_close();
}

boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system) {
    return boost::make_shared<MainMenuScreen>(system);
}

} // namespace tarvo::game::gui
