#pragma once
// The start-up logos: the publisher's and the developer's pictures from "data/logo", each
// faded in, shown and faded out; a click or a key skips them. The one current logo screen is
// kept here from its push until the start-up loading has finished.
#include <functional>

namespace tarvo::popcap {
class LogoFaderScreen;
class ScreenSystem;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

// Pushed on the stack directly, not through the session controller. The continuation runs
// once, after the screen has asked its controller to pop it.
void new_logo_screen(popcap::ScreenSystem* system, std::function<void()> continuation);
popcap::LogoFaderScreen* current_logo_screen();
void delete_logo_screen();

} // namespace tarvo::game::gui
