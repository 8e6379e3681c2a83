// Pixel tests on images, frames and animations, alpha drawing, derived images, outlines, the
// colour blend, clipping a placement, and PNG files written and read back.
#include "support/DrawingFunctions.h"

#include "animation/AnimationData.h"
#include "animation/AnimationRender.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using math::PointF;

using Drawing = LogFixture;

// Both suites below are aliases of this fixture. The test macro takes the suite's name from the
// alias, so their tests are still listed apart.
class SkinLayouts : public SpotSkin {
protected:
    void SetUp() override { make_skins("<ui/>"); }
};

using SpotPixels = SkinLayouts;
using ImageRows = SkinLayouts;

TEST(PixelTests, ImagePixelsByAlphaAndBrightness) {
    // Brightness 60 is the mean of 30, 60 and 90. Alpha does not enter into it: the second pixel
    // is half transparent and still answers 255.
    auto image = make_image(2, 1, {0xFF1E3C5Au, 0x80FFFFFFu}); // (30, 60, 90, 255)
    const struct {
        int x, y, mode, value;
    } cases[] = {
        {0, 0, lib::pixel_test_alpha, 255},
        {0, 0, lib::pixel_test_brightness, 60},
        {1, 0, lib::pixel_test_alpha, 128},
        {1, 0, lib::pixel_test_brightness, 255},
        {0, 0, 2, 0},
        {-1, 0, lib::pixel_test_alpha, 0},
        {2, 0, lib::pixel_test_alpha, 0},
        {0, 1, lib::pixel_test_alpha, 0},
    };
    // An unknown mode and a point outside the image both answer 0, so callers need no bounds check
    // of their own.
    for (const auto& c : cases)
        EXPECT_EQ(lib::pixel_value(*image, {c.x, c.y}, c.mode), c.value)
            << c.x << "," << c.y << " mode " << c.mode;
}

TEST(PixelTests, AFrameIsDrawnUnderThePoint) {
    // A 4 x 2 frame at (10, 20): the left half opaque (30, 60, 90), the right half clear.
    auto image = make_image(4, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image->GetBits()[x + 4 * y] = 0xFF1E3C5Au;
    // The pixels were written straight into the buffer, so the image has to be told before it is
    // drawn.
    image->BitsChanged();
    const math::Rect frame(10, 20, 14, 22);
    // The callback draws at (10, 20), in the same coordinates as the frame and the point. Bringing
    // the point's pixel into the Graphics it is handed is the work of the function under test.
    auto test = [&](bool additive, PointF p) {
        return lib::pixel_visibility_of_frame(
            frame, additive,
            [&](Sexy::Graphics& g) {
                g.SetDrawMode(additive ? Sexy::Graphics::DRAWMODE_ADDITIVE
                                       : Sexy::Graphics::DRAWMODE_NORMAL);
                g.DrawImage(image.get(), 10, 20);
            },
            p);
    };
    EXPECT_EQ(test(false, {11, 21}), 255);
    // The same opaque pixel as above, now judged by (30 + 60 + 90) / 3.
    EXPECT_EQ(test(true, {11, 21}), 60) << "additive frames answer their brightness";
    EXPECT_EQ(test(false, {12, 21}), 0) << "a clear pixel of the frame";
    EXPECT_EQ(test(false, {10, 20}), 255) << "the top-left corner is inside";
    EXPECT_EQ(test(false, {14, 20}), 0) << "the right edge is outside";
    EXPECT_EQ(test(false, {9.5f, 20}), 0);
}

TEST(PixelTests, AnimationByItsBoxAndBothBlendings) {
    // A 10 x 10 quad at (100, 50) with a texture of alpha 200.
    auto animation = boost::shared_ptr<Animation>(new Animation);
    // The mesh spans -10 to 0 vertically and appears below the position, so the box on screen is
    // 100 to 110 by 50 to 60.
    animation->m_meshes.push_back(quad_mesh(0, -10, 10, 0, 1, texture_image(4, 4, 0xC8FFFFFFu)));
    popcap::a3d::AnimationRender render;
    EXPECT_EQ(lib::pixel_visibility(render, {105, 55}), 0) << "no animation";
    render.set_animation(animation);
    render.set_position(100, 50);
    render.set_draw_mode(-1);
    // The texture's alpha 0xC8 is 200.
    EXPECT_EQ(lib::pixel_visibility(render, {105, 55}), 200);
    EXPECT_EQ(render.draw_mode(), -1) << "the render's own blending comes back";
    EXPECT_EQ(lib::pixel_visibility(render, {99, 55}), 0) << "left of the box";
    EXPECT_EQ(lib::pixel_visibility(render, {110, 55}), 0) << "the box's right edge";

    // Black adds nothing: a black quad is only seen by its alpha.
    auto black = boost::shared_ptr<Animation>(new Animation);
    black->m_meshes.push_back(quad_mesh(0, -10, 10, 0, 1, texture_image(4, 4, 0x40000000u)));
    render.set_animation(black);
    // Additive drawing of black yields 0, so the answer is the normal drawing's alpha, 0x40 = 64.
    // Testing with additive drawing alone would miss this quad.
    EXPECT_EQ(lib::pixel_visibility(render, {105, 55}), 64);
}

TEST_F(SpotPixels, TheCurrentFrameUnderThePoint) {
    // Two frames of 2 x 2 side by side; frame 0 has an opaque (30, 60, 90) left column.
    auto sheet = make_image(4, 2,
                            {0xFF1E3C5Au, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, //
                             0xFF1E3C5Au, 0, 0xFFFFFFFFu, 0xFFFFFFFFu});
    // Two columns cut the 4 pixel wide sheet into frames of 2 by 2.
    sheet->m_num_cols = 2;
    popcap::AnimationSpot spot;
    spot.set_image(sheet.get());
    spot.set_position({10, 20});
    EXPECT_EQ(lib::pixel_visibility(spot, {10.5f, 20.5f}), 0) << "a stopped spot draws nothing";
    // From here on the spot draws. Without this call every 0 below would pass for the wrong
    // reason.
    spot.play();
    EXPECT_EQ(lib::pixel_visibility(spot, {10.5f, 21.5f}), 255);
    EXPECT_EQ(lib::pixel_visibility(spot, {11, 20}), 0) << "a clear pixel of the frame";
    // This would be column 2 of the sheet, which is opaque white but belongs to frame 1. The
    // answer 0 shows that the neighbouring frame does not leak in.
    EXPECT_EQ(lib::pixel_visibility(spot, {12, 20}), 0) << "the frame's right edge is outside";
    EXPECT_EQ(lib::pixel_visibility(spot, {9.9f, 20}), 0);
    spot.set_additive(true);
    EXPECT_EQ(lib::pixel_visibility(spot, {10, 20}), 60) << "additive spots answer brightness";
}

TEST_F(ImageRows, TheSkinsRegularLayoutIsCutAgain) {
    // Two columns of one row: two frames of 2 x 4.
    auto sheet = make_image(4, 4);
    sheet->m_num_cols = 2;
    sheet->m_file_path = dir / "sheet.png";
    // Fetched once, before the rows change. The later checks go through this same pointer, so the
    // layout has to be cut again in place: whoever already holds it sees the new frames.
    const auto data = popcap::skin()->animation_data(sheet.get());
    ASSERT_TRUE(data);
    ASSERT_EQ(data->frame_count(), 2);
    EXPECT_TRUE(lib::set_image_rows(sheet.get(), 2));
    EXPECT_EQ(sheet->m_num_rows, 2);
    // Two columns by two rows of a 4 by 4 sheet: four frames of 2 by 2.
    EXPECT_EQ(data->frame_count(), 4);
    EXPECT_EQ(data->frame_size().width, 2);
    EXPECT_EQ(data->frame_size().height, 2);
    // Frame 1 lies under frame 0. Counting row by row would put it at 2, 0, 4, 2.
    const math::RectI second = data->frame(1).m_rect; // column by column
    EXPECT_EQ(std::vector<int>({second.left, second.top, second.right, second.bottom}),
              std::vector<int>({0, 2, 2, 4}));
}

TEST(DrawingFunctions, AlphaDrawingRestoresTheGraphicsState) {
    auto white = filled_image(2, 2, 0xFFFFFFFFu);
    white->BitsChanged();
    auto target = make_image(8, 8);
    Sexy::Graphics g(target.get());
    // An unusual colour, so that a call which resets to white or black instead of restoring is
    // caught.
    g.SetColor(Sexy::Color(1, 2, 3, 4));
    lib::draw_image_alpha(g, white.get(), {1, 1}, 128);
    // The position 5.9 is cut to 5. The source rectangle takes one pixel of the 2 by 2 image, so
    // (6, 6) stays empty.
    lib::draw_image_alpha_at(g, white.get(), {5.9f, 5.9f}, true, Sexy::Rect(0, 0, 1, 1), 255);
    EXPECT_EQ(g.GetColor(), Sexy::Color(1, 2, 3, 4));
    EXPECT_FALSE(g.GetColorizeImages());
    EXPECT_EQ(alpha(pixel(*target, 1, 1)), 128);
    EXPECT_EQ(alpha(pixel(*target, 2, 2)), 128);
    EXPECT_EQ(pixel(*target, 5, 5), 0xFFFFFFFFu) << "the point is truncated";
    EXPECT_EQ(pixel(*target, 6, 6), 0u) << "only the source rectangle";
    EXPECT_EQ(pixel(*target, 0, 0), 0u);
}

TEST(DrawingFunctions, ShadowDimAndCopy) {
    auto picture = make_image(3, 1, {0xFF123456u, 0x80FFFFFFu, 0u});
    const auto shadow = lib::shadow_image(*picture, 128);
    // The colour goes to black and the alpha is multiplied by the strength and divided by 256,
    // rounding down: 255 x 128 / 256 = 127 and 128 x 128 / 256 = 64. Clear pixels stay clear.
    EXPECT_EQ(bits_of(*shadow), (std::vector<std::uint32_t>{0x7F000000u, 0x40000000u, 0u}));
    // For the same reason full strength loses one step: 255 x 255 / 256 gives 254, or 0xFE.
    EXPECT_EQ(bits_of(*lib::shadow_image(*picture, 255)).front(), 0xFE000000u);

    const auto copy = lib::copy_to_memory_image(picture.get());
    EXPECT_EQ(bits_of(*copy)[0], 0xFF123456u);
    // Only the alpha is compared here, since the colour of a clear pixel cannot be seen.
    EXPECT_EQ(alpha(bits_of(*copy)[2]), 0);

    auto target = filled_image(4, 4, 0xFFFFFFFFu);
    target->BitsChanged();
    Sexy::Graphics g(target.get());
    g.SetColor(Sexy::Color(9, 9, 9, 9));
    // At 255 the dimming is plain opaque black. The rectangle covers columns 0 and 1, so column 2
    // keeps its white.
    lib::dim_rect(g, Sexy::Rect(0, 0, 2, 4), 255);
    EXPECT_EQ(pixel(*target, 1, 3), 0xFF000000u);
    EXPECT_EQ(pixel(*target, 2, 0), 0xFFFFFFFFu);
    EXPECT_EQ(g.GetColor(), Sexy::Color(9, 9, 9, 9));
}

TEST_F(Drawing, ColourInterpolation) {
    start_logging("[!] =* [*] e=*");
    const Sexy::Color black(0, 0, 0, 0);
    const Sexy::Color white(255, 255, 255, 255);
    // Channels are cut, not rounded: 127.5 gives 127, and 255 x 0.75 = 191.25 gives 191.
    EXPECT_EQ(lib::interpolate_color(black, white, 0.5f), Sexy::Color(127, 127, 127, 127));
    EXPECT_EQ(lib::interpolate_color(white, black, 0.25f), Sexy::Color(191, 191, 191, 191));
    // The log must still be empty here, so that the text compared at the end comes from the
    // out-of-range call alone.
    EXPECT_EQ(log_text(), "");
    // k is reported but not clamped: 255 x 1.5 = 382.5 gives 382, more than a channel can hold.
    // Keeping k within 0 to 1 is up to the caller.
    const Sexy::Color over = lib::interpolate_color(black, white, 1.5f);
    EXPECT_EQ(over.m_red, 382) << "the blend is still made";
    EXPECT_EQ(over.m_alpha, 382);
    EXPECT_EQ(log_text(), "[] error: EXPECT: 0 <= k && k <= 1\n");
}

// Keeps the lines it is asked to draw.
class LineRecorder : public Sexy::MemoryImage {
public:
    // Coordinates are stored as ints, cut toward zero, which lets the expected lines be written as
    // whole numbers.
    void DrawLine(double x0, double y0, double x1, double y1, const Sexy::Color& color,
                  int) override {
        lines.push_back({int(x0), int(y0), int(x1), int(y1)});
        colors.push_back(color);
    }
    std::vector<std::vector<int>> lines;
    std::vector<Sexy::Color> colors;
};

TEST(DrawingFunctions, Outlines) {
    LineRecorder target;
    target.Create(40, 40);
    Sexy::Graphics g(&target);
    const Sexy::Color red(255, 0, 0, 255);
    g.SetColor(Sexy::Color(1, 1, 1, 1));
    // Four segments put the corners a quarter turn apart: 20.5 + 10 = 30.5 becomes 30 and 20.5 -
    // 10 = 10.5 becomes 10. Each line starts where the one before it ended.
    lib::draw_circle_outline(g, {{20.5f, 20.5f}, 10}, red, 4);
    // Angles 0, pi/2, pi, 3 pi/2, the points truncated, closed back to the first.
    EXPECT_EQ(target.lines,
              (std::vector<std::vector<int>>{
                  {30, 20, 20, 30}, {20, 30, 10, 20}, {10, 20, 20, 10}, {20, 10, 30, 20}}));
    EXPECT_EQ(target.colors.front(), red);
    // The circle puts the caller's colour back, unlike the triangle below. Code that draws after a
    // triangle must set its own colour.
    EXPECT_EQ(g.GetColor(), Sexy::Color(1, 1, 1, 1));

    // The recorder only ever appends, so the circle's lines have to go first.
    target.lines.clear();
    lib::draw_triangle_outline(g, {1.9f, 1}, {5, 1}, {3, 4.5f}, red);
    EXPECT_EQ(target.lines,
              (std::vector<std::vector<int>>{{1, 1, 5, 1}, {5, 1, 3, 4}, {3, 4, 1, 1}}));
    EXPECT_EQ(g.GetColor(), red) << "the triangle leaves its colour set";
}

TEST(DrawingFunctions, ClippedPlacementFrameAndVertex) {
    auto image = make_image(10, 8);
    const lib::ImagePlacement placement{{2.7f, -1.2f}, {0, 0, 20, 20}};
    // The fraction is cut toward zero before the offset is added: 2 + 14 = 16 and -1 + 3 = 2. The
    // 10 by 8 image would reach x = 26 but is clipped at 20, and the source loses the same 6
    // columns, leaving 0 to 4. Height 2 to 10 fits whole.
    const auto [screen, source] = lib::clip_image_rect(placement, *image, {14, 3});
    EXPECT_EQ(std::vector<int>({screen.left, screen.top, screen.right, screen.bottom}),
              std::vector<int>({16, 2, 20, 10}));
    EXPECT_EQ(std::vector<int>({source.left, source.top, source.right, source.bottom}),
              std::vector<int>({0, 0, 4, 8}));
    // Now the image starts at 32, right of the clip edge at 20. Both rectangles come back with no
    // width instead of a negative one.
    const auto [none, nothing] = lib::clip_image_rect(placement, *image, {30, 3});
    EXPECT_EQ(none.right - none.left, 0);
    EXPECT_EQ(nothing.right - nothing.left, 0);

    const popcap::AnimationFrame frame = lib::full_image_frame({30, 20});
    EXPECT_EQ(frame.m_offset, math::Point2<int>(0, 0));
    EXPECT_EQ(std::vector<int>(
                  {frame.m_rect.left, frame.m_rect.top, frame.m_rect.right, frame.m_rect.bottom}),
              std::vector<int>({0, 0, 30, 20}));

    const Sexy::TriangleVertex v = lib::make_triangle_vertex(1, 2, 0.25f, 0.5f, 0x80FF0000u);
    // Depth 0 and rhw 1 mark a flat vertex already in screen space, so the texture is not bent by
    // perspective.
    EXPECT_EQ(std::vector<float>({v.x, v.y, v.z, v.rhw, v.u, v.v}),
              std::vector<float>({1, 2, 0, 1, 0.25f, 0.5f}));
    EXPECT_EQ(v.color, 0x80FF0000u);

    EXPECT_TRUE(lib::set_image_rows(image.get(), 4));
    // 8 pixels in 4 rows leave 2 for each cel.
    EXPECT_EQ(image->GetCelHeight(), 2);
}

TEST_F(Drawing, PngWrittenAndReadBack) {
    start_logging("[!] =* [*] e=*");
    // The pixels include partly transparent and fully clear ones, because a format that multiplied
    // colour by alpha would not bring 0x01020304 back unchanged.
    auto picture =
        make_image(3, 2, {0xFF102030u, 0x80FFFFFFu, 0u, 0xFFFF0000u, 0x01020304u, 0xFF00FF00u});
    // Nothing in the test creates shots/deep, so saving has to make the missing folders itself.
    const std::string path = dir / "shots/deep/picture.png";
    ASSERT_TRUE(lib::save_image_png(path, *picture));
    const auto back = ImageLib::GetImage(path, false);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->GetWidth(), 3);
    ASSERT_EQ(back->GetHeight(), 2);
    EXPECT_EQ(back->m_bits, bits_of(*picture));
    EXPECT_EQ(log_text(), "");

    // An ordinary file now stands where the path needs a folder, so the save must fail, answer
    // false and report it.
    dir.write("file", "x");
    EXPECT_FALSE(lib::save_image_png(dir / "file/picture.png", *picture));
    // Searched for and not compared whole, so other lines in the log do not matter.
    EXPECT_NE(log_text().find("[] error: EXPECT: saved\n"), std::string::npos) << log_text();
}

} // namespace
} // namespace tarvo::test
