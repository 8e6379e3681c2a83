/*
 * Checks the state of one run through a campaign: the current level, finished actions, scores,
 * items and taken objects, and how that state is saved and read back. Tests that need a campaign
 * write a campaign.xml, create the campaign by kind and let it make the progress that fits. A
 * progress is attached to its campaign and then given its starting values by init(); a loaded one
 * is read first and attached afterwards, without init(). Failed checks go to the log, and many
 * tests count them there.
 */
#include "Core/CampaignProgress.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "tests/core/CampaignFixture.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {
namespace {

using namespace game::core;
using game::logic::GamePacketType;

// A common skin for the progress's initial money, set up the way the control suites do it.
struct CommonSkin : SpotSkin {
    using SpotSkin::make_skins;
    using SpotSkin::TearDown;
    // googletest declares this pure virtual, so without it the skin could not be a local object.
    void TestBody() override {}
};

// Actions are numbered from 0 in their tag names. The file name matters beyond loading, since
// levels that name the same file share their taken objects.
std::string actions(int count, const std::string& file = "f") {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "<action" + std::to_string(i) + " type=\"game\" fname=\"" + file + "\"/>";
    return text;
}

class CampaignProgressTest : public CampaignFixture {
protected:
    // The debug switch for the starting money belongs to the application's config, so it is put
    // back here even when a test stops early.
    void TearDown() override {
        popcap::app_config_values().set("debug/@score_initial_infinity", false);
        popcap::app_config_values().sync_values();
        CampaignFixture::TearDown();
    }

    // One graph chapter: level 0 of three actions on "f", level 1 of one action on "g".
    void make_graph(const std::string& second_file = "g") {
        write_campaign("type=\"graph\"",
                       "<chapter0 background=\"a\"><level0 level_button_id=\"b\">" + actions(3) +
                           "</level0><level1 level_button_id=\"b\">" + actions(1, second_file) +
                           "</level1></chapter0>");
        // Created only after the file is written, since the campaign is built from it.
        campaign = create_campaign(campaign_type_graph);
        progress = campaign->new_progress();
        ASSERT_TRUE(progress);
        // attach() comes before init() and can refuse a campaign of another kind, so its result is
        // required before going on.
        ASSERT_TRUE(progress->attach(campaign.get(), &bus));
        progress->init(campaign.get());
    }
    // Records the packets of a type sent on the bus.
    void count_packets(int type) {
        // Only the type is kept, which is enough to check the order of packets. The handler holds
        // a pointer to the fixture.
        bus.connect(type, [this](const game::logic::GameAction& a) { packets.push_back(a.type); });
    }

    // The progress gets plain pointers to the bus and the campaign, so it is declared after both
    // and destroyed before them.
    game::logic::GamePacketSender bus;
    std::unique_ptr<CampaignBase> campaign;
    std::unique_ptr<CampaignProgressBase> progress;
    std::vector<int> packets;
};

TEST_F(CampaignProgressTest, NewCampaignTakesMoneyFromTheSkinAndFoulsFromTheCampaign) {
    CommonSkin skin;
    // The skins must exist before make_graph(), whose init() takes the starting money from them.
    skin.make_skins("<ui/>", "<menu><game score_initial=\"200\"/></menu>");
    make_graph();
    EXPECT_EQ(progress->score(game::logic::score_kind_money), 200);
    EXPECT_EQ(progress->score(game::logic::score_kind_total), 0);
    // The 3 is the num_fouls_for_level that write_campaign puts on every root element.
    EXPECT_EQ(progress->fouls(0), 3);
    EXPECT_FALSE(progress->game_started());
    EXPECT_EQ(progress->level_info("0;0").score, 0);

    popcap::app_config_values().set("debug/@score_initial_infinity", true);
    popcap::app_config_values().sync_values();
    // The switch takes effect at init(), not on a running progress. It also fills the level
    // scores, which start at 0 without it.
    progress->init(campaign.get());
    EXPECT_EQ(progress->score(game::logic::score_kind_money), 1000000000);
    EXPECT_EQ(progress->level_info("0;1").score, 1000000000);
    skin.TearDown();
}

TEST_F(CampaignProgressTest, ActionsCompleteTheLevelInOrderAndEachIsRecordedOnce) {
    make_graph();
    count_packets(GamePacketType::level_action_complete);
    count_packets(GamePacketType::level_complete);
    const LevelId level("0;0");
    progress->set_level_curr(level);
    EXPECT_TRUE(progress->game_started());

    // Out of order: only the list of completed actions changes.
    progress->on_level_action_complete(level, 1);
    // Action 1 is reported while action 0 is due. Both checks log once and the level's index stays
    // at 0, so the level cannot finish through skipped actions.
    EXPECT_EQ(log_count("EXPECT: action_index == action_index_"), 1u);
    EXPECT_EQ(log_count("EXPECT: level_action_curr_index(level_id_base) == action_index"), 1u);
    EXPECT_EQ(progress->level_info(level).action_index, 0);
    EXPECT_EQ(progress->level_actions_completed(), (std::vector<LevelActionID>{{level, 1}}));

    // The loop reports action 1 a second time, now in its turn. The index moves on, but the list
    // does not get it twice, so three entries remain.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(progress->level_info(level).complete) << i;
        progress->on_level_action_complete(level, i);
    }
    EXPECT_TRUE(progress->level_info(level).complete);
    EXPECT_EQ(progress->level_action_curr_index(level), 3);
    EXPECT_EQ(progress->level_actions_completed().size(), 3u);
    // The handlers are connected, yet finishing all actions of 0;0 has sent neither type so far.
    EXPECT_TRUE(packets.empty()) << "level 0;1 is still open";
    EXPECT_EQ(progress->levels_active(), std::vector<LevelId>{LevelId("0;1")});

    progress->on_level_complete(level);
    // on_level_complete() ends the current level, so the next one has to be set before it is
    // played.
    EXPECT_TRUE(progress->level_id_curr().empty());
    progress->set_level_curr("0;1");
    progress->on_level_action_complete("0;1", 0);
    // The repeated report logs a failed check and adds nothing: 3 + 1 = 4 entries. It still sends
    // its packet, which is why the last type is expected twice.
    progress->on_level_action_complete("0;1", 0);
    EXPECT_EQ(log_count("EXPECT: !level_info_.complete"), 1u);
    EXPECT_EQ(progress->level_actions_completed().size(), 4u);
    EXPECT_TRUE(progress->levels_active().empty());
    EXPECT_EQ(packets, (std::vector<int>{GamePacketType::level_complete,
                                         GamePacketType::level_action_complete,
                                         GamePacketType::level_action_complete}));
}

TEST_F(CampaignProgressTest, ScoreEventsChangeTheirFields) {
    struct Case {
        bool increase;
        int event;
        int money, total, level;
        const char* check;
    };
    // The event number decides which fields change. Event 7 takes from the money only, and event 8
    // changes nothing and logs nothing either way. An event given to the wrong one of the two
    // calls changes nothing and logs the named check.
    const Case cases[] = {
        {true, 0, 100, 100, 100, nullptr},
        {true, 4, 100, 100, 100, nullptr},
        {true, 6, 0, 0, 0, "inc_score for dec_score event"},
        {true, 8, 0, 0, 0, nullptr},
        {false, 5, -100, -100, -100, nullptr},
        {false, 6, -100, -100, -100, nullptr},
        {false, 7, -100, 0, 0, nullptr},
        {false, 2, 0, 0, 0, "dec_score for inc_score event"},
        {false, 8, 0, 0, 0, nullptr},
    };
    make_graph();
    for (const Case& c : cases) {
        // init() puts the scores back to 0, so each row states plain results and not sums over the
        // rows before it.
        progress->init(campaign.get());
        progress->set_level_curr("0;0");
        // The log keeps growing through the loop, so each row is measured against the count before
        // it.
        const std::size_t logged = log_count("EXPECT");
        // The level's logic reaches the scores through its own view of the progress.
        game::logic::CampaignProgressData& data = *progress;
        if (c.increase)
            data.inc_score(100, c.event);
        else
            data.dec_score(100, c.event);
        const std::string what = std::to_string(c.increase) + " " + std::to_string(c.event);
        EXPECT_EQ(progress->score(game::logic::score_kind_money), c.money) << what;
        EXPECT_EQ(progress->score(game::logic::score_kind_total), c.total) << what;
        EXPECT_EQ(progress->score(game::logic::score_kind_level), c.level) << what;
        EXPECT_EQ(progress->level_score("0;0"), c.level) << what;
        EXPECT_EQ(log_count("EXPECT"), logged + (c.check ? 1 : 0)) << what;
        if (c.check) {
            // The whole log is searched here, which works because each check text belongs to a
            // single row.
            EXPECT_EQ(log_count(std::string("EXPECT: ") + c.check), 1u) << what;
        }
    }
    // Without a current level the money and the total still change.
    progress->on_level_complete("0;0");
    // The last row left all scores at 0, so 50 is this call alone. The missing level is logged,
    // but only the level's part is lost.
    progress->inc_score(50, 1);
    EXPECT_EQ(progress->score(game::logic::score_kind_money), 50);
    EXPECT_EQ(progress->score(game::logic::score_kind_total), 50);
    EXPECT_EQ(log_count("EXPECT: !m_level_id_curr.empty()"), 1u);
}

TEST_F(CampaignProgressTest, ItemsAreCountedByName) {
    make_graph();
    progress->add_item(1, "torch");
    progress->add_item(0, "key");
    progress->add_item(0, "torch");
    // The count is lowered by one, not cleared. The torch from init() and the added one make 2, so
    // 1 is left, while the single key disappears from the list. The torch given to player 1 is
    // counted apart.
    EXPECT_TRUE(progress->remove_item(0, "torch"));
    EXPECT_FALSE(progress->remove_item(0, "rope"));
    EXPECT_TRUE(progress->remove_item(0, "key"));
    ASSERT_EQ(progress->items(0).size(), 1u);
    EXPECT_EQ(progress->items(0)[0].name, "torch");
    EXPECT_EQ(progress->items(0)[0].count, 1);
}

TEST_F(CampaignProgressTest, LevelsOnTheSameObjectsFileShareTakenObjects) {
    // Level 1 normally uses "g"; here both levels name "f", so what was taken in 0;0 must be seen
    // in 0;1.
    make_graph("f");
    progress->set_level_curr("0;0");
    game::logic::TakenObjInfo info;
    info.name = BasicStrDup<char>("vase");
    info.entries.resize(1);
    info.entries[0].window = 2;
    progress->push_taken_obj_info(info);
    progress->on_level_complete("0;0");
    progress->set_level_curr("0;1");
    ASSERT_EQ(progress->taken_objs_info_curr_location().size(), 1u);
    // The 2 is the window set before the level was changed.
    EXPECT_EQ(progress->taken_objs(0).at(0).second.at(0).first.first, 2);
    progress->clear_taken_objs(0);
    EXPECT_TRUE(progress->taken_objs_info_curr_location().empty());
}

TEST_F(CampaignProgressTest, SavedProgressReadsBackInEveryKind) {
    for (int kind : {campaign_type_graph, campaign_type_random_level, campaign_type_graph_groups}) {
        const bool groups = kind == campaign_type_graph_groups;
        const char* type = kind == campaign_type_graph          ? "graph"
                           : kind == campaign_type_random_level ? "random_level"
                                                                : "graph_groups";
        // Only the groups kind has an extra layer between chapter and level, which is also why its
        // ids have three parts.
        const std::string level =
            groups ? "<group0 level_button_id=\"b\"><level0>" + actions(2) + "</level0></group0>"
                   : "<level0 level_button_id=\"b\">" + actions(2) + "</level0>";
        write_campaign(std::string("type=\"") + type + "\"",
                       "<chapter0 background=\"a\">" + level + "</chapter0>");
        campaign = create_campaign(kind);
        auto saved = campaign->new_progress();
        // A progress can be attached without a packet sender.
        saved->attach(campaign.get(), nullptr);
        saved->init(campaign.get());
        const LevelId id(groups ? "0;0;0" : "0;0");
        // The current level is set first because score, play time and taken objects are also
        // booked on it; the level's record is checked for 7 and 1.5 below.
        saved->set_level_curr(id);
        saved->add_item(0, "torch");
        saved->increase_counter(0, 4);
        saved->inc_score(7, 0);
        saved->add_play_time(1.5f);
        saved->on_level_action_complete(id, 0);
        saved->add_diary_record({"d.xml", 3});
        game::logic::TakenObjInfo info;
        info.name = BasicStrDup<char>("vase");
        saved->push_taken_obj_info(info);
        // For the random kind this list holds a drawn level, so comparing it after loading shows
        // that the choice itself is saved.
        const auto active = saved->levels_active();

        MemoryStreams streams;
        saved->write(*streams.out);
        auto loaded = campaign->new_progress();
        // The body is read before any campaign is known; attach() then checks that the two fit.
        loaded->read(streams.reader());
        ASSERT_FALSE(streams.in->fail()) << type;
        EXPECT_TRUE(loaded->attach(campaign.get(), nullptr)) << type;
        EXPECT_EQ(loaded->level_id_curr(), id) << type;
        EXPECT_TRUE(loaded->game_started()) << type;
        EXPECT_FLOAT_EQ(loaded->play_time(), 1.5f) << type;
        EXPECT_EQ(loaded->items(0).size(), 1u) << type;
        EXPECT_EQ(loaded->counter(0), 4) << type;
        EXPECT_EQ(loaded->score(game::logic::score_kind_money), 7) << type;
        EXPECT_EQ(loaded->score(game::logic::score_kind_total), 7) << type;
        EXPECT_EQ(loaded->level_info(id).action_index, 1) << type;
        EXPECT_EQ(loaded->level_info(id).score, 7) << type;
        EXPECT_FLOAT_EQ(loaded->level_info(id).time, 1.5f) << type;
        EXPECT_EQ(loaded->level_actions_completed(), saved->level_actions_completed()) << type;
        EXPECT_EQ(loaded->diary_records(3).size(), 1u) << type;
        EXPECT_EQ(loaded->taken_objs_info_curr_location().size(), 1u) << type;
        EXPECT_EQ(loaded->levels_active(), active) << type;
        MemoryStreams again;
        loaded->write(*again.out);
        // Writing the loaded progress again and comparing bytes also covers fields that have no
        // check of their own above.
        EXPECT_EQ(again.bytes(), streams.bytes()) << type;

        // The profile stores it as an object that the stream recreates by its class name.
        MemoryStreams objects;
        io::write_object(*objects.out, saved.get());
        std::unique_ptr<io::Object> object(objects.reader().read_object());
        auto* recreated = dynamic_cast<CampaignProgressBase*>(object.get());
        // The stream hands back a plain io::Object, so the cast proves that the class was
        // recreated and not just its data.
        ASSERT_TRUE(recreated) << type;
        EXPECT_TRUE(recreated->attach(campaign.get(), nullptr)) << type;
        EXPECT_EQ(recreated->level_info(id).action_index, 1) << type;
    }
}

// A graph progress body of an older base version, with no items and no levels.
std::string old_body(int version, float play_time) {
    // The part common to all versions. The list count 0 stands for no items, the 1 and 2 are one
    // fouls entry with the value 2, and the 40 at the end is the total score.
    std::string bytes = u8(0) + u8(unsigned(version)) + le32(3) + "0;1" + f32(play_time) + le32(0) +
                        le32(1) + le32(2) + le32(30) + le32(40);
    if (version >= 1)
        bytes += le32(1) + le32(3) + "0;0" + le32(0);
    // Version 2 alone has this list. Versions 3 and 4 do not carry it on, so a reader testing for
    // "at least 2" would lose its place.
    if (version == 2)
        bytes += le32(1) + le32(1) + "x";
    // One diary entry, found under index 4.
    if (version >= 3)
        bytes += le32(1) + le32(4) + le32(1) + u8(0) + le32(5) + "d.xml" + le32(4);
    if (version >= 4)
        bytes += le32(0);
    return bytes + le32(0);
}

TEST_F(CampaignProgressTest, OlderBodiesReadWithTheirDefaults) {
    make_graph();
    // Both play times are tried with every version because whether the game has started follows
    // from the time being above 0.
    for (int version = 0; version <= 4; ++version)
        for (float play_time : {12.5f, 0.0f}) {
            ByteStream bytes(old_body(version, play_time));
            CampaignGraphProgress loaded;
            loaded.read(*bytes);
            const std::string what = std::to_string(version) + " " + std::to_string(play_time);
            ASSERT_FALSE(bytes->fail()) << what;
            EXPECT_EQ(loaded.game_started(), play_time > 0) << what;
            EXPECT_EQ(loaded.level_id_curr(), LevelId("0;1")) << what;
            EXPECT_EQ(loaded.fouls(0), 2) << what;
            EXPECT_EQ(loaded.score(game::logic::score_kind_total), 40) << what;
            // A list that a version does not have is empty after reading and is no error.
            EXPECT_EQ(loaded.level_actions_completed().size(), version >= 1 ? 1u : 0u) << what;
            EXPECT_EQ(loaded.diary_records(4).size(), version >= 3 ? 1u : 0u) << what;
        }
    // A body cut anywhere short of its end is a stream failure with an error.
    const std::string whole = old_body(4, 1.0f);
    // Every length from 0 to one byte short is tried, so no field may accept a missing end.
    // Exceptions are left on here, so the failure both throws and marks the stream.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        ByteStream bytes(whole.substr(0, cut));
        CampaignGraphProgress loaded;
        EXPECT_THROW(loaded.read(*bytes), std::exception);
        EXPECT_TRUE(bytes->fail());
    }
}

TEST_F(CampaignProgressTest, RecordsOfNegativeLevelsAreNotKept) {
    make_graph();
    // The call has to return something that can be written to, but what is written is gone at the
    // next call, which gives the defaults again.
    progress->level_info("-1;0").complete = true;
    EXPECT_FALSE(progress->level_info("-1;0").complete);
    // The groups kind is tested without a campaign, so the negative group index alone is enough to
    // refuse the record.
    CampaignGraphGroupsProgress groups;
    groups.level_info("0;-2;0").action_index = 4;
    EXPECT_EQ(groups.level_info("0;-2;0").action_index, 0);
}

TEST_F(CampaignProgressTest, LevelIdsOutsideTheCampaignMakeNoRecords) {
    const struct {
        std::int32_t kind;
        const char* type;
        std::string level;
        // Each list goes one past the end at every part of the id. The index 2000000000 would ask
        // for an enormous grid if records were made on demand.
        std::vector<const char*> outside;
        const char* inside;
    } kinds[] = {
        {campaign_type_graph,
         "graph",
         "<level0 level_button_id=\"b\">" + actions(1) + "</level0>",
         {"0;1", "1;0", "0;2000000000"},
         "0;0"},
        {campaign_type_graph_groups,
         "graph_groups",
         "<group0 level_button_id=\"b\"><level0>" + actions(1) + "</level0></group0>",
         {"0;0;1", "0;1;0", "1;0;0", "0;0;2000000000"},
         "0;0;0"},
    };
    for (const auto& k : kinds) {
        write_campaign(std::string("type=\"") + k.type + "\"",
                       "<chapter0 background=\"a\">" + k.level + "</chapter0>");
        campaign = create_campaign(k.kind);
        progress = campaign->new_progress();
        ASSERT_TRUE(progress->attach(campaign.get(), &bus));
        progress->init(campaign.get());
        // The saved bytes hold the grid of records, so equal bytes before and after show that it
        // did not grow.
        MemoryStreams before;
        progress->write(*before.out);
        for (const char* id : k.outside) {
            LevelInfo& record = progress->level_info(id);
            record.score = 99;
            record.complete = true;
            EXPECT_EQ(progress->level_info(id).score, LevelInfo().score) << id;
            EXPECT_FALSE(progress->level_info(id).complete) << id;
            // At least one, because level_info() is called several times for each id.
            EXPECT_GE(log_count(std::string("The level ") + id + " is not in the campaign"), 1u);
        }
        MemoryStreams after;
        progress->write(*after.out);
        EXPECT_EQ(after.bytes(), before.bytes()) << k.type << ": the grid did not grow";
        progress->level_info(k.inside).score = 4;
        EXPECT_EQ(progress->level_info(k.inside).score, 4) << k.type;
    }
}

TEST_F(CampaignProgressTest, RandomLevelKeepsItsChoiceUntilComplete) {
    write_campaign("type=\"random_level\"",
                   "<chapter0 background=\"a\"><level0 level_button_id=\"b\">" + actions(1) +
                       "</level0><level1 level_button_id=\"b\">" + actions(1) +
                       "</level1></chapter0>");
    campaign = create_campaign(campaign_type_random_level);
    auto random = campaign->new_progress();
    random->attach(campaign.get(), nullptr);
    random->init(campaign.get());
    const auto first = random->levels_active();
    ASSERT_EQ(first.size(), 1u);
    // The drawn level is remembered, so asking twice gives the same answer.
    EXPECT_EQ(random->levels_active(), first);
    random->set_level_curr(first[0]);
    random->on_level_action_complete(first[0], 0);
    random->on_level_complete(first[0]);
    const auto second = random->levels_active();
    ASSERT_EQ(second.size(), 1u);
    // The draw is random, but with two levels and one finished only the other is left, so the
    // result is certain.
    EXPECT_NE(second, first);
    random->set_level_curr(second[0]);
    random->on_level_action_complete(second[0], 0);
    // Finishing the last action is enough to empty the list; on_level_complete() has not been
    // called for this level.
    EXPECT_TRUE(random->levels_active().empty());
    EXPECT_EQ(random->chapter_curr(), nullptr);
}

TEST_F(CampaignProgressTest, ProgressOfAnotherKindIsRefusedWhenAttached) {
    make_graph();
    CampaignGraphGroupsProgress other;
    // A graph campaign does not fit a groups progress. The refused object stays usable and offers
    // no levels.
    EXPECT_FALSE(other.attach(campaign.get(), nullptr));
    EXPECT_TRUE(other.levels_active().empty());
    // The two calls above log the failed cast once between them.
    EXPECT_EQ(log_count("EXPECT: dynamic_cast<const CampaignGraphGroups*>(&campaign())"), 1u);
}

} // namespace
} // namespace tarvo::test
