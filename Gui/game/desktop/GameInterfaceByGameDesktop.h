#pragma once
// The game interface of a running level: what renderers, drawers and panels ask of the screen
// side, answered from the game desktop. A small value around the desktop; it never owns it.
#include "Gui/render/GameInterface.h"

namespace tarvo::game::gui {

class GameDesktop;

class GameInterfaceByGameDesktop : public GameInterface {
public:
    explicit GameInterfaceByGameDesktop(GameDesktop* desktop) : m_desktop(desktop) {}

    // Only edit mode value 1 is edit mode.
    bool is_edit_mode() override;
    boost::shared_ptr<GameScreenData>& preloaded_data() override;
    float game_time() override;
    // The drawer of the renderer of the level's object of that name; null without either.
    ObjDrawer* obj_drawer(BasicStrDup<char> name) override;
    // Into the desktop's lighting.
    DarkeningRegistrar darkening_registrar() override;
    // The lighting's light spot centred on the mouse.
    LightImage light_image() override;
    float cursor_speed() override;
    // The level's "level/@a3d_play_time_min_before_level_complete" (0 when not given).
    float a3d_play_time_min_before_level_complete() override;

private:
    GameDesktop* m_desktop;
};

} // namespace tarvo::game::gui
