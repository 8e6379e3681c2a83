/*
 * Forwards a press of the one button to whatever callback is set at that moment; with none set the
 * press does nothing.
 */
#include "Gui/modal/MissionFailedScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<MissionFailedScreen> MissionFailedScreen::create(popcap::ScreenSystem* system) {
    return boost::shared_ptr<MissionFailedScreen>(new MissionFailedScreen(system));
}

MissionFailedScreen::MissionFailedScreen(popcap::ScreenSystem* system)
    : ScreenWithTextAndButtons(system, skin_path_name) {
    add_button(
        "restart",
        [this] {
            // A copy, so the callback may drop this screen while it runs.
            const boost::function<void(ButtonId)> on_result = m_on_result;
            if (on_result)
                on_result(restart);
        },
        false);
}

} // namespace tarvo::game::gui
