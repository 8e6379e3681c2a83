// The results manager over a temporary folder: ranking and cutting of text-keyed tables, level
// scores in order, the file's round trip (with the count marker), and what a damaged file or a
// failing disk leaves of the player's results.
#include "Core/ResultsManager.h"

#include "base/io/SharedRefs.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {
namespace {

using namespace game::core;

PlayResultPtr score(int v) {
    return boost::make_shared<GameScoreResult>(v);
}
PlayResultPtr time_result(int v) {
    return boost::make_shared<GameTimeResult>(v);
}
// The player comes before the level. Both are plain strings, so exchanging them would compile and
// file the result under the wrong level.
LevelResultPtr level_score(const char* player, const char* level, int v) {
    return boost::make_shared<ScoreLevelResult>(StrDup(player), StrDup(level), v);
}

// The values come in table order, so a comparison checks the ranking too.
std::vector<int> values(const std::vector<ResultEntry>& rows) {
    std::vector<int> out;
    for (const ResultEntry& row : rows)
        out.push_back(static_cast<const GameScoreResult&>(*row.result()).value());
    return out;
}
std::vector<std::string> names(const std::vector<ResultEntry>& rows) {
    std::vector<std::string> out;
    for (const ResultEntry& row : rows)
        out.push_back(row.name());
    return out;
}

class ResultsManagerTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=* w=*");
    }
    std::string file() const { return dir / "saves/results.bin"; }
};

TEST(GuardedInt32Test, ReadsBackWhatItStoredWhateverTheSelectors) {
    // Zero, both signs and the two ends of the range, where an encoding that negates or adds would
    // overflow.
    for (std::int32_t v : {0, 1, -1, 123456, INT32_MIN, INT32_MAX}) {
        // The stored form can differ from one object to the next for the same value, so each value
        // is tried sixteen times.
        for (int draw = 0; draw < 16; ++draw) {
            const GuardedInt32 g(v);
            ASSERT_EQ(g.get(), v);
            MemoryStreams streams;
            g.write(*streams.out);
            // The size does not depend on the value or on the draw, so the fields after it in a
            // file keep their places.
            EXPECT_EQ(streams.bytes().size(), 15u);
            GuardedInt32 back;
            back.read(streams.reader());
            ASSERT_EQ(back.get(), v);
        }
    }
}

TEST_F(ResultsManagerTest, ScoreTablesRankBestFirstAndCutToTheRows) {
    ResultsManager results(file(), 10);
    // The scores fall from 100 to 10, so each new row goes to the bottom: for i = 0 the place is
    // 1, for i = 9 it is 10. Places count from 1, which leaves 0 to mean that the row did not get
    // in.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(results.add("best", ResultEntry("p" + std::to_string(i), score(100 - 10 * i))),
                  unsigned(i + 1));
    // Lower than every row of a full table: cut off.
    EXPECT_EQ(results.add("best", ResultEntry("low", score(5))), 0u);
    EXPECT_EQ(values(results.top("best", 20)),
              (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10}));
    // Equal to the third row: placed after it, the place of the first equal answered.
    EXPECT_EQ(results.add("best", ResultEntry("tie", score(80))), 3u);
    const std::vector<ResultEntry> rows = results.top("best", 4);
    EXPECT_EQ(names(rows), (std::vector<std::string>{"p0", "p1", "p2", "tie"}));
    EXPECT_EQ(results.top("best", 20).size(), 10u);
    EXPECT_TRUE(results.top("none", 5).empty());
}

TEST_F(ResultsManagerTest, TimeTablesRankTheShortestFirst) {
    ResultsManager results(file(), 10);
    results.add("times", ResultEntry("a", time_result(50)));
    results.add("times", ResultEntry("b", time_result(40)));
    // For times a larger value is worse: 60 goes below 40 and 50 and gets place 3, where a score
    // table would have put it first.
    EXPECT_EQ(results.add("times", ResultEntry("c", time_result(60))), 3u);
    EXPECT_EQ(values(results.top("times", 10)), (std::vector<int>{40, 50, 60}));
}

TEST_F(ResultsManagerTest, LevelScoresInOrderAndTheirPlaces) {
    ResultsManager results(file(), 10);
    const LevelResultPtr first = level_score("ann", "0;1", 300);
    const LevelResultPtr second = level_score("bob", "0;1", 500);
    const LevelResultPtr equal = level_score("cid", "0;1", 300);
    const LevelResultPtr other = level_score("ann", "0;2", 900);
    for (const LevelResultPtr& r : {first, second, equal, other})
        results.add_level_result(r);

    const std::vector<LevelResultPtr> top = results.level_top(StrDup("0;1"), 10);
    // The 500 comes first, then the two 300s in the order they were added. The pointers are
    // compared, so these are the very objects and not copies.
    EXPECT_EQ(top, (std::vector<LevelResultPtr>{second, first, equal}));
    EXPECT_EQ(results.level_top(StrDup("0;1"), 2), (std::vector<LevelResultPtr>{second, first}));
    // Level positions count from 0, unlike the places that add() answers: after second and first,
    // equal is at 2.
    EXPECT_EQ(results.level_position(equal), 2u);
    // Positions are per level: 900 is the one result of "0;2", so it is at 0 there and does not
    // count among those of "0;1".
    EXPECT_EQ(results.level_position(other), 0u);
    // Another object with the same score is not that result.
    EXPECT_EQ(results.level_position(level_score("bob", "0;1", 500)), ResultsManager::no_position);
    EXPECT_TRUE(results.level_top(StrDup("5;5"), 10).empty());
    // A level without results gives the same answer as an unknown result; the caller cannot tell
    // them apart.
    EXPECT_EQ(results.level_position(level_score("x", "5;5", 1)), ResultsManager::no_position);

    // A null result is reported in the log and left out, and the caller gets no exception.
    results.add_level_result(LevelResultPtr());
    EXPECT_EQ(log_count("EXPECT: result"), 1u);
}

TEST_F(ResultsManagerTest, EveryChangeIsSavedAndReadBack) {
    {
        // Nothing here calls save(): each change writes the file itself.
        ResultsManager results(file(), 3);
        results.add("best", ResultEntry("ann", score(70)));
        results.add("best", ResultEntry("bob", score(90)));
        results.add("times", ResultEntry("cid", time_result(12)));
        results.add_level_result(level_score("ann", "1;0", 40));
        results.add_level_result(level_score("bob", "1;0", 60));
    }
    ResultsManager again(file(), 3);
    EXPECT_EQ(names(again.top("best", 10)), (std::vector<std::string>{"bob", "ann"}));
    EXPECT_EQ(values(again.top("best", 10)), (std::vector<int>{90, 70}));
    ASSERT_EQ(again.top("times", 10).size(), 1u);
    // The class has to survive the file, because it decides whether larger or smaller ranks first.
    // The temporary vector lives to the end of the whole expression, so the pointer is good while
    // it is compared.
    EXPECT_NE(dynamic_cast<const GameTimeResult*>(again.top("times", 10)[0].result().get()),
              nullptr);
    const std::vector<LevelResultPtr> level = again.level_top(StrDup("1;0"), 10);
    ASSERT_EQ(level.size(), 2u);
    EXPECT_EQ(level[0]->player_name(), StrDup("bob"));
    EXPECT_EQ(static_cast<const ScoreLevelResult&>(*level[0]).score(), 60);

    // Clearing is a change like the others and is saved at once, so a new manager finds no tables.
    again.clear();
    EXPECT_TRUE(ResultsManager(file(), 3).tables().empty());
}

TEST_F(ResultsManagerTest, ALevelListCountAfterTheMarkerIsRead) {
    MemoryStreams streams;
    io::OStream& out = *streams.out;
    out.write_header();
    io::write_pod4(out, std::int32_t(0));
    io::write_pod4(out, std::int32_t(0));
    io::write_pod4(out, std::int32_t(1));
    out.write_string("2;3");
    // The marker stands where the list's count would be, and the real count, 2, comes right after
    // it, followed by that many results.
    io::write_pod4(out, std::int32_t(-2));
    io::write_pod4(out, std::int32_t(2));
    io::write_shared(out, level_score("ann", "2;3", 10));
    io::write_shared(out, level_score("bob", "2;3", 20));
    std::filesystem::create_directories(dir / "saves");
    dir.write("saves/results.bin", streams.bytes());

    ResultsManager results(file(), 10);
    EXPECT_EQ(results.level_top(StrDup("2;3"), 10).size(), 2u);
}

TEST_F(ResultsManagerTest, ADamagedFileIsReportedKeptAndTheBackupRead) {
    {
        ResultsManager results(file(), 10);
        results.add("best", ResultEntry("ann", score(10)));
        results.add("best", ResultEntry("bob", score(20))); // the backup holds ann's alone
    }
    const std::string good = dir.read("saves/results.bin");
    // Cut at the end, so the file opens and begins well and the damage is met only while reading.
    const std::string damaged = good.substr(0, good.size() - 7);
    dir.write("saves/results.bin", damaged);

    ResultsManager results(file(), 10);
    EXPECT_EQ(log_count("The results file " + file() + " is damaged"), 1u);
    EXPECT_EQ(dir.read("saves/results.bin.damaged"), damaged);
    // False speaks of the main file, even though the backup supplied the rows. Loading again meets
    // the same bytes, for which a copy already exists.
    EXPECT_FALSE(results.load());
    EXPECT_FALSE(std::filesystem::exists(dir / "saves/results.bin.damaged-2"))
        << "the same damage is kept once";
    EXPECT_EQ(names(results.top("best", 10)), (std::vector<std::string>{"ann"}));

    // The next save replaces the damaged file without making it the backup.
    results.add("best", ResultEntry("cid", score(30)));
    // ann came from the backup and cid is new. bob was only in the damaged file, so he is in its
    // kept copy and not in the table.
    EXPECT_EQ(names(ResultsManager(file(), 10).top("best", 10)),
              (std::vector<std::string>{"cid", "ann"}));
    EXPECT_NE(dir.read("saves/results.bin.bak"), damaged);
    EXPECT_EQ(dir.read("saves/results.bin.damaged"), damaged);
}

TEST_F(ResultsManagerTest, ADamagedFileThatCannotBeKeptIsNotWrittenOver) {
    std::filesystem::create_directories(dir / "saves");
    dir.write("saves/results.bin", "garbage");
    // No copy can be made beside it.
    std::filesystem::create_directories(dir / "saves/results.bin.damaged");
    // Together with the plain name this takes every number up to 99, so the search for a free name
    // has to give up.
    for (int n = 2; n <= 99; ++n)
        std::filesystem::create_directories(dir /
                                            ("saves/results.bin.damaged-" + std::to_string(n)));
    ResultsManager results(file(), 10);
    EXPECT_TRUE(results.tables().empty());
    // The change is taken into memory; the save that add() makes is refused just like the explicit
    // one below.
    results.add("best", ResultEntry("ann", score(10)));
    EXPECT_FALSE(results.save());
    EXPECT_EQ(dir.read("saves/results.bin"), "garbage");
}

TEST_F(ResultsManagerTest, AFailedSaveLeavesTheOldFile) {
    ResultsManager results(file(), 10);
    results.add("best", ResultEntry("ann", score(10)));
    const std::string before = dir.read("saves/results.bin");
    {
        // The refusal lasts as long as this object, so the save after the block can succeed. The
        // rename is the step that puts the new content in place of the old, so without it the old
        // file is untouched.
        FileCalls refuse(fail_rename_onto(file()));
        // The answer is the place in the table in memory. It does not tell whether the save
        // worked; save() does.
        EXPECT_EQ(results.add("best", ResultEntry("bob", score(20))), 1u);
        EXPECT_FALSE(results.save());
    }
    EXPECT_EQ(dir.read("saves/results.bin"), before);
    EXPECT_EQ(results.top("best", 10).size(), 2u) << "the tables in memory keep the change";
    EXPECT_TRUE(results.save());
    EXPECT_EQ(ResultsManager(file(), 10).top("best", 10).size(), 2u);
}

// A results save refused at each of its writes, syncs and renames in turn, then killed at each:
// the file always reads back whole, as the old table or the new one, and the save never leaves
// a file in the program's folder (the current one) nor a stray one beside the results.
TEST_F(ResultsManagerTest, ASaveRefusedOrKilledAtAnyCallLeavesTheOldTableOrTheNewOne) {
    // The current folder is a scratch one during the test, so a file written to a relative path by
    // mistake would show in its listing.
    const test::ScopedCurrentFolder program;
    const std::string program_folder = program.path();
    const std::vector<std::string> program_files = names_in(program_folder);
    const std::vector<std::string> old_rows{"ann"}, new_rows{"bob", "ann"};
    // Each step uses a manager of its own that is gone at once, so the rounds share nothing but
    // the files on the disk.
    const auto prepare = [&] {
        std::filesystem::remove_all(dir / "saves");
        ResultsManager(file(), 10).add("best", ResultEntry("ann", score(10)));
    };
    // This manager reads ann from the file first. A whole save therefore holds bob with 20 above
    // ann with 10, and a refused one leaves ann alone.
    const auto add_bob = [&] {
        ResultsManager(file(), 10).add("best", ResultEntry("bob", score(20)));
    };
    const auto check_whole = [&](const std::string& when) {
        const std::vector<std::string> rows = names(ResultsManager(file(), 10).top("best", 10));
        EXPECT_TRUE(rows == old_rows || rows == new_rows)
            << when << ": " << ::testing::PrintToString(rows);
        // The log is not cleared between the rounds, so zero here covers this round and those
        // before it: no interrupted save made a file that had to be called damaged.
        EXPECT_EQ(log_count("is damaged"), 0u) << when;
        EXPECT_EQ(names_in(program_folder), program_files) << when;
    };

    const std::size_t refusals = refuse_each_call(
        prepare,
        [&] {
            add_bob();
            // add() tells nothing about the save, so there is no real answer to give. The check
            // ignores the flag and accepts either table.
            return true;
        },
        [&](std::size_t nth, bool) {
            const std::string when = "refused call " + std::to_string(nth);
            check_whole(when);
            // After a refusal the program is still running and has to remove its own leftovers, so
            // no other name is allowed even before the next save.
            for (const std::string& name : names_in(dir / "saves"))
                EXPECT_TRUE(name == "results.bin" || name == "results.bin.bak")
                    << when << ": " << name;
        });
    EXPECT_GE(refusals, 4u);
    // Reads what the last round left: one in which no call was refused, so the new table must be
    // there.
    EXPECT_EQ(names(ResultsManager(file(), 10).top("best", 10)), new_rows)
        << "a save that meets no refusal";

    int kills = 0;
    // The call to be killed moves on by one each round, and the loop ends with the first round in
    // which add_bob finishes before reaching it.
    for (;; ++kills) {
        prepare();
        if (!killed_at(kills + 1, add_bob))
            break;
        const std::string when = "killed at call " + std::to_string(kills + 1);
        check_whole(when);
        // The next save takes up what the killed one left.
        ResultsManager(file(), 10).add("best", ResultEntry("cid", score(5)));
        // A killed save cannot tidy up, so stray files are checked for only here, after a complete
        // save has followed it.
        EXPECT_EQ(names_in(dir / "saves"),
                  (std::vector<std::string>{"results.bin", "results.bin.bak"}))
            << when;
    }
    // Makes sure that several different calls were really interrupted and the loop did not end at
    // once.
    EXPECT_GE(kills, 4);
}

} // namespace
} // namespace tarvo::test
