/*
 * Fills the refusal notice from its skin node, gives it one skip button, and maps the forward
 * action to that button and the back action to a pop followed by the close callback.
 */
#include "Gui/minigame/MiniGameRefusedScreen.h"

#include "base/config/ConfigValues.h"
#include "base/util/Text.h"

#include <utility>

namespace tarvo::game::gui {

MiniGameRefusedScreen::MiniGameRefusedScreen(popcap::ScreenSystem* system, const std::string& error,
                                             Callback on_skip, Callback on_close)
    : ScreenWithTextAndButtons(system, skin_path_name), m_on_close(std::move(on_close)) {
    set_texts(skin_path_name);
    // Must follow set_texts, so that the error is the text that stays.
    if (popcap::config_debug_cheating.value())
        set_text(widen(error));
    add_button(
        "skip",
        [on_skip = std::move(on_skip)] {
            if (on_skip)
                on_skip();
        },
        true);
}

void MiniGameRefusedScreen::on_forward() {
    // Index 0 is the skip button, the first one the constructor adds.
    on_button(0);
}

void MiniGameRefusedScreen::on_back() {
    // The pop may free this screen: the callback is taken first.
    const Callback on_close = m_on_close;
    pop_top_screen();
    if (on_close)
        on_close();
}

} // namespace tarvo::game::gui
