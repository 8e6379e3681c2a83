// The campaign player: ids from GUIDs and per game mode, ids read from files, the tutor's
// lesson records, the saved bodies of every version, and binding to a campaign (a new campaign's
// carried-over actions, the torch, a saved progress of another kind).
#include "Core/CampaignPlayer.h"
#include "Core/CampaignKinds.h"
#include "Core/CampaignProgress.h"
#include "base/io/SharedRefs.h"
#include "logic/game/CampaignSwitches.h"
#include "logic/game/GamePacketSender.h"
#include "popcap/Skin.h"
#include "tests/core/CampaignFixture.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::core;
using game::PlayStatistics;

// SpotSkin is a test fixture used here as a plain object. The using lines make its set-up and
// tear-down callable from outside, and the empty TestBody makes the class concrete, since
// googletest declares it pure virtual. The framework does not run this object, so whoever makes
// the skins must also call TearDown.
struct CommonSkin : SpotSkin {
    using SpotSkin::make_skins;
    using SpotSkin::TearDown;
    void TestBody() override {}
};

// The bytes come from the real writer, so the hand-written bodies fix where statistics stand but
// not their inner layout.
std::string statistics_bytes(const PlayStatistics& stats) {
    MemoryStreams streams;
    write_play_statistics(*streams.out, stats);
    return streams.bytes();
}

// A string is stored as a 32-bit length and its characters with no terminator: "fox" takes 4 + 3 =
// 7 bytes.
std::string text(const std::string& s) {
    return le32(std::int32_t(s.size())) + s;
}

constexpr const char* some_id = "0123456789ABCDEF0123456789ABCDEF";

// A body written by hand: every field of its own value, an empty progress, then the trophies.
// As the player writes it, without the count marker and with the quest marks in order.
std::string body(unsigned version, const std::string& id, const std::string& trophies,
                 bool as_written = false) {
    // Points 11 and 12 and value 13 differ so that blocks read in the wrong order show up in the
    // getters.
    PlayStatistics mode0, mode1, further;
    mode0.m_points = 11;
    mode1.m_points = 12;
    further.m_value = 13;
    std::string b = u8(version) + u8(1) + text(id) + statistics_bytes(mode0) +
                    statistics_bytes(mode1) + u8(1) + u8(0) + le32(3) + le32(250) +
                    statistics_bytes(further) + le32(1) + text("k") + statistics_bytes(mode0) +
                    le32(1) + u8(1);
    // Running numbers make a shifted or dropped entry visible when the body is compared byte by
    // byte after writing.
    for (int i = 0; i < 72; ++i)
        b += le32(i);
    // Mode records: second, first, third values, then the flags and the values.
    b += u8(0) + le32(21) + le32(20) + le32(22) + u8(0) + u8(1) + le32(1) + le32(7);
    // The second mode record has a value count of 0, so nothing follows it; the first has a count
    // of 1 and then the 7.
    b += u8(0) + le32(0) + le32(0) + le32(0) + u8(1) + u8(1) + le32(0);
    for (int i = 0; i < 24; ++i)
        b += le32(100 + i);
    b += le32(5) + le32(6) + le32(7) + le32(8);
    // Two lessons behind the count marker; two quest marks.
    b += (as_written ? "" : le32(-2)) + le32(2) + u8(0) + le32(0) + u8(1) + le32(4);
    // The player keeps its marks in a sorted set, so "owl", "fox" in the file come out as "fox",
    // "owl".
    b += le32(2) + (as_written ? text("fox") + text("owl") : text("owl") + text("fox"));
    MemoryStreams progress;
    // An empty progress pointer is written as the game writes it, which is why a player read from
    // this body has no progress.
    io::write_shared(*progress.out, CampaignPlayer::ProgressPtr());
    return b + progress.bytes() + trophies;
}

// The three numbers stand in the order of TrophyId's fields, chapter first.
std::string trophy(std::int32_t a, std::int32_t b, std::int32_t c) {
    return le32(a) + le32(b) + le32(c);
}

// The trophies are the last part of a body, so they come out right only if everything before them
// was read with the right lengths.
std::vector<TrophyId> read_trophies(const std::string& bytes) {
    ByteStream in(bytes);
    CampaignPlayer player;
    player.read(*in);
    EXPECT_FALSE(in->fail());
    return player.bought_trophies();
}

TEST(CampaignPlayerIdTest, TheGuidWordsGiveTheirNibblesLowestFirst) {
    os::Guid guid;
    guid.data1 = 0;
    guid.data2 = 1;
    guid.data3 = 0;
    guid.data4 = {10, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // Each 32-bit word gives eight characters, its lowest nibble first, and a nibble n picks the
    // character at place n in "1234567890ABCDEF". So 0 becomes '1' and 1 becomes '2', while 10 and
    // 15 become 'A' and 'F'. The second word is 1 and gives "21111111".
    EXPECT_EQ(guid_to_player_id(guid), "1111111121111111A1111111FFFFFFFF");
    // Data3 is the high half of the second word; Data4 bytes are little-endian.
    guid = os::Guid();
    guid.data3 = 0x1234;
    guid.data4 = {0, 0, 0, 0x90, 0, 0, 0, 0};
    // The second word is 0x12340000: four zero nibbles give "1111", then 4, 3, 2, 1 give "5432".
    // In the third word, 0x90000000, the highest nibble 9 becomes the '0' at its end.
    EXPECT_EQ(guid_to_player_id(guid), "11111111111154321111111011111111");
}

TEST(CampaignPlayerIdTest, TheIdIsMadeOnceAndSuffixedOutsideTheCampaignMode) {
    CampaignPlayer player;
    EXPECT_TRUE(player.stored_player_id().empty());
    // The first call makes the id and stores it; until then the stored id is empty.
    const std::string id = player.player_id();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("1234567890ABCDEF"), std::string::npos);
    player.set_game_mode(1);
    // The "S" is added on the way out only, so switching modes never changes what is stored.
    EXPECT_EQ(player.player_id(), id + "S");
    EXPECT_EQ(player.stored_player_id(), id);
    player.set_game_mode(0);
    EXPECT_EQ(player.player_id(), id);
    EXPECT_NE(CampaignPlayer().player_id(), id);
}

TEST(CampaignPlayerTest, OnlyIdsInTheMadeFormAreReadFromAFile) {
    const std::string good = some_id;
    // The accepted form is 32 characters from the digits and upper-case A to F, with one optional
    // "S" that is dropped on reading. The last case has the right length but holds a slash, so
    // length alone does not decide.
    const struct {
        std::string stored;
        std::string kept;
    } cases[] = {
        {"", ""},
        {good, good},
        {good + "S", good},
        {good + "SS", ""},
        {good + "T", ""},
        {good.substr(1), ""},
        {"0123456789abcdef0123456789ABCDEF", ""},
        {"../../../../../../../../../../etc", ""},
        {"0123456789ABCDEF/123456789ABCDEF", ""},
    };
    for (const auto& c : cases) {
        ByteStream in(body(2, c.stored, le32(0)));
        CampaignPlayer player;
        player.read(*in);
        // A refused id is no read error: the stream stays good and the rest of the body is read.
        ASSERT_FALSE(in->fail()) << c.stored;
        EXPECT_EQ(player.stored_player_id(), c.kept) << c.stored;
        // With nothing kept, the next player_id() makes an id as it does for a new player.
        if (c.kept.empty()) {
            player.player_id();
            EXPECT_EQ(player.stored_player_id().size(), 32u) << "a fresh id is made";
        }
    }
}

// Records are stored by lesson index, and reading one past the end answers 0 or false without
// adding it. Writing lesson 5 makes 6 records, writing lesson 7 makes 8, and the ones in between
// hold the defaults. Counting a lesson does not mark it as taught.
TEST(CampaignPlayerTest, LessonRecordsGrowOnlyWhenWritten) {
    CampaignPlayer player;
    EXPECT_EQ(player.lesson_teach_count(5), 0);
    EXPECT_FALSE(player.lesson_taught(5));
    EXPECT_TRUE(player.tutor_lessons().empty());
    player.count_lesson_teach(5);
    ASSERT_EQ(player.tutor_lessons().size(), 6u);
    EXPECT_EQ(player.lesson_teach_count(5), 1);
    EXPECT_FALSE(player.lesson_taught(5));
    EXPECT_EQ(player.lesson_teach_count(4), 0);
    player.mark_lesson_taught(7);
    EXPECT_EQ(player.tutor_lessons().size(), 8u);
    EXPECT_TRUE(player.lesson_taught(7));
    EXPECT_EQ(player.lesson_teach_count(5), 1);
}

TEST(CampaignPlayerTest, EveryFieldOfAHandWrittenBodyIsRead) {
    ByteStream in(body(2, some_id, le32(0)));
    CampaignPlayer player;
    player.read(*in);
    ASSERT_FALSE(in->fail());
    EXPECT_EQ(player.stored_player_id(), some_id);
    EXPECT_EQ(player.mode_statistics(0).m_points, 11);
    EXPECT_EQ(player.mode_statistics(1).m_points, 12);
    EXPECT_EQ(player.statistics().m_value, 13);
    EXPECT_EQ(player.named_statistics().count("k"), 1u);
    EXPECT_TRUE(player.mode_choice_unlocked());
    // The file holds the second value before the first: 21, 20, 22 must come out as first 20,
    // second 21, third 22.
    EXPECT_EQ(player.mode_record(0).first, 20);
    EXPECT_EQ(player.mode_record(0).second, 21);
    EXPECT_EQ(player.mode_record(0).third, 22);
    EXPECT_FALSE(player.mode_record(0).first_flag);
    EXPECT_TRUE(player.mode_record(0).second_flag);
    EXPECT_EQ(player.mode_record(0).values, (std::vector<std::uint32_t>{7}));
    ASSERT_EQ(player.tutor_lessons().size(), 2u);
    EXPECT_TRUE(player.lesson_taught(1));
    // Lesson 1 is stored as the byte 1 and the number 4, which are its taught flag and its count.
    EXPECT_EQ(player.lesson_teach_count(1), 4);
    EXPECT_EQ(player.quest_marks(), (std::set<std::string>{"fox", "owl"}));
    EXPECT_FALSE(player.progress());
    // Game mode 1: the carried values are kept but not offered.
    EXPECT_EQ(player.game_mode(), 1);
    EXPECT_FALSE(player.has_carry_over());
    // The stored pair can be read in either mode; has_carry_over() answers true only after the
    // switch to mode 0.
    EXPECT_EQ(player.carried_values(), std::make_pair(3, 250));
    player.set_game_mode(0);
    EXPECT_TRUE(player.has_carry_over());

    // Written again, every field stands where it was read from.
    player.set_game_mode(1);
    // The mode was put back to 1 first because the body holds mode 1.
    MemoryStreams streams;
    player.write(*streams.out);
    EXPECT_EQ(streams.bytes(), body(2, some_id, le32(0), true));
}

TEST(CampaignPlayerTest, BoughtTrophiesAreReadByTheBodysVersion) {
    // Version 0: ordered pairs without the chapter; version 1: ordered keys; then as written.
    EXPECT_EQ(read_trophies(body(
                  0, some_id, le32(3) + le32(2) + le32(1) + le32(1) + le32(7) + le32(2) + le32(1))),
              (std::vector<TrophyId>{{-1, 1, 7}, {-1, 2, 1}}));
    // Versions 0 and 1 are read as sets: the repeated key is kept once and the keys come out
    // sorted. The pairs (2,1), (1,7), (2,1) of version 0 become two entries with -1 in place of
    // the chapter.
    EXPECT_EQ(read_trophies(
                  body(1, some_id, le32(3) + trophy(1, 0, 0) + trophy(0, 2, 6) + trophy(1, 0, 0))),
              (std::vector<TrophyId>{{0, 2, 6}, {1, 0, 0}}));
    // Version 2 keeps order and repeats. The -2 is the count marker; the other tests give version
    // 2 a bare count of 0, so the reader has to take both forms.
    EXPECT_EQ(
        read_trophies(body(
            2, some_id, le32(-2) + le32(3) + trophy(1, 0, 0) + trophy(0, 2, 6) + trophy(1, 0, 0))),
        (std::vector<TrophyId>{{1, 0, 0}, {0, 2, 6}, {1, 0, 0}}));
}

TEST(CampaignPlayerTest, ACutOrOverlongBodyFailsTheStream) {
    const std::string whole = body(2, some_id, le32(0));
    // One byte leaves only the version. Version, one more byte and the id take 1 + 1 + 36 = 38
    // bytes, so 40 ends two bytes into the first statistics. The last cut takes one byte off the
    // trophy count.
    for (std::size_t cut : {std::size_t(1), std::size_t(40), whole.size() - 1}) {
        ByteStream in(whole.substr(0, cut));
        // With exceptions switched off, a failed read is seen in the stream's state, which is what
        // is checked here.
        in->exceptions(0);
        CampaignPlayer player;
        player.read(*in);
        EXPECT_TRUE(in->fail()) << cut;
    }
    // A count no file could hold.
    ByteStream in(body(2, some_id, le32(0x7FFFFFFF)));
    in->exceptions(0);
    CampaignPlayer player;
    player.read(*in);
    EXPECT_TRUE(in->fail());
    // No trophies follow the huge count, and the failed read must leave the list empty.
    EXPECT_TRUE(player.bought_trophies().empty());
}

TEST(CampaignPlayerTest, TheGameCreatorSetsThePerModeRecordAndReadsTheCarriedValues) {
    CampaignPlayer player;
    // The setters below are called on the player and the results read through the interface the
    // game creator uses, to show that both work on the same data.
    game::gui::SimpleGameCreator::PlayerProgress& progress = player;
    EXPECT_EQ(progress.campaign_data(), nullptr);
    player.set_carry_over(true);
    player.set_carried_values(2, 40);
    EXPECT_TRUE(progress.carry_lives_and_points());
    EXPECT_EQ(progress.lives_and_points(), std::make_pair(2, 40));
    player.set_game_mode(1);
    EXPECT_EQ(progress.mode_index(), 1);
    // In mode 1 neither setter has an effect, so the pair (2, 40) and the flag from mode 0 are
    // still there after switching back.
    player.set_carried_values(9, 9);
    player.set_carry_over(false);
    EXPECT_FALSE(progress.carry_lives_and_points());
    player.set_game_mode(0);
    EXPECT_TRUE(progress.carry_lives_and_points()) << "mode 1 changes nothing of them";
    EXPECT_EQ(progress.lives_and_points(), std::make_pair(2, 40));

    // A value that only the reset can clear: the two setters after it touch points and time.
    player.mode_statistics(1).m_value = 5;
    progress.reset_level_stats(1);
    progress.set_level_stats_points(1, 300);
    progress.set_level_stats_time(1, 12.5f);
    EXPECT_EQ(player.mode_statistics(1).m_value, 0);
    EXPECT_EQ(player.mode_statistics(1).m_points, 300);
    EXPECT_EQ(player.mode_statistics(1).m_game_time, 12.5f);
    EXPECT_EQ(player.mode_statistics(0), PlayStatistics());
}

class CampaignPlayerCampaignTest : public CampaignFixture {
protected:
    // The skin goes first and the base fixture last. The lesson switch lives in the application's
    // config, so without putting it back a later new_campaign() would drop its lessons.
    void TearDown() override {
        skin.TearDown();
        popcap::app_config_values().set("debug/@tutor_lessons_info_clear", false);
        popcap::app_config_values().sync_values();
        CampaignFixture::TearDown();
    }
    // The type text goes into the file and the number picks the class, so both must name the same
    // kind. Each call replaces campaign.xml, but campaigns made earlier are still used by the
    // tests.
    std::unique_ptr<CampaignBase> make(const char* type, std::int32_t kind) {
        write_campaign(std::string("type=\"") + type + "\"",
                       "<chapter0 background=\"a\"><level0 level_button_id=\"b\">"
                       "<action0 type=\"game\" fname=\"f\"/></level0></chapter0>");
        return create_campaign(kind);
    }
    // A player in a graph campaign that has completed the level's action, with a quest mark,
    // a trophy and a lesson.
    void start(const std::string& common_skin) {
        // Starting from a new player keeps quest marks, trophies and lesson counts of an earlier
        // round out of this one.
        player = CampaignPlayer();
        skin.make_skins("<ui/>", common_skin);
        graph = make("graph", campaign_type_graph);
        // The sender must be set before the campaign: binding without one is reported in the log.
        player.set_packets_sender(&bus);
        player.new_campaign(graph.get());
        player.progress()->on_level_action_complete("0;0", 0);
        ASSERT_EQ(player.progress()->level_actions_completed().size(), 1u);
        player.add_quest_mark("owl");
        player.add_bought_trophy({0, 1, 2});
        player.count_lesson_teach(0);
    }

    // The player is given plain pointers to the bus and the campaign. Members are destroyed in
    // reverse order, so the player has to stay declared after both.
    CommonSkin skin;
    game::logic::GamePacketSender bus;
    std::unique_ptr<CampaignBase> graph;
    CampaignPlayer player;
};

TEST_F(CampaignPlayerCampaignTest, ANewCampaignKeepsCompletedActionsOnlyWhenTheSkinSaysSo) {
    for (const bool keep : {false, true}) {
        start(keep ? "<menu><CampaignProgress "
                     "clear_completed_levels_actions_when_new_campaign=\"false\"/></menu>"
                   : "<menu/>");
        const auto old = player.progress();
        // Copied before new_campaign() replaces the progress the list belongs to.
        const auto completed = old->level_actions_completed();
        player.new_campaign(graph.get());
        ASSERT_NE(player.progress(), old);
        EXPECT_EQ(player.progress()->level_actions_completed(),
                  keep ? completed : std::vector<LevelActionID>())
            << keep;
        EXPECT_EQ(player.progress()->campaign(), graph.get());
        // A new campaign hands the first player a torch and nothing else.
        ASSERT_EQ(player.progress()->items(0).size(), 1u);
        EXPECT_EQ(player.progress()->items(0)[0].name, "torch");
        EXPECT_TRUE(player.quest_marks().empty());
        EXPECT_TRUE(player.bought_trophies().empty());
        EXPECT_EQ(player.lesson_teach_count(0), 1) << "lessons stay unless the switch is on";
        // start() makes the skins again in the next round, so these have to go first.
        skin.TearDown();
    }
    popcap::app_config_values().set("debug/@tutor_lessons_info_clear", true);
    // The changed setting is followed by sync_values() before any code that depends on it runs.
    popcap::app_config_values().sync_values();
    start("<menu/>");
    player.new_campaign(graph.get());
    EXPECT_TRUE(player.tutor_lessons().empty());
}

TEST_F(CampaignPlayerCampaignTest, BindingACampaignKeepsAFittingProgressAndReplacesAnother) {
    skin.make_skins("<ui/>", "<menu/>");
    graph = make("graph", campaign_type_graph);
    CampaignPlayer fresh;
    // Without a sender the call still returns true, but no progress is made and the failed check
    // is logged.
    EXPECT_TRUE(fresh.init_campaign(graph.get()));
    EXPECT_FALSE(fresh.progress());
    EXPECT_EQ(log_count("EXPECT: m_packets_sender"), 1u);

    player.set_packets_sender(&bus);
    player.new_campaign(graph.get());
    player.progress()->on_level_action_complete("0;0", 0);
    const auto fitting = player.progress();
    EXPECT_TRUE(player.init_campaign(graph.get()));
    // A progress of the same kind is kept as the very same object, with the finished action in it.
    EXPECT_EQ(player.progress(), fitting);

    const auto random = make("random_level", campaign_type_random_level);
    // False tells the caller that the old progress did not fit. It is replaced by an empty one of
    // the new campaign's kind, and the player is bound all the same.
    EXPECT_FALSE(player.init_campaign(random.get()));
    ASSERT_TRUE(dynamic_cast<CampaignRandomLevelProgress*>(player.progress().get()));
    EXPECT_TRUE(player.progress()->level_actions_completed().empty());
    EXPECT_EQ(player.campaign(), random.get());
}

TEST_F(CampaignPlayerCampaignTest, AReadPlayerAttachesItsProgressWhenBound) {
    start("<menu/>");
    MemoryStreams streams;
    player.write(*streams.out);
    CampaignPlayer unbound, bound;
    bound.set_packets_sender(&bus);
    // The order decides the result: a player already bound to a campaign attaches the progress
    // while reading, an unbound one holds it with a null campaign.
    EXPECT_TRUE(bound.init_campaign(graph.get()));
    // Reading uses a stream up, so each player gets its own copy of the bytes.
    ByteStream for_bound(streams.bytes()), for_unbound(streams.bytes());
    bound.read(*for_bound);
    ASSERT_FALSE(for_bound->fail());
    EXPECT_EQ(bound.progress()->campaign(), graph.get());
    unbound.read(*for_unbound);
    ASSERT_TRUE(unbound.progress());
    EXPECT_EQ(unbound.progress()->campaign(), nullptr);
}

} // namespace
} // namespace tarvo::test
