/*
 * Reads the steady clock as nanoseconds or wrapped milliseconds, sleeps, and reads the calling
 * thread's processor time.
 */
#include "platform/os/Clock.h"

#include <chrono>
#include <thread>

#include <time.h>

namespace tarvo::os {

std::uint64_t performance_counter() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

std::uint64_t performance_frequency() {
    // Matches the nanoseconds performance_counter returns: a difference of 2500000 ticks is 0.0025
    // s.
    return 1000000000u;
}

std::uint32_t milliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cast keeps the low 32 bits, so readings are subtracted as unsigned: 5 - 4294967290 gives
    // 11 ms across the wrap.
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void sleep_ms(unsigned ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::uint64_t thread_cpu_microseconds() {
    timespec t{};
    if (::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0)
        return 0;
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000u +
           static_cast<std::uint64_t>(t.tv_nsec) / 1000u;
}

} // namespace tarvo::os
