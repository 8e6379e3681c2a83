#pragma once
// When a level ends: complete once the task list has nothing left and nothing holds the
// completion back, failed once the player has no fouls left.
#include "base/io/Object.h"

#include <cstdint>

namespace tarvo::game::logic {

class Game;

class Mission : public io::Object {
public:
    enum State { playing = 1, complete = 2, failed = 3 };

    void write(io::OStream& out) const override;
    // Leaves the mission without a game and not held.
    void read(io::IStream& in) override;
    // Every frame, after the task list's update.
    virtual void on_update();

    void set_game(Game* game) { m_game = game; }
    // Once: state 2 and packet 17.
    void do_complete();
    void fail() { m_state = failed; }
    void hold_completion() { m_completion_held = true; }
    void release_completion() { m_completion_held = false; }
    std::int32_t state() const { return m_state; }

private:
    Game* m_game = nullptr;
    std::int32_t m_state = playing;
    bool m_completion_held = false;
};

} // namespace tarvo::game::logic
