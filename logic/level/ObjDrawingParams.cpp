/*
 * Keeps the four corners an image is drawn on and reshapes them when its size, pivot, angle or
 * scale changes, also when the corners form a perspective quad. A change is first expressed as
 * distances from the pivot to the four sides of the box; a rectangle's corners then move along its
 * edges, while a perspective quad is enlarged on a copy and the new corners are picked as points
 * in it. New corners replace the old ones only after checks of edge length and range, so a refused
 * angle or scale changes nothing. The corners, the parameters and the carried values are streamed
 * as one versioned record.
 */
#include "logic/level/ObjDrawingParams.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "support/PerspectiveQuad.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tarvo::game::logic {

namespace {

using P = math::Point2<float>;
using math::Line;

// Shorter edges than this cannot be drawn or grabbed.
constexpr float min_edge_length = 0.5f;

// Corners farther from the plane's origin than this are refused: the drawer's arithmetic on them
// would lose every pixel's precision.
constexpr float max_coordinate = 1e7f;

bool corners_in_plane(const P (&c)[4]) {
    // The comparison is negated so that a NaN coordinate, for which every <= is false, is refused
    // as well.
    for (const P& p : c)
        if (!(std::fabs(p.x) <= max_coordinate && std::fabs(p.y) <= max_coordinate))
            return false;
    return true;
}

// Corner pairs of the edges in the direction the drawer walks them.
constexpr int edge_table[4][2] = {{0, 1}, {2, 1}, {3, 2}, {3, 0}};

P add(const P& a, float x, float y) {
    return P(a.x + x, a.y + y);
}
float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
// The sign tells on which side of the line the point lies; same_side relies on nothing else.
float cross(const Line& l, const P& p) {
    return l.dx * (p.y - l.py) - l.dy * (p.x - l.px);
}
bool same_side(const Line& l, const P& a, const P& b) {
    return math::sign(cross(l, a)) == math::sign(cross(l, b));
}
// The edge's infinite line (corners 0-1, 1-2, 2-3, 3-0).
Line edge_line(const P (&c)[4], int i) {
    return Line::through(c[i], c[(i + 1) % 4]);
}

Sexy::TriangleVertex vertex(const P& p, float u, float v) {
    return Sexy::TriangleVertex(p.x, p.y, u, v);
}
Sexy::TriangleVertex middle_on(const Line& cut, const Sexy::TriangleVertex& a,
                               const Sexy::TriangleVertex& b) {
    P at((a.x + b.x) / 2, (a.y + b.y) / 2);
    // In perspective the image's halfway point on a side is not the midpoint on the plane. The
    // position therefore comes from crossing the side with the cut, while the texture coordinates
    // are plainly averaged.
    math::intersect_lines(cut, Line::through(P(a.x, a.y), P(b.x, b.y)), at);
    return vertex(at, (a.u + b.u) / 2, (a.v + b.v) / 2);
}

} // namespace

ObjDrawingParams::ObjDrawingParams() {
    reset();
}

void ObjDrawingParams::reset() {
    std::fill(std::begin(values), std::end(values), 0.0f);
    alpha = 0;
    std::fill(std::begin(carried_floats), std::end(carried_floats), 0.0f);
    carried_flag = false;
    std::fill(std::begin(carried_ints), std::end(carried_ints), 0);
    carried_flag_2 = carried_flag_3 = false;
    angle = 0;
    scale = 1;
    size = math::Dimensions2<float>(128, 128);
    pivot = math::Vector2<float>(0.5f, 0.5f);
    // Corners are computed from size and pivot, so these are set first. With 128 by 128 and a
    // centred pivot they run from (-64, -64) to (64, 64).
    set_corners_to_image();
    m_image_params_inited = false;
}

void ObjDrawingParams::set_corners_to_image() {
    // The pivot lands on the origin. For size 100 by 50 and pivot (0.25, 0.5), corner 0 is (-25,
    // -25), corner 1 (75, -25), corner 2 (75, 25) and corner 3 (-25, 25).
    const float w = size.width, h = size.height, px = pivot.x, py = pivot.y;
    corners[0] = P(-px * w, -py * h);
    corners[1] = P((1 - px) * w, -py * h);
    corners[2] = P((1 - px) * w, (1 - py) * h);
    corners[3] = P(-px * w, (1 - py) * h);
}

bool ObjDrawingParams::is_rectangle() const {
    // Equal opposite sides alone would also admit a slanted parallelogram; the equal diagonals
    // rule it out. A turned rectangle passes, since only distances are compared, with a tolerance
    // of 0.1.
    auto len = [this](int i, int j) { return math::distance(corners[i], corners[j]); };
    return std::fabs(len(0, 1) - len(2, 3)) < 0.1f && std::fabs(len(1, 2) - len(3, 0)) < 0.1f &&
           std::fabs(len(0, 2) - len(1, 3)) < 0.1f;
}

bool ObjDrawingParams::edges_long_enough(const P (&c)[4]) {
    for (int i = 0; i < 4; ++i) {
        const P& a = c[i];
        const P& b = c[(i + 1) % 4];
        // Squared lengths are compared to spare the root, so an edge is refused when its squared
        // length is below 0.25.
        const float dx = b.x - a.x, dy = b.y - a.y;
        if (dx * dx + dy * dy < min_edge_length * min_edge_length)
            return false;
    }
    return true;
}

Line ObjDrawingParams::edge_with_start(int i) const {
    // The table lists opposite edges in the same direction (0 to 1 and 3 to 2, 2 to 1 and 3 to 0),
    // unlike edge_line, which goes round the quad.
    return Line::through(corners[edge_table[i][0]], corners[edge_table[i][1]]);
}

Line ObjDrawingParams::direction_from_vanishing_point(int pair, const P& p) const {
    // Pair 0 means edges 0 and 2, the other pair edges 1 and 3. When the two edges meet, the
    // result runs through p and their meeting point; when they are parallel, it takes their common
    // direction.
    const Line a = edge_with_start(pair == 0 ? 0 : 1);
    const Line b = edge_with_start(pair == 0 ? 2 : 3);
    P vanishing;
    if (math::intersect_lines(a, b, vanishing))
        return Line{p.x, p.y, p.x - vanishing.x, p.y - vanishing.y};
    return Line{p.x, p.y, a.dx, a.dy};
}

math::Vector2<float> ObjDrawingParams::pivot_in_turned_box(const math::Dimensions2<float>& sz,
                                                           float a,
                                                           const math::Vector2<float>& pv) {
    if (a == 0)
        return pv;
    // The input is a fraction of the unturned image, the result a fraction of the upright box
    // around the image turned by a. For 100 by 50, a quarter turn and pv (1, 0.5), x is 50 and y
    // is 0, the box is 50 by 100, and the result is (0.5, 0).
    const float w = sz.width, h = sz.height;
    const float x = (pv.x - 0.5f) * w, y = (pv.y - 0.5f) * h;
    const float r = std::sqrt(x * x + y * y);
    // The angle is measured from the y axis, hence atan2(x, y) here, and below the sine for x and
    // the cosine for y.
    const float g = std::atan2(x, y);
    const float c = std::cos(a), s = std::sin(a);
    return {r * std::sin(a + g) / (std::fabs(c * w) + std::fabs(s * h)) + 0.5f,
            r * std::cos(a + g) / (std::fabs(c * h) + std::fabs(s * w)) + 0.5f};
}

P ObjDrawingParams::point_at(float u, float v) const {
    const P& c0 = corners[0];
    // On a rectangle the position is linear in u and v, so values outside 0 to 1 work too.
    if (is_rectangle())
        return add(c0, (corners[1].x - c0.x) * u + (corners[3].x - c0.x) * v,
                   (corners[1].y - c0.y) * u + (corners[3].y - c0.y) * v);
    if (u < -0.00001f || u > 1.00001f || v < -0.00001f || v > 1.00001f)
        soft_check("positions outside [0,1]x[0,1] are not supported");
    // In perspective the point is found by repeated quartering: the quad is cut at its image
    // centre, the quarter holding (u, v) is kept, and so on. For (0.3, 0.8) the first centre is
    // (0.5, 0.5), so the bottom left quarter stays; its centre is (0.25, 0.75), so its bottom
    // right quarter follows.
    TexturedQuad q;
    q.v[0] = vertex(corners[0], 0, 0);
    q.v[1] = vertex(corners[1], 1, 0);
    q.v[2] = vertex(corners[2], 1, 1);
    q.v[3] = vertex(corners[3], 0, 1);
    for (int step = 0; step < 1000; ++step) {
        // It stops once the longest edge is at most 0.1 long. The limit of 1000 steps ends the
        // loop even if the edges no longer shrink.
        if (q.edge(q.longest_edge()).length_sq() <= 0.01f)
            break;
        // In perspective, the crossing of the diagonals is where the image's centre is seen.
        const P cp = q.diagonals_cross();
        const Sexy::TriangleVertex c =
            vertex(cp, (q.v[0].u + q.v[2].u) / 2, (q.v[0].v + q.v[2].v) / 2);
        // The vanishing points are taken from the full quad's corners, not from q, since its
        // quarters share them.
        const Line across = direction_from_vanishing_point(0, cp); // along edges 0 and 2
        const Line down = direction_from_vanishing_point(1, cp);   // along edges 1 and 3
        const Sexy::TriangleVertex top = middle_on(down, q.v[0], q.v[1]);
        const Sexy::TriangleVertex right = middle_on(across, q.v[1], q.v[2]);
        const Sexy::TriangleVertex bottom = middle_on(down, q.v[2], q.v[3]);
        const Sexy::TriangleVertex left = middle_on(across, q.v[3], q.v[0]);
        TexturedQuad next;
        // Each quarter keeps the corner order of the full quad, so averaging corners 0 and 2 gives
        // its centre in the next step too.
        if (u < c.u && v < c.v)
            next.v[0] = q.v[0], next.v[1] = top, next.v[2] = c, next.v[3] = left;
        else if (v < c.v)
            next.v[0] = top, next.v[1] = q.v[1], next.v[2] = right, next.v[3] = c;
        else if (u < c.u)
            next.v[0] = left, next.v[1] = c, next.v[2] = bottom, next.v[3] = q.v[3];
        else
            next.v[0] = c, next.v[1] = right, next.v[2] = q.v[2], next.v[3] = bottom;
        q = next;
    }
    return q.diagonals_cross();
}

P ObjDrawingParams::image_point_at(const math::Vector2<float>& relative, float width,
                                   float height) const {
    // The given position refers to the unturned image, while point_at expects a fraction of the
    // box around the turned one.
    const math::Vector2<float> p =
        pivot_in_turned_box(math::Dimensions2<float>(width, height), angle, relative);
    return point_at(p.x, p.y);
}

void ObjDrawingParams::set_image_params(const math::Dimensions2<float>& new_size,
                                        const math::Vector2<float>& new_pivot) {
    // Set even when nothing changes below, because reset_corners_to_image refuses to work without
    // it.
    m_image_params_inited = true;
    if (new_size.width == size.width && new_size.height == size.height && new_pivot.x == pivot.x &&
        new_pivot.y == pivot.y)
        return;
    const float s = std::sin(angle), c = std::cos(angle);
    const float w = size.width, h = size.height;
    const float w2 = new_size.width, h2 = new_size.height;
    // The factors compare the boxes around the turned image for the new and old size. At angle 0,
    // going from 128 by 128 to 256 by 64 gives sx 2 and sy 0.5.
    const float sx =
        (std::fabs(s * h2) + std::fabs(c * w2)) / (std::fabs(s * h) + std::fabs(c * w));
    const float sy =
        (std::fabs(s * w2) + std::fabs(c * h2)) / (std::fabs(s * w) + std::fabs(c * h));
    // If the resized corners are refused, the quad keeps its extent and only the pivot is shifted.
    // The new size and pivot are stored in both cases, and only afterwards, because rescale works
    // from the old ones.
    if (!rescale(sx, sy, pivot_in_turned_box(new_size, angle, new_pivot)))
        rescale(1, 1, pivot_in_turned_box(size, angle, new_pivot));
    size = new_size;
    pivot = new_pivot;
}

void ObjDrawingParams::reset_corners_to_image() {
    if (!m_image_params_inited) {
        soft_check("m_image_params_inited");
        return;
    }
    // Any perspective, stretch or offset of the corners is dropped here: they become the plain
    // image box around the pivot again, which is why the scale returns to 1.
    scale = 1;
    set_corners_to_image();
}

const char* ObjDrawingParams::scale_refusal(float s) {
    // Null means the scale is acceptable; otherwise the text says why not. NaN and infinity are
    // tested first so that they get their own wording.
    if (std::isnan(s))
        return "not a number";
    if (std::isinf(s))
        return "infinite";
    if (!(s > 0))
        return "must be above 0";
    if (s > max_scale)
        return "must be at most 1000";
    return nullptr;
}

const char* ObjDrawingParams::angle_refusal(float a) {
    if (std::isnan(a))
        return "not a number";
    if (std::isinf(a))
        return "infinite";
    // The magnitude is tested, so turns in both directions share one limit.
    if (std::fabs(a) > max_angle)
        return "must be within -10000 and 10000 radians";
    return nullptr;
}

bool ObjDrawingParams::is_finite() const {
    const auto finite = [](float v) { return std::isfinite(v); };
    if (!std::all_of(std::begin(values), std::end(values), finite))
        return false;
    for (const P& c : corners)
        if (!finite(c.x) || !finite(c.y))
            return false;
    return finite(alpha) && finite(angle) && finite(scale) && finite(size.width) &&
           finite(size.height) && finite(pivot.x) && finite(pivot.y);
}

bool ObjDrawingParams::set_angle(float a2) {
    if (a2 == angle)
        return true;
    if (angle_refusal(a2))
        return false;
    const float a = angle, w = size.width, h = size.height;
    const float c = std::cos(a), s = std::sin(a), c2 = std::cos(a2), s2 = std::sin(a2);
    // The corners span the box around the turned image, so a turn changes its extent. Turning 100
    // by 50 from 0 to a quarter turn gives sx 0.5 and sy 2, a box of 50 by 100.
    const float sx =
        (std::fabs(c2 * w) + std::fabs(s2 * h)) / (std::fabs(c * w) + std::fabs(s * h));
    const float sy =
        (std::fabs(c2 * h) + std::fabs(s2 * w)) / (std::fabs(c * h) + std::fabs(s * w));
    if (!rescale(sx, sy, pivot_in_turned_box(size, a, pivot)))
        return false;
    // The angle is stored last: rescale reads the old one, and a refusal must leave it unchanged.
    angle = a2;
    return true;
}

bool ObjDrawingParams::set_scale(float s) {
    if (s == scale)
        return true;
    if (scale_refusal(s))
        return false;
    log_info_channel.record() << "set_scale(" << s << ")" << std::endl;
    // The corners already include the current scale, so only the ratio is applied: going from 2 to
    // 3 enlarges by 1.5.
    const float k = s / scale;
    if (!rescale(k, k, pivot_in_turned_box(size, angle, pivot)))
        return false;
    scale = s;
    return true;
}

bool ObjDrawingParams::rescale(float sx, float sy, const math::Vector2<float>& q) {
    // Sides are the distances from the pivot to left, right, top and bottom, in units of the
    // present box, so the old ones add up to 1 per axis. With the pivot at 0.25 and sx 2, left
    // goes from 0.25 to 0.5 and right from 0.75 to 1.5.
    const math::Vector2<float> p = pivot_in_turned_box(size, angle, pivot);
    const float old_sides[4] = {p.x, 1 - p.x, p.y, 1 - p.y};
    const float new_sides[4] = {q.x * sx, (1 - q.x) * sx, q.y * sy, (1 - q.y) * sy};
    return change_sides(old_sides, new_sides);
}

bool ObjDrawingParams::change_sides(const float (&o)[4], const float (&n)[4]) {
    // The negated test also refuses NaN and infinite sides, such as a division by zero in the
    // callers can produce.
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(o[i]) <= max_coordinate && std::fabs(n[i]) <= max_coordinate))
            return false;
    if (is_rectangle()) {
        // Each side moves by its growth times the edge vector, which also suits a turned
        // rectangle. On an edge of 100, left growing from 0.25 to 0.5 moves corners 0 and 3 out by
        // 25, and right growing from 0.75 to 1.5 moves corners 1 and 2 out by 75.
        const float ex = corners[1].x - corners[0].x, ey = corners[1].y - corners[0].y;
        const float fx = corners[2].x - corners[1].x, fy = corners[2].y - corners[1].y;
        P c[4] = {corners[0], corners[1], corners[2], corners[3]};
        const float l = n[0] - o[0], r = n[1] - o[1], t = n[2] - o[2], b = n[3] - o[3];
        c[0] = add(c[0], -ex * l - fx * t, -ey * l - fy * t);
        c[1] = add(c[1], ex * r - fx * t, ey * r - fy * t);
        c[2] = add(c[2], ex * r + fx * b, ey * r + fy * b);
        c[3] = add(c[3], -ex * l + fx * b, -ey * l + fy * b);
        if (!edges_long_enough(c) || !corners_in_plane(c))
            return false;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#endif
        // GCC 12 at -O2 takes the four corners' copy for 32 bytes into the first corner's x
        // (a false -Wstringop-overflow on a copy between two arrays of four points).
        std::copy(std::begin(c), std::end(c), corners);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
        return true;
    }
    // Growth happens on a copy, so the corners stay as they were if a later step fails.
    ObjDrawingParams work = *this;
    float old_sides[4] = {o[0], o[1], o[2], o[3]};
    float k = 1;
    // point_at takes only fractions from 0 to 1 in perspective, so the copy is grown until it
    // encloses the wanted sides. Every round triples the box, adding 1, then 3, then 9 old box
    // sizes on each side: from 0.5, a wanted 2 takes two rounds, through 1.5 to 4.5.
    while (n[0] > old_sides[0] || n[1] > old_sides[1] || n[2] > old_sides[2] ||
           n[3] > old_sides[3]) {
        if (!work.grow_in_perspective())
            return false;
        for (float& side : old_sides)
            side += k;
        k *= 3;
    }
    const float l = old_sides[0], r = old_sides[1], t = old_sides[2], b = old_sides[3];
    const float w = l + r, h = t + b;
    // The wanted sides become fractions of the grown box. With old sides of 0.5 and new ones of 1,
    // one round gives sides of 1.5 and a width of 3, so the left corners lie at 1/6 and the right
    // ones at 5/6.
    const P c[4] = {work.point_at((l - n[0]) / w, (t - n[2]) / h),
                    work.point_at(1 - (r - n[1]) / w, (t - n[2]) / h),
                    work.point_at(1 - (r - n[1]) / w, 1 - (b - n[3]) / h),
                    work.point_at((l - n[0]) / w, 1 - (b - n[3]) / h)};
    if (!edges_long_enough(c) || !corners_in_plane(c))
        return false;
    std::copy(std::begin(c), std::end(c), corners);
    return true;
}

bool ObjDrawingParams::grow_in_perspective() {
    // The quad becomes the middle cell of a three by three grid seen in the same perspective, and
    // the grid's outer corners become the new corners. This is a reference, so corners must not be
    // written before the last step.
    const P(&c)[4] = corners;
    P centre;
    if (!math::intersect_lines(Line::through(c[0], c[2]), Line::through(c[1], c[3]), centre))
        return false;
    const Line vertical = direction_from_vanishing_point(1, centre);
    const Line horizontal = direction_from_vanishing_point(0, centre);
    const Line e0 = edge_line(c, 0), e1 = edge_line(c, 1), e2 = edge_line(c, 2),
               e3 = edge_line(c, 3);
    // These are the middles of the four edges as seen in perspective.
    P t, r, b, l;
    if (!math::intersect_lines(vertical, e0, t) || !math::intersect_lines(horizontal, e1, r) ||
        !math::intersect_lines(vertical, e2, b) || !math::intersect_lines(horizontal, e3, l))
        return false;
    struct Outer {
        const P& from;
        const P& middle;
        const Line& edge;
        P at;
    };
    // A line from a corner through the middle of an edge meets a neighbouring side's extension one
    // cell further out. On a unit square, from corner 2 at (1, 1) through the top middle (0.5, 0),
    // it reaches the left side's line at (0, -1), one cell above corner 0.
    Outer outer[8] = {{c[2], t, e3, {}}, {c[3], t, e1, {}}, {c[3], r, e0, {}}, {c[0], r, e2, {}},
                      {c[1], b, e3, {}}, {c[0], b, e1, {}}, {c[2], l, e0, {}}, {c[1], l, e2, {}}};
    for (Outer& o : outer)
        if (!math::intersect_lines(Line::through(o.from, o.middle), o.edge, o.at))
            return false;
    const P &above0 = outer[0].at, &above1 = outer[1].at, &right1 = outer[2].at,
            &right2 = outer[3].at, &below3 = outer[4].at, &below2 = outer[5].at,
            &left0 = outer[6].at, &left3 = outer[7].at;
    // Near the horizon such a point can turn up on the far side of the quad. Each one must lie on
    // the same side of the opposite edge as the corner it extends, otherwise the quad cannot grow
    // this way.
    if (!same_side(e2, above1, c[1]) || !same_side(e3, right1, c[1]) ||
        !same_side(e3, right2, c[2]) || !same_side(e0, below3, c[2]) ||
        !same_side(e0, below2, c[3]) || !same_side(e1, left0, c[3]) ||
        !same_side(e1, left3, c[0]) || !same_side(e2, above0, c[0]))
        return false;
    const Line left = Line::through(left0, left3), top = Line::through(above0, above1),
               right = Line::through(right1, right2), bottom = Line::through(below3, below2);
    P n[4];
    if (!math::intersect_lines(left, top, n[0]) || !math::intersect_lines(top, right, n[1]) ||
        !math::intersect_lines(right, bottom, n[2]) || !math::intersect_lines(bottom, left, n[3]))
        return false;
    std::copy(std::begin(n), std::end(n), corners);
    return true;
}

void ObjDrawingParams::move_edge_corners(int edge, float a0, float a1) {
    // The first corner of a pair moves by a0 and the second by a1, both measured in the direction
    // from the second to the first. The new edge length is thus len + a0 - a1.
    static constexpr int ends[4][2] = {{1, 0}, {1, 2}, {2, 3}, {0, 3}};
    P& a = corners[ends[edge][0]];
    P& b = corners[ends[edge][1]];
    const float len = length(a.x - b.x, a.y - b.y);
    if (len <= 0)
        return;
    const float dx = (a.x - b.x) / len, dy = (a.y - b.y) / len;
    // Both amounts shrink by one factor so that the edge ends at exactly 0.5. With length 10, a0
    // -6 and a1 6, the factor is 9.5 / 12 and the amounts become -4.75 and 4.75. The first test
    // keeps the divisor away from zero.
    if (std::fabs(a0 - a1) > 1e-6f && len + (a0 - a1) < min_edge_length) {
        const float k = (min_edge_length - len) / (a0 - a1);
        a0 *= k;
        a1 *= k;
    }
    P vanishing;
    const Line opposite = edge_with_start((edge + 2) % 4);
    if (math::intersect_lines(Line::through(b, a), opposite, vanishing)) {
        // Signed distances from each end to the vanishing point, along the direction in which the
        // amounts are measured.
        float da = (vanishing.x - a.x) * dx + (vanishing.y - a.y) * dy;
        float db = (vanishing.x - b.x) * dx + (vanishing.y - b.y) * dy;
        // An amount toward V stops one pixel before it.
        auto limit = [](float& amount, float distance) {
            if (math::sign(amount) == math::sign(distance) &&
                std::fabs(amount) > std::fabs(distance) - 1) {
                amount = math::sign(distance) * (std::fabs(distance) - 1);
                return true;
            }
            return false;
        };
        // The end nearer to the vanishing point is limited first. If it was stopped, the other
        // must stop one pixel earlier, or both would land on the same spot. With distances 5 and
        // 15 and amounts 8 and 14, the results are 4 and 13, leaving 1 and 2 pixels.
        const bool a_first = std::fabs(da) <= std::fabs(db);
        float& first_amount = a_first ? a0 : a1;
        float& other_amount = a_first ? a1 : a0;
        float& other_distance = a_first ? db : da;
        if (limit(first_amount, a_first ? da : db)) {
            if (std::fabs(other_distance) >= 1)
                other_distance -= math::sign(other_distance);
            else
                other_amount = math::sign(other_distance) * (std::fabs(other_distance) - 2);
        }
        limit(other_amount, other_distance);
    }
    a = add(a, dx * a0, dy * a0);
    b = add(b, dx * a1, dy * a1);
}

void ObjDrawingParams::save(io::OStream& out) const {
    // load reads the fields in this order and tells by the version which of the later ones are
    // present, so a new field belongs at the end under a higher number.
    io::write_pod1(out, std::uint8_t(7));
    for (float v : values)
        io::write_pod4(out, v);
    io::write_pod4(out, alpha);
    io::write_pod4(out, angle);
    io::write_pod4(out, scale);
    io::write_pod1(out, carried_flag);
    for (std::int32_t v : carried_ints)
        io::write_pod4(out, v);
    for (const P& c : corners) {
        io::write_pod4(out, c.x);
        io::write_pod4(out, c.y);
    }
    io::write_pod4(out, size.width);
    io::write_pod4(out, size.height);
    io::write_pod4(out, pivot.x);
    io::write_pod4(out, pivot.y);
    io::write_pod1(out, carried_flag_2);
    io::write_pod1(out, carried_flag_3);
    for (float v : carried_floats)
        io::write_pod4(out, v);
    io::write_pod1(out, m_image_params_inited);
}

void ObjDrawingParams::load(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // Everything up to the corners is in every version; with the version byte it takes 74 bytes,
    // which ObjPlacement::min_stored_size counts for its smallest record.
    for (float& v : values)
        io::read_pod4(in, v);
    io::read_pod4(in, alpha);
    io::read_pod4(in, angle);
    io::read_pod4(in, scale);
    io::read_pod1(in, carried_flag);
    for (std::int32_t& v : carried_ints)
        io::read_pod4(in, v);
    for (P& c : corners) {
        io::read_pod4(in, c.x);
        io::read_pod4(in, c.y);
    }
    // Records before version 4 hold no size or pivot and get the same defaults as reset.
    size = math::Dimensions2<float>(128, 128);
    pivot = math::Vector2<float>(0.5f, 0.5f);
    if (version >= 4) {
        io::read_pod4(in, size.width);
        io::read_pod4(in, size.height);
        io::read_pod4(in, pivot.x);
        io::read_pod4(in, pivot.y);
    }
    carried_flag_2 = carried_flag_3 = false;
    if (version >= 5) {
        io::read_pod1(in, carried_flag_2);
        io::read_pod1(in, carried_flag_3);
    }
    if (version >= 6)
        for (float& v : carried_floats)
            io::read_pod4(in, v);
    // Set before the optional read: records older than version 7 count as having image parameters,
    // so reset_corners_to_image accepts them.
    m_image_params_inited = true;
    if (version >= 7)
        io::read_pod1(in, m_image_params_inited);
}

bool operator==(const ObjDrawingParams& a, const ObjDrawingParams& b) {
    // Values are compared exactly, without the tolerance is_rectangle uses, so a NaN among them
    // makes an object unequal even to itself.
    for (int i = 0; i < 4; ++i)
        if (a.values[i] != b.values[i] || a.corners[i] != b.corners[i])
            return false;
    for (int i = 0; i < 3; ++i)
        if (a.carried_floats[i] != b.carried_floats[i] || a.carried_ints[i] != b.carried_ints[i])
            return false;
    return a.alpha == b.alpha && a.angle == b.angle && a.scale == b.scale &&
           a.carried_flag == b.carried_flag && a.size.width == b.size.width &&
           a.size.height == b.size.height && a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y &&
           a.m_image_params_inited == b.m_image_params_inited &&
           a.carried_flag_2 == b.carried_flag_2 && a.carried_flag_3 == b.carried_flag_3;
}

} // namespace tarvo::game::logic
