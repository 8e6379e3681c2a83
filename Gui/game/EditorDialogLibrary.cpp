/*
 * Keeps the record pointer it is handed without owning it and opens no library: m_module stays
 * null, so loaded() answers false and show() and hide() do nothing.
 */
#include "Gui/game/EditorDialogLibrary.h"

namespace tarvo::game::gui {

EditorDialogLibrary::EditorDialogLibrary() = default;
EditorDialogLibrary::~EditorDialogLibrary() = default;
void EditorDialogLibrary::set_user_data(void* record) {
    m_user_data = record;
}
void EditorDialogLibrary::load() {
    m_load_tried = true;
}
void EditorDialogLibrary::show() {}
void EditorDialogLibrary::hide() {}
void EditorDialogLibrary::set_library_path_for_tests(const std::string& /*absolute_path*/) {}

} // namespace tarvo::game::gui
