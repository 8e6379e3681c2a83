#include "main/MainMenuScreen.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

MainMenuScreen::MainMenuScreen(popcap::ScreenSystem* system) : BasicScreen(system, "menu/main") {}

MainMenuScreen::~MainMenuScreen() = default;

boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system) {
    return boost::make_shared<MainMenuScreen>(system);
}

} // namespace tarvo::game::gui
