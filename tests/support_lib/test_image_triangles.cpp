// The regular triangle grid of an image: its layout, the colour queue and its commit, moving
// it, and finding the triangle under a point.
#include "support/ImageRegularTriangles.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo::test {
namespace {

using math::PointF;
using Triangles = LogFixture;

// Copies the vertices, three to a triangle, so that a test can compare states from before and
// after a change. Asking for the triangles also commits the queued colours.
std::vector<Sexy::TriangleVertex> vertices(ImageRegularTriangles& grid) {
    const Sexy::TriangleVertex* t = grid.triangles();
    return std::vector<Sexy::TriangleVertex>(t, t + 3 * grid.triangle_count());
}

// Counts vertices, not grid points: a point shared by several triangles is counted once for each
// of them.
int vertices_with_color(ImageRegularTriangles& grid, std::uint32_t color) {
    int n = 0;
    for (const auto& v : vertices(grid))
        n += v.color == color;
    return n;
}

std::vector<float> corners(const Sexy::TriangleVertex* t) {
    return {t[0].x, t[0].y, t[1].x, t[1].y, t[2].x, t[2].y};
}

TEST_F(Triangles, LayoutOfTheGrid) {
    start_logging("[!] =* [*] e=*");
    ImageRegularTriangles grid;
    // A single column of points cannot form a cell, so the count is reported and raised to 2. That
    // leaves 1 x 4 cells of two triangles each, 8 in all.
    grid.set({20, 10}, 1, 5);
    EXPECT_EQ(log_text(), "[] error: EXPECT: points_by_x >= 2 && points_by_y >= 2\n");
    EXPECT_EQ(grid.points_by_x(), 2u);
    EXPECT_EQ(grid.triangle_count(), 8u);

    grid.set({20, 10}, 3, 3);
    EXPECT_EQ(grid.triangle_count(), 8u);
    const auto v = vertices(grid);
    // Cell (0, 0): triangle 0 is (TL, BR, BL), triangle 1 (TL, TR, BR).
    EXPECT_EQ(corners(&v[0]), (std::vector<float>{0, 0, 10, 5, 0, 5}));
    EXPECT_EQ(corners(&v[3]), (std::vector<float>{0, 0, 10, 0, 10, 5}));
    // Cell (1, 1) is the fourth: triangles 6 and 7.
    EXPECT_EQ(grid.cell_triangles(1, 1), std::make_pair(6u, 7u));
    // Triangle 6 starts at vertex 6 * 3 = 18.
    EXPECT_EQ(corners(&v[18]), (std::vector<float>{10, 5, 20, 10, 10, 10}));
    // Vertex 19 is the picture's bottom right corner, so both texture coordinates are 1. Vertex 20
    // lies at x = 10 of 20, hence u = 0.5.
    EXPECT_EQ(v[19].u, 1);
    EXPECT_EQ(v[19].v, 1);
    EXPECT_EQ(v[20].u, 0.5f);
    for (const auto& vertex : v) {
        EXPECT_EQ(vertex.color, 0xFFFFFFFFu);
        EXPECT_EQ(vertex.rhw, 1);
    }
    EXPECT_EQ(grid.point_color(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(grid.point_position(2, 1), PointF(20, 5));

    // Three points make two cells, so the last valid cell column is 1. Only the report matters
    // here, not the returned pair.
    grid.cell_triangles(2, 0);
    EXPECT_NE(log_text().find("EXPECT: rect_x < points_by_x() - 1 && rect_y < points_by_y() - 1"),
              std::string::npos);

    grid.reset();
    EXPECT_EQ(grid.triangle_count(), 0u);
    EXPECT_EQ(grid.points_by_x(), 0u);
}

TEST(TrianglesQueue, ChangesWaitForTheCommitAndQueueOncePerVersion) {
    ImageRegularTriangles grid;
    grid.set({20, 10}, 3, 3);
    const int version = grid.version();
    EXPECT_EQ(version, 1);

    grid.set_point_color(1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(grid.pending_count(), 0u) << "the colour it already has queues nothing";

    // Both colours go to the same point before a commit, so they share one queue entry and the
    // later one replaces the earlier.
    grid.set_point_color(1, 1, 0x80FF0000u);
    grid.set_point_color(1, 1, 0x4000FF00u);
    EXPECT_EQ(grid.pending_count(), 1u);
    EXPECT_EQ(grid.point_color(1, 1), 0x4000FF00u);
    // The inner point belongs to four cells. It lies on the diagonal of two of them and so stands
    // in both their triangles, and it stands in one triangle of each of the other two: 2 + 2 + 1 +
    // 1 = 6.
    EXPECT_EQ(vertices_with_color(grid, 0x4000FF00u), 6) << "the inner point stands in six";
    // Two calls ended in one commit, so the version grows by one only.
    EXPECT_EQ(grid.version(), version + 1);
    EXPECT_EQ(grid.pending_count(), 0u);
    EXPECT_EQ(vertices_with_color(grid, 0x80FF0000u), 0) << "the last colour won";

    grid.set_point_color(0, 0, 0x10000000u); // a corner stands in two
    // This point is the lower right corner of the upper cell, which gives two triangles, and the
    // upper right corner of the lower cell, which gives one.
    grid.set_point_color(2, 1, 0x20000000u); // an edge point in three
    EXPECT_EQ(vertices_with_color(grid, 0x10000000u), 2);
    EXPECT_EQ(vertices_with_color(grid, 0x20000000u), 3);

    grid.set_color(0xFF0000FFu);
    // None of the nine points was this blue, so all are queued. The commit then writes 8 * 3 = 24
    // vertices.
    EXPECT_EQ(grid.pending_count(), 9u);
    EXPECT_EQ(vertices_with_color(grid, 0xFF0000FFu), 24);
    grid.set_color(0xFF0000FFu);
    EXPECT_EQ(grid.pending_count(), 0u) << "the same colour again every frame writes nothing";
}

TEST(TrianglesQueue, MovingKeepsColoursAndTexture) {
    ImageRegularTriangles grid;
    grid.set({20, 10}, 3, 3);
    grid.set_point_color(2, 2, 0x11223344u);
    const auto before = vertices(grid);
    // The grid already stands at the origin, so this move must leave the vertices as they were.
    grid.set_position({0, 0});
    const auto same = vertices(grid);
    ASSERT_EQ(same.size(), before.size());
    for (std::size_t i = 0; i < same.size(); ++i)
        EXPECT_EQ(same[i].x, before[i].x);

    // The position is that of the grid's top left corner. Only x and y shift, while texture
    // coordinates and colours stay.
    grid.set_position({100, 50});
    const auto moved = vertices(grid);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        EXPECT_EQ(moved[i].x, before[i].x + 100);
        EXPECT_EQ(moved[i].y, before[i].y + 50);
        EXPECT_EQ(moved[i].u, before[i].u);
        EXPECT_EQ(moved[i].color, before[i].color);
    }
    EXPECT_EQ(grid.point_position(1, 1), PointF(110, 55));
}

TEST(TrianglesQueue, TriangleUnderAPoint) {
    ImageRegularTriangles grid;
    grid.set({20, 10}, 3, 3);
    grid.set_position({100, 50});
    const Sexy::TriangleVertex* base = grid.triangles();
    // Within the 10 x 5 cell the point is at (1, 4). Since 4/5 is more than 1/10 it lies below the
    // diagonal. The next point, at (9, 1), lies above it and gets the second triangle, three
    // vertices further on.
    EXPECT_EQ(grid.triangle_at({101, 54}), base) << "below the diagonal: (TL, BR, BL)";
    EXPECT_EQ(grid.triangle_at({109, 51}), base + 3);
    // Points on the right and bottom edges belong to the last cell, and a point exactly on the
    // diagonal goes to the upper triangle, here number 7.
    EXPECT_EQ(grid.triangle_at({120, 60}), base + 3 * 7) << "the corner, on the diagonal";
    EXPECT_EQ(grid.triangle_at({119, 60}), base + 3 * 6) << "the bottom edge, last cell";
    EXPECT_EQ(grid.triangle_at({120, 51}), base + 3 * 3) << "the right edge, upper cell";
    EXPECT_EQ(grid.triangle_at({99.9f, 55}), nullptr);
    EXPECT_EQ(grid.triangle_at({110, 60.1f}), nullptr);

    // Pending colours are committed before the answer.
    grid.set_point_color(0, 0, 0xFF000000u);
    grid.set_point_color(1, 1, 0xFF0000FFu);
    grid.set_point_color(0, 1, 0x00FF0000u);
    // The colour is the plain mean of the triangle's three corners, wherever in it the point lies.
    // Opaque black, opaque blue and clear red give 255 / 3 = 85 for red and blue, and 510 / 3 =
    // 170 for alpha.
    EXPECT_EQ(grid.color_at({101, 54}), Sexy::Color(85, 0, 85, 170));
    EXPECT_EQ(grid.color_at({0, 0}), Sexy::Color(0, 0, 0, 0));

    // The range is half open. Columns stand at 100, 110 and 120, and the box holds the first two,
    // so left is 0 and right is 2. Rows stand at 50, 55 and 60, and the last two are inside, so
    // top is 1 and bottom is 3.
    const auto range = grid.points_in_box({95, 52, 111, 70});
    EXPECT_EQ(std::vector<int>({range.left, range.top, range.right, range.bottom}),
              std::vector<int>({0, 1, 2, 3}));
    // No column lies between 105 and 109, so left equals right. The row at 50 lies on the box's
    // edge and counts as inside.
    const auto inner = grid.points_in_box({105, 50, 109, 54});
    EXPECT_EQ(std::vector<int>({inner.left, inner.top, inner.right, inner.bottom}),
              std::vector<int>({1, 0, 1, 1}))
        << "no point column inside";
}

} // namespace
} // namespace tarvo::test
