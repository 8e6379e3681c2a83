#include "tools/glyphmill/GlyphPacker.h"

#include <algorithm>
#include <cstring>

namespace tarvo::glyphmill {

namespace {

bool visible(std::uint32_t pixel) {
    return (pixel >> 24) != 0;
}

// a + b in 32-bit arithmetic that wraps: offsets are read unchecked and may lie at the limits.
std::int32_t add_wrapping(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Fills rows left to right at the given width, one empty pixel after each glyph; false when
// the width must double: when the heights of the rows opened after the first, plus the row being
// filled once more, no longer fit, or a glyph is wider than the texture.
bool rows_fit(const GlyphList& glyphs, int width, std::vector<int>& rows) {
    rows.clear();
    int used = 0;    // heights of the rows opened after the first
    int current = 0; // height of the row being filled
    int cursor = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphRect& g = glyphs[i];
        if (i == 0) {
            current = g.height + 1;
            rows.push_back(current);
        }
        if (used + current > width || g.width > width)
            return false;
        bool opens_row = false;
        if (cursor + g.width + 1 > width) {
            cursor = 0;
            opens_row = true;
        }
        cursor += g.width + 1;
        if (opens_row) {
            current = g.height + 1;
            rows.push_back(current);
            used += current;
        }
    }
    return true;
}

int choose_width(const GlyphList& glyphs, std::vector<int>& rows) {
    int width = 64;
    // Past the largest texture the width only has to show that it is too large.
    while (!rows_fit(glyphs, width, rows) && width <= ImageLib::max_image_side)
        width *= 2;
    return width;
}

} // namespace

int max_glyph_height(const GlyphList& glyphs) {
    int height = 0;
    for (const GlyphRect& g : glyphs)
        height = std::max(height, g.height);
    return height;
}

bool glyphs_inside(const GlyphList& glyphs, const ImageLib::Image& image) {
    for (const GlyphRect& g : glyphs) {
        if (g.width < 0 || g.height < 0)
            return false;
        if (g.width == 0 || g.height == 0)
            continue;
        if (g.x < 0 || g.y < 0 || g.x > image.m_width - g.width || g.y > image.m_height - g.height)
            return false;
    }
    return true;
}

void trim_glyph_rects(GlyphList& glyphs, const ImageLib::Image& image) {
    for (GlyphRect& g : glyphs) {
        int left = 0, right = -1, top = 0, bottom = -1;
        bool found = false;
        for (int col = g.x; col < g.x + g.width; ++col) {
            for (int row = g.y; row < g.y + g.height; ++row) {
                if (!visible(image.m_bits[static_cast<std::size_t>(row) * image.m_width + col]))
                    continue;
                if (!found) {
                    left = right = col;
                    top = bottom = row;
                    found = true;
                    continue;
                }
                left = std::min(left, col);
                right = std::max(right, col);
                top = std::min(top, row);
                bottom = std::max(bottom, row);
            }
        }
        if (!found)
            continue;
        g.offset_x = add_wrapping(g.offset_x, left - g.x);
        g.offset_y = add_wrapping(g.offset_y, top - g.y);
        g.x = left;
        g.y = top;
        g.width = right - left + 1;
        g.height = bottom - top + 1;
    }
}

bool blit_glyph(int x, int y, int width, int height, const ImageLib::Image& source,
                ImageLib::Image& dest, int dest_x, int dest_y) {
    if (width < 0)
        return false;
    const std::int64_t source_size = std::int64_t(source.m_width) * source.m_height;
    const std::int64_t dest_size = std::int64_t(dest.m_width) * dest.m_height;
    for (int i = 0; i < height; ++i) {
        const std::int64_t to = (std::int64_t(dest_y) + i) * dest.m_width + dest_x;
        const std::int64_t from = (std::int64_t(y) + i) * source.m_width + x;
        if (to < 0 || to + width > dest_size || from < 0 || from + width > source_size)
            return false;
        if (width > 0)
            std::memcpy(&dest.m_bits[to], &source.m_bits[from], std::size_t(width) * 4);
    }
    return true;
}

bool pack_glyph_rects(GlyphList& glyphs, const ImageLib::Image& source, PackedTexture& packed) {
    // A glyph longer than an image's side fits in no texture, and its row height (one more than
    // its height) and the sums over rows must stay within int.
    for (const GlyphRect& g : glyphs)
        if (g.width > ImageLib::max_image_side || g.height > ImageLib::max_image_side)
            return false;
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const GlyphRect& a, const GlyphRect& b) { return a.height > b.height; });
    std::vector<int> rows;
    const int width = choose_width(glyphs, rows);
    int used_height = 1;
    for (int row : rows)
        used_height += row + 1;
    int texture_height = 64;
    while (texture_height < used_height)
        texture_height *= 2;
    // A texture the image library could not write or read back fails like a glyph that cannot
    // be copied, before anything is allocated.
    bool copied =
        width <= ImageLib::max_image_side && texture_height <= ImageLib::max_image_side &&
        std::uint64_t(width) * std::uint64_t(texture_height) <= ImageLib::max_image_pixels;

    ImageLib::Image texture(copied ? width : 0, copied ? texture_height : 0);
    int x = 0, y = 0;
    std::size_t row = 0;
    for (GlyphRect& g : glyphs) {
        if (!copied)
            break;
        if (x + g.width + 1 > width) {
            y += (row < rows.size() ? rows[row] : 0) + 1;
            ++row;
            x = 0;
        }
        if (!blit_glyph(g.x, g.y, g.width, g.height, source, texture, x, y)) {
            copied = false;
            break;
        }
        g.x = x;
        g.y = y;
        x += g.width + 1;
    }
    std::sort(glyphs.begin(), glyphs.end(),
              [](const GlyphRect& a, const GlyphRect& b) { return a.index < b.index; });
    if (!copied)
        return false;
    packed.texture = std::move(texture);
    packed.used_height = used_height;
    return true;
}

ImageLib::Image crop_texture_height(const ImageLib::Image& texture, int height) {
    ImageLib::Image cropped(texture.m_width, height);
    // Rows the texture does not have stay transparent.
    blit_glyph(0, 0, texture.m_width, std::min(height, texture.m_height), texture, cropped, 0, 0);
    return cropped;
}

} // namespace tarvo::glyphmill
