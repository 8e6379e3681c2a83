#pragma once
// Areas of a mini-game's plane from which random points are drawn: a rectangle and a union of
// zones whose random choice is weighted by area. The jigsaw scatters its pieces over them and
// the pipe-move game its loose pieces. Zones write and read themselves on object streams.
#include "base/io/Object.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace tarvo::puzzle {

class Zone : public io::Object {
public:
    ~Zone() override = default;
    virtual bool contains(float x, float y) const = 0;
    // A distance from the centre that encloses the zone.
    virtual float radius() const = 0;
    virtual float area() const = 0;
    virtual math::Point2<float> random_point() const = 0;
    virtual math::Point2<float> center() const = 0;
    // The zone's own body: its version byte.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    // The pipe-move game's spelling.
    math::Point2<float> centre() const { return center(); }
};

class ZoneBox : public Zone {
public:
    ZoneBox() = default;
    ZoneBox(float left, float top, float right, float bottom) {
        set_rect(left, top, right, bottom);
    }

    void set_rect(float left, float top, float right, float bottom);
    // x0, y0, x1, y1: left, top, right, bottom.
    const math::Rect& rect() const { return m_rect; }

    // Left and top edges inside, right and bottom outside.
    bool contains(float x, float y) const override;
    // Half the diagonal.
    float radius() const override;
    float area() const override;
    math::Point2<float> random_point() const override;
    math::Point2<float> center() const override;
    // The point at the fractions u_y down and u_x across (each 0..1), the draws random_point
    // makes, y first.
    math::Point2<float> point_at(float u_y, float u_x) const;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

private:
    math::Rect m_rect;
};

class ZoneCompound : public Zone {
public:
    using Zones = std::vector<boost::shared_ptr<Zone>>;

    // Appends the zone; the area, centre and radius then cover every child.
    void add(const boost::shared_ptr<Zone>& zone);
    const Zones& zones() const { return m_zones; }

    // A child chosen with a probability proportional to its area; empty only without children.
    boost::shared_ptr<Zone> random_zone() const;
    // The child at the fraction u (0..1) of the summed areas, children taken in order: the first
    // after which the rest of u x area is at most 0. A float remainder after the last child
    // gives the last child with a positive area.
    boost::shared_ptr<Zone> zone_at(float u) const;

    // True as soon as a child, in order, contains the point.
    bool contains(float x, float y) const override;
    float radius() const override { return m_radius; }
    float area() const override { return m_area; }
    // A random child's random point; the centre when there is no child.
    math::Point2<float> random_point() const override;
    math::Point2<float> center() const override { return m_center; }

    void write(io::OStream& out) const override;
    // A compound that would hold itself fails the stream and keeps no children.
    void read(io::IStream& in) override;

private:
    bool holds(const Zone* zone) const;

    Zones m_zones;
    float m_area = 0;
    math::Point2<float> m_center{0, 0};
    float m_radius = 0;
};

} // namespace tarvo::puzzle

// The pipe-move game names the same zones.
namespace tarvo::pipe_move {
using Zone = puzzle::Zone;
using ZoneBox = puzzle::ZoneBox;
using ZoneCompound = puzzle::ZoneCompound;
} // namespace tarvo::pipe_move
