// The writers that replace a file: a failing disk or a kill at any call leaves the old file or
// the new one and nothing else; every one syncs the file before its rename and the folder after.
#include "tests/support/FileFaults.h"
#include "tests/support/TempFolder.h"

#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/os/Registry.h"

#include <cerrno>
#include <gtest/gtest.h>

namespace tarvo::os {
namespace {

using tarvo::test::TempFolder;
using test::FileCalls;
using test::names_in;

// A writer that replaces "target" in a folder holding it (and "source" for the copy).
struct Writer {
    const char* name;
    std::function<bool(const TempFolder& dir)> write;
    std::vector<std::string> files; // the folder's names afterwards
};

std::vector<Writer> writers() {
    return {
        {"write_file_safely",
         [](const TempFolder& dir) { return write_file_safely(dir / "target", "new", 3); },
         {"source", "target"}},
        {"copy_file",
         [](const TempFolder& dir) { return copy_file(dir / "source", dir / "target", true); },
         {"source", "target"}},
        {"registry",
         [](const TempFolder& dir) {
             set_registry_file(dir / "target");
             return registry_write_string("K", "v", "new");
         },
         {"source", "target"}},
    };
}

void prepare(const TempFolder& dir) {
    dir.write("source", "new");
    dir.write("target", "K\tv\told\n");
}

std::string content(const TempFolder& dir) {
    return dir.read("target") == "K\tv\tnew\n" ? "new" : dir.read("target");
}

TEST(SafeWrite, AWriterKilledAtAnyCallLeavesTheOldOrTheNewFileAndNoStrayTemporary) {
    for (const Writer& w : writers()) {
        TempFolder dir;
        prepare(dir);
        int kills = 0;
        while (test::killed_at(kills + 1, [&] { w.write(dir); })) {
            ++kills;
            const std::string now = content(dir);
            EXPECT_TRUE(now == "K\tv\told\n" || now == "new") << w.name << " kill " << kills;
        }
        EXPECT_GE(kills, 3) << w.name;
        EXPECT_TRUE(w.write(dir)) << w.name;
        EXPECT_EQ(content(dir), "new") << w.name;
        EXPECT_EQ(names_in(dir.path()), w.files) << w.name;
    }
}

TEST(SafeWrite, EveryWriterSyncsTheFileBeforeItsRenameAndTheFolderAfter) {
    for (const Writer& w : writers()) {
        TempFolder dir;
        prepare(dir);
        FileCalls calls;
        ASSERT_TRUE(w.write(dir)) << w.name;
        EXPECT_EQ(calls.trace(), (std::vector<std::string>{
                                     "write", "sync", "rename " + (dir / "target"), "sync folder"}))
            << w.name;
    }
}

TEST(SafeWrite, AWriterRefusedAtAnyCallLeavesTheTargetAndRemovesItsTemporary) {
    for (const Writer& w : writers()) {
        for (const FileCall refused : {FileCall::write, FileCall::sync_file, FileCall::rename}) {
            TempFolder dir;
            prepare(dir);
            FileCalls calls([refused](FileCall call, const std::string&) {
                return call == refused ? std::uint32_t(ENOSPC) : 0u;
            });
            EXPECT_FALSE(w.write(dir)) << w.name << " " << int(refused);
            EXPECT_EQ(last_error(), std::uint32_t(ENOSPC)) << w.name << " " << int(refused);
            EXPECT_EQ(dir.read("target"), "K\tv\told\n") << w.name << " " << int(refused);
            EXPECT_EQ(names_in(dir.path()), w.files) << w.name << " " << int(refused);
        }
    }
}

TEST(SafeWrite, AFolderThatCannotBeSyncedDoesNotUndoADoneRename) {
    TempFolder dir;
    FileCalls calls([](FileCall call, const std::string&) {
        return call == FileCall::sync_folder ? std::uint32_t(EIO) : 0u;
    });
    EXPECT_TRUE(write_file_safely(dir / "f", "x", 1));
    EXPECT_EQ(dir.read("f"), "x");
}

} // namespace
} // namespace tarvo::os
