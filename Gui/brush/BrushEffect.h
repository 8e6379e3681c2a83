#pragma once
// A soft round brush moved over a picture: recorded live (the mouse is the brush) or played back
// from a stroke file, revealing the picture where it passes or erasing it. The stroke file keeps
// the cell size it was recorded on, so a stroke plays on a picture of any size.
#include "base/util/Math.h"
#include "support/BrushParams.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Sexy {
class Image;
class MemoryImage;
class Graphics;
class Color;
} // namespace Sexy

namespace tarvo::game::lib {
class ImagePartsGrid;
}
class ImageRegularTriangles;

namespace tarvo::game::gui {

// Colour words 0xAARRGGBB.
std::uint32_t color_to_word(const Sexy::Color& color);
Sexy::Color word_to_color(std::uint32_t word);
inline std::uint32_t word_alpha(std::uint32_t w) {
    return w >> 24;
}
inline std::uint32_t word_red(std::uint32_t w) {
    return (w >> 16) & 0xff;
}
inline std::uint32_t word_green(std::uint32_t w) {
    return (w >> 8) & 0xff;
}
inline std::uint32_t word_blue(std::uint32_t w) {
    return w & 0xff;
}

// What the brush changes: a copy of the picture, the picture cut into parts, or the colours of
// a triangle mesh laid over it.
enum BrushImageKind : int {
    brush_image_simple = 0,
    brush_image_from_parts = 1,
    brush_image_regular_triangles = 2,
    brush_image_no_kind = 3,
};
// "simple", "from_parts", "regular_triangles"; anything else logs and gives brush_image_no_kind.
int brush_image_kind_from_name(const std::string& name);

enum BrushMode : int { brush_reveal = 0, brush_erase = 1 };
enum BrushState : int { brush_idle = 0, brush_recording = 1, brush_playing = 2 };

class BrushEffectData;

class BrushEffect {
public:
    BrushEffect();
    ~BrushEffect();
    BrushEffect(const BrushEffect&) = delete;
    BrushEffect& operator=(const BrushEffect&) = delete;

    // Binds the picture the stroke changes; call before read so that strokes fit it. A null
    // picture changes nothing.
    void set_image(const boost::shared_ptr<Sexy::Image>& source, int kind, int mesh_step);
    // Loads a stroke file; a missing, short or damaged file raises io::Failure naming it and
    // leaves the stroke as it was.
    void read(const std::string& path);
    // Saves the stroke with the picture's cell size through the safe writer.
    void write(const std::string& path) const;

    void start_recording(const math::Point2<float>& point, const BrushParams& params, int mode);
    void update_recording(float dt, const math::Point2<float>& point);
    void stop();
    // A playing time of 0 or less, or a stroke of no length, finishes at once.
    void start_playing(int mode, float playing_time);
    void update_playing(float dt);

    bool is_finished() const;
    math::Point2<float> position() const;
    int state() const;
    int image_kind() const;
    float playing_time() const;
    // The working copy the brush changes (kinds simple and regular_triangles).
    const boost::shared_ptr<Sexy::MemoryImage>& image() const;
    lib::ImagePartsGrid& parted_image();
    ImageRegularTriangles& mesh();
    bool has_image() const;
    float duration() const;
    float played_time() const;
    void clear();

private:
    std::unique_ptr<BrushEffectData> m;
};

// The brush's mask as the editor shows it: a 2 x 2 dot per element.
void draw_brush_mask(Sexy::Graphics& g, const math::Point2<int>& at, const lib::BrushMask& mask);
void set_image_alpha(Sexy::MemoryImage& image, int alpha);
void copy_image_alpha(Sexy::MemoryImage& dst, const Sexy::Image& src);

} // namespace tarvo::game::gui
