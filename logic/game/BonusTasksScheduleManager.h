#pragma once
// Starts a level's bonus tasks at evenly spread moments of task progress: with n groups the
// s-th starts once enough elements have left the task that the rest of its share, less the
// bonus group and the visible list, is still to come.
#include "logic/game/GamePacketClient.h"
#include "logic/level/Obj.h"
#include "logic/modes/BonusParams.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace tarvo::game::logic {

class BonusTasksScheduleManager : public Obj {
public:
    // Starts a bonus task of that many elements; false when none could be formed.
    using StartBonusTask = boost::function<bool(std::uint32_t group_size)>;

    // The number of erased elements at which the next bonus task starts, in 32-bit unsigned
    // arithmetic as stored: a share too small wraps around and is never reached; total + 1
    // once every group has started. groups_num must not be 0.
    static std::uint32_t threshold(std::uint32_t total, std::uint32_t started,
                                   const BonusGroupParams& params,
                                   std::uint32_t output_group_0_capacity);

    BonusTasksScheduleManager() = default;
    // The copy subscribes anew.
    BonusTasksScheduleManager(const BonusTasksScheduleManager& other);
    BonusTasksScheduleManager& operator=(const BonusTasksScheduleManager&) = delete;

    void set_params(const boost::shared_ptr<const BonusGroupParams>& params) { m_params = params; }
    // Those set, else the game's play parameters'; null without either.
    const BonusGroupParams* params() const;

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    // Leaves the level without a task list or with the group bonus off.
    void start() override;
    // The schedule over the game's task list, starting on its bonus task manager.
    void update(float dt) override;
    // Packet 46: an element left an output group after it was erased from the task.
    void connect() override;

    // One frame of the schedule over the task list's numbers. Parameters with no groups
    // schedule nothing.
    void schedule(std::uint32_t not_expired_elements, std::uint32_t output_group_0_capacity,
                  const StartBonusTask& start_bonus_task);

    std::int32_t started() const { return m_started; }
    std::int32_t erased() const { return m_erased; }

private:
    GamePacketClient m_client;
    std::int32_t m_started = 0;
    std::int32_t m_erased = 0;
    boost::shared_ptr<const BonusGroupParams> m_params;
};

} // namespace tarvo::game::logic
