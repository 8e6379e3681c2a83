#pragma once
// The level editor's files: the level's objects, shadows and marking files written from the
// editor's places, the question before leaving a level with unsaved edits, and the switch to
// another level of the list.
#include "editor/EditorTypes.h"
#include "logic/objects/LevelDataFiles.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::gui {

class EditorInterface;

// "place 3: vase" lines of the places whose object was dropped on loading.
std::string dropped_objects_text(const std::vector<std::pair<std::int32_t, std::string>>& dropped);

class EditorLevelFiles {
public:
    explicit EditorLevelFiles(EditorInterface& editor) : m_editor(editor) {}

    const logic::LevelDataFiles& level_files() const;
    // True when every file was written; a save names its files to the author either way.
    bool save_level();
    // The document's places differ from those last loaded or saved.
    bool has_unsaved_edits() const;
    // The document's places are those the level's files hold.
    void mark_saved();
    // Save (and go on when the files were written), discard (the places last loaded or saved
    // come back) or stay.
    bool may_leave_level();
    void save_objs();
    void switch_level();

private:
    EditorInterface& m_editor;
    // The places as last loaded into the document or saved from it.
    EditorTypes::Places m_saved_places;
};

} // namespace tarvo::game::gui
