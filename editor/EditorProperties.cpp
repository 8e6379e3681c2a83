#include "Gui/game/desktop/GameDesktop.h"
#include "editor/EditorInterface.h"
#include "editor/EditorPlacementTools.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/Obj.h"
#include "logic/scene/DynamicObj.h"

namespace tarvo::game::gui {

namespace {

bool boxes_intersect(const EditorInterface::Box& a, const EditorInterface::Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Drawing parameters of the selected place's current placement: image, shadow or light source.
using Params = logic::ObjDrawingParams logic::ObjPlacement::*;

} // namespace

void fit_to_image_box(logic::ObjDrawingParams& params, const math::Point2<float>& size,
                      const math::Point2<float>& offset) {
    if (!(size.x > 0) || !(size.y > 0))
        return;
    params.set_image_params(math::Dimensions2<float>(size.x, size.y),
                            math::Vector2<float>(-offset.x / size.x, -offset.y / size.y));
}

bool raise_among(logic::ObjPlacement& p, const std::vector<logic::ObjPlacement*>& overlapping,
                 const std::vector<logic::ObjPlacement*>& plane) {
    if (p.level > highest_movable_level)
        return false;
    ObjLevelManager above(p.level, 2000000000);
    for (const logic::ObjPlacement* other : overlapping)
        above.find_above(*other);
    if (above.found == 2000000000)
        return false;
    const ObjLevelManager shift(above.found, 0);
    for (logic::ObjPlacement* other : plane)
        shift.shift_above(*other);
    p.level = above.found + 1;
    return true;
}

bool lower_among(logic::ObjPlacement& p, const std::vector<logic::ObjPlacement*>& overlapping,
                 const std::vector<logic::ObjPlacement*>& plane) {
    if (p.level > highest_movable_level)
        return false;
    ObjLevelManager below(p.level, -2000000000);
    for (const logic::ObjPlacement* other : overlapping)
        below.find_below(*other);
    if (below.found == -2000000000)
        return false;
    const ObjLevelManager shift(below.found - 1, 0);
    for (logic::ObjPlacement* other : plane)
        shift.shift_above(*other);
    p.level = below.found;
    return true;
}

Sexy::Color hue_to_color(float hue) {
    int red = 0, green = 0, blue = 0;
    float t = -hue;
    if (t < 0)
        t += 2;
    float b = 3 * t + 1;
    if (b > 6)
        b -= 6;
    if (b <= 1) {
        red = 255;
        blue = int((1 - b) * 255);
    } else if (b <= 2) {
        red = 255;
        green = int((b - 1) * 255);
    } else if (b <= 3) {
        red = int((3 - b) * 255);
        green = 255;
    } else if (b <= 4) {
        green = 255;
        blue = int((b - 3) * 255);
    } else if (b <= 5) {
        green = int((5 - b) * 255);
        blue = 255;
    } else {
        red = int((b - 5) * 255);
        blue = 255;
    }
    return Sexy::Color(red, green, blue, 255);
}

logic::ObjPlacement* EditorInterface::selected_placement() {
    return has_selection() ? current_placement(*m_selected, game()) : nullptr;
}

void EditorInterface::for_positions_on_plane(std::int32_t plane,
                                             const std::function<void(logic::ObjPlacement&)>& f) {
    visit_plane_placements(game().level_marking_data().dyn_objs, m_document.places(), plane, f);
}

void EditorInterface::for_positions_in_box(const Box& box,
                                           const std::function<void(logic::ObjPlacement&)>& f) {
    logic::Game& g = game();
    logic::LevelMarkingData& marking = g.level_marking_data();
    for (logic::DynObjInfo& record : marking.dyn_objs) {
        const boost::shared_ptr<logic::DynamicObj> obj = g.dyn_obj(record.id);
        if (!boxes_intersect(drawer_box(obj_drawer(obj.get())), box))
            continue;
        for (logic::DynObjState& state : record.states)
            if (state.placement.plane_index == m_plane)
                f(state.placement);
    }
    for (logic::Place& place : m_document.places()) {
        if (place.m_obj_creation_data.obj_name.empty() ||
            marking.is_place_of_dyn_obj(place.place_id) ||
            !boxes_intersect(drawer_box(place_drawer(place)), box))
            continue;
        for (logic::ObjPlacement& placement : place.all_possible_positions())
            if (placement.plane_index == m_plane)
                f(placement);
    }
}

void EditorInterface::send_placements_changed() {
    m_desktop.process_game_action(
        logic::GameAction(logic::GamePacketType::reapply_dyn_obj_marking));
}

void EditorInterface::next_plane() {
    if (m_plane < std::int32_t(game().planes().size()) - 1)
        ++m_plane;
}

void EditorInterface::prev_plane() {
    if (m_plane > 0)
        --m_plane;
}

void EditorInterface::apply_parent() {
    if (!has_selection())
        return;
    m_document.save_state();
    logic::Place& place = *m_selected;
    if (m_dialog_data.parent_name.empty())
        place.clear_parent();
    const boost::shared_ptr<logic::DynamicObj> parent = game().dyn_obj(m_dialog_data.parent_name);
    if (!parent) {
        m_dialog_data.parent_name.clear();
        return;
    }
    place.set_parent(parent->id(), parent->states().size());
}

void EditorInterface::apply_position() {
    m_document.save_state();
    if (logic::ObjPlacement* p = selected_placement())
        p->position = math::Point2<float>(m_dialog_data.position_x, m_dialog_data.position_y);
}

void EditorInterface::apply_layer() {
    logic::ObjPlacement* p = selected_placement();
    if (!p)
        return;
    const std::int32_t present = p->level == caustic_lighting_level ? 1 : 0;
    // Only the two layers of the list move a placement; "nothing chosen" leaves it alone.
    const std::int32_t wanted = m_dialog_data.layer_index;
    if (wanted == present || (wanted != 0 && wanted != 1))
        return;
    m_document.save_state();
    p->level = wanted == 0 ? highest_level_on_plane(m_plane) + 1 : caustic_lighting_level;
    send_placements_changed();
}

void EditorInterface::apply_position_name() {
    m_document.save_state();
    if (logic::ObjPlacement* p = selected_placement())
        p->set_name(m_dialog_data.position_name);
}

void EditorInterface::apply_visible() {
    m_document.save_state();
    if (logic::ObjPlacement* p = selected_placement())
        p->visible = m_dialog_data.visible != 0;
}

void EditorInterface::apply_creation_flag() {
    m_document.save_state();
    if (has_selection())
        m_selected->m_obj_creation_data.light_on = m_dialog_data.creation_flag != 0;
}

void EditorInterface::apply_place_flag() {
    m_document.save_state();
    if (has_selection())
        m_selected->place_flag = m_dialog_data.place_flag != 0;
}

void EditorInterface::apply_obj_everpresent() {
    m_document.save_state();
    if (has_selection())
        m_selected->obj_everpresent = m_dialog_data.obj_everpresent != 0;
}

void EditorInterface::apply_creation_value() {
    m_document.save_state();
    if (has_selection())
        m_selected->m_obj_creation_data.score_group = m_dialog_data.creation_value;
}

void EditorInterface::raise_place() {
    if (!has_selection() || m_selected->m_obj_creation_data.obj_name.empty())
        return;
    m_document.save_state();
    if (logic::ObjPlacement* p = selected_placement())
        raise_position(*p, place_box(&*m_selected));
}

void EditorInterface::lower_place() {
    if (!has_selection() || m_selected->m_obj_creation_data.obj_name.empty())
        return;
    m_document.save_state();
    if (logic::ObjPlacement* p = selected_placement())
        lower_position(*p, place_box(&*m_selected));
}

void EditorInterface::apply_flip_x() {
    m_document.save_state();
    if (logic::ObjPlacement* p = selected_placement())
        p->drawing_params.carried_flag_2 = m_dialog_data.flip_x != 0;
}

void EditorInterface::apply_flip_y() {
    m_document.save_state();
    if (logic::ObjPlacement* p = selected_placement())
        p->drawing_params.carried_flag_3 = m_dialog_data.flip_y != 0;
}

namespace {

void set_tint(logic::ObjDrawingParams& params, float hue) {
    const Sexy::Color c = hue_to_color(hue);
    params.carried_ints[0] = c.GetRed();
    params.carried_ints[1] = c.GetGreen();
    params.carried_ints[2] = c.GetBlue();
}

} // namespace

void EditorInterface::apply_colorize() {
    if (logic::ObjPlacement* p = selected_placement()) {
        p->drawing_params.carried_flag = m_dialog_data.colorize != 0;
        set_tint(p->drawing_params, m_dialog_data.hue);
    }
}

void EditorInterface::apply_brightness() {
    if (logic::ObjPlacement* p = selected_placement())
        p->drawing_params.values[0] = m_dialog_data.brightness;
}

void EditorInterface::apply_contrast() {
    if (logic::ObjPlacement* p = selected_placement())
        p->drawing_params.values[1] = m_dialog_data.contrast;
}

void EditorInterface::apply_saturation() {
    if (logic::ObjPlacement* p = selected_placement())
        p->drawing_params.values[2] = m_dialog_data.saturation;
}

void EditorInterface::apply_hue() {
    if (logic::ObjPlacement* p = selected_placement()) {
        p->drawing_params.values[3] = m_dialog_data.hue;
        set_tint(p->drawing_params, m_dialog_data.hue);
    }
}

void EditorInterface::apply_alpha() {
    if (logic::ObjPlacement* p = selected_placement())
        p->drawing_params.alpha = m_dialog_data.alpha;
}

namespace {

// An angle or a scale of the parameters, its setter and why a value is refused before fitting.
struct Turning {
    bool (logic::ObjDrawingParams::*set)(float);
    float logic::ObjDrawingParams::*value;
    const char* (*refusal)(float);
    const char* unfit;
};
const Turning angle_of{&logic::ObjDrawingParams::set_angle, &logic::ObjDrawingParams::angle,
                       &logic::ObjDrawingParams::angle_refusal,
                       "the turned image cannot be fitted"};
const Turning scale_of{&logic::ObjDrawingParams::set_scale, &logic::ObjDrawingParams::scale,
                       &logic::ObjDrawingParams::scale_refusal,
                       "the scaled image cannot be fitted"};

// A refused value is answered with the one in effect, so that the dialog shows it, and the
// reason is given beside it.
void apply_to(const Turning& t, logic::ObjDrawingParams& params, float& field, std::string& refusal,
              const char* what) {
    refusal.clear();
    if ((params.*t.set)(field))
        return;
    const char* why = t.refusal(field);
    refusal = std::string(what) + ": " + (why ? why : t.unfit);
    field = params.*t.value;
}

} // namespace

void EditorInterface::apply_angle() {
    if (logic::ObjPlacement* p = selected_placement())
        apply_to(angle_of, p->drawing_params, m_dialog_data.angle, m_dialog_data.refusal, "angle");
}

void EditorInterface::apply_scale() {
    if (logic::ObjPlacement* p = selected_placement())
        apply_to(scale_of, p->drawing_params, m_dialog_data.scale, m_dialog_data.refusal, "scale");
}

void EditorInterface::apply_light_scale() {
    if (logic::ObjPlacement* p = selected_placement())
        apply_to(scale_of, p->extra_drawing_params, m_dialog_data.light_scale,
                 m_dialog_data.refusal, "light scale");
}

void EditorInterface::reset_quads() {
    if (logic::ObjPlacement* p = selected_placement()) {
        p->drawing_params.reset_corners_to_image();
        p->shadow_drawing_params.reset_corners_to_image();
    }
}

void EditorInterface::apply_shadow_alpha() {
    if (logic::ObjPlacement* p = selected_placement())
        p->shadow_drawing_params.alpha = m_dialog_data.shadow_alpha;
}

void EditorInterface::apply_shadow_angle() {
    if (logic::ObjPlacement* p = selected_placement())
        apply_to(angle_of, p->shadow_drawing_params, m_dialog_data.shadow_angle,
                 m_dialog_data.refusal, "shadow angle");
}

void EditorInterface::apply_shadow_scale() {
    if (logic::ObjPlacement* p = selected_placement())
        apply_to(scale_of, p->shadow_drawing_params, m_dialog_data.shadow_scale,
                 m_dialog_data.refusal, "shadow scale");
}

void EditorInterface::move_state(bool raise) {
    if (m_dialog_data.dyn_obj_name.empty())
        return;
    m_document.save_state();
    logic::Game& g = game();
    // The marking's own record: its placements are the ones the plane walk moves.
    logic::DynObjInfo* record = nullptr;
    for (logic::DynObjInfo& info : g.level_marking_data().dyn_objs)
        if (info.id == m_dialog_data.dyn_obj_name) {
            record = &info;
            break;
        }
    if (!record || m_dialog_data.dyn_obj_state < 0 ||
        std::size_t(m_dialog_data.dyn_obj_state) >= record->states.size())
        return;
    logic::DynObjState& state = record->states[std::size_t(m_dialog_data.dyn_obj_state)];
    logic::ObjPlacement* p = nullptr;
    const PlaceIt place = find_place_position(state.place_id);
    if (place != m_document.places().end())
        p = current_placement(*place, g);
    if (!p)
        p = &state.placement;
    const boost::shared_ptr<logic::DynamicObj> obj = g.dyn_obj(m_dialog_data.dyn_obj_name);
    const Box box = drawer_box(obj_drawer(obj.get()));
    if (raise)
        raise_position(*p, box);
    else
        lower_position(*p, box);
}

void EditorInterface::raise_state() {
    move_state(true);
}

void EditorInterface::lower_state() {
    move_state(false);
}

namespace {

// The placements overlapping the box and those of the edited plane, moved by the rule; packet
// 58 when anything moved.
bool move_among(EditorInterface& editor, logic::ObjPlacement& placement,
                const EditorInterface::Box& box,
                bool (*rule)(logic::ObjPlacement&, const std::vector<logic::ObjPlacement*>&,
                             const std::vector<logic::ObjPlacement*>&)) {
    if (placement.level > highest_movable_level)
        return false;
    std::vector<logic::ObjPlacement*> overlapping, plane;
    editor.for_positions_in_box(box, [&](logic::ObjPlacement& p) { overlapping.push_back(&p); });
    editor.for_positions_on_plane(editor.plane(),
                                  [&](logic::ObjPlacement& p) { plane.push_back(&p); });
    return rule(placement, overlapping, plane);
}

} // namespace

void EditorInterface::raise_position(logic::ObjPlacement& placement, const Box& box) {
    if (move_among(*this, placement, box, &raise_among))
        send_placements_changed();
}

void EditorInterface::lower_position(logic::ObjPlacement& placement, const Box& box) {
    if (move_among(*this, placement, box, &lower_among))
        send_placements_changed();
}

} // namespace tarvo::game::gui
