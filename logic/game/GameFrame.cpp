// The level while it is played: the frame update, clicks, takes, removal of objects and the
// cursor.
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/game/GameImpl.h"
#include "logic/modes/ModeSearchDifferences.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/MaterialObj.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskList.h"
#include "popcap/Skin.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

namespace {

enum { cursor_pointer = 0, cursor_dyn_obj_in_separate_window_change = 11 };

// An object without data is not an item.
bool is_item(const MaterialObj& obj) {
    const ObjData* data = obj.obj_data();
    return data && data->item;
}

// The record a later level on the same objects reads to leave the object out.
CampaignProgressData::TakenObjRecord taken_obj_record(const MaterialObj& obj) {
    CampaignProgressData::TakenObjRecord record;
    record.first = StrDup(obj.obj_data_id().str());
    // Writes one entry per placement, so a placement in window 0, plane 2 at (10, 20) is stored as
    // ((0, 2), (10, 20)).
    for (const ObjPlacement& p : obj.placements())
        record.second.emplace_back(std::make_pair(p.window_index, p.plane_index), p.position);
    return record;
}

// The inventory is filled before the packet goes out, so receivers already see the item there.
// Removal comes last and merely schedules the object, which stays in the list until
// remove_expired_objs runs.
void take_now(Game& game, MaterialObj& obj, TaskElementManagerBase* manager) {
    const bool item = is_item(obj);
    if (item)
        game.inventory().add_item(obj.obj_data()->name.str());
    game.action(GameAction(GamePacketType::take_obj,
                           boost::make_shared<GameActionTakeObj>(&obj, manager, item)));
    game.remove_obj(&obj);
}

// Steps 2 and 3 of a take, after the caller has seen the object takeable.
bool take_asked(Game& game, MaterialObj& obj, TaskElementManagerBase* manager) {
    // Held in a local pointer so that the receivers' verdict can be read after the call.
    const auto query = boost::make_shared<GameActionBeforeTakeObj>(&obj, manager);
    game.action(GameAction(GamePacketType::before_take_obj, query));
    if (!query->accept)
        return false;
    take_now(game, obj, manager);
    return true;
}

} // namespace

// The order matters: the cursor is reset first so that later steps may choose another, and expired
// objects leave the list before the object map is updated from it.
void Game::update(float dt) {
    ProfileScope scope("Game::update()");
    if (!m_running || m_pause_count > 0)
        return;
    m_time += dt;
    set_cursor_type(cursor_pointer);
    {
        ProfileScope objs_scope("Objs::update");
        // By index: objects added by an update join the list and are updated in this walk.
        for (std::size_t i = 0; i < m_objs.size(); ++i) {
            // Copies the shared pointer, since an update that adds an object may reallocate the
            // vector and leave a reference dangling.
            const ObjPtr obj = m_objs[i];
            obj->update(dt);
        }
    }
    // Runs after the objects' updates, so outside the open window this cursor overrides one that
    // an object chose.
    if (Impl::out_of_dyn_obj_in_separate_window(*this, cursor_position()))
        set_cursor_type(cursor_dyn_obj_in_separate_window_change);
    if (m_task_list)
        m_task_list->update();
    if (m_mission)
        m_mission->on_update();
    remove_expired_objs();
    m_impl->objs_map.update(m_objs);
    m_bad_clicks.update(dt);
    m_tip_meter.advance(dt);
    check_complete_ability(*this);
}

void Game::resume() {
    // Pauses nest: after two calls of pause, the first resume leaves the level paused and the
    // second lets it run.
    if (m_pause_count <= 0) {
        TARVO_EXPECT(m_pause_count > 0);
        return;
    }
    --m_pause_count;
}

void Game::on_click() {
    ProfileScope scope("Game::on_click()");
    const math::Point2<float> pos = cursor_position();
    bool handled = false;
    // In the two search modes the mode object alone decides about the click. If it is absent, the
    // check reports it and the click ends as a bad one.
    if (m_play_mode == play_mode_search_differences) {
        if (!m_mode_search_differences)
            TARVO_EXPECT(m_mode_search_differences);
        else
            handled = m_mode_search_differences->on_click(pos);
    } else if (m_play_mode == play_mode_search_pairs) {
        if (!m_mode_search_pairs)
            TARVO_EXPECT(m_mode_search_pairs);
        else
            handled = m_mode_search_pairs->on_click(pos);
    } else {
        const ObjsMap::SearchResult found = m_impl->objs_map.find(*this, pos);
        // An empty result leaves handled false, so the click goes on to bad_click.
        if (!found.empty()) {
            const boost::shared_ptr<MaterialObj> first = found.front().lock();
            // The click of its own is offered to the front candidate alone, while the take below
            // tries the candidates in turn until one succeeds.
            bool clickable = first && is_obj_clickable_now(*first);
            for (const boost::weak_ptr<MaterialObj>& weak : found)
                if (try_take(weak.lock().get())) {
                    handled = true;
                    // A click that took something must not also act as the front object's own
                    // click.
                    clickable = false;
                    break;
                }
            bool leaving_window = false;
            if (Impl::out_of_dyn_obj_in_separate_window(*this, found)) {
                if (const boost::shared_ptr<DynamicObj> open =
                        m_dyn_obj_in_separate_window.lock()) {
                    // A click outside the open window starts its object's state change and counts
                    // as handled, so it costs no bad click.
                    open->start_change_state();
                    handled = true;
                    leaving_window = true;
                } else {
                    lib::soft_check("!dyn_obj_in_separate_window().expired()");
                }
            }
            // The take may have changed what can be clicked: ask again.
            if (!leaving_window && clickable && is_obj_clickable_now(*first))
                handled = first->on_click() || handled;
        }
    }
    if (!handled)
        Impl::bad_click(*this);
}

void Game::Impl::bad_click(Game& game) {
    // Kept here because both flags are read after the packet has gone round. A foul packet follows
    // only if the click is counted and BadClicks::add returns true.
    const auto data = boost::make_shared<GameActionData_BadClick>();
    game.action(GameAction(GamePacketType::bad_click, data));
    // The subscribers and the screen side have had their say on both flags.
    if (data->count_click && game.m_bad_clicks.add(data->reset_on_foul))
        game.action(GameAction(GamePacketType::foul));
}

bool Game::try_take(MaterialObj* obj) {
    if (!obj) {
        TARVO_EXPECT(obj);
        return false;
    }
    // Checked before the task query, so an object blocked by the open window or in the wrong state
    // sends no packet.
    if (!is_obj_clickable_now(*obj) || !is_obj_in_takeable_state(*obj))
        return false;
    const std::pair<bool, TaskElementManagerBase*> wants = Impl::task_manager_for(*this, *obj);
    // An item may be taken even when no task wants it; other objects need a task.
    if (!wants.first && !is_item(*obj))
        return false;
    return take_asked(*this, *obj, wants.second);
}

// Returns whether a task wants the object and, if known, which manager. A manager named by the
// packet's answer gives (true, manager); a match found in the task list gives (true, null);
// otherwise the result is (false, null).
std::pair<bool, TaskElementManagerBase*> Game::Impl::task_manager_for(Game& game,
                                                                      MaterialObj& obj) {
    using Query =
        GameActionData_Value<std::pair<const MaterialObj*, const TaskElementManagerBase*>>;
    const auto query = boost::make_shared<Query>(
        std::pair<const MaterialObj*, const TaskElementManagerBase*>(&obj, nullptr));
    game.action(GameAction(GamePacketType::query_task_wants_obj, query));
    if (const TaskElementManagerBase* answered = query->value.second) {
        // The answer names a manager of the level; the game's own entry gives it writable.
        const TaskElementManagerPtr manager = game.manager_sp(answered);
        // An answer naming an unlisted manager is reported, yet the object still counts as wanted,
        // with a null manager.
        if (!manager)
            lib::soft_check("game.manager_sp(manager)");
        return {true, manager.get()};
    }
    if (!game.m_task_list) {
        TARVO_EXPECT(game.m_task_list);
        return {false, nullptr};
    }
    return {game.m_task_list->find_element_index_by_obj(obj) != TaskList::task_element_id_invalid,
            nullptr};
}

// Unlike try_take, this does not ask whether the object is clickable or wanted, and a state that
// is not takeable is reported without stopping the take. False means a null object or a veto.
bool Game::take(MaterialObj* obj, TaskElementManagerBase* manager) {
    if (!obj) {
        TARVO_EXPECT(obj);
        return false;
    }
    if (!is_obj_in_takeable_state(*obj))
        lib::soft_check("is_obj_in_takeable_state(*obj)");
    return take_asked(*this, *obj, manager);
}

// Skips the veto packet, so before_take_obj receivers do not hear of this take.
void Game::do_take(MaterialObj* obj, TaskElementManagerBase* manager) {
    if (!obj) {
        TARVO_EXPECT(obj);
        return;
    }
    if (!is_obj_in_takeable_state(*obj))
        lib::soft_check("is_obj_in_takeable_state(*obj)");
    take_now(*this, *obj, manager);
}

void Game::remove_obj(const Obj* obj) {
    if (!obj)
        return;
    // Only marks the pointer; erasing here could upset a walk over the list, such as the one in
    // update.
    m_objs_to_remove.insert(obj);
    if (auto* manager = dynamic_cast<const TaskElementManagerBase*>(obj))
        on_task_element_manager_removed(manager);
    // The rest records the taken object in the campaign data, and only for a material object while
    // the mission is being played.
    const auto* material = dynamic_cast<const MaterialObj*>(obj);
    if (!material || !m_mission || m_mission->state() != Mission::playing)
        return;
    popcap::Skin* skin = popcap::common_skin();
    // The skin setting defaults to false, so nothing is recorded unless the skin turns it on.
    if (skin && skin->bool_value("menu/game", "remove_taken_objs_from_location", false))
        if (CampaignProgressData* data = campaign_data())
            data->add_taken_obj(0, taken_obj_record(*material));
}

void Game::remove_expired_objs() {
    ProfileScope scope("Game::remove_expired_objs()");
    // Objects scheduled while others are detached go in a further pass.
    while (!m_objs_to_remove.empty()) {
        std::set<const Obj*> gone;
        // Swapping first keeps this pass's set fixed while the removal handler may schedule more;
        // those land in the emptied member and the outer loop picks them up.
        gone.swap(m_objs_to_remove);
        // The index advances only past objects that stay, because erasing moves the next one into
        // the same position.
        for (std::size_t i = 0; i < m_objs.size();) {
            if (gone.count(m_objs[i].get()) == 0) {
                ++i;
                continue;
            }
            const ObjPtr obj = m_objs[i]; // alive until the screen side has heard of it
            obj->unbind_game();
            if (m_obj_removed_handler)
                m_obj_removed_handler(obj);
            // The handler may have changed the list, so the position is looked up again. If the
            // object was at 3 and an earlier entry has gone, it is found at 2, and the walk goes
            // on from there.
            const auto it = std::find(m_objs.begin(), m_objs.end(), obj);
            if (it != m_objs.end()) {
                i = std::size_t(it - m_objs.begin());
                m_objs.erase(it);
            }
        }
    }
}

void Game::set_cursor_type(int cursor_type) {
    m_impl->cursor_type = lib::cursor_type_to_str(cursor_type);
}

void Game::set_cursor_type(const std::string& cursor_type_name) {
    m_impl->cursor_type = cursor_type_name;
}

// The reference follows later set_cursor_type calls; copy the string to keep a value.
const std::string& Game::cursor_type() const {
    return m_impl->cursor_type;
}

} // namespace tarvo::game::logic
