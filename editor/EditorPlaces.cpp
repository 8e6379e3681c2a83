#include "Gui/game/GameDesktop.h"
#include "Gui/scene/ObjDrawer.h"
#include "Gui/scene/PlaceRenderer.h"
#include "Gui/scene/PresentationDrawerImage.h"
#include "editor/EditorInterface.h"
#include "editor/EditorPlacementTools.h"
#include "editor/MoveablePoint.h"
#include "logic/game/Game.h"
#include "logic/objects/MaskData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/ObjsMap.h"
#include "platform/sexy/widget/WidgetManager.h"

#include <iterator>

namespace tarvo::game::gui {

namespace {

const char* const empty_entry = "<empty>";

std::string list_name(const std::string& entry) {
    return entry == empty_entry ? std::string() : entry;
}

} // namespace

void EditorInterface::on_scene_press() {
    const math::Point2<float> mouse = m_desktop.scene_mouse_position();
    logic::Game& g = game();
    if (g.window_index_at(mouse) == 0) {
        switch (m_mode) {
        case places: {
            const PlaceIt hit = place_under_cursor();
            if (hit != m_document.places().end()) {
                select_place(hit);
                break;
            }
            add_place_at(screen_to_plane(g, 0, m_plane, mouse));
            break;
        }
        case place_images: {
            PlaceIt hit = place_under_cursor();
            if (hit == m_document.places().end())
                hit = selected_place_by_image();
            if (hit != m_document.places().end())
                select_place(hit);
            break;
        }
        case mask_create: {
            const PlaceIt hit = place_under_cursor();
            if (has_selection() && hit != m_document.places().end())
                make_mask(*m_selected, *hit);
            break;
        }
        case texture_corners:
        case mask_paint:
            break;
        }
    }
    // The editor's keys work again once no widget holds the focus.
    Sexy::WidgetManager* widgets = impl()->mWidgetManager;
    if (!widgets)
        widgets = m_desktop.impl()->mWidgetManager;
    if (widgets)
        widgets->SetFocus(nullptr);
}

void EditorInterface::make_mask(logic::Place& selected, logic::Place& clicked) {
    const std::string obj_name = clicked.m_obj_creation_data.obj_name.str();
    const logic::ObjsDataManager& objs = game().objs_data_manager();
    const boost::shared_ptr<logic::ObjData> data = objs.obj_data(StrDup(obj_name));
    if (!data || data->states.empty())
        return;
    const StrDup presentation_id = data->states.front().presentation_name;
    if (!objs.presentation_exists(presentation_id))
        return;
    const std::string presentation = presentation_id.str();
    core::ObjsDataReader& reader = m_desktop.objs_data_reader();
    const std::string old_name = selected.m_obj_creation_data.obj_name.str();
    if (reader.mask_data(old_name))
        reader.remove_mask_data(old_name);
    const logic::ObjPlacement* at = current_placement(selected, game());
    const math::Point2<float> position = at ? at->position : math::Point2<float>();
    boost::shared_ptr<Sexy::Image> image;
    math::Point2<float> image_position;
    if (const boost::shared_ptr<PlaceRenderer> renderer = place_renderer(clicked))
        if (const auto drawer = boost::dynamic_pointer_cast<PresentationDrawerImage>(
                renderer->obj_drawer().current_drawer())) {
            image = drawer->image();
            const math::Rect box = drawer->bounding_box(position);
            image_position = math::Point2<float>(box.x0, box.y0);
        }
    const Refs<core::MaskData> mask(
        new core::MaskData(reader.unique_mask_name(presentation), position, image, image_position));
    mask->add_to_reader(reader);
    mask->untrim();
    reader.add_mask_data(mask);
    selected.m_obj_creation_data.obj_name = StrDup(mask->name());
}

EditorInterface::PlaceIt EditorInterface::add_place(const logic::Place& place) {
    m_document.places().push_back(place);
    const PlaceIt added = std::prev(m_document.places().end());
    update_places_list();
    add_place_renderer(*added);
    return added;
}

std::int32_t EditorInterface::highest_level_on_plane(std::int32_t plane) const {
    std::int32_t level = 0;
    const logic::LevelMarkingData& marking = m_desktop.game().level_marking_data();
    visit_plane_placements(
        marking.dyn_objs, m_document.places(), plane,
        [&level](const logic::ObjPlacement& p) { max_position_level(p, &level); });
    return level;
}

EditorInterface::PlaceIt EditorInterface::add_place_at(const math::Point2<float>& point) {
    m_document.save_state();
    logic::Game& g = game();
    boost::shared_ptr<logic::DynamicObj> parent;
    for (const boost::weak_ptr<logic::MaterialObj>& weak :
         g.objs_map().find(g, m_desktop.scene_mouse_position()))
        if ((parent = boost::dynamic_pointer_cast<logic::DynamicObj>(weak.lock())))
            break;
    const logic::ObjPlacement placement(0, m_plane, point, highest_level_on_plane(m_plane) + 1,
                                        true);
    const std::int32_t id = g.level_marking_data().next_place_id();
    const logic::Place place =
        parent ? logic::Place(id, parent->id(), parent->states().size(), placement)
               : logic::Place(id, placement);
    const PlaceIt added = add_place(place);
    select_place(added);
    return added;
}

void EditorInterface::delete_selected_place() {
    m_document.save_state();
    if (!has_selection())
        return;
    const auto renderer = m_renderers.find(&*m_selected);
    if (renderer != m_renderers.end()) {
        if (const boost::shared_ptr<PlaceRenderer> live = renderer->second.lock())
            live->detach();
        m_renderers.erase(renderer);
    }
    m_parent_checked.erase(&*m_selected);
    m_document.places().erase(m_selected);
    select_place(m_document.places().end());
    update_places_list();
    m_dialog_data.notify_changed();
}

void EditorInterface::copy_quad() {
    if (const logic::ObjPlacement* p = selected_placement())
        m_quad_clipboard = p->drawing_params;
}

void EditorInterface::paste_quad() {
    m_document.save_state();
    logic::ObjPlacement* p = selected_placement();
    if (!p || !m_quad_clipboard)
        return;
    p->drawing_params = *m_quad_clipboard;
    reselect_place();
}

void EditorInterface::set_everpresent_all(bool value) {
    m_document.save_state();
    for (logic::Place& place : m_document.places())
        place.obj_everpresent = value;
    select_place(m_selected);
}

void EditorInterface::set_place_object_from_list() {
    m_document.save_state();
    const std::int32_t index = m_dialog_data.object_index;
    if (index < 0 || std::size_t(index) >= m_dialog_data.objects.size())
        return;
    const std::string name = list_name(m_dialog_data.objects[std::size_t(index)].second);
    if (!has_selection())
        return;
    math::Point2<float> size, offset;
    if (object_image_size(name, size, offset))
        if (logic::ObjPlacement* p = selected_placement())
            fit_to_image_box(p->drawing_params, size, offset);
    m_selected->m_obj_creation_data.obj_name = StrDup(name);
    if (m_dialog_data.callbacks.changed) {
        update_places_list();
        m_dialog_data.notify_changed();
    }
}

void EditorInterface::set_place_shadow_from_list() {
    m_document.save_state();
    const std::int32_t index = m_dialog_data.shadow_index;
    if (index < 0 || std::size_t(index) >= m_dialog_data.shadows.size())
        return;
    if (has_selection())
        m_selected->m_obj_creation_data.place_presentation_name =
            StrDup(list_name(m_dialog_data.shadows[std::size_t(index)]));
}

void EditorInterface::select_place_by_id() {
    PlaceIt it = m_document.places().begin();
    while (it != m_document.places().end() && it->place_id != m_dialog_data.place_id)
        ++it;
    select_place(it);
}

} // namespace tarvo::game::gui
