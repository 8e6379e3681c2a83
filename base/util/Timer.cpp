#include "base/util/Timer.h"

#include "platform/os/Clock.h"

#include <atomic>

namespace tarvo {

namespace {

std::atomic<TickSource> g_tick_source{nullptr};

// The processor's own counter is never the source here (ProcessorInfo.h), so the choice is the
// performance counter, else the millisecond count.
Ticks system_ticks() {
    if (os::performance_frequency() != 0)
        return os::performance_counter();
    return os::milliseconds();
}

} // namespace

std::uint64_t timer_frequency() {
    static const std::uint64_t frequency = [] {
        const std::uint64_t performance = os::performance_frequency();
        return performance != 0 ? performance : std::uint64_t(1000);
    }();
    return frequency;
}

Ticks now_ticks() {
    const TickSource source = g_tick_source.load(std::memory_order_relaxed);
    return source ? source() : system_ticks();
}

void set_tick_source_for_tests(TickSource source) {
    g_tick_source.store(source);
}

void Timer::start(std::int64_t offset) {
    m_start = now_ticks() + static_cast<Ticks>(offset);
    m_stopped = false;
}

void Timer::restart() {
    m_start = now_ticks();
    m_frozen = 0;
}

Ticks Timer::elapsed_ticks() const {
    return now_ticks() - m_start;
}

void Timer::stop() {
    m_frozen = elapsed_ticks();
    m_stopped = true;
}

float whole_millisecond_seconds(Ticks ticks, std::uint64_t frequency) {
    // ticks * 1000 / frequency without the product overflowing after months of uptime.
    const std::uint64_t ms = ticks / frequency * 1000 + ticks % frequency * 1000 / frequency;
    return static_cast<float>(ms) / 1000.0f;
}

float elapsed_seconds(const Timer& timer) {
    return whole_millisecond_seconds(timer.ticks(), timer_frequency());
}

} // namespace tarvo
