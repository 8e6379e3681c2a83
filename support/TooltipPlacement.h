#pragma once
// Keeping tooltips inside a box around a point of interest: each axis tries its preferred side
// of the anchor and goes to the other side (mirroring the frame's pointer) only when that side
// needs less shifting.
//
// The placements work on any tooltip control that offers the frame's mirror flags
// (is_mirrored_horizontally, mirror_horizontally and the vertical pair) beside the control's
// position and dimensions; place_tooltip_near also reflows text tooltips (set_max_width).
#include "base/util/Math.h"

namespace tarvo::game::lib {

struct AxisFit {
    int position = 0;
    bool flipped = false;
};

// k: the fraction of the tooltip that lies before the anchor; [low, high) the box's range.
AxisFit fit_tooltip_axis(int anchor, float k, int size, int low, int high);

// Left and top inside, right and bottom outside.
inline bool box_contains(const math::RectI& box, const math::Point2<int>& p) {
    return box.left <= p.x && p.x < box.right && box.top <= p.y && p.y < box.bottom;
}

// The soft checks of fit_tooltip: a box too small for the tooltip, a point outside it.
void check_tooltip_fit(const math::Dimensions2<int>& tooltip_size, const math::RectI& fit_box,
                       const math::Point2<int>& p);

template <class TooltipControl>
void fit_tooltip(TooltipControl& tooltip, const math::Point2<int>& p, const math::Vector2<float>& k,
                 const math::RectI& fit_box) {
    const math::Dimensions2<int> size = tooltip.dimensions();
    check_tooltip_fit(size, fit_box, p);
    const AxisFit x = fit_tooltip_axis(p.x, k.x, size.width, fit_box.left, fit_box.right);
    const AxisFit y = fit_tooltip_axis(p.y, k.y, size.height, fit_box.top, fit_box.bottom);
    tooltip.set_position({x.position, y.position});
    // Toggles only where the flag differs, so a repeated fit changes nothing.
    if (tooltip.is_mirrored_horizontally() != x.flipped)
        tooltip.mirror_horizontally();
    if (tooltip.is_mirrored_vertically() != y.flipped)
        tooltip.mirror_vertically();
}

// By default the tooltip's bottom-right corner goes to (x + offset, y); a mirrored tooltip is
// placed by its mirrored corner without further tests.
template <class TextTooltipControl>
void place_tooltip_near(TextTooltipControl& tooltip, int x, int y, int offset,
                        const math::RectI& fit_box) {
    const int box_height = fit_box.bottom - fit_box.top;
    for (;;) {
        math::Dimensions2<int> size = tooltip.dimensions();
        if (2 * size.height > box_height) {
            // A wider text makes the tooltip lower.
            tooltip.set_max_width(2 * box_height / 3);
            size = tooltip.dimensions();
        }
        const bool horizontal = tooltip.is_mirrored_horizontally();
        const bool vertical = tooltip.is_mirrored_vertically();
        if (horizontal || vertical) {
            if (!vertical)
                tooltip.set_position({x - offset, y - size.height});
            else if (horizontal)
                tooltip.set_position({x - offset, y});
            else
                tooltip.set_position({x + offset - size.width, y});
            return;
        }
        math::Point2<int> p(x + offset - size.width, y - size.height);
        bool moved = false;
        if (p.x + size.width > fit_box.right) {
            p.x = fit_box.right - size.width;
            moved = true;
        }
        if (p.y + size.height > fit_box.bottom) {
            p.y = fit_box.bottom - size.height;
            moved = true;
        }
        tooltip.set_position(p);
        if (moved)
            return;
        bool mirrored = false;
        if (p.x < fit_box.left) {
            tooltip.mirror_horizontally();
            mirrored = true;
        }
        if (p.y < fit_box.top) {
            tooltip.mirror_vertically();
            mirrored = true;
        }
        if (!mirrored)
            return;
    }
}

} // namespace tarvo::game::lib
