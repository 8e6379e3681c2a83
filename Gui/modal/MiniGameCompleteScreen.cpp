/*
 * Builds the notice around a single button whose press runs the creator's callback and leaves the
 * screen open, so the callback has to take it off the stack.
 */
#include "Gui/modal/MiniGameCompleteScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<MiniGameCompleteScreen>
MiniGameCompleteScreen::create(popcap::ScreenSystem* system, const Callback& on_continue) {
    return boost::shared_ptr<MiniGameCompleteScreen>(
        new MiniGameCompleteScreen(system, on_continue));
}

MiniGameCompleteScreen::MiniGameCompleteScreen(popcap::ScreenSystem* system,
                                               const Callback& on_continue)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    // The creator pops this screen itself.
    add_button("continue", on_continue, false);
}

} // namespace tarvo::game::gui
