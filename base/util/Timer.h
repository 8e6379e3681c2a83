#pragma once
// Tick timers over the one tick source of the process.
#include <cstdint>

namespace tarvo {

using Ticks = std::uint64_t;

// Ticks per second of the tick source; the first answer is kept for the process.
std::uint64_t timer_frequency();
// The tick source now.
Ticks now_ticks();

// Replaces the tick source (null restores the real one). Tests only: the profiler's shapes are
// checked against a clock that moves only when told.
using TickSource = Ticks (*)();
void set_tick_source_for_tests(TickSource source);

class Timer {
public:
    // start = now + offset; running.
    void start(std::int64_t offset = 0);
    // start = now, the frozen value 0; running or stopped as before.
    void restart();
    // Ticks since the start.
    Ticks elapsed_ticks() const;
    // Stops the timer at its current reading, which it then keeps reporting.
    void stop();
    bool stopped() const { return m_stopped; }
    // The frozen value when stopped, else the ticks since the start.
    Ticks ticks() const { return m_stopped ? m_frozen : elapsed_ticks(); }

private:
    Ticks m_start = 0;
    Ticks m_frozen = 0;
    bool m_stopped = false;
};

// Ticks as seconds of millisecond resolution: whole milliseconds (unsigned integer division)
// divided by 1000. The application clock answers its elapsed seconds this way.
float whole_millisecond_seconds(Ticks ticks, std::uint64_t frequency);
float elapsed_seconds(const Timer& timer);

} // namespace tarvo
