#pragma once
// The question asked when the player closes the window: a modal dialog on the skin path
// "menu/confirm-close-game" with the buttons "yes" (confirm) and "no" (cancel); each closes
// the dialog before its callback runs. Kept with the game's screens until the front-end
// screens arrive.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <functional>

namespace tarvo::game::gui {

class ConfirmCloseGameScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/confirm-close-game";

    explicit ConfirmCloseGameScreen(popcap::ScreenSystem* system);

    void set_confirm_callback(std::function<void()> callback) {
        m_on_confirm = std::move(callback);
    }
    void set_cancel_callback(std::function<void()> callback) { m_on_cancel = std::move(callback); }

private:
    std::function<void()> m_on_confirm;
    std::function<void()> m_on_cancel;
};

} // namespace tarvo::game::gui
