// The point handles, the left press that picks one and the right-button drags.
#include "editor/EditorHandles.h"

#include "editor/EditorInterface.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/presentation/PresentationDrawerCompound.h"
#include "Gui/scene/tasks/PlaceRenderer.h"
#include "Gui/screens/GameGuiFunctions.h"
#include "editor/MoveablePoint.h"
#include "logic/game/Game.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/DynamicObj.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace tarvo::game::gui {

namespace {

using P = math::Point2<float>;

P minus(const P& a, const P& b) {
    return {a.x - b.x, a.y - b.y};
}
P plus(const P& a, const P& b) {
    return {a.x + b.x, a.y + b.y};
}
// Squared, so callers compare against a squared radius and no root is taken.
float dist_sq(const P& a, const P& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}
// The unit vector from a to b; (0, 0) when they meet.
P unit(const P& from, const P& to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    return len > 0 ? P{dx / len, dy / len} : P{};
}
// With u of unit length this is the signed distance d covers along u. When unit() returned (0, 0)
// for two corners that meet, the result is 0 and the quad stays as it is.
float dot(const math::Vector2<float>& d, const P& u) {
    return d.x * u.x + d.y * u.y;
}
// The corners each edge of the quad moves, as the quad's edge operation orders them: the first
// moves along the direction from the second to it.
constexpr int edge_ends[4][2] = {{1, 0}, {1, 2}, {2, 3}, {0, 3}};

// The order of a and b does not matter: (0, 1) and (1, 0) both give edge 0. Opposite corners such
// as 0 and 2 share no edge and give -1.
int edge_joining(int a, int b) {
    for (int e = 0; e < 4; ++e)
        if ((edge_ends[e][0] == a && edge_ends[e][1] == b) ||
            (edge_ends[e][0] == b && edge_ends[e][1] == a))
            return e;
    return -1;
}

// Indices 0 to 3 are the corners, 4 to 7 the middles of edges 0 to 3. The modulo closes the ring:
// index 7 lies between corners 3 and 0, which matches the last row of edge_ends.
P handle_point(const logic::ObjDrawingParams& quad, unsigned index) {
    if (index < 4)
        return quad.corner(int(index));
    const P& a = quad.corner(int(index - 4));
    const P& b = quad.corner(int((index - 3) % 4));
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
}

} // namespace

// The result points into the place's own list, so writing through it changes the place. It is null
// only when the list is empty, and it is looked up anew at each use because the parent's state may
// have changed since.
logic::ObjPlacement* current_placement(logic::Place& place, const logic::Game& game) {
    logic::ObjPlacements& positions = place.all_possible_positions();
    if (positions.empty())
        return nullptr;
    // The parent's state is the index of the placement: state 1 picks the second one. No parent
    // id, no such object or a state past the end of the list all fall back to the first placement.
    const std::string& parent_id = place.m_obj_creation_data.parent_id;
    if (!parent_id.empty())
        if (const auto parent = game.dyn_obj(parent_id))
            if (parent->state() < positions.size())
                return &positions[parent->state()];
    return &positions.front();
}

// The screen position of the plane's origin is the plane's shift, so subtracting it undoes
// scene_to_screen. This holds only while that mapping shifts points without scaling them.
P screen_to_plane(const logic::Game& game, int window_index, int plane_index, const P& screen) {
    return minus(screen, scene_to_screen(game, window_index, plane_index, P{}));
}

// Passes on both the absolute target and the step since the last call; the place handle uses the
// first, the corner handle the second. The last point is updated after the move because the step
// is measured from it.
void MoveablePoint::drag_to(const math::Point2<float>& point) {
    move(minus(point, m_grab_offset),
         math::Vector2<float>(point.x - m_last_point.x, point.y - m_last_point.y));
    m_last_point = point;
}

MoveablePoint_Place::MoveablePoint_Place(logic::Game& game, logic::Place& place,
                                         const math::Point2<float>& mouse)
    : MoveablePoint(game, place) {
    const logic::ObjPlacement* at = current_placement(place, game);
    // Keeps the place from jumping under the pointer. A place shown at (200, 100) and pressed at
    // (204, 103) stores (4, 3), so a pointer at (214, 103) gives the target (210, 100).
    m_grab_offset = at ? minus(mouse, placement_to_screen(game, *at)) : P{};
    m_last_point = mouse;
}

void MoveablePoint_Place::move(const math::Point2<float>& target, const math::Vector2<float>&) {
    logic::ObjPlacement* at = current_placement(m_place, m_game);
    if (!at)
        return;
    // The target is in screen coordinates while the placement is stored in those of its plane, so
    // it is converted with the placement's own window and plane.
    at->position = screen_to_plane(m_game, at->window_index, at->plane_index, target);
}

MoveablePoint_TextureCorner::MoveablePoint_TextureCorner(logic::Game& game, logic::Place& place,
                                                         unsigned index,
                                                         const math::Point2<float>& mouse,
                                                         const math::Point2<float>& quad_offset)
    : MoveablePoint(game, place), m_index(index) {
    if (const logic::ObjPlacement* at = current_placement(place, game)) {
        // The quad's corners are relative to this point, which must be computed as on_select_press
        // does it, or the handle tested there and the one held here would differ.
        const P base = minus(placement_to_screen(game, *at), quad_offset);
        m_grab_offset = minus(mouse, plus(base, handle_point(at->drawing_params, index)));
    }
    m_last_point = mouse;
}

// Works from the step alone, so each call changes the quad relative to the shape it has by then.
void MoveablePoint_TextureCorner::move(const math::Point2<float>&, const math::Vector2<float>& d) {
    logic::ObjPlacement* at = current_placement(m_place, m_game);
    if (!at)
        return;
    logic::ObjDrawingParams& quad = at->drawing_params;
    if (m_index >= 4) {
        const int e = int(m_index - 4);
        // Only the part of the step along the edge counts; pointer movement across it does
        // nothing. For handle 4 the direction runs from corner 0 to corner 1.
        const P r = unit(quad.corner(edge_ends[e][1]), quad.corner(edge_ends[e][0]));
        quad.slide_edge(e, dot(d, r));
        return;
    }
    const int i = int(m_index);
    // The two neighbours of the corner around the ring; corner 0 has 3 and 1.
    const int prev = (i + 3) % 4, next = (i + 1) % 4;
    if (m_locked_edge == -1) {
        const float a = std::fabs(dot(d, unit(quad.corner(prev), quad.corner(i))));
        const float b = std::fabs(dot(d, unit(quad.corner(next), quad.corner(i))));
        // About a pixel along one of the two edges chooses the edge to slide along.
        if (a * a < 0.97f && b * b < 0.97f)
            return;
        // Holds the neighbouring corner's index, not an edge number. The larger movement wins and
        // a tie goes to next: 3 pixels along the edge to next and 1 along the other lock next.
        // Later steps skip this choice, so the corner keeps to one edge during the drag.
        m_locked_edge = b >= a ? next : prev;
    }
    const int e = edge_joining(i, m_locked_edge);
    if (e < 0)
        return;
    // Positive when the corner moves away from the locked neighbour. For corner 0 locked to 1,
    // edge 0 lists corner 0 second, so its direction points towards the neighbour and 4 pixels
    // outwards are passed as -4.
    const float s = dot(d, unit(quad.corner(m_locked_edge), quad.corner(i)));
    // The edge's first corner moves along the direction towards it, the second against it.
    if (edge_ends[e][0] == i)
        quad.move_edge_corners(e, s, 0);
    else
        quad.move_edge_corners(e, 0, -s);
}

void EditorHandles::on_select_press() {
    m_left_down = true;
    if (m_editor.game().edit_mode() != 1 || !m_editor.has_selection())
        return;
    // Saved before a handle exists, so the saved state precedes whatever the drag changes. This
    // also happens for a press that then picks no handle.
    m_editor.document().save_state();
    logic::Place& place = *m_editor.selected();
    const P mouse = m_editor.desktop().scene_mouse_position();
    const logic::ObjPlacement* at = current_placement(place, m_editor.game());
    if (!at)
        return;
    const P p = placement_to_screen(m_editor.game(), *at);
    if (m_editor.mode() == EditorTypes::texture_corners) {
        const P o = quad_offset(place);
        const P base = minus(p, o);
        for (unsigned i = 0; i < 8; ++i) {
            // Corner 0, edge 0, corner 1, edge 1 and so on.
            const unsigned index = i % 2 == 0 ? i / 2 : i / 2 + 4;
            // Within 5 pixels, compared as squares. The first match wins, so where handles overlap
            // a corner is taken before the edge that follows it in the loop.
            if (dist_sq(mouse, plus(base, handle_point(at->drawing_params, index))) < 25) {
                m_handle = boost::make_shared<MoveablePoint_TextureCorner>(m_editor.game(), place,
                                                                           index, mouse, o);
                return;
            }
        }
    }
    if (m_editor.mode() == EditorTypes::mask_paint || m_editor.mode() == EditorTypes::mask_create)
        return;
    // With place_images a press at any distance takes hold of the place. In the other modes left
    // here, including texture_corners when no quad handle was hit, it must fall inside the place's
    // circle, which is never smaller than 6 pixels so that a tiny place can still be grabbed.
    if (m_editor.mode() != EditorTypes::place_images) {
        const float r = std::max(6.0f, m_editor.place_radius());
        if (dist_sq(mouse, p) > r * r)
            return;
    }
    m_handle = boost::make_shared<MoveablePoint_Place>(m_editor.game(), place, mouse);
}

void EditorHandles::on_select_release() {
    m_left_down = false;
    drop_handle();
}

void EditorHandles::on_context_press() {
    m_right_down = true;
    // Cleared before the early returns, so a press that finds nothing leaves no earlier drag
    // running.
    m_dragging_shadow = false;
    m_dragging_part = false;
    if (m_editor.game().edit_mode() != 1 || !m_editor.has_selection())
        return;
    logic::Place& place = *m_editor.selected();
    const P mouse = m_editor.desktop().scene_mouse_position();
    const boost::shared_ptr<PlaceRenderer> renderer = m_editor.picking().place_renderer(place);
    // A press on a part of the place's compound drags that part.
    if (renderer && m_editor.picking().drawer_box(&renderer->obj_drawer()).contains(mouse)) {
        ObjDrawer& drawer = renderer->obj_drawer();
        if (const auto compound =
                boost::dynamic_pointer_cast<PresentationDrawerCompound>(drawer.current_drawer())) {
            const P at = drawer.position();
            // The compound expects a point relative to the drawer's position, not a scene point.
            compound->select_part_at(P(mouse.x - at.x, mouse.y - at.y));
            if (CompoundOutPartDrawer* part = compound->current_part()) {
                m_editor.document().save_state();
                m_dragging_part = true;
                const P top_left = part->image_position(at);
                // Measured from the pointer to the part, the reverse of m_grab_offset, so
                // follow_mouse adds it. A left edge at 100 pressed at 130 gives -30, and a pointer
                // at 140 then puts the edge at 110.
                m_drag_offset = P(top_left.x - mouse.x, top_left.y - mouse.y);
            }
        }
    }
    const StrDup& shadow_name = place.m_obj_creation_data.place_presentation_name;
    const auto shadow = shadow_name.empty()
                            ? boost::shared_ptr<logic::ShadowData>()
                            : m_editor.game().objs_data_manager().shadow_data(shadow_name);
    if (!shadow || !renderer || !renderer->obj_drawer().has_shadow_image())
        return;
    m_editor.document().save_state();
    const logic::ObjPlacement* at = current_placement(place, m_editor.game());
    if (!at)
        return;
    const P screen = placement_to_screen(m_editor.game(), *at);
    const math::Vector2<float>& offset = place.m_obj_creation_data.place_presentation_shift;
    const auto& image = renderer->obj_drawer().shadow_image();
    // The shadow image is placed so that its junction point falls on the placement plus the shift.
    // With the placement at 300, a shift of 10 and a junction at 40, the left side is at 270.
    const float left = screen.x + offset.x - shadow->junction_point.x;
    const float top = screen.y + offset.y - shadow->junction_point.y;
    const EditorTypes::Box box{left, top, left + float(image->GetWidth()),
                               top + float(image->GetHeight())};
    if (!box.contains(mouse))
        return;
    m_dragging_shadow = true;
    // The shift and pointer at the press are kept, and follow_mouse computes from them instead of
    // adding up steps. A shift of 5 pressed at 200 becomes 17 with the pointer at 212.
    m_drag_start_shadow = P{offset.x, offset.y};
    m_drag_start_mouse = mouse;
}

void EditorHandles::on_context_release() {
    m_right_down = false;
    m_dragging_shadow = false;
    m_dragging_part = false;
}

void EditorHandles::follow_mouse() {
    const math::Point2<float> mouse = m_editor.desktop().scene_mouse_position();
    if (m_handle && m_editor.has_selection()) {
        m_handle->drag_to(mouse);
        // Read after drag_to, which has just written the position, so the dialog's record shows
        // the new coordinates before its change notice goes out.
        if (const logic::ObjPlacement* at =
                current_placement(*m_editor.selected(), m_editor.game())) {
            m_editor.dialog_data().position_x = at->position.x;
            m_editor.dialog_data().position_y = at->position.y;
        }
        m_editor.dialog_data().notify_changed();
    }
    // A pause holds back the shadow and part drags but not the handle above. Both work from the
    // pointer's current position, so a drag still on after the pause catches up in one move.
    const bool paused = m_editor.game().is_paused();
    if (m_dragging_shadow && !paused && m_editor.has_selection())
        m_editor.selected()->m_obj_creation_data.place_presentation_shift =
            math::Vector2<float>(m_drag_start_shadow.x + mouse.x - m_drag_start_mouse.x,
                                 m_drag_start_shadow.y + mouse.y - m_drag_start_mouse.y);
    // The renderer, compound and part are fetched again on each call, and nothing moves if one of
    // them is no longer there.
    if (m_dragging_part && !paused && m_editor.has_selection())
        if (const boost::shared_ptr<PlaceRenderer> renderer =
                m_editor.picking().place_renderer(*m_editor.selected())) {
            ObjDrawer& drawer = renderer->obj_drawer();
            const auto compound =
                boost::dynamic_pointer_cast<PresentationDrawerCompound>(drawer.current_drawer());
            if (CompoundOutPartDrawer* part = compound ? compound->current_part() : nullptr)
                part->move_image_to(
                    drawer.position(),
                    math::Point2<float>(mouse.x + m_drag_offset.x, mouse.y + m_drag_offset.y));
        }
}

// Ends the right-button drags only; a handle held by the left button stays until drop_handle.
void EditorHandles::stop_drags() {
    m_dragging_shadow = false;
    m_dragging_part = false;
}

void EditorHandles::drop_handle() {
    // The grab offset and the locked edge live in the handle, so the next press starts with a
    // fresh choice of edge.
    m_handle.reset();
}

// The offset from the quad's origin to the placement's point, as the object lists report it with
// the image size. It is (0, 0) when the place names no object or the lists have no size for it,
// and the quad then starts at the placement itself.
math::Point2<float> EditorHandles::quad_offset(const logic::Place& place) const {
    const StrDup& name = place.m_obj_creation_data.obj_name;
    if (name.empty())
        return {};
    math::Point2<float> size, offset;
    if (!m_editor.lists().object_image_size(name.str(), size, offset))
        return {};
    return offset;
}

} // namespace tarvo::game::gui
