#pragma once
// The main menu, the first screen of a session after the start-up loading. For now only its
// screen: the skin node "menu/main" with its background and layout; its buttons come with the
// front-end screens.
#include "Gui/screens/BasicScreen.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class MainMenuScreen : public BasicScreen {
public:
    explicit MainMenuScreen(popcap::ScreenSystem* system);
    ~MainMenuScreen() override;
};

// Built on the loading screen's worker thread, or on the main thread when loading gave none.
boost::shared_ptr<BasicScreen> new_main_menu_screen(popcap::ScreenSystem* system);

} // namespace tarvo::game::gui
