// The desktop's lighting: made with the desktop, drawn at its place in the scene pass, given
// the level's darkening at every start and told of the level's light sources by the packets.
#include "Gui/game/GameDesktopImpl.h"
#include "Gui/scene/lighting/Lighting.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/LevelDarkening.h"

namespace tarvo::game::gui {

std::string GameDesktop::scene_level_name() {
    return m->level_info.path;
}

Lighting& GameDesktop::lighting() {
    return *m->lighting;
}

SceneDrawPass::DrawFunction GameDesktop::Impl_::lighting_pass() {
    return [this](Sexy::Graphics& g) { lighting->draw(g); };
}

void GameDesktop::Impl_::set_level_darkening() {
    logic::LevelDarkening darkening;
    if (!level_info.path.empty())
        darkening.load(level_info.path + ".xml");
    lighting->set_level_darkening(darkening);
}

void GameDesktop::Impl_::on_light_source_change(const logic::GameAction& action) {
    if (const auto* change = action.data<logic::GameActionLightSourceChange>())
        lighting->on_light_source_changed(change->obj);
}

void GameDesktop::Impl_::on_obj_light_changed(const logic::GameAction& action) {
    const auto* set = action.data<logic::GameActionData_Value<const logic::MaterialObj&>>();
    if (!set)
        return;
    const auto presentation =
        objs_data_manager()->presentation_data(set->value.presentation_curr_name());
    if (!presentation || !presentation->light_source)
        return;
    lighting->on_light_source_changed(
        boost::dynamic_pointer_cast<logic::MaterialObj>(m_game.obj_sp(&set->value)));
}

} // namespace tarvo::game::gui
