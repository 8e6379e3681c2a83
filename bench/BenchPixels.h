#pragma once
// Pixel helpers the benchmarks share: packing, premultiplying for pixman, and the comparison
// of two frames before timing.
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace bench {

inline std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// pixman works on premultiplied pixels; ours are straight.
inline std::uint32_t premultiply(std::uint32_t c) {
    const std::uint32_t a = c >> 24;
    auto m = [&](int s) { return (((c >> s) & 255) * a + 127) / 255; };
    return argb(a, m(16), m(8), m(0));
}

// Every colour channel of two opaque frames within tolerance (the pipelines round blending
// differently); alpha is not compared.
inline bool same_frame(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       int tolerance) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int s = 0; s < 24; s += 8)
            if (std::abs(int((a[i] >> s) & 255) - int((b[i] >> s) & 255)) > tolerance)
                return false;
    return true;
}

} // namespace bench
