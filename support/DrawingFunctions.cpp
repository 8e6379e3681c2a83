/*
 * Gives the level's code its common drawing steps: images with an alpha, outlines, shadows,
 * clipping and the test of how visible a picture is at a point. The visibility tests draw the real
 * picture into an image of a few pixels, shifted so that the tested point falls on a known pixel,
 * and read that pixel back. The alpha drawing functions all end in AlphaScope, which changes the
 * caller's Graphics for one draw; the blit variants work on an adjusted copy instead.
 */
#include "support/DrawingFunctions.h"

#include "animation/AnimationData.h"
#include "animation/AnimationRender.h"
#include "base/file/FileSystem.h"
#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "popcap/gui/AnimationSpot.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <cmath>

namespace tarvo::game::lib {
namespace {

int alpha_of(std::uint32_t argb) {
    return static_cast<int>(argb >> 24);
}

// The mean of the three colour channels, rounded down and ignoring alpha: 0x00FF8000 gives (255 +
// 128 + 0) / 3 = 127.
int brightness_of(std::uint32_t argb) {
    return (static_cast<int>((argb >> 16) & 0xFF) + static_cast<int>((argb >> 8) & 0xFF) +
            static_cast<int>(argb & 0xFF)) /
           3;
}

// Sets white with the alpha and colourising for one draw, and puts both back after it.
class AlphaScope {
public:
    // The initialisers save the old colour and flag before the body overwrites them. The scope
    // keeps a reference, so g must outlive it.
    AlphaScope(Sexy::Graphics& g, int alpha)
        : m_g(g), m_color(g.GetColor()), m_colorize(g.GetColorizeImages()) {
        g.SetColor(Sexy::Color(255, 255, 255, alpha));
        g.SetColorizeImages(true);
    }
    ~AlphaScope() {
        m_g.SetColor(m_color);
        m_g.SetColorizeImages(m_colorize);
    }
    AlphaScope(const AlphaScope&) = delete;
    AlphaScope& operator=(const AlphaScope&) = delete;

private:
    Sexy::Graphics& m_g;
    Sexy::Color m_color;
    bool m_colorize;
};

// The cast cuts towards zero, so 2.9 becomes 2 and -0.5 becomes 0.
math::Point2<int> truncated(const math::PointF& p) {
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

void line(Sexy::Graphics& g, const math::PointF& a, const math::PointF& b) {
    const math::Point2<int> ia = truncated(a);
    const math::Point2<int> ib = truncated(b);
    g.DrawLine(ia.x, ia.y, ib.x, ib.y);
}

// k = 0 gives a and k = 1 gives b; from 200 to 100 with k = 0.25 the result is 175.
int channel(int a, int b, float k) {
    return static_cast<int>(static_cast<float>(a) + k * static_cast<float>(b - a));
}

// The left and top edges belong to the box and the right and bottom ones do not, so a point on the
// border of two adjoining boxes is in one of them.
bool box_contains(const math::Rect& box, const math::PointF& p) {
    return box.x0 <= p.x && p.x < box.x1 && box.y0 <= p.y && p.y < box.y1;
}

} // namespace

// Answers 0 to 255. A point outside the image, an image without bits and an unknown mode all count
// as nothing visible.
int pixel_value(Sexy::MemoryImage& image, const math::Point2<int>& p, int mode) {
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight())
        return 0;
    const std::uint32_t* bits = image.GetBits();
    if (!bits)
        return 0;
    const std::uint32_t argb = bits[p.x + p.y * image.GetWidth()];
    if (mode == pixel_test_alpha)
        return alpha_of(argb);
    if (mode == pixel_test_brightness)
        return brightness_of(argb);
    return 0;
}

int pixel_visibility_of_frame(const math::Rect& frame_screen_box, bool additive,
                              const boost::function<void(Sexy::Graphics&)>& draw,
                              const math::PointF& p) {
    // The box test comes first because it is cheap and spares most points the image and the draw.
    if (!box_contains(frame_screen_box, p))
        return 0;
    Sexy::MemoryImage image;
    image.Create(2, 2);
    image.Clear();
    Sexy::Graphics g(&image);
    // Moves the picture so that p lands on pixel (0, 0), the one read below. draw must add to this
    // translation rather than replace it.
    g.TranslateF(-p.x, -p.y);
    draw(g);
    return pixel_value(image, {0, 0}, additive ? pixel_test_brightness : pixel_test_alpha);
}

int pixel_visibility(popcap::AnimationSpot& spot, const math::PointF& p) {
    ProfileScope profile("pixel_visibility(const AnimationSpot&)");
    return pixel_visibility_of_frame(
        spot.bounds(), spot.additive(), [&spot](Sexy::Graphics& g) { spot.draw(&g); }, p);
}

// Draws the animation twice, once in each draw mode, and answers the stronger result: alpha after
// the normal pass, brightness after the additive one. The render's own draw mode is changed on the
// way and put back before returning.
int pixel_visibility(popcap::a3d::AnimationRender& render, const math::PointF& p) {
    ProfileScope profile("pixel_visibility(const a3d::AnimationRender&)");
    if (!render.animation())
        return 0;
    if (!box_contains(render.out_box(), p))
        return 0;
    Sexy::MemoryImage image;
    image.Create(3, 3);
    Sexy::Graphics g(&image);
    // The extra 1 puts p on the middle pixel of the 3 by 3 image, leaving a pixel of margin on
    // each side.
    g.TranslateF(1 - p.x, 1 - p.y);
    const int mode = render.draw_mode();
    int normal = 0;
    {
        ProfileScope scope("visibility_for_blt_normal");
        image.Clear();
        render.set_draw_mode(Sexy::Graphics::DRAWMODE_NORMAL);
        render.draw(g);
        normal = pixel_value(image, {1, 1}, pixel_test_alpha);
    }
    int additive = 0;
    {
        ProfileScope scope("visibility_for_blt_additive");
        // Without a fresh clear the additive pass would add to what the normal pass left and read
        // too bright.
        image.Clear();
        render.set_draw_mode(Sexy::Graphics::DRAWMODE_ADDITIVE);
        render.draw(g);
        additive = pixel_value(image, {1, 1}, pixel_test_brightness);
    }
    // The early returns above come before the mode is first changed, so this is the one place that
    // has to restore it.
    render.set_draw_mode(mode);
    return std::max(normal, additive);
}

void draw_image_alpha(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& p,
                      const Sexy::Rect& source, int alpha) {
    AlphaScope scope(g, alpha);
    g.DrawImage(image, p.x, p.y, source);
}

void draw_image_alpha(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& p,
                      int alpha) {
    // The whole image is the source, so image must not be null here; the same holds for the other
    // overloads without a source rectangle.
    draw_image_alpha(g, image, p, image->GetRect(), alpha);
}

void draw_image_alpha_f(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                        const Sexy::Rect& source, int alpha) {
    AlphaScope scope(g, alpha);
    g.DrawImageF(image, p.x, p.y, source);
}

void draw_image_alpha_f(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p, int alpha) {
    draw_image_alpha_f(g, image, p, image->GetRect(), alpha);
}

namespace {

// A copy of g on the same target, without its translation, clip rectangle or draw mode. Positions
// given to the blit functions are therefore counted from the target's own corner, and the caller's
// g stays as it was.
Sexy::Graphics destination_graphics(const Sexy::Graphics& g) {
    Sexy::Graphics dest(g);
    dest.m_trans_x = 0;
    dest.m_trans_y = 0;
    dest.ClearClipRect();
    dest.SetDrawMode(Sexy::Graphics::DRAWMODE_NORMAL);
    return dest;
}

} // namespace

void blit_image_alpha(Sexy::Graphics& g, Sexy::Image* image, const math::Point2<int>& p,
                      int alpha) {
    Sexy::Graphics dest = destination_graphics(g);
    draw_image_alpha(dest, image, p, alpha);
}

void blit_image_alpha_f(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p, int alpha) {
    Sexy::Graphics dest = destination_graphics(g);
    draw_image_alpha_f(dest, image, p, alpha);
}

// With integer_position the picture snaps to whole pixels, so (10.7, 4.2) is drawn at (10, 4);
// otherwise the fraction is passed on to DrawImageF.
void draw_image_alpha_at(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                         bool integer_position, const Sexy::Rect& source, int alpha) {
    if (integer_position)
        draw_image_alpha(g, image, truncated(p), source, alpha);
    else
        draw_image_alpha_f(g, image, p, source, alpha);
}

void draw_image_alpha_at(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                         bool integer_position, int alpha) {
    draw_image_alpha_at(g, image, p, integer_position, image->GetRect(), alpha);
}

// Sets neither colour nor colourising, so whatever g has at the moment applies, unlike in the
// alpha variants.
void draw_image_at(Sexy::Graphics& g, Sexy::Image* image, const math::PointF& p,
                   bool integer_position) {
    if (integer_position) {
        const math::Point2<int> ip = truncated(p);
        g.DrawImage(image, ip.x, ip.y);
    } else {
        g.DrawImageF(image, p.x, p.y);
    }
}

boost::shared_ptr<Sexy::MemoryImage> copy_to_memory_image(Sexy::Image* image) {
    boost::shared_ptr<Sexy::MemoryImage> copy(new Sexy::MemoryImage);
    copy->Create(image->GetWidth(), image->GetHeight());
    // The new image is cleared first, so that transparent parts of the source lie over empty
    // pixels.
    copy->Clear();
    Sexy::Graphics g(copy.get());
    g.SetColor(Sexy::Color(255, 255, 255, 255));
    g.SetDrawMode(Sexy::Graphics::DRAWMODE_NORMAL);
    g.DrawImage(image, 0, 0);
    return copy;
}

// Builds a black image of the same size whose alpha follows the source's, scaled by alpha / 256:
// with alpha 128 an opaque pixel gets 128 * 255 / 256 = 127. An alpha from 0 to 256 keeps the
// result within one byte. The source is not changed.
boost::shared_ptr<Sexy::MemoryImage> shadow_image(Sexy::MemoryImage& image, int alpha) {
    boost::shared_ptr<Sexy::MemoryImage> shadow(new Sexy::MemoryImage);
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    shadow->Create(width, height);
    const std::uint32_t* from = image.GetBits();
    std::uint32_t* to = shadow->GetBits();
    if (from && to) {
        for (int i = 0, n = width * height; i < n; ++i)
            to[i] = static_cast<std::uint32_t>(alpha * alpha_of(from[i]) / 256) << 24;
    }
    // The pixels were written straight into the buffer, so the image has to be told that they
    // changed.
    shadow->BitsChanged();
    return shadow;
}

// Lays black over the rectangle at the given alpha: 0 leaves the scene as it is and 255 covers it
// fully under normal blending.
void dim_rect(Sexy::Graphics& g, const Sexy::Rect& rect, int alpha) {
    const Sexy::Color previous = g.GetColor();
    g.SetColor(Sexy::Color(0, 0, 0, alpha));
    g.FillRect(rect);
    g.SetColor(previous);
}

void draw_circle_outline(Sexy::Graphics& g, const math::Circle& circle, const Sexy::Color& color,
                         int segments) {
    const Sexy::Color previous = g.GetColor();
    g.SetColor(color);
    auto point = [&](int i) {
        const float a =
            static_cast<float>(i) * 2 * static_cast<float>(M_PI) / static_cast<float>(segments);
        return math::PointF(circle.centre.x + circle.radius * std::cos(a),
                            circle.centre.y + circle.radius * std::sin(a));
    };
    // The last segment returns to point 0 itself instead of computing a full turn, so rounding
    // cannot leave a gap. With no segments nothing is drawn.
    for (int i = 0; i < segments; ++i)
        line(g, point(i), point(i + 1 < segments ? i + 1 : 0));
    g.SetColor(previous);
}

void draw_triangle_outline(Sexy::Graphics& g, const math::PointF& p0, const math::PointF& p1,
                           const math::PointF& p2, const Sexy::Color& color) {
    g.SetColor(color);
    line(g, p0, p1);
    line(g, p1, p2);
    line(g, p2, p0);
}

void draw_arrow(Sexy::Graphics& g, const math::Rect& segment, const Sexy::Color& color) {
    // Segments up to one pixel long are skipped, which also keeps the division by length below
    // away from zero.
    if (segment.length_sq() <= 1)
        return;
    g.SetColor(color);
    const math::PointF start(segment.x0, segment.y0), end(segment.x1, segment.y1);
    line(g, start, end);
    const float length = segment.length();
    const math::PointF u((end.x - start.x) / length, (end.y - start.y) / length);
    // p is the unit direction turned by a right angle. The two head strokes run from the tip 10
    // back and 3 to either side: for (0, 0) to (20, 0) they end at (10, 3) and (10, -3).
    const math::PointF p(u.y, -u.x);
    line(g, end, {end.x - 10 * u.x - 3 * p.x, end.y - 10 * u.y - 3 * p.y});
    line(g, end, {end.x - 10 * u.x + 3 * p.x, end.y - 10 * u.y + 3 * p.y});
}

Sexy::Color interpolate_color(const Sexy::Color& a, const Sexy::Color& b, float k) {
    // Written as a negation so that a NaN is reported too. The check does not stop the function: a
    // k beyond the range extrapolates the channels.
    if (!(0 <= k && k <= 1))
        soft_check("0 <= k && k <= 1");
    Sexy::Color c;
    c.m_red = channel(a.m_red, b.m_red, k);
    c.m_green = channel(a.m_green, b.m_green, k);
    c.m_blue = channel(a.m_blue, b.m_blue, k);
    c.m_alpha = channel(a.m_alpha, b.m_alpha, k);
    return c;
}

// Changes the row count on the image and then in the skin's cached animation data, if that is of
// the regular kind. Without a skin just the image changes.
bool set_image_rows(Sexy::Image* image, int rows) {
    image->m_num_rows = rows;
    popcap::Skin* skin = popcap::skin();
    if (!skin)
        return true;
    // The cached layout is shared by every spot of the image: they all take the new rows.
    if (auto regular =
            boost::dynamic_pointer_cast<popcap::AnimationRegularData>(skin->animation_data(image)))
        regular->set_layout({image->GetWidth(), image->GetHeight()}, {image->m_num_cols, rows});
    return true;
}

popcap::AnimationFrame full_image_frame(const math::Dimensions2<int>& size) {
    popcap::AnimationFrame frame;
    frame.m_rect = {0, 0, size.width, size.height};
    return frame;
}

// Cuts the image's screen rectangle to the clip and shifts the rest back into image coordinates. A
// 100 by 50 image at (-20, 10) with the clip (0, 0, 80, 40) gives screen (0, 10, 80, 40) and
// source (20, 0, 100, 30). Both have the same size, so the draw does not scale.
std::pair<math::RectI, math::RectI> clip_image_rect(const ImagePlacement& placement,
                                                    Sexy::Image& image,
                                                    const math::Point2<int>& point) {
    const math::Point2<int> at = truncated(placement.position);
    const int left = point.x + at.x;
    const int top = point.y + at.y;
    const math::RectI& clip = placement.clip;
    math::RectI screen{std::max(left, clip.left), std::max(top, clip.top),
                       std::min(left + image.GetWidth(), clip.right),
                       std::min(top + image.GetHeight(), clip.bottom)};
    // Rectangles that merely touch count as no overlap, and both results are then default ones.
    if (screen.right <= screen.left || screen.bottom <= screen.top)
        return {};
    const math::RectI source{screen.left - left, screen.top - top, screen.right - left,
                             screen.bottom - top};
    return {screen, source};
}

// z = 0 and rhw = 1 mark a flat vertex already in screen space, so x and y are used without
// perspective.
Sexy::TriangleVertex make_triangle_vertex(float x, float y, float u, float v, std::uint32_t color) {
    Sexy::TriangleVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = 0;
    vertex.rhw = 1;
    vertex.u = u;
    vertex.v = v;
    vertex.color = color;
    return vertex;
}

bool save_image_png(const std::string& path, Sexy::MemoryImage& image) {
    const ImageLib::Image pixels(image.GetWidth(), image.GetHeight(), image.GetBits());
    // Comes before the write, which needs the folder to be there. A failed write is reported and
    // also returned to the caller.
    create_directories(path);
    const bool saved = ImageLib::WritePNGImage(path, &pixels);
    if (!saved)
        soft_check("saved");
    return saved;
}

} // namespace tarvo::game::lib
