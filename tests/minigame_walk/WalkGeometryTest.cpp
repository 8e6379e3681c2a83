#include "minigames/Walk/WalkGeometry.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using walk::ObstacleCircle;
using walk::ObstacleSegment;
using walk::Path;
using walk::PathSegment;
using walk::Vec2;
using walk::operator-;

constexpr float r = 5;
// The upper face of a wall from (0, 10) to (100, 10) widened by r: its band is 5 < y < 10.
const ObstacleSegment face({0, 5}, {100, 5}, {0, -1});
const ObstacleCircle end_disc({100, 10}, r);

class WalkGeometryTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
    }
};

TEST_F(WalkGeometryTest, ASegmentPathIsClippedWhereItFirstEntersAFaceOrADisc) {
    struct Case {
        const char* what;
        Vec2 from, to;
        const walk::Obstacle& obstacle;
        bool hit;
        Vec2 end; // the path's end afterwards
    };
    const Case cases[] = {
        {"into the face", {50, 0}, {50, 8}, face, true, {50, 5}},
        {"ending exactly on the face", {50, 0}, {50, 5}, face, false, {50, 5}},
        {"slanting through the face", {40, 0}, {60, 20}, face, true, {45, 5}},
        {"within 0.001 of the face's end: not the face",
         {99.9995f, 0},
         {99.9995f, 8},
         face,
         false,
         {99.9995f, 8}},
        {"... but the end disc", {99.9995f, 0}, {99.9995f, 8}, end_disc, true, {99.9995f, 5}},
        {"parallel inside the band", {0, 7}, {50, 7}, face, false, {50, 7}},
        {"parallel along the face line", {-10, 5}, {50, 5}, face, false, {50, 5}},
        {"starting in the band, moving inward", {50, 7}, {50, 9}, face, true, {50, 7}},
        {"starting in the band, moving outward", {50, 7}, {50, 0}, face, false, {50, 0}},
        {"leaving the face", {50, 5}, {50, 0}, face, false, {50, 0}},
        {"starting in the disc, moving inward", {103, 10}, {90, 10}, end_disc, true, {103, 10}},
        {"starting in the disc, moving outward", {101, 10}, {110, 10}, end_disc, false, {110, 10}},
        {"toward the disc from outside", {120, 10}, {90, 10}, end_disc, true, {105, 10}},
        {"passing the disc", {120, 20}, {80, 20}, end_disc, false, {80, 20}},
    };
    for (const Case& c : cases) {
        PathSegment path(c.from, c.to);
        EXPECT_EQ(Path::intersect(path, c.obstacle, r), c.hit) << c.what;
        EXPECT_NEAR(path.end().x, c.end.x, 1e-3f) << c.what;
        EXPECT_NEAR(path.end().y, c.end.y, 1e-3f) << c.what;
        EXPECT_EQ(path.start(), c.from) << c.what;
    }
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(WalkGeometryTest, AnArcAroundADiscIsClippedByTheFacesAndDiscsInItsWay) {
    // Round the disc at (0, 0) from its top, clockwise on screen, toward its right side.
    const Vec2 centre{0, 0};
    const walk::PathCircleArc arc(centre, r, {0, -5}, {5, 0}, {1, 0});
    {
        // A wall whose lower face lies at x = 3 across the arc's way.
        walk::PathCircleArc path = arc;
        const ObstacleSegment wall({3, -20}, {3, 20}, {-1, 0});
        ASSERT_TRUE(Path::intersect(path, wall, r));
        EXPECT_NEAR(path.end().x, 3, 1e-3f);
        EXPECT_NEAR(path.end().y, -4, 1e-3f);
    }
    {
        // Another person's disc touching the arc's circle at (5, 0) from the right.
        walk::PathCircleArc path = arc;
        const ObstacleCircle other({8, -4}, r);
        ASSERT_TRUE(Path::intersect(path, other, r));
        EXPECT_NEAR(std::hypot(path.end().x, path.end().y), r, 1e-3f);
        EXPECT_NEAR(std::hypot(path.end().x - 8, path.end().y + 4), r, 1e-3f);
        EXPECT_LT(path.end().x, 5);
    }
    {
        // A face behind the arc's start leaves it whole.
        walk::PathCircleArc path = arc;
        const ObstacleSegment behind({-3, -20}, {-3, 20}, {1, 0});
        EXPECT_FALSE(Path::intersect(path, behind, r));
        EXPECT_EQ(path.end(), Vec2(5, 0));
    }
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(WalkGeometryTest, SlidesFollowTheFaceToItsEndAndTheDiscToTheTurningPoint) {
    const walk::Slide along = face.slide({50, 5}, {70, 30}, r);
    EXPECT_EQ(along.path->end(), Vec2(70, 5));
    EXPECT_TRUE(along.interior);
    const walk::Slide beyond = face.slide({50, 5}, {150, 0}, r);
    EXPECT_EQ(beyond.path->end(), Vec2(100, 5));
    EXPECT_FALSE(beyond.interior);

    // From the disc's top toward a point down-right: round the right side to where the straight
    // way to the destination leaves the circle.
    const Vec2 destination{120, 30};
    const walk::Slide round = end_disc.slide({100, 5}, destination, r);
    ASSERT_EQ(round.path->kind(), Path::circle_arc);
    EXPECT_FALSE(round.interior);
    const Vec2 turn = round.path->end();
    EXPECT_GT(turn.x, 104);
    EXPECT_LT(turn.y, 10);
    // From there the straight way leaves the disc.
    PathSegment on(turn, destination);
    EXPECT_FALSE(Path::intersect(on, end_disc, r));
    // Mirrored: the contact on the other side turns round that side.
    const walk::Slide mirrored = end_disc.slide({100, 15}, {120, -10}, r);
    EXPECT_GT(mirrored.path->end().x, 104);
    EXPECT_GT(mirrored.path->end().y, 10);

    // A destination inside the disc: slide to the disc's point toward it, and stop there.
    const walk::Slide inside = end_disc.slide({100, 5}, {103, 10}, r);
    EXPECT_TRUE(inside.interior);
    EXPECT_NEAR(inside.path->end().x, 105, 1e-4f);
    EXPECT_NEAR(inside.path->end().y, 10, 1e-4f);
}

TEST_F(WalkGeometryTest, AnObstacleOfAnotherKindClipsNothingButCollides) {
    class Odd : public walk::Obstacle {
    public:
        Odd() : Obstacle(7) {}
        walk::Slide slide(const Vec2&, const Vec2&, float) const override { return {}; }
        walk::WalkBox box(float) const override { return {}; }
    } odd;
    PathSegment path({0, 0}, {10, 0});
    EXPECT_TRUE(Path::intersect(path, odd, r));
    EXPECT_EQ(path.end(), Vec2(10, 0));
    EXPECT_EQ(log_count("Path::intersect: unknown obstacle type"), 1u);
}

TEST_F(WalkGeometryTest, ClonesKeepTheClassAndTheClippedEnd) {
    PathSegment segment({0, 0}, {50, 50}, {0, 0}, {100, 100});
    const auto copy = walk::clone(segment);
    ASSERT_TRUE(dynamic_cast<PathSegment*>(copy.get()));
    EXPECT_EQ(copy->end(), Vec2(50, 50));
    const walk::PathCircleArc arc({0, 0}, 2, {2, 0}, {0, 2}, {0, 1});
    const auto arc_copy = walk::clone(arc);
    ASSERT_TRUE(dynamic_cast<walk::PathCircleArc*>(arc_copy.get()));
    EXPECT_EQ(arc_copy->end(), Vec2(0, 2));
}

} // namespace
} // namespace tarvo::test
