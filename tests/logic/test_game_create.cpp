// The level's game made from the demo level: its objects built from the places, and the game
// created through the simple game creator over a fake desktop.
#include "logic/game/BonusTaskManager.h"
#include "logic/game/BonusTasksScheduleManager.h"
#include "logic/game/CampaignProgressData.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/LevelBonuses.h"
#include "logic/game/LevelObjBuilders.h"
#include "logic/game/Person.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/modes/NecessaryObjectsDifferences.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/AnimatedObj.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/ObjQueries.h"
#include "logic/scene/StaticObj.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TaskPlaceObjManager.h"
#include "logic/tasks/TasksListDifferences.h"
#include "logic/tasks/TasksListPairs.h"

#include "base/config/ConfigValues.h"
#include "platform/os/MessageBox.h"
#include "support/ImagesCache.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

namespace tarvo::test {
namespace {

using namespace game::logic;
using game::core::ObjsDataReader;
using game::gui::SimpleGameCreator;

// Writes the demo content into the test's own folder, reads the object catalogue from it and gives
// the tests a reader and a manager to build games from. Most tests then run a SimpleGameCreator
// over a FakeDesktop, which plays the screen side and notes the packets and renderers it is asked
// for, while Progress notes what is written to the player's statistics. The tests compare these
// records, the game's objects and the log. The play mode preference lives outside the fixture, so
// it is set before a test and put back after it.
class DemoGame : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        // The content comes from a separate program, and its exit code must be 0: without the
        // files nothing below can work. The quotes keep a path with spaces in one argument.
        ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + dir.path() + "' >/dev/null").c_str()),
                  0);
        reader.reread_folder(dir / "Data/Logic/Objects");
        // The level's own objects join those of the common folder before the manager is made from
        // the reader's data, so the manager is given both.
        reader.try_load_level_objs(LevelMarkingData::level_data_files(level()));
        manager = boost::make_shared<ObjsDataManager>(reader.objs_data());
        // The by-title entry, whose necessary action names the chest.
        popcap::app_config_values().set("debug/@play_mode_prefer", std::string("by_title"));
        popcap::app_config_values().sync_values();
    }
    // The preference would otherwise carry over into tests run later in the same process.
    void TearDown() override {
        popcap::app_config_values().set("debug/@play_mode_prefer", std::string(""));
        popcap::app_config_values().sync_values();
        LogFixture::TearDown();
    }
    std::string level() const { return dir / "Data/Logic/Levels/demo"; }

    ObjsDataReader reader;
    boost::shared_ptr<ObjsDataManager> manager;
};

// Serves as the player's progress and as the campaign data at once, so a test can check by address
// that the game was given this very object. Calls that write statistics are kept as text in one
// list, which shows their order as well as their values.
class Progress : public SimpleGameCreator::PlayerProgress, public CampaignProgressData {
public:
    CampaignProgressData* campaign_data() override { return this; }
    int mode_index() override { return mode; }
    bool carry_lives_and_points() override { return carry; }
    // Differs from the 3 lives and 0 points of a game that carries nothing over, so a test can see
    // which pair was used.
    std::pair<int, int> lives_and_points() override { return {7, 120}; }
    void reset_level_stats(int m) override { stats.push_back("reset " + std::to_string(m)); }
    void set_level_stats_points(int m, int points) override {
        stats.push_back("points " + std::to_string(m) + " " + std::to_string(points));
    }
    void set_level_stats_time(int m, float time) override {
        // The cast drops the fraction, so the text holds whole units of time.
        stats.push_back("time " + std::to_string(m) + " " + std::to_string(int(time)));
    }
    Items& items(std::int32_t) override { return m_items; }
    void clear_taken_objs(std::int32_t) override { stats.push_back("clear taken"); }
    void add_item(std::int32_t, const std::string&) override {}
    bool remove_item(std::int32_t, const std::string&) override { return false; }
    std::int32_t fouls(std::int32_t) override { return 3; }

    int mode = 0;
    bool carry = true;
    std::vector<std::string> stats;
    Items m_items;
};

// Stands in for the screen side: the creator asks it for the game, the catalogue and the progress,
// and the game's handlers lead back to it. Actions go to one packet sender and are noted
// afterwards.
class FakeDesktop : public SimpleGameCreator::Desktop {
public:
    FakeDesktop(ObjsDataReader& r, boost::shared_ptr<ObjsDataManager> m, std::string level)
        : reader(r), manager(std::move(m)), level_path(std::move(level)) {
        // Answers the game's query for its packet sender. The lambda holds this, so a desktop must
        // stay where it was made: a copy would go on answering with the first one's sender.
        sender.connect(GamePacketType::query_packet_sender, [this](const GameAction& a) {
            a.data<GameActionData_GamePacketSender>()->sender = &sender;
        });
    }
    Game& game() override { return the_game; }
    void create_obj_renderer(const boost::weak_ptr<Obj>& obj) override {
        // The raw pointers serve for comparing addresses with the game's list; they keep no object
        // alive and are not followed.
        renderers.push_back(obj.lock().get());
    }
    void reset_obj_renderer(Obj*) override {}
    void on_obj_removed(const boost::weak_ptr<Obj>&) override {}
    void process_game_action(const GameAction& action) override {
        sender.send_packet(action);
        // Queries for the sender are left out, so the list holds the announcements alone and does
        // not depend on how often the sender was looked up.
        if (action.type != GamePacketType::query_packet_sender)
            packets.push_back(action.type);
    }
    math::Point2<float> mouse_position() override { return {}; }
    boost::shared_ptr<Shape> obj_shape_function(MaterialObj&) override { return nullptr; }
    boost::shared_ptr<ObjsDataManager> objs_data_manager() override { return manager; }
    ObjsDataReader& objs_data_reader() override { return reader; }
    game::lib::ImagesCache& images_cache() override { return cache; }
    std::string level_name() override { return level_path; }
    SimpleGameCreator::PlayerProgress* player_progress() override { return progress; }

    GamePacketSender sender; // outlives the game's objects
    ObjsDataReader& reader;
    boost::shared_ptr<ObjsDataManager> manager;
    std::string level_path;
    game::lib::ImagesCache cache;
    // Not owned. A test sets it before creating a game, and the progress has to live as long as
    // the game uses it.
    Progress* progress = nullptr;
    std::vector<Obj*> renderers;
    std::vector<int> packets;
    // Keep this member last: members are destroyed in reverse order, so the game and its objects
    // go while the sender, the manager and the image cache still exist.
    Game the_game;
};

// Records every operation the game asks, then answers as the simple creator does.
class RecordingCreator : public SimpleGameCreator {
public:
    using SimpleGameCreator::SimpleGameCreator;

// Makes one override that notes its own name and passes the call on. The text comes from the same
// argument as the method's name, so the two cannot drift apart.
#define TARVO_RECORDED(type, name)                                                                 \
    type name() override {                                                                         \
        asked.push_back(#name);                                                                    \
        return SimpleGameCreator::name();                                                          \
    }
    TARVO_RECORDED(boost::shared_ptr<Mission>, create_mission)
    TARVO_RECORDED(Game::ObjHandler, obj_created_handler)
    TARVO_RECORDED(Game::ObjChangedHandler, obj_renderer_reset_handler)
    TARVO_RECORDED(Game::ObjHandler, obj_removed_handler)
    TARVO_RECORDED(Game::ActionHandler, action_handler)
    TARVO_RECORDED(Game::MousePositionFunction, mouse_position_function)
    TARVO_RECORDED(Game::ShapeFunction, obj_shape_function)
    TARVO_RECORDED(Game::ImageParamsFunction, image_params_function)
    TARVO_RECORDED(Game::PresentationReader, xml_presentation_name_function)
    TARVO_RECORDED(Game::ObjDataReader, xml_obj_name_function)
    TARVO_RECORDED(boost::shared_ptr<ObjsDataManager>, objs_data_manager)
    TARVO_RECORDED(CampaignProgressData*, campaign_data)
    TARVO_RECORDED(std::string, level_name)
#undef TARVO_RECORDED

    std::vector<std::string> asked;
};

// A demo game made by the simple creator over a fake desktop.
struct CreatedDemoGame {
    CreatedDemoGame(ObjsDataReader& reader, boost::shared_ptr<ObjsDataManager> manager,
                    std::string level)
        : desktop(reader, std::move(manager), std::move(level)) {
        // The progress has to be in place first, because creation asks the desktop for it and
        // writes the level's statistics to it.
        desktop.progress = &progress;
        creator.create_game();
    }
    // The order of these members matters: the desktop points at the progress and the creator
    // refers to the desktop, so each is declared after what it uses and destroyed before it.
    Progress progress;
    FakeDesktop desktop;
    SimpleGameCreator creator{desktop};
};

// The catalogue names of the game's objects after its dynamic ones, in creation order.
std::vector<std::string> generated_names(const Game& game) {
    std::vector<std::string> names;
    // Entries that are not material objects drop out at the first cast. A name is listed once for
    // each object that bears it, which the check of the pairs level relies on.
    for (const Game::ObjPtr& obj : game.objs())
        if (const auto material = boost::dynamic_pointer_cast<MaterialObj>(obj))
            if (!boost::dynamic_pointer_cast<DynamicObj>(obj))
                names.push_back(material->obj_data_id().str());
    return names;
}

TEST_F(DemoGame, ObjectsAreBuiltFromThePlacesOfTheDemoLevel) {
    Game game(*manager);
    std::vector<Obj*> renderers;
    game.set_obj_created_handler(
        [&renderers](const boost::weak_ptr<Obj>& obj) { renderers.push_back(obj.lock().get()); });
    // A game without an action handler logs a failed expectation for each action; this empty one
    // takes whatever is sent while the objects are made.
    game.set_action_handler([](const GameAction&) {});
    LevelMarkingData marking;
    LevelLoadData data{level(), *manager, {}, {}, {}};
    // The readers are bound into the load data first, because loading the marking goes through
    // them.
    game::core::bind_level_readers(data, reader);
    marking.load(data);
    ASSERT_EQ(marking.dyn_objs.size(), 1u);
    // The chest has to be in the game before the places are walked: the book names it as its
    // parent, and the book's position depends on the chest's state.
    const boost::shared_ptr<DynamicObj> chest = create_dyn_obj(game, marking.dyn_objs[0]);
    EXPECT_EQ(game.dyn_obj("chest"), chest);
    EXPECT_TRUE(chest->locked());
    EXPECT_EQ(chest->states().size(), 2u);

    std::map<std::string, std::string> kinds;
    for (const Place& place : marking.m_places) {
        // Skips places whose object is already made as a dynamic one, and free points, which name
        // no object.
        if (marking.is_place_of_dyn_obj(place.place_id) ||
            place.m_obj_creation_data.obj_name.empty())
            continue;
        const boost::shared_ptr<MaterialObj> obj =
            create_placed_obj(game, place.m_obj_creation_data);
        ASSERT_TRUE(obj) << place.place_id;
        EXPECT_EQ(obj->obj_data_id(), place.m_obj_creation_data.obj_name);
        EXPECT_EQ(obj->placement(), place.m_obj_creation_data.first_position());
        EXPECT_EQ(obj->light_on(), place.m_obj_creation_data.light_on);
        EXPECT_EQ(obj->shadow_id(), place.m_obj_creation_data.place_presentation_name);
        EXPECT_EQ(obj->shadow_shift().x, place.m_obj_creation_data.place_presentation_shift.x);
        if (obj->obj_data_id().str() == "vase") {
            EXPECT_EQ(obj->shadow_id().str(), "vase");
        }
        // Looks the object up by its plain address and must get back the same shared object, which
        // shows that the game's list holds it.
        EXPECT_EQ(game.obj_sp(obj.get()), obj);
        kinds[obj->obj_data_id().str()] = dynamic_cast<AnimatedObj*>(obj.get())   ? "animated"
                                          : dynamic_cast<CompoundObj*>(obj.get()) ? "compound"
                                          : dynamic_cast<StaticObj*>(obj.get())   ? "static"
                                                                                  : "?";
        // The book lies in the chest: its parent and one position per state of the chest.
        if (obj->obj_data_id().str() == "book") {
            EXPECT_EQ(obj->parent().lock(), chest);
            EXPECT_EQ(obj->state_placements().size(), 2u);
            // The parent's state is the index into the place's positions, so the book has one for
            // each of the chest's two states. A place without a parent takes index 0, as checked
            // below.
            EXPECT_EQ(place.current_position(game), place.all_possible_positions()[chest->state()]);
        } else {
            EXPECT_EQ(place.current_position(game), place.all_possible_positions()[0]);
        }
    }
    EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"apple", "static"},
                                                         {"book", "static"},
                                                         {"butterfly", "static"},
                                                         {"candle", "static"},
                                                         {"clock", "animated"},
                                                         {"key", "static"},
                                                         {"lamp", "compound"},
                                                         {"room_left", "static"},
                                                         {"room_right", "static"},
                                                         {"vase", "static"}}));
    // Every object of the list was handed to the screen side for its renderer.
    EXPECT_EQ(renderers.size(), game.objs().size());

    // A record the catalogue cannot build, and one of the dynamic kind, give nothing.
    PlaceContent unknown;
    unknown.obj_name = StrDup("no_such_object");
    // With one position the record is complete apart from its name, so the name is what makes the
    // builder refuse it.
    unknown.positions.resize(1);
    EXPECT_FALSE(create_placed_obj(game, unknown));
    // This name is in the catalogue, but its object is of the dynamic kind, which create_dyn_obj
    // makes from its own marking.
    unknown.obj_name = StrDup("chest");
    EXPECT_FALSE(create_placed_obj(game, unknown));
}

TEST_F(DemoGame, ThePlaceOfAMissingParentIsClearedOnlyWhenTheDesignerSaysYes) {
    Game game(*manager);
    Place place(4, "gone", 2, ObjPlacement(0, 0, math::Point2<float>(5, 6), 1, true));
    // The second position differs from the first, so the result shows which was used. No object
    // called gone exists, so there is no state to choose by and the first position is taken.
    place.all_possible_positions()[1].position = math::Point2<float>(9, 9);
    EXPECT_EQ(place.current_position(game).position, math::Point2<float>(5, 6));
    std::vector<std::string> asked;
    int answer = os::id_no;
    // The hook answers in place of a real message box. It holds answer by reference, so changing
    // the variable below changes the next reply.
    const os::MessageBoxHook old = os::set_message_box_hook([&](const os::MessageBoxRequest& r) {
        asked.push_back(r.caption + "|" + r.text);
        return answer;
    });
    // Answering no leaves the place untouched: the first position is returned and the parent id
    // stays, so the next call asks again.
    EXPECT_EQ(place.current_position_in_editor(game).position, math::Point2<float>(5, 6));
    EXPECT_EQ(place.m_obj_creation_data.parent_id, "gone");
    answer = os::id_yes;
    place.current_position_in_editor(game);
    // The hook refers to local variables of this test, so the former one is put back before they
    // go out of scope.
    os::set_message_box_hook(old);
    EXPECT_TRUE(place.m_obj_creation_data.parent_id.empty());
    // Without a parent there are no states to tell apart, so the second position goes together
    // with the parent id.
    EXPECT_EQ(place.all_possible_positions().size(), 1u);
    // One question for each of the two editor calls; the plain current_position() above asked
    // nothing.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed\xe8\xe5|"
                        "\xd2\xee\xf7\xea\xe5 \xf1 id = 4 \xe2\xfb\xf1\xf2\xe0\xe2\xeb\xe5\xed "
                        "parent_id = gone\nDynamicObj \xf1 \xf2\xe0\xea\xe8\xec id \xed\xe5\xf2.\n"
                        "\xce\xe1\xed\xf3\xeb\xe8\xf2\xfc \xf2\xee\xf7\xea\xe5 parent_id ?");
}

TEST_F(DemoGame, CreationAsksTheCreatorInOrderCentresThePlanesAndCarriesLivesAndPoints) {
    struct Case {
        int mode;
        bool carry;
        int lifes;
        int points;
    };
    // Lives and points are carried over when the mode is 0 and the progress allows it. The second
    // case turns the permission off and the third changes the mode; both start with 3 lives and 0
    // points.
    for (const Case& c : {Case{0, true, 7, 120}, Case{0, false, 3, 0}, Case{1, true, 3, 0}}) {
        // The cases give the distinct numbers 1, 0 and 11, so a failure tells which one it belongs
        // to.
        SCOPED_TRACE(c.mode * 10 + c.carry);
        FakeDesktop desktop(reader, manager, level());
        Progress progress;
        progress.mode = c.mode;
        progress.carry = c.carry;
        desktop.progress = &progress;
        RecordingCreator creator(desktop);
        creator.create_game();

        EXPECT_EQ(
            creator.asked,
            (std::vector<std::string>{
                "obj_created_handler", "obj_renderer_reset_handler", "obj_removed_handler",
                "action_handler", "mouse_position_function", "obj_shape_function",
                "xml_obj_name_function", "xml_presentation_name_function", "image_params_function",
                "objs_data_manager", "level_name", "campaign_data", "create_mission"}));
        Game& game = desktop.the_game;
        EXPECT_TRUE(game.running());
        EXPECT_EQ(game.campaign_data(), &progress);
        EXPECT_EQ(game.play_params().play_mode, play_mode_by_title);
        // The window as the level gives it; the planes of 2048 x 768 centred on 1024 x 768.
        ASSERT_EQ(game.windows().size(), 1u);
        EXPECT_EQ(game.windows()[0].width, 1024);
        ASSERT_EQ(game.planes().size(), 2u);
        // The shift is half the difference of the sizes: (1024 - 2048) / 2 = -512 across and (768
        // - 768) / 2 = 0 down.
        for (const Refs<Plane>& plane : game.planes())
            EXPECT_EQ(plane->position(), math::Point2<float>(-512, 0));
        // The chest is made first and waits disabled for its necessary action.
        const boost::shared_ptr<DynamicObj> chest = game.dyn_obj("chest");
        ASSERT_TRUE(chest);
        EXPECT_FALSE(chest->is_enable());
        // Then the generated objects, each with its renderer: the three task objects, every
        // other object of the marking (all of them appear at 100 percent, the book in the chest
        // too) and one of the two empty points filled at random (half of them at 50 percent
        // filling) with one of the two catalogue objects left over.
        std::vector<Obj*> objs;
        for (const Game::ObjPtr& obj : game.objs())
            objs.push_back(obj.get());
        // Compares addresses in order, so an object without a renderer, one with two, or one
        // announced out of turn would fail here.
        EXPECT_EQ(desktop.renderers, objs);
        ASSERT_FALSE(objs.empty());
        EXPECT_EQ(objs.front(), chest.get());
        std::vector<std::string> names = generated_names(game);
        ASSERT_EQ(names.size(), 11u);
        // The random filler is made last. It is taken off the list so that the other ten names can
        // be compared exactly, and is then checked against its two possible values.
        const std::string filler = names.back();
        names.pop_back();
        EXPECT_EQ(names,
                  (std::vector<std::string>{"vase", "candle", "clock", "butterfly", "room_right",
                                            "room_left", "key", "apple", "lamp", "book"}));
        EXPECT_TRUE(filler == "cup" || filler == "pear") << filler;
        // The task list is announced before the objects. The same two object packets are sent
        // again when the edit mode rebuilds the level, but the first one is not.
        EXPECT_EQ(desktop.packets, (std::vector<int>{GamePacketType::task_list_installed,
                                                     GamePacketType::level_objs_created,
                                                     GamePacketType::level_objs_created_persons}));
        EXPECT_EQ(game.lifes(), c.lifes);
        EXPECT_EQ(game.points(), c.points);
        // The old statistics are reset first, then the starting points and a time of 0 are
        // written. In the first case this reads reset 0, points 0 120, time 0 0.
        EXPECT_EQ(progress.stats,
                  (std::vector<std::string>{"reset " + std::to_string(c.mode),
                                            "points " + std::to_string(c.mode) + " " +
                                                std::to_string(c.points),
                                            "time " + std::to_string(c.mode) + " 0"}));
    }
    // Checked after the loop, so it covers all three creations.
    EXPECT_EQ(log_text(), "");
}

TEST_F(DemoGame, TheCreatedGameHasTheTitleTaskListOfTheLevelWithAllItsElementsVisible) {
    CreatedDemoGame demo(reader, manager, level());
    Game& game = demo.desktop.the_game;

    const auto list = boost::dynamic_pointer_cast<TaskListTitles>(game.task_list());
    ASSERT_TRUE(list);
    EXPECT_EQ(game.play_mode(), int(play_mode_by_title));
    EXPECT_EQ(list->output_group_0_capacity(), 3);
    EXPECT_EQ(list->necessary_action(), TaskList::NecessaryAction("objects/chest", "chest"));
    const auto title_of = [](const TaskElementPtr& element) {
        const auto by_title = boost::dynamic_pointer_cast<TaskElementObjByTitle>(element);
        // An element of another kind gives a marker text instead of a null dereference, so it
        // shows up as a wrong title in the comparison.
        return by_title ? by_title->title_key : std::string("(not by title)");
    };
    // A multiset leaves the order of the elements open but still counts a title that occurs twice.
    std::multiset<std::string> titles;
    for (const TaskListTitles::Record& record : list->elements())
        titles.insert(title_of(record.element));
    const std::multiset<std::string> expected{"objects/candle", "objects/clock", "objects/vase"};
    EXPECT_EQ(titles, expected);
    // Creating the game installs the list without showing any of it; the lines appear with the
    // first fill.
    EXPECT_TRUE(list->output_group(0).empty());

    // The frame update fills the visible list: all three at once, each with its manager.
    list->fill_output_group_0();
    ASSERT_EQ(list->output_group(0).size(), 3u);
    titles.clear();
    // The group holds indices into the list's elements, not the elements themselves, so both the
    // manager and the title are looked up by index.
    for (std::uint32_t i : list->output_group(0)) {
        EXPECT_TRUE(list->element_manager(int(i))) << i;
        titles.insert(title_of(list->element(i)));
    }
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(log_text(), "");
}

// The pairs level: its generator puts two pairs on the free places beside the marking's own
// book, and the game runs the pairs mode over a pairs list with both pairs shown at once.
TEST_F(DemoGame, ThePairsLevelIsCreatedWithItsPairsListAndThePairsMode) {
    // This level names its own folder instead of the fixture's default one, while the catalogue
    // and the manager remain those read in SetUp.
    CreatedDemoGame demo(reader, manager, dir / "Data/Logic/Levels/demo_pairs");
    Game& game = demo.desktop.the_game;
    EXPECT_EQ(game.play_mode(), int(play_mode_search_pairs));
    EXPECT_TRUE(game.mode_search_pairs());
    EXPECT_EQ(game.play_params().tasks_list_title_key, "menu/tasks_lists/pairs");
    const auto list = boost::dynamic_pointer_cast<TasksListPairs>(game.task_list());
    ASSERT_TRUE(list);
    // The list has one title for a pair, while the game has two objects for it: two titles here
    // stand against four paired objects below.
    EXPECT_EQ(std::multiset<std::string>(list->titles().begin(), list->titles().end()),
              (std::multiset<std::string>{"objects/pear", "objects/vase"}));
    EXPECT_EQ(list->pairs_left(), 2);
    EXPECT_EQ(list->output_group_0_capacity(), 2);
    const std::vector<std::string> names = generated_names(game);
    // The book is not part of a pair and appears once. A plain set would hide a missing second
    // pear or vase.
    EXPECT_EQ(std::multiset<std::string>(names.begin(), names.end()),
              (std::multiset<std::string>{"book", "pear", "pear", "vase", "vase"}));
    EXPECT_EQ(log_text(), "");
}

TEST_F(DemoGame, TheGameReappliesTheMarkingAndEnablesTheNecessaryObjectWhenItsItemShows) {
    FakeDesktop desktop(reader, manager, level());
    Progress progress;
    desktop.progress = &progress;
    SimpleGameCreator creator(desktop);
    creator.create_game();
    Game& game = desktop.the_game;
    const boost::shared_ptr<DynamicObj> chest = game.dyn_obj("chest");
    ASSERT_TRUE(chest);
    for (int packet : {GamePacketType::reapply_dyn_obj_marking,
                       GamePacketType::editor_reapply_dyn_obj_marking}) {
        // Cutting the chest down to one state gives the packet something to repair: reapplying the
        // marking must bring back both. This is done anew for each packet, so the second cannot
        // pass on the work of the first.
        chest->set_states({chest->states()[0]});
        game.action(GameAction(packet));
        EXPECT_EQ(chest->states().size(), 2u) << packet;
    }

    // Sends the packet a list sends when one of its lines comes into view, with the index of the
    // line as its data.
    auto shown = [&game](int index) {
        game.action(GameAction(GamePacketType::task_element_item_shown,
                               boost::make_shared<GameActionData_Value<int>>(index)));
    };
    // The creation installed the level's title list and disabled its necessary object, the chest.
    EXPECT_FALSE(chest->is_enable());
    game.action(GameAction(GamePacketType::task_element_item_shown)); // no index: refused
    EXPECT_FALSE(chest->is_enable());
    // The level's own creation may log too: only this line is the handler's.
    EXPECT_EQ(log_count("EXPECT: data\n"), 1u);
    // The elements are numbered from 0, so -1 lies outside them. It stands for the line of the
    // necessary action, and showing that line is what enables the chest.
    shown(-1);
    EXPECT_TRUE(chest->is_enable());
}

TEST_F(DemoGame, ANewEditModeRebuildsTheLevelsObjects) {
    CreatedDemoGame demo(reader, manager, level());
    FakeDesktop& desktop = demo.desktop;
    Progress& progress = demo.progress;
    Game& game = desktop.the_game;
    // Holding the old chest keeps its memory in use, so the rebuilt one cannot get the same
    // address and the comparison below really tells them apart.
    const boost::shared_ptr<DynamicObj> chest = game.dyn_obj("chest");
    // Drops what the creation recorded, so the checks below see the work of the mode change alone.
    progress.stats.clear();
    desktop.packets.clear();

    game.set_edit_mode(1);
    EXPECT_EQ(progress.stats, std::vector<std::string>{"clear taken"});
    // In this edit mode the dynamic object is built again, but nothing is generated from the
    // places, so the chest stands alone.
    ASSERT_EQ(game.objs().size(), 1u);
    EXPECT_NE(game.dyn_obj("chest"), chest);
    EXPECT_EQ(game.windows().size(), 1u);
    EXPECT_EQ(desktop.packets, (std::vector<int>{GamePacketType::level_objs_created,
                                                 GamePacketType::level_objs_created_persons}));
    game.set_edit_mode(1); // the same value: nothing
    EXPECT_EQ(desktop.packets.size(), 2u);
    EXPECT_EQ(progress.stats.size(), 1u);
}

// A desktop whose catalogue reader is replaced, as a level start replaces it.
class ReplacingDesktop : public FakeDesktop {
public:
    using FakeDesktop::FakeDesktop;
    // The pointer is empty until replace_reader() has run, so a test must call that before it
    // creates a game.
    ObjsDataReader& objs_data_reader() override { return *current; }
    void replace_reader(const ObjsDataReader& source) {
        // The assignment destroys the former reader before the copy is made. The source must
        // therefore be a different reader, and references to the former one are no longer valid.
        current = std::make_unique<ObjsDataReader>();
        current->copy_from(source);
    }
    std::unique_ptr<ObjsDataReader> current;
};

TEST_F(DemoGame, AGameMadeAfterTheDesktopsReaderIsReplacedReadsItsDynamicObjectIntoTheNewOne) {
    ReplacingDesktop desktop(reader, manager, level());
    Progress progress;
    desktop.progress = &progress;
    SimpleGameCreator creator(desktop);
    desktop.replace_reader(reader);
    creator.create_game();
    desktop.replace_reader(reader); // the first reader is freed
    // The second creation must ask the desktop for its reader again: whatever was bound for the
    // first game referred to the reader just freed.
    creator.create_game();
    EXPECT_TRUE(desktop.the_game.dyn_obj("chest"));
    EXPECT_TRUE(desktop.current->obj_data(BasicStrDup<char>("chest")));
    // The edit mode's rebuild reads through the readers of the game last made.
    desktop.the_game.set_edit_mode(1);
    EXPECT_TRUE(desktop.the_game.dyn_obj("chest"));
}

TEST_F(DemoGame, TheDifferencesLevelShowsThreeObjectsInOneWindowAndTheRestInBoth) {
    CreatedDemoGame demo(reader, manager, dir / "Data/Logic/Levels/demo_differences");
    Game& game = demo.desktop.the_game;
    EXPECT_EQ(game.play_mode(), int(play_mode_search_differences));
    EXPECT_TRUE(game.mode_search_differences());
    // The mode is checked through the type of its rule object as well as through its number.
    EXPECT_TRUE(
        dynamic_cast<NecessaryObjectsDifferences*>(game.play_params().necessary_objects.get()));
    const auto list = boost::dynamic_pointer_cast<TasksListDifferences>(game.task_list());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->differences_left(), 3u);
    EXPECT_EQ(list->output_group_0_capacity(), 1);
    // Gathers, for each catalogue name, the windows its objects stand in: one entry means a
    // difference, two mean the object is seen on both sides.
    std::map<std::string, std::set<int>> windows;
    for (const Game::ObjPtr& obj : game.objs())
        if (const auto material = boost::dynamic_pointer_cast<MaterialObj>(obj))
            windows[material->obj_data_id().str()].insert(material->placement().window_index);
    ASSERT_EQ(windows.size(), 6u);
    int lone = 0;
    for (const auto& [name, in] : windows)
        lone += in.size() == 1;
    EXPECT_EQ(lone, 3);
    // The chest cannot be taken: never a difference.
    EXPECT_EQ(windows["chest_closed"], (std::set<int>{0, 1}));
    EXPECT_EQ(log_text(), "");
}

// The demo level pays for few bad clicks and for no hint; it has no bonus group, so only the
// bonus task manager is left of the group bonus.
TEST_F(DemoGame, TheCreatedLevelKeepsTheBonusesItsParametersSwitchOn) {
    CreatedDemoGame demo(reader, manager, level());
    Game& game = demo.desktop.the_game;
    // Objects that have already ended stay in the list until this call, so without it the count
    // below could include parts of the group bonus that are no longer in use.
    game.remove_expired_objs();
    int kinds[4] = {0, 0, 0, 0};
    for (const Game::ObjPtr& obj : game.objs()) {
        // The explicit bool is needed because a shared pointer does not turn into a number by
        // itself; each match then adds 1.
        kinds[0] += bool(boost::dynamic_pointer_cast<BonusTaskManager>(obj));
        kinds[1] += bool(boost::dynamic_pointer_cast<BonusTasksScheduleManager>(obj));
        kinds[2] += bool(boost::dynamic_pointer_cast<BonusGoodClicks>(obj));
        kinds[3] += bool(boost::dynamic_pointer_cast<BonusWithoutTips>(obj));
    }
    EXPECT_EQ(std::vector<int>(kinds, kinds + 4), (std::vector<int>{1, 0, 1, 1}));
    EXPECT_TRUE(game.bonus_task_manager());
    auto clicks = boost::make_shared<GameActionData_BonusGoodClicks>();
    // The packet carries a question: the bonus object writes its prize into the shared data, which
    // the test still holds and reads after the call. The next packet works the same way.
    game.action(GameAction(GamePacketType::bonus_good_clicks, clicks));
    EXPECT_EQ(clicks->prize, 300);
    auto tips = boost::make_shared<GameActionData_BonusWithoutTips>();
    game.action(GameAction(GamePacketType::bonus_without_tips, tips));
    EXPECT_EQ(tips->prize, 200);
}

TEST_F(DemoGame, ImageParamsComeFromThePresentationsImage) {
    // An unknown presentation gives the size and pivot of a new drawing record, 128 by 128 with
    // the pivot in the middle, instead of failing.
    const ObjDrawingImageParams missing =
        game::gui::presentation_image_params(*manager, "no_such_presentation");
    EXPECT_EQ(missing.size.width, 128);
    EXPECT_EQ(missing.size.height, 128);
    EXPECT_EQ(missing.pivot.x, 0.5f);
    EXPECT_EQ(missing.pivot.y, 0.5f);
}

// A desktop played with the mouse: the cursor where the test puts it, over the object it points
// at.
class PointingDesktop : public FakeDesktop {
public:
    using FakeDesktop::FakeDesktop;
    math::Point2<float> mouse_position() override { return cursor; }
    boost::shared_ptr<Shape> obj_shape_function(MaterialObj& obj) override {
        // The shape is given the address of pointed, not its present value, so a test can change
        // the target after the shapes are made. The desktop must not move while they are in use.
        return boost::make_shared<PointedShape>(&pointed, &obj);
    }
    math::Point2<float> cursor;
    boost::weak_ptr<MaterialObj> pointed;
};

TEST_F(DemoGame, ThePlaceLevelsVaseIsCarriedOntoItsPlaceByOneManagerMadeWhenItsLineShows) {
    const std::string place_level = dir / "Data/Logic/Levels/demo_place";
    // The fixture read the demo level's objects. This level's own ones are added to the reader
    // first, and a new manager is made from the result.
    reader.try_load_level_objs(LevelMarkingData::level_data_files(place_level));
    PointingDesktop desktop(reader, boost::make_shared<ObjsDataManager>(reader.objs_data()),
                            place_level);
    Progress progress;
    desktop.progress = &progress;
    SimpleGameCreator creator(desktop);
    creator.create_game();
    Game& game = desktop.the_game;
    const auto list = boost::dynamic_pointer_cast<TaskListTitles>(game.task_list());
    ASSERT_TRUE(list);
    int index = -1;
    // The line is found by its type, so the test does not depend on where the element stands in
    // the list.
    for (std::size_t i = 0; i < list->elements().size(); ++i)
        if (list->element(i)->type == task_element_place_objects)
            index = int(i);
    ASSERT_GE(index, 0);
    const boost::shared_ptr<MaterialObj> vase = find_obj_by_name(game, StrDup("vase"));
    const boost::shared_ptr<MaterialObj> shelf = find_obj_by_name(game, StrDup("vase_on_shelf"));
    ASSERT_TRUE(vase && shelf);
    // The object on the shelf is in the level from the start but hidden. Carrying the vase there
    // does not leave the vase in place: it reveals this one.
    EXPECT_FALSE(shelf->placement().visible);
    list->fill_output_group_0();
    const auto managers = [&game] {
        std::vector<boost::shared_ptr<TaskPlaceObjManager>> found;
        for (const Game::ObjPtr& obj : game.objs())
            if (auto m = boost::dynamic_pointer_cast<TaskPlaceObjManager>(obj))
                found.push_back(m);
        return found;
    };
    EXPECT_TRUE(managers().empty());
    // The line is announced twice on purpose: the second packet must find the manager of the first
    // and not add another.
    for (int shown = 0; shown < 2; ++shown)
        game.action(GameAction(GamePacketType::task_element_item_shown,
                               boost::make_shared<GameActionData_Value<int>>(index)));
    ASSERT_EQ(managers().size(), 1u);
    EXPECT_EQ(managers()[0]->obj_moving().lock(), vase);
    EXPECT_EQ(managers()[0]->obj_appear().lock(), shelf);

    // The mission asks for the fouls left in every frame: the campaign progress has 3.
    const auto frame = [&game](float dt) { game.update(dt); };
    desktop.pointed = vase;
    desktop.cursor = vase->placement().position;
    // A frame runs between moving the cursor and pressing, so the game has taken in the new
    // position before the click is handled.
    frame(0.1f);
    // The screen announces the press, then hands it to the game's click: the vase is carried,
    // neither taken nor a bad click.
    desktop.packets.clear();
    game.action(GameAction(GamePacketType::scene_click));
    game.on_click();
    EXPECT_EQ(
        std::count(desktop.packets.begin(), desktop.packets.end(), int(GamePacketType::bad_click)),
        0);
    EXPECT_EQ(
        std::count(desktop.packets.begin(), desktop.packets.end(), int(GamePacketType::take_obj)),
        0);
    frame(0.1f);
    desktop.cursor = shelf->placement().position;
    frame(1.0f);
    EXPECT_EQ(game.cursor_type(), "dragging");
    // Cleared again, so the counts below belong to the release alone.
    desktop.packets.clear();
    game.action(GameAction(GamePacketType::select_release));
    EXPECT_TRUE(shelf->placement().visible);
    EXPECT_EQ(
        std::count(desktop.packets.begin(), desktop.packets.end(), int(GamePacketType::obj_placed)),
        1);
    EXPECT_EQ(std::count(desktop.packets.begin(), desktop.packets.end(),
                         int(GamePacketType::task_element_complete)),
              1);
    // One more frame passes before the vase and its manager are looked for, so that the game can
    // drop what the release has finished with.
    frame(0.1f);
    EXPECT_FALSE(find_obj_by_name(game, StrDup("vase")));
    EXPECT_TRUE(managers().empty());
    // Half the list is done: the gardener comes in with his task. Without a skin his picture
    // is not found, so he cannot be placed.
    EXPECT_TRUE(std::any_of(game.objs().begin(), game.objs().end(), [](const Game::ObjPtr& obj) {
        return bool(boost::dynamic_pointer_cast<Person>(obj));
    }));
    EXPECT_EQ(log_text(), "[] error: EXPECT: image\n");

    // An item naming an object the level lacks gets no manager.
    auto lost = boost::make_shared<TaskElementPlaceObjects>();
    // The first name is in the level and the second is not. A manager needs both objects, so one
    // that is found is not enough.
    lost->items.emplace_back(StrDup("vase_on_shelf"), StrDup("no_such_object"));
    list->add_element(lost);
    game.action(GameAction(
        GamePacketType::task_element_item_shown,
        boost::make_shared<GameActionData_Value<int>>(int(list->elements().size() - 1))));
    EXPECT_TRUE(managers().empty());
    EXPECT_EQ(log_count("EXPECT: objs.obj_appear && objs.obj_moving\n"), 1u);
}

} // namespace
} // namespace tarvo::test
