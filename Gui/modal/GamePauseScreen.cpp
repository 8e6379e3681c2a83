/*
 * Sets the application's pause-screen flag to 1 when the show effect completes with this screen on
 * top, and back to 0 at the deactivation.
 */
#include "Gui/modal/GamePauseScreen.h"

#include "Gui/screens/GameAppBase.h"
#include "popcap/ScreenSystem.h"

namespace tarvo::game::gui {

boost::shared_ptr<GamePauseScreen> GamePauseScreen::create(popcap::ScreenSystem* system) {
    return boost::shared_ptr<GamePauseScreen>(new GamePauseScreen(system));
}

GamePauseScreen::GamePauseScreen(popcap::ScreenSystem* system)
    : AnyKeyModalScreen(system, skin_path_name) {}

void GamePauseScreen::on_deactivated() {
    AnyKeyModalScreen::on_deactivated();
    if (GameAppBase* app = get_app())
        app->set_pause_screen(0);
}

void GamePauseScreen::start_show_effect() {
    AnyKeyModalScreen::start_show_effect();
    // Asked after the base has had its chance to start an effect; with none running, the
    // completion is called by hand so that the flag still gets set.
    if (!running_show_effect())
        on_show_effect_complete();
}

void GamePauseScreen::on_show_effect_complete() {
    AnyKeyModalScreen::on_show_effect_complete();
    // If another screen is on top when the effect ends, the flag is left as it was.
    if (screen_system() && screen_system()->top_screen() == this)
        if (GameAppBase* app = get_app())
            app->set_pause_screen(1);
}

} // namespace tarvo::game::gui
