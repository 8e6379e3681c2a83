/*
 * Gives the interface's destructor a home and the dummy its neutral answers.
 */
#include "Gui/render/GameInterface.h"

namespace tarvo::game::gui {

GameInterface::~GameInterface() = default;

bool GameInterfaceDummy::is_edit_mode() {
    return false;
}

boost::shared_ptr<GameScreenData>& GameInterfaceDummy::preloaded_data() {
    // Static because the method answers a reference, which must outlive the call. Assigning
    // through that reference would change what every dummy answers.
    static boost::shared_ptr<GameScreenData> none;
    return none;
}

float GameInterfaceDummy::game_time() {
    return 0;
}

ObjDrawer* GameInterfaceDummy::obj_drawer(BasicStrDup<char>) {
    return nullptr;
}

GameInterface::DarkeningRegistrar GameInterfaceDummy::darkening_registrar() {
    return {};
}

LightImage GameInterfaceDummy::light_image() {
    return {};
}

float GameInterfaceDummy::cursor_speed() {
    return 0;
}

float GameInterfaceDummy::a3d_play_time_min_before_level_complete() {
    return 0;
}

} // namespace tarvo::game::gui
