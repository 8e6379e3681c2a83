/*
 * Joins two draws into one number, at most 32767 * 32767 + 32767 = 1073709056, which fits
 * std::int32_t.
 */
#include "support/Random32.h"

#include "base/log/Log.h"
#include "platform/os/Random.h"

namespace tarvo::game::lib {

std::int32_t rand_32() {
    // A statement of its own fixes which draw is multiplied.
    const std::int32_t first = os::rand();
    return first * 32767 + os::rand();
}

std::int32_t rand_32_max() {
    TARVO_EXPECT(os::rand_max == 0x7fff);
    return 32767 * 32768;
}

} // namespace tarvo::game::lib
