#pragma once
// The outlines of the opaque shapes of a picture as pixel polylines, walked by distance: the star
// effects lay their stars along an object's outline with them. Also cutting a region picture's
// shape out of an image's alpha, which opens the holes of the tutor's darkened overlay.
#include "base/util/Math.h"

#include <tuple>
#include <vector>

namespace Sexy {
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::gui {

// A rectangle of an image (right and bottom exclusive) whose top-left lies at origin in the
// scene.
struct ImageRegion {
    math::Point2<int> origin;
    math::RectI rect;
};

class ContourPolylines {
public:
    using Row = std::vector<math::Point2<int>>;

    // A pixel is inside when its alpha reaches visible_alpha_threshold (factor), the one the
    // outline pictures use.
    void trace(const Sexy::Image& image, float factor, const ImageRegion& region);
    // The same with the alpha a pixel needs given.
    void trace_with_threshold(const Sexy::Image& image, float threshold, const ImageRegion& region);

    std::size_t row_count() const { return rows.size(); }
    float length(int row) const;
    // Already moved by the origin; past the end, the last point.
    math::Point2<float> point_at(int row, float distance) const;

    // Image pixel positions, in tracing order; the closing step back to the first point is not
    // stored.
    std::vector<Row> rows;
    // Region origin - (left, top), added to every point handed out.
    math::Point2<float> origin;
};

// The most outline steps traced for one shape, so that any picture ends: four times the
// rectangle's pixels.
std::size_t contour_step_limit(const math::RectI& rect);

float contour_step_length(const math::Point2<int>& a, const math::Point2<int>& b);

// The first pixel, column by column from the left, that is inside and not visited (one flag a
// pixel of the region's rectangle, row-major).
std::tuple<bool, int, int> find_contour_seed(const Sexy::Image& image, const ImageRegion& region,
                                             const std::vector<bool>& visited, float factor);

// Each pixel of the picture placed at `at` scales the image pixel's alpha by
// (255 - picture alpha) / 255; the colours stay, and pixels outside the image are skipped.
void cut_region_alpha(Sexy::MemoryImage& image, const math::Point2<int>& at,
                      Sexy::Image& region_picture);

} // namespace tarvo::game::gui
