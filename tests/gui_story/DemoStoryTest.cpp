// The demo's dialogs as the game reads them: "dialogs.xml" of the demo levels folder with the
// demo's language texts.
#include "Gui/story/DialogCatalogue.h"
#include "tests/support/TempFolder.h"

#include "base/config/ConfigValues.h"
#include "base/xml/XmlDocument.h"
#include "popcap/Skin.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace tarvo::game::gui {
namespace {

// Runs the demo content program into a temporary folder, points the process-wide settings at the
// result and looks both demo dialogs up through the catalogue. The checks ask for structure and
// non-empty texts, not exact words, so the demo's wording can change without touching the test.
TEST(DemoStory, TheDemoDialogsReadWithTheirTexts) {
    test::TempFolder demo("tarvo-story-demo");
    // Twice: the second run finds its texts in place and adds nothing.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()),
                  0);
    // The catalogue keeps what it loaded first, so it is dropped before the folder and the
    // language path change; otherwise dialogs of an earlier test in the same process could answer
    // the lookups below.
    reset_dialog_catalogue_for_tests();
    popcap::app_config_values().set("levels/@dir", demo / "Data/Logic/Levels");
    popcap::set_language_xml_path(demo / "Data/en.xml");

    const popcap::quests::SubQuest* intro = dialog_sub_quest("demo_intro");
    ASSERT_NE(intro, nullptr);
    const popcap::quests::QuestDialog& dialog = *intro->dialog();
    ASSERT_EQ(dialog.item_count(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(dialog.phrase(i), nullptr) << i;
        EXPECT_FALSE(dialog.phrase(i)->text.empty()) << i;
    }
    EXPECT_NE(dialog.phrase(0)->talker, dialog.phrase(1)->talker);
    EXPECT_FALSE(dialog.phrase(0)->voice_file_path.empty());
    // Phrases and questions share one item index: the question is item 3, after phrases 0 to 2,
    // and is not asked for as question 0.
    const popcap::quests::QuestDialogQuestion* question = dialog.question(3);
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(question->phrase().text.empty());
    ASSERT_EQ(question->answer_count(), 2u);
    EXPECT_FALSE(question->answer(1)->text().empty());
    // The diary record holds a node path into the language file, not the text itself; the path is
    // followed further down.
    EXPECT_FALSE(dialog.diary_record().lang_xml_path.empty());

    const popcap::quests::SubQuest* scenario = dialog_sub_quest("demo_scenario");
    ASSERT_NE(scenario, nullptr);
    ASSERT_EQ(scenario->dialog()->item_count(), 1u);
    EXPECT_FALSE(scenario->dialog()->phrase(0)->text.empty());
    EXPECT_EQ(scenario->actions().size(), 1u);
    EXPECT_FALSE(scenario->dialog()->diary_record().lang_xml_path.empty());

    // The talkers' names and the diary texts are in the language file, once.
    popcap::xml::Document language;
    // The file is parsed afresh, apart from the catalogue, so these checks see what the demo
    // program wrote and not what the game made of it.
    ASSERT_TRUE(language.load(demo / "Data/en.xml"));
    for (const popcap::quests::QuestDialogPhrase* phrase : {dialog.phrase(0), dialog.phrase(1)})
        EXPECT_TRUE(language.find_node("menu/dialogs/talkers/" + phrase->talker)) << phrase->talker;
    EXPECT_TRUE(language.find_node(dialog.diary_record().lang_xml_path));
    EXPECT_TRUE(language.find_node(scenario->dialog()->diary_record().lang_xml_path));
    // A path lookup tells that a node exists, not how often, so the children of "menu" are
    // counted. A second run that appended its block again would give 2 here.
    std::size_t dialogs = 0;
    for (const popcap::xml::NodePtr& node : language.find_node("menu")->children)
        dialogs += node->name == "dialogs";
    EXPECT_EQ(dialogs, 1u);

    // These settings belong to the whole process, so they are put back for later tests. The reset
    // comes last because the dialogs used above are reached through pointers from the catalogue.
    reset_dialog_catalogue_for_tests();
    popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
    popcap::set_language_xml_path(std::string());
}

// A level's story actions and its own start dialog tell different things: the same dialog in
// both would play twice in a row whenever the story actions after it are skipped as hurried.
TEST(DemoStory, NoLevelStartsWithADialogItsCampaignActionsPlay) {
    test::TempFolder demo("tarvo-story-demo");
    // The quotes keep a path with spaces in one shell argument, and any exit status other than 0
    // ends the test before it reads half a folder.
    ASSERT_EQ(std::system(("'" TARVO_DEMOCONTENT "' '" + demo.path() + "' >/dev/null").c_str()), 0);
    reset_dialog_catalogue_for_tests();
    popcap::app_config_values().set("levels/@dir", demo / "Data/Logic/Levels");
    popcap::set_language_xml_path(demo / "Data/en.xml");

    popcap::xml::Document campaign;
    ASSERT_TRUE(campaign.load(demo / "Data/Logic/Levels/campaign.xml"));
    // Builds the path of a numbered child: chapter 0 gives "campaign/chapter0", and level 2 within
    // it "campaign/chapter0/level2".
    const auto numbered = [](const std::string& path, const char* name, int n) {
        return path + "/" + name + std::to_string(n);
    };
    std::size_t start_dialogs = 0;
    // Numbers start at 0 and each loop ends at the first one not found, so a gap in the campaign's
    // numbering would hide everything after it.
    for (int c = 0; campaign.find_node(numbered("campaign", "chapter", c)); ++c)
        for (int l = 0;
             campaign.find_node(numbered(numbered("campaign", "chapter", c), "level", l)); ++l) {
            const std::string level = numbered(numbered("campaign", "chapter", c), "level", l);
            // Both sets are made anew for each level: a dialog told by another level's actions is
            // no repeat here, and a game file named by two actions is read once.
            std::set<std::wstring> story;
            std::set<std::wstring> games;
            for (int a = 0; campaign.find_node(numbered(level, "action", a)); ++a) {
                // Declared inside the loop, so an action without a type leaves an empty string
                // that matches neither kind, instead of the type of the action before.
                std::wstring type, value;
                campaign.try_attribute(numbered(level, "action", a), "type", type);
                if (type == L"dialog" &&
                    campaign.try_attribute(numbered(level, "action", a), "id", value))
                    story.insert(value);
                if (type == L"game" &&
                    campaign.try_attribute(numbered(level, "action", a), "fname", value))
                    games.insert(value);
            }
            for (const std::wstring& game : games) {
                popcap::xml::Document file;
                // Copies character by character, which suits plain ASCII file names and dialog
                // ids.
                const std::string name(game.begin(), game.end());
                ASSERT_TRUE(file.load(demo / ("Data/Logic/Levels/" + name + ".xml"))) << name;
                std::wstring start;
                // A level file without a start dialog has nothing to repeat and is left out of the
                // count.
                if (!file.try_attribute("root/level", "start_dialog_id", start))
                    continue;
                ++start_dialogs;
                EXPECT_EQ(story.count(start), 0u) << name << " plays its story dialog again";
                EXPECT_NE(dialog_sub_quest(std::string(start.begin(), start.end())), nullptr)
                    << name;
            }
        }
    // Without this the test would pass when the loops find no chapter, no game action or no start
    // dialog, having compared nothing.
    EXPECT_GT(start_dialogs, 0u) << "the demo level opens with a dialog of its own";

    reset_dialog_catalogue_for_tests();
    popcap::app_config_values().set("levels/@dir", std::string("data/logic/levels"));
    popcap::set_language_xml_path(std::string());
}

} // namespace
} // namespace tarvo::game::gui
