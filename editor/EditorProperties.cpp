#include "editor/EditorInterface.h"
#include "logic/level/Obj.h"

namespace tarvo::game::gui {

void EditorInterface::next_plane() {
}

void EditorInterface::prev_plane() {
}

void EditorInterface::apply_parent() {
}

void EditorInterface::apply_position() {
}

void EditorInterface::apply_layer() {
}

void EditorInterface::apply_position_name() {
}

void EditorInterface::apply_visible() {
}

void EditorInterface::apply_creation_flag() {
}

void EditorInterface::apply_place_flag() {
}

void EditorInterface::apply_obj_everpresent() {
}

void EditorInterface::apply_creation_value() {
}

void EditorInterface::raise_place() {
}

void EditorInterface::lower_place() {
}

void EditorInterface::apply_flip_x() {
}

void EditorInterface::apply_flip_y() {
}

void EditorInterface::apply_colorize() {
}

void EditorInterface::apply_brightness() {
}

void EditorInterface::apply_contrast() {
}

void EditorInterface::apply_saturation() {
}

void EditorInterface::apply_hue() {
}

void EditorInterface::apply_alpha() {
}

void EditorInterface::apply_angle() {
}

void EditorInterface::apply_scale() {
}

void EditorInterface::apply_light_scale() {
}

void EditorInterface::reset_quads() {
}

void EditorInterface::apply_shadow_alpha() {
}

void EditorInterface::apply_shadow_angle() {
}

void EditorInterface::apply_shadow_scale() {
}

void EditorInterface::raise_state() {
}

void EditorInterface::lower_state() {
}

void EditorInterface::raise_position(logic::ObjPlacement& /*placement*/, const Box& /*box*/) {
}

void EditorInterface::lower_position(logic::ObjPlacement& /*placement*/, const Box& /*box*/) {
}

Sexy::Color hue_to_color(float /*hue*/) {
    return {};
}

} // namespace tarvo::game::gui
