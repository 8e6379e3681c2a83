#pragma once
// Tells the player that their progress is not saved ("menu/save-failed"): the text, then the
// folder that refused the save. "retry" (also Enter) closes it and tries the failed saves again,
// telling anew when they still fail; "ok" (also Esc) closes it and leaves them pending.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <string>

namespace tarvo::game::gui {

class SaveFailedScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/save-failed";
    // The buttons' indices for on_button.
    static constexpr std::size_t retry_button = 0, ok_button = 1;

    SaveFailedScreen(popcap::ScreenSystem* system, const std::string& folder);

    const std::string& folder() const { return m_folder; }

    void on_forward() override;
    void on_back() override;

private:
    std::string m_folder;
};

// The language's text at the key, then the folder on a line of its own.
std::wstring text_naming_folder(const std::string& key, const std::string& folder);

// From now on a failed save of the player's progress is told over the system's screens.
void tell_failed_saves(popcap::ScreenSystem* system);

} // namespace tarvo::game::gui
