#pragma once
// One line of wide text in one font and colour, optionally centred on the spot's position and
// optionally rotated. The text is rendered once into an offscreen image, with a margin of 10
// pixels on each side, and that image is drawn, cut on the right by the spot's width.
#include "platform/sexy/graphics/Color.h"
#include "popcap/gui/BasicSpot.h"

#include <memory>
#include <string>

namespace Sexy {
class Font;
}

namespace tarvo::popcap {

class StringSpot : public BasicSpot {
public:
    StringSpot();
    ~StringSpot() override;

    void on_draw(Sexy::Graphics* g) override;

    // A different text or font is measured anew and rendered at the next draw.
    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    // Not owned.
    void set_font(Sexy::Font* font);
    Sexy::Font* font() const;
    // Renders anew, also for the same colour.
    void set_color(const Sexy::Color& color);
    const Sexy::Color& color() const;
    // Radians; the rendered image is kept.
    void set_angle(float angle);
    // Centred horizontally on the position from now on.
    void set_centered();
    bool is_centered() const;
    // The string width + 20 by the font's height; 0 by 0 without a font or text.
    math::Point2<int> text_size() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
