/*
 * Turns timer readings into update steps and measures how frames perform. FrameClock collects
 * elapsed time and calls the step function from tick, while FrameMeter and FrameTimesLog are fed
 * once per frame and keep their own windows. The three classes share no state.
 */
#include "popcap/FrameClock.h"

#include <algorithm>
#include <cfenv>
#include <cstdio>
#include <numeric>

namespace tarvo::popcap {

void FrameClock::configure(float dt_seconds, bool fixed) {
    // Adding 0.5 rounds to the nearest millisecond: 1/60 s gives 17.17, stored as 17. The negated
    // test below also catches NaN, which becomes 1 ms.
    const double ms = static_cast<double>(dt_seconds) * 1000.0 + 0.5;
    // Checked before the conversion: a huge or NaN step does not fit the integer.
    if (!(ms >= 1.0))
        m_step = 1;
    else if (ms > static_cast<double>(max_step_ms))
        m_step = max_step_ms;
    else
        m_step = static_cast<std::uint64_t>(ms);
    m_fixed_step = m_step;
    m_fixed = fixed;
}

int FrameClock::tick(std::uint64_t now_ms, const std::function<void(float)>& step) {
    const std::uint64_t elapsed = now_ms - m_last_time;
    m_accumulator += elapsed;
    m_last_time = now_ms;
    int steps = 0;
    if (m_fixed) {
        // Variable mode leaves its last, possibly longer, step here, so it is reset.
        m_step = m_fixed_step;
        // With a 10 ms step, 57 ms collected is cut to 30 and runs three steps; 25 ms runs two and
        // leaves 5 for the next tick.
        m_accumulator = std::min(m_accumulator, max_steps_per_tick * m_fixed_step);
        while (m_accumulator >= m_fixed_step) {
            m_accumulator -= m_fixed_step;
            // Game code relies on the default precision and rounding at every step.
            std::fesetenv(FE_DFL_ENV);
            ++steps;
            step(static_cast<float>(m_step) / 1000.0f);
        }
    } else if (m_accumulator >= m_fixed_step) {
        // With a 10 ms step, 37 ms becomes one step of 0.037 s; 7 ms runs nothing and stays
        // collected.
        m_step = m_accumulator;
        m_accumulator = 0;
        ++steps;
        step(static_cast<float>(m_step) / 1000.0f);
    }
    return steps;
}

std::uint64_t FrameClock::until_next_step(std::uint64_t now_ms) const {
    // A reading before the last tick counts as no extra waiting.
    const std::uint64_t waited = m_accumulator + (now_ms > m_last_time ? now_ms - m_last_time : 0);
    return waited >= m_fixed_step ? 0 : m_fixed_step - waited;
}

// A zero frequency becomes 1000, which keeps the divisions below valid.
FrameMeter::FrameMeter(std::uint64_t frequency, std::uint64_t start)
    : m_frequency(frequency ? frequency : 1000), m_rate_start(start), m_extremes_start(start) {}

void FrameMeter::end_frame(std::uint64_t ticks, std::uint64_t now) {
    if (now - m_extremes_start <= 2 * m_frequency) {
        m_shortest = std::min(m_shortest, ticks);
        m_longest = std::max(m_longest, ticks);
    } else {
        // The frame that overruns the window starts the next one as both its extremes.
        m_shortest = m_longest = ticks;
        m_extremes_start = now;
    }
    ++m_count;
    if (now - m_rate_start >= m_frequency / 2) {
        // 31 frames in 500 ms give 62 frames per second.
        const std::uint64_t ms = (now - m_rate_start) * 1000 / m_frequency;
        if (ms > 0)
            m_fps = static_cast<float>(m_count) * 1000.0f / static_cast<float>(ms);
        m_count = 0;
        m_rate_start = now;
    }
}

float FrameMeter::frame_time() const {
    if (m_longest == 0)
        return 0;
    return static_cast<float>(m_frequency) / static_cast<float>(m_longest);
}

std::string FrameTimesLog::frame(std::uint64_t now_us, std::uint64_t cpu_us) {
    // The first call, or the first after restart, only sets the starting marks, as there is no
    // earlier frame to measure from.
    if (!m_started) {
        m_started = true;
        m_start = m_last = now_us;
        m_cpu_start = cpu_us;
        m_times.clear();
        return std::string();
    }
    m_times.push_back(now_us - m_last);
    m_last = now_us;
    if (now_us - m_start < m_period)
        return std::string();
    std::vector<std::uint64_t> sorted = m_times;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    const double mean = double(std::accumulate(sorted.begin(), sorted.end(), std::uint64_t(0))) /
                        double(n) / 1000.0;
    // The smallest time that 99 % of the frames do not exceed.
    const double p99 = double(sorted[(n * 99 + 99) / 100 - 1]) / 1000.0;
    const double cpu = double(cpu_us - m_cpu_start) / double(n) / 1000.0;
    char line[192];
    std::snprintf(line, sizeof line,
                  "Frame times: %zu frames in %.2f s, mean %.2f ms, p99 %.2f ms, longest %.2f "
                  "ms, main thread %.2f ms of processor a frame",
                  n, double(now_us - m_start) / 1e6, mean, p99, double(sorted.back()) / 1000.0,
                  cpu);
    m_start = now_us;
    m_cpu_start = cpu_us;
    m_times.clear();
    return line;
}

} // namespace tarvo::popcap
