// The ghost of fouls: its growth to its natural size after a change of picture, its random
// flights inside its area with their pauses and agitation, its fading when beaten, its drawing
// on the 2D and 3D paths, and the cubic curve it flies along.
#include "Gui/hud/Ghost.h"

#include "Gui/scene/effects/RandomFlightPath.h"
#include "animation/CubicInterpolator.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/gui_hud/GhostFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvo::game::gui::test {
namespace {

using logic::GamePacketType;
using P = math::Point2<float>;
using V2 = math::Vector2<float>;

// Each case starts one ghost twice, because only a second start() has an old size to grow from.
// The expected scales fit the square root of old area over new area: 20x20 to 40x40 gives sqrt(400
// / 1600) = 0.5, 40x40 to 20x20 gives 2, and 20x20 to 10x40 gives 1, since the shape changes but
// the area does not.
TEST_F(GhostTest, ANewPictureStartsAtTheOldSizeOnScreenAndSaysOnceWhenItHasGrownToItsOwn) {
    struct Case {
        int from_w, from_h, to_w, to_h;
        float scale;
    };
    for (const Case c :
         {Case{20, 20, 40, 40, 0.5f}, Case{40, 40, 20, 20, 2.0f}, Case{20, 20, 10, 40, 1.0f}}) {
        SCOPED_TRACE(testing::Message()
                     << c.from_w << "x" << c.from_h << " -> " << c.to_w << "x" << c.to_h);
        // The recorded actions belong to the fixture and outlast each case's ghost, so they are
        // emptied to let the packet count start from zero.
        desktop.actions.clear();
        Ghost ghost(&desktop, 2.0f);
        ghost.start(opaque(c.from_w, c.from_h), 1, {0, 0}, {300, 0}, {300, 300});
        EXPECT_EQ(ghost.scale(), 1.0f) << "the first picture shows at its own size";
        ghost.start(opaque(c.to_w, c.to_h), 1, {0, 0}, {300, 0}, {300, 300});
        EXPECT_FLOAT_EQ(ghost.scale(), c.scale);
        std::vector<int> sent;
        for (int i = 0; i < 6; ++i) {
            frame(ghost, 0.5f);
            // This is a running total, not a count per frame, so the repeated ones at the end of
            // the expected list prove that no second packet follows.
            sent.push_back(packets(GamePacketType::ghost_event));
        }
        EXPECT_EQ(ghost.scale(), 1.0f);
        // Grown after the scale time (2 s, the fourth frame), and said once then.
        if (c.scale != 1.0f)
            EXPECT_EQ(sent, (std::vector<int>{0, 0, 0, 1, 1, 1}));
        else
            EXPECT_EQ(sent, (std::vector<int>(6, 0)));
    }
}

TEST_F(GhostTest, AnAreaNarrowerThanTheGhostKeepsItOnTheMiddleLineOfThatDirection) {
    // 30 pixels across for a ghost 40 wide: always x = 100 + 15; 200 down, room for 160.
    Ghost ghost(&desktop, 1.0f);
    ghost.start(opaque(40, 40), 1, {100, 0}, {130, 0}, {130, 200});
    // With both pause bounds at zero the ghost spends the 15 simulated seconds flying, which gives
    // the extremes below time to be reached.
    ghost.set_flight(400, 0, 0, 5);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 300; ++i) {
        frame(ghost, 0.05f);
        ASSERT_NEAR(ghost.position().x, 115.0f, 1e-3f) << "frame " << i;
        low = std::min(low, ghost.position().y);
        high = std::max(high, ghost.position().y);
    }
    // The position is the ghost's centre, so half of its 40 pixels stays inside at either end and
    // y can run from 20 to 180. The flights are random, so the limits leave 40 pixels of slack on
    // both sides.
    EXPECT_LT(low, 60.0f) << "it still flies up and down";
    EXPECT_GT(high, 140.0f);
}

// The same ghost goes from agitated to calm. Both speed checks fit the base speed times one plus
// the agitation: 500 * 3 = 1500, then 500 * 1 = 500.
TEST_F(GhostTest, AnAgitatedGhostNeverPausesAndACalmOnePausesBetweenItsBounds) {
    Ghost ghost(&desktop, 1.0f);
    ghost.start(opaque(20, 20), 1, {0, 0}, {400, 0}, {400, 400});
    ghost.set_flight(500, 1.0f, 2.0f, 2);
    ghost.set_agitation(2);
    EXPECT_FLOAT_EQ(ghost.speed(), 1500.0f) << "three times as fast";
    for (int i = 0; i < 400; ++i) {
        frame(ghost, 0.05f);
        ASSERT_FALSE(ghost.is_waiting()) << "frame " << i;
    }
    ghost.set_agitation(0);
    EXPECT_FLOAT_EQ(ghost.speed(), 500.0f);
    std::vector<float> pauses;
    // The loop above ends with the ghost in flight, so the first change seen below is the start of
    // a pause, and this placeholder is overwritten before a length is taken from it.
    float since = -1;
    // The frame limit, 20 seconds in all, ends the loop if the pauses never come; the size check
    // after it then reports that.
    for (int i = 0; i < 2000 && pauses.size() < 3; ++i) {
        const bool was = ghost.is_waiting();
        frame(ghost, 0.01f);
        if (!was && ghost.is_waiting())
            since = desktop.time;
        if (was && !ghost.is_waiting())
            pauses.push_back(desktop.time - since);
    }
    ASSERT_EQ(pauses.size(), 3u);
    for (float pause : pauses) {
        // Both ends of a pause are noticed only at a frame of 0.01 s, so a measured length can be
        // off by about one frame; the extra 0.001 absorbs rounding.
        EXPECT_GE(pause, 1.0f - 0.011f);
        EXPECT_LE(pause, 2.0f + 0.011f);
    }
}

TEST_F(GhostTest, ABeatenGhostFadesOutInTheDisappearingTime) {
    Ghost ghost(&desktop, 1.0f);
    ghost.start(opaque(20, 20), 1, {0, 0}, {400, 0}, {400, 400});
    frame(ghost, 0.5f);
    EXPECT_EQ(ghost.alpha(), 255.0f) << "not beaten: no fading";
    ghost.beat();
    frame(ghost, 0.5f);
    // The fade covers 255 in one second, so half a second leaves 127.5, and the ghost counts as
    // gone only at zero.
    EXPECT_FLOAT_EQ(ghost.alpha(), 127.5f);
    EXPECT_FALSE(ghost.is_gone());
    frame(ghost, 0.5f);
    EXPECT_EQ(ghost.alpha(), 0.0f);
    EXPECT_TRUE(ghost.is_gone());

    Ghost empty(&desktop, 1.0f);
    EXPECT_TRUE(empty.is_gone()) << "without a picture";
}

// The ghost drawn alone into a 64 x 64 picture at its centre (32, 32).
boost::shared_ptr<Sexy::MemoryImage> drawn(Ghost& ghost) {
    // The canvas starts fully transparent, so whatever alpha it holds afterwards came from the
    // ghost. Setting the position here also cancels any flight made by earlier frames, which keeps
    // two drawings comparable pixel by pixel.
    auto canvas = picture(64, 64, [](int, int) { return 0u; });
    ghost.set_position({32, 32});
    Sexy::Graphics g(canvas.get());
    ghost.draw(g);
    return canvas;
}

TEST_F(GhostTest, Without3DDrawingTheBigGhostHasNoWaveAndNoFading) {
    // Stripes, so that a row moved sideways shows.
    const auto stripes =
        picture(20, 20, [](int x, int) { return x % 4 < 2 ? 0xFFFF0000u : 0xFF0000FFu; });
    Ghost plain(&desktop, 1.0f);
    plain.start(stripes, 1, {0, 0}, {64, 0}, {64, 64});
    const std::vector<std::uint32_t> reference = tarvo::test::bits_of(*drawn(plain));

    Ghost big(&desktop, 1.0f);
    big.start(stripes, 1, {0, 0}, {64, 0}, {64, 64});
    big.set_wave(true);
    big.beat();
    // One frame advances both the fade and the wave, so a drawing that used either would differ
    // from the reference.
    frame(big, 0.5f);
    ASSERT_FLOAT_EQ(big.alpha(), 127.5f);

    set_3d(false);
    EXPECT_EQ(tarvo::test::bits_of(*drawn(big)), reference) << "drawn as it is, whole and opaque";

    // The same ghost is drawn again with nothing changed but the switch, so the path is chosen at
    // each drawing and the wave and fade were kept meanwhile.
    set_3d(true);
    const auto waved = drawn(big);
    EXPECT_NE(tarvo::test::bits_of(*waved), reference);
    std::uint32_t most = 0;
    for (std::uint32_t p : tarvo::test::bits_of(*waved))
        most = std::max(most, p >> 24);
    // The alpha of 127.5 is cut to 127 in the pixel's top byte. The maximum is taken because
    // pixels outside the ghost stay at zero.
    EXPECT_EQ(most, 127u) << "faded on the 3D path";
}

// With only two keys no neighbour bends the curve, so it must equal linear interpolation: at s =
// 0.25 the point is (35, 32.5).
TEST(GhostPathTest, ATwoKeyCubicPathRunsStraightAtConstantSpeed) {
    g::CubicInterpolator<V2> curve;
    curve.add_key(V2(10, 20), 0);
    curve.add_key(V2(110, 70), 5);
    for (const float s : {0.0f, 0.1f, 0.25f, 0.5f, 0.8f, 1.0f}) {
        const V2 v = curve.value(5 * s);
        EXPECT_NEAR(v.x, 10 + s * 100, 1e-3f) << s;
        EXPECT_NEAR(v.y, 20 + s * 50, 1e-3f) << s;
    }
    // Timed by length, as the ghost flies it: equal distances in equal times.
    g::CubicInterpolator<V2> flight = length_timed_curve({V2(0, 0), V2(30, 40)}, 0.032f);
    ASSERT_EQ(flight.key_count(), 2u);
    // The way from (0, 0) to (30, 40) is 50 long, and the second key's time is that length. Time
    // is thus measured in distance, and value(25) lies 25 from the start.
    EXPECT_NEAR(flight.key_time(1), 50.0f, 1e-3f);
    for (const float d : {0.0f, 10.0f, 25.0f, 40.0f}) {
        const V2 v = flight.value(d);
        EXPECT_NEAR(std::hypot(v.x, v.y), d, 1e-3f) << d;
    }
}

} // namespace
} // namespace tarvo::game::gui::test
