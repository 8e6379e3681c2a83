// Drawing parameters: the corner frame kept around the turned, scaled image, the perspective
// mapping of points, the editor's edge handles and the stored versions.
#include "LogicTestSupport.h"

#include "logic/level/ObjDrawingParams.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using namespace game::logic;
using P = math::Point2<float>;

// Compares the corners by index: 0 at (-x, -y), 1 at (+x, -y), 2 at (+x, +y), 3 at (-x, +y) on an
// upright frame. The length of the expected list sets how many are compared, so a shorter list
// leaves the later corners unchecked. A tolerance of 0 asks for exact equality.
void expect_corners(const ObjDrawingParams& d, std::initializer_list<P> expected,
                    float tolerance = 1e-3f) {
    int i = 0;
    for (const P& p : expected) {
        EXPECT_NEAR(d.corners[i].x, p.x, tolerance) << "corner " << i;
        EXPECT_NEAR(d.corners[i].y, p.y, tolerance) << "corner " << i;
        ++i;
    }
}

float edge_length(const ObjDrawingParams& d, int i, int j) {
    return math::distance(d.corners[i], d.corners[j]);
}

class DrawingParams : public LogFixture {
protected:
    // The log is started for each test because several of them read log_text() to tell a call that
    // did its work from one that returned early or was refused.
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=* i=*");
    }
};

TEST_F(DrawingParams, NewRecordIsTheDefaultSquare) {
    ObjDrawingParams d;
    expect_corners(d, {{-64, -64}, {64, -64}, {64, 64}, {-64, 64}}, 0);
    EXPECT_EQ(d.scale, 1);
    EXPECT_EQ(d.angle, 0);
    EXPECT_TRUE(d.is_rectangle());
    EXPECT_FALSE(d.m_image_params_inited);
    // Points are given as fractions of the image: (0, 0) is corner 0 and (1, 1) is corner 2, so
    // (0.5, 0.5) on the square of side 128 is the origin.
    const P middle = d.point_at(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(middle.x, 0);
    EXPECT_FLOAT_EQ(middle.y, 0);
    EXPECT_EQ(d.point_at(0, 0), d.corners[0]);
}

TEST_F(DrawingParams, ScaleTwiceTheSameChangesNothingTheSecondTime) {
    ObjDrawingParams d;
    EXPECT_TRUE(d.set_scale(2));
    expect_corners(d, {{-128, -128}, {128, -128}, {128, 128}, {-128, 128}});
    // The log is the witness here. The first call writes a line, so if the second one got as far
    // as the work, the text would grow. Setting the value already held counts as success, not as a
    // refusal.
    const std::string after_first = log_text();
    EXPECT_NE(after_first.find("set_scale(2)"), std::string::npos) << after_first;
    const ObjDrawingParams before = d;
    EXPECT_TRUE(d.set_scale(2));
    EXPECT_TRUE(d == before);
    EXPECT_EQ(log_text(), after_first);
}

TEST_F(DrawingParams, QuarterTurnSwapsTheFrameAroundThePivot) {
    ObjDrawingParams d;
    d.set_image_params(math::Dimensions2<float>(100, 50), math::Vector2<float>(0.5f, 0.5f));
    // The pivot is a fraction of the size and lands on the origin: the left side is at -0.5 * 100
    // = -50 and the upper one at -0.5 * 50 = -25.
    expect_corners(d, {{-50, -25}, {50, -25}, {50, 25}, {-50, 25}});
    ASSERT_TRUE(d.set_angle(float(M_PI / 2)));
    // The corners are the upright frame around the turned image, not the turned corners
    // themselves. Turning corner 0 from (-50, -25) by a quarter would give (25, -50), yet corner 0
    // is expected at (-25, -50), still the one with the smallest x and y.
    expect_corners(d, {{-25, -50}, {25, -50}, {25, 50}, {-25, 50}});
    EXPECT_FLOAT_EQ(d.angle, float(M_PI / 2));
}

TEST_F(DrawingParams, ImageParamsAlreadyStoredOnlyMarkInited) {
    ObjDrawingParams d;
    const ObjDrawingParams before = d;
    d.set_image_params(ObjDrawingImageParams{d.size, d.pivot});
    EXPECT_TRUE(d.m_image_params_inited);
    // The flag is put back by hand, so the comparison shows that nothing else in the record moved,
    // whether or not the operator looks at the flag.
    d.m_image_params_inited = false;
    EXPECT_TRUE(d == before);
}

TEST_F(DrawingParams, ResetCornersNeedsImageParams) {
    ObjDrawingParams d;
    // The scale of 3 gives the reset something visible to undo; it must survive the refused reset
    // and go back to 1 after the accepted one.
    d.set_scale(3);
    d.reset_corners_to_image();
    EXPECT_EQ(d.scale, 3);
    EXPECT_NE(log_text().find("EXPECT: m_image_params_inited"), std::string::npos);
    // With the pivot at (0, 0) the origin is corner 0, so at scale 1 the frame runs from 0 to 10
    // and from 0 to 20.
    d.set_image_params(math::Dimensions2<float>(10, 20), math::Vector2<float>(0, 0));
    d.reset_corners_to_image();
    EXPECT_EQ(d.scale, 1);
    expect_corners(d, {{0, 0}, {10, 0}, {10, 20}, {0, 20}});
}

TEST_F(DrawingParams, StretchStopsAtTheShortestEdge) {
    for (int edge = 0; edge < 4; ++edge) {
        ObjDrawingParams d;
        // Shrinking by 1000 goes far beyond the side of 128, so without a stop the edge would turn
        // inside out. Edge i joins corners i and (i + 1) % 4, which makes edge 3 the one from
        // corner 3 back to corner 0.
        d.stretch_edge(edge, -1000);
        const int a = edge, b = (edge + 1) % 4;
        EXPECT_NEAR(edge_length(d, a, b), 0.5f, 1e-3f) << "edge " << edge;
        EXPECT_TRUE(ObjDrawingParams::edges_long_enough(d.corners)) << "edge " << edge;
    }
    // A shrink the scale cannot survive is refused whole.
    ObjDrawingParams d;
    const ObjDrawingParams before = d;
    // 128 * 0.001 = 0.128, which is below the shortest edge of 0.5. The scale is not cut to the
    // nearest one that fits: the call returns false and the record stays as it was.
    EXPECT_FALSE(d.set_scale(0.001f));
    EXPECT_TRUE(d == before);
}

TEST_F(DrawingParams, ScalesAndAnglesThatCannotFitAreRefusedWithTheirReasonAndChangeNothing) {
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        bool scale;
        float value;
        const char* reason; // null: refused only by the fitting
    } cases[] = {
        {true, nan, "not a number"},
        {true, inf, "infinite"},
        {true, -inf, "infinite"},
        {true, -2, "must be above 0"},
        {true, 0, "must be above 0"},
        {true, 1e30f, "must be at most 1000"},
        {false, nan, "not a number"},
        {false, inf, "infinite"},
        {false, 1e30f, "must be within -10000 and 10000 radians"},
    };
    for (bool perspective : {false, true})
        for (const Case& c : cases) {
            ObjDrawingParams d;
            // Moving one corner from (64, -64) to (80, -40) makes the frame a general
            // quadrilateral, so the refusals are tried on a frame in perspective as well as on the
            // plain square.
            if (perspective)
                d.corners[1] = P(80, -40);
            const ObjDrawingParams before = d;
            EXPECT_FALSE(c.scale ? d.set_scale(c.value) : d.set_angle(c.value)) << c.value;
            EXPECT_TRUE(d == before) << c.value;
            EXPECT_TRUE(d.is_finite());
            const char* reason = c.scale ? ObjDrawingParams::scale_refusal(c.value)
                                         : ObjDrawingParams::angle_refusal(c.value);
            // EXPECT_STREQ compares the text, not the addresses, and takes two null pointers as
            // equal.
            EXPECT_STREQ(reason, c.reason) << c.value;
        }
    // Within the limits a large scale still fits; the limits themselves are taken.
    ObjDrawingParams d;
    EXPECT_EQ(ObjDrawingParams::scale_refusal(1000), nullptr);
    EXPECT_TRUE(d.set_scale(1000));
    // Both limits hold together: the side is 128 * 1000 = 128000, and the frame around it when
    // turned is at most about 181000 wide, well within a float.
    EXPECT_TRUE(d.set_angle(-10000));
    EXPECT_TRUE(d.is_finite());
    // The value is written straight into the corner because the setters refuse it; a single bad
    // coordinate is enough to make the record not finite.
    d.corners[2].x = nan;
    EXPECT_FALSE(d.is_finite());
}

TEST_F(DrawingParams, SlideMovesBothCornersAlongTheEdge) {
    ObjDrawingParams d;
    d.slide_edge(0, 10); // corner 1 is the edge's start: the direction runs 0 -> 1
    // Both ends of edge 0 move by 10 along x, -64 to -54 and 64 to 74, while corners 2 and 3 stay,
    // so the square becomes a parallelogram.
    expect_corners(d, {{-54, -64}, {74, -64}, {64, 64}, {-64, 64}});
}

TEST_F(DrawingParams, SlideTowardTheVanishingPointStopsBeforeIt) {
    ObjDrawingParams d;
    d.corners[0] = P(-40, -50);
    d.corners[1] = P(40, -50);
    d.corners[2] = P(60, 50);
    d.corners[3] = P(-60, 50);
    // Edges 1 and 3 meet at (0, -250); the slide runs from corner 2 toward corner 1.
    d.slide_edge(1, 1000);
    const P v(0, -250);
    // Corner 1 starts about 204 from the meeting point and corner 2 about 306, so a full slide of
    // 1000 would carry both past it. They stop 1 and 2 away, so the edge does not collapse to a
    // point.
    EXPECT_NEAR(math::distance(d.corners[1], v), 1, 1e-2f);
    EXPECT_NEAR(math::distance(d.corners[2], v), 2, 1e-2f);
    EXPECT_EQ(d.corners[0], P(-40, -50));
}

TEST_F(DrawingParams, UnitSquareGrowsInPerspectiveToThreeTimes) {
    ObjDrawingParams d;
    d.corners[0] = P(0, 0);
    d.corners[1] = P(1, 0);
    d.corners[2] = P(1, 1);
    d.corners[3] = P(0, 1);
    ASSERT_TRUE(d.grow_in_perspective());
    // Growing adds one copy of the frame on each side, so the unit square from 0 to 1 becomes -1
    // to 2.
    expect_corners(d, {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}});
}

TEST_F(DrawingParams, TrapezoidGrowsAndMapsPointsInPerspective) {
    ObjDrawingParams d;
    d.corners[0] = P(-40, -50);
    d.corners[1] = P(40, -50);
    d.corners[2] = P(60, 50);
    d.corners[3] = P(-60, 50);
    ASSERT_FALSE(d.is_rectangle());
    // The corners and the middle of the horizontal edges come out where they are.
    const P c2 = d.point_at(1, 1);
    EXPECT_NEAR(c2.x, 60, 0.2f);
    EXPECT_NEAR(c2.y, 50, 0.2f);
    const P top = d.point_at(0.5f, 0);
    EXPECT_NEAR(top.x, 0, 0.2f);
    EXPECT_NEAR(top.y, -50, 0.2f);
    // The middle row lies nearer the short top edge, as perspective shows it.
    const P middle = d.point_at(0.5f, 0.5f);
    EXPECT_NEAR(middle.x, 0, 0.2f);
    // The average of the four corners is (0, 0), which a plain bilinear mapping would give. In
    // perspective the middle is where the diagonals cross: the one from (-40, -50) to (60, 50)
    // passes x = 0 at y = -10.
    EXPECT_LT(middle.y, 0);

    ObjDrawingParams grown = d;
    ASSERT_TRUE(grown.grow_in_perspective());
    // The old quadrilateral is the middle ninth of the new one.
    for (int i = 0; i < 4; ++i) {
        // One copy was added on each side, so the old frame spans 1/3 to 2/3 of the new one.
        // Corners 1 and 2 take the larger u, corners 2 and 3 the larger v.
        const float u = (i == 1 || i == 2) ? 2.0f / 3 : 1.0f / 3;
        const float v = i >= 2 ? 2.0f / 3 : 1.0f / 3;
        const P p = grown.point_at(u, v);
        EXPECT_NEAR(p.x, d.corners[i].x, 0.3f) << i;
        EXPECT_NEAR(p.y, d.corners[i].y, 0.3f) << i;
    }
    // Doubling in perspective makes the old quadrilateral the middle of the new one in the
    // texture's coordinates.
    ObjDrawingParams scaled = d;
    ASSERT_TRUE(scaled.set_scale(2));
    EXPECT_FALSE(scaled.is_rectangle());
    EXPECT_GT(edge_length(scaled, 1, 2), edge_length(d, 1, 2));
    for (int i = 0; i < 4; ++i) {
        // At twice the size the old frame covers the middle half, from 0.25 to 0.75 in both
        // directions.
        const float u = (i == 1 || i == 2) ? 0.75f : 0.25f;
        const float v = i >= 2 ? 0.75f : 0.25f;
        const P p = scaled.point_at(u, v);
        EXPECT_NEAR(p.x, d.corners[i].x, 0.3f) << i;
        EXPECT_NEAR(p.y, d.corners[i].y, 0.3f) << i;
    }
}

TEST_F(DrawingParams, StreamVersions) {
    ObjDrawingParams d;
    d.values[2] = 3;
    d.alpha = 0.5f;
    d.carried_floats[1] = 7;
    d.carried_flag = true;
    d.carried_ints[2] = -4;
    d.carried_flag_3 = true;
    d.set_image_params(math::Dimensions2<float>(30, 40), math::Vector2<float>(0.25f, 1));
    d.set_angle(0.3f);
    MemoryStreams streams;
    d.save(*streams.out);
    // The sum is 105 bytes, with the version in the first one. In the 48, the four corners take 32
    // (two floats of 4 bytes each) and the size and pivot the other 16.
    EXPECT_EQ(streams.bytes().size(), 1u + 5 * 4 + 8 + 1 + 12 + 48 + 2 + 12 + 1);
    EXPECT_EQ(streams.bytes()[0], 7);
    ObjDrawingParams back;
    back.load(streams.reader());
    EXPECT_TRUE(back == d);

    // Version 3: no size, pivot, later flags or floats; counts as inited.
    std::string v3 = streams.bytes().substr(0, 1 + 5 * 4 + 8 + 1 + 12 + 32);
    // Cutting the record short and changing its version byte is enough because the old layout is a
    // prefix of the new one: 1 + 20 + 8 + 1 + 12 + 32 = 74 bytes.
    v3[0] = 3;
    ObjDrawingParams old;
    old.carried_floats[0] = 9; // kept: version 3 does not hold them
    old.carried_flag_2 = true;
    ByteStream in(v3);
    old.load(*in);
    EXPECT_FALSE(in.in->fail());
    EXPECT_EQ(old.size.width, 128);
    EXPECT_EQ(old.pivot.y, 0.5f);
    // What version 3 lacks is treated in two ways: this flag is reset to false although it was set
    // before the load, while the carried floats keep their old value.
    EXPECT_FALSE(old.carried_flag_2);
    EXPECT_EQ(old.carried_floats[0], 9);
    EXPECT_TRUE(old.m_image_params_inited);
    EXPECT_EQ(old.corners[3].x, d.corners[3].x);
}

} // namespace
} // namespace tarvo::test
