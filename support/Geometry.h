#pragma once
// Float plane geometry shared by the renderers, the mini-games and the perspective quads.
#include "base/util/Math.h"

#include <cstdint>

namespace tarvo::math {

using PointF = Point2<float>;

// A point and a direction (not normalised).
struct Line {
    float px = 0;
    float py = 0;
    float dx = 0;
    float dy = 0;

    static Line through(const PointF& a, const PointF& b) {
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }
    static Line along(const Rect& segment) {
        return {segment.x0, segment.y0, segment.x1 - segment.x0, segment.y1 - segment.y0};
    }
};

struct Circle {
    PointF centre;
    float radius = 0;
};

float distance(const PointF& a, const PointF& b);
// False for lines whose cross product is below 1e-6 in magnitude; out is then untouched.
bool intersect_lines(const Line& l1, const Line& l2, PointF& out);
bool intersect_segment_line(const Rect& segment, const Line& line, PointF& out);
PointF rotate_point(const PointF& p, const PointF& c, float angle);
PointF direction(float angle);
float atan2(float y, float x);
float pow(float x, int n);

} // namespace tarvo::math

// Four channels 0-255 as floats.
struct ColorArgbF {
    float alpha = 0;
    float red = 0;
    float green = 0;
    float blue = 0;

    ColorArgbF() = default;
    ColorArgbF(float r, float g, float b) : alpha(255), red(r), green(g), blue(b) {}
    static ColorArgbF from_argb(std::uint32_t value);
};
