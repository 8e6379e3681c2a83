#pragma once
// The break menu of a level, the map and the trophy room ("menu/game-break"): "continue" (also
// Esc), "options" and "exit" report their number to the opener, which closes the menu and acts
// on it.
#include "Gui/modal/AnswerScreen.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

struct GameBreakAnswers {
    enum ButtonId { exit = 0, continue_game = 1, options = 2 };
};

class GameBreakScreen : public GameBreakAnswers, public AnswerScreen<GameBreakAnswers::ButtonId> {
public:
    static constexpr const char* skin_path_name = "menu/game-break";

    static boost::shared_ptr<GameBreakScreen> create(popcap::ScreenSystem* system,
                                                     Notify notify = {});
    GameBreakScreen(popcap::ScreenSystem* system, Notify notify);

    void on_back() override;
};

} // namespace tarvo::game::gui
