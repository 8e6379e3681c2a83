/*
 * Translates a stream-style open mode into OS-layer flags with a single switch over the accepted
 * combinations.
 */
#include "base/util/OpenMode.h"

#include "platform/os/Files.h"

namespace tarvo {

unsigned os_open_flags(unsigned mode) {
    switch (mode & ~unsigned(mode_ate | mode_binary)) {
    case mode_in:
        return os::open_read | os::open_existing;
    // The append bit adds no flag, so the result does not say that writes belong at the end.
    case mode_out:
    case mode_out | mode_app:
        return os::open_write | os::open_create;
    case mode_in | mode_out:
        return os::open_read | os::open_write | os::open_create;
    case mode_out | mode_trunc:
        return os::open_write | os::open_create | os::open_truncate;
    case mode_in | mode_out | mode_trunc:
        return os::open_read | os::open_write | os::open_create | os::open_truncate;
    default:
        return 0;
    }
}

} // namespace tarvo
