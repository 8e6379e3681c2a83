/*
 * Builds and holds one level. create takes the creator's handlers, loads the marking data, then
 * either restores a saved game or has create_level_objs generate windows, planes, objects, the
 * task list and the managers that watch it. Objects, task element managers included, share the
 * list m_objs, which the lookups search, and events leave through action. Impl subscribes to
 * packets and alters objects when tasks are shown or marking is reapplied. The handlers must be
 * set before objects are made, because add_obj and action call them along the way.
 */
#include "logic/game/Game.h"

#include "base/config/ConfigValues.h"
#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/util/ProfileScope.h"
#include "logic/game/BonusTaskManager.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/GameCreator.h"
#include "logic/game/GameImpl.h"
#include "logic/game/GamePacketClient.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GameReaction.h"
#include "logic/game/LevelObjBuilders.h"
#include "logic/game/ObjsTooltipsManager.h"
#include "logic/game/PersonsManager.h"
#include "logic/modes/ModeSearchDifferences.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/scene/DynamicObj.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TaskPlaceObjManager.h"
#include "platform/os/Clock.h"
#include "platform/os/Random.h"
#include "support/ValueParsers.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tarvo::game::logic {

namespace {

popcap::ConfigValueReadOnly<int> config_num_lifes("game/@num_lifes", 3);
popcap::ConfigValueReadOnly<bool> config_check_level_marking("debug/@check_level_marking", false);

} // namespace

void Game::Impl::connect(Game& game) {
    // A sender already set means the subscriptions exist, so creating another level with the same
    // game does not double them. After a failed query no sender is stored and the next create
    // tries again.
    if (packet_client.sender())
        return;
    GamePacketSender* game_packet_sender_ = game.game_packet_sender();
    if (!game_packet_sender_) {
        TARVO_EXPECT(game_packet_sender_);
        return;
    }
    packet_client.set_sender(game_packet_sender_);
    // The subscriptions capture a plain pointer, which holds because the packet client belongs to
    // the game's own Impl and is destroyed with it.
    Game* g = &game;
    packet_client.subscribe(GamePacketType::reapply_dyn_obj_marking,
                            [g](const GameAction&) { on_enable_dyn_objs(*g); });
    packet_client.subscribe(GamePacketType::editor_reapply_dyn_obj_marking,
                            [g](const GameAction&) { on_enable_dyn_objs(*g); });
    packet_client.subscribe(GamePacketType::task_element_item_shown,
                            [g](const GameAction& packet) { on_task_element_shown(*g, packet); });
}

// The editor changed the records: the live objects take their states again.
void Game::Impl::on_enable_dyn_objs(Game& game) {
    for (const DynObjRecord& record : game.m_level->level_marking_data.dyn_objs) {
        const boost::shared_ptr<DynamicObj> dyn_obj_ = game.dyn_obj(record.id);
        if (!dyn_obj_) {
            TARVO_EXPECT(dyn_obj_);
            continue;
        }
        dyn_obj_->set_states(record.states);
    }
}

// The payload is a task number: 0 and up index the task list, -1 means the necessary action. A
// packet with another payload type is reported and dropped.
void Game::Impl::on_task_element_shown(Game& game, const GameAction& packet) {
    const auto* data = dynamic_cast<const GameActionData_Value<int>*>(packet.payload.get());
    if (!data) {
        TARVO_EXPECT(data);
        return;
    }
    // -1 is the necessary action, whose object waited disabled since the level was made.
    if (data->value == -1 && game.task_list())
        if (const boost::shared_ptr<DynamicObj> obj =
                game.dyn_obj(game.task_list()->necessary_action().second))
            obj->enable(true);
    if (!game.task_list()) {
        TARVO_EXPECT(game.task_list());
        return;
    }
    // A place-objects element: each item's moving object becomes one the player can carry.
    const TaskElementPtr element =
        data->value < 0 ? TaskElementPtr() : game.task_list()->element(std::size_t(data->value));
    // A negative number gave a null element above, as casting it to size_t would produce a huge
    // index. The cast of null is null, so such packets and other kinds of element end here.
    const auto* place_objects = dynamic_cast<const TaskElementPlaceObjects*>(element.get());
    if (!place_objects)
        return;
    for (const TaskElementPlaceObjects::Item& item : place_objects->items) {
        const auto objs = find_place_item_objs(game, item);
        if (!(objs.first && objs.second)) {
            lib::soft_check("objs.obj_appear && objs.obj_moving");
            continue;
        }
        // The same element may be shown again, so a pair that already has a manager gets no second
        // one.
        if (!find_task_place_obj_manager(game, objs.first, objs.second))
            game.add_obj(boost::make_shared<TaskPlaceObjManager>(objs.second, objs.first));
    }
}

boost::shared_ptr<TaskPlaceObjManager>
Game::Impl::find_task_place_obj_manager(const Game& game,
                                        const boost::shared_ptr<MaterialObj>& appear,
                                        const boost::shared_ptr<MaterialObj>& moving) {
    // The caller passes two live objects, so a manager whose weak pointers have expired yields
    // null and cannot match.
    for (const ObjPtr& obj : game.m_objs)
        if (auto manager = boost::dynamic_pointer_cast<TaskPlaceObjManager>(obj))
            if (manager->obj_appear().lock() == appear && manager->obj_moving().lock() == moving)
                return manager;
    return boost::shared_ptr<TaskPlaceObjManager>();
}

Game::Game() : m_impl(new Impl), m_level(new LevelData), m_inventory(this) {
    // Every random choice of the level draws from this one generator.
    os::srand(unsigned(os::performance_counter() & 0xffffffffu));
    reset();
}

Game::Game(const ObjsDataManager& objs_data_manager) : Game() {
    m_level->objs_data_manager = objs_data_manager;
}

Game::~Game() {
    // The private part goes first, while the objects it may name are still listed.
    m_impl.reset();
}

// Objects are dropped directly, without going through remove_obj. Windows and planes stay until
// create_level_objs rebuilds them. With the action handler cleared, action reports and drops
// packets until create sets a new one.
void Game::reset() {
    m_objs.clear();
    m_objs_to_remove.clear();
    m_points = 0;
    m_time = 0;
    m_reserved_time = std::numeric_limits<float>::infinity();
    config_num_lifes.sync();
    m_lifes = config_num_lifes.value();
    m_mission.reset();
    m_obj_created_handler.clear();
    m_obj_removed_handler.clear();
    m_action_handler.clear();
    m_running = false;
    m_bad_clicks.reset();
    set_cursor_type(0);
    m_tip_meter.reset();
    // Stands for no mode until set_task_list derives one from the type of the list.
    m_play_mode = -1;
}

void Game::create(GameCreator& creator, io::IStream* saved) {
    ProfileScope scope("Game::create()");
    // Taken before anything else: the load calls the reader functions, and making objects calls
    // the created and action handlers.
    m_obj_created_handler = creator.obj_created_handler();
    m_obj_changed_handler = creator.obj_renderer_reset_handler();
    m_obj_removed_handler = creator.obj_removed_handler();
    m_action_handler = creator.action_handler();
    m_mouse_position = creator.mouse_position_function();
    m_obj_shape_function = creator.obj_shape_function();
    m_obj_data_reader_func = creator.xml_obj_name_function();
    m_presentation_reader_func = creator.xml_presentation_name_function();
    m_image_params_func = creator.image_params_function();
    if (const boost::shared_ptr<ObjsDataManager> manager = creator.objs_data_manager())
        m_level->objs_data_manager = *manager;
    else
        TARVO_EXPECT(manager);

    LevelLoadData data{creator.level_name(), m_level->objs_data_manager, {}, {}, {}};
    data.read_dyn_obj_data = [this](const std::string& xml_path, const std::string& path) {
        return m_obj_data_reader_func(xml_path, path);
    };
    data.read_dyn_obj_presentation = [this](const std::string& obj_name,
                                            const std::string& xml_path, const std::string& path) {
        // The first two strings change places here: the loader passes the object name first, the
        // creator's function wants the XML path first. Both have the same type, so the compiler
        // would not notice a mix-up.
        return m_presentation_reader_func(xml_path, obj_name, path);
    };
    data.image_params = [this](const std::string& presentation) {
        TARVO_EXPECT(m_image_params_func);
        return m_image_params_func(presentation);
    };
    m_level->level_marking_data.load(data);
    // The load only kept its message boxes; this is the main thread, which shows them.
    m_level->level_marking_data.show_load_messages();
    m_campaign_data = creator.campaign_data();
    config_check_level_marking.sync();
    if (config_check_level_marking.value())
        m_level->level_marking_data.check_marking(*this);

    // On this path create itself draws no play parameters, makes no mission and generates no
    // objects; load is what brings the state in.
    if (saved) {
        // A saved game that does not read leaves a fresh game behind, never a half-made one.
        try {
            load(*saved, true);
        } catch (...) {
            // This also clears the object created, object removed and action handlers taken above,
            // and leaves the game not running; the caller then receives the original exception.
            reset();
            throw;
        }
        m_impl->connect(*this);
        m_running = true;
        return;
    }
    // Drawn before create_level_objs, which passes the parameters to the generator and chooses the
    // kind of task list by them.
    m_level->play_params = m_level->level_marking_data.play_params_rand();
    set_mission(creator.create_mission());
    create_level_objs();
    m_tip_meter.fill();
    m_mode_search_differences.reset();
    // The mode is known only now, because set_task_list sets it while create_level_objs runs. The
    // helper of a previous level is dropped first, so it cannot outlive a change of mode.
    if (m_play_mode == play_mode_search_differences) {
        m_mode_search_differences = boost::make_shared<ModeSearchDifferences>();
        m_mode_search_differences->set_game(this);
    }
    m_mode_search_pairs.reset();
    if (m_play_mode == play_mode_search_pairs) {
        m_mode_search_pairs = boost::make_shared<ModeSearchPairs>();
        m_mode_search_pairs->set_game(this);
    }
    // connect asks for the packet sender through action, so the action handler has to be in place
    // by now.
    m_impl->connect(*this);
    m_running = true;
}

// Runs for a new level and again on a change of edit mode, so it empties the containers of the
// previous run before filling them. Dynamic objects are made in every mode, while the generated
// objects, task list and managers come only in mode 0.
void Game::create_level_objs() {
    ProfileScope scope("Game::create_level_objs()");
    m_impl->objs_map.reset();
    m_windows.clear();
    for (const LevelWindowRect& w : m_level->level_marking_data.windows)
        m_windows.push_back({float(w.position.x), float(w.position.y), float(w.dimensions.x),
                             float(w.dimensions.y)});
    m_planes.clear();
    config_screen_lx.sync();
    config_screen_ly.sync();
    const float lx = float(config_screen_lx.value()), ly = float(config_screen_ly.value());
    for (const math::Vector2<int>& size : m_level->level_marking_data.planes) {
        const math::Point2<float> dimensions(float(size.x), float(size.y));
        // Centres the plane on the screen. On a 1024x768 screen a 1424x768 plane starts at (-200,
        // 0), so a plane wider than the screen overhangs equally on both sides.
        m_planes.push_back(Refs<Plane>(
            new Plane(math::Point2<float>((lx - dimensions.x) * 0.5f, (ly - dimensions.y) * 0.5f),
                      dimensions)));
    }
    m_objs.clear();
    m_objs_to_remove.clear();
    m_task_elements.clear();
    for (const DynObjRecord& record : m_level->level_marking_data.dyn_objs)
        create_dyn_obj(*this, record);
    if (m_edit_mode == 0) {
        GeneratedLevelContent content;
        // A static empty list lets the choice below yield a reference in both cases, so choosing
        // copies nothing and no temporary is involved.
        static const CampaignProgressData::TakenObjRecords none;
        m_level->level_marking_data.generate_objs(content, *this, m_level->play_params,
                                                  m_campaign_data ? m_campaign_data->taken_objs(0)
                                                                  : none);
        // Compares each pair once, 780 comparisons for 40 objects, by first position only. It runs
        // before any placed object is created, so a clash throws without leaving some of them
        // behind.
        for (std::size_t i = 0; i < content.objs.size(); ++i)
            for (std::size_t j = i + 1; j < content.objs.size(); ++j)
                if (content.objs[i].first_position() == content.objs[j].first_position())
                    // "Several objects in one position."
                    throw_runtime_error(TARVO_HERE, "\xc2 \xee\xe4\xed\xee\xe9 \xef\xee\xe7\xe8\xf6"
                                                    "\xe8\xe8 \xed\xe5\xf1\xea\xee\xeb\xfc\xea\xee "
                                                    "\xee\xe1\xfa\xe5\xea\xf2\xee\xe2");
        for (const PlaceContent& record : content.objs)
            create_placed_obj(*this, record);
        // Only the by-title generator chooses task elements; the other modes' lists come from
        // their own generators.
        if (m_level->play_params.play_mode == play_mode_by_title) {
            const auto list = boost::make_shared<TaskListTitles>();
            list->set_elements(content.task_elements);
            list->set_output_group_0_capacity(content.output_group_0_capacity);
            // Set before set_task_list, which ties the list to the game and sends
            // task_list_installed, so whoever reacts to that packet finds the action in place.
            list->set_necessary_action(content.necessary_action.title_key,
                                       content.necessary_action.dyn_obj_id);
            // A new level replaces the list of the one before without the substitution check.
            m_task_list.reset();
            set_task_list(list, true);
        } else if (content.task_list) {
            content.task_list->set_necessary_action(content.necessary_action.title_key,
                                                    content.necessary_action.dyn_obj_id);
            m_task_list.reset();
            set_task_list(content.task_list, true);
        }
        // After the task list, which they watch.
        create_bonus_tasks_schedule_manager(*this);
        create_reactions(*this, m_level->play_params.necessary_objects.get());
        const auto persons_manager = boost::make_shared<PersonsManager>();
        // Filled before add_obj, which passes the manager to the created handler and ties it to
        // the game.
        persons_manager->set_persons(m_level->level_marking_data.persons);
        add_obj(persons_manager);
        if (ObjsTooltipsManager::enabled_by_skin())
            add_obj(boost::make_shared<ObjsTooltipsManager>());
    }
    TARVO_EXPECT(m_task_list);
    // The necessary action's object waits, disabled, until its task shows.
    static const TaskList::NecessaryAction no_action;
    // Without a task list the two empty strings of no_action fail the test below, and the level
    // still goes on to its closing packets.
    const TaskList::NecessaryAction& necessary_action =
        m_task_list ? m_task_list->necessary_action() : no_action;
    // Both the title key and the object id must be given. on_task_element_shown enables the object
    // again when the packet with value -1 arrives.
    if (!necessary_action.first.empty() && !necessary_action.second.empty()) {
        if (const boost::shared_ptr<DynamicObj> obj = dyn_obj(necessary_action.second))
            obj->enable(false);
        else
            soft_check("necessary action: no dynamic object ", necessary_action.second);
    }
    // Sent last, once the objects and the task list are in place.
    action(GameAction(GamePacketType::level_objs_created));
    action(GameAction(GamePacketType::level_objs_created_persons));
}

void Game::set_edit_mode(std::int32_t mode) {
    if (mode == m_edit_mode)
        return;
    // Both this and the clearing of the taken objects come before the rebuild, which reads the
    // mode and would otherwise leave those objects out. The play parameters are not drawn again,
    // so the rebuilt level keeps them.
    m_edit_mode = mode;
    if (CampaignProgressData* data = campaign_data())
        data->clear_taken_objs(0);
    create_level_objs();
}

ObjsMap& Game::objs_map() {
    return m_impl->objs_map;
}

const ObjsDataManager& Game::objs_data_manager() const {
    return m_level->objs_data_manager;
}

LevelMarkingData& Game::level_marking_data() {
    return m_level->level_marking_data;
}

const LevelMarkingData& Game::level_marking_data() const {
    return m_level->level_marking_data;
}

PlayParams& Game::play_params() {
    return m_level->play_params;
}

const PlayParams& Game::play_params() const {
    return m_level->play_params;
}

void Game::action(const GameAction& packet) {
    if (!m_action_handler) {
        TARVO_EXPECT(m_action_handler);
        return;
    }
    m_action_handler(packet);
}

// The answer travels back in the payload shared with the handler. It is read as soon as action
// returns, so whoever answers must fill in the sender during the call.
GamePacketSender* Game::game_packet_sender() {
    auto query = boost::make_shared<GameActionData_GamePacketSender>();
    action(GameAction(GamePacketType::query_packet_sender, query));
    return query->sender;
}

// The object is listed before the hooks run, so they can already find it through obj_sp. set_game
// comes last, so the created handler must not count on the game being set by this call. There is
// no check for duplicates: adding an object twice lists it twice.
void Game::add_obj(const ObjPtr& obj) {
    if (!obj)
        return;
    m_objs.push_back(obj);
    if (auto manager = boost::dynamic_pointer_cast<TaskElementManagerBase>(obj))
        on_task_element_manager_added(manager);
    if (m_obj_created_handler)
        m_obj_created_handler(obj);
    obj->set_game(this);
}

// Turns a plain pointer into an owning one by comparing addresses, without dereferencing the
// argument. An object that is not listed gives null.
Game::ObjPtr Game::obj_sp(const Obj* obj) const {
    for (const ObjPtr& o : m_objs)
        if (o.get() == obj)
            return o;
    return ObjPtr();
}

// Opens a gap just above the given level: with 3, placements at 2, 3, 4 and 7 end at 2, 3, 5 and
// 8, leaving 4 free. An object with several placements has each one judged separately.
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

int Game::window_index_at(const math::Point2<float>& p) const {
    // The qualifier is needed, since inside the class the bare name would find this member and not
    // the free function.
    return logic::window_index_at(m_windows, p);
}

math::Point2<float> Game::cursor_position() const {
    ProfileScope scope("Game::cursor_position()");
    return m_mouse_position ? m_mouse_position() : math::Point2<float>();
}

// Missing progress is reported but still returned as null, so callers have to test the result as
// set_edit_mode does.
CampaignProgressData* Game::campaign_data() const {
    TARVO_EXPECT(m_campaign_data);
    return m_campaign_data;
}

void Game::set_task_list(const boost::shared_ptr<TaskList>& list, bool creating) {
    // The report does not stop the replacement. create_level_objs resets m_task_list first, so an
    // ordinary level change passes without it.
    if (m_task_list)
        lib::soft_check("Не поддержана подмена task_list");
    m_task_list = list;
    if (list) {
        // A list that already has a manager host keeps it. The host is settled before set_game, so
        // the list has one by the time it is tied to the game.
        if (!list->manager_host())
            list->set_manager_host(this);
        list->set_game(this, creating);
        m_play_mode = play_mode_of_task_list_type(list->type());
    }
    // Sent for a null list as well, in which case m_play_mode keeps its earlier value.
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

// Managers go through add_obj like other objects, so they are listed in m_objs and
// on_task_element_manager_added runs for them. create_manager only builds one and lists nothing.
void Game::add_manager(const TaskElementManagerPtr& manager) {
    add_obj(manager);
}

void Game::remove_manager(const TaskElementManagerBase* manager) {
    remove_obj(manager);
}

TaskElementManagerPtr Game::manager_sp(const TaskElementManagerBase* manager) const {
    return boost::dynamic_pointer_cast<TaskElementManagerBase>(obj_sp(manager));
}

// Searches the objects in the order they were added and returns the first match, or null when the
// level has none.
boost::shared_ptr<BonusTaskManager> Game::bonus_task_manager() const {
    ProfileScope scope("Game::bonus_task_manager()");
    for (const ObjPtr& o : m_objs)
        if (boost::shared_ptr<BonusTaskManager> manager =
                boost::dynamic_pointer_cast<BonusTaskManager>(o))
            return manager;
    return boost::shared_ptr<BonusTaskManager>();
}

int Game::fouls_left() const {
    if (!m_campaign_data) {
        TARVO_EXPECT(m_campaign_data);
        return 0;
    }
    // A count below zero reads as none left: -2 gives 0, 3 gives 3. Missing progress also gives 0,
    // so the result alone does not tell the two apart.
    return std::max(m_campaign_data->fouls(0), 0);
}

} // namespace tarvo::game::logic
