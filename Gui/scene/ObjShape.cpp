/*
 * Answers the logic's shape questions by passing them to the drawer, with no state of its own. The
 * drawer pointer is used without a test, so it must be non-null and still alive.
 */
#include "Gui/scene/ObjShape.h"

#include "Gui/scene/ObjDrawer.h"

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
// The stand-in until the object drawer answers it.
math::Point2<float> ObjShape::point(unsigned) const {
    return {};
}
void ObjShape::reset() {
    m_drawer->reset_presentation();
}

} // namespace tarvo::game::gui
