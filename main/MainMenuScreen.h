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

class GameScreenData;

class MainMenuScreen : public BasicScreen {
public:
    explicit MainMenuScreen(popcap::ScreenSystem* system);
    ~MainMenuScreen() override;

    // Logs a player in while nobody is (the stand-in of the player selection).
    void on_pushed() override;

    popcap::ImageTextPushButton& exit_button();
    popcap::ImageTextPushButton& play_button();
    // "/exit": the close question, whose confirmation ends the game.
    void on_exit();
    // "/play": the first open level of the campaign, through the level loading screen.
    void on_play();

private:
    std::unique_ptr<popcap::ImageTextPushButton> m_exit;
    std::unique_ptr<popcap::ImageTextPushButton> m_play;
};

// Until the campaign map and the level-action runner exist: the level screen data of the first
// open level's first game action, with the flow's callbacks (a completed level's action is
// recorded in the progress and its saved game deleted); null, with a record, when the player
// has no open level.
boost::shared_ptr<GameScreenData> first_open_level_data(core::Session& session,
                                                        popcap::ScreenSystem* system);

// Until players choose their profile: the last logged profile, else the first one, else a
// new profile "Player" is logged in; nothing while a profile is logged in.
void log_in_a_player(core::Session& session);

// Built on the loading screen's worker thread, or on the main thread when loading gave none.
boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system);

} // namespace tarvo::game::gui
