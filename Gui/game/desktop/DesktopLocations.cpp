// The desktop's part of the exits at the play area's edges: made for a level with a level id,
// and the cursor of the zone under the mouse.
#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/game/desktop/GameDesktopImpl.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

void GameDesktop::Impl_::create_change_location() {
    if (level_info.has_level_id())
        change_location = boost::make_shared<ChangeLocationManager>(desktop);
}

int GameDesktop::Impl_::change_location_cursor() const {
    return change_location ? change_location->cursor_type() : -1;
}

ChangeLocationManager* GameDesktop::change_location_manager() const {
    return m->change_location.get();
}

} // namespace tarvo::game::gui
