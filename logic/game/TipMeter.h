#pragma once
// The hint meter of a level: it refills with game time from 0 to 1 in restore_time seconds, a
// hint needs it full and empties it, and the hints used so far set the price of buying one.
#include <cstdint>

namespace tarvo::game::logic {

class TipMeter {
public:
    // The refill time comes from the common skin ("menu/game" "tip_restore_time", +infinity
    // without it), read once per process.
    static float restore_time();
    // The refill time and the price table are read once; tests that change the skin forget them.
    static void forget_skin_values();

    float progress() const { return m_progress; }
    std::int32_t used() const { return m_used; }
    bool is_ready() const { return m_progress == 1.0f; }
    // Capped at 1.
    void add_progress(float amount);
    // dt seconds of game time; nothing with an infinite refill time.
    void advance(float dt);
    void fill() { m_progress = 1.0f; }
    // Full, with no hint used.
    void reset();
    // The state a saved game holds.
    void restore(float progress, std::int32_t used);
    // Counts the hint and empties the meter (unless "debug/@tips_infinity").
    void use();
    // The price of buying a hint now, from "menu/game/tips/buy" cost0, cost1, ...: the entry of
    // the hints used so far, the last one past the end; 0 without prices.
    std::int32_t cost() const;

private:
    float m_progress = 1.0f;
    std::int32_t m_used = 0;
};

} // namespace tarvo::game::logic
