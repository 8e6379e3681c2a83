/*
 * Turns the game's packets into progress for each kind of task element. A manager runs the base
 * connect first and then subscribes its handlers, which test the packet, compare it with the
 * element's data and then advance the progress or call complete_task. The group also makes
 * managers for its child elements as their conditions are met, and moves on when one of them
 * broadcasts its completion; the object state manager polls its object every frame. Saving writes
 * the base part, a version byte and the kind's own fields, and reading has to follow the same
 * order.
 */
#include "logic/tasks/TaskElementManagers.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/scene/CompoundQueries.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/ObjsMap.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskList.h"
#include "support/ContentPaths.h"
#include "support/RandomSounds.h"
#include "support/ValueParsers.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

// The class names are spelled out by hand, so renaming a class or its namespace does not change
// the string it is registered under.
Factory<TaskElementTakeObjsManager>
    g_take_objs_factory("class tarvo::game::logic::TaskElementTakeObjsManager");
Factory<TaskElementPlaceObjectsManager>
    g_place_objects_factory("class tarvo::game::logic::TaskElementPlaceObjectsManager");
Factory<TaskElementCompoundCompleteManager>
    g_compound_complete_factory("class tarvo::game::logic::TaskElementCompoundCompleteManager");
Factory<TaskElementChangeObjStateManager>
    g_change_obj_state_factory("class tarvo::game::logic::TaskElementChangeObjStateManager");
Factory<TaskElementGroupElementsManager>
    g_group_elements_factory("class tarvo::game::logic::TaskElementGroupElementsManager");
Factory<TaskElementManagerDummy>
    g_dummy_factory("class tarvo::game::logic::TaskElementManagerDummy");

// This byte belongs to the kind's own part of the stream and is separate from the version that the
// base writes for its fields.
void write_version(io::OStream& out) {
    io::write_pod1(out, std::uint8_t(0));
}

// The value is dropped, but the byte must still be consumed or the fields after it would be read
// one byte off. A kind that changes its layout needs a reader that looks at the value.
void skip_version(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
}

// Done over all, never wrapping: both counts as unsigned numbers.
float progress_of(std::uint32_t left, std::uint32_t initial) {
    // With 4 at the start and 1 left this gives 1 - 0.25 = 0.75, and with none left exactly 1, the
    // value task_completed compares with. A start of 0 counts as done and avoids the division by
    // zero.
    return initial == 0 ? 1.0f : 1.0f - float(left) / float(initial);
}

} // namespace

// Scans the level's objects in order and returns the first material object with the id, so a
// duplicate id further on is not reached. Objects of other classes are passed over by the cast,
// and no match gives an empty pointer.
boost::shared_ptr<MaterialObj> level_obj_by_data_id(const Game& game, BasicStrDup<char> id) {
    for (const Game::ObjPtr& o : game.objs())
        if (boost::shared_ptr<MaterialObj> material = boost::dynamic_pointer_cast<MaterialObj>(o))
            if (material->obj_data_id() == id)
                return material;
    return boost::shared_ptr<MaterialObj>();
}

// The view borrows: presentation_keys points into the object's presentation data and keeps nothing
// alive, so it is meant for one match call and not for storing. Without presentation data only the
// name is filled in.
TakenObjView taken_obj_view(const MaterialObj& obj) {
    TakenObjView view;
    view.presentation_name = obj.presentation_curr_name();
    if (const boost::shared_ptr<PresentationData> presentation = obj.presentation_data_curr()) {
        view.title_key = presentation->title_key.str();
        view.presentation_keys = &presentation->keys;
    }
    return view;
}

// ---- take objects

void TaskElementTakeObjsManager::write(io::OStream& out) const {
    TaskElementManagerBase::write(out);
    write_version(out);
    // Both counts are saved because the progress needs the starting number as well as the rest,
    // and the hook that counts the goal does not run for a loaded manager.
    io::write_pod4(out, m_num_initial);
    io::write_pod4(out, m_num_remaining);
}

void TaskElementTakeObjsManager::read(io::IStream& in) {
    TaskElementManagerBase::read(in);
    skip_version(in);
    io::read_pod4(in, m_num_initial);
    io::read_pod4(in, m_num_remaining);
}

void TaskElementTakeObjsManager::on_task_element_set() {
    // A negative count from the data needs nothing rather than wrapping to a huge one.
    const std::int32_t needed = m_element_data ? task_element_objs_needed(*m_element_data) : 0;
    // A goal of 0 completes nothing at this point. Such a manager claims no object in the query,
    // and the first uncounted matching take_obj leads straight to complete_task.
    m_num_initial = m_num_remaining = std::uint32_t(needed > 0 ? needed : 0);
}

void TaskElementTakeObjsManager::connect() {
    TaskElementManagerBase::connect();
    m_packet_client.subscribe(GamePacketType::query_task_wants_obj,
                              [this](const GameAction& a) { on_query_task_wants_obj(a); });
    m_packet_client.subscribe(GamePacketType::take_obj,
                              [this](const GameAction& a) { on_take_obj(a); });
}

// Answers which manager wants an object without counting anything. The first manager that still
// needs a matching object writes itself into the empty slot, and later ones leave it alone, so one
// object has one claimant.
void TaskElementTakeObjsManager::on_query_task_wants_obj(const GameAction& action) {
    auto* data = action.data<
        GameActionData_Value<std::pair<const MaterialObj*, const TaskElementManagerBase*>>>();
    if (!(data && data->value.first)) {
        lib::soft_check("data && data->value.first");
        return;
    }
    if (m_num_remaining != 0 && !data->value.second && m_element_data &&
        task_element_matches_obj(*m_element_data, taken_obj_view(*data->value.first)))
        data->value.second = this;
}

// Counts one taken object. With 3 needed, the first take leaves 2 and a progress of about 0.33;
// the third leaves 0, sets the progress to 1 and falls through to complete_task.
void TaskElementTakeObjsManager::on_take_obj(const GameAction& action) {
    GameActionTakeObj* data = action.data<GameActionTakeObj>();
    if (!data) {
        lib::soft_check("data");
        return;
    }
    // The counted mark travels with the packet, so an object that one manager has counted does not
    // also advance a second element that matches it.
    if (data->counted || !data->obj || !m_element_data ||
        !task_element_matches_obj(*m_element_data, taken_obj_view(*data->obj)))
        return;
    if (m_num_remaining != 0) {
        task_element_count_taken_obj(*m_element_data);
        --m_num_remaining;
        // A claim by another manager, or by none, is reported, but the object is counted here all
        // the same.
        if (data->task_element_want_take_obj != this)
            lib::soft_check("data->task_element_want_take_obj == this");
        data->counted = true;
        if (!m_task_element_stats)
            lib::soft_check("task_element_stats()");
        else
            m_task_element_stats->m_progress = progress_of(m_num_remaining, m_num_initial);
        if (m_num_remaining > 0)
            return;
    }
    complete_task();
}

// ---- place objects

void TaskElementPlaceObjectsManager::write(io::OStream& out) const {
    TaskElementManagerBase::write(out);
    write_version(out);
    io::write_pod4(out, m_num_initial);
}

void TaskElementPlaceObjectsManager::read(io::IStream& in) {
    TaskElementManagerBase::read(in);
    skip_version(in);
    io::read_pod4(in, m_num_initial);
}

// The starting number has to be kept apart, because on_obj_placed removes items from the element
// itself and the list's size then tells only what is left.
void TaskElementPlaceObjectsManager::on_task_element_set() {
    const TaskElementPlaceObjects* element = task_element_data();
    m_num_initial = element ? std::int32_t(element->items.size()) : 0;
    if (m_num_initial <= 0)
        lib::soft_check("m_num_initial > 0");
}

void TaskElementPlaceObjectsManager::connect() {
    TaskElementManagerBase::connect();
    m_packet_client.subscribe(GamePacketType::obj_placed,
                              [this](const GameAction& a) { on_obj_placed(a); });
}

// Ticks off the pair whose second id is that of the moved object. With 4 pairs at the start, the
// first match leaves 3 and a progress of 0.25; removing the last one completes the task. An object
// that is in no pair changes nothing.
void TaskElementPlaceObjectsManager::on_obj_placed(const GameAction& action) {
    const GameActionData_ObjPlaced* data = action.data<GameActionData_ObjPlaced>();
    if (!data) {
        lib::soft_check("game_action.data<GameActionData_ObjPlaced>()");
        return;
    }
    // Both links are weak, so they are locked once here and the objects stay alive for the rest of
    // the handler.
    const boost::shared_ptr<MaterialObj> moving = data->obj_moving.lock();
    const boost::shared_ptr<MaterialObj> appear = data->obj_appear.lock();
    if (!(moving && appear)) {
        lib::soft_check("!data->obj_appear.expired() && !data->obj_moving.expired()");
        return;
    }
    TaskElementPlaceObjects* element = task_element_data();
    if (!element)
        return;
    std::vector<TaskElementPlaceObjects::Item>& items = element->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!(items[i].second == moving->obj_data_id()))
            continue;
        // The pair is chosen by the moving object alone; a different appearing object is reported
        // and the pair is still removed.
        if (!(items[i].first == appear->obj_data_id()))
            lib::soft_check("task_element_.items[item_index].obj_appear_data_id == "
                            "obj_appear_data_id");
        // The last pair fills the gap, which spares shifting the others but does not keep their
        // order. When the match is the last pair, it is assigned to itself and then dropped.
        items[i] = items.back();
        items.pop_back();
        if (!m_task_element_stats)
            lib::soft_check("task_element_stats()");
        else
            m_task_element_stats->m_progress =
                progress_of(std::uint32_t(items.size()), std::uint32_t(m_num_initial));
        if (items.empty())
            complete_task();
        // One packet ticks off at most one pair. Going on with the loop would also step past the
        // pair just moved into this place.
        return;
    }
}

// ---- compound complete

void TaskElementCompoundCompleteManager::write(io::OStream& out) const {
    TaskElementManagerBase::write(out);
    write_version(out);
}

void TaskElementCompoundCompleteManager::read(io::IStream& in) {
    TaskElementManagerBase::read(in);
    skip_version(in);
}

void TaskElementCompoundCompleteManager::connect() {
    TaskElementManagerBase::connect();
    m_packet_client.subscribe(GamePacketType::set_compound_part,
                              [this](const GameAction& a) { on_set_compound_part(a); });
}

// No partial progress is kept: each placed part leads to a new test of the whole compound. It must
// be complete and also show the presentation the element names, so finishing some other compound
// does not count.
void TaskElementCompoundCompleteManager::on_set_compound_part(const GameAction& action) {
    const GameActionData_SetCompoundPart* data = action.data<GameActionData_SetCompoundPart>();
    if (!data) {
        lib::soft_check("data");
        return;
    }
    const boost::shared_ptr<MaterialObj> compound = data->obj_compound.lock();
    if (!compound) {
        lib::soft_check("!data->obj_compound.expired()");
        return;
    }
    const TaskElementCompoundComplete* element = task_element_data();
    if (element && is_obj_compound_complete(*compound) &&
        compound->presentation_curr_name() == element->presentation_data_id)
        complete_task();
}

// ---- change object state

void TaskElementChangeObjStateManager::write(io::OStream& out) const {
    TaskElementManagerBase::write(out);
    write_version(out);
    io::write_shared(out, m_obj);
}

void TaskElementChangeObjStateManager::read(io::IStream& in) {
    TaskElementManagerBase::read(in);
    skip_version(in);
    io::read_shared(in, m_obj);
}

// Finds the watched object in the level and checks the element's state numbers against it. The
// checks only report, so the manager goes on listening whatever they find.
void TaskElementChangeObjStateManager::connect() {
    TaskElementManagerBase::connect();
    m_packet_client.subscribe(GamePacketType::obj_click,
                              [this](const GameAction& a) { on_obj_click(a); });
    if (!m_element_data) {
        lib::soft_check("task_element_data_base()");
        return;
    }
    const TaskElementChangeObjState* element = task_element_data();
    // A link read from the stream is dropped as well and looked up again by data id, so after
    // connect the link is either to an object of this game or empty.
    m_obj.reset();
    if (element && m_game)
        m_obj = level_obj_by_data_id(*m_game, element->obj_data_id);
    const boost::shared_ptr<MaterialObj> obj = m_obj.lock();
    if (!obj) {
        lib::soft_check("!m_obj.expired()");
        return;
    }
    // The element needs no null test from here on, since m_obj is filled only when the element was
    // found. States count from 0, so an object with 2 states accepts 0 and 1 as indices.
    const std::int32_t states = std::int32_t(obj->states_count());
    if (!(element->state_src < states))
        lib::soft_check("task_element_data().state_src < m_obj.lock()->states_num()");
    if (!(element->state_dst < states))
        lib::soft_check("task_element_data().state_dst < m_obj.lock()->states_num()");
    if (obj->state_index() != element->state_src)
        lib::soft_check("m_obj.lock()->state_index() == task_element_data().state_src");
}

// True promises the callers that both the object and the element exist, which is why they use them
// without a test of their own. Every other outcome is reported.
bool TaskElementChangeObjStateManager::obj_in_state_src() const {
    const boost::shared_ptr<MaterialObj> obj = m_obj.lock();
    const TaskElementChangeObjState* element = task_element_data();
    if (obj && element && obj->state_index() == element->state_src)
        return true;
    lib::soft_check("!m_obj.expired() && m_obj.lock()->state_index() == "
                    "task_element_data().state_src");
    return false;
}

void TaskElementChangeObjStateManager::on_obj_click(const GameAction& action) {
    GameActionData_ObjClick* data = action.data<GameActionData_ObjClick>();
    if (!data) {
        lib::soft_check("data");
        return;
    }
    if (!obj_in_state_src())
        return;
    // The state test above has already shown that m_obj is alive, so an empty link cannot match a
    // click that carries no object.
    if (data->obj != m_obj.lock().get() || !m_game)
        return;
    const TaskElementChangeObjState* element = task_element_data();
    m_game->action(GameAction(GamePacketType::run_mini_game,
                              boost::make_shared<GameActionRunMiniGame>(
                                  element->mini_game_type, element->mini_game_id.str(),
                                  [this](bool success) { on_mini_game_complete(success); })));
    // A path from the content plays only inside the data folder.
    if (!element->mini_game_start_sound_file_path.empty() &&
        lib::is_content_path_allowed(element->mini_game_start_sound_file_path))
        lib::play_sound_rand(element->mini_game_start_sound_file_path);
    // Set only on the path that starts the mini game; a click on another object leaves the packet
    // as it came.
    data->handled = true;
}

// The state is tested again because it may have changed while the mini game ran. A failed game
// leaves the object in its source state, so a new click can start another try. The task is not
// completed here: update does that when it sees the target state.
void TaskElementChangeObjStateManager::on_mini_game_complete(bool success) {
    if (!success || !obj_in_state_src())
        return;
    m_obj.lock()->set_state(task_element_data()->state_dst, true);
}

// Polling the state means that any change to the target state completes the task, whether or not
// it came from the mini game.
void TaskElementChangeObjStateManager::update(float dt) {
    TaskElementManagerBase::update(dt);
    const boost::shared_ptr<MaterialObj> obj = m_obj.lock();
    if (!obj) {
        lib::soft_check("!m_obj.expired()");
        return;
    }
    const TaskElementChangeObjState* element = task_element_data();
    // The base update may just have finished the task and removed this manager from the game, so
    // m_game is tested after it and not before.
    if (!element || !m_game)
        return;
    // The cursor is set anew on each frame in which the object lies under it and still waits in
    // its source state; nothing here sets it back.
    if (obj->state_index() == element->state_src && !element->cursor_id.empty() &&
        m_game->objs_map().find_obj(*m_game, m_game->cursor_position()).lock() == obj)
        m_game->set_cursor_type(lib::cursor_type_from_str(element->cursor_id));
    // This holds on every frame after the change, and complete_task ignores the repeats.
    if (obj->state_index() == element->state_dst)
        complete_task();
}

// ---- group of elements

void TaskElementGroupElementsManager::write(io::OStream& out) const {
    TaskElementManagerBase::write(out);
    write_version(out);
    io::write_pod4(out, std::int32_t(m_elements_managers.size()));
    for (const ElementInfo& info : m_elements_managers) {
        // Each record carries its own version byte, apart from the group's, and read uses it to
        // tell the two record layouts apart.
        io::write_pod1(out, std::uint8_t(1));
        info.conditions_stats.write(out);
        io::write_shared(out, info.manager);
        io::write_pod4(out, info.state);
    }
    io::write_pod1(out, m_base_obj_shown);
}

void TaskElementGroupElementsManager::read(io::IStream& in) {
    TaskElementManagerBase::read(in);
    skip_version(in);
    m_elements_managers.clear();
    std::int32_t count = 0;
    // A count that cannot be read leaves the group without records and ends the reading here.
    if (!io::read_count(in, count))
        return;
    // The stream is tested on each round, so a broken one ends the loop early instead of filling
    // the list up to the count.
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        ElementInfo info;
        std::uint8_t version = 0;
        io::read_pod1(in, version);
        if (version >= 1) {
            info.conditions_stats.read(in);
        } else {
            // In a version 0 record the condition statistics sit inside a shared statistics
            // object, so they are copied out of it.
            TaskElementStatsPtr old_stats;
            io::read_shared(in, old_stats);
            if (old_stats)
                info.conditions_stats = old_stats->m_conditions_stats_old;
            else
                lib::soft_check("task_element_stats");
        }
        io::read_shared(in, info.manager);
        io::read_pod4(in, info.state);
        // The old times can be converted only with the element's conditions, which are reached
        // through the manager, so this step has to follow the reading of the link.
        if (version == 0)
            if (const TaskElementManagerPtr manager = info.manager.lock()) {
                if (manager->task_element_data_base())
                    info.conditions_stats.init_from_old_times(
                        manager->task_element_data_base()->availability_conditions);
                else
                    lib::soft_check("obj.manager.lock()->task_element_data_base()");
            }
        m_elements_managers.push_back(info);
    }
    io::read_pod1(in, m_base_obj_shown);
}

// Shows the base object if the element asks for it, then makes a record for each child. Children
// whose conditions already hold get their manager at once and state 1; the others stay in state 0
// for update to try again. No refresh packet is sent for those started here.
void TaskElementGroupElementsManager::connect() {
    TaskElementManagerBase::connect();
    m_packet_client.subscribe(GamePacketType::task_element_complete,
                              [this](const GameAction& a) { on_task_element_complete(a); });
    m_packet_client.subscribe(GamePacketType::query_obj_takeable,
                              [this](const GameAction& a) { on_query_obj_takeable(a); });
    const TaskElementGroupElements* element = task_element_data();
    if (!element || !m_game)
        return;
    // The object is shown once: the flag is saved with the group, so loading does not repeat it.
    // If the object is missing or already visible the flag stays false, and the next connect tries
    // again.
    if (!m_base_obj_shown && element->hide_base_obj_and_appear_with_task_element) {
        const boost::shared_ptr<MaterialObj> obj =
            level_obj_by_data_id(*m_game, element->base_obj_data_id);
        if (!obj || obj->placement().visible) {
            lib::soft_check("obj && !obj->position().visible()");
        } else {
            obj->placement().visible = true;
            m_base_obj_shown = true;
        }
    }
    if (!m_elements_managers.empty())
        return; // a loaded group keeps its records
    const ConditionsCheckingDataByGame checking(m_game);
    for (const TaskElementPtr& child : element->elements) {
        if (!child) {
            lib::soft_check("element_data");
            continue;
        }
        ElementInfo info;
        info.conditions_stats.init(child->availability_conditions);
        // The statistics are brought up to the current time before they are asked, so conditions
        // that hold from the start count immediately.
        info.conditions_stats.update(checking, m_game->time());
        if (info.conditions_stats.all_satisfied(m_game->time())) {
            const TaskElementManagerPtr manager = create_task_element_manager(child);
            if (manager) {
                m_game->add_obj(manager);
                info.manager = manager;
                info.state = 1;
            } else {
                lib::soft_check("manager");
            }
        }
        m_elements_managers.push_back(info);
    }
}

void TaskElementGroupElementsManager::update(float dt) {
    TaskElementManagerBase::update(dt);
    update_not_available_elements();
}

// Runs every frame and starts the children whose conditions have come to hold since the last one.
// A child for which no manager can be made stays in state 0 and is tried again.
void TaskElementGroupElementsManager::update_not_available_elements() {
    ProfileScope scope("TaskElementGroupElementsManager::update_not_available_elements()");
    std::vector<std::uint32_t> waiting;
    for (std::size_t i = 0; i < m_elements_managers.size(); ++i)
        if (m_elements_managers[i].state == 0)
            waiting.push_back(std::uint32_t(i));
    // With nothing waiting the element is not even looked up, which spares a finished or fully
    // started group the cast and the condition data on each frame.
    const TaskElementGroupElements* element = waiting.empty() ? nullptr : task_element_data();
    if (!element || !m_game)
        return;
    const ConditionsCheckingDataByGame checking(m_game);
    for (std::uint32_t index : waiting) {
        // One index reads both the records and the element's list, so it is tested against both
        // sizes.
        if (!(index < m_elements_managers.size() && index < element->elements.size())) {
            lib::soft_check("element_index < m_elements_managers.size() && element_index < "
                            "task_element_data().elements.size()");
            continue;
        }
        ElementInfo& info = m_elements_managers[index];
        const TaskElementPtr& child = element->elements[index];
        if (!(info.manager.expired() && child)) {
            lib::soft_check("element_info.manager.expired() && element_data");
            continue;
        }
        info.conditions_stats.update(checking, m_game->time());
        if (!info.conditions_stats.all_satisfied(m_game->time()))
            continue;
        const TaskElementManagerPtr manager = create_task_element_manager(child);
        if (!manager) {
            lib::soft_check("manager");
            continue;
        }
        m_game->add_obj(manager);
        info.manager = manager;
        info.state = 1;
        // Sent after the record is filled, so a listener that looks the index up finds the manager
        // and state 1.
        send_element_packet(GamePacketType::group_element_refreshed, index);
    }
}

// The packet names the group by plain pointer and does not keep it alive.
void TaskElementGroupElementsManager::send_element_packet(int type, std::uint32_t index) {
    m_packet_client.send(GameAction(
        type, boost::make_shared<
                  GameActionData_Value<std::pair<TaskElementGroupElementsManager*, unsigned int>>>(
                  std::pair<TaskElementGroupElementsManager*, unsigned int>(this, index))));
}

// Hears the completion of every manager in the game, so it looks for the sender's address among
// its own records and ignores the rest. The group's own broadcast matches none of them and ends at
// the changed test.
void TaskElementGroupElementsManager::on_task_element_complete(const GameAction& action) {
    auto* data = action.data<GameActionData_Value<TaskElementManagerBase&>>();
    if (!data) {
        lib::soft_check("data");
        return;
    }
    bool changed = false;
    for (std::size_t i = 0; i < m_elements_managers.size(); ++i) {
        ElementInfo& info = m_elements_managers[i];
        const TaskElementManagerPtr manager = info.manager.lock();
        if (!manager || manager.get() != &data->value)
            continue;
        info.manager.reset();
        // State 2 means finished. It is set before the packet goes out and is what update_progress
        // counts, so the recount has to come after the loop.
        info.state = 2;
        send_element_packet(GamePacketType::group_element_changed, std::uint32_t(i));
        changed = true;
    }
    if (!changed)
        return;
    update_progress();
    if (m_task_element_stats && m_task_element_stats->m_progress == 1.0f)
        complete_task();
}

// Recounts from the records instead of adding up. Children still waiting count in the total, so 1
// finished of 4 gives 0.25 even if the others have no manager yet.
void TaskElementGroupElementsManager::update_progress() {
    if (!m_task_element_stats) {
        lib::soft_check("task_element_stats()");
        return;
    }
    std::uint32_t done = 0;
    for (const ElementInfo& info : m_elements_managers)
        if (info.state == 2)
            ++done;
    const std::uint32_t n = std::uint32_t(m_elements_managers.size());
    // Equal counts give exactly 1 without a division, which also covers a group with no records,
    // where 0 / 0 would not be a number.
    m_task_element_stats->m_progress = done == n ? 1.0f : float(done) / float(n);
}

// Keeps the base object from being taken while the group is unfinished. The handler only ever
// writes false, so a refusal by another listener stands.
void TaskElementGroupElementsManager::on_query_obj_takeable(const GameAction& action) {
    if (!m_task_element_stats) {
        lib::soft_check("task_element_stats()");
        return;
    }
    if (m_task_element_stats->completed())
        return;
    auto* data = action.data<GameActionData_Value<std::pair<const MaterialObj*, bool>>>();
    if (!(data && data->value.first)) {
        lib::soft_check("data && data->value.first");
        return;
    }
    const TaskElementGroupElements* element = task_element_data();
    if (element && data->value.first->obj_data_id() == element->base_obj_data_id)
        data->value.second = false;
}

// ---- dummy

void TaskElementManagerDummy::write(io::OStream& out) const {
    TaskElementManagerBase::write(out);
    write_version(out);
    // The list is saved as a link and the element by its index, the two values that
    // on_erase_from_task compares with the packet.
    io::write_shared(out, m_task_list);
    io::write_pod4(out, m_element_index);
}

void TaskElementManagerDummy::read(io::IStream& in) {
    TaskElementManagerBase::read(in);
    skip_version(in);
    io::read_shared(in, m_task_list);
    io::read_pod4(in, m_element_index);
}

void TaskElementManagerDummy::connect() {
    TaskElementManagerBase::connect();
    m_packet_client.subscribe(GamePacketType::erase_from_task,
                              [this](const GameAction& a) { on_erase_from_task(a); });
}

// Has no goal of its own: it completes when its entry is erased from the task list. The list must
// be the one the game is using now, so a packet for the same index does nothing once another list
// has taken over.
void TaskElementManagerDummy::on_erase_from_task(const GameAction& action) {
    const GameActionData_EraseFromTask* data = action.data<GameActionData_EraseFromTask>();
    const boost::shared_ptr<TaskList> list = m_task_list.lock();
    if (!(data && m_task_element_stats && list))
        lib::soft_check("data && task_element_stats() && !m_task_list.expired()");
    if (!(data && m_task_element_stats) || !list || !m_game)
        return;
    // The sign is tested before the cast, since -1 would turn into 4294967295 as an unsigned
    // number.
    if (m_game->task_list() != list || data->element_index < 0 ||
        std::uint32_t(data->element_index) != m_element_index || m_task_element_stats->completed())
        return;
    complete_task();
    if (!m_task_element_stats->completed())
        lib::soft_check("task_element_stats()->completed()");
}

} // namespace tarvo::game::logic
