#pragma once
// The tooltip control: a stretchable speech-bubble frame around one content control. The frame
// is the background image of the skin path cut into nine pieces by the "/border" widths of the
// common skin; "/padding" (by default the borders) keeps the content inside it. Mirroring swaps
// the widths of the two sides and cuts the pieces from a flipped copy, so the bubble's tail
// points the other way. While shown the tooltip stands in the widget manager's popup place; the
// screen system places it (less its placement offset) and tells it when it is dropped.
#include "popcap/Control.h"

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>

namespace Sexy {
class Color;
class Graphics;
class Image;
} // namespace Sexy

namespace tarvo::popcap {

class Tooltip : public Control {
public:
    // The frame of the skin path; an empty path has no frame and no widths.
    explicit Tooltip(const std::string& skin_path = std::string());
    Tooltip(const std::string& skin_path, const boost::shared_ptr<Control>& content);
    // Leaves the manager's popup place.
    ~Tooltip() override;

    void on_draw(Sexy::Graphics* g) override;
    // Told when the shown tooltip is dropped; the screen system clears the popup place.
    virtual void hide() {}
    // Content at the padding's corner, the tooltip around it but never smaller than the
    // borders.
    virtual void relayout();

    // The content becomes the tooltip's child.
    void set_content(const boost::shared_ptr<Control>& content);
    Control* content() const;
    // Cut unflipped, whatever the mirror flags say.
    void set_background_image(Sexy::Image* image);
    // Twice on one axis restores the widths, the flag and the pieces.
    void mirror_horizontally();
    void mirror_vertically();
    bool is_mirrored_horizontally() const;
    bool is_mirrored_vertically() const;
    int padding_left() const;
    int padding_top() const;
    int padding_right() const;
    int padding_bottom() const;
    int border_left() const;
    int border_top() const;
    int border_right() const;
    int border_bottom() const;
    // Subtracted from the position the screen system computes.
    const math::Point2<int>& offset() const { return m_offset; }
    void set_offset(const math::Point2<int>& offset) { m_offset = offset; }
    // The paddings around the content.
    math::Dimensions2<int> natural_size() const;
    bool is_popup() const;
    // Moves the tooltip so that its tail, d pixels in from the corner it points from, lies on
    // the anchor.
    void place_tail_at(const math::Point2<int>& anchor, int d);

protected:
    const std::string& frame_path() const;

private:
    void mirror(bool horizontal);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    math::Point2<int> m_offset;
};

// Image drawing helpers; each does nothing without an image or a graphics context, and takes
// coordinates relative to the graphics' translation.
void draw_image(Sexy::Image* image, Sexy::Graphics* g, int x, int y);
// Nothing at alpha 0 or below; above 1 counts as 1.
void draw_image_alpha(Sexy::Image* image, Sexy::Graphics* g, int x, int y, float alpha,
                      int draw_mode);
// Unscaled, clipped to the destination and the clip rectangle.
void draw_image_colored(Sexy::Image* image, Sexy::Graphics* g, int x, int y,
                        const Sexy::Color& color, int draw_mode);
// The whole image into the rectangle; nothing for a width or height of 0.
void draw_image_stretched(Sexy::Image* image, Sexy::Graphics* g, int x, int y, int width,
                          int height);
// Scaled from the corner; nothing at alpha or scale 0 or below.
void draw_image_scaled(Sexy::Image* image, Sexy::Graphics* g, int x, int y, float alpha,
                       float scale, int draw_mode);
void draw_image_scaled(Sexy::Image* image, Sexy::Graphics* g, int x, int y,
                       const Sexy::Color& color, float scale, int draw_mode);
// Turned by the angle about the centre (the image's middle unless given).
void draw_image_rotated(Sexy::Image* image, Sexy::Graphics* g, float x, float y, float alpha,
                        float angle, int draw_mode);
void draw_image_rotated(Sexy::Image* image, Sexy::Graphics* g, float x, float y,
                        const Sexy::Color& color, float angle, const math::Point2<float>& centre,
                        int draw_mode);
// The image mapped onto the quadrilateral p1 (texture corner 0, 0) to p4 (0, 1).
void draw_image_quad(Sexy::Image* image, Sexy::Graphics* g, const math::Point2<float>& p1,
                     const math::Point2<float>& p2, const math::Point2<float>& p3,
                     const math::Point2<float>& p4, const Sexy::Color& color, int draw_mode);

} // namespace tarvo::popcap
