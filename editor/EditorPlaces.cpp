#include "editor/EditorInterface.h"

namespace tarvo::game::gui {

void EditorInterface::on_scene_press() {
}

EditorInterface::PlaceIt EditorInterface::add_place(const logic::Place& /*place*/) {
    return m_document.places().end();
}

EditorInterface::PlaceIt EditorInterface::add_place_at(const math::Point2<float>& /*point*/) {
    return m_document.places().end();
}

void EditorInterface::delete_selected_place() {
}

void EditorInterface::copy_quad() {
}

void EditorInterface::paste_quad() {
}

void EditorInterface::set_everpresent_all(bool /*value*/) {
}

void EditorInterface::set_place_object_from_list() {
}

void EditorInterface::set_place_shadow_from_list() {
}

void EditorInterface::select_place_by_id() {
}

std::int32_t EditorInterface::highest_level_on_plane(std::int32_t /*plane*/) const {
    return -1;
}

} // namespace tarvo::game::gui
