// The quests XML file, its language texts and the catalogue written back as XML.
#include "Gui/story/QuestTexts.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Paths.h"

#include "base/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tarvo::popcap::quests {
namespace {

using test::data_path;

// Fills a QuestCatalogue from a quests XML file, lays language texts over it, and writes both
// back. The tests start from the stored story/dialogs.xml, from a small file made by quests_file,
// or from quests built by hand, and then read the catalogue through find, find_sub_quest and the
// dialog accessors. Language texts go in after the quests, since load_quest_texts works on a
// catalogue that already holds them. The saving tests compare the XML from saved with a stored
// file, or load it into a second catalogue and compare the two.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // The bytes go through unchanged because the stream is binary, so line ends count in
    // comparisons. A file that cannot be opened yields no bytes and no error here; the caller then
    // sees a difference.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string saved(const QuestCatalogue& catalogue, bool with_texts) {
    std::ostringstream out;
    catalogue.save(out, with_texts);
    return out.str();
}

// Compares with a stored file; a difference leaves what was made beside the build for a look.
void expect_as_stored(const std::string& made, const std::string& stored_name) {
    const std::string stored = read_whole(data_path("story/" + stored_name));
    if (made != stored) {
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // complete on disk before the failure below names it.
        std::ofstream(test::output_path(stored_name), std::ios::binary) << made;
        // Not fatal, so a test that compares two stored files reports on both in one run.
        ADD_FAILURE() << stored_name << " differs; made: " << test::output_path(stored_name);
    }
}

class QuestFile : public test::LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // Logging has to run before the test body loads anything, because log_text and log_count
        // read back what the loads reported.
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
    }
    // A quests file of the given body inside "<quests>".
    std::string quests_file(const std::string& body) {
        // The name is the same on each call, so a second call replaces the first body. Load the
        // returned path before asking for another.
        dir.write("quests.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<quests>\n" + body +
                                    "\n</quests>\n");
        return dir / "quests.xml";
    }
};

TEST_F(QuestFile, ReadsQuestsSubQuestsDialogsAndActions) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    ASSERT_EQ(catalogue.quests().size(), 2u);
    const Quest& q = *catalogue.find("q");
    EXPECT_EQ(q.header(), L"Story (file)");
    EXPECT_EQ(q.enable_conditions().size(), 1u);
    EXPECT_EQ(q.enabled_names(), (std::vector<std::string>{"intro", "scene"}));
    // Straight after a load the pending names equal the enabled ones. They part when the quest is
    // enabled: that empties the pending list and leaves the enabled list alone.
    EXPECT_EQ(q.pending_names(), q.enabled_names());

    const SubQuest& intro = *q.find_sub_quest("intro");
    EXPECT_EQ(intro.quest(), &q);
    EXPECT_EQ(intro.holder(), "map");
    ASSERT_EQ(intro.actions().size(), 2u);
    EXPECT_EQ(intro.actions()[1], (QuestElement{"play", {{"loops", "2"}, {"sound", "door"}}}));
    const QuestDialog& dialog = *intro.dialog();
    ASSERT_EQ(dialog.item_count(), 3u); // the "note" is no item
    EXPECT_EQ(dialog.phrase(0)->background, "bg/room");
    EXPECT_EQ(dialog.phrase(0)->voice_file_path, "voices/hello");
    // The index counts items of both kinds, so the question between two phrases is item 1, and the
    // phrase after it is item 2.
    const QuestDialogQuestion& question = *dialog.question(1);
    EXPECT_EQ(question.sub_quest(), &intro);
    EXPECT_EQ(question.phrase().talker, "bob");
    ASSERT_EQ(question.answer_count(), 2u);
    const QuestDialogAnswer& right = *question.answer(1);
    EXPECT_EQ(right.question(), &question);
    EXPECT_EQ(right.active_if().size(), 1u);
    EXPECT_EQ(right.actions().size(), 1u);
    // An answer can carry a dialog of its own, so dialogs nest. The depth limit tested further
    // down concerns this nesting.
    ASSERT_TRUE(right.dialog());
    EXPECT_EQ(right.dialog()->phrase(0)->talker, "bob");
    EXPECT_EQ(dialog.diary_record().lang_xml_path, "diary/intro");
    EXPECT_EQ(dialog.diary_record().diary_chapter, 2);
    // A sub-quest without a dialog gives a null pointer, so callers have to test it before
    // following it.
    EXPECT_FALSE(q.find_sub_quest("scene")->dialog());
}

TEST_F(QuestFile, LanguageTextsReplaceTheTextsTheyHold) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    EXPECT_FALSE(load_quest_texts(dir / "missing.xml", "menu/dialogs", catalogue));
    EXPECT_EQ(catalogue.find("q")->header(), L"Story (file)");

    ASSERT_TRUE(load_quest_texts(data_path("story/en.xml"), "menu/dialogs", catalogue));
    const Quest& q = *catalogue.find("q");
    const QuestDialog& dialog = *q.find_sub_quest("intro")->dialog();
    EXPECT_EQ(q.header(), L"Story");
    EXPECT_EQ(q.find_sub_quest("intro")->header(), L"Intro");
    // Item 0 at "/phrase_1", item 1 at "/question", item 2 at "/phrase_3".
    EXPECT_EQ(dialog.phrase(0)->text, L"Hello");
    EXPECT_EQ(dialog.question(1)->phrase().text, L"Which way?");
    EXPECT_EQ(dialog.phrase(2)->text, L"Say \"bye\" <now> & go");
    EXPECT_EQ(dialog.question(1)->answer(0)->text(), L"Left"); // not in the language file
    EXPECT_EQ(dialog.question(1)->answer(1)->text(), L"Right");
    EXPECT_EQ(dialog.question(1)->answer(1)->dialog()->phrase(0)->text, L"Good choice");
    // The ending "(file)" marks texts that came from the quests file, so the value itself shows
    // which source won. This header and the one of "side" are still the first file's.
    EXPECT_EQ(q.find_sub_quest("scene")->header(), L"Scene (file)");
    EXPECT_EQ(catalogue.find("side")->header(), L"Side (file)");
}

TEST_F(QuestFile, EnabledSubQuestNamesAreSplitAtSemicolons) {
    struct Case {
        const char* text;
        std::vector<std::string> names;
    };
    // An empty name is kept between two semicolons but not after the last one: "a;;b" gives three
    // names, while "a;" gives one. Blanks around a name are dropped.
    const Case cases[] = {
        {"a; b;c", {"a", "b", "c"}},
        {"a; ;b;c", {"a", "", "b", "c"}}, // the blank after "; " is skipped: two ";" in a row
        {"a;", {"a"}},
        {"a;  ", {"a"}},
        {"a;;b", {"a", "", "b"}},
        {"  a  ", {"a"}},
        {"", {}},
        {"a;b;a", {"b", "a"}}, // a name given again moves to the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QuestCatalogue catalogue;
        ASSERT_TRUE(
            catalogue.load(quests_file(std::string("<q enabled_sub_quests=\"") + c.text + "\"/>")));
        EXPECT_EQ(catalogue.find("q")->enabled_names(), c.names);
    }
}

TEST_F(QuestFile, LoadingAgainKeepsTheStateOfTheQuestsHeld) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    QuestsEvents listener;
    Quest& side = *catalogue.find("side");
    side.try_enable(listener);
    side.set_status(1);
    catalogue.find("q")->set_status(1);
    // The held list is now "intro", "scene", "late" against two names in the file. That counts as
    // a changed list, so the next load fills the pending names afresh, without "late".
    catalogue.find("q")->enable_sub_quest_name("late");
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    // side: state kept; q: status kept, but its pending names come from the file again since
    // its enabled list changed.
    EXPECT_TRUE(catalogue.find("side")->enabled());
    EXPECT_EQ(catalogue.find("side")->status(), 1);
    // A load puts new Quest objects in place and carries the state over, so pointers and
    // references taken earlier must be looked up again. Here the old reference serves for its
    // address alone.
    EXPECT_NE(catalogue.find("side"), &side);
    EXPECT_EQ(catalogue.find("q")->status(), 1);
    EXPECT_EQ(catalogue.find("q")->pending_names(), (std::vector<std::string>{"intro", "scene"}));

    // An unchanged enabled list keeps the pending names, emptied by the enabling.
    catalogue.find("q")->add_enable_condition(QuestElement{"always", {}});
    // Answers the conditions that a quest passes on to its listener. The added "always" is one of
    // them, since it is not a quest_status condition, which a quest decides itself.
    struct Yes : QuestsEvents {
        bool check_condition(const QuestElement&) override { return true; }
    } yes;
    catalogue.find("side")->set_status(1);
    Quest& q = *catalogue.find("q");
    q.try_enable(yes);
    // Checked before the reload, because an empty pending list is the state that has to survive
    // it.
    ASSERT_TRUE(q.pending_names().empty());
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    EXPECT_TRUE(catalogue.find("q")->enabled());
    EXPECT_TRUE(catalogue.find("q")->pending_names().empty());
    EXPECT_EQ(catalogue.find("q")->enabled_names().size(), 2u);
}

TEST_F(QuestFile, AFileThatCannotBeReadLeavesTheCatalogueAsItWas) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    catalogue.find("q")->set_status(1);
    // Answer dialogs nested past the limit: refused as a whole, not a stack overflow.
    std::string deep = "<phrase talker=\"x\"/>";
    // Runs max_depth + 1 times, and the sub-quest's own dialog below adds one more level. With a
    // limit of 3 there would be four wraps and five dialogs inside each other.
    for (int i = 0; i <= QuestDialog::max_depth; ++i)
        deep = "<question><answer><dialog>" + deep + "</dialog></answer></question>";
    // The quest "other" after the deep one is well formed. It must still be missing at the end,
    // which shows that a refused file adds none of its quests.
    const std::string too_deep =
        quests_file("<q><sub_quests><s><dialog>" + deep + "</dialog></s></sub_quests></q><other/>");
    dir.write("no_quests.xml", "<?xml version=\"1.0\"?>\n<dialogs/>\n");
    for (const std::string& path : {dir / "missing.xml", dir / "no_quests.xml", too_deep}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(catalogue.load(path));
        EXPECT_EQ(catalogue.quests().size(), 2u);
        EXPECT_EQ(catalogue.find("q")->status(), 1);
        // The log grows through the loop, but the three paths differ, so a message left by an
        // earlier pass cannot satisfy this check.
        EXPECT_NE(log_text().find(path), std::string::npos) << log_text();
    }
    EXPECT_EQ(catalogue.find("other"), nullptr);
}

TEST_F(QuestFile, SavedCatalogueMatchesTheStoredFiles) {
    QuestCatalogue catalogue;
    EXPECT_EQ(saved(catalogue, true), "");
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    // The whole output is compared byte for byte, so a change in indentation or attribute order
    // fails here even when the XML means the same.
    expect_as_stored(saved(catalogue, true), "saved_with_texts.xml");
    expect_as_stored(saved(catalogue, false), "saved_without_texts.xml");
}

TEST_F(QuestFile, SavedCatalogueReadsBackWithoutWhatIsNotWritten) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    for (bool with_texts : {true, false}) {
        SCOPED_TRACE(with_texts);
        dir.write("back.xml", saved(catalogue, with_texts));
        // A new catalogue for each pass: loading into a filled one carries over state from the
        // quests held and would blur what the file itself provides.
        QuestCatalogue back;
        ASSERT_TRUE(back.load(dir / "back.xml"));
        const Quest& q = *back.find("q");
        // The flag governs headers, phrase texts and answer texts. Names, conditions, actions and
        // talkers are written in both modes.
        EXPECT_EQ(q.header(), with_texts ? L"Story (file)" : L"");
        EXPECT_EQ(q.enabled_names(), catalogue.find("q")->enabled_names());
        EXPECT_EQ(q.enable_conditions(), catalogue.find("q")->enable_conditions());
        const SubQuest& intro = *q.find_sub_quest("intro");
        EXPECT_EQ(intro.holder(), "map");
        EXPECT_EQ(intro.actions(), catalogue.find("q")->find_sub_quest("intro")->actions());
        const QuestDialog& dialog = *intro.dialog();
        ASSERT_EQ(dialog.item_count(), 3u);
        EXPECT_EQ(dialog.phrase(0)->talker, "ann");
        EXPECT_EQ(dialog.phrase(0)->text, with_texts ? L"Hello (file)" : L"");
        EXPECT_EQ(dialog.phrase(0)->background, "");
        EXPECT_EQ(dialog.phrase(0)->voice_file_path, "");
        const QuestDialogAnswer& right = *dialog.question(1)->answer(1);
        EXPECT_EQ(right.text(), with_texts ? L"Right (file)" : L"");
        EXPECT_EQ(right.active_if().size(), 1u);
        EXPECT_EQ(right.actions().size(), 1u);
        ASSERT_TRUE(right.dialog());
        EXPECT_EQ(right.dialog()->phrase(0)->talker, "bob");
        EXPECT_TRUE(dialog.diary_record().lang_xml_path.empty()); // the record is not written
        EXPECT_TRUE(back.find("side"));
    }
}

TEST_F(QuestFile, ReservedCharactersAreWrittenEscapedAndReadBackEqual) {
    const std::wstring text = L"Say \"hi\" <b> & 'go'";
    QuestCatalogue catalogue;
    auto quest = boost::shared_ptr<Quest>(new Quest(nullptr, "q"));
    quest->set_header(text);
    quest->enable_sub_quest_name("a&b");
    auto sub_quest = boost::shared_ptr<SubQuest>(new SubQuest(nullptr, "s"));
    sub_quest->set_holder("<h>");
    sub_quest->set_header(text);
    sub_quest->add_action(QuestElement{"set_detail", {{"text", "\"<&>\""}}});
    auto dialog = boost::shared_ptr<QuestDialog>(new QuestDialog);
    QuestDialogItem item;
    // The talker contains a double quote, which would end its attribute early if it were written
    // bare.
    item.phrase.reset(new QuestDialogPhrase{"a\"b", text, "", ""});
    dialog->items().push_back(item);
    sub_quest->set_dialog(dialog);
    quest->add_sub_quest(sub_quest);
    catalogue.add(quest);

    const std::string xml = saved(catalogue, true);
    EXPECT_EQ(xml.find("<h>"), std::string::npos) << xml;
    // The search stops before 'go', so it leaves open how the apostrophe is written; the
    // comparisons after reading back cover that character.
    EXPECT_NE(xml.find("&quot;hi&quot; &lt;b&gt; &amp;"), std::string::npos) << xml;
    dir.write("escaped.xml", xml);
    QuestCatalogue back;
    ASSERT_TRUE(back.load(dir / "escaped.xml"));
    const Quest& q = *back.find("q");
    EXPECT_EQ(q.header(), text);
    // Escaped, this name is "a&amp;b" and contains a semicolon. Splitting the raw attribute would
    // give two names, so the split has to work on the decoded value.
    EXPECT_EQ(q.enabled_names(), std::vector<std::string>{"a&b"});
    const SubQuest& s = *q.find_sub_quest("s");
    EXPECT_EQ(s.holder(), "<h>");
    EXPECT_EQ(s.header(), text);
    EXPECT_EQ(s.actions(), sub_quest->actions());
    EXPECT_EQ(s.dialog()->phrase(0)->talker, "a\"b");
    EXPECT_EQ(s.dialog()->phrase(0)->text, text);
}

TEST_F(QuestFile, DiaryRecordWantsBothAttributes) {
    struct Case {
        const char* attributes;
        std::string key;
        int chapter;
        bool logged;
    };
    // One attribute without the other logs a message; both together or neither log nothing. A
    // chapter given alone is still stored, as the 3 in the second case shows.
    const Case cases[] = {
        {"lang_xml_path=\"diary/a\" diary_chapter=\"3\"", "diary/a", 3, false},
        {"diary_chapter=\"3\"", "", 3, true},
        {"lang_xml_path=\"diary/a\"", "", 0, true},
        {"", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attributes);
        // The log is shared by all cases, so only the growth counts. The third case starts from
        // the one message of the second and must end at two.
        const std::size_t before =
            log_count("EXPECT: !lang_xml_path_loaded && !diary_chapter_loaded");
        QuestCatalogue catalogue;
        ASSERT_TRUE(catalogue.load(
            quests_file(std::string("<q><sub_quests><s><dialog><phrase/><diary_record ") +
                        c.attributes + "/></dialog></s></sub_quests></q>")));
        const DiaryRecord& record =
            catalogue.find("q")->find_sub_quest("s")->dialog()->diary_record();
        EXPECT_EQ(record.lang_xml_path, c.key);
        EXPECT_EQ(record.diary_chapter, c.chapter);
        EXPECT_EQ(log_count("EXPECT: !lang_xml_path_loaded && !diary_chapter_loaded"),
                  before + (c.logged ? 1 : 0));
    }
}

TEST_F(QuestFile, SavedTextsReplaceThePrefixAndKeepTheRestOfTheFile) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    ASSERT_TRUE(load_quest_texts(data_path("story/en.xml"), "menu/dialogs", catalogue));
    // The prefix node starts with an attribute and a child that must both go, while its sibling
    // "buttons" must stay.
    dir.write("en.xml",
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<menu>\n"
              "  <buttons ok=\"OK\"/>\n  <dialogs stale=\"1\"><old text=\"x\"/></dialogs>\n"
              "</menu>\n");
    ASSERT_TRUE(save_quest_texts(dir / "en.xml", "menu/dialogs", catalogue));

    xml::Document document;
    ASSERT_TRUE(document.load(dir / "en.xml"));
    std::wstring value;
    EXPECT_TRUE(document.try_attribute("menu/buttons", "ok", value));
    EXPECT_FALSE(document.find_node("menu/dialogs/old"));
    EXPECT_FALSE(document.try_attribute("menu/dialogs", "stale", value));
    EXPECT_TRUE(document.try_attribute("menu/dialogs/quests/q/sub_quests/intro/dialog/phrase_3",
                                       "text", value));
    EXPECT_EQ(value, L"Say \"bye\" <now> & go");
    EXPECT_TRUE(document.try_attribute(
        "menu/dialogs/quests/q/sub_quests/intro/dialog/question/answer_1", "text", value));
    // Index 0 is written as "answer_1". This text was not in the language file that was loaded, so
    // saving writes the texts the catalogue holds, whichever file they came from.
    EXPECT_EQ(value, L"Left");

    QuestCatalogue back;
    ASSERT_TRUE(back.load(data_path("story/dialogs.xml")));
    ASSERT_TRUE(load_quest_texts(dir / "en.xml", "menu/dialogs", back));
    // Equal output means that each saved text was found again under the key it was written to,
    // nested answer dialogs included.
    EXPECT_EQ(saved(back, true), saved(catalogue, true));
}

TEST_F(QuestFile, SavedTextsRefuseALanguageFileThatDoesNotReadWhole) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(data_path("story/dialogs.xml")));
    // The markup breaks after "buttons" and before "other". Writing back just the part read so far
    // would lose "other", so the save must fail and leave the bytes on disk untouched.
    const std::string broken = "<?xml version=\"1.0\"?>\n<menu>\n  <buttons ok=\"OK\"/>\n"
                               "  <oops <<\n  <other text=\"kept\"/>\n</menu>\n";
    dir.write("en.xml", broken);
    EXPECT_FALSE(save_quest_texts(dir / "en.xml", "menu/dialogs", catalogue));
    EXPECT_EQ(dir.read("en.xml"), broken);
    EXPECT_NE(log_text().find(dir / "en.xml"), std::string::npos);
}

} // namespace
} // namespace tarvo::popcap::quests
