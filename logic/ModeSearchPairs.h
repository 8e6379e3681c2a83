#pragma once
// The pairs mode. So far only its pair rule, which the pairs task list and the completeness
// analysis share; the run-time selection and the pending pairs come with the mode itself.
namespace tarvo::game::logic {

class MaterialObj;

// Two different objects with known, takeable, non-dynamic current presentations: in task mode
// titles (0) with the same title key, in task mode num (1) also with equal key sets.
bool is_pair(const MaterialObj* obj0, const MaterialObj* obj1, int task_mode);

} // namespace tarvo::game::logic
