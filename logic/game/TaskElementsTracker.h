#pragma once
// The level's account of its task elements: the managers of the elements in play, as they join
// and leave the objects, and the progress of the elements whose managers have gone.
#include "logic/tasks/TaskElementPtrs.h"

#include <boost/weak_ptr.hpp>

#include <vector>

namespace tarvo::game::logic {

class TaskElementsTracker {
public:
    using Managers = std::vector<boost::weak_ptr<TaskElementManagerBase>>;

    // Null is ignored.
    void add_manager(const TaskElementManagerPtr& manager);
    void remove_manager(const TaskElementManagerBase* manager);
    // Keeps the progress of an element whose manager goes away.
    void add_finished(const TaskElementProgress& pair);
    // Finished elements first, then those of the live managers.
    TaskElementsProgress progress() const;
    // Both empty when the element is not listed.
    TaskElementProgress element_progress(const TaskElementBase* element) const;

    const Managers& managers() const { return m_managers; }
    const TaskElementsProgress& finished() const { return m_finished; }
    // Takes both lists over, as a saved game holds them.
    void assign(Managers managers, TaskElementsProgress finished);
    void clear();

private:
    Managers m_managers;
    TaskElementsProgress m_finished;
};

} // namespace tarvo::game::logic
