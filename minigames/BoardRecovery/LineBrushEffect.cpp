/*
 * Uncovers a picture along the path of a brush and tells when the brush strays from it. set_image
 * keeps the original and a working copy, start makes the copy transparent, and each update paints
 * the segment from the last cursor position to the new one by taking pixels from the original. The
 * original's empty pixels and the picture's edge mark where the brush must not go.
 */
#include "minigames/BoardRecovery/LineBrushEffect.h"

#include "Gui/brush/SegmentBand.h"
#include "base/log/Log.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <limits>

namespace tarvo::board_recovery {

namespace {

// The distance of a pixel not painted yet, so the first finite distance is smaller and wins.
constexpr float infinity = std::numeric_limits<float>::infinity();
// A step breaks when the brush's middle comes this near an empty pixel or the edge.
constexpr float break_distance = 1.0f;

// Scales all four bytes, alpha included, and cuts off fractions: 0xff804020 with k = 0.5 gives
// 0x7f402010. k is expected within 0 to 1, as a larger channel would wrap at the mask.
std::uint32_t scaled(std::uint32_t word, float k) {
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto channel = static_cast<float>((word >> shift) & 0xffu);
        out |= (static_cast<std::uint32_t>(channel * k) & 0xffu) << shift;
    }
    return out;
}

} // namespace

void LineBrushEffect::set_image(const boost::shared_ptr<Sexy::Image>& picture) {
    active = false;
    dist.clear();
    // A null picture, or one that is not a MemoryImage, leaves both images empty, and update then
    // paints nothing and reports no break.
    image_orig = boost::dynamic_pointer_cast<Sexy::MemoryImage>(picture);
    image_curr.reset();
    if (image_orig)
        image_curr = boost::make_shared<Sexy::MemoryImage>(*image_orig);
}

void LineBrushEffect::start(const math::Point2<int>& position,
                            const game::gui::BrushParams& params_) {
    if (!image_orig || !image_curr)
        soft_check("m->image_orig && m->image_curr");
    params = params_;
    dist.clear();
    if (image_curr) {
        const int width = image_curr->GetWidth();
        const int height = image_curr->GetHeight();
        if (std::uint32_t* bits = image_curr->GetBits()) {
            // Clears only the top byte, the alpha. Together with the fresh distances this wipes
            // what an earlier stroke had painted.
            for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i)
                bits[i] &= 0x00ffffffu;
            image_curr->BitsChanged();
        }
        dist.assign(std::size_t(width) * std::size_t(height), infinity);
    }
    active = true;
    last_position = position;
}

bool LineBrushEffect::update(float /*dt*/, const math::Point2<int>& position) {
    if (!active)
        return false;
    const math::Point2<int> from = last_position;
    // Moved on before the early returns below, so the next segment starts at this cursor position
    // in any case.
    last_position = position;
    if (!image_orig || !image_curr)
        return false;
    const int width = image_curr->GetWidth();
    const int height = image_curr->GetHeight();
    if (image_orig->GetWidth() != width || image_orig->GetHeight() != height) {
        soft_check("image_curr.GetWidth() == image_orig.GetWidth() && image_curr.GetHeight() == "
                   "image_orig.GetHeight()");
        return false;
    }
    std::uint32_t* target = image_curr->GetBits();
    const std::uint32_t* source = image_orig->GetBits();
    if (!target || !source)
        return false;

    const float r = params.size / 2;
    float min_bad = infinity;
    // The walk looks one pixel past the brush's reach beyond the edge, where only min_bad
    // matters.
    const std::int64_t margin = static_cast<std::int64_t>(std::fabs(r)) + 2;
    // A brush of size 20 has r = 10 and margin 12, so a picture 100 wide is walked from x = -12 to
    // 111.
    const game::gui::SegmentBandBounds bounds{-margin, -margin, width - 1 + margin,
                                              height - 1 + margin};
    game::gui::for_each_segment_band_pixel(
        from, position, r, bounds, [&](std::int64_t x, std::int64_t y, float d) {
            // Written as a negation so that a distance that is not a number is skipped as well.
            if (!(d <= r))
                return;
            // Pixels outside the picture count as empty ones, but have no place in the buffers, so
            // this must come before any indexing.
            if (x < 0 || y < 0 || x >= width || y >= height) {
                min_bad = std::min(min_bad, d);
                return;
            }
            // This alpha only decides whether the pixel is touched at all; the strength painted is
            // k below.
            const float a =
                game::lib::brush_alpha(d, params.size, params.alpha_max, params.smooth_len);
            const int alpha = static_cast<int>(a);
            if (alpha < 0 || alpha > 255)
                soft_check("0 <= brush_alpha_ && brush_alpha_ <= 255");
            if (alpha <= 0)
                return;
            const std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x);
            // Each pixel keeps its nearest pass of the stroke. With r = 10, d = 6 gives k = 0.8; a
            // later pass at 8 changes nothing, one at 0 raises it to 1. Painting from the source
            // keeps repeated passes from adding up.
            if (dist[i] > d) {
                dist[i] = d;
                const float k = r > 0 ? std::sqrt(std::max(0.0f, 1 - (d / r) * (d / r))) : 1.0f;
                target[i] = scaled(source[i], k);
            }
            // Tests the original, since the working copy is transparent wherever the brush has not
            // been.
            if ((source[i] >> 24) == 0)
                min_bad = std::min(min_bad, d);
        });
    image_curr->BitsChanged();
    // With no empty pixel in reach min_bad is still infinite and the stroke goes on. An empty
    // pixel merely under the brush's rim, say at 5, does not break it either.
    return min_bad <= break_distance;
}

} // namespace tarvo::board_recovery
