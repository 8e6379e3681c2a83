#pragma once
// What the editor's place operations share (with current_placement of the handles): fitting
// drawing parameters to an image box, the walk over every placement of a plane,
// and the drawing-order moves of raising and lowering a placement among those it overlaps.
#include "Gui/render/DrawKeys.h"
#include "editor/MoveablePoint.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Obj.h"
#include "logic/level/Place.h"

#include <cstdint>
#include <vector>

namespace tarvo::game::logic {
class Game;
}

namespace tarvo::game::gui {

// Levels above this are fixed (the caustic lighting layer) and never reordered.
constexpr std::int32_t highest_movable_level = draw_keys::highest_object_order;
constexpr std::int32_t caustic_lighting_level = draw_keys::caustic_lighting_order;

// Fits the quad to an image of that size whose top-left lies at offset from the position.
void fit_to_image_box(logic::ObjDrawingParams& params, const math::Point2<float>& size,
                      const math::Point2<float>& offset);

// Visits the placements on the plane: those of the dynamic objects' states, then those of the
// places, in order.
template <class DynObjs, class Places, class F>
void visit_plane_placements(DynObjs& dyn_objs, Places& places, std::int32_t plane, F&& f) {
    for (auto& obj : dyn_objs)
        for (auto& state : obj.states)
            if (state.placement.plane_index == plane)
                f(state.placement);
    for (auto& place : places)
        for (auto& placement : place.all_possible_positions())
            if (placement.plane_index == plane)
                f(placement);
}

// Finds the nearest level above (find_above) or below (find_below) the reference, and moves
// placements above the reference up by one (shift_above).
class ObjLevelManager {
public:
    ObjLevelManager(std::int32_t reference, std::int32_t found)
        : reference(reference), found(found) {}
    void find_above(const logic::ObjPlacement& p) {
        if (reference < p.level && p.level < found)
            found = p.level;
    }
    void find_below(const logic::ObjPlacement& p) {
        if (found < p.level && p.level < reference)
            found = p.level;
    }
    void shift_above(logic::ObjPlacement& p) const {
        if (p.level > reference)
            ++p.level;
    }

    std::int32_t reference;
    std::int32_t found;
};

inline void max_position_level(const logic::ObjPlacement& p, std::int32_t* level) {
    if (p.level > *level)
        *level = p.level;
}

// Puts p just above the nearest level over it among the overlapping placements, moving the
// plane's placements above that level up by one; false (nothing changed) when p is fixed or
// nothing overlapping lies above it.
bool raise_among(logic::ObjPlacement& p, const std::vector<logic::ObjPlacement*>& overlapping,
                 const std::vector<logic::ObjPlacement*>& plane);
// Puts p at the nearest level under it among the overlapping placements, moving the plane's
// placements from that level on up by one.
bool lower_among(logic::ObjPlacement& p, const std::vector<logic::ObjPlacement*>& overlapping,
                 const std::vector<logic::ObjPlacement*>& plane);

} // namespace tarvo::game::gui
