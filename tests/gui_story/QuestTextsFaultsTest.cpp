// Saving the quest texts into the language file under a failing disk and a killed process.
#include "Gui/story/QuestTexts.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Paths.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo::popcap::quests {
namespace {

// The buttons node lies outside the quests and the header says "Old", so the file before and after
// a save can be told apart by its whole text.
const std::string old_language = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<menu>\n"
                                 "  <buttons ok=\"OK\"/>\n"
                                 "  <dialogs><quests><q header=\"Old\"/></quests></dialogs>\n"
                                 "</menu>\n";

struct Texts {
    test::TempFolder dir;
    QuestCatalogue catalogue;
    std::string new_language;

    // One undisturbed save gives the text that every later save is compared with. The check that
    // it differs from the old text matters, since otherwise the tests could not tell a finished
    // save from one that did nothing.
    Texts() {
        EXPECT_TRUE(catalogue.load(test::data_path("story/dialogs.xml")));
        catalogue.find("q")->set_header(L"New");
        dir.write("en.xml", old_language);
        EXPECT_TRUE(save_quest_texts(dir / "en.xml", "menu/dialogs", catalogue));
        new_language = dir.read("en.xml");
        EXPECT_NE(new_language, old_language);
    }
    // Puts the old text back, so that each try starts from the same file whatever the last one
    // did.
    void prepare() const { dir.write("en.xml", old_language); }
    bool save() const { return save_quest_texts(dir / "en.xml", "menu/dialogs", catalogue); }
};

TEST(QuestTextsFaults, AFailedWriteSyncOrRenameLeavesTheOldFileAndAnswersFalse) {
    Texts texts;
    const std::size_t refused = test::refuse_each_call(
        [&] { texts.prepare(); }, [&] { return texts.save(); },
        [&](std::size_t nth, bool written) {
            const std::string now = texts.dir.read("en.xml");
            if (written)
                EXPECT_EQ(now, texts.new_language) << nth;
            else
                EXPECT_EQ(now, old_language) << nth;
            // A save that was refused part of the way must also clear up after itself: no second
            // file may stay in the folder.
            EXPECT_EQ(test::names_in(texts.dir.path()), std::vector<std::string>{"en.xml"}) << nth;
        });
    EXPECT_GE(refused, 3u); // at least a write, a sync and the rename
}

TEST(QuestTextsFaults, AKilledSaveLeavesTheWholeOldOrTheWholeNewFile) {
    Texts texts;
    int kills = 0;
    // The kill moves on by one call each time until a save runs to its end, which ends the loop.
    for (;; ++kills) {
        texts.prepare();
        if (!test::killed_at(kills + 1, [&] { texts.save(); }))
            break;
        const std::string now = texts.dir.read("en.xml");
        EXPECT_TRUE(now == old_language || now == texts.new_language) << kills;
        // The next save takes up what the killed one left.
        ASSERT_TRUE(texts.save()) << kills;
        EXPECT_EQ(texts.dir.read("en.xml"), texts.new_language) << kills;
    }
    // Without a lower bound the test would also pass if no save had been killed at all.
    EXPECT_GE(kills, 3);
}

} // namespace
} // namespace tarvo::popcap::quests
