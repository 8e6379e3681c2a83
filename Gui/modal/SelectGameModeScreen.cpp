/*
 * Sets up a three-button question by pairing each button's skin name with the number it reports;
 * AnswerScreen gets the callback.
 */
#include "Gui/modal/SelectGameModeScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<SelectGameModeScreen> SelectGameModeScreen::create(popcap::ScreenSystem* system,
                                                                     Notify notify) {
    return boost::shared_ptr<SelectGameModeScreen>(
        new SelectGameModeScreen(system, std::move(notify)));
}

SelectGameModeScreen::SelectGameModeScreen(popcap::ScreenSystem* system, Notify notify)
    : AnswerScreen(system, skin_path_name, std::move(notify)) {
    // A press on "single", for example, passes 1 to the callback.
    add_answer("campaign", campaign);
    add_answer("single", single);
    add_answer("back", back);
}

} // namespace tarvo::game::gui
