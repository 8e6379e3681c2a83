#pragma once
// How a task list's managers come and go: made for an element by its kind, added to and removed
// from the game's objects, and found there again by address.
#include "logic/tasks/TaskElementPtrs.h"

namespace tarvo::game::logic {

class TaskElementManagerHost {
public:
    virtual ~TaskElementManagerHost();
    virtual TaskElementManagerPtr create_manager(const TaskElementPtr& element) = 0;
    virtual void add_manager(const TaskElementManagerPtr& manager) = 0;
    virtual void remove_manager(const TaskElementManagerBase* manager) = 0;
    virtual TaskElementManagerPtr manager_sp(const TaskElementManagerBase* manager) const = 0;
};

} // namespace tarvo::game::logic
