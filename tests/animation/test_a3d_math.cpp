// The 3-D math of the animation player: row vectors, A x B applies A first.
#include "animation/Matrix4.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::math {
namespace {

void expect_identity(const Matrix4<float>& m) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(m.m[r][c], r == c ? 1 : 0, 1e-6) << r << "," << c;
}

// The default w of 1 lets the translation row take effect. The result is not divided by w, so
// after a perspective matrix x, y and z are still homogeneous.
Vector4<float> through(const Matrix4<float>& m, float x, float y, float z, float w = 1) {
    return Vector4<float>(x, y, z, w) * m;
}

TEST(A3dMath, LookAtIsTheIdentityAlongZAndWhenUpIsParallel) {
    expect_identity(look_at({0, 0, 0}, {0, 0, 1}, {0, 1, 0}));
    // With up along the view direction their cross product is zero and gives no side axis, so the
    // identity is expected here instead of NaN entries.
    expect_identity(look_at({0, 0, 0}, {0, 0, 5}, {0, 0, 1}));
    // The translation row is minus the eye in view axes.
    const Matrix4<float> moved = look_at({1, 2, 3}, {1, 2, 4}, {0, 1, 0});
    EXPECT_FLOAT_EQ(moved.m[3][0], -1);
    EXPECT_FLOAT_EQ(moved.m[3][1], -2);
    EXPECT_FLOAT_EQ(moved.m[3][2], -3);
}

TEST(A3dMath, Perpendicular) {
    struct Case {
        Vector3<float> in, out;
    } cases[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 2}, {0, 1, 0}}, {{3, 0, 0}, {0, -1, 0}}};
    // The zero vector has no direction and gives zero. Otherwise the result has length 1 whatever
    // the input's length: (0, 0, 2) gives (0, 1, 0).
    for (const Case& c : cases) {
        const Vector3<float> p = perpendicular(c.in);
        EXPECT_FLOAT_EQ(p.x, c.out.x);
        EXPECT_FLOAT_EQ(p.y, c.out.y);
        EXPECT_FLOAT_EQ(p.z, c.out.z);
    }
}

TEST(A3dMath, ProjectionOrthographicAndViewportTables) {
    // Near 1 and far 101 give a depth scale of 101 / 100 = 1.01 and an offset of -1.01. So z = 1
    // goes to 0, and z = 101 goes to 101, which divided by w = 101 is 1.
    const Matrix4<float> p = perspective_fov(1, 101, float(M_PI / 2), 2);
    EXPECT_NEAR(p.m[0][0], 1, 1e-6);
    EXPECT_NEAR(p.m[1][1], 2, 1e-6);
    EXPECT_FLOAT_EQ(p.m[2][2], 1.01f);
    EXPECT_FLOAT_EQ(p.m[3][2], -1.01f);
    EXPECT_EQ(p.m[2][3], 1);
    EXPECT_EQ(p.m[3][3], 0);

    const Matrix4<float> o = orthographic(0, 1000000, 1024, 768);
    EXPECT_FLOAT_EQ(through(o, 512, 0, 0).x, 1);
    EXPECT_FLOAT_EQ(through(o, 0, 384, 0).y, 1);

    // The viewport does not flip y: -1 lands on the top value 20 and 1 on 20 + 50 = 70.
    const Matrix4<float> v = viewport(10, 20, 100, 50, 0, 1);
    const Vector4<float> low = through(v, -1, -1, 0), high = through(v, 1, 1, 1);
    EXPECT_FLOAT_EQ(low.x, 10);
    EXPECT_FLOAT_EQ(low.y, 20);
    EXPECT_FLOAT_EQ(low.z, 0);
    EXPECT_FLOAT_EQ(high.x, 110);
    EXPECT_FLOAT_EQ(high.y, 70);
    EXPECT_FLOAT_EQ(high.z, 1);
}

TEST(A3dMath, ProductsApplyTheLeftMatrixFirst) {
    const Matrix4<float> s = scaling_matrix(2, 3, 4);
    const Matrix4<float> t = translation_matrix({10, 0, 0});
    EXPECT_FLOAT_EQ(through(s * t, 1, 1, 1).x, 12); // scaled, then moved
    EXPECT_FLOAT_EQ(through(t * s, 1, 1, 1).x, 22); // moved, then scaled
    // scaled and translated put the new step on the right, so it applies last; pre_translated puts
    // it on the left, so it applies first.
    const Matrix4<float> scaled_t = scaled(t, {2, 3, 4});
    EXPECT_TRUE(scaled_t == t * s);
    EXPECT_TRUE(translated(s, {10, 0, 0}) == s * t);
    EXPECT_TRUE(pre_translated({10, 0, 0}, s) == t * s);
    const Vector4<float> w = through(perspective_fov(1, 10, 1, 1), 0, 0, 7);
    EXPECT_FLOAT_EQ(w.w, 7) << "w' is the view-space z";
}

TEST(A3dMath, PowersOfTwo) {
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {{1, 1},   {2, 2},     {3, 4},
                                                             {64, 64}, {100, 128}, {257, 512}};
    // A power of two is its own answer; other values round up.
    for (auto [n, p] : cases)
        EXPECT_EQ(next_power_of_two(n), p) << n;
}

} // namespace
} // namespace tarvo::math
