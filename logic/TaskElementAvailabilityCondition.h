#pragma once
// Availability conditions: what a task element or a conditional reaction waits for before it
// comes into play, each with a delay after its rule first holds. The rules on task element
// progress read the game through checking data, whose questions come with the task elements.
#include "base/io/Object.h"
#include "base/util/StrDup.h"

#include <cstdint>

namespace tarvo::game::logic {

enum AvailabilityConditionType {
    by_element_progress = 0,
    by_elements_group_progress = 1,
    by_take_obj_attempt = 2,
    task_element_availability_condition_types_num = 3
};

// The game as the rules on task element progress see it.
class ConditionByTaskElements_CheckingData {
public:
    virtual ~ConditionByTaskElements_CheckingData();
};

class TaskElementAvailabilityCondition : public io::Object {
public:
    std::int32_t type = task_element_availability_condition_types_num;
    float delay_time = 0;

protected:
    explicit TaskElementAvailabilityCondition(std::int32_t t) : type(t) {}
    // Version 1, the type and the delay; a version-0 part has no type and takes class_type.
    void write_common(io::OStream& out) const;
    void read_common(io::IStream& in, std::int32_t class_type);
};

// Conditions whose rule reads task element progress.
class ConditionByTaskElements : public TaskElementAvailabilityCondition {
public:
    virtual bool satisfied(const ConditionByTaskElements_CheckingData& data) const = 0;

protected:
    using TaskElementAvailabilityCondition::TaskElementAvailabilityCondition;
};

// The first attempt to take an object of the named data starts the delay; until it has passed,
// takes of that object are refused.
class ConditionByTakeObjAttempt : public TaskElementAvailabilityCondition {
public:
    ConditionByTakeObjAttempt() : TaskElementAvailabilityCondition(by_take_obj_attempt) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    BasicStrDup<char> obj_data_id;
};

} // namespace tarvo::game::logic
