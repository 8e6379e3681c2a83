/*
 * Draws one line of text from a cached picture. A new text or font is measured and drops the
 * picture, a colour drops it too, and the next on_draw renders it again at the measured size.
 * Position, spot width, centring and angle are applied while the picture is drawn, so changing
 * them needs no new rendering.
 */
#include "popcap/gui/StringSpot.h"

#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <algorithm>

namespace tarvo::popcap {

namespace {

constexpr int margin = 10;

} // namespace

struct StringSpot::Impl {
    void measure() {
        // Stays zero unless both font and text are there. A string 80 wide in a font 20 high gives
        // 100 by 20.
        m_text_size = math::Point2<int>(0, 0);
        if (m_font && !m_text.empty())
            m_text_size =
                math::Point2<int>(m_font->StringWidth(m_text) + 2 * margin, m_font->GetHeight());
    }

    std::wstring m_text;
    Sexy::Font* m_font = nullptr;
    Sexy::Color m_color{0, 0, 0, 255};
    bool m_centered = false;
    float m_angle = 0;
    std::unique_ptr<Sexy::MemoryImage> m_image;
    math::Point2<int> m_text_size;
};

StringSpot::StringSpot() : m_impl(std::make_unique<Impl>()) {}

StringSpot::~StringSpot() = default;

void StringSpot::on_draw(Sexy::Graphics* g) {
    Impl& d = *m_impl;
    if (d.m_text.empty() || !d.m_font)
        return;
    if (!d.m_image) {
        d.m_image = std::make_unique<Sexy::MemoryImage>();
        d.m_image->Create(d.m_text_size.x, d.m_text_size.y);
        Sexy::Graphics offscreen(d.m_image.get());
        // Clipped to where the text stands, past the left margin: a font that honours the
        // rectangle would otherwise lose the text's last margin of pixels.
        d.m_font->DrawString(
            &offscreen, margin, d.m_font->GetAscent(), d.m_text, d.m_color,
            Sexy::Rect(margin, 0, d.m_font->StringWidth(d.m_text), d.m_font->GetHeight()));
    }
    Sexy::MemoryImage* image = d.m_image.get();
    // With a picture 100 wide and a spot 60 wide, 60 columns remain: the left margin and 50 pixels
    // of text.
    const Sexy::Rect source(0, 0, std::min(image->GetWidth(), size().width), image->GetHeight());
    math::Point2<int> p = position();
    // Half of the visible width, not of the whole picture: at x = 200 those 60 columns start at
    // 170.
    if (d.m_centered)
        p.x -= source.m_width / 2;
    // A rotated picture turns about its own middle, margins included.
    if (d.m_angle == 0)
        g->DrawImage(image, p.x, p.y, source);
    else
        g->DrawImageRotated(image, p.x, p.y, d.m_angle, image->GetWidth() / 2,
                            image->GetHeight() / 2);
}

void StringSpot::set_text(const std::wstring& text) {
    if (text == m_impl->m_text)
        return;
    m_impl->m_text = text;
    m_impl->measure();
    m_impl->m_image.reset();
}

const std::wstring& StringSpot::text() const {
    return m_impl->m_text;
}

void StringSpot::set_font(Sexy::Font* font) {
    // Compared by address: a font object altered in place is neither measured nor rendered again.
    if (font == m_impl->m_font)
        return;
    m_impl->m_font = font;
    m_impl->measure();
    m_impl->m_image.reset();
}

Sexy::Font* StringSpot::font() const {
    return m_impl->m_font;
}

void StringSpot::set_color(const Sexy::Color& color) {
    m_impl->m_color = color;
    m_impl->m_image.reset();
}

const Sexy::Color& StringSpot::color() const {
    return m_impl->m_color;
}

void StringSpot::set_angle(float angle) {
    m_impl->m_angle = angle;
}

void StringSpot::set_centered() {
    m_impl->m_centered = true;
}

bool StringSpot::is_centered() const {
    return m_impl->m_centered;
}

math::Point2<int> StringSpot::text_size() const {
    return m_impl->m_text_size;
}

} // namespace tarvo::popcap
