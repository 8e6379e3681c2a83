#include "minigames/Walk/WalkLossScreen.h"

namespace tarvo::walk {

WalkLossScreen::WalkLossScreen(popcap::ScreenSystem* system, const Callback& on_ok)
    : ScreenWithTextAndButtons(system, skin_path_name), m_on_ok(on_ok) {
    set_texts(skin_path_name);
    add_button(
        "ok",
        [this] {
            // The pop may free this screen: the callback is taken first.
            const Callback callback = m_on_ok;
            if (callback)
                callback();
        },
        true);
}

} // namespace tarvo::walk
