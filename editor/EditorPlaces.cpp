/*
 * Carries out the editing of places: presses on the scene, adding and deleting, masks made from
 * pictures, and the values chosen in the dialog. A press is handled according to the editor's mode
 * and may select a place, add one or make a mask. New places pass through add_place, which keeps
 * the document, the list and the renderers in step, and deletion undoes all three. Adding by a
 * press, deleting and the dialog's changes save the document state as their first step. A separate
 * step copies the places' data into the states of dynamic objects and tells the game when
 * something differs.
 */
#include "editor/EditorPlaces.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/presentation/PresentationDrawerImage.h"
#include "Gui/scene/tasks/PlaceRenderer.h"
#include "editor/EditorInterface.h"
#include "editor/EditorPlacementTools.h"
#include "editor/MoveablePoint.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/MaskData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/ObjsMap.h"
#include "platform/sexy/widget/WidgetManager.h"

#include <iterator>

namespace tarvo::game::gui {

namespace {

// The list entry that stands for no object or no shadow; list_name turns it into the empty name
// that a place stores.
const char* const empty_entry = "<empty>";

std::string list_name(const std::string& entry) {
    return entry == empty_entry ? std::string() : entry;
}

} // namespace

// Only presses in window 0 count; anywhere else nothing happens.
void EditorPlaces::on_scene_press() {
    const math::Point2<float> mouse = m_editor.desktop().scene_mouse_position();
    logic::Game& g = m_editor.game();
    if (g.window_index_at(mouse) == 0) {
        switch (m_editor.mode()) {
        case EditorTypes::places: {
            // A press on a marker selects its place; a press beside the markers adds a new place
            // at that point of the plane.
            const PlaceIt hit = m_editor.picking().place_under_cursor();
            if (hit != m_editor.document().places().end()) {
                m_editor.select_place(hit);
                break;
            }
            add_place_at(screen_to_plane(g, 0, m_editor.plane(), mouse));
            break;
        }
        case EditorTypes::place_images: {
            PlaceIt hit = m_editor.picking().place_under_cursor();
            // Markers go before pictures, so a place covered by another's picture can still be
            // reached by its marker. A press that hits neither keeps the selection.
            if (hit == m_editor.document().places().end())
                hit = m_editor.picking().selected_place_by_image();
            if (hit != m_editor.document().places().end())
                m_editor.select_place(hit);
            break;
        }
        case EditorTypes::mask_create: {
            const PlaceIt hit = m_editor.picking().place_under_cursor();
            // The selected place receives the mask and the place pressed on supplies the picture,
            // so both are needed.
            if (m_editor.has_selection() && hit != m_editor.document().places().end())
                make_mask(*m_editor.selected(), *hit);
            break;
        }
        case EditorTypes::texture_corners:
        // A press does nothing in these modes; mask painting, for one, is done by the overlay
        // while a button is held.
        case EditorTypes::mask_paint:
            break;
        }
    }
}

// Replaces the object of the selected place with a mask made from the first presentation of the
// clicked one. All the conditions are checked before the old mask is removed, so an early return
// changes nothing.
void EditorPlaces::make_mask(logic::Place& selected, logic::Place& clicked) {
    const std::string obj_name = clicked.m_obj_creation_data.obj_name.str();
    const logic::ObjsDataManager& objs = m_editor.game().objs_data_manager();
    const boost::shared_ptr<logic::ObjData> data = objs.obj_data(StrDup(obj_name));
    if (!data || data->states.empty())
        return;
    const StrDup presentation_id = data->states.front().presentation_name;
    if (!objs.presentation_exists(presentation_id))
        return;
    const std::string presentation = presentation_id.str();
    core::ObjsDataReader& reader = m_editor.desktop().objs_data_reader();
    const std::string old_name = selected.m_obj_creation_data.obj_name.str();
    // Only a mask is removed; an ordinary object of that name stays in the catalogue. The removal
    // comes before a unique name is asked for the new mask.
    if (reader.mask_data(old_name))
        reader.remove_mask_data(old_name);
    const logic::ObjPlacement* at = current_placement(selected, m_editor.game());
    // Without a current placement the mask is made at the origin.
    const math::Point2<float> position = at ? at->position : math::Point2<float>();
    boost::shared_ptr<Sexy::Image> image;
    math::Point2<float> image_position;
    // Only a drawer of the image kind has a picture to give. Otherwise the image stays null, its
    // position stays zero, and the mask is made from those.
    if (const boost::shared_ptr<PlaceRenderer> renderer =
            m_editor.picking().place_renderer(clicked))
        if (const auto drawer = boost::dynamic_pointer_cast<PresentationDrawerImage>(
                renderer->obj_drawer().current_drawer())) {
            image = drawer->image();
            // The box is taken at the position of the selected place, which is also the position
            // passed to the mask, so the two agree.
            const math::Rect box = drawer->bounding_box(position);
            image_position = math::Point2<float>(box.x0, box.y0);
        }
    const Refs<core::MaskData> mask(
        new core::MaskData(reader.unique_mask_name(presentation), position, image, image_position));
    mask->add_to_reader(reader);
    mask->untrim();
    reader.add_mask_data(mask);
    // The name is the only link from the place to its mask: the overlay looks the mask up by the
    // object name of the selected place.
    selected.m_obj_creation_data.obj_name = StrDup(mask->name());
}

// Saves no document state, so callers that need an undo step must save it first.
EditorPlaces::PlaceIt EditorPlaces::add_place(const logic::Place& place) {
    m_editor.document().places().push_back(place);
    const PlaceIt added = std::prev(m_editor.document().places().end());
    m_editor.lists().update_places_list();
    // The renderer keeps the address it is given, so it gets the stored copy and not the argument,
    // which may be a temporary of the caller.
    m_editor.picking().add_place_renderer(*added);
    return added;
}

std::int32_t EditorPlaces::highest_level_on_plane(std::int32_t plane) const {
    // Starting from 0, an empty plane gives 0 and the first place added to it gets level 1. All
    // possible positions of the places count, not just the current ones, and so do the states of
    // dynamic objects.
    std::int32_t level = 0;
    const logic::LevelMarkingData& marking = m_editor.desktop().game().level_marking_data();
    visit_plane_placements(
        marking.dyn_objs, m_editor.document().places(), plane,
        [&level](const logic::ObjPlacement& p) { max_position_level(p, &level); });
    return level;
}

EditorPlaces::PlaceIt EditorPlaces::add_place_at(const math::Point2<float>& point) {
    m_editor.document().save_state();
    logic::Game& g = m_editor.game();
    boost::shared_ptr<logic::DynamicObj> parent;
    // The first dynamic object found under the mouse becomes the parent. Expired entries and
    // objects of other kinds give null in the cast and are passed over. The search goes by the
    // scene mouse, not by the point passed in.
    for (const boost::weak_ptr<logic::MaterialObj>& weak :
         g.objs_map().find(g, m_editor.desktop().scene_mouse_position()))
        if ((parent = boost::dynamic_pointer_cast<logic::DynamicObj>(weak.lock())))
            break;
    // One above the highest level puts the new place over everything on the plane.
    const logic::ObjPlacement placement(0, m_editor.plane(), point,
                                        highest_level_on_plane(m_editor.plane()) + 1, true);
    const std::int32_t id = g.level_marking_data().next_place_id();
    // With a parent the place also takes its id and number of states; without one it stands alone.
    const logic::Place place =
        parent ? logic::Place(id, parent->id(), parent->states().size(), placement)
               : logic::Place(id, placement);
    const PlaceIt added = add_place(place);
    m_editor.select_place(added);
    return added;
}

void EditorPlaces::delete_selected_place() {
    m_editor.document().save_state();
    if (!m_editor.has_selection())
        return;
    // The order matters: the renderer is detached while the place still exists, then the place is
    // erased, and the selection, whose iterator the erasure has made invalid, is moved to the end
    // before anything else uses it.
    m_editor.picking().forget_place(*m_editor.selected());
    m_editor.document().places().erase(m_editor.selected());
    m_editor.select_place(m_editor.document().places().end());
    m_editor.lists().update_places_list();
    m_editor.dialog_data().notify_changed();
}

// Brings the states of dynamic objects into line with the places they are tied to, taking the
// first presentation of the place's object and the first placement of the place.
void EditorPlaces::update_dyn_obj_states() {
    bool any_changed = false;
    const logic::ObjsDataManager& objs = m_editor.game().objs_data_manager();
    for (logic::DynObjInfo& record : m_editor.game().level_marking_data().dyn_objs) {
        for (logic::DynObjState& state : record.states) {
            // A negative id marks a state that is not tied to a place.
            if (state.place_id < 0)
                continue;
            const logic::Place* place = m_editor.picking().find_place(state.place_id);
            // When the place is gone or has no positions, the state keeps what it had.
            if (!place || place->all_possible_positions().empty())
                continue;
            // Stays empty when the object is unknown or has no presentations, and is then written
            // to the state as empty.
            StrDup presentation;
            if (const auto obj = objs.obj_data(place->m_obj_creation_data.obj_name))
                if (!obj->presentation_names().empty())
                    presentation = obj->presentation_names().front();
            const logic::ObjPlacement& first = place->all_possible_positions().front();
            // Equal values are skipped, so a call that finds nothing new sends no action to the
            // game.
            if (state.presentation_name == presentation && state.placement == first)
                continue;
            state.presentation_name = presentation;
            state.placement = first;
            any_changed = true;
        }
    }
    // One action covers the whole walk, however many states have changed.
    if (any_changed)
        m_editor.desktop().send_game_action(logic::GamePacketType::editor_reapply_dyn_obj_marking);
}

void EditorPlaces::copy_quad() {
    // Without a selected placement the clipboard keeps the quad copied before.
    if (const logic::ObjPlacement* p = m_editor.selected_placement())
        m_quad_clipboard = p->drawing_params;
}

void EditorPlaces::paste_quad() {
    m_editor.document().save_state();
    logic::ObjPlacement* p = m_editor.selected_placement();
    if (!p || !m_quad_clipboard)
        return;
    // Only the drawing parameters are pasted; the position, plane and level of the placement stay.
    // The clipboard is kept, so one quad can be pasted into several places.
    p->drawing_params = *m_quad_clipboard;
    m_editor.reselect_place();
}

void EditorPlaces::set_everpresent_all(bool value) {
    m_editor.document().save_state();
    for (logic::Place& place : m_editor.document().places())
        place.obj_everpresent = value;
    // Selects the same place again, now that its flag may have changed.
    m_editor.select_place(m_editor.selected());
}

void EditorPlaces::set_place_object_from_list() {
    m_editor.document().save_state();
    const std::int32_t index = m_editor.dialog_data().object_index;
    // The negative check has to come first: converted to an unsigned size, -1 would become a huge
    // number. The index is that of the dialog's list, which may be empty.
    if (index < 0 || std::size_t(index) >= m_editor.dialog_data().objects.size())
        return;
    const std::string name = list_name(m_editor.dialog_data().objects[std::size_t(index)].second);
    if (!m_editor.has_selection())
        return;
    math::Point2<float> size, offset;
    // The quad is fitted to the new object's picture. When no image size is known for the name,
    // the old quad stays and only the name changes.
    if (m_editor.lists().object_image_size(name, size, offset))
        if (logic::ObjPlacement* p = m_editor.selected_placement())
            fit_to_image_box(p->drawing_params, size, offset);
    m_editor.selected()->m_obj_creation_data.obj_name = StrDup(name);
    // The list and the dialog are refreshed only when someone listens for changes.
    if (m_editor.dialog_data().callbacks.changed) {
        m_editor.lists().update_places_list();
        m_editor.dialog_data().notify_changed();
    }
}

void EditorPlaces::set_place_shadow_from_list() {
    m_editor.document().save_state();
    const std::int32_t index = m_editor.dialog_data().shadow_index;
    if (index < 0 || std::size_t(index) >= m_editor.dialog_data().shadows.size())
        return;
    // Only the shadow's name is set here; the shift and the shadow's quad stay as they were,
    // unlike in add_shadow_from_image, which sets all three.
    if (m_editor.has_selection())
        m_editor.selected()->m_obj_creation_data.place_presentation_name =
            StrDup(list_name(m_editor.dialog_data().shadows[std::size_t(index)]));
}

void EditorPlaces::select_place_by_id() {
    PlaceIt it = m_editor.document().places().begin();
    while (it != m_editor.document().places().end() &&
           it->place_id != m_editor.dialog_data().place_id)
        ++it;
    // An unknown id leaves the iterator at the end, and selecting the end clears the selection, as
    // it does after a deletion.
    m_editor.select_place(it);
}

} // namespace tarvo::game::gui
