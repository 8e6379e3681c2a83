#pragma once
// The watcher of one task element in play: a level object holding the element's description
// and its statistics. Only what the task list and the game's progress list need so far; the
// completion protocol and the kinds come with the managers.
#include "logic/Obj.h"
#include "logic/TaskElementAvailabilityCondition.h"

namespace tarvo::game::logic {

class TaskElementManagerBase : public Obj {
public:
    const TaskElementPtr& task_element_data_base() const { return m_element_data; }
    const TaskElementStatsPtr& task_element_stats() const { return m_task_element_stats; }
    void set_task_element(const TaskElementPtr& element, const TaskElementStatsPtr& stats) {
        m_element_data = element;
        m_task_element_stats = stats;
    }

protected:
    TaskElementPtr m_element_data;
    TaskElementStatsPtr m_task_element_stats;
};

} // namespace tarvo::game::logic
