// One logic frame (Game::update) of a 400-object level. The program is built twice: bench_level
// over the logic library as the game links it, with its profiling scopes in place and nobody
// reading the profile (the overlay off), and bench_level.unprofiled over the same sources
// compiled with the scopes taken out (TARVO_PROFILING=0). Their rows pair up by name.
//
// The level: two windows side by side over two planes, 320 static objects of 40 kinds in a grid
// (every fourth kind reacts to the cursor pointing at it, every tenth is a light source), 16
// dynamic objects of two states with 4 objects each that follow their state, a by-title entry
// with an empty task list, a mission, the packet bus behind the game's action road, shapes
// around the placements and the cursor resting over one object.
#include "base/util/ProfileScope.h"
#include "logic/game/Game.h"
#include "logic/game/GameCreator.h"
#include "logic/game/GamePacketSender.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/Shape.h"
#include "logic/scene/StaticObj.h"
#include "logic/tasks/Mission.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#ifndef BENCH_SIDE
#define BENCH_SIDE "ours"
#endif

namespace {

using namespace tarvo::game::logic;
using Id = tarvo::BasicStrDup<char>;
using P = tarvo::math::Point2<float>;

constexpr int kinds = 40;
constexpr int static_objs = 320;
constexpr int dyn_objs = 16;
constexpr int children_per_dyn_obj = 4;
constexpr float side = 32;

class NoProgress : public CampaignProgressData {
public:
    Items& items(std::int32_t) override { return m_items; }
    void add_item(std::int32_t, const std::string&) override {}
    bool remove_item(std::int32_t, const std::string&) override { return false; }
    std::int32_t fouls(std::int32_t) override { return 3; }

private:
    Items m_items;
};

// A square around the placement's draw point, as a renderer's shape answers for a picture.
class SquareShape : public Shape {
public:
    explicit SquareShape(const MaterialObj& obj) : m_obj(obj) {}
    bool is_valid() const override { return true; }
    tarvo::math::Rect box() const override {
        const P c = draw_point(m_obj);
        return tarvo::math::Rect(c.x, c.y, c.x + side, c.y + side);
    }
    tarvo::math::Rect visible_box() const override { return box(); }
    bool contains(const P& p) const override {
        const tarvo::math::Rect b = box();
        return p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1;
    }
    P point(unsigned) const override { return draw_point(m_obj); }
    void reset() override {}

    static P draw_point(const MaterialObj& obj) {
        const ObjPlacement& p = obj.placement();
        const Game* game = obj.game();
        if (!game || p.window_index < 0 || std::size_t(p.window_index) >= game->windows().size())
            return P();
        const LevelWindow& window = game->windows()[std::size_t(p.window_index)];
        const Plane* plane = game->plane(p.plane_index);
        const P in_plane = plane ? plane->add_position(p.position) : p.position;
        return P(window.x + in_plane.x, window.y + in_plane.y);
    }

private:
    const MaterialObj& m_obj;
};

class Creator : public GameCreator {
public:
    explicit Creator(std::string level) : m_level(std::move(level)) {
        sender.connect(GamePacketType::query_packet_sender, [this](const GameAction& a) {
            a.data<GameActionData_GamePacketSender>()->sender = &sender;
        });
    }
    boost::shared_ptr<Mission> create_mission() override { return boost::make_shared<Mission>(); }
    Game::ObjHandler obj_created_handler() override {
        return [](const boost::weak_ptr<Obj>&) {};
    }
    Game::ObjChangedHandler obj_renderer_reset_handler() override {
        return [](Obj*) {};
    }
    Game::ObjHandler obj_removed_handler() override {
        return [](const boost::weak_ptr<Obj>&) {};
    }
    Game::ActionHandler action_handler() override {
        return [this](const GameAction& a) { sender.send_packet(a); };
    }
    Game::MousePositionFunction mouse_position_function() override {
        return [this] { return cursor; };
    }
    Game::ShapeFunction obj_shape_function() override {
        return [](MaterialObj& obj) {
            return boost::shared_ptr<Shape>(boost::make_shared<SquareShape>(obj));
        };
    }
    Game::ImageParamsFunction image_params_function() override {
        return [](const std::string&) { return ObjDrawingImageParams(); };
    }
    Game::PresentationReader xml_presentation_name_function() override {
        return [](const std::string&, const std::string&, const std::string&) {
            return std::string();
        };
    }
    Game::ObjDataReader xml_obj_name_function() override {
        return [](const std::string&, const std::string&) { return std::string(); };
    }
    boost::shared_ptr<ObjsDataManager> objs_data_manager() override {
        return boost::make_shared<ObjsDataManager>(data);
    }
    CampaignProgressData* campaign_data() override { return &progress; }
    std::string level_name() override { return m_level; }

    boost::shared_ptr<ObjsDataManager::Data> data = boost::make_shared<ObjsDataManager::Data>();
    GamePacketSender sender; // outlives the game's objects
    NoProgress progress;
    P cursor;

private:
    std::string m_level;
};

ObjData::State state(const std::string& presentation) {
    ObjData::State s;
    s.presentation_name = Id(presentation);
    return s;
}

struct Level {
    Level() {
        std::random_device random;
        std::filesystem::path dir;
        do
            dir = std::filesystem::temp_directory_path() /
                  ("tarvo_bench_level_" + std::to_string(random()));
        while (!std::filesystem::create_directory(dir));
        m_dir = dir.string();
        std::ofstream(dir / "level.xml")
            << "<root><level prize=\"100\">\n"
               "  <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
               "  <play_params play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\">\n"
               "    <necessary_objects num=\"0\" output_group=\"3\"/>\n"
               "  </play_params>\n"
               "  <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
               "  <window1 position=\"1024; 0\" dimensions=\"1024; 768\"/>\n"
               "  <plane0 dimensions=\"1024; 768\"/>\n"
               "  <plane1 dimensions=\"1024; 768\"/>\n"
               "</level></root>\n";
        creator = std::make_unique<Creator>((dir / "level").string());
        catalogue();
        game.create(*creator);
        populate();
    }
    ~Level() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

    boost::shared_ptr<PresentationData> presentation(const std::string& id) {
        auto p = boost::make_shared<PresentationData>();
        p->id = Id(id);
        creator->data->presentations[p->id] = p;
        return p;
    }

    void catalogue() {
        for (int k = 0; k < kinds; ++k) {
            const std::string name = "obj" + std::to_string(k);
            auto data = boost::make_shared<StaticObjData>();
            data->name = Id(name);
            data->states = {state(name + "_a"), state(name + "_b")};
            if (k % 4 == 0) {
                ObjReaction hover;
                hover.event.type = obj_event_cursor_pointing;
                hover.action.type = obj_action_set_cursor_type;
                auto cursor = boost::make_shared<ObjActionData_CursorType>();
                cursor->cursor_id = "hand";
                hover.action.m_data = cursor;
                data->states[0].reactions.push_back(hover);
            }
            creator->data->obj_datas[data->name] = data;
            auto a = presentation(name + "_a");
            presentation(name + "_b");
            if (k % 10 == 0)
                a->light_source = boost::make_shared<presentation_data::LightSource>();
        }
        auto drawer = boost::make_shared<DynamicObjData>();
        drawer->name = Id("drawer");
        drawer->states = {state("drawer_0")};
        creator->data->obj_datas[drawer->name] = drawer;
        presentation("drawer_0");
        presentation("drawer_1");
    }

    // Each window shows 160 static objects in rows of 20 and 8 dynamic objects below them.
    void populate() {
        boost::shared_ptr<StaticObj> first;
        for (int i = 0; i < static_objs; ++i) {
            auto obj = boost::make_shared<StaticObj>();
            obj->set_obj_data_id(Id("obj" + std::to_string(i % kinds)));
            const int in_window = i % (static_objs / 2);
            obj->set_placement(ObjPlacement(
                i / (static_objs / 2), i % 2,
                P(float(in_window % 20) * 48, float(in_window / 20) * 48), i % 5, true));
            game.add_obj(obj);
            if (!first)
                first = obj;
        }
        for (int d = 0; d < dyn_objs; ++d) {
            const int window = d / (dyn_objs / 2);
            const P at(float(d % (dyn_objs / 2)) * 120, 500);
            std::vector<DynObjState> states(2);
            for (std::size_t s = 0; s < states.size(); ++s) {
                states[s].placement =
                    ObjPlacement(window, 0, P(at.x + float(s) * 40, at.y), 6, true);
                states[s].presentation_name = Id("drawer_" + std::to_string(s));
            }
            auto drawer = boost::make_shared<DynamicObj>();
            drawer->set_obj_data_id(Id("drawer"));
            drawer->set_id("drawer" + std::to_string(d));
            drawer->set_states(states);
            game.add_obj(drawer);
            for (int c = 0; c < children_per_dyn_obj; ++c) {
                auto child = boost::make_shared<StaticObj>();
                child->set_obj_data_id(Id("obj" + std::to_string((d + c) % kinds)));
                const P closed(at.x + float(c) * 8, at.y - 10);
                const P open(closed.x + 40, closed.y);
                child->set_parent(drawer, {ObjPlacement(window, 0, closed, 7, true),
                                           ObjPlacement(window, 0, open, 7, true)});
                game.add_obj(child);
            }
        }
        // Over the first object of kind 0: it reacts to the pointing and is a light source.
        const P corner = SquareShape::draw_point(*first);
        creator->cursor = P(corner.x + side / 2, corner.y + side / 2);
        game.update(0);
    }

    std::string m_dir;
    std::unique_ptr<Creator> creator;
    Game game;
};

void level_frame(benchmark::State& state) {
    Level level;
    std::size_t scene_objs = 0;
    for (const Game::ObjPtr& obj : level.game.objs())
        scene_objs += dynamic_cast<const MaterialObj*>(obj.get()) != nullptr;
    if (scene_objs != std::size_t(static_objs + dyn_objs * (1 + children_per_dyn_obj)))
        state.SkipWithError(("the level has " + std::to_string(scene_objs) + " objects").c_str());
    const float dt = 1.0f / 60;
    for (auto _ : state) {
        level.game.update(dt);
        benchmark::ClobberMemory();
    }
    // The frame did the level's work: the pointed light source asks for its cursor.
    if (level.game.cursor_type() != "lighting_on")
        state.SkipWithError(("the cursor is " + level.game.cursor_type()).c_str());
    // Nobody read the profile, so no scope filed anything: what was timed is their unread cost.
    if (!tarvo::profile_root().m_node.m_children.empty())
        state.SkipWithError("the frame was profiled");
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(scene_objs));
}

BENCHMARK(level_frame)->Name("level_frame_400/" BENCH_SIDE)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
