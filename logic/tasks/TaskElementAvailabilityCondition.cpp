/*
 * Loads, saves and evaluates the conditions that hold a task element or reaction back. A condition
 * comes in either from XML, where create_availability_condition picks the class by the type
 * attribute and lets it load itself, or from a binary stream, where read has to consume the fields
 * in exactly the order write put them. Both routes fill the type and delay of the base class. The
 * two progress conditions then answer satisfied purely from the checking data passed in, without
 * looking at the delay or changing their own state.
 */
#include "logic/tasks/TaskElementAvailabilityCondition.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/level/ObjCreationData.h"
#include "logic/objects/XmlRead.h"
#include "logic/objects/XmlWrite.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

// The names are plain literals, so renaming or moving a class does not change the string its
// factory is constructed with.
Factory<ConditionByTaskElementProgress>
    g_element_progress_factory("class tarvo::game::logic::ConditionByTaskElementProgress");
Factory<ConditionByTaskElementsGroupProgress>
    g_group_progress_factory("class tarvo::game::logic::ConditionByTaskElementsGroupProgress");
Factory<ConditionByTakeObjAttempt>
    g_take_attempt_factory("class tarvo::game::logic::ConditionByTakeObjAttempt");

// A progress threshold of exactly 1 waits for completion.
bool reaches(float threshold, float progress) {
    // With threshold 0.5 this holds from progress 0.5 upward, and with 0 it holds at once. With 1
    // it is false even at progress 1.0, which leaves the decision to the callers' own completed()
    // tests.
    return threshold != 1.0f && threshold <= progress;
}

// A missing attribute gives 1, the same default as the field, so the condition then waits for full
// completion.
bool load_progress(const popcap::xml::Node& node, float& progress) {
    progress = attr_atof(node, "progress", 1);
    TARVO_EXPECT(0 <= progress && progress <= 1);
    return true;
}

} // namespace

// Indexed by AvailabilityConditionType, so the order must follow the enum. These words are also
// what the XML holds; changing one changes which documents load.
const char* const availability_condition_type_names[availability_condition_types_num] = {
    "by_element_progress", "by_elements_group_progress", "by_take_obj_attempt"};

ConditionByTaskElements_CheckingData::~ConditionByTaskElements_CheckingData() = default;

void TaskElementAvailabilityCondition::write_common(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    io::write_pod4(out, type);
    io::write_pod4(out, delay_time);
}

// Afterwards type holds the stored value for version 1 and class_type for version 0; the delay
// follows in both layouts.
void TaskElementAvailabilityCondition::read_common(io::IStream& in, std::int32_t class_type) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    if (version >= 1) {
        io::read_pod4(in, type);
    } else {
        // The end-of-enum value means the caller has no type to offer, so a version-0 part is
        // unexpected there.
        if (class_type == task_element_availability_condition_types_num)
            TARVO_EXPECT(false);
        type = class_type;
    }
    io::read_pod4(in, delay_time);
}

void TaskElementAvailabilityCondition::save_xml(popcap::xml::Node& node) const {
    set_attr(node, "type",
             lib::enum_to_string(availability_condition_type_names,
                                 availability_condition_types_num, type, true));
    set_attr(node, "delay_time", float_text_2(delay_time));
}

// Always true, which is why the derived loaders ignore the result and report only their own
// attributes. An absent delay_time means no delay.
bool TaskElementAvailabilityCondition::load_xml(const popcap::xml::Node& node) {
    type = lib::string_to_enum(availability_condition_type_names, availability_condition_types_num,
                               attr_text(node, "type"), true);
    delay_time = attr_atof(node, "delay_time", 0);
    return true;
}

void ConditionByTaskElementProgress::write(io::OStream& out) const {
    write_common(out);
    // An older layout kept the common part twice; readers take the second copy.
    io::write_pod1(out, std::uint8_t(1));
    // Filler that read discards; it must stay, because every later field is found by position
    // alone.
    io::write_pod1(out, std::uint8_t(0));
    write_common(out);
    write_str_dup(out, task_element_id);
    io::write_pod4(out, progress);
}

void ConditionByTaskElementProgress::read(io::IStream& in) {
    read_common(in, by_element_progress);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // From version 1 the second common part overwrites the type and delay just read. In version 0
    // the id follows the version byte directly and the first copy stands.
    if (version >= 1) {
        std::uint8_t skipped = 0;
        io::read_pod1(in, skipped);
        read_common(in, by_element_progress);
    }
    read_str_dup(in, task_element_id);
    io::read_pod4(in, progress);
}

void ConditionByTaskElementProgress::save_xml(popcap::xml::Node& node) const {
    TaskElementAvailabilityCondition::save_xml(node);
    set_attr(node, "task_element_id", task_element_id.str());
    set_attr(node, "progress", float_text_2(progress));
}

bool ConditionByTaskElementProgress::load_xml(const popcap::xml::Node& node) {
    TaskElementAvailabilityCondition::load_xml(node);
    if (!has_attr(node, "task_element_id"))
        return false;
    task_element_id = attr_text(node, "task_element_id");
    return load_progress(node, progress);
}

bool ConditionByTaskElementProgress::satisfied(
    const ConditionByTaskElements_CheckingData& data) const {
    TARVO_EXPECT(!task_element_id.empty());
    // The search goes on past a matching element that is not far enough, so if several pairs carry
    // the id, one that qualifies is sufficient.
    for (const TaskElementProgress& pair : data.task_elements_progress()) {
        const TaskElementPtr& element_data = pair.first;
        const TaskElementStatsPtr& element_stats = pair.second;
        if (!(element_data && element_stats)) {
            TARVO_EXPECT(element_data && element_stats);
            continue;
        }
        if (element_data->id != task_element_id)
            continue;
        if (element_stats->completed() || reaches(progress, element_stats->m_progress))
            return true;
    }
    return false;
}

void ConditionByTaskElementsGroupProgress::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    io::write_pod1(out, std::uint8_t(0));
    write_common(out);
    write_str_dup(out, group_id);
    io::write_pod4(out, progress);
}

// The two leading bytes are dropped unchecked, so they cannot tell this reader about a different
// layout.
void ConditionByTaskElementsGroupProgress::read(io::IStream& in) {
    std::uint8_t skipped = 0;
    io::read_pod1(in, skipped);
    io::read_pod1(in, skipped);
    read_common(in, by_elements_group_progress);
    read_str_dup(in, group_id);
    io::read_pod4(in, progress);
}

void ConditionByTaskElementsGroupProgress::save_xml(popcap::xml::Node& node) const {
    TaskElementAvailabilityCondition::save_xml(node);
    set_attr(node, "group_id", group_id.str());
    set_attr(node, "progress", float_text_2(progress));
}

bool ConditionByTaskElementsGroupProgress::load_xml(const popcap::xml::Node& node) {
    TaskElementAvailabilityCondition::load_xml(node);
    if (!has_attr(node, "group_id"))
        return false;
    group_id = attr_text(node, "group_id");
    return load_progress(node, progress);
}

bool ConditionByTaskElementsGroupProgress::satisfied(
    const ConditionByTaskElements_CheckingData& data) const {
    const std::vector<TaskElementPtr> group_elements = data.group_elements(group_id);
    // An empty group counts as satisfied, so its waiters are not held forever; returning here also
    // keeps the mean below from dividing by zero.
    if (group_elements.empty()) {
        TARVO_EXPECT(!group_elements.empty());
        return true;
    }
    float sum = 0;
    bool all_completed = true;
    for (const TaskElementPtr& element : group_elements) {
        const TaskElementProgress pair = data.element_progress(element.get());
        if (pair.second) {
            sum += pair.second->m_progress;
            all_completed = all_completed && pair.second->completed();
        } else {
            // An element without statistics adds nothing to the sum but still counts in the
            // divisor. Three elements at 1.0, 0.5 and none give a mean of 0.5, which meets a
            // threshold of 0.5 but not 0.6.
            all_completed = false;
        }
    }
    return all_completed || reaches(progress, sum / float(group_elements.size()));
}

// Unlike in the progress conditions, the id goes before the common part; read relies on that
// order.
void ConditionByTakeObjAttempt::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    write_str_dup(out, obj_data_id);
    write_common(out);
}

void ConditionByTakeObjAttempt::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, obj_data_id);
    // Version-0 common parts of this class have no type of their own to fall back on.
    read_common(in, task_element_availability_condition_types_num);
}

void ConditionByTakeObjAttempt::save_xml(popcap::xml::Node& node) const {
    TaskElementAvailabilityCondition::save_xml(node);
    set_attr(node, "obj_data_id", obj_data_id.str());
}

bool ConditionByTakeObjAttempt::load_xml(const popcap::xml::Node& node) {
    TaskElementAvailabilityCondition::load_xml(node);
    if (!has_attr(node, "obj_data_id"))
        return false;
    obj_data_id = attr_text(node, "obj_data_id");
    return true;
}

ConditionPtr create_availability_condition(const popcap::xml::Node& node) {
    if (!has_attr(node, "type"))
        return ConditionPtr();
    const int type =
        lib::string_to_enum(availability_condition_type_names, availability_condition_types_num,
                            attr_text(node, "type"), true);
    ConditionPtr condition;
    switch (type) {
    case by_element_progress:
        condition.reset(new ConditionByTaskElementProgress);
        break;
    case by_elements_group_progress:
        condition.reset(new ConditionByTaskElementsGroupProgress);
        break;
    case by_take_obj_attempt:
        condition.reset(new ConditionByTakeObjAttempt);
        break;
    default:
        TARVO_EXPECT(type != task_element_availability_condition_types_num);
        lib::soft_check("task_element");
        return ConditionPtr();
    }
    // A failed load may already have set the type and delay, so the half-filled object is dropped
    // and the caller gets null.
    if (!condition->load_xml(node)) {
        lib::soft_check("task_element->load(xml_node)");
        return ConditionPtr();
    }
    return condition;
}

} // namespace tarvo::game::logic
