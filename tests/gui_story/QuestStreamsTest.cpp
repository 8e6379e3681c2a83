// The quest catalogue on object streams: round trips, older record versions and hostile counts.
#include "Gui/story/QuestTexts.h"
#include "tests/support/Paths.h"
#include "tests/support/Streams.h"
#include "tests/support/TempFolder.h"

#include "base/io/IFStream.h"
#include "base/io/OFStream.h"

#include <gtest/gtest.h>

#include <string>

namespace tarvo::popcap::quests {
namespace {

using test::le32;
using test::u8;

// A narrow string is stored as a 4-byte count of bytes and then the bytes, with no terminator, so
// str("q") takes 5 bytes.
std::string str(const std::string& s) {
    return le32(std::int32_t(s.size())) + s;
}
// The count here is in characters, not bytes, while each character takes two bytes, low byte
// first: wstr("hi") is the count 2 and then 4 bytes. The high byte is fixed at zero, so pass ASCII
// only.
std::string wstr(const std::string& ascii) {
    std::string out = le32(std::int32_t(ascii.size()));
    for (char c : ascii)
        out += std::string{c, '\0'};
    return out;
}
// The fields follow in the order talker, text, background, voice file. The last three are empty,
// which is enough for a phrase that only has to fill a place in a larger record.
std::string phrase_v2(const std::string& talker) {
    return le32(2) + str(talker) + wstr("") + str("") + str("");
}
// An element list that holds nothing is just its count, without the marker -2 that may stand
// before a count.
std::string no_elements() {
    return le32(0);
}

// Gives the stored form of a catalogue, so that two catalogues can be compared whole, without a
// check for every field.
std::string written(const QuestCatalogue& catalogue) {
    test::MemoryStreams streams;
    catalogue.write(*streams.out);
    return streams.bytes();
}

TEST(QuestStreams, CatalogueWrittenAndReadBackIsEqual) {
    QuestCatalogue catalogue;
    ASSERT_TRUE(catalogue.load(test::data_path("story/dialogs.xml")));
    ASSERT_TRUE(load_quest_texts(test::data_path("story/en.xml"), "menu/dialogs", catalogue));
    Quest& q = *catalogue.find("q");
    // From here to the end of the block the state is moved away from what the XML files gave, so
    // that a field that is not stored cannot pass by having its loaded value.
    q.set_status(1);
    q.set_detail(L"detail");
    QuestsEvents listener;
    catalogue.find("side")->try_enable(listener);
    // Set only to show that it is not kept: the sub-quest read back is expected to be unopened.
    q.find_sub_quest("scene")->set_opened(true);

    test::MemoryStreams streams;
    catalogue.write(*streams.out);
    const std::string bytes = streams.bytes();
    QuestCatalogue back;
    // Something already in the target before the read shows that reading replaces the contents and
    // does not add to them.
    back.add(boost::shared_ptr<Quest>(new Quest(nullptr, "gone")));
    back.read(streams.reader());
    ASSERT_FALSE(streams.in->fail());
    // Equal bytes cover whatever is written, but they say nothing of the links between the
    // objects, which the checks below follow one by one.
    EXPECT_EQ(written(back), bytes);
    EXPECT_FALSE(back.find("gone"));

    const Quest& bq = *back.find("q");
    // The parent links must lead to the new objects. A link left empty or still pointing into the
    // first catalogue would give the same bytes.
    EXPECT_EQ(bq.catalogue(), &back);
    EXPECT_EQ(bq.status(), 1);
    EXPECT_EQ(bq.detail(), L"detail");
    EXPECT_EQ(bq.pending_names(), q.pending_names());
    EXPECT_TRUE(back.find("side")->enabled());
    EXPECT_TRUE(back.find("side")->pending_names().empty());
    const SubQuest& intro = *bq.find_sub_quest("intro");
    EXPECT_EQ(intro.quest(), &bq);
    EXPECT_FALSE(bq.find_sub_quest("scene")->opened());
    const QuestDialog& dialog = *intro.dialog();
    // Phrases and questions share one numbering within a dialog: items 0 and 2 are phrases here
    // and item 1 is the question, so asking for the wrong kind at an index gives null, as
    // question(0) does further down.
    EXPECT_EQ(dialog.phrase(0)->voice_file_path, "voices/hello");
    EXPECT_EQ(dialog.phrase(0)->background, "bg/room");
    EXPECT_EQ(dialog.phrase(2)->text, L"Say \"bye\" <now> & go");
    EXPECT_EQ(dialog.diary_record().lang_xml_path, "diary/intro");
    EXPECT_EQ(dialog.diary_record().diary_chapter, 2);
    const QuestDialogQuestion& question = *dialog.question(1);
    EXPECT_EQ(question.sub_quest(), &intro);
    EXPECT_EQ(question.answer(1)->question(), &question);
    EXPECT_EQ(question.answer(1)->dialog()->question(0), nullptr);
    EXPECT_EQ(question.answer(1)->dialog()->phrase(0)->text, L"Good choice");
    EXPECT_EQ(question.answer(1)->active_if(),
              q.find_sub_quest("intro")->dialog()->question(1)->answer(1)->active_if());
}

// The record starts with a version of one byte, unlike the 4-byte versions of the phrases and
// dialogs, and goes on with the path and the chapter.
TEST(QuestStreams, DiaryRecordBytes) {
    DiaryRecord record;
    record.lang_xml_path = "diary/a";
    record.diary_chapter = 7;
    test::MemoryStreams streams;
    write_diary_record(*streams.out, record);
    const std::string expected = u8(0) + str("diary/a") + le32(7);
    EXPECT_EQ(streams.bytes(), expected);

    // The chapter is signed, so -1 has to come back as -1.
    test::ByteStream in(u8(3) + str("diary/b") + le32(-1)); // the version is ignored
    const DiaryRecord back = read_diary_record(*in);
    EXPECT_EQ(back.lang_xml_path, "diary/b");
    EXPECT_EQ(back.diary_chapter, -1);
}

// Versions 0, 1 and 2 of a phrase differ only at the end: 1 adds the background and 2 the voice
// file. What a version lacks must stay empty, and its bytes must not be looked for.
TEST(QuestStreams, OlderPhraseAndDialogVersions) {
    struct Case {
        std::string bytes;
        std::string background;
        std::string voice;
    };
    const Case cases[] = {
        {le32(0) + str("ann") + wstr("hi"), "", ""},
        {le32(1) + str("ann") + wstr("hi") + str("bg"), "bg", ""},
        {le32(2) + str("ann") + wstr("hi") + str("bg") + str("v"), "bg", "v"},
    };
    for (const Case& c : cases) {
        // The mark after the record would be swallowed by a reader that took one field too many,
        // and would not be the next byte after one that took too few.
        test::ByteStream in(c.bytes + "!");
        QuestDialogPhrase phrase;
        phrase.read(*in);
        EXPECT_EQ(phrase.talker, "ann");
        EXPECT_EQ(phrase.text, L"hi");
        EXPECT_EQ(phrase.background, c.background);
        EXPECT_EQ(phrase.voice_file_path, c.voice);
        char next = 0;
        in->read_raw(&next, 1); // the phrase took its own bytes only
        EXPECT_EQ(next, '!');
    }

    // A dialog of version 0 ends after its items: no diary record.
    const std::string item = le32(0) + u8(1) + phrase_v2("ann") + u8(0);
    // What follows the single item is laid out as a whole diary record with chapter 4, so a reader
    // that did not look at the version would take it without any error.
    test::ByteStream in(le32(0) + le32(1) + item + u8(0) + str("not a record") + le32(4));
    QuestDialog dialog;
    // A record set beforehand must be cleared by the read, not left over from the dialog's earlier
    // contents.
    dialog.set_diary_record(DiaryRecord{"old", 1});
    dialog.read(*in, nullptr);
    ASSERT_EQ(dialog.item_count(), 1u);
    EXPECT_EQ(dialog.phrase(0)->talker, "ann");
    EXPECT_TRUE(dialog.diary_record().lang_xml_path.empty());
    EXPECT_FALSE(in->fail());
}

TEST(QuestStreams, ElementListAfterTheMarker) {
    // An element here is a zero, the name, a count of one and then that one key with its value.
    const std::string element = le32(0) + str("act") + le32(1) + str("k") + str("v");
    // A sub-quest's actions stored as -2, then the count 3.
    test::ByteStream in(le32(0) + str("s") + wstr("") + str("") + le32(-2) + le32(3) + element +
                        element + element + u8(0));
    SubQuest sub_quest(nullptr, "");
    sub_quest.read(*in);
    EXPECT_FALSE(in->fail());
    ASSERT_EQ(sub_quest.actions().size(), 3u);
    EXPECT_EQ(sub_quest.actions()[2], (QuestElement{"act", {{"k", "v"}}}));
    EXPECT_EQ(sub_quest.name(), "s");
}

// Each case is well formed up to one count, and each puts the bad count in a different list,
// because every list has to check its own count before it reserves room or loops.
TEST(QuestStreams, CountsBeyondTheBytesLeftFailTheStream) {
    const std::string cases[] = {
        le32(0) + le32(0x7FFFFFFF), // quests
        le32(0) + le32(1) + le32(0) + str("q") + wstr("") + wstr("") + u8(0) + le32(0) +
            le32(100000000), // conditions
        le32(0) + le32(1) + le32(0) + str("q") + wstr("") + wstr("") + u8(0) + le32(0) +
            no_elements() + le32(-2) + le32(50000000), // names
        le32(0) + le32(1) + le32(0) + str("q") + wstr("") + wstr("") + u8(0) + le32(0) +
            no_elements() + le32(0) + le32(0) + le32(1) + le32(0) + str("s") + wstr("") + str("") +
            no_elements() + u8(1) + le32(1) + le32(60000000), // dialog items
        le32(0) + le32(-5),                                   // negative
    };
    for (const std::string& bytes : cases) {
        // The 64 zero bytes let further reads succeed for a while, so the failure has to come from
        // comparing the count with the bytes left: 0x7FFFFFFF quests cannot fit in 64 bytes.
        test::ByteStream in(bytes + std::string(64, '\0'));
        in->exceptions(0);
        QuestCatalogue catalogue;
        catalogue.read(*in);
        EXPECT_TRUE(in->fail());
        // Three of the cases break off inside a quest that has already begun, and even then no
        // half-read quest may stay in the catalogue.
        EXPECT_TRUE(catalogue.empty());
    }
    // With the stream's exceptions on, the failure is thrown.
    test::ByteStream in(cases[0]);
    QuestCatalogue catalogue;
    EXPECT_THROW(catalogue.read(*in), io::Failure);
}

TEST(QuestStreams, ACountTooLargeInAFileFailsNamingTheFile) {
    test::TempFolder dir;
    const std::string path = dir / "quests.dat";
    {
        // The inner scope closes the output stream, so the file is complete before its bytes are
        // changed below.
        io::OFStream out(path.c_str());
        QuestCatalogue catalogue;
        catalogue.add(boost::shared_ptr<Quest>(new Quest(nullptr, "q")));
        catalogue.write(out);
    }
    // The quest count (after the stream's header and the catalogue's version) made huge.
    std::string bytes = dir.read("quests.dat");
    // The place is found by the 13 bytes of the count 1, the quest's version 0 and its name, so
    // the length of the header does not matter. Only the first 4 of them, the count, are then
    // replaced.
    const std::size_t at = bytes.find(le32(1) + le32(0) + str("q"));
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 4, le32(0x40000000));
    dir.write("quests.dat", bytes);

    io::IFStream in(path.c_str());
    QuestCatalogue catalogue;
    try {
        catalogue.read(in);
        ADD_FAILURE() << "read a quest count beyond the file";
    } catch (const io::Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("quests.dat"), std::string::npos)
            << failure.what();
    }
    // The catalogue has to be empty after a throw as well, not only after a failure noted in the
    // stream.
    EXPECT_TRUE(catalogue.empty());
}

TEST(QuestStreams, AnswerDialogsNestedTooDeeplyFailTheStream) {
    // dialog -> item -> question -> answer -> dialog ..., deeper than the limit.
    std::string bytes = le32(1) + le32(0) + u8(0) + str("") + le32(0);
    // The bytes are built from the inside out, each pass wrapping the dialog so far in one more.
    // The loop runs max_depth + 1 times: with a limit of 3 there would be four passes, the
    // outermost dialog at depth 0 and the innermost at 4, one too deep.
    for (int i = 0; i <= QuestDialog::max_depth; ++i) {
        const std::string answer =
            le32(0) + wstr("") + u8(1) + bytes + no_elements() + no_elements();
        const std::string question = le32(0) + phrase_v2("x") + le32(1) + answer;
        const std::string item = le32(0) + u8(0) + u8(1) + question;
        bytes = le32(1) + le32(1) + item + u8(0) + str("") + le32(0);
    }
    test::ByteStream in(bytes);
    in->exceptions(0);
    QuestDialog dialog;
    dialog.read(*in, nullptr);
    EXPECT_TRUE(in->fail());

    // Read as if one level up, the innermost dialog is at the limit: the same bytes read.
    test::ByteStream shallow(bytes);
    shallow->exceptions(0);
    QuestDialog inner;
    // Starting at depth -1 moves every level up by one, so the innermost dialog is exactly at
    // max_depth. This pins the limit from both sides and shows that the bytes themselves are well
    // formed.
    inner.read(*shallow, nullptr, -1);
    EXPECT_FALSE(shallow->fail());
}

} // namespace
} // namespace tarvo::popcap::quests
