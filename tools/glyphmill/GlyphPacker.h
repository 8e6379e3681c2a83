#pragma once
// Trimming the glyphs of one bitmap font to their visible pixels and packing them into a new
// texture whose width is a power of two of at least 64.
#include "platform/sexy/graphics/ImageLib.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::glyphmill {

struct GlyphRect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t offset_x = 0;
    std::int32_t offset_y = 0;
    std::int32_t index = 0; // position in the descriptor's rectangle list
};
using GlyphList = std::vector<GlyphRect>;

// The tallest glyph (0 for none): the descriptor's default height, taken before trimming.
int max_glyph_height(const GlyphList& glyphs);

// True when every rectangle lies inside the image (empty rectangles anywhere on it).
bool glyphs_inside(const GlyphList& glyphs, const ImageLib::Image& image);

// Shrinks each glyph to its visible pixels and moves its offsets by the trimmed margins, so it
// is drawn at the same place; a glyph with no visible pixel stays. The rectangles must lie
// inside the image (glyphs_inside).
void trim_glyph_rects(GlyphList& glyphs, const ImageLib::Image& image);

// Copies height rows of width pixels from (x, y) of source to (dest_x, dest_y) of dest. Each
// row is tested on its linear index, so a row passing the right edge wraps into the next row;
// false as soon as a row would leave either buffer (rows before it stay copied).
bool blit_glyph(int x, int y, int width, int height, const ImageLib::Image& source,
                ImageLib::Image& dest, int dest_x, int dest_y);

struct PackedTexture {
    ImageLib::Image texture;
    int used_height = 0; // rows actually used
};

// Packs the glyphs tallest first (equal heights in list order) into a new texture, copies
// their pixels and moves their rectangles there; the list comes back in rectangle-list order.
// False when a glyph cannot be copied or the texture would be larger than the image library
// writes and reads.
bool pack_glyph_rects(GlyphList& glyphs, const ImageLib::Image& source, PackedTexture& packed);

// The texture's top height rows (the rest of a taller texture is dropped; missing rows are
// transparent).
ImageLib::Image crop_texture_height(const ImageLib::Image& texture, int height);

} // namespace tarvo::glyphmill
