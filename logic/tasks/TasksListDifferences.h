#pragma once
// The differences task list: one element, find them all, with the count still to find.
#include "logic/tasks/TaskList.h"

#include <cstdint>

namespace tarvo::game::logic {

class TasksListDifferences : public TaskList {
public:
    explicit TasksListDifferences(std::uint32_t num = 0) : TaskList(2), m_num_left(num) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    std::size_t size() const override { return 1; }
    std::int32_t element_num_left(std::size_t i) const override {
        return is_expired(i) ? 0 : std::int32_t(m_num_left);
    }
    TaskElementPtr element(std::size_t) const override { return TaskElementPtr(); }
    ConditionsStats* availability_stats(std::size_t) override { return nullptr; }
    std::vector<int> element_indices_by_obj(const MaterialObj& obj) const override;
    int element_index_by_obj(const MaterialObj&) const override { return task_element_id_invalid; }
    BasicStrDup<char> element_str_id(std::size_t) const override { return BasicStrDup<char>(); }

    // One more found; the last one erases the element. Never counts below zero.
    void difference_found();
    std::uint32_t differences_left() const { return m_num_left; }

private:
    std::uint32_t m_num_left;
};

} // namespace tarvo::game::logic
