// The water of the pipe test: drops emitted at the leak's rate whatever the frame length, from
// a random point of the joint along its outward direction, living one pass of their animation,
// and drawn where they fly.
#include "minigames/PipeMove/PipeLeaks.h"

#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagesCache.h"
#include "tests/support/MiniGameHarness.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo::test {
namespace {

using pipe_move::LeakData;
using pipe_move::LeakParams;
using pipe_move::PipeLeak;

constexpr std::uint32_t drop_colour = 0xFF40A0FF;

class PipeLeaksTest : public MiniGameHarness {
protected:
    // Both ends of the speed interval are the same number, so the speed is not random and
    // positions can be worked out exactly.
    static LeakParams params(float per_sec, float play_time = 1, float speed = 40) {
        LeakParams p;
        p.spots_per_sec = per_sec;
        p.spot_play_time = play_time;
        p.speed_interval = {speed, speed};
        return p;
    }
    // An upright joint from y = 20 to y = 30 at x = 10, with the water leaving to the left.
    const LeakData joint{{10, 20}, {10, 30}, {-1, 0}};
};

TEST_F(PipeLeaksTest, DropsStartAtTheRateWhateverTheFrames) {
    PipeLeak even(joint, params(10));
    std::vector<std::size_t> counts;
    // Ten drops a second over 0.05 s is half a drop a frame. The fraction has to be carried over
    // between frames, or no drop would ever start.
    for (int n = 0; n < 6; ++n) {
        even.update(0.05f);
        counts.push_back(even.drops().entries().size());
    }
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 1, 2, 2, 3})) << "one every second frame";

    PipeLeak slow(joint, params(10));
    // One long frame of 0.3 s owes three drops, and they must all come out of this single update.
    slow.update(0.3f);
    const auto& entries = slow.drops().entries();
    ASSERT_EQ(entries.size(), 3u);
    for (const auto& e : entries)
        EXPECT_EQ(e.start_time, 0.0f) << "all three at the clock of their frame";

    PipeLeak dry(joint, params(0));
    for (int n = 0; n < 20; ++n)
        dry.update(0.1f);
    EXPECT_TRUE(dry.drops().entries().empty());
}

// The step of 1/32 s is exact in binary, so sixteen of them add up to the 0.5 s life without
// rounding and the drop ends on a known frame.
TEST_F(PipeLeaksTest, ADropLeavesTheJointAlongItsDirectionAndEndsAfterOnePass) {
    os::srand(4);
    // One drop a frame; each lives 16 frames, one pass of its animation.
    PipeLeak leak(joint, params(32, 0.5f));
    leak.update(1.0f / 32);
    ASSERT_EQ(leak.drops().entries().size(), 1u);
    const auto first = leak.drops().entries()[0].spot;
    // The drop already moves in the frame that creates it: 40 / 32 = 1.25 pixels, so x is 8.75
    // after one update.
    EXPECT_FLOAT_EQ(first->position().x, 10 - 40.0f / 32) << "from x = 10, moving left";
    const float y = first->position().y;
    EXPECT_GE(y, 20);
    EXPECT_LE(y, 30);
    EXPECT_FLOAT_EQ(first->velocity().x, -40);
    EXPECT_EQ(first->velocity().y, 0);
    // Fourteen more updates make fifteen, one short of the drop's life.
    for (int n = 1; n < 15; ++n)
        leak.update(1.0f / 32);
    ASSERT_EQ(leak.drops().entries()[0].spot, first) << "still there a frame before its end";
    EXPECT_FLOAT_EQ(first->position().x, 10 - 40.0f * 15 / 32);
    EXPECT_FLOAT_EQ(first->position().y, y);
    // The sixteenth update starts one more drop and removes the first: 16 - 1 = 15 entries, with
    // the second drop now at the front.
    leak.update(1.0f / 32);
    EXPECT_NE(leak.drops().entries()[0].spot, first) << "gone when its pass is over";
    EXPECT_EQ(leak.drops().entries().size(), 15u);
}

TEST_F(PipeLeaksTest, DropsAreDrawnWhereTheyFly) {
    write_image("water/drop", 6, 6, drop_colour);
    game::lib::ImagesCache cache;
    const auto image = cache.load_image("water/drop");
    ASSERT_TRUE(image);
    LeakParams p = params(2, 2, 40);
    // The parameters hold a raw pointer, so the loaded image has to stay in scope until the leak
    // has been drawn.
    p.image = image.get();
    // Both ends of the joint are the same point, which takes the random choice out of the start.
    // Two drops a second for 0.5 s gives one drop, 20 pixels to the right.
    PipeLeak leak({{30, 20}, {30, 20}, {1, 0}}, p);
    leak.update(0.5f);
    ASSERT_EQ(leak.drops().entries().size(), 1u);
    Sexy::MemoryImage target;
    target.Create(100, 50);
    {
        // The inner block ends the Graphics before the target's pixels are read.
        Sexy::Graphics g(&target);
        leak.draw(g);
    }
    const std::uint32_t* bits = target.GetBits();
    EXPECT_EQ(bits[20 * 100 + 50], drop_colour) << "half a second at 40 px/s to the right";
    EXPECT_EQ(bits[20 * 100 + 30], 0u) << "nothing left at the joint";
}

} // namespace
} // namespace tarvo::test
