#pragma once
// A block of text from the language skin: the text keyed by the node path, its "/font" and its
// colour; optionally typed out a group of characters per step, each group fading in.
#include "platform/sexy/graphics/Color.h"
#include "popcap/BasicStatic.h"

#include <memory>
#include <string>

namespace Sexy {
class Font;
}

namespace tarvo::popcap {

class TextSpot;

class StaticText : public BasicStatic {
public:
    StaticText();
    explicit StaticText(Control* parent);
    explicit StaticText(const std::string& skin_path);
    StaticText(Control* parent, const std::string& skin_path);
    ~StaticText() override;

    void on_draw(Sexy::Graphics* g) override;
    // The text block takes the size before the control does.
    void adjust_dimensions(math::Dimensions2<int>& d) override;

    // Restarts the typing.
    void set_text(const std::wstring& text);
    const std::wstring& text() const;
    void set_font(Sexy::Font* font);
    void set_color(const Sexy::Color& color);
    // The control takes the size of its laid-out text.
    void fit_to_text();
    TextSpot& spot();

    // A step time of 0 switches typing off.
    void set_typing(int chars_per_step, float step_time);
    void update_typing(float dt);
    bool typing_finished() const;
    int shown_chars() const;
    void finish_typing();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace tarvo::popcap
