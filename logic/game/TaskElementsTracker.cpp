/*
 * Keeps two lists, weak references to the managers in play and the pairs of finished elements, and
 * joins them into one progress list on request. Neither list feeds the other: a caller that
 * removes a manager must add its finished pair itself for the progress to stay counted. The
 * managers are not owned here, so each one is locked before use.
 */
#include "logic/game/TaskElementsTracker.h"

#include "base/log/Log.h"
#include "logic/tasks/TaskElementManagerBase.h"

#include <utility>

namespace tarvo::game::logic {

void TaskElementsTracker::add_manager(const TaskElementManagerPtr& manager) {
    if (manager)
        m_managers.push_back(manager);
}

void TaskElementsTracker::remove_manager(const TaskElementManagerBase* manager) {
    // From the last entry down; the last entry fills the gap.
    for (std::size_t i = m_managers.size(); i-- > 0;) {
        const TaskElementManagerPtr live = m_managers[i].lock();
        if (live.get() != manager)
            continue;
        // The entry moved into the gap has already been examined, so walking downwards skips none,
        // and a manager added twice loses both entries.
        m_managers[i] = m_managers.back();
        m_managers.pop_back();
    }
}

void TaskElementsTracker::add_finished(const TaskElementProgress& pair) {
    m_finished.push_back(pair);
}

TaskElementsProgress TaskElementsTracker::progress() const {
    TaskElementsProgress result = m_finished;
    for (const boost::weak_ptr<TaskElementManagerBase>& weak : m_managers) {
        const TaskElementManagerPtr manager = weak.lock();
        if (!manager) {
            TARVO_EXPECT(manager);
            continue;
        }
        const TaskElementPtr& element_data = manager->task_element_data_base();
        const TaskElementStatsPtr& element_stats = manager->task_element_stats();
        if (!(element_data && element_stats)) {
            TARVO_EXPECT(element_data && element_stats);
            continue;
        }
        result.emplace_back(element_data, element_stats);
    }
    return result;
}

TaskElementProgress TaskElementsTracker::element_progress(const TaskElementBase* element) const {
    // The joined list is built anew for each call. Finished pairs stand first in it, so they win
    // over a live manager's pair for the same element.
    for (const TaskElementProgress& pair : progress()) {
        if (!(pair.first && pair.second)) {
            soft_check("element_data && element_stats");
            continue;
        }
        if (pair.first.get() == element)
            return pair;
    }
    return TaskElementProgress();
}

void TaskElementsTracker::assign(Managers managers, TaskElementsProgress finished) {
    m_managers = std::move(managers);
    m_finished = std::move(finished);
}

void TaskElementsTracker::clear() {
    m_managers.clear();
    m_finished.clear();
}

} // namespace tarvo::game::logic
