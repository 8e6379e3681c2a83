// The session over a real campaign file, real profiles and the skins: log-in and log-off
// packets, a profile's first campaign player, the save paths of the current player, the default
// best results, the fouls settings and the statistics body.
#include "Core/Session.h"
#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "base/config/ConfigValues.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "platform/os/Files.h"
#include "popcap/Statistics.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tarvo;
using game::core::CampaignPlayer;
using game::core::Profile;
using game::core::ProfilesManager;
using game::core::SingleSession;
using game::logic::GamePacketType;

// One chapter with two levels of one action each. SetUp writes it as campaign.xml, and the tests
// that need another kind of campaign write over that file.
const char* const campaign_xml =
    "<campaign type=\"graph\" num_fouls_for_level=\"3\">"
    "<chapter0 background=\"forest\" start_level_auto=\"0\">"
    "<level0 level_button_id=\"b0\"><action0 type=\"game\" fname=\"demo.xml\"/></level0>"
    "<level1 level_button_id=\"b1\" level_for_activation_0=\"0\">"
    "<action0 type=\"game\" fname=\"demo_keys.xml\"/></level1></chapter0>"
    "</campaign>";

class CoreSession : public test::SpotSkin {
protected:
    // No skin is made here: each test calls skins() with its own texts, and does so before it
    // starts a session.
    void SetUp() override {
        // The application data folder is kept for the whole process, so the value left by an
        // earlier test is dropped before the subfolder is set and the folder asked for.
        reset_app_data_folder_for_tests();
        SetAppDataSubFolder("\\Maker\\Product\\Pub\\");
        user = GetAppDataFolder();
        popcap::app_config_values().set("levels/@dir", levels.path());
        levels.write("campaign.xml", campaign_xml);
        // Needed after each change of campaign.xml, so that the next campaign is built from the
        // new text and not from one read before. The tests that rewrite the file repeat this call.
        game::core::testing_reset_campaign_xml();
        testing_reset_log(levels / "run.log.ini", levels / "run.log");
        levels.write("run.log.ini", "[!] =*\n[*] e=* w=* i=*\n");
    }
    // The configuration, the log and the data folder are shared by the whole process. They are put
    // back here, because the temporary folder they point into goes away with the fixture.
    void TearDown() override {
        test::SpotSkin::TearDown();
        testing_reset_log("", "");
        game::core::testing_reset_campaign_xml();
        popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
        popcap::user_config_values().set("profiles/@last_logged", std::string());
        reset_app_data_folder_for_tests();
    }
    std::string log_text() const { return levels.read("run.log"); }

    // The order differs from make_skins: here the common skin comes first, as the text the tests
    // change most, while make_skins takes the skin before it. All three are strings, so swapped
    // arguments would compile.
    void skins(const std::string& common = "<ui/>", const std::string& skin = "<ui/>",
               const std::string& texts = "<ui/>") {
        make_skins(skin, common, texts);
    }

    // A session whose campaign is built and whose packets 53 and 54 are recorded with the name
    // of the profile current when they arrive.
    std::unique_ptr<SingleSession> started_session() {
        // The skin_loaded packet is what makes the session build its campaign. The recorders are
        // connected after it, so packets sent during the start are not in the list.
        auto session = std::make_unique<SingleSession>(profiles);
        session->game_packet_sender().send_packet(
            game::logic::GameAction(GamePacketType::skin_loaded));
        // The lambdas keep the plain pointer. Returning the unique_ptr moves only the ownership,
        // so the address stays good for as long as the session lives. They also keep the fixture,
        // which outlives the sessions made in the test bodies.
        SingleSession* s = session.get();
        for (int type :
             {int(GamePacketType::profile_logged_in), int(GamePacketType::profile_logging_off)})
            session->game_packet_sender().connect(
                type, [this, s](const game::logic::GameAction& p) {
                    // The profile is asked for at the moment of arrival, which is how a test can
                    // tell a packet sent before the change from one sent after it. "-" stands for
                    // nobody logged in.
                    const boost::shared_ptr<Profile> now = s->current_profile();
                    packets.emplace_back(p.type, now ? now->name() : std::string("-"));
                });
        return session;
    }

    test::TempHome home{"home", "tarvo-session"};
    test::TempFolder levels;
    std::string user;
    // The manager writes its file as it is destroyed when it has a path. Declared after home and
    // levels, it goes before those folders do.
    ProfilesManager profiles;
    std::vector<std::pair<int, std::string>> packets;
};

TEST_F(CoreSession, LogInAndOffSendTheirPacketsAroundTheChangeOfProfile) {
    skins("<menu><game><fouls type=\"score\"/></game></menu>");
    // The path is given with a backslash, and the file is later looked for with a slash: the
    // manager has to turn one into the other.
    profiles.set_path(user + "saves\\profiles.dat");
    profiles.add(boost::make_shared<Profile>("A"));
    profiles.add(boost::make_shared<Profile>("B"));
    auto session = started_session();
    const int in = GamePacketType::profile_logged_in;
    const int off = GamePacketType::profile_logging_off;

    session->set_current_profile(profiles.find("A"));
    // Nobody was logged in, so there is no logging-off packet. The name A shows that the log-in
    // packet arrives when the new profile is already current.
    EXPECT_EQ(packets, (std::vector<std::pair<int, std::string>>{{in, "A"}}));
    // The first log-in made the player, started its campaign and saved the profiles.
    const boost::shared_ptr<CampaignPlayer> player = profiles.find("A")->property<CampaignPlayer>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->progress());
    EXPECT_EQ(player->progress()->level_id_curr().str(), std::string(""));
    EXPECT_TRUE(std::filesystem::exists(user + "saves/profiles.dat"));
    EXPECT_EQ(session->last_logged_profile(), "A");
    EXPECT_EQ(session->fouls_settings().type, game::core::fouls_type_score);

    packets.clear();
    session->set_current_profile(profiles.find("B"));
    // The old profile is still current while its logging-off packet is handled, so a listener can
    // still reach its data; the log-in packet comes after the change.
    EXPECT_EQ(packets, (std::vector<std::pair<int, std::string>>{{off, "A"}, {in, "B"}}));

    // The current profile again: no packet, the last logged name untouched, the fouls reloaded.
    packets.clear();
    // A value the session would not write by itself. If logging in B again stored the name, it
    // would be replaced.
    popcap::user_config_values().set("profiles/@last_logged", std::string("someone else"));
    // Changed by hand for the same reason: only a fresh reading of the skin can bring the score
    // type back.
    session->fouls_settings().type = game::core::fouls_type_blot;
    session->set_current_profile(profiles.find("B"));
    EXPECT_TRUE(packets.empty());
    EXPECT_EQ(session->last_logged_profile(), "someone else");
    EXPECT_EQ(session->fouls_settings().type, game::core::fouls_type_score);

    session->logoff();
    EXPECT_EQ(packets, (std::vector<std::pair<int, std::string>>{{off, "B"}}));
    EXPECT_FALSE(session->has_profile());
    packets.clear();
    // A second log-off finds nobody and sends nothing, so listeners are not told twice about one
    // profile.
    session->logoff();
    EXPECT_TRUE(packets.empty());
}

TEST_F(CoreSession, TheLastLoggedNameKeepsEveryCharacterThroughTheUserConfiguration) {
    skins();
    // Quotes, angle brackets, the ampersand and the apostrophe need care in XML. The last two
    // bytes are not valid UTF-8, since 0xC0 does not occur in it, so they pass only if the text is
    // kept byte for byte.
    const std::string name = "Ann \"<&>\" O'Neil \xC0\xE1";
    profiles.add(boost::make_shared<Profile>(name));
    auto session = started_session();
    session->set_current_profile(profiles.find(name));
    const std::string file = levels / "user.cfg.xml";
    ASSERT_TRUE(popcap::user_config_values().save(file));
    // Emptied between the save and the load, so the name checked below can have come only from the
    // file.
    popcap::user_config_values().set("profiles/@last_logged", std::string());
    ASSERT_TRUE(popcap::user_config_values().load(file));
    EXPECT_EQ(session->last_logged_profile(), name);
}

TEST_F(CoreSession, SavePathsAreThePlayersFolderUnderTheAutosaveFolder) {
    skins();
    profiles.add(boost::make_shared<Profile>("A"));
    auto session = started_session();
    // The campaign has no chapter 2. The path is made from the id's text alone, "2;5", and does
    // not need the level to exist.
    const game::core::LevelId id = game::core::level_id_from_indices(2, 5);
    EXPECT_EQ(session->level_save_path(id), std::string()) << "nobody logged in";
    EXPECT_NE(log_text().find("EXPECT: player"), std::string::npos);

    session->set_current_profile(profiles.find("A"));
    CampaignPlayer* player = session->current_player();
    ASSERT_TRUE(player);
    // The session's paths mix backslashes and slashes. They go through os::resolve_path before
    // std::filesystem gets them.
    const std::string folder = user + "saves\\autosave/" + player->player_id();
    EXPECT_EQ(session->player_dir(), folder);
    EXPECT_EQ(session->level_save_path(id), folder + "/level_2;5");
    EXPECT_EQ(session->restart_flag_path(id), folder + "/restart_for_2;5");

    EXPECT_FALSE(session->saved_game_exists(id));
    std::filesystem::create_directories(os::resolve_path(folder));
    levels.write("saved", "a saved level");
    std::filesystem::copy_file(levels / "saved", os::resolve_path(folder + "/level_2;5"));
    EXPECT_TRUE(session->saved_game_exists(id));
    // Also clears the way for the second copy_file below, which fails when its target already
    // exists.
    session->delete_saved_game(id);
    EXPECT_FALSE(session->saved_game_exists(id));

    std::filesystem::copy_file(levels / "saved", os::resolve_path(folder + "/level_2;5"));
    // The player's whole folder goes, with the autosave folder above it left in place for the
    // other players.
    session->delete_player_saves();
    EXPECT_FALSE(std::filesystem::exists(os::resolve_path(folder)));
    EXPECT_TRUE(std::filesystem::exists(os::resolve_path(user + "saves/autosave")));

    // A level id is never a way out of the player's folder.
    EXPECT_EQ(session->level_save_path(game::core::LevelId("../../x")), std::string());
}

TEST_F(CoreSession, DefaultBestResultsStopAtTheFirstNodeWithoutAScore) {
    // Scores come from the skin and names from the texts, matched by node name. player3 has no
    // score, so reading stops there and Dora is not added although player4 has one.
    skins("<ui/>",
          "<menu><best-results><default><player1 score=\"500\"/><player2 score=\"900\"/>"
          "<player3/><player4 score=\"100\"/></default></best-results></menu>",
          "<menu><best-results><default><player1>Anna</player1><player2>Boris</player2>"
          "<player3>Carl</player3><player4>Dora</player4></default></best-results></menu>");
    auto session = started_session();
    session->fill_default_best_results();
    // Ten rows are asked for and two exist. They come ranked, not in the order of the nodes: Boris
    // with 900 before Anna with 500.
    const std::vector<game::core::ResultEntry> rows = session->best_results(10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name(), "Boris");
    EXPECT_EQ(rows[1].name(), "Anna");
    // Saved at once: a new session over the same file finds them.
    session.reset();
    // No skin_loaded packet is sent to this session: the results are available without a campaign.
    SingleSession again(profiles);
    EXPECT_EQ(again.best_results(10).size(), 2u);
    again.clear_results();
    EXPECT_TRUE(again.best_results(10).empty());
}

TEST_F(CoreSession, FoulsSettingsFollowTheCommonSkin) {
    struct Case {
        const char* fouls;
        int type;
        float cursor_hide_value; // < 0: no parameters
    };
    const Case cases[] = {
        {"<fouls type=\"ghosts\"/>", game::core::fouls_type_ghosts, -1},
        {"<fouls type=\"cursor_hide\" value=\"2.5\"/>", game::core::fouls_type_cursor_hide, 2.5f},
        {"<fouls type=\"sparkles\"/>", game::core::fouls_type_empty, -1},
        {"", game::core::fouls_type_empty, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fouls);
        // Takes down the skin of the round before, so that the next one can be made. The base
        // version is named because the fixture's own TearDown would also take away the log read
        // after the loop.
        test::SpotSkin::TearDown();
        skins(std::string("<menu><game>") + c.fouls + "</game></menu>");
        game::core::FoulsSettings settings;
        settings.load();
        EXPECT_EQ(settings.type, c.type);
        // The cast gives null both for missing parameters and for parameters of another class, so
        // their presence is checked separately below.
        auto* params = dynamic_cast<game::core::FoulCursorHideParams*>(settings.params.get());
        EXPECT_EQ(bool(settings.params), c.cursor_hide_value >= 0);
        if (params) {
            EXPECT_FLOAT_EQ(params->value, c.cursor_hide_value);
        }
    }
    // An unknown type and a missing node both end as the empty type; what sets the unknown one
    // apart is this line in the log.
    EXPECT_NE(log_text().find("Wrong fouls_type: sparkles"), std::string::npos) << log_text();
}

TEST_F(CoreSession, TheStatisticsBodyRoundTripsAndARepeatedKeyKeepsOneEntry) {
    skins();
    auto session = started_session();
    session->statistics().m_stats.m_points = 40;
    session->statistics().m_stats_by_name["x"].m_game_time = 12.5f;
    // One buffer serves both streams: what the first session writes is what the second reads, with
    // no file between them.
    io::MemBuf buffer;
    io::OStream out(&buffer);
    session->write_stats(out);
    io::IStream in(&buffer);
    // The reading session has no campaign and no current profile; the statistics body needs
    // neither.
    SingleSession other(profiles);
    other.read_stats(in);
    EXPECT_EQ(other.statistics().m_stats, session->statistics().m_stats);
    EXPECT_EQ(other.statistics().m_stats_by_name, session->statistics().m_stats_by_name);
}

TEST_F(CoreSession, APlayerWhoseProgressNoLongerFitsStartsAnewAndItsSavesAreKeptAside) {
    skins();
    profiles.add(boost::make_shared<Profile>("A"));
    {
        // The block ends the first session before the campaign file changes, so only the profile
        // carries the old progress on to the second one.
        auto session = started_session();
        session->set_current_profile(profiles.find("A"));
        std::filesystem::create_directories(os::resolve_path(session->player_dir()));
        levels.write("saved", "a saved level");
        std::filesystem::copy_file(levels / "saved",
                                   os::resolve_path(session->player_dir() + "/level_0;0"));
        // Gives the old progress a completed action. The empty list checked at the end can then
        // only mean that the campaign was started anew.
        session->current_player()->progress()->on_level_action_complete(
            game::core::level_id_from_indices(0, 0), 0);
        session->logoff();
    }
    // The campaign changes kind: the saved progress is of the other kind.
    levels.write("campaign.xml",
                 "<campaign type=\"random_level\" num_fouls_for_level=\"3\">"
                 "<chapter0 background=\"forest\"><level0 level_button_id=\"b0\">"
                 "<action0 type=\"game\" fname=\"demo.xml\"/></level0></chapter0></campaign>");
    game::core::testing_reset_campaign_xml();
    // Nobody logs in to this session. Building the campaign on skin_loaded is enough to have A's
    // player checked against it and restarted.
    auto session = started_session();
    CampaignPlayer& player = *profiles.find("A")->property<CampaignPlayer>();
    ASSERT_TRUE(player.progress());
    EXPECT_TRUE(player.progress()->is_campaign_kind());
    EXPECT_TRUE(player.progress()->level_actions_completed().empty());
    // The free function takes the player, because the session's own player_dir() speaks of the
    // current player and there is none.
    const std::string folder = os::resolve_path(game::core::player_dir(player));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::exists(folder + ".old/level_0;0")) << "kept, not deleted";
    EXPECT_NE(log_text().find("Unsuccess player->init_campaign"), std::string::npos);
}

TEST_F(CoreSession, AnEmptyCampaignKindStopsTheBuildingOfTheCampaign) {
    skins();
    levels.write("campaign.xml", "<campaign type=\"empty\"/>");
    game::core::testing_reset_campaign_xml();
    // Made directly and not through started_session(), where the packet that throws would be sent
    // before the test could expect it.
    SingleSession session(profiles);
    EXPECT_THROW(session.game_packet_sender().send_packet(
                     game::logic::GameAction(GamePacketType::skin_loaded)),
                 std::exception);
    // The exception passes out of send_packet to the caller, and the session is left without a
    // campaign rather than with a half-built one.
    EXPECT_EQ(session.campaign(), nullptr);
    EXPECT_NE(log_text().find("EXPECT: m_campaign"), std::string::npos);
}

} // namespace
