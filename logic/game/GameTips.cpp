// The hints of the level: which task element a hint is for and the targets it shows.
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskList.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <vector>

namespace tarvo::game::logic {

// Updates the meter before the packet goes out. BonusWithoutTips counts these packets, so each
// hint spent must pass through here once.
void Game::use_tip() {
    m_tip_meter.use();
    action(GameAction(GamePacketType::tip_used));
}

// The first element of output_group_1_cur has priority; otherwise one is drawn from all output
// groups together. Without a candidate the invalid id goes on and yields an empty set.
TaskElementActionSet Game::tip() {
    int id = TaskList::task_element_id_invalid;
    if (m_task_list) {
        const TaskList::Indices& bonus = m_task_list->output_group_1_cur();
        if (!bonus.empty()) {
            id = int(*bonus.begin());
        } else {
            std::vector<int> ids;
            for (std::size_t group = 0; group < TaskList::output_groups_num; ++group)
                for (std::uint32_t index : m_task_list->output_group(group))
                    ids.push_back(int(index));
            // The check keeps the modulo from dividing by zero, and the unsigned cast keeps the
            // index from being negative: a draw of 7 with 3 ids gives index 1.
            if (!ids.empty())
                id = ids[unsigned(os::rand()) % ids.size()];
        }
    }
    return tip_for_task_element_id(id);
}

// A hint is spent only when it has targets to show; an empty result costs nothing.
TaskElementActionSet Game::tip_for_task_element(const TaskElementBase& element) {
    if (!is_tip_ready())
        return TaskElementActionSet();
    remove_expired_objs();
    TaskElementActionSet targets = task_element_hint_actions(*this, element);
    if (!targets.empty())
        use_tip();
    return targets;
}

TaskElementActionSet Game::tip_for_task_element_id(int task_element_id) {
    if (task_element_id == TaskList::task_element_id_invalid) {
        lib::soft_check("task_element_id != TaskList::task_element_id_invalid()");
        return TaskElementActionSet();
    }
    if (!is_tip_ready())
        return TaskElementActionSet();
    if (!m_task_list) {
        TARVO_EXPECT(m_task_list);
        return TaskElementActionSet();
    }
    remove_expired_objs();
    TaskElementActionSet targets =
        task_list_element_hint_actions(*this, *m_task_list, task_element_id);
    if (!targets.empty())
        use_tip();
    return targets;
}

} // namespace tarvo::game::logic
