/*
 * Copies the callback, pops the top screen and then calls the copy when "ok" is chosen, while
 * "cancel" has no handler of its own. Enter and Esc go through on_button by index, so "ok" has to
 * be added first and "cancel" second.
 */
#include "Gui/modal/ConfirmRemoveResultsScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<ConfirmRemoveResultsScreen>
ConfirmRemoveResultsScreen::create(popcap::ScreenSystem* system) {
    return boost::shared_ptr<ConfirmRemoveResultsScreen>(new ConfirmRemoveResultsScreen(system));
}

ConfirmRemoveResultsScreen::ConfirmRemoveResultsScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    // Taken before the pop, which may drop this screen.
    add_button(
        "ok",
        [this] {
            const boost::function<void()> notify = m_notify;
            pop_top_screen();
            if (notify)
                notify();
        },
        false);
    add_button("cancel", nullptr, true);
}

void ConfirmRemoveResultsScreen::on_forward() {
    on_button(ok_button);
}

void ConfirmRemoveResultsScreen::on_back() {
    on_button(cancel_button);
}

} // namespace tarvo::game::gui
