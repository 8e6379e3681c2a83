#pragma once
// The logic of one level. So far it holds what the level data and the packet bus need: the
// level's object data manager, its windows and planes, the game time, the cursor request and
// the action road to the screen side; creation, update, clicks and saving come with the scene.
#include "logic/BadClicks.h"
#include "logic/GameAction.h"
#include "logic/ObjsDataManager.h"
#include "logic/Plane.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::logic {

class GamePacketSender;

class Game {
public:
    // The screen side's handler: delivers a packet to its subscribers, then reacts itself.
    using ActionHandler = boost::function<void(const GameAction&)>;

    explicit Game(const ObjsDataManager& objs_data_manager);

    void set_action_handler(const ActionHandler& handler) { m_action_handler = handler; }
    // Hands the packet to the action handler; without one, the soft check and nothing else.
    void action(const GameAction& packet);
    // The run's sender, asked for through the action road (packet 44); null when nobody answers.
    GamePacketSender* game_packet_sender();

    const ObjsDataManager& objs_data_manager() const { return m_objs_data_manager; }

    std::vector<LevelWindow>& windows() { return m_windows; }
    const std::vector<LevelWindow>& windows() const { return m_windows; }
    int window_index_at(const math::Point2<float>& p) const;
    Planes& planes() { return m_planes; }
    // Null for an index past the end.
    Plane* plane(int index) const { return plane_at(m_planes, index); }
    void move_planes(float dx) { Plane::scroll_planes(m_planes, dx); }

    BadClicks& bad_clicks() { return m_bad_clicks; }
    const BadClicks& bad_clicks() const { return m_bad_clicks; }

    float time() const { return m_time; }
    void set_time(float t) { m_time = t; }

    // The cursor asked for in this step, by its type name; reset at every step.
    void set_cursor_id(int cursor_type);
    const std::string& cursor_id() const { return m_cursor_id; }
    void reset_cursor_request();

private:
    ObjsDataManager m_objs_data_manager;
    ActionHandler m_action_handler;
    std::vector<LevelWindow> m_windows;
    Planes m_planes;
    BadClicks m_bad_clicks;
    float m_time = 0;
    std::string m_cursor_id;
};

} // namespace tarvo::game::logic
