// The level bonuses' parameter records: their level XML and their stored form.
#include "logic/modes/BonusParams.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/ObjsDataReader.h"

#include "tests/support/Streams.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvo::test {
namespace {

using namespace game::logic;

using Prizes = std::map<std::uint32_t, std::int32_t>;

// Each test writes its own level body to a real file and parses it back, so the records load from
// a parsed XML file as PlayParams does further down. The fixture holds the folder and the parsed
// values for the whole test.
class BonusParamsXml : public ::testing::Test {
protected:
    // The body goes under a single root that paths leave out: "p/BonusGroupParams" starts below
    // it. The reference returned is to the one m_values, which the next call overwrites, so a test
    // that compares two records puts both in one body, under p and q.
    const popcap::XmlValues& values(const std::string& body) {
        dir.write("level.xml", "<level>" + body + "</level>");
        m_values = popcap::XmlValues(dir / "level.xml");
        return m_values;
    }

    TempFolder dir;

private:
    popcap::XmlValues m_values;
};

TEST_F(BonusParamsXml, WithoutTipsIsOnExactlyWhenItsPrizeIsGiven) {
    const auto& v = values("<p><BonusWithoutTipsParams score_prize=\"250\"/></p><q/>");
    BonusWithoutTipsParams on;
    on.load_xml(v, "p/BonusWithoutTipsParams");
    EXPECT_TRUE(on.enabled);
    EXPECT_EQ(on.score_prize, 250);

    BonusWithoutTipsParams off;
    // A value set beforehand shows that a missing prize leaves the field alone: it stays 7 and is
    // not zeroed.
    off.score_prize = 7;
    off.load_xml(v, "q/BonusWithoutTipsParams");
    EXPECT_FALSE(off.enabled);
    EXPECT_EQ(off.score_prize, 7);
}

TEST_F(BonusParamsXml, GoodClicksStepsEndAtTheFirstIncompleteStep) {
    // The step elements as XML text, and the map expected from them: bad_clicks_max is the key,
    // score_prize the value.
    struct Case {
        const char* steps;
        Prizes prizes;
    };
    const Case cases[] = {
        // Step 1 missing: step 2 is never reached.
        {"<prize0 bad_clicks_max=\"2\" score_prize=\"300\"/>"
         "<prize2 bad_clicks_max=\"5\" score_prize=\"100\"/>",
         {{2, 300}}},
        // A maximum without its prize ends the list there.
        {"<prize0 bad_clicks_max=\"2\" score_prize=\"300\"/><prize1 bad_clicks_max=\"5\"/>"
         "<prize2 bad_clicks_max=\"9\" score_prize=\"10\"/>",
         {{2, 300}}},
        // A repeated maximum replaces the earlier step.
        {"<prize0 bad_clicks_max=\"2\" score_prize=\"300\"/>"
         "<prize1 bad_clicks_max=\"5\" score_prize=\"100\"/>"
         "<prize2 bad_clicks_max=\"2\" score_prize=\"400\"/>",
         {{2, 400}, {5, 100}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        BonusGoodClicksParams params;
        // Every case rewrites level.xml and loads into a new record, so no step carries over from
        // the case before.
        params.load_xml(values(std::string("<p><BonusGoodClicksParams>") + c.steps +
                               "</BonusGoodClicksParams></p>"),
                        "p/BonusGoodClicksParams");
        EXPECT_EQ(params.prizes, c.prizes);
        // No attribute switches this record on; having at least one complete step does, so the
        // empty case stays off.
        EXPECT_EQ(params.enabled, !c.prizes.empty());
    }
}

TEST_F(BonusParamsXml, GroupNeedsAllThreeKeys) {
    // The set under q lacks only score_prize, the last of the three keys.
    const auto& v = values("<p><BonusGroupParams group_size=\"3\" groups_num=\"2\" "
                           "score_prize=\"500\"/></p>"
                           "<q><BonusGroupParams group_size=\"3\" groups_num=\"2\"/></q>");
    BonusGroupParams on;
    on.load_xml(v, "p/BonusGroupParams");
    EXPECT_TRUE(on.enabled);
    EXPECT_EQ(on.group_size, 3u);
    EXPECT_EQ(on.groups_num, 2u);
    EXPECT_EQ(on.score_prize, 500);

    BonusGroupParams off;
    off.load_xml(v, "q/BonusGroupParams");
    EXPECT_FALSE(off.enabled);
    // Sizes 3 and 2 are present under q, yet both fields keep 0: an incomplete group is not stored
    // in part.
    EXPECT_EQ(off.group_size, 0u);
    EXPECT_EQ(off.groups_num, 0u);
}

TEST_F(BonusParamsXml, ValuesThatAreNoNumbersRaise) {
    // In "3x" a number comes first, so this also checks that trailing characters are refused and
    // not dropped.
    const auto& v = values("<p><BonusGroupParams group_size=\"3x\" groups_num=\"2\" "
                           "score_prize=\"5\"/>"
                           "<BonusWithoutTipsParams score_prize=\"many\"/>"
                           "<BonusGoodClicksParams><prize0 bad_clicks_max=\"x\" score_prize=\"1\"/>"
                           "</BonusGoodClicksParams></p>");
    // Takes the record by value, so a temporary can be passed and still be loaded into. If nothing
    // is thrown, the text "no error" makes the comparison fail with a readable difference.
    const auto message = [&](auto params, const std::string& path) {
        try {
            params.load_xml(v, path);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The message names the type wanted: sizes and click limits are unsigned, a prize is signed.
    EXPECT_EQ(message(BonusGroupParams(), "p/BonusGroupParams"), "Cannot convert value to UInt");
    EXPECT_EQ(message(BonusWithoutTipsParams(), "p/BonusWithoutTipsParams"),
              "Cannot convert value to Int");
    EXPECT_EQ(message(BonusGoodClicksParams(), "p/BonusGoodClicksParams"),
              "Cannot convert value to UInt");
}

TEST(BonusParamsStream, RecordsHaveTheirStoredBytesAndReadBack) {
    BonusWithoutTipsParams tips;
    tips.enabled = true;
    tips.score_prize = 250;
    BonusGoodClicksParams clicks;
    clicks.enabled = true;
    // Given with 10 first; the map orders by key, so the step for 5 is written first.
    clicks.prizes = {{10, 50}, {5, 100}};
    BonusGroupParams group;
    group.enabled = true;
    group.group_size = 3;
    group.groups_num = 2;
    group.score_prize = 500;

    MemoryStreams streams;
    group.write(*streams.out);
    clicks.write(*streams.out);
    tips.write(*streams.out);
    // Each record is a version byte, an enabled byte and then 32-bit values. The group takes 2 +
    // 12 = 14 bytes, the tips 2 + 4 = 6. The clicks put a step count before their pairs: 2 + 4 + 2
    // * 8 = 22.
    EXPECT_EQ(streams.bytes(), u8(0) + u8(1) + le32(3) + le32(2) + le32(500) + //
                                   u8(0) + u8(1) + le32(2) + le32(5) + le32(100) + le32(10) +
                                   le32(50) + //
                                   u8(0) + u8(1) + le32(250));

    io::IStream& in = streams.reader();
    BonusGroupParams group_back;
    BonusGoodClicksParams clicks_back;
    clicks_back.prizes = {{1, 1}}; // reading replaces, it does not add
    BonusWithoutTipsParams tips_back;
    // Nothing in the bytes tells which record comes next, so the reads must follow the order of
    // the writes.
    group_back.read(in);
    clicks_back.read(in);
    tips_back.read(in);
    EXPECT_TRUE(group_back.enabled);
    EXPECT_EQ(group_back.group_size, 3u);
    EXPECT_EQ(group_back.groups_num, 2u);
    EXPECT_EQ(group_back.score_prize, 500);
    EXPECT_TRUE(clicks_back.enabled);
    EXPECT_EQ(clicks_back.prizes, (Prizes{{5, 100}, {10, 50}}));
    EXPECT_TRUE(tips_back.enabled);
    EXPECT_EQ(tips_back.score_prize, 250);
}

TEST(BonusParamsStream, VersionByteIsIgnoredAndARepeatedStepKeepsTheLast) {
    // Version 7, enabled, then two pairs with the same key, 4 to 10 and 4 to 20. The count is of
    // stored pairs, so the map can end up smaller than it.
    ByteStream in(u8(7) + u8(1) + le32(2) + le32(4) + le32(10) + le32(4) + le32(20));
    BonusGoodClicksParams clicks;
    clicks.read(*in);
    EXPECT_EQ(clicks.prizes, (Prizes{{4, 20}}));
}

template <class Record> std::string stored(const Record& record) {
    MemoryStreams streams;
    record.write(*streams.out);
    return streams.bytes();
}

// Every record cut anywhere short of its end fails the stream with an error.
template <class Record> void expect_every_cut_fails(const Record& record) {
    const std::string whole = stored(record);
    // Lengths run from 0 to one byte short; the whole record is left out because it would read
    // well.
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        ByteStream in(whole.substr(0, cut));
        Record back;
        // Both signs of failure are checked: the exception, and the stream's own state for code
        // that looks at it later.
        EXPECT_THROW(back.read(*in), std::exception);
        EXPECT_TRUE(in->fail());
    }
}

TEST(BonusParamsStream, DamagedRecordsAreStreamFailures) {
    BonusGoodClicksParams clicks;
    // Two steps make cuts fall between pairs too. At 14 bytes (2 + 4 + 8) the first pair is
    // complete, but the count still promises another, so the read must fail.
    clicks.prizes = {{2, 300}, {5, 100}};
    clicks.enabled = true;
    expect_every_cut_fails(clicks);
    expect_every_cut_fails(BonusGroupParams());
    expect_every_cut_fails(BonusWithoutTipsParams());

    // A step count past the stream's end fails before anything is stored.
    ByteStream hostile(u8(0) + u8(1) + le32(0x7FFFFFFF) + le32(1) + le32(2));
    BonusGoodClicksParams c;
    EXPECT_THROW(c.read(*hostile), std::exception);
    // One whole pair, 1 to 2, follows the count, so a reader that stored pairs as it went would
    // leave it here.
    EXPECT_TRUE(c.prizes.empty());
}

} // namespace
} // namespace tarvo::test

namespace tarvo::test {
namespace {

// The play parameters read their three records from the level and keep them in their stream.
TEST(PlayParamsBonuses, LoadedFromTheSetAndStoredAfterTheTitleKey) {
    TempFolder dir;
    dir.write("lvl.xml", "<root><level><play_params play_mode=\"by_title\" "
                         "not_everpresent_objects_percentage=\"100\" tasks_list_title_key=\"t\">"
                         "<BonusGroupParams group_size=\"3\" groups_num=\"2\" score_prize=\"500\"/>"
                         "<BonusGoodClicksParams><prize0 bad_clicks_max=\"5\" score_prize=\"100\"/>"
                         "</BonusGoodClicksParams>"
                         "<BonusWithoutTipsParams score_prize=\"250\"/>"
                         "</play_params><play_params0 play_mode=\"by_title\" "
                         "not_everpresent_objects_percentage=\"100\"/></level></root>");
    const popcap::XmlValues values(dir / "lvl.xml");
    game::core::ObjsDataReader catalogue;
    // No objects are loaded into this catalogue; these play parameters name none.
    const ObjsDataManager manager(catalogue.objs_data());
    PlayParams params;
    ASSERT_TRUE(params.load_xml(manager, dir / "lvl.xml", values, "level/play_params"));
    EXPECT_TRUE(params.bonus_group_params->enabled);
    EXPECT_EQ(params.bonus_group_params->groups_num, 2u);
    EXPECT_EQ(params.bonus_good_clicks_params->prizes, (Prizes{{5, 100}}));
    EXPECT_EQ(params.bonus_without_tips_params->score_prize, 250);
    PlayParams bare;
    ASSERT_TRUE(bare.load_xml(manager, dir / "lvl.xml", values, "level/play_params0"));
    // With no bonus elements in the set, loading still succeeds and the three records exist,
    // switched off, so they can be read without a null check here.
    EXPECT_FALSE(bare.bonus_group_params->enabled);
    EXPECT_FALSE(bare.bonus_good_clicks_params->enabled);
    EXPECT_FALSE(bare.bonus_without_tips_params->enabled);

    MemoryStreams streams;
    params.write(*streams.out);
    // The title key is a 32-bit length of 1 and then "t". The explicit 5 is needed because the
    // literal holds zero bytes, at which a plain conversion would stop.
    const std::string tail = std::string("\x01\0\0\0t", 5) + u8(0) + u8(1) + le32(3) + le32(2) +
                             le32(500) + u8(0) + u8(1) + le32(1) + le32(5) + le32(100) + u8(0) +
                             u8(1) + le32(250);
    const std::string bytes = streams.bytes();
    // Guards the subtraction below: sizes are unsigned, so a shorter output would wrap round and
    // make substr throw.
    ASSERT_GE(bytes.size(), tail.size());
    // Only the end is compared, which fixes the order of title key, group, clicks and tips without
    // tying the test to the fields before them.
    EXPECT_EQ(bytes.substr(bytes.size() - tail.size()), tail);

    PlayParams back;
    back.read(streams.reader());
    ASSERT_TRUE(streams.in->good());
    EXPECT_EQ(back.tasks_list_title_key, "t");
    ASSERT_TRUE(back.necessary_objects);
    // The reader has to create the right class from the stream alone, since back was never told
    // that the mode is by_title.
    EXPECT_NE(dynamic_cast<NecessaryObjectsTitles*>(back.necessary_objects.get()), nullptr);
    EXPECT_EQ(back.bonus_group_params->group_size, 3u);
    EXPECT_EQ(back.bonus_good_clicks_params->prizes, (Prizes{{5, 100}}));
    EXPECT_TRUE(back.bonus_without_tips_params->enabled);
    EXPECT_EQ(back.bonus_without_tips_params->score_prize, 250);
}

} // namespace
} // namespace tarvo::test
