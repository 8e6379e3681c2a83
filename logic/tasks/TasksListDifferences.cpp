/*
 * Counts down the differences still to be found and erases the list's single element when the
 * count reaches zero; the count is stored after the base list.
 */
#include "logic/tasks/TasksListDifferences.h"

#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "support/ValueParsers.h"

namespace tarvo::game::logic {

namespace {

Factory<TasksListDifferences>
    g_differences_factory("class tarvo::game::logic::TasksListDifferences");

} // namespace

// Objects do not map to this element, so asking raises the check and yields no indices.
std::vector<int> TasksListDifferences::element_indices_by_obj(const MaterialObj&) const {
    lib::soft_check("false");
    return {};
}

void TasksListDifferences::difference_found() {
    if (m_num_left == 0) {
        // A further find past the last one must not wrap the count around.
        lib::soft_check("m_num_left > 0");
        return;
    }
    // With three left, the third find reaches zero and erases index 0.
    if (--m_num_left == 0)
        erase_from_task(0);
}

void TasksListDifferences::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(0));
    TaskList::write(out);
    io::write_pod4(out, m_num_left);
}

void TasksListDifferences::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    TaskList::read(in);
    io::read_pod4(in, m_num_left);
}

} // namespace tarvo::game::logic
