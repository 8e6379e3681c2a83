/*
 * Drives a brush effect the way a game would: give it a picture and a target kind, load or record
 * a stroke, start it, then step it by time and look at the alphas it leaves. One helper builds a
 * picture whose alpha varies, another saves a stroke to a temporary file, and a third flattens
 * whichever target is in use into a plain list, so the same checks can run on a simple image, an
 * image in parts and a triangle mesh. The picture is set before the stroke is read or started. The
 * last tests cover kind names, colour words and mask drawing without playing a stroke.
 */
#include "Gui/brush/BrushEffect.h"
#include "Gui/brush/BrushStrokeFile.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagePartsGrid.h"
#include "support/ImageRegularTriangles.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <vector>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<float>;

// Alpha varies across the picture (x * 8 + y, held to 255), colour 0x336699.
boost::shared_ptr<Sexy::MemoryImage> gradient(int width, int height) {
    boost::shared_ptr<Sexy::MemoryImage> image(new Sexy::MemoryImage);
    image->Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image->GetBits()[x + y * width] =
                (std::uint32_t(std::min(255, x * 8 + y)) << 24) | 0x336699u;
    // The pixels were written straight through GetBits, so the image has to be told that they
    // changed.
    image->BitsChanged();
    return image;
}

// The target's alphas, whatever the kind.
std::vector<int> alphas(BrushEffect& effect) {
    // Values come out row by row. The two image kinds give one entry per pixel, but the mesh gives
    // one per grid point, so lists are comparable only within the same kind and picture.
    std::vector<int> out;
    if (effect.image_kind() == brush_image_from_parts) {
        lib::ImagePartsGrid& parts = effect.parted_image();
        for (int y = 0; y < parts.m_size_overall.height; ++y)
            for (int x = 0; x < parts.m_size_overall.width; ++x) {
                // An overall pixel position is turned into a part index and an offset inside that
                // part, which keeps the order the same as for an undivided image.
                const auto [part, offset] = parts.part_of(x, y);
                out.push_back(int(parts.m_bits[part][offset] >> 24));
            }
    } else if (effect.image_kind() == brush_image_regular_triangles) {
        ImageRegularTriangles& mesh = effect.mesh();
        for (unsigned y = 0; y < mesh.points_by_y(); ++y)
            for (unsigned x = 0; x < mesh.points_by_x(); ++x)
                out.push_back(int(word_alpha(mesh.point_color(x, y))));
    } else {
        const Sexy::MemoryImage& image = *effect.image();
        const std::uint32_t* bits = const_cast<Sexy::MemoryImage&>(image).GetBits();
        for (int i = 0; i < image.GetWidth() * image.GetHeight(); ++i)
            out.push_back(int(bits[i] >> 24));
    }
    return out;
}

// A zig-zag stroke of 1 s over a 40 x 30 picture.
void write_zigzag(const std::string& path) {
    BrushStroke s;
    s.cell_width = 40;
    s.cell_height = 30;
    s.params = BrushParams(9, 230, 3);
    // Times run from 0 to 1 s and the points swing between the left and right sides while moving
    // down, so the brush crosses much of the picture. The last key, (20, 29), lies on the bottom
    // row.
    s.keys.positions = {
        {0, {2, 3}}, {0.25f, {37, 8}}, {0.5f, {3, 15}}, {0.75f, {36, 26}}, {1, {20, 29}}};
    save_brush_stroke_file(path, s);
}

// With no keys the stroke is over as soon as it starts, yet the state stays brush_playing even
// after an update. Being finished and being idle are separate: a caller must ask is_finished() and
// not wait for the state to change.
TEST(BrushEffect, EmptyStrokeHasNoDurationAndIsFinishedAtTheOrigin) {
    BrushEffect effect;
    EXPECT_EQ(effect.state(), brush_idle);
    effect.set_image(gradient(8, 8), brush_image_simple, 10);
    effect.start_playing(brush_erase, 1.0f);
    EXPECT_EQ(effect.duration(), 0);
    EXPECT_TRUE(effect.is_finished());
    EXPECT_EQ(effect.position(), P(0, 0));
    effect.update_playing(0.1f);
    EXPECT_EQ(effect.state(), brush_playing);
}

TEST(BrushEffect, PlaysTheStrokeInThePlayingTime) {
    test::TempFolder folder;
    write_zigzag(folder / "z.dat");
    BrushEffect effect;
    effect.set_image(gradient(40, 30), brush_image_simple, 10);
    effect.read(folder / "z.dat");
    // The stroke lasts 1 s but is played in 2 s, so it runs at half speed: 1 s of played time
    // reaches stroke time 0.5, where the key is (3, 15).
    effect.start_playing(brush_reveal, 2.0f);
    EXPECT_EQ(effect.position(), P(2, 3));
    EXPECT_FALSE(effect.is_finished());
    for (int i = 0; i < 10; ++i)
        effect.update_playing(0.1f);
    EXPECT_NEAR(effect.played_time(), 1.0f, 1e-4);
    EXPECT_NEAR(effect.position().x, 3, 1e-3); // the key at half the stroke
    EXPECT_FALSE(effect.is_finished());
    // Eleven steps, not ten, because twenty float additions of 0.1 need not add up to exactly 2.
    // The extra step surely passes the end, and the played time is then held at exactly 2.
    for (int i = 0; i < 11; ++i)
        effect.update_playing(0.1f);
    EXPECT_TRUE(effect.is_finished());
    EXPECT_EQ(effect.played_time(), 2.0f);
    // The step past the end keeps the position of the step before it.
    EXPECT_NEAR(effect.position().x, 20, 2.5f);
    EXPECT_NEAR(effect.position().y, 29, 1);
}

// Three ways to have nothing to play: a playing time of zero, a negative one, and a stroke with a
// single key at time 0, which has no length. Each is finished straight after the start, and a
// later update must not undo that.
TEST(BrushEffect, StrokeThatCannotBePlayedFinishesAtOnce) {
    test::TempFolder folder;
    write_zigzag(folder / "z.dat");
    BrushStroke one_key;
    one_key.keys.positions = {{0, {5, 5}}};
    save_brush_stroke_file(folder / "one.dat", one_key);
    struct Case {
        const char* file;
        float playing_time;
    } cases[] = {{"z.dat", 0.0f}, {"z.dat", -1.0f}, {"one.dat", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.playing_time);
        BrushEffect effect;
        effect.set_image(gradient(40, 30), brush_image_simple, 10);
        effect.read(folder / c.file);
        effect.start_playing(brush_erase, c.playing_time);
        EXPECT_TRUE(effect.is_finished());
        effect.update_playing(0.1f);
        EXPECT_TRUE(effect.is_finished());
    }
}

// Every step of a played stroke, on each target: a reveal never shows more than the source
// and an erase never makes a pixel more opaque than it was.
TEST(BrushEffect, RevealStaysUnderTheSourceAndEraseOnlyLowers) {
    test::TempFolder folder;
    write_zigzag(folder / "z.dat");
    const auto source = gradient(40, 30);
    for (int kind : {brush_image_simple, brush_image_from_parts, brush_image_regular_triangles}) {
        SCOPED_TRACE(kind);
        BrushEffect effect;
        effect.set_image(source, kind, 4);
        effect.read(folder / "z.dat");
        // Taken before the reveal starts, because starting a reveal makes the whole target
        // transparent and the source alphas could no longer be read from it.
        const std::vector<int> full = alphas(effect);

        effect.start_playing(brush_reveal, 1.0f);
        std::vector<int> before = alphas(effect);
        EXPECT_EQ(std::count(before.begin(), before.end(), 0), int(before.size()));
        while (!effect.is_finished()) {
            effect.update_playing(0.05f);
            const std::vector<int> now = alphas(effect);
            // Alphas are compared with those of the previous step, so a dip in the middle of the
            // stroke is caught even if the final picture is right. ASSERT stops at the first bad
            // entry instead of reporting hundreds.
            for (std::size_t i = 0; i < now.size(); ++i) {
                ASSERT_GE(now[i], before[i]) << i;
                // The upper bound is checked for the pixel targets only; mesh points are held just
                // to never falling.
                if (kind != brush_image_regular_triangles) {
                    ASSERT_LE(now[i], full[i]) << i;
                }
            }
            before = now;
        }
        // Guards against a stroke that passes the checks above by painting nothing. For the 40 x
        // 30 picture more than 400 of the 1200 pixels must show.
        EXPECT_GT(std::count_if(before.begin(), before.end(), [](int a) { return a > 0; }),
                  int(before.size()) / 3);

        effect.start_playing(brush_erase, 1.0f);
        // Read again after the start, so that the first comparison is with what the erase begins
        // from and not with the end of the reveal.
        before = alphas(effect);
        while (!effect.is_finished()) {
            effect.update_playing(0.05f);
            const std::vector<int> now = alphas(effect);
            for (std::size_t i = 0; i < now.size(); ++i)
                ASSERT_LE(now[i], before[i]) << i;
            before = now;
        }
        // The counterpart of the coverage check after the reveal: the erase has to remove more
        // than half of the source's total alpha, not merely avoid raising it.
        EXPECT_LT(std::accumulate(before.begin(), before.end(), 0),
                  std::accumulate(full.begin(), full.end(), 0) / 2);
    }
    // The colour bytes stay.
    BrushEffect effect;
    effect.set_image(source, brush_image_simple, 10);
    effect.read(folder / "z.dat");
    effect.start_playing(brush_erase, 0.5f);
    while (!effect.is_finished())
        effect.update_playing(0.1f);
    for (int i = 0; i < 40 * 30; ++i)
        ASSERT_EQ(effect.image()->GetBits()[i] & 0xFFFFFFu, 0x336699u);
}

// A brush of size 10 reaches 5 pixels from its centre. The start (10.7, 10.2) counts as pixel (10,
// 10): had it been rounded to (11, 10), the pixel (16, 10) would lie on the rim and be revealed.
TEST(BrushEffect, RecordedPointRevealsADiscOfTheBrush) {
    boost::shared_ptr<Sexy::MemoryImage> opaque(new Sexy::MemoryImage);
    opaque->Create(21, 21);
    std::fill_n(opaque->GetBits(), 21 * 21, 0xFFFFFFFFu);
    BrushEffect effect;
    effect.set_image(opaque, brush_image_simple, 10);
    effect.start_recording(P(10.7f, 10.2f), BrushParams(10, 255, 0), brush_reveal);
    EXPECT_EQ(effect.state(), brush_recording);
    effect.update_recording(0.1f, P(10, 10));
    const std::uint32_t* bits = effect.image()->GetBits();
    auto alpha = [&](int x, int y) { return int(bits[x + y * 21] >> 24); };
    EXPECT_EQ(alpha(10, 10), 255);
    EXPECT_EQ(alpha(15, 10), 255); // on the rim
    EXPECT_EQ(alpha(16, 10), 0);
    EXPECT_EQ(alpha(14, 14), 0); // 5.66 away
    int revealed = 0;
    for (int i = 0; i < 21 * 21; ++i)
        revealed += bits[i] >> 24 ? 1 : 0;
    // There are 81 whole-number points within distance 5 of a centre, rim included, so this fixes
    // the shape of the disc beyond the few pixels probed above.
    EXPECT_EQ(revealed, 81);
    effect.stop();
    EXPECT_EQ(effect.state(), brush_idle);
    // The one update of 0.1 s gives the recorded stroke its length, and stopping keeps it.
    EXPECT_EQ(effect.duration(), 0.1f);
}

TEST(BrushEffect, DrawnAlphasAreHeldToTheByte) {
    boost::shared_ptr<Sexy::MemoryImage> opaque(new Sexy::MemoryImage);
    opaque->Create(9, 9);
    std::fill_n(opaque->GetBits(), 81, 0xFF808080u);
    BrushEffect effect;
    effect.set_image(opaque, brush_image_simple, 10);
    // A brush alpha of 400 is more than a byte holds. Erasing 400 from 255 must end at 0 and not
    // wrap round, and the reveal below must end at 255. The colour 0x808080 survives both.
    effect.start_recording(P(4, 4), BrushParams(6, 400, 0), brush_erase);
    effect.update_recording(0.1f, P(4, 4));
    EXPECT_EQ(effect.image()->GetBits()[4 + 4 * 9], 0x00808080u);
    effect.start_recording(P(4, 4), BrushParams(6, 400, 0), brush_reveal);
    effect.update_recording(0.1f, P(4, 4));
    EXPECT_EQ(effect.image()->GetBits()[4 + 4 * 9], 0xFF808080u);
    // Far beyond the byte, or not a number: held, never converted out of range.
    for (const BrushParams& wild :
         {BrushParams(1e30f, 1e30f, 1e30f), BrushParams(6, -1e30f, std::nanf("")),
          BrushParams(std::nanf(""), 255, 1e-30f)}) {
        effect.start_recording(P(4, 4), wild, brush_erase);
        // The position is as extreme as the parameters. In C++ converting a NaN or an oversized
        // float to an integer is undefined, so limits have to be applied while the value is still
        // a float.
        effect.update_recording(0.1f, P(1e30f, std::nanf("")));
        for (int i = 0; i < 81; ++i)
            EXPECT_LE(effect.image()->GetBits()[i] >> 24, 255u);
    }
}

// A segment refreshes only the parts it painted; the mesh lists only the points it changed.
TEST(BrushEffect, SegmentTouchesOnlyWhatItPainted) {
    BrushEffect parted;
    parted.set_image(gradient(100, 100), brush_image_from_parts, 10);
    parted.start_recording(P(5, 5), BrushParams(4, 255, 1), brush_reveal);
    lib::ImagePartsGrid& parts = parted.parted_image();
    std::vector<int> counts;
    // Counted after the recording has started, since starting a reveal changes the target itself.
    // From here only the segment can raise a count, and by one for the part, however many of its
    // pixels it paints.
    for (const auto& part : parts.m_images)
        counts.push_back(part->GetBitsChangedCount());
    parted.update_recording(0.1f, P(6, 5));
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_EQ(parts.m_images[i]->GetBitsChangedCount(), counts[i] + (i == 0 ? 1 : 0)) << i;

    BrushEffect meshed;
    meshed.set_image(gradient(100, 100), brush_image_regular_triangles, 10);
    meshed.start_recording(P(50, 50), BrushParams(10, 255, 5), brush_reveal);
    ImageRegularTriangles& mesh = meshed.mesh();
    EXPECT_EQ(mesh.changed_points().size(), 100u); // every point went transparent
    (void)mesh.triangles();
    meshed.update_recording(0.1f, P(50, 50));
    // Grid units: the point (4, 4) and its eight neighbours lie within 1.45 of it.
    EXPECT_EQ(mesh.changed_points().size(), 9u);
    for (const auto& [x, y] : mesh.changed_points())
        EXPECT_LE(std::max(std::abs(int(x) - 4), std::abs(int(y) - 4)), 1) << x << "," << y;
    // The source alpha is already 255 at both points, as x * 8 passes 255 from x = 32, so the
    // difference comes from the brush fading towards its edge.
    EXPECT_GT(word_alpha(mesh.point_color(4, 4)), word_alpha(mesh.point_color(4, 5)));
    // Two grid steps from the centre is out of the brush's reach, so the point keeps the 0 it got
    // when the reveal started.
    EXPECT_EQ(word_alpha(mesh.point_color(6, 4)), 0u);
}

// The number of points is the size divided by the step, cut to a whole number, but at least 2: 30
// / 4 = 7.5 gives 7, while 15 / 10 = 1.5 gives 2 and not 1.
TEST(BrushEffect, MeshGridFollowsTheStep) {
    struct Case {
        int width, height, step;
        unsigned x, y;
    } cases[] = {{15, 15, 10, 2, 2}, {100, 50, 10, 10, 5}, {40, 30, 4, 10, 7}};
    for (const Case& c : cases) {
        BrushEffect effect;
        effect.set_image(gradient(c.width, c.height), brush_image_regular_triangles, c.step);
        EXPECT_EQ(effect.mesh().points_by_x(), c.x);
        EXPECT_EQ(effect.mesh().points_by_y(), c.y);
        EXPECT_TRUE(effect.has_image());
    }
}

TEST(BrushEffect, KindsByNameAndTargets) {
    EXPECT_EQ(brush_image_kind_from_name("simple"), brush_image_simple);
    EXPECT_EQ(brush_image_kind_from_name("from_parts"), brush_image_from_parts);
    EXPECT_EQ(brush_image_kind_from_name("regular_triangles"), brush_image_regular_triangles);
    // Names are matched with their case; an unknown one gives brush_image_no_kind.
    EXPECT_EQ(brush_image_kind_from_name("Simple"), brush_image_no_kind);

    BrushEffect effect;
    // A null picture leaves the effect without a kind, even though a valid kind was passed with
    // it.
    effect.set_image(nullptr, brush_image_simple, 10);
    EXPECT_EQ(effect.image_kind(), -1);
    EXPECT_FALSE(effect.has_image());
    effect.set_image(gradient(30, 20), brush_image_from_parts, 10);
    EXPECT_TRUE(effect.has_image());
    EXPECT_EQ(effect.parted_image().part_count(), 100u);
    // Setting a picture with no kind also drops the one held before, and the effect can still take
    // a new picture afterwards.
    effect.set_image(gradient(30, 20), brush_image_no_kind, 10);
    EXPECT_FALSE(effect.has_image());
    effect.set_image(gradient(30, 20), brush_image_simple, 10);
    EXPECT_TRUE(effect.has_image());
    effect.clear();
    EXPECT_EQ(effect.image_kind(), -1);
    EXPECT_FALSE(effect.image());
    EXPECT_FALSE(effect.has_image());
}

TEST(BrushEffect, ColourWordsMaskEveryComponent) {
    EXPECT_EQ(color_to_word(Sexy::Color(0x12, 0x34, 0x56, 0x78)), 0x78123456u);
    // Each component keeps its low byte and is not clamped: 300 is 0x12C and becomes 0x2C, -1 and
    // 0x1FF become 0xFF, and an alpha of 256 becomes 0. The word holds alpha, red, green and blue
    // from the top byte down.
    EXPECT_EQ(color_to_word(Sexy::Color(300, -1, 0x1FF, 256)), 0x002CFFFFu);
    const Sexy::Color back = word_to_color(0x80FF0102u);
    EXPECT_EQ(back, Sexy::Color(0xFF, 0x01, 0x02, 0x80));
    EXPECT_EQ(word_alpha(0x80FF0102u), 0x80u);
}

TEST(BrushEffect, MaskElementPaintsTwoByTwoPixels) {
    lib::BrushMask mask = {{{0, 0}, 255}, {{4, 1}, 128}};
    Sexy::MemoryImage canvas;
    canvas.Create(12, 8);
    Sexy::Graphics g(&canvas);
    draw_brush_mask(g, {3, 2}, mask);
    std::vector<int> painted;
    for (int i = 0; i < 12 * 8; ++i)
        if (canvas.GetBits()[i] >> 24)
            painted.push_back(i);
    // The mask is drawn at (3, 2), so its elements start at (3, 2) and (7, 3). Each covers its own
    // pixel plus the next column and row, and an index is x + y * 12.
    EXPECT_EQ(painted, (std::vector<int>{3 + 2 * 12, 4 + 2 * 12, 3 + 3 * 12, 4 + 3 * 12, 7 + 3 * 12,
                                         8 + 3 * 12, 7 + 4 * 12, 8 + 4 * 12}));
    EXPECT_EQ(canvas.GetBits()[3 + 2 * 12], 0xFFFFFFFFu);
}

} // namespace
} // namespace tarvo::game::gui
