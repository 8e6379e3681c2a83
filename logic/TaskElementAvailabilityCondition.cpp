/*
 * Saves and loads availability conditions in two layers, each with its own version byte: the
 * concrete class writes its fields, then the part common to all conditions. Reading must follow
 * the same order, as nothing in the stream marks where a field begins.
 */
#include "logic/TaskElementAvailabilityCondition.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/ObjCreationData.h"

namespace tarvo::game::logic {

namespace {

Factory<ConditionByTakeObjAttempt>
    g_take_attempt_factory("class tarvo::game::logic::ConditionByTakeObjAttempt");

} // namespace

ConditionByTaskElements_CheckingData::~ConditionByTaskElements_CheckingData() = default;

void TaskElementAvailabilityCondition::write_common(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    io::write_pod4(out, type);
    io::write_pod4(out, delay_time);
}

void TaskElementAvailabilityCondition::read_common(io::IStream& in, std::int32_t class_type) {
    // A version-0 part holds just the delay after this byte, so reading a type there would swallow
    // the delay and shift everything behind it.
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    if (version >= 1) {
        io::read_pod4(in, type);
    } else {
        // The count of types serves as "no type known" and is not a usable fallback.
        if (class_type == task_element_availability_condition_types_num)
            TARVO_EXPECT(false);
        type = class_type;
    }
    io::read_pod4(in, delay_time);
}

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

} // namespace tarvo::game::logic
