#include "Gui/brush/ContourPolylines.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<int>;

struct Square {
    int x, y, w, h;
};

// Transparent except the squares, which are opaque.
Sexy::MemoryImage picture(int width, int height, std::initializer_list<Square> squares) {
    Sexy::MemoryImage image;
    image.Create(width, height);
    for (const Square& s : squares)
        for (int y = s.y; y < s.y + s.h; ++y)
            for (int x = s.x; x < s.x + s.w; ++x)
                image.GetBits()[x + y * width] = 0xFF336699u;
    image.BitsChanged();
    return image;
}

ImageRegion whole(const Sexy::Image& image, P origin = {}) {
    return {origin, {0, 0, image.GetWidth(), image.GetHeight()}};
}

TEST(ContourPolylines, SquareTracesItsOutlineClockwise) {
    Sexy::MemoryImage image = picture(20, 20, {{10, 10, 3, 3}});
    ContourPolylines contour;
    contour.trace_with_threshold(image, 128, whole(image, {100, 200}));
    ASSERT_EQ(contour.row_count(), 1u);
    const std::vector<P> expected{{10, 10}, {11, 10}, {12, 10}, {12, 11},
                                  {12, 12}, {11, 12}, {10, 12}, {10, 11}};
    EXPECT_EQ(contour.rows[0], expected);
    EXPECT_FLOAT_EQ(contour.length(0), 7);
    const math::Point2<float> p = contour.point_at(0, 2.5f);
    EXPECT_FLOAT_EQ(p.x, 112);
    EXPECT_FLOAT_EQ(p.y, 210.5f);
    // Past the end: the last point.
    const math::Point2<float> end = contour.point_at(0, 50);
    EXPECT_FLOAT_EQ(end.x, 110);
    EXPECT_FLOAT_EQ(end.y, 211);
}

TEST(ContourPolylines, ShapesComeLeftFirstAndEachOnce) {
    // The right square is the higher one: seeds go column by column, not row by row.
    Sexy::MemoryImage image = picture(30, 20, {{20, 2, 4, 4}, {3, 10, 5, 6}});
    ContourPolylines contour;
    contour.trace_with_threshold(image, 128, whole(image));
    ASSERT_EQ(contour.row_count(), 2u);
    EXPECT_EQ(contour.rows[0].front(), P(3, 10));
    EXPECT_EQ(contour.rows[1].front(), P(20, 2));
    EXPECT_FLOAT_EQ(contour.length(0), 2 * (4 + 5) - 1);
}

TEST(ContourPolylines, SinglePixelIsOnePointEverywhere) {
    Sexy::MemoryImage image = picture(8, 8, {{4, 5, 1, 1}});
    ContourPolylines contour;
    contour.trace_with_threshold(image, 128, whole(image));
    ASSERT_EQ(contour.row_count(), 1u);
    EXPECT_EQ(contour.rows[0], std::vector<P>{P(4, 5)});
    EXPECT_EQ(contour.length(0), 0);
    for (float d : {0.0f, 3.0f}) {
        EXPECT_FLOAT_EQ(contour.point_at(0, d).x, 4);
        EXPECT_FLOAT_EQ(contour.point_at(0, d).y, 5);
    }
}

TEST(ContourPolylines, RegionLimitsTheShapesAndMovesTheOrigin) {
    // Only the right square lies in the region; its points keep image coordinates and come out
    // moved by origin - (left, top).
    Sexy::MemoryImage image = picture(30, 20, {{2, 2, 3, 3}, {20, 2, 3, 3}});
    ContourPolylines contour;
    contour.trace_with_threshold(image, 128, {{5, 7}, {15, 0, 30, 20}});
    ASSERT_EQ(contour.row_count(), 1u);
    EXPECT_EQ(contour.rows[0].front(), P(20, 2));
    EXPECT_FLOAT_EQ(contour.point_at(0, 0).x, 10);
    EXPECT_FLOAT_EQ(contour.point_at(0, 0).y, 9);
    // A region reaching past the image reads nothing there.
    contour.trace_with_threshold(image, 0, {{}, {25, 15, 40, 30}});
    EXPECT_EQ(contour.row_count(), 1u);
}

class ContourSkinTest : public test::SpotSkin {};

TEST_F(ContourSkinTest, TraceReadsTheVisibleAlphaOfTheCommonSkin) {
    make_skins("<ui/>", "<?xml version=\"1.0\"?><menu><game visible_pixel_alpha=\"128\"/></menu>");
    Sexy::MemoryImage image = picture(8, 8, {{1, 1, 2, 2}});
    image.GetBits()[6 + 6 * 8] = 0x70000000u; // alpha 112: below the skin's 128
    ContourPolylines contour;
    contour.trace(image, 0, whole(image));
    ASSERT_EQ(contour.row_count(), 1u);
    EXPECT_EQ(contour.rows[0].front(), P(1, 1));
    // The factor raises the threshold: 128 x 1.6 leaves out the square's 192, and it is held
    // to 255.
    image.GetBits()[1 + 1 * 8] = 0xC0000000u;
    contour.trace(image, 0.6f, whole(image));
    ASSERT_EQ(contour.row_count(), 1u);
    EXPECT_EQ(contour.rows[0].front(), P(1, 2));
    contour.trace(image, 5, whole(image));
    EXPECT_EQ(contour.row_count(), 1u);
    image.GetBits()[1 + 2 * 8] = 0xFE000000u;
    contour.trace(image, 5, whole(image));
    EXPECT_EQ(contour.rows[0].front(), P(2, 1));
    std::vector<bool> visited(64, false);
    const auto [found, x, y] = find_contour_seed(image, whole(image), visited, 0);
    EXPECT_TRUE(found);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
}

TEST(CutRegionAlpha, PictureAlphaScalesTheImageAlpha) {
    Sexy::MemoryImage image;
    image.Create(4, 1);
    for (int i = 0; i < 4; ++i)
        image.GetBits()[i] = 0xFF123456u;
    Sexy::MemoryImage cut;
    cut.Create(3, 1);
    cut.GetBits()[0] = 0xFF000000u;
    cut.GetBits()[1] = 0x00000000u;
    cut.GetBits()[2] = 0x80000000u;
    cut.BitsChanged();
    // One column hangs off the left edge and is skipped.
    cut_region_alpha(image, {-1, 0}, cut);
    const std::uint32_t* bits = image.GetBits();
    EXPECT_EQ(bits[0], 0xFF123456u); // under the transparent pixel
    EXPECT_EQ(bits[1], 0x7F123456u); // 128 -> 127, colours kept
    EXPECT_EQ(bits[2], 0xFF123456u); // not covered
    cut_region_alpha(image, {1, 0}, cut);
    EXPECT_EQ(image.GetBits()[1] >> 24, 0u);
    EXPECT_EQ(image.GetBits()[1] & 0xFFFFFFu, 0x123456u);
    EXPECT_EQ(image.GetBits()[3] >> 24, 127u);
}

} // namespace
} // namespace tarvo::game::gui
