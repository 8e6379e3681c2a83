/*
 * Draws a single textured triangle through a temporary Graphics on the target; a null target or
 * source draws nothing.
 */
#include "render/DrawTriangle.h"

#include "platform/sexy/graphics/Graphics.h"

namespace tarvo::popcap {

void draw_triangle(Sexy::Image* target, Sexy::Image* source,
                   const Sexy::TriangleVertex vertices[3]) {
    if (!target || !source)
        return;
    Sexy::Graphics g(target);
    g.DrawTrianglesTex(source, vertices, 1);
}

} // namespace tarvo::popcap
