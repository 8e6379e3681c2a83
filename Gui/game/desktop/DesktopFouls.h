#pragma once
// The fouls the desktop shows, by the levels' fouls kind: points taken, the cursor hidden for a
// while, the blot to wipe away, the cursor carried off and the ghosts; updated while the level
// plays and let go of when the desktop loses the screen or the window its focus. And the bad
// clicks that lead to them.
#include "Gui/game/desktop/DesktopGhosts.h"
#include "Gui/scene/fouls/FoulBlot.h"
#include "Gui/scene/fouls/FoulCursorTakeAway.h"

#include <limits>

namespace tarvo::game::core {
class CampaignProgressBase;
class Session;
} // namespace tarvo::game::core
namespace tarvo::game {
class TutorLesson_BadClicks;
}
namespace tarvo::game::logic {
class Game;
struct GameAction;
} // namespace tarvo::game::logic

namespace tarvo::game::gui {

class GameDesktop;
class ScreenSystem;
class DesktopFouls {
public:
    // Nothing of the desktop is read here: it is still being built.
    DesktopFouls(GameDesktop& desktop, ScreenSystem* screens, core::Session* session,
                 logic::Game& game);

    // Their parameters, once the desktop has its heads-up interface.
    void init();
    // A foul of the levels' kind, paid from the player's progress; every kind sounds.
    void on_foul(core::CampaignProgressBase* campaign);
    // A bad click sounds and counts; with the ghosts the meter is kept past a foul. Without
    // the tutor's bad-click lesson every bad click counts.
    void on_bad_click(const logic::GameAction& action, const TutorLesson_BadClicks* lesson);
    // The penalty's end: the cursor back once the game time reaches it, or at once (a level
    // that starts anew starts its clock anew).
    void end_cursor_hide(bool now = false);
    // With the cursor-hiding fouls the cursor fades as the bad-click meter rises, while the
    // level plays; opaque again otherwise.
    void fade_cursor_with_bad_clicks(bool playing);
    void update(bool playing, float dt);
    // The pointer and the cursor given back.
    void release();
    // A level built afresh: no blot, nothing carried off.
    void reset();

    FoulBlot& blot() { return m_blot; }
    DesktopGhosts& ghosts() { return m_ghosts; }
    const DesktopGhosts& ghosts() const { return m_ghosts; }

private:
    int kind() const;
    void score_foul(core::CampaignProgressBase* campaign);
    void cursor_hide_foul();

    GameDesktop& m_desktop;
    ScreenSystem* m_screens;
    core::Session* m_session;
    logic::Game& m_game;
    float m_cursor_hidden_until = std::numeric_limits<float>::infinity();
    FoulBlot m_blot;
    FoulCursorTakeAway m_take_away;
    DesktopGhosts m_ghosts;
};

} // namespace tarvo::game::gui
