#pragma once
// What the story screens share: the frames their skins give pictures and captions, the pop
// that ends a screen and the preloader's overlay that "debug/@debug_out" draws over it.
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class ScreenSystem;
class Skin;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

// A rectangle on the screen, in pixels.
struct StoryFrame {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// The node's "position" and "dimensions" as (x, y, x + w, y + h); zeros where they are missing.
StoryFrame read_story_frame(popcap::Skin& skin, const std::string& node);

// Queues the pop of the top screen through the screen system's session controller (or the
// system itself without one); the stack applies it on its next step.
void pop_story_screen(popcap::ScreenSystem* system);
// The screen-data preloader's overlay when "debug/@debug_out" is on and a preloader runs.
void draw_story_debug_overlay(Sexy::Graphics* g);

} // namespace tarvo::game::gui
