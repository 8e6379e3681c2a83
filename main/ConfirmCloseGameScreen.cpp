#include "main/ConfirmCloseGameScreen.h"

#include "base/log/Log.h"

namespace tarvo::game::gui {

ConfirmCloseGameScreen::ConfirmCloseGameScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    add_button(
        "ok",
        [this] {
            log_info_channel.record() << "ConfirmCloseGameScreen::on_forward()" << std::endl;
            if (m_on_confirm) {
                log_info_channel.record()
                    << "ConfirmCloseGameScreen::on_forward() -> m_notify()" << std::endl;
                m_on_confirm();
            }
        },
        true);
    add_button(
        "cancel",
        [this] {
            if (m_on_cancel)
                m_on_cancel();
        },
        true);
}

// The keys answer as the buttons do.
void ConfirmCloseGameScreen::on_forward() {
    on_button(ok_button);
}

void ConfirmCloseGameScreen::on_back() {
    on_button(cancel_button);
}

} // namespace tarvo::game::gui
