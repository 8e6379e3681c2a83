/*
 * Registers three answers with the base, each tied to an enum value, and gives Esc the same value
 * as the cancel button. Nothing here pops the screen: that is left to whoever receives the answer.
 */
#include "Gui/modal/ContinueSavedGameScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<ContinueSavedGameScreen>
ContinueSavedGameScreen::create(popcap::ScreenSystem* system, Notify notify) {
    return boost::shared_ptr<ContinueSavedGameScreen>(
        new ContinueSavedGameScreen(system, std::move(notify)));
}

ContinueSavedGameScreen::ContinueSavedGameScreen(popcap::ScreenSystem* system, Notify notify)
    : AnswerScreen(system, skin_path_name, std::move(notify)) {
    add_answer("load-saved-game", load_saved_game);
    add_answer("start-new-game", start_new_game);
    add_answer("cancel", cancel);
}

void ContinueSavedGameScreen::on_back() {
    notify(cancel);
}

} // namespace tarvo::game::gui
