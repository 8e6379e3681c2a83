// The hint meter and the hints of the level, the price of buying one, and what the level
// knows of the player's fouls and of the task elements' progress.
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskList.h"
#include "platform/os/Random.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::game::logic {

namespace {

popcap::ConfigValueReadOnly<bool> config_tips_infinity("debug/@tips_infinity", false);

// Read once per process, as the skin stood at the first question.
std::optional<float> g_tip_restore_time;
std::optional<std::vector<std::int32_t>> g_tip_costs;

const std::vector<std::int32_t>& tip_costs() {
    if (!g_tip_costs) {
        g_tip_costs.emplace();
        if (popcap::Skin* skin = popcap::common_skin()) {
            const std::string node = "menu/game/tips/buy";
            for (unsigned n = 0;; ++n) {
                const std::string attr = "cost" + std::to_string(n);
                if (!skin->value_exists(node, attr))
                    break;
                g_tip_costs->push_back(skin->int_value(node, attr));
            }
        }
    }
    return *g_tip_costs;
}

} // namespace

float Game::tip_restore_time() {
    ProfileScope scope("Game::tip_restore_time()");
    if (!g_tip_restore_time) {
        popcap::Skin* skin = popcap::common_skin();
        g_tip_restore_time = skin && skin->value_exists("menu/game", "tip_restore_time")
                                 ? skin->float_value("menu/game", "tip_restore_time")
                                 : std::numeric_limits<float>::infinity();
    }
    return *g_tip_restore_time;
}

void Game::forget_tip_skin_values() {
    g_tip_restore_time.reset();
    g_tip_costs.reset();
}

void Game::add_tip_progress(float amount) {
    m_tip_progress = std::min(m_tip_progress + amount, 1.0f);
}

void Game::use_tip() {
    ++m_tips_used;
    config_tips_infinity.sync();
    if (!config_tips_infinity.value())
        m_tip_progress = 0;
    action(GameAction(GamePacketType::tip_used));
}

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
            if (!ids.empty())
                id = ids[unsigned(os::rand()) % ids.size()];
        }
    }
    return tip_for_task_element_id(id);
}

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

std::int32_t Game::tip_cost() const {
    const std::vector<std::int32_t>& costs = tip_costs();
    if (costs.empty())
        return 0;
    const std::size_t used = std::size_t(std::max(m_tips_used, 0));
    return costs[std::min(used, costs.size() - 1)];
}

} // namespace tarvo::game::logic
