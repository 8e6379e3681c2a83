#pragma once
// The logic of one level. So far it holds what the level data and the scene objects need: the
// level's object data manager and object list, its windows and planes, the game time, the
// cursor, the inventory and the action road to the screen side; creation, update, clicks and
// saving come with the game core. Where the object map, the task list and the level-object
// builder are still to come, the game asks a function that its owner installs.
#include "logic/BadClicks.h"
#include "logic/GameAction.h"
#include "logic/GameInventory.h"
#include "logic/ObjsDataManager.h"
#include "logic/Plane.h"
#include "logic/PlayParams.h"
#include "logic/TaskElementAvailabilityCondition.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>
#include <vector>

namespace tarvo::game::logic {

class CampaignProgressData;
class DynamicObj;
class GamePacketSender;
class MaterialObj;
class Obj;
class Shape;
struct ObjCreationData;
class Mission;
class TaskElementManagerBase;
class TaskList;

class Game {
public:
    using ObjPtr = boost::shared_ptr<Obj>;
    using Objs = std::vector<ObjPtr>;
    // The screen side's handler: delivers a packet to its subscribers, then reacts itself.
    using ActionHandler = boost::function<void(const GameAction&)>;
    using ObjHandler = boost::function<void(const boost::weak_ptr<Obj>&)>;
    using ShapeFunction = boost::function<boost::shared_ptr<Shape>(MaterialObj&)>;
    using MousePositionFunction = boost::function<math::Point2<float>()>;
    using ObjFinder = boost::function<boost::weak_ptr<MaterialObj>(const math::Point2<float>&)>;
    using LevelObjFactory =
        boost::function<boost::shared_ptr<MaterialObj>(Game&, const ObjCreationData&)>;
    using CompoundTaskQuery = boost::function<bool(const MaterialObj&)>;

    explicit Game(const ObjsDataManager& objs_data_manager);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void set_action_handler(const ActionHandler& handler) { m_action_handler = handler; }
    // Hands the packet to the action handler; without one, the soft check and nothing else.
    void action(const GameAction& packet);
    // The run's sender, asked for through the action road (packet 44); null when nobody answers.
    GamePacketSender* game_packet_sender();

    const ObjsDataManager& objs_data_manager() const { return m_objs_data_manager; }

    // The object list, in the order added.
    const Objs& objs() const { return m_objs; }
    // Appends, lets the screen side make its renderer, binds the object.
    void add_obj(const ObjPtr& obj);
    // Removed at the end of the step (remove_expired_objs).
    void remove_obj(const Obj* obj);
    void remove_expired_objs();
    // The list's entry holding the object; empty when it is not listed.
    ObjPtr obj_sp(const Obj* obj) const;
    // Every placement of every material object drawn above the level goes one level up.
    void raise_levels_above(std::int32_t level);

    void set_obj_created_handler(const ObjHandler& handler) { m_obj_created_handler = handler; }
    void set_obj_removed_handler(const ObjHandler& handler) { m_obj_removed_handler = handler; }
    void set_obj_shape_function(const ShapeFunction& f) { m_obj_shape_function = f; }
    // The shape the screen side made for the object; empty without the function.
    boost::shared_ptr<Shape> obj_shape(MaterialObj& obj) const;

    // The object whose picture covers the draw position (the object map's exact search).
    void set_obj_finder(const ObjFinder& finder) { m_obj_finder = finder; }
    boost::weak_ptr<MaterialObj> find_obj_at(const math::Point2<float>& pos_draw) const;
    // Builds a static, animated or compound object of the record and adds it.
    void set_level_obj_factory(const LevelObjFactory& factory) { m_level_obj_factory = factory; }
    boost::shared_ptr<MaterialObj> create_level_obj(const ObjCreationData& data);
    // The task list's question whether a compound-complete element waits for the object's
    // current presentation; empty while no task list is installed.
    void set_compound_task_query(const CompoundTaskQuery& query) { m_compound_task_query = query; }
    const CompoundTaskQuery& compound_task_query() const { return m_compound_task_query; }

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
    std::int32_t edit_mode() const { return m_edit_mode; }
    void set_edit_mode_value(std::int32_t mode) { m_edit_mode = mode; }

    void set_mouse_position_function(const MousePositionFunction& f) { m_mouse_position = f; }
    math::Point2<float> cursor_position() const;
    // The cursor asked for in this step, by its type name; reset at every step.
    void set_cursor_id(int cursor_type);
    const std::string& cursor_id() const { return m_cursor_id; }
    void reset_cursor_request();

    // The dynamic object with that id; empty when none.
    boost::shared_ptr<DynamicObj> dyn_obj(const std::string& id) const;
    // The material objects whose parent is the dynamic object with that id.
    std::vector<boost::weak_ptr<MaterialObj>> dyn_obj_children(const std::string& id) const;
    // With a dynamic object in the separate window only it and its children may be clicked.
    bool is_obj_clickable_now(const MaterialObj& obj) const;
    // Another object still there changes state first.
    void set_dyn_obj_in_separate_window(const boost::shared_ptr<DynamicObj>& obj);
    void reset_dyn_obj_in_separate_window(const DynamicObj* obj);
    boost::shared_ptr<DynamicObj> dyn_obj_in_separate_window() const {
        return m_dyn_obj_in_separate_window.lock();
    }

    void set_campaign_data(CampaignProgressData* data) { m_campaign_data = data; }
    // With the soft check when unset.
    CampaignProgressData* campaign_data() const;
    GameInventory& inventory() { return m_inventory; }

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

    // The level's set of play parameters; a person's task shows its own task-list title.
    PlayParams& play_params() { return m_play_params; }
    const PlayParams& play_params() const { return m_play_params; }
    // Starts a bonus task of that many elements; the bonus task manager installs it. False
    // when none could be formed or nobody starts them.
    using BonusTaskStarter = boost::function<bool(std::uint32_t group_size)>;
    void set_bonus_task_starter(const BonusTaskStarter& s) { m_bonus_task_starter = s; }
    bool start_bonus_task(std::uint32_t group_size) const {
        return m_bonus_task_starter && m_bonus_task_starter(group_size);
    }

private:
    ObjsDataManager m_objs_data_manager;
    ActionHandler m_action_handler;
    ObjHandler m_obj_created_handler;
    ObjHandler m_obj_removed_handler;
    ShapeFunction m_obj_shape_function;
    MousePositionFunction m_mouse_position;
    ObjFinder m_obj_finder;
    LevelObjFactory m_level_obj_factory;
    CompoundTaskQuery m_compound_task_query;
    Objs m_objs;
    std::vector<const Obj*> m_expired;
    std::vector<LevelWindow> m_windows;
    Planes m_planes;
    BadClicks m_bad_clicks;
    float m_time = 0;
    std::int32_t m_edit_mode = 0;
    std::string m_cursor_id;
    boost::weak_ptr<DynamicObj> m_dyn_obj_in_separate_window;
    CampaignProgressData* m_campaign_data = nullptr;
    GameInventory m_inventory;
    boost::shared_ptr<TaskList> m_task_list;
    boost::shared_ptr<Mission> m_mission;
    int m_play_mode = -1;
    std::vector<boost::weak_ptr<TaskElementManagerBase>> m_task_element_managers;
    TaskElementsProgress m_finished_task_elements;
    FoulsCounter m_fouls_counter;
    PlayParams m_play_params;
    BonusTaskStarter m_bonus_task_starter;
};

} // namespace tarvo::game::logic
