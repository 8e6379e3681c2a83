#pragma once
// The by-title task list: elements with their full data and availability statistics, each
// completed by its manager, never by a take directly.
#include "logic/tasks/ConditionsStats.h"
#include "logic/tasks/TaskList.h"

#include <vector>

namespace tarvo::game::logic {

class TaskListTitles : public TaskList {
public:
    struct Record {
        TaskElementPtr element;
        ConditionsStats conditions_stats;
    };

    TaskListTitles() : TaskList(0) {}

    void write(io::OStream& out) const override;
    // Versions 0 (title keys), 1 (elements) and 2 (records, old statistics included).
    void read(io::IStream& in) override;

    std::size_t size() const override { return m_elements.size(); }
    std::int32_t element_num_left(std::size_t i) const override { return is_expired(i) ? 0 : 1; }
    TaskElementPtr element(std::size_t i) const override;
    ConditionsStats* availability_stats(std::size_t i) override;
    std::vector<int> element_indices_by_obj(const MaterialObj&) const override { return {}; }
    int element_index_by_obj(const MaterialObj&) const override { return task_element_id_invalid; }
    BasicStrDup<char> element_str_id(std::size_t i) const override;

    // A null element is refused with the soft check.
    void add_element(const TaskElementPtr& element);
    void set_elements(const std::vector<TaskElementPtr>& elements);
    const std::vector<Record>& elements() const { return m_elements; }

private:
    std::vector<Record> m_elements;
};

} // namespace tarvo::game::logic
