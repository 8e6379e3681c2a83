/*
 * Checks float helpers for vectors, boxes and random numbers, mostly at their edges. Boxes grow
 * point by point and leave out their far edges, which decides what contains and intersects answer
 * for shared borders.
 */
#include "render/Box2F.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace tarvo::popcap;
using V = tarvo::math::Vector2<float>;

TEST(FastInverseSqrt, IsSlightlyBelowTheExactValue) {
    // The exact 0.5 lies 0.0008 away and would fail, so a precise square root cannot replace this
    // one unnoticed.
    EXPECT_NEAR(fast_inverse_sqrt(4.0f), 0.4992f, 0.0001f);
    EXPECT_NEAR(fast_inverse_sqrt(1.0f), 0.9984f, 0.0001f);
    V v(3, 4);
    normalize_fast(v);
    // The wider tolerance takes in the low factor: 0.8 * 0.9984 is about 0.7987.
    EXPECT_NEAR(v.x, 0.6f, 0.002f);
    EXPECT_NEAR(v.y, 0.8f, 0.002f);
}

TEST(VectorAngle, AloneAndBetweenTwo) {
    EXPECT_NEAR(vector_angle(V(0, 1)), 3.14159265f / 2, 1e-6f);
    EXPECT_NEAR(vector_angle(V(1, 0), V(0, 1)), 3.14159265f / 2, 1e-3f);
    V v(1, 0);
    rotate_vector(v, 3.14159265f / 2);
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 1, 1e-6f);
}

TEST(Box2F, GrowsByPointsAndExcludesItsFarEdges) {
    Box2F box;
    EXPECT_TRUE(box.is_empty());
    box.extend(1, 1);
    EXPECT_FALSE(box.is_empty());
    EXPECT_FALSE(box.contains(1, 1)) << "a point box contains nothing";
    Box2F b;
    b.extend(0, 0);
    b.extend(2, 2);
    EXPECT_TRUE(b.contains(0, 0));
    EXPECT_TRUE(b.contains(1.9f, 1.9f));
    EXPECT_FALSE(b.contains(2, 2));
    // Shares just the line x = 2 with the first box.
    Box2F touching;
    touching.extend(2, 0);
    touching.extend(4, 2);
    EXPECT_FALSE(b.intersects(touching));
    Box2F overlapping;
    overlapping.extend(1, 1);
    overlapping.extend(3, 3);
    EXPECT_TRUE(b.intersects(overlapping));
}

TEST(Random, RangesStayInsideTheirBounds) {
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(random_int(3, 3), 3);
        const int r = random_int(-2, 5);
        EXPECT_GE(r, -2);
        EXPECT_LE(r, 5);
        const float f = random_range(1, 2);
        EXPECT_GE(f, 1);
        EXPECT_LE(f, 2);
    }
    // Reversed bounds give back the first one.
    EXPECT_EQ(random_int(5, 4), 5) << "an empty range divides by nothing";
}

} // namespace
