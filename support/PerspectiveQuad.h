#pragma once
// An image mapped in perspective onto a convex quadrilateral: the quad is cut, by a
// perspective-correct rule, into pieces with edges of at most 20 px, each drawn as two affine
// triangles clipped to the texture square.
#include "support/Geometry.h"

#include "platform/sexy/graphics/TriangleVertex.h"

#include <boost/shared_ptr.hpp>

#include <map>
#include <vector>

namespace Sexy {
class Graphics;
class Image;
} // namespace Sexy

struct TexturedQuad {
    TexturedQuad() = default;

    // Edge 0: corner 0 to 1, edge 1: 2 to 1, edge 2: 3 to 2, edge 3: 3 to 0.
    tarvo::math::Rect edge(int i) const;
    // The lowest index wins a tie.
    int longest_edge() const;
    float longest_edge_length() const;
    tarvo::math::PointF diagonals_cross() const;
    bool is_rectangle() const;
    // The line through c from the vanishing point of the pair's two edges of reference (pair
    // 0: edges 0 and 2, pair 1: edges 1 and 3); parallel to them when they do not meet.
    static tarvo::math::Line dividing_line(const TexturedQuad& reference, int pair,
                                           const tarvo::math::PointF& c);
    tarvo::math::PointF corner(int i) const { return {v[i].x, v[i].y}; }

    Sexy::TriangleVertex v[4];
};

int edge_index_of_corners(int i, int j);

struct QuadPiece {
    TexturedQuad quad;
    int orientation = 1; // 1: cut across edges 0 and 2, 0: across edges 1 and 3

    TexturedQuad split(int side, const tarvo::math::PointF& p1, const tarvo::math::PointF& p2,
                       int j, int b) const;
    // Sizes of side 0 and side 1.
    std::pair<float, float> part_sizes(const tarvo::math::PointF& p1,
                                       const tarvo::math::PointF& p2) const;
    // The two lines the cut runs between.
    tarvo::math::Line cut_edge_line(int k) const;
};

struct ClipVertex {
    float x = 0, y = 0, u = 0, v = 0;
    static bool differs(const ClipVertex& a, const ClipVertex& b);
};
using ClipTriangle = std::vector<ClipVertex>; // three vertices

std::vector<ClipTriangle> clip_triangle(const ClipTriangle& triangle, const tarvo::math::PointF& p,
                                        const tarvo::math::PointF& n);
std::vector<ClipTriangle> clip_triangles(const std::vector<ClipTriangle>& triangles,
                                         const tarvo::math::PointF& p,
                                         const tarvo::math::PointF& n);
bool clip_edge_line(const ClipVertex& a, const ClipVertex& b, const tarvo::math::Line& line,
                    ClipVertex& out);
void draw_textured_triangle(Sexy::Image* target, Sexy::Image* source, const Sexy::TriangleVertex& a,
                            const Sexy::TriangleVertex& b, const Sexy::TriangleVertex& c);

class PerspectiveQuad {
public:
    enum { max_pieces = 512, max_lines = 1000000 };
    static constexpr float max_piece_size = 20.0f;

    PerspectiveQuad(boost::shared_ptr<Sexy::Image> image, const TexturedQuad& quad, float angle);
    ~PerspectiveQuad();

    // Into the context's target image, the size of the quad's bounding box.
    void draw(Sexy::Graphics& g) const;

    std::size_t pieces_num() const { return m_pieces.size(); }
    unsigned lines_num() const { return m_counter; }
    const std::multimap<float, TexturedQuad>& pieces() const { return m_pieces; }

private:
    void subdivide();
    void split(const TexturedQuad& q);
    void insert(const TexturedQuad& q);
    // The cut through the crossing of r's diagonals, on the cut-edge lines of piece.
    void cut_points(const QuadPiece& piece, const TexturedQuad& r, tarvo::math::PointF& p1,
                    tarvo::math::PointF& p2);

    boost::shared_ptr<Sexy::Image> m_image;
    TexturedQuad m_quad;
    float m_angle;
    unsigned m_counter = 0;
    std::multimap<float, TexturedQuad> m_pieces;
};
