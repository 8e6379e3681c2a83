#pragma once
// The satisfaction times of a holder's availability conditions: per condition, the game time
// from which it counts as satisfied (positive infinity until then). Also the small records
// that sit with them: the name tables of task element types and representation types, and the
// stream form of a name-and-number pair.
#include "base/util/StrDup.h"
#include "logic/tasks/TaskElementAvailabilityCondition.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

class Game;
class MaterialObj;

struct ConditionStat {
    bool is_satisfied_by(float time) const { return satisfaction_time <= time; }
    // Moves an unsatisfied progress condition to time + delay once its rule holds.
    void update(const ConditionByTaskElements_CheckingData& checking_data, float time);
    // False when the entry's condition waits for a take of this object's data; the first such
    // attempt starts the delay from the game's time.
    bool on_take_attempt(BasicStrDup<char> obj_data_id, const Game* game);
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    ConditionPtr m_condition;
    float satisfaction_time = std::numeric_limits<float>::infinity();
};

class ConditionsStats {
public:
    // One entry per condition, not yet satisfied; replaces what was there.
    void init(const std::vector<ConditionPtr>& conditions);
    // Older saves kept the times without their conditions: pairs them up again by index.
    void init_from_old_times(const std::vector<ConditionPtr>& conditions);
    // An empty list is satisfied at once.
    bool all_satisfied(float time) const;
    void update(const ConditionByTaskElements_CheckingData& checking_data, float time);
    // Every entry hears the attempt; false when any of them refuses it.
    bool on_take_attempt(BasicStrDup<char> obj_data_id, const Game* game);
    // The same for the object's data id and game.
    bool on_take_attempt(const MaterialObj& obj);

    void write(io::OStream& out) const;
    // The version byte, then read_stats (1 and later) or read_old_times (0).
    void read(io::IStream& in);
    // After the version byte: version 1 ...
    void read_stats(io::IStream& in);
    // ... and version 0, whose times come without their conditions.
    void read_old_times(io::IStream& in);

    std::vector<ConditionStat> m_conditions_stats;
    std::vector<float> m_satisfaction_times_old;
};

// The game's checking data: its elements in play and finished, and its task list's groups.
class ConditionsCheckingDataByGame : public ConditionByTaskElements_CheckingData {
public:
    explicit ConditionsCheckingDataByGame(const Game* game) : m_game(game) {}
    TaskElementsProgress task_elements_progress() const override;
    TaskElementProgress element_progress(const TaskElementBase* element) const override;
    std::vector<TaskElementPtr> group_elements(const BasicStrDup<char>& group_id) const override;

private:
    const Game* m_game;
};

enum TaskElementKind {
    task_element_type_invalid = -1,
    task_element_obj_by_title = 0,
    task_element_obj_by_image = 1,
    task_element_objs_by_keys = 2,
    task_element_compound_complete = 3,
    task_element_place_objects = 4,
    task_element_group_elements = 5,
    task_element_change_obj_state = 6,
    task_element_types_num = 7
};
extern const char* const task_element_type_names[task_element_types_num];
// Unknown names give the table's size with the soft check, unknown values an empty name.
int task_element_type_from_str(const std::string& text);
std::string task_element_type_to_str(int value);
int representation_type_from_str(const std::string& text);
std::string representation_type_to_str(int value);

using NameNumberPair = std::pair<BasicStrDup<char>, std::int32_t>;
void write_name_number_pair(io::OStream& out, const NameNumberPair& pair);
void read_name_number_pair(io::IStream& in, NameNumberPair& pair);

} // namespace tarvo::game::logic
