/*
 * Holds the out-of-line virtual destructor of an otherwise abstract interface.
 */
#include "logic/tasks/TaskElementManagerHost.h"

namespace tarvo::game::logic {

TaskElementManagerHost::~TaskElementManagerHost() = default;

} // namespace tarvo::game::logic
