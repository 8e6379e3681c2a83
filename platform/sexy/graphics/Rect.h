/*
 * Holds an axis-aligned rectangle as corner and size and derives overlap, union and growth from it
 * as new values. A negative size is not normalised: IsEmpty reports it, and the other methods
 * calculate with it as it stands.
 */
#pragma once
// The framework's rectangle: a corner and a size; the right and bottom edges are exclusive.
#include <algorithm>

namespace Sexy {

template <typename T> struct TRect {
    TRect() = default;
    TRect(T x, T y, T width, T height) : m_x(x), m_y(y), m_width(width), m_height(height) {}

    bool IsEmpty() const { return m_width <= 0 || m_height <= 0; }

    bool Contains(T x, T y) const {
        return x >= m_x && x < m_x + m_width && y >= m_y && y < m_y + m_height;
    }

    // Strict comparisons: rectangles that only share an edge do not intersect, so (0, 0, 10, 10)
    // and (10, 0, 5, 5) give false.
    bool Intersects(const TRect& o) const {
        return o.m_x + o.m_width > m_x && o.m_y + o.m_height > m_y && o.m_x < m_x + m_width &&
               o.m_y < m_y + m_height;
    }

    // The common part; an empty overlap gives a rectangle of zero width or height.
    TRect Intersection(const TRect& o) const {
        const T x1 = std::max(m_x, o.m_x);
        const T y1 = std::max(m_y, o.m_y);
        const T x2 = std::min(m_x + m_width, o.m_x + o.m_width);
        const T y2 = std::min(m_y + m_height, o.m_y + o.m_height);
        // The clamp covers disjoint rectangles: spans 0..10 and 20..30 give x1 = 20, x2 = 10 and
        // width 0, not -10.
        return TRect(x1, y1, std::max<T>(x2 - x1, 0), std::max<T>(y2 - y1, 0));
    }

    // Empty operands still count: a default rectangle joined with (5, 5, 2, 2) gives (0, 0, 7, 7).
    TRect Union(const TRect& o) const {
        const T x1 = std::min(m_x, o.m_x);
        const T y1 = std::min(m_y, o.m_y);
        const T x2 = std::max(m_x + m_width, o.m_x + o.m_width);
        const T y2 = std::max(m_y + m_height, o.m_y + o.m_height);
        return TRect(x1, y1, x2 - x1, y2 - y1);
    }

    TRect Inflate(T dx, T dy) const {
        return TRect(m_x - dx, m_y - dy, m_width + 2 * dx, m_height + 2 * dy);
    }

    bool operator==(const TRect& o) const {
        return m_x == o.m_x && m_y == o.m_y && m_width == o.m_width && m_height == o.m_height;
    }
    bool operator!=(const TRect& o) const { return !(*this == o); }

    T m_x = 0;
    T m_y = 0;
    T m_width = 0;
    T m_height = 0;
};

using Rect = TRect<int>;
using FRect = TRect<double>;

} // namespace Sexy
