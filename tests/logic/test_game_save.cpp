// The saved game: a created level saved and restored into a fresh game, the bodies of the older
// versions as their layout describes them, and saved games that are refused.
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/SimpleGameCreator.h"
#include "logic/modes/ModeSearchDifferences.h"
#include "logic/modes/ModeSearchPairs.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/StaticObj.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListDifferences.h"
#include "logic/tasks/TasksListGroups.h"
#include "logic/tasks/TasksListImages.h"
#include "logic/tasks/TasksListPairs.h"

#include "base/config/ConfigValues.h"
#include "base/io/Containers.h"
#include "base/io/IFStream.h"
#include "base/io/OFStream.h"
#include "base/io/SharedRefs.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LogFixture.h"
#include "tests/support/PlayFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace tarvo::test {
namespace {

using namespace game::logic;
using game::core::ObjsDataReader;
using game::gui::SimpleGameCreator;

class GameSave : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        ASSERT_TRUE(write_demo_data(dir.path()));
        reader.reread_folder(dir / "Data/Logic/Objects");
        reader.try_load_level_objs(LevelMarkingData::level_data_files(level()));
        manager = boost::make_shared<ObjsDataManager>(reader.objs_data());
    }
    std::string level() const { return dir / "Data/Logic/Levels/demo"; }
    std::unique_ptr<PlayDesktop> desktop() {
        return std::make_unique<PlayDesktop>(dir.path(), level());
    }
    // The catalogue of the demo level for the games the tests put together by hand.
    ObjsDataReader reader;
    boost::shared_ptr<ObjsDataManager> manager;
    PreferPlayMode by_title{"by_title"};
};

// The desktop's game restored from the saved game, as the game screen restores a level.
void restore(PlayDesktop& desktop, io::IStream& saved) {
    SimpleGameCreator(desktop).load_game(saved);
}

std::string saved(Game& game) {
    MemoryStreams streams;
    game.save(*streams.out);
    return streams.bytes();
}

// The registered class names of the game's objects, in list order.
std::vector<std::string> classes(const Game& game) {
    std::vector<std::string> names;
    for (const Game::ObjPtr& obj : game.objs())
        names.push_back(class_name_of(*obj));
    return names;
}

std::string body_of(const io::Object& obj) {
    MemoryStreams streams;
    obj.write(*streams.out);
    return streams.bytes();
}

// The place of an object in the game's list; -1 when it is not listed.
int index_in(const Game& game, const Obj* obj) {
    for (std::size_t i = 0; i < game.objs().size(); ++i)
        if (game.objs()[i].get() == obj)
            return int(i);
    return -1;
}

// What matters of two games for the player. Compared part by part, not as one saved body: the
// task list stores its managers in the order of their addresses.
void expect_same_game(const Game& a, const Game& b) {
    EXPECT_EQ(a.time(), b.time());
    EXPECT_EQ(a.lifes(), b.lifes());
    EXPECT_EQ(a.points(), b.points());
    EXPECT_EQ(a.bad_clicks().level(), b.bad_clicks().level());
    EXPECT_EQ(a.tip_progress(), b.tip_progress());
    EXPECT_EQ(a.play_mode(), b.play_mode());
    EXPECT_EQ(a.play_params().play_mode, b.play_params().play_mode);
    EXPECT_EQ(a.cursor_type(), b.cursor_type());
    EXPECT_EQ(a.level_complete_ability_checked(), b.level_complete_ability_checked());
    ASSERT_EQ(classes(a), classes(b));
    for (std::size_t i = 0; i < a.objs().size(); ++i)
        EXPECT_EQ(body_of(*a.objs()[i]), body_of(*b.objs()[i])) << i;
    ASSERT_EQ(a.windows().size(), b.windows().size());
    for (std::size_t i = 0; i < a.windows().size(); ++i)
        EXPECT_EQ(a.windows()[i].width, b.windows()[i].width);
    ASSERT_EQ(a.planes().size(), b.planes().size());
    for (std::size_t i = 0; i < a.planes().size(); ++i)
        EXPECT_EQ(a.planes()[i]->position(), b.planes()[i]->position());
    ASSERT_EQ(bool(a.mission()), bool(b.mission()));
    if (a.mission()) {
        EXPECT_EQ(a.mission()->state(), b.mission()->state());
    }
    EXPECT_EQ(index_in(a, a.dyn_obj_in_separate_window().get()),
              index_in(b, b.dyn_obj_in_separate_window().get()));
    EXPECT_EQ(bool(a.mode_search_pairs()), bool(b.mode_search_pairs()));
    EXPECT_EQ(bool(a.mode_search_differences()), bool(b.mode_search_differences()));
    EXPECT_EQ(a.task_elements_progress().size(), b.task_elements_progress().size());
    ASSERT_EQ(bool(a.task_list()), bool(b.task_list()));
    if (!a.task_list())
        return;
    const TaskList& la = *a.task_list();
    const TaskList& lb = *b.task_list();
    EXPECT_EQ(la.type(), lb.type());
    EXPECT_EQ(la.size(), lb.size());
    EXPECT_EQ(la.expired(), lb.expired());
    for (std::size_t g = 0; g < TaskList::output_groups_num; ++g) {
        EXPECT_EQ(la.output_group(g), lb.output_group(g)) << g;
        // Each element's manager is the object at the same place of the list.
        for (std::uint32_t i : la.output_group(g))
            EXPECT_EQ(index_in(a, la.element_manager(int(i)).get()),
                      index_in(b, lb.element_manager(int(i)).get()))
                << i;
    }
}

TEST_F(GameSave, ACreatedLevelRestoresIntoAFreshGameAsItWasSaved) {
    auto first = desktop();
    first->create();
    Game& game = first->game();
    ASSERT_TRUE(game.task_list());
    game.task_list()->fill_output_group_0();
    ASSERT_EQ(game.task_list()->output_group(0).size(), 3u);
    game.set_time(41.5f);
    game.set_points(230);
    game.set_lifes(2);
    game.bad_clicks().add(false);
    game.set_level_complete_ability_checked(true);
    const boost::shared_ptr<DynamicObj> chest = game.dyn_obj("chest");
    ASSERT_TRUE(chest);
    game.set_dyn_obj_in_separate_window(chest);
    const std::string bytes = saved(game);

    auto second = desktop();
    ByteStream in(bytes);
    restore(*second, *in);
    Game& back = second->game();
    EXPECT_TRUE(back.running());
    EXPECT_EQ(back.time(), 41.5f);
    EXPECT_EQ(back.points(), 230);
    EXPECT_EQ(back.play_mode(), int(play_mode_by_title));
    EXPECT_NE(index_in(back, back.dyn_obj_in_separate_window().get()), -1);
    expect_same_game(game, back);
    // Every object is bound and has its renderer, and so are the task list and its managers.
    std::vector<Obj*> objs;
    for (const Game::ObjPtr& obj : back.objs()) {
        EXPECT_EQ(obj->game(), &back);
        objs.push_back(obj.get());
    }
    EXPECT_EQ(second->renderers, objs);
    EXPECT_EQ(back.task_list()->game(), &back);
    for (std::uint32_t i : back.task_list()->output_group(0))
        EXPECT_NE(index_in(back, back.task_list()->element_manager(int(i)).get()), -1) << i;
    // No mission was asked for, nothing generated; only packet 2 announces the objects.
    EXPECT_EQ(second->count(GamePacketType::level_objs_created), 1);
    EXPECT_EQ(second->count(GamePacketType::level_objs_created_persons), 0);
    EXPECT_EQ(second->count(GamePacketType::task_list_installed), 0);
    // Saved again, the restored game restores as the same game again.
    auto third = desktop();
    ByteStream again(saved(back));
    restore(*third, *again);
    expect_same_game(game, third->game());
}

TEST_F(GameSave, AnObjectScheduledForRemovalIsNotSaved) {
    auto first = desktop();
    first->create();
    Game& game = first->game();
    Game::ObjPtr gone;
    for (const Game::ObjPtr& obj : game.objs())
        if (boost::dynamic_pointer_cast<StaticObj>(obj))
            gone = obj;
    ASSERT_TRUE(gone);
    game.remove_obj(gone.get());
    const std::string bytes = saved(game);
    EXPECT_EQ(game.obj_sp(gone.get()), nullptr);
    Game back(*manager);
    ByteStream in(bytes);
    back.load(*in, false);
    EXPECT_EQ(classes(back), classes(game));
    EXPECT_FALSE(back.running()); // loading alone never starts a game
    for (const Game::ObjPtr& obj : back.objs())
        EXPECT_EQ(obj->game(), nullptr); // read without binding: only to be inspected
}

// What a test body holds: two objects and two managers, a window, a plane, a task list, the
// separate-window object, play parameters and one finished element.
struct BodyParts {
    BodyParts() {
        chest->set_id("chest");
        book->set_parent(chest, ObjPlacements(2));
        const auto element = boost::make_shared<TaskElementObjByTitle>();
        element->title_key = "objects/book";
        managers = {create_task_element_manager(element), create_task_element_manager(element)};
        objs = {chest, book, managers[0], managers[1]};
        auto stats = boost::make_shared<TaskElementStatsBase>();
        stats->m_progress = 1;
        finished.emplace_back(element, stats);
        planes.push_back(Refs<Plane>(new Plane({-512, 0}, {2048, 768})));
        params.play_mode = play_mode_by_image;
    }

    boost::shared_ptr<DynamicObj> chest = boost::make_shared<DynamicObj>();
    boost::shared_ptr<StaticObj> book = boost::make_shared<StaticObj>();
    std::vector<TaskElementManagerPtr> managers;
    Game::Objs objs;
    std::vector<LevelWindow> windows{{0, 0, 1024, 768}};
    Planes planes;
    boost::shared_ptr<TaskList> list = boost::make_shared<TasksListImages>();
    std::int32_t play_mode = play_mode_by_image;
    PlayParams params;
    TaskElementsProgress finished;
};

// A body of version v, row by row as that version has them.
std::string old_body(int v, const BodyParts& p) {
    MemoryStreams streams;
    io::OStream& out = *streams.out;
    io::write_pod1(out, std::uint8_t(v));
    io::write_pod1(out, true);
    io::write_pod4(out, 12.5f);
    io::write_pod4(out, 3.0f);
    if (v <= 2)
        io::write_pod1(out, std::uint8_t(0x5a));
    io::write_pod4(out, std::int32_t(4));
    io::write_pod4(out, std::int32_t(250));
    io::write_shared(out, boost::make_shared<Mission>());
    io::write_vector(out, p.objs);
    io::write_pod1(out, std::uint8_t(0));
    write_windows(out, p.windows);
    write_planes(out, p.planes);
    io::write_pod4(out, std::int32_t(0));
    io::write_pod1(out, std::uint8_t(0));
    io::write_shared(out, p.list);
    if (v >= 1)
        io::write_pod4(out, p.play_mode);
    if (v <= 4) {
        io::write_pod1(out, std::uint8_t(1));
        io::write_shared(out, boost::weak_ptr<MaterialObj>(p.book));
    }
    io::write_pod1(out, std::uint8_t(0)); // the bad-click meter
    io::write_pod4(out, 1.5f);
    if (v >= 4)
        out.write_string("dyn_obj_in_separate_window_change");
    else
        io::write_pod4(out, std::int32_t(11));
    io::write_shared(out, boost::weak_ptr<DynamicObj>(p.chest));
    io::write_pod4(out, 0.25f);
    io::write_pod4(out, std::int32_t(2));
    p.params.write(out);
    if (v >= 2)
        io::write_pod1(out, true);
    if (v >= 5) {
        io::write_shared(out, boost::shared_ptr<ModeSearchDifferences>());
        io::write_shared(out, boost::shared_ptr<ModeSearchPairs>());
    }
    if (v >= 7) // only the second manager is live
        io::write_vector(out, std::vector<boost::weak_ptr<TaskElementManagerBase>>{p.managers[1]});
    if (v >= 6)
        io::write_vector(out, p.finished);
    return streams.bytes();
}

// A game as a test wires it: its packets on a bus, its catalogue that of the demo level.
struct BusGame {
    explicit BusGame(const ObjsDataManager& manager) : game(manager) {
        wire_game_to_bus(game, sender);
        sender.connect(GamePacketType::level_objs_created,
                       [this](const GameAction&) { ++objs_created; });
    }
    GamePacketSender sender;
    Game game;
    int objs_created = 0;
};

TEST_F(GameSave, EveryOlderVersionReadsWithTheDifferencesOfItsLayout) {
    for (int v = 0; v <= 7; ++v) {
        SCOPED_TRACE(v);
        BodyParts parts;
        BusGame bus(*manager);
        Game& game = bus.game;
        ByteStream in(old_body(v, parts));
        game.load(*in, true);
        EXPECT_EQ(bus.objs_created, 1);
        // The rows every version has.
        EXPECT_EQ(game.time(), 12.5f);
        EXPECT_EQ(game.lifes(), 4);
        EXPECT_EQ(game.points(), 250);
        EXPECT_EQ(game.bad_clicks().level(), 1.5f);
        EXPECT_EQ(game.tip_progress(), 0.25f);
        EXPECT_EQ(game.play_params().play_mode, play_mode_by_image);
        ASSERT_EQ(game.objs().size(), 4u);
        for (const Game::ObjPtr& obj : game.objs())
            EXPECT_EQ(obj->game(), &game);
        const boost::shared_ptr<DynamicObj> chest = game.dyn_obj("chest");
        ASSERT_TRUE(chest);
        EXPECT_EQ(game.dyn_obj_in_separate_window(), chest);
        const auto book = boost::dynamic_pointer_cast<StaticObj>(game.objs()[1]);
        ASSERT_TRUE(book);
        EXPECT_EQ(book->parent().lock(), chest);
        ASSERT_TRUE(game.task_list());
        EXPECT_EQ(game.task_list()->game(), &game);
        EXPECT_EQ(game.play_mode(), int(play_mode_by_image));
        // Versions 0 to 3 name the cursor by its number.
        EXPECT_EQ(game.cursor_type(), "dyn_obj_in_separate_window_change");
        // Versions 0 and 1 lack the completeness flag: the game keeps its own.
        EXPECT_EQ(game.level_complete_ability_checked(), v >= 2);
        EXPECT_FALSE(game.mode_search_pairs());
        EXPECT_FALSE(game.mode_search_differences());
        // Up to version 6 the live managers are every manager of the objects, in list order;
        // up to version 5 no element is finished.
        const TaskElementsProgress progress = game.task_elements_progress();
        const std::size_t finished = v >= 6 ? 1 : 0;
        ASSERT_EQ(progress.size(), finished + (v >= 7 ? 1 : 2));
        if (finished) {
            EXPECT_EQ(progress[0].second->m_progress, 1.0f);
        }
        EXPECT_EQ(progress.back().first,
                  boost::dynamic_pointer_cast<TaskElementManagerBase>(game.objs()[3])
                      ->task_element_data_base());
    }
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(GameSave, OldBodiesMakeTheModeObjectsOfTheirPlayModeAfresh) {
    struct Case {
        int version;
        boost::shared_ptr<TaskList> list;
        std::int32_t play_mode;
        int expected_mode;
        bool pairs;
        bool differences;
    };
    const Case cases[] = {
        // Version 0 has no play mode: the list's type gives it.
        {0, boost::make_shared<TasksListPairs>(), 3, play_mode_search_pairs, true, false},
        {4, boost::make_shared<TasksListPairs>(), 1, play_mode_search_pairs, true, false},
        {4, boost::make_shared<TaskListTitles>(), 2, play_mode_search_differences, false, true},
        {4, boost::make_shared<TasksListImages>(), 3, play_mode_by_image, false, false},
        // From version 5 the body holds the mode objects: none here.
        {5, boost::make_shared<TasksListPairs>(), 1, play_mode_search_pairs, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.play_mode);
        BodyParts parts;
        parts.list = c.list;
        parts.play_mode = c.play_mode;
        BusGame bus(*manager);
        ByteStream in(old_body(c.version, parts));
        bus.game.load(*in, true);
        EXPECT_EQ(bus.game.play_mode(), c.expected_mode);
        EXPECT_EQ(bool(bus.game.mode_search_pairs()), c.pairs);
        EXPECT_EQ(bool(bus.game.mode_search_differences()), c.differences);
    }
}

// The error's text, or "" when nothing was thrown.
std::string load_error(Game& game, io::IStream& in, const std::string& source = std::string()) {
    try {
        game.load(in, true, source);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return std::string();
}

TEST_F(GameSave, ANewerOrDamagedSavedGameIsRefusedAndTheGameStaysAsItWas) {
    auto first = desktop();
    first->create();
    std::string bytes = saved(first->game());

    BusGame bus(*manager);
    Game& game = bus.game;
    const auto own = boost::make_shared<StaticObj>();
    game.add_obj(own);
    game.set_time(3.0f);
    auto unchanged = [&] {
        EXPECT_EQ(bus.objs_created, 0);
        ASSERT_EQ(game.objs().size(), 1u);
        EXPECT_EQ(game.objs()[0], own);
        EXPECT_EQ(game.time(), 3.0f);
        EXPECT_FALSE(game.task_list());
    };

    std::string newer = bytes;
    newer[0] = char(Game::saved_game_version + 1);
    ByteStream newer_in(newer);
    EXPECT_EQ(load_error(game, *newer_in, "autosave.dat"),
              "Saved game \"autosave.dat\" has version 8, newer than this game reads (7)");
    unchanged();

    // Cut anywhere, with the stream throwing or only failing: refused with the cause.
    for (std::size_t size : {std::size_t(0), std::size_t(1), std::size_t(9), bytes.size() / 3,
                             bytes.size() / 2, bytes.size() - 1}) {
        for (int mask : {io::default_exception_mask, 0}) {
            SCOPED_TRACE(std::to_string(size) + " " + std::to_string(mask));
            ByteStream cut(bytes.substr(0, size));
            cut->exceptions(mask);
            const std::string error = load_error(game, *cut, "slot1.sav");
            EXPECT_EQ(error.rfind("Saved game \"slot1.sav\" does not read", 0), 0u) << error;
            unchanged();
        }
    }
    // Without a name of the caller's, an unnamed stream says so.
    ByteStream empty("");
    EXPECT_EQ(load_error(game, *empty).rfind("Saved game (unnamed stream) does not read", 0), 0u);
}

// Restoring a level from a damaged file: the error names the file, the game is left fresh and
// stopped, and the file is still there as it was.
TEST_F(GameSave, ALevelRestoredFromADamagedFileIsNeverPlayedAndTheFileIsKept) {
    auto first = desktop();
    first->create();
    const std::string bytes = saved(first->game());
    const std::string path = dir / "level.sav";
    {
        io::OFStream out(path.c_str());
        out.write_raw(bytes.data(), bytes.size() - 7);
    }
    const std::string on_disk = dir.read("level.sav");

    auto second = desktop();
    std::string error;
    {
        io::IFStream in(path.c_str());
        try {
            restore(*second, in);
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
    }
    EXPECT_EQ(error.rfind("Saved game \"" + path + "\" does not read", 0), 0u) << error;
    Game& game = second->game();
    EXPECT_FALSE(game.running());
    EXPECT_TRUE(game.objs().empty());
    EXPECT_FALSE(game.task_list());
    EXPECT_TRUE(second->renderers.empty());
    EXPECT_EQ(second->count(GamePacketType::level_objs_created), 0);
    EXPECT_EQ(dir.read("level.sav"), on_disk);

    // The whole file restores.
    {
        io::OFStream out(path.c_str());
        out.write_raw(bytes.data(), bytes.size());
    }
    auto third = desktop();
    io::IFStream in(path.c_str());
    restore(*third, in);
    EXPECT_TRUE(third->game().running());
    EXPECT_EQ(classes(third->game()), classes(first->game()));
}

TEST_F(GameSave, ABodyListingAnEmptyObjectIsRefused) {
    BodyParts parts;
    parts.objs.push_back(Game::ObjPtr());
    BusGame bus(*manager);
    ByteStream in(old_body(7, parts));
    EXPECT_EQ(load_error(bus.game, *in, "x"), "Saved game \"x\" lists an empty object");
    EXPECT_TRUE(bus.game.objs().empty());
}

// The seed inputs of the saved-game fuzz target: a created level's save and a body of every
// version. Each restores; with TARVO_SAVED_GAME_SEEDS set they are written into that folder.
TEST_F(GameSave, TheFuzzSeedsRestore) {
    std::vector<std::pair<std::string, std::string>> seeds;
    const std::pair<const char*, const char*> levels[] = {
        {"demo", "by_title"},
        {"demo_pairs", "search_pairs"},
        {"demo_differences", "search_differences"},
        {"demo_images", "by_image"},
        {"demo_keys", "by_keys"}};
    for (const auto& [name, mode] : levels) {
        const std::string level = dir / (std::string("Data/Logic/Levels/") + name);
        PreferPlayMode prefer(mode);
        PlayDesktop d(dir.path(), level);
        d.create();
        if (d.game().task_list())
            d.game().task_list()->fill_output_group_0();
        seeds.emplace_back(std::string("demo_") + mode, saved(d.game()));
    }
    for (int v = 0; v <= 7; ++v)
        seeds.emplace_back("body_v" + std::to_string(v), old_body(v, BodyParts()));
    const char* folder = std::getenv("TARVO_SAVED_GAME_SEEDS");
    for (const auto& seed : seeds) {
        BusGame bus(*manager);
        ByteStream in(seed.second);
        EXPECT_EQ(load_error(bus.game, *in), "") << seed.first;
        if (folder && *folder)
            std::ofstream(std::string(folder) + "/" + seed.first, std::ios::binary)
                .write(seed.second.data(), std::streamsize(seed.second.size()));
    }
}

// A game of each play mode, its mode object made as an old body makes it, saved and read back.
TEST_F(GameSave, ASavedGameOfEveryPlayModeReadsBackEqual) {
    struct Case {
        int mode;
        boost::shared_ptr<TaskList> list;
    };
    const Case cases[] = {
        {play_mode_by_title, boost::make_shared<TaskListTitles>()},
        {play_mode_search_pairs, boost::make_shared<TasksListPairs>()},
        {play_mode_search_differences, boost::make_shared<TasksListDifferences>(4)},
        {play_mode_by_image, boost::make_shared<TasksListImages>()},
        {play_mode_by_keys, boost::make_shared<TasksListGroups>()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        BodyParts parts;
        parts.list = c.list;
        parts.play_mode = c.mode;
        BusGame made(*manager);
        ByteStream in(old_body(4, parts));
        made.game.load(*in, true);
        EXPECT_EQ(bool(made.game.mode_search_pairs()), c.mode == play_mode_search_pairs);
        EXPECT_EQ(bool(made.game.mode_search_differences()),
                  c.mode == play_mode_search_differences);
        const std::string bytes = saved(made.game);
        BusGame back(*manager);
        ByteStream again(bytes);
        back.game.load(*again, true);
        EXPECT_EQ(back.game.play_mode(), c.mode);
        expect_same_game(made.game, back.game);
    }
}

// The play parameters keep their mode as the enumeration: a saved game naming another mode
// does not read (found by the saved-game fuzz target).
TEST(SavedPlayParams, AnUnknownPlayModeDoesNotRead) {
    for (std::int32_t mode : {-1, 5, 128}) {
        SCOPED_TRACE(mode);
        MemoryStreams streams;
        PlayParams().write(*streams.out);
        std::string bytes = streams.bytes();
        bytes.replace(1, 4, le32(mode));
        ByteStream in(bytes);
        in->exceptions(0);
        PlayParams back;
        back.play_mode = play_mode_by_keys;
        back.read(*in);
        EXPECT_TRUE(in->fail());
        EXPECT_EQ(back.play_mode, play_mode_by_keys);
    }
}

// A created level of every play mode, saved and restored into a fresh game, is the same game.
TEST_F(GameSave, ACreatedLevelOfEveryPlayModeRestoresEqual) {
    struct Case {
        const char* level;
        const char* mode;
        int play_mode;
    };
    const Case cases[] = {
        {"demo", "by_title", play_mode_by_title},
        {"demo_pairs", "search_pairs", play_mode_search_pairs},
        {"demo_differences", "search_differences", play_mode_search_differences},
        {"demo_images", "by_image", play_mode_by_image},
        {"demo_keys", "by_keys", play_mode_by_keys},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const std::string level = dir / (std::string("Data/Logic/Levels/") + c.level);
        PreferPlayMode mode(c.mode);
        PlayDesktop made(dir.path(), level);
        made.create();
        Game& game = made.game();
        ASSERT_EQ(game.play_mode(), c.play_mode);
        if (game.task_list())
            game.task_list()->fill_output_group_0();
        game.update(0.1f);
        EXPECT_EQ(bool(game.mode_search_pairs()), c.play_mode == play_mode_search_pairs);
        EXPECT_EQ(bool(game.mode_search_differences()),
                  c.play_mode == play_mode_search_differences);
        PlayDesktop back(dir.path(), level);
        ByteStream in(saved(game));
        restore(back, *in);
        EXPECT_TRUE(back.game().running());
        expect_same_game(game, back.game());
    }
}

// The by-title demo level saved after its first take: the restored game is played on from
// there to the end of the level.
TEST_F(GameSave, TheDemoLevelSavedAfterItsFirstTakeIsFinishedAfterLoading) {
    auto first = desktop();
    first->create();
    PlayOptions one_take;
    bool clicked = false;
    one_take.aim = [&clicked](PlayDesktop& d) {
        if (clicked)
            return std::string();
        const std::string name = aim_at_shown_element(d);
        clicked = !name.empty();
        return name;
    };
    one_take.max_frames = 5;
    const PlayReport before = play_to_end(*first, one_take);
    ASSERT_EQ(before.clicks.size(), 1u) << before.text();
    ASSERT_EQ(first->count(GamePacketType::take_obj), 1);
    Game& game = first->game();
    const std::string taken = before.clicks[0].name;
    const std::size_t left = game.task_list()->num_not_expired_elements();
    EXPECT_EQ(left, 2u);
    const std::string bytes = saved(game);

    auto second = desktop();
    ByteStream in(bytes);
    restore(*second, *in);
    Game& back = second->game();
    EXPECT_EQ(back.task_list()->num_not_expired_elements(), left);
    const PlayReport after = play_to_end(*second);
    ASSERT_TRUE(back.mission());
    EXPECT_EQ(back.mission()->state(), int(Mission::complete)) << after.text();
    EXPECT_EQ(second->count(GamePacketType::mission_complete), 1);
    EXPECT_LT(after.click_time(taken), 0.0f) << after.text(); // taken before the save
    EXPECT_EQ(back.task_list()->num_not_expired_elements(), 0u);
    EXPECT_TRUE(second->unreachable.empty());
    // The game it was saved from still stands where it was.
    EXPECT_EQ(game.mission()->state(), int(Mission::playing));
}

} // namespace
} // namespace tarvo::test
