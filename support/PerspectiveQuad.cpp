/*
 * Draws an image on a four-cornered shape with perspective, using flat triangles that can only
 * stretch a texture evenly. The constructor cuts the quad into pieces, largest first, along lines
 * aimed at the vanishing points of the whole quad, and gives each new corner the texture position
 * that perspective puts there. draw then turns the texture coordinates, clips each triangle to the
 * image and hands it to the triangle call. Pieces keep the corner numbering of the quad, which the
 * edge table and the split code rely on.
 */
#include "support/PerspectiveQuad.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "render/DrawTriangle.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using tarvo::math::Line;
using tarvo::math::PointF;
using tarvo::math::Rect;

namespace {

// Edges 0 and 2 are opposite, as are 1 and 3, and both edges of a pair run the same way: 0 to 1
// and 3 to 2, then 2 to 1 and 3 to 0.
const int edge_corners[4][2] = {{0, 1}, {2, 1}, {3, 2}, {3, 0}};

Sexy::TriangleVertex corner_at(const PointF& p, float u, float v) {
    Sexy::TriangleVertex c;
    c.x = p.x;
    c.y = p.y;
    c.u = u;
    c.v = v;
    return c;
}

// Only the texture coordinates are interpolated. The screen position comes from the caller,
// because under perspective the middle of the texture is usually not the middle of the edge.
Sexy::TriangleVertex lerp_corner(const PointF& at, const Sexy::TriangleVertex& a,
                                 const Sexy::TriangleVertex& b, float e) {
    return corner_at(at, a.u + e * (b.u - a.u), a.v + e * (b.v - a.v));
}

} // namespace

Rect TexturedQuad::edge(int i) const {
    const Sexy::TriangleVertex& a = v[edge_corners[i][0]];
    const Sexy::TriangleVertex& b = v[edge_corners[i][1]];
    return Rect(a.x, a.y, b.x, b.y);
}

int TexturedQuad::longest_edge() const {
    int best = 0;
    // Starting below zero lets edge 0 win even when all lengths are 0; on a tie the lower index
    // stays.
    float best_length = -1;
    for (int i = 0; i < 4; ++i) {
        const float l = edge(i).length_sq();
        if (l > best_length) {
            best_length = l;
            best = i;
        }
    }
    return best;
}

float TexturedQuad::longest_edge_length() const {
    return edge(longest_edge()).length();
}

// Perspective keeps straight lines straight, so the diagonals cross where the centre of the
// texture rectangle appears on screen. This makes the point right for a cut at half the texture.
PointF TexturedQuad::diagonals_cross() const {
    PointF c;
    if (tarvo::math::intersect_lines(Line::through(corner(0), corner(2)),
                                     Line::through(corner(1), corner(3)), c))
        return c;
    // Not convex: the corners' mean keeps the cut inside the piece's span.
    return PointF((v[0].x + v[1].x + v[2].x + v[3].x) / 4, (v[0].y + v[1].y + v[2].y + v[3].y) / 4);
}

bool TexturedQuad::is_rectangle() const {
    using tarvo::math::distance;
    // Equal opposite sides together with equal diagonals make a rectangle, within a tenth of a
    // unit. Such a quad needs no cutting, since an even stretch is already exact.
    return std::fabs(edge(0).length() - edge(2).length()) < 0.1f &&
           std::fabs(edge(1).length() - edge(3).length()) < 0.1f &&
           std::fabs(distance(corner(0), corner(2)) - distance(corner(1), corner(3))) < 0.1f;
}

// The lines of two opposite edges meet at their vanishing point, and the cut runs through c and
// that point. If they are parallel there is no such point, and the cut takes the direction of the
// edge instead. Passing the whole quad as reference makes all cuts of one pair share the same
// vanishing point.
Line TexturedQuad::dividing_line(const TexturedQuad& reference, int pair, const PointF& c) {
    const Rect a = reference.edge(pair == 0 ? 0 : 1);
    const Rect b = reference.edge(pair == 0 ? 2 : 3);
    PointF vanishing;
    if (tarvo::math::intersect_lines(Line::along(a), Line::along(b), vanishing))
        return Line{c.x, c.y, c.x - vanishing.x, c.y - vanishing.y};
    return Line{c.x, c.y, a.x1 - a.x0, a.y1 - a.y0};
}

int edge_index_of_corners(int i, int j) {
    // The smaller corner number names the edge, as in 1 and 2 for edge 1, except for the closing
    // edge between 3 and 0. The corners must be neighbours; their order does not matter.
    if ((i == 0 && j == 3) || (i == 3 && j == 0))
        return 3;
    return std::min(i, j);
}

Line QuadPiece::cut_edge_line(int k) const {
    // Orientation 1 cuts across edges 0-1 and 2-3, the other across 1-2 and 3-0. split and
    // part_sizes follow the same convention.
    if (orientation == 1)
        return k == 0 ? Line::through(quad.corner(0), quad.corner(1))
                      : Line::through(quad.corner(2), quad.corner(3));
    return k == 0 ? Line::through(quad.corner(1), quad.corner(2))
                  : Line::through(quad.corner(3), quad.corner(0));
}

// Side b is left with 0.5^j of the piece's texture and the other side gets the rest; p1 and p2
// must be the screen points of that same cut. In orientation 1 with j = 2 and b = 1, e is 0.25, so
// side 1 keeps the quarter next to corners 0 and 3. With j = 1 both halves are equal and b makes
// no difference.
TexturedQuad QuadPiece::split(int side, const PointF& p1, const PointF& p2, int j, int b) const {
    const Sexy::TriangleVertex* c = quad.v;
    const float half_j = tarvo::math::pow(0.5f, j);
    TexturedQuad r;
    if (orientation == 1) {
        const float e = b == 1 ? half_j : 1 - half_j;
        const Sexy::TriangleVertex m1 = lerp_corner(p1, c[0], c[1], e);
        const Sexy::TriangleVertex m2 = lerp_corner(p2, c[3], c[2], e);
        if (side == 0) {
            r.v[0] = m1, r.v[1] = c[1], r.v[2] = c[2], r.v[3] = m2;
        } else {
            r.v[0] = c[0], r.v[1] = m1, r.v[2] = m2, r.v[3] = c[3];
        }
    } else {
        const float e = b == 1 ? 1 - half_j : half_j;
        const Sexy::TriangleVertex m1 = lerp_corner(p1, c[1], c[2], e);
        const Sexy::TriangleVertex m2 = lerp_corner(p2, c[0], c[3], e);
        if (side == 0) {
            r.v[0] = c[0], r.v[1] = c[1], r.v[2] = m1, r.v[3] = m2;
        } else {
            r.v[0] = m2, r.v[1] = m1, r.v[2] = c[2], r.v[3] = c[3];
        }
    }
    return r;
}

// The first value belongs to side 0 and the second to side 1. Each is the longer of the two edge
// parts the cut leaves on that side.
std::pair<float, float> QuadPiece::part_sizes(const PointF& p1, const PointF& p2) const {
    using tarvo::math::distance;
    const TexturedQuad& q = quad;
    if (orientation == 1)
        return {std::max(distance(q.corner(1), p1), distance(q.corner(2), p2)),
                std::max(distance(q.corner(0), p1), distance(q.corner(3), p2))};
    return {std::max(distance(q.corner(1), p1), distance(q.corner(0), p2)),
            std::max(distance(q.corner(2), p1), distance(q.corner(3), p2))};
}

bool ClipVertex::differs(const ClipVertex& a, const ClipVertex& b) {
    const float dp = (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    const float dt = (a.u - b.u) * (a.u - b.u) + (a.v - b.v) * (a.v - b.v);
    // Both distances must be large enough, so vertices that nearly meet on screen or in the
    // texture count as one.
    return dp >= 0.01f && dt >= 1e-6f;
}

bool clip_edge_line(const ClipVertex& a, const ClipVertex& b, const Line& line, ClipVertex& out) {
    PointF x;
    // The crossing is sought in texture space, with u and v in the place of x and y; the screen
    // position follows from it below.
    if (!tarvo::math::intersect_segment_line(Rect(a.u, a.v, b.u, b.v), line, x))
        return false;
    const float du = b.u - a.u, dv = b.v - a.v;
    const float len_sq = du * du + dv * dv;
    // The crossing's share of the edge carries over to the screen: halfway between u 0 and 1, t is
    // 0.5. A very short edge would mean dividing by almost nothing, so its screen middle is used.
    if (len_sq > 1e-6f) {
        const float t = ((x.x - a.u) * du + (x.y - a.v) * dv) / len_sq;
        out.x = a.x + t * (b.x - a.x);
        out.y = a.y + t * (b.y - a.y);
    } else {
        out.x = (a.x + b.x) / 2;
        out.y = (a.y + b.y) / 2;
    }
    out.u = x.x;
    out.v = x.y;
    return true;
}

// Keeps the part of the triangle whose texture coordinates lie on the side of p that n points to,
// boundary included. Walking the edges in order, it collects the inside corners and the crossings,
// which gives a convex polygon.
std::vector<ClipTriangle> clip_triangle(const ClipTriangle& t, const PointF& p, const PointF& n) {
    std::vector<ClipVertex> polygon;
    auto append = [&](const ClipVertex& c) {
        if (polygon.empty() || ClipVertex::differs(c, polygon.back()))
            polygon.push_back(c);
    };
    // The direction is n turned by a right angle, so the line runs along the boundary.
    const Line boundary{p.x, p.y, n.y, -n.x};
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (n.x * (t[i].u - p.x) + n.y * (t[i].v - p.y) >= 0)
            append(t[i]);
        ClipVertex crossing;
        if (clip_edge_line(t[i], t[j], boundary, crossing))
            append(crossing);
    }
    // The walk may end on the vertex it began with. A lone vertex equals itself and is dropped as
    // well.
    while (!polygon.empty() && !ClipVertex::differs(polygon.back(), polygon.front()))
        polygon.pop_back();
    std::vector<ClipTriangle> result;
    // A fan from the first vertex: four vertices give two triangles, fewer than three give none.
    for (std::size_t k = 2; k < polygon.size(); ++k)
        result.push_back(ClipTriangle{polygon[0], polygon[k - 1], polygon[k]});
    return result;
}

std::vector<ClipTriangle> clip_triangles(const std::vector<ClipTriangle>& triangles,
                                         const PointF& p, const PointF& n) {
    std::vector<ClipTriangle> result;
    for (const ClipTriangle& t : triangles) {
        std::vector<ClipTriangle> part = clip_triangle(t, p, n);
        result.insert(result.end(), part.begin(), part.end());
    }
    return result;
}

void draw_textured_triangle(Sexy::Image* target, Sexy::Image* source, const Sexy::TriangleVertex& a,
                            const Sexy::TriangleVertex& b, const Sexy::TriangleVertex& c) {
    auto clip_vertex = [](const Sexy::TriangleVertex& v) {
        ClipVertex cv;
        cv.x = v.x, cv.y = v.y, cv.u = v.u, cv.v = v.v;
        return cv;
    };
    std::vector<ClipTriangle> list{ClipTriangle{clip_vertex(a), clip_vertex(b), clip_vertex(c)}};
    // The four cuts keep v >= 0, u >= 0, v <= 1 and u <= 1 in turn. Turned texture coordinates can
    // leave that range, and whatever lies outside the image is not drawn.
    list = clip_triangles(list, PointF(0, 0), PointF(0, 1));
    list = clip_triangles(list, PointF(0, 0), PointF(1, 0));
    list = clip_triangles(list, PointF(1, 1), PointF(0, -1));
    list = clip_triangles(list, PointF(1, 1), PointF(-1, 0));
    for (const ClipTriangle& t : list) {
        Sexy::TriangleVertex v[3];
        for (int i = 0; i < 3; ++i)
            v[i] = corner_at(PointF(t[std::size_t(i)].x, t[std::size_t(i)].y), t[std::size_t(i)].u,
                             t[std::size_t(i)].v);
        tarvo::popcap::draw_triangle(target, source, v);
    }
}

PerspectiveQuad::PerspectiveQuad(boost::shared_ptr<Sexy::Image> image, const TexturedQuad& quad,
                                 float angle)
    : m_image(std::move(image)), m_quad(quad), m_angle(angle) {
    // Inserted before the test, so a rectangle is still drawn, as a single piece.
    insert(m_quad);
    if (!m_quad.is_rectangle())
        subdivide();
}

PerspectiveQuad::~PerspectiveQuad() = default;

void PerspectiveQuad::insert(const TexturedQuad& q) {
    float key = q.longest_edge_length();
    // A broken quad (infinite or undefined corners) is drawn as it is, never split.
    if (!std::isfinite(key))
        key = 0;
    m_pieces.emplace(key, q);
}

void PerspectiveQuad::subdivide() {
    m_counter = 0;
    while (m_pieces.size() < max_pieces && m_counter < max_lines) {
        // The pieces are ordered by their longest edge, so the last one is the largest; once it
        // fits the limit, all the others do.
        auto last = std::prev(m_pieces.end());
        if (last->first <= max_piece_size)
            break;
        // Copied because the erase below destroys the entry.
        const TexturedQuad q = last->second;
        m_pieces.erase(last);
        split(q);
    }
}

void PerspectiveQuad::cut_points(const QuadPiece& piece, const TexturedQuad& r, PointF& p1,
                                 PointF& p2) {
    // The centre comes from r, which may be just a part of the piece, but the vanishing point
    // comes from the whole quad and the cut ends on the edges of the piece.
    const Line cut =
        TexturedQuad::dividing_line(m_quad, piece.orientation == 1 ? 1 : 0, r.diagonals_cross());
    const Line e0 = piece.cut_edge_line(0);
    const Line e1 = piece.cut_edge_line(1);
    // A cut parallel to an edge line (not convex) falls back to that edge's middle.
    if (!tarvo::math::intersect_lines(cut, e0, p1))
        p1 = PointF(e0.px + e0.dx / 2, e0.py + e0.dy / 2);
    if (!tarvo::math::intersect_lines(cut, e1, p2))
        p2 = PointF(e1.px + e1.dx / 2, e1.py + e1.dy / 2);
    // Each computed cut counts, even one that split later replaces, so max_lines limits the work
    // and not just the pieces.
    ++m_counter;
}

void PerspectiveQuad::split(const TexturedQuad& q) {
    QuadPiece piece;
    piece.quad = q;
    const int a = q.longest_edge();
    // The cut goes across the longest edge and its opposite one, which shortens the largest
    // extent.
    piece.orientation = (a == 0 || a == 2) ? 1 : 0;
    PointF p1, p2;
    cut_points(piece, q, p1, p2);
    std::pair<float, float> s = piece.part_sizes(p1, p2);
    const float limit = max_piece_size;
    // When both parts are above the limit, or both within it, the cut at half the texture stands.
    if ((s.first > limit && s.second > limit) || (s.first <= limit && s.second <= limit)) {
        insert(piece.split(0, p1, p2, 1, 0));
        insert(piece.split(1, p1, p2, 1, 0));
        return;
    }
    // One part is small and the other still too large, so the cut moves into side b, the larger
    // one, halving its texture share each time: 1/2, 1/4, 1/8.
    const int b = s.first <= s.second ? 1 : 0;
    TexturedQuad r = piece.split(b, p1, p2, 1, b);
    cut_points(piece, r, p1, p2);
    s = piece.part_sizes(p1, p2);
    // From here on j belongs to the current p1 and p2: the cut just made leaves side b a quarter
    // of the texture, 0.5^2. Each pass of the loop advances both together, and the final inserts
    // depend on that match.
    int j = 2;
    // Follows the side that was smaller at the first cut, even if it has since become the larger
    // one.
    auto smaller = [&] { return b == 1 ? s.first : s.second; };
    while (m_counter < max_lines && smaller() <= limit) {
        r = piece.split(b, p1, p2, j, b);
        cut_points(piece, r, p1, p2);
        s = piece.part_sizes(p1, p2);
        ++j;
    }
    insert(piece.split(0, p1, p2, j, b));
    insert(piece.split(1, p1, p2, j, b));
}

void PerspectiveQuad::draw(Sexy::Graphics& g) const {
    Sexy::Image* target = g.GetDestImage();
    if (!target || !m_image)
        return;
    // Taken over the whole quad and not per piece, so that its bounding box starts at (0, 0) of
    // the target and the pieces stay joined.
    float min_x = m_quad.v[0].x, min_y = m_quad.v[0].y;
    float u0 = m_quad.v[0].u, u1 = u0, v0 = m_quad.v[0].v, v1 = v0;
    for (const Sexy::TriangleVertex& c : m_quad.v) {
        min_x = std::min(min_x, c.x);
        min_y = std::min(min_y, c.y);
        u0 = std::min(u0, c.u), u1 = std::max(u1, c.u);
        v0 = std::min(v0, c.v), v1 = std::max(v1, c.v);
    }
    const float cu = (u0 + u1) / 2, cv = (v0 + v1) / 2;
    const float w = float(m_image->GetWidth()), h = float(m_image->GetHeight());
    const float ca = std::cos(m_angle), sa = std::sin(m_angle);
    // Width and height of the box that encloses the turned image; the quad's texture range is
    // spread over this box.
    const float big_w = std::fabs(ca * w) + std::fabs(sa * h);
    const float big_h = std::fabs(ca * h) + std::fabs(sa * w);
    auto turn = [&](Sexy::TriangleVertex& c) {
        if (m_angle == 0)
            return;
        // Works in pixels around the texture centre, so that an image that is not square turns
        // without skewing. For a 200 x 100 image, a quarter turn and a texture range of 0 to 1,
        // the box is 100 x 200: corner (0, 0) gives a = -50 and b = -100, and ends at u = 0.5 +
        // 100 / 200 = 1, v = 0.5 - 50 / 100 = 0.
        const float a = (c.u - cu) * big_w, b = (c.v - cv) * big_h;
        const float r = std::sqrt(a * a + b * b);
        const float phi = std::atan2(a, b) - m_angle;
        c.u = cu + r * std::sin(phi) / w;
        c.v = cv + r * std::cos(phi) / h;
    };
    for (const auto& entry : m_pieces) {
        // A copy, so the stored pieces stay unturned and draw can be repeated.
        TexturedQuad q = entry.second;
        for (Sexy::TriangleVertex& c : q.v) {
            turn(c);
            c.x -= min_x;
            c.y -= min_y;
        }
        // The two triangles share the diagonal from corner 1 to corner 3 and together cover the
        // piece.
        draw_textured_triangle(target, m_image.get(), q.v[0], q.v[1], q.v[3]);
        draw_textured_triangle(target, m_image.get(), q.v[2], q.v[1], q.v[3]);
    }
}
