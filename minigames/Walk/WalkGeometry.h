#pragma once
// The walk's collision geometry: paths a person's centre moves along (straight segments and
// circle arcs) and the obstacles of a segment widened by the person's radius (two faces and two
// end discs), with the clipping of a path by an obstacle and the slide along an obstacle.
#include "base/io/Object.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace tarvo::walk {

using Vec2 = math::Point2<float>;

Vec2 operator+(const Vec2& a, const Vec2& b);
Vec2 operator-(const Vec2& a, const Vec2& b);
Vec2 operator*(const Vec2& a, float k);
Vec2 operator/(const Vec2& a, float k);
Vec2 operator-(const Vec2& a);
float dot(const Vec2& a, const Vec2& b);
float cross(const Vec2& a, const Vec2& b);
float length_sq(const Vec2& a);
float length(const Vec2& a);
// (v.y, -v.x)
Vec2 perp(const Vec2& v);
Vec2 unit(const Vec2& v);

// Min and max corners.
struct WalkBox {
    Vec2 min;
    Vec2 max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
};
WalkBox box_of(const Vec2& a, const Vec2& b);
WalkBox box_union(const WalkBox& a, const WalkBox& b);
// Overlap with positive area.
bool boxes_overlap(const WalkBox& a, const WalkBox& b);

// The small routines the clipping is made of.
Vec2 closest_point_of_segment(const Vec2& p, const Vec2& q, const Vec2& x);
Vec2 project_on_line(const Vec2& p, const Vec2& d, const Vec2& x);
bool segments_intersect(const Vec2& a0, const Vec2& a1, const Vec2& b0, const Vec2& b1);
// Points of the line (p, d) on the circle: 0, 1 or 2, the one toward -d first.
int line_circle_points(const Vec2& p, const Vec2& d, const Vec2& c, float r, Vec2 out[2]);
// The line's points kept within the segment (p, q) with tolerance e along it.
int segment_circle_points(const Vec2& p, const Vec2& q, const Vec2& c, float r, float e,
                          Vec2 out[2]);
// 0, 1, 2, or -1 when the circles coincide.
int circle_circle_points(const Vec2& c1, float r1, const Vec2& c2, float r2, Vec2 out[2]);
bool circles_touch_or_overlap(const Vec2& c1, float r1, const Vec2& c2, float r2);
// The two points from d around the circle where a path to them turns round it.
int turning_points(const Vec2& d, const Vec2& c, float r, Vec2 out[2]);
int sign(float v);

class ObstacleSegment;
class ObstacleCircle;

class Path : public io::Object {
public:
    enum Kind { segment = 0, circle_arc = 1 };
    explicit Path(int kind) : m_kind(kind) {}
    int kind() const { return m_kind; }

    virtual Vec2 start() const = 0;
    virtual Vec2 end() const = 0;
    virtual WalkBox box() const = 0;
    // On true the end has moved back to where the path first enters the obstacle's region.
    virtual bool intersect(const ObstacleCircle& obstacle, float r) = 0;
    virtual bool intersect(const ObstacleSegment& obstacle, float r) = 0;

    bool empty() const;
    // Paths never go to files.
    void write(io::OStream&) const override {}
    void read(io::IStream&) override {}

    // Dispatches on the obstacle's kind; an unknown kind clips nothing and reports a collision.
    static bool intersect(Path& path, const class Obstacle& obstacle, float r);

protected:
    int m_kind;
};

// A copy of the same class, made through the class's factory.
boost::shared_ptr<Path> clone(const Path& path);

class PathSegment : public Path {
public:
    PathSegment() : Path(segment) {}
    PathSegment(const Vec2& start, const Vec2& end);
    // The base segment's line stays when the current end is clipped.
    PathSegment(const Vec2& start, const Vec2& end, const Vec2& base0, const Vec2& base1);

    Vec2 start() const override { return m_start; }
    Vec2 end() const override { return m_end; }
    WalkBox box() const override;
    bool intersect(const ObstacleCircle& obstacle, float r) override;
    bool intersect(const ObstacleSegment& obstacle, float r) override;

private:
    Vec2 m_start;
    Vec2 m_end;
    Vec2 m_base0;
    Vec2 m_base1;
};

class PathCircleArc : public Path {
public:
    PathCircleArc() : Path(circle_arc) {}
    PathCircleArc(const Vec2& centre, float radius, const Vec2& start, const Vec2& end,
                  const Vec2& start_tangent);

    Vec2 start() const override { return m_start; }
    Vec2 end() const override { return m_end; }
    Vec2 centre() const { return m_centre; }
    float radius() const { return m_radius; }
    Vec2 start_tangent() const { return m_tangent; }
    // The whole circle's box.
    WalkBox box() const override;
    bool intersect(const ObstacleCircle& obstacle, float r) override;
    bool intersect(const ObstacleSegment& obstacle, float r) override;

private:
    Vec2 m_centre;
    float m_radius = 0;
    Vec2 m_start;
    Vec2 m_end;
    Vec2 m_tangent;
};

// A piece of a circle, as vectors from its centre, with the direction of travel at its start.
class ArcSpan {
public:
    ArcSpan(const Vec2& centre, float radius, const Vec2& v0, const Vec2& v1,
            const Vec2& direction);
    bool empty() const;
    // cross(v0, direction) > 0
    bool direction_sign() const;
    void set_end(const Vec2& v);
    void collapse() { m_v1 = m_v0; }
    bool contains(const Vec2& v) const;
    // Every vector w becomes (w.a, w.b).
    void change_basis(const Vec2& a, const Vec2& b);
    const Vec2& v0() const { return m_v0; }
    const Vec2& v1() const { return m_v1; }
    const Vec2& direction() const { return m_direction; }

private:
    void fit(Vec2& v, const char* expect);

    Vec2 m_centre;
    float m_radius;
    Vec2 m_v0;
    Vec2 m_v1;
    Vec2 m_direction;
};

struct Slide {
    boost::shared_ptr<Path> path;
    // The slide's end is where the person comes to rest for the destination.
    bool interior = false;
};

class Obstacle {
public:
    enum Kind { segment = 0, circle = 1 };
    explicit Obstacle(int kind) : m_kind(kind) {}
    virtual ~Obstacle() = default;
    int kind() const { return m_kind; }
    virtual Slide slide(const Vec2& from, const Vec2& to, float r) const = 0;
    virtual WalkBox box(float r) const = 0;

private:
    int m_kind;
};

// A face (q0, q1) with its outward unit normal; its region is the band of depth r behind it.
class ObstacleSegment : public Obstacle {
public:
    ObstacleSegment(const Vec2& q0, const Vec2& q1, const Vec2& normal);
    Slide slide(const Vec2& from, const Vec2& to, float r) const override;
    WalkBox box(float r) const override;
    Vec2 q0;
    Vec2 q1;
    Vec2 normal;
};

class ObstacleCircle : public Obstacle {
public:
    ObstacleCircle(const Vec2& centre, float radius);
    Slide slide(const Vec2& from, const Vec2& to, float r) const override;
    WalkBox box(float r) const override;
    Vec2 centre;
    float radius;
};

} // namespace tarvo::walk
