/*
 * Chooses a tooltip's place on one axis at a time: clamp_to_range computes a position and how far
 * it had to be pushed, and fit_tooltip_axis compares that push for the two sides of the anchor.
 */
#include "support/TooltipPlacement.h"

#include "support/ValueParsers.h"

namespace tarvo::game::lib {
namespace {

struct Candidate {
    int position;
    int shift;
};

Candidate clamp_to_range(int anchor, float before, int size, int low, int high) {
    // The product is formed in floating point and truncated towards zero.
    const int p = static_cast<int>(static_cast<float>(anchor) - static_cast<float>(size) * before);
    if (size > high - low)
        soft_check("tooltip_size <= fit_size");
    const int c = p < low ? low : p + size > high ? high - size : p;
    return {c, math::abs(c - p)};
}

} // namespace

// With anchor 30, k 1, size 50 and range 0 to 200, the first try is -20 and needs a shift of 20.
// The other side starts at 30 and needs none, so the result is 30, flipped.
AxisFit fit_tooltip_axis(int anchor, float k, int size, int low, int high) {
    const Candidate first = clamp_to_range(anchor, k, size, low, high);
    if (first.shift == 0)
        return {first.position, false};
    const Candidate second = clamp_to_range(anchor, 1 - k, size, low, high);
    // A tie keeps the preferred side.
    if (second.shift < first.shift)
        return {second.position, true};
    return {first.position, false};
}

void check_tooltip_fit(const math::Dimensions2<int>& tooltip_size, const math::RectI& fit_box,
                       const math::Point2<int>& p) {
    if (tooltip_size.width > fit_box.right - fit_box.left ||
        tooltip_size.height > fit_box.bottom - fit_box.top)
        soft_check("tooltip_size.lx() <= fit_box.lx() && tooltip_size.ly() <= fit_box.ly()");
    if (!box_contains(fit_box, p))
        soft_check("fit_box.contains(p)");
}

} // namespace tarvo::game::lib
