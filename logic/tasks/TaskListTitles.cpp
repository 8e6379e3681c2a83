/*
 * Keeps a list of task elements, pairing each with its own availability statistics, and moves that
 * list to and from a stream. Elements that come without statistics go through add_element, which
 * prepares the statistics from the element's conditions; set_elements and the two older stream
 * versions rely on this. Version 2 records bring their statistics along and are appended directly.
 * Saving uses version 2, so an old list is converted by loading and saving it once.
 */
#include "logic/tasks/TaskListTitles.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

Factory<TaskListTitles> g_titles_factory("class tarvo::game::logic::TaskListTitles");

} // namespace

TaskElementPtr TaskListTitles::element(std::size_t i) const {
    // A negative index arrives as a huge one: empty without the check.
    if (std::int64_t(i) >= 0 && i >= m_elements.size())
        lib::soft_check("(Int)element_index < 0 || element_index < m_elements.size()");
    return i < m_elements.size() ? m_elements[i].element : TaskElementPtr();
}

// The pointer leads into m_elements, so adding, replacing or reading elements may invalidate it.
// With three elements, index 3 raises the check and gives null, while -1 gives null silently.
ConditionsStats* TaskListTitles::availability_stats(std::size_t i) {
    if (std::int64_t(i) >= 0 && i >= m_elements.size())
        lib::soft_check("(Int)element_index < 0 || element_index < m_elements.size()");
    return i < m_elements.size() ? &m_elements[i].conditions_stats : nullptr;
}

// Here a negative index raises the check too, since it wraps to a huge value. The element is
// tested because read appends version 2 records without going through add_element.
BasicStrDup<char> TaskListTitles::element_str_id(std::size_t i) const {
    if (i >= m_elements.size()) {
        lib::soft_check("element_index < m_elements.size()");
        return BasicStrDup<char>();
    }
    return m_elements[i].element ? m_elements[i].element->id : BasicStrDup<char>();
}

void TaskListTitles::add_element(const TaskElementPtr& element) {
    if (!element) {
        lib::soft_check("element_data");
        return;
    }
    Record record;
    record.element = element;
    record.conditions_stats.init(element->availability_conditions);
    m_elements.push_back(record);
}

void TaskListTitles::set_elements(const std::vector<TaskElementPtr>& elements) {
    // Null entries are refused one by one, so four pointers with one null leave three records and
    // later indices move down.
    m_elements.clear();
    for (const TaskElementPtr& element : elements)
        add_element(element);
}

void TaskListTitles::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(2));
    TaskList::write(out);
    io::write_pod4(out, std::int32_t(m_elements.size()));
    for (const Record& record : m_elements) {
        // This byte versions the single record: 1 means the statistics follow inline, 0 a shared
        // statistics object.
        io::write_pod1(out, std::uint8_t(1));
        io::write_shared(out, record.element);
        record.conditions_stats.write(out);
    }
}

void TaskListTitles::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    TaskList::read(in);
    if (version == 0) {
        std::vector<std::string> title_keys;
        io::read_value(in, title_keys);
        std::vector<TaskElementPtr> elements;
        for (const std::string& key : title_keys) {
            auto* by_title = new TaskElementObjByTitle;
            by_title->title_key = key;
            elements.emplace_back(by_title);
        }
        set_elements(elements);
        return;
    }
    if (version == 1) {
        std::vector<TaskElementPtr> elements;
        io::read_value(in, elements);
        set_elements(elements);
        return;
    }
    // Clearing before the count is read leaves the list empty when the count fails.
    m_elements.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        return;
    for (std::int32_t k = 0; k < count && !in.fail(); ++k) {
        std::uint8_t record_version = 0;
        io::read_pod1(in, record_version);
        Record record;
        io::read_shared(in, record.element);
        if (record_version >= 1) {
            record.conditions_stats.read(in);
        } else {
            TaskElementStatsPtr stats;
            io::read_shared(in, stats);
            if (stats && record.element) {
                // The old statistics are copied first, because the conversion works on them in
                // place and needs the element's conditions.
                record.conditions_stats = stats->m_conditions_stats_old;
                record.conditions_stats.init_from_old_times(
                    record.element->availability_conditions);
            } else {
                lib::soft_check("task_element_stats && data.data");
            }
        }
        // A record cut short is dropped and the earlier ones stay: a failure in the third of five
        // leaves two.
        if (!in.fail())
            m_elements.push_back(record);
    }
}

} // namespace tarvo::game::logic
