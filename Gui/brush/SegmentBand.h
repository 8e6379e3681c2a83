#pragma once
// The band of pixels around a segment of integer points that a round brush of a radius covers:
// each pixel of the band is visited once, rows from the top and columns from the left, with its
// distance from the closed segment. Only pixels within the bounds are visited, so that a painter
// confined to its target and one that also watches the pixels beyond the target's edge share the
// walk.
#include "base/util/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarvo::game::gui {

struct SegmentBandBounds {
    std::int64_t x0, y0, x1, y1; // inclusive
};

namespace segment_band_detail {
inline float length_of(std::int64_t x, std::int64_t y) {
    return std::sqrt(static_cast<float>(x * x + y * y));
}
inline std::int64_t truncate(float value) {
    constexpr float limit = 16777216.0f;
    if (!(value == value))
        return 0;
    return static_cast<std::int64_t>(std::max(-limit, std::min(limit, value)));
}
} // namespace segment_band_detail

// visit(x, y, d) for the pixels of the band within bounds; d may exceed the radius at the
// band's corners, the visitor decides.
template <class Visit>
void for_each_segment_band_pixel(math::Point2<int> a, math::Point2<int> b, float radius,
                                 const SegmentBandBounds& bounds, Visit visit) {
    using segment_band_detail::length_of;
    using segment_band_detail::truncate;
    using std::int64_t;
    auto rows = [&](int64_t first, int64_t last, auto row) {
        for (int64_t u = std::max(first, bounds.y0); u <= std::min(last, bounds.y1); ++u)
            row(u);
    };
    auto columns = [&](int64_t first, int64_t last, auto column) {
        for (int64_t i = std::max(first, bounds.x0); i <= std::min(last, bounds.x1); ++i)
            column(i);
    };

    if (a.y == b.y) {
        const int64_t xlo = std::min(a.x, b.x);
        const int64_t xhi = std::max(a.x, b.x);
        const int64_t y = a.y;
        const int64_t reach = truncate(radius) + 1;
        rows(y - reach, y + reach, [&](int64_t u) {
            const int64_t k = u - y;
            columns(xlo - reach, xhi + reach, [&](int64_t i) {
                const float d = i < xlo   ? length_of(i - xlo, k)
                                : i > xhi ? length_of(i - xhi, k)
                                          : static_cast<float>(std::llabs(k));
                visit(i, u, d);
            });
        });
        return;
    }

    const math::Point2<int>& low = a.y < b.y ? a : b;
    const math::Point2<int>& high = a.y < b.y ? b : a;
    const int64_t ylo = low.y;
    const int64_t yhi = high.y;
    const int64_t ex = low.x;
    const int64_t fx = high.x;
    const int64_t xlo = std::min(ex, fx);
    const int64_t xhi = std::max(ex, fx);
    const float dx = static_cast<float>(xhi - xlo);
    const float dy = static_cast<float>(yhi - ylo);
    const float length = std::sqrt(dx * dx + dy * dy);
    const float slope = static_cast<float>(fx - ex) / dy;
    const float half = std::fabs(radius * length / dy);
    const float s = ex == fx ? 0.0f : (fx > ex ? 1.0f : -1.0f);
    const float start = static_cast<float>(ex) - (half + radius * dx * s / dy);
    const int64_t reach = truncate(radius + 0.5f);
    const int64_t span = truncate(2 * half + 0.5f);

    const int64_t bx = int64_t(b.x) - a.x;
    const int64_t by = int64_t(b.y) - a.y;
    const int64_t bb = bx * bx + by * by;
    const float b_length = std::sqrt(static_cast<float>(bb));
    rows(ylo - reach, yhi + reach, [&](int64_t u) {
        const int64_t o = u - (ylo - reach);
        const int64_t left = truncate(start + slope * static_cast<float>(o));
        columns(std::max(xlo - reach, left), std::min(xhi + reach, left + span), [&](int64_t i) {
            const int64_t px = i - a.x;
            const int64_t py = u - a.y;
            const int64_t dot = bx * px + by * py;
            float d;
            if (dot < 0)
                d = length_of(px, py);
            else if (bb < dot)
                d = length_of(i - b.x, u - b.y);
            else
                d = static_cast<float>(std::llabs(bx * py - by * px)) / b_length;
            visit(i, u, d);
        });
    });
}

} // namespace tarvo::game::gui
