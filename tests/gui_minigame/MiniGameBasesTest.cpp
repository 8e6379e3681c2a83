// The mini-game bases as every game relies on them, the type table and its rows, the settings
// file read once per run, and the screen data that prepares a game off the main thread.
#include "Gui/minigame/MiniGameBase.h"
#include "Gui/minigame/MiniGameBasicScreenData.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "base/config/ConfigValues.h"
#include "base/xml/XmlValues.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ImagesCache.h"
#include "support/ValueParsers.h"
#include "tests/support/LogFixture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tarvo;
using game::lib::MiniGameBase;
using game::lib::MiniGamePrecomputeDataBase;
using game::lib::MiniGameSettingsBase;

// The smallest concrete game: create passes both arguments straight to take_precomputed_resources,
// the want_ methods forward to the base's cursor setters, and steps counts the calls of on_update,
// so a test can tell an update that ran from one that was skipped.
class BareGame : public MiniGameBase {
public:
    void create(const boost::shared_ptr<MiniGameSettingsBase>& settings,
                const boost::shared_ptr<MiniGamePrecomputeDataBase>& data) override {
        take_precomputed_resources(settings, data);
    }
    void draw(Sexy::Graphics&) override {}
    bool is_complete() const override { return false; }
    void want_cursor(const std::string& id) { set_cursor(id); }
    void want_cursor_type(int type) { set_cursor_type(type); }
    int steps = 0;

protected:
    void on_update(float) override { ++steps; }
};

TEST(MiniGameBaseTest, PausesNestAndAPausedUpdateKeepsTheClockAndTheCursorRequest) {
    BareGame game;
    game.update(0.25f);
    game.want_cursor("hand");
    game.pause();
    game.pause();
    // Two pauses are open and one is taken back here, so one remains and the game still counts as
    // paused.
    game.resume();
    EXPECT_TRUE(game.paused());
    // A paused update adds nothing to the clock, does not reach on_update and leaves the cursor
    // request alone, so the 1.0 passed here shows up nowhere below.
    game.update(1.0f);
    EXPECT_FLOAT_EQ(game.elapsed_time(), 0.25f);
    EXPECT_EQ(game.cursor(), "hand");
    EXPECT_EQ(game.steps, 1);
    game.resume();
    // Only the running updates add up: 0.25 + 0.5 = 0.75, with the paused second left out.
    game.update(0.5f);
    EXPECT_FALSE(game.paused());
    EXPECT_FLOAT_EQ(game.elapsed_time(), 0.75f);
    EXPECT_EQ(game.cursor(), "") << "a running update clears the request";
    EXPECT_EQ(game.steps, 2);
}

TEST(MiniGameBaseTest, EachButtonReleaseClearsOnlyItsOwnFlag) {
    BareGame game;
    // Both buttons go down first, because a release that cleared both flags would go unnoticed
    // with only one of them held.
    game.on_select_press_event();
    game.on_context_press_event();
    EXPECT_TRUE(game.select_down());
    EXPECT_TRUE(game.context_down());
    game.on_select_release_event();
    EXPECT_FALSE(game.select_down());
    EXPECT_TRUE(game.context_down());
    game.on_context_release_event();
    EXPECT_FALSE(game.context_down());
}

TEST(MiniGameBaseTest, LessonPathsAndCursorTypesAreTakenAsGiven) {
    BareGame game;
    // The lesson name is appended to menu/tutor/ with its case and underscores unchanged.
    EXPECT_EQ(game.tutor_lesson_path("Gears"), "menu/tutor/Gears");
    EXPECT_EQ(game.tutor_lesson_path("pipe_move"), "menu/tutor/pipe_move");
    game.want_cursor_type(1);
    EXPECT_EQ(game.cursor(), "hand");
    // Type -1 takes back the hand that type 1 requested, leaving the empty cursor name.
    game.want_cursor_type(-1);
    EXPECT_EQ(game.cursor(), "");
}

TEST(MiniGameBaseTest, TheCreateStepTakesThePrecomputedResourcesOnlyWhenThereAreSome) {
    BareGame game;
    const auto image = boost::make_shared<Sexy::MemoryImage>();
    image->m_file_path = "pieces/one";
    game.cache().add_image(image);
    // The data pointer is empty, so the create step must neither fail on it nor drop the image the
    // game's cache already holds.
    game.create(boost::make_shared<MiniGameSettingsBase>(), {});
    EXPECT_EQ(game.cache().images_num(), 1u);
    EXPECT_TRUE(game.cache().has_image("pieces/one"));

    const auto data = boost::make_shared<MiniGamePrecomputeDataBase>();
    const auto piece = boost::make_shared<Sexy::MemoryImage>();
    piece->m_file_path = "pieces/two";
    data->cache().add_image(piece);
    // The images of the data join those already cached instead of replacing them, so the count
    // goes from 1 to 2.
    game.create(boost::make_shared<MiniGameSettingsBase>(), data);
    EXPECT_EQ(game.cache().images_num(), 2u);
    EXPECT_TRUE(game.cache().has_image("pieces/two"));
}

TEST(MiniGameBaseTest, SettingsReportOnlyThroughCallbacksThatAreSet) {
    MiniGameSettingsBase settings;
    EXPECT_EQ(settings.cursor_position(), math::Point2<int>(0, 0));
    // With no callbacks set, the cursor position falls back to (0, 0) and these reports are
    // dropped. They are not kept for later either: the counts at the end are 1 and 2, from the
    // calls made after set_callbacks.
    settings.report_player_action();
    settings.report_milestone();
    int actions = 0, milestones = 0;
    settings.set_callbacks([] { return math::Point2<int>(7, 9); }, [&] { ++actions; },
                           [&] { ++milestones; });
    settings.report_player_action();
    settings.report_milestone();
    settings.report_milestone();
    EXPECT_EQ(settings.cursor_position(), math::Point2<int>(7, 9));
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(milestones, 2);
}

// The rows are set through free functions and outlive a test, so they are cleared after each one.
// Otherwise a row set by one test would make a type look built in the next.
class MiniGameTypeTableTest : public test::LogFixture {
protected:
    void TearDown() override {
        game::gui::clear_mini_game_rows();
        LogFixture::TearDown();
    }
};

TEST_F(MiniGameTypeTableTest, NamesGiveTheirNumbersAndAnUnknownNameGivesFifteen) {
    start_logging("[!] =*\n[*] e=* w=* i=*\n");
    EXPECT_EQ(game::lib::mini_game_type_from_str("gears"), 0);
    EXPECT_EQ(game::lib::mini_game_type_from_str("painter"), game::lib::mini_game_painter);
    EXPECT_EQ(game::lib::mini_game_type_from_str("restore_places"), 14);
    // Names are matched with their case: "Gears" is not "gears", so it gives 15, the number after
    // the last valid type 14, and leaves one line in the log.
    EXPECT_EQ(game::lib::mini_game_type_from_str("Gears"), 15);
    EXPECT_EQ(log_count("Not exists enum string = Gears"), 1u);
    EXPECT_EQ(game::lib::mini_game_type_name(13), "puzzle_rotation");
    EXPECT_EQ(game::lib::mini_game_type_name(15), "");
}

TEST_F(MiniGameTypeTableTest, ATypeOutsideTheTableOrWithoutItsGameIsRefusedByName) {
    // Turns the outcome of a row lookup into text: the message of the runtime_error, or "built"
    // when nothing was thrown. An exception of another type passes through and fails the test.
    const auto refusal = [](int type) {
        try {
            game::gui::built_mini_game_row(type);
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("built");
    };
    EXPECT_NE(refusal(15).find("Incorrect mini-game type 15"), std::string::npos) << refusal(15);
    EXPECT_NE(refusal(-1).find("Incorrect mini-game type"), std::string::npos);
    // Type 13 lies inside the table but has no row yet, so the message gives its name, while 15
    // and -1 have no name and are refused as incorrect numbers.
    EXPECT_NE(refusal(13).find("puzzle_rotation"), std::string::npos) << refusal(13);
    game::gui::MiniGameRow row;
    row.make_game = [] { return boost::make_shared<BareGame>(); };
    row.make_settings = [] { return boost::make_shared<MiniGameSettingsBase>(); };
    // A row with just a game maker and a settings maker is enough for the type to count as built,
    // and the same lookup now succeeds.
    game::gui::set_mini_game_row(13, row);
    EXPECT_EQ(refusal(13), "built");
}

TEST_F(MiniGameTypeTableTest, OnlyThreeTypesMakePrecomputedData) {
    game::gui::MiniGameRow row;
    row.make_settings = [] { return boost::make_shared<MiniGameSettingsBase>(); };
    // One row with a data maker goes under all fifteen types, so a different result below can come
    // only from the type number itself: 2, 8 and 14 make data, the others return an empty pointer
    // although their row could make them.
    row.make_precompute_data = [] { return boost::make_shared<MiniGamePrecomputeDataBase>(); };
    for (int type = 0; type < 15; ++type)
        game::gui::set_mini_game_row(type, row);
    for (int type = 0; type < 15; ++type) {
        const bool expected = type == 2 || type == 8 || type == 14;
        EXPECT_EQ(bool(game::gui::create_mini_game_precompute_data(type)), expected) << type;
        EXPECT_TRUE(game::gui::create_mini_game_settings(type)) << type;
    }
    // Asking for settings of a type outside the table gives an empty pointer, where
    // built_mini_game_row throws for the same number.
    EXPECT_FALSE(game::gui::create_mini_game_settings(15));
}

// The default board of 3 lets a test recognise settings that were freshly made instead of handed
// in.
class OwnSettings : public MiniGameSettingsBase {
public:
    int board = 3;
};
class OtherSettings : public MiniGameSettingsBase {};

// Records the settings that get through the class check to create_game, and counts the resets
// separately, since a reset also happens when create_game is not reached.
class TypedGame : public game::lib::MiniGameWith<OwnSettings> {
public:
    explicit TypedGame(game::lib::OnWrongSettings on_wrong = game::lib::OnWrongSettings::stay_empty)
        : MiniGameWith("own settings", on_wrong) {}
    void create_game(const boost::shared_ptr<OwnSettings>& settings,
                     const boost::shared_ptr<MiniGamePrecomputeDataBase>&) override {
        made.push_back(settings);
    }
    void draw(Sexy::Graphics&) override {}
    bool is_complete() const override { return false; }
    std::vector<boost::shared_ptr<OwnSettings>> made;
    int resets = 0;

protected:
    void reset() override { ++resets; }
};

// Keeps the board of each settings object that passed the class check in compute.
class TypedData : public game::lib::MiniGamePrecomputeDataWith<OwnSettings> {
public:
    std::vector<int> boards;

protected:
    void compute_with(const OwnSettings& settings) override { boards.push_back(settings.board); }
};

TEST_F(MiniGameTypeTableTest, AGameMeetsItsOwnSettingsClassAndSettingsOfAnotherAreReported) {
    start_logging("[!] =*\n[*] e=* w=* i=*\n");
    TypedGame game;
    const auto own = boost::make_shared<OwnSettings>();
    game.create(own, {});
    game.create(boost::make_shared<OtherSettings>(), {});
    // The second create got OtherSettings, so create_game was not called for it. The two resets
    // below show that the game is reset before a refusal as well, and does not keep its previous
    // round.
    ASSERT_EQ(game.made.size(), 1u) << "settings of another class leave the game empty";
    EXPECT_EQ(game.made[0], own);
    EXPECT_EQ(game.resets, 2);
    EXPECT_EQ(log_count("EXPECT: own settings"), 1u);

    // With play_defaults the wrong settings are still reported, which brings the count to 2, but
    // the game is then created with new OwnSettings, recognisable by board 3.
    TypedGame defaults(game::lib::OnWrongSettings::play_defaults);
    defaults.create(boost::make_shared<OtherSettings>(), {});
    ASSERT_EQ(defaults.made.size(), 1u);
    EXPECT_EQ(defaults.made[0]->board, 3);
    EXPECT_EQ(log_count("EXPECT: own settings"), 2u);

    TypedData data;
    OwnSettings five;
    five.board = 5;
    OtherSettings other;
    data.compute(&five);
    // Data have no fallback to defaults: settings of another class are logged and compute_with is
    // not called, so 5 stays the only board.
    data.compute(&other);
    EXPECT_EQ(data.boards, std::vector<int>{5});
    EXPECT_EQ(log_count("EXPECT: settings"), 1u);
}

TEST_F(MiniGameTypeTableTest, ATypedRowMakesItsClassesAndMeetsOnlyThemInItsCallbacks) {
    game::gui::MiniGameRowOf<TypedGame> typed;
    std::vector<int> keys;
    typed.on_developer_key = [&keys](TypedGame&, int key) { keys.push_back(key); };
    // row() wraps the typed callbacks into ones that take the base class. A callback not set in
    // the typed row has to stay empty here, since callers test for its presence.
    const game::gui::MiniGameRow row = typed.row();
    EXPECT_TRUE(boost::dynamic_pointer_cast<TypedGame>(row.make_game()));
    EXPECT_TRUE(boost::dynamic_pointer_cast<OwnSettings>(row.make_settings()));
    // The screen shows its test button only for a row with a test callback.
    EXPECT_FALSE(row.wire_settings || row.after_create || row.test_switched ||
                 row.make_precompute_data);
    TypedGame game;
    BareGame bare;
    row.on_developer_key(game, 2);
    // BareGame is not a TypedGame, so the wrapper drops key 5 instead of passing on a reference of
    // the wrong class.
    row.on_developer_key(bare, 5);
    EXPECT_EQ(keys, std::vector<int>{2});
}

class MiniGamesSettingsFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The configuration is shared by the whole run, so the levels folder is put back for the
        // tests that follow.
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
    }
    test::TempFolder dir;
};

TEST_F(MiniGamesSettingsFileTest, TheFileLiesInTheLevelsFolderAsItIsConfigured) {
    popcap::app_config_values().set("levels/@dir", std::string("content/levels"));
    EXPECT_EQ(game::gui::mini_games_xml_path(), "content/levels/mini_games.xml");
    popcap::app_config_values().set("levels/@dir", std::string("content/levels/"));
    // Folder and file name are joined with a slash as they are: a folder that already ends in one
    // gives a double slash.
    EXPECT_EQ(game::gui::mini_games_xml_path(), "content/levels//mini_games.xml");
}

TEST_F(MiniGamesSettingsFileTest, TheScreenSkinComesFromTheIdsKeyWhenItExists) {
    dir.write("mini_games.xml", "<mini_games><demo><plain/><empty screen_skin_name=\"\"/>"
                                "<own screen_skin_name=\"RotationScreen\"/></demo></mini_games>");
    const popcap::XmlValues values(dir / "mini_games.xml");
    ASSERT_TRUE(values.loaded());
    EXPECT_EQ(game::gui::mini_game_screen_skin_path(values, "demo/plain"), "menu/MiniGameScreen");
    EXPECT_EQ(game::gui::mini_game_screen_skin_path(values, "demo/none"), "menu/MiniGameScreen");
    // An attribute that exists but is empty counts as given, so the path ends after "menu/". The
    // default MiniGameScreen is used only when the key is missing, as for "plain" and for the
    // unknown id "none".
    EXPECT_EQ(game::gui::mini_game_screen_skin_path(values, "demo/empty"), "menu/");
    EXPECT_EQ(game::gui::mini_game_screen_skin_path(values, "demo/own"), "menu/RotationScreen");
}

TEST_F(MiniGamesSettingsFileTest, TwoThreadsAskingAtOnceLoadTheFileOnce) {
    dir.write("mini_games.xml", "<mini_games><demo><a size=\"3\"/></demo></mini_games>");
    std::atomic<int> path_asked{0};
    game::gui::MiniGamesSettingsFile file([&] {
        ++path_asked;
        // The second thread arrives while the first is loading.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return dir / "mini_games.xml";
    });
    // Each thread writes its own element and both are read only after the joins, so the array
    // needs no lock.
    const popcap::XmlValues* seen[2] = {};
    std::thread a([&] { seen[0] = &file.tree(); });
    std::thread b([&] { seen[1] = &file.tree(); });
    a.join();
    b.join();
    EXPECT_EQ(path_asked.load(), 1);
    EXPECT_EQ(file.loads(), 1);
    // Both callers get the address of the same tree, so neither received a copy or a half-loaded
    // one of its own.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->get_string("demo/a/@size"), "3");
}

TEST_F(MiniGamesSettingsFileTest, AnUnreadableFileLeavesTheMapEmptyForTheRun) {
    game::gui::MiniGamesSettingsFile file([this] { return dir / "mini_games.xml"; });
    // The file does not exist yet. This failed attempt counts as the one load, so writing the file
    // afterwards changes nothing for this object.
    EXPECT_TRUE(file.tree().values().empty());
    dir.write("mini_games.xml", "<mini_games><demo><a size=\"3\"/></demo></mini_games>");
    EXPECT_TRUE(file.tree().values().empty()) << "not tried again";
    EXPECT_EQ(file.loads(), 1);
}

// Settings that keep what they read, and data that record what they were computed from and on
// which thread.
class RecordingSettings : public MiniGameSettingsBase {
public:
    void load(const popcap::XmlValues& values, const std::string& path) override {
        MiniGameSettingsBase::load(values, path);
        // The size is read below the id that load was given, so a wrong id would show up as a
        // wrong or missing size in the data computed from it.
        size = values.get_string(path + "/@size");
    }
    std::string size;
};

class RecordingData : public MiniGamePrecomputeDataBase {
public:
    void compute(MiniGameSettingsBase* settings) override {
        MiniGamePrecomputeDataBase::compute(settings);
        auto* own = dynamic_cast<RecordingSettings*>(settings);
        // "none" marks settings that are null or of another class, keeping that case apart from a
        // size that was read.
        size = own ? own->size : "none";
        thread = std::this_thread::get_id();
    }
    std::string size;
    std::thread::id thread;
};

class MiniGameBasicScreenDataTest : public MiniGamesSettingsFileTest {
protected:
    void SetUp() override {
        dir.write("mini_games.xml",
                  "<mini_games><demo><jigsaw size=\"4\" screen_skin_name=\"JigsawScreen\"/>"
                  "<gears size=\"2\"/></demo></mini_games>");
        file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [this] { return dir / "mini_games.xml"; });
        // Only a raw pointer is handed over and the fixture keeps the ownership, so TearDown must
        // set it to null before the file is destroyed with the fixture.
        game::gui::set_mini_games_settings_file(file.get());
        game::gui::MiniGameRow row;
        row.make_settings = [] { return boost::make_shared<RecordingSettings>(); };
        row.make_precompute_data = [] { return boost::make_shared<RecordingData>(); };
        // Both types get the same row including its data maker. That gears ends up without data is
        // therefore decided by the type, not by a missing maker.
        game::gui::set_mini_game_row(game::lib::mini_game_puzzle, row);
        game::gui::set_mini_game_row(game::lib::mini_game_gears, row);
    }
    void TearDown() override {
        game::gui::set_mini_games_settings_file(nullptr);
        game::gui::clear_mini_game_rows();
        MiniGamesSettingsFileTest::TearDown();
    }
    std::unique_ptr<game::gui::MiniGamesSettingsFile> file;
};

TEST_F(MiniGameBasicScreenDataTest, AWorkerPreparesPrecomputedDataOnlyForTheTypesThatHaveThem) {
    game::gui::MiniGameBasicScreenData jigsaw(nullptr, game::lib::mini_game_puzzle, "demo/jigsaw");
    game::gui::MiniGameBasicScreenData gears(nullptr, game::lib::mini_game_gears, "demo/gears");
    EXPECT_EQ(jigsaw.kind(), game::gui::ScreenDataBasic::kind_mini_game);
    // The skin path is already known here, before load has run on the worker.
    EXPECT_EQ(jigsaw.skin_path(), "menu/JigsawScreen");
    EXPECT_EQ(gears.skin_path(), "menu/MiniGameScreen");
    std::thread worker([&] {
        jigsaw.load();
        gears.load();
    });
    // The id is taken before the join, because a joined std::thread no longer reports the id of
    // the thread it ran.
    const std::thread::id worker_id = worker.get_id();
    worker.join();
    const auto* data = dynamic_cast<const RecordingData*>(jigsaw.precompute_data().get());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->size, "4") << "computed from settings loaded under the id";
    EXPECT_EQ(data->thread, worker_id);
    EXPECT_FALSE(gears.precompute_data());
    // Two screen data took their skins and settings from the file, and it was still read once.
    EXPECT_EQ(file->loads(), 1);
}

TEST_F(MiniGameBasicScreenDataTest, DataAreEqualOnlyForTheSameTypeAndId) {
    using Data = game::gui::MiniGameBasicScreenData;
    const Data a(nullptr, 2, "demo/jigsaw");
    EXPECT_TRUE(a.equals(Data(nullptr, 2, "demo/jigsaw")));
    EXPECT_FALSE(a.equals(Data(nullptr, 2, "demo/gears")));
    // The id matches and only the type differs, the reverse of the case above, so each part is
    // shown to count by itself.
    EXPECT_FALSE(a.equals(Data(nullptr, 8, "demo/jigsaw")));
    EXPECT_EQ(a.describe(), "MiniGameBasicScreenData(puzzle, demo/jigsaw)");
}

} // namespace
