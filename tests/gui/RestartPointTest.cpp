// Restart points over a real session, profiles file and results file: what a restore puts
// back and what it leaves, and a save or restore refused at any file call or killed at any of
// them, after which the next start finds the state of before or of after, never a mixture.
#include "Gui/game/saves/RestartPoint.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/PlayResults.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "base/config/ConfigValues.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"
#include "tests/support/FileFaults.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace tarvo::test {
namespace {

namespace fs = std::filesystem;
using game::core::CampaignPlayer;
using game::core::Profile;
using game::core::ProfilesManager;
using game::core::SingleSession;
using game::gui::RestartRestore;

const char* const campaign_xml =
    "<campaign type=\"graph\" num_fouls_for_level=\"3\">"
    "<chapter0 background=\"forest\" start_level_auto=\"0\">"
    "<level0 level_button_id=\"b0\"><action0 type=\"game\" fname=\"demo.xml\"/></level0>"
    "<level1 level_button_id=\"b1\"><action0 type=\"game\" fname=\"demo_keys.xml\"/></level1>"
    "<level2 level_button_id=\"b2\"><action0 type=\"game\" fname=\"demo_pictures.xml\"/></level2>"
    "</chapter0></campaign>";

const game::core::LevelId level_id("0;1");

class RestartPoint : public SpotSkin {
protected:
    void SetUp() override {
        reset_app_data_folder_for_tests();
        SetAppDataSubFolder("\\Maker\\Product\\Pub\\");
        popcap::app_config_values().set("levels/@dir", levels.path());
        levels.write("campaign.xml", campaign_xml);
        game::core::testing_reset_campaign_xml();
        levels.write("run.log.ini", "[!] =*\n[*] e=* w=*\n");
        testing_reset_log(levels / "run.log", levels / "run.log");
        testing_reset_log(levels / "run.log.ini", levels / "run.log");
        make_skins("<ui/>");
        saves = fs::path(os::resolve_path(GetAppDataFolder() + "saves")).string();
        open();
        profiles->add(boost::make_shared<Profile>("ann"));
        session->set_current_profile(profiles->find("ann"));
        dir = os::resolve_path(session->player_dir());
        point = dir + "/restart_for_0;1";
    }
    void TearDown() override {
        session.reset();
        profiles.reset();
        SpotSkin::TearDown();
        testing_reset_log("", "");
        game::core::testing_reset_campaign_xml();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::user_config_values().set("profiles/@last_logged", std::string());
        reset_app_data_folder_for_tests();
    }
    std::string log_text() const { return levels.read("run.log"); }

    // The session of a new start, over what the disk holds now.
    void open() {
        session.reset();
        // What the run before held in memory is gone with it: nothing of it reaches the disk.
        if (profiles)
            profiles->set_path(kept / "discarded.dat");
        profiles = std::make_unique<ProfilesManager>();
        profiles->set_path(GetAppDataFolder() + "saves\\profiles.dat");
        profiles->load();
        session = std::make_unique<SingleSession>(*profiles);
        session->game_packet_sender().send_packet(
            game::logic::GameAction(game::logic::GamePacketType::skin_loaded));
        if (const auto ann = profiles->find("ann"))
            session->set_current_profile(ann);
    }
    CampaignPlayer& player() { return *session->current_player(); }
    game::core::CampaignProgressBase& progress() { return *player().progress(); }

    void write(const std::string& path, const std::string& bytes) {
        fs::create_directories(fs::path(path).parent_path());
        ASSERT_TRUE(os::write_file_safely(path, bytes.data(), bytes.size()));
    }
    void add_result(const char* name, const char* level, std::int32_t score) {
        session->results_manager().add_level_result(
            boost::make_shared<game::core::ScoreLevelResult>(BasicStrDup<char>(name),
                                                             BasicStrDup<char>(level), score));
    }
    // The player's state when the level "0;1" begins: saved games of two other levels, money
    // earned and an object taken in another level, and a result.
    void begin_level() {
        write(dir + "/level_0;0", "saved game of 0;0");
        write(dir + "/level_1;1", "saved game of 1;1");
        progress().set_level_curr(BasicStrDup<char>("0;0"));
        progress().inc_score(40, 0);
        progress().add_taken_obj(0, {BasicStrDup<char>("chest"), {}});
        add_result("ann", "0;0", 500);
        progress().set_level_curr(level_id);
        ASSERT_TRUE(profiles->save());
    }
    // In the level: money earned, an object taken, its saved game and blot left, a result
    // added and a lesson taught.
    void play_level() {
        progress().set_level_curr(level_id);
        progress().inc_score(25, 0);
        progress().add_taken_obj(0, {BasicStrDup<char>("key"), {}});
        write(dir + "/level_0;1", "saved game of 0;1");
        write(dir + "/level_0;1_foul_blot.png", "blot of 0;1");
        add_result("ann", "0;1", 700);
        player().mark_lesson_taught(3);
        ASSERT_TRUE(profiles->save());
    }
    // Meanwhile, from the map: another level finished with money earned, another level's
    // saved game changed and one gone; another player's results, one of them of this level.
    void win_elsewhere() {
        progress().set_level_curr(BasicStrDup<char>("0;2"));
        progress().inc_score(30, 0);
        progress().level_info(BasicStrDup<char>("0;2")).complete = true;
        write(dir + "/level_0;0", "saved game of 0;0, later");
        fs::remove(dir + "/level_1;1");
        add_result("ann", "0;2", 800);
        add_result("bob", "0;1", 900);
        add_result("bob", "0;0", 600);
        progress().set_level_curr(level_id);
        ASSERT_TRUE(profiles->save());
    }

    // The player's files, money, the level records, the objects taken in the current level
    // and the results, as one text.
    std::string state() {
        std::ostringstream out;
        for (const std::string& name : names_in(dir))
            if (!fs::is_directory(dir + "/" + name))
                out << name << "=" << dir_read(name) << ";";
        out << " money " << progress().score(game::logic::score_kind_money) << " total "
            << progress().score(game::logic::score_kind_total) << " score "
            << progress().level_score(level_id) << " 0;2 complete "
            << progress().level_info(BasicStrDup<char>("0;2")).complete << " taken "
            << progress().taken_objs(0).size() << " results";
        for (const auto& [level, rows] : session->results_manager().level_results())
            for (const auto& row : rows)
                out << " " << row->player_name().c_str() << "@" << level.c_str();
        return out.str();
    }
    std::string dir_read(const std::string& name) { return read_file(dir + "/" + name); }
    static std::string read_file(const std::string& path) {
        std::string bytes;
        os::read_whole_file(os::resolve_path(path), &bytes);
        return bytes;
    }
    // The whole of the saves folder, copied aside and back.
    // The worker may still be committing into the folder a copy walks.
    void keep_saves(const std::string& as) {
        os::wait_for_background_work();
        fs::remove_all(as);
        fs::copy(saves, as, fs::copy_options::recursive);
    }
    void bring_back_saves(const std::string& from) {
        session.reset();
        profiles->set_path(kept / "discarded.dat");
        os::wait_for_background_work();
        fs::remove_all(saves);
        fs::copy(from, saves, fs::copy_options::recursive);
        os::clear_path_cache();
        open();
    }

    // Runs the flow from the saves kept aside once with each file call it makes refused, then
    // once killed at each; check(when) follows every run.
    void refuse_and_kill_each_call(const std::function<bool()>& flow,
                                   const std::function<void(const std::string&)>& check) {
        const std::size_t refusals = refuse_each_call(
            [&] { bring_back_saves(kept / "saves"); }, flow,
            [&](std::size_t nth, bool) { check("refused " + std::to_string(nth)); }, true);
        EXPECT_GE(refusals, 10u);
        int kills = 0;
        for (;; ++kills) {
            bring_back_saves(kept / "saves");
            if (!killed_at(
                    kills + 1, [&] { flow(); }, true))
                break;
            check("killed " + std::to_string(kills + 1));
        }
        EXPECT_GE(kills, 10);
        kill_at_random_moments([&] { bring_back_saves(kept / "saves"); }, [&] { flow(); }, check);
    }

    TempHome home{"home", "tarvo-restart"};
    TempFolder levels;
    TempFolder kept;
    std::string saves;
    std::unique_ptr<ProfilesManager> profiles;
    std::unique_ptr<SingleSession> session;
    std::string dir;
    std::string point;
};

TEST_F(RestartPoint, ARestorePutsBackOnlyTheLevelAndKeepsWhatWasWonElsewhere) {
    begin_level();
    const std::string at_start = state();
    ASSERT_NE(at_start.find(" money 40 "), std::string::npos) << at_start;
    ASSERT_TRUE(game::gui::save_restart_point(*session, level_id));
    EXPECT_EQ(names_in(point), (std::vector<std::string>{"level_0;0", "level_1;1", "owner",
                                                         "player_data.dat", "results"}));
    play_level();
    win_elsewhere();

    EXPECT_EQ(game::gui::restore_restart_point(*session, level_id), RestartRestore::restored);
    const std::string restored =
        "level_0;0=saved game of 0;0, later;owner=ann; money 70 total 70 score 0 0;2 complete 1 "
        "taken 1"
        " results ann@0;0 bob@0;0 bob@0;1 ann@0;2";
    EXPECT_EQ(state(), restored);
    EXPECT_TRUE(player().lesson_taught(3));
    EXPECT_FALSE(fs::exists(point));
    // The restored player is the one the profiles file holds, and the results the file's.
    open();
    EXPECT_EQ(state(), restored);
    EXPECT_TRUE(player().lesson_taught(3));
    // Consumed: a second restart only reloads the level.
    EXPECT_EQ(game::gui::restore_restart_point(*session, level_id), RestartRestore::nothing);
}

TEST_F(RestartPoint, AFolderWithoutItsPlayerOrWithOneThatDoesNotReadRestoresNothing) {
    begin_level();
    ASSERT_TRUE(game::gui::save_restart_point(*session, level_id));
    play_level();
    const std::string played = state();
    const std::string kept_player = read_file(point + "/player_data.dat");

    write(point + "/player_data.dat", kept_player.substr(0, kept_player.size() / 2));
    EXPECT_EQ(game::gui::restore_restart_point(*session, level_id), RestartRestore::failed);
    EXPECT_EQ(state(), played);
    EXPECT_NE(log_text().find("player_data.dat does not read"), std::string::npos) << log_text();

    fs::remove(point + "/player_data.dat");
    EXPECT_EQ(game::gui::restore_restart_point(*session, level_id), RestartRestore::nothing);
    EXPECT_EQ(state(), played);
}

TEST_F(RestartPoint, AKeptPlayerDamagedAnywhereIsRefusedOrPutsBackOnlyTheLevel) {
    begin_level();
    ASSERT_TRUE(game::gui::save_restart_point(*session, level_id));
    play_level();
    const std::string played = state();
    keep_saves(kept / "saves");
    const std::string kept_player = read_file(point + "/player_data.dat");
    // A list count's marker -2 and the largest count, over every place of the body.
    const std::string marker("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\x7F", 8);
    int refused = 0;
    for (std::size_t at = 0; at + marker.size() <= kept_player.size(); ++at) {
        bring_back_saves(kept / "saves");
        write(point + "/player_data.dat", std::string(kept_player).replace(at, 8, marker));
        const RestartRestore restore = game::gui::restore_restart_point(*session, level_id);
        ASSERT_NE(restore, RestartRestore::nothing) << at;
        if (restore == RestartRestore::failed) {
            ++refused;
            EXPECT_EQ(state(), played) << at;
            continue;
        }
        // Read whole, it can only have changed what the level holds.
        ASSERT_TRUE(player().progress()) << at;
        EXPECT_EQ(dir_read("level_0;0"), "saved game of 0;0") << at;
        EXPECT_TRUE(player().lesson_taught(3)) << at;
    }
    EXPECT_GT(refused, 0);
    EXPECT_NE(log_text().find("player_data.dat does not read"), std::string::npos);
}

TEST_F(RestartPoint, APlayerIdThatIsNotItsSaveFoldersIsDamageAndTheSavesStayTheirs) {
    begin_level();
    ASSERT_TRUE(game::gui::save_restart_point(*session, level_id));
    const std::string id = player().stored_player_id();
    ASSERT_TRUE(profiles->save());
    const std::string file = os::resolve_path(GetAppDataFolder() + "saves\\profiles.dat");
    std::string bytes = read_file(file);
    const std::size_t at = bytes.find(id);
    ASSERT_NE(at, std::string::npos);
    bytes[at] = id[0] == 'A' ? 'B' : 'A';

    // The file changed: its backup is read in its place.
    write(file, bytes);
    open();
    EXPECT_EQ(player().stored_player_id(), id);
    EXPECT_NE(log_text().find("\"ann\" is not that of its save folder " + dir), std::string::npos)
        << log_text();
    // The backup too: the player is bound again to the folder that names it.
    write(file, bytes);
    write(file + ".bak", bytes);
    open();
    EXPECT_EQ(player().stored_player_id(), id);
    EXPECT_NE(log_text().find("bound again to its save folder " + dir), std::string::npos);
    EXPECT_EQ(dir_read("level_0;0"), "saved game of 0;0");
}

TEST_F(RestartPoint, ALevelIdThatLeavesThePlayerFolderIsRefused) {
    begin_level();
    const std::string before = state();
    for (const char* id : {"0;1/../../x", "..", "0;1;2;3"}) {
        EXPECT_FALSE(game::gui::save_restart_point(*session, game::core::LevelId(id))) << id;
        EXPECT_EQ(game::gui::restore_restart_point(*session, game::core::LevelId(id)),
                  RestartRestore::failed)
            << id;
    }
    EXPECT_EQ(state(), before);
    EXPECT_EQ(names_in(fs::path(dir).parent_path().string()),
              std::vector<std::string>{fs::path(dir).filename().string()});
}

// The point as a text: its files and their bytes; "none" when there is none.
std::string point_state(const std::string& point) {
    if (!fs::exists(point))
        return "none";
    std::string text;
    for (const std::string& name : names_in(point)) {
        std::string bytes;
        os::read_whole_file(point + "/" + name, &bytes);
        text += name + "=" + bytes + ";";
    }
    return text;
}

TEST_F(RestartPoint, ASaveRefusedOrKilledAtAnyCallLeavesTheOldPointOrTheNewOne) {
    begin_level();
    ASSERT_TRUE(game::gui::save_restart_point(*session, level_id));
    const std::string old_point = point_state(point);
    play_level();
    keep_saves(kept / "saves");
    ASSERT_TRUE(game::gui::save_restart_point(*session, level_id));
    const std::string new_point = point_state(point);
    ASSERT_NE(new_point, old_point);

    const auto check = [&](const std::string& when) {
        open();
        game::gui::finish_restart_points(*session);
        const std::string now = point_state(point);
        EXPECT_TRUE(now == old_point || now == new_point) << when << ": " << now;
        EXPECT_EQ(names_in(dir),
                  (std::vector<std::string>{"level_0;0", "level_0;1", "level_0;1_foul_blot.png",
                                            "level_1;1", "owner", "restart_for_0;1"}))
            << when;
    };
    refuse_and_kill_each_call([&] { return game::gui::save_restart_point(*session, level_id); },
                              check);
}

TEST_F(RestartPoint, ARestoreRefusedOrKilledAtAnyCallIsUndoneOrFinishedAtTheNextStart) {
    begin_level();
    ASSERT_TRUE(game::gui::save_restart_point(*session, level_id));
    play_level();
    win_elsewhere();
    const std::string played = state();
    keep_saves(kept / "saves");
    ASSERT_EQ(game::gui::restore_restart_point(*session, level_id), RestartRestore::restored);
    const std::string restored = state();
    ASSERT_NE(restored, played);

    const auto check = [&](const std::string& when) {
        open();
        game::gui::finish_restart_points(*session);
        const std::string now = state();
        EXPECT_TRUE(now == played || now == restored) << when << ": " << now;
        EXPECT_EQ(fs::exists(point + "/player_data.dat"), now == played) << when;
        EXPECT_TRUE(player().lesson_taught(3)) << when;
    };
    refuse_and_kill_each_call(
        [&] {
            return game::gui::restore_restart_point(*session, level_id) == RestartRestore::restored;
        },
        check);
}

} // namespace
} // namespace tarvo::test
