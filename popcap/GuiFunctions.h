#pragma once
// Free functions the game's screens, renderers and mini-games share: the data folder, small
// index and offset arithmetic, clipped drawing through a copy of the caller's Graphics, image
// mirroring and colour-adjusted copies of images, and a random entry point off the screen.
#include "base/util/Math.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Rect.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace Sexy {
class Font;
class Graphics;
class Image;
class MemoryImage;
} // namespace Sexy

namespace tarvo::game::gui {

// Stores the folder normalised (normalize_path); "Data" gives "data/".
void set_data_folder(const std::string& path);
const std::string& data_folder();
// The data folder followed by the relative path.
std::string data_folder_path(const std::string& relative);
// The data folder's spelling: relative paths starting with "." are put behind the current
// folder, the separators rewritten by the file layer, the text lower-cased (the file layer
// resolves letter case), "/" appended, and "segment/.." pairs removed. Empty stays empty.
void normalize_path(std::string& path);

// a brought into 0 .. n-1; n 0 leaves a as it is.
int wrap_index(int a, int n);
float random_range(float a, float b);
int pixel_offset(int x, int y, int row_length);
int image_pixel_offset(int x, int y, const Sexy::Image* image);

// A presentation's colour adjustment as far as adjusted_image reads it.
struct ColourAdjustmentParameters {
    float brightness = 0;
    float contrast = 0;
    float saturation = 0;
    float hue = 0;
    float alpha = 0;
    bool colourise = false;
    int tint_red = 0, tint_green = 0, tint_blue = 0;
    bool mirror_x = false;
    bool mirror_y = false;
};

bool is_neutral_adjustment(const ColourAdjustmentParameters& p, bool consider_mirrors);
// A new image: the source with hue or tint, brightness, contrast, saturation and alpha applied,
// mirrored when apply_mirrors and the flags say so.
boost::shared_ptr<Sexy::MemoryImage>
adjusted_image(Sexy::MemoryImage* source, const ColourAdjustmentParameters& p, bool apply_mirrors);

struct ChannelStatistics {
    float min[3];
    float max[3];
    float mean[3];
};
// Red, green and blue over every pixel (alpha ignored).
ChannelStatistics image_channel_statistics(Sexy::MemoryImage* image);

// In place; does not mark the image as changed.
void flip_image(Sexy::MemoryImage* image, bool mirror_x, bool mirror_y);

void draw_image_clipped(Sexy::Graphics* g, const Sexy::Rect& clip, Sexy::Image* image, float x,
                        float y);
void draw_string_clipped(Sexy::Graphics* g, const std::wstring& text, int x, int y,
                         Sexy::Font* font, const Sexy::Color& color, const Sexy::Rect& clip);
// The rectangle (left, top, right, bottom) filled with the four corners of the image's cel;
// nothing when the cel is smaller than the rectangle.
void draw_frame_corners(Sexy::Graphics* g, Sexy::Image* image, const math::RectI& rect);

// A point half an object (w x h) outside the 1024 x 768 screen, on one of its four edges.
math::Point2<float> random_point_outside_screen(float w, float h);

} // namespace tarvo::game::gui
