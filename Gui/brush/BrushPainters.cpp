/*
 * Paints a thick, soft line into the alpha of an image, a parted image or a triangle mesh. Small
 * target types give the three the same access to size and alpha, so that one template walks the
 * band around the segment and small rules decide what happens at each pixel. The public functions
 * only pair a target with a rule. The painters do not announce the change themselves: after an
 * image or parts segment the caller calls BitsChanged or commit.
 */
#include "Gui/brush/BrushPainters.h"

#include "Gui/brush/SegmentBand.h"

#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagePartsGrid.h"
#include "support/ImageRegularTriangles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarvo::game::gui {
namespace {

using Point = math::Point2<int>;
using std::int64_t;

// This is 2^24, up to which a float holds every whole number exactly; it also fits an int with
// much room to spare.
constexpr float coordinate_limit = 16777216.0f;

// Visits every pixel of the target within radius of the segment with its brush alpha.
template <class Target, class Apply>
void paint(Target& target, Point a, Point b, float radius, const BrushParams& params, Apply apply) {
    // The band is computed in 64 bits, so that sums and products of far-off points do not
    // overflow; only pixels inside the target are cut back to int.
    const int64_t width = target.width();
    const int64_t height = target.height();
    if (width <= 0 || height <= 0)
        return;
    for_each_segment_band_pixel(a, b, radius, {0, 0, width - 1, height - 1},
                                [&](int64_t i, int64_t u, float distance) {
                                    // The negated test also drops a distance that is not a number.
                                    if (!(distance <= radius))
                                        return;
                                    const int alpha = brush_alpha_at(distance, params);
                                    // Where the brush has no strength the rule is not run, which
                                    // spares the target a needless read.
                                    if (alpha > 0)
                                        apply(target, int(i), int(u), alpha);
                                });
}

std::uint32_t with_alpha(std::uint32_t word, int alpha) {
    return (word & 0x00FFFFFFu) | (std::uint32_t(alpha & 0xFF) << 24);
}

// A view of an image's pixel words, row by row, which owns nothing. With w = 4, pixel (1, 2) is
// word 1 + 4 * 2 = 9. An image without pixels reports size 0, so paint returns before touching the
// null pointer.
struct ImageTarget {
    std::uint32_t* bits;
    int w;
    int h;
    int width() const { return bits ? w : 0; }
    int height() const { return bits ? h : 0; }
    int alpha(int x, int y) const { return int(bits[x + std::size_t(w) * y] >> 24); }
    void set_alpha(int x, int y, int a) {
        std::uint32_t& p = bits[x + std::size_t(w) * y];
        p = with_alpha(p, a);
    }
};

ImageTarget image_target(Sexy::MemoryImage& image) {
    return {image.GetBits(), image.GetWidth(), image.GetHeight()};
}

// Presents the parts as one picture in overall coordinates. A grid without parts reports size 0
// and is not painted.
struct PartsTarget {
    lib::ImagePartsGrid& grid;
    int width() const { return grid.part_count() ? grid.m_size_overall.width : 0; }
    int height() const { return grid.part_count() ? grid.m_size_overall.height : 0; }
    int alpha(int x, int y) const {
        // Reads the word directly rather than through pixel(), so that looking at an alpha does
        // not mark the part changed.
        const auto [part, offset] = grid.part_of(x, y);
        return int(grid.m_bits[part][offset] >> 24);
    }
    // Through pixel(), which marks the part changed.
    void set_alpha(int x, int y, int a) {
        std::uint32_t& p = grid.pixel(x, y);
        p = with_alpha(p, a);
    }
};

// Treats each grid point as a pixel, so distances and radius are in grid steps here. The alpha is
// the top byte of the point's colour.
struct MeshTarget {
    ImageRegularTriangles& mesh;
    int width() const { return int(mesh.points_by_x()); }
    int height() const { return int(mesh.points_by_y()); }
    int alpha(int x, int y) const { return int(mesh.point_color(unsigned(x), unsigned(y)) >> 24); }
    void set_alpha(int x, int y, int a) {
        mesh.set_point_color(unsigned(x), unsigned(y),
                             with_alpha(mesh.point_color(unsigned(x), unsigned(y)), a));
    }
};

// The source's alpha bounds the revealed alpha; a source of another size reveals nothing.
template <class Target>
void reveal_from_source(Target target, Sexy::MemoryImage& source, const Point& from,
                        const Point& to, float radius, const BrushParams& params) {
    const ImageTarget src = image_target(source);
    // Both are read at the same x and y, so equal sizes keep the source reads inside its pixels. A
    // source without pixels has size 0 and ends here too, unless the target is empty as well.
    if (src.width() != target.width() || src.height() != target.height())
        return;
    paint(target, from, to, radius, params, [&src](Target& t, int x, int y, int b) {
        // With brush 200 and source 120 the limit is 120: a target at 50 rises to 120. A later,
        // weaker pass of 80 leaves it at 120.
        const int limit = std::min(b, src.alpha(x, y));
        if (t.alpha(x, y) < limit)
            t.set_alpha(x, y, limit);
    });
}

// The same rule without a source: the brush alpha alone is the limit.
template <class Target>
void reveal_unbounded(Target target, const Point& from, const Point& to, float radius,
                      const BrushParams& params) {
    paint(target, from, to, radius, params, [](Target& t, int x, int y, int b) {
        if (t.alpha(x, y) < b)
            t.set_alpha(x, y, b);
    });
}

template <class Target>
void erase(Target target, const Point& from, const Point& to, float radius,
           const BrushParams& params) {
    paint(target, from, to, radius, params, [](Target& t, int x, int y, int b) {
        // Brush 200 leaves at most 255 - 200 = 55: an opaque pixel falls to 55, while one at 30
        // stays at 30.
        if (t.alpha(x, y) > 255 - b)
            t.set_alpha(x, y, 255 - b);
    });
}

} // namespace

int brush_truncate(float value) {
    // Clamp passes not-a-number on, and converting that to int is undefined, so it is caught
    // first.
    if (std::isnan(value))
        return 0;
    // Limited before the conversion, as a float outside the range of int has no defined result.
    // -3.7 gives -3.
    return static_cast<int>(std::clamp(value, -coordinate_limit, coordinate_limit));
}

math::Point2<int> brush_truncate(const math::Point2<float>& point) {
    return {brush_truncate(point.x), brush_truncate(point.y)};
}

int brush_alpha_at(float distance, const BrushParams& params) {
    const float a = lib::brush_alpha(distance, params.size, params.alpha_max, params.smooth_len);
    // Cut to a whole number first and then held to a byte: 254.9 gives 254 and 300 gives 255.
    return std::clamp(brush_truncate(a), 0, 255);
}

void reveal_segment_on_image(Sexy::MemoryImage& target, Sexy::MemoryImage& source,
                             const Point& from, const Point& to, float radius,
                             const BrushParams& params) {
    // The target view is passed by value, but it points at the image's own words, so the writes
    // land in the image.
    reveal_from_source(image_target(target), source, from, to, radius, params);
}

void erase_segment_on_image(Sexy::MemoryImage& target, const Point& from, const Point& to,
                            float radius, const BrushParams& params) {
    erase(image_target(target), from, to, radius, params);
}

void reveal_segment_on_parts(lib::ImagePartsGrid& target, Sexy::MemoryImage& source,
                             const Point& from, const Point& to, float radius,
                             const BrushParams& params) {
    reveal_from_source(PartsTarget{target}, source, from, to, radius, params);
}

void erase_segment_on_parts(lib::ImagePartsGrid& target, const Point& from, const Point& to,
                            float radius, const BrushParams& params) {
    erase(PartsTarget{target}, from, to, radius, params);
}

void reveal_segment_on_mesh(ImageRegularTriangles& target, const Point& from, const Point& to,
                            float radius, const BrushParams& params) {
    // The caller has already turned points, radius and brush sizes into grid steps.
    reveal_unbounded(MeshTarget{target}, from, to, radius, params);
}

void erase_segment_on_mesh(ImageRegularTriangles& target, const Point& from, const Point& to,
                           float radius, const BrushParams& params) {
    erase(MeshTarget{target}, from, to, radius, params);
}

} // namespace tarvo::game::gui
