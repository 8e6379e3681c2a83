#pragma once
// The names the level editor's parts share: the edit modes, the document's places and a
// screen box.
#include "base/util/Math.h"
#include "editor/PlacesWithUndo.h"

#include <cstdint>

namespace tarvo::game::gui {

struct EditorTypes {
    enum ObjEditMode : std::int32_t {
        places = 0,
        texture_corners = 1,
        mask_paint = 2,
        mask_create = 3,
        place_images = 4,
    };

    using Places = PlacesWithUndo::Places;
    using PlaceIt = Places::iterator;

    // A screen box: left, top, right, bottom in screen pixels; all 0 for none.
    struct Box {
        float left = 0, top = 0, right = 0, bottom = 0;
        bool contains(const math::Point2<float>& p) const {
            return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
        }
        bool is_zero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    };
};

} // namespace tarvo::game::gui
