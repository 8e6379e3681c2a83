/*
 * Holds the program's one editor factory in a function-local static, empty until set and replaced
 * by each later set.
 */
#include "Gui/game/editor/LevelEditor.h"

namespace tarvo::game::gui {

namespace {
LevelEditorFactory& factory_slot() {
    static LevelEditorFactory factory;
    return factory;
}
} // namespace

LevelEditor::~LevelEditor() = default;

void set_level_editor_factory(const LevelEditorFactory& factory) {
    factory_slot() = factory;
}

const LevelEditorFactory& level_editor_factory() {
    return factory_slot();
}

} // namespace tarvo::game::gui
