/*
 * Moves a flier along a cubic curve by distance flown rather than by time. An update turns speed
 * and dt into pixels, adds them to m_travelled and looks the position up in m_curve, whose key
 * times are lengths. A new chain is built from the current position, random points of the area and
 * the final point if one is set. That happens when the curve has no keys, when a wandering chain
 * would end within the step, and at once in fly_to. The area setters only clear the curve, which
 * leaves the building to the next update.
 */
#include "Gui/scene/effects/RandomFlightPath.h"

#include "platform/os/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tarvo::game::gui {

namespace {

using V2 = math::Vector2<float>;
using P2 = math::Point2<float>;

float distance(const V2& a, const V2& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

V2 to_vector(const P2& p) {
    return {p.x, p.y};
}

// The unit axis from a to b and its length; a zero axis for a side of no length.
struct Axis {
    Axis(const P2& a, const P2& b) : length(std::hypot(b.x - a.x, b.y - a.y)) {
        if (length > 0) {
            x = (b.x - a.x) / length;
            y = (b.y - a.y) / length;
        }
    }
    // How far a box of the size reaches back along the axis from its centre.
    float margin(const P2& size) const {
        // Half the box's extent along the axis: a 40 by 20 box gives 20 on the axis (1, 0), and 12
        // + 8 = 20 on (0.6, 0.8). A zero axis gives 0.
        float m = 0;
        for (const float sx : {-0.5f, 0.5f})
            for (const float sy : {-0.5f, 0.5f})
                m = std::max(m, -(sx * size.x * x + sy * size.y * y));
        return m;
    }
    // From the margin to the length less the margin; the middle when they cross.
    float place(float margin, float r) const {
        // With length 100 and margin 20, r moves s from 20 to 80. With length 30 the margins
        // cross, so s is 15 and the span left for r is 0.
        float s = length < 2 * margin ? length / 2 : margin;
        s += r * ((length - s) - s);
        return s;
    }

    float length;
    float x = 0;
    float y = 0;
};

} // namespace

void RandomArea::set_area(const P2& a, const P2& b, const P2& c) {
    corner_a = a;
    corner_b = b;
    corner_c = c;
    corner_d = {a.x + c.x - b.x, a.y + c.y - b.y};
    empty = false;
}

void RandomArea::set_area_rect(const math::Rect& rect) {
    set_area({rect.x0, rect.y0}, {rect.x1, rect.y0}, {rect.x1, rect.y1});
}

P2 RandomArea::random_point(const P2& size) const {
    if (empty)
        return {};
    const Axis u(corner_a, corner_b);
    const Axis v(corner_a, corner_d);
    const float r1 = os::random_unit();
    const float r2 = os::random_unit();
    const float s = u.place(u.margin(size), r2);
    const float t = v.place(v.margin(size), r1);
    return {corner_a.x + u.x * s + v.x * t, corner_a.y + u.y * s + v.y * t};
}

RandomFlightPath::RandomFlightPath(float step_time) : m_step_time(step_time) {}

void RandomFlightPath::set_area(const P2& a, const P2& b, const P2& c) {
    m_area.set_area(a, b, c);
    m_curve.clear();
}

void RandomFlightPath::set_area_rect(const math::Rect& rect) {
    m_area.set_area_rect(rect);
    m_curve.clear();
}

void RandomFlightPath::set_position(const P2& point) {
    // A chain in flight is not bent: an update that stays on it overwrites this point. It counts
    // when a rebuild comes first, as after set_area or in fly_to.
    m_position = point;
}

void RandomFlightPath::set_speed(float speed) {
    m_speed = speed;
}

void RandomFlightPath::set_speed_and_points(float speed, unsigned points_num) {
    m_speed = speed;
    m_points_num = points_num;
}

float RandomFlightPath::chain_length() const {
    return m_curve.key_count() ? m_curve.key_time(m_curve.key_count() - 1) : 0.0f;
}

g::CubicInterpolator<V2> length_timed_curve(const std::vector<V2>& points, float min_step) {
    g::CubicInterpolator<V2> curve;
    if (points.empty())
        return curve;
    // Through the points, timed by the chords.
    g::CubicInterpolator<V2> chords;
    std::vector<float> times{0.0f};
    for (std::size_t i = 1; i < points.size(); ++i)
        times.push_back(times.back() + distance(points[i - 1], points[i]));
    for (std::size_t i = 0; i < points.size(); ++i)
        chords.add_key(points[i], times[i]);

    // Re-time by the length along the curve, with no more than 100000 samples for the chain.
    const float step = std::max(min_step, (times.back() - times.front()) / 100000);
    curve.add_key(points[0], times[0]);
    float length = times[0];
    for (std::size_t j = 1; j < points.size(); ++j) {
        V2 last = points[j - 1];
        float sum = 0;
        if (step > 0) {
            // A segment timed 0 to 10 with step 4 is sampled at 4 and 8, and the piece from 8 to
            // the end point is added after the loop. A segment no longer than the step counts as
            // its straight chord.
            for (std::uint32_t k = 1;; ++k) {
                const float t = times[j - 1] + float(k) * step;
                if (!(t < times[j]))
                    break;
                const V2 sample = chords.value(t);
                sum += distance(last, sample);
                last = sample;
            }
        }
        sum += distance(last, points[j]);
        length += sum;
        curve.add_key(points[j], length);
    }
    return curve;
}

void RandomFlightPath::rebuild() {
    m_travelled = 0;
    std::vector<V2> points{to_vector(m_position)};
    const unsigned count = std::max(m_points_num, 1u);
    // With m_points_num 3 two points follow the current position. With 0 or 1 none does, so the
    // chain has length 0 and the flier stays where it is.
    for (unsigned i = 1; i < count; ++i)
        points.push_back(m_has_end && i + 1 == count ? to_vector(m_end)
                                                     : to_vector(m_area.random_point({})));
    // A quarter of one step's flight per sample.
    m_curve = length_timed_curve(points, m_step_time * m_speed * 0.25f);
}

void RandomFlightPath::update(float dt) {
    if (!m_curve.key_count())
        rebuild();
    const float flight = m_speed * dt;
    // At 98 of a chain of 100 a flight of 5 would pass the end, so a new chain starts from the
    // position at 98 and the whole 5 is flown on it.
    if (chain_length() <= m_travelled + flight && !m_final)
        rebuild();
    m_travelled += flight;
    // Past the end of the last chain the position is left as it was.
    if (chain_length() > m_travelled) {
        const V2 at = m_curve.value(m_travelled);
        m_position = {at.x, at.y};
    }
}

void RandomFlightPath::fly_to(const P2& point) {
    m_has_end = true;
    m_end = point;
    m_points_num = 2;
    rebuild();
    m_final = true;
}

bool RandomFlightPath::is_finished() const {
    if (!m_final)
        return false;
    // Flying to the point where the flier already is gives a chain of length 0, which is finished
    // at once.
    return !m_curve.key_count() || chain_length() <= m_travelled;
}

} // namespace tarvo::game::gui
