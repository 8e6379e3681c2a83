#pragma once
// Drawing helpers over the framework's graphics context and memory images: pixel-exact hit
// tests that draw the object into a tiny local image, drawing with an alpha, derived images
// (an opaque copy, a black shadow), outlines, a colour blend, sprite-sheet rows, clipping an
// image's placement, and PNG saving.
#include "render/AnimationFrame.h"
#include "support/Geometry.h"

#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Rect.h"
#include "platform/sexy/graphics/TriangleVertex.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <utility>

namespace Sexy {
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::popcap {
class AnimationSpot;
}

namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::lib {

// 0 tests the alpha (images drawn normally), 1 the brightness, (r + g + b) / 3 (images drawn
// additively, where black adds nothing).
enum PixelTestMode { pixel_test_alpha = 0, pixel_test_brightness = 1 };

// 0 outside the image and for an unknown mode.
int pixel_value(Sexy::MemoryImage& image, const math::Point2<int>& p, int mode);

// The hit test of anything drawn as one frame: 0 outside the frame's screen box (left and top
// inside, right and bottom outside), else the frame is drawn into a 2 x 2 image with p on its
// first pixel, whose brightness (additive drawing) or alpha is the answer. The animation
// spot's test passes its frame's box, its blending and its drawing.
int pixel_visibility_of_frame(const math::Rect& frame_screen_box, bool additive,
                              const boost::function<void(Sexy::Graphics&)>& draw,
                              const math::PointF& p);
// The spot's current frame by its screen box and its blending.
int pixel_visibility(popcap::AnimationSpot& spot, const math::PointF& p);
// The larger of the alpha drawn normally and the brightness drawn additively; 0 without an
// animation or outside its screen box. The render's draw mode is restored.
int pixel_visibility(popcap::a3d::AnimationRender& render, const math::PointF& p);

// White with the alpha, colourised; the graphics colour and colourise switch are restored.
void draw_image_alpha(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& p,
                      const Sexy::Rect& source, int alpha);
void draw_image_alpha(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& p, int alpha);
void draw_image_alpha_f(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                        const Sexy::Rect& source, int alpha);
void draw_image_alpha_f(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p, int alpha);
// The same straight onto the graphics' destination image: neither its translation nor its clip
// apply, only the destination's bounds, in the normal draw mode (drawn through a copy of the
// graphics, so the destination always sees a live drawing state).
void blit_image_alpha(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& p, int alpha);
void blit_image_alpha_f(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p, int alpha);
// integer_position: the point truncated towards zero, else drawn at sub-pixel precision.
void draw_image_alpha_at(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                         bool integer_position, const Sexy::Rect& source, int alpha);
void draw_image_alpha_at(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                         bool integer_position, int alpha);
// The colour is not touched.
void draw_image_at(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                   bool integer_position);

boost::shared_ptr<Sexy::MemoryImage> copy_to_memory_image(Sexy::Image* image);
// Black with alpha (alpha x source alpha) / 256.
boost::shared_ptr<Sexy::MemoryImage> shadow_image(Sexy::MemoryImage& image, int alpha);
void dim_rect(Sexy::Graphics& g, const Sexy::Rect& rect, int alpha);
// The closed polygon of n points on the circle, starting at angle 0; the colour is restored.
void draw_circle_outline(Sexy::Graphics& g, const math::Circle& circle, const Sexy::Color& color,
                         int segments);
// The colour stays set afterwards.
void draw_triangle_outline(Sexy::Graphics& g, const math::PointF& p0, const math::PointF& p1,
                           const math::PointF& p2, const Sexy::Color& color);
// A line from start to end with a head 10 pixels long and 6 wide at the end, in the colour,
// which stays set; a segment of squared length at most 1 draws nothing and keeps the colour.
void draw_arrow(Sexy::Graphics& g, const math::Rect& segment, const Sexy::Color& color);
// Per channel, truncated; k outside [0, 1] is reported and the blend still made.
Sexy::Color interpolate_color(const Sexy::Color& a, const Sexy::Color& b, float k);
// The sprite-sheet row count the image's frames are cut by; a regular layout the language skin
// holds for the image is cut again for its columns and these rows.
bool set_image_rows(Sexy::Image* image, int rows);
popcap::AnimationFrame full_image_frame(const math::Dimensions2<int>& size);

// An image's float position and the rectangle it is clipped to.
struct ImagePlacement {
    math::PointF position;
    math::RectI clip;
};
// The screen rectangle of the image at point + the truncated position, clipped, and the same
// rectangle in the image's own coordinates (the source rectangle to draw). Nothing visible
// gives two empty rectangles.
std::pair<math::RectI, math::RectI> clip_image_rect(const ImagePlacement& placement,
                                                    Sexy::Image& image,
                                                    const math::Point2<int>& point);

Sexy::TriangleVertex make_triangle_vertex(float x, float y, float u, float v, std::uint32_t color);

// Makes the path's folders; a failed write is reported and answers false.
bool save_image_png(const std::string& path, Sexy::MemoryImage& image);

} // namespace tarvo::game::lib
