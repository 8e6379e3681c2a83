// Drawing through Graphics onto memory images, pixel by pixel.
#include "tests/support/Pixels.h"

#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/SexyMatrix.h"
#include "platform/sexy/graphics/SoftwareDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace Sexy::test {
namespace {

using namespace tarvo::test;

// A pattern in which every pixel differs; alpha cycles through opaque, half and clear.
std::unique_ptr<MemoryImage> pattern(int width, int height) {
    auto image = make_image(width, height);
    const std::uint32_t alphas[3] = {0xFF, 0x80, 0x00};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = alphas[(x + y) % 3];
            // Clear pixels are written as plain 0, without colour, so that they compare equal
            // after a copy onto a clear image. Pixel (1, 0) has alpha 0x80 and red 40, which gives
            // 0x80280007.
            image->GetBits()[y * width + x] =
                a ? (a << 24) | (std::uint32_t(x * 40) << 16) | (std::uint32_t(y * 50) << 8) | 7
                  : 0;
        }
    // The pixels were written straight through GetBits, so the image has to be told that they
    // changed.
    image->BitsChanged();
    return image;
}

std::unique_ptr<MemoryImage> unique_opaque(int width, int height) {
    auto image = make_image(width, height);
    // Multiples of one step differ from pixel to pixel: the first is 0xFF010203, the second
    // 0xFF020406. At the sizes used here, 36 pixels at most, no channel carries into the next, and
    // a misplaced texel is easy to recognise.
    for (int i = 0; i < width * height; ++i)
        image->GetBits()[i] = 0xFF000000u | std::uint32_t(i + 1) * 0x010203u;
    image->BitsChanged();
    return image;
}

TEST(GraphicsBlit, OneToOneCopiesEveryPixelExactly) {
    auto src = pattern(5, 4);
    auto dest = make_image(5, 4);
    Graphics g(dest.get());
    // The target starts out clear, and normal drawing onto a clear pixel leaves the source as it
    // is, half-transparent alpha included.
    g.DrawImage(src.get(), 0, 0);
    EXPECT_EQ(bits_of(*dest), bits_of(*src));

    // Opaque onto opaque replaces, whatever was there.
    auto opaque = unique_opaque(3, 3);
    auto back = filled_image(3, 3, 0xFF123456);
    Graphics(back.get()).DrawImage(opaque.get(), 0, 0);
    EXPECT_EQ(bits_of(*back), bits_of(*opaque));
}

TEST(GraphicsBlit, EmptySourceRectanglesChangeNothing) {
    // The software twin of the 3D path's rule: nothing of an empty rectangle is drawn.
    auto src = unique_opaque(6, 6);
    auto dest = filled_image(8, 8, 0xFF123456u);
    const auto before = bits_of(*dest);
    Graphics g(dest.get());
    SexyMatrix3 m;
    m.LoadIdentity();
    // No width, no height, and a negative width with a sound height; each goes through the plain,
    // float, mirrored, stretched and matrix routes, which must all leave the target alone.
    for (const Rect& r : {Rect(0, 0, 0, 6), Rect(0, 0, 6, 0), Rect(2, 2, -3, 4)}) {
        g.DrawImage(src.get(), 1, 1, r);
        g.DrawImageF(src.get(), 1.5f, 1.5f, r);
        g.DrawImageMirror(src.get(), 1, 1, r);
        g.DrawImage(src.get(), Rect(0, 0, 8, 8), r);
        g.DrawImageMatrix(src.get(), m, r, 4, 4);
    }
    EXPECT_EQ(bits_of(*dest), before);
}

TEST(GraphicsBlit, RowsAsWideAsTheImageChangeOnlyTheirRows) {
    // An opaque picture as wide as the image from its second row, cut by the bottom edge, then
    // an opaque fill of two whole rows: each is one run of memory, and the rows around stay.
    const std::uint32_t back = 0xFF123456u, fill = 0xFF204060u;
    auto src = unique_opaque(5, 4);
    auto dest = filled_image(5, 6, back);
    Graphics g(dest.get());
    // Source rows 1 to 3 land on rows 3 to 5, the last of the image, which is why row y is
    // compared with source row y - 2 below.
    g.DrawImage(src.get(), 0, 3, Rect(0, 1, 5, 3));
    g.SetColor(Color(fill));
    // Columns -1 to 5 are cut to 0 to 4, so the fill is exactly as wide as the image and covers
    // rows 1 and 2. Row 0 and the picture from row 3 on must survive.
    g.FillRect(-1, 1, 7, 2);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t expected = y >= 3 ? pixel(*src, x, y - 2) : y >= 1 ? fill : back;
            EXPECT_EQ(pixel(*dest, x, y), expected) << x << "," << y;
        }
}

TEST(GraphicsBlit, SourceRectangleTranslationAndClip) {
    auto src = unique_opaque(4, 4);
    auto dest = make_image(6, 6);
    Graphics g(dest.get());
    g.Translate(1, 1);
    g.ClipRect(0, 0, 3, 3);                          // (1, 1, 3, 3) on the image
    g.DrawImage(src.get(), -1, 1, Rect(1, 1, 3, 3)); // lands at (0, 2) on the image
    // Drawing leaves the image pointing at the Graphics that drew on it.
    EXPECT_EQ(dest->m_drawing_state, &g);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // The picture would cover columns 0 to 2 and rows 2 to 4; the clip allows 1 to 3 both
            // ways, and columns 1 to 2 with rows 2 to 3 are left. Pixel (1, 2) then shows source
            // texel (2, 1).
            const bool visible = x >= 1 && x <= 2 && y >= 2 && y <= 3;
            const std::uint32_t expected = visible ? pixel(*src, x - 0 + 1, y - 2 + 1) : 0u;
            EXPECT_EQ(pixel(*dest, x, y), expected) << x << "," << y;
        }
}

TEST(GraphicsBlit, BlitOntoItselfReadsTheOldPixels) {
    auto image = make_image(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    // Source and target overlap, shifted right by one. Copying in place from left to right would
    // read pixels already overwritten and spread the first one over the whole row.
    image->Blt(image.get(), 1, 0, Rect(0, 0, 3, 1), Color::White, Graphics::DRAWMODE_NORMAL);
    EXPECT_EQ(bits_of(*image),
              (std::vector<std::uint32_t>{0xFF000001, 0xFF000001, 0xFF000002, 0xFF000003}));
}

// One blend of a single pixel: what is there before, what is drawn, the mode, and what must be
// there afterwards.
struct ModeCase {
    std::uint32_t dest;
    std::uint32_t src;
    int mode;
    std::uint32_t expected;
};

TEST(GraphicsBlit, DrawModes) {
    // Some rows worked out: half white over black gives 0x80 in each colour channel; additive
    // scales the source by its alpha first, so FF8040 at alpha 0x80 adds 80, 40 and 20; F0 + 20
    // stops at FF; multiply gives 80 * 80 / FF = 40. Multiplying by an opaque colour keeps the
    // target's alpha, as the last row shows.
    const ModeCase cases[] = {
        {0xFF102030, 0xFF405060, Graphics::DRAWMODE_NORMAL, 0xFF405060},
        {0xFF000000, 0x80FFFFFF, Graphics::DRAWMODE_NORMAL, 0xFF808080},
        {0x00000000, 0x80FF0000, Graphics::DRAWMODE_NORMAL, 0x80FF0000},
        {0xFF102030, 0x00FFFFFF, Graphics::DRAWMODE_NORMAL, 0xFF102030},
        {0xFF102030, 0xFF204060, Graphics::DRAWMODE_ADDITIVE, 0xFF306090},
        {0xFF000000, 0x80FF8040, Graphics::DRAWMODE_ADDITIVE, 0xFF804020},
        {0xFFF0F0F0, 0xFF202020, Graphics::DRAWMODE_ADDITIVE, 0xFFFFFFFF},
        {0x00000000, 0x80FF0000, Graphics::DRAWMODE_ADDITIVE, 0x80800000},
        {0xFF80FF40, 0xFF8080FF, Graphics::DRAWMODE_MULTIPLY, 0xFF408040},
        {0xFF123456, 0xFFFFFFFF, Graphics::DRAWMODE_MULTIPLY, 0xFF123456},
        {0xFF123456, 0xFF000000, Graphics::DRAWMODE_MULTIPLY, 0xFF000000},
        {0x80FFFFFF, 0xFF808080, Graphics::DRAWMODE_MULTIPLY, 0x80808080},
    };
    for (const ModeCase& c : cases) {
        // Two pixels wide for a one-pixel source: the second pixel must keep its old value.
        auto dest = filled_image(2, 1, c.dest);
        auto src = filled_image(1, 1, c.src);
        Graphics g(dest.get());
        g.SetDrawMode(c.mode);
        g.DrawImage(src.get(), 0, 0);
        EXPECT_EQ(pixel(*dest, 0, 0), c.expected)
            << std::hex << c.dest << " " << c.src << " mode " << c.mode;
        EXPECT_EQ(pixel(*dest, 1, 0), c.dest);
    }
}

TEST(GraphicsBlit, ColourisedImagesTakeTheColourOnlyWhenAskedTo) {
    auto white = filled_image(1, 1, 0xFFFFFFFF);
    auto dest = filled_image(3, 1, 0xFF000000);
    Graphics g(dest.get());
    // Half-transparent red: over black it leaves 0xFF800000 once colourising is on, while the draw
    // before that must still give pure white.
    g.SetColor(Color(255, 0, 0, 128));
    g.DrawImage(white.get(), 0, 0); // colour ignored
    g.SetColorizeImages(true);
    g.DrawImage(white.get(), 1, 0);
    g.SetColor(Color(0, 255, 0));
    g.SetDrawMode(Graphics::DRAWMODE_MULTIPLY);
    g.DrawImage(white.get(), 2, 0); // multiplies by the colour too
    EXPECT_EQ(pixel(*dest, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*dest, 1, 0), 0xFF800000u);
    EXPECT_EQ(pixel(*dest, 2, 0), 0xFF000000u);

    // Fills always take the colour.
    auto fill = make_image(2, 2);
    Graphics f(fill.get());
    f.SetColor(Color(0, 0, 255, 255));
    // Covers the left column alone, and SetColorizeImages was never called on this Graphics: a
    // fill doesn't depend on that switch.
    f.FillRect(0, 0, 1, 2);
    EXPECT_EQ(pixel(*fill, 0, 1), 0xFF0000FFu);
    EXPECT_EQ(pixel(*fill, 1, 1), 0u);
}

TEST(GraphicsBlit, StretchedNearestAndLinear) {
    auto src = make_image(2, 2, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    auto dest = make_image(4, 4);
    Graphics g(dest.get());
    g.SetFastStretch(true);
    // With fast stretching each texel simply becomes a block of 2 x 2 pixels, hence the x / 2 and
    // y / 2 below.
    g.DrawImage(src.get(), 0, 0, 4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(*dest, x, y), pixel(*src, x / 2, y / 2)) << x << "," << y;

    auto ramp = make_image(2, 1, {0xFF000000, 0xFFFFFFFF});
    auto wide = make_image(4, 1);
    Graphics lin(wide.get());
    lin.DrawImage(ramp.get(), Rect(0, 0, 4, 1), ramp->GetRect());
    // Pixel centres map to texel positions -0.25, 0.25, 0.75 and 1.25 from the first texel's
    // centre. The outer two are held at the edge texels; the inner two give 0.25 * 255, rounded to
    // 0x40, and 0.75 * 255, rounded to 0xBF.
    EXPECT_EQ(bits_of(*wide),
              (std::vector<std::uint32_t>{0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF}));
}

TEST(GraphicsBlit, FloatPositionsFilterBetweenTexelsAndCelsPickTheirCell) {
    auto ramp = make_image(2, 1, {0xFF000000, 0xFFFFFFFF});
    auto dest = filled_image(3, 1, 0xFFFF0000);
    Graphics g(dest.get());
    g.DrawImageF(ramp.get(), 0.5f, 0);
    // The first pixel's centre falls on the image's left edge and takes the edge texel; the second
    // falls midway between the texels and gets 0x80. The third centre lies exactly on the right
    // edge, which doesn't count as covered, so it stays red.
    EXPECT_EQ(bits_of(*dest), (std::vector<std::uint32_t>{0xFF000000, 0xFF808080, 0xFFFF0000}));
    g.DrawImageF(ramp.get(), 1.0f, 0); // whole positions copy exactly
    // Pixel 0 still holds the black of the draw before; the two texels land unfiltered on pixels 1
    // and 2.
    EXPECT_EQ(bits_of(*dest), (std::vector<std::uint32_t>{0xFF000000, 0xFF000000, 0xFFFFFFFF}));

    auto sheet = unique_opaque(4, 2);
    sheet->m_num_cols = 2;
    sheet->m_num_rows = 2;
    auto cel = make_image(2, 1);
    // Cels are counted row by row: 3 % 2 is column 1 and 3 / 2 is row 1. A cel of this sheet is 2
    // x 1 texels, so the copy starts at texel (2, 1).
    Graphics(cel.get()).DrawImageCel(sheet.get(), 0, 0, 3); // column 1, row 1
    EXPECT_EQ(bits_of(*cel),
              (std::vector<std::uint32_t>{pixel(*sheet, 2, 1), pixel(*sheet, 3, 1)}));
}

TEST(GraphicsBlit, MirroredPlainClippedAndStretched) {
    auto src = make_image(3, 1, {0xFF00000A, 0xFF00000B, 0xFF00000C});
    auto dest = make_image(3, 1);
    Graphics g(dest.get());
    g.DrawImageMirror(src.get(), 0, 0);
    EXPECT_EQ(bits_of(*dest), (std::vector<std::uint32_t>{0xFF00000C, 0xFF00000B, 0xFF00000A}));

    auto clipped = make_image(3, 1);
    Graphics c(clipped.get());
    // Cuts off column 0 of the result, where the last texel would land. The clip must take away
    // target columns without shifting the mirrored ones that remain.
    c.SetClipRect(1, 0, 2, 1);
    c.DrawImageMirror(src.get(), 0, 0);
    EXPECT_EQ(bits_of(*clipped), (std::vector<std::uint32_t>{0, 0xFF00000B, 0xFF00000A}));

    auto wide = make_image(6, 1);
    Graphics s(wide.get());
    s.SetFastStretch(true);
    // Mirroring and nearest stretching together: each texel fills two pixels, in reversed order.
    s.DrawImageMirror(src.get(), Rect(0, 0, 6, 1), src->GetRect());
    EXPECT_EQ(bits_of(*wide), (std::vector<std::uint32_t>{0xFF00000C, 0xFF00000C, 0xFF00000B,
                                                          0xFF00000B, 0xFF00000A, 0xFF00000A}));
}

TEST(GraphicsBlit, RotatedQuarterTurnMovesEveryTexelExactly) {
    auto src = unique_opaque(4, 2);
    auto dest = make_image(12, 12);
    Graphics g(dest.get());
    g.Translate(2, 3);
    // acos(-1) is pi, so this is a turn by 90 degrees.
    const double quarter = std::acos(-1.0) / 2;
    g.DrawImageRotated(src.get(), 1, 1, quarter); // about the centre (2, 1)
    // x' = x cos a + y sin a, y' = -x sin a + y cos a: (dx, dy) from the centre goes to (dy, -dx).
    int drawn = 0;
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            drawn += pixel(*dest, x, y) != 0;
    // The 4 x 2 texels must light exactly eight pixels; together with the position checks below
    // this leaves no stray pixel and no hole.
    EXPECT_EQ(drawn, 8);
    for (int sy = 0; sy < 2; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
            // Works from texel centres, measured from the middle of the image. The translation (2,
            // 3) plus the position (1, 1) plus half the size (2, 1) puts the turning point at (5,
            // 5). Texel (0, 0) has dx = -1.5 and dy = -0.5, which lands at (4.5, 6.5), pixel (4,
            // 6).
            const double dx = sx + 0.5 - 2, dy = sy + 0.5 - 1;
            const int px = static_cast<int>(std::floor(3 + 2 + dy));
            const int py = static_cast<int>(std::floor(4 + 1 - dx));
            EXPECT_EQ(pixel(*dest, px, py), pixel(*src, sx, sy)) << sx << "," << sy;
        }
}

TEST(GraphicsBlit, MatrixDrawsTheImageCentredOnThePoint) {
    auto src = unique_opaque(2, 2);
    auto dest = make_image(4, 4);
    Graphics g(dest.get());
    SexyTransform2D identity;
    // The point (2, 1) is the middle of the 2 x 2 image, so its top left corner lies at (1, 0).
    g.DrawImageMatrix(src.get(), identity, 2, 1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool in = x >= 1 && x <= 2 && y <= 1;
            EXPECT_EQ(pixel(*dest, x, y), in ? pixel(*src, x - 1, y) : 0u) << x << "," << y;
        }

    // Scaled by two about the centre: each texel covers 2 x 2 pixels.
    auto big = make_image(4, 4);
    Graphics s(big.get());
    SexyTransform2D twice;
    twice.Scale(2, 2);
    // Doubled, the image is 4 x 4 around (2, 2) and fills the target exactly.
    s.DrawImageMatrix(src.get(), twice, 2, 2);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(*big, x, y), pixel(*src, x / 2, y / 2)) << x << "," << y;
}

TEST(GraphicsBlit, SubImageDrawsItsRectangleOfTheParent) {
    auto parent = unique_opaque(4, 4);
    Image sub;
    // Sub-image texel (0, 0) is parent texel (1, 2), and (1, 1) is parent texel (2, 3).
    sub.SetSubImage(parent.get(), 1, 2, 2, 2);
    auto dest = make_image(3, 3);
    Graphics g(dest.get());
    g.DrawImage(&sub, 1, 0);
    EXPECT_EQ(pixel(*dest, 0, 0), 0u);
    EXPECT_EQ(pixel(*dest, 1, 0), pixel(*parent, 1, 2));
    EXPECT_EQ(pixel(*dest, 2, 1), pixel(*parent, 2, 3));
    EXPECT_EQ(pixel(*dest, 2, 2), 0u);
    // Drawing marks the sub-image itself as drawn.
    EXPECT_TRUE(sub.m_drawn);

    // Stretched, reads never leave the sub-image's rectangle.
    auto wide = make_image(4, 2);
    // This stretch filters linearly, and at the outer pixels the filter reaches a quarter texel
    // past the rectangle. Were it held to the parent's bounds instead, parent columns 0 and 3
    // would mix into the two corners checked.
    Graphics(wide.get()).DrawImage(&sub, Rect(0, 0, 4, 2), sub.GetRect());
    EXPECT_EQ(pixel(*wide, 0, 0), pixel(*parent, 1, 2));
    EXPECT_EQ(pixel(*wide, 3, 1), pixel(*parent, 2, 3));
}

TEST(GraphicsTriangles, AlphaGradientAcrossTheVertices) {
    auto texture = filled_image(4, 4, 0xFFFFFFFF);
    auto dest = make_image(32, 32);
    Graphics g(dest.get());
    // The alpha falls from 255 at the left to 0 at x = 32, while the colour stays white at all
    // three corners.
    const TriangleVertex tri[3] = {TriangleVertex(0, 0, 0, 0, 0xFFFFFFFF),
                                   TriangleVertex(32, 0, 1, 0, 0x00FFFFFF),
                                   TriangleVertex(0, 32, 0, 1, 0xFFFFFFFF)};
    g.DrawTrianglesTex(texture.get(), tri, 1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint32_t p = pixel(*dest, x, y);
            // Pixels are sampled at whole coordinates, so those with x + y = 32 lie exactly on the
            // long edge. That edge is neither a top nor a left one, so its pixels stay undrawn.
            if (x + y > 31) { // on or beyond the long edge
                EXPECT_EQ(p, 0u) << x << "," << y;
                continue;
            }
            // The alpha is taken at x itself, not at x + 0.5: column 0 has the full 255 and column
            // 16 has 127.5, rounded to 128.
            const int a = static_cast<int>(255 * (1 - x / 32.0) + 0.5);
            EXPECT_EQ(p, (std::uint32_t(a) << 24) | 0xFFFFFFu) << x << "," << y;
        }
    EXPECT_GT(alpha(pixel(*dest, 0, 0)), alpha(pixel(*dest, 16, 0)));
    EXPECT_GT(alpha(pixel(*dest, 16, 0)), alpha(pixel(*dest, 30, 0)));
}

TEST(GraphicsTriangles, QuadShiftedByHalfAPixelCopiesTheImageExactly) {
    auto src = unique_opaque(5, 3);
    for (bool linear : {false, true}) {
        auto dest = make_image(7, 5);
        Graphics g(dest.get());
        g.SetLinearBlend(linear);
        g.Translate(1, 1);
        // Starting half a pixel early puts each sample on a texel centre: pixel x of the quad gets
        // u = (x + 0.5) / 5, which is texel position x + 0.5. There the linear filter gives all
        // its weight to one texel, so both filters must copy exactly.
        const float l = -0.5f, t = -0.5f, r = 4.5f, b = 2.5f;
        const TriangleVertex quad[6] = {TriangleVertex(l, t, 0, 0), TriangleVertex(r, t, 1, 0),
                                        TriangleVertex(l, b, 0, 1), TriangleVertex(r, b, 1, 1),
                                        TriangleVertex(l, b, 0, 1), TriangleVertex(r, t, 1, 0)};
        g.DrawTrianglesTex(src.get(), quad, 2);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool in = x >= 1 && x <= 5 && y >= 1 && y <= 3;
                EXPECT_EQ(pixel(*dest, x, y), in ? pixel(*src, x - 1, y - 1) : 0u)
                    << x << "," << y << (linear ? " linear" : " nearest");
            }
    }
}

TEST(GraphicsTriangles, TwoHalvesOfAQuadCoverEachPixelOnce) {
    auto texture = filled_image(2, 2, 0xFFFFFFFF);
    auto dest = filled_image(8, 8, 0xFF000000);
    Graphics g(dest.get());
    // Additive drawing makes double coverage visible: one pass adds 255 * 64 / 255 = 0x40 to the
    // black, and a pixel on the shared diagonal drawn by both triangles would show 0x80.
    g.SetDrawMode(Graphics::DRAWMODE_ADDITIVE);
    g.SetColorizeImages(true);
    g.SetColor(Color(255, 255, 255, 64)); // vertex colour 0: the call's colour
    const TriangleVertex quad[2][3] = {
        {TriangleVertex(1, 1, 0, 0), TriangleVertex(7, 1, 1, 0), TriangleVertex(7, 7, 1, 1)},
        {TriangleVertex(1, 1, 0, 0), TriangleVertex(7, 7, 1, 1), TriangleVertex(1, 7, 0, 1)}};
    g.DrawTrianglesTex(texture.get(), quad, 2);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // The left and top edges at 1 belong to the quad, the right and bottom edges at 7
            // don't.
            const bool in = x >= 1 && x <= 6 && y >= 1 && y <= 6;
            EXPECT_EQ(pixel(*dest, x, y), in ? 0xFF404040u : 0xFF000000u) << x << "," << y;
        }
}

TEST(GraphicsTriangles, TexelsFollowTheCoordinatesAndCullingObeysTwoSided) {
    auto texture = make_image(2, 1, {0xFFFF0000, 0xFF0000FF});
    auto dest = make_image(4, 4);
    Graphics g(dest.get());
    // Counter-clockwise on screen.
    const TriangleVertex ccw[3] = {TriangleVertex(0, 0, 0, 0), TriangleVertex(0, 4, 0, 1),
                                   TriangleVertex(4, 0, 1, 0)};
    // One-sided drawing drops this winding; the same triangle must appear as soon as both sides
    // are allowed.
    g.set_two_sided(false);
    g.DrawTrianglesTex(texture.get(), ccw, 1);
    EXPECT_EQ(pixel(*dest, 0, 0), 0u);
    g.set_two_sided(true);
    g.DrawTrianglesTex(texture.get(), ccw, 1);
    EXPECT_EQ(pixel(*dest, 0, 0), 0xFFFF0000u); // u 0.125: the left texel
    EXPECT_EQ(pixel(*dest, 2, 0), 0xFF0000FFu); // u 0.625: the right texel
    EXPECT_EQ(pixel(*dest, 3, 3), 0u);
}

SexyMatrix4 identity4() {
    SexyMatrix4 m;
    // Sets the diagonal alone and relies on a new SexyMatrix4 being all zero.
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1;
    return m;
}

// Model-space drawing state whose projection maps x, y to the pixels of a size x size viewport
// (the display's pixel centres on whole coordinates, y down).
Graphics pixel_space(Image* dest, float size) {
    Graphics g(dest);
    SexyMatrix4 projection = identity4();
    // Vectors are rows here, so translations sit in row 3. A model x becomes 2x / size - 1: 0 goes
    // to -1, the left edge, and size goes to 1, the right edge. The negative y scale puts y = 0 at
    // the top.
    projection.m[0][0] = 2 / size;
    projection.m[1][1] = -2 / size;
    projection.m[3][0] = -1;
    projection.m[3][1] = 1;
    g.set_world_matrix(identity4());
    g.set_view_matrix(identity4());
    g.set_projection_matrix(projection);
    g.set_texture_matrix1(identity4());
    g.set_texture_matrix2(identity4());
    return g;
}

// A quad over pixels (x0, y0) to (x1 - 1, y1 - 1), texture coordinates 0 to 1.
std::vector<TriangleVertex> pixel_quad(float x0, float y0, float x1, float y1) {
    // The half pixel taken off each side puts pixel centres on texel fractions: eight pixels wide,
    // pixel x gets u = (x + 0.5) / 8.
    const TriangleVertex a(x0 - 0.5f, y0 - 0.5f, 0, 0), b(x1 - 0.5f, y0 - 0.5f, 1, 0),
        c(x0 - 0.5f, y1 - 0.5f, 0, 1), d(x1 - 0.5f, y1 - 0.5f, 1, 1);
    // Both triangles run clockwise on the screen, so one-sided drawing keeps them.
    return {a, b, c, b, d, c};
}

TEST(GraphicsTriangles, ModelSpaceTrianglesGoThroughTheMatricesOntoTheViewport) {
    auto texture = make_image(2, 1, {0xFFFF0000, 0xFF0000FF});
    auto dest = make_image(8, 8);
    Graphics g = pixel_space(dest.get(), 8);
    // Shifted by half the texture (two coordinates enter as u, v, 1, 0): the right half of
    // the quad repeats the texture's left texel.
    SexyMatrix4 shift = identity4();
    // Row 2 is multiplied by the constant 1 of the (u, v, 1, 0) input, so this adds 0.5 to u.
    // Pixel 0 gets 0.5625, the blue texel; pixel 4 gets 1.0625, which wraps around to the red one.
    shift.m[2][0] = 0.5f;
    g.set_texture_matrix1(shift);
    const auto quad = pixel_quad(0, 0, 8, 4);
    g.DrawTrianglesTexUT(texture.get(), quad.data(), 2);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(pixel(*dest, x, 0), x < 4 ? 0xFF0000FFu : 0xFFFF0000u) << x;
        EXPECT_EQ(pixel(*dest, x, 3), pixel(*dest, x, 0)) << x;
        // The quad ends at y = 3.5, so row 4 is the first one it leaves alone.
        EXPECT_EQ(pixel(*dest, x, 4), 0u) << x;
    }

    // The world matrix moves the model, the translation too (in the model); the clip holds.
    auto moved = make_image(8, 8);
    Graphics m = pixel_space(moved.get(), 8);
    SexyMatrix4 world = identity4();
    world.m[3][1] = 4;
    m.set_world_matrix(world);
    m.SetClipRect(0, 0, 3, 8);
    // Applied in model space, ahead of the world matrix: the 2 x 2 quad moves to columns 2 and 3,
    // and the world matrix then takes it down to rows 4 and 5.
    m.Translate(2, 0);
    const auto small = pixel_quad(0, 0, 2, 2);
    m.DrawTrianglesTexUT(texture.get(), small.data(), 2);
    std::vector<std::uint32_t> expected(64, 0u);
    expected[4 * 8 + 2] = expected[5 * 8 + 2] = 0xFFFF0000u; // column 3 lies beyond the clip
    EXPECT_EQ(bits_of(*moved), expected);

    // One-sided: what runs counter-clockwise on the screen is dropped.
    auto culled = make_image(8, 8);
    Graphics c = pixel_space(culled.get(), 8);
    c.set_two_sided(false);
    // The first triangle of the quad with two corners swapped, which reverses its winding; the
    // unswapped one is drawn afterwards as the counter-check.
    const TriangleVertex ccw[3] = {quad[0], quad[2], quad[1]};
    c.DrawTrianglesTexUT(texture.get(), ccw, 1);
    EXPECT_EQ(bits_of(*culled), bits_of(*make_image(8, 8)));
    c.DrawTrianglesTexUT(texture.get(), quad.data(), 1);
    EXPECT_EQ(pixel(*culled, 1, 1), 0xFFFF0000u);

    // Unset matrices (all zero) place nothing.
    auto unset = make_image(8, 8);
    Graphics(unset.get()).DrawTrianglesTexUT(texture.get(), quad.data(), 2);
    EXPECT_EQ(bits_of(*unset), bits_of(*make_image(8, 8)));
}

TEST(GraphicsTriangles, ModelSpaceTrianglesAreCutAtTheNearPlaneAndDrawnInPerspective) {
    // w = z and depth z - 1: the near plane lies at z = 1; screen x = (x / z + 1) * 8.
    SexyMatrix4 perspective;
    // With row vectors, [2][3] copies z into w and [3][2] takes 1 off the depth.
    perspective.m[0][0] = perspective.m[1][1] = perspective.m[2][2] = perspective.m[2][3] = 1;
    perspective.m[3][2] = -1;
    auto four = make_image(4, 1, {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004});
    auto dest = make_image(16, 16);
    Graphics g = pixel_space(dest.get(), 16);
    g.set_projection_matrix(perspective);
    // A wall from x -1 at depth 1 (the left edge) to x 3 at depth 3 (the right edge).
    TriangleVertex near_top(-1, 1, 0, 0), near_bottom(-1, -1, 0, 1), far_top(3, 1, 1, 0),
        far_bottom(3, -1, 1, 1);
    // TriangleVertex is built here without a depth, so z is set by hand: the near end at 1 lies
    // exactly on the near plane, and the far end projects to x = 3 / 3 = 1, the right edge.
    near_top.z = near_bottom.z = 1;
    far_top.z = far_bottom.z = 3;
    const TriangleVertex wall[6] = {near_top, far_top,    near_bottom,
                                    far_top,  far_bottom, near_bottom};
    g.DrawTrianglesTexUT(four.get(), wall, 2);
    // Pixel 7 sees the wall at a fifth of its width, pixel 9 at three tenths (halfway on the
    // screen would be texels 1 and 2).
    EXPECT_EQ(pixel(*dest, 7, 8), 0xFF000001u);
    // Along the wall x = -1 + 4t and z = 1 + 2t. Column 9 asks for x / z = 1/8, which gives t =
    // 0.3 and texel position 1.2, the second texel. Interpolating evenly across the screen would
    // give 9 / 16 and the third.
    EXPECT_EQ(pixel(*dest, 9, 8), 0xFF000002u);
    EXPECT_EQ(pixel(*dest, 15, 8), 0xFF000004u);
    // Column 12 meets the wall at depth 2, where its height of 1 projects to half the screen's
    // half-height: rows 4 to 12 there, so row 2 is empty.
    EXPECT_EQ(pixel(*dest, 12, 2), 0u); // the far edge is shorter on the screen

    // A triangle reaching behind the eye: only its part beyond the near plane, between screen
    // rows 8 and 12, is drawn; the part behind would project below them.
    auto cut = make_image(16, 16);
    Graphics c = pixel_space(cut.get(), 16);
    c.set_projection_matrix(perspective);
    TriangleVertex p(-1, -1, 0, 0), q(1, -1, 1, 0), r(0, 3, 0.5f, 1);
    // From depth 2 to depth -2 the near plane at 1 is crossed after a quarter of the way. There y
    // = -1 + 4 * 0.25 = 0, which is screen row 8; the base at y / z = -0.5 is row 12. Rows 8 and
    // 12 themselves aren't checked, being the edges.
    p.z = q.z = 2;
    r.z = -2;
    const TriangleVertex across[3] = {p, q, r};
    c.DrawTrianglesTexUT(four.get(), across, 1);
    for (int y : {0, 7, 9, 10, 11, 13, 15})
        EXPECT_EQ(alpha(pixel(*cut, 8, y)) != 0, y > 8 && y < 12) << y;
    // At row 10 the cut piece starts near column 3, so column 5 is inside and column 1 outside.
    EXPECT_EQ(alpha(pixel(*cut, 5, 10)), 255);
    EXPECT_EQ(alpha(pixel(*cut, 1, 10)), 0);
}

TEST(GraphicsTriangles, ModelSpaceTrianglesInASmallImageShowTheDisplaysTopLeft) {
    auto texture = make_image(2, 1, {0xFFFF0000, 0xFF0000FF});
    const auto quad = pixel_quad(0, 0, 8, 8);
    auto small = make_image(2, 2);
    // Without a display the viewport is the image: the quad fills it, texel for half.
    pixel_space(small.get(), 8).DrawTrianglesTexUT(texture.get(), quad.data(), 2);
    // The 8-unit quad is squeezed into two pixels: pixel 1 stands for model x = 4, so u = 4.5 / 8
    // and the right texel shows.
    EXPECT_EQ(bits_of(*small),
              (std::vector<std::uint32_t>{0xFFFF0000u, 0xFF0000FFu, 0xFFFF0000u, 0xFF0000FFu}));
    // With one, the image shows the corner of the display's 8 x 8 viewport.
    MemoryImage::SetDisplayHooks({nullptr, nullptr, +[](Rect& viewport) {
                                      // Reports a viewport larger than the image and returns true
                                      // to say that there is one.
                                      viewport = Rect(0, 0, 8, 8);
                                      return true;
                                  }});
    small->Clear();
    pixel_space(small.get(), 8).DrawTrianglesTexUT(texture.get(), quad.data(), 2);
    // The hooks are shared by all memory images, so they are taken away again before the check,
    // whatever its outcome.
    MemoryImage::SetDisplayHooks({});
    // Now the two columns are the first two of eight, with u at 0.0625 and 0.1875, both in the
    // left texel.
    EXPECT_EQ(bits_of(*small), std::vector<std::uint32_t>(4, 0xFFFF0000u));
}

TEST(GraphicsTriangles, WildCoordinatesAreHarmless) {
    auto texture = filled_image(2, 2, 0xFFFFFFFF);
    for (bool linear : {false, true}) {
        auto dest = make_image(8, 8);
        Graphics g(dest.get());
        g.SetLinearBlend(linear);
        const float nan = std::nanf(""), inf = INFINITY;
        // In turn: a NaN position, infinite positions, positions far beyond the int range, and
        // texture coordinates that are huge, infinite or not numbers.
        const TriangleVertex tris[4][3] = {
            {TriangleVertex(nan, 0, 0, 0), TriangleVertex(8, 0, 1, 0), TriangleVertex(0, 8, 0, 1)},
            {TriangleVertex(-inf, 0, 0, 0), TriangleVertex(8, inf, 1, 0),
             TriangleVertex(0, 8, 0, 1)},
            {TriangleVertex(-1e30f, -1e30f, 0, 0), TriangleVertex(1e30f, 0, 1, 0),
             TriangleVertex(0, 1e30f, 0, 1)},
            {TriangleVertex(0, 0, 1e30f, nan), TriangleVertex(8, 0, -1e30f, 0),
             TriangleVertex(0, 8, 0, inf)}};
        g.DrawTrianglesTex(texture.get(), tris, 4);
        g.DrawImageRotatedF(texture.get(), 1e30f, nan, nan);
        g.DrawImage(texture.get(), Rect(0, 0, 1 << 30, 1 << 30), texture->GetRect());
    }
    // No pixel is compared: the test is that the calls return, without a crash or an endless loop,
    // under both filters.
    SUCCEED();
}

TEST(GraphicsTriangles, FarTextureCoordinatesTakeTheEdgeTexel) {
    auto texture = make_image(2, 1, {0xFFFF0000, 0xFF0000FF});
    for (bool linear : {false, true})
        for (float u : {1e12f, -1e12f, 3.0f, -3.0f}) {
            auto dest = make_image(4, 4);
            Graphics g(dest.get());
            g.SetLinearBlend(linear);
            // All three corners share one u, so it is the same across the whole triangle and just
            // the handling of the range is tested.
            const TriangleVertex tri[3] = {TriangleVertex(0, 0, u, 0), TriangleVertex(4, 0, u, 0),
                                           TriangleVertex(0, 4, u, 1)};
            g.DrawTrianglesTex(texture.get(), tri, 1);
            // These 2D triangles hold the coordinate at the edge: 3.0 takes the right texel and
            // -3.0 the left one. Model-space triangles repeat the texture instead.
            EXPECT_EQ(pixel(*dest, 1, 1), u > 0 ? 0xFF0000FFu : 0xFFFF0000u)
                << u << (linear ? " linear" : " nearest");
        }
}

// A plain sampler for flat 2D triangles: exact barycentric coordinates at each pixel centre,
// the top-left edge rule, a linear filter of 8-bit weights over premultiplied texels (edge
// texels clamped), then the tint. Drawn over transparent pixels, "over" leaves that colour.
struct ReferenceTriangle {
    TriangleVertex v[3];
    std::uint32_t color;
    bool linear;
};

// Computes the colour that one pixel should get, in doubles and without any stepping from pixel to
// pixel. Outside the triangle it returns 0 and sets covered to false. The triangle must have an
// area other than zero, since the weights are divided by it.
std::uint32_t reference_pixel(const soft::Texture& t, const ReferenceTriangle& tri, int px, int py,
                              bool* covered) {
    double x[3], y[3];
    for (int k = 0; k < 3; ++k)
        x[k] = tri.v[k].x, y[k] = tri.v[k].y;
    // Twice the signed area of the edge and the pixel: positive on the inner side when the corners
    // run clockwise on the screen, 0 on the line itself.
    auto edge = [&](int a, int b) {
        return (x[b] - x[a]) * (py - y[a]) - (y[b] - y[a]) * (px - x[a]);
    };
    // With y down and clockwise corners, a left edge runs upwards and a top edge runs level to the
    // right. A pixel exactly on such an edge belongs to the triangle; on the others it belongs to
    // the neighbour.
    auto owns = [&](int a, int b) { return y[b] - y[a] < 0 || (y[b] == y[a] && x[b] - x[a] > 0); };
    double area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
    int order[3] = {0, 1, 2};
    // Counter-clockwise corners are brought into clockwise order so that inside is positive for
    // both windings. The corners themselves stay put; order just says which to visit.
    if (area < 0)
        std::swap(order[1], order[2]), area = -area;
    double w[3];
    *covered = true;
    for (int k = 0; k < 3; ++k) {
        // The edge opposite corner k. Its share of the whole area is that corner's weight, stored
        // under the original corner number so that the coordinates below need no reordering.
        const int a = order[(k + 1) % 3], b = order[(k + 2) % 3];
        const double e = edge(a, b);
        if (!(e > 0 || (e == 0 && owns(a, b))))
            *covered = false;
        w[order[k]] = e / area;
    }
    if (!*covered)
        return 0;
    const double u = w[0] * tri.v[0].u + w[1] * tri.v[1].u + w[2] * tri.v[2].u;
    const double v = w[0] * tri.v[0].v + w[1] * tri.v[1].v + w[2] * tri.v[2].v;
    const double su = t.area.m_x + u * t.area.m_width, sv = t.area.m_y + v * t.area.m_height;
    auto at = [&](int cx, int cy) {
        // Held to the texture's area, not to the buffer around it, so that texels next to the area
        // never show.
        cx = std::clamp(cx, t.area.m_x, t.area.m_x + t.area.m_width - 1);
        cy = std::clamp(cy, t.area.m_y, t.area.m_y + t.area.m_height - 1);
        return t.bits[cy * t.stride + cx];
    };
    std::uint32_t texel;
    if (!tri.linear) {
        texel = at(static_cast<int>(std::floor(su)), static_cast<int>(std::floor(sv)));
    } else {
        // Texel centres lie at halves, so the position is moved back by 0.5 before it is split:
        // 3.25 becomes 2.75, texel 2 with a weight of 0.75 for texel 3. Rounding to 1/256 copies
        // the 8-bit weights of the drawing code.
        const double fx = std::floor(su - 0.5), fy = std::floor(sv - 0.5);
        const double wx = std::round((su - 0.5 - fx) * 256) / 256;
        const double wy = std::round((sv - 0.5 - fy) * 256) / 256;
        const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
        double sum[4] = {};
        for (int j = 0; j < 4; ++j) {
            // Bit 0 of j picks the right column and bit 1 the lower row, which covers the four
            // neighbours.
            const std::uint32_t p = at(ix + (j & 1), iy + (j >> 1));
            const double weight = ((j & 1) ? wx : 1 - wx) * ((j >> 1) ? wy : 1 - wy);
            // Colours are weighted by their alpha as well, so a clear texel adds nothing of its
            // hidden colour to the result.
            const double a = (p >> 24) * weight;
            sum[0] += a;
            for (int c = 1; c < 4; ++c)
                sum[c] += a * ((p >> (24 - 8 * c)) & 0xFF);
        }
        texel = static_cast<std::uint32_t>(std::lround(sum[0])) << 24;
        // Divides the alpha back out of the colours. When all four texels are clear the loop is
        // skipped, which avoids dividing by zero and leaves 0.
        for (int c = 1; c < 4 && sum[0] > 0; ++c)
            texel |= static_cast<std::uint32_t>(std::lround(sum[c] / sum[0])) << (24 - 8 * c);
    }
    std::uint32_t out = 0;
    for (int shift : {24, 16, 8, 0}) {
        // The tint works on all four channels, alpha included: texel 0xFF with tint 0x80 gives
        // 0x80.
        const double c = ((texel >> shift) & 0xFF) * ((tri.color >> shift) & 0xFF) / 255.0;
        out |= static_cast<std::uint32_t>(std::lround(c)) << shift;
    }
    return out;
}

TEST(GraphicsTriangles, FlatTrianglesMatchAPlainSamplerWithinOneStep) {
    // 9 x 7 texels of a larger buffer (area from (2, 1)): opaque with sharp steps, and a
    // version whose alpha varies.
    std::vector<std::uint32_t> opaque(12 * 9), varied(12 * 9);
    for (int i = 0; i < 12 * 9; ++i) {
        // Unsigned multiplication wraps around, which scatters the values: neighbouring texels
        // differ sharply, so a wrong position or weight gives a clear error.
        const auto h = static_cast<std::uint32_t>(i) * 2654435761u;
        opaque[i] = 0xFF000000u | (h >> 8);
        varied[i] = (((h >> 4) & 0xFF) << 24) | (h >> 8 & 0xFFFFFF);
    }
    const std::uint32_t white = 0xFFFFFFFFu, tint = 0xC0FF8040u;
    auto tv = [](float x, float y, float u, float v) { return TriangleVertex(x, y, u, v); };
    const ReferenceTriangle cases[] = {
        // Stretched 1.5x and 2.3x; the other half of the quad.
        {{tv(1, 1, 0, 0), tv(14.5f, 1, 1, 0), tv(1, 11.5f, 0, 1)}, white, true},
        {{tv(14.5f, 1, 1, 0), tv(14.5f, 11.5f, 1, 1), tv(1, 11.5f, 0, 1)}, white, true},
        {{tv(0.3f, 0.7f, 0, 0), tv(21, 2, 1, 0.1f), tv(3, 16.2f, 0.2f, 1)}, white, true},
        // Turned and shrunk, tinted, both filters.
        {{tv(10, 0.2f, 0.1f, 0), tv(19.6f, 9, 1, 0.3f), tv(2.5f, 12, 0, 0.9f)}, tint, true},
        {{tv(10, 0.2f, 0.1f, 0), tv(19.6f, 9, 1, 0.3f), tv(2.5f, 12, 0, 0.9f)}, tint, false},
        // Counter-clockwise, coordinates past the edges (clamped texels).
        {{tv(2, 2, -0.5f, -0.3f), tv(3, 17, -0.5f, 1.6f), tv(22, 9, 1.7f, 0.5f)}, white, true},
        // Nearly edge-on, tiny, and beyond the target on three sides.
        {{tv(0.2f, 3.1f, 0, 0), tv(23.7f, 4.3f, 1, 1), tv(11, 3.8f, 0.5f, 0.4f)}, white, true},
        {{tv(5.2f, 5.1f, 0.2f, 0.2f), tv(6.9f, 5.4f, 0.6f, 0.3f), tv(5.6f, 6.8f, 0.3f, 0.7f)},
         tint,
         true},
        {{tv(-9, -4, 0, 0), tv(35, 3, 1, 0.2f), tv(8, 30, 0.4f, 1)}, white, true},
    };
    constexpr int w = 24, h = 18;
    for (const auto* texels : {&opaque, &varied}) {
        soft::Texture t;
        t.bits = texels->data();
        t.stride = 12;
        // Columns 2 to 10 and rows 1 to 7 of the 12 x 9 buffer. Other texels lie on all four
        // sides, so a read past the area would bring in a foreign colour.
        t.area = Rect(2, 1, 9, 7);
        for (std::size_t c = 0; c < std::size(cases); ++c) {
            const ReferenceTriangle& tri = cases[c];
            // Starts clear for each case, because the reference gives the colour as it looks over
            // transparent pixels.
            std::vector<std::uint32_t> pixels(w * h, 0);
            soft::Target target{pixels.data(), w, h, Rect(0, 0, w, h)};
            soft::draw_triangles(target, t, tri.v, 1, 0, 0, tri.color, soft::mode_normal,
                                 tri.linear, nullptr, false);
            int drawn = 0;
            for (int py = 0; py < h; ++py)
                for (int px = 0; px < w; ++px) {
                    bool covered = false;
                    const std::uint32_t want = reference_pixel(t, tri, px, py, &covered);
                    const std::uint32_t got = pixels[py * w + px];
                    // Counts the pixels the reference covers, not those that were drawn.
                    drawn += covered;
                    int worst = 0;
                    for (int shift : {24, 16, 8, 0})
                        worst = std::max(worst, std::abs(static_cast<int>((got >> shift) & 0xFF) -
                                                         static_cast<int>((want >> shift) & 0xFF)));
                    // A pixel of no alpha has no colour.
                    if ((want >> 24) == 0 && (got >> 24) <= 1)
                        worst = 0;
                    // One step per channel allows for different rounding. Coverage is tested by
                    // the same comparison, since a pixel missed or drawn too many usually differs
                    // by far more than one.
                    EXPECT_LE(worst, 1)
                        << "case " << c << (texels == &varied ? " varied" : "") << " at " << px
                        << "," << py << std::hex << ": " << got << " want " << want;
                }
            // Guards against a case that covers nothing and would pass without comparing a colour.
            EXPECT_GT(drawn, 0) << "case " << c;
        }
    }
}

TEST(GraphicsShapes, OutlinesLinesPolygonsAndClears) {
    auto image = make_image(7, 6);
    Graphics g(image.get());
    g.SetColor(Color(255, 255, 255, 128));
    // Half-transparent, so a corner drawn twice would come out with a higher alpha than 0x80. The
    // outline is one pixel wider and higher than the numbers given: columns 1 to 4 and rows 1 to
    // 3, which is 12 pixels less the 2 inside.
    g.DrawRect(1, 1, 3, 2); // 4 x 3 outline, each pixel once
    int drawn = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool edge =
                (x == 1 || x == 4 || y == 1 || y == 3) && x >= 1 && x <= 4 && y >= 1 && y <= 3;
            EXPECT_EQ(pixel(*image, x, y), edge ? 0x80FFFFFFu : 0u) << x << "," << y;
            drawn += edge;
        }
    EXPECT_EQ(drawn, 10);

    // Clipped outlines still light each pixel once.
    auto clipped = make_image(7, 6);
    Graphics c(clipped.get());
    c.SetColor(Color(255, 255, 255, 128));
    c.SetClipRect(0, 0, 3, 6);
    // The right side at column 4 falls outside the clip. Column 2 is then the last one visible and
    // must show the top and bottom edges without a new side being drawn at the cut.
    c.DrawRect(1, 1, 3, 2);
    EXPECT_EQ(pixel(*clipped, 1, 1), 0x80FFFFFFu);
    EXPECT_EQ(pixel(*clipped, 2, 3), 0x80FFFFFFu);
    EXPECT_EQ(pixel(*clipped, 3, 1), 0u);

    auto line = make_image(6, 4);
    Graphics l(line.get());
    // No colour was set, so this also shows that a new Graphics draws in opaque white. The line
    // lights one pixel per column from 0 to 4, both ends included.
    l.DrawLine(0, 0, 4, 2);
    EXPECT_EQ(pixel(*line, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*line, 4, 2), 0xFFFFFFFFu);
    int lit = 0;
    for (std::uint32_t p : bits_of(*line))
        lit += p != 0;
    EXPECT_EQ(lit, 5);

    auto poly = make_image(7, 7);
    Graphics p(poly.get());
    const Point square[4] = {Point(1, 1), Point(5, 1), Point(5, 5), Point(1, 5)};
    p.Translate(1, 0);
    // Unlike DrawRect, a polygon leaves out its right and bottom edges: 1 to 5 fills four columns,
    // moved to 2 to 5 by the translation, and four rows, 16 pixels in all.
    p.PolyFill(square, 4);
    int filled = 0;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const bool in = x >= 2 && x <= 5 && y >= 1 && y <= 4;
            EXPECT_EQ(pixel(*poly, x, y) != 0, in) << x << "," << y;
            filled += in;
        }
    EXPECT_EQ(filled, 16);
    p.SetClipRect(2, 2, 10, 10); // (3, 2, ...) on the image
    // Clearing writes transparent pixels and obeys the clip: (3, 2) is emptied, while (2, 1) lies
    // outside and keeps its fill.
    p.ClearRect(0, 0, 10, 10);
    EXPECT_EQ(pixel(*poly, 3, 2), 0u);
    EXPECT_NE(pixel(*poly, 2, 1), 0u);
}

// Fills over opaque, translucent and clear pixels, clipped: each pixel of the rectangle gets
// what blending the colour onto it gives, and nothing outside changes.
TEST(GraphicsShapes, FillsLeaveTheBlendOfTheColourOnEachPixel) {
    struct Case {
        std::uint32_t color;
        int mode;
    };
    // Opaque, half and fully transparent colours in mode 0, then the opaque one in modes 1 and 2;
    // the numbers go to SetDrawMode and to soft::blend alike.
    const Case cases[] = {
        {0xFF204060u, 0}, {0x80204060u, 0}, {0x00204060u, 0}, {0xFF204060u, 1}, {0xFF204060u, 2}};
    for (const Case& c : cases) {
        auto image = pattern(9, 7);
        const auto before = bits_of(*image);
        Graphics g(image.get());
        g.SetClipRect(1, 1, 7, 5);
        g.SetColor(Color(c.color));
        g.SetDrawMode(c.mode);
        g.FillRect(-2, 2, 20, 20);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) {
                std::uint32_t expected = before[y * 9 + x];
                // The rectangle reaches from column -2 to 17 and from row 2 to 21; the clip leaves
                // columns 1 to 7 and rows 2 to 5. The expected value comes from blending one pixel
                // at a time, so a fill that handles whole rows must agree with it.
                if (x >= 1 && x < 8 && y >= 2 && y < 6)
                    soft::blend(expected, c.color, c.mode);
                ASSERT_EQ(pixel(*image, x, y), expected)
                    << std::hex << c.color << " mode " << c.mode << " at " << x << "," << y;
            }
    }
}

TEST(GraphicsShapes, PolygonReachingBeyondTheIntRangeFillsToTheEdge) {
    auto image = make_image(4, 2);
    Graphics g(image.get());
    g.Translate(1, 0); // the right edge lands one past the largest int
    // Adding the translation in 32-bit arithmetic would wrap the right edge round to a large
    // negative number and lose the fill, or turn it to the wrong side.
    const Point wide[4] = {Point(0, 0), Point(2147483647, 0), Point(2147483647, 2), Point(0, 2)};
    g.PolyFill(wide, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixel(*image, x, y), x >= 1 ? 0xFFFFFFFFu : 0u) << x << "," << y;
}

class RecordingFont : public Font {
public:
    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const Rect& clip) override {
        // Keeps the arguments of the last call and draws nothing; the Graphics is held as a plain
        // pointer for comparison.
        m_g = g, m_x = x, m_y = y, m_text = text, m_color = color, m_clip = clip;
    }
    Graphics* m_g = nullptr;
    int m_x = 0, m_y = 0;
    std::wstring m_text;
    Color m_color;
    Rect m_clip;
};

TEST(GraphicsState, StringsGoToTheFontWithColourAndClip) {
    auto image = make_image(20, 10);
    Graphics g(image.get());
    g.DrawString(L"none", 1, 1); // no font: nothing
    RecordingFont font;
    g.SetFont(&font);
    g.SetColor(Color(1, 2, 3, 4));
    g.Translate(2, 3);
    g.ClipRect(0, 0, 5, 5);
    g.DrawString(L"Hi", 4, 5);
    EXPECT_EQ(font.m_g, &g);
    // Position and clip come in different coordinates: the position is passed as given, without
    // the translation, while the clip below is already on the image, (0, 0) moved to (2, 3).
    EXPECT_EQ(font.m_x, 4);
    EXPECT_EQ(font.m_y, 5);
    EXPECT_EQ(font.m_text, L"Hi");
    EXPECT_EQ(font.m_color, Color(1, 2, 3, 4));
    EXPECT_EQ(font.m_clip, Rect(2, 3, 5, 5));

    // A copy carries the state and changes apart from the original.
    Graphics copy(g);
    // Changing the copy must leave the mode of g at normal, while the clip set before the copy was
    // made is the same in both.
    copy.SetDrawMode(Graphics::DRAWMODE_ADDITIVE);
    EXPECT_EQ(g.GetDrawMode(), Graphics::DRAWMODE_NORMAL);
    EXPECT_EQ(copy.m_clip_rect, g.m_clip_rect);
    EXPECT_TRUE(copy.two_sided());
    EXPECT_EQ(copy.m_src_blend, Graphics::default_src_blend);
}

} // namespace
} // namespace Sexy::test
