#include "popcap/gui/TextTooltip.h"

#include "base/util/Text.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/font/SysFont.h"
#include "popcap/Skin.h"
#include "popcap/gui/StaticText.h"

#include <exception>

namespace tarvo::popcap {

struct TextTooltip::Impl {
    boost::shared_ptr<StaticText> m_text = boost::shared_ptr<StaticText>(new StaticText);
    std::unique_ptr<Sexy::SysFont> m_fallback_font;
    int m_margin[4] = {0, 0, 0, 0}; // left, top, right, bottom
    int m_max_width = 0;
    boost::function<void()> m_click;
};

TextTooltip::TextTooltip(const std::string& skin_path, const std::wstring& text)
    : Tooltip(skin_path), m_impl(std::make_unique<Impl>()) {
    StaticText& control = *m_impl->m_text;
    control.set_position(math::Point2<int>(padding_left(), padding_top()));
    Skin* s = skin();
    std::wstring shown = text;
    if (s) {
        if (text.empty()) {
            shown = s->text(skin_path + "/text");
        } else {
            const std::string key = to_narrow(text);
            if (s->text_exists(key))
                shown = s->text(key);
        }
    }
    control.set_text(shown);
    control.set_font(font_or_system_font(skin_path + "/font", m_impl->m_fallback_font));
    if (s)
        control.set_color(s->color(skin_path + "/text"));
    relayout();
}

TextTooltip::~TextTooltip() = default;

EventAccepted TextTooltip::accept_event(const events::Event& event) {
    return EventAccepted(event.kind() == EventKind::select_press);
}

EventHandled TextTooltip::handle_event(const events::Event& event) {
    if (event.kind() != EventKind::select_press || event.handled_by())
        return EventHandled(false);
    const auto& press = static_cast<const SelectPressEvent&>(event);
    if (!hit_test(press.position()) || !m_impl->m_click)
        return EventHandled(false);
    m_impl->m_click();
    return EventHandled(true);
}

void TextTooltip::relayout() {
    StaticText& control = *m_impl->m_text;
    int width = m_impl->m_max_width;
    if (width == 0)
        width = default_tooltip_text_width();
    control.set_dimensions(math::Dimensions2<int>(width, 0));
    control.fit_to_text();
    set_content(m_impl->m_text);
    const int* m = m_impl->m_margin;
    control.set_position(math::Point2<int>(padding_left() + m[0], padding_top() + m[1]));
    const math::Dimensions2<int> size = control.dimensions();
    set_dimensions(
        math::Dimensions2<int>(size.width + padding_left() + m[0] + padding_right() + m[2],
                               size.height + padding_top() + m[1] + padding_bottom() + m[3]));
}

void TextTooltip::set_text(const std::wstring& text) {
    m_impl->m_text->set_text(text);
    relayout();
}

const std::wstring& TextTooltip::text() const {
    return m_impl->m_text->text();
}

void TextTooltip::set_margins(int left, int top, int right, int bottom) {
    m_impl->m_margin[0] = left;
    m_impl->m_margin[1] = top;
    m_impl->m_margin[2] = right;
    m_impl->m_margin[3] = bottom;
    relayout();
}

void TextTooltip::set_max_width(int width) {
    m_impl->m_max_width = width;
    relayout();
}

void TextTooltip::set_click_action(const boost::function<void()>& action) {
    m_impl->m_click = action;
}

StaticText& TextTooltip::text_control() {
    return *m_impl->m_text;
}

Sexy::Font* font_or_system_font(const std::string& font_key,
                                std::unique_ptr<Sexy::SysFont>& fallback) {
    Sexy::Font* font = nullptr;
    try {
        if (Skin* s = skin())
            font = s->font(font_key);
    } catch (const std::exception&) {
    }
    if (!font) {
        fallback = std::make_unique<Sexy::SysFont>("SansSerif", 14, 0, false, false, false);
        font = fallback.get();
    }
    return font;
}

int default_tooltip_text_width() {
    return (Sexy::gSexyAppBase ? Sexy::gSexyAppBase->mWidth : screen_size().width) / 3;
}

boost::shared_ptr<TextTooltip> make_text_tooltip(const std::string& skin_path,
                                                 const std::wstring& text) {
    return boost::shared_ptr<TextTooltip>(new TextTooltip(skin_path, text));
}

} // namespace tarvo::popcap
