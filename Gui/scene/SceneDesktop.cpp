#include "Gui/scene/SceneDesktop.h"

#include "popcap/Control.h"

namespace tarvo::game::gui {

SceneDesktop::~SceneDesktop() = default;

SceneDesktop* scene_desktop(popcap::Control* control) {
    return dynamic_cast<SceneDesktop*>(control);
}

} // namespace tarvo::game::gui
