/*
 * Ties a spot's position and size to a property node by handing the base class the current values
 * and two setters, and finds the spot's place on the screen through its owner.
 */
#include "popcap/gui/PropertySpotHolder.h"

#include "popcap/Control.h"
#include "popcap/gui/BasicSpot.h"

namespace tarvo::popcap {

PropertySpotHolder::PropertySpotHolder(BasicSpot* spot, Control* owner,
                                       const std::string& node_path, const std::string& manager_id)
    : RectanglePropertyHolder(node_path, manager_id), m_spot(spot), m_owner(owner) {
    // The setters capture the raw spot pointer, so the spot must outlive their use.
    bind_rectangle(
        spot->position(), [spot](const math::Point2<int>& p) { spot->set_position(p); },
        spot->size(), [spot](const math::Dimensions2<int>& d) { spot->set_size(d); });
}

math::Point2<int> PropertySpotHolder::screen_position() {
    // An owner at (100, 50) and a spot at (8, 4) give (108, 54).
    const math::Point2<int> corner = m_owner ? m_owner->absolute_position() : math::Point2<int>();
    const math::Point2<int> p = m_spot->position();
    return {corner.x + p.x, corner.y + p.y};
}

bool PropertySpotHolder::is_visible() {
    return m_owner && Control::is_in_top_screen(m_owner);
}

} // namespace tarvo::popcap
