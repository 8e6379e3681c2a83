/*
 * Matches scene objects to task elements by their current presentation name and streams the items
 * behind the base list's own data. The output groups that the lookup walks come from TaskList.
 * write and read must keep the same fields in the same order, version bytes included.
 */
#include "logic/tasks/TasksListImages.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/scene/MaterialObj.h"

namespace tarvo::game::logic {

namespace {

Factory<TasksListImages> g_images_factory("class tarvo::game::logic::TasksListImages");

} // namespace

std::vector<int> TasksListImages::element_indices_by_obj(const MaterialObj& obj) const {
    std::vector<int> indices;
    const BasicStrDup<char> name = obj.presentation_curr_name();
    // The decrement sits in the condition, so the body sees output_groups_num - 1 first and 0
    // last. Indices at or past m_items.size() are skipped, and items sharing a name can all be
    // returned.
    for (int g = output_groups_num; g-- > 0;)
        for (std::uint32_t i : output_group(std::size_t(g)))
            if (i < m_items.size() && m_items[i].presentation_name == name)
                indices.push_back(int(i));
    return indices;
}

int TasksListImages::element_index_by_obj(const MaterialObj& obj) const {
    const int i = find_element_index_by_obj(obj);
    return i < 0 ? task_element_id_invalid : i;
}

void TasksListImages::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    TaskList::write(out);
    io::write_pod4(out, std::int32_t(m_items.size()));
    for (const Item& item : m_items) {
        io::write_pod1(out, std::uint8_t(0));
        out.write_string(item.presentation_name.str());
        io::write_pod4(out, item.angle);
        io::write_pod1(out, item.reflected_hor);
        io::write_pod1(out, item.reflected_ver);
    }
}

void TasksListImages::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    TaskList::read(in);
    // Cleared before the count is read, so a failed count leaves an empty list, not the old items.
    m_items.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count))
        return;
    for (std::int32_t k = 0; k < count && !in.fail(); ++k) {
        std::uint8_t record_version = 0;
        io::read_pod1(in, record_version);
        std::string name;
        in.read_string(name);
        Item item;
        item.presentation_name = BasicStrDup<char>(name);
        io::read_pod4(in, item.angle);
        io::read_pod1(in, item.reflected_hor);
        io::read_pod1(in, item.reflected_ver);
        // A record cut short is dropped and the whole ones before it stay: a stream failing in the
        // third of five records leaves two items.
        if (!in.fail())
            m_items.push_back(item);
    }
}

} // namespace tarvo::game::logic
