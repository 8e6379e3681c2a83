/*
 * Moves a task's elements, known by index, from waiting through an output group to expired, with a
 * manager registered while they are in a group. update(), fill_output_group_0() and the bonus
 * methods place elements through add_to_output_group(); packets about taken objects and completed
 * managers lead to erase_from_task(), which announces the erase around expire(). These steps share
 * the group sets, m_expired and the two manager maps, so membership has to change through
 * add_to_output_group() and remove_from_output_groups() to keep them in step. The manager host has
 * to be set before elements are placed, and set_game() called before update() or expire().
 */
#include "logic/tasks/TaskList.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/ConditionsStats.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementManagers.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <boost/smart_ptr/owner_less.hpp>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace tarvo::game::logic {

struct TaskList::ManagerIndex {
    using Weak = boost::weak_ptr<TaskElementManagerBase>;
    // Ordered by ownership, not by address, so an entry can still be found and erased after its
    // manager has expired. Both maps describe the same pairs and have to change together.
    std::map<Weak, std::int32_t, boost::owner_less<Weak>> element_manager_to_element_index;
    std::map<std::int32_t, Weak> element_index_to_element_manager;
};

TaskList::CompletionCheck TaskList::s_completion_check = task_list_element_completable;

void TaskList::set_completion_check(CompletionCheck check) {
    s_completion_check = check ? check : task_list_element_completable;
}
namespace {

std::pair<BasicStrDup<char>, const Game*> taken_obj_identity(const MaterialObj& obj) {
    return {obj.obj_data_id(), obj.game()};
}

} // namespace

TaskList::TakenObjIdentity TaskList::s_taken_obj_identity = taken_obj_identity;

void TaskList::set_taken_obj_identity(TakenObjIdentity f) {
    s_taken_obj_identity = f ? f : taken_obj_identity;
}

namespace {

const TaskList::Indices& no_indices() {
    static const TaskList::Indices empty;
    return empty;
}

void write_indices(io::OStream& out, const TaskList::Indices& indices) {
    io::write_pod4(out, std::int32_t(indices.size()));
    for (std::uint32_t i : indices)
        io::write_pod4(out, i);
}

void read_indices(io::IStream& in, TaskList::Indices& indices) {
    indices.clear();
    std::int32_t count = 0;
    // The count comes from the stream, so it is checked against 4 bytes per index before the loop;
    // a refused count leaves the set empty.
    if (!io::read_pod4(in, count) || !in.check_length(count, 4, "Task list indices"))
        return;
    for (std::int32_t k = 0; k < count && !in.fail(); ++k) {
        std::uint32_t i = 0;
        if (io::read_pod4(in, i))
            indices.insert(i);
    }
}

} // namespace

TaskList::TaskList(std::int32_t type) : m(new ManagerIndex), m_type(type) {}

// The copied maps hold weak pointers to the same managers, so no manager is duplicated. m_bound is
// copied too, so set_game() on a copy of a bound list returns at once, while m_erasing_index
// starts again at -1.
TaskList::TaskList(const TaskList& other)
    : io::Object(other), m(new ManagerIndex(*other.m)), m_game(other.m_game),
      m_packet_client(other.m_packet_client), m_bound(other.m_bound), m_type(other.m_type),
      m_text(other.m_text), m_output_group_0_capacity(other.m_output_group_0_capacity),
      m_output_group_1_assigned(other.m_output_group_1_assigned), m_expired(other.m_expired),
      m_necessary_action(other.m_necessary_action), m_manager_host(other.m_manager_host) {
    for (int g = 0; g < output_groups_num; ++g)
        m_output_groups[g] = other.m_output_groups[g];
}

// Defined here, where ManagerIndex is complete, as its unique_ptr requires for deletion.
TaskList::~TaskList() = default;

// ---- queries

std::size_t TaskList::num_not_expired_elements() const {
    // Only indices of the list count: a damaged save may name others, and the count must
    // never wrap below zero.
    const std::size_t total = size();
    // The set is sorted, so the entries before lower_bound(total) are the ones inside the list.
    // With 5 elements and expired {1, 4, 9} the bound stops at 9, the distance is 2 and the result
    // is 3.
    const std::size_t expired_here = std::size_t(std::distance(
        m_expired.begin(),
        m_expired.lower_bound(std::uint32_t(std::min<std::size_t>(total, UINT32_MAX)))));
    return total - expired_here;
}

std::int32_t TaskList::num_left() const {
    std::int32_t sum = 0;
    for (std::size_t i = 0; i < size(); ++i)
        if (!is_expired(i))
            sum += element_num_left(i);
    return sum;
}

bool TaskList::is_in_output_group(std::size_t i) const {
    for (const Indices& group : m_output_groups)
        if (group.count(std::uint32_t(i)))
            return true;
    return false;
}

int TaskList::output_group_index_of(std::size_t i) const {
    int res = -1;
    // Counting down lets the lowest group win if an index is in several, though an index is meant
    // to be in one at most and a second hit trips the check. The result is -1 for an element in no
    // group.
    for (int g = output_groups_num - 1; g >= 0; --g) {
        if (!m_output_groups[g].count(std::uint32_t(i)))
            continue;
        if (res >= 0)
            TARVO_EXPECT(res < 0);
        res = g;
    }
    return res;
}

const TaskList::Indices& TaskList::output_group(std::size_t n) const {
    const std::size_t output_group_index = n;
    if (!(output_group_index < output_groups_num)) {
        TARVO_EXPECT(output_group_index < output_groups_num);
        return no_indices();
    }
    return m_output_groups[n];
}

TaskElementManagerPtr TaskList::element_manager(int i) const {
    auto it = m->element_index_to_element_manager.find(i);
    if (it == m->element_index_to_element_manager.end())
        return TaskElementManagerPtr();
    const boost::weak_ptr<TaskElementManagerBase>& manager = it->second;
    // The index does not own the managers; one already destroyed trips this check and yields null.
    TARVO_EXPECT(!manager.expired());
    return manager.lock();
}

std::vector<TaskElementPtr> TaskList::group_elements(const BasicStrDup<char>& group_id) const {
    std::vector<TaskElementPtr> result;
    for (std::size_t i = size(); i-- > 0;) {
        const TaskElementPtr element_data_ = element(i);
        if (!element_data_) {
            TARVO_EXPECT(element_data_);
            continue;
        }
        if (element_data_->groups.count(group_id))
            result.push_back(element_data_);
    }
    return result;
}

int TaskList::find_element_index_by_obj(const MaterialObj& obj) const {
    const std::vector<int> indices = element_indices_by_obj(obj);
    // Several elements may want the same object, and the bonus group has priority: with matches
    // {2, 7} and group 1 holding {5, 7} the answer is 7. Without such a match the first candidate
    // is returned, and task_element_id_invalid if there are none.
    for (std::uint32_t i : output_group_1_cur())
        for (int candidate : indices)
            if (candidate >= 0 && std::uint32_t(candidate) == i)
                return candidate;
    return indices.empty() ? task_element_id_invalid : indices.front();
}

// ---- output groups

void TaskList::send_changed(unsigned output_group_index) {
    m_packet_client.send(GameAction(
        GamePacketType::task_list_changed,
        boost::shared_ptr<GameActionData>(new GameActionData_Value<unsigned>(output_group_index))));
}

// Hook for derived lists; set_game() calls it after subscribing to the packets and before checking
// which elements can be completed.
void TaskList::on_game_set(Game&) {}

void TaskList::add_to_output_group(std::size_t group, std::size_t i) {
    if (group >= output_groups_num) {
        TARVO_EXPECT(group < output_groups_num);
        return;
    }
    m_output_groups[group].insert(std::uint32_t(i));
    const TaskElementPtr element_data = element(i);
    if (element_data) {
        TaskElementManagerPtr manager;
        if (!m_game) {
            TARVO_EXPECT(m_game);
        } else {
            TARVO_EXPECT(m_game->task_list().get() == this);
            if (m_manager_host)
                manager = m_manager_host->create_manager(element_data);
            // A kind no manager serves is done once the list erases it.
            if (!manager && m_manager_host) {
                boost::weak_ptr<TaskList> self;
                if (m_game->task_list().get() == this)
                    self = m_game->task_list();
                manager.reset(new TaskElementManagerDummy(self, std::uint32_t(i)));
                manager->set_task_element(element_data);
            }
        }
        if (manager) {
            // The maps below keep weak pointers only, so the manager's lifetime rests with the
            // host once the local pointer goes away at the end of this block.
            m_manager_host->add_manager(manager);
            const boost::weak_ptr<TaskElementManagerBase> weak(manager);
            const std::int32_t element_index = std::int32_t(i);
            TARVO_EXPECT(m->element_manager_to_element_index.find(weak) ==
                         m->element_manager_to_element_index.end());
            TARVO_EXPECT(m->element_index_to_element_manager.find(element_index) ==
                         m->element_index_to_element_manager.end());
            m->element_manager_to_element_index[weak] = element_index;
            // Reached only without a host, since with one a dummy fills the gap.
            m->element_index_to_element_manager[element_index] = weak;
        } else if (m_game) {
            TARVO_EXPECT(false);
            hand_finished(element_data);
        }
    }
    send_changed(unsigned(group));
}

void TaskList::remove_from_output_groups(std::size_t i) {
    const int g = output_group_index_of(i);
    if (g < 0)
        return;
    m_output_groups[g].erase(std::uint32_t(i));
    auto it = m->element_index_to_element_manager.find(std::int32_t(i));
    if (it != m->element_index_to_element_manager.end()) {
        // Copied before the erase destroys the entry, because the same weak pointer is the key
        // into the opposite map.
        const boost::weak_ptr<TaskElementManagerBase> manager = it->second;
        TARVO_EXPECT(!manager.expired());
        m->element_index_to_element_manager.erase(it);
        m->element_manager_to_element_index.erase(manager);
        if (TaskElementManagerPtr live = manager.lock())
            if (m_manager_host)
                m_manager_host->remove_manager(live.get());
    }
    send_changed(unsigned(g));
}

// Records an element as completed, with fresh statistics at progress 1.0, then does the same for
// its sub-elements, however deeply nested. Callers check m_game first, since it is dereferenced
// here.
void TaskList::hand_finished(const TaskElementPtr& element_data) {
    TaskElementStatsPtr element_stats(new TaskElementStatsBase);
    element_stats->complete();
    m_game->add_finished_task_element(TaskElementProgress(element_data, element_stats));
    if (auto* group_elements = dynamic_cast<TaskElementGroupElements*>(element_data.get())) {
        TARVO_EXPECT(!group_elements->elements.empty());
        for (const TaskElementPtr& child : group_elements->elements)
            if (child)
                hand_finished(child);
    }
}

// Retires an element: it leaves its group and joins m_expired. Only an element without a
// registered manager is handed to the game as finished here. That test has to precede
// remove_from_output_groups(), which deletes the map entry it looks for.
void TaskList::expire(std::size_t i) {
    if (!m_game) {
        TARVO_EXPECT(m_game);
    } else if (!m->element_index_to_element_manager.count(std::int32_t(i))) {
        if (const TaskElementPtr element_data = element(i))
            hand_finished(element_data);
    }
    remove_from_output_groups(i);
    m_expired.insert(std::uint32_t(i));
}

void TaskList::erase_from_task(std::size_t i) {
    // Looked up before expire(), after which the element is in no group; both packets carry it. As
    // unsigned, a result of -1 becomes 4294967295 and fails the range test, so an element outside
    // the groups is not erased.
    const int output_group_index_ = output_group_index_of(i);
    if (!(unsigned(output_group_index_) < unsigned(output_groups_num))) {
        lib::soft_check("(UInt)output_group_index_ < output_groups_size()");
        return;
    }
    // While the erase of 4 is being announced, a dummy may report itself complete and
    // on_task_element_complete() comes back here with 4; the match ends that inner call.
    if (std::int64_t(i) == m_erasing_index)
        return;
    // Saved because a listener may erase another element meanwhile: with 4 under way, an erase of
    // 6 sets 6 and then puts 4 back.
    const std::int64_t outer_erasing_index = m_erasing_index;
    m_erasing_index = std::int64_t(i);
    // Sent before expire(), so listeners still find the element in its group.
    m_packet_client.send(
        GameAction(GamePacketType::erase_from_task,
                   boost::shared_ptr<GameActionData>(
                       new GameActionData_EraseFromTask(output_group_index_, int(i)))));
    expire(i);
    m_erasing_index = outer_erasing_index;
    m_packet_client.send(
        GameAction(GamePacketType::erase_from_bonus_task,
                   boost::shared_ptr<GameActionData>(
                       new GameActionData_EraseFromTask(output_group_index_, int(i)))));
}

// Puts waiting elements with draw_in_task_list unset into group 2 as soon as their conditions
// hold; fill_output_group_0() deals with the others.
void TaskList::update() {
    if (!m_game) {
        TARVO_EXPECT(m_game);
        return;
    }
    const ConditionsCheckingDataByGame checking_data(m_game);
    const float now = m_game->time();
    for (std::size_t i = 0; i < size(); ++i) {
        if (is_expired(i) || is_in_output_group(i))
            continue;
        const TaskElementPtr element_data = element(i);
        if (!element_data || element_data->draw_in_task_list)
            continue;
        ConditionsStats* stats = availability_stats(i);
        if (!stats) {
            lib::soft_check("availability_stats");
            continue;
        }
        stats->update(checking_data, now);
        if (stats->all_satisfied(now))
            add_to_output_group(2, i);
    }
}

void TaskList::fill_output_group_0() {
    // Going through an unsigned type turns a negative capacity into a huge one: -1 becomes
    // 4294967295, so in practice each candidate finds room.
    const std::size_t capacity = std::size_t(std::uint32_t(m_output_group_0_capacity));
    if (m_output_groups[0].size() >= capacity || num_not_expired_elements() == 0)
        return;
    std::vector<std::size_t> candidates;
    if (!m_game) {
        TARVO_EXPECT(m_game);
    } else {
        const ConditionsCheckingDataByGame checking_data(m_game);
        const float now = m_game->time();
        for (std::size_t i = 0; i < size(); ++i) {
            if (is_expired(i) || is_in_output_group(i))
                continue;
            const TaskElementPtr element_data = element(i);
            if (!element_data) {
                // Without data there is nothing to test, so the element is let through, as is one
                // without statistics below.
                candidates.push_back(i);
                continue;
            }
            if (!element_data->draw_in_task_list)
                continue;
            ConditionsStats* stats = availability_stats(i);
            if (!stats) {
                lib::soft_check("availability_stats");
                candidates.push_back(i);
                continue;
            }
            stats->update(checking_data, now);
            if (stats->all_satisfied(now))
                candidates.push_back(i);
        }
    }
    // Draws at random without repeats. With candidates {2, 5, 8} and k = 0, element 2 is placed, 8
    // moves into its slot and {8, 5} remain. The loop ends at the capacity or when the candidates
    // run out.
    while (m_output_groups[0].size() < capacity && !candidates.empty()) {
        const std::size_t k = std::size_t(os::rand()) % candidates.size();
        add_to_output_group(0, candidates[k]);
        candidates[k] = candidates.back();
        candidates.pop_back();
    }
}

bool TaskList::create_output_group_1(std::size_t n) {
    // Clearing first returns the old members to the waiting ones, so they can be drawn again; it
    // also means that a false result leaves the group empty.
    clear_output_group_1();
    const std::size_t not_expired = num_not_expired_elements();
    const std::size_t in_group_0 = m_output_groups[0].size();
    // The first comparison keeps the unsigned subtraction from wrapping. With 10 elements not
    // expired, 7 of them in group 0 and n = 4, only 3 are left and the draw is refused. Hidden
    // elements in group 2 are not deducted here, hence the second test on the collected
    // candidates.
    if (not_expired < in_group_0 || not_expired - in_group_0 < n)
        return false;
    std::vector<std::uint32_t> candidates;
    for (std::size_t i = 0; i < size(); ++i)
        if (!is_expired(i) && !is_in_output_group(i))
            candidates.push_back(std::uint32_t(i));
    if (candidates.size() < n)
        return false;
    // Without replacement: the drawn entry gives its slot to the last one.
    Indices chosen;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t pick = std::size_t(os::rand()) % candidates.size();
        chosen.insert(candidates[pick]);
        candidates[pick] = candidates.back();
        candidates.pop_back();
    }
    set_output_group_1_cur(chosen);
    return true;
}

void TaskList::clear_output_group_1() {
    // Each removal invalidates the iterator to the first index, so begin() is asked again every
    // time.
    while (!m_output_groups[1].empty())
        remove_from_output_groups(*m_output_groups[1].begin());
    m_output_group_1_assigned.clear();
}

// Replaces the bonus group and remembers the new set as the assigned one. The argument has to be a
// separate set: output_group_1_cur() or output_group_1_assigned() passed in directly would be
// emptied by the clearing before the loop reads it.
void TaskList::set_output_group_1_cur(const Indices& indices) {
    const Indices before = m_output_groups[1];
    clear_output_group_1();
    TARVO_EXPECT(output_group_1_cur().empty());
    for (std::uint32_t i : indices)
        add_to_output_group(1, i);
    m_output_group_1_assigned = m_output_groups[1];
    // The calls above already sent a packet per element; this one follows once the new set is
    // complete, and only if it differs from the old one.
    if (m_output_groups[1] != before)
        send_changed(1);
}

void TaskList::set_necessary_action(const std::string& title_key, const std::string& dyn_obj_id) {
    m_necessary_action = NecessaryAction(title_key, dyn_obj_id);
}

void TaskList::on_dyn_obj_state_changed(const std::string& dyn_obj_id) {
    if (dyn_obj_id == m_necessary_action.second)
        m_necessary_action = NecessaryAction();
}

// ---- binding and packets

void TaskList::set_game(Game* game, bool check) {
    // Binding happens once. A null game leaves m_bound false, so a later call can still bind.
    if (m_bound)
        return;
    if (m_game || !game)
        lib::soft_check("!m_game && (&game)");
    m_game = game;
    if (!m_game)
        return;
    if (m_packet_client.connect_to_game(m_game)) {
        m_packet_client.subscribe(GamePacketType::take_obj,
                                  [this](const GameAction& a) { on_take_obj(a); });
        m_packet_client.subscribe(GamePacketType::task_element_complete,
                                  [this](const GameAction& a) { on_task_element_complete(a); });
        m_packet_client.subscribe(GamePacketType::before_take_obj,
                                  [this](const GameAction& a) { on_before_take_obj(a); });
    }
    on_game_set(*m_game);
    // Runs after m_game is stored because expire() needs it. Expiring only marks an index and does
    // not renumber the elements, so the loop can go on.
    if (check) {
        for (std::size_t i = 0; i < size(); ++i) {
            if (is_expired(i) || s_completion_check(*m_game, *this, int(i)))
                continue;
            std::string text = "Невозможно выполнить элемент задания";
            if (const TaskElementPtr element_data = element(i))
                text += " (" + element_data->dump() + ")";
            text += ".\nОн будет вытерт из задания";
            soft_check(text);
            expire(i);
        }
    }
    m_bound = true;
}

void TaskList::on_take_obj(const GameAction& action) {
    const GameActionTakeObj* data = action.data<GameActionTakeObj>();
    if (!data || !data->obj) {
        TARVO_EXPECT(action.data<GameActionTakeObj>());
        return;
    }
    const int i = element_index_by_obj(*data->obj);
    if (i >= 0)
        erase_from_task(std::size_t(i));
}

void TaskList::on_task_element_complete(const GameAction& action) {
    auto* data = action.data<GameActionData_Value<TaskElementManagerBase&>>();
    if (!(data && m_game)) {
        TARVO_EXPECT(data && m_game);
        return;
    }
    // The packet carries a bare reference; the shared pointer serves as the map key and keeps the
    // manager alive while erase_from_task() has the host remove it.
    const TaskElementManagerPtr manager_sp =
        m_manager_host ? m_manager_host->manager_sp(&data->value) : TaskElementManagerPtr();
    if (!manager_sp) {
        TARVO_EXPECT(manager_sp);
        return;
    }
    auto it = m->element_manager_to_element_index.find(manager_sp);
    if (it != m->element_manager_to_element_index.end())
        erase_from_task(std::size_t(it->second));
}

void TaskList::on_before_take_obj(const GameAction& action) {
    GameActionBeforeTakeObj* data = action.data<GameActionBeforeTakeObj>();
    if (!data || !data->obj) {
        TARVO_EXPECT(data);
        return;
    }
    const std::pair<BasicStrDup<char>, const Game*> identity = s_taken_obj_identity(*data->obj);
    // Every waiting element hears the attempt, also after one refused: each starts its clock.
    for (std::size_t i = size(); i-- > 0;) {
        if (is_in_output_group(i) || is_expired(i))
            continue;
        // on_take_attempt() stands left of the && so that short-circuiting cannot skip it. Once
        // accept is false it stays false, so a single refusing element is enough, and the sender
        // reads the verdict from the packet's data.
        if (ConditionsStats* stats = availability_stats(i))
            data->accept = stats->on_take_attempt(identity.first, identity.second) && data->accept;
    }
}

// ---- stream

void TaskList::write(io::OStream& out) const {
    // read() mirrors the order and widths below, so a change of layout needs a new version number
    // and a branch there.
    io::write_pod1(out, std::uint8_t(4));
    io::write_pod4(out, m_output_group_0_capacity);
    for (const Indices& group : m_output_groups)
        write_indices(out, group);
    write_indices(out, m_output_group_1_assigned);
    write_indices(out, m_expired);
    io::write_pod1(out, std::uint8_t(0));
    out.write_string(m_necessary_action.first);
    out.write_string(m_necessary_action.second);
    out.write_string(m_text);
    io::write_pod4(out, m_type);
    io::write_pod4(out, std::int32_t(m->element_manager_to_element_index.size()));
    for (const auto& entry : m->element_manager_to_element_index) {
        io::write_shared(out, entry.first);
        io::write_pod4(out, entry.second);
    }
    io::write_pod4(out, std::int32_t(m->element_index_to_element_manager.size()));
    for (const auto& entry : m->element_index_to_element_manager) {
        io::write_pod4(out, entry.first);
        io::write_shared(out, entry.second);
    }
}

void TaskList::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    io::read_pod4(in, m_output_group_0_capacity);
    for (int g = 0; g < output_groups_num; ++g) {
        // Group 2 entered the stream with version 4; for older ones the set is emptied, as the
        // list may already hold something.
        if (g == 2 && version < 4)
            m_output_groups[g].clear();
        else
            read_indices(in, m_output_groups[g]);
    }
    read_indices(in, m_output_group_1_assigned);
    read_indices(in, m_expired);
    // Versions 0 and 1 carry one more byte here, read only to stay in step.
    if (version < 2) {
        std::uint8_t dropped = 0;
        io::read_pod1(in, dropped);
    }
    std::uint8_t record_version = 0;
    io::read_pod1(in, record_version);
    in.read_string(m_necessary_action.first);
    in.read_string(m_necessary_action.second);
    in.read_string(m_text);
    if (version >= 1)
        io::read_pod4(in, m_type);
    m->element_manager_to_element_index.clear();
    m->element_index_to_element_manager.clear();
    // Older streams end here, so groups can be filled while the maps are empty; expire() then
    // hands such elements over as finished itself.
    if (version < 3)
        return;
    using Weak = boost::weak_ptr<TaskElementManagerBase>;
    // Both maps hold (manager, index) entries, stored in opposite orders.
    auto read_entries = [&in](bool manager_first, auto&& store) {
        std::int32_t count = 0;
        // An entry holds at least a reference and an index.
        if (!io::read_pod4(in, count) || !in.check_length(count, 8, "Task element managers"))
            return;
        for (std::int32_t k = 0; k < count && !in.fail(); ++k) {
            Weak manager;
            std::int32_t index = 0;
            if (manager_first)
                io::read_shared(in, manager);
            io::read_pod4(in, index);
            if (!manager_first)
                io::read_shared(in, manager);
            // An entry cut short by a failing stream is not stored.
            if (!in.fail())
                store(manager, index);
        }
    };
    read_entries(true, [this](const Weak& manager, std::int32_t index) {
        m->element_manager_to_element_index[manager] = index;
    });
    read_entries(false, [this](const Weak& manager, std::int32_t index) {
        m->element_index_to_element_manager[index] = manager;
    });
}

} // namespace tarvo::game::logic
