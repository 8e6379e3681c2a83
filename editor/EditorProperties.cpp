/*
 * Carries values between the editor's dialog record and the selected place with its current
 * placement, and reorders placements by level on the edited plane. show_selected fills the record
 * and the apply_ methods write its fields back. Angles and scales pass through apply_to, which may
 * refuse a value and put the one in effect back into the record. An order move runs from
 * raise_place, lower_place or move_state through raise_position or lower_position to move_among,
 * which gathers the placements and hands them to raise_among or lower_among. In such a move the
 * game is told only if the rule changed a level.
 */
#include "editor/EditorProperties.h"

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

// The comparisons include the edges, so boxes that merely touch count as meeting: one ending at x
// = 100 meets one starting at x = 100, given that they also meet vertically.
bool boxes_intersect(const EditorTypes::Box& a, const EditorTypes::Box& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Drawing parameters of the selected place's current placement: image, shadow or light source.
using Params = logic::ObjDrawingParams logic::ObjPlacement::*;

} // namespace

// The offset is turned into a fraction of the size with its sign reversed: a size of 200 by 100
// with an offset of (20, 10) gives (-0.1, -0.1).
void fit_to_image_box(logic::ObjDrawingParams& params, const math::Point2<float>& size,
                      const math::Point2<float>& offset) {
    // Written as a negated test so that a NaN size is turned away along with zero and negative
    // ones; the divisions below need a positive size.
    if (!(size.x > 0) || !(size.y > 0))
        return;
    params.set_image_params(math::Dimensions2<float>(size.x, size.y),
                            math::Vector2<float>(-offset.x / size.x, -offset.y / size.y));
}

// Places p one level over the neighbour it has to pass. The neighbour is sought among the
// overlapping placements, but room is made on the whole plane, so placements elsewhere keep their
// order relative to each other.
bool raise_among(logic::ObjPlacement& p, const std::vector<logic::ObjPlacement*>& overlapping,
                 const std::vector<logic::ObjPlacement*>& plane) {
    if (p.level > highest_movable_level)
        return false;
    // 2000000000 stands for "nothing found": if it is still there after the walk, no overlapping
    // placement lies above p and no level is touched.
    ObjLevelManager above(p.level, 2000000000);
    for (const logic::ObjPlacement* other : overlapping)
        above.find_above(*other);
    if (above.found == 2000000000)
        return false;
    const ObjLevelManager shift(above.found, 0);
    for (logic::ObjPlacement* other : plane)
        shift.shift_above(*other);
    // Assigned after the shift, because p may itself be in the plane list and have been shifted
    // with the others. With the neighbour at 5, p ends at 6.
    p.level = above.found + 1;
    return true;
}

// The mirror of raise_among: p takes over the level of the neighbour below it, and that neighbour
// moves up with everything above it.
bool lower_among(logic::ObjPlacement& p, const std::vector<logic::ObjPlacement*>& overlapping,
                 const std::vector<logic::ObjPlacement*>& plane) {
    if (p.level > highest_movable_level)
        return false;
    ObjLevelManager below(p.level, -2000000000);
    for (const logic::ObjPlacement* other : overlapping)
        below.find_below(*other);
    if (below.found == -2000000000)
        return false;
    // One less than the found level, so that the neighbour itself is shifted too and its level
    // becomes free. With p at 9 and the neighbour at 5, the shift starts above 4 and p then takes
    // 5.
    const ObjLevelManager shift(below.found - 1, 0);
    for (logic::ObjPlacement* other : plane)
        shift.shift_above(*other);
    p.level = below.found;
    return true;
}

// The wheel is cut into six stretches of b, in each of which one channel is full, one is zero and
// one runs between them. A hue of 0 gives b = 1, pure red; 0.5 gives t = 1.5 and b = 5.5, so red
// 127 and blue 255; 1 gives b = 4, green and blue both 255.
Sexy::Color hue_to_color(float hue) {
    int red = 0, green = 0, blue = 0;
    float t = -hue;
    // Positive hues become negative here and are wrapped by 2, the length of the whole wheel in t,
    // since 3 * 2 = 6 stretches. A negative hue needs no wrap: -0.5 gives b = 2.5, red 127 and
    // green 255.
    if (t < 0)
        t += 2;
    // The added 1 makes t = 0 fall on red, at the end of the first stretch. It can also push b
    // past 6, hence the wrap that follows: a hue of 0.1 gives 6.7, which becomes 0.7.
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

// Walks the marking's own records and the document's places, so f receives the stored placements
// and may change them.
void EditorProperties::for_positions_on_plane(std::int32_t plane,
                                              const std::function<void(logic::ObjPlacement&)>& f) {
    visit_plane_placements(m_editor.game().level_marking_data().dyn_objs,
                           m_editor.document().places(), plane, f);
}

// An object or place is tested once by its drawn box; after that all its placements on the edited
// plane are passed to f, including those of states it is not showing now.
void EditorProperties::for_positions_in_box(const Box& box,
                                            const std::function<void(logic::ObjPlacement&)>& f) {
    logic::Game& g = m_editor.game();
    logic::LevelMarkingData& marking = g.level_marking_data();
    for (logic::DynObjInfo& record : marking.dyn_objs) {
        const boost::shared_ptr<logic::DynamicObj> obj = g.dyn_obj(record.id);
        if (!boxes_intersect(
                m_editor.picking().drawer_box(m_editor.picking().obj_drawer(obj.get())), box))
            continue;
        for (logic::DynObjState& state : record.states)
            if (state.placement.plane_index == m_editor.plane())
                f(state.placement);
    }
    for (logic::Place& place : m_editor.document().places()) {
        // Places without an object name are left out. Those belonging to a dynamic object are
        // skipped as well, because that object was already covered through its states in the loop
        // above.
        if (place.m_obj_creation_data.obj_name.empty() ||
            marking.is_place_of_dyn_obj(place.place_id) ||
            !boxes_intersect(m_editor.picking().drawer_box(m_editor.picking().place_drawer(place)),
                             box))
            continue;
        for (logic::ObjPlacement& placement : place.all_possible_positions())
            if (placement.plane_index == m_editor.plane())
                f(placement);
    }
}

void EditorProperties::send_placements_changed() {
    m_editor.desktop().process_game_action(
        logic::GameAction(logic::GamePacketType::reapply_dyn_obj_marking));
}

// Each field read here has to come from the same member its apply_ method writes, otherwise
// showing a place and applying it back would alter it.
void EditorProperties::show_selected() {
    EditorDialogData& d = m_editor.dialog_data();
    if (!m_editor.has_selection()) {
        d.position_x = d.position_y = 0;
        d.position_name.clear();
        d.place_flag = d.obj_everpresent = d.creation_flag = 0;
        d.flip_x = d.flip_y = d.colorize = 0;
        d.visible = 1;
        d.creation_value = 0;
        d.brightness = d.contrast = d.saturation = d.hue = d.alpha = d.angle = 0;
        d.shadow_alpha = d.shadow_angle = 0;
        d.scale = d.light_scale = d.shadow_scale = 1.0f;
        d.object_index = -1;
        d.place_id = -1;
        // Neither of the two layers, 0 and 1, so apply_layer ignores it.
        d.layer_index = 2;
    } else {
        const logic::Place& place = *m_editor.selected();
        // The position is held as a copy here; edits go through selected_placement() instead.
        const logic::ObjPlacement at = place.current_position(m_editor.game());
        const logic::ObjDrawingParams& image = at.drawing_params;
        d.position_x = at.position.x;
        d.position_y = at.position.y;
        d.position_name = at.name();
        d.parent_name = place.m_obj_creation_data.parent_id;
        d.place_flag = place.place_flag;
        d.obj_everpresent = place.obj_everpresent;
        d.visible = at.visible;
        d.creation_flag = place.m_obj_creation_data.light_on;
        d.creation_value = place.m_obj_creation_data.score_group;
        // The flips and the colorize switch live in the carried flags: carried_flag_2 is the x
        // flip, carried_flag_3 the y flip, and carried_flag the colorize switch.
        d.flip_x = image.carried_flag_2;
        d.flip_y = image.carried_flag_3;
        d.colorize = image.carried_flag;
        // The indexes 0 to 3 are shared with apply_brightness, apply_contrast, apply_saturation
        // and apply_hue and must stay the same on both sides.
        d.brightness = image.values[0];
        d.contrast = image.values[1];
        d.saturation = image.values[2];
        d.hue = image.values[3];
        d.alpha = image.alpha;
        d.angle = image.angle;
        d.scale = image.scale;
        d.light_scale = at.extra_drawing_params.scale;
        d.shadow_alpha = at.shadow_drawing_params.alpha;
        d.shadow_angle = at.shadow_drawing_params.angle;
        d.shadow_scale = at.shadow_drawing_params.scale;
        // The layer is not stored; it is derived from the level, with caustic_lighting_level
        // meaning layer 1 and any other level layer 0.
        d.layer_index = at.level == caustic_lighting_level ? 1 : 0;
        d.place_id = place.place_id;
        m_editor.lists().select_obj_by_name(place.m_obj_creation_data.obj_name.str(), false);
        m_editor.lists().select_shadow_by_name(
            place.m_obj_creation_data.place_presentation_name.str(), false);
    }
}

// An empty name removes the parent. A name that matches no dynamic object blanks the field and
// leaves the place's parent as it was.
void EditorProperties::apply_parent() {
    if (!m_editor.has_selection())
        return;
    m_editor.document().save_state();
    logic::Place& place = *m_editor.selected();
    if (m_editor.dialog_data().parent_name.empty())
        place.clear_parent();
    const boost::shared_ptr<logic::DynamicObj> parent =
        m_editor.game().dyn_obj(m_editor.dialog_data().parent_name);
    if (!parent) {
        m_editor.dialog_data().parent_name.clear();
        return;
    }
    // The number of the parent's states is handed over together with its id.
    place.set_parent(parent->id(), parent->states().size());
}

// The document's state is saved before the write, so that it still holds the old position; the
// other methods that save follow the same order.
void EditorProperties::apply_position() {
    m_editor.document().save_state();
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->position = math::Point2<float>(m_editor.dialog_data().position_x,
                                          m_editor.dialog_data().position_y);
}

// Moves the placement between the ordinary levels and caustic_lighting_level. Coming back to layer
// 0 it goes on top of the plane: with a highest level of 12 it gets 13, as its earlier level is
// not remembered.
void EditorProperties::apply_layer() {
    logic::ObjPlacement* p = m_editor.selected_placement();
    if (!p)
        return;
    const std::int32_t present = p->level == caustic_lighting_level ? 1 : 0;
    // Only the two layers of the list move a placement; "nothing chosen" leaves it alone.
    const std::int32_t wanted = m_editor.dialog_data().layer_index;
    // Tested before the state is saved, so choosing the layer already in effect neither saves a
    // state nor notifies the game.
    if (wanted == present || (wanted != 0 && wanted != 1))
        return;
    m_editor.document().save_state();
    p->level = wanted == 0 ? m_editor.place_edits().highest_level_on_plane(m_editor.plane()) + 1
                           : caustic_lighting_level;
    send_placements_changed();
}

void EditorProperties::apply_position_name() {
    m_editor.document().save_state();
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->set_name(m_editor.dialog_data().position_name);
}

// The switches are numbers in the dialog record, and any nonzero value counts as on.
void EditorProperties::apply_visible() {
    m_editor.document().save_state();
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->visible = m_editor.dialog_data().visible != 0;
}

void EditorProperties::apply_creation_flag() {
    m_editor.document().save_state();
    if (m_editor.has_selection())
        m_editor.selected()->m_obj_creation_data.light_on =
            m_editor.dialog_data().creation_flag != 0;
}

void EditorProperties::apply_place_flag() {
    m_editor.document().save_state();
    if (m_editor.has_selection())
        m_editor.selected()->place_flag = m_editor.dialog_data().place_flag != 0;
}

void EditorProperties::apply_obj_everpresent() {
    m_editor.document().save_state();
    if (m_editor.has_selection())
        m_editor.selected()->obj_everpresent = m_editor.dialog_data().obj_everpresent != 0;
}

void EditorProperties::apply_creation_value() {
    m_editor.document().save_state();
    if (m_editor.has_selection())
        m_editor.selected()->m_obj_creation_data.score_group =
            m_editor.dialog_data().creation_value;
}

// A place with no object name has no picture to compare with others, so it is left alone and no
// state is saved. The box of the place's picture decides which placements count as neighbours.
void EditorProperties::raise_place() {
    if (!m_editor.has_selection() || m_editor.selected()->m_obj_creation_data.obj_name.empty())
        return;
    m_editor.document().save_state();
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        raise_position(*p, m_editor.picking().place_box(&*m_editor.selected()));
}

void EditorProperties::lower_place() {
    if (!m_editor.has_selection() || m_editor.selected()->m_obj_creation_data.obj_name.empty())
        return;
    m_editor.document().save_state();
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        lower_position(*p, m_editor.picking().place_box(&*m_editor.selected()));
}

void EditorProperties::apply_flip_x() {
    m_editor.document().save_state();
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->drawing_params.carried_flag_2 = m_editor.dialog_data().flip_x != 0;
}

void EditorProperties::apply_flip_y() {
    m_editor.document().save_state();
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->drawing_params.carried_flag_3 = m_editor.dialog_data().flip_y != 0;
}

namespace {

// Stores the hue's colour as red, green and blue in carried_ints 0 to 2; the colour's alpha is not
// kept.
void set_tint(logic::ObjDrawingParams& params, float hue) {
    const Sexy::Color c = hue_to_color(hue);
    params.carried_ints[0] = c.GetRed();
    params.carried_ints[1] = c.GetGreen();
    params.carried_ints[2] = c.GetBlue();
}

} // namespace

// The tint is rewritten even when the switch goes off, so it agrees with the hue field whenever it
// is switched on again. From here to apply_shadow_scale no method saves the document's state; a
// caller that needs a saved state has to take it beforehand.
void EditorProperties::apply_colorize() {
    if (logic::ObjPlacement* p = m_editor.selected_placement()) {
        p->drawing_params.carried_flag = m_editor.dialog_data().colorize != 0;
        set_tint(p->drawing_params, m_editor.dialog_data().hue);
    }
}

void EditorProperties::apply_brightness() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->drawing_params.values[0] = m_editor.dialog_data().brightness;
}

void EditorProperties::apply_contrast() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->drawing_params.values[1] = m_editor.dialog_data().contrast;
}

void EditorProperties::apply_saturation() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->drawing_params.values[2] = m_editor.dialog_data().saturation;
}

// The hue is kept twice, as the raw value and as the tint computed from it, and both are written
// together so they cannot drift apart.
void EditorProperties::apply_hue() {
    if (logic::ObjPlacement* p = m_editor.selected_placement()) {
        p->drawing_params.values[3] = m_editor.dialog_data().hue;
        set_tint(p->drawing_params, m_editor.dialog_data().hue);
    }
}

void EditorProperties::apply_alpha() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->drawing_params.alpha = m_editor.dialog_data().alpha;
}

namespace {

// An angle or a scale of the parameters, its setter and why a value is refused before fitting.
struct Turning {
    bool (logic::ObjDrawingParams::*set)(float);
    float logic::ObjDrawingParams::*value;
    const char* (*refusal)(float);
    const char* unfit;
};
// Used for the picture and the shadow; scale_of serves the light source as well.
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
    // Cleared first, so that a reason left by an earlier field does not remain beside a value that
    // is accepted.
    refusal.clear();
    if ((params.*t.set)(field))
        return;
    // Has to be asked before the field is overwritten below, since it judges the refused value. A
    // null answer means the value is acceptable by itself and the fitting failed, which gives for
    // example "angle: the turned image cannot be fitted".
    const char* why = t.refusal(field);
    refusal = std::string(what) + ": " + (why ? why : t.unfit);
    field = params.*t.value;
}

} // namespace

void EditorProperties::apply_angle() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        apply_to(angle_of, p->drawing_params, m_editor.dialog_data().angle,
                 m_editor.dialog_data().refusal, "angle");
}

void EditorProperties::apply_scale() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        apply_to(scale_of, p->drawing_params, m_editor.dialog_data().scale,
                 m_editor.dialog_data().refusal, "scale");
}

void EditorProperties::apply_light_scale() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        apply_to(scale_of, p->extra_drawing_params, m_editor.dialog_data().light_scale,
                 m_editor.dialog_data().refusal, "light scale");
}

// Resets the corners of the picture and the shadow; the light source's parameters are not touched.
void EditorProperties::reset_quads() {
    if (logic::ObjPlacement* p = m_editor.selected_placement()) {
        p->drawing_params.reset_corners_to_image();
        p->shadow_drawing_params.reset_corners_to_image();
    }
}

void EditorProperties::apply_shadow_alpha() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        p->shadow_drawing_params.alpha = m_editor.dialog_data().shadow_alpha;
}

void EditorProperties::apply_shadow_angle() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        apply_to(angle_of, p->shadow_drawing_params, m_editor.dialog_data().shadow_angle,
                 m_editor.dialog_data().refusal, "shadow angle");
}

void EditorProperties::apply_shadow_scale() {
    if (logic::ObjPlacement* p = m_editor.selected_placement())
        apply_to(scale_of, p->shadow_drawing_params, m_editor.dialog_data().shadow_scale,
                 m_editor.dialog_data().refusal, "shadow scale");
}

// Moves the state chosen in the dialog, identified by the object's name and the state's index. An
// unknown object or an index outside its states changes no level.
void EditorProperties::move_state(bool raise) {
    if (m_editor.dialog_data().dyn_obj_name.empty())
        return;
    m_editor.document().save_state();
    logic::Game& g = m_editor.game();
    // The marking's own record: its placements are the ones the plane walk moves.
    logic::DynObjInfo* record = nullptr;
    for (logic::DynObjInfo& info : g.level_marking_data().dyn_objs)
        if (info.id == m_editor.dialog_data().dyn_obj_name) {
            record = &info;
            break;
        }
    // The negative test comes before the cast, which would turn -1 into a huge unsigned index.
    if (!record || m_editor.dialog_data().dyn_obj_state < 0 ||
        std::size_t(m_editor.dialog_data().dyn_obj_state) >= record->states.size())
        return;
    logic::DynObjState& state = record->states[std::size_t(m_editor.dialog_data().dyn_obj_state)];
    logic::ObjPlacement* p = nullptr;
    // A state that names a place follows that place, so the place's current placement is the one
    // to move. The state's own placement serves when the place is not in the document or has no
    // current placement.
    const EditorTypes::PlaceIt place = m_editor.picking().find_place_position(state.place_id);
    if (place != m_editor.document().places().end())
        p = current_placement(*place, g);
    if (!p)
        p = &state.placement;
    // Neighbours are judged by the box of the object as it is drawn now, whichever state was
    // chosen.
    const boost::shared_ptr<logic::DynamicObj> obj = g.dyn_obj(m_editor.dialog_data().dyn_obj_name);
    const Box box = m_editor.picking().drawer_box(m_editor.picking().obj_drawer(obj.get()));
    if (raise)
        raise_position(*p, box);
    else
        lower_position(*p, box);
}

void EditorProperties::raise_state() {
    move_state(true);
}

void EditorProperties::lower_state() {
    move_state(false);
}

// Gathers both lists and lets the rule work on them. The moved placement is not filtered out of
// either list, which is why the rules set its level last.
bool EditorProperties::move_among(logic::ObjPlacement& placement, const Box& box,
                                  bool (*rule)(logic::ObjPlacement&,
                                               const std::vector<logic::ObjPlacement*>&,
                                               const std::vector<logic::ObjPlacement*>&)) {
    // The rules make the same test; making it here first spares the two walks over the level.
    if (placement.level > highest_movable_level)
        return false;
    // These point straight into the marking's records and the document's places, so nothing may
    // add or remove placements until the rule has returned.
    std::vector<logic::ObjPlacement*> overlapping, plane;
    for_positions_in_box(box, [&](logic::ObjPlacement& p) { overlapping.push_back(&p); });
    for_positions_on_plane(m_editor.plane(), [&](logic::ObjPlacement& p) { plane.push_back(&p); });
    return rule(placement, overlapping, plane);
}

// The box must be in the coordinates of the drawers' boxes, as it is compared with them. The
// packet is sent only after a real change of level.
void EditorProperties::raise_position(logic::ObjPlacement& placement, const Box& box) {
    if (move_among(placement, box, &raise_among))
        send_placements_changed();
}

void EditorProperties::lower_position(logic::ObjPlacement& placement, const Box& box) {
    if (move_among(placement, box, &lower_among))
        send_placements_changed();
}

} // namespace tarvo::game::gui
