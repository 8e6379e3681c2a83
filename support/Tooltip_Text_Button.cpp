/*
 * Stacks a wrapped text and a push button inside a tooltip frame. The constructor fills the text
 * from the skin and hands it to the frame as content, while the button is a direct child of the
 * tooltip. Every later change of text or width ends in relayout, which measures the text first and
 * derives the frame size and button position from it.
 */
#include "support/Tooltip_Text_Button.h"

#include "platform/sexy/font/SysFont.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextTooltip.h"

#include <algorithm>

namespace tarvo::game::lib {

struct Tooltip_Text_Button::Impl {
    Impl(Tooltip_Text_Button& owner, const std::string& skin_path)
        : m_owner(owner), m_button(&owner, skin_path + "/button") {
        // The handler looks up m_on_button at click time, so the callback can be set or replaced
        // after construction.
        m_button.set_on_click([this] { on_button(); });
    }

    void on_button() {
        if (m_on_button)
            m_on_button();
    }

    Tooltip_Text_Button& m_owner;
    boost::shared_ptr<popcap::StaticText> m_text;
    std::unique_ptr<Sexy::SysFont> m_fallback_font;
    popcap::ImageTextPushButton m_button;
    int m_width = 0;
    boost::function<void()> m_on_button;
};

Tooltip_Text_Button::Tooltip_Text_Button(const std::string& skin_path)
    : Tooltip(skin_path), m_impl(std::make_unique<Impl>(*this, skin_path)) {
    Impl& d = *m_impl;
    d.m_text.reset(new popcap::StaticText(this));
    d.m_text->set_position({padding_left(), padding_top()});
    const std::string text_node = skin_path + "/text";
    popcap::Skin* skin = popcap::skin();
    if (skin)
        d.m_text->set_text(skin->text(text_node));
    d.m_text->set_font(popcap::font_or_system_font(skin_path + "/font", d.m_fallback_font));
    if (skin)
        d.m_text->set_color(skin->color(text_node));
    // Once here: the frame's own layout runs inside set_content, ours after it.
    set_content(d.m_text);
    // relayout reads m_impl and m_text, so it can run only once both exist.
    relayout();
}

Tooltip_Text_Button::~Tooltip_Text_Button() = default;

void Tooltip_Text_Button::set_text(const std::wstring& text) {
    m_impl->m_text->set_text(text);
    relayout();
}

void Tooltip_Text_Button::set_on_button(const boost::function<void()>& on_button) {
    m_impl->m_on_button = on_button;
}

void Tooltip_Text_Button::set_width(int width) {
    m_impl->m_width = width;
    relayout();
}

void Tooltip_Text_Button::relayout() {
    Impl& d = *m_impl;
    popcap::StaticText& text = *d.m_text;
    // Width is fixed before fit_to_text, which then settles the size that is read back below.
    const int width = d.m_width != 0 ? d.m_width : popcap::default_tooltip_text_width();
    text.set_dimensions({width, 0});
    text.fit_to_text();
    const int left = padding_left(), top = padding_top();
    const int right = padding_right(), bottom = padding_bottom();
    text.set_position({left, top});
    const math::Dimensions2<int> t = text.dimensions();
    const math::Dimensions2<int> b = d.m_button.dimensions();
    // The wider of text and button decides the width, and the bottom padding is used twice, also
    // as the gap between them. With paddings of 10, a 200x30 text and an 80x24 button, the frame
    // is 220x84 and the button sits at (70, 50).
    const int tooltip_width = std::max(t.width + left + right, b.width + left + right);
    set_dimensions({tooltip_width, top + t.height + bottom + b.height + bottom});
    d.m_button.set_position({(tooltip_width - b.width) / 2, top + t.height + bottom});
}

math::Point2<int> Tooltip_Text_Button::button_middle() const {
    const popcap::ImageTextPushButton& button = m_impl->m_button;
    const math::Point2<int> corner = button.absolute_position();
    const math::Dimensions2<int> size = button.dimensions();
    return {corner.x + size.width / 2, corner.y + size.height / 2};
}

} // namespace tarvo::game::lib
