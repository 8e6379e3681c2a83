// Resources named without an extension, recursive listings, and the variants of a random
// sound, which stop at the first missing number.
#include "support/FileLookups.h"
#include "support/RandomSounds.h"

#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvo::test {
namespace {

namespace lib = game::lib;

using FileLookups = LogFixture;

// Five files cover three cases: a name without an extension, a dot that belongs to a folder, and a
// name that begins with a dot.
TEST_F(FileLookups, AnExtensionIsAddedOnlyWhenThePathHasNone) {
    dir.write("snd/p.ogg", "x");
    dir.write("snd/q_0.ogg", "x");
    dir.write("v1.2/tone.wav", "x");
    dir.write("snd/.hidden", "x");
    EXPECT_TRUE(lib::file_with_any_ext_exists(dir / "snd/p"));
    // Only q_0.ogg exists. The whole stem has to match, so a longer name that merely begins with q
    // does not count.
    EXPECT_FALSE(lib::file_with_any_ext_exists(dir / "snd/q"));
    EXPECT_TRUE(lib::file_with_any_ext_exists(dir / "v1.2/tone")); // the dot is the folder's
    EXPECT_TRUE(lib::file_with_any_ext_exists(dir / "snd/p.ogg"));
    // A path that already has an extension is looked up as it stands, so p.ogg does not answer for
    // p.wav.
    EXPECT_FALSE(lib::file_with_any_ext_exists(dir / "snd/p.wav"));
    EXPECT_TRUE(lib::file_with_any_ext_exists(dir / "snd/.hidden"));
    EXPECT_FALSE(lib::file_with_any_ext_exists(dir / "snd/.hid"));
}

TEST_F(FileLookups, ListingsGiveAFoldersFilesFirstAndNeverFollowLinks) {
    // b.txt is written before a.txt, so the expected order cannot come from the order of creation.
    dir.write("root/b.txt", "x");
    dir.write("root/sub/c.txt", "x");
    dir.write("root/a.txt", "x");
    dir.write("outside/secret.txt", "x");
    // Following this link would add secret.txt as a fourth name to the listing.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "root/link");
    std::vector<std::string> names;
    for (const FileFinder::Entry& e : lib::list_files_recursive(dir / "root"))
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    std::filesystem::create_directories(dir / "empty");
    EXPECT_TRUE(lib::list_files_recursive(dir / "empty").empty());
}

TEST_F(FileLookups, RandomSoundVariantsStopAtTheFirstGap) {
    start_logging("[!] =* [*] e=*");
    dir.write("all.ogg", "x");
    dir.write("all_0.wav", "x");
    dir.write("all_1.ogg", "x");
    // With all_2 absent the count ends after all_1, so this file must not appear in the result.
    dir.write("all_3.ogg", "x");
    dir.write("gap_1.ogg", "x");
    dir.write("only.ogg", "x");
    const std::string all = dir / "all";
    // The returned paths carry no extension, and the bare name comes before the numbered ones.
    EXPECT_EQ(lib::play_sound_rand_files_existent(all),
              (std::vector<std::string>{all, all + "_0", all + "_1"}));
    // There is neither a bare gap file nor a gap_0, so the search ends before it reaches gap_1.
    EXPECT_TRUE(lib::play_sound_rand_files_existent(dir / "gap").empty());
    EXPECT_EQ(lib::play_sound_rand_files_existent(dir / "only"),
              (std::vector<std::string>{dir / "only"}));
    // Nothing to play: logged, and no placeholder file appears.
    lib::play_sound_rand(dir / "none");
    EXPECT_FALSE(os::path_exists(dir / "none_0.wav"));
    EXPECT_NE(log_text().find("none"), std::string::npos);
}

} // namespace
} // namespace tarvo::test
