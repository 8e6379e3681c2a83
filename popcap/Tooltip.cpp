#include "popcap/Tooltip.h"

namespace tarvo::popcap {

Tooltip::Tooltip() {
    // What lies under the bubble shows through its transparent parts.
    impl()->mHasAlpha = true;
}

Tooltip::~Tooltip() = default;

} // namespace tarvo::popcap
