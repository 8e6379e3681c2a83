/*
 * Keeps, for availability conditions, the time from which each counts as satisfied, and saves and
 * restores those times. init builds the entries, update and on_take_attempt turn an infinite time
 * into a finite one, and all_satisfied compares the times with the clock. A version 0 save gives
 * bare times, which wait in a list of their own until init_from_old_times joins them to
 * conditions. The rest fetches checking data from the game and turns enum values into text and
 * back.
 */
#include "logic/tasks/ConditionsStats.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/level/ObjCreationData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/TaskList.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

// The count of a list whose entries take at least unit bytes each; false once the stream
// cannot hold them.
bool read_list_count(io::IStream& in, std::int32_t& count, std::int64_t unit) {
    // The count comes from the stream, so it is checked against the bytes its entries need before
    // callers reserve memory by it.
    return io::read_count(in, count) && in.check_length(count, unit, "Conditions count");
}

} // namespace

void ConditionStat::update(const ConditionByTaskElements_CheckingData& checking_data, float time) {
    // A finite time is final here: later updates neither move it nor withdraw it, even if the rule
    // stops holding.
    if (satisfaction_time != std::numeric_limits<float>::infinity())
        return;
    if (!m_condition) {
        soft_check("m_condition");
        return;
    }
    // Just the two progress types are decided here; by_take_obj_attempt falls to the default and
    // gets its time in on_take_attempt.
    switch (m_condition->type) {
    case by_element_progress:
    case by_elements_group_progress:
        if (auto* rule = dynamic_cast<const ConditionByTaskElements*>(m_condition.get())) {
            // With time 12 and a delay of 3 the entry is stamped 15, so it is unsatisfied at 14
            // and satisfied from 15 on.
            if (rule->satisfied(checking_data))
                satisfaction_time = time + m_condition->delay_time;
        } else {
            soft_check("condition");
            // A condition whose class does not match its type counts as satisfied at once, without
            // the delay, so it cannot block its holder for good.
            satisfaction_time = time;
        }
        break;
    case task_element_availability_condition_types_num:
        soft_check("false");
        break;
    default:
        break;
    }
}

bool ConditionStat::on_take_attempt(BasicStrDup<char> obj_data_id, const Game* game) {
    if (!m_condition) {
        soft_check("m_condition");
        return true;
    }
    if (m_condition->type == by_take_obj_attempt) {
        auto* take = dynamic_cast<const ConditionByTakeObjAttempt*>(m_condition.get());
        if (!take) {
            soft_check("condition");
            return true;
        }
        if (take->obj_data_id != obj_data_id)
            return true;
        // The first matching attempt alone sets the time. With a delay of 5, an attempt at 20
        // gives 25, and another at 23 leaves it at 25.
        if (satisfaction_time == std::numeric_limits<float>::infinity()) {
            float now = 0;
            if (game)
                now = game->time();
            else
                soft_check("obj.game()");
            satisfaction_time = now + m_condition->delay_time;
        }
        // The refusal does not look at the time: a matching attempt is refused whether or not the
        // delay has run out.
        return false;
    }
    if (m_condition->type == task_element_availability_condition_types_num)
        soft_check("false");
    return true;
}

void ConditionStat::write(io::OStream& out) const {
    // The version byte goes first; read takes the fields in this same order, so a new field needs
    // a new version there.
    io::write_pod1(out, std::uint8_t(0));
    io::write_shared(out, m_condition);
    io::write_pod4(out, satisfaction_time);
}

void ConditionStat::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_shared(in, m_condition);
    io::read_pod4(in, satisfaction_time);
}

void ConditionsStats::init_from_old_times(const std::vector<ConditionPtr>& conditions) {
    if (m_satisfaction_times_old.empty())
        return;
    if (!m_conditions_stats.empty()) {
        TARVO_EXPECT(m_conditions_stats.empty());
        return;
    }
    // Times and conditions are matched by index alone, so lists of different length cannot be
    // paired and no entry is made.
    if (conditions.size() != m_satisfaction_times_old.size()) {
        TARVO_EXPECT(conditions.size() == m_satisfaction_times_old.size());
        return;
    }
    // The old times are kept after the pairing; a second call stops at the check above because the
    // entries are no longer empty.
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        m_conditions_stats.emplace_back();
        m_conditions_stats.back().m_condition = conditions[i];
        m_conditions_stats.back().satisfaction_time = m_satisfaction_times_old[i];
    }
}

void ConditionsStats::init(const std::vector<ConditionPtr>& conditions) {
    m_conditions_stats.clear();
    for (const ConditionPtr& condition : conditions) {
        m_conditions_stats.emplace_back();
        m_conditions_stats.back().m_condition = condition;
    }
}

bool ConditionsStats::all_satisfied(float time) const {
    for (const ConditionStat& stat : m_conditions_stats)
        if (!stat.is_satisfied_by(time))
            return false;
    return true;
}

void ConditionsStats::update(const ConditionByTaskElements_CheckingData& checking_data,
                             float time) {
    for (ConditionStat& stat : m_conditions_stats)
        stat.update(checking_data, time);
}

bool ConditionsStats::on_take_attempt(BasicStrDup<char> obj_data_id, const Game* game) {
    bool allowed = true;
    // Every entry hears it: a later one may start its own delay.
    for (ConditionStat& stat : m_conditions_stats)
        allowed = stat.on_take_attempt(obj_data_id, game) && allowed;
    return allowed;
}

bool ConditionsStats::on_take_attempt(const MaterialObj& obj) {
    return on_take_attempt(obj.obj_data_id(), obj.game());
}

void ConditionsStats::write(io::OStream& out) const {
    // Version 1 marks entries stored with their conditions, which is what sends read to
    // read_stats.
    io::write_pod1(out, std::uint8_t(1));
    io::write_pod4(out, std::int32_t(m_conditions_stats.size()));
    for (const ConditionStat& stat : m_conditions_stats) {
        if (!out.good())
            return;
        stat.write(out);
    }
}

void ConditionsStats::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    // Cleared for both versions, so that a newer save leaves no old times for init_from_old_times
    // to pair.
    m_satisfaction_times_old.clear();
    if (version >= 1)
        read_stats(in);
    else
        read_old_times(in);
}

void ConditionsStats::read_stats(io::IStream& in) {
    m_conditions_stats.clear();
    std::int32_t count = 0;
    // An entry holds at least its byte, a reference and its time.
    if (!read_list_count(in, count, 1 + 4 + 4))
        return;
    m_conditions_stats.reserve(std::size_t(count));
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        m_conditions_stats.emplace_back();
        m_conditions_stats.back().read(in);
    }
}

void ConditionsStats::read_old_times(io::IStream& in) {
    // Collected locally and stored at the end. A time is added only after its read succeeded, so a
    // stream cut short keeps the whole entries before the cut, and a bad count gives an empty
    // list.
    std::vector<float> times;
    std::int32_t count = 0;
    if (read_list_count(in, count, 1 + 4)) {
        times.reserve(std::size_t(count));
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            std::uint8_t skipped = 0;
            float time = 0;
            io::read_pod1(in, skipped);
            io::read_pod4(in, time);
            if (in.fail())
                break;
            times.push_back(time);
        }
    }
    m_satisfaction_times_old = times;
}

TaskElementsProgress ConditionsCheckingDataByGame::task_elements_progress() const {
    return m_game->task_elements_progress();
}

TaskElementProgress
ConditionsCheckingDataByGame::element_progress(const TaskElementBase* element) const {
    // A null element gets the default progress without asking the game.
    if (!element)
        return TaskElementProgress();
    return m_game->task_element_progress(element);
}

std::vector<TaskElementPtr>
ConditionsCheckingDataByGame::group_elements(const BasicStrDup<char>& group_id) const {
    const boost::shared_ptr<TaskList>& task_list = m_game->task_list();
    if (!task_list) {
        TARVO_EXPECT(task_list);
        return std::vector<TaskElementPtr>();
    }
    return task_list->group_elements(group_id);
}

// A name's index is its TaskElementKind value, so the order must follow the enum: "place_objects"
// stands at index 4, the value of task_element_place_objects.
const char* const task_element_type_names[task_element_types_num] = {
    "obj_by_title",  "obj_by_image",   "objs_by_keys",    "compound_complete",
    "place_objects", "group_elements", "change_obj_state"};

int task_element_type_from_str(const std::string& text) {
    return lib::string_to_enum(task_element_type_names, task_element_types_num, text, true);
}

std::string task_element_type_to_str(int value) {
    return lib::enum_to_string(task_element_type_names, task_element_types_num, value, true);
}

int representation_type_from_str(const std::string& text) {
    return lib::string_to_enum(representation_type_names, representation_types_num, text, true);
}

std::string representation_type_to_str(int value) {
    return lib::enum_to_string(representation_type_names, representation_types_num, value, true);
}

void write_name_number_pair(io::OStream& out, const NameNumberPair& pair) {
    io::write_pod1(out, std::uint8_t(0));
    write_str_dup(out, pair.first);
    io::write_pod4(out, pair.second);
}

void read_name_number_pair(io::IStream& in, NameNumberPair& pair) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, pair.first);
    io::read_pod4(in, pair.second);
}

} // namespace tarvo::game::logic
