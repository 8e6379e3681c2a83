/*
 * Computes what a person can see: a yes or no test for one point, and a textured cone drawn with
 * the parts behind opaque segments cut away. Drawing starts from three triangles around the
 * person, lets every overlapping segment split them, sorts the pieces by angle, closes the cracks
 * between neighbours and then maps the image onto the result. The triangles live in one table
 * shared by all visions, so cone_triangles() returns those of the latest draw() call, whichever
 * vision made it. The size of the vision image sets the reach and the opening angle, so replacing
 * the image changes detection as well as looks.
 */
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "minigames/Walk/Walk.h"
#include "minigames/Walk/WalkPersons.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tarvo::walk {

namespace {

struct Vertex {
    Vec2 pos;
    std::uint32_t colour = 0;
};
using Tri = std::array<Vertex, 3>;

// The process-wide table every draw reuses (main thread only).
std::vector<Tri>& table() {
    // Kept between calls so that its storage is reused; draw() clears it before adding anything.
    static std::vector<Tri> triangles;
    return triangles;
}

bool degenerate(const Vec2& a, const Vec2& b, const Vec2& c) {
    // The limits are on squared lengths and on twice the area: corners closer than 0.1 to each
    // other, or a sliver with less than 0.005 of area, count as nothing to draw.
    return length_sq(a - b) < 0.01f || length_sq(b - c) < 0.01f || length_sq(a - c) < 0.01f ||
           std::fabs(cross(b - a, c - a)) < 0.01f;
}

void add_triangle(std::vector<Tri>& t, const Vec2& a, const Vec2& b, const Vec2& c) {
    if (degenerate(a, b, c))
        return;
    // At the limit the new piece is reported and dropped, while the triangles already in the table
    // stay.
    if (t.size() >= WalkVision::triangles_num_max) {
        soft_check(("Треугольников понадобилось больше чем g_triangles_num_max = " +
                    std::to_string(WalkVision::triangles_num_max))
                       .c_str());
        return;
    }
    t.push_back({Vertex{a, 0}, Vertex{b, 0}, Vertex{c, 0}});
}

// The point where the lines (p0, p1) and (q0, q1) meet; false for parallel lines.
bool line_intersection(const Vec2& p0, const Vec2& p1, const Vec2& q0, const Vec2& q1, Vec2& out) {
    // Solves p0 + dp * t on the second line with t = cross(q0 - p0, dq) / cross(dp, dq). For
    // (0,0)-(4,0) and (1,-1)-(1,1) that is 2 / 8 = 0.25, the point (1,0). The lines are unbounded,
    // so callers that need a crossing within both segments test that first. For parallel lines out
    // keeps its old value.
    const Vec2 dp = p1 - p0;
    const Vec2 dq = q1 - q0;
    const float den = cross(dp, dq);
    if (den == 0) {
        soft_check("ok");
        return false;
    }
    out = p0 + dp * (cross(q0 - p0, dq) / den);
    return true;
}

bool on_edge(const Vec2& x, const Vec2& a, const Vec2& b) {
    const Vec2 ab = b - a;
    // Not divided by the length of ab, so the range of a point on the edge is 0 to the squared
    // length, widened by the tolerance.
    const float along = dot(x - a, ab);
    return std::fabs(cross(x - a, ab)) <= 0.001f && along >= -0.001f &&
           along <= length_sq(ab) + 0.001f;
}

// Whether x lies in (a, v1, v2), with the point on the far edge (v1, v2) it stands for.
bool point_in_triangle(const Vec2& x, const Vec2& a, const Vec2& v1, const Vec2& v2, Vec2& far) {
    // The edges come first because a point on one makes a cross product below nearly zero, where
    // its sign means little. On a side through the apex, the far point is simply that side's outer
    // corner.
    if (on_edge(x, a, v1)) {
        far = v1;
        return true;
    }
    if (on_edge(x, a, v2)) {
        far = v2;
        return true;
    }
    if (on_edge(x, v1, v2)) {
        far = x;
        return true;
    }
    const float c0 = cross(v1 - a, x - a);
    const float c1 = cross(v2 - v1, x - v1);
    const float c2 = cross(a - v2, x - v2);
    // Inside, the three cross products share one sign. Comparing them in pairs accepts either
    // winding of the triangle.
    if (!(c0 * c1 > -0.00001f && c1 * c2 > -0.00001f && c0 * c2 > -0.00001f))
        return false;
    if (!(std::fabs(cross(x - a, v1 - v2)) > std::numeric_limits<float>::epsilon()))
        soft_check("abs(cross(p - get_pixel(triangle[0]), get_pixel(triangle[1]) - "
                   "get_pixel(triangle[2]))) > FLT_EPSILON");
    // The ray from the apex through x is extended to the far edge; that is where full sight
    // resumes or ends beside a segment's end.
    if (!line_intersection(a, x, v1, v2, far)) {
        soft_check("is_point_inside_triangle: check_point_inside_triangle == true && intersect "
                   "== false");
        return false;
    }
    return true;
}

// One opaque segment cuts every triangle present when it starts.
void cut(std::vector<Tri>& t, Vec2 e0, Vec2 e1) {
    ProfileScope scope("segment intersect triangles");
    // Pieces appended below already lie in front of or beside this segment, so the loop stops at
    // the old size. Later segments do cut them.
    const std::size_t n = t.size();
    std::vector<std::size_t> removed;
    for (std::size_t i = 0; i < n; ++i) {
        // The corners are copied because add_triangle may reallocate the table, which would leave
        // references into it dangling.
        const Vec2 a = t[i][0].pos;
        const Vec2 v1 = t[i][1].pos;
        const Vec2 v2 = t[i][2].pos;
        // The steps below sweep from v1 to v2, so e0 has to be the end met first. A swap carries
        // over to the next triangle, where the order is tested anew.
        if (turn_direction(angle_of(v1 - a), angle_of(v2 - a)) !=
            turn_direction(angle_of(e0 - a), angle_of(e1 - a)))
            std::swap(e0, e1);
        // out is where the sweep stands and far is where it ends. Take apex (0,0), v1 (-10,10), v2
        // (10,10) and a segment (-2,5)-(2,5). At e0 the full-depth piece up to (-4,10) is added
        // and out drops to (-2,5). At e1 the shortened piece up to (2,5) is added and out jumps
        // back to (4,10). What remains, (4,10) to (10,10), replaces the original triangle.
        Vec2 out = v1;
        Vec2 far = v2;
        bool changed = false;
        Vec2 p;
        if (segments_intersect(e0, e1, a, v1)) {
            line_intersection(e0, e1, a, v1, out);
            changed = true;
        }
        if (point_in_triangle(e0, a, v1, v2, p)) {
            changed = true;
            add_triangle(t, a, out, p);
            out = e0;
        }
        // The segment passes through the far edge here, so its hiding starts or ends at q; the
        // sweep is closed up to q and goes on from there.
        if (segments_intersect(e0, e1, v1, v2)) {
            changed = true;
            Vec2 q;
            if (line_intersection(e0, e1, v1, v2, q)) {
                add_triangle(t, a, out, q);
                out = q;
            }
        }
        if (point_in_triangle(e1, a, v1, v2, p)) {
            changed = true;
            add_triangle(t, a, out, e1);
            out = p;
        }
        if (segments_intersect(e0, e1, a, v2)) {
            line_intersection(e0, e1, a, v2, far);
            changed = true;
        }
        if (changed) {
            t[i][1].pos = out;
            t[i][2].pos = far;
            if (degenerate(a, out, far))
                removed.push_back(i);
        }
    }
    // Going from the highest index down means that the last element, moved into the gap, is never
    // one still waiting to be removed.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
        t[*it] = t.back();
        t.pop_back();
    }
}

} // namespace

boost::shared_ptr<Sexy::Image> WalkVision::image() const {
    Walk* walk = m_person.game();
    return walk ? walk->load_image(walk->settings().graphics_dir + "/vision_sector")
                : boost::shared_ptr<Sexy::Image>();
}

float WalkVision::radius() const {
    const boost::shared_ptr<Sexy::Image> img = image();
    return img ? float(img->GetHeight()) : 0.0f;
}

float WalkVision::half_angle_cos() const {
    const boost::shared_ptr<Sexy::Image> img = image();
    // No dot product of directions reaches infinity, so contains() rejects the point.
    if (!img)
        return std::numeric_limits<float>::infinity();
    const float r = float(img->GetHeight());
    const float w_half = float(img->GetWidth()) / 2;
    if (!(r >= w_half) || r <= 0) {
        soft_check("r >= w_half");
        return std::numeric_limits<float>::infinity();
    }
    // The image height is the slanted side of a right triangle and half the width the side
    // opposite the half angle. A 120 x 100 image gives sqrt(10000 - 3600) / 100 = 0.8, about 37
    // degrees to each side.
    return std::sqrt(r * r - w_half * w_half) / r;
}

bool WalkVision::contains(const Vec2& x) const {
    const Vec2 p = m_person.position();
    const float r = radius();
    if (length_sq(x - p) > r * r)
        return false;
    const Vec2 u = unit(x - p);
    if (dot(direction_of(m_person.angle()), u) < half_angle_cos())
        return false;
    Walk* walk = m_person.game();
    if (!walk)
        return true;
    // Two sight lines, shifted 0.001 to either side, must both be free, so a line aimed exactly at
    // a segment's end does not hang on one borderline test.
    const Vec2 s = perp(u) * 0.001f;
    return !walk->collisions().collision_exists(p - s, x - s) &&
           !walk->collisions().collision_exists(p + s, x + s);
}

std::vector<WalkVision::Triangle> WalkVision::cone_triangles() const {
    std::vector<Triangle> result;
    for (const Tri& t : table())
        result.push_back({t[0].pos, t[1].pos, t[2].pos});
    return result;
}

void WalkVision::draw(Sexy::Graphics& g) const {
    ProfileScope scope("WalkVision::draw()");
    std::vector<Tri>& t = table();
    // Cleared before the image is checked, so that a draw without an image leaves no triangles of
    // an earlier one behind.
    t.clear();
    const boost::shared_ptr<Sexy::Image> img = image();
    if (!img)
        return;
    const float w = float(img->GetWidth());
    const float h = float(img->GetHeight());
    const Vec2 p = m_person.position();
    const Vec2 d = direction_of(m_person.angle());
    const Vec2 side(d.y, -d.x);
    // Places an image pixel in the plane: the middle of the bottom row falls on the person and the
    // top row lies h ahead. The texture coordinates further down are the inverse of this, so both
    // have to change together.
    const auto lay = [&](float x, float y) { return p + d * (h - y) + side * (w / 2 - x); };
    const Vertex apex{p, 0};
    const Vertex top_left{lay(0, 0), m_colour};
    const Vertex bottom_left{lay(0, h), m_colour};
    const Vertex top_right{lay(w, 0), m_colour};
    const Vertex bottom_right{lay(w, h), m_colour};
    t.push_back({apex, bottom_left, top_left});
    t.push_back({apex, top_left, top_right});
    t.push_back({apex, top_right, bottom_right});
    // Segments whose box misses the box of the whole cone are skipped before the costlier cutting.
    const WalkBox cone =
        box_union(box_of(top_left.pos, bottom_left.pos), box_of(top_right.pos, bottom_right.pos));
    if (Walk* walk = m_person.game()) {
        ProfileScope segments_scope("cycle for segments");
        for (const CollisionSegment& s : walk->collisions().segments())
            if (s.blocks_vision && boxes_overlap(box_of(s.p0, s.p1), cone))
                cut(t, s.p0, s.p1);
    }
    // Crack removal: neighbours around the apex share their rays' vertices.
    const float facing = m_person.angle();
    // Angles are taken relative to the facing direction, within (-pi, pi], so that the jump at a
    // full turn does not split the cone. Facing 0.1, a ray at 6.2 becomes about -0.18 and sorts
    // before one at 0.3, which becomes 0.2.
    const auto around = [&](const Tri& tri) {
        float rel = angle_of(tri[1].pos - tri[0].pos) - facing;
        while (rel > walk_pi)
            rel -= walk_two_pi;
        while (rel <= -walk_pi)
            rel += walk_two_pi;
        return rel;
    };
    std::stable_sort(t.begin(), t.end(),
                     [&](const Tri& a, const Tri& b) { return around(a) < around(b); });
    // Fillers appended in the loop are not in angular order and must not be taken for neighbours.
    const std::size_t sorted = t.size();
    for (std::size_t i = 0; i + 1 < sorted; ++i) {
        Tri& a = t[i];
        Tri& b = t[i + 1];
        if (a[2].pos == b[1].pos)
            continue;
        const Vec2 apex_pos = a[0].pos;
        // If a ends its ray at distance 100 and b starts it at 60, a is pulled in to 60 and a
        // filler covers the part lost. Both then meet in the same vertex. The filler is built
        // before push_back can move the table, and a and b must not be used after it.
        if (length_sq(b[1].pos - apex_pos) < length_sq(a[2].pos - apex_pos)) {
            const Vec2 old = a[2].pos;
            a[2].pos = b[1].pos;
            if (t.size() < triangles_num_max)
                t.push_back({Vertex{a[1].pos, 0}, Vertex{b[1].pos, 0}, Vertex{old, 0}});
        } else {
            const Vec2 old = b[1].pos;
            b[1].pos = a[2].pos;
            if (t.size() < triangles_num_max)
                t.push_back({Vertex{a[2].pos, 0}, Vertex{b[2].pos, 0}, Vertex{old, 0}});
        }
    }
    std::vector<Sexy::TriangleVertex> vertices;
    vertices.reserve(t.size() * 3);
    for (const Tri& tri : t)
        for (const Vertex& v : tri) {
            const Vec2 k = v.pos - p;
            // Derived from the position, so vertices created by cuts show the matching part of the
            // image. With w = 120, a point 30 along side gets (60 - 30) / 120 = 0.25. The clamp
            // absorbs rounding at the borders.
            const float u = std::clamp((w / 2 - dot(k, side)) / w, 0.0f, 1.0f);
            const float vv = std::clamp((h - dot(k, d)) / h, 0.0f, 1.0f);
            vertices.emplace_back(v.pos.x, v.pos.y, u, vv, v.colour);
        }
    // The caller's colour is put back after drawing. m_colour holds alpha in its top byte while
    // Color takes it last: 0x80FF0000 becomes (255, 0, 0, 128).
    const Sexy::Color previous = g.GetColor();
    g.SetColor(Sexy::Color(int((m_colour >> 16) & 0xFF), int((m_colour >> 8) & 0xFF),
                           int(m_colour & 0xFF), int(m_colour >> 24)));
    g.DrawTrianglesTex(img.get(), vertices.data(), int(t.size()));
    g.SetColor(previous);
}

} // namespace tarvo::walk
