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

// How two opaque frames differ: the pixels with a colour channel off by more than the
// tolerance, and the largest channel difference (alpha is not compared).
struct FrameDifference {
    std::size_t pixels = 0;
    int worst = 0;
};

inline FrameDifference frame_difference(const std::vector<std::uint32_t>& a,
                                        const std::vector<std::uint32_t>& b, int tolerance) {
    FrameDifference d;
    if (a.size() != b.size()) {
        d.pixels = a.size() > b.size() ? a.size() : b.size();
        d.worst = 255;
        return d;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        int worst = 0;
        for (int s = 0; s < 24; s += 8) {
            const int diff = std::abs(int((a[i] >> s) & 255) - int((b[i] >> s) & 255));
            worst = diff > worst ? diff : worst;
        }
        d.pixels += worst > tolerance;
        d.worst = worst > d.worst ? worst : d.worst;
    }
    return d;
}

// Every colour channel of two opaque frames within tolerance (the pipelines round blending
// differently).
inline bool same_frame(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b,
                       int tolerance) {
    return frame_difference(a, b, tolerance).pixels == 0;
}

} // namespace bench
