#pragma once
// Contours: a soft coloured outline around an object's picture, for the task list, the tutor
// and the hint effects. Three ways to compute one: hard-edged, smooth (small pictures) and a
// cheaper smooth one-wave form (large pictures). Also two readers of vectors from the common
// skin that the same callers use.
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::game::gui {

using ContourImagePtr = boost::shared_ptr<Sexy::MemoryImage>;

struct ContourParams {
    // From a common-skin node. Without force, a node lacking "color" or "width" leaves the
    // parameters as they are and answers false.
    bool read(const std::string& skin_path, bool force);

    Sexy::Color color = Sexy::Color(255, 255, 255, 255);
    unsigned width = 3;
    unsigned alpha_0 = 255;
    unsigned alpha_1 = 255;
    bool smooth = true;
};

// The output is (rect width + 2 width) x (rect height + 2 width), the picture's rectangle at
// (width, width), transparent except for the contour. image_alpha_k scales the stored alphas
// (a stored alpha A reads as A / (1 + image_alpha_k)). A missing image is a soft check and
// gives the empty output.
ContourImagePtr create_contour(Sexy::MemoryImage* image, const math::RectI& rect,
                               float image_alpha_k, const Sexy::Color& color, unsigned width,
                               unsigned alpha_0, unsigned alpha_1, bool smooth);
ContourImagePtr create_contour(Sexy::MemoryImage* image, const math::RectI& rect,
                               float image_alpha_k, const ContourParams& params);
ContourImagePtr create_contour_smooth(Sexy::MemoryImage* image, const math::RectI& rect,
                                      float image_alpha_k, const Sexy::Color& color, unsigned width,
                                      unsigned alpha_0, unsigned alpha_1);
ContourImagePtr create_contour_smooth_one_wave(Sexy::MemoryImage* image, const math::RectI& rect,
                                               float image_alpha_k, const Sexy::Color& color,
                                               unsigned width, unsigned alpha_0, unsigned alpha_1);

// The alpha a pixel needs to count as visible: the common skin's "menu/game"
// "visible_pixel_alpha" (read once per run) x (image_alpha_k + 1), at most 255.
float visible_alpha_threshold(float image_alpha_k);

// The unscaled alpha of one pixel, at most 255; the integer form rounds to nearest.
float pixel_alpha_orig(Sexy::MemoryImage& image, int x, int y, float image_alpha_k);
int pixel_alpha_orig_i(Sexy::MemoryImage& image, int x, int y, float image_alpha_k);

math::Vector2<int> skin_common_vector2i(const std::string& skin_path, const std::string& attr);
math::Vector2<float> skin_common_vector2f(const std::string& skin_path, const std::string& attr);

} // namespace tarvo::game::gui
