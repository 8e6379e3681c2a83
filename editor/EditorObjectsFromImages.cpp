#include "editor/EditorInterface.h"
#include "logic/objects/ObjsFromImages.h"

namespace tarvo::game::gui {

void EditorInterface::add_shadow_from_image(const std::string& /*image_path*/) {
}

void EditorInterface::add_objects_from_image_files(const EditorDialogData::Strings& /*paths*/) {
}

void EditorInterface::add_objects_from_a3d_files(const EditorDialogData::Strings& /*paths*/) {
}

void EditorInterface::add_built_objects(const lib::objs_from_images::Builder& /*result*/) {
}

void EditorInterface::reload_objects() {
}

std::string EditorInterface::level_prefix() const {
    return {};
}

} // namespace tarvo::game::gui
