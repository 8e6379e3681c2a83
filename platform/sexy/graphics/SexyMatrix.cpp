/*
 * Builds, combines and inverts 3x3 matrices for 2D drawing. Each transform step makes an
 * elementary matrix and multiplies it onto the left of the current one, so the order of calls
 * matters: Translate(10, 0) then Scale(2, 2) sends x = 1 to 22, the reverse order sends it to 12.
 */
#include "platform/sexy/graphics/SexyMatrix.h"

#include <cmath>

namespace Sexy {

void SexyMatrix3::ZeroMatrix() {
    *this = SexyMatrix3();
}

void SexyMatrix3::LoadIdentity() {
    // Clears the off-diagonal elements, which the next line does not set.
    ZeroMatrix();
    m00 = m11 = m22 = 1;
}

SexyMatrix3 SexyMatrix3::operator*(const SexyMatrix3& o) const {
    SexyMatrix3 r;
    r.m00 = m00 * o.m00 + m01 * o.m10 + m02 * o.m20;
    r.m01 = m00 * o.m01 + m01 * o.m11 + m02 * o.m21;
    r.m02 = m00 * o.m02 + m01 * o.m12 + m02 * o.m22;
    r.m10 = m10 * o.m00 + m11 * o.m10 + m12 * o.m20;
    r.m11 = m10 * o.m01 + m11 * o.m11 + m12 * o.m21;
    r.m12 = m10 * o.m02 + m11 * o.m12 + m12 * o.m22;
    r.m20 = m20 * o.m00 + m21 * o.m10 + m22 * o.m20;
    r.m21 = m20 * o.m01 + m21 * o.m11 + m22 * o.m21;
    r.m22 = m20 * o.m02 + m21 * o.m12 + m22 * o.m22;
    return r;
}

// Treats v as (x, y, 1). The bottom row is not read and nothing is divided by a third coordinate,
// so perspective has no effect here.
SexyVector2 SexyMatrix3::operator*(const SexyVector2& v) const {
    return {m00 * v.x + m01 * v.y + m02, m10 * v.x + m11 * v.y + m12};
}

// The product is finished in a temporary before it is assigned, so a matrix may be multiplied by
// itself.
const SexyMatrix3& SexyMatrix3::operator*=(const SexyMatrix3& o) {
    return *this = *this * o;
}

// Adjugate over determinant, worked in double. The elements are copied first, so out may be this
// matrix; on false, out is left untouched.
bool SexyMatrix3::Inverse(SexyMatrix3* out) const {
    const double a = m00, b = m01, c = m02, d = m10, e = m11, f = m12, g = m20, h = m21, i = m22;
    const double A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    const double det = a * A + b * B + c * C;
    if (det == 0 || !std::isfinite(det))
        return false;
    const double k = 1.0 / det;
    out->m00 = static_cast<float>(A * k);
    out->m01 = static_cast<float>(-(b * i - c * h) * k);
    out->m02 = static_cast<float>((b * f - c * e) * k);
    out->m10 = static_cast<float>(B * k);
    out->m11 = static_cast<float>((a * i - c * g) * k);
    out->m12 = static_cast<float>(-(a * f - c * d) * k);
    out->m20 = static_cast<float>(C * k);
    out->m21 = static_cast<float>(-(a * h - b * g) * k);
    out->m22 = static_cast<float>((a * e - b * d) * k);
    return true;
}

SexyTransform2D::SexyTransform2D() {
    LoadIdentity();
}

// With false the matrix stays all zero from its member initialisers.
SexyTransform2D::SexyTransform2D(bool loadIdentity) {
    if (loadIdentity)
        LoadIdentity();
}

void SexyTransform2D::Translate(float tx, float ty) {
    SexyMatrix3 t;
    t.LoadIdentity();
    t.m02 = tx;
    t.m12 = ty;
    *this = SexyTransform2D(t * *this);
}

void SexyTransform2D::RotateRad(float rot) {
    const float c = std::cos(rot);
    const float s = std::sin(rot);
    SexyMatrix3 r;
    r.LoadIdentity();
    r.m00 = c;
    r.m01 = s;
    r.m10 = -s;
    r.m11 = c;
    *this = SexyTransform2D(r * *this);
}

void SexyTransform2D::RotateDeg(float rot) {
    RotateRad(static_cast<float>(rot * 3.14159265358979323846 / 180.0));
}

void SexyTransform2D::Scale(float sx, float sy) {
    SexyMatrix3 s;
    s.LoadIdentity();
    s.m00 = sx;
    s.m11 = sy;
    *this = SexyTransform2D(s * *this);
}

} // namespace Sexy
