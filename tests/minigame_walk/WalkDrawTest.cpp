// The walk drawn headless: the scene in play (background, the guard's cone, the finish, hero
// and guard), and the edit overlay of the segments, a patrol path and the pending point.
#include "tests/minigame_walk/WalkFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using walk::Vec2;
using walk::Walk;

class WalkDrawTest : public WalkFixture {
protected:
    static std::uint32_t rgb(std::uint32_t argb) { return argb & 0xFFFFFF; }
};

TEST_F(WalkDrawTest, TheSceneInPlayShowsTheHeroTheGuardItsConeAndTheFinish) {
    write_enemies({{Vec2(200, 100), Vec2(260, 100)}});
    start_walk();
    draw(400, 300);
    EXPECT_EQ(rgb(drawn(40, 150)), rgb(hero_colour));
    EXPECT_EQ(rgb(drawn(200, 100)), rgb(enemy_colour));
    EXPECT_EQ(rgb(drawn(360, 150)), rgb(finish_colour));
    EXPECT_GT(drawn(240, 100) & 0xFF, 0x80u) << "the cone ahead of the guard";
    EXPECT_EQ(rgb(drawn(150, 250)), rgb(background_colour));
}

TEST_F(WalkDrawTest, TheEditOverlayShowsSegmentsThePathAndThePendingPoint) {
    set_cheating(true);
    write_obstacles({{{50, 250}, {150, 250}, true}, {{250, 250}, {350, 250}, false}});
    write_enemies({{Vec2(100, 40), Vec2(300, 40)}});
    Walk& w = start_walk();
    w.set_mode(Walk::edit);
    click(200, 200);
    draw(400, 300);
    EXPECT_EQ(rgb(drawn(100, 250)), 0xFFFFFFu) << "an opaque segment";
    EXPECT_EQ(rgb(drawn(300, 250)), 0x00FF00u) << "a see-through one";
    EXPECT_EQ(rgb(drawn(200, 40)) & 0xFF0000u, 0xFF0000u) << "the patrol's arrow";
    EXPECT_EQ(rgb(drawn(100, 40)) & 0xFF0000u, 0xFF0000u) << "its point's marker";
    EXPECT_EQ(rgb(drawn(200, 200)), 0x0000FFu) << "the pending point";
}

} // namespace
} // namespace tarvo::test
