#pragma once
// Flies a button between two places (the gallery's "next" and "prev" buttons go aside while a
// picture is shown full screen): during a flight the button is hidden and its picture is drawn
// along the way by the owner screen, after its controls; at the end the button stands at its
// new place.
#include "base/util/Math.h"
#include "support/ValueMover.h"

#include <vector>

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class BasicButton;
}

namespace tarvo::game::gui {

class ButtonMover {
public:
    enum State { state_idle = 0, state_moving = 1 };

    ButtonMover() = default;

    // From where the button stands now to target (not owned). In fraction mode the mover runs
    // from 0 to 1, else over the distance in pixels.
    void init(popcap::BasicButton* button, const math::Point2<int>& target,
              const lib::ValueMoverParams& params, bool fraction_mode);
    // Hides the button and flies it to the next place; with two places they alternate.
    void start_next();
    // dt in seconds; the end of the flight finishes it.
    void update(float dt);
    // Shows the button at the place it flies to, also in the middle of a flight.
    void finish();
    // The button's picture at the flight position; g in the coordinates of the button's parent.
    void draw(Sexy::Graphics* g) const;

    bool is_moving() const { return m_state == state_moving; }
    // The picture's place on the way: the start plus the way times the mover's fraction, or
    // plus the mover's distance along the way.
    math::Point2<float> flight_position() const;
    unsigned index() const { return m_index; }
    const std::vector<math::Point2<int>>& positions() const { return m_positions; }

private:
    unsigned previous_index() const;

    popcap::BasicButton* m_button = nullptr;
    std::vector<math::Point2<int>> m_positions;
    int m_state = state_idle;
    unsigned m_index = 0;
    lib::ValueMover m_mover;
    lib::ValueMoverParams m_params;
    bool m_fraction_mode = false;
};

} // namespace tarvo::game::gui
