/*
 * Connects the save code to the screens: the installed hook opens a screen naming the folder, and
 * its "retry" runs the failed saves again and opens a new screen if they still fail. That can
 * repeat until the saves succeed or the player presses "ok".
 */
#include "Gui/modal/SaveFailedScreen.h"

#include "Core/FailedSaves.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/util/Text.h"
#include "popcap/Skin.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {
namespace {

void show_failed_save(popcap::ScreenSystem* system, const std::string& folder) {
    SessionControllerBase* controller = session_controller_of(system);
    if (controller)
        controller->push_modal_screen(boost::make_shared<SaveFailedScreen>(system, folder));
}

} // namespace

SaveFailedScreen::SaveFailedScreen(popcap::ScreenSystem* system, const std::string& folder)
    : ScreenWithTextAndButtons(system, skin_path_name), m_folder(folder) {
    set_text(text_naming_folder(std::string(skin_path_name) + "/@text", folder));
    // The action captures the system, not this screen, which the same press closes. "retry" must
    // be added first to match retry_button.
    add_button(
        "retry",
        [system] {
            if (!core::retry_failed_saves())
                show_failed_save(system, core::unsaved_folder());
        },
        true);
    add_button("ok", nullptr, true);
}

void SaveFailedScreen::on_forward() {
    on_button(retry_button);
}

void SaveFailedScreen::on_back() {
    on_button(ok_button);
}

std::wstring text_naming_folder(const std::string& key, const std::string& folder) {
    popcap::Skin* skin = popcap::skin();
    // Without a skin the result is an empty line followed by the folder.
    return (skin ? skin->text(key) : std::wstring()) + L"\n" + widen(folder);
}

void tell_failed_saves(popcap::ScreenSystem* system) {
    // The hook keeps the plain pointer, so the system must outlive it.
    core::set_save_failed_hook(
        [system](const std::string& folder) { show_failed_save(system, folder); });
}

} // namespace tarvo::game::gui
