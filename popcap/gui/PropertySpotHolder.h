#pragma once
// A spot's rectangle as a property node's "position" and "dimensions": the spot takes the
// node's layout at once and follows every later change. Spot positions are relative to the
// control that draws the spot.
#include "popcap/ControlPropertyHolder.h"

#include <string>

namespace tarvo::popcap {

class BasicSpot;
class Control;

class PropertySpotHolder : public RectanglePropertyHolder {
public:
    // Neither the spot nor the control is owned.
    PropertySpotHolder(BasicSpot* spot, Control* owner, const std::string& node_path,
                       const std::string& manager_id);

    // The owner's place on the screen plus the spot's position.
    math::Point2<int> screen_position() override;
    // While the owner's screen is the top screen.
    bool is_visible() override;

private:
    BasicSpot* m_spot;
    Control* m_owner;
};

} // namespace tarvo::popcap
