/*
 * Implements areas that can be tested for a point, drawn from at random and stored on object
 * streams. A box answers from its rectangle; a compound passes questions on to its children and
 * keeps their summed area, centre and radius from the last add() or read(). A random point of a
 * compound takes two stages, first a child weighted by area, then a point within that child.
 * Reading checks versions, missing children and cycles before a compound is used, since its
 * methods recurse through the children without checks of their own.
 */
#include "minigames/Zones/Zones.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "render/Box2F.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

namespace tarvo::puzzle {

namespace {

// Registered so that a compound's children, stored by class name, read back.
Factory<ZoneBox> g_box_factory("class tarvo::puzzle::ZoneBox");
Factory<ZoneCompound> g_compound_factory("class tarvo::puzzle::ZoneCompound");

// Each class level writes its own copy of this byte, so a box or compound begins with two: its
// own, then that of Zone.
constexpr std::uint8_t zone_version = 0;

void write_version(io::OStream& out) {
    io::write_pod1(out, zone_version);
}

// False (the stream failed) for a version this code does not know.
bool read_version(io::IStream& in) {
    std::uint8_t version = 0;
    if (!io::read_pod1(in, version))
        return false;
    if (version != zone_version) {
        in.fail_with("Zone of an unknown version.");
        return false;
    }
    return true;
}

float distance(const math::Point2<float>& a, const math::Point2<float>& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

void Zone::write(io::OStream& out) const {
    write_version(out);
}

void Zone::read(io::IStream& in) {
    // The result needs no handling here, as a failure stays recorded in the stream.
    read_version(in);
}

// ---- box

void ZoneBox::set_rect(float left, float top, float right, float bottom) {
    // The corners are stored as given, so left <= right and top <= bottom are up to the caller.
    // With one pair swapped, contains() accepts nothing and area() is negative.
    m_rect.x0 = left;
    m_rect.y0 = top;
    m_rect.x1 = right;
    m_rect.y1 = bottom;
}

bool ZoneBox::contains(float x, float y) const {
    // Boxes that share an edge do not both claim it: of 0..10 and 10..20, x = 10 belongs to the
    // second.
    return m_rect.x0 <= x && x < m_rect.x1 && m_rect.y0 <= y && y < m_rect.y1;
}

float ZoneBox::radius() const {
    return distance(center(), {m_rect.x0, m_rect.y0});
}

float ZoneBox::area() const {
    return (m_rect.y1 - m_rect.y0) * (m_rect.x1 - m_rect.x0);
}

math::Point2<float> ZoneBox::random_point() const {
    // Drawn in separate statements because C++ does not fix the order in which call arguments are
    // evaluated; swapping them would give other points for the same random sequence.
    const float u_y = popcap::random_unit();
    const float u_x = popcap::random_unit();
    return point_at(u_y, u_x);
}

math::Point2<float> ZoneBox::point_at(float u_y, float u_x) const {
    return {m_rect.x0 + u_x * (m_rect.x1 - m_rect.x0), m_rect.y0 + u_y * (m_rect.y1 - m_rect.y0)};
}

math::Point2<float> ZoneBox::center() const {
    return {(m_rect.x0 + m_rect.x1) * 0.5f, (m_rect.y0 + m_rect.y1) * 0.5f};
}

void ZoneBox::write(io::OStream& out) const {
    write_version(out);
    Zone::write(out);
    const float values[4] = {m_rect.x0, m_rect.y0, m_rect.x1, m_rect.y1};
    out.write_raw(values, sizeof values);
}

void ZoneBox::read(io::IStream& in) {
    // The second call consumes the byte written by Zone::write; calling it directly instead of
    // Zone::read makes the outcome available here.
    if (!read_version(in) || !read_version(in))
        return;
    // Read into a local array first, so a failed read leaves the rectangle as it was.
    float values[4] = {};
    if (in.read_raw(values, sizeof values))
        set_rect(values[0], values[1], values[2], values[3]);
}

// ---- compound

void ZoneCompound::add(const boost::shared_ptr<Zone>& zone) {
    // A null child is ignored because the loops below and the queries dereference every child.
    if (!zone)
        return;
    // The totals are worked out again from all children, but just at this moment: resizing a child
    // afterwards does not update them.
    m_zones.push_back(zone);
    math::Point2<float> sum{0, 0};
    m_area = 0;
    for (const auto& child : m_zones) {
        const math::Point2<float> c = child->center();
        sum.x += c.x;
        sum.y += c.y;
        m_area += child->area();
    }
    const float count = float(m_zones.size());
    // The plain mean of the children's centres, not weighted by their areas.
    m_center = {sum.x / count, sum.y / count};
    // A second loop, because each distance needs the final centre. Two children of radius 5
    // centred at (0,0) and (10,0) give centre (5,0) and radius 5 + 5 = 10.
    m_radius = 0;
    for (const auto& child : m_zones)
        m_radius = std::max(m_radius, child->radius() + distance(m_center, child->center()));
}

boost::shared_ptr<Zone> ZoneCompound::random_zone() const {
    return zone_at(popcap::random_unit());
}

boost::shared_ptr<Zone> ZoneCompound::zone_at(float u) const {
    // With areas 30 and 10, u = 0.5 starts at 20 and the first child brings it to -10, so that one
    // is chosen; u = 0.8 starts at 32, falls to 2 and then to -8, which picks the second.
    // Overlapping children count in full, so their common part is drawn more often.
    float rest = m_area * u;
    for (const auto& child : m_zones) {
        rest -= child->area();
        if (rest <= 0)
            return child;
    }
    // Rounding left a remainder: the last child that could have been drawn.
    for (auto it = m_zones.rbegin(); it != m_zones.rend(); ++it)
        if ((*it)->area() > 0)
            return *it;
    return m_zones.empty() ? boost::shared_ptr<Zone>() : m_zones.back();
}

bool ZoneCompound::contains(float x, float y) const {
    for (const auto& child : m_zones)
        if (child->contains(x, y))
            return true;
    return false;
}

math::Point2<float> ZoneCompound::random_point() const {
    const boost::shared_ptr<Zone> zone = random_zone();
    return zone ? zone->random_point() : m_center;
}

void ZoneCompound::write(io::OStream& out) const {
    write_version(out);
    Zone::write(out);
    io::write_vector(out, m_zones);
    // The totals are stored beside the children, and read() takes them in this same order instead
    // of computing them again.
    io::write_pod4(out, m_center.x);
    io::write_pod4(out, m_center.y);
    io::write_pod4(out, m_radius);
    io::write_pod4(out, m_area);
}

void ZoneCompound::read(io::IStream& in) {
    // Emptied before the version check, so a failed read does not leave the former children in
    // place.
    m_zones.clear();
    if (!read_version(in) || !read_version(in))
        return;
    io::read_vector(in, m_zones);
    const bool empty_child =
        std::any_of(m_zones.begin(), m_zones.end(), [](const auto& zone) { return !zone; });
    if (empty_child || holds(this)) {
        // Asking such a compound anything would dereference nothing or never end.
        m_zones.clear();
        in.fail_with(empty_child ? "Compound zone with an empty child."
                                 : "Compound zone that holds itself.");
        return;
    }
    io::read_pod4(in, m_center.x);
    io::read_pod4(in, m_center.y);
    io::read_pod4(in, m_radius);
    io::read_pod4(in, m_area);
}

bool ZoneCompound::holds(const Zone* zone) const {
    // Searches all levels below this compound with an explicit stack. The seen set expands each
    // compound once, so children shared by several compounds cost no repeats and a cycle that does
    // not pass through zone still ends.
    std::vector<const ZoneCompound*> pending{this};
    std::set<const ZoneCompound*> seen{this};
    while (!pending.empty()) {
        const ZoneCompound* compound = pending.back();
        pending.pop_back();
        for (const auto& child : compound->m_zones) {
            if (child.get() == zone)
                return true;
            auto* inner = dynamic_cast<const ZoneCompound*>(child.get());
            if (inner && seen.insert(inner).second)
                pending.push_back(inner);
        }
    }
    return false;
}

} // namespace tarvo::puzzle
