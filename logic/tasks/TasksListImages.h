#pragma once
// The by-image task list: presentation names; taking an object that shows one of them
// completes that element.
#include "base/util/StrDup.h"
#include "logic/tasks/TaskList.h"

#include <vector>

namespace tarvo::game::logic {

class TasksListImages : public TaskList {
public:
    // The placement's first shape record, kept only to be saved.
    struct Item {
        BasicStrDup<char> presentation_name;
        float angle = 0;
        bool reflected_hor = false;
        bool reflected_ver = false;
    };

    TasksListImages() : TaskList(3) {}

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    std::size_t size() const override { return m_items.size(); }
    std::int32_t element_num_left(std::size_t i) const override { return is_expired(i) ? 0 : 1; }
    TaskElementPtr element(std::size_t) const override { return TaskElementPtr(); }
    ConditionsStats* availability_stats(std::size_t) override { return nullptr; }
    // Hidden elements first, then the bonus task, then the visible list.
    std::vector<int> element_indices_by_obj(const MaterialObj& obj) const override;
    int element_index_by_obj(const MaterialObj& obj) const override;
    BasicStrDup<char> element_str_id(std::size_t) const override { return BasicStrDup<char>(); }

    void add_item(const Item& item) { m_items.push_back(item); }
    const std::vector<Item>& items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

} // namespace tarvo::game::logic
