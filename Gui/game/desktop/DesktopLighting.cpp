/*
 * Owns the scene's Lighting and feeds it from the level: the darkening at a start, a full
 * collection of light sources once the objects exist, then single changes as packets arrive. A
 * light source packet is passed straight on, while a state packet is first checked against the
 * catalogue.
 */
#include "Gui/game/desktop/DesktopLighting.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/scene/lighting/Lighting.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/LevelDarkening.h"
#include "logic/scene/MaterialObj.h"

namespace tarvo::game::gui {

DesktopLighting::DesktopLighting(GameDesktop& desktop)
    : m_lighting(std::make_unique<Lighting>(&desktop)) {}

DesktopLighting::~DesktopLighting() = default;

SceneDrawPass::DrawFunction DesktopLighting::pass() {
    // The function captures this, so it must not be called once this object is destroyed.
    return [this](Sexy::Graphics& g) { m_lighting->draw(g); };
}

void DesktopLighting::set_level_darkening(const std::string& level_path) {
    // Without a path the default darkening is still handed over, so one set for an earlier level
    // is replaced.
    logic::LevelDarkening darkening;
    if (!level_path.empty())
        darkening.load(level_path + ".xml");
    m_lighting->set_level_darkening(darkening);
}

void DesktopLighting::on_level_objs_created() {
    m_lighting->collect_light_sources();
}

void DesktopLighting::on_light_source_change(const logic::GameAction& action) {
    if (const auto* change = action.data<logic::GameActionLightSourceChange>())
        m_lighting->on_light_source_changed(change->obj);
}

void DesktopLighting::on_obj_state_set(const logic::GameAction& action,
                                       const logic::ObjsDataManager& catalogue, logic::Game& game) {
    const auto* set = action.data<logic::GameActionData_Value<const logic::MaterialObj&>>();
    if (!set)
        return;
    // Looked up by the current presentation's name, so an object can count as a light source in
    // one state and not in another.
    const auto presentation = catalogue.presentation_data(set->value.presentation_curr_name());
    if (!presentation || !presentation->light_source)
        return;
    m_lighting->on_light_source_changed(
        boost::dynamic_pointer_cast<logic::MaterialObj>(game.obj_sp(&set->value)));
}

} // namespace tarvo::game::gui
