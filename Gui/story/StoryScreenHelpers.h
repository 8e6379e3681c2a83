#pragma once
// What the story screens share about ending and debugging: the pop that ends a screen and the
// preloader's overlay that "debug/@debug_out" draws over it.
namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class ScreenSystem;
}

namespace tarvo::game::gui {

// Queues the pop of the top screen through the screen system's session controller (or the
// system itself without one); the stack applies it on its next step.
void pop_story_screen(popcap::ScreenSystem* system);
// The screen-data preloader's overlay when "debug/@debug_out" is on and a preloader runs.
void draw_story_debug_overlay(Sexy::Graphics* g);

} // namespace tarvo::game::gui
