#pragma once
// The desktop's lighting: made with the desktop, drawn at its place in the scene pass, given
// the level's darkening at every start and told of the level's light sources by the packets.
#include "Gui/render/RendererList.h"

#include <memory>
#include <string>

namespace tarvo::game::logic {
class Game;
struct GameAction;
class ObjsDataManager;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class GameDesktop;
class Lighting;

class DesktopLighting {
public:
    explicit DesktopLighting(GameDesktop& desktop);
    ~DesktopLighting();

    Lighting& lighting() { return *m_lighting; }
    SceneDrawPass::DrawFunction pass();
    // The darkening of the level of that path ("<path>.xml"); none without a path.
    void set_level_darkening(const std::string& level_path);
    // The level's objects are made: their light sources are collected.
    void on_level_objs_created();
    void on_light_source_change(const logic::GameAction& action);
    // An object's state is set: a light source among the catalogue's presentations is told.
    void on_obj_state_set(const logic::GameAction& action, const logic::ObjsDataManager& catalogue,
                          logic::Game& game);

private:
    std::unique_ptr<Lighting> m_lighting;
};

} // namespace tarvo::game::gui
