// The fades, the brush wipe and the cross-out of task list elements and found objects, drawn
// onto small memory images.
#include "Gui/scene/effects/ElementEffects.h"

#include "Gui/brush/BrushStrokeFile.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TestSkin.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

namespace tarvo::game::gui {
namespace {

using test::alpha;
using test::pixel;

// Colours are ARGB words with full alpha, so a pixel drawn at full alpha can be compared with its
// source exactly, and a partly drawn one shows up as a different word.
const std::uint32_t white = 0xFFFFFFFF;
const std::uint32_t red = 0xFFFF0000;
const std::uint32_t blue = 0xFF0000FF;

// Ownership moves by hand: release() empties the unique_ptr and the shared_ptr takes over the same
// picture, so nothing is copied and exactly one owner deletes it.
boost::shared_ptr<Sexy::MemoryImage> shared(std::unique_ptr<Sexy::MemoryImage> image) {
    return boost::shared_ptr<Sexy::MemoryImage>(image.release());
}

boost::shared_ptr<Sexy::Image> solid(int w, int h, std::uint32_t argb) {
    return shared(test::solid_image(w, h, argb));
}

// Every bit starts at 0, so a pixel that still reads 0 after a draw was not touched. The tests
// below lean on this to prove where nothing was drawn.
std::unique_ptr<Sexy::MemoryImage> target(int w, int h) {
    return test::solid_image(w, h, 0);
}

TEST(AlphaFade, StopsAtTheEndsOfTheScaleAndFinishesByItsDestination) {
    // Long enough to overshoot by far: at speed 255 it asks for 255000 steps of alpha, so only a
    // stop at the end of the scale can give the expected value.
    const float forever = 1000;
    struct Case {
        bool appear;
        float start;
        // The destination comes first, then the speed in alpha per second. {255, 100} from 0 gives
        // 0 + 100 * 1 = 100 after one second; after three the sum of 300 is cut to 255, which is
        // also the destination, so that fade is finished.
        AlphaFadeParams params;
        float dt;
        float alpha_after;
        // Asked before any update. Fading out counts as finished at or below the destination, so a
        // start of 10 with a destination of 20 is done at once and stays at 10 instead of rising.
        bool finished_at_start;
        bool finished_after;
    } cases[] = {
        // Asking for more than 255 never finishes: the alpha stops at 255.
        {true, 0, {300, 255}, forever, 255, false, false},
        {true, 0, {255, 100}, 1, 100, false, false},
        {true, 0, {255, 100}, 3, 255, false, true},
        // Without speed a fade never finishes, unless it starts at or beyond its destination.
        {false, 255, {0, 0}, forever, 255, false, false},
        {false, 0, {0, 0}, forever, 0, true, true},
        {false, 10, {20, 0}, forever, 10, true, true},
        {false, 255, {0, 100}, 1, 155, false, false},
        {false, 255, {0, 100}, 3, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.appear << " from " << c.start << " to "
                                        << c.params.alpha_dst << " at " << c.params.alpha_speed);
        // The two fades are driven through their common base, so construction, is_finished() and
        // update() run the same way for both directions.
        std::unique_ptr<ElementEffect> effect;
        if (c.appear)
            effect = std::make_unique<AppearanceByAlpha>(nullptr, c.start, c.params);
        else
            effect = std::make_unique<DisappearanceByAlpha>(nullptr, c.start, c.params);
        EXPECT_EQ(effect->is_finished(), c.finished_at_start);
        effect->update(c.dt);
        EXPECT_EQ(effect->is_finished(), c.finished_after);
        // The cast has to follow the same flag that chose the class above; casting to the other
        // fade would be undefined behaviour.
        const float reached = c.appear ? static_cast<AppearanceByAlpha&>(*effect).alpha()
                                       : static_cast<DisappearanceByAlpha&>(*effect).alpha();
        EXPECT_FLOAT_EQ(reached, c.alpha_after);
    }
}

class EffectReaders : public ::testing::Test {
protected:
    test::FakeSkinResources resources;
    // The nodes differ in what they lack: "full" has everything, "half" has no alpha_speed, and
    // "cross" has no instrument attributes, which makes the reader fall back for these.
    test::TestSkin skin{R"(<ui>
  <full alpha_dst="40" alpha_speed="80" cross_time="2" instrument_alpha_dst="5"
        instrument_alpha_speed="7" instrument_shift="3; -4"/>
  <half alpha_dst="30" cross_time="2"/>
  <cross cross_time="2" alpha_dst="30" alpha_speed="60"/>
</ui>)",
                        &resources};
    // Bound while the fixture is being built, by dereferencing the current skin, so it has to stay
    // declared after the member that makes the skin.
    popcap::Skin& s = *popcap::skin();
};

TEST_F(EffectReaders, TakeTheirDefaultsAndRefuseAnIncompleteNode) {
    // An incomplete node is refused before anything of it is read (a read with a default
    // stores the default in the skin's node).
    AlphaFadeParams kept(1, 2);
    // The refusals must be tried before read_disappearance() reads "ui/half" further down: that
    // read stores a default alpha_speed in the node, after which it would look complete.
    EXPECT_FALSE(kept.read_disappearance_if_exists(s, "ui/half"));
    EXPECT_EQ(kept.alpha_dst, 1);
    EXPECT_EQ(kept.alpha_speed, 2);
    EXPECT_TRUE(kept.read_disappearance_if_exists(s, "ui/full"));
    EXPECT_EQ(kept.alpha_dst, 40);
    EXPECT_EQ(kept.alpha_speed, 80);
    DisappearanceByCrossParams cross;
    // A marker value: "half" does hold a cross_time of 2, so a reader that stored fields before
    // checking the whole node would leave 2 here instead of 9.
    cross.cross_time = 9;
    EXPECT_FALSE(cross.read(s, "ui/half"));
    EXPECT_EQ(cross.cross_time, 9);

    AlphaFadeParams fade(1, 2);
    // A node that does not exist is no error for the plain readers; appearing then defaults to a
    // full alpha reached at 255 per second.
    fade.read_appearance(s, "ui/none");
    EXPECT_EQ(fade.alpha_dst, 255);
    EXPECT_EQ(fade.alpha_speed, 255);
    fade.read_disappearance(s, "ui/half");
    EXPECT_EQ(fade.alpha_dst, 30);
    EXPECT_EQ(fade.alpha_speed, 255);
    // A node name not used before is needed. Reading the appearance from "ui/none" left 255 there
    // as its alpha_dst, so the default of 0 for fading out could no longer be seen in that node.
    fade.read_disappearance(s, "ui/nothing");
    EXPECT_EQ(fade.alpha_dst, 0);

    // Now the instrument has values of its own, which differ from the element's 40 and 80, so a
    // mix-up of the two pairs would show.
    ASSERT_TRUE(cross.read(s, "ui/full"));
    EXPECT_EQ(cross.cross_time, 2);
    EXPECT_EQ(cross.instrument_alpha_dst, 5);
    EXPECT_EQ(cross.instrument_alpha_speed, 7);
    EXPECT_EQ(cross.instrument_shift.x, 3);
    EXPECT_EQ(cross.instrument_shift.y, -4);
    // The instrument fades like the element unless told otherwise.
    ASSERT_TRUE(cross.read(s, "ui/cross"));
    // The same object still held 5, 7 and the shift (3, -4) from the read before, so these checks
    // also prove that a fallback overwrites old values rather than keeping them.
    EXPECT_EQ(cross.instrument_alpha_dst, 30);
    EXPECT_EQ(cross.instrument_alpha_speed, 60);
    EXPECT_EQ(cross.instrument_shift.x, 0);
    EXPECT_EQ(cross.instrument_shift.y, 0);
}

TEST(AlphaEffects, AppearanceDrawsThroughTheGraphicsAndFadingOutStraightOntoTheTarget) {
    const auto image = solid(2, 2, white);
    const AlphaFadeParams params(0, 255);
    // Both effects start at alpha 255 and are never updated, so the white picture arrives unmixed
    // and only its place and the clipping are under test.
    AppearanceByAlpha appearing(image, 255, AlphaFadeParams(255, 255));
    DisappearanceByAlpha fading(image, 255, params);
    // The whole-number and the float overload of draw() are separate paths, and both must treat
    // the graphics' state alike.
    for (bool at_float : {false, true}) {
        SCOPED_TRACE(at_float);
        auto through = target(12, 12);
        auto straight = target(12, 12);
        Sexy::Graphics g1(through.get());
        Sexy::Graphics g2(straight.get());
        for (Sexy::Graphics* g : {&g1, &g2}) {
            g->Translate(5, 5);
            // The rectangle counts from the translated origin: 1 + 5 = 6, so of the 2 x 2 picture,
            // which would cover columns and rows 6 to 7, only pixel (6, 6) remains.
            g->SetClipRect(1, 1, 1, 1);
        }
        if (at_float) {
            appearing.draw(g1, math::Point2<float>(1, 1));
            fading.draw(g2, math::Point2<float>(1, 1));
        } else {
            appearing.draw(g1, math::Point2<int>(1, 1));
            fading.draw(g2, math::Point2<int>(1, 1));
        }
        // Translated and clipped to one pixel.
        EXPECT_EQ(pixel(*through, 6, 6), white);
        EXPECT_EQ(pixel(*through, 7, 7), 0u);
        EXPECT_EQ(pixel(*through, 1, 1), 0u);
        // Neither translated nor clipped.
        EXPECT_EQ(pixel(*straight, 1, 1), white);
        // The far corner of the picture: drawn at (1, 1) it covers 1 to 2, and a clip of one pixel
        // would have removed this one.
        EXPECT_EQ(pixel(*straight, 2, 2), white);
        EXPECT_EQ(pixel(*straight, 6, 6), 0u);
        // The caller's state is left as it was.
        EXPECT_EQ(g2.GetTransX(), 5);
        EXPECT_FALSE(g2.GetColorizeImages());
    }
    // An empty image draws nothing.
    auto empty_target = target(4, 4);
    Sexy::Graphics g(empty_target.get());
    // A null picture is allowed in both effects and in both overloads; the full alpha of 255 here
    // rules out that the fade alone hid it.
    DisappearanceByAlpha(nullptr, 255, params).draw(g, math::Point2<int>(0, 0));
    AppearanceByAlpha(nullptr, 0, params).draw(g, math::Point2<float>(0, 0));
    EXPECT_EQ(test::bits_of(*empty_target), std::vector<std::uint32_t>(16, 0u));
}

TEST(AlphaEffects, AlphasBeyondTheScaleAreClampedNotWrapped) {
    const auto image = solid(1, 1, white);
    struct Case {
        float start;
        // The alpha is cut down to a whole number, not rounded: 127.9 is drawn as 127. The limits
        // have to be applied before the conversion, because turning 1e30 or a NaN into an int is
        // undefined; a NaN counts as 0.
        int drawn;
    } cases[] = {{300, 255},   {255.9f, 255}, {1e30f, 255},
                 {-20, 0},     {-1e30f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0},
                 {127.9f, 127}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        auto through = target(1, 1);
        auto straight = target(1, 1);
        Sexy::Graphics g1(through.get());
        Sexy::Graphics g2(straight.get());
        // No update comes between construction and drawing, so it is the start alpha itself that
        // gets drawn, whatever the destination and speed are.
        AppearanceByAlpha(image, c.start, AlphaFadeParams(300, 0)).draw(g1, math::Point2<int>());
        DisappearanceByAlpha(image, c.start, AlphaFadeParams()).draw(g2, math::Point2<int>());
        // White over an empty pixel takes on the alpha it was drawn with, so the target's alpha
        // channel gives back the number used.
        EXPECT_EQ(alpha(pixel(*through, 0, 0)), c.drawn);
        EXPECT_EQ(alpha(pixel(*straight, 0, 0)), c.drawn);
    }
}

// From a full alpha the element needs 255 / 255 = 1 second to fade and the instrument 255 / 510 =
// half a second. Both fades follow the crossing, whose length is the argument.
DisappearanceByCrossParams cross_params(float cross_time) {
    DisappearanceByCrossParams params;
    params.cross_time = cross_time;
    params.alpha_dst = 0;
    params.alpha_speed = 255;
    params.instrument_alpha_dst = 0;
    params.instrument_alpha_speed = 510;
    params.instrument_shift = {1, 2};
    return params;
}

// Where a row of the target turns from one colour to another: the first column that is not c.
int first_not(Sexy::MemoryImage& image, int y, int from, std::uint32_t c) {
    // Starts at the given column and returns it unchanged if that pixel already differs, which is
    // how a line not yet crossed is recognised. A run up to the edge gives the image's width.
    int x = from;
    while (x < image.GetWidth() && pixel(image, x, y) == c)
        ++x;
    return x;
}

TEST(DisappearanceByCross, CrossesTheLinesOneAfterAnotherAndLeavesThePenAtTheEnd) {
    // Three blue lines 10 wide, 3 high, in a cell 10 x 9; the red cross is 20 wide (cut to the
    // line) and 2 high.
    const std::vector<boost::shared_ptr<Sexy::Image>> lines(3, solid(10, 3, blue));
    // Three seconds for three lines make one second a line, and 3 lines * 3 rows fill the cell's 9
    // rows exactly, so no centring shifts the rows in this test.
    DisappearanceByCross effect({10, 9}, lines, solid(20, 2, red), solid(1, 1, white),
                                cross_params(3));
    auto image = target(20, 10);
    Sexy::Graphics g(image.get());
    // The pen gets its place from the crossing, so before the first update there is none to draw,
    // although an instrument picture was given.
    effect.draw_overlay(g, {0, 0}, true);
    EXPECT_EQ(test::bits_of(*image), std::vector<std::uint32_t>(200, 0u)) << "no pen yet";

    // Half of the time over three lines is 1.5 lines: the first is done, the second is crossed for
    // 5 of its 10 columns, the third is untouched.
    effect.update(1.5f);
    EXPECT_FLOAT_EQ(effect.progress(), 0.5f);
    // The cell's left edge is at column 2, so a whole line ends before column 12 and the
    // half-crossed one turns blue at 2 + 5 = 7.
    effect.draw(g, math::Point2<int>(2, 1));
    // The lines start on rows 1, 4 and 7, each with the cross on its first two rows.
    EXPECT_EQ(first_not(*image, 1, 2, red), 12) << "the first line crossed whole";
    EXPECT_EQ(first_not(*image, 4, 2, red), 7) << "the second half crossed";
    EXPECT_EQ(first_not(*image, 7, 2, red), 2) << "the third not yet";
    EXPECT_EQ(first_not(*image, 4, 7, blue), 12);
    EXPECT_EQ(first_not(*image, 6, 2, blue), 12) << "below the cross the line";
    EXPECT_EQ(pixel(*image, 12, 1), 0u) << "the cross is cut at the line's end";
    // The pen stands where the red stroke ends, in the target's coordinates: x is 2 + 5, and y is
    // one below the second line's first row, 4 + 1.
    EXPECT_FLOAT_EQ(effect.instrument_position().x, 7);
    EXPECT_FLOAT_EQ(effect.instrument_position().y, 5);

    // The shift (1, 2) moves the pen from (7, 5) to (8, 7). The point passed here lies outside the
    // 20 x 10 target, so using it would leave no white pixel at all.
    effect.draw_overlay(g, {100, 100}, false);
    EXPECT_EQ(pixel(*image, 8, 7), white) << "the pen at its position + shift, point ignored";

    EXPECT_EQ(effect.stage(), 0);
    // The crossing ends only when its time is exceeded: 3.0 of 3 seconds still belongs to stage 0,
    // and the next small step to 3.1 moves on while progress() stays held at 1.
    effect.update(1.5f);
    EXPECT_EQ(effect.stage(), 0) << "exactly 1 is not past the end";
    effect.update(0.1f);
    EXPECT_EQ(effect.stage(), 1);
    EXPECT_FLOAT_EQ(effect.progress(), 1);
    // Half a second uses up the instrument's fade at 510 per second but only half of the element's
    // at 255. The effect is finished when both are, which takes the second half.
    effect.update(0.5f);
    EXPECT_FALSE(effect.is_finished()) << "the element still fades, the pen is gone";
    effect.update(0.5f);
    EXPECT_TRUE(effect.is_finished());
}

TEST(DisappearanceByCross, PlacesLinesInTheCellAndNeverStretchesTheCross) {
    struct Case {
        const char* what;
        int cell_height;
        int line_width;
        int cross_width;
        // The block of two lines is 4 rows high. In a cell of 7 it starts at (7 - 4) / 2 = 1, so
        // row 11; in a cell of 2 at (2 - 4) / 2 = -1, so row 9.
        int first_row;     // of the drawn block, drawn at y 10
        // The smaller of the line's width and the cross's width: a cross of 20 is cut to the
        // line's 10, one of 4 ends at column 4.
        int crossed_until; // the first column past the cross on the first row
    } cases[] = {
        {"centred, rounded down", 7, 10, 20, 11, 10},
        {"taller than the cell: above its top", 2, 10, 20, 9, 10},
        {"a narrow cross stays narrow", 6, 10, 4, 11, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two lines of 2 rows each.
        const std::vector<boost::shared_ptr<Sexy::Image>> lines(2, solid(c.line_width, 2, blue));
        DisappearanceByCross effect({c.line_width, c.cell_height}, lines,
                                    solid(c.cross_width, 1, red), nullptr, cross_params(1));
        // Three quarters of one second over two lines are 1.5 lines, so every case shows one full
        // and one half-crossed line.
        effect.update(0.75f);
        auto image = target(30, 20);
        Sexy::Graphics g(image.get());
        // Drawn at y 10 rather than 0 so that a block which sticks out above its cell still lands
        // on the target and can be checked.
        effect.draw(g, math::Point2<int>(0, 10));
        EXPECT_EQ(pixel(*image, 0, c.first_row - 1), 0u);
        EXPECT_EQ(pixel(*image, 0, c.first_row), red);
        EXPECT_EQ(first_not(*image, c.first_row, 0, red), c.crossed_until);
        // The cross is one row high, so the line's second row must stay blue over its full width.
        EXPECT_EQ(first_not(*image, c.first_row + 1, 0, blue), c.line_width);
        // Half of the line is 5 columns, yet the narrow cross has only 4 to give; it is uncovered
        // up to its own width and not stretched to the half.
        EXPECT_EQ(first_not(*image, c.first_row + 2, 0, red),
                  std::min(c.line_width / 2, c.cross_width))
            << "the second line half crossed";
    }
}

TEST(DisappearanceByCross, SnapsToWholePixelsOnlyAtAWholePoint) {
    // A line of a blue and a red pixel: on whole pixels each stays pure, between them the
    // float draw mixes them.
    const boost::shared_ptr<Sexy::Image> line = shared(test::make_image(2, 1, {blue, red}));
    // With neither a cross nor an instrument, and no update before the draws, the line's own
    // pixels are all there is to see.
    DisappearanceByCross effect({2, 1}, {line}, nullptr, nullptr, cross_params(1));
    auto whole = target(16, 24);
    auto between = target(16, 24);
    Sexy::Graphics g1(whole.get());
    Sexy::Graphics g2(between.get());
    // Both draws go through the float overload; it is the value of the point, not its type, that
    // decides whether the line is placed on whole pixels.
    effect.draw(g1, math::Point2<float>(10.0f, 20.0f));
    effect.draw(g2, math::Point2<float>(10.5f, 20.0f));
    EXPECT_EQ(pixel(*whole, 10, 20), blue);
    EXPECT_EQ(pixel(*whole, 11, 20), red);
    EXPECT_EQ(pixel(*whole, 12, 20), 0u);
    EXPECT_EQ(pixel(*between, 10, 20), blue);
    // Only "neither pure colour" is asked for, so the check does not depend on the exact weights
    // of the mixing.
    EXPECT_NE(pixel(*between, 11, 20), blue);
    EXPECT_NE(pixel(*between, 11, 20), red);
}

TEST(DisappearanceByCross, AFadeBelowZeroDrawsNothingAndEmptyPartsAreLeftOut) {
    DisappearanceByCrossParams params = cross_params(0.5f);
    // Below the scale on purpose: if the alpha were wrapped to a byte, -100 would become 156 and
    // the line would be plainly visible.
    params.alpha_dst = -100;
    params.instrument_alpha_dst = -100;
    const std::vector<boost::shared_ptr<Sexy::Image>> lines(1, solid(2, 1, blue));
    DisappearanceByCross effect({2, 1}, lines, nullptr, nullptr, params);
    // The first step passes the crossing's half second. The second gives the fade two seconds,
    // more than the (255 + 100) / 255 = 1.4 it needs to get down to -100.
    effect.update(1);
    effect.update(2);
    EXPECT_TRUE(effect.is_finished());
    auto image = target(2, 1);
    Sexy::Graphics g(image.get());
    effect.draw(g, math::Point2<int>(0, 0));
    effect.draw_overlay(g, {0, 0}, true);
    EXPECT_EQ(test::bits_of(*image), std::vector<std::uint32_t>(2, 0u));

    // No lines at all: nothing to draw, the time still runs.
    DisappearanceByCross nothing({2, 1}, {}, solid(2, 1, red), solid(1, 1, white), cross_params(1));
    nothing.update(2);
    nothing.update(2);
    nothing.draw(g, math::Point2<int>(0, 0));
    EXPECT_TRUE(nothing.is_finished());
    EXPECT_EQ(test::bits_of(*image), std::vector<std::uint32_t>(2, 0u));
}

TEST(DisappearanceByBrushParams, ReadsTheCommonSkinOnlyWhenTheStrokeIsGiven) {
    test::CommonSkinHome home(R"(<menu>
  <brush brush_path_fname="data/strokes" playing_time="1.5" image1_appear_time="0.25"
         brush_shift="-7; 4"/>
  <no_time brush_path_fname="data/strokes" image1_appear_time="0.25"/>
</menu>)");
    DisappearanceByBrushParams params;
    params.playing_time = 9;
    // The node names a stroke but lacks playing_time, so it is refused as a whole: both the 9 and
    // the unset path must survive, though the node does hold a path.
    EXPECT_FALSE(params.read("menu/no_time"));
    EXPECT_EQ(params.playing_time, 9);
    EXPECT_TRUE(params.brush_path_fname.empty());
    ASSERT_TRUE(params.read("menu/brush"));
    EXPECT_EQ(params.brush_path_fname, "data/strokes");
    EXPECT_FLOAT_EQ(params.playing_time, 1.5f);
    EXPECT_FLOAT_EQ(params.image1_appear_time, 0.25f);
    EXPECT_EQ(params.brush_shift.x, -7);
    EXPECT_EQ(params.brush_shift.y, 4);
}

// A 40 x 30 element wiped by a stroke that stands still at (5, 6) for a second, with a brush
// picture of a blue and a red pixel; the effect's skin picture and its stroke files live in the
// test's folder, which is the working folder while the test runs.
class DisappearanceByBrushTest : public test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        // The working folder belongs to the whole process, so the old one is kept for TearDown().
        // The relative picture path below only leads into the test's folder after the change.
        cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        std::filesystem::create_directories("data/gui/effects/TaskElementDisappearance");
        const std::uint32_t brush_bits[] = {blue, red};
        ImageLib::Image brush(2, 1, brush_bits);
        ASSERT_TRUE(
            ImageLib::WritePNGImage("data/gui/effects/TaskElementDisappearance/brush.png", &brush));
        skin = std::make_unique<test::TestSkin>("<ui/>", &resources);
        std::filesystem::create_directories(dir / "strokes");
        BrushStroke stroke;
        // The stroke's cell has the element's own size. Its two keys lie at 0 and 1 with the same
        // position, so the brush is at (5, 6) at whatever moment a test looks.
        stroke.cell_width = 40;
        stroke.cell_height = 30;
        stroke.params = BrushParams(9, 255, 3);
        stroke.keys.positions = {{0, {5, 6}}, {1, {5, 6}}};
        stroke_bytes = brush_stroke_file_bytes(stroke);
        // Both strokes hold the same bytes; which file an effect opens depends on whether it has a
        // second picture, and the tests tell them apart by stroke_path().
        for (const char* name : {"text", "image"})
            dir.write(std::string("strokes/brush_data__element_") + name + ".dat", stroke_bytes);
        params.brush_path_fname = dir / "strokes";
        params.playing_time = 1;
        params.image1_appear_time = 0.5f;
        params.brush_shift = {2, 3};
    }
    void TearDown() override {
        // The skin goes while the test's folder is still current, and the process leaves that
        // folder before the base class cleans up.
        skin.reset();
        std::filesystem::current_path(cwd);
        LogFixture::TearDown();
    }

    // A new picture for each call, because an effect with a second picture merges it into the
    // first one's bits; a shared picture would carry the change into another effect.
    boost::shared_ptr<Sexy::MemoryImage> element(std::uint32_t argb) {
        return shared(test::solid_image(40, 30, argb));
    }

    std::filesystem::path cwd;
    apptest::TestApp app;
    test::FakeSkinResources resources;
    // Held by pointer so that SetUp() can make it after the folder and the brush picture are in
    // place, and TearDown() can drop it before the folder changes back.
    std::unique_ptr<test::TestSkin> skin;
    std::string stroke_bytes;
    DisappearanceByBrushParams params;
};

TEST_F(DisappearanceByBrushTest, WithoutASecondPictureTheTextStrokePlaysAtOnce) {
    // Without a second picture there is nothing to fade in, so the constructor already opens the
    // text stroke and enters stage 1.
    DisappearanceByBrush effect(element(white), nullptr, params);
    EXPECT_EQ(effect.stage(), 1);
    EXPECT_EQ(effect.stroke_path(), dir / "strokes" + "/brush_data__element_text.dat");
    effect.update(0.5f);
    EXPECT_FALSE(effect.is_finished());
    auto image = target(40, 30);
    Sexy::Graphics g(image.get());
    effect.draw(g, math::Point2<int>(0, 0));
    // Half way through its second the brush has taken some alpha away; how much depends on the
    // stroke's parameters, so only a loss is asked for. The far pixel shows that the wipe stays
    // local.
    EXPECT_LT(alpha(pixel(*image, 5, 6)), 255) << "erased under the brush";
    EXPECT_EQ(pixel(*image, 35, 25), white) << "untouched away from it";
    effect.update(0.6f);
    EXPECT_TRUE(effect.is_finished());
    EXPECT_EQ(log_count("brush stroke"), 0u);
}

TEST_F(DisappearanceByBrushTest, TheBrushStandsAtTheStrokeAndSnapsWhenAsked) {
    DisappearanceByBrush effect(element(white), nullptr, params);
    effect.update(0.25f);
    struct Case {
        bool snap;
        // With snapping, 17.5 becomes column 17 and the brush's two pixels land whole on 17 and
        // 18. Without it column 18 gets a share of both, so there only "not pure red" is checked.
        std::uint32_t at_17, at_18; // row 29: 20 + 6 + 3
    } cases[] = {{true, blue, red}, {false, blue, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.snap);
        auto image = target(30, 40);
        Sexy::Graphics g(image.get());
        // 10.5 + 5 + 2
        effect.draw_overlay(g, {10.5f, 20}, c.snap);
        EXPECT_EQ(pixel(*image, 17, 29), c.at_17);
        if (c.snap)
            EXPECT_EQ(pixel(*image, 18, 29), c.at_18);
        else
            EXPECT_NE(pixel(*image, 18, 29), red) << "mixed between the brush's pixels";
    }
}

TEST_F(DisappearanceByBrushTest, ASecondPictureFadesInAndIsMergedBeforeTheImageStroke) {
    const auto first = element(white);
    const auto second = shared(test::make_image(40, 30, {red}));
    DisappearanceByBrush effect(first, second, params);
    EXPECT_EQ(effect.stage(), 0);
    EXPECT_EQ(effect.stroke_path(), "");
    // Half of the appear time gives half the alpha: 255 * 0.5 = 127.5, cut to 127, which is the
    // 0x7F in the pixel expected below.
    effect.update(0.25f);
    auto image = target(40, 30);
    Sexy::Graphics g(image.get());
    // The shift of one column separates the two pictures: the first begins at column 1, the second
    // still at column 0, where nothing lies under it.
    g.Translate(1, 0);
    effect.draw(g, math::Point2<int>(0, 0));
    EXPECT_EQ(pixel(*image, 1, 0), white) << "the first picture through the translated graphics";
    EXPECT_EQ(pixel(*image, 0, 0), 0x7FFF0000u) << "the second straight onto the target";
    const auto half = target(40, 30);
    Sexy::Graphics plain(half.get());
    effect.draw(plain, math::Point2<int>(0, 0));
    const std::uint32_t mixed = pixel(*half, 0, 0);
    EXPECT_NE(mixed, white) << "the second at half its alpha over the first";
    EXPECT_NE(mixed, red);
    // While the second picture fades in, the mixing happens on the target only; the first
    // picture's own bits stay as they were until the stage ends.
    EXPECT_EQ(first->GetBits()[0], white);

    effect.update(0.2f);
    EXPECT_EQ(effect.stage(), 0);
    // 0.25 + 0.2 was still short of 0.5; this step completes it. The merge must come before the
    // stroke, since the stroke wipes one picture and both have to vanish with it.
    effect.update(0.05f);
    EXPECT_EQ(effect.stage(), 1);
    EXPECT_EQ(effect.stroke_path(), dir / "strokes" + "/brush_data__element_image.dat");
    EXPECT_EQ(first->GetBits()[0], red) << "merged into the first picture";
    EXPECT_FALSE(effect.is_finished());
}

TEST_F(DisappearanceByBrushTest, AnAppearTimeOfZeroStartsTheStrokeOnTheFirstUpdate) {
    params.image1_appear_time = 0;
    DisappearanceByBrush effect(element(white), element(red), params);
    EXPECT_EQ(effect.stage(), 0);
    // The constructor does not start the stroke even when no time is to pass; it takes an update,
    // and one of zero length is enough.
    effect.update(0);
    EXPECT_EQ(effect.stage(), 1);
    EXPECT_FALSE(effect.is_finished());
}

TEST_F(DisappearanceByBrushTest, AStrokeFileThatDoesNotReadEndsTheEffectAtOnce) {
    // The damaged file has the right length, so only its contents can give it away, while the
    // short one is good up to the point where it breaks off.
    const struct Case {
        const char* what;
        std::string bytes; // empty: no file
    } cases[] = {
        {"missing", ""},
        {"short", stroke_bytes.substr(0, stroke_bytes.size() / 2)},
        {"damaged", std::string(stroke_bytes.size(), '\xff')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir / "strokes/brush_data__element_text.dat";
        // Each case starts without the file, so the missing case does not find the one from
        // SetUp().
        std::filesystem::remove(path);
        if (!c.bytes.empty())
            dir.write("strokes/brush_data__element_text.dat", c.bytes);
        const std::string report = "The element's brush stroke \"" + path + "\"";
        // The log grows over the cases and the path is the same in each, so the count is taken
        // before and compared by difference.
        const std::size_t reports = log_count(report);
        DisappearanceByBrush effect(element(white), nullptr, params);
        EXPECT_TRUE(effect.is_finished());
        EXPECT_EQ(log_count(report), reports + 1) << log_text();
        auto image = target(40, 30);
        Sexy::Graphics g(image.get());
        // A finished effect may still be updated and drawn by its owner for a frame; it must then
        // leave all 1200 pixels empty, not show the unwiped element.
        effect.update(0.1f);
        effect.draw(g, math::Point2<int>(0, 0));
        effect.draw_overlay(g, {0, 0}, true);
        EXPECT_EQ(test::bits_of(*image), std::vector<std::uint32_t>(40 * 30, 0u));
    }
    // With a second picture the file is read when the stroke starts.
    std::filesystem::remove(dir / "strokes/brush_data__element_image.dat");
    DisappearanceByBrush effect(element(white), element(red), params);
    EXPECT_FALSE(effect.is_finished());
    // One second passes the appear time of 0.5, so the stroke is opened here, found missing, and
    // the effect ends within the same update.
    effect.update(1);
    EXPECT_TRUE(effect.is_finished());
    EXPECT_EQ(
        log_count("The element's brush stroke \"" + dir / "strokes/brush_data__element_image.dat"),
        1u);
}

} // namespace
} // namespace tarvo::game::gui
