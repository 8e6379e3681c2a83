#pragma once
// Small float helpers of the drawing utilities: a fast vector normalisation, vector angles and
// rotation, a float box that grows by points, and random numbers over the C library's rand().
#include "base/util/Math.h"
#include "platform/os/Random.h"

namespace tarvo::popcap {

// About 1/sqrt(x), 0.16 percent low (the Newton step uses 0.4999 in place of 0.5).
float fast_inverse_sqrt(float x);
// v times fast_inverse_sqrt(v.v).
void normalize_fast(math::Vector2<float>& v);
// atan2(v.y, v.x).
float vector_angle(const math::Vector2<float>& v);
// The angle between the two vectors (both normalised fast), in radians.
float vector_angle(const math::Vector2<float>& v, const math::Vector2<float>& other);
void rotate_vector(math::Vector2<float>& v, float angle);

class Box2F {
public:
    void extend(float x, float y);
    // Right and bottom edges outside.
    bool contains(float x, float y) const;
    // Boxes that only touch do not intersect.
    bool intersects(const Box2F& other) const;
    bool is_empty() const { return m_empty; }
    void clear() { *this = Box2F(); }

    float m_min_x = 0;
    float m_min_y = 0;
    float m_max_x = 0;
    float m_max_y = 0;
    bool m_empty = true;
};

// The generator's draws, for the particles.
using os::random_range;
using os::random_unit;
// a to b inclusive.
int random_int(int a, int b);

} // namespace tarvo::popcap
