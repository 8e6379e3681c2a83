#pragma once
// A scene object switched through a fixed list of states (a box that opens, a drawer, a door):
// each state with its own placement, maybe shown in the separate window, maybe reached along a
// movement track. A locked one opens with a key item or by winning a mini-game. Enabled while
// its disable counter is 0.
#include "animation/InterpolatorsManager.h"
#include "logic/level/Place.h"
#include "logic/scene/MaterialObj.h"

#include <string>
#include <vector>

namespace tarvo::game::logic {

class DynamicObj : public MaterialObj {
public:
    void write(io::OStream& out) const override;
    // A current state outside the states fails the stream.
    void read(io::IStream& in) override;
    void update(float dt) override;
    void start() override;
    // Sends what was held back while the object was not bound.
    void connect() override;
    bool on_click() override;
    ObjPlacements placements() const override;
    void for_each_placement(const ObjPlacementFunction& f) override;
    BasicStrDup<char> presentation_name_override() const override;

    void set_id(const std::string& id) { m_id = id; }
    // The current state's placement becomes the object's.
    void set_states(const std::vector<DynObjState>& states);
    void set_key(const std::string& key_name);
    void set_mini_game(const std::string& type, const std::string& id,
                       const std::string& start_sound_file_path);

    void enable(bool enable);
    bool is_enable() const { return m_disable == 0; }
    bool is_final_state() const;
    void start_change_state();
    void change_state();
    void unlock();
    void on_unlock_finished();
    void on_mini_game_finished(bool won);
    // The object's data as dynamic object data; a shared default for data of another kind.
    const DynamicObjData& dyn_obj_data() const;

    const std::string& id() const { return m_id; }
    const std::vector<DynObjState>& states() const { return m_states; }
    std::uint32_t state() const { return m_state; }
    // Null without states.
    const DynObjState* current_state() const;
    std::int32_t disable_count() const { return m_disable; }
    bool locked() const { return m_locked; }
    std::int32_t change_phase() const { return m_change_phase; }
    bool change_state_pending() const { return m_change_state_pending; }

private:
    void on_update(float dt);
    void apply_current_state_placement();

    std::string m_id;
    std::vector<DynObjState> m_states;
    std::uint32_t m_state = 0;
    std::int32_t m_disable = 0;
    bool m_locked = false;
    std::int32_t m_change_phase = 0;
    std::string m_key_name;
    std::string m_mini_game_type;
    std::string m_mini_game_id;
    std::string m_start_sound_file_path;
    g::InterpolatorsManager m_movement;
    bool m_change_state_pending = false;
    bool m_unlock_pending = false;
    bool m_mini_game_loading = false;
    // The enable announcement of an unlock completed on reading waits for the game.
    bool m_enable_announcement_held = false;
};

} // namespace tarvo::game::logic
