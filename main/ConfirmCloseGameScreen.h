#pragma once
// The question asked when the player closes the window or leaves from the main menu: a modal
// dialog on the skin path "menu/confirm-close-game" with the buttons "ok" (confirm, also Enter)
// and "cancel" (Esc too); each closes the dialog before its callback runs. Kept with the game's
// screens until the front-end screens arrive.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <cstddef>
#include <functional>

namespace tarvo::game::gui {

class ConfirmCloseGameScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/confirm-close-game";
    // The buttons' indices for on_button.
    static constexpr std::size_t ok_button = 0, cancel_button = 1;

    explicit ConfirmCloseGameScreen(popcap::ScreenSystem* system);

    void set_confirm_callback(std::function<void()> callback) {
        m_on_confirm = std::move(callback);
    }
    void set_cancel_callback(std::function<void()> callback) { m_on_cancel = std::move(callback); }

    void on_forward() override;
    void on_back() override;

private:
    std::function<void()> m_on_confirm;
    std::function<void()> m_on_cancel;
};

} // namespace tarvo::game::gui
