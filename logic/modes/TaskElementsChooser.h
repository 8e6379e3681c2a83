#pragma once
// The random choice of a by-title level's task elements: only elements that would be available
// if every element chosen so far were completed are offered, so the chosen list can always be
// played through; a chosen group brings its children, which do not count toward the number.
#include "logic/tasks/TaskElementAvailabilityCondition.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace tarvo::game::logic {

// A row of flags kept with the ordered sets of the indices set and clear.
class IndexedBitset {
public:
    using Indices = std::set<std::uint32_t>;

    explicit IndexedBitset(std::size_t n = 0, bool value = false);

    std::size_t num_elements() const { return m_flags.size(); }
    bool test(std::size_t i) const { return i < m_flags.size() && m_flags[i]; }
    void set(std::size_t i, bool value);
    void resize(std::size_t n, bool value);
    std::size_t count(bool value) const { return value ? m_set.size() : m_clear.size(); }
    const Indices& indices_set() const { return m_set; }
    const Indices& indices_clear() const { return m_clear; }

private:
    std::vector<bool> m_flags;
    Indices m_set;
    Indices m_clear;
};

struct TaskElementsSelection {
    // In choice order.
    std::vector<TaskElementPtr> task_elements;
    // Set for an element of the pool itself, clear for a child of a chosen group.
    IndexedBitset from_task_list;
};

// Answers the availability conditions from the simulated choice: every chosen element counts as
// completed, a chosen group as far as its children are chosen.
class TaskElementsChooser : public ConditionByTaskElements_CheckingData {
public:
    using Elements = std::vector<TaskElementPtr>;

    TaskElementsChooser(const Elements& pool, std::int32_t num);

    TaskElementsProgress task_elements_progress() const override { return m_elements_progress; }
    TaskElementProgress element_progress(const TaskElementBase* element) const override;
    // Walks the pool from its last element to its first.
    std::vector<TaskElementPtr> group_elements(const BasicStrDup<char>& group_id) const override;

    // Group children first, then, while the number is not reached, the pool's available ones;
    // valid until the next call.
    const Elements& candidates();
    // An index into the last candidates list.
    void choose(std::size_t index);
    void choose_all_available();
    const TaskElementsSelection& selection();

private:
    void update_availability();
    bool conditions_satisfied(const TaskElementBase& element) const;
    float group_progress(const TaskElementBase& group) const;
    void select(const TaskElementPtr& element, bool from_task_list);

    Elements m_elements;
    std::int32_t m_num;
    std::map<bool, Elements> m_elements_unused;
    std::map<bool, Elements> m_elements_avail;
    TaskElementsProgress m_groups_in_progress;
    TaskElementsProgress m_elements_progress;
    TaskElementsSelection m_selection;
    Elements m_candidates;
};

// Chooses at random (one draw of the game's generator per choice) until nothing is offered;
// logs the shortfall when fewer than num pool elements could be chosen. A negative num is 0.
TaskElementsSelection choose_task_elements(const std::vector<TaskElementPtr>& pool,
                                           std::int32_t num);

} // namespace tarvo::game::logic
