#pragma once
// The task list of the pairs mode: objects are taken two at a time. In task mode titles each
// pair title is an element; in task mode num one element stands for all pairs. A single take
// never completes an element: the pairs mode reports each pair taken.
#include "logic/tasks/TaskList.h"

#include <string>
#include <vector>

namespace tarvo::game::logic {

class TasksListPairs : public TaskList {
public:
    // Mode and counter come from the stream reader that follows.
    TasksListPairs();
    explicit TasksListPairs(std::int32_t task_mode);
    TasksListPairs(const TasksListPairs& other);

    void write(io::OStream& out) const override;
    // Version 0 carries one more int32, dropped.
    void read(io::IStream& in) override;

    std::size_t size() const override;
    std::int32_t element_num_left(std::size_t i) const override;
    TaskElementPtr element(std::size_t) const override { return TaskElementPtr(); }
    ConditionsStats* availability_stats(std::size_t) override { return nullptr; }
    std::vector<int> element_indices_by_obj(const MaterialObj& obj) const override;
    int element_index_by_obj(const MaterialObj&) const override { return task_element_id_invalid; }
    BasicStrDup<char> element_str_id(std::size_t) const override { return BasicStrDup<char>(); }

    void add_pair(const std::string& title_key);
    std::int32_t pairs_left() const { return m_pairs_left; }
    std::int32_t task_mode() const { return m_task_mode; }
    const std::vector<std::string>& titles() const { return m_titles; }

    bool want_take_pair(const MaterialObj& obj0, const MaterialObj& obj1) const;
    // Both objects of a pair have been taken: counts it and erases its element when due.
    void take_pair(const MaterialObj& obj0, const MaterialObj& obj1);

private:
    // The first shown element whose title is the key of obj0's current presentation; -1 when
    // none.
    int shown_title_index(const MaterialObj& obj0) const;

    std::int32_t m_task_mode = 0;
    std::vector<std::string> m_titles;
    std::int32_t m_pairs_left = 0;
};

} // namespace tarvo::game::logic
