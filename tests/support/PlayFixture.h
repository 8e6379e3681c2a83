#pragma once
// A level played from its files to its end as the game screen plays it, headless. PlayDesktop
// stands in for the game desktop behind the simple game creator: it reads the level's catalogue,
// broadcasts the game's actions on its own bus, gives every scene object a shape around its
// placement that follows the planes as they scroll, has a cursor the test moves, and finishes
// the unlock of a dynamic object at once. play_to_end runs frames, does what the task-list panel
// does (tops up the visible list, announces each new line and, once nothing else is left, the
// necessary action) and clicks what the list shows until the mission ends.
#include "base/config/ConfigValues.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/MaterialObj.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskList.h"
#include "support/ImagesCache.h"
#include "tests/support/SceneFixture.h"

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {

using namespace game::logic;

// Writes the demo data folder into root with the demo content program; false when it fails.
inline bool write_demo_data(const std::string& root) {
    return std::system(("'" TARVO_DEMOCONTENT "' '" + root + "' >/dev/null").c_str()) == 0;
}

// The level's play parameter set of that mode is the one chosen while the object lives.
class PreferPlayMode {
public:
    explicit PreferPlayMode(const std::string& mode) { set(mode); }
    ~PreferPlayMode() { set(""); }
    PreferPlayMode(const PreferPlayMode&) = delete;
    PreferPlayMode& operator=(const PreferPlayMode&) = delete;

private:
    static void set(const std::string& mode) {
        popcap::app_config_values().set("debug/@play_mode_prefer", mode);
        popcap::app_config_values().sync_values();
    }
};

// The draw point of the object's current placement: its window's corner, its plane's position
// and the position in the plane. Unset (false) without a window or plane of the level.
inline bool placement_draw_point(const Game& game, const MaterialObj& obj,
                                 math::Point2<float>& point) {
    const ObjPlacement& p = obj.placement();
    const Plane* plane = game.plane(p.plane_index);
    if (!plane || p.window_index < 0 || std::size_t(p.window_index) >= game.windows().size())
        return false;
    const LevelWindow& window = game.windows()[std::size_t(p.window_index)];
    point = math::Point2<float>(window.x + plane->position().x + p.position.x,
                                window.y + plane->position().y + p.position.y);
    return true;
}

// What a renderer's shape answers, reduced to a square of side 2 * half around the placement's
// point: enough for the object map to tell the objects of a level apart.
class PlacementShape : public Shape {
public:
    PlacementShape(const Game& game, const MaterialObj& obj, float half)
        : m_game(game), m_obj(obj), m_half(half) {}
    bool is_valid() const override { return true; }
    math::Rect box() const override {
        math::Point2<float> c;
        if (!placement_draw_point(m_game, m_obj, c))
            return math::Rect();
        return math::Rect(c.x - m_half, c.y - m_half, c.x + m_half, c.y + m_half);
    }
    math::Rect visible_box() const override { return box(); }
    bool contains(const math::Point2<float>& p) const override {
        const math::Rect b = box();
        return b.x1 > b.x0 && p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1;
    }
    math::Point2<float> point(unsigned) const override { return math::Point2<float>(); }
    void reset() override {}

private:
    const Game& m_game;
    const MaterialObj& m_obj;
    float m_half;
};

class PlayDesktop : public game::gui::SimpleGameCreator::Desktop,
                    public game::gui::SimpleGameCreator::PlayerProgress {
    bool m_closing = false; // before the bus, which still sends while it goes

public:
    // A bus record: the game time it was sent at and its type.
    struct Packet {
        float time;
        int type;
    };

    // The level is the path without extension (".../Data/Logic/Levels/demo"); its catalogue is
    // the data folder's common objects and the level's own.
    PlayDesktop(const std::string& data_root, const std::string& level) : m_level(level) {
        m_reader.reread_folder(data_root + "/Data/Logic/Objects");
        m_reader.try_load_level_objs(LevelMarkingData::level_data_files(level));
        m_manager = boost::make_shared<ObjsDataManager>(m_reader.objs_data());
        // Counters first, so that they see every packet, whoever sends it and whoever answers.
        for (int type = 0; type < GamePacketType::types_num; ++type)
            sender.connect(type, [this, type](const GameAction&) {
                packets.push_back(Packet{m_closing ? -1.0f : m_game.time(), type});
            });
        sender.connect(GamePacketType::query_packet_sender, [this](const GameAction& a) {
            a.data<GameActionData_GamePacketSender>()->sender = &sender;
        });
    }

    // The game goes first, and its objects may still send while they go.
    ~PlayDesktop() override { m_closing = true; }
    PlayDesktop(const PlayDesktop&) = delete;
    PlayDesktop& operator=(const PlayDesktop&) = delete;

    // A fresh level through the simple game creator, as the game screen starts one; the fouls
    // left are the campaign's.
    void create() { m_creator.create_game(); }

    // Packets of that type delivered on the bus.
    int count(int type) const {
        int n = 0;
        for (const Packet& p : packets)
            n += p.type == type;
        return n;
    }
    // Game time of the first packet of that type; negative when there was none.
    float first_time(int type) const {
        for (const Packet& p : packets)
            if (p.type == type)
                return p.time;
        return -1.0f;
    }
    // The scene object the cursor rests on; false when it is off every window.
    bool point_at(const MaterialObj& obj) {
        math::Point2<float> p;
        if (!placement_draw_point(m_game, obj, p))
            return false;
        const std::int32_t window_index = obj.placement().window_index;
        if (m_game.window_index_at(p) != window_index) {
            // Scrolled as the camera would, the point to the middle of its window.
            const LevelWindow& window = m_game.windows()[std::size_t(window_index)];
            m_game.move_planes(p.x - (window.x + window.width * 0.5f));
            placement_draw_point(m_game, obj, p);
        }
        cursor = p;
        return m_game.window_index_at(p) == window_index;
    }

    // Desktop
    Game& game() override { return m_game; }
    void create_obj_renderer(const boost::weak_ptr<Obj>& obj) override {
        renderers.push_back(obj.lock().get());
    }
    void reset_obj_renderer(Obj*) override {}
    void on_obj_removed(const boost::weak_ptr<Obj>& obj) override {
        removed.push_back(obj.lock().get());
    }
    void process_game_action(const GameAction& action) override {
        sender.send_packet(action);
        if (action.type == GamePacketType::dyn_obj_unlock)
            if (auto* unlock = action.data<GameActionDynObjUnlock>()) {
                unlock->finished = true;
                if (unlock->on_complete)
                    unlock->on_complete();
            }
        if (on_action)
            on_action(action);
    }
    math::Point2<float> mouse_position() override { return cursor; }
    boost::shared_ptr<Shape> obj_shape_function(MaterialObj& obj) override {
        return boost::make_shared<PlacementShape>(m_game, obj, shape_half_size);
    }
    boost::shared_ptr<ObjsDataManager> objs_data_manager() override { return m_manager; }
    game::core::ObjsDataReader& objs_data_reader() override { return m_reader; }
    game::lib::ImagesCache& images_cache() override { return m_cache; }
    std::string level_name() override { return m_level; }
    PlayerProgress* player_progress() override { return this; }

    // PlayerProgress: the first game mode, nothing carried in.
    CampaignProgressData* campaign_data() override { return &campaign; }
    int mode_index() override { return 0; }
    bool carry_lives_and_points() override { return false; }
    std::pair<int, int> lives_and_points() override { return {0, 0}; }
    void reset_level_stats(int) override {}
    void set_level_stats_points(int, int) override {}
    void set_level_stats_time(int, float) override {}

    std::vector<Packet> packets; // before the bus, which still sends while it goes
    GamePacketSender sender;     // outlives the game's objects
    FakeCampaign campaign;
    std::vector<Obj*> renderers;
    std::vector<Obj*> removed;
    // What the player meant to click but could not bring the cursor to.
    std::vector<std::string> unreachable;
    math::Point2<float> cursor;
    float shape_half_size = 8.0f;
    // The screen's own reaction to an action, after the bus has delivered it.
    std::function<void(const GameAction&)> on_action;

private:
    std::string m_level;
    game::core::ObjsDataReader m_reader;
    boost::shared_ptr<ObjsDataManager> m_manager;
    game::lib::ImagesCache m_cache;
    Game m_game;
    game::gui::SimpleGameCreator m_creator{*this};
};

// The first shown scene object that the element satisfies, in list order.
inline boost::shared_ptr<MaterialObj> shown_obj_for(Game& game, const TaskElementBase& element) {
    const std::unique_ptr<TaskElementTakeObjs> wants =
        make_take_objs_info(game.objs_data_manager(), element);
    if (!wants)
        return nullptr;
    for (const Game::ObjPtr& o : game.objs()) {
        const auto obj = boost::dynamic_pointer_cast<MaterialObj>(o);
        if (obj && obj->placement().visible && obj->obj_data() && wants->matches(*obj->obj_data()))
            return obj;
    }
    return nullptr;
}

// What the player of the take modes clicks next: an object of the first line of the visible
// list that has one on the scene; with the list done and its necessary action announced, the
// level's items first while the action's object is locked, then that object. None while there
// is nothing to do.
inline boost::shared_ptr<MaterialObj> next_shown_obj(Game& game) {
    const boost::shared_ptr<TaskList>& list = game.task_list();
    if (!list)
        return nullptr;
    for (std::uint32_t i : list->output_group(0))
        if (const TaskElementPtr element = list->element(i))
            if (auto obj = shown_obj_for(game, *element))
                return obj;
    const TaskList::NecessaryAction& action = list->necessary_action();
    if (list->num_not_expired_elements() != 0 || action.first.empty() || action.second.empty())
        return nullptr;
    const boost::shared_ptr<DynamicObj> target = game.dyn_obj(action.second);
    if (!target || !target->is_enable())
        return nullptr;
    if (target->locked())
        for (const Game::ObjPtr& o : game.objs()) {
            const auto obj = boost::dynamic_pointer_cast<MaterialObj>(o);
            if (obj && obj->placement().visible && obj->obj_data() && obj->obj_data()->item)
                return obj;
        }
    return target;
}

// Puts the cursor on the object and names it (its object data) for the report; empty, and the
// object listed as unreachable, when the cursor cannot be brought to it.
inline std::string aim_at(PlayDesktop& desktop, const boost::shared_ptr<MaterialObj>& obj) {
    if (!obj)
        return std::string();
    if (!desktop.point_at(*obj)) {
        desktop.unreachable.push_back(obj->obj_data_id().str());
        return std::string();
    }
    return obj->obj_data_id().str();
}

// Puts the cursor where the player clicks next and names what is there; an empty name lets the
// frame pass without a click. Modes that click places rather than objects aim themselves.
using ClickAim = std::function<std::string(PlayDesktop&)>;

inline std::string aim_at_shown_element(PlayDesktop& desktop) {
    return aim_at(desktop, next_shown_obj(desktop.game()));
}

struct PlayOptions {
    int max_frames = 1000;
    float dt = 0.1f;
    ClickAim aim = aim_at_shown_element;
    // After each frame and the panel's step, before the click.
    std::function<void(PlayDesktop&)> after_frame;
};

struct PlayReport {
    struct Click {
        float time;
        std::string name;
    };
    int frames = 0;
    std::vector<Click> clicks;

    // For a failure message: the frames, then each click as "time name".
    std::string text() const {
        std::string t = std::to_string(frames) + " frames;";
        for (const Click& c : clicks)
            t += " " + std::to_string(c.time) + " " + c.name + ";";
        return t;
    }
    // Game time of the first click on what has that name; negative when none.
    float click_time(const std::string& name) const {
        for (const Click& c : clicks)
            if (c.name == name)
                return c.time;
        return -1.0f;
    }
};

// Frames until the mission is no longer playing or max_frames have run. Each frame: the game's
// update; the panel's step; then at most one click.
// The heads-up panel's share of a frame: it tops the visible list up and announces (packet 69)
// each line it has not shown before, and the necessary action (-1) once no element is left.
class TaskListPanel {
public:
    void step(Game& game, const std::function<void(const GameAction&)>& send) {
        const boost::shared_ptr<TaskList> list = game.task_list();
        if (!list)
            return;
        const auto announce = [&send](int index) {
            send(GameAction(GamePacketType::task_element_item_shown,
                            boost::make_shared<GameActionData_Value<int>>(index)));
        };
        list->fill_output_group_0();
        for (std::uint32_t i : std::set<std::uint32_t>(list->output_group(0)))
            if (m_announced.insert(i).second)
                announce(int(i));
        const TaskList::NecessaryAction& action = list->necessary_action();
        if (!m_action_announced && list->num_not_expired_elements() == 0 && !action.first.empty() &&
            !action.second.empty()) {
            m_action_announced = true;
            announce(-1);
        }
    }

private:
    std::set<std::uint32_t> m_announced;
    bool m_action_announced = false;
};

inline PlayReport play_to_end(PlayDesktop& desktop, const PlayOptions& options = PlayOptions()) {
    Game& game = desktop.game();
    PlayReport report;
    TaskListPanel panel;
    while (report.frames < options.max_frames && game.mission() &&
           game.mission()->state() == Mission::playing) {
        game.update(options.dt);
        ++report.frames;
        panel.step(game, [&desktop](const GameAction& a) { desktop.sender.send_packet(a); });
        if (options.after_frame)
            options.after_frame(desktop);
        if (game.mission()->state() != Mission::playing || !options.aim)
            continue;
        const std::string aimed = options.aim(desktop);
        if (aimed.empty())
            continue;
        report.clicks.push_back(PlayReport::Click{game.time(), aimed});
        game.on_click();
    }
    return report;
}

} // namespace tarvo::test
