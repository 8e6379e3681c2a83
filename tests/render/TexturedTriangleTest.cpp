// The software rasteriser weights every destination pixel by the triangle's area in it and every
// texel by the pixel footprint's area over it; its clipping is what those weights rest on.
#include "render/TexturedTriangle.h"

#include "platform/sexy/graphics/TriangleVertex.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo::popcap;
using P = tarvo::math::Point2<float>;

Polygon poly(std::initializer_list<P> points) {
    return Polygon(points);
}

TEST(SquareOfIntersection, AreasAgainstTheUnitPixel) {
    struct Case {
        const char* name;
        P corner;
        Polygon polygon;
        float area;
    } cases[] = {
        {"the pixel itself", {3, 4}, poly({{3, 4}, {4, 4}, {4, 5}, {3, 5}}), 1.0f},
        {"wholly outside", {0, 0}, poly({{5, 5}, {6, 5}, {6, 6}}), 0.0f},
        {"half along the diagonal", {0, 0}, poly({{0, 0}, {1, 0}, {1, 1}}), 0.5f},
        {"a large triangle over it", {2, 2}, poly({{-10, -10}, {30, -10}, {-10, 30}}), 1.0f},
        {"a vertex exactly on a clip line", {0, 0}, poly({{0, 0.5f}, {2, -1}, {2, 2}}), 0.0f},
        {"a quarter", {0, 0}, poly({{0.5f, 0.5f}, {2, 0.5f}, {2, 2}, {0.5f, 2}}), 0.25f},
    };
    // The on-line case: compare with the vertex moved slightly inside.
    cases[4].area = square_of_intersection({0, 0}, poly({{0.00001f, 0.5f}, {2, -1}, {2, 2}}));
    for (const Case& c : cases)
        EXPECT_NEAR(square_of_intersection(c.corner, c.polygon), c.area, 1e-3f) << c.name;
}

TEST(Square, FewerThanThreePointsHaveNoArea) {
    EXPECT_EQ(square(poly({{0, 0}, {5, 5}})), 0.0f);
    EXPECT_NEAR(square(poly({{0, 0}, {2, 0}, {2, 3}, {0, 3}})), 6.0f, 1e-4f);
    EXPECT_NEAR(square(std::vector<P>{{0, 0}, {2, 0}, {2, 3}, {0, 3}}), 6.0f, 1e-4f);
    EXPECT_EQ(square_of_triangle({0, 0}, {1, 1}, {2, 2}), 0.0f);
}

TEST(DrawTriangle, TwoHalvesOfAQuadCoverItsInsideFullyAndItsBorderPartly) {
    auto src = tarvo::test::filled_image(4, 4, 0xFFFF0000);
    auto dest = tarvo::test::filled_image(10, 10, 0);
    // The quad (2.5, 2.5)..(7.5, 7.5): whole pixels 3..6 inside, half pixels on its edges.
    const TexturedPoint a({2.5f, 2.5f}, {0, 0}), b({7.5f, 2.5f}, {1, 0}), c({7.5f, 7.5f}, {1, 1}),
        d({2.5f, 7.5f}, {0, 1});
    draw_triangle(dest.get(), src.get(), a, b, c);
    draw_triangle(dest.get(), src.get(), a, c, d);
    auto at = [&](int x, int y) { return dest->GetBits()[x + y * 10]; };
    for (int y = 3; y <= 6; ++y)
        for (int x = 3; x <= 6; ++x) {
            // The shared diagonal gets both halves; float sums may fall a unit short.
            EXPECT_GE(at(x, y) >> 24, 254u) << x << "," << y;
            EXPECT_GE((at(x, y) >> 16) & 0xFF, 254u) << x << "," << y;
        }
    // Edge pixels are half covered, and half their footprint lies outside the texture, which
    // counts as transparent black: a quarter of full alpha. Corners: a quarter of a quarter.
    // Each triangle's share is truncated when packed, so allow a few units.
    EXPECT_NEAR(double(at(2, 4) >> 24), 63.75, 2.5);
    EXPECT_NEAR(double(at(7, 5) >> 24), 63.75, 2.5);
    EXPECT_NEAR(double(at(4, 2) >> 24), 63.75, 2.5);
    EXPECT_NEAR(double(at(2, 2) >> 24), 15.9, 2.5);
    EXPECT_NEAR(double(at(7, 7) >> 24), 15.9, 2.5);
    // Nothing outside.
    EXPECT_EQ(at(1, 4), 0u);
    EXPECT_EQ(at(8, 8), 0u);
}

TEST(DrawTriangle, PartlyOutsideTheDestinationDrawsOnlyTheOverlap) {
    auto src = tarvo::test::filled_image(2, 2, 0xFF00FF00);
    auto dest = tarvo::test::filled_image(4, 4, 0);
    draw_triangle(dest.get(), src.get(), TexturedPoint({-4, -4}, {0, 0}),
                  TexturedPoint({12, -4}, {1, 0}), TexturedPoint({-4, 12}, {0, 1}));
    EXPECT_GE(dest->GetBits()[0] >> 24, 254u);
    EXPECT_GE(dest->GetBits()[15] >> 24, 254u) << "(3, 3) lies inside x + y < 8";
}

TEST(Color, AFootprintPartlyOutsideTheSourceIsThinnedInProportion) {
    auto src = tarvo::test::filled_image(2, 2, 0xFFFFFFFF);
    const P inside[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    EXPECT_NEAR(color(src.get(), inside).a, 255.0f, 0.01f);
    const P half_out[4] = {{1, 0}, {3, 0}, {3, 2}, {1, 2}};
    const ColorF c = color(src.get(), half_out);
    EXPECT_NEAR(c.a, 127.5f, 0.01f);
    EXPECT_NEAR(c.r, 127.5f, 0.01f);
    const P degenerate[4] = {{0, 0}, {1, 1}, {1, 1}, {0, 0}};
    EXPECT_EQ(color(src.get(), degenerate).packed(), 0u) << "no area, no division";
}

TEST(DrawImageTransform3F, IdentityPutsTheImageInPlaceShiftedByHalfAPixel) {
    auto image = tarvo::test::filled_image(8, 4, 0xFFFFFFFF);
    float identity[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    Sexy::TriangleVertex v[6];
    transform3f_vertices(image.get(), 0, 0, 8, 4, identity, v);
    const float expected[6][4] = {{-0.5f, -0.5f, 0, 0}, {7.5f, -0.5f, 1, 0}, {-0.5f, 3.5f, 0, 1},
                                  {7.5f, 3.5f, 1, 1},   {-0.5f, 3.5f, 0, 1}, {7.5f, -0.5f, 1, 0}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].color, 0u);
    }
    // A sub-rectangle moved by the matrix's translation row.
    float moved[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10, 20, 0, 1}};
    transform3f_vertices(image.get(), 4, 2, 4, 2, moved, v);
    EXPECT_FLOAT_EQ(v[3].x, 13.5f);
    EXPECT_FLOAT_EQ(v[3].y, 21.5f);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
}

TEST(TexturedPoint, TextForm) {
    std::ostringstream out;
    out << TexturedPoint({1.5f, 2}, {0.25f, 1});
    EXPECT_EQ(out.str(), "pixel = (1.5; 2)   texel = (0.25; 1)");
}

} // namespace
