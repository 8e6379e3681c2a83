/*
 * Tracks groups of objects to be taken, held in a map ordered by title key, where a position in
 * that order serves as the element index. Adding raises a group's count, and element_index_by_obj
 * lowers it as objects are taken, reporting the index only when the group is finished. Matching
 * compares the keys of the object's current presentation with those of the group.
 */
#include "logic/tasks/TasksListGroups.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "support/ValueParsers.h"

#include <iterator>

namespace tarvo::game::logic {

namespace {

Factory<TasksListGroups> g_groups_factory("class tarvo::game::logic::TasksListGroups");

} // namespace

bool presentation_has_keys(const Game& game, BasicStrDup<char> presentation_id,
                           const KeysHolder& keys) {
    const ObjsDataManager::PresentationPtr presentation =
        game.objs_data_manager().presentation_data(presentation_id);
    if (!presentation) {
        lib::soft_check("game.objs_data_manager().presentation_exists(presentation_id)");
        return false;
    }
    return presentation->keys.contains_all(keys);
}

TasksListGroups::TasksListGroups() : TaskList(4) {}

// The groups are copied by value, so each list counts down on its own.
TasksListGroups::TasksListGroups(const TasksListGroups& other)
    : TaskList(other), m_groups(other.m_groups) {}

// Walks the map from its start, so the cost grows with the index. Indices follow key order: with
// "b" and "d" present, adding "c" moves "d" from 1 to 2.
TasksListGroups::Group* TasksListGroups::group_at(std::size_t i) const {
    if (i >= m_groups.size())
        return nullptr;
    return &std::next(m_groups.begin(), std::ptrdiff_t(i))->second;
}

const TasksListGroups::Group& TasksListGroups::group(std::size_t i) const {
    // Static, so the reference returned for a bad index stays valid after the call.
    static const Group none;
    const Group* g = group_at(i);
    if (!g) {
        TARVO_EXPECT(i < m_groups.size());
        return none;
    }
    return *g;
}

std::int32_t TasksListGroups::element_num_left(std::size_t i) const {
    if (is_expired(i))
        return 0;
    const Group* g = group_at(i);
    return g ? g->num : 0;
}

// A new group starts at zero and the shared increment below makes it one, so three calls with one
// title give a single group with a count of 3. Differing keys raise the check, yet the object is
// still counted.
void TasksListGroups::add_group(const std::string& group_title_key, const KeysHolder& keys) {
    auto it = m_groups.find(group_title_key);
    if (it == m_groups.end()) {
        Group g;
        g.group_title_key = group_title_key;
        g.keys = keys;
        it = m_groups.emplace(group_title_key, g).first;
    } else if (!it->second.keys.equals(keys)) {
        lib::soft_check("m_groups[group_title_key].keys == keys");
    }
    ++it->second.num;
}

void TasksListGroups::add_group(const std::string& group_title_key, const KeysHolder& keys,
                                std::int32_t n) {
    auto it = m_groups.find(group_title_key);
    if (it == m_groups.end()) {
        Group g;
        g.group_title_key = group_title_key;
        g.keys = keys;
        g.num = n;
        m_groups.emplace(group_title_key, g);
        return;
    }
    if (!it->second.keys.equals(keys))
        lib::soft_check("m_groups[group_title_key].keys == keys");
    it->second.num += n;
}

std::vector<int> TasksListGroups::element_indices_by_obj(const MaterialObj& obj) const {
    std::vector<int> res;
    const Game* game = obj.game();
    if (!game) {
        TARVO_EXPECT(obj.game());
        return res;
    }
    const BasicStrDup<char> presentation_id = obj.presentation_curr_name();
    // Visits the output groups from last to first, and the result keeps that order; with three of
    // them, g takes the values 2, 1 and 0.
    for (int g = output_groups_num; g-- > 0;)
        for (std::uint32_t i : output_group(std::size_t(g))) {
            const Group* group_ = group_at(i);
            if (group_ && presentation_has_keys(*game, presentation_id, group_->keys))
                res.push_back(int(i));
        }
    return res;
}

// Although const, this changes the count, so call it once per object taken. With two left, the
// first take returns task_element_id_invalid and the second returns the index.
int TasksListGroups::element_index_by_obj(const MaterialObj& obj) const {
    const int index = find_element_index_by_obj(obj);
    if (index >= 0 && !(std::size_t(index) < m_groups.size()))
        lib::soft_check("(UInt)index < m_groups.size()");
    if (Group* g = index >= 0 ? group_at(std::size_t(index)) : nullptr) {
        --g->num;
        return g->num == 0 ? index : task_element_id_invalid;
    }
    lib::soft_check("Взят объект name = " + obj.placement().name() + " , для которого нет группы");
    return task_element_id_invalid;
}

void TasksListGroups::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    TaskList::write(out);
    io::write_pod4(out, std::int32_t(m_groups.size()));
    for (const auto& entry : m_groups) {
        out.write_string(entry.first);
        // This record version sits between the map key and the title stored in the group, and read
        // expects the same order.
        io::write_pod1(out, std::uint8_t(0));
        out.write_string(entry.second.group_title_key);
        entry.second.keys.write(out);
        io::write_pod4(out, entry.second.num);
    }
}

void TasksListGroups::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    TaskList::read(in);
    m_groups.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        return;
    for (std::int32_t k = 0; k < count && !in.fail(); ++k) {
        std::string key;
        in.read_string(key);
        std::uint8_t record_version = 0;
        io::read_pod1(in, record_version);
        Group g;
        in.read_string(g.group_title_key);
        g.keys.read(in);
        io::read_pod4(in, g.num);
        // A record that failed midway is not stored; a repeated key replaces the earlier group.
        if (!in.fail())
            m_groups[key] = g;
    }
}

} // namespace tarvo::game::logic
