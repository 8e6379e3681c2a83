// The statistics file: its byte layout, a round trip with keyed blocks, a damaged or truncated
// file read as far as it goes, and a write that replaces the old file only when it succeeds and
// never throws (it runs from the application's destructor).
#include "popcap/Statistics.h"

#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace tarvo;
using game::PlayStatistics;
using game::SessionStatistics;

PlayStatistics block_of(int seed) {
    PlayStatistics b;
    b.m_flag = std::uint8_t(seed);
    for (std::size_t i = 0; i < b.m_slots.size(); ++i) {
        b.m_slots[i].m_value = seed * 100 + int(i);
        b.m_slots[i].m_values = {seed, -seed, int(i)};
        b.m_slots[i].m_text = "entry" + std::to_string(i);
    }
    b.m_value = seed;
    b.m_points = seed * 2;
    b.m_game_time = seed * 1.5f;
    return b;
}

SessionStatistics sample() {
    SessionStatistics s;
    s.m_stats = block_of(7);
    s.m_stats_by_name["1;2"] = block_of(1);
    s.m_stats_by_name["3;4"] = block_of(2);
    return s;
}

class StatisticsTest : public ::testing::Test {
protected:
    void SetUp() override { testing_reset_log(dir / "run.log.ini", dir / "run.log"); }
    void TearDown() override { testing_reset_log("", ""); }
    std::string path() const { return game::stats_path(dir.path() + "/"); }
    std::string disk() const { return dir / "saves/stats.dat"; }
    std::string bytes() const {
        std::ifstream in(disk(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void write_bytes(const std::string& b) const {
        std::ofstream(disk(), std::ios::binary | std::ios::trunc) << b;
    }
    std::string log_text() const {
        std::ifstream in(dir / "run.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    test::TempFolder dir;
};

TEST(PlayStatistics, ByteLayoutOfAFreshBlock) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    game::write_play_statistics(out, PlayStatistics());
    // Version and flag, twelve slots of version, count, three values and an empty text, then
    // the value, the points and the game time.
    ASSERT_EQ(buffer.size(), 2u + 12u * (1 + 4 + 12 + 4) + 12u);
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(buffer.size(), '\0'));
}

TEST(PlayStatistics, ARepeatedKeyReadsBackOneEntryHoldingTheLast) {
    io::MemBuf buffer;
    io::OStream out(&buffer);
    io::write_pod1(out, std::uint8_t(0));
    game::write_play_statistics(out, PlayStatistics());
    io::write_pod4(out, std::int32_t(2));
    out.write_string("1;2");
    game::write_play_statistics(out, block_of(1));
    out.write_string("1;2");
    game::write_play_statistics(out, block_of(2));
    io::IStream in(&buffer);
    SessionStatistics back;
    back.read(in);
    ASSERT_EQ(back.m_stats_by_name.size(), 1u);
    EXPECT_EQ(back.m_stats_by_name.at("1;2"), block_of(2));
    EXPECT_EQ(back.m_stats_by_name.at("1;2").m_game_time, 3.0f) << "the last field is a float";
}

TEST_F(StatisticsTest, RoundTripThroughTheSavesFolder) {
    ASSERT_TRUE(game::save_stats_file(path(), sample()));
    EXPECT_TRUE(std::filesystem::exists(disk())) << "the folder is made, the name kept";
    EXPECT_EQ(test::names_in(dir / "saves"), (std::vector<std::string>{"stats.dat"}));
    SessionStatistics back;
    back.m_stats_by_name["stale"] = PlayStatistics();
    game::load_stats_file(path(), back);
    EXPECT_EQ(back.m_stats, sample().m_stats);
    EXPECT_EQ(back.m_stats_by_name, sample().m_stats_by_name)
        << "the table is replaced, not merged";
}

TEST_F(StatisticsTest, ATableOfNoEntriesAndAMissingFile) {
    SessionStatistics s;
    s.m_stats = block_of(3);
    ASSERT_TRUE(game::save_stats_file(path(), s));
    SessionStatistics back;
    back.m_stats_by_name["stale"] = PlayStatistics();
    game::load_stats_file(path(), back);
    EXPECT_EQ(back.m_stats, s.m_stats);
    EXPECT_TRUE(back.m_stats_by_name.empty());

    SessionStatistics fresh;
    game::load_stats_file(dir / "nothing/stats.dat", fresh);
    EXPECT_EQ(fresh.m_stats, PlayStatistics());
}

TEST_F(StatisticsTest, ATruncatedFileKeepsWhatCameBeforeTheEnd) {
    ASSERT_TRUE(game::save_stats_file(path(), sample()));
    const std::string whole = bytes();
    // Cut inside the second keyed block: the session block and the first entry survive.
    write_bytes(whole.substr(0, whole.size() - 40));
    SessionStatistics back;
    EXPECT_NO_THROW(game::load_stats_file(path(), back));
    EXPECT_EQ(back.m_stats, sample().m_stats);
    ASSERT_EQ(back.m_stats_by_name.size(), 1u);
    EXPECT_EQ(back.m_stats_by_name.at("1;2"), block_of(1));

    // Cut inside the session block: the counters not reached keep their values.
    write_bytes(whole.substr(0, 40));
    SessionStatistics partial;
    partial.m_stats.m_points = 5;
    EXPECT_NO_THROW(game::load_stats_file(path(), partial));
    EXPECT_EQ(partial.m_stats.m_flag, 7);
    EXPECT_EQ(partial.m_stats.m_points, 5);

    // Not a stream at all.
    write_bytes("this is no statistics file");
    SessionStatistics other;
    EXPECT_NO_THROW(game::load_stats_file(path(), other));
}

TEST_F(StatisticsTest, ADamagedFileIsKeptBesideItBeforeItCanBeWrittenOver) {
    ASSERT_TRUE(game::save_stats_file(path(), sample()));
    const std::string damaged = bytes().substr(0, 40);
    write_bytes(damaged);
    SessionStatistics back;
    {
        // Without its copy the file must stay as it is.
        test::FileCalls faults(test::fail_rename_onto(disk() + ".damaged"));
        EXPECT_FALSE(game::load_stats_file(path(), back));
    }
    EXPECT_TRUE(game::load_stats_file(path(), back));
    std::ifstream kept(disk() + ".damaged", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), damaged);
    // A whole file needs no copy.
    ASSERT_TRUE(game::save_stats_file(path(), sample()));
    EXPECT_TRUE(game::load_stats_file(path(), back));
    EXPECT_FALSE(std::filesystem::exists(disk() + ".damaged-2"));
}

TEST_F(StatisticsTest, AFailedWriteKeepsTheOldFileAndIsLoggedNotThrown) {
    dir.write("run.log.ini", "[!] =*\n[*] e=* w=* i=*\n");
    ASSERT_TRUE(game::save_stats_file(path(), sample()));
    const std::string old = bytes();
    SessionStatistics changed = sample();
    changed.m_stats.m_points = 9;
    {
        test::FileCalls faults(test::fail_rename_onto(disk()));
        bool saved = true;
        EXPECT_NO_THROW(saved = game::save_stats_file(path(), changed));
        EXPECT_FALSE(saved);
    }
    EXPECT_EQ(bytes(), old);
    EXPECT_EQ(test::names_in(dir / "saves"), (std::vector<std::string>{"stats.dat"}))
        << "no temporary file is left";
    EXPECT_NE(log_text().find("stats.dat"), std::string::npos) << log_text();

    // A per-user folder that cannot hold a "saves" folder.
    dir.write("blocked", "a file where the folder should be");
    EXPECT_FALSE(game::save_stats_file(game::stats_path(dir / "blocked/"), sample()));
}

TEST_F(StatisticsTest, TheWriteGoesThroughATemporaryFileRenamedOverTheOld) {
    test::FileCalls calls;
    ASSERT_TRUE(game::save_stats_file(path(), sample()));
    const std::vector<std::string> trace = calls.trace();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "rename " + disk()), trace.end())
        << ::testing::PrintToString(trace);
}

// The statistics save refused at each of its writes, syncs and renames in turn, then killed at
// each: the file always reads back whole, as the old record or the new one, and the save never
// leaves a file in the program's folder (the current one) nor a stray one beside the file.
TEST_F(StatisticsTest, ASaveRefusedOrKilledAtAnyCallLeavesTheOldRecordOrTheNewOne) {
    const test::ScopedCurrentFolder program;
    const std::string program_folder = program.path();
    const std::vector<std::string> program_files = test::names_in(program_folder);
    const SessionStatistics old_stats = sample();
    SessionStatistics new_stats = sample();
    new_stats.m_stats.m_points = 9;
    new_stats.m_stats.m_game_time = 60.5f;
    new_stats.m_stats_by_name.erase("1;2");
    const auto prepare = [&] {
        std::filesystem::remove_all(dir / "saves");
        ASSERT_TRUE(game::save_stats_file(path(), old_stats));
    };
    // 0: the old record, 1: the new one, -1: neither.
    const auto which = [&](const SessionStatistics& back) {
        const auto same = [&](const SessionStatistics& s) {
            return back.m_stats == s.m_stats && back.m_stats_by_name == s.m_stats_by_name;
        };
        return same(old_stats) ? 0 : same(new_stats) ? 1 : -1;
    };
    // As above, and -1 for a damaged file or a stray one beside it.
    const auto on_disk = [&] {
        SessionStatistics back;
        if (!game::load_stats_file(path(), back) ||
            test::names_in(dir / "saves") != std::vector<std::string>{"stats.dat"})
            return -1;
        return which(back);
    };

    const std::size_t refusals = test::refuse_each_call(
        prepare, [&] { return game::save_stats_file(path(), new_stats); },
        [&](std::size_t nth, bool saved) {
            EXPECT_EQ(on_disk(), saved ? 1 : 0) << "refused call " << nth;
            EXPECT_EQ(test::names_in(program_folder), program_files) << nth;
        });
    EXPECT_GE(refusals, 3u);

    int kills = 0;
    for (;; ++kills) {
        prepare();
        if (!test::killed_at(kills + 1, [&] { game::save_stats_file(path(), new_stats); }))
            break;
        SessionStatistics back;
        ASSERT_TRUE(game::load_stats_file(path(), back));
        EXPECT_NE(which(back), -1) << "killed at call " << kills + 1;
        EXPECT_FALSE(std::filesystem::exists(disk() + ".damaged")) << kills + 1;
        EXPECT_EQ(test::names_in(program_folder), program_files) << kills + 1;
        // The next save takes up what the killed one left.
        ASSERT_TRUE(game::save_stats_file(path(), new_stats));
        EXPECT_EQ(on_disk(), 1) << kills + 1;
    }
    EXPECT_GE(kills, 3);
}

} // namespace
