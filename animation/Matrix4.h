#pragma once
// 4x4 matrices stored row by row. Points are row vectors (p x M): the translation lies in the
// fourth row, and in a product A x B the transformation A applies first.
#include "animation/Quaternion.h"
#include "base/util/Math.h"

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

// The inverse through an LU decomposition (Crout's method, implicit row scaling, partial
// pivoting). A singular matrix gives whatever the decomposition yields; nothing reports it.
Matrix4<float> inverse(const Matrix4<float>& matrix);

} // namespace tarvo::math
