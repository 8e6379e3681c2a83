/*
 * Moves a button between stored places by running a ValueMover from 0 to an end value and turning
 * that value into a point on the line. init must come first, since it records the button's present
 * position as the first place; start_next then begins a flight, update advances it, and finish
 * puts the button down. While a flight runs, m_index already names the destination and
 * previous_index the place left behind.
 */
#include "support/ButtonMover.h"

#include "platform/sexy/graphics/Graphics.h"
#include "popcap/gui/BasicButton.h"

#include <cmath>

namespace tarvo::game::gui {

namespace {

float distance(const math::Point2<int>& a, const math::Point2<int>& b) {
    const float dx = float(b.x - a.x), dy = float(b.y - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

void ButtonMover::init(popcap::BasicButton* button, const math::Point2<int>& target,
                       const lib::ValueMoverParams& params, bool fraction_mode) {
    m_button = button;
    m_positions = {button ? button->position() : math::Point2<int>(), target};
    m_state = state_idle;
    m_index = 0;
    m_params = params;
    m_fraction_mode = fraction_mode;
}

unsigned ButtonMover::previous_index() const {
    const auto count = unsigned(m_positions.size());
    // Adding count before subtracting keeps the unsigned value from wrapping: index 0 of 2 gives
    // 1.
    return count == 0 ? 0 : (m_index + count - 1) % count;
}

void ButtonMover::start_next() {
    if (m_positions.empty())
        return;
    m_state = state_moving;
    if (m_button)
        m_button->hide();
    // The index moves on before the distance is taken, because previous_index must name the place
    // being left.
    m_index = (m_index + 1) % unsigned(m_positions.size());
    const float end =
        m_fraction_mode ? 1.0f : distance(m_positions[previous_index()], m_positions[m_index]);
    m_mover.start(0, end, m_params);
}

void ButtonMover::update(float dt) {
    if (!is_moving())
        return;
    m_mover.update(dt);
    if (m_mover.m_complete)
        finish();
}

void ButtonMover::finish() {
    // Set before the early return, so a flight without a button ends too.
    m_state = state_idle;
    if (!m_button || m_positions.empty())
        return;
    m_button->set_visible(true);
    m_button->set_position(m_positions[m_index]);
}

math::Point2<float> ButtonMover::flight_position() const {
    if (m_positions.empty())
        return {};
    const math::Point2<int>& from = m_positions[previous_index()];
    const math::Point2<int>& to = m_positions[m_index];
    float dx = float(to.x - from.x), dy = float(to.y - from.y);
    if (!m_fraction_mode) {
        // Along the unit direction; a way of no length goes nowhere.
        const float length = distance(from, to);
        dx = length > 0 ? dx / length : 0;
        dy = length > 0 ? dy / length : 0;
    }
    // From (0, 0) to (30, 40) the length is 50: a distance of 25 along (0.6, 0.8) gives (15, 20),
    // as does a fraction of 0.5 of the whole way.
    const float value = m_mover.m_value;
    return {float(from.x) + dx * value, float(from.y) + dy * value};
}

void ButtonMover::draw(Sexy::Graphics* g) const {
    if (!is_moving() || !m_button || !g)
        return;
    // The button draws its state's picture itself (it is hidden, so nothing else does), on a
    // copy of g moved to the flight position: every kind of button looks as it would there.
    const math::Point2<float> at = flight_position();
    Sexy::Graphics moved(*g);
    moved.TranslateF(at.x, at.y);
    m_button->on_draw(&moved);
}

} // namespace tarvo::game::gui
