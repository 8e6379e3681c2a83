/*
 * Draws a random set of task elements while playing the list through in advance: a chosen element
 * counts as completed, which can satisfy the conditions of others. Elements wait in an unused
 * list, move to an available one when their conditions hold, and leave it when chosen. Both lists
 * exist twice, under true for the pool and under false for children of chosen groups. num limits
 * the pool elements, while children are offered regardless of it. choose_task_elements repeats
 * candidates() and choose() until nothing is offered, then takes selection().
 */
#include "logic/modes/TaskElementsChooser.h"

#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::game::logic {

IndexedBitset::IndexedBitset(std::size_t n, bool value) {
    resize(n, value);
}

// Keeps m_set and m_clear in step with m_flags, so that an index stands in the one matching its
// flag. An index out of range is ignored; it does not grow the set.
void IndexedBitset::set(std::size_t i, bool value) {
    if (i >= m_flags.size() || m_flags[i] == value)
        return;
    m_flags[i] = value;
    (value ? m_clear : m_set).erase(std::uint32_t(i));
    (value ? m_set : m_clear).insert(std::uint32_t(i));
}

// Both loops read the old size, so m_flags is resized last. Growing from 3 to 5 with false adds 3
// and 4 to m_clear; shrinking takes the cut indices out of both sets.
void IndexedBitset::resize(std::size_t n, bool value) {
    for (std::size_t i = n; i < m_flags.size(); ++i) {
        m_set.erase(std::uint32_t(i));
        m_clear.erase(std::uint32_t(i));
    }
    for (std::size_t i = m_flags.size(); i < n; ++i)
        (value ? m_set : m_clear).insert(std::uint32_t(i));
    m_flags.resize(n, value);
}

namespace {

// Fills the gap with the last item, so order is lost. i must be a valid index. Loops that call it
// run from the end, so the item moved into the gap has already been visited.
template <class List> void remove_at(List& list, std::size_t i) {
    list[i] = list.back();
    list.pop_back();
}

// Null when the type tag or the actual class says the element is not a group.
const TaskElementGroupElements* as_group(const TaskElementBase& element) {
    return element.type == task_element_group_elements
               ? dynamic_cast<const TaskElementGroupElements*>(&element)
               : nullptr;
}

} // namespace

TaskElementsChooser::TaskElementsChooser(const Elements& pool, std::int32_t num)
    // A negative number asks for nothing rather than for the whole pool.
    : m_elements(pool), m_num(std::max(num, 0)) {
    // The whole pool starts as unused; update_availability() at the end moves over what has no
    // open conditions.
    m_elements_unused[true] = pool;
    // Indexing alone creates the empty list under false.
    m_elements_unused[false];
    m_elements_avail[true].reserve(pool.size());
    m_elements_avail[false];
    m_selection.task_elements.reserve(std::size_t(m_num));
    m_selection.from_task_list.resize(std::size_t(m_num), false);
    update_availability();
}

// Matches by pointer identity. An element not yet selected gives an empty record.
TaskElementProgress TaskElementsChooser::element_progress(const TaskElementBase* element) const {
    for (const TaskElementProgress& record : m_elements_progress) {
        if (!(record.first && record.second)) {
            lib::soft_check("element_data && element_stats");
            continue;
        }
        if (record.first.get() == element)
            return record;
    }
    return {};
}

// Searches the original pool, from last to first, whether or not an element was chosen already.
std::vector<TaskElementPtr>
TaskElementsChooser::group_elements(const BasicStrDup<char>& group_id) const {
    std::vector<TaskElementPtr> result;
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (!*it) {
            lib::soft_check("element_data_");
            continue;
        }
        if ((*it)->groups.count(group_id))
            result.push_back(*it);
    }
    return result;
}

// All conditions that can be judged must hold, so an element without conditions passes. Conditions
// on progress are handed this chooser and judged against its state.
bool TaskElementsChooser::conditions_satisfied(const TaskElementBase& element) const {
    for (std::size_t i = 0; i < element.availability_conditions.size(); ++i) {
        const ConditionPtr& condition = element.availability_conditions[i];
        if (!condition) {
            lib::soft_check("task_element.availability_conditions[i]");
            continue;
        }
        switch (condition->type) {
        case by_element_progress:
        case by_elements_group_progress: {
            const auto* by_elements = dynamic_cast<const ConditionByTaskElements*>(condition.get());
            if (!by_elements) {
                lib::soft_check("condition");
                break;
            }
            if (!by_elements->satisfied(*this))
                return false;
            break;
        }
        case by_take_obj_attempt:
            // A player's attempt cannot be foreseen: it never blocks.
            break;
        default:
            lib::soft_check("false");
            break;
        }
    }
    return true;
}

// The share of the group's children that are completed: 1 of 4 gives 0.25.
float TaskElementsChooser::group_progress(const TaskElementBase& element) const {
    const TaskElementGroupElements* group = as_group(element);
    if (!group) {
        lib::soft_check("element.type == task_element_group_elements");
        return 0;
    }
    std::size_t done = 0;
    for (const TaskElementPtr& child : group->elements) {
        for (const TaskElementProgress& record : m_elements_progress) {
            if (!(record.first && record.second)) {
                lib::soft_check("element_data && element_stats");
                continue;
            }
            if (record.first == child && record.second->completed()) {
                ++done;
                // A child is counted once, even if it has several records.
                break;
            }
        }
    }
    // Also covers a group without children, which counts as done instead of dividing 0 by 0.
    if (done == group->elements.size())
        return 1.0f;
    return float(done) / float(group->elements.size());
}

// Groups come first, because a group completed here can satisfy a condition tested in the second
// part.
void TaskElementsChooser::update_availability() {
    for (std::size_t i = m_groups_in_progress.size(); i-- > 0;) {
        TaskElementProgress& record = m_groups_in_progress[i];
        const float p = group_progress(*record.first);
        if (p != 1.0f) {
            record.second->m_progress = p;
        } else {
            // The record in m_elements_progress shares these stats, so the completion shows there
            // too.
            record.second->complete();
            remove_at(m_groups_in_progress, i);
        }
    }
    for (bool key : {false, true}) {
        Elements& unused = m_elements_unused[key];
        for (std::size_t i = unused.size(); i-- > 0;) {
            // A null element has no conditions to test and moves on as available.
            if (unused[i] && !conditions_satisfied(*unused[i]))
                continue;
            m_elements_avail[key].push_back(unused[i]);
            remove_at(unused, i);
        }
    }
}

// Children of groups come first, then the pool elements, unless m_num of those are already
// selected. choose() relies on this order. The returned list is overwritten by the next call.
const TaskElementsChooser::Elements& TaskElementsChooser::candidates() {
    m_candidates = m_elements_avail[false];
    if (std::int64_t(m_selection.from_task_list.count(true)) != m_num)
        m_candidates.insert(m_candidates.end(), m_elements_avail[true].begin(),
                            m_elements_avail[true].end());
    return m_candidates;
}

// Records the element and its progress. Children of a group only enter the unused list here, so
// the caller has to run update_availability() afterwards for them to be offered.
void TaskElementsChooser::select(const TaskElementPtr& element, bool from_task_list) {
    const TaskElementGroupElements* group = element ? as_group(*element) : nullptr;
    if (group)
        for (const TaskElementPtr& child : group->elements)
            m_elements_unused[false].push_back(child);
    m_selection.task_elements.push_back(element);
    // The flags were sized for m_num elements, but children can exceed that: with m_num 3 and a
    // group of two among the chosen, 5 flags are needed.
    if (m_selection.from_task_list.num_elements() < m_selection.task_elements.size())
        m_selection.from_task_list.resize(m_selection.task_elements.size(), false);
    m_selection.from_task_list.set(m_selection.task_elements.size() - 1, from_task_list);
    if (!element) {
        lib::soft_check("element_stats");
        return;
    }
    const TaskElementStatsPtr stats = boost::make_shared<TaskElementStatsBase>();
    const TaskElementProgress record(element, stats);
    // A group whose children were all chosen earlier is completed at once and needs no tracking.
    if (group && group_progress(*element) != 1.0f)
        m_groups_in_progress.push_back(record);
    else
        stats->complete();
    m_elements_progress.push_back(record);
}

// Takes an index into the list from candidates(). With 2 children and 3 pool elements available,
// index 3 is past the children and becomes pool index 1.
void TaskElementsChooser::choose(std::size_t index) {
    bool flag = false;
    if (index >= m_elements_avail[false].size()) {
        flag = true;
        index -= m_elements_avail[false].size();
    }
    Elements& avail = m_elements_avail[flag];
    if (index >= avail.size()) {
        lib::soft_check("element_index < m_elements_avail[from_task_list].size()");
        return;
    }
    const TaskElementPtr element = avail[index];
    select(element, flag);
    remove_at(avail, index);
    update_availability();
}

void TaskElementsChooser::choose_all_available() {
    for (bool key : {false, true}) {
        // Takes one round, without regard to m_num: the list is copied and cleared first, and
        // elements that become available through this round wait for the next call.
        const Elements avail = m_elements_avail[key];
        m_elements_avail[key].clear();
        for (const TaskElementPtr& element : avail)
            select(element, key);
    }
    update_availability();
}

// Meant for the end of the choice, when no child of a chosen group is left over.
const TaskElementsSelection& TaskElementsChooser::selection() {
    if (!(m_elements_avail[false].empty() && m_elements_unused[false].empty()))
        lib::soft_check("(const_cast<map<bool, Elements>&>(m_elements_avail))[false].empty() && "
                        "(const_cast<map<bool, Elements>&>(m_elements_unused))[false].empty()");
    if (m_selection.from_task_list.num_elements() < m_selection.task_elements.size())
        lib::soft_check("m_selection.from_task_list.num_elements() >= "
                        "m_selection.task_elements.size()");
    // Cuts the flags to the elements really chosen: with m_num 5 and 3 chosen, 3 flags remain.
    m_selection.from_task_list.resize(m_selection.task_elements.size(), false);
    return m_selection;
}

TaskElementsSelection choose_task_elements(const std::vector<TaskElementPtr>& pool,
                                           std::int32_t num) {
    TaskElementsChooser chooser(pool, num);
    for (;;) {
        const TaskElementsChooser::Elements& offered = chooser.candidates();
        if (offered.empty())
            break;
        // The remainder is a valid index, 0 to 6 for 7 offered. The empty list has to be ruled out
        // first, since it would mean a division by zero.
        chooser.choose(unsigned(os::rand()) % offered.size());
    }
    TaskElementsSelection result = chooser.selection();
    // Clamped like m_num in the constructor, so a negative num expects 0. After a shortfall that
    // passes the soft check, the smaller selection is still returned.
    if (std::int64_t(result.from_task_list.count(true)) != std::max(num, 0))
        lib::soft_check("\xcd\xe5 \xf3\xe4\xe0\xeb\xee\xf1\xfc \xe2\xfb\xe1\xf0\xe0\xf2\xfc "
                        "\xed\xf3\xe6\xed\xee\xe5 \xea\xee\xeb-\xe2\xee \xfd\xeb\xe5\xec\xe5\xed"
                        "\xf2\xee\xe2 \xe4\xeb\xff \xf1\xef\xe8\xf1\xea\xe0 \xe7\xe0\xe4\xe0"
                        "\xed\xe8\xe9");
    return result;
}

} // namespace tarvo::game::logic
