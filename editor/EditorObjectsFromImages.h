#pragma once
// The level editor's objects and shadows made from picture and a3d files: their catalogue
// entries added to the level's files and a place for each, and the catalogue read again.
#include "editor/EditorDialogData.h"

#include <string>

namespace tarvo::game::lib::objs_from_images {
class Builder;
}

namespace tarvo::game::gui {

class EditorInterface;

class EditorObjectsFromImages {
public:
    explicit EditorObjectsFromImages(EditorInterface& editor) : m_editor(editor) {}

    void add_shadow_from_image(const std::string& image_path);
    void add_objects_from_image_files(const EditorDialogData::Strings& paths);
    void add_objects_from_a3d_files(const EditorDialogData::Strings& paths);
    void add_built_objects(const lib::objs_from_images::Builder& result);
    void reload_objects();
    // The prefix the builder names files and objects under.
    std::string level_prefix() const;

private:
    EditorInterface& m_editor;
};

} // namespace tarvo::game::gui
