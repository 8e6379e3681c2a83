#pragma once
// The level editor's property fields: the dialog record's fields shown for the selected place and
// applied back to it (its parent, position, layer, flags, picture and shadow parameters), and the
// drawing-order moves of places and dynamic objects' states among the placements they overlap.
#include "editor/EditorTypes.h"
#include "platform/sexy/graphics/Color.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace tarvo::game::logic {
struct ObjPlacement;
}

namespace tarvo::game::gui {

class EditorInterface;

// The tint of a hue in [0, 1] around the colour wheel from red.
Sexy::Color hue_to_color(float hue);

class EditorProperties {
public:
    using Box = EditorTypes::Box;

    explicit EditorProperties(EditorInterface& editor) : m_editor(editor) {}

    // The record's fields from the selected place; their defaults with nothing selected.
    void show_selected();

    void apply_parent();
    void apply_position();
    void apply_layer();
    void apply_position_name();
    void apply_visible();
    void apply_creation_flag();
    void apply_place_flag();
    void apply_obj_everpresent();
    void apply_creation_value();
    void raise_place();
    void lower_place();
    void apply_flip_x();
    void apply_flip_y();
    void apply_colorize();
    void apply_brightness();
    void apply_contrast();
    void apply_saturation();
    void apply_hue();
    void apply_alpha();
    void apply_angle();
    void apply_scale();
    void apply_light_scale();
    void reset_quads();
    void apply_shadow_alpha();
    void apply_shadow_angle();
    void apply_shadow_scale();
    void raise_state();
    void lower_state();
    // Moves a placement over the placements overlapping the box, on the edited plane.
    void raise_position(logic::ObjPlacement& placement, const Box& box);
    void lower_position(logic::ObjPlacement& placement, const Box& box);
    // The placements of the dynamic objects' states, then of the places, on the plane.
    void for_positions_on_plane(std::int32_t plane,
                                const std::function<void(logic::ObjPlacement&)>& f);
    // Those on the edited plane of objects and places whose screen box meets the box.
    void for_positions_in_box(const Box& box, const std::function<void(logic::ObjPlacement&)>& f);
    // Packet 58: the game re-applies the dynamic objects' placements.
    void send_placements_changed();
    void move_state(bool raise);

private:
    // The placements overlapping the box and those of the edited plane, moved by the rule;
    // false when nothing moved.
    bool move_among(logic::ObjPlacement& placement, const Box& box,
                    bool (*rule)(logic::ObjPlacement&, const std::vector<logic::ObjPlacement*>&,
                                 const std::vector<logic::ObjPlacement*>&));

    EditorInterface& m_editor;
};

} // namespace tarvo::game::gui
