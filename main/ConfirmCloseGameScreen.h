#pragma once
// The question asked when the player closes the window or leaves from the main menu: a modal
// dialog on the skin path "menu/confirm-close-game" with the buttons "ok" (confirm, also Enter)
// and "cancel" (Esc too); each closes the dialog before its callback runs. The game cursor is
// shown while the question is asked, also in a level that has hidden it. With progress that
// failed to save, the text is "@unsaved_text" and the folder that refused it.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <functional>

namespace tarvo::game::gui {

class ConfirmCloseGameScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/confirm-close-game";
    // The buttons' indices for on_button.
    static constexpr std::size_t ok_button = 0, cancel_button = 1;

    static boost::shared_ptr<ConfirmCloseGameScreen> create(popcap::ScreenSystem* system);
    explicit ConfirmCloseGameScreen(popcap::ScreenSystem* system);

    // Called after the pop on "ok": the opener's exit of the application.
    void set_notify(std::function<void()> callback) { m_on_confirm = std::move(callback); }
    void set_cancel_callback(std::function<void()> callback) { m_on_cancel = std::move(callback); }

    void on_activated() override;
    void on_deactivated() override;
    void on_forward() override;
    void on_back() override;

private:
    std::function<void()> m_on_confirm;
    std::function<void()> m_on_cancel;
    // Whether this screen showed the hidden game cursor, to hide it again on deactivation.
    bool m_showed_cursor = false;
};

} // namespace tarvo::game::gui
