#pragma once
// The bases of every mini-game: its settings with the host's callbacks, the data prepared for
// it while it loads, and the game itself with its clock, its pause count and the mouse buttons
// it last saw. The host calls the non-virtual operations; each game fills the slots.
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Sexy {
class Graphics;
}

namespace tarvo::game::lib {

// The mini-game types by number, as the mini-games file and the host name them.
enum MiniGameType : std::int32_t {
    mini_game_gears = 0,
    mini_game_ririvir = 1,
    mini_game_puzzle = 2,
    mini_game_pipe = 3,
    mini_game_combination_lock = 4,
    mini_game_board_recovery = 5,
    mini_game_walk = 6,
    mini_game_painter = 7,
    mini_game_pipe_move = 8,
    mini_game_radio = 9,
    mini_game_associations = 10,
    mini_game_carving = 11,
    mini_game_pick_lock = 12,
    mini_game_puzzle_rotation = 13,
    mini_game_restore_places = 14,
    mini_game_types_num = 15,
};

// "gears" ... "restore_places"; empty for a number outside the table.
std::string mini_game_type_name(std::int32_t type);

class MiniGameSettingsBase {
public:
    using Callback = boost::function<void()>;

    virtual ~MiniGameSettingsBase();

    // The mouse in the mini-game's coordinates.
    boost::function<math::Point2<int>()> cursor_position_callback;
    // The player acted: the host tells the tutor (packet 20).
    Callback player_action_callback;
    // The game reached the step its lesson waits for (packet 21).
    Callback milestone_callback;

    // For the games: each runs its callback when it is set.
    void report_player_action() const;
    void report_milestone() const;
};

class MiniGamePrecomputeDataBase {
public:
    virtual ~MiniGamePrecomputeDataBase();
};

class MiniGameBase {
public:
    MiniGameBase();
    virtual ~MiniGameBase();
    MiniGameBase(const MiniGameBase&) = delete;
    MiniGameBase& operator=(const MiniGameBase&) = delete;

    virtual void create(const boost::shared_ptr<MiniGameSettingsBase>& settings,
                        const boost::shared_ptr<MiniGamePrecomputeDataBase>& data) = 0;
    virtual void draw(Sexy::Graphics& g) = 0;
    virtual bool is_complete() const = 0;
    // The language key of the text of one of the game's lessons: "menu/tutor/" + name.
    virtual std::string tutor_lesson_path(const std::string& name) const;

    // While paused nothing changes; otherwise the clock runs, the cursor request clears and
    // the game steps.
    void update(float dt);
    // The mouse buttons as the game sees them, then the game's own reaction.
    void on_select_press_event();
    void on_select_release_event();
    void on_context_press_event();
    void on_context_release_event();
    // Every pause needs its resume.
    void pause();
    void resume();
    bool paused() const;
    float elapsed_time() const;
    bool select_down() const;
    bool context_down() const;
    // The cursor the game asks for in this frame; empty for none.
    const std::string& cursor() const;

protected:
    // The game's own step and button reactions; a game without them keeps these empty ones.
    virtual void on_update(float /*dt*/) {}
    virtual void on_select_press() {}
    virtual void on_select_release() {}
    virtual void on_context_press() {}
    virtual void on_context_release() {}
    void set_cursor(const std::string& id);

private:
    float m_elapsed = 0;
    int m_pauses = 0;
    std::string m_cursor;
    bool m_select_down = false;
    bool m_context_down = false;
};

} // namespace tarvo::game::lib
