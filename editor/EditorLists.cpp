#include "editor/EditorInterface.h"
#include "logic/objects/PresentationData.h"

namespace tarvo::game::gui {

bool EditorInterface::update_obj_list() {
    return false;
}

bool EditorInterface::update_static_obj_list() {
    return false;
}

bool EditorInterface::update_presentation_list() {
    return false;
}

void EditorInterface::update_light_source_list() {
}

void EditorInterface::update_shadow_list() {
}

void EditorInterface::update_dyn_objs_list() {
}

void EditorInterface::update_places_list() {
}

void EditorInterface::list_levels() {
}

void EditorInterface::select_obj_by_name(const std::string& /*name*/, bool /*notify*/) {
}

void EditorInterface::select_shadow_by_name(const std::string& /*name*/, bool /*notify*/) {
}

boost::shared_ptr<logic::ObjData> EditorInterface::obj_data(const std::string& /*name*/) const {
    return {};
}

boost::shared_ptr<logic::PresentationData> EditorInterface::presentation_data(const std::string& /*id*/) const {
    return {};
}

boost::shared_ptr<logic::LightSourcePresentationData> EditorInterface::light_source_data(const std::string& /*name*/) const {
    return {};
}

bool EditorInterface::object_image_size(const std::string& /*obj_name*/, math::Point2<float>& /*size*/, math::Point2<float>& /*offset*/) const {
    return false;
}

void EditorInterface::invalidate_list_stamps() {
}

} // namespace tarvo::game::gui
