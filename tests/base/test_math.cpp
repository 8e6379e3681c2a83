/*
 * Pins down the rounding, overflow and tie rules of the point, rectangle and scalar helpers. The
 * tests share no state; most run a table of inputs whose values sit on the edge of a rule.
 */
#include "base/util/Math.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

namespace tarvo::math {
namespace {

// -7 / 2 gives -3, where rounding down would give -4; the sign of the divisor makes no difference
// to the rule.
TEST(Point, DivisionRoundsTowardZero) {
    struct Case {
        Point2I p;
        int n;
        Point2I expected;
    };
    const Case cases[] = {
        {{-7, 7}, 2, {-3, 3}},
        {{9, -9}, 4, {2, -2}},
        {{-1, 1}, 2, {0, 0}},
        {{10, 20}, -3, {-3, -6}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.p / c.n == c.expected) << c.p.x << "," << c.p.y << " / " << c.n;
}

TEST(Point, EqualityAndAssignment) {
    EXPECT_TRUE(Point2I(1, 2) == Point2I(1, 2));
    EXPECT_FALSE(Point2I(1, 2) == Point2I(2, 1));
    EXPECT_TRUE(Point2I(1, 2) != Point2I(1, 3));
    Point2F p(1.5f, -2.5f);
    // Assigning through a reference to the same point must leave both coordinates as they were.
    Point2F& self = p;
    p = self;
    EXPECT_EQ(p.x, 1.5f);
    EXPECT_EQ(p.y, -2.5f);
}

TEST(Scalars, IntegerSquares) {
    EXPECT_EQ(sqr(-7), 49);
    EXPECT_EQ(length_sqr(Point2I(3, -4)), 25);
    // 32-bit arithmetic wraps as the original's did, without undefined behaviour.
    EXPECT_EQ(sqr(65536), 0);
    // 46341 squared is 2147488281, just past INT_MAX; less 2^32 it is -2147479015, which is
    // INT_MIN + 4633.
    EXPECT_EQ(length_sqr(Point2I(46341, 0)), INT_MIN + 4633);
}

// In the last case left + right does not fit in 32 bits, yet the centre must still come out as
// INT_MAX - 1.
TEST(Rect, CenterRoundsTowardZero) {
    EXPECT_TRUE((RectI{0, 0, 5, 7}.center() == Point2I(2, 3)));
    EXPECT_TRUE((RectI{-5, -7, 0, 0}.center() == Point2I(-2, -3)));
    EXPECT_TRUE((RectI{INT_MAX - 1, 0, INT_MAX, 0}.center() == Point2I(INT_MAX - 1, 0)));
}

// Boxes have to share area: a common edge or corner is not enough, and a box without area does not
// even meet itself.
TEST(Rect, BoxesIntersect) {
    struct Case {
        RectI a;
        RectI b;
        bool expected;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, true},
        {{0, 0, 10, 10}, {0, 0, 10, 10}, true},   // itself, with area
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false}, // shares the right edge
        {{0, 0, 10, 10}, {0, 10, 10, 20}, false}, // shares the bottom edge
        {{0, 0, 10, 10}, {-5, -5, 0, 0}, false},  // shares a corner
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},     // inside
        {{0, 0, 10, 10}, {20, 20, 30, 30}, false},
        {{5, 5, 5, 5}, {5, 5, 5, 5}, false}, // no area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxes_intersect(c.a, c.b), c.expected)
            << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom;
        // Swapping the boxes must not change the answer.
        EXPECT_EQ(boxes_intersect(c.b, c.a), c.expected);
    }
}

// The -0 row cannot tell the zeros apart, as 0 and -0 compare equal.
TEST(Scalars, FloatHelpers) {
    struct Case {
        float v;
        float ceil_v;
        float floor_v;
        float abs_v;
        float sign_v;
    };
    const Case cases[] = {
        {1.25f, 2.0f, 1.0f, 1.25f, 1.0f}, {-1.25f, -1.0f, -2.0f, 1.25f, -1.0f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},   {-0.0f, -0.0f, -0.0f, 0.0f, 0.0f},
        {3.0f, 3.0f, 3.0f, 3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(math::ceil(c.v), c.ceil_v) << c.v;
        EXPECT_EQ(math::floor(c.v), c.floor_v) << c.v;
        EXPECT_EQ(math::abs(c.v), c.abs_v) << c.v;
        EXPECT_EQ(sign(c.v), c.sign_v) << c.v;
    }
    EXPECT_EQ(math::abs(-5), 5);
    EXPECT_EQ(math::abs(5), 5);
}

// std::max and std::min answer the first argument on a tie, so they cannot simply replace these
// functions.
TEST(Scalars, MinAndMaxAnswerTheSecondArgumentOnATie) {
    EXPECT_EQ(math::max(1.0f, 2.0f), 2.0f);
    EXPECT_EQ(math::max(2.0f, 1.0f), 2.0f);
    EXPECT_EQ(math::min(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(math::min(2.0f, 1.0f), 1.0f);
    // 0 and -0 compare equal, so the sign shows which argument came back.
    EXPECT_TRUE(std::signbit(math::max(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(math::max(-0.0f, 0.0f)));
    EXPECT_TRUE(std::signbit(math::min(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(math::min(-0.0f, 0.0f)));
}

} // namespace
} // namespace tarvo::math
