// The place renderers of edit mode, the screen boxes they give, the picks by distance and by
// picture, the right-button drags' start and end, the mode switch and the mask brush.
#include "editor/EditorInterface.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/ObjDrawer.h"
#include "Gui/scene/ObjRenderer.h"
#include "Gui/scene/PlaceRenderer.h"
#include "Gui/scene/PresentationDrawerCompound.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "editor/MoveablePoint.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Place.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/DynamicObj.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

float dist_sq(const P& a, const P& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The mouse in the coordinates of plane `plane` of window 0; false outside window 0.
bool mouse_on_plane(const logic::Game& game, const P& mouse, std::int32_t plane, P& out) {
    if (game.window_index_at(mouse) != 0)
        return false;
    out = screen_to_plane(game, 0, plane, mouse);
    return true;
}

// The reports of a broken invariant carry the editor's source name.
SourceLocation editor_source(std::int32_t line) {
    return SourceLocation{"gui/EditorInterface", line, "selected_place_by_image"};
}

} // namespace

void EditorInterface::on_select_release() {
    m_left_down = false;
    drop_handle();
}

void EditorInterface::on_context_press() {
    m_right_down = true;
    m_dragging_shadow = false;
    m_dragging_part = false;
    if (game().edit_mode() != 1 || !has_selection())
        return;
    logic::Place& place = *m_selected;
    const P mouse = m_desktop.scene_mouse_position();
    const boost::shared_ptr<PlaceRenderer> renderer = place_renderer(place);
    // A press on a part of the place's compound drags that part.
    if (renderer && drawer_box(&renderer->obj_drawer()).contains(mouse)) {
        ObjDrawer& drawer = renderer->obj_drawer();
        if (const auto compound =
                boost::dynamic_pointer_cast<PresentationDrawerCompound>(drawer.current_drawer())) {
            const P at = drawer.position();
            compound->select_part_at(P(mouse.x - at.x, mouse.y - at.y));
            if (CompoundOutPartDrawer* part = compound->current_part()) {
                m_document.save_state();
                m_dragging_part = true;
                const P top_left = part->image_position(at);
                m_drag_offset = P(top_left.x - mouse.x, top_left.y - mouse.y);
            }
        }
    }
    const StrDup& shadow_name = place.m_obj_creation_data.place_presentation_name;
    const auto shadow = shadow_name.empty() ? boost::shared_ptr<logic::ShadowData>()
                                            : game().objs_data_manager().shadow_data(shadow_name);
    if (!shadow || !renderer || !renderer->obj_drawer().has_shadow_image())
        return;
    m_document.save_state();
    const logic::ObjPlacement* at = current_placement(place, game());
    if (!at)
        return;
    const P screen = placement_to_screen(game(), *at);
    const math::Vector2<float>& offset = place.m_obj_creation_data.place_presentation_shift;
    const auto& image = renderer->obj_drawer().shadow_image();
    const float left = screen.x + offset.x - shadow->junction_point.x;
    const float top = screen.y + offset.y - shadow->junction_point.y;
    const Box box{left, top, left + float(image->GetWidth()), top + float(image->GetHeight())};
    if (!box.contains(mouse))
        return;
    m_dragging_shadow = true;
    m_drag_start_shadow = P{offset.x, offset.y};
    m_drag_start_mouse = mouse;
}

void EditorInterface::on_context_release() {
    m_right_down = false;
    m_dragging_shadow = false;
    m_dragging_part = false;
}

void EditorInterface::create_place_renderers() {
    for (logic::Place& place : m_document.places())
        add_place_renderer(place);
    m_desktop.update_renderers(0);
}

void EditorInterface::add_place_renderer(logic::Place& place) {
    auto renderer = boost::make_shared<PlaceRenderer>(&m_desktop, &place);
    renderer->set_show_all_query([this] { return m_show_all; });
    renderer->set_selection_query(
        [this]() -> const logic::Place* { return has_selection() ? &*m_selected : nullptr; });
    m_desktop.add_renderer(renderer);
    m_renderers[&place] = renderer;
}

void EditorInterface::drop_place_renderers() {
    for (auto& entry : m_renderers)
        if (const auto renderer = entry.second.lock())
            renderer->detach();
    m_renderers.clear();
}

void EditorInterface::deselect_all() {
    m_selected = m_document.places().end();
    drop_place_renderers();
}

boost::shared_ptr<PlaceRenderer> EditorInterface::place_renderer(const logic::Place& place) const {
    const auto found = m_renderers.find(&place);
    return found == m_renderers.end() ? boost::shared_ptr<PlaceRenderer>() : found->second.lock();
}

ObjDrawer* EditorInterface::place_drawer(const logic::Place& place) const {
    const auto renderer = place_renderer(place);
    return renderer ? &renderer->obj_drawer() : nullptr;
}

ObjDrawer* EditorInterface::obj_drawer(const logic::MaterialObj* obj) const {
    if (!obj)
        return nullptr;
    const auto renderer = boost::dynamic_pointer_cast<ObjRenderer>(m_desktop.renderer_of(obj));
    return renderer ? &renderer->obj_drawer() : nullptr;
}

EditorInterface::Box EditorInterface::drawer_box(ObjDrawer* drawer) const {
    if (!drawer || !drawer->has_presentation())
        return {};
    const math::Rect r = drawer->visible_box();
    return {r.x0, r.y0, r.x1, r.y1};
}

EditorInterface::Box EditorInterface::place_box(const logic::Place* place) const {
    if (!place)
        return {};
    const logic::LevelMarkingData& marking = m_desktop.game().level_marking_data();
    if (marking.is_place_of_dyn_obj(place->place_id)) {
        const auto owner = marking.dyn_obj_by_place(place->place_id);
        const auto obj = m_desktop.game().dyn_obj(owner.first);
        if (!obj || obj->state() != owner.second)
            return {};
        return drawer_box(obj_drawer(obj.get()));
    }
    return drawer_box(place_drawer(*place));
}

logic::Place* EditorInterface::find_place(std::int32_t id) {
    const PlaceIt it = find_place_position(id);
    return it == m_document.places().end() ? nullptr : &*it;
}

EditorInterface::PlaceIt EditorInterface::find_place_position(std::int32_t id) {
    return std::find_if(m_document.places().begin(), m_document.places().end(),
                        [id](const logic::Place& p) { return p.place_id == id; });
}

EditorInterface::PlaceIt EditorInterface::place_under_cursor() {
    const PlaceIt none = m_document.places().end();
    P point;
    if (!mouse_on_plane(game(), m_desktop.scene_mouse_position(), m_plane, point))
        return none;
    const float radius = place_radius();
    if (has_selection()) {
        const logic::ObjPlacement at = current_position_checked(*m_selected);
        if (at.plane_index == m_plane && dist_sq(at.position, point) <= radius * radius)
            return m_selected;
    }
    const float pick = std::max(6.0f, radius);
    PlaceIt best = none;
    float best_distance = std::numeric_limits<float>::infinity();
    for (PlaceIt it = m_document.places().begin(); it != none; ++it) {
        const logic::ObjPlacement at = current_position_checked(*it);
        if (at.plane_index != m_plane)
            continue;
        const float d = dist_sq(at.position, point);
        if (d <= pick * pick && d < best_distance) {
            best = it;
            best_distance = d;
        }
    }
    return best;
}

EditorInterface::PlaceIt EditorInterface::selected_place_by_image() {
    const PlaceIt none = m_document.places().end();
    PlaceIt result = none;
    const P mouse = m_desktop.scene_mouse_position();
    if (game().window_index_at(mouse) != 0)
        return none;
    for (PlaceIt it = m_document.places().begin(); it != none; ++it) {
        if (result != none &&
            result->current_position(game()).level >= it->current_position(game()).level)
            continue;
        if (current_position_checked(*it).plane_index != m_plane)
            continue;
        const auto found = m_renderers.find(&*it);
        if (found == m_renderers.end())
            throw_runtime_error(editor_source(__LINE__), "Could not find renderer for place");
        const auto renderer = found->second.lock();
        if (!renderer)
            throw_runtime_error(editor_source(__LINE__), "PlaceRenderer expired");
        if (renderer->would_draw() && renderer->obj_drawer().hit_test(mouse))
            result = it;
    }
    return result;
}

void EditorInterface::set_obj_edit_mode(ObjEditMode mode) {
    if (mode == m_mode)
        return;
    drop_handle();
    m_mode = mode;
}

void EditorInterface::set_show_all(bool show) {
    m_show_all = show;
}

boost::shared_ptr<const lib::BrushMask> EditorInterface::brush_mask() const {
    const float size = m_dialog_data.brush_size;
    return lib::create_brush_mask(BrushParams(size, 255.0f, size * 0.5f));
}

void EditorInterface::draw_brush(Sexy::Graphics& g) {
    const P mouse = m_desktop.scene_mouse_position();
    const int x = int(mouse.x), y = int(mouse.y);
    const auto brush = brush_mask();
    for (const lib::BrushMaskPoint& point : *brush) {
        g.SetColor(Sexy::Color(255, 255, 255, point.alpha));
        g.FillRect(x + point.offset.x, y + point.offset.y, 1, 1);
    }
}

logic::ObjPlacement EditorInterface::current_position_checked(logic::Place& place) {
    // The question about a missing parent is asked once per place each time edit mode starts.
    if (m_parent_checked.insert(&place).second)
        return place.current_position_in_editor(game());
    return place.current_position(game());
}

} // namespace tarvo::game::gui
