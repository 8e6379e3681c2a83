/*
 * Displays a block of text in a control and can type it out over time. The private part is itself
 * the TextSpot that draws the text, and it also holds the typing state. Drawing does not advance
 * the typing: update_typing has to be called with the elapsed time. Text replaced through the
 * control, or new typing settings, start the typing over.
 */
#include "popcap/gui/StaticText.h"

#include "popcap/Skin.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextTyping.h"

#include <exception>

namespace tarvo::popcap {

struct StaticText::Impl : TextSpot {
    explicit Impl(StaticText* control) : m_control(control) {}

    void load(const std::string& node);

    TextTyping m_typing;
    StaticText* m_control;
};

// Runs in the constructor body, when m_impl is already set, so resizing the control can reach the
// spot.
void StaticText::Impl::load(const std::string& node) {
    Skin* s = skin();
    if (!s)
        return;
    const math::Dimensions2<int> size = s->dimensions(node);
    set_size(size);
    m_control->set_dimensions(size);
    // This is the spot's own set_text, which leaves the typing state alone.
    set_text(s->text(node));
    const std::string font_node = node + "/font";
    // A failed font lookup must not keep the colour below from being set.
    try {
        const std::string id = s->string_value(font_node, "id");
        // A font that does not exist keeps the previous one.
        set_font(id.empty() ? s->find_font(font_node) : s->font(id));
    } catch (const std::exception&) {
    }
    set_color(s->color(node));
}

StaticText::StaticText() : m_impl(std::make_unique<Impl>(this)) {}

StaticText::StaticText(Control* parent)
    : BasicStatic(parent, std::string()), m_impl(std::make_unique<Impl>(this)) {}

StaticText::StaticText(const std::string& skin_path)
    : BasicStatic(skin_path), m_impl(std::make_unique<Impl>(this)) {
    if (!skin_path.empty())
        m_impl->load(skin_path);
}

StaticText::StaticText(Control* parent, const std::string& skin_path)
    : BasicStatic(parent, skin_path), m_impl(std::make_unique<Impl>(this)) {
    if (!skin_path.empty())
        m_impl->load(skin_path);
}

StaticText::~StaticText() = default;

void StaticText::on_draw(Sexy::Graphics* g) {
    m_impl->draw(g);
}

void StaticText::adjust_dimensions(math::Dimensions2<int>& d) {
    // The layout holder may resize the control before the private part exists.
    if (m_impl)
        m_impl->set_size(d);
}

void StaticText::set_text(const std::wstring& text) {
    m_impl->set_text(text);
    m_impl->m_typing.restart(*m_impl);
}

const std::wstring& StaticText::text() const {
    return m_impl->text();
}

void StaticText::set_font(Sexy::Font* font) {
    m_impl->set_font(font);
}

void StaticText::set_color(const Sexy::Color& color) {
    m_impl->set_color(color);
}

void StaticText::fit_to_text() {
    // The layout starts from the control's present size, so a second fit works from the result of
    // the first.
    m_impl->set_size(dimensions());
    m_impl->relayout();
    set_dimensions(m_impl->size());
}

TextSpot& StaticText::spot() {
    return *m_impl;
}

void StaticText::set_typing(int chars_per_step, float step_time) {
    m_impl->m_typing.set(chars_per_step, step_time);
    m_impl->m_typing.restart(*m_impl);
}

void StaticText::update_typing(float dt) {
    m_impl->m_typing.update(*m_impl, dt);
}

bool StaticText::typing_finished() const {
    return m_impl->m_typing.finished(m_impl->text());
}

int StaticText::shown_chars() const {
    return m_impl->m_typing.m_shown;
}

void StaticText::finish_typing() {
    // For a text of 12 characters m_shown becomes 12; show then applies the count to the spot.
    m_impl->m_typing.m_shown = static_cast<int>(m_impl->text().size());
    m_impl->m_typing.show(*m_impl);
}

} // namespace tarvo::popcap
