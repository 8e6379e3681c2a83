#pragma once
// What the timing code knows of the processor. The original read the time-stamp counter when
// the processor had one; here the tick source is always the system's monotonic clock (the
// OS layer's performance counter, nanoseconds of the steady clock), which is cheap to read on
// Linux and keeps its rate when the processor changes speed or the thread moves. So the
// counter flag stays clear and no identification thread is run.
#include <cstdint>

namespace tarvo {

class ProcessorInfo {
public:
    enum What : unsigned { identify = 1, measure_frequency = 2 };

    // A negative processor means the calling thread; the index is not used here.
    ProcessorInfo(int processor, unsigned what);

    // True when the time-stamp counter serves as the tick source (never on Linux).
    bool m_has_time_stamp_counter = false;
    // Counter ticks per second; the fixed fallback when measured without a counter, else 0.
    std::uint64_t m_frequency = 0;
};

// The process-wide record, made on first use.
const ProcessorInfo& processor_info();

} // namespace tarvo
