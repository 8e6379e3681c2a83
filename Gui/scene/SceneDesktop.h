#pragma once
// What the scene's renderers and drawers need of the desktop that shows them: the level, the
// renderer list, the object images, the mouse and the game clock. The game desktop implements
// it; a renderer reaches it through the control it was made for.
#include "Gui/scene/effects/RandomFlightPath.h"
#include "base/util/Math.h"

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace Sexy {
class Graphics;
}
namespace tarvo::popcap {
class Control;
}
namespace tarvo::game::core {
class ObjImagesCache;
}
namespace tarvo::game::logic {
class CursorManager;
class Game;
class GamePacketSender;
class MaterialObj;
class ObjsDataManager;
struct TaskElementAction;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class BasicGameRenderer;
class GameInterface;

class SceneDesktop {
public:
    virtual ~SceneDesktop();

    // The running level's logic; null when the desktop holds none.
    virtual logic::Game* scene_game() = 0;
    // The level's object catalogue; empty before the level is built.
    virtual boost::shared_ptr<logic::ObjsDataManager> scene_objs_data_manager() = 0;
    // A game interface over this desktop, for drawers made by a renderer.
    virtual boost::shared_ptr<GameInterface> scene_game_interface() = 0;
    // Joins the renderer list (a renderer already finished never joins).
    virtual void add_renderer(const boost::shared_ptr<BasicGameRenderer>& renderer) = 0;
    // The first listed renderer of that object; empty when it has none.
    virtual boost::shared_ptr<BasicGameRenderer> renderer_of(const logic::MaterialObj* obj) = 0;
    // The desktop's object pictures, animations and shadows.
    virtual core::ObjImagesCache& obj_images_cache() = 0;
    // The mouse on the desktop, in desktop pixels.
    virtual math::Point2<float> scene_mouse_position() = 0;
    // Game seconds of the running level.
    virtual float scene_game_time() = 0;
    // The bus the scene's renderers subscribe to and send on; null when there is none.
    virtual logic::GamePacketSender* scene_packet_sender();

    // What the fouls on screen take over while they run; a desktop without them answers as
    // one that keeps the whole control with the player.
    // The part the level is played in (the heads-up panel left out), in desktop pixels; empty
    // by default.
    virtual math::RectI scene_play_area();
    // Whether clicks reach the level; true by default.
    virtual bool player_has_control();
    virtual void set_player_has_control(bool has);
    // The game's cursors; null by default.
    virtual logic::CursorManager* scene_cursors();
    // Moves the system pointer to a desktop point while the game window has the mouse.
    virtual void set_scene_mouse_position(const math::Point2<int>& point);
    // The scene's renderers alone, without the interface and the lighting, drawn into g (a
    // picture of part of the scene); nothing by default.
    virtual void draw_scene_picture(Sexy::Graphics& g);

    // What a take's coins and the bonus fairy need; a desktop without a heads-up panel answers
    // with empty areas.
    // True while the desktop is being torn down: renderers that end then pay what they hold
    // and add no renderer. False by default.
    virtual bool is_tearing_down();
    // The heads-up panel's area the coins fly into; empty by default.
    virtual RandomArea scene_coins_area();
    // The heads-up panel's hint button; empty by default.
    virtual math::RectI scene_tip_button_rect();
    // The coins drawer the desktop keeps: the last one that joined the renderer list; empty
    // when none did.
    virtual boost::shared_ptr<BasicGameRenderer> scene_coins_drawer();
    // The scene's renderers in list order; none by default.
    virtual std::vector<boost::shared_ptr<BasicGameRenderer>> scene_renderers();

    // Whether the scene's tooltips are drawn now: not while objects move over the scene. True
    // by default.
    virtual bool scene_tooltips_shown();
    // The running level's name; empty while none runs (the default).
    virtual std::string scene_level_name();

    // A task place's click: the hint on the object, or the tooltip that the hint is not ready.
    // Nothing by default.
    virtual void scene_show_tip(const boost::shared_ptr<logic::MaterialObj>& obj);
    virtual void scene_show_tip_not_available();
    // The hint on the targets the game chose for a task element (a group item's press);
    // nothing by default.
    virtual void scene_show_hint(const std::vector<logic::TaskElementAction>& targets);
};

// The scene desktop behind a renderer's control; null for any other control.
SceneDesktop* scene_desktop(popcap::Control* control);

} // namespace tarvo::game::gui
