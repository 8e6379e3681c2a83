#pragma once
// Wandering on smooth random curves: a chain of random points of an area joined by a cubic
// curve timed by its length, so that the flier keeps a steady speed in pixels per second. At
// the end of a chain the next one starts where the flier is, unless it was told to fly to a
// final point. The fairy and the cursor a foul carries away fly so; the HUD's coin area and
// the ghost of fouls draw their random points from the same area.
#include "animation/CubicInterpolator.h"
#include "base/util/Math.h"

#include <vector>

namespace tarvo::game::gui {

// A parallelogram: corner_b is shared by the sides towards corner_a and corner_c.
struct RandomArea {
    // corner_d = a + c - b.
    void set_area(const math::Point2<float>& a, const math::Point2<float>& b,
                  const math::Point2<float>& c);
    // (left, top), (right, top), (right, bottom).
    void set_area_rect(const math::Rect& rect);
    // Uniform over the area less a margin of half the size on each side, measured along the
    // area's axes; the middle of an axis too short for the margin. (0, 0) for an empty area.
    math::Point2<float> random_point(const math::Point2<float>& size) const;

    bool empty = true;
    math::Point2<float> corner_a;
    math::Point2<float> corner_b;
    math::Point2<float> corner_c;
    math::Point2<float> corner_d;
};

// A cubic curve through the points whose key times are the lengths along it: the curve through
// them timed by their chords, sampled every step (at least a 100000th of the chain) and summed.
g::CubicInterpolator<math::Vector2<float>>
length_timed_curve(const std::vector<math::Vector2<float>>& points, float min_step);

class RandomFlightPath {
public:
    // The application's update step, in seconds: the sampling of a new chain is finer than
    // one step's flight.
    explicit RandomFlightPath(float step_time);

    // These start the next update on a new chain.
    void set_area(const math::Point2<float>& a, const math::Point2<float>& b,
                  const math::Point2<float>& c);
    void set_area_rect(const math::Rect& rect);
    const RandomArea& area() const { return m_area; }

    // Where the next chain starts.
    void set_position(const math::Point2<float>& point);
    // Pixels per second; takes effect at once.
    void set_speed(float speed);
    void set_speed_and_points(float speed, unsigned points_num);
    void update(float dt);
    const math::Point2<float>& position() const { return m_position; }
    // A last two-point chain from the current position to the point, then the flier stops.
    void fly_to(const math::Point2<float>& point);
    // Once the last chain has been flown.
    bool is_finished() const;

    float speed() const { return m_speed; }
    unsigned points_num() const { return m_points_num; }
    // Along the current chain, and its length.
    float travelled() const { return m_travelled; }
    float chain_length() const;

private:
    void rebuild();

    RandomArea m_area;
    float m_speed = 1.0f;
    unsigned m_points_num = 2;
    float m_step_time;
    bool m_final = false;
    // Key times are lengths along the curve, in pixels.
    g::CubicInterpolator<math::Vector2<float>> m_curve;
    float m_travelled = 0;
    math::Point2<float> m_position;
    bool m_has_end = false;
    math::Point2<float> m_end;
};

} // namespace tarvo::game::gui
