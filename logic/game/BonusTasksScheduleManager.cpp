/*
 * Decides, frame by frame, when the next bonus task of a level is due. A packet subscription
 * counts the elements erased so far, and each update compares that count with a threshold computed
 * from the task's size and the groups already started. When it is reached, the game's bonus task
 * manager is asked to form the group, and the group counts as started only if that succeeds.
 */
#include "logic/game/BonusTasksScheduleManager.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/BonusTaskManager.h"
#include "logic/game/Game.h"
#include "logic/game/LevelBonuses.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TaskList.h"

#include <atomic>

namespace tarvo::game::logic {

namespace {

Factory<BonusTasksScheduleManager>
    g_bonus_tasks_schedule_manager_factory("class tarvo::game::logic::BonusTasksScheduleManager");

// The shortage is told once per run, not every frame of every level.
std::atomic<bool> g_shortage_told{false};

} // namespace

std::uint32_t BonusTasksScheduleManager::threshold(std::uint32_t total, std::uint32_t started,
                                                   const BonusGroupParams& params,
                                                   std::uint32_t output_group_0_capacity) {
    // The erased count is part of the total, so it cannot reach total + 1 and no further group
    // starts.
    if (started >= params.groups_num)
        return total + 1;
    const std::uint32_t per_group = total / params.groups_num;
    // With 30 elements, 3 groups of 4 and a visible list of 3, each share is 10 and the thresholds
    // are 3, 13 and 23. With 15 elements the share is 5, and 5 - 4 - 3 wraps to a huge number.
    return (started + 1) * per_group - params.group_size - output_group_0_capacity;
}

// The client is left fresh because the subscribed handler captures this; a shared subscription
// would count for the original object.
BonusTasksScheduleManager::BonusTasksScheduleManager(const BonusTasksScheduleManager& other)
    : Obj(other), m_client(), m_started(other.m_started), m_erased(other.m_erased),
      m_params(other.m_params) {}

// Only the two counters are saved. Parameters given through set_params are not, so they must be
// set again or come from the game after a load.
void BonusTasksScheduleManager::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod4(out, m_started);
    io::write_pod4(out, m_erased);
}

void BonusTasksScheduleManager::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, m_started);
    io::read_pod4(in, m_erased);
}

// The pointer is borrowed: it stays valid only while its owner, this object or the play
// parameters, keeps the record.
const BonusGroupParams* BonusTasksScheduleManager::params() const {
    if (m_params)
        return m_params.get();
    return m_game ? m_game->play_params().bonus_group_params.get() : nullptr;
}

void BonusTasksScheduleManager::start() {
    Obj::start();
    leave_level_unless(*this, m_game && m_game->task_list() && params() && params()->enabled);
}

void BonusTasksScheduleManager::update(float) {
    if (!m_game || !m_game->task_list())
        return;
    const TaskList& list = *m_game->task_list();
    Game* game = m_game;
    schedule(std::uint32_t(list.num_not_expired_elements()),
             std::uint32_t(list.output_group_0_capacity()), [game](std::uint32_t group_size) {
                 const boost::shared_ptr<BonusTaskManager> manager = game->bonus_task_manager();
                 return manager && manager->start_bonus_task(group_size);
             });
}

void BonusTasksScheduleManager::connect() {
    if (!bonus_packet_sender(m_game, m_client))
        return;
    // Whatever the group: the schedule measures the progress of the whole task.
    m_client.subscribe(GamePacketType::erase_from_bonus_task,
                       [this](const GameAction&) { ++m_erased; });
}

void BonusTasksScheduleManager::schedule(std::uint32_t not_expired_elements,
                                         std::uint32_t output_group_0_capacity,
                                         const StartBonusTask& start_bonus_task) {
    // No groups would divide by zero: such parameters give no bonus tasks.
    const BonusGroupParams* const p = params();
    if (!p || !p->enabled || p->groups_num == 0)
        return;
    const std::uint32_t erased = std::uint32_t(m_erased);
    // An element that leaves the task moves from one count to the other, so the total, and with it
    // the thresholds, holds steady as the task proceeds.
    const std::uint32_t total = erased + not_expired_elements;
    const std::uint32_t per_group = total / p->groups_num;
    const std::uint32_t next =
        threshold(total, std::uint32_t(m_started), *p, output_group_0_capacity);
    // The exchange runs only when there is a shortage, so levels with enough elements do not use
    // up the single message.
    if (per_group < p->group_size + output_group_0_capacity && !g_shortage_told.exchange(true))
        soft_check("\xcd\xe5 \xf5\xe2\xe0\xf2\xe0\xe5\xf2 \xee\xe1\xfa\xe5\xea\xf2\xee\xe2 "
                   "\xe2 \xe7\xe0\xe4\xe0\xed\xe8\xe8 \xed\xe0 \xe2\xf1\xe5 "
                   "\xe1\xee\xed\xf3\xf1\xed\xfb\xe5 \xe3\xf0\xf3\xef\xef\xfb");
    // A count that jumps past the threshold still starts the group, but one call starts at most
    // one.
    if (erased < next)
        return;
    // After a failure the counter stays as it was, so the same group is tried again on the next
    // call, for example while the previous bonus task is still running.
    if (start_bonus_task && start_bonus_task(p->group_size))
        ++m_started;
    else
        soft_check("ok");
}

} // namespace tarvo::game::logic
