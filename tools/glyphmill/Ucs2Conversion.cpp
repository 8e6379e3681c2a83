/*
 * Converts between a byte stream of little-endian 16-bit units and wchar_t, one unit per
 * character. It keeps no state between calls, and surrogates and byte-order marks pass through as
 * ordinary units.
 */
#include "tools/glyphmill/Ucs2Conversion.h"

#include <algorithm>

namespace tarvo::glyphmill {

// A fixed size of two bytes lets a file stream compute seek offsets by multiplication.
int ucs2_conversion::do_encoding() const noexcept {
    return 2;
}

int ucs2_conversion::do_max_length() const noexcept {
    return 2;
}

ucs2_conversion::result ucs2_conversion::do_in(state_type&, const char* from, const char* from_end,
                                               const char*& from_next, wchar_t* to, wchar_t* to_end,
                                               wchar_t*& to_next) const {
    const std::size_t bytes = static_cast<std::size_t>(from_end - from);
    // Whichever side runs out first sets the count: 5 bytes with ample room give 2 characters, and
    // from_next stays on the fifth byte.
    const std::size_t n = std::min(bytes / 2, static_cast<std::size_t>(to_end - to));
    for (std::size_t i = 0; i < n; ++i) {
        // Without the unsigned cast, a byte such as 0xE9 could sign-extend and spoil the high
        // bits.
        const auto low = static_cast<unsigned char>(from[2 * i]);
        const auto high = static_cast<unsigned char>(from[2 * i + 1]);
        to[i] = static_cast<wchar_t>(low | (high << 8));
    }
    from_next = from + 2 * n;
    to_next = to + n;
    // A lone byte is half a unit, so more input is requested; empty input is ok.
    if (n == 0 && bytes == 1)
        return partial;
    return ok;
}

ucs2_conversion::result ucs2_conversion::do_out(state_type&, const wchar_t* from,
                                                const wchar_t* from_end, const wchar_t*& from_next,
                                                char* to, char* to_end, char*& to_next) const {
    const std::size_t n = std::min(static_cast<std::size_t>(from_end - from),
                                   static_cast<std::size_t>(to_end - to) / 2);
    for (std::size_t i = 0; i < n; ++i) {
        const auto unit = static_cast<unsigned>(from[i]);
        // Low byte first, mirroring do_in: 0x20AC is written as AC 20.
        to[2 * i] = static_cast<char>(unit & 0xFF);
        to[2 * i + 1] = static_cast<char>((unit >> 8) & 0xFF);
    }
    from_next = from + n;
    to_next = to + 2 * n;
    return ok;
}

} // namespace tarvo::glyphmill
