/*
 * Checks which levels, groups and chapters of a campaign are open for a given set of finished
 * levels. Each test writes a campaign.xml through the fixture, builds the campaign object from it
 * and then changes the set between queries, so the campaign stays the same while the answers move
 * on. The three kinds differ in their ids: graph and random-level campaigns use "chapter;level",
 * graph groups use "chapter;group;level".
 */
#include "Core/CampaignAvailability.h"
#include "tests/core/CampaignFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvo::test {
namespace {

using namespace game::core;

class CampaignAvailabilityTest : public CampaignFixture {
protected:
    // The callback looks into the fixture's set when it is called, so it must not outlive the
    // fixture. Ids are compared as text, so entries must be spelled as LevelId::str() writes them.
    LevelComplete complete() {
        return [this](const LevelId& id) { return done.count(id.str()) != 0; };
    }
    std::vector<LevelId> ids(std::initializer_list<const char*> texts) {
        std::vector<LevelId> out;
        for (const char* t : texts)
            out.emplace_back(t);
        return out;
    }

    std::set<std::string> done;
};

const char* const game_action = "<action0 type=\"game\" fname=\"f\"/>";

// The index becomes part of the tag name: level(1) gives <level1 ...> with one action in it. Extra
// attributes carry the requirements on other levels.
std::string level(int j, const std::string& attributes = "") {
    const std::string name = "level" + std::to_string(j);
    return "<" + name + " level_button_id=\"b\" " + attributes + ">" + game_action + "</" + name +
           ">";
}

TEST_F(CampaignAvailabilityTest, GraphOpensLevelsByChapterAndRequirement) {
    write_campaign("type=\"graph\"",
                   "<chapter0 background=\"a\">" + level(0) + level(1) +
                       level(2, "level_for_activation_0=\"0\" level_for_activation_1=\"1\"") +
                       "</chapter0><chapter1 background=\"a\">" +
                       level(0, "level_for_activation_0=\"9\"") + level(1) +
                       "</chapter1><chapter2 background=\"a\">" + level(0) + "</chapter2>");
    const CampaignGraph campaign;
    auto active = graph_levels_active(campaign, complete());
    EXPECT_EQ(active, ids({"0;0", "0;1"}));
    EXPECT_EQ(graph_chapter_curr(campaign, active), &campaign.chapters()[0]);

    done = {"0;0"};
    // A finished level leaves the list, and 0;2 stays closed because it needs both 0;0 and 0;1.
    EXPECT_EQ(graph_levels_active(campaign, complete()), ids({"0;1"}));
    done = {"0;0", "0;1"};
    EXPECT_EQ(graph_levels_active(campaign, complete()), ids({"0;2"}));
    // A requirement on a level that does not exist blocks for good; the chapter's other
    // level is still active.
    done = {"0;0", "0;1", "0;2"};
    EXPECT_EQ(graph_levels_active(campaign, complete()), ids({"1;1"}));
    done.insert("1;1");
    active = graph_levels_active(campaign, complete());
    // Chapter 2 opens although 1;0 was never finished: a chapter with no level left to play does
    // not hold back the next one.
    EXPECT_EQ(active, ids({"2;0"}));
    EXPECT_EQ(graph_chapter_curr(campaign, active), &campaign.chapters()[2]);
    done.insert("2;0");
    active = graph_levels_active(campaign, complete());
    EXPECT_TRUE(active.empty());
    // No active level means no current chapter, even with 1;0 unfinished.
    EXPECT_EQ(graph_chapter_curr(campaign, active), nullptr);
}

TEST_F(CampaignAvailabilityTest, RandomLevelOffersTheFirstUnfinishedChapter) {
    write_campaign("type=\"random_level\"", "<chapter0 background=\"a\">" + level(0) + level(1) +
                                                "</chapter0><chapter1 background=\"a\">" +
                                                level(0) + level(1) + level(2) + "</chapter1>");
    const CampaignRandomLevel campaign;
    EXPECT_EQ(random_chapter_curr_index(campaign, complete()), 0);
    done = {"0;0", "0;1", "1;1"};
    EXPECT_EQ(random_chapter_curr_index(campaign, complete()), 1);
    // 1;1 was finished out of order and is left out; the rest keep the campaign's order.
    EXPECT_EQ(random_incomplete_levels(campaign, 1, complete()), ids({"1;0", "1;2"}));
    done = {"0;0", "0;1", "1;0", "1;1", "1;2"};
    EXPECT_EQ(random_chapter_curr_index(campaign, complete()), -1);
    // The -1 that stands for "no chapter" can be passed on as it is and gives an empty list.
    EXPECT_TRUE(random_incomplete_levels(campaign, -1, complete()).empty());
}

TEST_F(CampaignAvailabilityTest, GroupsOpenWhenRequiredGroupsAreComplete) {
    write_campaign("type=\"graph_groups\"",
                   "<chapter0 background=\"a\">"
                   "<group0 level_button_id=\"g0\">" +
                       level(0) + level(1) +
                       "</group0>"
                       "<group1 level_button_id=\"g1\" group_for_activation_0=\"2\"/>"
                       "<group2 level_button_id=\"g2\" group_for_activation_0=\"0\">" +
                       level(0) +
                       "</group2>"
                       "<group3 level_button_id=\"g3\" group_for_activation_0=\"3\">" +
                       level(0) +
                       "</group3>"
                       "<group4 level_button_id=\"g4\" group_for_activation_0=\"7\">" +
                       level(0) + "</group4></chapter0><chapter1 background=\"a\">" +
                       "<group0 level_button_id=\"h\">" + level(0) + "</group0></chapter1>");
    const CampaignGraphGroups campaign;
    // Group 1 has no levels, so it counts as complete even while the group 2 it requires is not.
    EXPECT_TRUE(group_complete(campaign, 0, 1, complete()));
    EXPECT_TRUE(group_avail(campaign, 0, 0, complete()));
    EXPECT_FALSE(group_avail(campaign, 0, 2, complete()));
    EXPECT_EQ(groups_levels_active(campaign, complete()), ids({"0;0;0", "0;0;1"}));

    done = {"0;0;0", "0;0;1"};
    EXPECT_EQ(groups_levels_active(campaign, complete()), ids({"0;2;0"}));
    // log_count covers the log of the whole test so far, not only the last call.
    EXPECT_EQ(log_count("EXPECT: chapter_index < campaign_().chapters().size()"), 2u);
    // What is left of chapter 0 never opens: a group that requires itself and one that
    // requires a group that does not exist.
    done.insert("0;2;0");
    EXPECT_EQ(groups_levels_active(campaign, complete()), ids({"1;0;0"}));
    // The current chapter and the active levels part here: 1;0;0 is offered, but chapter 0 still
    // has the unfinished groups 3 and 4 and stays current.
    EXPECT_EQ(groups_chapter_curr(campaign, complete()), &campaign.chapters()[0]);
    // A chapter index past the end gives false.
    EXPECT_FALSE(group_complete(campaign, 5, 0, complete()));

    // With the levels of the two blocked groups marked as finished too, chapter 0 no longer counts
    // as current and nothing is left.
    done = {"0;0;0", "0;0;1", "0;2;0", "0;3;0", "0;4;0", "1;0;0"};
    EXPECT_TRUE(groups_levels_active(campaign, complete()).empty());
    EXPECT_EQ(groups_chapter_curr(campaign, complete()), nullptr);
}

} // namespace
} // namespace tarvo::test
