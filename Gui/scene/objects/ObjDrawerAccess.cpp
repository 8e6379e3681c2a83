/*
 * Answers questions about the current picture through ObjDrawer's public methods, with an empty or
 * default result when nothing is shown.
 */
#include "Gui/scene/objects/ObjDrawerAccess.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/presentation/PresentationDrawer.h"

namespace tarvo::game::gui {

boost::shared_ptr<PresentationDrawer> current_drawer(const ObjDrawer& drawer) {
    return drawer.current_drawer();
}

math::Point2<float> presentation_top_left(const ObjDrawer& drawer) {
    const boost::shared_ptr<PresentationDrawer> current = drawer.current_drawer();
    if (!current || !drawer.has_position())
        return {};
    // The box is taken at the origin and then moved by the position: a left edge of -20 with the
    // object at x 100 gives 80.
    const math::Rect box = current->bounding_box(math::Point2<float>());
    return math::Point2<float>(box.x0 + drawer.position().x, box.y0 + drawer.position().y);
}

boost::shared_ptr<Sexy::MemoryImage> presentation_snapshot(const ObjDrawer& drawer) {
    const boost::shared_ptr<PresentationDrawer> current = drawer.current_drawer();
    return current ? render_presentation(*current) : boost::shared_ptr<Sexy::MemoryImage>();
}

} // namespace tarvo::game::gui
