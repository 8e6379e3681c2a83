#include "popcap/gui/TextTyping.h"

#include "popcap/gui/TextSpot.h"

namespace tarvo::popcap {

void TextTyping::set(int chars_per_step, float step_time) {
    m_chars_per_step = chars_per_step;
    m_step_time = step_time;
    m_on = step_time > 0;
}

void TextTyping::restart(TextSpot& spot) {
    if (!m_on)
        return;
    m_elapsed = 0;
    m_fraction = 0;
    m_shown = 0;
    m_appearing = m_chars_per_step;
    spot.set_appearing_chars(m_appearing, m_fraction);
    spot.set_visible_chars(m_shown);
}

void TextTyping::update(TextSpot& spot, float dt) {
    if (!m_on)
        return;
    m_elapsed += dt;
    while (m_step_time < m_elapsed) {
        m_elapsed -= m_step_time;
        m_shown += m_chars_per_step;
    }
    m_fraction = m_elapsed / m_step_time;
    show(spot);
}

void TextTyping::show(TextSpot& spot) const {
    spot.set_visible_chars(m_shown);
    spot.set_appearing_chars(m_appearing, m_fraction);
}

bool TextTyping::finished(const std::wstring& text) const {
    return m_shown >= static_cast<int>(text.size());
}

} // namespace tarvo::popcap
