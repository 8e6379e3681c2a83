#pragma once
// The scene's answers to the level's packets that keep no state: a renderer or a sound for each.
// A clicked object's animation, an unlocked object opening under the open-object effect's
// stars, a dynamic object's state sound, an object appearing where it is placed, the panel of
// a compound element's missing parts once its line of the task list shows and the flight of
// every part set into its compound, and the bonus task's end by the bonus task box.
namespace tarvo::game::core {
class CampaignProgressBase;
}
namespace tarvo::game::logic {
struct GameAction;
}

namespace tarvo::game::gui {

class GameDesktop;

class DesktopEffects {
public:
    explicit DesktopEffects(GameDesktop& desktop);

    void on_animation(const logic::GameAction& action);
    void on_dyn_obj_unlock(const logic::GameAction& action);
    void play_change_state_sound(const logic::GameAction& action);
    void on_obj_placed(const logic::GameAction& action);
    // Only with the heads-up interface; a line shown again keeps the panel it has.
    void on_task_element_shown(const logic::GameAction& action);
    void on_set_compound_part(const logic::GameAction& action);
    // The prize paid and popped up.
    void on_bonus_task_complete(const logic::GameAction& action,
                                core::CampaignProgressBase* campaign);
    // The failure said at the box.
    void on_bonus_task_failed();

private:
    GameDesktop& m_desktop;
};

} // namespace tarvo::game::gui
