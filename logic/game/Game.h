#pragma once
// The logic of one level: the level's marking and play parameters, its object data manager and
// object list, its windows and planes, the object map, the game time, lives and points, the
// cursor, the inventory and the action road to the screen side. Game::create builds a level
// through a GameCreator; update advances it frame by frame, on_click turns a click into a take,
// an object's own click or a bad click. The hint meter (TipMeter) and the account of the task
// elements in play (TaskElementsTracker) are parts of their own; the files that build the class
// are Game.cpp (creation, objects, task list), GameFrame.cpp (frame, clicks, takes),
// GameDynObjs.cpp (dynamic objects), GameTips.cpp (hints) and GameSave.cpp (saved game).
#include "logic/game/GameCallbacks.h"
#include "logic/game/TaskElementsTracker.h"
#include "logic/game/TipMeter.h"
#include "logic/level/Plane.h"
#include "logic/scene/BadClicks.h"
#include "logic/scene/GameInventory.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementManagerHost.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tarvo::game::logic {

class BonusTaskManager;
class CampaignProgressData;
class DynamicObj;
struct GameAction;
class GameCreator;
class GamePacketSender;
class LevelMarkingData;
class MaterialObj;
class Mission;
class ModeSearchDifferences;
class ModeSearchPairs;
class Obj;
class ObjsDataManager;
class ObjsMap;
struct PlayParams;
class Shape;
class TaskList;

class Game : public TaskElementManagerHost {
public:
    using ObjPtr = boost::shared_ptr<Obj>;
    using Objs = std::vector<ObjPtr>;
    using ActionHandler = GameActionHandler;
    using ObjHandler = GameObjHandler;
    using ObjChangedHandler = GameObjChangedHandler;
    using ShapeFunction = GameShapeFunction;
    using MousePositionFunction = GameMousePositionFunction;
    using ImageParamsFunction = GameImageParamsFunction;
    using PresentationReader = GamePresentationReader;
    using ObjDataReader = GameObjDataReader;
    using CompoundTaskQuery = GameCompoundTaskQuery;

    // Empty and not running; seeds the game's random generator from the performance counter.
    Game();
    // With the catalogue already known, for a game set up by hand.
    explicit Game(const ObjsDataManager& objs_data_manager);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Back to a fresh level: no objects, no mission, lives from "game/@num_lifes", points and
    // time 0; windows, planes, marking, play parameters and the catalogue stay.
    void reset();
    // Takes the callbacks, catalogue, campaign data and level from the creator, loads the level
    // and builds it afresh (saved: the saved game to restore instead), then runs.
    void create(GameCreator& creator, io::IStream* saved = nullptr);
    // Windows, planes, the dynamic objects and, outside the editor, the generated objects.
    void create_level_objs();
    // A new value rebuilds the level's objects.
    void set_edit_mode(std::int32_t mode);
    bool running() const { return m_running; }
    // One frame of dt seconds of game time; nothing while not running or paused.
    void update(float dt);
    // A click at the cursor: the play mode's object, else a take, the first candidate's own
    // click or, when nothing answers, a bad click.
    void on_click();

    void pause() { ++m_pause_count; }
    // An unmatched resume is a soft check; the count never goes below 0.
    void resume();
    bool is_paused() const { return m_pause_count > 0; }

    void set_action_handler(const ActionHandler& handler) { m_action_handler = handler; }
    // Hands the packet to the action handler; without one, the soft check and nothing else.
    void action(const GameAction& packet);
    // The run's sender, asked for through the action road (packet 44); null when nobody answers.
    GamePacketSender* game_packet_sender();

    const ObjsDataManager& objs_data_manager() const;

    // The object list, in the order added.
    const Objs& objs() const { return m_objs; }
    // Appends, lets the screen side make its renderer, binds the object. A task element
    // manager joins the live managers first.
    void add_obj(const ObjPtr& obj);
    // Removed at the end of the step (remove_expired_objs); a task element manager leaves
    // the live managers at once. Scheduling an object twice removes it once.
    void remove_obj(const Obj* obj);
    // In list order; scheduled objects that are not listed are dropped.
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

    ObjsMap& objs_map();
    // The task list's question whether a compound-complete element waits for the object's
    // current presentation; empty while no task list is installed.
    void set_compound_task_query(const CompoundTaskQuery& query) { m_compound_task_query = query; }
    const CompoundTaskQuery& compound_task_query() const { return m_compound_task_query; }

    std::vector<LevelWindow>& windows() { return m_windows; }
    const std::vector<LevelWindow>& windows() const { return m_windows; }
    int window_index_at(const math::Point2<float>& p) const;
    Planes& planes() { return m_planes; }
    const Planes& planes() const { return m_planes; }
    // Null for an index past the end.
    Plane* plane(int index) const { return plane_at(m_planes, index); }
    void move_planes(float dx) { Plane::scroll_planes(m_planes, dx); }

    BadClicks& bad_clicks() { return m_bad_clicks; }
    const BadClicks& bad_clicks() const { return m_bad_clicks; }

    float time() const { return m_time; }
    void set_time(float t) { m_time = t; }
    std::int32_t lifes() const { return m_lifes; }
    void set_lifes(std::int32_t lifes) { m_lifes = lifes; }
    std::int32_t points() const { return m_points; }
    void set_points(std::int32_t points) { m_points = points; }
    float tip_progress() const { return m_tip_meter.progress(); }
    std::int32_t play_mode() const { return m_play_mode; }
    std::int32_t edit_mode() const { return m_edit_mode; }
    const boost::shared_ptr<Mission>& mission() const { return m_mission; }
    // Present only in their own play modes; they get every click of the level.
    const boost::shared_ptr<ModeSearchPairs>& mode_search_pairs() const {
        return m_mode_search_pairs;
    }
    const boost::shared_ptr<ModeSearchDifferences>& mode_search_differences() const {
        return m_mode_search_differences;
    }
    LevelMarkingData& level_marking_data();
    const LevelMarkingData& level_marking_data() const;
    const PlayParams& play_params() const;

    void set_mouse_position_function(const MousePositionFunction& f) { m_mouse_position = f; }
    math::Point2<float> cursor_position() const;
    // The cursor asked for in this frame, by its type name; every frame starts from "pointer".
    void set_cursor_type(int cursor_type);
    void set_cursor_type(const std::string& cursor_type_name);
    const std::string& cursor_type() const;

    // The dynamic object with that id; empty when none.
    boost::shared_ptr<DynamicObj> dyn_obj(const std::string& id) const;
    // The index-th dynamic object of the list; empty past their count.
    boost::shared_ptr<DynamicObj> dyn_obj(std::uint32_t index) const;
    // The material objects whose parent is the dynamic object with that id.
    std::vector<boost::weak_ptr<MaterialObj>> objs_of_dyn_obj(const std::string& id) const;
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
    void set_mission(const boost::shared_ptr<Mission>& mission);

    // The task list's managers are the game's objects; lists without a host of their own get
    // the game as theirs when installed.
    TaskElementManagerPtr create_manager(const TaskElementPtr& element) override;
    void add_manager(const TaskElementManagerPtr& manager) override;
    void remove_manager(const TaskElementManagerBase* manager) override;
    TaskElementManagerPtr manager_sp(const TaskElementManagerBase* manager) const override;

    // Takes the object as a click would, when it may be taken now and a task or its item flag
    // wants it; false for null.
    bool try_take(MaterialObj* obj);
    // Asks the bus (packet 8, which may veto), then takes; manager: the one that wants it.
    bool take(MaterialObj* obj, TaskElementManagerBase* manager);
    // Takes without asking: the item into the inventory, packet 9, removal.
    void do_take(MaterialObj* obj, TaskElementManagerBase* manager);

    // The managers of the elements in play and the progress of the finished ones.
    void on_task_element_manager_added(const boost::shared_ptr<TaskElementManagerBase>& m) {
        m_task_elements.add_manager(m);
    }
    void on_task_element_manager_removed(const TaskElementManagerBase* manager) {
        m_task_elements.remove_manager(manager);
    }
    void add_finished_task_element(const TaskElementProgress& pair) {
        m_task_elements.add_finished(pair);
    }
    TaskElementsProgress task_elements_progress() const { return m_task_elements.progress(); }
    TaskElementProgress task_element_progress(const TaskElementBase* element) const {
        return m_task_elements.element_progress(element);
    }

    // The campaign's fouls counter, never below 0; 0, with the soft check, without campaign
    // data.
    int fouls_left() const;

    // The hint meter (TipMeter) refills with game time.
    static float tip_restore_time() { return TipMeter::restore_time(); }
    bool is_tip_ready() const { return m_tip_meter.is_ready(); }
    void add_tip_progress(float amount) { m_tip_meter.add_progress(amount); }
    std::int32_t tips_used() const { return m_tip_meter.used(); }
    // Counts the hint, empties the meter (unless "debug/@tips_infinity"), packet 16.
    void use_tip();
    // A hint for an element the game chooses: the bonus group's first, else one at random.
    TaskElementActionSet tip();
    // The hint's targets; empty, and nothing used, while the meter is not full or when the
    // element has no way to complete now.
    TaskElementActionSet tip_for_task_element(const TaskElementBase& element);
    TaskElementActionSet tip_for_task_element_id(int task_element_id);
    std::int32_t tip_cost() const { return m_tip_meter.cost(); }
    static void forget_tip_skin_values() { TipMeter::forget_skin_values(); }

    // The debug completeness check has run for this level.
    bool level_complete_ability_checked() const { return m_level_complete_ability_checked; }
    void set_level_complete_ability_checked(bool checked) {
        m_level_complete_ability_checked = checked;
    }
    // The level's set of play parameters; a person's task shows its own task-list title.
    PlayParams& play_params();
    // The first bonus task manager among the objects; empty when none.
    boost::shared_ptr<BonusTaskManager> bonus_task_manager() const;

    // The saved game: the level's state inside a saved-level file. Written in the newest
    // version; every older one still reads.
    static constexpr std::uint8_t saved_game_version = 7;
    // Drops the objects scheduled for removal first, so that none of them is saved.
    void save(io::OStream& out);
    // Reads the whole body aside and takes it over only once it has read: a newer version or
    // a body that fails to read raises std::runtime_error naming source (else the stream's own
    // name) and leaves this game as it was. bind: the loaded objects join this game (packet 2
    // follows); without it the game is only inspected. Never starts the game (create does).
    void load(io::IStream& in, bool bind, const std::string& source = std::string());

private:
    struct Impl;
    // The level's catalogue, marking and play parameters.
    struct LevelData;

    std::unique_ptr<Impl> m_impl;
    std::int32_t m_pause_count = 0;
    bool m_running = false;
    float m_reserved_time = 0;
    std::int32_t m_lifes = 0;
    std::int32_t m_points = 0;
    boost::shared_ptr<Mission> m_mission;
    boost::shared_ptr<ModeSearchPairs> m_mode_search_pairs;
    boost::shared_ptr<ModeSearchDifferences> m_mode_search_differences;
    std::unique_ptr<LevelData> m_level;
    ActionHandler m_action_handler;
    ObjHandler m_obj_created_handler;
    ObjChangedHandler m_obj_changed_handler;
    ObjHandler m_obj_removed_handler;
    ShapeFunction m_obj_shape_function;
    MousePositionFunction m_mouse_position;
    ImageParamsFunction m_image_params_func;
    PresentationReader m_presentation_reader_func;
    ObjDataReader m_obj_data_reader_func;
    CompoundTaskQuery m_compound_task_query;
    TipMeter m_tip_meter;
    std::int32_t m_play_mode = -1;
    Objs m_objs;
    std::set<const Obj*> m_objs_to_remove;
    std::vector<LevelWindow> m_windows;
    Planes m_planes;
    BadClicks m_bad_clicks;
    float m_time = 0;
    std::int32_t m_edit_mode = 0;
    boost::weak_ptr<DynamicObj> m_dyn_obj_in_separate_window;
    CampaignProgressData* m_campaign_data = nullptr;
    GameInventory m_inventory;
    boost::shared_ptr<TaskList> m_task_list;
    TaskElementsTracker m_task_elements;
    bool m_level_complete_ability_checked = false;
};

} // namespace tarvo::game::logic
