#include "editor/EditorInterface.h"

namespace tarvo::game::gui {

void EditorInterface::draw(Sexy::Graphics& /*g*/) {
}

void EditorInterface::draw_planes_info(Sexy::Graphics& /*g*/) {
}

} // namespace tarvo::game::gui
