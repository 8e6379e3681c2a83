/*
 * Works on plain float coordinates and keeps no state. The segment test builds on the line test by
 * checking that the crossing also lies between the segment's ends, and the rotation goes through
 * polar form around its centre.
 */
#include "support/Geometry.h"

#include <cmath>

namespace tarvo::math {

float distance(const PointF& a, const PointF& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

bool intersect_lines(const Line& l1, const Line& l2, PointF& out) {
    const float cross = l1.dx * l2.dy - l1.dy * l2.dx;
    if (std::fabs(cross) < 1e-6f)
        return false;
    // Position along l2, in multiples of its direction. With l1 through (0, 0) along (1, 0) and l2
    // through (2, -1) along (0, 2), cross is 2, t is 0.5 and out is (2, 0).
    const float t = (l1.dx * (l1.py - l2.py) - l1.dy * (l1.px - l2.px)) / cross;
    out = PointF(l2.px + t * l2.dx, l2.py + t * l2.dy);
    return true;
}

bool intersect_segment_line(const Rect& segment, const Line& line, PointF& out) {
    PointF x;
    if (!intersect_lines(line, Line::along(segment), x))
        return false;
    const float bx = segment.x1 - segment.x0;
    const float by = segment.y1 - segment.y0;
    // Projection onto the segment, not divided by its length: for (0, 0) to (4, 0) it runs from 0
    // to 16.
    const float k = (x.x - segment.x0) * bx + (x.y - segment.y0) * by;
    if (k < -1e-6f || k > bx * bx + by * by + 1e-6f)
        return false;
    out = x;
    return true;
}

PointF rotate_point(const PointF& p, const PointF& c, float angle) {
    const float r = distance(p, c);
    const float phi = std::atan2(p.y - c.y, p.x - c.x) + angle;
    return PointF(c.x + r * std::cos(phi), c.y + r * std::sin(phi));
}

PointF direction(float angle) {
    return PointF(std::cos(angle), std::sin(angle));
}

float atan2(float y, float x) {
    return std::atan2(y, x);
}

float pow(float x, int n) {
    // Negated as unsigned, so even the smallest int has a valid magnitude.
    unsigned e = n < 0 ? 0u - unsigned(n) : unsigned(n);
    float result = 1;
    float base = x;
    while (e) {
        if (e & 1)
            result *= base;
        base *= base;
        e >>= 1;
    }
    return n < 0 ? 1 / result : result;
}

} // namespace tarvo::math

ColorArgbF ColorArgbF::from_argb(std::uint32_t value) {
    ColorArgbF c;
    c.alpha = float((value >> 24) & 0xFF);
    c.red = float((value >> 16) & 0xFF);
    c.green = float((value >> 8) & 0xFF);
    c.blue = float(value & 0xFF);
    return c;
}
