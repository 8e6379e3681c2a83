#include "render/Box2F.h"

#include "platform/os/Random.h"
#include <cmath>
#include <cstdint>
#include <cstring>

namespace tarvo::popcap {

float fast_inverse_sqrt(float x) {
    std::int32_t i;
    std::memcpy(&i, &x, sizeof i);
    i = 0x5F3759DF - (i >> 1);
    float y;
    std::memcpy(&y, &i, sizeof y);
    return y * (1.5f - 0.4999f * x * y * y);
}

void normalize_fast(math::Vector2<float>& v) {
    const float k = fast_inverse_sqrt(v.x * v.x + v.y * v.y);
    v.x *= k;
    v.y *= k;
}

float vector_angle(const math::Vector2<float>& v) {
    return float(std::atan2(v.y, v.x));
}

float vector_angle(const math::Vector2<float>& v, const math::Vector2<float>& other) {
    math::Vector2<float> a = v;
    math::Vector2<float> b = other;
    normalize_fast(a);
    normalize_fast(b);
    return float(std::acos(a.x * b.x + a.y * b.y));
}

void rotate_vector(math::Vector2<float>& v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float x = v.x * c - v.y * s;
    v.y = v.x * s + v.y * c;
    v.x = x;
}

void Box2F::extend(float x, float y) {
    if (m_empty) {
        m_min_x = m_max_x = x;
        m_min_y = m_max_y = y;
        m_empty = false;
        return;
    }
    m_min_x = std::fmin(m_min_x, x);
    m_min_y = std::fmin(m_min_y, y);
    m_max_x = std::fmax(m_max_x, x);
    m_max_y = std::fmax(m_max_y, y);
}

bool Box2F::contains(float x, float y) const {
    return m_min_x <= x && x < m_max_x && m_min_y <= y && y < m_max_y;
}

bool Box2F::intersects(const Box2F& o) const {
    return std::fabs((m_min_x + m_max_x) - (o.m_min_x + o.m_max_x)) <
               (m_max_x - m_min_x) + (o.m_max_x - o.m_min_x) &&
           std::fabs((m_min_y + m_max_y) - (o.m_min_y + o.m_max_y)) <
               (m_max_y - m_min_y) + (o.m_max_y - o.m_min_y);
}

int random_int(int a, int b) {
    // An empty range would divide by zero (b = a - 1) or by a negative count.
    if (b < a)
        return a;
    return a + os::rand() % (b - a + 1);
}

} // namespace tarvo::popcap
