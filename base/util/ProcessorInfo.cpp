#include "base/util/ProcessorInfo.h"

namespace tarvo {

namespace {

// The rate assumed for a counter that cannot be measured.
constexpr std::uint64_t fallback_frequency = 100000000;

} // namespace

ProcessorInfo::ProcessorInfo(int /*processor*/, unsigned what) {
    if (what & measure_frequency)
        m_frequency = fallback_frequency;
}

const ProcessorInfo& processor_info() {
    static const ProcessorInfo info(0, ProcessorInfo::identify | ProcessorInfo::measure_frequency);
    return info;
}

} // namespace tarvo
