/*
 * Draws a bubble whose background image is cut into nine pieces, so that corners keep their size
 * while edges and centre stretch, and sizes the bubble around one content control. The skin gives
 * borders, which say where to cut, and padding, which says where the content sits; mirroring swaps
 * both and cuts the pieces again from a flipped copy. The free functions at the end are the image
 * drawing helpers, with tint, scale, rotation or free corners, and the bubble draws through two of
 * them.
 */
#include "popcap/Tooltip.h"

#include "base/util/ProfileScope.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tarvo::popcap {

namespace {

// The order must match the rectangle table in cut(), which fills the pieces by index.
enum Piece {
    left_edge,
    top_edge,
    right_edge,
    bottom_edge,
    top_left,
    top_right,
    bottom_left,
    bottom_right,
    centre,
    piece_count
};

void flip_horizontally(Sexy::MemoryImage& image) {
    // Swaps each row's pixels from both ends towards the middle; with an odd width the middle
    // column stays in place.
    const int w = image.GetWidth();
    std::uint32_t* bits = image.GetBits();
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int j = 0; j < w / 2; ++j)
            std::swap(bits[y * w + j], bits[y * w + w - 1 - j]);
}

void flip_vertically(Sexy::MemoryImage& image) {
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    std::uint32_t* bits = image.GetBits();
    // Swaps whole rows, the first with the last and so on; the middle row of an odd height is left
    // alone.
    for (int j = 0; j < h / 2; ++j)
        std::swap_ranges(bits + j * w, bits + (j + 1) * w, bits + (h - 1 - j) * w);
}

// Adds half and truncates, so 127.5 becomes 128.
int rounded(float v) {
    return static_cast<int>(v + 0.5f);
}

} // namespace

struct Tooltip::Impl {
    void load(const std::string& path);
    void cut(Sexy::Image* source);

    int m_border[4] = {0, 0, 0, 0}; // left, top, right, bottom
    int m_padding[4] = {0, 0, 0, 0};
    // A plain pointer that is not deleted here. mirror() reads the image again, so it must outlive
    // the tooltip or be replaced first.
    Sexy::Image* m_background = nullptr;
    // An entry is null when the borders leave no area for that piece.
    std::array<std::unique_ptr<Sexy::MemoryImage>, piece_count> m_pieces;
    boost::shared_ptr<Control> m_content;
    std::string m_skin_path;
    // Both flags describe the pieces relative to the unflipped background.
    bool m_mirrored_h = false;
    bool m_mirrored_v = false;
};

void Tooltip::Impl::load(const std::string& path) {
    m_skin_path = path;
    Skin* s = common_skin();
    // Without a skin or a path, the borders and padding stay 0 and there are no pieces to draw.
    if (!s || path.empty())
        return;
    static const char* const sides[4] = {"left", "top", "right", "bottom"};
    for (int i = 0; i < 4; ++i)
        m_border[i] = s->int_value(path + "/border", sides[i], 0);
    // Runs after the borders are known, because each side's padding defaults to its border: a left
    // border of 12 with no padding given yields 12.
    for (int i = 0; i < 4; ++i)
        m_padding[i] = s->int_value(path + "/padding", sides[i], m_border[i]);
    m_background = s->find_image(path);
    if (m_background)
        cut(m_background);
}

void Tooltip::Impl::cut(Sexy::Image* source) {
    const int iw = source->GetWidth();
    const int ih = source->GetHeight();
    const int l = m_border[0], t = m_border[1], r = m_border[2], b = m_border[3];
    // In the order of Piece. For a 40x30 image with borders of 10 left and right and 8 top and
    // bottom, the right edge is {30, 8, 10, 14} and the centre {10, 8, 20, 14}.
    const Sexy::Rect rects[piece_count] = {
        {0, t, l, ih - t - b},      {l, 0, iw - l - r, t},  {iw - r, t, r, ih - t - b},
        {l, ih - b, iw - l - r, b}, {0, 0, l, t},           {iw - r, 0, r, t},
        {0, ih - b, l, b},          {iw - r, ih - b, r, b}, {l, t, iw - l - r, ih - t - b},
    };
    for (int i = 0; i < piece_count; ++i) {
        // Cleared even when the piece is then left out, so nothing from an earlier background
        // stays behind.
        m_pieces[i].reset();
        const Sexy::Rect& rect = rects[i];
        // Borders wider than the image leave that piece out.
        if (rect.m_width <= 0 || rect.m_height <= 0)
            continue;
        auto piece = std::make_unique<Sexy::MemoryImage>();
        piece->Create(rect.m_width, rect.m_height);
        Sexy::Graphics g(piece.get());
        // The pixels are copied, so the source may go away once the cut is done; mirror() passes a
        // local image.
        g.DrawImage(source, 0, 0, rect);
        m_pieces[i] = std::move(piece);
    }
}

Tooltip::Tooltip(const std::string& skin_path) : m_impl(std::make_unique<Impl>()) {
    m_impl->load(skin_path);
    // What lies under the bubble shows through its transparent parts.
    impl()->mHasAlpha = true;
}

Tooltip::Tooltip(const std::string& skin_path, const boost::shared_ptr<Control>& content)
    : Tooltip(skin_path) {
    set_content(content);
}

Tooltip::~Tooltip() {
    // The widget manager would otherwise keep pointing at a destroyed widget. is_popup() has
    // already checked that there is a manager.
    if (is_popup())
        impl()->mWidgetManager->RemovePopup();
}

void Tooltip::on_draw(Sexy::Graphics* g) {
    ProfileScope scope("Tooltip::on_draw");
    const Impl& d = *m_impl;
    const math::Dimensions2<int> size = dimensions();
    const int w = size.width, h = size.height;
    const int l = d.m_border[0], t = d.m_border[1], r = d.m_border[2], b = d.m_border[3];
    const Sexy::MemoryImage* tr = d.m_pieces[top_right].get();
    const Sexy::MemoryImage* bl = d.m_pieces[bottom_left].get();
    // A missing corner counts as size 0. The bottom right corner shares its width with the top
    // right and its height with the bottom left.
    const int tw = tr ? tr->GetWidth() : 0;
    const int bh = bl ? bl->GetHeight() : 0;
    draw_image(d.m_pieces[top_left].get(), g, 0, 0);
    draw_image(d.m_pieces[top_right].get(), g, w - tw, 0);
    draw_image(d.m_pieces[bottom_left].get(), g, 0, h - bh);
    draw_image(d.m_pieces[bottom_right].get(), g, w - tw, h - bh);
    draw_image_stretched(d.m_pieces[left_edge].get(), g, 0, t, l, h - t - b);
    draw_image_stretched(d.m_pieces[top_edge].get(), g, l, 0, w - l - r, t);
    draw_image_stretched(d.m_pieces[right_edge].get(), g, w - r, t, r, h - t - b);
    draw_image_stretched(d.m_pieces[bottom_edge].get(), g, l, h - b, w - l - r, b);
    // The middle takes what the borders leave: a 100x60 bubble with borders of 10 and 8 stretches
    // the centre to 80x44 at (10, 8).
    draw_image_stretched(d.m_pieces[centre].get(), g, l, t, w - l - r, h - t - b);
}

void Tooltip::relayout() {
    const Impl& d = *m_impl;
    if (!d.m_content)
        return;
    d.m_content->set_position(math::Point2<int>(d.m_padding[0], d.m_padding[1]));
    const math::Dimensions2<int> c = d.m_content->dimensions();
    // Never smaller than two opposite borders together, so corners do not overlap. With padding of
    // 12 on both sides and content 50 wide, the width is 74, against 20 for borders of 10.
    set_dimensions(math::Dimensions2<int>(
        std::max(d.m_padding[0] + d.m_padding[2] + c.width, d.m_border[0] + d.m_border[2]),
        std::max(d.m_padding[1] + d.m_padding[3] + c.height, d.m_border[1] + d.m_border[3])));
}

void Tooltip::set_content(const boost::shared_ptr<Control>& content) {
    if (content)
        add_child(content.get());
    m_impl->m_content = content;
    // The qualified call runs this class's version whatever a derived class declares; set_content
    // is also used by the constructor.
    Tooltip::relayout();
}

Control* Tooltip::content() const {
    return m_impl->m_content.get();
}

void Tooltip::set_background_image(Sexy::Image* image) {
    m_impl->m_background = image;
    if (image)
        m_impl->cut(image);
}

void Tooltip::mirror(bool horizontal) {
    Impl& d = *m_impl;
    // Sides are stored left, top, right, bottom, so the opposite of index 0 is 2 and of index 1 is
    // 3.
    const int first = horizontal ? 0 : 1;
    std::swap(d.m_padding[first], d.m_padding[first + 2]);
    // Must come before the cut, which reads the borders: the flipped image has its wide border on
    // the other side.
    std::swap(d.m_border[first], d.m_border[first + 2]);
    // The flag of this axis is toggled below: the copy is flipped as the flags will stand.
    const bool flip_h = horizontal ? !d.m_mirrored_h : d.m_mirrored_h;
    const bool flip_v = horizontal ? d.m_mirrored_v : !d.m_mirrored_v;
    if (d.m_background) {
        // Flipping starts from the original background each time and applies both axes, so
        // mirroring the same way twice brings back the first picture.
        Sexy::MemoryImage copy;
        copy.Create(d.m_background->GetWidth(), d.m_background->GetHeight());
        Sexy::Graphics(&copy).DrawImage(d.m_background, 0, 0);
        if (flip_v)
            flip_vertically(copy);
        if (flip_h)
            flip_horizontally(copy);
        // The pixels were changed directly through GetBits, and the image has to be told before it
        // is drawn from.
        copy.BitsChanged();
        d.cut(&copy);
    }
    d.m_mirrored_h = flip_h;
    d.m_mirrored_v = flip_v;
    // The size stays the same, but the content moves: padding of 10 left and 30 right puts it at x
    // = 30 after a horizontal mirror.
    if (d.m_content)
        relayout();
}

void Tooltip::mirror_horizontally() {
    mirror(true);
}

void Tooltip::mirror_vertically() {
    mirror(false);
}

bool Tooltip::is_mirrored_horizontally() const {
    return m_impl->m_mirrored_h;
}

bool Tooltip::is_mirrored_vertically() const {
    return m_impl->m_mirrored_v;
}

int Tooltip::padding_left() const {
    return m_impl->m_padding[0];
}

int Tooltip::padding_top() const {
    return m_impl->m_padding[1];
}

int Tooltip::padding_right() const {
    return m_impl->m_padding[2];
}

int Tooltip::padding_bottom() const {
    return m_impl->m_padding[3];
}

int Tooltip::border_left() const {
    return m_impl->m_border[0];
}

int Tooltip::border_top() const {
    return m_impl->m_border[1];
}

int Tooltip::border_right() const {
    return m_impl->m_border[2];
}

int Tooltip::border_bottom() const {
    return m_impl->m_border[3];
}

math::Dimensions2<int> Tooltip::natural_size() const {
    const Impl& d = *m_impl;
    // Padding plus content only; the minimum set by the borders in relayout() is not applied here.
    math::Dimensions2<int> size(d.m_padding[0] + d.m_padding[2], d.m_padding[1] + d.m_padding[3]);
    if (d.m_content) {
        const math::Dimensions2<int> c = d.m_content->dimensions();
        size.width += c.width;
        size.height += c.height;
    }
    return size;
}

bool Tooltip::is_popup() const {
    const Sexy::WidgetManager* manager = impl()->mWidgetManager;
    return manager && manager->GetPopupWidget() == impl();
}

void Tooltip::place_tail_at(const math::Point2<int>& anchor, int d) {
    const math::Dimensions2<int> size = dimensions();
    // The tail tip is d pixels in from the right on the bottom edge, from the left when mirrored
    // horizontally, and on the top edge when mirrored vertically. For a 100x40 bubble, d = 20 and
    // anchor (300, 200), the position is (220, 160), or (280, 160) mirrored horizontally.
    const int x = m_impl->m_mirrored_h ? d : size.width - d;
    const int y = m_impl->m_mirrored_v ? 0 : size.height;
    set_position(math::Point2<int>(anchor.x - x, anchor.y - y));
}

const std::string& Tooltip::frame_path() const {
    return m_impl->m_skin_path;
}

void draw_image(Sexy::Image* image, Sexy::Graphics* g, int x, int y) {
    draw_image_alpha(image, g, x, y, 1.0f, Sexy::Graphics::DRAWMODE_NORMAL);
}

void draw_image_alpha(Sexy::Image* image, Sexy::Graphics* g, int x, int y, float alpha,
                      int draw_mode) {
    // Zero or less draws nothing, and more than 1 counts as 1, so the colour's alpha stays within
    // 0 to 255.
    if (alpha <= 0)
        return;
    draw_image_colored(image, g, x, y,
                       Sexy::Color(255, 255, 255, rounded(std::min(alpha, 1.0f) * 255)), draw_mode);
}

namespace {

// A copy of the graphics that draws images in the colour and the mode.
Sexy::Graphics tinted(Sexy::Graphics* g, const Sexy::Color& color, int draw_mode) {
    // Working on a copy leaves the caller's colour, colorizing and draw mode unchanged.
    Sexy::Graphics copy(*g);
    copy.SetColor(color);
    copy.SetColorizeImages(true);
    copy.SetDrawMode(draw_mode);
    return copy;
}

} // namespace

void draw_image_colored(Sexy::Image* image, Sexy::Graphics* g, int x, int y,
                        const Sexy::Color& color, int draw_mode) {
    if (!image || !g)
        return;
    tinted(g, color, draw_mode).DrawImage(image, x, y);
}

void draw_image_stretched(Sexy::Image* image, Sexy::Graphics* g, int x, int y, int width,
                          int height) {
    // Null images end here, which lets on_draw pass the pieces that cut() left out.
    if (!image || !g || width == 0 || height == 0)
        return;
    g->DrawImage(image, Sexy::Rect(x, y, width, height), image->GetRect());
}

void draw_image_scaled(Sexy::Image* image, Sexy::Graphics* g, int x, int y, float alpha,
                       float scale, int draw_mode) {
    if (alpha <= 0)
        return;
    draw_image_scaled(image, g, x, y,
                      Sexy::Color(255, 255, 255, rounded(std::min(alpha, 1.0f) * 255)), scale,
                      draw_mode);
}

void draw_image_scaled(Sexy::Image* image, Sexy::Graphics* g, int x, int y,
                       const Sexy::Color& color, float scale, int draw_mode) {
    if (!image || !g || color.m_alpha <= 0 || scale <= 0)
        return;
    // At full size the image takes the plain drawing path with no destination rectangle.
    if (scale == 1) {
        draw_image_colored(image, g, x, y, color, draw_mode);
        return;
    }
    // Each side is rounded on its own: a width of 15 at scale 0.5 gives 8.
    const Sexy::Rect dest(x, y, rounded(static_cast<float>(image->GetWidth()) * scale),
                          rounded(static_cast<float>(image->GetHeight()) * scale));
    tinted(g, color, draw_mode).DrawImage(image, dest, image->GetRect());
}

void draw_image_rotated(Sexy::Image* image, Sexy::Graphics* g, float x, float y, float alpha,
                        float angle, int draw_mode) {
    // The image is tested here because its size is read below, before the other overload makes its
    // own test.
    if (!image || alpha <= 0)
        return;
    draw_image_rotated(image, g, x, y,
                       Sexy::Color(255, 255, 255, rounded(std::min(alpha, 1.0f) * 255)), angle,
                       math::Point2<float>(static_cast<float>(image->GetWidth()) / 2,
                                           static_cast<float>(image->GetHeight()) / 2),
                       draw_mode);
}

void draw_image_rotated(Sexy::Image* image, Sexy::Graphics* g, float x, float y,
                        const Sexy::Color& color, float angle, const math::Point2<float>& centre,
                        int draw_mode) {
    if (!image || !g || color.m_alpha <= 0)
        return;
    // The position snaps to whole pixels, and the angle is negated because it is counted the
    // opposite way to the framework's. The centre is the pivot, measured inside the image.
    tinted(g, color, draw_mode)
        .DrawImageRotatedF(image, static_cast<float>(rounded(x)), static_cast<float>(rounded(y)),
                           -angle, centre.x, centre.y);
}

void draw_image_quad(Sexy::Image* image, Sexy::Graphics* g, const math::Point2<float>& p1,
                     const math::Point2<float>& p2, const math::Point2<float>& p3,
                     const math::Point2<float>& p4, const Sexy::Color& color, int draw_mode) {
    if (!image || !g)
        return;
    // Alpha is in the top byte, then red, green and blue; opaque red is 0xFFFF0000. The masks keep
    // an oversized component out of its neighbours.
    const std::uint32_t argb =
        (std::uint32_t(color.m_alpha & 0xFF) << 24) | (std::uint32_t(color.m_red & 0xFF) << 16) |
        (std::uint32_t(color.m_green & 0xFF) << 8) | std::uint32_t(color.m_blue & 0xFF);
    // The corners run round the image: p1 top left, p2 top right, p3 bottom right, p4 bottom left.
    // Both triangles share the diagonal from p1 to p3.
    const Sexy::TriangleVertex triangles[2][3] = {
        {{p1.x, p1.y, 0, 0, argb}, {p2.x, p2.y, 1, 0, argb}, {p3.x, p3.y, 1, 1, argb}},
        {{p1.x, p1.y, 0, 0, argb}, {p4.x, p4.y, 0, 1, argb}, {p3.x, p3.y, 1, 1, argb}},
    };
    // This one draws on the caller's graphics instead of a tinted copy, so the mode has to be put
    // back afterwards.
    const int old_mode = g->GetDrawMode();
    g->SetDrawMode(draw_mode);
    g->DrawTrianglesTex(image, triangles, 2);
    g->SetDrawMode(old_mode);
}

} // namespace tarvo::popcap
