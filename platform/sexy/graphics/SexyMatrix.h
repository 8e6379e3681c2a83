#pragma once
// The framework's 2D vector, 3x3 matrix and 2D transform, and the 4x4 matrix the display's
// triangle drawing takes.
//
// A 3x3 matrix maps column vectors: x' = m00 x + m01 y + m02, y' = m10 x + m11 y + m12.
// Each step of a SexyTransform2D applies after the steps before it.

namespace Sexy {

struct SexyVector2 {
    SexyVector2() = default;
    SexyVector2(float x, float y) : x(x), y(y) {}
    SexyVector2 operator+(const SexyVector2& o) const { return {x + o.x, y + o.y}; }
    SexyVector2 operator-(const SexyVector2& o) const { return {x - o.x, y - o.y}; }
    SexyVector2 operator*(float s) const { return {x * s, y * s}; }
    float Dot(const SexyVector2& o) const { return x * o.x + y * o.y; }

    float x = 0;
    float y = 0;
};

class SexyMatrix3 {
public:
    SexyMatrix3() = default; // zero
    void ZeroMatrix();
    void LoadIdentity();

    SexyMatrix3 operator*(const SexyMatrix3& o) const;
    SexyVector2 operator*(const SexyVector2& v) const;
    const SexyMatrix3& operator*=(const SexyMatrix3& o);

    // The inverse, or false when the matrix is singular.
    bool Inverse(SexyMatrix3* out) const;

    float m00 = 0, m01 = 0, m02 = 0;
    float m10 = 0, m11 = 0, m12 = 0;
    float m20 = 0, m21 = 0, m22 = 0;
};

class SexyTransform2D : public SexyMatrix3 {
public:
    SexyTransform2D(); // identity
    explicit SexyTransform2D(bool loadIdentity);
    explicit SexyTransform2D(const SexyMatrix3& m) : SexyMatrix3(m) {}

    void Translate(float tx, float ty);
    // Angle in radians: x' = x cos a + y sin a, y' = -x sin a + y cos a (counter-clockwise on a
    // screen whose y grows downwards).
    void RotateRad(float rot);
    void RotateDeg(float rot);
    void Scale(float sx, float sy);
};

// The 4x4 matrix of the display's triangle drawing: 16 floats row by row, points as row
// vectors (translation in m[3][0], m[3][1], m[3][2]), the layout of D3DMATRIX.
struct SexyMatrix4 {
    float m[4][4] = {};
};

} // namespace Sexy
