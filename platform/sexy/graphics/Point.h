/*
 * A coordinate pair with exact componentwise comparison, sum and difference, in int and double
 * forms; a default-constructed one is (0, 0), and sums and differences leave their operands
 * unchanged.
 */
#pragma once
// The framework's 2D point.

namespace Sexy {

template <typename T> struct TPoint {
    TPoint() = default;
    TPoint(T x, T y) : m_x(x), m_y(y) {}

    bool operator==(const TPoint& o) const { return m_x == o.m_x && m_y == o.m_y; }
    bool operator!=(const TPoint& o) const { return !(*this == o); }
    TPoint operator+(const TPoint& o) const { return {m_x + o.m_x, m_y + o.m_y}; }
    TPoint operator-(const TPoint& o) const { return {m_x - o.m_x, m_y - o.m_y}; }

    T m_x = 0;
    T m_y = 0;
};

using Point = TPoint<int>;
using FPoint = TPoint<double>;

} // namespace Sexy
