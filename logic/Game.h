#pragma once
// The logic of one level. So far it holds what the level data and the packet bus need: the
// level's object data manager, its windows and planes, the game time, the cursor request and
// the action road to the screen side; creation, update, clicks and saving come with the scene.
#include "logic/BadClicks.h"
#include "logic/GameAction.h"
#include "logic/ObjsDataManager.h"
#include "logic/Plane.h"
#include "logic/TaskElementAvailabilityCondition.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::logic {

class GamePacketSender;
class Mission;
class TaskElementManagerBase;
class TaskList;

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

    // Binds the list (with its completeness check while the level is being created), keeps
    // its play mode and announces it (packet 66). Replacing a list is logged.
    void set_task_list(const boost::shared_ptr<TaskList>& list, bool creating);
    const boost::shared_ptr<TaskList>& task_list() const { return m_task_list; }
    int play_mode() const { return m_play_mode; }
    void set_mission(const boost::shared_ptr<Mission>& mission);
    const boost::shared_ptr<Mission>& mission() const { return m_mission; }

    // The managers of the elements in play, as they join and leave the objects.
    void on_task_element_manager_added(const boost::shared_ptr<TaskElementManagerBase>& m);
    void on_task_element_manager_removed(const TaskElementManagerBase* manager);
    // Keeps the progress of an element whose manager goes away.
    void add_finished_task_element(const TaskElementProgress& pair);
    // Finished elements first, then those of the live managers.
    TaskElementsProgress task_elements_progress() const;
    // Both empty when the element is not listed.
    TaskElementProgress task_element_progress(const TaskElementBase* element) const;

    // The campaign's fouls counter; 0, with the soft check, without campaign data.
    using FoulsCounter = boost::function<int()>;
    void set_fouls_counter(const FoulsCounter& counter) { m_fouls_counter = counter; }
    int fouls_left() const;

private:
    ObjsDataManager m_objs_data_manager;
    ActionHandler m_action_handler;
    std::vector<LevelWindow> m_windows;
    Planes m_planes;
    BadClicks m_bad_clicks;
    float m_time = 0;
    std::string m_cursor_id;
    boost::shared_ptr<TaskList> m_task_list;
    boost::shared_ptr<Mission> m_mission;
    int m_play_mode = -1;
    std::vector<boost::weak_ptr<TaskElementManagerBase>> m_task_element_managers;
    TaskElementsProgress m_finished_task_elements;
    FoulsCounter m_fouls_counter;
};

} // namespace tarvo::game::logic
