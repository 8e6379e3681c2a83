// The big ghost of a foul: it takes no press while it grows out of the panel, ten hits kill it
// and it fades, hits speed it up for a while, a press on its transparent pixels misses, the
// life bar slides on one offset shared by every ghost, and the player has no control while it
// lives.
#include "Gui/hud/GhostRenderer.h"

#include "Gui/hud/Ghost.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/gui_hud/GhostFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>

namespace tarvo::game::gui::test {
namespace {

using Press = GhostRenderer::Press;

// Drives the big ghost through the desktop's clock and its own update, with presses at fixed
// points. The helpers build on each other: released() makes a ghost still growing, and grown()
// runs it to full size and puts it where on_ghost hits.
class GhostRendererTest : public GhostTest {
protected:
    void SetUp() override {
        GhostTest::SetUp();
        // The big ghost's left half is transparent, its right half opaque.
        write_png("ghost_big", *picture(100, 100, [](int x, int) {
                      // Both halves are white and differ in alpha alone, so a hit test has to read
                      // alpha to tell them apart.
                      return x < 50 ? 0x00FFFFFFu : 0xFFFFFFFFu;
                  }));
        write_png("ghost_life", *opaque(200, 10));
        write_png("ghost_life_background", *opaque(200, 10));
        // The offset is static and outlives each renderer, so without this a test would start from
        // wherever the previous one left the bar.
        GhostRenderer::set_life_bar_offset(150);
    }
    // A small ghost of the panel, flown from the panel into the play area by a foul.
    std::unique_ptr<GhostRenderer> released(float scale_time = 0.5f) {
        small = boost::make_shared<Ghost>(&desktop, scale_time);
        // All three points lie below the play area, which ends at y = 600, so the ghost starts out
        // in the panel.
        small->start(opaque(20, 20), 1, {300, 650}, {500, 650}, {500, 700});
        return std::make_unique<GhostRenderer>(&desktop, small);
    }
    void frames(GhostRenderer& r, int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the update, in the same order as the fixture's frame().
            desktop.time += dt;
            r.update(dt);
        }
    }
    // Fully grown, held still at (400, 300).
    std::unique_ptr<GhostRenderer> grown() {
        std::unique_ptr<GhostRenderer> r = released();
        // One second, twice the default scale time of 0.5. The ghost flies meanwhile, so it is put
        // back at a known place afterwards.
        frames(*r, 20);
        EXPECT_TRUE(r->is_clickable());
        r->ghost()->set_position({400, 300});
        return r;
    }
    void draw(GhostRenderer& r) {
        Sexy::Graphics g(canvas.get());
        r.draw(g);
    }

    boost::shared_ptr<Ghost> small;
    boost::shared_ptr<Sexy::MemoryImage> canvas = opaque(800, 700);
    // The full-size picture centred on (400, 300) covers x from 350 to 449, so 420 is its column
    // 70, in the opaque half.
    const math::Point2<int> on_ghost{420, 300};
};

TEST_F(GhostRendererTest, APressWhileTheGhostStillGrowsOutOfThePanelIsIgnored) {
    std::unique_ptr<GhostRenderer> r = released();
    // The small picture is 20 wide and the big one 100, hence 20 / 100 = 0.2.
    EXPECT_FLOAT_EQ(r->ghost()->scale(), 0.2f) << "the small ghost's size on screen";
    EXPECT_TRUE(r->ghost()->wave());
    r->ghost()->set_position({400, 300});
    EXPECT_FALSE(r->is_clickable());
    EXPECT_EQ(r->on_press(on_ghost), Press::ignored);
    EXPECT_EQ(r->life(), 1.0f);
    EXPECT_EQ(desktop.hits, 0);
    frames(*r, 20);
    EXPECT_TRUE(r->is_clickable());
}

TEST_F(GhostRendererTest, NineHitsLeaveATenthOfItsLifeTheTenthKillsAndTheGhostFadesAway) {
    std::unique_ptr<GhostRenderer> r = grown();
    for (int i = 0; i < 9; ++i) {
        r->ghost()->set_position({400, 300});
        ASSERT_EQ(r->on_press(on_ghost), Press::damage) << i;
    }
    // Nine hits of 0.1001 leave 1 - 0.9009 = 0.0991. A tenth would go slightly below zero, so life
    // is held at exactly 0.
    EXPECT_NEAR(r->life(), 0.0991f, 1e-5f);
    EXPECT_EQ(r->on_press(on_ghost), Press::kill);
    EXPECT_EQ(r->life(), 0.0f);
    EXPECT_EQ(desktop.hits, 10);
    EXPECT_FALSE(r->is_clickable()) << "a dead ghost takes no more kicks";
    EXPECT_EQ(r->on_press(on_ghost), Press::ignored);
    frames(*r, 10, 0.05f);
    EXPECT_FALSE(r->is_finished()) << "still fading after half a second";
    // 21 frames make 1.05 seconds since the kill, so the fade must end between 0.5 and 1.05
    // seconds.
    frames(*r, 11, 0.05f);
    EXPECT_TRUE(r->is_finished()) << "gone after the disappearing time";
}

TEST_F(GhostRendererTest, ThreeQuickHitsDoubleItsSpeedWithinHalfASecondForAboutThreeSeconds) {
    std::unique_ptr<GhostRenderer> r = grown();
    for (int i = 0; i < 3; ++i) {
        r->ghost()->set_position({400, 300});
        ASSERT_EQ(r->on_press(on_ghost), Press::damage);
    }
    const float dt = 0.01f;
    // -1 means not seen yet. Each moment is recorded once and only after the one before it, and
    // one that is missed stays -1 and fails its check below.
    float t = 0, reached = -1, left = -1, back = -1;
    // The expected course takes 0.5 + 3 + 0.5 = 4 seconds; the limit of 6 ends the loop if the
    // speed does not come back.
    while (t < 6 && back < 0) {
        frames(*r, 1, dt);
        t += dt;
        if (reached < 0 && r->speed_k() >= 2.0f - 1e-4f)
            reached = t;
        if (reached >= 0 && left < 0 && r->speed_k() < 2.0f - 1e-4f)
            left = t;
        if (left >= 0 && r->speed_k() == 1.0f)
            back = t;
    }
    EXPECT_NEAR(reached, 0.5f, 0.02f);
    // 100 is the speed_average of ghost_big in the fixture's skin.
    EXPECT_NEAR(r->ghost()->speed(), 100.0f, 1e-3f) << "back to the base speed";
    EXPECT_NEAR(left - reached, 3.0f, 0.05f) << "at twice the speed";
    EXPECT_NEAR(back - left, 0.5f, 0.02f);
}

TEST_F(GhostRendererTest, APressOnATransparentPixelOfTheGhostMisses) {
    std::unique_ptr<GhostRenderer> r = grown();
    struct Case {
        math::Point2<int> at;
        bool hit;
    };
    // The pairs sit on the edges: (449, 349) is the last opaque pixel and x = 450 is outside; y =
    // 250 is the top row and 249 is above it. (380, 300) is inside the picture, but column 30 is
    // transparent.
    for (const Case c : {Case{{420, 300}, true}, Case{{380, 300}, false}, Case{{449, 349}, true},
                         Case{{450, 300}, false}, Case{{420, 250}, true}, Case{{420, 249}, false}})
        EXPECT_EQ(r->hit_test(c.at), c.hit) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(r->on_press({380, 300}), Press::miss);
    EXPECT_EQ(r->life(), 1.0f);
    EXPECT_EQ(desktop.hits, 0) << "a miss is not a hit";
}

TEST_F(GhostRendererTest, ASecondGhostFindsTheLifeBarWhereTheFirstLeftIt) {
    std::unique_ptr<GhostRenderer> first = grown();
    // Each draw takes a seventh off in whole numbers: 150, 129, 111 and so on down to 6, where 6 /
    // 7 is 0 and the bar stops. That takes 24 draws.
    for (int i = 0; i < 30; ++i)
        draw(*first);
    EXPECT_LT(GhostRenderer::life_bar_offset(), 10) << "slid up while the ghost lives";
    for (int i = 0; i < 10; ++i)
        first->on_press(on_ghost);
    ASSERT_EQ(first->life(), 0.0f);
    for (int i = 0; i < 40; ++i)
        draw(*first);
    const int left_at = GhostRenderer::life_bar_offset();
    EXPECT_GE(left_at, 150) << "slid down again after the kill";
    // The last step down may pass 150 by up to a seventh of it, 21, so the offset must stay below
    // 172.
    EXPECT_LT(left_at, 150 + 150 / 7 + 1);
    first.reset();

    std::unique_ptr<GhostRenderer> second = released();
    EXPECT_EQ(GhostRenderer::life_bar_offset(), left_at);
    draw(*second);
    // Making the second ghost does not touch the offset, and its first draw goes on from there
    // although it is still growing: 160 would become 160 - 22 = 138.
    EXPECT_EQ(GhostRenderer::life_bar_offset(), left_at - left_at / 7);
}

TEST_F(GhostRendererTest, ThePlayerHasNoControlWhileTheGhostLivesAndGetsItBackWhenItGoes) {
    std::unique_ptr<GhostRenderer> r = released();
    EXPECT_EQ(desktop.control, (std::vector<bool>{false}));
    // Control is taken when the renderer is made and given back when it is destroyed, with one
    // call for each.
    r.reset();
    EXPECT_EQ(desktop.control, (std::vector<bool>{false, true}));

    // Without its big picture the ghost flies on with its small one, and can be beaten.
    ASSERT_TRUE(os::delete_file(cwd / "data/gui/images/ghost_big.png"));
    // The new renderer looks for the picture again and, not finding it, keeps the small ghost's
    // own frame of 20.
    r = released(0);
    EXPECT_EQ(r->ghost()->frame_size().width, 20);
    EXPECT_FALSE(r->is_finished());
}

} // namespace
} // namespace tarvo::game::gui::test
