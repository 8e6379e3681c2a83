// Arbitrary alpha pictures: the outline tracer ends, every point it hands out is a pixel of the
// region's rectangle moved by the origin, no row is longer than the step bound allows, and
// walking the rows stays on them. The first bytes pick the picture's size, the region and the
// threshold; the rest are the alphas.
#include "Gui/brush/ContourPolylines.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <cmath>
#include <cstdlib>

using namespace tarvo::game::gui;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 7)
        return 0;
    const int width = 1 + data[0] % 64;
    const int height = 1 + data[1] % 64;
    ImageRegion region;
    region.origin = {int(data[2]) - 128, int(data[3]) - 128};
    region.rect.left = int(data[4] % 80) - 8;
    region.rect.top = int(data[5] % 80) - 8;
    region.rect.right = region.rect.left + int(data[4] / 80 * 24);
    region.rect.bottom = region.rect.top + int(data[5] / 80 * 24);
    const float visible = float(data[6]);
    data += 7;
    size -= 7;

    Sexy::MemoryImage image;
    image.Create(width, height);
    std::uint32_t* bits = image.GetBits();
    for (int i = 0; i < width * height && size > 0; ++i)
        bits[i] = std::uint32_t(data[std::size_t(i) % size]) << 24;
    image.BitsChanged();

    ContourPolylines contour;
    contour.trace_with_threshold(image, visible, region);
    const std::size_t limit = contour_step_limit(region.rect) + 1;
    for (int row = 0; row < int(contour.row_count()); ++row) {
        const auto& points = contour.rows[std::size_t(row)];
        if (points.empty() || points.size() > limit)
            std::abort();
        for (const auto& p : points)
            if (p.x < region.rect.left || p.x >= region.rect.right || p.y < region.rect.top ||
                p.y >= region.rect.bottom || p.x >= width || p.y >= height || p.x < 0 || p.y < 0)
                std::abort();
        const float length = contour.length(row);
        for (float d = 0; d <= length + 1; d += 0.75f) {
            const auto q = contour.point_at(row, d);
            if (!std::isfinite(q.x) || q.x < contour.origin.x + float(region.rect.left) - 1 ||
                q.x > contour.origin.x + float(region.rect.right) ||
                q.y < contour.origin.y + float(region.rect.top) - 1 ||
                q.y > contour.origin.y + float(region.rect.bottom))
                std::abort();
        }
    }
    return 0;
}
