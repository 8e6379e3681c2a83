#pragma once
// A taken object's picture flying from the scene into the task list line that wanted it,
// above the desktop's own controls. While it flies the line neither starts to disappear nor
// advances its disappearance, and the level does not end.
#include "Gui/scene/flights/TakeObjFlightRenderer.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace tarvo::game::gui {

class TaskElementInterface;

class TaskElementInterface_TakeObjRenderer : public TakeObjFlightRenderer {
public:
    // top_left: the picture's top-left on the desktop; the flight starts at its centre.
    TaskElementInterface_TakeObjRenderer(popcap::Control* control,
                                         const boost::shared_ptr<Sexy::Image>& picture,
                                         const math::Point2<float>& top_left,
                                         const boost::weak_ptr<TaskElementInterface>& target);
};

} // namespace tarvo::game::gui
