#pragma once
// The level's end on the desktop. A completed mission: the end's files kept, the bonuses
// added to the level's score and listed, the result committed and ranked, the complete dialog,
// the level-complete effect (no input while it plays) and then the level complete screen, or
// the finish. A failed one, once no ghost flies: the carried values dropped, the level emptied
// and put back at its restart point.
#include "Gui/modal/LevelCompleteScreen.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace Sexy {
class Graphics;
}
namespace tarvo::game::core {
class ScoreLevelResult;
}
namespace tarvo::popcap::a3d {
class AnimationRender;
}

namespace tarvo::game::gui {

class DesktopSaves;
class GameDesktop;

class DesktopLevelEnd {
public:
    using BonusTable = std::vector<LevelCompleteBonusRow>;

    DesktopLevelEnd(GameDesktop& desktop, DesktopSaves& saves);
    ~DesktopLevelEnd();

    void set_level_complete_callback(const boost::function<void()>& callback);
    void set_level_failed_callback(const boost::function<void()>& callback);
    void set_finish_callback(const boost::function<void()>& callback);

    // Every frame the mission has ended in, with its state.
    void on_mission_end(std::int32_t state);
    // The level's effect's frame while the desktop is on top.
    void update(float dt);
    // The level-complete effect, over everything.
    void draw(Sexy::Graphics& g);
    // The development key: complete without the end query.
    void force_complete() { m_forced_complete = true; }
    // A level started again: the end's pause given back, nothing of the end left.
    void clear();
    // A restart that did not load: the complete screen the restart closed comes back.
    void on_restart_not_loaded();

    const BonusTable& bonus_table() const { return m_bonus_table; }
    int result_rank() const { return m_result_rank; }

private:
    void complete();
    bool is_ready();
    void finish();
    void show_complete_screen();
    void start_effect();
    void fail();
    // The kept result, then the profiles' save, and the result added to the table; false
    // (logged) when the result could not be kept.
    bool commit(bool kept, const boost::shared_ptr<core::ScoreLevelResult>& result);
    // The end again after a failed commit: kept anew, committed, finished.
    bool retry(const boost::shared_ptr<core::ScoreLevelResult>& result);

    GameDesktop& m_desktop;
    DesktopSaves& m_saves;
    boost::function<void()> m_level_complete_callback;
    boost::function<void()> m_level_failed_callback;
    boost::function<void()> m_finish_callback;
    bool m_screen_shown = false;
    bool m_dialog_posted = false;
    bool m_forced_complete = false;
    bool m_failure_done = false;
    bool m_completion_done = false;
    bool m_paused = false;
    // While it plays the level does not take input, and the level complete screen waits for
    // its end.
    boost::shared_ptr<popcap::a3d::AnimationRender> m_effect;
    BonusTable m_bonus_table;
    int m_score_before_bonuses = 0;
    int m_result_rank = 0;
    // Tells the end screen's callbacks whether the end still exists.
    boost::shared_ptr<char> m_alive;
};

} // namespace tarvo::game::gui
