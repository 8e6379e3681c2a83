#pragma once
// Plain geometry value types and scalar helpers. Integer arithmetic wraps in 32 bits, as the
// original's did, without the undefined behaviour of signed overflow.
#include <cmath>
#include <cstdint>

namespace tarvo::math {

template <class T> struct Point2 {
    T x{};
    T y{};
    Point2() = default;
    Point2(T x_, T y_) : x(x_), y(y_) {}
};
using Point2I = Point2<int>;
using Point2F = Point2<float>;

template <class T> struct Vector2 {
    T x{};
    T y{};
    Vector2() = default;
    Vector2(T x_, T y_) : x(x_), y(y_) {}
};
using Vector2F = Vector2<float>;

template <class T> struct Vector3 {
    T x{};
    T y{};
    T z{};
    Vector3() = default;
    Vector3(T x_, T y_, T z_) : x(x_), y(y_), z(z_) {}
};
using Vector3F = Vector3<float>;

template <class T> struct Dimensions2 {
    T width{};
    T height{};
    Dimensions2() = default;
    Dimensions2(T width_, T height_) : width(width_), height(height_) {}
};
using Dimensions2I = Dimensions2<int>;

// Right and bottom are exclusive.
struct RectI {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    // Rounded toward zero.
    Point2<int> center() const {
        return {static_cast<int>((std::int64_t(left) + right) / 2),
                static_cast<int>((std::int64_t(top) + bottom) / 2)};
    }
};

// Two corners of a rectangle; also a segment from (x0, y0) to (x1, y1).
struct Rect {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;

    Rect() = default;
    Rect(float a, float b, float c, float d) : x0(a), y0(b), x1(c), y1(d) {}
    static Rect from_ints(int a, int b, int c, int d) {
        return Rect(float(a), float(b), float(c), float(d));
    }
    // (x, y, width, height) to corners.
    static Rect from_xywh(int x, int y, int width, int height) {
        return from_ints(x, y, x + width, y + height);
    }

    Point2<float> size() const { return {x1 - x0, y1 - y0}; }
    float length_sq() const { return (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0); }
    float length() const { return std::sqrt(length_sq()); }
    // Every corner coordinate moved to c + k (coordinate - c), per axis.
    void scale_about(float k, const Point2<float>& c) {
        x0 = c.x + k * (x0 - c.x);
        x1 = c.x + k * (x1 - c.x);
        y0 = c.y + k * (y0 - c.y);
        y1 = c.y + k * (y1 - c.y);
    }
};

struct BoxF {
    float min_x = 0;
    float min_y = 0;
    float max_x = 0;
    float max_y = 0;
};

template <class T> bool operator==(const Point2<T>& a, const Point2<T>& b) {
    return a.x == b.x && a.y == b.y;
}
template <class T> bool operator!=(const Point2<T>& a, const Point2<T>& b) {
    return !(a == b);
}

// Integer division rounds toward zero: (-7, 7) / 2 is (-3, 3).
inline Point2<int> operator/(const Point2<int>& p, int n) {
    return {p.x / n, p.y / n};
}

namespace detail {
inline std::int32_t wrap(std::uint32_t n) {
    return static_cast<std::int32_t>(n);
}
} // namespace detail

inline int sqr(int n) {
    const std::uint32_t u = static_cast<std::uint32_t>(n);
    return detail::wrap(u * u);
}

inline int length_sqr(const Point2<int>& p) {
    return detail::wrap(static_cast<std::uint32_t>(sqr(p.x)) +
                        static_cast<std::uint32_t>(sqr(p.y)));
}

// Boxes that only touch do not intersect.
inline bool boxes_intersect(const RectI& a, const RectI& b) {
    return b.left < a.right && b.right > a.left && b.top < a.bottom && b.bottom > a.top;
}

inline float ceil(float v) {
    return std::ceil(v);
}
inline float floor(float v) {
    return std::floor(v);
}
inline int abs(int n) {
    return n < 0 ? detail::wrap(0u - static_cast<std::uint32_t>(n)) : n;
}
inline float abs(float v) {
    return std::fabs(v);
}
inline float sign(float v) {
    return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f;
}
// On a tie both answer the second argument.
inline float max(const float& a, const float& b) {
    return b < a ? a : b;
}
inline float min(const float& a, const float& b) {
    return b <= a ? b : a;
}

} // namespace tarvo::math
