/*
 * Draws images under an arbitrary 2D transform, either by building two triangles for the display
 * or by adding one triangle to a memory image in software. In the software path, draw_triangle
 * measures how much of a destination pixel the triangle covers, maps the pixel's corners into the
 * source through a TriangleMapping, and lets color average the texels underneath. Pixel coverage
 * and texel weights come from the same routine, which clips a polygon to a unit square and sums
 * the area that is left. The steps share the two images' pixel vectors, and draw_triangle has
 * these fetched before color reads them.
 */
#include "render/TexturedTriangle.h"

#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <algorithm>
#include <cmath>

namespace tarvo::popcap {

using P2 = math::Point2<float>;

namespace {

// A distance in pixels or texels, depending on the polygon being clipped. erase_close compares
// squared lengths, so the number it tests against is 0.00000001.
constexpr float close_epsilon = 0.0001f;

P2 sub(const P2& a, const P2& b) {
    return {a.x - b.x, a.y - b.y};
}
float dot(const P2& a, const P2& b) {
    return a.x * b.x + a.y * b.y;
}

int sign(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The offset of p from the line along the line's axis.
float offset(const P2& p, const ClipLine& line) {
    return line.m_horizontal ? p.y - line.m_point.y : p.x - line.m_point.x;
}

bool inside(const P2& p, const ClipLine& line) {
    return dot(sub(p, line.m_point), line.m_normal) >= 0;
}

// Interpolates along the edge pq. The divisor cannot be 0 here, because intersect calls this only
// when the two offsets differ in sign and so differ in value. For p = (0, 0), q = (4, 2) and the
// line y = 1 the result is (1 * 4 / 2 + 0, 1) = (2, 1).
P2 crossing(const P2& p, const P2& q, const ClipLine& line) {
    if (line.m_horizontal) {
        const float l = line.m_point.y;
        return {(l - p.y) * (q.x - p.x) / (q.y - p.y) + p.x, l};
    }
    const float l = line.m_point.x;
    return {l, (l - p.x) * (q.y - p.y) / (q.x - p.x) + p.y};
}

// One clip of the polygon by a line: each edge keeps its start when inside and gains the
// crossing point when its ends lie on different sides (a vertex on the line counts, which adds
// a duplicate that erase_close removes).
void intersect(Polygon& polygon, const ClipLine& line) {
    Polygon out;
    for (auto it = polygon.begin(); it != polygon.end(); ++it) {
        auto next = std::next(it);
        const P2& p = *it;
        const P2& q = next == polygon.end() ? polygon.front() : *next;
        if (inside(p, line))
            out.push_back(p);
        if (sign(offset(p, line)) != sign(offset(q, line)))
            out.push_back(crossing(p, q, line));
    }
    polygon.swap(out);
}

// Walks the closed outline and drops a vertex that nearly coincides with the one after it. The
// last step compares the final vertex with the first, so a duplicate across the seam goes too.
void erase_close(Polygon& polygon) {
    if (polygon.size() < 2)
        return;
    auto prev = polygon.begin();
    auto cur = std::next(prev);
    for (;;) {
        const bool closing = cur == polygon.end();
        const P2 c = closing ? polygon.front() : *cur;
        const P2 d = sub(*prev, c);
        if (dot(d, d) < close_epsilon * close_epsilon) {
            // Erasing from a list leaves cur valid, and prev is not read again until it has been
            // set from cur.
            polygon.erase(prev);
            if (polygon.size() < 2)
                return;
        }
        if (closing)
            return;
        prev = cur;
        ++cur;
    }
}

P2 unit(const P2& v) {
    const float len = std::sqrt(dot(v, v));
    return len > 0 ? P2(v.x / len, v.y / len) : P2(0, 0);
}

// The part of v orthogonal to w, normalised.
P2 orthogonal_unit(const P2& v, const P2& w) {
    const float ww = dot(w, w);
    if (ww == 0)
        return unit(v);
    // Subtracts the projection of v on w. With v = (3, 4) and w = (10, 0), k is 30 / 100 = 0.3,
    // which leaves (0, 4) and the unit vector (0, 1).
    const float k = dot(v, w) / ww;
    return unit(P2(v.x - w.x * k, v.y - w.y * k));
}

// Reads without a range check and without fetching the pixels: callers keep x and y inside the
// image and call GetBits beforehand.
ColorF pixel(const Sexy::MemoryImage* image, int x, int y) {
    return ColorF(image->bits_held()[std::size_t(pixel_index(x, y, image))]);
}

struct Box {
    int left, top, right, bottom;
};

// Minima floored (not below 0), maxima rounded up and kept inside the image.
template <std::size_t N> Box bounding_box(const P2 (&points)[N], int width, int height) {
    float min_x = points[0].x, max_x = points[0].x, min_y = points[0].y, max_y = points[0].y;
    for (const P2& p : points) {
        min_x = std::min(min_x, p.x);
        max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y);
        max_y = std::max(max_y, p.y);
    }
    Box b;
    b.left = min_x <= 0 ? 0 : int(std::floor(min_x));
    b.top = min_y <= 0 ? 0 : int(std::floor(min_y));
    // Right and bottom are exclusive: x from 1.2 to 3.5 gives left 1 and right 4, so columns 1, 2
    // and 3 are visited. Points wholly outside the image give right <= left or bottom <= top, and
    // the callers' loops do not run.
    b.right = int(std::min(std::ceil(max_x), float(width)));
    b.bottom = int(std::min(std::ceil(max_y), float(height)));
    return b;
}

} // namespace

TexturedPoint::TexturedPoint(const Sexy::TriangleVertex& v) : m_pos(v.x, v.y), m_uv(v.u, v.v) {}

TexturedPoint::operator Sexy::TriangleVertex() const {
    return Sexy::TriangleVertex(m_pos.x, m_pos.y, m_uv.x, m_uv.y);
}

std::ostream& operator<<(std::ostream& out, const TexturedPoint& p) {
    return out << "pixel = (" << p.m_pos.x << "; " << p.m_pos.y << ")   texel = (" << p.m_uv.x
               << "; " << p.m_uv.y << ")";
}

ColorF::ColorF(std::uint32_t argb)
    : r(float((argb >> 16) & 0xFF)), g(float((argb >> 8) & 0xFF)), b(float(argb & 0xFF)),
      a(float(argb >> 24)) {}

// Fractions are cut off, not rounded: 127.9 becomes 127. Channels must be at most 255, or the
// masks wrap red, green and blue round to small values; draw_triangle calls clamp first for this
// reason.
std::uint32_t ColorF::packed() const {
    return std::uint32_t(int(a)) << 24 | (std::uint32_t(int(r)) & 0xFF) << 16 |
           (std::uint32_t(int(g)) & 0xFF) << 8 | (std::uint32_t(int(b)) & 0xFF);
}

ColorF& ColorF::operator+=(const ColorF& o) {
    r += o.r;
    g += o.g;
    b += o.b;
    a += o.a;
    return *this;
}

ColorF ColorF::operator+(const ColorF& o) const {
    ColorF c = *this;
    return c += o;
}

ColorF ColorF::operator*(float k) const {
    return {r * k, g * k, b * k, a * k};
}

ColorF ColorF::operator/(float k) const {
    return {r / k, g / k, b / k, a / k};
}

void ColorF::clamp() {
    r = std::min(r, 255.0f);
    g = std::min(g, 255.0f);
    b = std::min(b, 255.0f);
    a = std::min(a, 255.0f);
}

// Stores what is needed to express a point as A plus a share of AB and a share of AC. Distance
// from AC measures the share of AB, and distance from AB the share of AC, so each height is paired
// with the normal of the opposite side.
TriangleMapping::TriangleMapping(const TexturedPoint& a, const TexturedPoint& b,
                                 const TexturedPoint& c)
    : m_a_pos(a.m_pos), m_a_uv(a.m_uv) {
    const P2 ab = sub(b.m_pos, a.m_pos);
    const P2 ac = sub(c.m_pos, a.m_pos);
    m_n_ab = orthogonal_unit(ac, ab);
    m_n_ac = orthogonal_unit(ab, ac);
    m_h_c = dot(ac, m_n_ab);
    m_h_b = dot(ab, m_n_ac);
    m_duv_c = sub(c.m_uv, a.m_uv);
    m_duv_b = sub(b.m_uv, a.m_uv);
}

math::Point2<float> uv_from_xy(const TriangleMapping& m, const math::Point2<float>& x) {
    const P2 r = sub(x, m.m_a_pos);
    // A degenerate triangle covers nothing; its heights of 0 must not divide.
    const float kb = m.m_h_b != 0 ? dot(r, m.m_n_ac) / m.m_h_b : 0.0f;
    // For A = (0, 0), B = (4, 0), C = (0, 2) and the point (1, 1), kb is 1 / 4 and kc is 1 / 2, so
    // the result is A's uv plus a quarter of the way to B's and half of the way to C's.
    const float kc = m.m_h_c != 0 ? dot(r, m.m_n_ab) / m.m_h_c : 0.0f;
    return {m.m_a_uv.x + m.m_duv_b.x * kb + m.m_duv_c.x * kc,
            m.m_a_uv.y + m.m_duv_b.y * kb + m.m_duv_c.y * kc};
}

void transform3f_vertices(Sexy::Image* image, int x, int y, int w, int h, const float (&m)[4][4],
                          Sexy::TriangleVertex (&out)[6]) {
    const float iw = float(image->GetWidth());
    const float ih = float(image->GetHeight());
    const float u0 = float(x) / iw, v0 = float(y) / ih;
    const float u1 = float(x + w) / iw, v1 = float(y + h) / ih;
    const float fw = float(w), fh = float(h);
    // Corners are relative to the rectangle's own top left, so x and y choose the source area and
    // do not move the result. The two triangles share a diagonal and have the same winding.
    const float corners[6][4] = {{0, 0, u0, v0},   {fw, 0, u1, v0}, {0, fh, u0, v1},
                                 {fw, fh, u1, v1}, {0, fh, u0, v1}, {fw, 0, u1, v0}};
    for (int i = 0; i < 6; ++i) {
        const float px = corners[i][0], py = corners[i][1];
        Sexy::TriangleVertex v;
        // Only the x and y rows, the translation and the first two columns of the matrix take
        // part; there is no perspective divide. The half pixel suits Direct3D 8, where pixel
        // centres lie at whole coordinates.
        v.x = px * m[0][0] + py * m[1][0] + m[3][0] - 0.5f;
        v.y = px * m[0][1] + py * m[1][1] + m[3][1] - 0.5f;
        v.z = 0;
        v.u = corners[i][2];
        v.v = corners[i][3];
        v.color = 0;
        out[i] = v;
    }
}

void DrawImageTransform3F(Sexy::Graphics* g, Sexy::Image* image, int x, int y, int width,
                          int height, const float (&m)[4][4]) {
    ProfileScope scope("DrawImageTransform3F");
    Sexy::TriangleVertex v[6];
    transform3f_vertices(image, x, y, width, height, m, v);
    g->DrawTrianglesTex(image, v, 2);
}

void draw_triangle(Sexy::MemoryImage* dest, Sexy::MemoryImage* src, const TexturedPoint& p,
                   const TexturedPoint& q, const TexturedPoint& r) {
    ProfileScope scope("draw_triangle");
    // The pixels are requested before the vectors are looked at. If either vector is still empty,
    // nothing is drawn and no change is reported.
    dest->GetBits();
    src->GetBits();
    std::vector<std::uint32_t>& out = dest->bits_held();
    if (out.empty() || src->bits_held().empty())
        return;
    const P2 points[3] = {p.m_pos, q.m_pos, r.m_pos};
    const Polygon polygon(std::begin(points), std::end(points));
    const Box box = bounding_box(points, dest->GetWidth(), dest->GetHeight());
    const TriangleMapping mapping(p, q, r);
    const float sw = float(src->GetWidth());
    const float sh = float(src->GetHeight());
    for (int j = box.top; j < box.bottom; ++j)
        for (int i = box.left; i < box.right; ++i) {
            // The share of this pixel that the triangle covers, from 0 to about 1. Triangles that
            // meet along an edge split its pixels between them, say 0.3 and 0.7, so adding their
            // results leaves no seam.
            const float c = square_of_intersection(P2(float(i), float(j)), polygon);
            if (c <= 0)
                continue;
            const P2 pixel_corners[4] = {P2(float(i), float(j)), P2(float(i + 1), float(j)),
                                         P2(float(i + 1), float(j + 1)),
                                         P2(float(i), float(j + 1))};
            P2 texel_corners[4];
            for (int k = 0; k < 4; ++k) {
                const P2 uv = uv_from_xy(mapping, pixel_corners[k]);
                texel_corners[k] = P2(uv.x * sw, uv.y * sh);
            }
            const ColorF t = color(src, texel_corners);
            std::uint32_t& target = out[std::size_t(pixel_index(i, j, dest))];
            // A channel of 100 with a source mean of 200 and coverage 0.25 becomes 100 + 50 = 150.
            // Alpha is added in the same way as the colours.
            ColorF sum = ColorF(target) + t * c;
            sum.clamp();
            target = sum.packed();
        }
    // Reports the direct writes above, since a texture set is refilled only when its image has
    // changed.
    dest->BitsChanged();
}

ColorF color(Sexy::MemoryImage* src, const math::Point2<float> (&corners)[4]) {
    const Polygon polygon(std::begin(corners), std::end(corners));
    const float area = square(polygon);
    if (area <= 0)
        return ColorF();
    const Box box = bounding_box(corners, src->GetWidth(), src->GetHeight());
    ColorF sum;
    for (int j = box.top; j < box.bottom; ++j)
        for (int i = box.left; i < box.right; ++i) {
            const float a = square_of_intersection(P2(float(i), float(j)), polygon);
            if (a > 0)
                sum += pixel(src, i, j) * a;
        }
    // Dividing by the whole footprint, not by the part inside the image, makes the edges fade: a
    // footprint of area 2 that covers one texel of 200 and otherwise lies outside gives 200 * 1 /
    // 2 = 100.
    return sum / area;
}

// Cuts the polygon by the left, top, right and bottom sides in turn; it is taken by value because
// the cuts modify it. The triangle (0, 0), (2, 0), (0, 2) against the square at (1, 0) leaves (1,
// 0), (2, 0), (1, 1), an area of 0.5.
float square_of_intersection(const math::Point2<float>& p, Polygon polygon) {
    const P2 far(p.x + 1, p.y + 1);
    const ClipLine lines[4] = {ClipLine(p, P2(1, 0)), ClipLine(p, P2(0, 1)),
                               ClipLine(far, P2(-1, 0)), ClipLine(far, P2(0, -1))};
    for (const ClipLine& line : lines) {
        if (polygon.size() < 3)
            break;
        intersect(polygon, line);
        // Cleaning up after each cut keeps duplicates from counting towards the three vertices
        // tested above.
        erase_close(polygon);
    }
    return square(polygon);
}

// Heron's formula, so the result does not depend on the winding. Sides 3, 4 and 5 give s = 6 and
// the root of 6 * 3 * 2 * 1 = 36, which is 6.
float square_of_triangle(const math::Point2<float>& a, const math::Point2<float>& b,
                         const math::Point2<float>& c) {
    const P2 ab = sub(a, b), bc = sub(b, c), ca = sub(c, a);
    const float la = std::sqrt(dot(ab, ab));
    const float lb = std::sqrt(dot(bc, bc));
    const float lc = std::sqrt(dot(ca, ca));
    const float s = (la + lb + lc) / 2;
    const float product = s * (s - la) * (s - lb) * (s - lc);
    // For a very thin triangle rounding can push the product below 0, and its root would be NaN.
    return product > 0 ? std::sqrt(product) : 0.0f;
}

// Sums a fan of triangles from the first vertex. As these areas carry no sign, the result holds
// for convex polygons, which triangles and affine footprints remain after clipping.
float square(const Polygon& polygon) {
    if (polygon.size() < 3)
        return 0;
    const P2 first = polygon.front();
    float sum = 0;
    auto prev = std::next(polygon.begin());
    for (auto it = std::next(prev); it != polygon.end(); prev = it, ++it)
        sum += square_of_triangle(first, *prev, *it);
    return sum;
}

float square(const std::vector<math::Point2<float>>& polygon) {
    if (polygon.size() < 3)
        return 0;
    float sum = 0;
    // The first round uses vertex 0 twice and adds 0, so the sum matches the list version.
    for (std::size_t k = 1; k < polygon.size(); ++k)
        sum += square_of_triangle(polygon[0], polygon[k - 1], polygon[k]);
    return sum;
}

// Finds where the open segment p0p1 meets the line. A parallel segment, or one that only touches
// the line with an end, gives false and a default point.
std::pair<bool, math::Point2<float>> interval_cross_line(const math::Point2<float>& p0,
                                                         const math::Point2<float>& p1,
                                                         const ClipLine& line) {
    const P2 d = sub(p1, p0);
    P2 x;
    if (line.m_horizontal) {
        if (d.y == 0)
            return {false, P2()};
        const float t = (line.m_point.y - p0.y) / d.y;
        x = P2(p0.x + d.x * t, line.m_point.y);
    } else {
        if (d.x == 0)
            return {false, P2()};
        const float t = (line.m_point.x - p0.x) / d.x;
        x = P2(line.m_point.x, p0.y + d.y * t);
    }
    // Position along the segment, scaled by its squared length: from (0, 0) to (4, 2) with the
    // line y = 1, x is (2, 1) and 10 lies between 0 and 20.
    const float along = dot(sub(x, p0), d);
    if (0 < along && along < dot(d, d))
        return {true, x};
    return {false, P2()};
}

// Strict on all four sides, so a point on the pixel's border is not inside.
bool in_pixel(const math::Point2<float>& c, const math::Point2<float>& p) {
    return c.x < p.x && p.x < c.x + 1 && c.y < p.y && p.y < c.y + 1;
}

int pixel_index(int x, int y, const Sexy::MemoryImage* image) {
    return x + y * image->GetWidth();
}

} // namespace tarvo::popcap
