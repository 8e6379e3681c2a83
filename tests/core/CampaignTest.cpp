/*
 * Checks how campaigns are read from campaign.xml and then asked about their levels by id. A test
 * writes a small campaign file through the fixture, builds a campaign object or calls a free
 * function, and compares what comes back. The parsed file is kept between reads, so a test that
 * changes it goes through write_campaign, or calls testing_reset_campaign_xml after writing the
 * file itself. Failed checks in the tested code mostly leave a line in the log instead of stopping
 * it, so tests count log lines to tell a quiet answer from a reported one.
 */
#include "Core/CampaignBase.h"
#include "Core/CampaignKinds.h"
#include "tests/core/CampaignFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvo::test {
namespace {

using namespace game::core;

using CampaignTest = CampaignFixture;

TEST_F(CampaignTest, ChaptersEndAtTheFirstMissingOne) {
    struct Case {
        const char* body;
        std::size_t chapters;
    } cases[] = {
        {"<other background=\"b\"/>", 0},
        {"<chapter0 background=\"a\"/><chapter2 background=\"c\"/>", 1},
        // An element without attributes leaves no key: no chapter.
        {"<chapter0><level0 level_button_id=\"x\"/></chapter0>", 0},
        {"<chapter0 animation_3d_path=\"intro.a3d\"/><chapter1 background=\"b\"/>", 2},
    };
    // With chapter0 and chapter2 present, the search stops at the missing chapter1 and gives one
    // chapter; chapter2 is not picked up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        write_campaign("type=\"graph\"", c.body);
        EXPECT_EQ(CampaignGraph().chapters().size(), c.chapters);
    }
    // The file of the last case is still in place, so this campaign has its two chapters. Its
    // chapter0 has an animation and no background: one known attribute is enough for a chapter,
    // and the other reads as empty text.
    const CampaignGraph campaign;
    EXPECT_EQ(campaign.chapters()[0].background, "");
    EXPECT_EQ(campaign.chapters()[0].animation_3d_path, "intro.a3d");
    EXPECT_EQ(campaign.chapters()[1].index, 1);
    EXPECT_EQ(campaign.chapters()[1].background, "b");
}

// A start level becomes an id only when its number is present and not negative: -5 and a missing
// attribute both give an empty id, while 3 in chapter2 gives "2;3".
TEST_F(CampaignTest, StartLevelIsChapterAndNumber) {
    const std::string chapters = "<chapter0 background=\"a\" start_level_auto=\"-5\"/>"
                                 "<chapter1 background=\"a\"/>"
                                 "<chapter2 background=\"a\" start_level_auto=\"3\"/>";
    write_campaign("type=\"graph\"", chapters);
    const CampaignGraph graph;
    EXPECT_TRUE(graph.chapters()[0].start_level_auto().empty());
    EXPECT_TRUE(graph.chapters()[1].start_level_auto().empty());
    EXPECT_EQ(graph.chapters()[2].start_level_auto(), LevelId(std::string("2;3")));
    // The same chapters under the group kind must give the same two-part id, with no group number
    // in it.
    write_campaign("type=\"graph_groups\"", chapters);
    EXPECT_EQ(CampaignGraphGroups().chapters()[2].start_level_auto(), LevelId("2;3"));
}

// A graph level needs a level_button_id to exist. Here level2 has none, so the list ends there and
// level3 is lost although it has a button.
TEST_F(CampaignTest, GraphLevelsWithButtonsActionsAndActivation) {
    write_campaign("type=\"graph\"",
                   "<chapter0 background=\"a\">"
                   "<level0 level_button_id=\"b0\"/>"
                   "<level1 level_button_id=\"b1\" level_for_activation_0=\"0\" "
                   "level_for_activation_2=\"5\"><action0 type=\"game\" fname=\"f\"/></level1>"
                   "<level2 fname=\"no button\"/><level3 level_button_id=\"b3\"/>"
                   "</chapter0>");
    const CampaignGraph campaign;
    const auto& levels = campaign.chapters()[0].levels;
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].level_button_id, "b0");
    EXPECT_TRUE(levels[0].actions.empty());
    EXPECT_EQ(levels[1].actions.size(), 1u);
    // The numbered activation attributes follow the same rule: _0 is read, _1 is missing, so the 5
    // in _2 is ignored.
    EXPECT_EQ(levels[1].level_for_activation, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(campaign.level_button_id(LevelId("0;1")), LevelId("b1"));
    // Comparing addresses shows that level_actions hands out the campaign's own list, not a copy,
    // so the reference depends on the campaign staying alive.
    EXPECT_EQ(&campaign.level_actions(LevelId("0;1")), &levels[1].actions);
    EXPECT_EQ(campaign.all_level_ids(), (std::vector<LevelId>{LevelId("0;0"), LevelId("0;1")}));
    EXPECT_EQ(campaign.chapter_index(LevelId("0;1")), 0);
}

// In a group campaign the button belongs to the group, and a level exists when its first action
// can be read. In group1, level2 has no actions, so reading stops with two levels and level3 is
// dropped.
TEST_F(CampaignTest, GroupLevelsExistWhileTheirFirstActionLoads) {
    write_campaign("type=\"graph_groups\"",
                   "<chapter0 background=\"a\"/>"
                   "<chapter1 background=\"a\">"
                   "<group0 level_button_id=\"g0\" group_for_activation_0=\"1\"/>"
                   "<group1 level_button_id=\"g1\" group_for_activation_0=\"0\" "
                   "group_for_activation_1=\"2\">"
                   "<level0><action0 type=\"game\" fname=\"a\"/></level0>"
                   "<level1><action0 type=\"dialog\" id=\"d\"/>"
                   "<action1 type=\"game\" fname=\"b\"/></level1>"
                   "<level2 note=\"no actions\"/>"
                   "<level3><action0 type=\"game\" fname=\"c\"/></level3>"
                   "</group1></chapter1>");
    const CampaignGraphGroups campaign;
    ASSERT_EQ(campaign.chapters().size(), 2u);
    EXPECT_TRUE(campaign.chapters()[0].groups.empty());
    const auto& groups = campaign.chapters()[1].groups;
    ASSERT_EQ(groups.size(), 2u);
    // A group with a button and no levels still counts as a group, and so keeps its number; the
    // next one stays group 1.
    EXPECT_TRUE(groups[0].levels.empty());
    EXPECT_EQ(groups[0].group_for_activation, (std::vector<std::int32_t>{1}));
    ASSERT_EQ(groups[1].levels.size(), 2u);
    EXPECT_EQ(groups[1].levels[1].actions.size(), 2u);
    EXPECT_EQ(groups[1].group_for_activation, (std::vector<std::int32_t>{0, 2}));

    // Chapter 0 and group 0 of chapter 1 add nothing here, because ids come from levels, not from
    // chapters or groups.
    EXPECT_EQ(campaign.all_level_ids(), (std::vector<LevelId>{LevelId("1;1;0"), LevelId("1;1;1")}));
    EXPECT_EQ(campaign.level_actions(LevelId("1;1;1")).size(), 2u);
    // Levels have no button of their own, so a level id answers with the button of its group.
    EXPECT_EQ(campaign.level_button_id(LevelId("1;1;1")), LevelId("g1"));
    EXPECT_EQ(campaign.chapter_index(LevelId("1;1;1")), 1);
    // A group id has a space after the semicolon, unlike a level id. The text is the key handed
    // back to group_level_ids, so both sides must keep the same form.
    EXPECT_EQ(campaign.group_id(LevelId("1;1;0")), "1; 1");
    EXPECT_EQ(campaign.group_level_ids("1; 1"),
              (std::vector<LevelId>{LevelId("1;1;0"), LevelId("1;1;1")}));
    EXPECT_EQ(log_count("EXPECT"), 0u);
}

// Asking for a level that does not exist gives an empty answer and a log line, not an exception.
TEST_F(CampaignTest, IdsThatNameNoLevelGiveEmptyAnswers) {
    write_campaign("type=\"graph_groups\"",
                   "<chapter0 background=\"a\"><group0 level_button_id=\"g\">"
                   "<level0><action0 type=\"game\" fname=\"a\"/></level0></group0></chapter0>");
    const CampaignGraphGroups groups;
    EXPECT_TRUE(groups.level_actions(LevelId("0;0;1")).empty());
    EXPECT_TRUE(groups.level_actions(LevelId("-1;0;0")).empty());
    // The negative chapter fails two checks, the one for negative parts and the one for bounds.
    // The level past the end fails the bounds check alone, which makes one line of the first kind
    // and two of the second.
    EXPECT_EQ(log_count("EXPECT: v.x() >= 0 && v.y() >= 0 && v.z() >= 0"), 1u);
    EXPECT_EQ(log_count("EXPECT: chapter < m->chapters.size() && group < "
                        "m->chapters[chapter].groups.size() && level <"),
              2u);
    EXPECT_TRUE(groups.level_button_id(LevelId("0;1;0")).empty());
    EXPECT_TRUE(groups.group_level_ids("3; 0").empty());

    write_campaign("type=\"graph\"", "<chapter0 background=\"a\"/>");
    const CampaignGraph graph;
    EXPECT_TRUE(graph.level_actions(LevelId("0;0")).empty());
    EXPECT_TRUE(graph.level_button_id(LevelId("1;0")).empty());
    // The first id names a level missing from an existing chapter, the second a chapter that does
    // not exist. Both fail the same bounds check, hence two lines.
    EXPECT_EQ(log_count("EXPECT: chapter < chapters.size() && level < "
                        "chapters[chapter].levels_num()"),
              2u);
}

// Score groups are read by number until the first gap: score_group_3 is missing, so score_group_4
// is ignored and three remain.
TEST_F(CampaignTest, FoulsAndScoreGroups) {
    write_campaign("type=\"graph\" score_group_0=\"30;10\" score_group_1=\"7\" "
                   "score_group_2=\"5;6\" score_group_4=\"1;1\"",
                   "");
    const CampaignGraph campaign;
    EXPECT_EQ(campaign.type, campaign_type_graph);
    EXPECT_EQ(campaign.num_fouls_for_level, 3);
    ASSERT_EQ(campaign.score_groups.size(), 3u);
    // The two numbers may come in either order: "30;10" gives min 10 and max 30. In "7" the
    // missing second number counts as 0, giving 0 to 7 and one log line.
    EXPECT_EQ(campaign.score_groups[0].min, 10);
    EXPECT_EQ(campaign.score_groups[0].max, 30);
    EXPECT_EQ(campaign.score_groups[1].min, 0);
    EXPECT_EQ(campaign.score_groups[1].max, 7);
    EXPECT_EQ(campaign.score_groups[2].min, 5);
    EXPECT_EQ(log_count("EXPECT: incorrect string for Vector2I: 7"), 1u);
    EXPECT_EQ(log_count("num_fouls"), 0u);

    // Written directly, without the foul count that write_campaign supplies, so the kept document
    // has to be reset by hand. The missing count then reads as 0 and is logged.
    dir.write("campaign.xml", "<campaign type=\"random_level\"/>");
    testing_reset_campaign_xml();
    EXPECT_EQ(CampaignRandomLevel().num_fouls_for_level, 0);
    EXPECT_EQ(log_count("EXPECT: xml_reader.exists(num_fouls_key)"), 1u);
}

TEST_F(CampaignTest, MissingFileRaisesUntilItArrives) {
    // Two attempts show that a failed read is not remembered: the second call tries again and
    // raises the same error, and a file that arrives later is read normally.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            campaign_xml();
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open campaign file " + dir / "campaign.xml");
        }
    }
    write_campaign("type=\"graph\"", "");
    EXPECT_EQ(campaign_xml().get_string("campaign/@type"), "graph");
    // Read once: a later change of the file is not seen.
    dir.write("campaign.xml", "<campaign type=\"graph_groups\"/>");
    EXPECT_EQ(campaign_xml().get_string("campaign/@type"), "graph");
}

// Neither element is closed, so parsing fails. The test asks just for the file name in the message
// and leaves the parser's own wording free.
TEST_F(CampaignTest, DamagedFileRaisesNamingIt) {
    dir.write("campaign.xml", "<campaign type=\"graph\">\n<chapter0 background=\"a\">\n");
    try {
        campaign_xml();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("campaign.xml"), std::string::npos) << e.what();
    }
}

TEST_F(CampaignTest, KindNamesAreExact) {
    struct Case {
        const char* text;
        std::int32_t campaign;
        std::int32_t fouls;
    } cases[] = {
        {"empty", 0, 0},        {"graph", 1, 0},  {"random_level", 2, 0},
        {"graph_groups", 3, 0}, {"ghosts", 0, 1}, {"score", 0, 2},
        {"cursor_hide", 0, 3},  {"blot", 0, 4},   {"cursor_take_away", 0, 5},
        {"Graph", 0, 0},        {"", 0, 0},
    };
    // Each text goes to both functions, so a name from one set must give 0 in the other. Case
    // matters: "Graph" is unknown to both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(campaign_type_from_str(c.text), c.campaign);
        EXPECT_EQ(fouls_type_from_str(c.text), c.fouls);
    }
    // An unknown campaign kind is logged as a failed EXPECT, an unknown foul kind as a plain
    // message without that prefix.
    EXPECT_EQ(log_count("EXPECT: Not exists enum string = Graph\n"), 1u);
    EXPECT_EQ(log_count("Wrong fouls_type: Graph\n"), 1u);
    EXPECT_EQ(log_count("EXPECT: Wrong fouls_type"), 0u);
}

TEST_F(CampaignTest, FileKindMakesItsCampaign) {
    struct Case {
        const char* type;
        std::int32_t kind;
    } cases[] = {{"graph", 1}, {"random_level", 2}, {"graph_groups", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        write_campaign(std::string("type=\"") + c.type + "\"", "<chapter0 background=\"a\"/>");
        ASSERT_EQ(campaign_type(), c.kind);
        const std::unique_ptr<CampaignBase> campaign = create_campaign(c.kind);
        EXPECT_EQ(campaign->type, c.kind);
        // create_campaign returns the base type, so the casts find out what was really built: all
        // three kinds offer buttons, and graph_groups alone offers level groups.
        EXPECT_NE(dynamic_cast<const campaign::CampaignButtonsInterface*>(campaign.get()), nullptr);
        EXPECT_EQ(dynamic_cast<const campaign::CampaignLevelsGroupInterface*>(campaign.get()) !=
                      nullptr,
                  c.kind == campaign_type_graph_groups);
    }
    // A misspelt kind ends up as the empty one, and no campaign can be made from that:
    // create_campaign raises instead of returning null.
    for (const char* type : {"empty", "Graph"}) {
        SCOPED_TRACE(type);
        write_campaign(std::string("type=\"") + type + "\"", "");
        EXPECT_EQ(campaign_type(), campaign_type_empty);
        try {
            create_campaign(campaign_type());
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "campaign_empty");
        }
    }
}

TEST_F(CampaignTest, LevelIdTexts) {
    EXPECT_EQ(level_id_from_indices(2, 5), LevelId("2;5"));
    EXPECT_EQ(level_id_from_group_indices(0, 3, 1), LevelId("0;3;1"));
    EXPECT_EQ(chapter_index_from_id(LevelId("1;2;3")), 1);
    // This takes the second part, so for a three-part id it gives the group number 2, not the
    // level number 3.
    EXPECT_EQ(level_index_from_id(LevelId("1;2;3")), 2);
    // A two-part id is accepted here without a log line, and the missing third part becomes 0.
    EXPECT_EQ(group_level_point_from_id(LevelId("4;1")), (GroupLevelPoint{4, 1, 0}));
    EXPECT_EQ(log_count("EXPECT"), 0u);

    EXPECT_EQ(level_point_from_id(LevelId("5")), std::make_pair(5, 0));
    EXPECT_EQ(log_count("EXPECT: incorrect string for Vector2I: 5"), 1u);
    // Negative parts are logged but still returned unchanged, so callers have to check the range
    // themselves.
    EXPECT_EQ(level_point_from_id(LevelId("-2;3")), std::make_pair(-2, 3));
    // The line end in the searched text matters: the three-part check starts with the same words
    // and would otherwise match too.
    EXPECT_EQ(log_count("EXPECT: v.x() >= 0 && v.y() >= 0\n"), 1u);
    EXPECT_EQ(group_level_point_from_id(LevelId("1;-1;2")), (GroupLevelPoint{1, -1, 2}));
    EXPECT_EQ(log_count("EXPECT: v.x() >= 0 && v.y() >= 0 && v.z() >= 0"), 1u);
}

TEST_F(CampaignTest, OnlyGraphCampaignsAddGameActionLevels) {
    write_campaign("type=\"graph\"", "<chapter0 background=\"a\"/>");
    CampaignGraph graph;
    // The new level gets a chapter of its own after the existing ones: with one chapter in the
    // file the id is "1;0".
    EXPECT_EQ(graph.add_game_action_level("tests/quick"), LevelId("1;0"));
    ASSERT_EQ(graph.chapters().size(), 2u);
    EXPECT_EQ(graph.chapters()[1].index, 1);
    EXPECT_TRUE(graph.chapters()[1].start_level_auto().empty());
    const LevelActions& actions = graph.level_actions(LevelId("1;0"));
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].type, LevelActionDescriptor::game);
    EXPECT_EQ(dynamic_cast<const LevelActionData_Game&>(*actions[0].data).fname, "tests/quick");

    // Built from the same file after the graph campaign grew, this one still has a single chapter:
    // the added level lives in that graph object, not in the shared document.
    CampaignRandomLevel random;
    EXPECT_TRUE(random.add_game_action_level("x").empty());
    EXPECT_EQ(random.chapters().size(), 1u);
    CampaignGraphGroups groups;
    EXPECT_TRUE(groups.add_game_action_level("x").empty());
    EXPECT_EQ(groups.chapters().size(), 1u);
}

} // namespace
} // namespace tarvo::test
