// Sutherland-Hodgman clipping of the display's polygons.
#include "render/PolygonClip.h"

#include <gtest/gtest.h>

namespace {

using namespace Sexy;

// The first texture coordinates are a tenth of the position, so a cut at x = 5 must have tu0 =
// 0.5. The specular colour and the second coordinates are the same on every vertex, so
// interpolation must leave them unchanged.
ScreenVertex at(float x, float y, D3DCOLOR c = 0xFFFFFFFFu) {
    return ScreenVertex{x, y, 0, 1, c, 0x11223344u, x / 10, y / 10, 0.25f, 0.75f};
}

TEST(PolygonClipTest, UpperPlanesExcludeTheirEdgeAndLowerPlanesKeepIt) {
    VertexList<ScreenVertex> square, out;
    for (auto p : {at(0, 0), at(10, 0), at(10, 10), at(0, 10)})
        square.push_back(p);
    ClipPolygonToPlane(ClipAxis::X, ClipSide::Upper, 10.0f, square, out);
    // Both right corners sit on the edge: outside, replaced by the intersections (also on it).
    ASSERT_EQ(out.size(), 4u);
    // The same output list is used for each call without being emptied, so the clip has to replace
    // its old contents. Here the left corners lie on the plane and count as inside.
    ClipPolygonToPlane(ClipAxis::X, ClipSide::Lower, 0.0f, square, out);
    EXPECT_EQ(out.size(), 4u);
    ClipPolygonToPlane(ClipAxis::X, ClipSide::Upper, 5.0f, square, out);
    ASSERT_EQ(out.size(), 4u);
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_LE(out[i].x, 5.0f);
    VertexList<ScreenVertex> one, none;
    one.push_back(at(0, 0));
    // The vertex is on the kept side, but a single point has no edge to walk, so nothing comes
    // out.
    ClipPolygonToPlane(ClipAxis::X, ClipSide::Lower, 0.0f, one, none);
    EXPECT_EQ(none.size(), 0u);
}

TEST(PolygonClipTest, IntersectionsInterpolatePositionCoordinatesAndColour) {
    VertexList<ScreenVertex> edge, out;
    edge.push_back(at(0, 0, 0xFF000000u));
    // The channel differences of 255 and 11 are odd, so the midpoint falls on a half. Rounding to
    // nearest would give 0x80008006, which tells it apart from truncation.
    edge.push_back(at(10, 0, 0x0000FF0Bu));
    ClipPolygonToPlane(ClipAxis::X, ClipSide::Upper, 5.0f, edge, out);
    // (last, first) gives the cut and the first vertex, (first, second) the cut again.
    ASSERT_EQ(out.size(), 3u);
    EXPECT_FLOAT_EQ(out[1].x, 0.0f);
    const ScreenVertex& cut = out[2];
    EXPECT_FLOAT_EQ(cut.x, 5.0f);
    EXPECT_FLOAT_EQ(cut.tu0, 0.5f);
    // Channels truncated towards zero: alpha 127.5 -> 127, green 127.5 -> 127, blue 5.5 -> 5.
    EXPECT_EQ(cut.diffuse, 0x7F007F05u);
    EXPECT_EQ(cut.specular, 0x11223344u);
    EXPECT_FLOAT_EQ(cut.tu1, 0.25f);
}

TEST(PolygonClipTest, RectangleAndUnitSquareClips) {
    VertexList<ScreenVertex> tri, scratch;
    for (auto p : {at(-5, -5), at(20, 0), at(0, 20)})
        tri.push_back(p);
    // The triangle sticks out past all four sides. The result ends up back in tri, and scratch
    // only holds the lists between the planes.
    ClipPolygonToRect(tri, scratch, 0, 0, 10, 10);
    // Without this check an empty result would pass, because the loop would have nothing to test.
    ASSERT_GE(tri.size(), 3u);
    for (std::size_t i = 0; i < tri.size(); ++i) {
        EXPECT_GE(tri[i].x, 0.0f);
        EXPECT_LE(tri[i].x, 10.0f);
        EXPECT_GE(tri[i].y, 0.0f);
        EXPECT_LE(tri[i].y, 10.0f);
    }
    VertexList<WorldVertex> w, ws;
    // The clip goes by texture coordinates, not by position: tu0 runs from -0.5 to 1.5 and has to
    // be cut at both 0 and 1.
    w.push_back(WorldVertex{0, 0, 0, 0, 0, -0.5f, 0.5f, 0, 0});
    w.push_back(WorldVertex{1, 0, 0, 0, 0, 1.5f, 0.5f, 0, 0});
    w.push_back(WorldVertex{1, 1, 0, 0, 0, 1.5f, 0.9f, 0, 0});
    ClipPolygonToUnitUV(w, ws);
    ASSERT_GE(w.size(), 3u);
    for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_GE(w[i].tu0, 0.0f);
        EXPECT_LE(w[i].tu0, 1.0f);
    }
}

TEST(PolygonClipTest, VertexListGrowsPastItsInlineRoom) {
    VertexList<ScreenVertex> list;
    // Each x equals its index, so the first and last values show whether elements written before
    // the list grew survived the move.
    for (int i = 0; i < 250; ++i)
        list.push_back(at(static_cast<float>(i), 0));
    ASSERT_EQ(list.size(), 250u);
    EXPECT_FLOAT_EQ(list[0].x, 0.0f);
    EXPECT_FLOAT_EQ(list[249].x, 249.0f);
}

} // namespace
