/*
 * Answers the logic's shape questions by asking the object's drawer each time. Nothing is stored
 * here, so the answers follow whatever the drawer holds at that moment.
 */
#include "Gui/scene/objects/ObjShape.h"

#include "Gui/scene/objects/ObjDrawer.h"

namespace tarvo::game::gui {

bool ObjShape::is_valid() const {
    return m_drawer->has_presentation();
}
math::Rect ObjShape::box() const {
    return visible_box();
}
math::Rect ObjShape::visible_box() const {
    return m_drawer->visible_box();
}
bool ObjShape::contains(const math::Point2<float>& pos_draw) const {
    return m_drawer->hit_test(pos_draw);
}
math::Point2<float> ObjShape::point(unsigned index) const {
    if (!m_drawer->has_presentation())
        return {};
    const math::Rect b = m_drawer->visible_box();
    // The index wraps by fours, so a walk round the box may run on: 6 % 4 is 2, the bottom-right
    // corner.
    switch (index % 4) {
    case 0:
        return {b.x0, b.y0};
    case 1:
        return {b.x1, b.y0};
    case 2:
        return {b.x1, b.y1};
    default:
        return {b.x0, b.y1};
    }
}
math::Point2<float> ObjShape::map_point(const math::Point2<float>& point) const {
    return m_drawer->map_point(point);
}
void ObjShape::reset() {
    m_drawer->reset_presentation();
}

} // namespace tarvo::game::gui
