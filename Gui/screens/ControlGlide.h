#pragma once
// A button gliding between two places: the place it had when the glide was made and a second
// point. While it glides the button itself is hidden and the glide draws the button's picture
// of its state at the moving place; at the end the button shows again there. In the
// normalised mode the mover runs from 0 to 1 whatever the distance; otherwise it runs over the
// distance in pixels.
#include "base/util/Math.h"
#include "support/ValueMover.h"

namespace Sexy {
class Graphics;
}

namespace tarvo::popcap {
class ImageTextPushButton;
}

namespace tarvo::game::gui {

class ControlGlide {
public:
    ControlGlide() = default;
    ControlGlide(popcap::ImageTextPushButton* button, const math::Point2<int>& other,
                 const lib::ValueMoverParams& motion, bool normalised);

    // Hides the button and sets out for the other end.
    void start();
    void advance(float dt);
    // Shows the button at the end it was heading for.
    void finish();
    bool is_moving() const { return m_moving; }
    // Only while moving.
    void draw(Sexy::Graphics& g) const;
    math::Point2<float> position() const;
    // The end the glide is at or heading for.
    const math::Point2<int>& target() const { return m_to; }

private:
    popcap::ImageTextPushButton* m_button = nullptr;
    math::Point2<int> m_from, m_to;
    lib::ValueMoverParams m_motion;
    bool m_normalised = true;
    float m_distance = 0;
    lib::ValueMover m_mover;
    bool m_moving = false;
};

} // namespace tarvo::game::gui
