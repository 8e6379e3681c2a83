// The level while it is played: a game made through a creator over the demo level (two windows,
// two planes) with rectangle shapes, taken and missed clicks, the frame update and its pause;
// the click table over the scene fixture; removal and the lookups.
#include "logic/game/Game.h"
#include "logic/game/GameCreator.h"
#include "logic/game/GamePacketSender.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListDifferences.h"
#include "support/ValueParsers.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

namespace tarvo::test {
namespace {

using namespace game::logic;
using game::core::ObjsDataReader;
using Id = BasicStrDup<char>;

// 32 by 32 draw pixels around the object's placement, wherever it is now.
class RectShape : public Shape {
public:
    // Takes the object unchecked; box() and point() dereference it on each call, so a null must
    // not be passed.
    explicit RectShape(MaterialObj* obj) : m_obj(obj) {}
    bool is_valid() const override { return true; }
    // Worked out afresh on each call, so the shape follows an object whose placement a test
    // rewrites. An object drawn at (100, 50) gets the box from (84, 34) to (116, 66).
    math::Rect box() const override {
        const math::Point2<float> at = draw_position(*m_obj);
        return math::Rect(at.x - 16, at.y - 16, at.x + 16, at.y + 16);
    }
    math::Rect visible_box() const override { return box(); }
    // Half open: the left and top edges belong to the shape, the right and bottom ones do not.
    // With the box from x 84 to 116, x = 84 hits and x = 116 misses, so two shapes that share an
    // edge never both claim it.
    bool contains(const math::Point2<float>& p) const override {
        const math::Rect b = box();
        return p.x >= b.x0 && p.x < b.x1 && p.y >= b.y0 && p.y < b.y1;
    }
    math::Point2<float> point(unsigned) const override { return draw_position(*m_obj); }
    void reset() override {}

    // Goes from the object's position through its plane's add_position to the offset of its
    // window. The object must be in a game with a window index in range: obj.game() is
    // dereferenced, and it is null once the object has been removed. Static, so that tests can aim
    // the cursor without having a shape.
    static math::Point2<float> draw_position(const MaterialObj& obj) {
        const ObjPlacement& p = obj.placement();
        const Game& game = *obj.game();
        const LevelWindow& window = game.windows()[std::size_t(p.window_index)];
        const math::Point2<float> in_plane = game.plane(p.plane_index)->add_position(p.position);
        return math::Point2<float>(in_plane.x + window.x, in_plane.y + window.y);
    }

private:
    // Not owned: the shape is valid only as long as its object is.
    MaterialObj* m_obj;
};

// The screen side as the game sees it at creation: the bus, the cursor, rectangle shapes, the
// campaign data fake and a record of the removed objects.
class FakeCreator : public GameCreator {
public:
    FakeCreator(boost::shared_ptr<ObjsDataManager> manager, ObjsDataReader& reader,
                std::string level)
        : m_manager(std::move(manager)), m_readers(game::core::level_xml_readers(reader)),
          m_level(std::move(level)) {
        // Answers the sender query by writing the address of this creator's own sender into the
        // packet's data. Connected in the constructor so that the answer is in place before a game
        // is created. The handler captures this, so the creator has to stay at one address.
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
    // Keeps the bare address, to be compared and not dereferenced. An object already gone when the
    // handler runs would be recorded as null, so finding its address also shows that it was still
    // alive at that moment.
    Game::ObjHandler obj_removed_handler() override {
        return [this](const boost::weak_ptr<Obj>& obj) { removed.push_back(obj.lock().get()); };
    }
    // Subscribers run first and the packet is recorded after them, with whatever they wrote into
    // its data already in place. The sender query is left out of the record because it is wiring
    // and not part of play.
    Game::ActionHandler action_handler() override {
        return [this](const GameAction& a) {
            sender.send_packet(a);
            if (a.type != GamePacketType::query_packet_sender)
                packets.push_back(a.type);
        };
    }
    // Reads the cursor at the time of the call, so a test can move it after the game has been
    // created.
    Game::MousePositionFunction mouse_position_function() override {
        return [this] { return cursor; };
    }
    // Makes a new shape on each call, tied to the object by address.
    Game::ShapeFunction obj_shape_function() override {
        return [](MaterialObj& obj) {
            return boost::shared_ptr<Shape>(boost::make_shared<RectShape>(&obj));
        };
    }
    Game::ImageParamsFunction image_params_function() override {
        return [](const std::string&) { return ObjDrawingImageParams(); };
    }
    Game::PresentationReader xml_presentation_name_function() override {
        return m_readers.presentation;
    }
    Game::ObjDataReader xml_obj_name_function() override { return m_readers.obj_data; }
    boost::shared_ptr<ObjsDataManager> objs_data_manager() override { return m_manager; }
    CampaignProgressData* campaign_data() override { return &campaign; }
    std::string level_name() override { return m_level; }

    GamePacketSender sender; // outlives the game's objects
    FakeCampaign campaign;
    // Starts far off, so that a click made before a test aims is not over the level.
    math::Point2<float> cursor{-10000, -10000};
    // Grows until a test clears it; click() does so before each click.
    std::vector<int> packets;
    std::vector<const Obj*> removed;

private:
    boost::shared_ptr<ObjsDataManager> m_manager;
    game::core::LevelXmlReaders m_readers;
    std::string m_level;
};

// The packets of the click road, in the order sent.
std::vector<int> click_road(const std::vector<int>& packets) {
    // Types outside this set are dropped without a word, so a packet newly added to the click road
    // has to be listed here before the expected sequences can show it. Order and repeats are kept.
    static const std::set<int> road = {GamePacketType::foul,
                                       GamePacketType::query_obj_takeable,
                                       GamePacketType::before_take_obj,
                                       GamePacketType::take_obj,
                                       GamePacketType::bad_click,
                                       GamePacketType::obj_click,
                                       GamePacketType::query_task_wants_obj};
    std::vector<int> out;
    for (int type : packets)
        if (road.count(type))
            out.push_back(type);
    return out;
}

// The demo data is written once for the suite; each test creates its own game on it.
class PlayedDemoLevel : public LogFixture {
protected:
    // Runs the demo content tool through the shell with its output thrown away, so the exit status
    // is what tells success. The quotes keep paths with spaces in one piece.
    static void SetUpTestSuite() {
        // Held by a bare static pointer because the folder has to outlive the fixture objects,
        // which are made anew for each test; TearDownTestSuite deletes it.
        s_dir = new TempFolder;
        ASSERT_EQ(
            std::system(("'" TARVO_DEMOCONTENT "' '" + s_dir->path() + "' >/dev/null").c_str()), 0);
    }
    static void TearDownTestSuite() {
        delete s_dir;
        s_dir = nullptr;
    }
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        // The object data goes into this test's own reader before the creator is built from it, so
        // the level starts from freshly read data.
        reader.reread_folder(*s_dir / "Data/Logic/Objects");
        reader.try_load_level_objs(LevelMarkingData::level_data_files(level()));
        creator = std::make_unique<FakeCreator>(
            boost::make_shared<ObjsDataManager>(reader.objs_data()), reader, level());
        // The by-title entry of the level: its task list wants the vase, candle and clock.
        popcap::app_config_values().set("debug/@play_mode_prefer", std::string("by_title"));
        // The mode has to be set and synced before create, because the level is loaded there.
        popcap::app_config_values().sync_values();
        game.create(*creator);
        // As the task-list display does once it has room.
        game.task_list()->fill_output_group_0();
        // A frame of zero length: the removals due at the start happen here, without moving the
        // game's time on.
        game.update(0);
    }
    // The configuration is shared by the whole process, so the preferred mode is put back to
    // empty; otherwise tests that run later would start under this one.
    void TearDown() override {
        popcap::app_config_values().set("debug/@play_mode_prefer", std::string(""));
        popcap::app_config_values().sync_values();
        LogFixture::TearDown();
    }
    static std::string level() { return *s_dir / "Data/Logic/Levels/demo"; }
    // Takes the draw position once; the cursor does not follow the object if it moves afterwards.
    void point_at(const MaterialObj& obj) { creator->cursor = RectShape::draw_position(obj); }
    // Clears the record first, so the result holds the road of this one click.
    std::vector<int> click() {
        creator->packets.clear();
        game.on_click();
        return click_road(creator->packets);
    }

    static TempFolder* s_dir;
    ObjsDataReader reader;
    // Declared before the game and therefore destroyed after it: the game's handlers point into
    // the creator.
    std::unique_ptr<FakeCreator> creator;
    Game game;
};

TempFolder* PlayedDemoLevel::s_dir = nullptr;

TEST_F(PlayedDemoLevel, AClickOnAnItemTakesItIntoTheCampaignAndTheNextFrameRemovesIt) {
    // This shared pointer keeps the object alive after the game drops it, so the address
    // comparisons and the game() call at the end of the test remain valid.
    const boost::shared_ptr<MaterialObj> key = find_obj(game, Id("key"));
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->obj_data()->item);
    point_at(*key);
    // The two queries come before anything changes, before_take_obj is the last chance to refuse,
    // and take_obj reports the take.
    EXPECT_EQ(click(), (std::vector<int>{
                           GamePacketType::query_obj_takeable, GamePacketType::query_task_wants_obj,
                           GamePacketType::before_take_obj, GamePacketType::take_obj}));
    ASSERT_EQ(creator->campaign.items(0).size(), 1u);
    EXPECT_EQ(creator->campaign.items(0)[0].name, "key");
    // Scheduled only: still listed until the frame's removal pass.
    EXPECT_EQ(game.obj_sp(key.get()), key);
    game.update(0.032f);
    EXPECT_FALSE(game.obj_sp(key.get()));
    EXPECT_FALSE(find_obj(game, Id("key")));
    // Along with the level's switched-off bonus objects, which leave in the first frame.
    EXPECT_EQ(std::count(creator->removed.begin(), creator->removed.end(), key.get()), 1);
    // Removal also detaches the object from its game, so a holder can tell that it is no longer in
    // play.
    EXPECT_EQ(key->game(), nullptr);
}

TEST_F(PlayedDemoLevel, ThreeQuickMissesAreThreeBadClicksAndOneFoul) {
    // Window 0, far from every object.
    creator->cursor = math::Point2<float>(100, 100);
    // click() empties the record each time, so the three roads are joined here. No frame runs
    // between the clicks, which means no time passes in which the bad click meter could fall.
    std::vector<int> road;
    for (int i = 0; i < 3; ++i) {
        const std::vector<int> one = click();
        road.insert(road.end(), one.begin(), one.end());
    }
    EXPECT_EQ(road, (std::vector<int>{GamePacketType::bad_click, GamePacketType::bad_click,
                                      GamePacketType::bad_click, GamePacketType::foul}));
    // The foul started the meter again.
    EXPECT_EQ(game.bad_clicks().level(), 0.0f);
}

// Puts several things in motion before the pause: a scheduled removal, a lowered hint meter, a
// raised bad click meter and a changed cursor type. The paused frame has to leave each of them as
// it was.
TEST_F(PlayedDemoLevel, APausedGameStandsStill) {
    const boost::shared_ptr<MaterialObj> key = find_obj(game, Id("key"));
    ASSERT_TRUE(key);
    point_at(*key);
    // Takes the key, which leaves its removal waiting for the next frame that really runs.
    game.on_click();
    game.add_tip_progress(-0.5f);
    creator->cursor = math::Point2<float>(100, 100);
    game.on_click();
    // Taken right before the pause, as the values that the paused frame is compared with.
    const float time = game.time(), meter = game.tip_progress(), bad = game.bad_clicks().level();
    game.set_cursor_type(5);
    game.pause();
    game.update(1.0f);
    EXPECT_EQ(game.time(), time);
    EXPECT_EQ(game.tip_progress(), meter);
    EXPECT_EQ(game.bad_clicks().level(), bad);
    EXPECT_EQ(game.cursor_type(), game::lib::cursor_type_to_str(5));
    EXPECT_EQ(game.obj_sp(key.get()), key);
    game.resume();
    game.update(1.0f);
    // One second and not two: the time spent paused is not made up after the resume.
    EXPECT_FLOAT_EQ(game.time(), time + 1.0f);
    EXPECT_FALSE(game.obj_sp(key.get()));
    EXPECT_EQ(game.cursor_type(), "pointer");
    // An unmatched resume does not use up the next pause.
    game.resume();
    EXPECT_EQ(log_count("EXPECT: m_pause_count > 0"), 1u);
    // The unmatched resume must leave the count at 0. Had it gone to -1, this pause would bring it
    // only to 0 and the next frame would move the time on.
    game.pause();
    EXPECT_TRUE(game.is_paused());
    game.update(1.0f);
    EXPECT_FLOAT_EQ(game.time(), time + 1.0f);
}

TEST_F(PlayedDemoLevel, ContentThatThrowsWhileTheLevelLoadsNamesTheLevelFile) {
    // Without the extension, as level names are passed to the creator; the file itself and the
    // error message carry ".xml".
    const std::string broken = *s_dir / "Data/Logic/Levels/broken";
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before create reads it.
    std::ofstream(broken + ".xml") << "<root><level><play_params play_mode=\"by_titles\"/>"
                                      "</level></root>";
    FakeCreator other(boost::make_shared<ObjsDataManager>(reader.objs_data()), reader, broken);
    Game failed;
    // Stays empty when nothing is thrown, and then both searches below fail.
    std::string message;
    try {
        failed.create(other);
    } catch (const std::runtime_error& e) {
        message = e.what();
    }
    // The message must carry both the level file and the first cause, so that a content author
    // learns where the error is as well as what it is.
    EXPECT_NE(message.find(broken + ".xml"), std::string::npos) << message;
    EXPECT_NE(message.find("Wrong play_mode: by_titles"), std::string::npos) << message;
    EXPECT_FALSE(failed.running());
}

TEST_F(PlayedDemoLevel, ObjectsAddedDuringTheWalkAreUpdatedInTheSameFrame) {
    struct Counting : Obj {
        // Adds the child from inside the game's own walk over its objects, so that walk has to
        // cope with a list that grows under it. The pointer is dropped afterwards, so a later
        // frame does not add the child again.
        void update(float) override {
            ++updates;
            if (child)
                game()->add_obj(child);
            child.reset();
        }
        int updates = 0;
        boost::shared_ptr<Counting> child;
    };
    auto parent = boost::make_shared<Counting>();
    parent->child = boost::make_shared<Counting>();
    // A copy of its own, because the parent lets go of the child during its update.
    const auto child = parent->child;
    game.add_obj(parent);
    game.update(0.1f);
    EXPECT_EQ(parent->updates, 1);
    // Exactly one: the new object is reached by the walk that was under way, and is not updated
    // twice.
    EXPECT_EQ(child->updates, 1);
    // New objects go to the end of the list, which is what lets the running walk still reach them.
    EXPECT_EQ(game.objs().back(), child);
}

// The scene fixture's game: the cursor points at one object; near objects that are found by
// their box come before it when they are drawn higher.
class Clicks : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        // The key is an item and the stone is not; that difference decides which of them a click
        // may take while no task wants either.
        scene.obj_data("key", {Scene::state("key_p")})->item = true;
        scene.obj_data("stone", {Scene::state("stone_p")});
        // Lets the stone become a candidate by its image box, so it can stand before the key in
        // the order of candidates.
        scene.presentation("stone_p")->taking_region_type = presentation_data::take_by_image_box;
        // A list without elements: no task wants anything, so takes in these tests rest on the
        // item flag.
        scene.game->set_task_list(boost::make_shared<TaskListTitles>(), false);
    }
    std::vector<int> click() {
        scene.packets.clear();
        scene.game->on_click();
        return click_road(scene.packets);
    }
    // Lists each entry's name without its count. A second key raises the count of the existing
    // entry and adds no second name.
    std::vector<std::string> taken() {
        std::vector<std::string> names;
        for (const auto& item : scene.campaign.items(0))
            names.push_back(item.name);
        return names;
    }

    Scene scene;
};

TEST_F(Clicks, TheClickTable) {
    using T = GamePacketType;
    const std::vector<int> taken_road = {T::query_obj_takeable, T::query_task_wants_obj,
                                         T::before_take_obj, T::take_obj};
    {
        SCOPED_TRACE("empty space");
        EXPECT_EQ(click(), std::vector<int>{T::bad_click});
    }
    auto key = scene.add("key");
    scene.point_at(key);
    {
        SCOPED_TRACE("an item that no task wants");
        EXPECT_EQ(click(), taken_road);
        EXPECT_EQ(taken(), std::vector<std::string>{"key"});
    }
    // Runs the frame that removes the key just taken, so the one added next is the only key in the
    // level.
    scene.step();
    key = scene.add("key");
    scene.point_at(key);
    {
        SCOPED_TRACE("a vetoed take: the object is clicked instead, and nothing answers");
        // The object passes both queries and is refused at the last step. No take_obj follows; the
        // click is offered to the object as obj_click and, with no one to answer it, ends as a bad
        // click.
        scene.answers[T::before_take_obj] = [](const GameAction& a) {
            a.data<GameActionBeforeTakeObj>()->accept = false;
        };
        EXPECT_EQ(click(), (std::vector<int>{T::query_obj_takeable, T::query_task_wants_obj,
                                             T::before_take_obj, T::obj_click, T::bad_click}));
        EXPECT_EQ(taken(), std::vector<std::string>{"key"});
        // Lifts the veto, so the same key, still in the level, can be taken in the next block.
        scene.answers.erase(T::before_take_obj);
    }
    {
        SCOPED_TRACE("the first candidate cannot be taken, a later one is: nothing is clicked");
        auto stone = scene.add("stone", 5);
        // Window 0, plane 0, at the origin, near enough to the cursor for the stone to be
        // considered along with the key.
        stone->placement() = ObjPlacement(0, 0, math::Point2<float>(), 5, true);
        scene.point_at(key);
        // The packets are counted and not compared as a list, because the queries for the
        // passed-over stone may be in the road too.
        const std::vector<int> road = click();
        EXPECT_EQ(std::count(road.begin(), road.end(), int(T::take_obj)), 1);
        EXPECT_EQ(std::count(road.begin(), road.end(), int(T::obj_click)), 0);
        EXPECT_EQ(std::count(road.begin(), road.end(), int(T::bad_click)), 0);
        EXPECT_EQ(taken(), (std::vector<std::string>{"key"}));
        // The key from the first block and this one share an entry: 1 + 1 = 2.
        EXPECT_EQ(scene.campaign.items(0)[0].count, 2);
        scene.step();
        // The stone was asked about but not taken, so the frame leaves it in the level.
        EXPECT_EQ(scene.game->obj_sp(stone.get()), stone);
        scene.game->remove_obj(stone.get());
        scene.step();
    }
}

TEST_F(Clicks, AClickOutsideTheOpenWindowClosesItAndIsNoBadClick) {
    scene.presentation("box_p");
    scene.obj_data<DynamicObjData>("box", {Scene::state("box_p")})->states_cyclic = true;
    std::vector<DynObjState> states(2);
    // Only state 0 opens a separate window; both states use the same presentation, so the flag is
    // what tells them apart.
    states[0].separate_window = true;
    states[0].presentation_name = StrDup("box_p");
    states[1].presentation_name = StrDup("box_p");
    auto box = boost::make_shared<DynamicObj>();
    box->set_obj_data_id(Id("box"));
    box->set_id("box_1");
    box->set_states(states);
    scene.game->add_obj(box);
    // Opened directly and not by a click, so the test starts with the window open and the box in
    // state 0.
    scene.game->set_dyn_obj_in_separate_window(box);
    auto key = scene.add("key");
    {
        SCOPED_TRACE("empty space while the window is open: a bad click, the window stays");
        EXPECT_EQ(click(), std::vector<int>{GamePacketType::bad_click});
        EXPECT_EQ(scene.game->dyn_obj_in_separate_window(), box);
    }
    scene.point_at(key);
    // While the window is open, an object outside it is not clickable, even with the cursor right
    // on it.
    EXPECT_FALSE(scene.game->is_obj_clickable_now(*key));
    // Nothing on the road at all: the click is used up by closing the window, so the key is not
    // taken and no miss is counted.
    EXPECT_EQ(click(), std::vector<int>{});
    EXPECT_TRUE(taken().empty());
    EXPECT_EQ(scene.game->dyn_obj_in_separate_window(), nullptr);
    // Closing moves the box on from state 0 to state 1, the state without a window.
    EXPECT_EQ(box->state(), 1u);
}

TEST_F(Clicks, AModeWithoutItsObjectMakesEveryClickABadOne) {
    // A scene of its own, because the fixture's scene already has a title list.
    Scene differences;
    // The list puts the game into the differences mode, but the object that would handle clicks in
    // that mode is never set.
    differences.game->set_task_list(boost::make_shared<TasksListDifferences>(2), false);
    ASSERT_EQ(differences.game->play_mode(), int(play_mode_search_differences));
    auto key = differences.add("key");
    differences.obj_data("key", {Scene::state("key_p")})->item = true;
    differences.point_at(key);
    differences.packets.clear();
    differences.game->on_click();
    // The key is an item under the cursor, yet it is neither queried nor taken: without the mode's
    // object, the click goes straight to the bad click.
    EXPECT_EQ(click_road(differences.packets), std::vector<int>{GamePacketType::bad_click});
    EXPECT_EQ(log_count("EXPECT: m_mode_search_differences\n"), 1u);
}

TEST_F(Clicks, AClearedCountKeepsTheMeterAndAKeptLevelSurvivesTheFoul) {
    using T = GamePacketType;
    // The miss is still announced, but the subscriber keeps it off the meter, so three in a row
    // leave the level at 0 and bring no foul.
    scene.answers[T::bad_click] = [](const GameAction& a) {
        a.data<GameActionData_BadClick>()->count_click = false;
    };
    for (int i = 0; i < 3; ++i)
        click();
    EXPECT_EQ(scene.game->bad_clicks().level(), 0.0f);
    EXPECT_EQ(scene.count(T::foul), 0);
    // Replaces the earlier answer, so the misses count again. The third brings the foul, but the
    // meter is not set back to 0 and stays at 6, which is 2 for each of the three misses.
    scene.answers[T::bad_click] = [](const GameAction& a) {
        a.data<GameActionData_BadClick>()->reset_on_foul = false;
    };
    for (int i = 0; i < 3; ++i)
        click();
    EXPECT_EQ(scene.count(T::foul), 1);
    EXPECT_EQ(scene.game->bad_clicks().level(), 6.0f);
}

// The three ways to take an object each refuse a null and log it once, which makes the three log
// lines.
TEST_F(Clicks, TakesRefuseNullAndAskTheTaskListWhenNoManagerClaims) {
    EXPECT_FALSE(scene.game->try_take(nullptr));
    EXPECT_FALSE(scene.game->take(nullptr, nullptr));
    scene.game->do_take(nullptr, nullptr);
    EXPECT_EQ(log_count("EXPECT: obj\n"), 3u);
    // A stone that is no item and that no task wants stays.
    auto stone = scene.add("stone");
    // With no task element manager to claim the stone, the decision falls to the task list, and
    // that list is empty.
    EXPECT_FALSE(scene.game->try_take(stone.get()));
    // A take asked for directly goes through even so: the caller knows.
    EXPECT_TRUE(scene.game->take(stone.get(), nullptr));
    EXPECT_EQ(scene.count(GamePacketType::take_obj), 1);
}

TEST_F(Clicks, ObjectsRemovedWhilePlayingAreRecordedAsTakenWhenTheSkinAsks) {
    const auto mission = boost::make_shared<Mission>();
    scene.game->set_mission(mission);
    auto key = scene.add("key");
    scene.point_at(key);
    // Set after the key was added, so the record below shows that the position is read at the time
    // of removal.
    key->placement().position = math::Point2<float>(12, 34);
    {
        SCOPED_TRACE("without the skin's word nothing is recorded");
        // The removal is only scheduled. No frame runs in this test, so the same key is still in
        // the level for the later calls.
        scene.game->remove_obj(key.get());
        EXPECT_TRUE(scene.campaign.taken_records.empty());
    }
    // The skin's setting takes effect on the next removal, although the scene was made before the
    // skin existed.
    CommonSkinHome skin(
        "<?xml version=\"1.0\"?><menu><game remove_taken_objs_from_location=\"true\"/></menu>");
    scene.game->remove_obj(key.get());
    ASSERT_EQ(scene.campaign.taken_records.size(), 1u);
    EXPECT_EQ(scene.campaign.taken_records[0].first, StrDup("key"));
    using Position = std::pair<std::pair<int, int>, math::Point2<float>>;
    EXPECT_EQ(scene.campaign.taken_records[0].second,
              std::vector<Position>{Position({0, 0}, math::Point2<float>(12, 34))});
    {
        SCOPED_TRACE("nor once the level has ended");
        // A mission that has failed is no longer being played, so the third removal leaves the
        // record at one entry.
        mission->fail();
        scene.game->remove_obj(key.get());
        EXPECT_EQ(scene.campaign.taken_records.size(), 1u);
    }
}

TEST_F(Clicks, RemovalIsInListOrderOnceAndDropsStrangers) {
    std::vector<const Obj*> removed;
    scene.game->set_obj_removed_handler(
        [&](const boost::weak_ptr<Obj>& obj) { removed.push_back(obj.lock().get()); });
    auto a = scene.add("stone");
    auto b = scene.add("stone");
    auto c = scene.add("stone");
    // Never added to the game, so asking for its removal must change nothing and call no handler.
    const auto stranger = boost::make_shared<StaticObj>();
    // Asked for in the order c, a, c; the pass walks the object list, so the handler sees a and
    // then c, each once.
    scene.game->remove_obj(c.get());
    scene.game->remove_obj(a.get());
    scene.game->remove_obj(c.get());
    scene.game->remove_obj(stranger.get());
    scene.game->remove_obj(nullptr);
    // Until this pass the calls above have only marked objects; the handler runs here.
    scene.game->remove_expired_objs();
    EXPECT_EQ(removed, (std::vector<const Obj*>{a.get(), c.get()}));
    EXPECT_EQ(scene.game->objs(), Game::Objs{b});
    EXPECT_EQ(a->game(), nullptr);
    // A second pass finds nothing left to remove and does not call the handler again.
    scene.game->remove_expired_objs();
    EXPECT_EQ(removed.size(), 2u);
}

TEST_F(Clicks, DynamicObjectLookups) {
    for (const char* id : {"first", "second"}) {
        auto dyn = boost::make_shared<DynamicObj>();
        dyn->set_id(id);
        // A stone goes in before each dynamic object, giving stone, first, stone, second. The
        // index must count dynamic objects alone: "second" is number 1 although it is at place 3
        // in the list.
        scene.add("stone");
        scene.game->add_obj(dyn);
    }
    // The unsigned suffix picks the lookup by index; a plain 0 could also be read as a null
    // pointer for the lookup by id.
    EXPECT_EQ(scene.game->dyn_obj(0u)->id(), "first");
    EXPECT_EQ(scene.game->dyn_obj(1u)->id(), "second");
    // An index past the end gives null, as an unknown id does below.
    EXPECT_FALSE(scene.game->dyn_obj(2u));
    EXPECT_EQ(scene.game->dyn_obj("second"), scene.game->dyn_obj(1u));
    EXPECT_FALSE(scene.game->dyn_obj("third"));
    EXPECT_TRUE(scene.game->objs_of_dyn_obj("third").empty());
}

// The refill time and the prices are read once per process: each test reads them afresh, and
// leaves endless hints off.
struct FreshTipValues {
    // Clears what an earlier test may have left cached. As a fixture member it is built before
    // SetUp, and so before a game is created.
    FreshTipValues() { Game::forget_tip_skin_values(); }
    // Runs after the test body, when a skin local to the test is already gone, so the values of
    // that skin are not carried into the next test.
    ~FreshTipValues() {
        Game::forget_tip_skin_values();
        popcap::app_config_values().set("debug/@tips_infinity", false);
        popcap::app_config_values().sync_values();
    }
};

class Tips : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    FreshTipValues fresh;
};

class TipsInDemoLevel : public PlayedDemoLevel {
protected:
    FreshTipValues fresh;
    // Counts since the record was last cleared, over packets of any type and not just those of the
    // click road.
    int count(int type) const {
        return int(std::count(creator->packets.begin(), creator->packets.end(), type));
    }
    // The vase lies in the level as it is: its element always has a hint.
    int vase() const {
        // Finds the element by its title key, so the tests do not depend on its place in the list.
        // The index found serves as the task element id; without a match the result is the invalid
        // id. Elements of other kinds cast to null and are skipped.
        const TaskList& list = *game.task_list();
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto element =
                boost::dynamic_pointer_cast<TaskElementObjByTitle>(list.element(i));
            if (element && element->title_key == "objects/vase")
                return int(i);
        }
        return TaskList::task_element_id_invalid;
    }
};

TEST_F(TipsInDemoLevel, AHintEmptiesTheMeterWhichRefillsOverTheSkinsTime) {
    CommonSkinHome skin("<?xml version=\"1.0\"?><menu><game tip_restore_time=\"20\"/></menu>");
    // Creating the game in SetUp may already have read the values, so they are forgotten once the
    // skin is in place.
    Game::forget_tip_skin_values();
    EXPECT_EQ(Game::tip_restore_time(), 20.0f);
    ASSERT_TRUE(game.is_tip_ready());
    creator->packets.clear();
    const TaskElementActionSet targets = game.tip_for_task_element_id(vase());
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].obj, find_obj(game, Id("vase")));
    EXPECT_EQ(game.tip_progress(), 0.0f);
    EXPECT_EQ(game.tips_used(), 1);
    EXPECT_EQ(count(GamePacketType::tip_used), 1);
    // 100 frames of 0.1 seconds make 10 of the 20 seconds, so the meter reaches one half; the
    // tolerance covers the rounding of the repeated sums.
    for (int i = 0; i < 100; ++i)
        game.update(0.1f);
    EXPECT_NEAR(game.tip_progress(), 0.5f, 1e-4f);
    // Not full: no hint, nothing counted.
    game.add_tip_progress(0.4999f);
    EXPECT_FALSE(game.is_tip_ready());
    EXPECT_TRUE(game.tip_for_task_element_id(vase()).empty());
    EXPECT_TRUE(game.tip().empty());
    EXPECT_EQ(game.tips_used(), 1);
    // 100 seconds would fill the meter five times over; it stops at 1.
    game.update(100.0f);
    EXPECT_EQ(game.tip_progress(), 1.0f);
}

TEST_F(TipsInDemoLevel, WithoutARefillTimeOnlyAddedProgressFillsTheMeter) {
    // An infinite time makes each frame's share zero, 1000 / infinity = 0, so the long frame below
    // adds nothing.
    EXPECT_EQ(Game::tip_restore_time(), std::numeric_limits<float>::infinity());
    ASSERT_FALSE(game.tip_for_task_element_id(vase()).empty());
    game.update(1000.0f);
    EXPECT_EQ(game.tip_progress(), 0.0f);
    // 0.75 + 0.75 = 1.5 is cut to 1.
    game.add_tip_progress(0.75f);
    game.add_tip_progress(0.75f);
    EXPECT_EQ(game.tip_progress(), 1.0f);
    // Endless hints: counted and announced, the meter stays full.
    popcap::app_config_values().set("debug/@tips_infinity", true);
    popcap::app_config_values().sync_values();
    creator->packets.clear();
    ASSERT_FALSE(game.tip_for_task_element_id(vase()).empty());
    ASSERT_FALSE(
        game.tip_for_task_element(*game.task_list()->element(std::size_t(vase()))).empty());
    // One hint before the endless setting and two under it. The packet record was cleared in
    // between, so it holds two.
    EXPECT_EQ(game.tips_used(), 3);
    EXPECT_EQ(count(GamePacketType::tip_used), 2);
    EXPECT_EQ(game.tip_progress(), 1.0f);
}

TEST_F(Tips, HintsByIdRefuseTheInvalidIdAndOnesWithoutATarget) {
    Scene scene;
    auto list = boost::make_shared<TaskListTitles>();
    auto cup = boost::make_shared<TaskElementObjByTitle>();
    cup->id = Id("cup");
    cup->title_key = "cup";
    list->set_elements({cup});
    scene.game->set_task_list(list, false);
    // The invalid id is refused with a log line before an element is looked up.
    EXPECT_TRUE(scene.game->tip_for_task_element_id(TaskList::task_element_id_invalid).empty());
    EXPECT_EQ(log_count("EXPECT: task_element_id != TaskList::task_element_id_invalid()"), 1u);
    // No cup in the level: no way to show, so nothing is used.
    EXPECT_TRUE(scene.game->tip_for_task_element_id(0).empty());
    EXPECT_TRUE(scene.game->tip_for_task_element(*cup).empty());
    // Asking in vain costs nothing: neither the count nor the meter changes.
    EXPECT_EQ(scene.game->tips_used(), 0);
    EXPECT_TRUE(scene.game->is_tip_ready());
}

TEST_F(Tips, TheGameHintsTheBonusGroupsFirstElement) {
    Scene scene;
    scene.presentation("stone_p")->title_key = Id("stone");
    scene.obj_data("stone", {Scene::state("stone_p")});
    auto stone = scene.add("stone");
    auto list = boost::make_shared<TaskListTitles>();
    std::vector<TaskElementPtr> elements;
    // The place in the list is the id: the cup is 0 and the two stones are 1 and 2.
    for (const char* title : {"cup", "stone", "stone"}) {
        auto element = boost::make_shared<TaskElementObjByTitle>();
        element->title_key = title;
        elements.push_back(element);
    }
    list->set_elements(elements);
    scene.game->set_task_list(list, false);
    // Nothing shown: no element to hint.
    EXPECT_TRUE(scene.game->tip().empty());
    EXPECT_EQ(log_count("EXPECT: task_element_id != TaskList::task_element_id_invalid()"), 1u);
    // The cup of group 0 has no way; the bonus group's smallest id is asked first.
    list->add_to_output_group(0, 0);
    // Given out of order on purpose, so that taking the smallest id differs from taking the first
    // one listed.
    list->set_output_group_1_cur({2, 1});
    const TaskElementActionSet targets = scene.game->tip();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].obj, stone);
    EXPECT_EQ(scene.game->tips_used(), 1);
}

TEST_F(Tips, ThePriceTable) {
    struct Case {
        const char* buy;
        std::vector<std::int32_t> prices; // before each further hint
    };
    // Prices count from cost0, and the last one repeats: with 10 and 20, the hints cost 10, 20,
    // 20, 20. Without cost0 hints are free, even if cost1 is given.
    const Case cases[] = {
        {"cost0=\"10\" cost1=\"20\"", {10, 20, 20, 20}},
        {"cost1=\"20\"", {0, 0}},
        {"", {0}},
        {"cost0=\"5\"", {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.buy);
        CommonSkinHome skin(std::string("<?xml version=\"1.0\"?><menu><game><tips><buy ") + c.buy +
                            "/></tips></game></menu>");
        // Needed on each pass, or the prices read for the previous case would still be in use.
        Game::forget_tip_skin_values();
        // A new game per case, so the number of hints used starts from zero and the first price
        // applies.
        Scene scene;
        for (std::int32_t price : c.prices) {
            // The price is read before the hint is used; use_tip then moves on to the next price.
            EXPECT_EQ(scene.game->tip_cost(), price);
            scene.game->use_tip();
        }
    }
}

TEST_F(Tips, FinishedElementsAreListedBeforeTheLiveManagersElements) {
    Scene scene;
    auto live = boost::make_shared<TaskElementObjByTitle>();
    live->id = Id("live");
    scene.game->add_obj(create_task_element_manager(live));
    TaskElementPtr done(new TaskElementObjByTitle);
    TaskElementStatsPtr done_stats(new TaskElementStatsBase);
    // Completed by hand: this element has no manager in the game and is known only through the
    // finished list.
    done_stats->complete();
    scene.game->add_finished_task_element(TaskElementProgress(done, done_stats));
    const TaskElementsProgress progress = scene.game->task_elements_progress();
    ASSERT_EQ(progress.size(), 2u);
    EXPECT_EQ(progress[0].first, done);
    EXPECT_EQ(progress[1].first, live);
    EXPECT_EQ(scene.game->task_element_progress(live.get()).first, live);
    // A null element matches nothing and gives an empty pair.
    EXPECT_FALSE(scene.game->task_element_progress(nullptr).first);
}

} // namespace
} // namespace tarvo::test
