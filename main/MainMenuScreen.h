#pragma once
// The main menu, the first screen of a session after the start-up loading: the skin node
// "menu/main" with its background and layout. Of its buttons only "/exit" (the close question)
// is here; the others come with the screens they open.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

#include <memory>

namespace tarvo::popcap {
class ImageTextPushButton;
}
namespace tarvo::game::core {
class Session;
}

namespace tarvo::game::gui {

class MainMenuScreen : public BasicScreen {
public:
    explicit MainMenuScreen(popcap::ScreenSystem* system);
    ~MainMenuScreen() override;

    // Logs a player in while nobody is (the stand-in of the player selection).
    void on_pushed() override;

    popcap::ImageTextPushButton& exit_button();
    // "/exit": the close question, whose confirmation ends the game.
    void on_exit();

private:
    std::unique_ptr<popcap::ImageTextPushButton> m_exit;
};

// Until players choose their profile: the last logged profile, else the first one, else a
// new profile "Player" is logged in; nothing while a profile is logged in.
void log_in_a_player(core::Session& session);

// Built on the loading screen's worker thread, or on the main thread when loading gave none.
boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system);

} // namespace tarvo::game::gui
