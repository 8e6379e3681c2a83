#pragma once
// Clocks and sleeping for timing code: the performance counter, timeGetTime and Sleep.
#include <cstdint>

namespace tarvo::os {

// A monotonic counter and its ticks per second (nanoseconds of the steady clock).
std::uint64_t performance_counter();
std::uint64_t performance_frequency();
// Milliseconds of the monotonic clock, wrapping at 2^32 (timeGetTime).
std::uint32_t milliseconds();
void sleep_ms(unsigned ms);
// Processor time the calling thread has used, in microseconds.
std::uint64_t thread_cpu_microseconds();

} // namespace tarvo::os
