#pragma once
// What the in-level interface needs of the desktop it sits on, beyond what the scene's
// renderers need: the session, the level's state, the screen stack, the actions it hands over
// and the hint display. The game desktop implements it.
#include "Gui/scene/SceneDesktop.h"

#include <boost/shared_ptr.hpp>

#include <vector>

namespace tarvo::game::core {
class Session;
struct LevelActionID;
} // namespace tarvo::game::core
namespace tarvo::game::logic {
struct GameAction;
struct TaskElementAction;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class Interface;
class ScreenSystem;

class HudDesktop : public SceneDesktop {
public:
    // The desktop as a control: the parent of the interface's buttons and tooltips.
    virtual popcap::Control* hud_control() = 0;
    virtual core::Session* session() const = 0;
    virtual ScreenSystem* screen_system() const = 0;
    // The desktop's interface; null before it is made and after it is gone.
    virtual Interface* hud_interface() = 0;
    // The interface is made and shown (its visible flag, the desktop enabled, not editing, a
    // level id); the task panels neither update nor draw otherwise.
    virtual bool interface_shown() = 0;
    // The cursor the interface's parts ask for this frame (-1 none); forwarded to the interface.
    virtual void set_cursor_request(int cursor) = 0;

    virtual bool has_level_id() const = 0;
    // The level shown; its level id keys the score the panel shows. No level by default.
    virtual const core::LevelActionID& level_action_id() const;
    virtual bool is_started() const = 0;
    virtual bool is_paused() const = 0;
    // The desktop's screen is on top of the stack as it will be after the queued commands.
    virtual bool is_on_top_screen() const = 0;
    // A ghost released by a foul still flies; false until fouls fly.
    virtual bool any_ghost_alive() const = 0;

    // A ghost of fouls was hit now: the desktop shows its ghost-hit cursor for a while.
    virtual void note_ghost_hit();

    virtual void autosave_if_running() = 0;
    // Clears the level and loads it anew from its restart point; nothing by default.
    virtual void restart_level();
    // Broadcasts the action on the session's bus, then the desktop reacts to it.
    virtual void process_game_action(const logic::GameAction& action) = 0;
    // Shows a hint on these objects.
    virtual void show_hint(const std::vector<logic::TaskElementAction>& targets) = 0;
    // The tooltip that says a hint is not ready, at the mouse.
    virtual void show_tip_not_available() = 0;
};

// The interface's desktop behind a control; null for any other control.
HudDesktop* hud_desktop(popcap::Control* control);

} // namespace tarvo::game::gui
