/*
 * Supplies do-nothing defaults for the desktop's optional hooks and finds the desktop behind a
 * control by dynamic cast.
 */
#include "Gui/hud/HudDesktop.h"

#include "Core/LevelActionDescriptor.h"
#include "Gui/render/BasicRenderer.h"
#include "popcap/Control.h"

namespace tarvo::game::gui {

const core::LevelActionID& HudDesktop::level_action_id() const {
    // Static, because a reference to it is returned.
    static const core::LevelActionID none;
    return none;
}

void HudDesktop::restart_level() {}

void HudDesktop::note_ghost_hit() {}

HudDesktop* hud_desktop(popcap::Control* control) {
    return dynamic_cast<HudDesktop*>(control);
}

} // namespace tarvo::game::gui
