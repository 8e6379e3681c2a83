#pragma once
// Runs a bonus task: a few task-list elements (the list's group 1) to be taken in the order of
// their indices. Taking them all pays the group prize; another task object, or a bonus one out
// of turn, breaks it. Such a take is held back until the player confirms it, and every take
// held back meanwhile is done or dropped with that one answer; a bonus task those takes break
// fails after the last of them, so that each bonus object among them still counts for its
// element.
#include "logic/game/GamePacketClient.h"
#include "logic/level/Obj.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <map>

namespace tarvo::game::logic {

class MaterialObj;
class TaskElementManagerBase;

class BonusTaskManager : public Obj {
public:
    // One take held back until the player answers.
    struct TakeRecord {
        boost::weak_ptr<MaterialObj> obj;
        boost::weak_ptr<TaskElementManagerBase> task_element_want_take_obj;
        // The take named a manager: its pointer must still be alive when the take is replayed.
        bool task_element_want_take_obj_was_exists = false;
    };
    using PendingTakes = std::map<const MaterialObj*, TakeRecord>;

    BonusTaskManager() = default;
    // The copy subscribes anew.
    BonusTaskManager(const BonusTaskManager& other) : Obj(other), m_pending(other.m_pending) {}
    BonusTaskManager& operator=(const BonusTaskManager&) = delete;

    // Version byte 0 only: held takes are not saved.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Packets 46 (an element left its group), 8 (before a take) and 43 (the player's answer).
    void connect() override;

    // Makes a bonus group of n elements in the game's task list; false, with the soft check,
    // for n 0, a bonus task already running, or a list that cannot spare n elements.
    bool start_bonus_task(std::uint32_t n);

    const PendingTakes& pending_takes() const { return m_pending; }

private:
    void on_before_take_obj(const GameAction& packet);
    void on_confirm_take_obj(const GameAction& packet);
    void on_erase_from_bonus_task(const GameAction& packet);
    // Fails now, or once the confirmed takes are all done.
    void break_bonus_task();
    void fail();

    GamePacketClient m_client;
    PendingTakes m_pending;
    bool m_replaying = false;
    bool m_broken_while_replaying = false;
};

// The level's bonus objects, in this order: the bonus task manager, the schedule, the bad-click
// and the no-hint bonus, with the play parameters' records. Those switched off leave the level
// when they join it.
void create_bonus_tasks_schedule_manager(Game& game);

} // namespace tarvo::game::logic
