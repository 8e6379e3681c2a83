// The line brush on tiny pictures: the disc and band it paints, when a stroke breaks against an
// empty pixel or the picture's edge, repeated passes, a new stroke's clearing, the single
// change notice per step and a missing picture.
#include "minigames/BoardRecovery/LineBrushEffect.h"

#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/LogFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace tarvo::test {
namespace {

using board_recovery::LineBrushEffect;
using Point = math::Point2<int>;

// Each test builds a small picture in memory, gives it to a brush, starts a stroke, steps it with
// update and reads the brush's own image back pixel by pixel. The calls keep one order: set_image,
// then start, then update with the next point, each step painting from the previous point to the
// new one. The ink is opaque and its three channels differ, so a fade shows in the alpha and in
// the colour separately.
constexpr std::uint32_t ink = 0xFFC08040;

// Fills the picture row by row from at(x, y), so a test describes its picture as a function of the
// position.
boost::shared_ptr<Sexy::MemoryImage> picture(int w, int h,
                                             const std::function<std::uint32_t(int, int)>& at) {
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(w, h);
    std::uint32_t* bits = image->GetBits();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[y * w + x] = at(x, y);
    // The pixels were written through the raw pointer, so the image has to be told that they
    // changed.
    image->BitsChanged();
    return image;
}

// Fetches the brush's image anew on each call, so it sees the latest step. It checks neither the
// point nor the image: a picture must be set and (x, y) must lie on it.
std::uint32_t pixel(const LineBrushEffect& brush, int x, int y) {
    auto image = brush.image();
    return image->GetBits()[y * image->GetWidth() + x];
}

// The size is a diameter: the tests expect a brush of 8 to reach 4 pixels from the middle.
game::gui::BrushParams brush_of(float size) {
    return {size, 255, 0};
}

class LineBrushEffectTest : public LogFixture {
protected:
    void SetUp() override {
        // Written ahead of the base set-up, so that the file is already in the folder when
        // LogFixture::SetUp runs.
        dir.write("run.log.ini", "[!] =* [*] e=*");
        LogFixture::SetUp();
    }
};

TEST_F(LineBrushEffectTest, AStillStepPaintsADiscFadingTowardsItsRim) {
    LineBrushEffect brush;
    brush.set_image(picture(21, 21, [](int, int) { return ink; }));
    brush.start({10, 10}, brush_of(8));
    // The step ends where the stroke started, so the segment has no length and the band shrinks to
    // a disc. The rim stays 6 pixels inside the picture, hence no break.
    EXPECT_FALSE(brush.update(0.1f, {10, 10}));
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x) {
            const float d = std::hypot(float(x - 10), float(y - 10));
            const std::uint32_t got = pixel(brush, x, y);
            if (d > 4) {
                // Only the alpha is checked here, because start clears the alpha and leaves the
                // colour in place.
                EXPECT_EQ(got >> 24, 0u) << x << "," << y << " lies outside the disc";
                continue;
            }
            // The profile is a half circle, 1 in the middle and 0 at the rim. At d = 2, k is
            // 0.866, so the alpha is 220 (220.8 cut down, not rounded) and the red 0xC0 becomes
            // 166.
            const float k = std::sqrt(1 - (d / 4) * (d / 4));
            EXPECT_EQ(got >> 24, std::uint32_t(255 * k)) << x << "," << y;
            EXPECT_EQ((got >> 16) & 0xff, std::uint32_t(0xC0 * k)) << x << "," << y;
        }
    EXPECT_EQ(pixel(brush, 10, 10), ink) << "the middle copies the picture as it is";
}

TEST_F(LineBrushEffectTest, AStrokeBreaksOnlyWithinOnePixelOfAnEmptyPixelOrTheEdge) {
    struct Case {
        const char* what;
        Point hole; // an empty pixel of the picture, (-1, -1) for none
        Point from, to;
        bool broken;
    };
    // The distance runs from the empty pixel to the nearest point of the segment, and 1.0 itself
    // still breaks. (9, 7) lies 2 / 1.41 = 1.41 from the diagonal and is passed. The first pixels
    // outside the picture count like empty ones: from x = 20 the column 21 is 1 away, from x = 19
    // it is 2 away.
    const Case cases[] = {
        {"a hole at 2 beyond the stroke's end", {12, 10}, {4, 10}, {10, 10}, false},
        {"a hole at 1.41 beside the stroke's end", {11, 11}, {4, 10}, {10, 10}, false},
        {"a hole at 1.0 beyond the stroke's end", {11, 10}, {4, 10}, {10, 10}, true},
        {"a hole 1.0 beside the stroke", {7, 11}, {4, 10}, {10, 10}, true},
        {"a hole on a diagonal stroke", {8, 8}, {5, 5}, {15, 15}, true},
        {"a hole 1.41 beside a diagonal stroke", {9, 7}, {5, 5}, {15, 15}, false},
        {"the edge 2 from the middle", {-1, -1}, {1, 10}, {1, 10}, false},
        {"the edge 1.0 from the middle", {-1, -1}, {0, 10}, {0, 10}, true},
        {"a diagonal ending 1.0 inside the edge", {-1, -1}, {5, 5}, {20, 15}, true},
        {"a diagonal ending 2 inside the edge", {-1, -1}, {5, 5}, {19, 15}, false},
    };
    for (const Case& c : cases) {
        // A fresh brush for each case, so that no stroke or picture carries over.
        LineBrushEffect brush;
        brush.set_image(picture(
            21, 21, [&](int x, int y) { return Point(x, y) == c.hole ? 0x00C08040u : ink; }));
        brush.start(c.from, brush_of(8));
        EXPECT_EQ(brush.update(0.1f, c.to), c.broken) << c.what;
    }
}

TEST_F(LineBrushEffectTest, ASecondPassWritesOnlyWhereItIsNearer) {
    LineBrushEffect brush;
    brush.set_image(picture(21, 21, [](int, int) { return ink; }));
    brush.start({10, 10}, brush_of(8));
    brush.update(0.1f, {10, 10});
    const std::uint32_t dim = pixel(brush, 12, 10);
    // Guards the test itself: (12, 10) lies 2 from the middle and must be dim first, or the
    // brighter value below would prove nothing.
    ASSERT_NE(dim, ink);
    // This step runs from (10, 10) to (14, 10), straight over (12, 10), whose distance drops from
    // 2 to 0.
    brush.update(0.1f, {14, 10});
    EXPECT_EQ(pixel(brush, 12, 10), ink) << "on the new segment: nearer, brighter";
    // A still step at (14, 10) passes (11, 10) at 3, (12, 10) at 2: farther, they stay.
    brush.update(0.1f, {14, 10});
    EXPECT_EQ(pixel(brush, 11, 10), ink);
    EXPECT_EQ(pixel(brush, 12, 10), ink);
}

TEST_F(LineBrushEffectTest, StartClearsTheWorkingCopyAndEachStepTellsTheImageOnce) {
    LineBrushEffect brush;
    brush.set_image(picture(21, 21, [](int, int) { return ink; }));
    EXPECT_EQ(pixel(brush, 0, 0), ink) << "the working copy starts as the picture";
    brush.start({10, 10}, brush_of(6));
    // Starting takes the alpha to 0 but keeps the colour, over the whole image and not just near
    // the brush.
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 21; ++x)
            ASSERT_EQ(pixel(brush, x, y), ink & 0x00ffffffu) << x << "," << y;
    brush.update(0.1f, {12, 10});
    ASSERT_NE(pixel(brush, 11, 10) >> 24, 0u);

    // Counted after a first step, so the difference belongs to the next step alone, however many
    // pixels it paints.
    const int before = brush.image()->GetBitsChangedCount();
    brush.update(0.1f, {12, 14});
    EXPECT_EQ(brush.image()->GetBitsChangedCount(), before + 1);

    brush.stop();
    EXPECT_FALSE(brush.update(0.1f, {0, 0})) << "a stopped brush does nothing";
    EXPECT_EQ(brush.image()->GetBitsChangedCount(), before + 1);
    EXPECT_NE(pixel(brush, 11, 10) >> 24, 0u) << "what was painted stays until the next start";

    // A start far from the old stroke still wipes it.
    brush.start({3, 3}, brush_of(6));
    EXPECT_EQ(pixel(brush, 11, 10) >> 24, 0u);
}

TEST_F(LineBrushEffectTest, WithoutAPictureTheBrushNeitherCopiesNorPaints) {
    LineBrushEffect brush;
    brush.set_image(nullptr);
    EXPECT_FALSE(brush.image());
    brush.start({3, 3}, brush_of(6));
    // Starting without a picture is reported in the log and does not throw; the update after it
    // returns false.
    EXPECT_NE(log_text().find("EXPECT: m->image_orig && m->image_curr"), std::string::npos);
    EXPECT_FALSE(brush.update(0.1f, {9, 9}));
    EXPECT_FALSE(brush.image());
}

} // namespace
} // namespace tarvo::test
