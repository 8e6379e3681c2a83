#pragma once
// A picture of the screen's size shrinking into a box, or growing out of it: at v = 0 it lies on
// the whole screen at (0, 0), at v = 1 it covers the box. The scale applies about the picture's
// centre; the position is the unscaled picture's top-left.
#include "base/util/Math.h"

namespace tarvo::game::gui {

struct BoxZoomPlace {
    float scale = 1;
    math::Point2<float> position;
};

// A picture whose mean size ratio to the box is 1, or an empty box or picture, needs no
// movement: scale 1 at (0, 0).
BoxZoomPlace box_zoom_place(float width, float height, const math::RectI& box, float v);

} // namespace tarvo::game::gui
