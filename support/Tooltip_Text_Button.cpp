#include "support/Tooltip_Text_Button.h"

#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/font/SysFont.h"
#include "popcap/Skin.h"
#include "popcap/gui/BasicButton.h"
#include "popcap/gui/StaticText.h"

#include <algorithm>
#include <exception>

namespace tarvo::game::lib {
namespace {

struct Paddings {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The frame's paddings as the tooltip frame reads them: "/padding", each side defaulting to
// its "/border" width, from the common skin.
Paddings read_paddings(const std::string& skin_path) {
    Paddings p;
    popcap::Skin* skin = popcap::common_skin();
    if (!skin)
        return p;
    auto side = [&](const char* name) {
        const int border = skin->int_value(skin_path + "/border", name, 0);
        return skin->int_value(skin_path + "/padding", name, border);
    };
    p.left = side("left");
    p.top = side("top");
    p.right = side("right");
    p.bottom = side("bottom");
    return p;
}

} // namespace

struct Tooltip_Text_Button::Impl {
    Impl(Tooltip_Text_Button& owner, const std::string& skin_path)
        : m_owner(owner), m_button(&owner, skin_path + "/button"),
          m_paddings(read_paddings(skin_path)) {
        m_button.set_on_click([this] { on_button(); });
    }

    void on_button() {
        if (m_on_button)
            m_on_button();
    }

    Tooltip_Text_Button& m_owner;
    boost::shared_ptr<popcap::StaticText> m_text;
    std::unique_ptr<Sexy::SysFont> m_fallback_font;
    popcap::BasicButton m_button;
    int m_width = 0;
    boost::function<void()> m_on_button;
    Paddings m_paddings;
};

Tooltip_Text_Button::Tooltip_Text_Button(const std::string& skin_path)
    : m_impl(std::make_unique<Impl>(*this, skin_path)) {
    Impl& d = *m_impl;
    d.m_text.reset(new popcap::StaticText(this));
    d.m_text->set_position({d.m_paddings.left, d.m_paddings.top});
    const std::string text_node = skin_path + "/text";
    popcap::Skin* skin = popcap::skin();
    if (skin)
        d.m_text->set_text(skin->text(text_node));
    Sexy::Font* font = nullptr;
    try {
        if (skin)
            font = skin->font(skin_path + "/font");
    } catch (const std::exception&) {
    }
    if (!font) {
        d.m_fallback_font.reset(new Sexy::SysFont("SansSerif", 14, 0, false, false, false));
        font = d.m_fallback_font.get();
    }
    d.m_text->set_font(font);
    if (skin)
        d.m_text->set_color(skin->color(text_node));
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
    int width = d.m_width;
    if (width == 0 && Sexy::gSexyAppBase)
        width = Sexy::gSexyAppBase->mWidth / 3;
    text.set_dimensions({width, 0});
    text.fit_to_text();
    const Paddings& p = d.m_paddings;
    text.set_position({p.left, p.top});
    const math::Dimensions2<int> t = text.dimensions();
    const math::Dimensions2<int> b = d.m_button.dimensions();
    const int tooltip_width = std::max(t.width + p.left + p.right, b.width + p.left + p.right);
    set_dimensions({tooltip_width, p.top + t.height + p.bottom + b.height + p.bottom});
    d.m_button.set_position({(tooltip_width - b.width) / 2, p.top + t.height + p.bottom});
}

} // namespace tarvo::game::lib
