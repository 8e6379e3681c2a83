#pragma once
// Typing a text spot out: every step time another group of characters becomes fully visible
// while the next group fades in with the elapsed part of the step. Off, the spot shows whatever
// its counts are (the whole text after a new text).
#include <string>

namespace tarvo::popcap {

class TextSpot;

struct TextTyping {
    // A step time of 0 (or below, which would never end a step) is no typing.
    void set(int chars_per_step, float step_time);
    // From the first group, when typing.
    void restart(TextSpot& spot);
    void update(TextSpot& spot, float dt);
    // Puts the counts on the spot.
    void show(TextSpot& spot) const;
    bool finished(const std::wstring& text) const;

    int m_chars_per_step = 0;
    float m_step_time = 0;
    bool m_on = false;
    int m_shown = 0;
    int m_appearing = 0;
    float m_fraction = 0;
    float m_elapsed = 0;
};

} // namespace tarvo::popcap
