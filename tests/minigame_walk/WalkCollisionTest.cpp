#include "minigames/Walk/WalkCollisions.h"

#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace tarvo::test {
namespace {

using walk::CollisionSegment;
using walk::Vec2;
using walk::WalkCollisions;
using walk::operator-;
using walk::operator+;
using walk::operator*;

constexpr float r = 5;

float distance_to_segment(const CollisionSegment& s, const Vec2& p) {
    return walk::length(p - walk::closest_point_of_segment(s.p0, s.p1, p));
}

class WalkCollisionTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
    }
    // The move of a person of radius r.
    Vec2 move(const Vec2& from, const Vec2& to) { return collisions.position_dst(r, from, to); }
    // Small steps toward the target, as frames move a person; false when a step ever ends
    // inside an obstacle.
    Vec2 walk_to(Vec2 at, const Vec2& target, int frames = 400, float step = 2) {
        for (int i = 0; i < frames; ++i) {
            const Vec2 d = target - at;
            const float len = walk::length(d);
            const Vec2 wanted = len <= step ? target : at + walk::unit(d) * step;
            at = move(at, wanted);
            for (const CollisionSegment& s : collisions.segments())
                EXPECT_GT(distance_to_segment(s, at), r - 0.01f) << i;
        }
        return at;
    }
    WalkCollisions collisions;
    // A wall along y = 10 from x = 0 to 100.
    const CollisionSegment wall{{0, 10}, {100, 10}, true};
};

MATCHER_P(Near, expected, "") {
    return std::fabs(arg.x - expected.x) < 1e-3f && std::fabs(arg.y - expected.y) < 1e-3f;
}

TEST_F(WalkCollisionTest, WithoutSegmentsEveryMoveReachesItsTarget) {
    EXPECT_EQ(move({1, 2}, {300, -40}), Vec2(300, -40));
    EXPECT_EQ(move({1, 2}, {1, 2}), Vec2(1, 2));
    EXPECT_EQ(collisions.position_dst(nullptr, {0, 0}, {5, 5}), Vec2(5, 5));
}

TEST_F(WalkCollisionTest, APersonStopsAtAWallSlidesAlongItAndStopsInACorner) {
    struct Case {
        const char* what;
        bool blocks_vision;
        Vec2 from, to, expected;
    };
    const Case cases[] = {
        {"straight at the wall", true, {50, 0}, {50, 30}, {50, 5}},
        {"straight at a wall one can see through", false, {50, 0}, {50, 30}, {50, 5}},
        {"at an angle: to the projection of the target", true, {20, 0}, {60, 30}, {60, 5}},
        {"from below", true, {50, 20}, {40, 0}, {40, 15}},
        {"along the wall", true, {10, 5}, {90, 5}, {90, 5}},
    };
    for (const Case& c : cases) {
        WalkCollisions fresh;
        fresh.add_segment({wall.p0, wall.p1, c.blocks_vision});
        EXPECT_THAT(fresh.position_dst(r, c.from, c.to), Near(c.expected)) << c.what;
    }

    // A concave corner: the person is wedged and stays put frame after frame.
    collisions.add_segment(wall);
    collisions.add_segment({{100, 10}, {100, -100}, true});
    const Vec2 stopped = walk_to({50, 0}, {150, 60}, 100);
    EXPECT_THAT(stopped, Near(Vec2(95, 5)));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(move(stopped, {stopped.x + 2, stopped.y + 1}), stopped);
}

TEST_F(WalkCollisionTest, APersonGoesRoundAWallsEndAndThenStraightOn) {
    collisions.add_segment(wall);
    // In one move: along the face, round the end disc, then straight to the target.
    EXPECT_THAT(move({90, 0}, {120, 30}), Near(Vec2(120, 30)));
    // Frame by frame from above the wall's middle, never inside it.
    EXPECT_THAT(walk_to({60, 0}, {130, 30}), Near(Vec2(130, 30)));
    // Straight behind the wall's middle there is no way: the person stays at the wall.
    EXPECT_THAT(walk_to({50, 0}, {50, 40}), Near(Vec2(50, 5)));
}

TEST_F(WalkCollisionTest, SightIsBlockedOnlyBySegmentsThatBlockVision) {
    collisions.add_segment({{0, 10}, {100, 10}, false});
    EXPECT_FALSE(collisions.collision_exists({50, 0}, {50, 20}));
    collisions.add_segment({{0, 30}, {100, 30}, true});
    EXPECT_FALSE(collisions.collision_exists({50, 0}, {50, 20}));
    EXPECT_TRUE(collisions.collision_exists({50, 0}, {50, 40}));
}

TEST_F(WalkCollisionTest, EditsRebuildTheObstaclesAtTheNextMoveAndBadIndicesChangeNothing) {
    collisions.add_segment(wall);
    EXPECT_EQ(collisions.obstacles(r).size(), 4u);
    EXPECT_THAT(move({50, 0}, {50, 30}), Near(Vec2(50, 5)));
    collisions.set_segment(0, {{0, 20}, {100, 20}, true});
    EXPECT_THAT(move({50, 0}, {50, 30}), Near(Vec2(50, 15)));
    collisions.remove_segment(0);
    EXPECT_EQ(move({50, 0}, {50, 30}), Vec2(50, 30));
    EXPECT_TRUE(collisions.obstacles(r).empty());

    collisions.add_segment(wall);
    const std::vector<CollisionSegment> before = collisions.segments();
    collisions.remove_segment(1);
    collisions.set_segment(7, {{1, 1}, {2, 2}, false});
    EXPECT_EQ(collisions.segments(), before);
    EXPECT_EQ(log_count("index < m_segments.size()"), 2u);
}

TEST_F(WalkCollisionTest, AZeroLengthSegmentIsAPostAndEachRadiusKeepsItsObstacles) {
    collisions.add_segment({{50, 10}, {50, 10}, true});
    EXPECT_EQ(collisions.obstacles(r).size(), 2u);
    // Pushed toward its centre, a person rests on its rim; walked at, it is gone round.
    EXPECT_THAT(move({50, 0}, {50, 8}), Near(Vec2(50, 5)));
    EXPECT_THAT(walk_to({47, 0}, {50, 30}), Near(Vec2(50, 30)));

    // Persons of two sizes in turn: each radius is built once and kept.
    const walk::Obstacle* small = collisions.obstacles(3).front().get();
    const walk::Obstacle* big = collisions.obstacles(r).front().get();
    for (int i = 0; i < 3; ++i) {
        EXPECT_THAT(collisions.position_dst(3, {50, 0}, {50, 8}), Near(Vec2(50, 7)));
        EXPECT_THAT(move({50, 0}, {50, 8}), Near(Vec2(50, 5)));
    }
    EXPECT_EQ(collisions.obstacles(3).front().get(), small);
    EXPECT_EQ(collisions.obstacles(r).front().get(), big);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(WalkCollisionTest, TheDepthLimitsStopRunawayRecursion) {
    collisions.add_segment(wall);
    struct Case {
        const char* what;
        int move_depth, slide_depth;
        Vec2 expected;
        std::size_t expects;
    };
    const Case cases[] = {
        {"shallow", 0, 0, {60, 5}, 0},
        {"move at depth 10 checks", 9, 0, {60, 5}, 1},
        {"move nested 21 deep stays", 21, 0, {20, 0}, 0},
        {"slide nested past 20 stops at its contact", 0, 21, {20 + 40.0f / 6, 5}, 0},
    };
    for (const Case& c : cases) {
        const std::size_t logged = log_count("stack_n < 10");
        WalkCollisions::move_depth() = c.move_depth;
        WalkCollisions::slide_depth() = c.slide_depth;
        const Vec2 at = move({20, 0}, {60, 30});
        WalkCollisions::move_depth() = 0;
        WalkCollisions::slide_depth() = 0;
        EXPECT_THAT(at, Near(c.expected)) << c.what;
        EXPECT_EQ(log_count("stack_n < 10") - logged, c.expects) << c.what;
    }
}

TEST_F(WalkCollisionTest, ASeededRandomWalkNeverEndsInsideAnObstacle) {
    std::mt19937 random(20261228);
    std::uniform_real_distribution<float> coordinate(0, 400);
    for (int i = 0; i < 14; ++i) {
        const Vec2 a(coordinate(random), coordinate(random));
        const Vec2 b = i % 5 == 4 ? a : Vec2(coordinate(random), coordinate(random));
        collisions.add_segment({a, b, i % 2 == 0});
    }
    // Corners and crossings, too.
    collisions.add_segment({{150, 150}, {250, 150}, true});
    collisions.add_segment({{250, 150}, {250, 250}, true});
    collisions.add_segment({{200, 100}, {200, 200}, true});
    const auto free = [&](const Vec2& p) {
        for (const CollisionSegment& s : collisions.segments())
            if (distance_to_segment(s, p) <= r + 0.01f)
                return false;
        return true;
    };
    Vec2 at;
    do
        at = Vec2(coordinate(random), coordinate(random));
    while (!free(at));
    std::uniform_real_distribution<float> offset(-30, 30);
    for (int i = 0; i < 20000; ++i) {
        const Vec2 target(at.x + offset(random), at.y + offset(random));
        const Vec2 next = move(at, target);
        ASSERT_TRUE(std::isfinite(next.x) && std::isfinite(next.y)) << i;
        for (const CollisionSegment& s : collisions.segments())
            ASSERT_GT(distance_to_segment(s, next), r - 0.01f)
                << i << ": from " << at.x << "," << at.y << " to " << target.x << "," << target.y
                << " ended at " << next.x << "," << next.y;
        at = next;
    }
}

TEST_F(WalkCollisionTest, TheOverlayShowsTheSegmentsOnlyWithCheating) {
    collisions.add_segment({{10, 10}, {50, 10}, true});
    collisions.add_segment({{10, 30}, {50, 30}, false});
    for (const bool cheating : {false, true}) {
        popcap::app_config_values().set("debug/@cheating", cheating);
        popcap::app_config_values().sync_values();
        const auto image = filled_image(64, 40, 0xFF000000);
        {
            Sexy::Graphics g(image.get());
            collisions.draw(g);
        }
        const std::uint32_t* bits = image->GetBits();
        const auto at = [&](int x, int y) { return bits[y * 64 + x] & 0xFFFFFF; };
        EXPECT_EQ(at(30, 10), cheating ? 0xFFFFFFu : 0u) << cheating;
        EXPECT_EQ(at(30, 30), cheating ? 0x00FF00u : 0u) << cheating;
        EXPECT_EQ(at(30, 20), 0u) << cheating;
        // Markers at the ends.
        EXPECT_EQ(at(12, 12), cheating ? 0xFFFFFFu : 0u) << cheating;
    }
    popcap::app_config_values().set("debug/@cheating", false);
    popcap::app_config_values().sync_values();
}

} // namespace
} // namespace tarvo::test
