#pragma once
// The shared handles of task elements and their statistics, for headers that pass them on
// without looking inside.
#include <boost/shared_ptr.hpp>

#include <utility>
#include <vector>

namespace tarvo::game::logic {

class TaskElementBase;
class TaskElementManagerBase;
class TaskElementStatsBase;

using TaskElementPtr = boost::shared_ptr<TaskElementBase>;
using TaskElementStatsPtr = boost::shared_ptr<TaskElementStatsBase>;
using TaskElementManagerPtr = boost::shared_ptr<TaskElementManagerBase>;
// An element and its statistics, as the game lists the elements in play and the finished ones.
using TaskElementProgress = std::pair<TaskElementPtr, TaskElementStatsPtr>;
using TaskElementsProgress = std::vector<TaskElementProgress>;

} // namespace tarvo::game::logic
