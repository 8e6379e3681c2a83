#pragma once
// What the loading screens' animated drawers share: the reading of their own stopwatch, the
// minimum showing time, and the progress text that changes font at a moving split.
#include "base/util/Timer.h"

#include <cstdint>
#include <string>

namespace Sexy {
class Font;
class Graphics;
} // namespace Sexy

namespace tarvo::game::gui {

// Whole milliseconds of the stopwatch.
std::uint64_t stopwatch_ms(const Timer& stopwatch);
// Sets elapsed (never clears it) once elapsed_ms reaches the minimum time; answers the share
// of that time gone by, 1 for a minimum time of 0 or less.
float min_time_fraction(std::uint64_t elapsed_ms, float min_seconds, bool& elapsed);
// The start of a drawer's draw: fills the logical screen black and answers the drawer's time and
// the time since its previous draw (0 at the first), in seconds.
struct DrawerFrame {
    float t;
    float dt;
};
DrawerFrame begin_drawer_frame(Sexy::Graphics* g, int width, int height, std::uint64_t now_ms,
                               bool& first_draw, std::uint64_t& last_draw_ms);
// In white, text1 at (x, y) and text2 ending at x_max (measured in font0): font1 left of the
// split, font0 from it on.
void draw_split_progress_text(Sexy::Graphics* g, Sexy::Font* font0, Sexy::Font* font1, int split,
                              int x, int y, int x_max, const std::wstring& text1,
                              const std::wstring& text2);

} // namespace tarvo::game::gui
