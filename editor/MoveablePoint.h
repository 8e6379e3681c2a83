#pragma once
// The handles the left button drags in edit mode: a place's marker, and the corners and edge
// middles of its picture's quad.
#include "base/util/Math.h"

namespace tarvo::game::gui {

class MoveablePoint {
public:
    virtual ~MoveablePoint() = default;
};

} // namespace tarvo::game::gui
