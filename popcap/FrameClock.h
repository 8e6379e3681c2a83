#pragma once
// The shell's frame clock: elapsed milliseconds go into an accumulator; in fixed-step mode at
// most three steps of the fixed step run per tick (time beyond them is dropped, not carried),
// in variable mode one step of all the accumulated time once it reaches the fixed step.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tarvo::popcap {

class FrameClock {
public:
    static constexpr std::uint64_t max_steps_per_tick = 3;
    static constexpr std::uint64_t max_step_ms = 1000;

    // dt in seconds: the step is dt * 1000 + 0.5 truncated to milliseconds, from 1 ms to
    // max_step_ms.
    void configure(float dt_seconds, bool fixed);
    // Runs the steps due at now (milliseconds of the frame timer); answers how many ran.
    int tick(std::uint64_t now_ms, const std::function<void(float dt)>& step);

    // Milliseconds from now_ms until a step is due (0: one is due).
    std::uint64_t until_next_step(std::uint64_t now_ms) const;
    std::uint64_t step_ms() const { return m_step; }
    std::uint64_t fixed_step_ms() const { return m_fixed_step; }
    std::uint64_t accumulator_ms() const { return m_accumulator; }
    bool fixed() const { return m_fixed; }

private:
    std::uint64_t m_step = 10;
    std::uint64_t m_fixed_step = 10;
    std::uint64_t m_accumulator = 0;
    std::uint64_t m_last_time = 0;
    bool m_fixed = true;
};

// Frames per second over half-second windows and the longest frame over two-second windows,
// in performance-counter ticks.
class FrameMeter {
public:
    // start: the counter reading at which both windows open.
    FrameMeter(std::uint64_t frequency, std::uint64_t start);
    // Ends the frame that took `ticks`, at counter reading `now`.
    void end_frame(std::uint64_t ticks, std::uint64_t now);
    float fps() const { return m_fps; }
    // 1 / the longest frame in seconds: the lowest frame rate of the window.
    float frame_time() const;

private:
    std::uint64_t m_frequency;
    std::uint64_t m_rate_start = 0;
    std::uint64_t m_extremes_start = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_shortest = 10000000000000ull;
    std::uint64_t m_longest = 0;
    float m_fps = 0;
};

// The presented frames' times over windows of a few seconds: their mean, 99th percentile and
// longest, and the main thread's processor time per frame, as one line for the log.
class FrameTimesLog {
public:
    explicit FrameTimesLog(std::uint64_t period_us = 5000000) : m_period(period_us) {}
    // A frame presented at now_us (a monotonic clock) with the thread's processor time cpu_us
    // so far. The line of the window this frame closes; empty while the window runs.
    std::string frame(std::uint64_t now_us, std::uint64_t cpu_us);
    void restart() { m_started = false; }

private:
    std::uint64_t m_period;
    bool m_started = false;
    std::uint64_t m_start = 0, m_last = 0, m_cpu_start = 0;
    std::vector<std::uint64_t> m_times;
};

} // namespace tarvo::popcap
