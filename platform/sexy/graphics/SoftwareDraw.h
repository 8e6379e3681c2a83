#pragma once
// The software pixel pipeline behind MemoryImage's drawing operations.
//
// A source texel is multiplied channel by channel by the drawing colour, then combined with
// the destination by the draw mode:
//   0 normal:   "over" with the source alpha (an opaque destination gets the display's
//               source alpha / inverse source alpha blend; a transparent one takes the source);
//   1 additive: colour += source colour x source alpha, alpha += source alpha (both capped);
//   2 multiply: colour = destination colour x source colour, as the display's zero /
//               source colour blend; the destination alpha stays.
// Blits sample pixels at their centres (x + 0.5, y + 0.5); all arithmetic is exact integer or
// IEEE double or float (bilinear sums, in SSE2 lanes), so the same call gives the same pixels
// on every x86-64 machine.
#include "platform/sexy/graphics/Point.h"
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <cstdint>

namespace Sexy::soft {

enum DrawMode { mode_normal = 0, mode_additive = 1, mode_multiply = 2 };

// Pixels to draw into; clip lies inside (0, 0, width, height).
struct Target {
    std::uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    Rect clip;
};

// Pixels to draw from: the buffer holds rows of stride pixels; only area may be read.
// opaque: every texel has alpha 255. premultiplied: the same texels (same layout) with each
// colour multiplied by alpha (premultiply), or null; plain blits and nearest stretches read it
// in place of bits.
struct Texture {
    const std::uint32_t* bits = nullptr;
    int stride = 0;
    Rect area;
    bool opaque = false;
    const std::uint32_t* premultiplied = nullptr;
};

// x' = a x + b y + c, y' = d x + e y + f.
struct Affine {
    double a = 1, b = 0, c = 0;
    double d = 0, e = 1, f = 0;

    static Affine translation(double x, double y) { return {1, 0, x, 0, 1, y}; }
    static Affine scaling(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
    // x' = x cos r + y sin r, y' = -x sin r + y cos r.
    static Affine rotation(double rot);
    // This transform applied after first.
    Affine after(const Affine& first) const;
};

std::uint32_t modulate(std::uint32_t texel, std::uint32_t color);
// Each colour times alpha, rounded (alpha stays).
std::uint32_t premultiply(std::uint32_t texel);
void blend(std::uint32_t& dst, std::uint32_t src, int mode);

void fill_rect(const Target& target, const Rect& rect, std::uint32_t color, int mode);
void clear_rect(const Target& target, const Rect& rect);

// Draws src (inside texture.area) with its corner at (x, y), pixel for pixel; mirror flips it
// left to right.
void blit(const Target& target, const Texture& texture, int x, int y, const Rect& src,
          std::uint32_t color, int mode, bool mirror);

// Draws src through to_target, which maps points of the source rectangle (origin at its
// corner, in texels) into the target. bilinear: linear filtering inside src, else nearest.
void blit_transformed(const Target& target, const Texture& texture, const Rect& src,
                      const Affine& to_target, std::uint32_t color, int mode, bool bilinear);

// Screen-space triangles (three vertices each) moved by (tx, ty), u and v from 0 to 1 across
// texture.area. Pixel centres lie where the display puts them, on whole coordinates, so that a
// quad whose corners are shifted by half a pixel (as the game's transformed drawing shifts
// them) maps texels onto pixels exactly; vertices of different rhw interpolate in
// perspective. A vertex colour of 0 takes color. The mask's alpha (at the
// mask coordinates) multiplies the alpha drawn. cull_ccw drops triangles that run counter-clockwise
// on screen.
void draw_triangles(const Target& target, const Texture& texture, const TriangleVertex* vertices,
                    int numTriangles, float tx, float ty, std::uint32_t color, int mode,
                    bool bilinear, const Texture* mask, bool cull_ccw);

// Where model-space triangles go: positions, as row vectors, through one matrix into the
// display's clip space (-w <= x, y <= w, 0 <= z <= w), then onto the viewport, given in target
// pixels; the two texture coordinate pairs through their matrices, entering as (u, v, 1, 0).
struct Projection {
    double position[4][4] = {};
    double texture[2][4][4] = {};
    Rect viewport;
};

// Model-space triangles (three vertices each) through the projection, interpolated in
// perspective; texture coordinates beyond 0..1 repeat the texture. Otherwise as
// draw_triangles.
void draw_triangles_3d(const Target& target, const Texture& texture, const TriangleVertex* vertices,
                       int numTriangles, const Projection& projection, std::uint32_t color,
                       int mode, bool bilinear, const Texture* mask, bool cull_ccw);

// Fills the polygon (even-odd rule) moved by (tx, ty).
void fill_polygon(const Target& target, const Point* vertices, int numVertices, int tx, int ty,
                  std::uint32_t color, int mode);

// Lights every pixel from the rounded start to the rounded end, both included.
void draw_line(const Target& target, double startX, double startY, double endX, double endY,
               std::uint32_t color, int mode);

} // namespace Sexy::soft
