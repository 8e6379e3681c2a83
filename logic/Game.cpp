/*
 * Keeps the objects of a running level and links them to the outside through replaceable handlers
 * for actions, creation, removal, lookup and taking. Objects enter through add_obj(), which gives
 * them their game; remove_obj() only marks them, and remove_expired_objs() later unbinds and
 * erases them. Task element managers are such objects too, owned by the object list and tracked a
 * second time through weak pointers, from which task progress is gathered. Most handlers may be
 * absent, and the calls then fall back to an empty or default answer.
 */
#include "logic/Game.h"

#include "base/log/Log.h"
#include "logic/DynamicObj.h"
#include "logic/GamePacketSender.h"
#include "logic/Mission.h"
#include "logic/TaskElementManagerBase.h"
#include "logic/TaskList.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>

namespace tarvo::game::logic {

Game::Game(const ObjsDataManager& objs_data_manager)
    : m_objs_data_manager(objs_data_manager), m_cursor_id(lib::cursor_type_to_str(0)),
      m_inventory(this) {}

Game::~Game() = default;

// Without a handler the packet is dropped and the caller gets no sign of it.
void Game::action(const GameAction& packet) {
    if (!m_action_handler) {
        TARVO_EXPECT(m_action_handler);
        return;
    }
    m_action_handler(packet);
}

// The answer travels back inside the query: the handler receives the same shared object and has to
// fill in sender before it returns. With no handler, sender stays as the constructor left it.
GamePacketSender* Game::game_packet_sender() {
    auto query = boost::make_shared<GameActionData_GamePacketSender>();
    action(GameAction(GamePacketType::query_packet_sender, query));
    return query->sender;
}

void Game::add_obj(const ObjPtr& obj) {
    if (!obj)
        return;
    m_objs.push_back(obj);
    if (auto manager = boost::dynamic_pointer_cast<TaskElementManagerBase>(obj))
        on_task_element_manager_added(manager);
    if (m_obj_created_handler)
        m_obj_created_handler(obj);
    // Last, so the object is already in the lists when it learns of its game and can be found
    // through obj_sp(). The creation handler above therefore sees it before set_game().
    obj->set_game(this);
}

// Only marks the object, so code walking the object list is not disturbed; until
// remove_expired_objs() runs, obj_sp() and dyn_obj() still find it. A manager leaves the manager
// list at once and stops counting towards progress. Marking twice has no further effect.
void Game::remove_obj(const Obj* obj) {
    if (auto* manager = dynamic_cast<const TaskElementManagerBase*>(obj))
        on_task_element_manager_removed(manager);
    if (std::find(m_expired.begin(), m_expired.end(), obj) == m_expired.end())
        m_expired.push_back(obj);
}

void Game::remove_expired_objs() {
    std::vector<const Obj*> expired;
    // Removals requested by unbind_game() or the handler during the loop go into the emptied list
    // and wait for the next call.
    expired.swap(m_expired);
    for (const Obj* gone : expired) {
        auto it = std::find_if(m_objs.begin(), m_objs.end(),
                               [gone](const ObjPtr& o) { return o.get() == gone; });
        if (it == m_objs.end())
            continue;
        const ObjPtr obj = *it; // alive until the screen side has heard of it
        obj->unbind_game();
        if (m_obj_removed_handler)
            m_obj_removed_handler(obj);
        // Searched again because unbind_game() or the handler may have changed m_objs, which would
        // leave the earlier iterator invalid.
        m_objs.erase(std::find(m_objs.begin(), m_objs.end(), obj));
    }
}

// Compares addresses only and never dereferences obj, so an unknown or null pointer just gives an
// empty result.
Game::ObjPtr Game::obj_sp(const Obj* obj) const {
    for (const ObjPtr& o : m_objs)
        if (o.get() == obj)
            return o;
    return ObjPtr();
}

// The comparison is strict: with level 5, objects at 5 stay and those at 6 move to 7, which leaves
// level 6 free.
void Game::raise_levels_above(std::int32_t level) {
    for (const ObjPtr& o : m_objs)
        if (auto* material = dynamic_cast<MaterialObj*>(o.get()))
            material->for_each_placement([level](ObjPlacement& p) {
                // A level at the top of the range stays there rather than wrap.
                if (p.level > level && p.level < INT32_MAX)
                    ++p.level;
            });
}

boost::shared_ptr<Shape> Game::obj_shape(MaterialObj& obj) const {
    return m_obj_shape_function ? m_obj_shape_function(obj) : boost::shared_ptr<Shape>();
}

boost::weak_ptr<MaterialObj> Game::find_obj_at(const math::Point2<float>& pos_draw) const {
    return m_obj_finder ? m_obj_finder(pos_draw) : boost::weak_ptr<MaterialObj>();
}

boost::shared_ptr<MaterialObj> Game::create_level_obj(const ObjCreationData& data) {
    if (!m_level_obj_factory) {
        TARVO_EXPECT(m_level_obj_factory);
        return boost::shared_ptr<MaterialObj>();
    }
    return m_level_obj_factory(*this, data);
}

int Game::window_index_at(const math::Point2<float>& p) const {
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    return logic::window_index_at(m_windows, p);
}

math::Point2<float> Game::cursor_position() const {
    return m_mouse_position ? m_mouse_position() : math::Point2<float>();
}

void Game::set_cursor_id(int cursor_type) {
    m_cursor_id = lib::cursor_type_to_str(cursor_type);
}

void Game::reset_cursor_request() {
    set_cursor_id(0);
}

boost::shared_ptr<DynamicObj> Game::dyn_obj(const std::string& id) const {
    for (const ObjPtr& o : m_objs)
        if (boost::shared_ptr<DynamicObj> dyn = boost::dynamic_pointer_cast<DynamicObj>(o))
            if (dyn->id() == id)
                return dyn;
    return boost::shared_ptr<DynamicObj>();
}

std::vector<boost::weak_ptr<MaterialObj>> Game::dyn_obj_children(const std::string& id) const {
    std::vector<boost::weak_ptr<MaterialObj>> children;
    const boost::shared_ptr<DynamicObj> parent = dyn_obj(id);
    // Without this return an empty parent would compare equal to the empty parent of every
    // top-level object, and all of those would be listed as children.
    if (!parent)
        return children;
    for (const ObjPtr& o : m_objs)
        if (boost::shared_ptr<MaterialObj> material = boost::dynamic_pointer_cast<MaterialObj>(o))
            if (material->parent().lock() == parent)
                children.push_back(material);
    return children;
}

bool Game::is_obj_clickable_now(const MaterialObj& obj) const {
    const boost::shared_ptr<DynamicObj> open = m_dyn_obj_in_separate_window.lock();
    if (!open)
        return true;
    // Only the opened object and its direct children pass; a child of a child does not.
    return open.get() == &obj || obj.parent().lock() == open;
}

// One object at a time may be open in the separate window. Passing null closes the current one and
// leaves none; passing the one already open does not toggle it.
void Game::set_dyn_obj_in_separate_window(const boost::shared_ptr<DynamicObj>& obj) {
    if (boost::shared_ptr<DynamicObj> other = m_dyn_obj_in_separate_window.lock())
        if (other != obj) {
            // Expected to close the other object, which should call
            // reset_dyn_obj_in_separate_window() on the way; the check below tests for that.
            other->change_state();
            TARVO_EXPECT(m_dyn_obj_in_separate_window.expired());
        }
    m_dyn_obj_in_separate_window = obj;
}

void Game::reset_dyn_obj_in_separate_window(const DynamicObj* obj) {
    // Only the object now open may clear the entry, so a late call from an earlier one leaves the
    // newer window in place.
    if (m_dyn_obj_in_separate_window.lock().get() != obj) {
        TARVO_EXPECT(m_dyn_obj_in_separate_window.lock().get() == obj);
        return;
    }
    m_dyn_obj_in_separate_window.reset();
}

CampaignProgressData* Game::campaign_data() const {
    TARVO_EXPECT(m_campaign_data);
    return m_campaign_data;
}

// The list is stored before its set_game() runs, so code called from there already sees it as the
// current one. A null list clears the pointer and keeps the last play mode, and the packet is sent
// in both cases.
void Game::set_task_list(const boost::shared_ptr<TaskList>& list, bool creating) {
    if (m_task_list)
        lib::soft_check("Не поддержана подмена task_list");
    m_task_list = list;
    if (list) {
        // A host chosen beforehand is kept; otherwise the game itself creates, adds and removes
        // the managers. This has to be settled before set_game().
        if (!list->manager_host())
            list->set_manager_host(this);
        list->set_game(this, creating);
        m_play_mode = TaskList::play_mode_of_task_list_type(list->type());
    }
    action(GameAction(GamePacketType::task_list_installed));
}

void Game::set_mission(const boost::shared_ptr<Mission>& mission) {
    m_mission = mission;
    if (mission)
        mission->set_game(this);
}

TaskElementManagerPtr Game::create_manager(const TaskElementPtr& element) {
    return create_task_element_manager(element);
}

void Game::add_manager(const TaskElementManagerPtr& manager) {
    // add_obj() recognises the manager by its type and registers it for progress as well.
    add_obj(manager);
}

void Game::remove_manager(const TaskElementManagerBase* manager) {
    remove_obj(manager);
}

TaskElementManagerPtr Game::manager_sp(const TaskElementManagerBase* manager) const {
    return boost::dynamic_pointer_cast<TaskElementManagerBase>(obj_sp(manager));
}

bool Game::try_take(MaterialObj& obj) {
    if (!m_obj_taker) {
        TARVO_EXPECT(m_obj_taker);
        return false;
    }
    return m_obj_taker(obj);
}

void Game::on_task_element_manager_added(const boost::shared_ptr<TaskElementManagerBase>& m) {
    if (m)
        m_task_element_managers.push_back(m);
}

void Game::on_task_element_manager_removed(const TaskElementManagerBase* manager) {
    // From the last entry down; the last entry fills the gap.
    for (std::size_t i = m_task_element_managers.size(); i-- > 0;) {
        const boost::shared_ptr<TaskElementManagerBase> live = m_task_element_managers[i].lock();
        if (live.get() != manager)
            continue;
        // Going down, the entry moved into the gap has already been examined. Removing X from A,
        // X, B, C puts C in slot 1 and gives A, C, B, so the order is not kept.
        m_task_element_managers[i] = m_task_element_managers.back();
        m_task_element_managers.pop_back();
    }
}

void Game::add_finished_task_element(const TaskElementProgress& pair) {
    m_finished_task_elements.push_back(pair);
}

TaskElementsProgress Game::task_elements_progress() const {
    // Finished elements come first, followed by those of the live managers; a manager that is gone
    // or lacks data or statistics is skipped.
    TaskElementsProgress result = m_finished_task_elements;
    for (const boost::weak_ptr<TaskElementManagerBase>& weak : m_task_element_managers) {
        const boost::shared_ptr<TaskElementManagerBase> manager = weak.lock();
        if (!manager) {
            TARVO_EXPECT(manager);
            continue;
        }
        const TaskElementPtr& element_data = manager->task_element_data_base();
        const TaskElementStatsPtr& element_stats = manager->task_element_stats();
        if (!(element_data && element_stats)) {
            TARVO_EXPECT(element_data && element_stats);
            continue;
        }
        result.emplace_back(element_data, element_stats);
    }
    return result;
}

// Builds the full list on each call and returns the first match, so a finished entry wins over a
// live manager of the same element. No match gives an empty pair.
TaskElementProgress Game::task_element_progress(const TaskElementBase* element) const {
    for (const TaskElementProgress& pair : task_elements_progress()) {
        // Live managers were already filtered, so an incomplete pair can only come from
        // add_finished_task_element(), which stores what it is given.
        if (!(pair.first && pair.second)) {
            lib::soft_check("element_data && element_stats");
            continue;
        }
        if (pair.first.get() == element)
            return pair;
    }
    return TaskElementProgress();
}

int Game::fouls_left() const {
    if (!m_fouls_counter) {
        lib::soft_check("m_campaign_data");
        return 0;
    }
    return m_fouls_counter();
}

} // namespace tarvo::game::logic
