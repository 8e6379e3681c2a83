#pragma once
// The task list of the by-keys mode: each element is a group of objects named by a title key;
// an object counts for a group when its current presentation carries every key of the group,
// and the group is done once its number of objects has been taken.
#include "logic/objects/KeysHolder.h"
#include "logic/tasks/TaskList.h"

#include <map>
#include <string>

namespace tarvo::game::logic {

class TasksListGroups : public TaskList {
public:
    struct Group {
        std::string group_title_key;
        KeysHolder keys;
        // Objects still to be taken.
        std::int32_t num = 0;
    };
    using Groups = std::map<std::string, Group>;

    TasksListGroups();
    TasksListGroups(const TasksListGroups& other);

    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

    std::size_t size() const override { return m_groups.size(); }
    std::int32_t element_num_left(std::size_t i) const override;
    TaskElementPtr element(std::size_t) const override { return TaskElementPtr(); }
    ConditionsStats* availability_stats(std::size_t) override { return nullptr; }
    std::vector<int> element_indices_by_obj(const MaterialObj& obj) const override;
    // Counts the take against the object's group; the index once the group is done, else -2.
    int element_index_by_obj(const MaterialObj& obj) const override;
    BasicStrDup<char> element_str_id(std::size_t) const override { return BasicStrDup<char>(); }

    // One object more for the group, which is made when absent; a group keeps its first keys.
    void add_group(const std::string& group_title_key, const KeysHolder& keys);
    void add_group(const std::string& group_title_key, const KeysHolder& keys, std::int32_t n);
    // The i-th group in key order; i must be below size().
    const Group& group(std::size_t i) const;
    const Groups& groups() const { return m_groups; }

private:
    Group* group_at(std::size_t i) const;

    // Taking an object counts its group down through the base's const lookup.
    mutable Groups m_groups;
};

// Whether the catalogue's presentation carries every key; the soft check and false for a
// presentation it does not know.
bool presentation_has_keys(const Game& game, BasicStrDup<char> presentation_id,
                           const KeysHolder& keys);

} // namespace tarvo::game::logic
