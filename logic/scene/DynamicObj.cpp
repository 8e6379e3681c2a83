/*
 * Moves an object through its states, with the disable counter as the gate. start_change_state()
 * disables the object, then either calls change_state() at once or lets update() play the movement
 * and call it at the end; change_state() enables the object again. A locked object first goes
 * through unlock(), by key or won mini-game, whose finish callback only leaves a request that the
 * next update() takes up. The pending flags are saved, so an unlock cut short by a save is
 * completed on reading.
 */
#include "logic/scene/DynamicObj.h"

#include "base/io/Containers.h"
#include "base/io/Factory.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/TaskList.h"
#include "popcap/Sounds.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>

namespace tarvo::game::logic {

namespace {

Factory<DynamicObj> g_dynamic_obj_factory("class tarvo::game::logic::DynamicObj");

enum {
    cursor_dyn_obj_locked = 8,
    cursor_dyn_obj_change = 9,
    cursor_dyn_obj_change_to_separate_window = 10,
};

// Version, empty name, an empty placement, flag, empty movement data: far fewer bytes than any
// stored state, so the count check only stops counts no stream can hold.
constexpr std::int64_t min_state_size = 1 + 4 + ObjPlacement::min_stored_size + 1;

} // namespace

void DynamicObj::write(io::OStream& out) const {
    MaterialObj::write(out);
    io::write_pod1(out, std::uint8_t(2));
    out.write_string(m_id);
    io::write_pod4(out, std::int32_t(m_states.size()));
    for (const DynObjState& state : m_states) {
        if (!out.good())
            return;
        state.write(out);
    }
    io::write_pod4(out, m_state);
    io::write_pod4(out, m_disable);
    io::write_pod1(out, m_locked);
    io::write_pod4(out, m_change_phase);
    out.write_string(m_key_name);
    out.write_string(m_mini_game_type);
    out.write_string(m_mini_game_id);
    out.write_string(m_start_sound_file_path);
    m_movement.write(out);
    io::write_pod1(out, m_change_state_pending);
    io::write_pod1(out, m_unlock_pending);
}

void DynamicObj::read(io::IStream& in) {
    MaterialObj::read(in);
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    in.read_string(m_id);
    m_states.clear();
    std::int32_t count = 0;
    if (io::read_count(in, count) && in.check_length(count, min_state_size, "Dynamic state count"))
        for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
            m_states.emplace_back();
            m_states.back().read(in);
        }
    // Version 0 has one unused byte, the phase ahead of the state, and an enabled flag in place of
    // the counter. The flag becomes a counter of 0 for enabled and 1 for disabled.
    if (version == 0) {
        std::uint8_t ignored = 0;
        bool enabled = false;
        io::read_pod1(in, ignored);
        io::read_pod4(in, m_change_phase);
        io::read_pod4(in, m_state);
        io::read_pod1(in, enabled);
        io::read_pod1(in, m_locked);
        m_disable = enabled ? 0 : 1;
    } else {
        io::read_pod4(in, m_state);
        io::read_pod4(in, m_disable);
        io::read_pod1(in, m_locked);
        io::read_pod4(in, m_change_phase);
    }
    in.read_string(m_key_name);
    in.read_string(m_mini_game_type);
    in.read_string(m_mini_game_id);
    // The sound path is stored from version 2 on; for older data it is cleared so that no earlier
    // value stays in the object.
    if (version >= 2)
        in.read_string(m_start_sound_file_path);
    else
        m_start_sound_file_path.clear();
    m_movement.read(in);
    io::read_pod1(in, m_change_state_pending);
    io::read_pod1(in, m_unlock_pending);
    // This flag is not stored. Starting from false makes update() ask again for the mini-game of
    // an object that is still locked.
    m_mini_game_loading = false;
    if (in.fail())
        return;
    // The state is used as an index later: with three states 0 to 2 pass and 3 fails. An empty
    // list goes only with state 0.
    if (m_states.empty() ? m_state != 0 : m_state >= m_states.size()) {
        in.fail_with("Dynamic object: the current state is outside its states.");
        return;
    }
    // The callback of the saved unlock no longer exists after reading, so its work is done here:
    // the disable made by unlock() is taken back and the state change is left to the next
    // update().
    if (m_unlock_pending) {
        enable(true); // unbound: the announcement waits for the game
        m_change_state_pending = true;
        m_unlock_pending = false;
    }
}

void DynamicObj::connect() {
    MaterialObj::connect();
    // If the object was disabled again in the meantime, nothing is sent and the flag stays set.
    if (m_enable_announcement_held && is_enable()) {
        m_enable_announcement_held = false;
        send_action(GameAction(GamePacketType::dyn_obj_enable,
                               boost::make_shared<GameActionData_DynObj>(
                                   boost::dynamic_pointer_cast<DynamicObj>(game()->obj_sp(this)))));
    }
}

void DynamicObj::set_states(const std::vector<DynObjState>& states) {
    m_states = states;
    // An index that still fits is kept; index 2 with only two new states goes back to 0.
    if (m_state >= m_states.size())
        m_state = 0;
    apply_current_state_placement();
}

void DynamicObj::apply_current_state_placement() {
    if (const DynObjState* state = current_state())
        placement() = state->placement;
}

const DynObjState* DynamicObj::current_state() const {
    return m_state < m_states.size() ? &m_states[m_state] : nullptr;
}

void DynamicObj::set_key(const std::string& key_name) {
    m_locked = true;
    m_key_name = key_name;
}

void DynamicObj::set_mini_game(const std::string& type, const std::string& id,
                               const std::string& start_sound_file_path) {
    m_locked = true;
    m_mini_game_type = type;
    m_mini_game_id = id;
    m_start_sound_file_path = start_sound_file_path;
}

const DynamicObjData& DynamicObj::dyn_obj_data() const {
    static const DynamicObjData default_data;
    const ObjData* data = obj_data();
    const auto* dynamic = dynamic_cast<const DynamicObjData*>(data);
    if (!dynamic) {
        soft_check("dynamic_cast<const DynamicObjData*>(&data)");
        return default_data;
    }
    return *dynamic;
}

// Counts the reasons to be disabled, so that they can overlap: after two enable(false) calls the
// counter is 2 and two enable(true) calls are needed to reach 0. The announcement goes out when
// the counter lands on 0. One enable(true) too many gives -1, which is reported and does not count
// as enabled, since is_enable() asks for exactly 0.
void DynamicObj::enable(bool enable) {
    ProfileScope scope("DynamicObj::enable()");
    // Wide, then held in range: a counter read from a save may sit at either end.
    const std::int64_t next = std::int64_t(m_disable) + (enable ? -1 : 1);
    m_disable = std::int32_t(std::clamp<std::int64_t>(next, INT32_MIN, INT32_MAX));
    if (m_disable < 0)
        TARVO_EXPECT(m_disable >= 0);
    if (m_disable != 0)
        return;
    if (!game()) {
        m_enable_announcement_held = true;
        return;
    }
    m_enable_announcement_held = false;
    send_action(GameAction(GamePacketType::dyn_obj_enable,
                           boost::make_shared<GameActionData_DynObj>(
                               boost::dynamic_pointer_cast<DynamicObj>(game()->obj_sp(this)))));
}

// Final means the last state of a list that does not cycle. In edit mode 1 no state is final, so
// change_state() wraps from the last state to the first. An empty list has no final state either.
bool DynamicObj::is_final_state() const {
    if (game() && game()->edit_mode() == 1)
        return false;
    if (std::size_t(m_state) + 1 != m_states.size())
        return false;
    const auto* data = dynamic_cast<const DynamicObjData*>(obj_data());
    if (!data) {
        soft_check("dynamic_cast<const DynamicObjData*>(&data)");
        return false;
    }
    return !data->states_cyclic;
}

void DynamicObj::start_change_state() {
    if (is_final_state())
        return;
    if (!is_enable()) {
        TARVO_EXPECT(is_enable());
        if (m_disable != 0)
            return;
    }
    // Paired with the enable(true) in change_state(). While the movement plays the counter is 1,
    // so on_click() and the cursor code leave the object alone.
    enable(false);
    const DynObjState* state = current_state();
    if (!state || state->movement.is_empty()) {
        change_state();
        return;
    }
    // Phase 2 tells on_update() to play the movement; change_state() sets the phase back to 0.
    m_change_phase = 2;
    m_movement.set_data(state->movement);
}

// Expects the object to have been disabled once by start_change_state(), because it takes one
// disable back.
void DynamicObj::change_state() {
    if (is_final_state() || m_states.empty())
        return;
    const std::uint32_t old = m_state;
    if (m_states[old].separate_window) {
        if (game())
            game()->reset_dyn_obj_in_separate_window(this);
        if (shape())
            shape()->reset();
    }
    // Past the end the index wraps: with three states, 2 becomes 3 and then 0.
    m_state = old + 1;
    m_change_phase = 0;
    if (m_state == m_states.size())
        m_state = 0;
    enable(true);
    // Must follow the index change, as it asks about the new state. A final state is disabled
    // again right after the enable announcement, so its counter stays at 1 and clicks no longer
    // switch it.
    if (is_final_state())
        enable(false);
    // Replaces whatever position, angle and alpha the movement left with the new state's own
    // placement.
    apply_current_state_placement();
    if (!game())
        return;
    if (m_states[m_state].separate_window)
        game()->set_dyn_obj_in_separate_window(game()->dyn_obj(m_id));
    send_action(GameAction(GamePacketType::dyn_obj_change_state,
                           boost::make_shared<GameActionData_DynObjChangeState>(
                               boost::dynamic_pointer_cast<DynamicObj>(game()->obj_sp(this)),
                               m_states[old], m_states[m_state])));
    if (const boost::shared_ptr<TaskList>& task_list = game()->task_list())
        task_list->on_dyn_obj_state_changed(m_id);
}

void DynamicObj::update(float dt) {
    on_update(dt);
}

void DynamicObj::on_update(float dt) {
    ProfileScope scope("DynamicObj::on_update()");
    MaterialObj::update(dt);
    if (m_change_state_pending) {
        // Cleared before the call, so the request is used up even when start_change_state()
        // returns early.
        m_change_state_pending = false;
        start_change_state();
    }
    if (m_change_phase == 2) {
        // The end is tested before the track advances, so the last values are applied in one
        // update and the state changes in the next.
        if (m_movement.is_finished()) {
            change_state();
        } else {
            m_movement.update(dt);
            // A property without keys in the track keeps its value from the placement.
            if (!m_movement.has_no_keys()) {
                placement().position.x = m_movement.position().x;
                placement().position.y = m_movement.position().y;
            }
            if (!m_movement.has_no_angle_keys())
                placement().drawing_params.set_angle(m_movement.angle());
            if (!m_movement.has_no_alpha_keys())
                placement().drawing_params.alpha = m_movement.alpha();
        }
    }
    Game* game = this->game();
    if (!game)
        return;
    const DynObjState* state = current_state();
    if (is_enable() && state && !state->separate_window && game->is_obj_clickable_now(*this) &&
        game->objs_map().find_obj(*game, game->cursor_position()).lock().get() == this) {
        // For an unlocked object the cursor depends on the state that comes next: with three
        // states and the current one 2, (2 + 1) % 3 looks at state 0.
        if (m_locked)
            game->set_cursor_type(cursor_dyn_obj_locked);
        else if (m_states[(m_state + 1) % m_states.size()].separate_window)
            game->set_cursor_type(cursor_dyn_obj_change_to_separate_window);
        else
            game->set_cursor_type(cursor_dyn_obj_change);
    }
    // The flag keeps the load request from being sent on every update. on_mini_game_finished()
    // clears it, so after a loss the object, still locked, requests the mini-game again.
    if (!m_mini_game_loading && is_enable() && m_locked && !m_mini_game_type.empty() &&
        !m_mini_game_id.empty()) {
        m_mini_game_loading = true;
        send_action(GameAction(
            GamePacketType::load_mini_game,
            boost::make_shared<GameActionLoadMiniGame>(m_mini_game_type, m_mini_game_id, true)));
    }
}

bool DynamicObj::on_click() {
    const bool result = MaterialObj::on_click();
    Game* game = this->game();
    if (!is_enable() || !game)
        return result;
    if (dyn_obj_data().change_state_only_if_no_child && !game->objs_of_dyn_obj(m_id).empty())
        return result;
    if (m_locked) {
        // A mini-game takes precedence over a key: when both are set, the key item is never asked
        // for.
        if (!m_mini_game_type.empty() && !m_mini_game_id.empty()) {
            // The game may end after this object is gone, so the callback holds a weak pointer and
            // then does nothing.
            const boost::weak_ptr<Obj> self = game->obj_sp(this);
            send_action(GameAction(GamePacketType::run_mini_game,
                                   boost::make_shared<GameActionRunMiniGame>(
                                       m_mini_game_type, m_mini_game_id, [self](bool won) {
                                           if (boost::shared_ptr<Obj> obj = self.lock())
                                               static_cast<DynamicObj&>(*obj).on_mini_game_finished(
                                                   won);
                                       })));
            if (!m_start_sound_file_path.empty())
                popcap::play_sound(m_start_sound_file_path, false, false);
            return true;
        }
        // A successful call has already spent the key; on failure the lock stays and the base
        // class's result stands.
        if (game->inventory().use_item(m_key_name)) {
            unlock();
            return true;
        }
        return result;
    }
    const DynObjState* state = current_state();
    if (state && !state->separate_window) {
        start_change_state();
        return true;
    }
    return result;
}

void DynamicObj::unlock() {
    m_locked = false;
    // Keeps the object from being clicked until on_unlock_finished() takes this disable back.
    enable(false);
    if (!game()) {
        m_unlock_pending = true;
        return;
    }
    const boost::weak_ptr<Obj> self = game()->obj_sp(this);
    auto packet = boost::make_shared<GameActionDynObjUnlock>(this, [self] {
        if (boost::shared_ptr<Obj> obj = self.lock())
            static_cast<DynamicObj&>(*obj).on_unlock_finished();
    });
    send_action(GameAction(GamePacketType::dyn_obj_unlock, packet));
    // When the callback already ran inside send_action(), the disable has been taken back; setting
    // the flag then would make a later read() take it back a second time.
    if (!packet->finished)
        m_unlock_pending = true;
}

void DynamicObj::on_unlock_finished() {
    enable(true);
    m_change_state_pending = true;
    m_unlock_pending = false;
}

void DynamicObj::on_mini_game_finished(bool won) {
    if (won)
        unlock();
    m_mini_game_loading = false;
}

void DynamicObj::start() {
    MaterialObj::start();
    // Runs after the base class's start, so the state's placement is the one that remains.
    apply_current_state_placement();
}

ObjPlacements DynamicObj::placements() const {
    ObjPlacements all;
    for (const DynObjState& state : m_states)
        all.push_back(state.placement);
    return all;
}

void DynamicObj::for_each_placement(const ObjPlacementFunction& f) {
    if (!f)
        throw boost::bad_function_call();
    // The object's own placement is a copy of the current state's, so both must be visited for a
    // change to show now and to last when the state is applied again.
    f(placement());
    for (DynObjState& state : m_states)
        f(state.placement);
}

BasicStrDup<char> DynamicObj::presentation_name_override() const {
    const DynObjState* state = current_state();
    return state ? state->presentation_name : BasicStrDup<char>();
}

} // namespace tarvo::game::logic
