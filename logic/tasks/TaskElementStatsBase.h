#pragma once
// What changes while a task element is in play: its progress, whether it is completed, two
// once-only flags of its presentation, and the satisfaction times of its conditions as older
// saves kept them (until their new keeper takes them over).
#include "base/io/Object.h"
#include "logic/tasks/ConditionsStats.h"

namespace tarvo::game::logic {

class TaskElementStatsBase : public io::Object {
public:
    void write(io::OStream& out) const override;
    // Versions 0 to 4.
    void read(io::IStream& in) override;
    virtual bool completed() const { return m_completed; }
    virtual void complete();

    bool m_dialog_before_appear_shown = false;
    bool m_completion_message_shown = false;
    float m_progress = 0;
    bool m_completed = false;
    ConditionsStats m_conditions_stats_old;
};

} // namespace tarvo::game::logic
