#pragma once
// The display layer's textured-triangle vertex, 36 bytes; three consecutive vertices make a
// triangle. u and v run from 0 to 1 across the texture image; the mask pair addresses the
// graphics object's second texture. A colour of 0 means: draw with the call's colour.
#include <cstdint>

namespace Sexy {

struct TriangleVertex {
    TriangleVertex() = default;
    TriangleVertex(float x, float y, float u, float v, std::uint32_t color = 0)
        : x(x), y(y), u(u), v(v), color(color) {}

    float x = 0;
    float y = 0;
    float z = 0;
    float rhw = 1.0f;
    float u = 0;
    float v = 0;
    float mask_u = 0;
    float mask_v = 0;
    std::uint32_t color = 0; // ARGB
};
static_assert(sizeof(TriangleVertex) == 36, "the display copies vertices field by field");

// The framework's shorter name for the same vertex.
using TriVertex = TriangleVertex;

} // namespace Sexy
