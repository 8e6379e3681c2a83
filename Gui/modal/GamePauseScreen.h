#pragma once
// The pause over a level ("menu/game-pause"): any key or click closes it while it is the top
// screen, and its creator hears of the close (set_on_close) to resume the level. While it is
// the active screen the application's pause-screen flag is set.
#include "Gui/modal/AnyKeyModalScreen.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class GamePauseScreen : public AnyKeyModalScreen {
public:
    static constexpr const char* skin_path_name = "menu/game-pause";

    static boost::shared_ptr<GamePauseScreen> create(popcap::ScreenSystem* system);
    explicit GamePauseScreen(popcap::ScreenSystem* system);

    void on_deactivated() override;
    // Without a show effect the screen counts as shown at once.
    void start_show_effect() override;
    void on_show_effect_complete() override;
};

} // namespace tarvo::game::gui
