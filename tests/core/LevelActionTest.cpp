/*
 * Checks how the actions of a level are read from the campaign file, compared by id and turned
 * into level file paths. Most tests write a campaign through the fixture and read it back, either
 * as a bare action list with read_level or through a whole CampaignGraph. The tests of the index
 * search and of id equality build their values in memory and need no file.
 */
#include "Core/CampaignKinds.h"
#include "Core/LevelActionDescriptor.h"
#include "logic/level/LevelMarkingData.h"
#include "tests/core/CampaignFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvo::test {
namespace {

using namespace game::core;

class LevelActionTest : public CampaignFixture {
protected:
    // The actions of "chapter0/level0" in a graph campaign.
    LevelActions read_level(const std::string& actions) {
        write_campaign("type=\"graph\"",
                       "<chapter0 background=\"b\"><level0 level_button_id=\"x\">" + actions +
                           "</level0></chapter0>");
        LevelActions list;
        // Reads by key straight from the document, without building a campaign. An exception from
        // here passes through read_level to the test, which the unknown type test relies on.
        read_level_actions(list, campaign_xml(), "chapter0/level0");
        return list;
    }
};

TEST_F(LevelActionTest, EachKindReadsItsAttributes) {
    const LevelActions list = read_level(
        "<action0 type=\"dialog\" id=\"d1\" background_level=\"forest\" need_for_open_0=\"4\" "
        "need_for_open_1=\"7\" need_for_open_3=\"9\"/>"
        "<action1 type=\"scenario_action\" id=\"s\" image=\"i.png\"/>"
        "<action2 type=\"mini_game\" mini_game_type=\"puzzle\" id=\"m\"/>"
        "<action3 type=\"game\" fname=\"chapter1/mill\"/>"
        "<action4 type=\"comics\" images_folder=\"c\" fragments_skin_path=\"f\"/>"
        "<action5 type=\"animation_a3d\" id=\"a\"/>"
        "<action6 type=\"dialog\" id=\"d2\" background_level=\"\"/>");
    ASSERT_EQ(list.size(), 7u);
    // The first six actions are written in the order of their type numbers, so index and type must
    // agree. The seventh is a second dialog and is left out of the loop.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list[std::size_t(i)].type, i);

    const auto* dialog = dynamic_cast<const LevelActionData_Dialog*>(list[0].data.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->id, "d1");
    EXPECT_EQ(dialog->background, "/dialogs/forest");
    // need_for_open_2 is missing, so the list ends after 4 and 7, and the 9 is not read.
    EXPECT_EQ(dialog->need_for_open, (std::vector<std::int32_t>{4, 7}));
    const auto* scenario = dynamic_cast<const LevelActionData_ScenarioAction*>(list[1].data.get());
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->image, "i.png");
    const auto* mini = dynamic_cast<const LevelActionData_MiniGame*>(list[2].data.get());
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini->mini_game_type, "puzzle");
    EXPECT_EQ(mini->id, "m");
    const auto* game = dynamic_cast<const LevelActionData_Game*>(list[3].data.get());
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->fname, "chapter1/mill");
    const auto* comics = dynamic_cast<const LevelActionData_Comics*>(list[4].data.get());
    ASSERT_NE(comics, nullptr);
    EXPECT_EQ(comics->fragments_skin_path, "f");
    ASSERT_NE(dynamic_cast<const LevelActionData_animation_a3d*>(list[5].data.get()), nullptr);
    // An empty background level is no background.
    EXPECT_EQ(dynamic_cast<const LevelActionData_Dialog*>(list[6].data.get())->background, "");
}

// The list can end in two ways. An action without a type ends it silently, while a known type
// lacking a required attribute is dropped with a log line. In both cases the actions read before
// it are kept.
TEST_F(LevelActionTest, ListEndsAtFirstMissingOrIncompleteAction) {
    struct Case {
        const char* actions;
        std::size_t count;
        bool data_loaded_logged;
    } cases[] = {
        // action1 has no type: it does not exist.
        {"<action0 type=\"game\" fname=\"a\"/><action1 fname=\"b\"/>", 1, false},
        // A game without its file drops itself and what follows it.
        {"<action0 type=\"dialog\" id=\"d\"/><action1 type=\"game\"/>"
         "<action2 type=\"game\" fname=\"c\"/>",
         1, true},
        {"<action0 type=\"dialog\" background_level=\"x\"/>", 0, true},
        {"<action0 type=\"comics\" images_folder=\"c\"/>", 0, true},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actions);
        // Logging is started anew for each case, then reset, and run.log is emptied at the end of
        // the pass. Without that, a line from one case would be counted again in the next.
        start_logging("[!] =* [*] e=*");
        const LevelActions list = read_level(c.actions);
        EXPECT_EQ(list.size(), c.count);
        EXPECT_EQ(log_count("EXPECT: data_loaded"), c.data_loaded_logged ? 1u : 0u);
        testing_reset_log(rules_path(), log_path());
        dir.write("run.log", "");
    }
}

// Type names are case sensitive. Unlike a missing type, an unknown one raises, and the message
// carries the full key of the action so that it can be found in the file.
TEST_F(LevelActionTest, UnknownTypeRaisesWithTheActionKey) {
    try {
        read_level("<action0 type=\"Game\" fname=\"a\"/>");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(),
                     "Did not find type: Game LevelAction::path = chapter0/level0/action0");
    }
}

TEST(LevelActionIndexTest, FirstGameAction) {
    auto list = [](std::initializer_list<int> types) {
        LevelActions actions;
        for (int t : types) {
            actions.emplace_back();
            // Just the type is set, so the search has to decide by type and not by the action's
            // data.
            actions.back().type = t;
        }
        return actions;
    };
    using D = LevelActionDescriptor;
    // The first of several games wins, giving 1 here; a list without a game, or an empty one,
    // gives -1.
    EXPECT_EQ(first_game_action_index(list({D::dialog, D::game, D::game})), 1);
    EXPECT_EQ(first_game_action_index(list({D::game})), 0);
    EXPECT_EQ(first_game_action_index(list({D::dialog, D::comics})), -1);
    EXPECT_EQ(first_game_action_index(list({})), -1);
}

TEST(LevelActionIdTest, EqualWhenLevelAndIndexAre) {
    const LevelActionID a{BasicStrDup<char>("0;1"), 2};
    // The same text is built from a std::string, so it comes from another buffer than the literal.
    // Equality must therefore compare characters, not pointers.
    EXPECT_EQ(a, (LevelActionID{BasicStrDup<char>(std::string("0;1")), 2}));
    EXPECT_NE(a, (LevelActionID{BasicStrDup<char>("0;1"), 1}));
    EXPECT_NE(a, (LevelActionID{BasicStrDup<char>("0;2"), 2}));
}

TEST_F(LevelActionTest, LevelFilesOfGameAndDialogActions) {
    write_campaign("type=\"graph\"",
                   "<chapter0 background=\"b\"><level0 level_button_id=\"x\">"
                   "<action0 type=\"dialog\" id=\"d\" background_level=\"forest\"/>"
                   "<action1 type=\"game\" fname=\"c1/mill\"/>"
                   "<action2 type=\"comics\" images_folder=\"c\" fragments_skin_path=\"f\"/>"
                   "</level0></chapter0>");
    const CampaignGraph campaign;
    const LevelId level("0;0");
    using game::logic::LevelMarkingData;
    // A game's fname is resolved against the test folder, so the result must match the files of
    // that full path.
    EXPECT_EQ(level_files_of_action(campaign, {level, 1}).level_marking_file_path,
              LevelMarkingData::level_data_files(dir / "c1/mill").level_marking_file_path);
    // The background keeps its own leading slash.
    EXPECT_EQ(level_files_of_action(campaign, {level, 0}).objs_data_file_path,
              LevelMarkingData::level_data_files(dir / "/dialogs/forest").objs_data_file_path);
    EXPECT_EQ(log_count("level_action"), 0u);

    // The level has actions 0 to 2, so index 3 is one past the end: the paths come back empty and
    // the bounds check is logged.
    EXPECT_EQ(level_files_of_action(campaign, {level, 3}).level_marking_file_path, "");
    EXPECT_EQ(log_count("EXPECT: level_action_id.level_action_index() < level.actions.size()"), 1u);
    // A comics action is neither a game nor a dialog, so the type check fails. The call is made
    // for its log line, and its result is left unchecked.
    level_files_of_action(campaign, {level, 2});
    EXPECT_EQ(log_count("EXPECT: level_action.type == LevelActionDescriptor::game"), 1u);
}

} // namespace
} // namespace tarvo::test
