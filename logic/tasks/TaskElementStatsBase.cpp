/*
 * Keeps a task element's progress record and its stream form: writing emits layout 4, reading
 * accepts older layouts by their leading version byte.
 */
#include "logic/tasks/TaskElementStatsBase.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"

namespace tarvo::game::logic {

namespace {

Factory<TaskElementStatsBase> g_stats_factory("class tarvo::game::logic::TaskElementStatsBase");

} // namespace

void TaskElementStatsBase::complete() {
    m_completed = true;
    m_progress = 1.0f;
}

void TaskElementStatsBase::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(4));
    io::write_pod1(out, m_dialog_before_appear_shown);
    io::write_pod4(out, m_progress);
    io::write_pod1(out, m_completed);
    io::write_pod1(out, m_completion_message_shown);
}

void TaskElementStatsBase::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // Up to version 3 the condition times lie between the version byte and the flags; left unread,
    // they would shift the later fields.
    if (version <= 2)
        m_conditions_stats_old.read_old_times(in);
    else if (version == 3)
        m_conditions_stats_old.read(in);
    io::read_pod1(in, m_dialog_before_appear_shown);
    io::read_pod4(in, m_progress);
    // Version 0 lacks the flag, so exactly 1.0, the value complete() sets, stands for it.
    if (version >= 1)
        io::read_pod1(in, m_completed);
    else
        m_completed = m_progress == 1.0f;
    if (version >= 2)
        io::read_pod1(in, m_completion_message_shown);
    else
        m_completion_message_shown = false;
}

} // namespace tarvo::game::logic
