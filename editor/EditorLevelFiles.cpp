#include "editor/EditorInterface.h"

namespace tarvo::game::gui {

const logic::LevelDataFiles& EditorInterface::level_files() const {
    static const logic::LevelDataFiles none;
    return none;
}

void EditorInterface::save_level() {
}

void EditorInterface::save_objs() {
}

void EditorInterface::switch_level() {
}

} // namespace tarvo::game::gui
