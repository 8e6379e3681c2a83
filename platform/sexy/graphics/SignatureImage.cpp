/*
 * Records drawing calls as digests instead of pixels. A drawing method calls begin_op, which
 * restarts m_op and adds the kind, colour, mode and drawing state; it then adds its own arguments
 * and closes with end_op, which stores a mark and chains m_op into the frame's m_digest. A mark
 * therefore stands for one operation alone, while the frame digest depends on all of them and
 * their order. Locking or reading a pixel clears m_known, and nothing here sets it again. Bounds
 * err on the large side, because changed_area relies on them to find what differs between two
 * frames.
 */
#include "platform/sexy/graphics/SignatureImage.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/graphics/SexyMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace Sexy {

// The kind is part of the digest, so FillRect and DrawRect with equal arguments stay distinct. The
// underlying type must match the header's forward declaration.
enum class SignatureImage::Op : std::uint8_t {
    poly_fill,
    fill_rect,
    draw_rect,
    clear_rect,
    line,
    line_aa,
    blt,
    blt_f,
    blt_rotated,
    stretch_blt,
    blt_matrix,
    triangles,
    triangles_ut,
    blt_mirror,
    stretch_blt_mirror,
};

namespace {

// Starts the frame digest and every operation's digest; the common start lets marks from two
// images be compared.
constexpr std::uint64_t digest_seed = 0x243F6A8885A308D3ull;
// Limit applied before converting to int: a float outside int's range has no defined conversion,
// and at this size the small additions in box cannot overflow.
constexpr float far_off = 1e6f;

// The pixels a figure between the corners may touch, a pixel wider on every side for the
// rounding and the smoothing of the software and display paths.
Rect box(float x0, float y0, float x1, float y1) {
    // Far off the screen is as good as anywhere off it; not a number may be anywhere.
    if (!(x0 <= x1 && y0 <= y1))
        return Rect(-1000000, -1000000, 2000000, 2000000);
    const auto at = [](float v) { return static_cast<int>(std::clamp(v, -far_off, far_off)); };
    // For example, x0 = 2.3 and x1 = 5.1 give left 1 and right 8, which is columns 1 to 7.
    const int left = at(std::floor(x0)) - 1;
    const int top = at(std::floor(y0)) - 1;
    const int right = at(std::ceil(x1)) + 2;
    const int bottom = at(std::ceil(y1)) + 2;
    return Rect(left, top, right - left, bottom - top);
}

// The box of count points moved by (tx, ty); xy gives a point's coordinates.
template <class P, class XY>
Rect points_box(const P* points, int count, float tx, float ty, XY xy) {
    // Guards the read of points[0]; the empty result makes a mark that touches nothing.
    if (!points || count <= 0)
        return Rect();
    auto [x0, y0] = xy(points[0]);
    float x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        const auto [x, y] = xy(points[i]);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    return box(x0 + tx, y0 + ty, x1 + tx, y1 + ty);
}

Rect vertices_box(const TriangleVertex* vertices, int count, float tx, float ty) {
    return points_box(vertices, count, tx, ty,
                      [](const TriangleVertex& v) { return std::pair<float, float>(v.x, v.y); });
}

// The ends may come in either order, so they are sorted first, and a pixel is added before box
// adds its own margin: x from 10 to 4 becomes 3..11, then left 2 and right 13.
Rect line_box(double x0, double y0, double x1, double y1) {
    return box(float(std::min(x0, x1)) - 1, float(std::min(y0, y1)) - 1,
               float(std::max(x0, x1)) + 1, float(std::max(y0, y1)) + 1);
}

} // namespace

Rect SignatureImage::changed_area(const std::vector<Mark>& a, const std::vector<Mark>& b,
                                  const Rect& whole) {
    if (a.size() != b.size())
        return whole;
    Rect area;
    // Empty bounds are skipped and the first real one replaces area, because a union with the
    // default rectangle would stretch the result to (0, 0).
    const auto take = [&area](const Rect& r) {
        if (!r.IsEmpty())
            area = area.IsEmpty() ? r : area.Union(r);
    };
    // Marks are paired by position, so an operation inserted in one list and another dropped later
    // make all the shifted pairs between them compare as different, unless their digests happen to
    // match.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].digest != b[i].digest) {
            // Both places count: the old one must be uncovered and the new one drawn. A 10 by 10
            // fill moved from (0, 0) to (50, 0) gives (0, 0, 60, 10).
            take(a[i].bounds);
            take(b[i].bounds);
        }
    // When no mark differs, area is still the default rectangle and the result is empty.
    return area.Intersection(whole);
}

SignatureImage::SignatureImage(int width, int height) : m_digest(digest_seed) {
    m_width = width;
    m_height = height;
}

namespace {

// Word by word: a multiply and a shift mix each eight bytes into the digest.
void mix(std::uint64_t& digest, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // Starting from zero pads a short last piece: 12 bytes take two rounds, the second with
        // four data bytes and four zero bytes.
        std::uint64_t word = 0;
        const std::size_t n = std::min<std::size_t>(size, sizeof word);
        std::memcpy(&word, p, n);
        digest = (digest ^ word) * 0x9E3779B97F4A7C15ull;
        // A multiplication carries influence only towards higher bits; the shift brings it back
        // down so that later words meet it in the low bits too.
        digest ^= digest >> 29;
        p += n;
        size -= n;
    }
}

} // namespace

// Works on bytes, not values: 0.0f and -0.0f compare equal yet give different digests, which can
// report a change where none shows.
void SignatureImage::add(const void* data, std::size_t size) {
    mix(m_op, data, size);
}

void SignatureImage::end_op(const Rect& bounds) {
    // The bounds are kept beside the digest and not mixed into it; they follow from arguments
    // already added.
    m_marks.push_back({m_op, bounds.Intersection(GetRect())});
    mix(m_digest, &m_op, sizeof m_op);
}

void SignatureImage::add_rect(const Rect& rect) {
    const int values[4] = {rect.m_x, rect.m_y, rect.m_width, rect.m_height};
    add(values, sizeof values);
}

void SignatureImage::add_image(Image* image) {
    // A sub-image shows its parent's pixels: the whole chain names what is drawn.
    for (Image* i = image; i; i = i->m_parent) {
        // The address names the image only within this run of the process, so digests are not
        // meaningful across runs.
        add_value(reinterpret_cast<std::uintptr_t>(i));
        const int values[6] = {i->m_offset_x, i->m_offset_y, i->m_width,
                               i->m_height,   i->m_num_cols, i->m_num_rows};
        add(values, sizeof values);
        // Drawing into a memory image leaves its address and size alone; the serial is what makes
        // the digest change.
        if (MemoryImage* memory = i->as_memory_image())
            add_value(memory->GetChangeSerial());
    }
    // Ends the chain, so that its length is part of the digest. A null image adds this zero alone.
    add_value(std::uintptr_t(0));
}

// Must come first in every operation: it discards what add() gathered for the one before. With no
// drawing state attached, only the kind, colour and mode are added.
void SignatureImage::begin_op(Op op, const Color& color, int drawMode) {
    m_op = digest_seed;
    add_value(op);
    add_value(color.ToInt());
    add_value(drawMode);
    if (const Graphics* state = m_drawing_state) {
        const int values[4] = {state->m_color_op, state->m_src_blend, state->m_dest_blend,
                               state->m_no_cull ? 1 : 0};
        add(values, sizeof values);
        // The mask is followed like a source image, so a change to its pixels changes the digest
        // of operations drawn under it.
        add_image(state->m_mask_image);
    }
}

void SignatureImage::add_matrices() {
    if (const Graphics* state = m_drawing_state)
        for (const SexyMatrix4* m :
             {&state->m_view_matrix, &state->m_projection_matrix, &state->m_world_matrix,
              &state->m_texture_matrix1, &state->m_texture_matrix2})
            add(m->m, sizeof m->m);
}

// The lock argument is left as it came; only the frame's digest is given up.
void SignatureImage::do_lock(Lock&, const Rect&, int) {
    m_known = false;
}

Color SignatureImage::do_get_pixel(int, int) {
    m_known = false;
    // A fixed value, as there are no pixels to read.
    return Color(0u);
}

bool SignatureImage::PolyFill3D(const Point vertices[], int numVertices, const Rect* clip,
                                const Color& color, int drawMode, int tx, int ty, bool convex) {
    begin_op(Op::poly_fill, color, drawMode);
    // Vertices are added as given and the offset separately below, so one polygon reached by two
    // different offsets has two digests but the same bounds.
    for (int i = 0; i < numVertices; ++i) {
        const int xy[2] = {vertices[i].m_x, vertices[i].m_y};
        add(xy, sizeof xy);
    }
    if (clip)
        add_rect(*clip);
    const int values[3] = {tx, ty, convex ? 1 : 0};
    add(values, sizeof values);
    Rect bounds = points_box(vertices, numVertices, float(tx), float(ty), [](const Point& p) {
        return std::pair<float, float>(float(p.m_x), float(p.m_y));
    });
    // Narrows the bounds only; the clip itself was already added to the digest above.
    if (clip)
        bounds = bounds.Intersection(*clip);
    end_op(bounds);
    return true;
}

void SignatureImage::FillRect(const Rect& rect, const Color& color, int drawMode) {
    begin_op(Op::fill_rect, color, drawMode);
    add_rect(rect);
    end_op(rect);
}

void SignatureImage::DrawRect(const Rect& rect, const Color& color, int drawMode) {
    begin_op(Op::draw_rect, color, drawMode);
    add_rect(rect);
    // One larger each way to take in column x + width and row y + height: (0, 0, 10, 10) marks 11
    // by 11 pixels.
    end_op(Rect(rect.m_x, rect.m_y, rect.m_width + 1, rect.m_height + 1));
}

void SignatureImage::ClearRect(const Rect& rect) {
    // Clearing takes no colour or mode, so fixed zeros fill their places.
    begin_op(Op::clear_rect, Color(0u), 0);
    add_rect(rect);
    end_op(rect);
}

void SignatureImage::DrawLine(double startX, double startY, double endX, double endY,
                              const Color& color, int drawMode) {
    line(Op::line, startX, startY, endX, endY, color, drawMode);
}

void SignatureImage::line(Op op, double startX, double startY, double endX, double endY,
                          const Color& color, int drawMode) {
    begin_op(op, color, drawMode);
    // The ends keep their order and full double precision here, so a line drawn backwards has
    // another digest although line_box gives it the same bounds.
    const double values[4] = {startX, startY, endX, endY};
    add(values, sizeof values);
    end_op(line_box(startX, startY, endX, endY));
}

void SignatureImage::DrawLineAA(double startX, double startY, double endX, double endY,
                                const Color& color, int drawMode) {
    line(Op::line_aa, startX, startY, endX, endY, color, drawMode);
}

void SignatureImage::Blt(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                         int drawMode) {
    blit(Op::blt, image, x, y, srcRect, color, drawMode);
}

void SignatureImage::blit(Op op, Image* image, int x, int y, const Rect& srcRect,
                          const Color& color, int drawMode) {
    begin_op(op, color, drawMode);
    add_image(image);
    const int xy[2] = {x, y};
    add(xy, sizeof xy);
    add_rect(srcRect);
    // Drawn unscaled, so the source size is also the destination size; a mirrored blit covers the
    // same rectangle.
    end_op(Rect(x, y, srcRect.m_width, srcRect.m_height));
}

void SignatureImage::BltF(Image* image, float x, float y, const Rect& srcRect, const Rect& clipRect,
                          const Color& color, int drawMode) {
    begin_op(Op::blt_f, color, drawMode);
    add_image(image);
    const float xy[2] = {x, y};
    add(xy, sizeof xy);
    add_rect(srcRect);
    add_rect(clipRect);
    // Fractional positions are rounded outwards: x = 3.5 with width 10 gives columns 2 to 15
    // before clipping.
    end_op(
        box(x, y, x + float(srcRect.m_width), y + float(srcRect.m_height)).Intersection(clipRect));
}

void SignatureImage::BltRotated(Image* image, float x, float y, const Rect& srcRect,
                                const Rect& clipRect, const Color& color, int drawMode, double rot,
                                float rotCenterX, float rotCenterY) {
    begin_op(Op::blt_rotated, color, drawMode);
    add_image(image);
    const float values[4] = {x, y, rotCenterX, rotCenterY};
    add(values, sizeof values);
    add_value(rot);
    add_rect(srcRect);
    add_rect(clipRect);
    // The turned outline is not worked out; the whole clip is a coarser bound that still holds
    // every pixel the clip allows.
    end_op(clipRect);
}

void SignatureImage::StretchBlt(Image* image, const Rect& destRect, const Rect& srcRect,
                                const Rect& clipRect, const Color& color, int drawMode,
                                bool fastStretch) {
    stretch(Op::stretch_blt, image, destRect, srcRect, clipRect, color, drawMode, fastStretch);
}

void SignatureImage::stretch(Op op, Image* image, const Rect& destRect, const Rect& srcRect,
                             const Rect& clipRect, const Color& color, int drawMode,
                             bool fastStretch) {
    begin_op(op, color, drawMode);
    add_image(image);
    add_rect(destRect);
    add_rect(srcRect);
    add_rect(clipRect);
    add_value(fastStretch);
    // The extra pixel on each side leaves room for edge rounding: (10, 10, 20, 20) becomes (9, 9,
    // 22, 22), then the clip cuts it.
    end_op(destRect.Inflate(1, 1).Intersection(clipRect));
}

void SignatureImage::BltMatrix(Image* image, float x, float y, const SexyMatrix3& matrix,
                               const Rect& clipRect, const Color& color, int drawMode,
                               const Rect& srcRect, bool blend) {
    begin_op(Op::blt_matrix, color, drawMode);
    add_image(image);
    // Position and all nine matrix elements go in exactly, so even a tiny change of angle or scale
    // gives a new digest.
    const float values[11] = {x,          y,          matrix.m00, matrix.m01,
                              matrix.m02, matrix.m10, matrix.m11, matrix.m12,
                              matrix.m20, matrix.m21, matrix.m22};
    add(values, sizeof values);
    add_rect(clipRect);
    add_rect(srcRect);
    add_value(blend);
    end_op(clipRect);
}

void SignatureImage::BltTrianglesTex(Image* texture, const TriangleVertex* vertices,
                                     int numTriangles, const Rect& clipRect, const Color& color,
                                     int drawMode, float tx, float ty, bool blend) {
    triangles(Op::triangles, texture, vertices, numTriangles, clipRect, color, drawMode, tx, ty,
              blend);
}

void SignatureImage::BltTrianglesTexUT(Image* texture, const TriangleVertex* vertices,
                                       int numTriangles, const Rect& clipRect, const Color& color,
                                       int drawMode, float tx, float ty, bool blend) {
    triangles(Op::triangles_ut, texture, vertices, numTriangles, clipRect, color, drawMode, tx, ty,
              blend);
}

// Shared by both triangle calls. Only the triangles_ut kind adds the matrices, so a matrix change
// leaves the digests of plain triangles alone. Plain ones are bounded by their moved vertices
// within the clip.
void SignatureImage::triangles(Op op, Image* texture, const TriangleVertex* vertices,
                               int numTriangles, const Rect& clipRect, const Color& color,
                               int drawMode, float tx, float ty, bool blend) {
    begin_op(op, color, drawMode);
    if (op == Op::triangles_ut)
        add_matrices();
    add_image(texture);
    // A null array or a count of zero or less adds no vertices; otherwise three are read per
    // triangle.
    if (vertices && numTriangles > 0)
        add(vertices, sizeof(TriangleVertex) * 3 * static_cast<std::size_t>(numTriangles));
    add_rect(clipRect);
    const float t[2] = {tx, ty};
    add(t, sizeof t);
    add_value(blend);
    // Model-space triangles go through the matrices: anywhere within the clip.
    end_op(
        op == Op::triangles_ut
            ? clipRect
            : vertices_box(vertices, 3 * std::max(numTriangles, 0), tx, ty).Intersection(clipRect));
}

// Adds the same values as Blt; the kind alone tells the two apart in the digest.
void SignatureImage::BltMirror(Image* image, int x, int y, const Rect& srcRect, const Color& color,
                               int drawMode) {
    blit(Op::blt_mirror, image, x, y, srcRect, color, drawMode);
}

// Likewise differs from StretchBlt only by its kind, with the same one-pixel margin and clip on
// its bounds.
void SignatureImage::StretchBltMirror(Image* image, const Rect& destRect, const Rect& srcRect,
                                      const Rect& clipRect, const Color& color, int drawMode,
                                      bool fastStretch) {
    stretch(Op::stretch_blt_mirror, image, destRect, srcRect, clipRect, color, drawMode,
            fastStretch);
}

} // namespace Sexy
