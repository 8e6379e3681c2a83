/*
 * Passes each question to the desktop, its game or its lighting at the moment of the call and
 * stores no answers. The desktop pointer is used unchecked, so the desktop must outlive this
 * object.
 */
#include "Gui/game/desktop/GameInterfaceByGameDesktop.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/lighting/Lighting.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/scene/MaterialObj.h"

namespace tarvo::game::gui {

bool GameInterfaceByGameDesktop::is_edit_mode() {
    return m_desktop->game().edit_mode() == 1;
}

boost::shared_ptr<GameScreenData>& GameInterfaceByGameDesktop::preloaded_data() {
    // A reference, so a caller that assigns to it replaces the pointer for everyone who reads it
    // there.
    return m_desktop->preloaded_data();
}

float GameInterfaceByGameDesktop::game_time() {
    return m_desktop->game_time();
}

ObjDrawer* GameInterfaceByGameDesktop::obj_drawer(BasicStrDup<char> name) {
    const boost::shared_ptr<logic::MaterialObj> obj = logic::find_obj(m_desktop->game(), name);
    // The drawer belongs to the renderer, so the returned pointer must not be kept longer than
    // that renderer lives.
    auto* renderer =
        obj ? dynamic_cast<ObjRenderer*>(m_desktop->renderer_of(obj.get()).get()) : nullptr;
    return renderer ? &renderer->obj_drawer() : nullptr;
}

GameInterface::DarkeningRegistrar GameInterfaceByGameDesktop::darkening_registrar() {
    Lighting* lighting = &m_desktop->lighting();
    // Captures the lighting, not this object: the registrar still works after this object is gone,
    // but not after the lighting is.
    return [lighting](const boost::weak_ptr<lighting::Darkening>& darkening) {
        lighting->add_darkening(darkening);
    };
}

LightImage GameInterfaceByGameDesktop::light_image() {
    Lighting& lighting = m_desktop->lighting();
    const math::Point2<float> at = lighting.light_source_image_position();
    return LightImage{lighting.light_source_image(), math::Point2<int>(int(at.x), int(at.y))};
}

float GameInterfaceByGameDesktop::cursor_speed() {
    return m_desktop->cursor_speed();
}

float GameInterfaceByGameDesktop::a3d_play_time_min_before_level_complete() {
    return m_desktop->game().level_marking_data().a3d_play_time_min_before_level_complete();
}

} // namespace tarvo::game::gui
