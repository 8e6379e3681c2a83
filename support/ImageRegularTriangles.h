#pragma once
// An image kept as a regular grid of textured triangles, two per cell, whose corner colours
// are set point by point: drawn with the framework's triangle call, the image shows through a
// smooth colour and alpha field. Colour changes wait in a queue (each point at most once per
// version) and reach the triangle vertices only at the next commit, so setting many points to
// the colour they already have costs nothing.
#include "support/Geometry.h"

#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <cstdint>
#include <utility>
#include <vector>

class ImageRegularTriangles {
public:
    ImageRegularTriangles() = default;

    // Counts below 2 are reported and raised to 2. Every point becomes opaque white.
    void set(const tarvo::math::PointF& size, unsigned points_by_x, unsigned points_by_y);
    void reset();
    void set_position(const tarvo::math::PointF& p);
    void set_color(std::uint32_t color);
    void set_point_color(unsigned x, unsigned y, std::uint32_t color);
    // Every point's alpha byte (0..255); the colour bytes stay.
    void set_points_alpha(unsigned alpha);
    std::uint32_t point_color(unsigned x, unsigned y) const;
    tarvo::math::PointF point_position(unsigned x, unsigned y) const;
    unsigned points_by_x() const { return m_points_by_x; }
    unsigned points_by_y() const { return m_points_by_y; }
    // The distance between neighbouring points, per axis.
    const tarvo::math::PointF& cell_size() const { return m_cell_size; }
    std::pair<unsigned, unsigned> cell_triangles(unsigned cell_x, unsigned cell_y) const;
    // The three vertices of the triangle under a screen point (pending colours committed), or
    // null outside the image. A point on the right or bottom edge is in the last cell.
    const Sexy::TriangleVertex* triangle_at(const tarvo::math::PointF& p);
    // The mean of that triangle's vertex colours; (0, 0, 0, 0) outside.
    Sexy::Color color_at(const tarvo::math::PointF& p);
    // The grid points inside a box: the first column and row, and one past the last ones.
    tarvo::math::RectI points_in_box(const tarvo::math::Rect& box) const;
    // Commits the pending colours; draw triangle_count() triangles of the array.
    const Sexy::TriangleVertex* triangles();
    unsigned triangle_count() const { return m_triangle_count; }

    int version() const { return m_version; }
    std::size_t pending_count() const { return m_pending.size(); }
    // The points whose colour changed since the last commit, each once, in order of change.
    const std::vector<std::pair<unsigned, unsigned>>& changed_points() const { return m_pending; }

private:
    template <class Fn> void for_each_vertex(unsigned x, unsigned y, Fn fn);
    void commit();
    void place_vertices();

    std::vector<Sexy::TriangleVertex> m_triangles;
    unsigned m_triangle_count = 0;
    tarvo::math::PointF m_position;
    std::vector<std::uint32_t> m_point_colors;
    std::vector<int> m_point_stamps;
    int m_version = 0;
    std::vector<std::pair<unsigned, unsigned>> m_pending;
    unsigned m_points_by_x = 0;
    unsigned m_points_by_y = 0;
    tarvo::math::PointF m_cell_size;
    tarvo::math::PointF m_texture_step;
    tarvo::math::PointF m_size;
};
