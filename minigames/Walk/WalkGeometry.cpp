/*
 * Works out how far a path can run before it meets an obstacle, and how it goes on along that
 * obstacle. Path::intersect chooses the test by the obstacle's kind and the path's own type; the
 * test pulls the path's end back to the contact, so running one path against several obstacles
 * leaves the nearest stop. An obstacle's slide then gives a new path along its face or round its
 * disc towards the destination. Arcs are compared as ArcSpans, which hold vectors from the
 * circle's centre and a direction of travel.
 */
#include "minigames/Walk/WalkGeometry.h"

#include "base/io/CopyContext.h"
#include "base/io/Factory.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "support/Geometry.h"

#include <algorithm>
#include <cmath>

namespace tarvo::walk {

namespace {

Factory<PathSegment, 3> g_path_segment_factory("class tarvo::walk::PathSegment");
Factory<PathCircleArc, 3> g_path_circle_arc_factory("class tarvo::walk::PathCircleArc");

// Points closer than eps count as one. Squared distances are compared with eps_sq, which saves the
// square root; do not mix the two.
constexpr float eps = 0.001f;
constexpr float eps_sq = eps * eps;

float sqr(float v) {
    return v * v;
}

// A zero vector has no direction and comes back unchanged instead of being divided by 0, so unit
// of a zero vector is zero as well.
Vec2 with_length(const Vec2& v, float r) {
    const float len = length(v);
    return len > 0 ? v * (r / len) : v;
}

// A path around the circle that goes nowhere.
boost::shared_ptr<Path> still_arc(const Vec2& centre, float radius, const Vec2& at) {
    return boost::shared_ptr<Path>(new PathCircleArc(centre, radius, at, at, perp(at - centre)));
}

} // namespace

Vec2 operator+(const Vec2& a, const Vec2& b) {
    return {a.x + b.x, a.y + b.y};
}
Vec2 operator-(const Vec2& a, const Vec2& b) {
    return {a.x - b.x, a.y - b.y};
}
Vec2 operator*(const Vec2& a, float k) {
    return {a.x * k, a.y * k};
}
Vec2 operator/(const Vec2& a, float k) {
    return {a.x / k, a.y / k};
}
Vec2 operator-(const Vec2& a) {
    return {-a.x, -a.y};
}
float dot(const Vec2& a, const Vec2& b) {
    return a.x * b.x + a.y * b.y;
}
// Positive when b is turned from a in the sense that leads from the x axis to the y axis: (1, 0)
// and (0, 1) give 1. ArcSpan::direction_sign is built on this.
float cross(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}
float length_sq(const Vec2& a) {
    return dot(a, a);
}
float length(const Vec2& a) {
    return std::sqrt(length_sq(a));
}
// A quarter turn that keeps the length: (1, 0) becomes (0, -1). Its sense is opposite to the
// positive sense of cross.
Vec2 perp(const Vec2& v) {
    return {v.y, -v.x};
}
Vec2 unit(const Vec2& v) {
    return with_length(v, 1.0f);
}

WalkBox box_of(const Vec2& a, const Vec2& b) {
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}
WalkBox box_union(const WalkBox& a, const WalkBox& b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}
bool boxes_overlap(const WalkBox& a, const WalkBox& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

Vec2 closest_point_of_segment(const Vec2& p, const Vec2& q, const Vec2& x) {
    const Vec2 d = q - p;
    // t is left undivided and compared with the squared length. For p (0, 0), q (10, 0) and x (4,
    // 3) it is 40 of 100, which gives (4, 0). When p equals q, t is 0 and p is returned before the
    // division.
    const float t = dot(x - p, d);
    if (t <= 0)
        return p;
    const float len_sq = length_sq(d);
    if (t >= len_sq)
        return q;
    return p + d * (t / len_sq);
}

// The foot of the perpendicular on the endless line, not limited to a segment. A zero d gives NaN,
// which line_circle_points tests for.
Vec2 project_on_line(const Vec2& p, const Vec2& d, const Vec2& x) {
    return p + d * (dot(x - p, d) / length_sq(d));
}

// Lines of equal slope count as not meeting, even when the segments overlap. Where the slopes slip
// through, as for two verticals of opposite direction or a segment of no length, den is 0 and the
// ratios become infinite or NaN, which fail the range test.
bool segments_intersect(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1) {
    const Vec2 da = a1 - a0;
    const Vec2 db = b1 - b0;
    if (da.y / da.x == db.y / db.x)
        return false;
    const float den = db.y * da.x - db.x * da.y;
    const float ua = (db.x * (a0 - b0).y - db.y * (a0 - b0).x) / den;
    const float ub = (da.x * (a0 - b0).y - da.y * (a0 - b0).x) / den;
    return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1;
}

// Two points come in order along d. With c (5, 3), r 5 and the x axis as the line, the foot is (5,
// 0) and half the chord is 4, giving (1, 0) and (9, 0).
int line_circle_points(const Vec2& p, const Vec2& d, const Vec2& c, float r, Vec2 out[2]) {
    const Vec2 foot = project_on_line(p, d, c);
    const float dist_sq = length_sq(c - foot);
    const float r_sq = r * r;
    // The comparison of dist_sq with itself fails only for NaN, which a d of zero length produces.
    if (r_sq < dist_sq || !(dist_sq == dist_sq))
        return 0;
    if (r_sq == dist_sq) {
        out[0] = foot;
        return 1;
    }
    const Vec2 along = unit(d) * std::sqrt(r_sq - dist_sq);
    out[0] = foot - along;
    out[1] = foot + along;
    return 2;
}

int segment_circle_points(const Vec2& p, const Vec2& q, const Vec2& c, float r, float e,
                          Vec2 out[2]) {
    int n = line_circle_points(p, q - p, c, r, out);
    const Vec2 d = q - p;
    const float len_sq = length_sq(d);
    const auto within = [&](const Vec2& x) {
        // t and len_sq are not divided by the length, so e is a margin in squared units, not a
        // distance.
        const float t = dot(x - p, d);
        return t >= -e && t <= len_sq + e;
    };
    if (n == 2 && !within(out[1]))
        n = 1;
    // The survivor is moved to out[0], so callers can read the first n entries without gaps.
    if (n >= 1 && !within(out[0])) {
        if (n == 2) {
            out[0] = out[1];
            n = 1;
        } else {
            n = 0;
        }
    }
    return n;
}

int circle_circle_points(const Vec2& c1, float r1, const Vec2& c2, float r2, Vec2 out[2]) {
    const Vec2 d = c2 - c1;
    const float dist_sq = length_sq(d);
    if (dist_sq == 0)
        return r1 == r2 ? -1 : 0;
    if (!circles_touch_or_overlap(c1, r1, c2, r2))
        return 0;
    const float dist = std::sqrt(dist_sq);
    // a is the distance from c1 to the line through both crossing points, h their distance from
    // the line of centres. Centres (0, 0) and (8, 0) with both radii 5 give a = 4 and h = 3, so
    // the points are (4, 3) and (4, -3).
    const float a = (r1 * r1 - r2 * r2 + dist_sq) / (2 * dist);
    const float h_sq = r1 * r1 - a * a;
    const Vec2 mid = c1 + d * (a / dist);
    if (h_sq <= 0) {
        out[0] = mid;
        return 1;
    }
    const Vec2 across = perp(d) * (std::sqrt(h_sq) / dist);
    out[0] = mid - across;
    out[1] = mid + across;
    return 2;
}

// True only when the outlines meet: radii 5 and 2 need a distance from 3 to 7, both included. A
// circle lying wholly inside the other gives false.
bool circles_touch_or_overlap(const Vec2& c1, float r1, const Vec2& c2, float r2) {
    const float dist_sq = length_sq(c2 - c1);
    return sqr(r1 - r2) <= dist_sq && dist_sq <= sqr(r1 + r2);
}

int turning_points(const Vec2& d, const Vec2& c, float r, Vec2 out[2]) {
    const float dist_sq = length_sq(c - d);
    const float r_sq = r * r;
    if (dist_sq == r_sq) {
        out[0] = d;
        return 1;
    }
    if (!(dist_sq > r_sq))
        return 0;
    const float dist = std::sqrt(dist_sq);
    const Vec2 u = (c - d) / dist;
    const float m = std::sqrt(dist_sq - r_sq);
    const float k = r * m / dist;
    const Vec2 mid = d + u * ((dist + m - r) / 2);
    out[0] = mid - perp(u) * k;
    out[1] = mid + perp(u) * k;
    return 2;
}

int sign(float v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// Judges by the ends alone, so an arc that came back to its start would count as empty too.
bool Path::empty() const {
    return length_sq(end() - start()) < eps_sq;
}

bool Path::intersect(Path& path, const Obstacle& obstacle, float r) {
    ProfileScope scope("Path::intersect()");
    switch (obstacle.kind()) {
    case Obstacle::segment:
        return path.intersect(static_cast<const ObstacleSegment&>(obstacle), r);
    case Obstacle::circle:
        return path.intersect(static_cast<const ObstacleCircle&>(obstacle), r);
    default:
        soft_check("Path::intersect: unknown obstacle type");
        return true;
    }
}

boost::shared_ptr<Path> clone(const Path& path) {
    return boost::shared_ptr<Path>(tarvo::clone(&path));
}

PathSegment::PathSegment(const Vec2& start, const Vec2& end)
    : PathSegment(start, end, start, end) {}

// The base points fix the line the path runs on and stay as they are when the end is pulled back.
// Contacts are computed from them, so a path cut very short does not lose its direction to
// rounding.
PathSegment::PathSegment(const Vec2& start, const Vec2& end, const Vec2& base0, const Vec2& base1)
    : Path(segment), m_start(start), m_end(end), m_base0(base0), m_base1(base1) {}

WalkBox PathSegment::box() const {
    ProfileScope scope("PathSegment::box()");
    return box_of(m_start, m_end);
}

bool PathSegment::intersect(const ObstacleSegment& face, float r) {
    ProfileScope scope("PathSegment::intersect(ObstacleSegment)");
    const Vec2 dir = m_end - m_start;
    const Vec2 f = face.q1 - face.q0;
    const float f_sq = length_sq(f);
    // Only a path moving into the face can enter it.
    const float a = dot(dir, face.normal);
    // With a unit normal, b is how far the path would sink in over the face's whole length. It
    // catches short steps: a step of 0.1 along a face of length 100 that sinks 0.0005 has a =
    // -0.0005, which passes as harmless, but b = -0.5.
    const float b = a * f_sq / std::fabs(dot(dir, f));
    if (!(a < -0.001f || b < -0.1f))
        return false;

    // A start already inside the band of depth r behind the face may not move at all. along is
    // scaled by the face's length, so the margin is scaled too: for a length of 10 it must lie
    // between 0.01 and 99.99.
    const float depth = dot(face.q0 - m_start, face.normal);
    const float along = dot(m_start - face.q0, f);
    const float f_len = std::sqrt(f_sq);
    if (eps < depth && depth < r - eps && eps * f_len < along && along < f_sq - eps * f_len) {
        m_end = m_start;
        return true;
    }

    // Rounding can put a start that lies on the face just past it, where the crossing test would
    // miss it, so nearness counts as a crossing. A path that ends on the face needs no cut.
    const bool near_start =
        length_sq(m_start - closest_point_of_segment(face.q0, face.q1, m_start)) <= eps_sq;
    const bool near_end =
        length_sq(m_end - closest_point_of_segment(face.q0, face.q1, m_end)) <= eps_sq;
    if (near_end || !(near_start || segments_intersect(m_start, m_end, face.q0, face.q1)))
        return false;
    math::PointF x;
    if (!math::intersect_lines(math::Line::through(m_base0, m_base1),
                               math::Line::through(face.q0, face.q1), x)) {
        soft_check("ok");
        return false;
    }
    // Contacts at the face's ends are left to the end discs.
    if (length_sq(x - face.q0) >= eps_sq && length_sq(x - face.q1) >= eps_sq &&
        length_sq(x - m_end) >= eps_sq) {
        m_end = x;
        return true;
    }
    return false;
}

bool PathSegment::intersect(const ObstacleCircle& disc, float r) {
    ProfileScope scope("PathSegment::intersect(ObstacleCircle)");
    const Vec2& centre = disc.centre;
    // The disc supplies just its centre; the radius is the given r. A line that passes at r, or
    // closer by no more than eps, only grazes the disc and is let through, which lets a path run
    // along its edge.
    const Vec2 closest = project_on_line(m_base0, m_base1 - m_base0, centre);
    if (!(length_sq(closest - centre) < sqr(r - eps)))
        return false;
    const Vec2 dir = m_end - m_start;
    // The closest approach must lie ahead of the start; a path leading away from the disc is not
    // held.
    if (!(length_sq(closest - m_start) > eps_sq && dot(dir, closest - m_start) > 0))
        return false;
    const float start_sq = length_sq(m_start - centre);
    if (r * r >= start_sq || (sqr(r - eps) < start_sq && start_sq < sqr(r + eps))) {
        m_end = m_start;
        return true;
    }
    Vec2 points[2];
    const int n = segment_circle_points(m_start, m_end, centre, r, 0, points);
    bool moved = false;
    // Each point is compared with the end as cut so far, so the nearer contact wins. With centre
    // (10, 3), r 5 and a path from (0, 0) to (20, 0), the end becomes (6, 0) and (14, 0) is then
    // rejected.
    for (int i = 0; i < n; ++i)
        if (dot(points[i] - m_start, m_end - m_start) < length_sq(m_end - m_start)) {
            m_end = points[i];
            moved = true;
        }
    return moved;
}

PathCircleArc::PathCircleArc(const Vec2& centre, float radius, const Vec2& start, const Vec2& end,
                             const Vec2& start_tangent)
    : Path(circle_arc), m_centre(centre), m_radius(radius), m_start(start), m_end(end),
      m_tangent(start_tangent) {}

WalkBox PathCircleArc::box() const {
    ProfileScope scope("PathCircleArc::box()");
    // The box of the whole circle, which may be larger than the arc needs but does not miss a part
    // of it.
    return {{m_centre.x - m_radius, m_centre.y - m_radius},
            {m_centre.x + m_radius, m_centre.y + m_radius}};
}

namespace {

// The spans of one half (x <= 0) of the circle of radius big_r that the band h - r < y < h
// over a0 <= x <= a1 forbids, in the face's frame.
void half_spans(float a0, float a1, float h, float r, float big_r, std::vector<ArcSpan>& out) {
    // Works with the circle's centre as origin, x along the face and y along its normal. Nothing
    // is forbidden when the face lies in the other half or beyond the circle, or when the band
    // passes wholly above or below it.
    if (a0 >= 0 || a1 <= -big_r || h <= -big_r || big_r <= h - r)
        return;
    const float g = std::min(0.0f, a1);
    const float p = std::sqrt(std::max(0.0f, big_r * big_r - g * g));
    std::vector<std::pair<Vec2, Vec2>> spans;
    // A face reaching past the circle's left edge covers the half in one arc from top to bottom;
    // otherwise its end at a0 splits it into an upper and a lower arc.
    if (a0 <= -big_r) {
        spans.emplace_back(Vec2(g, p), Vec2(g, -p));
    } else {
        const float q = std::sqrt(std::max(0.0f, big_r * big_r - a0 * a0));
        spans.emplace_back(Vec2(g, p), Vec2(a0, q));
        spans.emplace_back(Vec2(a0, -q), Vec2(g, -p));
    }
    for (auto& [a, b] : spans) {
        // The arcs run from high y to low y, so a is clipped at the band's top and b at its
        // bottom. With big_r 5, h 3 and r 2, the arc from (0, 5) to (0, -5) becomes (-4, 3) to
        // about (-4.9, 1). An arc outside the band is made empty and dropped.
        if (a.y > h - r && b.y < h) {
            if (a.y > h)
                a = Vec2(-std::sqrt(std::max(0.0f, big_r * big_r - h * h)), h);
            if (b.y < h - r)
                b = Vec2(-std::sqrt(std::max(0.0f, big_r * big_r - sqr(h - r))), h - r);
        } else {
            b = a;
        }
        const ArcSpan span({0, 0}, big_r, a, b, Vec2(-a.y, a.x));
        if (!span.empty())
            out.push_back(span);
    }
}

} // namespace

bool PathCircleArc::intersect(const ObstacleSegment& face, float r) {
    ProfileScope scope("PathCircleArc::intersect(ObstacleSegment)");
    const Vec2 foot = project_on_line(face.q0, face.q1 - face.q0, m_centre);
    const float h = dot(foot - m_centre, face.normal);
    if (!(eps - m_radius < h && h < m_radius + r - eps))
        return false;
    const Vec2 u = unit(face.q1 - face.q0);
    const float s0 = dot(face.q0 - foot, u);
    const float s1 = dot(face.q1 - foot, u);
    if (!(s0 <= m_radius && s1 >= -m_radius))
        return false;

    std::vector<ArcSpan> forbidden;
    half_spans(s0, s1, h, r, m_radius, forbidden);
    const std::size_t left = forbidden.size();
    // The right half is computed as a left half with x mirrored and then mirrored back. The spans
    // of both halves thus run against the normal, into the face, but turn in opposite senses.
    half_spans(-s1, -s0, h, r, m_radius, forbidden);
    for (std::size_t i = left; i < forbidden.size(); ++i)
        forbidden[i].change_basis({-1, 0}, {0, 1});
    // From the face's frame (x along u, y along the normal) to the world's.
    for (ArcSpan& span : forbidden)
        span.change_basis({u.x, face.normal.x}, {u.y, face.normal.y});

    ArcSpan path(m_centre, m_radius, m_start - m_centre, m_end - m_centre, m_tangent);
    const Vec2 old_end = m_end;
    for (const ArcSpan& span : forbidden) {
        if (path.empty())
            break;
        // A span of the other sense would be travelled out through the face, which is allowed, as
        // it is for straight paths.
        if (span.empty() || span.direction_sign() != path.direction_sign())
            continue;
        if (span.contains(path.v0())) {
            path.collapse();
            m_end = m_start;
        } else if (path.contains(span.v0())) {
            // The path shrinks with each hit, so later spans are tested against what is left and
            // the nearest contact remains.
            path.set_end(span.v0());
            m_end = m_centre + path.v1();
        }
    }
    return m_end != old_end;
}

bool PathCircleArc::intersect(const ObstacleCircle& disc, float r) {
    ProfileScope scope("PathCircleArc::intersect(ObstacleCircle)");
    const Vec2& e0 = disc.centre;
    // An arc running round this very disc must not be stopped by it.
    const bool same = m_centre == e0 && m_radius == r;
    if (same || !circles_touch_or_overlap(m_centre, m_radius, e0, r))
        return false;
    if (r * r < length_sq(e0 - m_start)) {
        Vec2 points[2];
        const int n = circle_circle_points(m_centre, m_radius, e0, r, points);
        if (n <= 0)
            soft_check("n > 0");
        ArcSpan path(m_centre, m_radius, m_start - m_centre, m_end - m_centre, m_tangent);
        // s tells which way round the arc travels; perp of any radius vector times s is then the
        // direction of travel at that point. The loop uses it to accept only crossings that enter
        // the disc, not those that leave it.
        const int s = sign(dot(perp(m_start - m_centre), m_tangent));
        if (s == 0)
            soft_check("tangent_dir_sign != 0");
        bool taken = false;
        for (int i = 0; i < n; ++i) {
            const Vec2 v = with_length(points[i] - m_centre, m_radius);
            const Vec2 motion = perp(points[i] - m_centre) * float(s);
            if (path.contains(v) && dot(motion, e0 - points[i]) > 0) {
                path.set_end(v);
                taken = true;
            }
        }
        if (!taken)
            return false;
        m_end = m_centre + path.v1();
        return true;
    }
    // The start is in the disc or on its edge: the path is stopped at once if it heads towards the
    // centre, and otherwise may leave.
    if (dot(e0 - m_start, m_tangent) > 0) {
        m_end = m_start;
        return true;
    }
    return false;
}

ArcSpan::ArcSpan(const Vec2& centre, float radius, const Vec2& v0, const Vec2& v1,
                 const Vec2& direction)
    : m_centre(centre), m_radius(radius), m_v0(v0), m_v1(v1), m_direction(direction) {
    fit(m_v0, "equal_with_epsilon(m_v0, circle().radius(), eps)");
    fit(m_v1, "equal_with_epsilon(m_v1, circle().radius(), eps)");
}

// Rescales a vector that rounding has moved off the circle. A zero vector cannot be rescaled, so
// the second test reports it.
void ArcSpan::fit(Vec2& v, const char* expect) {
    const auto off = [&] {
        const float len_sq = length_sq(v);
        return !(len_sq >= sqr(m_radius - 0.00001f) && len_sq <= sqr(m_radius + 0.00001f));
    };
    if (off())
        v = with_length(v, m_radius);
    if (off())
        soft_check(expect);
}

bool ArcSpan::empty() const {
    return length_sq(m_v0 - m_v1) < eps_sq;
}

// True when the span turns in the positive sense of cross. Two spans can be compared meaningfully
// only when their signs agree.
bool ArcSpan::direction_sign() const {
    return cross(m_v0, m_direction) > 0;
}

void ArcSpan::set_end(const Vec2& v) {
    m_v1 = v;
    fit(m_v1, "equal_with_epsilon(m_v1, circle().radius(), eps)");
}

// The start belongs to the span and the end does not, each within 0.0005, so a path starting where
// a forbidden span ends is free to go on.
bool ArcSpan::contains(const Vec2& v) const {
    constexpr float near_sq = 0.0005f * 0.0005f;
    if (length_sq(m_v0 - v) <= near_sq)
        return true;
    if (length_sq(m_v1 - v) <= near_sq)
        return false;
    // The direction is the tangent at v0, so it splits the circle into the first and second half
    // turn. With v and the end in different halves, v is inside if it is in the first. In the
    // first half the dot product with v0 falls along the way, in the second it rises, hence the
    // opposite comparisons below.
    const bool v_ahead = dot(v, m_direction) >= 0;
    const bool end_ahead = dot(m_v1, m_direction) >= 0;
    if (v_ahead != end_ahead)
        return v_ahead;
    if (v_ahead)
        return dot(v, m_v0) >= dot(m_v1, m_v0);
    return dot(v, m_v0) <= dot(m_v1, m_v0);
}

void ArcSpan::change_basis(const Vec2& a, const Vec2& b) {
    const auto to = [&](const Vec2& w) { return Vec2(dot(w, a), dot(w, b)); };
    m_v0 = to(m_v0);
    m_v1 = to(m_v1);
    // The direction is changed along with the ends, so a mirroring basis also flips
    // direction_sign.
    m_direction = to(m_direction);
    fit(m_v0, "equal_with_epsilon(m_v0, circle().radius(), eps)");
    fit(m_v1, "equal_with_epsilon(m_v1, circle().radius(), eps)");
}

ObstacleSegment::ObstacleSegment(const Vec2& q0_, const Vec2& q1_, const Vec2& normal_)
    : Obstacle(segment), q0(q0_), q1(q1_), normal(normal_) {}

Slide ObstacleSegment::slide(const Vec2& from, const Vec2& to, float) const {
    const Vec2 p = closest_point_of_segment(q0, q1, to);
    // The path gets the whole face as its base line, so even a very short slide keeps the face's
    // direction. The flag is false when the slide stops at an end of the face: on (0, 0) to (10,
    // 0), a destination at (4, -3) gives (4, 0) and true, one at (12, -3) gives (10, 0) and false.
    return {boost::shared_ptr<Path>(new PathSegment(from, p, q0, q1)), p != q0 && p != q1};
}

WalkBox ObstacleSegment::box(float r) const {
    ProfileScope scope("ObstacleSegment::box()");
    // The face together with the band of depth r behind it, against the normal, where a start is
    // held.
    return box_union(box_of(q0, q1), box_of(q0 - normal * r, q1 - normal * r));
}

ObstacleCircle::ObstacleCircle(const Vec2& centre_, float radius_)
    : Obstacle(circle), centre(centre_), radius(radius_) {}

Slide ObstacleCircle::slide(const Vec2& from, const Vec2& to, float) const {
    const float to_sq = length_sq(to - centre);
    const auto arc_to = [&](const Vec2& target, const Vec2& side) {
        // Of the two tangents at the start, the one on the target's side is taken, so the arc goes
        // the shorter way round. As the tangent is perpendicular to from - centre, passing target
        // - from or target - centre as side gives the same choice.
        Vec2 tangent = perp(from - centre);
        if (dot(tangent, side) < 0)
            tangent = -tangent;
        return boost::shared_ptr<Path>(new PathCircleArc(centre, radius, from, target, tangent));
    };
    // A destination at the centre gives no direction to go round, so the path stays where it is.
    if (to_sq <= eps_sq)
        return {still_arc(centre, radius, from), true};
    if (to_sq <= sqr(radius + 0.00001f)) {
        // A destination inside the disc or on its edge is replaced by the point of the edge in the
        // same direction from the centre.
        const Vec2 target = centre + unit(to - centre) * radius;
        if (length_sq(target - from) <= eps_sq)
            return {still_arc(centre, radius, from), true};
        return {arc_to(target, target - from), true};
    }
    Vec2 points[2];
    const int n = turning_points(to, centre, radius, points);
    if (n != 2) {
        soft_check("n == 2");
        return {still_arc(centre, radius, from), false};
    }
    if (length_sq(to - points[0]) < length_sq(to - from)) {
        // Both turning points are equally far from the destination; the one nearer the
        // contact is the shorter way round, the other would lead back through the wall.
        const Vec2 target =
            length_sq(from - points[1]) < length_sq(from - points[0]) ? points[1] : points[0];
        if (length_sq(target - from) <= eps_sq)
            return {still_arc(centre, radius, from), false};
        return {arc_to(target, target - centre), false};
    }
    return {still_arc(centre, radius, from), false};
}

WalkBox ObstacleCircle::box(float) const {
    ProfileScope scope("ObstacleCircle::box()");
    return {{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
}

} // namespace tarvo::walk
