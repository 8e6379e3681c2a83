#pragma once
// Reading the plain values of the player's saved bodies: a value the stream could not deliver
// reads as 0, and a list count as 0 once the stream has failed, so that no loop runs on garbage.
#include "base/io/Containers.h"
#include "base/io/IStream.h"

#include <cstdint>

namespace tarvo::game::core {

inline std::int32_t read_int(io::IStream& in) {
    std::int32_t value = 0;
    io::read_pod4(in, value);
    return value;
}

inline std::uint8_t read_byte(io::IStream& in) {
    std::uint8_t value = 0;
    io::read_pod1(in, value);
    return value;
}

inline std::int32_t read_list_count(io::IStream& in) {
    std::int32_t count = 0;
    return io::read_count(in, count) ? count : 0;
}

} // namespace tarvo::game::core
