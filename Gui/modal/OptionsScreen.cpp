#include "Gui/modal/OptionsScreen.h"

namespace tarvo::game::gui {

boost::shared_ptr<OptionsScreen> OptionsScreen::create(popcap::ScreenSystem* system,
                                                       boost::function<void()> on_close) {
    return boost::shared_ptr<OptionsScreen>(new OptionsScreen(system, std::move(on_close)));
}

OptionsScreen::OptionsScreen(popcap::ScreenSystem* system, boost::function<void()> on_close)
    : ScreenWithTextAndButtons(system, skin_path_name), m_on_close(std::move(on_close)) {
    // Taken before the pop, which may drop this screen.
    add_button(
        "close",
        [this] {
            const boost::function<void()> on_close = m_on_close;
            pop_top_screen();
            if (on_close)
                on_close();
        },
        false);
}

void OptionsScreen::on_forward() {
    on_button(close_button);
}

void OptionsScreen::on_back() {
    on_button(close_button);
}

} // namespace tarvo::game::gui
