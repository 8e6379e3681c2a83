#pragma once
// Availability conditions: what a task element or a conditional reaction waits for before it
// comes into play, each with a delay after its rule first holds. The rules on task element
// progress read the game through checking data.
#include "base/io/Object.h"
#include "base/util/StrDup.h"
#include "base/xml/XmlDocument.h"
#include "logic/tasks/TaskElementPtrs.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <utility>
#include <vector>

namespace tarvo::game::logic {

class TaskElementBase;
class TaskElementStatsBase;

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
    virtual TaskElementsProgress task_elements_progress() const = 0;
    // Both empty when the element has no statistics.
    virtual TaskElementProgress element_progress(const TaskElementBase* element) const = 0;
    // The elements whose groups hold the id.
    virtual std::vector<TaskElementPtr> group_elements(const BasicStrDup<char>& group_id) const = 0;
};

class TaskElementAvailabilityCondition : public io::Object {
public:
    virtual void save_xml(popcap::xml::Node& node) const;
    // False when a required attribute is missing.
    virtual bool load_xml(const popcap::xml::Node& node);

    std::int32_t type = task_element_availability_condition_types_num;
    float delay_time = 0;

protected:
    explicit TaskElementAvailabilityCondition(std::int32_t t) : type(t) {}
    // Version 1, the type and the delay; a version-0 part has no type and takes class_type.
    void write_common(io::OStream& out) const;
    void read_common(io::IStream& in, std::int32_t class_type);
};

using ConditionPtr = boost::shared_ptr<TaskElementAvailabilityCondition>;

// Conditions whose rule reads task element progress.
class ConditionByTaskElements : public TaskElementAvailabilityCondition {
public:
    virtual bool satisfied(const ConditionByTaskElements_CheckingData& data) const = 0;

protected:
    using TaskElementAvailabilityCondition::TaskElementAvailabilityCondition;
};

// Holds once the named element is completed or has reached the threshold (below 1).
class ConditionByTaskElementProgress : public ConditionByTaskElements {
public:
    ConditionByTaskElementProgress() : ConditionByTaskElements(by_element_progress) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void save_xml(popcap::xml::Node& node) const override;
    bool load_xml(const popcap::xml::Node& node) override;
    bool satisfied(const ConditionByTaskElements_CheckingData& data) const override;

    BasicStrDup<char> task_element_id;
    float progress = 1;
};

// Holds once every element of the group is completed or their mean progress reaches the
// threshold (below 1).
class ConditionByTaskElementsGroupProgress : public ConditionByTaskElements {
public:
    ConditionByTaskElementsGroupProgress() : ConditionByTaskElements(by_elements_group_progress) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void save_xml(popcap::xml::Node& node) const override;
    bool load_xml(const popcap::xml::Node& node) override;
    bool satisfied(const ConditionByTaskElements_CheckingData& data) const override;

    BasicStrDup<char> group_id;
    float progress = 1;
};

// The first attempt to take an object of the named data starts the delay; until it has passed,
// takes of that object are refused.
class ConditionByTakeObjAttempt : public TaskElementAvailabilityCondition {
public:
    ConditionByTakeObjAttempt() : TaskElementAvailabilityCondition(by_take_obj_attempt) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;
    void save_xml(popcap::xml::Node& node) const override;
    bool load_xml(const popcap::xml::Node& node) override;

    BasicStrDup<char> obj_data_id;
};

// Null for a node without "type", an unknown type or a missing required attribute.
ConditionPtr create_availability_condition(const popcap::xml::Node& node);

enum { availability_condition_types_num = task_element_availability_condition_types_num };
extern const char* const availability_condition_type_names[availability_condition_types_num];

} // namespace tarvo::game::logic
