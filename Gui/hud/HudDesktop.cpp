#include "Gui/hud/HudDesktop.h"

#include "popcap/Control.h"

namespace tarvo::game::gui {

HudDesktop* hud_desktop(popcap::Control* control) {
    return dynamic_cast<HudDesktop*>(control);
}

} // namespace tarvo::game::gui
