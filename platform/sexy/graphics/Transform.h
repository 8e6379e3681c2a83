#pragma once
// The framework's accumulated 2D transform, as the graphics object draws images through it.
#include "platform/sexy/graphics/SexyMatrix.h"

namespace Sexy {

class Transform {
public:
    void Reset() { m_matrix = SexyTransform2D(); }
    void Translate(float tx, float ty) { m_matrix.Translate(tx, ty); }
    void RotateRad(float rot) { m_matrix.RotateRad(rot); }
    void RotateDeg(float rot) { m_matrix.RotateDeg(rot); }
    void Scale(float sx, float sy) { m_matrix.Scale(sx, sy); }

    const SexyTransform2D& GetMatrix() const { return m_matrix; }

private:
    SexyTransform2D m_matrix;
};

} // namespace Sexy
