#pragma once
// 4x4 matrices stored row by row. Points are row vectors (p x M): the translation lies in the
// fourth row, and in a product A x B the transformation A applies first.
#include "animation/Quaternion.h"
#include "base/util/Math.h"

#include <cstdint>

namespace tarvo::math {

template <class T> struct Matrix4 {
    T m[4][4]{};

    static Matrix4 identity() {
        Matrix4 r;
        for (int i = 0; i < 4; ++i)
            r.m[i][i] = T(1);
        return r;
    }
    T* operator[](int row) { return m[row]; }
    const T* operator[](int row) const { return m[row]; }
};
using Matrix4F = Matrix4<float>;

template <class T> Matrix4<T> operator*(const Matrix4<T>& a, const Matrix4<T>& b) {
    Matrix4<T> r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            T sum{};
            for (int k = 0; k < 4; ++k)
                sum += a.m[row][k] * b.m[k][col];
            r.m[row][col] = sum;
        }
    return r;
}

template <class T> bool operator==(const Matrix4<T>& a, const Matrix4<T>& b) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            if (a.m[row][col] != b.m[row][col])
                return false;
    return true;
}

// (x, y, z, 1) x M, keeping x, y and z.
template <class T> Vector3<T> transform_point(const Vector3<T>& p, const Matrix4<T>& m) {
    return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
            p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
            p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

inline Matrix4<float> scaling_matrix(const Vector3<float>& s) {
    Matrix4<float> r = Matrix4<float>::identity();
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

inline Matrix4<float> translation_matrix(const Vector3<float>& p) {
    Matrix4<float> r = Matrix4<float>::identity();
    r.m[3][0] = p.x;
    r.m[3][1] = p.y;
    r.m[3][2] = p.z;
    return r;
}

// The rotation of q as it stands: a quaternion whose length is not 1 gives no pure rotation.
inline Matrix4<float> rotation_matrix(const Quaternion<float>& q) {
    Matrix4<float> r = Matrix4<float>::identity();
    r.m[0][0] = 1 - 2 * (q.y * q.y + q.z * q.z);
    r.m[0][1] = 2 * (q.x * q.y - q.z * q.w);
    r.m[0][2] = 2 * (q.x * q.z + q.y * q.w);
    r.m[1][0] = 2 * (q.x * q.y + q.z * q.w);
    r.m[1][1] = 1 - 2 * (q.x * q.x + q.z * q.z);
    r.m[1][2] = 2 * (q.y * q.z - q.x * q.w);
    r.m[2][0] = 2 * (q.x * q.z - q.y * q.w);
    r.m[2][1] = 2 * (q.y * q.z + q.x * q.w);
    r.m[2][2] = 1 - 2 * (q.x * q.x + q.y * q.y);
    return r;
}

inline Quaternion<float> normalized(const Quaternion<float>& q) {
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

template <class T> struct Vector4 {
    T x{};
    T y{};
    T z{};
    T w{};
    Vector4() = default;
    Vector4(T x_, T y_, T z_, T w_) : x(x_), y(y_), z(z_), w(w_) {}
};
using Vector4F = Vector4<float>;

// (x, y, z, w) x M, all four components.
template <class T> Vector4<T> operator*(const Vector4<T>& p, const Matrix4<T>& m) {
    Vector4<T> r;
    r.x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + p.w * m.m[3][0];
    r.y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + p.w * m.m[3][1];
    r.z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + p.w * m.m[3][2];
    r.w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + p.w * m.m[3][3];
    return r;
}

template <class T> Matrix4<T>& operator*=(Matrix4<T>& a, const Matrix4<T>& b) {
    a = a * b;
    return a;
}

inline Matrix4<float> scaling_matrix(float x, float y, float z) {
    return scaling_matrix(Vector3<float>(x, y, z));
}
// M x diag(v.x, v.y, v.z, 1): column c of M times v[c].
inline Matrix4<float> scaled(Matrix4<float> m, const Vector3<float>& v) {
    for (int row = 0; row < 4; ++row) {
        m.m[row][0] *= v.x;
        m.m[row][1] *= v.y;
        m.m[row][2] *= v.z;
    }
    return m;
}
// M x T(v) and T(v) x M.
inline Matrix4<float> translated(const Matrix4<float>& m, const Vector3<float>& v) {
    return m * translation_matrix(v);
}
inline Matrix4<float> pre_translated(const Vector3<float>& v, const Matrix4<float>& m) {
    return translation_matrix(v) * m;
}

inline float dot(const Vector3<float>& a, const Vector3<float>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3<float> cross(const Vector3<float>& a, const Vector3<float>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline Vector3<float> operator-(const Vector3<float>& a, const Vector3<float>& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
// In place; a zero vector divides by zero, as it always did.
inline void normalize(Vector3<float>& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    v.x /= length;
    v.y /= length;
    v.z /= length;
}
inline Vector3<float> normalized(Vector3<float> v) {
    normalize(v);
    return v;
}
// Some unit vector at right angles to v; (0, 0, 0) for the zero vector.
Vector3<float> perpendicular(const Vector3<float>& v);

// Left-handed view matrices looking along +z.
Matrix4<float> look_at_direction(const Vector3<float>& eye, const Vector3<float>& direction,
                                 Vector3<float> up);
Matrix4<float> look_at(const Vector3<float>& eye, const Vector3<float>& target,
                       const Vector3<float>& up);
// fov: the horizontal field of view in radians; aspect: width / height.
Matrix4<float> perspective_fov(float near_distance, float far_distance, float fov, float aspect);
Matrix4<float> orthographic(float near_distance, float far_distance, float width, float height);
// Maps -1..1 to x..x + width and y..y + height (no flip) and 0..1 to zmin..zmax.
Matrix4<float> viewport(float x, float y, float width, float height, float zmin, float zmax);

// The smallest power of two at or above n (n > 0).
std::uint32_t next_power_of_two(std::uint32_t n);

// The inverse through an LU decomposition (Crout's method, implicit row scaling, partial
// pivoting). A singular matrix gives whatever the decomposition yields; nothing reports it.
Matrix4<float> inverse(const Matrix4<float>& matrix);

} // namespace tarvo::math
