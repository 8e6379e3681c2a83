// The place renderers of edit mode, the screen boxes they give and the picks by distance and by
// picture.
#include "editor/EditorPicking.h"

#include "editor/EditorInterface.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/tasks/PlaceRenderer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "base/error/Exception.h"
#include "editor/MoveablePoint.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/level/Place.h"
#include "logic/level/Plane.h"
#include "logic/scene/DynamicObj.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

// Left squared to save the root; the limits it is compared with must be squared as well.
float dist_sq(const P& a, const P& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// The mouse in the coordinates of plane `plane` of window 0; false outside window 0.
bool mouse_on_plane(const logic::Game& game, const P& mouse, std::int32_t plane, P& out) {
    // On false, out is left as it was, so the result must be checked before the point is used.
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

// The renderers are all registered first, then the desktop is updated once for the lot.
void EditorPicking::create_place_renderers() {
    for (logic::Place& place : m_editor.document().places())
        add_place_renderer(place);
    m_editor.desktop().update_renderers(0);
}

// Both the renderer and the map key hold the address of the place, so it must be the one stored in
// the document, and forget_place must run before that place is erased.
void EditorPicking::add_place_renderer(logic::Place& place) {
    auto renderer = boost::make_shared<PlaceRenderer>(&m_editor.desktop(), &place);
    // The queries read the editor's state whenever they are called, so a change of selection needs
    // no word to the renderers. They capture this object, which must outlive their use.
    renderer->set_show_all_query([this] { return m_editor.show_all(); });
    renderer->set_selection_query([this]() -> const logic::Place* {
        return m_editor.has_selection() ? &*m_editor.selected() : nullptr;
    });
    m_editor.desktop().add_renderer(renderer);
    // The map holds a weak pointer and does not keep the renderer alive, hence the lock and the
    // check wherever an entry is used.
    m_renderers[&place] = renderer;
}

void EditorPicking::drop_place_renderers() {
    // A renderer that has already expired has nothing left to detach; its entry goes with the
    // others.
    for (auto& entry : m_renderers)
        if (const auto renderer = entry.second.lock())
            renderer->detach();
    m_renderers.clear();
}

void EditorPicking::forget_place(const logic::Place& place) {
    const auto renderer = m_renderers.find(&place);
    if (renderer != m_renderers.end()) {
        if (const boost::shared_ptr<PlaceRenderer> live = renderer->second.lock())
            live->detach();
        m_renderers.erase(renderer);
    }
    // Both tables go by address. A later place stored at the same address would otherwise pass for
    // one whose parent was already checked.
    m_parent_checked.erase(&place);
}

void EditorPicking::clear_place_drawers() {
    for (const auto& entry : m_renderers)
        if (const boost::shared_ptr<PlaceRenderer> renderer = entry.second.lock())
            renderer->obj_drawer().clear();
}

// Null both for a place that was not registered and for one whose renderer has expired.
boost::shared_ptr<PlaceRenderer> EditorPicking::place_renderer(const logic::Place& place) const {
    const auto found = m_renderers.find(&place);
    return found == m_renderers.end() ? boost::shared_ptr<PlaceRenderer>() : found->second.lock();
}

// The pointer does not keep the renderer alive, so it is for immediate use and should not be
// stored.
ObjDrawer* EditorPicking::place_drawer(const logic::Place& place) const {
    const auto renderer = place_renderer(place);
    return renderer ? &renderer->obj_drawer() : nullptr;
}

ObjDrawer* EditorPicking::obj_drawer(const logic::MaterialObj* obj) const {
    if (!obj)
        return nullptr;
    // A null object, an object without a renderer and a renderer of another type all come out as
    // null.
    const auto renderer =
        boost::dynamic_pointer_cast<ObjRenderer>(m_editor.desktop().renderer_of(obj));
    return renderer ? &renderer->obj_drawer() : nullptr;
}

// The default box is returned when there is no drawer or it has no presentation yet.
EditorPicking::Box EditorPicking::drawer_box(ObjDrawer* drawer) const {
    if (!drawer || !drawer->has_presentation())
        return {};
    const math::Rect r = drawer->visible_box();
    return {r.x0, r.y0, r.x1, r.y1};
}

EditorPicking::Box EditorPicking::place_box(const logic::Place* place) const {
    if (!place)
        return {};
    const logic::LevelMarkingData& marking = m_editor.desktop().game().level_marking_data();
    // A place that stands for a state of a dynamic object is shown by the object's own renderer,
    // and only while the object is in that state. For a place of state 2 the box is empty as long
    // as the object is in state 1.
    if (marking.is_place_of_dyn_obj(place->place_id)) {
        const auto owner = marking.dyn_obj_by_place(place->place_id);
        const auto obj = m_editor.desktop().game().dyn_obj(owner.first);
        if (!obj || obj->state() != owner.second)
            return {};
        return drawer_box(obj_drawer(obj.get()));
    }
    return drawer_box(place_drawer(*place));
}

logic::Place* EditorPicking::find_place(std::int32_t id) {
    const PlaceIt it = find_place_position(id);
    return it == m_editor.document().places().end() ? nullptr : &*it;
}

EditorPicking::PlaceIt EditorPicking::find_place_position(std::int32_t id) {
    // A linear search that gives the first match, or the end of the places when the id is unknown.
    return std::find_if(m_editor.document().places().begin(), m_editor.document().places().end(),
                        [id](const logic::Place& p) { return p.place_id == id; });
}

// Picks by the distance to the markers on the edited plane: first the selected place, then the
// nearest one.
EditorPicking::PlaceIt EditorPicking::place_under_cursor() {
    const PlaceIt none = m_editor.document().places().end();
    P point;
    // Placements are stored in plane coordinates, so the mouse is converted before distances are
    // taken.
    if (!mouse_on_plane(m_editor.game(), m_editor.desktop().scene_mouse_position(),
                        m_editor.plane(), point))
        return none;
    const float radius = m_editor.place_radius();
    if (m_editor.has_selection()) {
        const logic::ObjPlacement at = current_position_checked(*m_editor.selected());
        // The selected place wins inside its radius even when another is nearer: with a radius of
        // 10, a selected place 8 away is taken over one 3 away. This keeps the selection steady
        // among crowded markers.
        if (at.plane_index == m_editor.plane() && dist_sq(at.position, point) <= radius * radius)
            return m_editor.selected();
    }
    // Small markers stay easy to hit: a radius of 4 is widened to 6 here, while the test of the
    // selected place above keeps to 4.
    const float pick = std::max(6.0f, radius);
    PlaceIt best = none;
    float best_distance = std::numeric_limits<float>::infinity();
    for (PlaceIt it = m_editor.document().places().begin(); it != none; ++it) {
        const logic::ObjPlacement at = current_position_checked(*it);
        if (at.plane_index != m_editor.plane())
            continue;
        const float d = dist_sq(at.position, point);
        // The strict comparison keeps the earlier of two places at equal distance.
        if (d <= pick * pick && d < best_distance) {
            best = it;
            best_distance = d;
        }
    }
    return best;
}

// Finds the place with the highest level among those on the edited plane whose picture lies under
// the mouse; the end of the places when there is none.
EditorPicking::PlaceIt EditorPicking::selected_place_by_image() {
    const PlaceIt none = m_editor.document().places().end();
    PlaceIt result = none;
    const P mouse = m_editor.desktop().scene_mouse_position();
    if (m_editor.game().window_index_at(mouse) != 0)
        return none;
    for (PlaceIt it = m_editor.document().places().begin(); it != none; ++it) {
        // A place that could not replace the present result is passed over before the costlier
        // picture test. At equal levels the earlier place stays.
        if (result != none && result->current_position(m_editor.game()).level >=
                                  it->current_position(m_editor.game()).level)
            continue;
        if (current_position_checked(*it).plane_index != m_editor.plane())
            continue;
        const auto found = m_renderers.find(&*it);
        // Here a missing or expired renderer is an error and throws, while place_renderer answers
        // null. Every place on the edited plane that gets this far must therefore have a live
        // renderer.
        if (found == m_renderers.end())
            throw_runtime_error(editor_source(__LINE__), "Could not find renderer for place");
        const auto renderer = found->second.lock();
        if (!renderer)
            throw_runtime_error(editor_source(__LINE__), "PlaceRenderer expired");
        // A picture that would not be drawn cannot be picked. The hit test takes the mouse in
        // scene coordinates, not in those of the plane.
        if (renderer->would_draw() && renderer->obj_drawer().hit_test(mouse))
            result = it;
    }
    return result;
}

// The first call for a place takes the variant that may ask, later ones the plain position, until
// the check is cleared or the place forgotten. The place enters the set before the question, so a
// call made while it is open does not ask again.
logic::ObjPlacement EditorPicking::current_position_checked(logic::Place& place) {
    // The question about a missing parent is asked once per place each time edit mode starts.
    if (m_parent_checked.insert(&place).second)
        return place.current_position_in_editor(m_editor.game());
    return place.current_position(m_editor.game());
}

} // namespace tarvo::game::gui
