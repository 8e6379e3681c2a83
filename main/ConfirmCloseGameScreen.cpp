#include "main/ConfirmCloseGameScreen.h"

namespace tarvo::game::gui {

ConfirmCloseGameScreen::ConfirmCloseGameScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    add_button(
        "yes",
        [this] {
            if (m_on_confirm)
                m_on_confirm();
        },
        true);
    add_button(
        "no",
        [this] {
            if (m_on_cancel)
                m_on_cancel();
        },
        true);
}

} // namespace tarvo::game::gui
