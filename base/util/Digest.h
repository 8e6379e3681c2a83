#pragma once
// FNV-1a over bytes: the same 64-bit digest on every build and standard library, for telling
// contents or names apart; nothing it guards is secret.
#include <cstddef>
#include <cstdint>

namespace tarvo {

inline std::uint64_t fnv1a_64(const void* data, std::size_t size) {
    std::uint64_t h = 14695981039346656037ull;
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace tarvo
