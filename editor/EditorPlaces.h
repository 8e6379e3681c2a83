#pragma once
// The level editor's place operations: the scene press of each mode (select, add, mask), adding
// and deleting places, the quad clipboard, the object and shadow given from the lists, and the
// dynamic objects' states kept on the places they name.
#include "base/util/Math.h"
#include "editor/EditorTypes.h"
#include "logic/level/ObjDrawingParams.h"

#include <boost/optional.hpp>

#include <cstdint>

namespace tarvo::game::logic {
class Place;
}

namespace tarvo::game::gui {

class EditorInterface;

class EditorPlaces {
public:
    using PlaceIt = EditorTypes::PlaceIt;

    explicit EditorPlaces(EditorInterface& editor) : m_editor(editor) {}

    // A press on window 0 of the scene, as the edit mode takes it.
    void on_scene_press();
    PlaceIt add_place(const logic::Place& place);
    PlaceIt add_place_at(const math::Point2<float>& point);
    void delete_selected_place();
    void copy_quad();
    void paste_quad();
    void set_everpresent_all(bool value);
    void set_place_object_from_list();
    void set_place_shadow_from_list();
    void select_place_by_id();
    // The highest level of the placements on the plane (0 with none).
    std::int32_t highest_level_on_plane(std::int32_t plane) const;
    // A mask over the clicked place's picture, shown by the selected place.
    void make_mask(logic::Place& selected, logic::Place& clicked);
    // Dynamic objects follow the places their states name; the game is told when any moved.
    void update_dyn_obj_states();

private:
    EditorInterface& m_editor;
    // The quad clipboard of C and V.
    boost::optional<logic::ObjDrawingParams> m_quad_clipboard;
};

} // namespace tarvo::game::gui
