#pragma once
// The segment painters of the brush stroke: each lays the brush along a segment of integer
// points onto one kind of target, touching only the band around the segment, and only ever
// raises (reveal) or lowers (erase) an alpha, so that overlapping segments paint in any order.
#include "base/util/Math.h"
#include "support/BrushParams.h"

namespace Sexy {
class MemoryImage;
}
namespace tarvo::game::lib {
class ImagePartsGrid;
}
class ImageRegularTriangles;

namespace tarvo::game::gui {

// Truncated toward zero; not-a-number gives 0 and values beyond +-2^24 are held there, so
// that points and radii from stroke files never overflow the painters' integers.
int brush_truncate(float value);
math::Point2<int> brush_truncate(const math::Point2<float>& point);

// The brush alpha at a distance from the stroke, truncated and held to 0..255.
int brush_alpha_at(float distance, const BrushParams& params);

// Reveal: a pixel's alpha rises to the brush alpha, never above the source's alpha (source of
// the target's size). Erase: a pixel's alpha falls to 255 - brush alpha. Colours stay.
void reveal_segment_on_image(Sexy::MemoryImage& target, Sexy::MemoryImage& source,
                             const math::Point2<int>& from, const math::Point2<int>& to,
                             float radius, const BrushParams& params);
void erase_segment_on_image(Sexy::MemoryImage& target, const math::Point2<int>& from,
                            const math::Point2<int>& to, float radius, const BrushParams& params);
void reveal_segment_on_parts(lib::ImagePartsGrid& target, Sexy::MemoryImage& source,
                             const math::Point2<int>& from, const math::Point2<int>& to,
                             float radius, const BrushParams& params);
void erase_segment_on_parts(lib::ImagePartsGrid& target, const math::Point2<int>& from,
                            const math::Point2<int>& to, float radius, const BrushParams& params);
// On the mesh the points are grid points; reveal has no source limit.
void reveal_segment_on_mesh(ImageRegularTriangles& target, const math::Point2<int>& from,
                            const math::Point2<int>& to, float radius, const BrushParams& params);
void erase_segment_on_mesh(ImageRegularTriangles& target, const math::Point2<int>& from,
                           const math::Point2<int>& to, float radius, const BrushParams& params);

} // namespace tarvo::game::gui
