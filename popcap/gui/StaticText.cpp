#include "popcap/gui/StaticText.h"

#include "popcap/Skin.h"
#include "popcap/gui/TextSpot.h"

#include <exception>

namespace tarvo::popcap {

struct StaticText::Impl : TextSpot {
    explicit Impl(StaticText* control) : m_control(control) {}

    void load(const std::string& node);
    void restart();
    void show();

    bool m_typing = false;
    int m_chars_per_step = 0;
    int m_shown = 0;
    int m_appearing = 0;
    float m_appear_factor = 0;
    float m_accumulated = 0;
    float m_step_time = 0;
    StaticText* m_control;
};

void StaticText::Impl::load(const std::string& node) {
    Skin* s = skin();
    if (!s)
        return;
    const math::Dimensions2<int> size = s->dimensions(node);
    set_size(size);
    m_control->set_dimensions(size);
    set_text(s->text(node));
    const std::string font_node = node + "/font";
    try {
        const std::string id = s->string_value(font_node, "id");
        // A font that does not exist keeps the previous one.
        set_font(id.empty() ? s->find_font(font_node) : s->font(id));
    } catch (const std::exception&) {
    }
    set_color(s->color(node));
}

void StaticText::Impl::restart() {
    if (!m_typing)
        return;
    m_accumulated = 0;
    m_appear_factor = 0;
    m_shown = 0;
    m_appearing = m_chars_per_step;
    set_visible_chars(0);
    set_appearing_chars(m_chars_per_step, 0);
}

void StaticText::Impl::show() {
    set_visible_chars(m_shown);
    set_appearing_chars(m_appearing, m_appear_factor);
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
    m_impl->restart();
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
    m_impl->set_size(dimensions());
    m_impl->relayout();
    set_dimensions(m_impl->size());
}

TextSpot& StaticText::spot() {
    return *m_impl;
}

void StaticText::set_typing(int chars_per_step, float step_time) {
    m_impl->m_typing = step_time != 0;
    m_impl->m_chars_per_step = chars_per_step;
    m_impl->m_step_time = step_time;
    m_impl->restart();
}

void StaticText::update_typing(float dt) {
    Impl& d = *m_impl;
    if (!d.m_typing)
        return;
    d.m_accumulated += dt;
    while (d.m_step_time < d.m_accumulated) {
        d.m_accumulated -= d.m_step_time;
        d.m_shown += d.m_chars_per_step;
    }
    d.m_appear_factor = d.m_accumulated / d.m_step_time;
    d.show();
}

bool StaticText::typing_finished() const {
    return m_impl->m_shown >= static_cast<int>(m_impl->text().size());
}

int StaticText::shown_chars() const {
    return m_impl->m_shown;
}

void StaticText::finish_typing() {
    m_impl->m_shown = static_cast<int>(m_impl->text().size());
    m_impl->show();
}

} // namespace tarvo::popcap
