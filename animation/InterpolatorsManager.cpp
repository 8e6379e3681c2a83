/*
 * Plays a motion made of position, angle and alpha curves over one clock. The point lists are the
 * source: they come from a stream, from XML values or from the caller, and the three curves are
 * rebuilt from them whenever they are replaced through the manager. Each update advances the clock
 * and, while it is within the range, refreshes the current values that the getters return. The
 * clock starts at 0 whatever the time of the first point is.
 */
#include "animation/InterpolatorsManager.h"

#include "animation/CubicInterpolator.h"
#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/CNumbers.h"
#include "base/util/ProfileScope.h"
#include "base/xml/XmlValues.h"

#include <cstring>

namespace tarvo::g {

namespace {

using V2 = math::Vector2<float>;

// A range whose end lies before its start means empty, and the first time put in sets both ends.
// From (1, -1), adding 5 gives (5, 5) and adding 2 then gives (2, 5).
void extend(std::pair<float, float>& range, float x) {
    if (range.second < range.first)
        range = {x, x};
    else if (x < range.first)
        range.first = x;
    else if (x > range.second)
        range.second = x;
}

template <class Point>
void extend_by(std::pair<float, float>& range, const std::vector<Point>& list) {
    if (list.empty())
        return;
    extend(range, list.front().time);
    extend(range, list.back().time);
}

// Points: a version byte, then the time and the value.
void write_points(io::OStream& out, const std::vector<PositionPoint>& points) {
    io::write_pod4(out, std::int32_t(points.size()));
    for (const PositionPoint& p : points) {
        io::write_pod1(out, std::uint8_t(0));
        io::write_pod4(out, p.time);
        io::write_pod4(out, p.position.x);
        io::write_pod4(out, p.position.y);
    }
}
void write_points(io::OStream& out, const std::vector<ValuePoint>& points) {
    io::write_pod4(out, std::int32_t(points.size()));
    for (const ValuePoint& p : points) {
        io::write_pod1(out, std::uint8_t(0));
        io::write_pod4(out, p.time);
        io::write_pod4(out, p.value);
    }
}
void read_point(io::IStream& in, PositionPoint& p) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, p.time);
    io::read_pod4(in, p.position.x);
    io::read_pod4(in, p.position.y);
}
void read_point(io::IStream& in, ValuePoint& p) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, p.time);
    io::read_pod4(in, p.value);
}
// The version byte plus the point's floats: 1 + 8 = 9 for a value point. It takes the size of the
// struct for the size of its stored fields, so a member that is not written would make it wrong.
template <class Point> constexpr std::int64_t stored_point_size() {
    return 1 + std::int64_t(sizeof(Point));
}
// The list is left empty when the count is refused; when a point fails to read, the complete
// points before it are kept.
template <class Point> void read_points(io::IStream& in, std::vector<Point>& points) {
    points.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count) ||
        !in.check_length(count, stored_point_size<Point>(), "Point count"))
        return;
    points.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        Point p;
        read_point(in, p);
        if (in.fail())
            return;
        points.push_back(p);
    }
}

// The float of a key as the configuration reads it; 0 for a key without a value.
float attr_float(const popcap::XmlValues& values, const std::string& key) {
    const popcap::ConfigAttribute* attribute = values.find(key);
    return attribute ? float(*attribute) : 0.0f;
}

// "x;y" by the C library's rules; without ";" y is 0 and the text is complained about.
V2 string_to_vector2f(const std::string& text) {
    // For "1.5;2" the first conversion stops at the separator and gives x = 1.5; y is converted
    // from the text after it.
    V2 v(narrow_to_float(c_atof(text.c_str())), 0);
    const std::size_t separator = text.find(';');
    if (separator == std::string::npos)
        soft_check("incorrect string for Vector2F: ", text);
    else
        v.y = narrow_to_float(c_atof(text.c_str() + separator + 1));
    return v;
}

template <class Point, class Parse>
void read_xml_points(const popcap::XmlValues& values, const std::string& list,
                     std::vector<Point>& points, Parse parse) {
    points.clear();
    // The numbering has to be unbroken: with point0, point1 and point3 present, only the first two
    // are read.
    for (int i = 0;; ++i) {
        const std::string node = list + "/point" + std::to_string(i);
        const std::string time_key = node + "/@time";
        const std::string value_key = node + "/@value";
        if (!values.exists(time_key) || !values.exists(value_key))
            return;
        Point p;
        p.time = attr_float(values, time_key);
        parse(values.get_string(value_key), p);
        points.push_back(p);
    }
}

} // namespace

std::pair<float, float> InterpolatorsData::time_range() const {
    std::pair<float, float> range(1.0f, -1.0f);
    extend_by(range, positions);
    extend_by(range, angles);
    extend_by(range, alphas);
    return range;
}

bool InterpolatorsData::is_empty() const {
    const std::pair<float, float> range = time_range();
    return range.second < range.first;
}

bool operator==(const InterpolatorsData& a, const InterpolatorsData& b) {
    if (a.positions.size() != b.positions.size() || a.angles.size() != b.angles.size() ||
        a.alphas.size() != b.alphas.size())
        return false;
    for (std::size_t i = 0; i < a.positions.size(); ++i) {
        const PositionPoint& p = a.positions[i];
        const PositionPoint& q = b.positions[i];
        if (p.time != q.time || p.position.x != q.position.x || p.position.y != q.position.y)
            return false;
    }
    // Indexes y by the size of x, which holds only because the sizes were compared above.
    auto same = [](const std::vector<ValuePoint>& x, const std::vector<ValuePoint>& y) {
        for (std::size_t i = 0; i < x.size(); ++i)
            if (x[i].time != y[i].time || x[i].value != y[i].value)
                return false;
        return true;
    };
    return same(a.angles, b.angles) && same(a.alphas, b.alphas);
}

void write_interpolators_data(io::OStream& out, const InterpolatorsData& data) {
    io::write_pod1(out, std::uint8_t(0));
    write_points(out, data.positions);
    write_points(out, data.angles);
    write_points(out, data.alphas);
}

void read_interpolators_data(io::IStream& in, InterpolatorsData& data) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_points(in, data.positions);
    read_points(in, data.angles);
    read_points(in, data.alphas);
}

void read_interpolators_data_xml(const popcap::XmlValues& values, const std::string& path,
                                 InterpolatorsData& data) {
    read_xml_points(
        values, path + "/positions", data.positions,
        [](const std::string& text, PositionPoint& p) { p.position = string_to_vector2f(text); });
    auto number = [](const std::string& text, ValuePoint& p) {
        p.value = narrow_to_float(c_atof(text.c_str()));
    };
    read_xml_points(values, path + "/angles", data.angles, number);
    read_xml_points(values, path + "/alphas", data.alphas, number);
}

// The curves are derived from data and must be rebuilt when it changes. Every member copies by
// value, which the manager's copy operations rely on to give each manager its own curves.
struct InterpolatorsManager::Impl {
    // Only the flags are set; the tangents themselves keep their default, 0 for the floats. With
    // angle 0 at time 0 and 10 at time 2, time 0.5 gives s = 0.25 and a weight of 0.15625, so
    // 1.5625 instead of the 2.5 of an even pace.
    Impl() {
        // Every motion starts and ends at rest.
        position_curve.m_start_tangent_set = position_curve.m_end_tangent_set = true;
        angle_curve.m_start_tangent_set = angle_curve.m_end_tangent_set = true;
        alpha_curve.m_start_tangent_set = alpha_curve.m_end_tangent_set = true;
    }

    // Clearing keeps the end tangent flags set by the constructor. The tangents are not computed
    // here but at the next evaluation.
    void build_keys() {
        position_curve.clear();
        angle_curve.clear();
        alpha_curve.clear();
        for (const PositionPoint& p : data.positions)
            position_curve.add_key(p.position, p.time);
        for (const ValuePoint& p : data.angles)
            angle_curve.add_key(p.value, p.time);
        for (const ValuePoint& p : data.alphas)
            alpha_curve.add_key(p.value, p.time);
    }

    // A curve without keys leaves its current value alone instead of resetting it, so that value
    // can outlast the data it came from.
    void evaluate() {
        if (position_curve.key_count())
            position = position_curve.value(time);
        if (angle_curve.key_count())
            angle = angle_curve.value(time);
        if (alpha_curve.key_count())
            alpha = alpha_curve.value(time);
    }

    CubicInterpolator<V2> position_curve;
    CubicInterpolator<float> angle_curve;
    CubicInterpolator<float> alpha_curve;
    InterpolatorsData data;
    V2 position;
    float angle = 0;
    float alpha = 0;
    // Start after end marks the empty range, so a new manager counts as finished until it gets
    // data.
    float start_time = 1.0f;
    float end_time = -1.0f;
    float time = 0;
};

InterpolatorsManager::InterpolatorsManager() : m_impl(new Impl) {}
InterpolatorsManager::InterpolatorsManager(const InterpolatorsManager& other)
    : m_impl(new Impl(*other.m_impl)) {}
// Copies into the existing Impl, so the pointer and its single owner stay the same.
InterpolatorsManager& InterpolatorsManager::operator=(const InterpolatorsManager& other) {
    if (this != &other)
        *m_impl = *other.m_impl;
    return *this;
}
InterpolatorsManager::~InterpolatorsManager() {
    delete m_impl;
}

void InterpolatorsManager::set_data(const InterpolatorsData& data) {
    m_impl->data = data;
    const std::pair<float, float> range = data.time_range();
    m_impl->start_time = range.first;
    m_impl->end_time = range.second;
    // The clock does not start at the first point. With points from time 2 to 5 the first point's
    // value is held until 2, and the motion ends after 5.
    m_impl->time = 0;
    m_impl->build_keys();
    m_impl->evaluate();
}

void InterpolatorsManager::restart() {
    m_impl->time = 0;
    m_impl->evaluate();
}

void InterpolatorsManager::update(float dt) {
    ProfileScope scope("InterpolatorsManager::update");
    m_impl->time += dt;
    // The clock runs on past the end, but nothing is evaluated there. With an end of 1, a step
    // from 0.9 to 1.2 keeps the values of 0.9, while a step to exactly 1 still reaches the last
    // point.
    if (m_impl->end_time >= m_impl->time)
        m_impl->evaluate();
}

bool InterpolatorsManager::is_finished() const {
    // The first test makes empty data finished whatever the clock says. A clock exactly at the end
    // is not finished yet, in step with update().
    return m_impl->end_time < m_impl->start_time || m_impl->end_time < m_impl->time;
}

bool InterpolatorsManager::has_no_keys() const {
    return m_impl->position_curve.key_count() == 0;
}
bool InterpolatorsManager::has_no_angle_keys() const {
    return m_impl->angle_curve.key_count() == 0;
}
bool InterpolatorsManager::has_no_alpha_keys() const {
    return m_impl->alpha_curve.key_count() == 0;
}

const math::Vector2<float>& InterpolatorsManager::position() const {
    return m_impl->position;
}
float InterpolatorsManager::angle() const {
    return m_impl->angle;
}
float InterpolatorsManager::alpha() const {
    return m_impl->alpha;
}
float InterpolatorsManager::time() const {
    return m_impl->time;
}
const InterpolatorsData& InterpolatorsManager::data() const {
    return m_impl->data;
}

void InterpolatorsManager::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    write_interpolators_data(out, m_impl->data);
    // The current values are stored because they cannot always be had from the curves and the
    // clock: past the end they belong to an earlier time.
    io::write_pod4(out, m_impl->position.x);
    io::write_pod4(out, m_impl->position.y);
    io::write_pod4(out, m_impl->angle);
    io::write_pod4(out, m_impl->alpha);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, m_impl->start_time);
    io::write_pod4(out, m_impl->end_time);
    io::write_pod4(out, m_impl->time);
}

void InterpolatorsManager::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_interpolators_data(in, m_impl->data);
    io::read_pod4(in, m_impl->position.x);
    io::read_pod4(in, m_impl->position.y);
    io::read_pod4(in, m_impl->angle);
    io::read_pod4(in, m_impl->alpha);
    // Steps over the zero byte that write() puts between the values and the times; without it
    // every field after it would be read one byte off.
    std::uint8_t unused = 0;
    io::read_pod1(in, unused);
    io::read_pod4(in, m_impl->start_time);
    io::read_pod4(in, m_impl->end_time);
    io::read_pod4(in, m_impl->time);
    // Nothing is evaluated afterwards, as that would replace the stored values with those of the
    // curves at the stored time.
    m_impl->build_keys();
}

} // namespace tarvo::g
