#include "editor/EditorInterface.h"

namespace tarvo::game::gui {

void EditorInterface::on_select_press() {
}

void EditorInterface::drop_handle() {
}

math::Point2<float> EditorInterface::quad_offset(const logic::Place& /*place*/) const {
    return {};
}

} // namespace tarvo::game::gui
