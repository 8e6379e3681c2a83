#pragma once
// The in-level menu ("menu/game-break"): "continue" (also Esc), "options" and "exit" report
// their number to the opener, which closes the menu and acts on it.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class GameBreakScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/game-break";
    enum ButtonId { exit = 0, continue_game = 1, options = 2 };

    static boost::shared_ptr<GameBreakScreen> create(popcap::ScreenSystem* system,
                                                     boost::function<void(ButtonId)> notify);
    GameBreakScreen(popcap::ScreenSystem* system, boost::function<void(ButtonId)> notify);

    void set_notify(boost::function<void(ButtonId)> notify) { m_notify = std::move(notify); }

    void on_back() override;

private:
    void notify(ButtonId id);

    boost::function<void(ButtonId)> m_notify;
};

} // namespace tarvo::game::gui
