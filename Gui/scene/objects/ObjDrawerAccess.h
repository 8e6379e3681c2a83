#pragma once
// What the rest of the screen side asks of an object drawer's current picture: its drawer,
// where its picture starts and a copy of it, for effects laid over the object.
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

namespace Sexy {
class MemoryImage;
}

namespace tarvo::game::gui {

class ObjDrawer;
class PresentationDrawer;

// Empty when the object shows no presentation.
boost::shared_ptr<PresentationDrawer> current_drawer(const ObjDrawer& drawer);
// The top-left of the current picture on the desktop; (0, 0) without a picture or position.
math::Point2<float> presentation_top_left(const ObjDrawer& drawer);
// The current picture drawn into a picture of its own; empty without one.
boost::shared_ptr<Sexy::MemoryImage> presentation_snapshot(const ObjDrawer& drawer);

} // namespace tarvo::game::gui
