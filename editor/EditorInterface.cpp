#include "editor/EditorInterface.h"

#include "Gui/game/GameDesktop.h"
#include "editor/MoveablePoint.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketClient.h"

namespace tarvo::game::gui {

struct EditorInterface::Impl {
    logic::GamePacketClient packets;
};

EditorInterface::EditorInterface(GameDesktop& desktop)
    : popcap::Control("menu/editor-interface", "lang_property_manager_id"), m_desktop(desktop),
      m_impl(std::make_unique<Impl>()) {
    // The document is declared after the selection, so the selection starts here.
    m_selected = m_document.places().end();
}

EditorInterface::~EditorInterface() = default;

bool EditorInterface::on_key(int /*key*/) {
    return false;
}

bool EditorInterface::child_has_focus() const {
    return false;
}

void EditorInterface::reselect_place() {}

bool EditorInterface::is_mouse_over() const {
    return false;
}

std::int32_t EditorInterface::lowest_layer() const {
    return 0;
}

void EditorInterface::on_update(float dt) {
    popcap::Control::on_update(dt);
}

void EditorInterface::toggle_edit_mode() {}
void EditorInterface::enter_edit_mode() {}
void EditorInterface::leave_edit_mode() {}
void EditorInterface::refresh_lists() {}
void EditorInterface::reload_places() {}
void EditorInterface::select_place(PlaceIt place) {
    m_selected = place;
}
void EditorInterface::undo() {}
void EditorInterface::redo() {}
void EditorInterface::show_at_left() {}
void EditorInterface::show_at_right() {}

EditorDialogData* EditorInterface::make_dialog_callbacks() {
    return &m_dialog_data;
}

logic::Game& EditorInterface::game() const {
    return m_desktop.game();
}

float EditorInterface::place_radius() {
    return 3.0f;
}

void install_level_editor() {}

} // namespace tarvo::game::gui
