#include "popcap/gui/TextTyping.h"

#include "popcap/gui/TextSpot.h"

#include <algorithm>
#include <cmath>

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
    if (m_step_time < m_elapsed) {
        // The steps ended are counted at once: a step far shorter than a frame would not leave
        // a loop that takes them one by one (or would add past any count), and a frame never
        // shows more than the rest of the text. A step ends once the time is past it.
        float rest = std::fmod(m_elapsed, m_step_time);
        if (rest == 0)
            rest = m_step_time;
        const double steps = std::round((static_cast<double>(m_elapsed) - rest) / m_step_time);
        const int remaining = static_cast<int>(spot.text().size()) - m_shown;
        if (m_chars_per_step > 0 && remaining > 0)
            m_shown += static_cast<int>(std::min(steps * m_chars_per_step, double(remaining)));
        m_elapsed = rest;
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
