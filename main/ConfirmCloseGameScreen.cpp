/*
 * Asks whether to leave the game and hands the answer to the opener's callbacks. Buttons and keys
 * both end in on_button, so each answer has one handler. Activation and deactivation work as a
 * pair around the cursor, sharing m_showed_cursor.
 */
#include "main/ConfirmCloseGameScreen.h"

#include "Core/FailedSaves.h"
#include "Gui/modal/SaveFailedScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "base/log/Log.h"

namespace tarvo::game::gui {

boost::shared_ptr<ConfirmCloseGameScreen>
ConfirmCloseGameScreen::create(popcap::ScreenSystem* system) {
    return boost::shared_ptr<ConfirmCloseGameScreen>(new ConfirmCloseGameScreen(system));
}

ConfirmCloseGameScreen::ConfirmCloseGameScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    // Leaving now loses what did not reach the disk: the question says so, naming the folder.
    if (core::has_unsaved_progress())
        set_text(text_naming_folder(std::string(skin_path_name) + "/@unsaved_text",
                                    core::unsaved_folder()));
    // The order of the two add_button calls must match ok_button = 0 and cancel_button = 1.
    add_button(
        "ok",
        [this] {
            log_info_channel.record() << "ConfirmCloseGameScreen::on_forward()" << std::endl;
            // Taken before the pop, which may drop this screen.
            const std::function<void()> notify = m_on_confirm;
            // Popped before the callback, which may push a screen of its own, such as the exit
            // picture; a later pop could remove that one instead.
            pop_top_screen();
            if (notify) {
                log_info_channel.record()
                    << "ConfirmCloseGameScreen::on_forward() -> m_notify()" << std::endl;
                notify();
            }
        },
        false);
    add_button(
        "cancel",
        [this] {
            if (m_on_cancel)
                m_on_cancel();
        },
        true);
}

void ConfirmCloseGameScreen::on_activated() {
    ScreenWithTextAndButtons::on_activated();
    ScreenSystem* system = game_screen_system(screen_system());
    // A cursor that was already visible leaves the flag false, so deactivation will not hide it.
    if (system && !system->cursor_manager().is_visible()) {
        system->cursor_manager().show();
        m_showed_cursor = true;
    }
}

void ConfirmCloseGameScreen::on_deactivated() {
    ScreenWithTextAndButtons::on_deactivated();
    ScreenSystem* system = game_screen_system(screen_system());
    if (system && m_showed_cursor)
        system->cursor_manager().hide();
    m_showed_cursor = false;
}

// The keys answer as the buttons do.
void ConfirmCloseGameScreen::on_forward() {
    on_button(ok_button);
}

void ConfirmCloseGameScreen::on_back() {
    on_button(cancel_button);
}

} // namespace tarvo::game::gui
