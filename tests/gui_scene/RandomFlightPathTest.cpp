/*
 * Checks the choice of random points in a rectangular or slanted area, and the flier that moves
 * along chains of such points. A path is given its area, position and speed first, and each update
 * then moves it on by speed times elapsed time. With a number of points set, it starts a new chain
 * from where it is when one runs out; sent to a target with fly_to, it finishes instead. The
 * random tests rely on seeds or on bounds that hold for any draw.
 */
#include "Gui/scene/effects/RandomFlightPath.h"
#include "platform/os/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::game::gui {
namespace {

using P = math::Point2<float>;

float dist(const P& a, const P& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(RandomArea, PointsKeepTheMarginOrTakeTheMiddle) {
    RandomArea area;
    // An area that was never set yields the origin.
    EXPECT_EQ(area.random_point({10, 10}), P(0, 0));
    area.set_area_rect({0, 0, 100, 50});
    EXPECT_EQ(area.corner_d, P(0, 50));
    struct Case {
        P size;
        float x0, x1, y0, y1;
    };
    // The margin is half the size on each axis: a 20 x 10 box keeps x in 10 to 90 and y in 5 to
    // 45. A width of 200 does not fit into 100, so x is fixed at the middle, 50, while y keeps its
    // own margin.
    for (const Case& c : {Case{{0, 0}, 0, 100, 0, 50}, Case{{20, 10}, 10, 90, 5, 45},
                          Case{{200, 10}, 50, 50, 5, 45}}) {
        for (int i = 0; i < 200; ++i) {
            const P p = area.random_point(c.size);
            EXPECT_GE(p.x, c.x0 - 1e-3f);
            EXPECT_LE(p.x, c.x1 + 1e-3f);
            EXPECT_GE(p.y, c.y0 - 1e-3f);
            EXPECT_LE(p.y, c.y1 + 1e-3f);
        }
    }
    // The first draw goes across the b side's neighbour (y here), the second along a to b.
    os::srand(7);
    const float r1 = float(os::rand()) / 32767.0f;
    const float r2 = float(os::rand()) / 32767.0f;
    // The same seed again, so that random_point gets the two numbers just read.
    os::srand(7);
    const P p = area.random_point({0, 0});
    EXPECT_FLOAT_EQ(p.x, 100 * r2);
    EXPECT_FLOAT_EQ(p.y, 50 * r1);
}

TEST(RandomArea, SlantedAreaMeasuresTheMarginAlongItsAxes) {
    // A diamond: its axes run diagonally, so a 2 x 2 box reaches sqrt(2) back along each.
    RandomArea area;
    // The corners are (0, 0), (10, 10), (20, 0) and (10, -10). Below, s and t are the distances
    // along the two sides that meet at the first corner, each 10 * sqrt(2) long.
    area.set_area({0, 0}, {10, 10}, {20, 0});
    for (int i = 0; i < 100; ++i) {
        const P p = area.random_point({2, 2});
        const float s = (p.x + p.y) / std::sqrt(2.0f);
        const float t = (p.x - p.y) / std::sqrt(2.0f);
        EXPECT_GE(s, std::sqrt(2.0f) - 1e-3f);
        EXPECT_LE(s, 10 * std::sqrt(2.0f) - std::sqrt(2.0f) + 1e-3f);
        EXPECT_GE(t, std::sqrt(2.0f) - 1e-3f);
    }
}

TEST(RandomFlightPath, EmptyAreaFliesToTheOrigin) {
    RandomFlightPath path(0.01f);
    path.set_position({100, 0});
    // Two points make one leg, from the current position to the origin: 50 px/s for 1 s leaves the
    // flier half way along the 100.
    path.set_speed_and_points(50, 2);
    for (int i = 0; i < 100; ++i)
        path.update(0.01f);
    EXPECT_NEAR(path.position().x, 50, 0.5f);
    EXPECT_NEAR(path.position().y, 0, 1e-4f);
}

TEST(RandomFlightPath, StandsStillWithOnePointOrNoSpeed) {
    struct Case {
        float speed;
        unsigned points;
    };
    // One point is just the place where the flier already is, and without speed no chain is ever
    // flown; neither counts as finished.
    for (const Case& c : {Case{100, 1}, Case{0, 4}}) {
        RandomFlightPath path(0.01f);
        path.set_area_rect({0, 0, 500, 500});
        path.set_position({30, 40});
        path.set_speed_and_points(c.speed, c.points);
        for (int i = 0; i < 50; ++i) {
            path.update(0.02f);
            EXPECT_EQ(path.position(), P(30, 40)) << c.speed << " " << c.points;
        }
        EXPECT_FALSE(path.is_finished());
    }
}

TEST(RandomFlightPath, WandersFromChainToChainAtItsSpeed) {
    os::srand(3);
    RandomFlightPath path(0.01f);
    path.set_area_rect({0, 0, 800, 600});
    path.set_position({400, 300});
    path.set_speed_and_points(120, 3);
    P last = path.position();
    int chains = 0;
    float travelled = 0;
    float flown = 0;
    for (int i = 0; i < 3000; ++i) {
        path.update(0.01f);
        // The way travelled falls back only when a new chain begins.
        if (path.travelled() < travelled)
            ++chains;
        // Key times are lengths along the curve; between keys the pace varies a little, and a
        // new chain starts where the flier is.
        const float step = dist(last, path.position());
        // Twice the even step of 120 * 0.01 = 1.2 px, so a jump at a change of chain would fail.
        EXPECT_LT(step, 2.4f) << i;
        flown += step;
        travelled = path.travelled();
        last = path.position();
    }
    EXPECT_GT(chains, 2);
    EXPECT_NEAR(flown, 120 * 30, 120 * 30 * 0.03f);
    EXPECT_FALSE(path.is_finished());
}

TEST(RandomFlightPath, FlyToEndsWhenTheChainIsFlown) {
    RandomFlightPath path(0.01f);
    path.set_area_rect({0, 0, 800, 600});
    path.set_position({0, 0});
    path.set_speed(120);
    path.fly_to({300, 400});
    EXPECT_NEAR(path.chain_length(), 500, 1e-3f);
    EXPECT_FALSE(path.is_finished());
    P last;
    int updates = 0;
    // The limit ends the loop even if the path never finishes.
    while (!path.is_finished() && updates < 1000) {
        last = path.position();
        path.update(0.1f);
        ++updates;
    }
    // Each update covers 12 px: 41 of them make 492, and the next would reach 504, past the end at
    // 500.
    EXPECT_EQ(updates, 42);
    // The last update ran out of the chain: the flier stays at the point before its end.
    EXPECT_EQ(path.position(), last);
    // 492 pixels along the straight chain of 500.
    EXPECT_NEAR(path.position().x, 295.2f, 0.01f);
    EXPECT_NEAR(path.position().y, 393.6f, 0.01f);
    path.update(0.1f);
    EXPECT_EQ(path.position(), last);
    EXPECT_TRUE(path.is_finished());
}

} // namespace
} // namespace tarvo::game::gui
