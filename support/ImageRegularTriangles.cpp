/*
 * Keeps a rectangular grid of points as a flat triangle list, with two triangles per cell and each
 * point's data repeated in every triangle that meets there. Moving the grid rewrites the vertices
 * at once, whereas colour changes go to a per-point table and a pending list. commit copies the
 * pending colours into the vertices; triangles and triangle_at call it before handing out
 * pointers, so callers see current colours. set has to come before any access to a single point or
 * cell.
 */
#include "support/ImageRegularTriangles.h"

#include "base/log/Log.h"
#include "base/util/ProfileScope.h"

#include <algorithm>
#include <cmath>

using tarvo::math::PointF;

namespace {

constexpr std::uint32_t opaque_white = 0xFFFFFFFFu;

} // namespace

// Point (x, y) is the top-left corner of cell (x, y), the top-right of cell (x - 1, y), the
// bottom-left of cell (x, y - 1) and the bottom-right of cell (x - 1, y - 1). Triangle t of a
// cell has the corners (TL, BR, BL), triangle t + 1 (TL, TR, BR).
template <class Fn> void ImageRegularTriangles::for_each_vertex(unsigned x, unsigned y, Fn fn) {
    // A vertex sits at 3 * triangle + corner. In a 3 x 3 grid the centre point (1, 1) belongs to
    // six triangles, at indices 18, 21, 16, 8, 1 and 5; points on the border skip the cells that
    // do not exist.
    const unsigned cells_x = m_points_by_x - 1;
    const unsigned cells_y = m_points_by_y - 1;
    auto cell = [&](unsigned cx, unsigned cy) { return 2 * (cx + cy * cells_x); };
    if (x < cells_x && y < cells_y) {
        const unsigned t = cell(x, y);
        fn(m_triangles[3 * t + 0]);
        fn(m_triangles[3 * (t + 1) + 0]);
    }
    if (x > 0 && y < cells_y)
        fn(m_triangles[3 * (cell(x - 1, y) + 1) + 1]);
    if (x < cells_x && y > 0)
        fn(m_triangles[3 * cell(x, y - 1) + 2]);
    if (x > 0 && y > 0) {
        const unsigned t = cell(x - 1, y - 1);
        fn(m_triangles[3 * t + 1]);
        fn(m_triangles[3 * (t + 1) + 2]);
    }
}

void ImageRegularTriangles::set(const PointF& size, unsigned points_by_x, unsigned points_by_y) {
    TARVO_EXPECT(points_by_x >= 2 && points_by_y >= 2);
    // Fewer than two points would leave no cell and make the divisions below divide by zero.
    points_by_x = std::max(points_by_x, 2u);
    points_by_y = std::max(points_by_y, 2u);
    m_size = size;
    m_points_by_x = points_by_x;
    m_points_by_y = points_by_y;
    // n points span n - 1 cells: a width of 100 with 5 points gives cells 25 wide.
    m_cell_size = {size.x / float(points_by_x - 1), size.y / float(points_by_y - 1)};
    m_texture_step = {1.0f / float(points_by_x - 1), 1.0f / float(points_by_y - 1)};
    m_triangle_count = 2 * (points_by_x - 1) * (points_by_y - 1);
    m_triangles.assign(std::size_t(m_triangle_count) * 3, Sexy::TriangleVertex());
    m_position = {0, 0};
    m_point_colors.assign(std::size_t(points_by_x) * points_by_y, opaque_white);
    m_point_stamps.assign(m_point_colors.size(), 0);
    m_pending.clear();
    // Starts above the zeroed stamps, so the first colour change of every point is seen as new and
    // gets queued.
    m_version = 1;
    for (unsigned x = 0; x < points_by_x; ++x) {
        for (unsigned y = 0; y < points_by_y; ++y) {
            Sexy::TriangleVertex v;
            v.x = m_cell_size.x * float(x);
            v.y = m_cell_size.y * float(y);
            v.u = std::clamp(float(x) / float(points_by_x - 1), 0.0f, 1.0f);
            v.v = std::clamp(float(y) / float(points_by_y - 1), 0.0f, 1.0f);
            v.color = opaque_white;
            for_each_vertex(x, y, [&](Sexy::TriangleVertex& t) { t = v; });
        }
    }
}

void ImageRegularTriangles::reset() {
    *this = ImageRegularTriangles();
}

void ImageRegularTriangles::place_vertices() {
    for (unsigned x = 0; x < m_points_by_x; ++x) {
        for (unsigned y = 0; y < m_points_by_y; ++y) {
            // Computed afresh from the origin rather than shifted by a difference, so repeated
            // moves do not add up rounding errors.
            const PointF p = point_position(x, y);
            for_each_vertex(x, y, [&](Sexy::TriangleVertex& t) {
                t.x = p.x;
                t.y = p.y;
            });
        }
    }
}

void ImageRegularTriangles::set_position(const PointF& p) {
    if (p == m_position)
        return;
    m_position = p;
    place_vertices();
}

void ImageRegularTriangles::set_color(std::uint32_t color) {
    tarvo::ProfileScope profile("ImageRegularTriangles::set_color(DWORD)");
    for (unsigned y = 0; y < m_points_by_y; ++y)
        for (unsigned x = 0; x < m_points_by_x; ++x)
            set_point_color(x, y, color);
}

// The indices are not checked and must lie inside the grid. The stamp queues a point once between
// commits however often its colour changes; commit reads the table, so the last colour wins.
void ImageRegularTriangles::set_point_color(unsigned x, unsigned y, std::uint32_t color) {
    const std::size_t i = x + std::size_t(m_points_by_x) * y;
    if (m_point_colors[i] == color)
        return;
    m_point_colors[i] = color;
    if (m_point_stamps[i] != m_version) {
        m_point_stamps[i] = m_version;
        m_pending.emplace_back(x, y);
    }
}

void ImageRegularTriangles::set_points_alpha(unsigned alpha) {
    const std::uint32_t a = (alpha & 0xFFu) << 24;
    for (unsigned y = 0; y < m_points_by_y; ++y)
        for (unsigned x = 0; x < m_points_by_x; ++x)
            set_point_color(x, y, (point_color(x, y) & 0x00FFFFFFu) | a);
}

std::uint32_t ImageRegularTriangles::point_color(unsigned x, unsigned y) const {
    return m_point_colors[x + std::size_t(m_points_by_x) * y];
}

PointF ImageRegularTriangles::point_position(unsigned x, unsigned y) const {
    return {m_position.x + m_cell_size.x * float(x), m_position.y + m_cell_size.y * float(y)};
}

std::pair<unsigned, unsigned> ImageRegularTriangles::cell_triangles(unsigned rect_x,
                                                                    unsigned rect_y) const {
    TARVO_EXPECT(rect_x < points_by_x() - 1 && rect_y < points_by_y() - 1);
    // Cells are numbered row by row with two triangles each, the same order for_each_vertex uses;
    // the two must stay in step.
    const unsigned t = 2 * (rect_x + rect_y * (m_points_by_x - 1));
    return {t, t + 1};
}

void ImageRegularTriangles::commit() {
    for (const auto& [x, y] : m_pending) {
        const std::uint32_t color = point_color(x, y);
        for_each_vertex(x, y, [&](Sexy::TriangleVertex& t) { t.color = color; });
    }
    m_pending.clear();
    // Makes all stamps outdated in one step, without clearing the table.
    ++m_version;
}

// The pointer leads into m_triangles, so it must be fetched again after set or reset.
const Sexy::TriangleVertex* ImageRegularTriangles::triangles() {
    commit();
    return m_triangles.data();
}

const Sexy::TriangleVertex* ImageRegularTriangles::triangle_at(const PointF& p) {
    const PointF q(p.x - m_position.x, p.y - m_position.y);
    // The right and bottom edges count as inside, unlike in a half-open box.
    if (m_triangles.empty() || q.x < 0 || q.x > m_size.x || q.y < 0 || q.y > m_size.y)
        return nullptr;
    unsigned x0 = unsigned(q.x / m_cell_size.x);
    unsigned y0 = unsigned(q.y / m_cell_size.y);
    // A point exactly on the far edge would land one cell too far: with 5 points over a width of
    // 100, x = 100 gives 4 and is moved back to cell 3.
    if (x0 == m_points_by_x - 1)
        --x0;
    if (y0 == m_points_by_y - 1)
        --y0;
    TARVO_EXPECT(x0 < points_by_x() - 1 && y0 < points_by_y() - 1);
    if (x0 >= m_points_by_x - 1 || y0 >= m_points_by_y - 1)
        return nullptr;
    const auto [lower, upper] = cell_triangles(x0, y0);
    // Below the cell's diagonal from its top-left to its bottom-right corner lies triangle
    // (TL, BR, BL); on or above it, (TL, TR, BR).
    const float dx = q.x - m_cell_size.x * float(x0);
    const float dy = q.y - m_cell_size.y * float(y0);
    // Compares dy / height with dx / width, multiplied out to avoid dividing. In a 20 x 10 cell,
    // (10, 8) gives 160 > 100 and so the lower triangle.
    const unsigned t = dy * m_cell_size.x > dx * m_cell_size.y ? lower : upper;
    commit();
    return &m_triangles[3 * std::size_t(t)];
}

// A flat average of the triangle's three corners, the same wherever p lies within it: alphas 255,
// 255 and 0 give 170. Outside the grid the result is fully transparent.
Sexy::Color ImageRegularTriangles::color_at(const PointF& p) {
    const Sexy::TriangleVertex* t = triangle_at(p);
    if (!t)
        return Sexy::Color(0, 0, 0, 0);
    int sum[4] = {0, 0, 0, 0};
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 4; ++c)
            sum[c] += int((t[i].color >> (8 * c)) & 0xFF);
    // The sums run from the lowest byte up, as blue, green, red and alpha, hence the reordering.
    return Sexy::Color(sum[2] / 3, sum[1] / 3, sum[0] / 3, sum[3] / 3);
}

// Gives index ranges, not coordinates: the first point included and the end excluded, with points
// on the box's edges counted in. With cells of 10 and the grid at 0, a box from 12 to 30 gives 2
// and 4, so points 2 and 3. When no point fits, the first is not below the end, and a loop running
// while the index is less than the end does nothing.
tarvo::math::RectI ImageRegularTriangles::points_in_box(const tarvo::math::Rect& box) const {
    const PointF a(box.x0 - m_position.x, box.y0 - m_position.y);
    const PointF b(box.x1 - m_position.x, box.y1 - m_position.y);
    auto first = [](float v, float cell) { return v / cell < 0 ? 0 : int(std::ceil(v / cell)); };
    auto end = [](float v, float cell, unsigned count) {
        return std::min(int(std::floor(v / cell + 1)), int(count));
    };
    return {first(a.x, m_cell_size.x), first(a.y, m_cell_size.y),
            end(b.x, m_cell_size.x, m_points_by_x), end(b.y, m_cell_size.y, m_points_by_y)};
}
