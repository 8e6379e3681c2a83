// Saving a file the player would miss, with its backup, on a disk that fails or a program that
// is killed at any write, sync or rename.
#include "base/file/SafeSave.h"
#include "tests/support/FileFaults.h"
#include "tests/support/TempFolder.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tarvo::save_file_safely;
using tarvo::os::FileCall;
using tarvo::test::FileCalls;
using tarvo::test::names_in;
using tarvo::test::TempFolder;

// A folder whose file "p" holds v1 and whose backup "p.bak" holds v0.
struct Saved {
    Saved() {
        dir.write("p", "v1");
        dir.write("p.bak", "v0");
    }
    bool save() const { return save_file_safely(path, "v2", backup); }
    TempFolder dir;
    const std::string path = dir / "p";
    const std::string backup = dir / "p.bak";
};

TEST(SafeSave, TheBackupIsReplacedOnlyOnceTheNewFileIsInPlace) {
    struct Case {
        const char* what;
        FileCall call;
        const char* target; // of the refused rename; null: any call of the kind
        bool saved;
        const char* file;
        const char* backup;
    } cases[] = {
        {"write", FileCall::write, nullptr, false, "v1", "v0"},
        {"sync", FileCall::sync_file, nullptr, false, "v1", "v0"},
        {"rename of the file", FileCall::rename, "p", false, "v1", "v0"},
        {"rename of the backup", FileCall::rename, "p.bak", true, "v2", "v0"},
        {"folder sync", FileCall::sync_folder, nullptr, true, "v2", "v1"},
    };
    for (const Case& c : cases) {
        Saved s;
        const std::string target = c.target ? s.dir / c.target : std::string();
        FileCalls calls([&](FileCall call, const std::string& path) {
            return call == c.call && (target.empty() || path == target) ? std::uint32_t(EIO) : 0u;
        });
        EXPECT_EQ(s.save(), c.saved) << c.what;
        EXPECT_EQ(s.dir.read("p"), c.file) << c.what;
        EXPECT_EQ(s.dir.read("p.bak"), c.backup) << c.what;
        EXPECT_EQ(names_in(s.dir.path()), (std::vector<std::string>{"p", "p.bak"})) << c.what;
    }
}

TEST(SafeSave, ASaveRefusedAtAnyCallKeepsAPreviousVersionAndLeavesNoStrayFile) {
    std::unique_ptr<Saved> s;
    const std::size_t refusals = tarvo::test::refuse_each_call(
        [&] { s = std::make_unique<Saved>(); }, [&] { return s->save(); },
        [&](std::size_t nth, bool saved) {
            const std::string file = s->dir.read("p"), backup = s->dir.read("p.bak");
            EXPECT_EQ(file, saved ? "v2" : "v1") << nth;
            EXPECT_TRUE(backup == "v0" || (saved && backup == "v1")) << nth;
            EXPECT_EQ(names_in(s->dir.path()), (std::vector<std::string>{"p", "p.bak"})) << nth;
        });
    EXPECT_GE(refusals, 8u);
}

TEST(SafeSave, ASaveKilledAtAnyCallKeepsAPreviousVersionAndTheNextLeavesNoStrayFile) {
    int kills = 0;
    for (;; ++kills) {
        Saved s;
        if (!tarvo::test::killed_at(kills + 1, [&] { s.save(); }))
            break;
        const std::string file = s.dir.read("p"), backup = s.dir.read("p.bak");
        EXPECT_TRUE(file == "v1" || file == "v2") << kills;
        EXPECT_TRUE(backup == "v0" || backup == "v1") << kills;
        // Until the new file is in place the backup is the old one: v1 is never the only copy.
        EXPECT_FALSE(file == "v1" && backup == "v1") << kills;
        // The next save takes up what the killed one left.
        ASSERT_TRUE(s.save()) << kills;
        EXPECT_EQ(s.dir.read("p"), "v2") << kills;
        EXPECT_EQ(names_in(s.dir.path()), (std::vector<std::string>{"p", "p.bak"})) << kills;
    }
    EXPECT_GE(kills, 5);
}

TEST(SafeSave, AFirstSaveMakesTheFoldersAndNoBackup) {
    TempFolder dir;
    ASSERT_TRUE(save_file_safely(dir / "a/b/p", "v1", dir / "a/b/p.bak"));
    EXPECT_EQ(dir.read("a/b/p"), "v1");
    EXPECT_EQ(names_in(dir / "a/b"), (std::vector<std::string>{"p"}));
}

} // namespace
