/*
 * Computes a uniform scale and an offset that move a full-screen picture into a box.
 */
#include "Gui/screens/BoxZoom.h"

#include <cmath>

namespace tarvo::game::gui {

namespace {

// The formulas divide by 1 - f.
constexpr float flat_ratio = 1e-4f;

} // namespace

BoxZoomPlace box_zoom_place(float width, float height, const math::RectI& box, float v) {
    const float bw = float(box.right - box.left), bh = float(box.bottom - box.top);
    if (bw <= 0 || bh <= 0 || width <= 0 || height <= 0)
        return {};
    const float f = (height / bh + width / bw) / 2;
    if (std::fabs(1 - f) < flat_ratio)
        return {};
    // For 800x600 and a box from (100, 50) to (500, 350), f is 2; v = 1 gives scale 0.5 at (-100,
    // -100).
    const float g = 1 / ((f - 1) * v + 1);
    const float r = (g - 1) / 2;
    const float k = f * (g - 1) / (1 - f);
    return {g, {width * r + float(box.left) * k, height * r + float(box.top) * k}};
}

} // namespace tarvo::game::gui
