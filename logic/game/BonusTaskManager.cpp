/*
 * Guards the order of takes while a bonus group is running and reports how the group ends. A take
 * out of turn is refused and remembered before it happens, then carried out or dropped when the
 * player's answer arrives. Elements leaving their groups are checked separately, and that is where
 * the bonus task is found complete or broken. The progress itself lives in the task list, as the
 * difference between the assigned indices and those still in the group, so this class keeps no
 * counter of its own.
 */
#include "logic/game/BonusTaskManager.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/BonusTasksScheduleManager.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/game/LevelBonuses.h"
#include "logic/modes/PlayParams.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskList.h"

#include <boost/make_shared.hpp>

#include <iterator>

namespace tarvo::game::logic {

namespace {

Factory<BonusTaskManager>
    g_bonus_task_manager_factory("class tarvo::game::logic::BonusTaskManager");

// The element expected next: the first of the assigned ones, in index order, not yet taken.
// Past the end when the group holds more than was assigned.
TaskList::Indices::const_iterator next_expected(const TaskList& list, std::size_t taken_after) {
    // With 2, 5 and 9 assigned and only 9 left, two are taken. A taken_after of 0 gives position
    // 2, the 9 expected next; a taken_after of 1 gives position 1, the 5 that should have been
    // taken last.
    const TaskList::Indices& assigned = list.output_group_1_assigned();
    const std::size_t left = list.output_group_1_cur().size();
    // The sizes are unsigned, so both subtractions below would wrap around without this test.
    if (left > assigned.size() || assigned.size() - left < taken_after)
        return assigned.end();
    const std::size_t taken = assigned.size() - left;
    // Covers a group with everything taken, and one to which nothing was assigned: there is no
    // next element.
    if (taken - taken_after >= assigned.size())
        return assigned.end();
    return std::next(assigned.begin(), std::ptrdiff_t(taken - taken_after));
}

} // namespace

void BonusTaskManager::write(io::OStream& out) const {
    Obj::write(out);
    io::write_pod1(out, std::uint8_t(0));
}

void BonusTaskManager::read(io::IStream& in) {
    Obj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // Takes held before the load belong to the state being replaced.
    m_pending.clear();
}

void BonusTaskManager::connect() {
    // Without a sender there is nothing to subscribe to, and the manager stays passive.
    if (!bonus_packet_sender(m_game, m_client))
        return;
    m_client.subscribe(GamePacketType::erase_from_bonus_task,
                       [this](const GameAction& packet) { on_erase_from_bonus_task(packet); });
    m_client.subscribe(GamePacketType::before_take_obj,
                       [this](const GameAction& packet) { on_before_take_obj(packet); });
    m_client.subscribe(GamePacketType::confirm_take_obj,
                       [this](const GameAction& packet) { on_confirm_take_obj(packet); });
}

bool BonusTaskManager::start_bonus_task(std::uint32_t n) {
    const boost::shared_ptr<TaskList> list = m_game ? m_game->task_list() : nullptr;
    if (!list) {
        soft_check("tasks_list");
        return false;
    }
    // An empty current group is the sign that no bonus task is running; a second one may not
    // replace it.
    if (n == 0 || !list->output_group_1_cur().empty()) {
        soft_check("bonus_task_size > 0 && tasks_list->output_group_1_cur().empty()");
        return false;
    }
    const bool ok = list->create_output_group_1(n);
    if (!ok)
        // "tasks_list could not make output_group_1"
        soft_check(
            "tasks_list \xed\xe5 \xf1\xec\xee\xe3 \xf1\xee\xe7\xe4\xe0\xf2\xfc output_group_1");
    return ok;
}

void BonusTaskManager::on_before_take_obj(const GameAction& packet) {
    const boost::shared_ptr<TaskList> list = m_game->task_list();
    if (!list || list->output_group_1_cur().empty())
        return;
    auto* data = packet.data<GameActionBeforeTakeObj>();
    if (!data || !data->obj) {
        soft_check("data");
        return;
    }
    const int i = list->find_element_index_by_obj(*data->obj);
    // An object that matches no task element cannot break the order, so its take goes through
    // unasked.
    if (i == TaskList::task_element_id_invalid)
        return;
    const auto expected = next_expected(*list, 0);
    if (expected != list->output_group_1_assigned().end() && std::uint32_t(i) == *expected)
        return;
    data->accept = false;
    // The question is sent for the first held take only; later ones join the map and share its
    // answer.
    if (m_pending.empty())
        m_game->action(GameAction(GamePacketType::request_take_confirmation));
    // Keyed by object, so another attempt on the same object overwrites its record instead of
    // adding a second take.
    TakeRecord& record = m_pending[data->obj];
    record.obj = boost::dynamic_pointer_cast<MaterialObj>(m_game->obj_sp(data->obj));
    record.task_element_want_take_obj =
        data->manager ? m_game->manager_sp(data->manager) : TaskElementManagerPtr();
    // An expired weak pointer looks the same as one that was never set, so whether a manager was
    // named has to be kept separately.
    record.task_element_want_take_obj_was_exists = data->manager != nullptr;
}

void BonusTaskManager::on_confirm_take_obj(const GameAction& packet) {
    const auto* answer = packet.data<GameActionData_Bool>();
    if (!answer) {
        soft_check("action.data<GameActionData_Bool>()");
        return;
    }
    // Taken out first: a replayed take may lead to new takes being held back.
    PendingTakes pending;
    pending.swap(m_pending);
    // The swap has already emptied the held takes, so a refusal drops them all and the next one
    // asks afresh.
    if (!answer->value)
        return;
    // From here until the loop ends, break_bonus_task only notes the break instead of clearing the
    // group.
    m_replaying = true;
    m_broken_while_replaying = false;
    for (const auto& entry : pending) {
        const TakeRecord& take_obj_info = entry.second;
        const boost::shared_ptr<MaterialObj> obj = take_obj_info.obj.lock();
        if (!obj) {
            soft_check("!take_obj_info.obj.expired()");
            continue;
        }
        // The two flags must differ: a named manager is still alive (false, true), or none was
        // named (true, false). Equal flags mean that a named manager has died.
        if (!(take_obj_info.task_element_want_take_obj.expired() ^
              take_obj_info.task_element_want_take_obj_was_exists))
            soft_check("take_obj_info.task_element_want_take_obj.expired() ^ "
                       "take_obj_info.task_element_want_take_obj_was_exists");
        // If the named manager is gone this is null, and the take still goes ahead without one.
        const TaskElementManagerPtr manager = take_obj_info.task_element_want_take_obj.lock();
        // Without asking again: the player has answered for it.
        m_game->do_take(obj.get(), manager.get());
    }
    m_replaying = false;
    // The list is looked up again after the takes, because fail() uses it without a check.
    if (m_broken_while_replaying && m_game->task_list())
        fail();
}

void BonusTaskManager::on_erase_from_bonus_task(const GameAction& packet) {
    const boost::shared_ptr<TaskList> list = m_game->task_list();
    if (!list) {
        soft_check("tasks_list");
        return;
    }
    const auto* data = packet.data<GameActionData_EraseFromTask>();
    if (!data)
        return;
    // An element of another group was taken while the bonus group still had members, which breaks
    // the bonus task.
    if (data->output_group != 1) {
        if (!list->output_group_1_cur().empty())
            break_bonus_task();
        return;
    }
    if (m_broken_while_replaying)
        return;
    if (list->output_group_1_cur().empty()) {
        // Without group parameters the bonus task still completes, with a prize of 0.
        const boost::shared_ptr<BonusGroupParams>& params =
            m_game->play_params().bonus_group_params;
        m_game->action(GameAction(GamePacketType::bonus_task_complete,
                                  boost::make_shared<GameActionData_BonusTaskComplete>(
                                      params ? params->score_prize : 0)));
        return;
    }
    // The element just taken is no longer in the group: it was the one expected if it is the
    // last of those taken.
    const auto expected = next_expected(*list, 1);
    // With 2, 5 and 9 assigned, the first element to leave is compared with 2 whichever it was, so
    // taking 5 first breaks the task.
    if (expected == list->output_group_1_assigned().end() ||
        *expected != std::uint32_t(data->element_index))
        break_bonus_task();
}

void BonusTaskManager::break_bonus_task() {
    // Cleared now, the group would leave the bonus objects still to be replayed matching no
    // element: taken, yet never counted.
    if (m_replaying)
        m_broken_while_replaying = true;
    else
        fail();
}

// The caller must make sure that a task list exists. The group is emptied before the packet goes
// out, so the failed task no longer counts as running when the news is sent.
void BonusTaskManager::fail() {
    m_game->task_list()->clear_output_group_1();
    m_game->action(GameAction(GamePacketType::bonus_task_failed));
}

void create_bonus_tasks_schedule_manager(Game& game) {
    const PlayParams& params = game.play_params();
    // The manager is given no parameters: it reads the prize from the play parameters at
    // completion. The schedule finds it through the game on each update.
    game.add_obj(boost::make_shared<BonusTaskManager>());
    const auto schedule = boost::make_shared<BonusTasksScheduleManager>();
    schedule->set_params(params.bonus_group_params);
    game.add_obj(schedule);
    const auto good_clicks = boost::make_shared<BonusGoodClicks>();
    good_clicks->set_params(params.bonus_good_clicks_params);
    game.add_obj(good_clicks);
    const auto without_tips = boost::make_shared<BonusWithoutTips>();
    without_tips->set_params(params.bonus_without_tips_params);
    game.add_obj(without_tips);
}

} // namespace tarvo::game::logic
