/*
 * Moves a hidden button's picture between two places and shows the button again at the end. Each
 * start() swaps the ends, so repeated glides go back and forth.
 */
#include "Gui/screens/ControlGlide.h"

#include "platform/sexy/graphics/Graphics.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <cmath>
#include <utility>

namespace tarvo::game::gui {

ControlGlide::ControlGlide(popcap::ImageTextPushButton* button, const math::Point2<int>& other,
                           const lib::ValueMoverParams& motion, bool normalised)
    : m_button(button), m_from(other), m_to(button ? button->position() : other), m_motion(motion),
      m_normalised(normalised) {}

void ControlGlide::start() {
    if (!m_button)
        return;
    // The constructor puts the button's own place in m_to, so the first swap makes it the starting
    // point.
    std::swap(m_from, m_to);
    const float dx = float(m_to.x - m_from.x), dy = float(m_to.y - m_from.y);
    m_distance = std::sqrt(dx * dx + dy * dy);
    m_button->hide();
    m_mover.start(0, m_normalised ? 1.f : m_distance, m_motion);
    m_moving = true;
}

void ControlGlide::advance(float dt) {
    if (!m_moving)
        return;
    m_mover.update(dt);
    // finish() also clears m_moving, so later calls do nothing until the next start().
    if (m_mover.m_complete)
        finish();
}

void ControlGlide::finish() {
    if (!m_button)
        return;
    m_moving = false;
    m_button->set_position(m_to);
    m_button->set_visible(true);
}

math::Point2<float> ControlGlide::position() const {
    if (!m_moving)
        return {float(m_to.x), float(m_to.y)};
    const float dx = float(m_to.x - m_from.x), dy = float(m_to.y - m_from.y);
    // In pixel mode a value of 150 over a distance of 300 gives 0.5. Equal ends would divide by
    // zero, so they count as arrived.
    const float t =
        m_normalised ? m_mover.m_value : (m_distance > 0 ? m_mover.m_value / m_distance : 1.f);
    return {float(m_from.x) + dx * t, float(m_from.y) + dy * t};
}

void ControlGlide::draw(Sexy::Graphics& g) const {
    if (!m_moving || !m_button)
        return;
    if (Sexy::Image* image = m_button->state_image(m_button->state())) {
        const math::Point2<float> at = position();
        g.DrawImageF(image, at.x, at.y);
    }
}

} // namespace tarvo::game::gui
