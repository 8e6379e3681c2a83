#include "editor/EditorInterface.h"
#include "Gui/scene/PlaceRenderer.h"
#include "logic/level/Obj.h"

namespace tarvo::game::gui {

void EditorInterface::on_select_release() {
}

void EditorInterface::on_context_press() {
}

void EditorInterface::on_context_release() {
}

void EditorInterface::create_place_renderers() {
}

void EditorInterface::drop_place_renderers() {
}

void EditorInterface::deselect_all() {
}

boost::shared_ptr<PlaceRenderer> EditorInterface::place_renderer(const logic::Place& /*place*/) const {
    return {};
}

ObjDrawer* EditorInterface::place_drawer(const logic::Place& /*place*/) const {
    return nullptr;
}

ObjDrawer* EditorInterface::obj_drawer(const logic::MaterialObj* /*obj*/) const {
    return nullptr;
}

EditorInterface::Box EditorInterface::drawer_box(ObjDrawer* /*drawer*/) const {
    return {};
}

EditorInterface::Box EditorInterface::place_box(const logic::Place* /*place*/) const {
    return {};
}

logic::Place* EditorInterface::find_place(std::int32_t /*id*/) {
    return nullptr;
}

EditorInterface::PlaceIt EditorInterface::find_place_position(std::int32_t /*id*/) {
    return m_document.places().end();
}

EditorInterface::PlaceIt EditorInterface::place_under_cursor() {
    return m_document.places().end();
}

EditorInterface::PlaceIt EditorInterface::selected_place_by_image() {
    return m_document.places().end();
}

void EditorInterface::set_obj_edit_mode(ObjEditMode /*mode*/) {
}

void EditorInterface::set_show_all(bool /*show*/) {
}

boost::shared_ptr<const lib::BrushMask> EditorInterface::brush_mask() const {
    return {};
}

void EditorInterface::draw_brush(Sexy::Graphics& /*g*/) {
}

logic::ObjPlacement EditorInterface::current_position_checked(logic::Place& /*place*/) {
    return {};
}

void EditorInterface::add_place_renderer(logic::Place& /*place*/) {
}

} // namespace tarvo::game::gui
