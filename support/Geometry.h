#pragma once
// Float plane geometry shared by the renderers, the mini-games and the perspective quads.
#include "base/util/Math.h"

#include <cstdint>

namespace tarvo::math {

using PointF = Point2<float>;

// Two corners of a rectangle; also a segment from (x0, y0) to (x1, y1).
struct Rect {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    Rect() = default;
    Rect(float a, float b, float c, float d) : x0(a), y0(b), x1(c), y1(d) {}
    static Rect from_ints(int a, int b, int c, int d) {
        return Rect(float(a), float(b), float(c), float(d));
    }
    // (x, y, width, height) to corners.
    static Rect from_xywh(int x, int y, int width, int height) {
        return from_ints(x, y, x + width, y + height);
    }

    PointF size() const { return {x1 - x0, y1 - y0}; }
    float length_sq() const { return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0); }
    float length() const;
    void scale_about(float k, const PointF& c);
};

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
