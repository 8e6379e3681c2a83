// A level's saved game on disk: a real level saved and opened again with its level info and
// blot state, the older record without the blot, and saved games that must not be opened,
// each reported by its file and kept aside.
#include "Gui/game/saves/SavedLevelRecord.h"

#include "Core/CampaignBase.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"
#include "tests/support/PlayFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace tarvo::test {
namespace {

using game::gui::FoulBlot;
using game::gui::LevelLaunchData;
using game::gui::SavedLevelRecord;

// The fixture holds one played game and one blot with known values. The tests save them through
// SavedLevelRecord to save_path and then load the file into a second, freshly created desktop, so
// whatever matches afterwards must have come from the disk and not from shared objects. Files that
// the current save does not produce are built by hand, from version_zero_file or by cutting a good
// one. The log has to be running before any of this, as refusals are counted in it.
class SavedLevel : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=* w=*");
        ASSERT_TRUE(write_demo_data(dir.path()));
        played = desktop();
        played->create();
        played->game().set_time(12.5f);
        played->game().set_points(340);
        // The five blot numbers all differ, so two fields swapped between save and load would
        // show.
        blot.count = 2;
        blot.position = {7, -3};
        blot.visible = 900;
        blot.initial = 1200;
    }
    std::unique_ptr<PlayDesktop> desktop() const {
        return std::make_unique<PlayDesktop>(dir.path(), dir / "Data/Logic/Levels/demo");
    }
    static LevelLaunchData level(int chapter, int index) {
        // The action index is 1, not 0, so that a record which resets it to 0 can be told from one
        // that leaves it alone.
        LevelLaunchData info({game::core::level_id_from_indices(chapter, index), 1}, "demo");
        info.path = "data/logic/levels/demo";
        return info;
    }
    // Opens the saved game as the desktop does, into a fresh game of the level given.
    bool open(PlayDesktop& into, LevelLaunchData& info, FoulBlot& into_blot) {
        // The loader holds the desktop by reference. That is sound here because the record does
        // not outlive this call.
        SavedLevelRecord record(info, into.game(), into_blot, save_path, [&into](io::IStream& in) {
            game::gui::SimpleGameCreator(into).load_game(in);
        });
        return record.load();
    }
    // The file as the game wrote it before its record carried a blot state: record version 0
    // and a level info record of version 0.
    std::string version_zero_file(const LevelLaunchData& info) {
        io::MemBuf buffer;
        {
            io::OStream out(&buffer);
            out.write_header();
            // The order of these writes is the format: record version, info version, level id,
            // path, file name, then the game. No action index and no blot are written.
            io::write_pod1(out, std::uint8_t(0));
            io::write_pod1(out, std::uint8_t(0));
            out.write_string(info.id.level_id.str());
            out.write_string(info.path);
            out.write_string(info.file_name);
            played->game().save(out);
        }
        // The size is passed because the bytes hold zeros, the two versions among them, and a
        // plain C string would end at the first.
        return std::string(buffer.data(), buffer.size());
    }

    std::string blot_path() const { return save_path + "_foul_blot.png"; }

    std::string save_path = dir / "saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1";
    std::unique_ptr<PlayDesktop> played;
    FoulBlot blot;
};

TEST_F(SavedLevel, ALevelSavedOpensAgainWithItsInfoItsGameAndItsBlot) {
    LevelLaunchData info = level(0, 1);
    // A blot picture of an older save does not outlive the next one.
    dir.write("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1_foul_blot.png", "png");
    ASSERT_TRUE(SavedLevelRecord(info, played->game(), blot, save_path).save());
    // An exact listing shows both that the old picture is gone and that the save left no temporary
    // file.
    EXPECT_EQ(names_in(dir / "saves/autosave/0123456789ABCDEF0123456789ABCDEF"),
              std::vector<std::string>{"level_0;1"});

    auto second = desktop();
    LevelLaunchData opened = level(0, 1);
    // These two start out wrong and must be replaced from the file. Level id and path have to
    // match already, or the load would be refused.
    opened.id.level_action_index = 0;
    opened.file_name = "other";
    FoulBlot back;
    ASSERT_TRUE(open(*second, opened, back));
    EXPECT_EQ(opened.id, info.id);
    EXPECT_EQ(opened.file_name, "demo");
    EXPECT_EQ(back.count, 2u);
    EXPECT_EQ(back.position.x, 7);
    EXPECT_EQ(back.position.y, -3);
    EXPECT_EQ(back.visible, 900);
    EXPECT_EQ(back.initial, 1200);
    Game& game = second->game();
    EXPECT_TRUE(game.running());
    EXPECT_EQ(game.time(), 12.5f);
    EXPECT_EQ(game.points(), 340);
    EXPECT_EQ(game.objs().size(), played->game().objs().size());
    // "rror" finds both "Error" and "error".
    EXPECT_EQ(log_count("rror"), 0u) << log_text();
}

TEST_F(SavedLevel, AnOlderRecordReadsWithoutBlotAndWithActionIndexZero) {
    LevelLaunchData info = level(0, 1);
    dir.write("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1", version_zero_file(info));
    auto second = desktop();
    LevelLaunchData opened = level(0, 1);
    ASSERT_EQ(opened.id.level_action_index, 1);
    FoulBlot kept;
    // Starting from 2 and 900 proves that the load clears the blot; a default one would show 0
    // either way.
    kept.count = blot.count;
    kept.visible = blot.visible;
    ASSERT_TRUE(open(*second, opened, kept));
    EXPECT_EQ(opened.id.level_action_index, 0);
    EXPECT_EQ(kept.count, 0u);
    EXPECT_EQ(kept.visible, 0);
    // The game follows the shorter info in the file, so the right points also show that reading
    // went on at the right byte.
    EXPECT_EQ(second->game().points(), 340);
}

TEST_F(SavedLevel, ASavedGameThatMustNotBeOpenedIsReportedAndKeptAside) {
    LevelLaunchData info = level(0, 1);
    ASSERT_TRUE(SavedLevelRecord(info, played->game(), blot, save_path).save());
    const std::string whole = dir.read("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1");
    LevelLaunchData bad_id = info;
    bad_id.id.level_id = BasicStrDup<char>("0;1/../x");
    // Same level id as the saved one, so only the path can cause the refusal.
    LevelLaunchData other_path = info;
    other_path.path = "data/logic/levels/lake";
    struct Case {
        const char* what;
        std::string bytes;
        LevelLaunchData opened;
    };
    // The info's strings "0;1", the path and "demo" take at least 3 + 22 + 4 = 29 bytes, so with
    // the header and versions 30 bytes end inside it. In the last case file and caller hold the
    // same bad id, so a mismatch cannot be what refuses it.
    const Case cases[] = {
        {"truncated", whole.substr(0, whole.size() - 9), info},
        {"truncated in the level info", whole.substr(0, 30), info},
        {"of another level", whole, level(0, 2)},
        {"of another level file", whole, other_path},
        {"not a level id", version_zero_file(bad_id), bad_id},
    };
    for (const Case& c : cases) {
        dir.write("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1", c.bytes);
        // The third and fourth cases have the same bytes, so a copy left by one would let the
        // other pass.
        std::filesystem::remove(save_path + ".damaged");
        auto second = desktop();
        LevelLaunchData opened = c.opened;
        const LevelLaunchData before = opened;
        FoulBlot untouched;
        // The log grows over all the cases, so each is measured against the count just before it.
        const std::size_t reports = log_count("The saved game " + save_path + " does not read");
        EXPECT_FALSE(open(*second, opened, untouched)) << c.what;
        EXPECT_EQ(log_count("The saved game " + save_path + " does not read"), reports + 1)
            << c.what;
        EXPECT_EQ(dir.read("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1.damaged"),
                  c.bytes)
            << c.what;
        // Keeping aside means a copy: the refused file also stays where it was.
        EXPECT_EQ(dir.read("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1"), c.bytes)
            << c.what;
        // A refused load must not leave the caller with half of the file's info, even where that
        // part read well.
        EXPECT_EQ(opened.id, before.id) << c.what;
        EXPECT_EQ(opened.path, before.path) << c.what;
        EXPECT_EQ(untouched.count, 0u) << c.what;
    }
}

TEST_F(SavedLevel, AnAutosaveRefusedOrKilledAtAnyCallLeavesTheOldSavedGameOrTheNewOne) {
    LevelLaunchData info = level(0, 1);
    const std::string folder = dir / "saves/autosave/0123456789ABCDEF0123456789ABCDEF";
    ASSERT_TRUE(SavedLevelRecord(info, played->game(), blot, save_path).save());
    const std::string old_bytes =
        dir.read("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1");
    // 999 in place of 340 makes the new file differ from the old, which the checks below need to
    // tell them apart.
    played->game().set_points(999);
    // This record is saved many times, and the comparisons rely on an unchanged game giving the
    // same bytes each time.
    const SavedLevelRecord record(info, played->game(), blot, save_path);
    const auto prepare = [&] {
        dir.write("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1", old_bytes);
        dir.write("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1_foul_blot.png", "png");
    };
    prepare();
    ASSERT_TRUE(record.save());
    const std::string new_bytes =
        dir.read("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1");
    ASSERT_NE(new_bytes, old_bytes);

    const std::size_t refusals = refuse_each_call(
        prepare, [&] { return record.save(); },
        [&](std::size_t nth, bool saved) {
            const std::string now =
                dir.read("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1");
            // The result must be true to the disk: true only with the new bytes in place, false
            // only with the old.
            EXPECT_EQ(now, saved ? new_bytes : old_bytes) << nth;
            // The old blot picture goes only with a new saved game in place.
            if (now == old_bytes) {
                EXPECT_TRUE(std::filesystem::exists(blot_path())) << nth;
            }
            // Saved game and picture make 2, the saved game alone 1; a leftover temporary file
            // would exceed that.
            EXPECT_EQ(names_in(folder).size(), std::filesystem::exists(blot_path()) ? 2u : 1u)
                << nth;
        },
        true);
    EXPECT_GE(refusals, 4u);
    int kills = 0;
    // kills + 1 is the call to die at. With four calls, the fifth round is not killed and ends the
    // loop with kills at 4.
    for (;; ++kills) {
        prepare();
        if (!killed_at(
                kills + 1, [&] { record.save(); }, true))
            break;
        const std::string now =
            dir.read("saves/autosave/0123456789ABCDEF0123456789ABCDEF/level_0;1");
        // A killed save returns nothing to compare with, so either file is accepted, but no
        // mixture.
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << kills;
        if (now == old_bytes) {
            EXPECT_TRUE(std::filesystem::exists(blot_path())) << kills;
        }
        // What the killed save left, the next one takes up.
        ASSERT_TRUE(record.save()) << kills;
        EXPECT_EQ(names_in(folder), std::vector<std::string>{"level_0;1"}) << kills;
    }
    EXPECT_GE(kills, 4);
}

TEST(SavedLevelSeeds, EveryFuzzSeedOpensAsTheLevelItNames) {
    const std::filesystem::path folder =
        std::filesystem::path(TARVO_TEST_DATA) / "../../fuzz/corpus/saved_level_read";
    // Opened from copies: a seed that does not read is kept aside beside its file.
    TempFolder copies;
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ++seeds;
        const std::string copy = copies / entry.path().filename().string();
        std::filesystem::copy_file(entry.path(), copy);
        // The extra parentheses matter: without them this line would declare a function instead of
        // a game.
        game::logic::Game game((game::logic::ObjsDataManager()));
        // Each seed must hold level 0;1 and this path, as a record of another level or path is
        // refused.
        LevelLaunchData info({game::core::level_id_from_indices(0, 1), 1}, "demo");
        info.path = "data/logic/levels/demo";
        FoulBlot blot;
        SavedLevelRecord record(info, game, blot, copy,
                                [&game](io::IStream& in) { game.load(in, false, "seed"); });
        EXPECT_TRUE(record.load()) << entry.path();
    }
    // Without a minimum, an empty folder would pass with nothing opened.
    EXPECT_GE(seeds, 10);
}

TEST(SavedLevelId, OnlyChapterAndLevelOrChapterGroupAndLevelAreAccepted) {
    for (const char* good : {"0;1", "12;305", "1;2;3"})
        EXPECT_TRUE(game::gui::is_saved_level_id(good)) << good;
    // The id becomes part of a file name, so a slash must not get through; the others miss a
    // number, have one too many, or hold a letter or space.
    for (const char* bad : {"", "1", "1;", ";1", "1;2;", "1;2;3;4", "a;1", "1; 2", "1;2/x"})
        EXPECT_FALSE(game::gui::is_saved_level_id(bad)) << bad;
}

} // namespace
} // namespace tarvo::test
