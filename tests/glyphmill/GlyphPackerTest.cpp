#include "tools/glyphmill/GlyphPacker.h"

#include <gtest/gtest.h>

namespace tarvo::glyphmill {
namespace {

GlyphList glyphs_of(int count, int width, int height) {
    GlyphList glyphs;
    for (int i = 0; i < count; ++i)
        glyphs.push_back({0, 0, width, height, 0, 0, i});
    return glyphs;
}

struct PackCase {
    int count, glyph_width;
    int width, used_height, texture_height;
};

TEST(GlyphPacker, WidthAndHeightOfPackedTextures) {
    const PackCase cases[] = {
        {0, 10, 64, 1, 64},    // nothing to pack
        {20, 10, 64, 49, 64},  // five to a row, four rows
        {26, 10, 64, 73, 128}, // the 26th opens a sixth row; no test follows it
        {27, 10, 128, 37, 64}, // the 27th no longer fits: eleven to a row at 128
        {1, 100, 128, 13, 64}, // wider than 64
    };
    const ImageLib::Image source(100, 10);
    for (const PackCase& c : cases) {
        GlyphList glyphs = glyphs_of(c.count, c.glyph_width, 10);
        PackedTexture packed;
        ASSERT_TRUE(pack_glyph_rects(glyphs, source, packed)) << c.count;
        EXPECT_EQ(packed.texture.m_width, c.width) << c.count;
        EXPECT_EQ(packed.used_height, c.used_height) << c.count;
        EXPECT_EQ(packed.texture.m_height, c.texture_height) << c.count;
    }
}

TEST(GlyphPacker, TextureBeyondTheImageLibraryFailsBeforeItIsMade) {
    // A hundred glyphs as large as an image may be would need 131072 x 131072 pixels.
    GlyphList glyphs = glyphs_of(100, 8192, 8192);
    std::swap(glyphs[0].height, glyphs[1].height); // all equal; still back in list order
    PackedTexture packed;
    EXPECT_FALSE(pack_glyph_rects(glyphs, ImageLib::Image(1, 1), packed));
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(glyphs[i].index, i);
    EXPECT_EQ(packed.texture.m_bits.size(), 0u);
    // So does one wider than the widest image.
    GlyphList wide = glyphs_of(1, ImageLib::max_image_side + 1, 1);
    EXPECT_FALSE(pack_glyph_rects(wide, ImageLib::Image(1, 1), packed));
    // Empty glyphs pass the bounds test anywhere; their other side still counts, up to the
    // largest int32 (no row height or sum may overflow).
    for (const GlyphRect& g :
         {GlyphRect{0, 0, 0, 2147483647, 0, 0, 0}, GlyphRect{0, 0, 2147483647, 0, 0, 0, 0},
          GlyphRect{0, 0, 0, ImageLib::max_image_side + 1, 0, 0, 0}}) {
        GlyphList one = {g};
        EXPECT_FALSE(pack_glyph_rects(one, ImageLib::Image(1, 1), packed)) << g.width;
    }
}

TEST(GlyphPacker, TallestFirstOnePixelApartAndBackInListOrder) {
    // Glyph i is an opaque block of colour i + 1.
    ImageLib::Image source(40, 20);
    const int heights[] = {5, 9, 5, 9};
    GlyphList glyphs;
    for (int i = 0; i < 4; ++i) {
        glyphs.push_back({i * 10, 0, 6, heights[i], 0, 0, i});
        for (int y = 0; y < heights[i]; ++y)
            for (int x = 0; x < 6; ++x)
                source.m_bits[y * 40 + i * 10 + x] = 0xFF000000u | unsigned(i + 1);
    }
    PackedTexture packed;
    ASSERT_TRUE(pack_glyph_rects(glyphs, source, packed));
    // Sorted: 1 and 3 (height 9) in list order, then 0 and 2.
    const int expected_x[] = {14, 0, 21, 7};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(glyphs[i].index, i);
        EXPECT_EQ(glyphs[i].x, expected_x[i]) << i;
        EXPECT_EQ(glyphs[i].y, 0);
        EXPECT_EQ(packed.texture.m_bits[glyphs[i].x], 0xFF000000u | unsigned(i + 1));
        EXPECT_EQ(packed.texture.m_bits[(heights[i] - 1) * 64 + glyphs[i].x + 5],
                  0xFF000000u | unsigned(i + 1));
    }
    EXPECT_EQ(packed.texture.m_bits[6], 0u); // the empty column after the first glyph
    EXPECT_EQ(packed.used_height, 12);
}

TEST(GlyphPacker, RowsStartBelowTheFirstGlyphOfTheRowPlusTwo) {
    GlyphList glyphs = glyphs_of(6, 10, 10);
    glyphs[0].height = 12; // opens the first row, 13 high
    PackedTexture packed;
    ASSERT_TRUE(pack_glyph_rects(glyphs, ImageLib::Image(10, 12), packed));
    EXPECT_EQ(glyphs[5].x, 0);
    EXPECT_EQ(glyphs[5].y, 14);
    EXPECT_EQ(packed.used_height, 1 + 14 + 12);
}

TEST(GlyphPacker, TrimmingKeepsTheDrawingPlace) {
    ImageLib::Image image(8, 8);
    image.m_bits[6 * 8 + 7] = 0x01000000; // only the lower right corner is visible
    image.m_bits[5 * 8 + 6] = 0x80FFFFFF;
    GlyphList glyphs = {{2, 1, 6, 7, 3, -2, 0}, {0, 0, 4, 4, 1, 1, 1}};
    trim_glyph_rects(glyphs, image);
    EXPECT_EQ(glyphs[0].x, 6);
    EXPECT_EQ(glyphs[0].y, 5);
    EXPECT_EQ(glyphs[0].width, 2);
    EXPECT_EQ(glyphs[0].height, 2);
    EXPECT_EQ(glyphs[0].offset_x, 3 + 4);
    EXPECT_EQ(glyphs[0].offset_y, -2 + 4);
    // Nothing visible: unchanged.
    EXPECT_EQ(glyphs[1].x, 0);
    EXPECT_EQ(glyphs[1].width, 4);
    EXPECT_EQ(glyphs[1].offset_x, 1);
    EXPECT_EQ(max_glyph_height(glyphs), 4);

    // Offsets at the limits of their type move in 32-bit arithmetic.
    GlyphList extreme = {{2, 1, 6, 7, INT32_MAX, INT32_MIN, 0}};
    trim_glyph_rects(extreme, image);
    EXPECT_EQ(extreme[0].offset_x, INT32_MIN + 3);
    EXPECT_EQ(extreme[0].offset_y, INT32_MIN + 4);
}

TEST(GlyphPacker, BlitTestsRowsOnTheirLinearIndex) {
    ImageLib::Image source(4, 4);
    for (int i = 0; i < 16; ++i)
        source.m_bits[i] = unsigned(i + 1);
    ImageLib::Image dest(4, 4);
    // Passing the right edge wraps into the next row.
    EXPECT_TRUE(blit_glyph(2, 0, 3, 1, source, dest, 0, 0));
    EXPECT_EQ(dest.m_bits[0], 3u);
    EXPECT_EQ(dest.m_bits[2], 5u);
    // The last row would leave the source: earlier rows stay copied.
    ImageLib::Image partly(4, 4);
    EXPECT_FALSE(blit_glyph(1, 2, 3, 3, source, partly, 0, 0));
    EXPECT_EQ(partly.m_bits[0], 10u);
    EXPECT_EQ(partly.m_bits[4], 14u);
    EXPECT_EQ(partly.m_bits[8], 0u);
    // Nothing before the buffers' start.
    EXPECT_FALSE(blit_glyph(0, 0, 2, 1, source, dest, -1, 0));
    EXPECT_FALSE(blit_glyph(-4, 0, 2, 1, source, dest, 0, 0));
}

TEST(GlyphPacker, GlyphsOutsideTheirImage) {
    const ImageLib::Image image(10, 10);
    EXPECT_TRUE(glyphs_inside({{0, 0, 10, 10, 0, 0, 0}, {20, 20, 0, 0, 0, 0, 1}}, image));
    EXPECT_FALSE(glyphs_inside({{1, 0, 10, 10, 0, 0, 0}}, image));
    EXPECT_FALSE(glyphs_inside({{0, 5, 2, 6, 0, 0, 0}}, image));
    EXPECT_FALSE(glyphs_inside({{-1, 0, 2, 2, 0, 0, 0}}, image));
    EXPECT_FALSE(glyphs_inside({{0, 0, -2, 2, 0, 0, 0}}, image));
}

TEST(GlyphPacker, CropKeepsTheTopRows) {
    ImageLib::Image texture(64, 64);
    texture.m_bits[36 * 64 + 63] = 7;
    const ImageLib::Image cropped = crop_texture_height(texture, 37);
    EXPECT_EQ(cropped.m_width, 64);
    EXPECT_EQ(cropped.m_height, 37);
    EXPECT_EQ(cropped.m_bits.back(), 7u);
}

} // namespace
} // namespace tarvo::glyphmill
