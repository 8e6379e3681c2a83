// The animation spot and its frame player: the clock in whole milliseconds, frame periods,
// looping and ending passes, drawing states, sub-pixel positions, alpha, cloning, and where
// the three placements put a frame's corners.
#include "popcap/gui/AnimationSpot.h"
#include "animation/AnimationData.h"
#include "base/error/Exception.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/gui/AnimationSpotImpl.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <cmath>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Matrix4F;
using tarvo::math::Vector3;

// Ten frames of 40 by 20 side by side; frame k is filled with the colour k.
std::unique_ptr<Sexy::MemoryImage> ten_frame_sheet() {
    // Colour k + 1 fills frame k, so frame 0 holds 1 and frame 9 holds 10. The value 0 is left
    // free to mean a pixel nobody drew on.
    auto sheet = tarvo::test::make_image(400, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 400; ++x)
            sheet->GetBits()[y * 400 + x] = 0xFF000000u | std::uint32_t(x / 40 + 1);
    sheet->BitsChanged();
    // The column count is what cuts the 400 pixel strip into frames: 400 / 10 gives the width of
    // 40. Tests change it later to get other frame counts from the same sheet.
    sheet->m_num_cols = 10;
    sheet->m_num_rows = 1;
    return sheet;
}

// The frame the spot draws at its corner, -1 when nothing is drawn.
int drawn_frame(AnimationSpot& spot) {
    // The screen is the size of one frame, and its first pixel tells which frame landed there:
    // frame 2 leaves the value 3, and 3 - 1 is 2. An untouched pixel is 0 and gives -1. This holds
    // only while the spot stands at the origin and draws untinted.
    auto screen = tarvo::test::make_image(40, 20);
    Sexy::Graphics g(screen.get());
    spot.draw(&g);
    return int(screen->GetBits()[0] & 0xFF) - 1;
}

class AnimationSpotTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        make_skins("<ui><fire position=\"7; 8\" play_time=\"0.5\" loop=\"true\" "
                   "additive=\"true\"/><smoke/></ui>");
        sheet = ten_frame_sheet();
        // The skin's resources and the spot get plain pointers; the fixture keeps the ownership of
        // the sheet.
        resources.images["ui/fire"] = sheet.get();
        resources.images["ui/smoke"] = sheet.get();
        spot.set_image(sheet.get());
    }
    // Declared before the spot, so it is destroyed after it: the spot holds a plain pointer to
    // this image.
    std::unique_ptr<Sexy::MemoryImage> sheet;
    AnimationSpot spot;
};

TEST_F(AnimationSpotTest, TenFramesInOneSecond) {
    EXPECT_EQ(spot.frame_count(), 10);
    EXPECT_EQ(spot.size().width, 40) << "the spot takes the frame size";
    spot.set_play_time(1.0f);
    // The period is the play time in milliseconds divided by the frame count: 1000 / 10 = 100.
    EXPECT_EQ(spot.player().m_frame_period, 100);
    const struct {
        // The frame is the time divided by the period, rounded down: 99 / 100 is 0 and 250 / 100
        // is 2. At 1.0 the division gives 10, one past the end, and the last frame, 9, is kept.
        float time;
        int frame;
    } cases[] = {{0.0f, 0}, {0.099f, 0}, {0.25f, 2}, {0.9f, 9}, {1.0f, 9}};
    for (const auto& c : cases) {
        spot.set_time(c.time);
        EXPECT_EQ(spot.current_frame(), c.frame) << c.time;
    }
    // The loop above ended on frame 9, whose left edge in the sheet is 9 * 40 = 360.
    EXPECT_EQ(spot.source_rect().m_x, 360);

    // Periods are rounded to the nearest millisecond: 500 / 3 = 166.7 becomes 167. With 4 ms over
    // ten frames the period would be 0.4 and round to 0, a divisor that cannot be used, so 100 is
    // expected instead.
    const struct {
        float play_time;
        int frames;
        int period;
    } periods[] = {{0.5f, 3, 167}, {1.0f, 3, 333}, {0.004f, 10, 100}};
    for (const auto& p : periods) {
        sheet->m_num_cols = p.frames;
        // A new spot for each row, given its image after the column count changed, so that it
        // starts from the new count.
        AnimationSpot other;
        other.set_image(sheet.get());
        other.set_play_time(p.play_time);
        EXPECT_EQ(other.player().m_frame_period, p.period) << p.play_time;
    }
    sheet->m_num_cols = 3;
    AnimationSpot three;
    three.set_image(sheet.get());
    three.set_play_time(1.0f);
    // The rounded period of 333 goes three times into 999, which would name frame 3 of a
    // three-frame sheet; the index must stay at 2.
    three.set_time(0.999f);
    EXPECT_EQ(three.current_frame(), 2);
}

TEST_F(AnimationSpotTest, PassesLoopOrEndAtFrameZero) {
    spot.set_play_time(1.0f);
    spot.set_loop(true);
    spot.play();
    EXPECT_EQ(drawn_frame(spot), 0);
    EXPECT_TRUE(spot.update(0.25f)) << "a new frame";
    EXPECT_EQ(drawn_frame(spot), 2);
    // 990 + 20 = 1010 passes the duration of 1000. The loop starts again at 0, not at 10.
    spot.set_time(0.99f);
    spot.update(0.02f);
    EXPECT_EQ(spot.player().m_time, 0) << "the overshoot is dropped";
    EXPECT_EQ(spot.current_frame(), 0);
    EXPECT_TRUE(spot.is_playing());

    spot.set_loop(false);
    // Only a time beyond the duration ends a pass, so 1000 itself still counts as playing; the
    // next 10 ms go past it.
    spot.set_time(1.0f);
    EXPECT_TRUE(spot.is_playing()) << "exactly on the duration the pass goes on";
    EXPECT_EQ(spot.player().m_time, 1000);
    EXPECT_TRUE(spot.update(0.01f)) << "the pass ended";
    EXPECT_FALSE(spot.is_playing());
    EXPECT_TRUE(spot.is_finished());
    EXPECT_EQ(spot.player().m_time, 0);
    EXPECT_EQ(drawn_frame(spot), -1) << "hidden when finished";
    spot.set_hide_when_finished(false);
    EXPECT_EQ(drawn_frame(spot), 0) << "resting on the first frame";
    EXPECT_FALSE(spot.update(1.0f)) << "a stopped spot stands still";

    // Direction 1 runs the clock backwards. The finished spot must be played again first; its
    // clock stands at 0, so one millisecond back gives -1 and wraps to 1000.
    spot.set_direction(1);
    spot.set_loop(true);
    spot.play();
    spot.update(0.001f);
    EXPECT_EQ(spot.player().m_time, 1000) << "backwards below 0 jumps to the duration";
    // 0.4 ms rounds to 0 whole milliseconds. The clock keeps no remainder here, so the time stays
    // at 1000.
    spot.update(0.0004f);
    EXPECT_EQ(spot.player().m_time, 1000) << "under half a millisecond moves nothing";

    spot.pause();
    EXPECT_FALSE(spot.update(0.5f));
    EXPECT_EQ(spot.player().m_time, 1000);
    spot.resume();

    // Resumed beforehand, because update on a paused spot returned false without moving the clock.
    // An unsupported direction must throw before the time is touched, which the check after the
    // catch proves.
    spot.set_direction(2);
    try {
        spot.update(0.1f);
        FAIL() << "no exception";
    } catch (const tarvo::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("NOT IMPLEMENTED"), std::string::npos);
    }
    EXPECT_EQ(spot.player().m_time, 1000) << "nothing changed";
}

TEST_F(AnimationSpotTest, NoFramesAndNoImageDivideByNothing) {
    // Without an image there are no frames to divide the play time by; the period falls back to
    // 100, and play leaves the spot stopped.
    AnimationSpot bare;
    bare.set_play_time(1.0f);
    EXPECT_EQ(bare.player().m_frame_period, 100);
    bare.play();
    EXPECT_FALSE(bare.is_playing()) << "play needs an image";
    EXPECT_FALSE(bare.update(0.1f));

    // An image whose layout holds no frames at all. The layout is registered under the image's
    // pointer before set_image, which is when the spot looks for its frames.
    auto empty = boost::make_shared<AnimationOptimizedData>();
    auto blank = tarvo::test::make_image(4, 4);
    layouts.layouts[blank.get()] = empty;
    AnimationSpot frameless;
    frameless.set_image(blank.get());
    frameless.set_play_time(1.0f);
    EXPECT_EQ(frameless.player().m_frame_period, 100);
    frameless.play();
    frameless.update(0.3f);
    // With an image set the spot may be played, but there is no frame to name: the index is -1,
    // and the source rectangle is empty.
    EXPECT_EQ(frameless.current_frame(), -1);
    EXPECT_TRUE(frameless.source_rect().IsEmpty());
    EXPECT_EQ(frameless.bounds().x1, 0.0f);
}

TEST_F(AnimationSpotTest, PositionsAlphaCloningAndTheSkin) {
    // The whole part is cut towards zero, so -2.5 becomes -2 and not -3. The fraction is kept
    // apart and added back by float_position.
    spot.set_float_position(10.75f, -2.5f);
    EXPECT_EQ(spot.position(), tarvo::math::Point2<int>(10, -2));
    EXPECT_FLOAT_EQ(spot.float_position().x, 10.75f);
    EXPECT_FLOAT_EQ(spot.float_position().y, -2.5f);
    spot.set_position(spot.position());
    EXPECT_FLOAT_EQ(spot.float_position().x, 10.0f) << "the same point still clears the offset";

    // Alpha is stored as a byte: 0.5 * 255 = 127.5 rounds to 128, so reading it back gives 128 /
    // 255, slightly more than was set. Values above 1 are held at 1.
    spot.set_alpha(0.5f);
    EXPECT_EQ(spot.color().m_alpha, 128);
    EXPECT_FLOAT_EQ(spot.alpha(), 128.0f / 255.0f);
    spot.set_alpha(2.0f);
    EXPECT_EQ(spot.alpha(), 1.0f);
    spot.set_alpha(0.5f);

    spot.set_mirror(true);
    spot.set_color(Sexy::Color(255, 0, 0, 128));
    spot.set_play_time(2.0f);
    spot.set_scale(3.0f);
    // A clone takes the image pointer, play time, scale and alpha, but neither the mirroring nor
    // the tint: green is 255 in the copy although the source is pure red.
    const std::unique_ptr<AnimationSpot> copy = spot.clone();
    EXPECT_FALSE(copy->mirror());
    EXPECT_EQ(copy->color().m_green, 255) << "not tinted";
    EXPECT_EQ(copy->color().m_alpha, 128);
    EXPECT_FLOAT_EQ(copy->play_time(), 2.0f);
    EXPECT_FLOAT_EQ(copy->scale(), 3.0f);
    EXPECT_EQ(copy->image(), sheet.get());

    AnimationSpot fire;
    fire.load_from_skin("ui/fire");
    EXPECT_EQ(fire.position(), tarvo::math::Point2<int>(7, 8));
    EXPECT_FLOAT_EQ(fire.play_time(), 0.5f);
    EXPECT_TRUE(fire.loop());
    EXPECT_TRUE(fire.additive());
    AnimationSpot smoke;
    EXPECT_ANY_THROW(smoke.load_from_skin("ui/smoke")) << "play_time is required";
}

TEST_F(AnimationSpotTest, MirroredFrameOffsetWithinItsCell) {
    auto layout = boost::make_shared<AnimationOptimizedData>();
    AnimationFrame f;
    // A 20 wide picture, 3 from the left of a 30 wide cell, leaves 30 - 3 - 20 = 7 on the right.
    // Mirroring swaps the two margins, so the offset becomes 7 and the red covers columns 7 to 26.
    f.m_offset = {3, 0};
    f.m_rect = tarvo::math::RectI{0, 0, 20, 10};
    layout->add_frame(f);
    layout->set_frame_size(30, 10);
    auto red = tarvo::test::solid_image(20, 10, 0xFFFF0000u);
    layouts.layouts[red.get()] = layout;
    AnimationSpot one;
    one.set_image(red.get());
    one.set_mirror(true);
    one.play();
    EXPECT_EQ(one.player().frame_offset(true), tarvo::math::Point2<int>(7, 0));
    auto screen = tarvo::test::make_image(40, 10);
    Sexy::Graphics g(screen.get());
    one.draw(&g);
    EXPECT_EQ(screen->GetBits()[6], 0u);
    EXPECT_EQ(screen->GetBits()[7], 0xFFFF0000u);
    EXPECT_EQ(screen->GetBits()[26], 0xFFFF0000u);
    EXPECT_EQ(screen->GetBits()[27], 0u);
}

// The frame player's placements of a 40 by 20 frame at (100.25, 50).
class FramePlayerTest : public AnimationSpotTest {
protected:
    void SetUp() override {
        AnimationSpotTest::SetUp();
        // This puts the centre of the unscaled frame at (120.25, 60), the point that scaling,
        // mirroring and turning keep fixed in the tests below.
        spot.set_float_position(100.25f, 50.0f);
        spot.set_time(0);
    }
    // Takes a point in the frame's own pixels, (0, 0) to (40, 20), to its place on the screen.
    Vector3<float> corner(float x, float y) const {
        return tarvo::math::transform_point(Vector3<float>(x, y, 0), spot.player().local_matrix());
    }
};

void expect_at(const Vector3<float>& p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}

TEST_F(FramePlayerTest, CornersAtScaleRotationAndMirror) {
    expect_at(corner(0, 0), 100.25f, 50);
    expect_at(corner(40, 20), 140.25f, 70);
    // Half the size doubles from (20, 10) to (40, 20) around the centre: 120.25 - 40 = 80.25 and
    // 60 - 20 = 40.
    spot.set_scale(2);
    expect_at(corner(0, 0), 80.25f, 40);
    expect_at(corner(40, 20), 160.25f, 80);
    spot.set_scale(1);
    spot.set_mirror(true);
    expect_at(corner(0, 0), 140.25f, 50);
    spot.set_mirror(false);
    // The corner (40, 0) lies at (20, -10) from the centre. The quarter turn takes that to (-10,
    // -20), hence (110.25, 40).
    spot.set_angle(float(M_PI / 2));
    expect_at(corner(40, 0), 110.25f, 40);
    spot.set_angle(0);

    spot.set_scale(2);
    const Sexy::SexyTransform2D t = spot.player().frame_transform().GetMatrix();
    EXPECT_NEAR(t.m00, 2, 1e-5f);
    // The translation of this transform is the frame's centre, not its corner; a picture drawn
    // with it must be centred on the origin.
    EXPECT_NEAR(t.m02, 120.25f, 1e-3f);
    EXPECT_NEAR(t.m12, 60, 1e-3f);
    // Drawn centred on the transform's origin, the corners land where the matrix puts them.
    const Sexy::SexyVector2 top_left = t * Sexy::SexyVector2(-20, -10);
    EXPECT_NEAR(top_left.x, 80.25f, 1e-3f);
    EXPECT_NEAR(top_left.y, 40, 1e-3f);

    EXPECT_TRUE(spot.player().frame_matrix() == spot.player().local_matrix());
    // The 3 by 3 transform keeps its translation in the last column, the 4 by 4 matrix in the last
    // row, so the conversion has to transpose and not merely copy.
    Sexy::SexyTransform2D shift;
    shift.Translate(5, 7);
    Matrix4F expected = Matrix4F::identity();
    expected.m[3][0] = 5;
    expected.m[3][1] = 7;
    EXPECT_TRUE(matrix_from_transform(shift) == expected);

    const tarvo::math::Rect b = spot.bounds();
    EXPECT_NEAR(b.x0, 80.25f, 1e-3f);
    EXPECT_NEAR(b.y1, 80, 1e-3f);
}

} // namespace
