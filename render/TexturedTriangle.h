#pragma once
// Drawing an image that is not axis-aligned. DrawImageTransform3F hands two textured triangles
// to the display; draw_triangle is an exact, slow software rasteriser that adds a triangle into
// a memory image, weighting each destination pixel by the area the triangle covers in it and
// each texel by the area of the pixel's footprint over it (for images made once, not per frame).
#include "base/util/Math.h"

#include <cstdint>
#include <list>
#include <ostream>
#include <utility>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
struct TriangleVertex;
} // namespace Sexy

namespace tarvo::popcap {

using Polygon = std::list<math::Point2<float>>;

struct TexturedPoint {
    TexturedPoint() = default;
    TexturedPoint(const math::Point2<float>& pos, const math::Point2<float>& uv)
        : m_pos(pos), m_uv(uv) {}
    explicit TexturedPoint(const Sexy::TriangleVertex& v);
    operator Sexy::TriangleVertex() const;

    math::Point2<float> m_pos;
    math::Point2<float> m_uv; // 0 to 1 across the texture
};
std::ostream& operator<<(std::ostream& out, const TexturedPoint& p);

// Channels 0 to 255 in use; from and to 0xAARRGGBB.
struct ColorF {
    ColorF() = default;
    ColorF(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    explicit ColorF(std::uint32_t argb);
    std::uint32_t packed() const;
    void set_zero() { r = g = b = a = 0; }
    ColorF& operator+=(const ColorF& o);
    ColorF operator+(const ColorF& o) const;
    ColorF operator*(float k) const;
    ColorF operator/(float k) const;
    // Upper bound only.
    void clamp();

    float r = 0, g = 0, b = 0, a = 0;
};

// An axis-parallel clip line; inside is where (p - point).normal >= 0.
struct ClipLine {
    ClipLine(const math::Point2<float>& point, const math::Point2<float>& normal)
        : m_point(point), m_normal(normal), m_horizontal(normal.x == 0) {}
    math::Point2<float> m_point;
    math::Point2<float> m_normal;
    bool m_horizontal;
};

// The affine map from positions to texture coordinates of one triangle A, B, C.
struct TriangleMapping {
    TriangleMapping(const TexturedPoint& a, const TexturedPoint& b, const TexturedPoint& c);

    math::Point2<float> m_a_pos;
    math::Point2<float> m_a_uv;
    math::Point2<float> m_n_ab; // perpendicular to AB, towards C
    math::Point2<float> m_n_ac; // perpendicular to AC, towards B
    float m_h_c = 0;            // height of C over AB
    float m_h_b = 0;            // height of B over AC
    math::Point2<float> m_duv_c;
    math::Point2<float> m_duv_b;
};

// The source rectangle (x, y, width, height) through a row-by-row 4x4 matrix (row vectors,
// translation in the fourth row), as two triangles.
void DrawImageTransform3F(Sexy::Graphics* g, Sexy::Image* image, int x, int y, int width,
                          int height, const float (&m)[4][4]);
// The six vertices DrawImageTransform3F draws.
void transform3f_vertices(Sexy::Image* image, int x, int y, int width, int height,
                          const float (&m)[4][4], Sexy::TriangleVertex (&out)[6]);

// Accumulates into the destination (clear it first); clamps at 255 per channel.
void draw_triangle(Sexy::MemoryImage* dest, Sexy::MemoryImage* src, const TexturedPoint& p,
                   const TexturedPoint& q, const TexturedPoint& r);
// The area-weighted mean colour under a quadrilateral in texel units; what lies outside the
// image counts as transparent black.
ColorF color(Sexy::MemoryImage* src, const math::Point2<float> (&corners)[4]);
// The polygon's area inside [x, x+1] x [y, y+1].
float square_of_intersection(const math::Point2<float>& corner, Polygon polygon);
float square(const Polygon& polygon);
float square(const std::vector<math::Point2<float>>& polygon);
float square_of_triangle(const math::Point2<float>& a, const math::Point2<float>& b,
                         const math::Point2<float>& c);
std::pair<bool, math::Point2<float>> interval_cross_line(const math::Point2<float>& p0,
                                                         const math::Point2<float>& p1,
                                                         const ClipLine& line);
bool in_pixel(const math::Point2<float>& corner, const math::Point2<float>& p);
math::Point2<float> uv_from_xy(const TriangleMapping& mapping, const math::Point2<float>& x);
int pixel_index(int x, int y, const Sexy::MemoryImage* image);

} // namespace tarvo::popcap
