/*
 * Turns a stopwatch reading into milliseconds, those into a progress share and frame times, and
 * draws text in two fonts. The functions keep no state: the caller owns the flags and the last
 * draw time and passes the same variables at each frame.
 */
#include "popcap/LoadingProgressText.h"

#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"

#include <algorithm>

namespace tarvo::game::gui {

std::uint64_t stopwatch_ms(const Timer& stopwatch) {
    const std::uint64_t ticks = stopwatch.ticks();
    const std::uint64_t frequency = timer_frequency();
    // Whole seconds and the remainder are scaled apart, so a large tick count is not multiplied by
    // 1000 and overflowed. At 10,000,000 ticks a second, 25,000,000 ticks give 2000 + 500 = 2500.
    return ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
}

float min_time_fraction(std::uint64_t elapsed_ms, float min_seconds, bool& elapsed) {
    const double e = static_cast<double>(elapsed_ms);
    const double min_ms = static_cast<double>(min_seconds) * 1000.0;
    if (e >= min_ms)
        elapsed = true;
    // With a minimum of 2 s, 500 ms answers 0.25 and 3000 ms is held at 1; the test keeps a zero
    // minimum out of the division.
    return min_seconds > 0.0f ? static_cast<float>(std::min(1.0, e / min_ms)) : 1.0f;
}

DrawerFrame begin_drawer_frame(Sexy::Graphics* g, int width, int height, std::uint64_t now_ms,
                               bool& first_draw, std::uint64_t& last_draw_ms) {
    g->SetColor(Sexy::Color(0, 0, 0));
    g->FillRect(0, 0, width, height);
    if (first_draw) {
        last_draw_ms = now_ms;
        first_draw = false;
    }
    const float dt = static_cast<float>(now_ms - last_draw_ms) / 1000.0f;
    last_draw_ms = now_ms;
    return DrawerFrame{static_cast<float>(now_ms) / 1000.0f, dt};
}

void draw_split_progress_text(Sexy::Graphics* g, Sexy::Font* font0, Sexy::Font* font1, int split,
                              int x, int y, int x_max, const std::wstring& text1,
                              const std::wstring& text2) {
    const int w2 = font0->StringWidth(text2);
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass works on its own copy of g, so font, color and clip do not reach the caller.
        // With split 300, pass 0 covers x from 300 to 1023 and pass 1 from 0 to 299.
        Sexy::Graphics text(*g);
        text.SetColor(Sexy::Color(255, 255, 255));
        if (pass == 0) {
            text.SetFont(font0);
            text.SetClipRect(split, 0, 1024 - split, 768);
        } else {
            text.SetFont(font1);
            text.SetClipRect(0, 0, split, 768);
        }
        text.DrawString(text1, x, y);
        text.DrawString(text2, x_max - w2, y);
    }
}

} // namespace tarvo::game::gui
