/*
 * Ties three buttons to enum values that are reported to the opener, with Esc giving the same
 * value as "continue", so that Esc never reports an exit.
 */
#include "Gui/modal/GameBreakScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<GameBreakScreen> GameBreakScreen::create(popcap::ScreenSystem* system,
                                                           Notify notify) {
    return boost::shared_ptr<GameBreakScreen>(new GameBreakScreen(system, std::move(notify)));
}

GameBreakScreen::GameBreakScreen(popcap::ScreenSystem* system, Notify notify)
    : AnswerScreen(system, skin_path_name, std::move(notify)) {
    // In the order they stand on screen: continue, options, exit.
    add_answer("continue", continue_game);
    add_answer("options", options);
    // Inside the class this names the enum value 0, which hides the C library's exit function.
    add_answer("exit", exit);
}

void GameBreakScreen::on_back() {
    notify(continue_game);
}

} // namespace tarvo::game::gui
