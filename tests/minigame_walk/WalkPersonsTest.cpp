// The walk's persons and vision cones in a running walk: movement and turning, the patrols and
// their rotations, the turn to a near hero, and what an enemy sees past the obstacles.
#include "tests/minigame_walk/WalkFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using walk::CollisionSegment;
using walk::Vec2;

class WalkPersonsTest : public WalkFixture {};

TEST_F(WalkPersonsTest, APersonArrivesWithinOneStepAndOtherwiseMovesAtItsTopSpeed) {
    // Persons can be updated without a running walk; this one has no picture and no obstacles
    // around it.
    walk::WalkHero hero;
    walk::SpeedParams speed;
    speed.speed_max_abs = 60;
    hero.set_speed_params(speed);
    hero.place(Vec2(0, 0), 0);
    hero.set_target(Vec2(1, 0));
    // 60 px/s for 1/60 s is a step of 1 px, just the distance to the target, which must be hit
    // exactly.
    hero.update(1.0f / 60);
    EXPECT_EQ(hero.position(), Vec2(1, 0)) << "exactly one step away";
    hero.set_target(Vec2(31, 0));
    // The step is 60 * 0.25 = 15 px, from x = 1 to 16, still short of the target at 31.
    hero.update(0.25f);
    EXPECT_FLOAT_EQ(hero.position().x, 16);
    EXPECT_FALSE(hero.target() == hero.position());
}

TEST_F(WalkPersonsTest, TurnsGoTheShorterWayAndAZeroTimeRotationTurnsAtOnce) {
    walk::WalkHero hero;
    hero.place(Vec2(0, 0), 0.1f);
    // Downward through 0 the way is 0.1 + (2 pi - 6.2), about 0.183; upward it would be 6.1. At
    // 0.05 rad/s the short way takes about 3.7 s, so the fourth update of one second arrives and
    // must not overshoot.
    hero.turn_to(6.2f, 0.05f);
    hero.update(1);
    EXPECT_NEAR(hero.angle(), 0.05f, 1e-5f) << "toward 0, not up through pi";
    hero.update(1);
    hero.update(1);
    hero.update(1);
    EXPECT_FLOAT_EQ(hero.angle(), 6.2f);

    // The pair is an angle and a time. A time of 0 gives no usable speed, so the check logs and
    // the whole 1.0 is turned at once: 6.2 + 1.0 = 7.2, which wraps to about 0.917.
    walk::PersonActionRotation instant(hero, walk::WalkRotation{1.0f, 0});
    instant.start();
    hero.update(0.001f);
    EXPECT_TRUE(instant.finished());
    EXPECT_NEAR(hero.angle(), walk::wrap_angle(7.2f), 1e-5f);
    EXPECT_EQ(log_count("m_rotation.dtime > 0"), 1u);
}

TEST_F(WalkPersonsTest, OpenPathsAreWalkedBackAndForthAndCircularOnesRound) {
    for (const bool circular : {false, true}) {
        SCOPED_TRACE(circular);
        write_enemies({{Vec2(200, 40), Vec2(260, 40), Vec2(260, 100)}}, circular);
        enemy_speed = 600;
        walk::Walk& w = start_walk();
        std::vector<int> order;
        // The frame limit ends the loop if the patrol gets stuck; the order comparison then fails
        // instead of the test hanging.
        for (int n = 0; n < 2000 && order.size() < 7; ++n) {
            frame();
            // Records only changes of the index, so the number of frames a leg takes does not
            // matter.
            if (order.empty() || order.back() != enemy().point_index())
                order.push_back(enemy().point_index());
        }
        // Both patrols begin alike; they part after point 2, where the open one goes back to 1 and
        // the circular one on to 0.
        const std::vector<int> open = {1, 2, 1, 0, 1, 2, 1};
        const std::vector<int> round = {1, 2, 0, 1, 2, 0, 1};
        EXPECT_EQ(order, circular ? round : open);
        EXPECT_EQ(w.persons.size(), 2u);
    }
}

TEST_F(WalkPersonsTest, PointRotationsComeFirstInOrderThenTheWalkToTheNextPoint) {
    auto path = boost::make_shared<walk::WalkEnemyPath>();
    // Each rotation is an angle and its duration: 1.0 rad in 0.5 s, then 0.5 rad back in another
    // 0.5 s.
    path->points.push_back({Vec2(200, 40), {{1.0f, 0.5f}, {-0.5f, 0.5f}}});
    path->points.push_back({Vec2(260, 40), {}});
    write_enemy_paths({path});
    start_walk();
    EXPECT_FLOAT_EQ(enemy().angle(), 0);
    play(0.45f);
    EXPECT_NEAR(enemy().angle(), 0.9f, 0.05f) << "the first rotation at 2 rad/s";
    EXPECT_EQ(enemy().rotation_index(), 0);
    EXPECT_EQ(enemy().point_index(), 0);
    // Now at 0.95 s, that is 0.45 s into the second rotation at 1 rad/s: 1.0 - 0.45 = 0.55.
    play(0.5f);
    EXPECT_NEAR(enemy().angle(), 0.55f, 0.05f) << "the second one back";
    EXPECT_EQ(enemy().rotation_index(), 1);
    // At 1.25 s both rotations, 1 s together, are done.
    play(0.3f);
    EXPECT_EQ(enemy().point_index(), 1) << "walking to the next point";
}

TEST_F(WalkPersonsTest, AHeroStrictlyInsideTheTurnRadiusTurnsTheEnemyAndThePatrolResumes) {
    turn_radius = 50;
    write_enemies({{Vec2(200, 150), Vec2(300, 150)}});
    // Between them, so that turning round the enemy does not see the hero.
    write_obstacles({{{190, 175}, {210, 175}, true}});
    enemy_speed = 0; // standing, so that only the turn changes
    // The comparison is strict, so 50 must not turn the enemy and 49 must.
    for (const float distance : {50.0f, 49.0f}) {
        SCOPED_TRACE(distance);
        start = Vec2(200, 150 + distance);
        start_walk();
        frame();
        // A quarter turn at the configured speed of 4 takes about 0.4 s, so one second is ample.
        // The hero is below the enemy, and +pi / 2 points there because y grows downward.
        play(1);
        if (distance == 50)
            EXPECT_FLOAT_EQ(enemy().angle(), 0) << "exactly at the radius: no turn";
        else
            EXPECT_NEAR(enemy().angle(), walk::walk_pi / 2, 1e-3f) << "facing the hero";
    }
    // The hero leaves: the put-aside move starts again.
    hero().place(Vec2(40, 40), 0);
    play(1);
    // The walk is the one from the 49 px run, the last of the loop. The move put aside for the
    // turn has been taken back, so nothing is left waiting.
    EXPECT_FALSE(enemy().put_aside_action());
    EXPECT_NEAR(enemy().angle(), 0, 1e-3f) << "facing its path again";
}

TEST_F(WalkPersonsTest, ReleasingTheButtonStopsTheHeroAtOnce) {
    start_walk();
    mouse = {300, 150};
    press_select();
    // 0.5 s at 120 px/s leads the hero from x = 40 to about 100; the check at 80 leaves room for
    // frame rounding.
    play(0.5f);
    const float reached = hero().position().x;
    EXPECT_GT(reached, 80);
    EXPECT_GT(tutor_postpones, 0) << "the player acted";
    release_select();
    // The release makes the present position the target, so no way remains to be walked.
    EXPECT_EQ(hero().target(), hero().position());
    play(0.5f);
    EXPECT_FLOAT_EQ(hero().position().x, reached);
}

TEST_F(WalkPersonsTest, AnEnemyWithoutPointsStandsAndAPersonWithoutAPictureMovesAsAPoint) {
    walk::WalkEnemyPaths paths = {boost::make_shared<walk::WalkEnemyPath>()};
    write_enemy_paths(paths);
    // Removes the picture that SetUp generated, before the walk is started and looks for it.
    std::filesystem::remove(dir / "walk/hero.png");
    // 5 px from a wall: a disc of radius 7 could not pass, a point can.
    write_obstacles({{Vec2(100, 155), Vec2(200, 155), true}});
    start_walk();
    EXPECT_EQ(log_count("!m_path.points.empty()"), 1u);
    // -1 shows that the patrol never began.
    EXPECT_EQ(enemy().point_index(), -1);
    mouse = {100, 150};
    press_select();
    play(1);
    EXPECT_FALSE(hero().image());
    EXPECT_EQ(hero().position(), Vec2(100, 150));
    EXPECT_EQ(enemy().position(), Vec2());
    draw(400, 300);
    EXPECT_GE(log_count("image_"), 1u);
}

class WalkVisionTest : public WalkFixture {
protected:
    // An enemy at (200, 150) facing +x.
    walk::WalkVision& vision() {
        // The call starts a new walk, so obstacles must be written first, and the returned
        // reference lasts only until the next start.
        write_enemies({{Vec2(200, 150)}});
        start_walk();
        return enemy().vision();
    }
};

TEST_F(WalkVisionTest, TheConeIncludesItsBoundaryAndNothingBeyondIt) {
    write_obstacles({});
    walk::WalkVision& v = vision();
    EXPECT_FLOAT_EQ(v.radius(), 80);
    // Half the picture's width over its height is 48 / 80 = 0.6, the sine of the half-angle; its
    // cosine is 0.8.
    EXPECT_FLOAT_EQ(v.half_angle_cos(), 0.8f);
    const struct {
        Vec2 p;
        bool seen;
    } cases[] = {
        {{280, 150}, true},  // distance R straight ahead
        {{264, 198}, true},  // distance R on the half-angle edge
        {{264, 102}, true},  // the other edge
        {{281, 150}, false}, // beyond R
        {{250, 200}, false}, // outside the half-angle
        {{150, 150}, false}, // behind
    };
    // The edge points are offset by (64, 48): length 80 and cosine 64 / 80 = 0.8, on both limits
    // at once. The point (250, 200) is only about 70.7 away and fails by its cosine of about 0.707
    // alone.
    for (const auto& c : cases)
        EXPECT_EQ(v.contains(c.p), c.seen) << c.p.x << ";" << c.p.y;
}

TEST_F(WalkVisionTest, OpaqueSegmentsHideEvenByACornerOrWithATinyGapButSeeThroughOnesDoNot) {
    const struct {
        const char* what;
        std::vector<CollisionSegment> segments;
        bool seen;
    } cases[] = {
        {"a wall across", {{{240, 100}, {240, 200}, true}}, false},
        {"a see-through wall", {{{240, 100}, {240, 200}, false}}, true},
        {"only a corner on the line", {{{240, 150}, {240, 200}, true}}, false},
        {"a gap of 0.001",
         {{{240, 100}, {240, 149.9995f}, true}, {{240, 150.0005f}, {240, 200}, true}},
         false},
        {"a wall beside the line", {{{240, 160}, {240, 200}, true}}, true},
    };
    // The point looked at is 70 px straight ahead, so the line of sight is y = 150. The tiny gap
    // is centred on that line, so only a tolerance at the segment ends can close it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write_obstacles(c.segments);
        EXPECT_EQ(vision().contains(Vec2(270, 150)), c.seen);
    }
}

TEST_F(WalkVisionTest, AVisionPictureMoreThanTwiceAsWideAsHighSeesNothing) {
    // Half the width is 50 but the radius only 40, a sine of 1.25 that no angle has. The cosine
    // becomes infinite, so no direction can reach it.
    write_image("walk/vision_sector", 100, 40, cone_colour);
    walk::WalkVision& v = vision();
    EXPECT_FALSE(v.contains(Vec2(210, 150)));
    EXPECT_TRUE(std::isinf(v.half_angle_cos()));
    EXPECT_GE(log_count("r >= w_half"), 1u);
}

TEST_F(WalkVisionTest, ManySegmentsAcrossTheConeNeverMakeMoreThanTheTableHolds) {
    std::vector<CollisionSegment> segments;
    // Twelve columns 5 px apart and five rows 16 px apart, each segment a short slant, so that
    // many ends fall inside the cone.
    for (int k = 0; k < 60; ++k) {
        const float x = 210 + float(k % 12) * 5;
        const float y = 110 + float(k / 12) * 16;
        segments.push_back({{x, y}, {x + 3, y + 6}, true});
    }
    write_obstacles(segments);
    vision();
    draw(400, 300);
    const auto triangles = enemy().vision().cone_triangles();
    EXPECT_LE(triangles.size(), walk::WalkVision::triangles_num_max);
    // Guards the upper limit above from passing merely because the cone was not cut at all.
    EXPECT_GT(triangles.size(), 3u) << "the segments cut the cone";
}

TEST_F(WalkVisionTest, AWallCutsTheDrawnConeAndASeeThroughOneDoesNot) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque);
        write_obstacles({{{240, 100}, {240, 200}, opaque}});
        vision();
        draw(400, 300);
        // The cone's blue is 0xFF and the background's 0x10, so 0x80 parts them. The points at 230
        // and 260 are 30 and 60 px ahead, both within the radius of 80, so only the wall can make
        // them differ.
        const auto blue = [&](int x, int y) { return (drawn(x, y) & 0xFF) > 0x80; };
        EXPECT_TRUE(blue(230, 150)) << "in front of the wall";
        EXPECT_EQ(blue(260, 150), !opaque) << "behind the wall";
        EXPECT_FALSE(blue(180, 150)) << "behind the enemy";
    }
}

} // namespace
} // namespace tarvo::test
