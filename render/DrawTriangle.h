#pragma once
// One textured triangle rasterised in software into a memory image.
#include "platform/sexy/graphics/TriangleVertex.h"

namespace Sexy {
class Image;
}

namespace tarvo::popcap {

// Vertices: screen position x, y and texture coordinates u, v in 0 to 1 across source.
void draw_triangle(Sexy::Image* target, Sexy::Image* source,
                   const Sexy::TriangleVertex vertices[3]);

} // namespace tarvo::popcap
