#pragma once
// The level editor's place renderers and picking: a renderer for every place of the document
// while editing, the screen boxes the drawers give, and the places found by id, by distance
// from the mouse and by the picture under it.
#include "editor/EditorTypes.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>
#include <set>

namespace tarvo::game::logic {
class MaterialObj;
class Place;
struct ObjPlacement;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class EditorInterface;
class ObjDrawer;
class PlaceRenderer;

class EditorPicking {
public:
    using Box = EditorTypes::Box;
    using PlaceIt = EditorTypes::PlaceIt;

    explicit EditorPicking(EditorInterface& editor) : m_editor(editor) {}

    void create_place_renderers();
    // Registers the renderer of one place (also used when a single place is added).
    void add_place_renderer(logic::Place& place);
    void drop_place_renderers();
    // The place renderers' drawers made anew from the catalogue on their next draw.
    void clear_place_drawers();
    // The place's renderer gone and its parent question forgotten, before the place goes.
    void forget_place(const logic::Place& place);
    boost::shared_ptr<PlaceRenderer> place_renderer(const logic::Place& place) const;
    ObjDrawer* place_drawer(const logic::Place& place) const;
    ObjDrawer* obj_drawer(const logic::MaterialObj* obj) const;
    Box drawer_box(ObjDrawer* drawer) const;
    Box place_box(const logic::Place* place) const;
    logic::Place* find_place(std::int32_t id);
    PlaceIt find_place_position(std::int32_t id);
    PlaceIt place_under_cursor();
    PlaceIt selected_place_by_image();
    // The placement of a place as the editor shows it: the parent's question asked at most once
    // per place each time edit mode is entered.
    logic::ObjPlacement current_position_checked(logic::Place& place);
    // Every place's parent question may be asked again.
    void clear_parent_checks() { m_parent_checked.clear(); }

private:
    EditorInterface& m_editor;
    std::map<const logic::Place*, boost::weak_ptr<PlaceRenderer>> m_renderers;
    // Places whose parent question was asked since edit mode was entered.
    std::set<const logic::Place*> m_parent_checked;
};

} // namespace tarvo::game::gui
