#pragma once
// Asks before the level starts again ("menu/ConfirmLevelRestartScreen"): "ok" (Enter) closes
// the question, runs the before-restart callback and then restarts the level; "cancel" (Esc)
// only closes it.
#include "Gui/screens/ScreenWithTextAndButtons.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

namespace tarvo::game::gui {

class ConfirmLevelRestartScreen : public ScreenWithTextAndButtons {
public:
    static constexpr const char* skin_path_name = "menu/ConfirmLevelRestartScreen";
    static constexpr std::size_t ok_button = 0, cancel_button = 1;

    // restart_level: the desktop's restart of its level.
    static boost::shared_ptr<ConfirmLevelRestartScreen>
    create(popcap::ScreenSystem* system, boost::function<void()> restart_level);
    ConfirmLevelRestartScreen(popcap::ScreenSystem* system, boost::function<void()> restart_level);

    void set_on_confirm(boost::function<void()> callback) { m_on_confirm = std::move(callback); }

    void on_forward() override;
    void on_back() override;

private:
    boost::function<void()> m_restart_level;
    boost::function<void()> m_on_confirm;
};

} // namespace tarvo::game::gui
