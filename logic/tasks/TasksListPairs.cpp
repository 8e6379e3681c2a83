/*
 * Tracks the pairs still to be taken, in one of two task modes that share the counter
 * m_pairs_left. add_pair fills the titles and raises the counter; take_pair, which expects
 * want_take_pair to hold for the same objects, lowers it and erases the element that is done. In
 * titles mode the element is found through the title key of the first object's presentation.
 */
#include "logic/tasks/TasksListPairs.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/MaterialObj.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

Factory<TasksListPairs> g_pairs_factory("class tarvo::game::logic::TasksListPairs");

} // namespace

TasksListPairs::TasksListPairs() : TaskList(1) {}

TasksListPairs::TasksListPairs(std::int32_t task_mode) : TaskList(1), m_task_mode(task_mode) {}

TasksListPairs::TasksListPairs(const TasksListPairs& other)
    : TaskList(other), m_task_mode(other.m_task_mode), m_titles(other.m_titles),
      m_pairs_left(other.m_pairs_left) {}

std::size_t TasksListPairs::size() const {
    // Outside titles mode the size is 1 whatever the counter holds, even before a pair is added.
    return m_task_mode == search_pairs_task_mode_titles ? m_titles.size() : 1;
}

std::int32_t TasksListPairs::element_num_left(std::size_t i) const {
    if (is_expired(i))
        return 0;
    switch (m_task_mode) {
    case search_pairs_task_mode_titles:
        return 2;
    case search_pairs_task_mode_num:
        // The result counts objects, not pairs: three pairs left give 6.
        return 2 * m_pairs_left;
    default:
        lib::soft_check("false");
        return 0;
    }
}

std::vector<int> TasksListPairs::element_indices_by_obj(const MaterialObj&) const {
    lib::soft_check("false");
    return std::vector<int>();
}

void TasksListPairs::add_pair(const std::string& title_key) {
    // Stored in both modes and without a check for duplicates, so equal titles become separate
    // elements.
    m_titles.push_back(title_key);
    ++m_pairs_left;
}

int TasksListPairs::shown_title_index(const MaterialObj& obj0) const {
    const Game* game = obj0.game();
    // An object without a game ends in the same branch as a presentation without data: a soft
    // check and -1.
    const ObjsDataManager::PresentationPtr presentation_data =
        game ? game->objs_data_manager().presentation_data(obj0.presentation_curr_name())
             : ObjsDataManager::PresentationPtr();
    if (!presentation_data) {
        lib::soft_check("presentation_data");
        return -1;
    }
    const std::string title_key = presentation_data->title_key.str();
    // Titles may repeat, so the output group test picks among equals: with titles a, b, a and
    // index 0 in no output group, key a gives 2.
    for (std::size_t i = 0; i < m_titles.size(); ++i)
        if (m_titles[i] == title_key && is_in_output_group(i))
            return int(i);
    return -1;
}

bool TasksListPairs::want_take_pair(const MaterialObj& obj0, const MaterialObj& obj1) const {
    ProfileScope scope("TasksListPairs::want_take_pair(const MaterialObj&, const MaterialObj&)");
    if (!is_pair(&obj0, &obj1, m_task_mode))
        return false;
    switch (m_task_mode) {
    case search_pairs_task_mode_num:
        return m_pairs_left != 0;
    case search_pairs_task_mode_titles:
        // Only obj0 is looked up, as is_pair has already accepted the two objects together.
        return shown_title_index(obj0) >= 0;
    default:
        lib::soft_check("false");
        return false;
    }
}

void TasksListPairs::take_pair(const MaterialObj& obj0, const MaterialObj& obj1) {
    // Must be asked before the counter is lowered: in num mode the last pair takes it from 1 to 0,
    // and the same question would then be answered with false.
    if (!want_take_pair(obj0, obj1))
        lib::soft_check("want_take_pair(obj0, obj1)");
    // A pair beyond the count is reported but never drives the count below zero.
    const bool counted = m_pairs_left > 0;
    if (counted)
        --m_pairs_left;
    else
        lib::soft_check("m_pairs_left > 0");
    if (m_task_mode == search_pairs_task_mode_num) {
        // Element 0 goes only on the step from 1 to 0. With two pairs the first call leaves 1 and
        // erases nothing, the second erases it; a further call has counted false and does not
        // erase again.
        if (counted && m_pairs_left == 0)
            erase_from_task(0);
    } else if (m_task_mode == search_pairs_task_mode_titles) {
        const int i = shown_title_index(obj0);
        if (i >= 0)
            erase_from_task(std::size_t(i));
    }
}

void TasksListPairs::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    TaskList::write(out);
    io::write_pod4(out, m_task_mode);
    io::write_string_vector(out, m_titles);
    io::write_pod4(out, m_pairs_left);
}

void TasksListPairs::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    TaskList::read(in);
    io::read_pod4(in, m_task_mode);
    io::read_string_vector(in, m_titles);
    io::read_pod4(in, m_pairs_left);
    // The extra value has to be consumed, or whatever follows this list in the stream would be
    // read four bytes too early.
    if (version == 0) {
        std::int32_t dropped = 0;
        io::read_pod4(in, dropped);
    }
}

} // namespace tarvo::game::logic
