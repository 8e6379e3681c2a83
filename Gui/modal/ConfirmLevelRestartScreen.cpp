#include "Gui/modal/ConfirmLevelRestartScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<ConfirmLevelRestartScreen>
ConfirmLevelRestartScreen::create(popcap::ScreenSystem* system,
                                  boost::function<void()> restart_level) {
    return boost::shared_ptr<ConfirmLevelRestartScreen>(
        new ConfirmLevelRestartScreen(system, std::move(restart_level)));
}

ConfirmLevelRestartScreen::ConfirmLevelRestartScreen(popcap::ScreenSystem* system,
                                                     boost::function<void()> restart_level)
    : ScreenWithTextAndButtons(system, skin_path_name), m_restart_level(std::move(restart_level)) {
    // The callbacks are taken before the pop, which may drop this screen; the pop comes
    // before them, so that a screen under the question (the level complete screen) can close
    // in the before-restart callback before the level restarts.
    add_button(
        "ok",
        [this] {
            const boost::function<void()> on_confirm = m_on_confirm;
            const boost::function<void()> restart = m_restart_level;
            pop_top_screen();
            if (on_confirm)
                on_confirm();
            if (restart)
                restart();
        },
        false);
    add_button("cancel", nullptr, true);
}

void ConfirmLevelRestartScreen::on_forward() {
    on_button(ok_button);
}

void ConfirmLevelRestartScreen::on_back() {
    on_button(cancel_button);
}

} // namespace tarvo::game::gui
