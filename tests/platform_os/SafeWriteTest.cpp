// The writers that replace a file: a failing disk or a kill at any call leaves the old file or
// the new one and nothing else; every one syncs the file before its rename and the folder after.
#include "tests/support/FileFaults.h"
#include "tests/support/TempFolder.h"

#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/os/Registry.h"

#include <cerrno>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>

namespace tarvo::os {
namespace {

using tarvo::test::TempFolder;
using test::FileCalls;
using test::names_in;

// A writer of one file in a folder that holds "source" and an old "target".
struct Writer {
    const char* name;
    std::function<bool(const TempFolder& dir)> write;
    const char* target;             // the file it writes
    std::vector<std::string> files; // the folder's names afterwards
};

std::vector<Writer> writers() {
    return {
        {"write_file_safely",
         [](const TempFolder& dir) { return write_file_safely(dir / "target", "new", 3); },
         "target",
         {"source", "target"}},
        {"copy_file",
         [](const TempFolder& dir) { return copy_file(dir / "source", dir / "target", true); },
         "target",
         {"source", "target"}},
        {"copy_file to a new file",
         [](const TempFolder& dir) { return copy_file(dir / "source", dir / "copy", false); },
         "copy",
         {"copy", "source", "target"}},
        {"registry",
         [](const TempFolder& dir) {
             set_registry_file(dir / "target");
             return registry_write_string("K", "v", "new");
         },
         "target",
         {"source", "target"}},
    };
}

void prepare(const TempFolder& dir) {
    dir.write("source", "new");
    dir.write("target", "K\tv\told\n");
}

// "old", "new", "absent" or the bytes found.
std::string content(const TempFolder& dir, const Writer& w) {
    if (!path_exists(dir / w.target))
        return "absent";
    const std::string bytes = dir.read(w.target);
    if (bytes == "K\tv\told\n")
        return "old";
    return bytes == "K\tv\tnew\n" ? "new" : bytes;
}

std::string old_content(const Writer& w) {
    return std::string(w.target) == "target" ? "old" : "absent";
}

TEST(SafeWrite, AWriterKilledAtAnyCallLeavesTheOldOrTheNewFileAndNoStrayTemporary) {
    for (const Writer& w : writers()) {
        TempFolder dir;
        prepare(dir);
        int kills = 0;
        while (test::killed_at(kills + 1, [&] { w.write(dir); })) {
            ++kills;
            const std::string now = content(dir, w);
            EXPECT_TRUE(now == old_content(w) || now == "new") << w.name << " kill " << kills;
            if (old_content(w) == "absent")
                std::remove((dir / w.target).c_str()); // the next run copies again
        }
        EXPECT_GE(kills, 3) << w.name;
        if (old_content(w) == "absent")
            std::remove((dir / w.target).c_str()); // the run that was not killed made it
        EXPECT_TRUE(w.write(dir)) << w.name;
        EXPECT_EQ(content(dir, w), "new") << w.name;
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
                                     "write", "sync", "rename " + (dir / w.target), "sync folder"}))
            << w.name;
    }
}

TEST(SafeWrite, AWriterRefusedAtAnyCallLeavesTheTargetAndRemovesItsTemporary) {
    for (const Writer& w : writers()) {
        std::unique_ptr<TempFolder> dir;
        const std::size_t refusals = test::refuse_each_call(
            [&] {
                dir = std::make_unique<TempFolder>();
                prepare(*dir);
            },
            [&] { return w.write(*dir); },
            [&](std::size_t nth, bool written) {
                // Only the folder sync comes after the rename; a refused one does not undo it.
                EXPECT_EQ(content(*dir, w), written ? "new" : old_content(w)) << w.name << nth;
                EXPECT_EQ(names_in(dir->path()),
                          written ? w.files : (std::vector<std::string>{"source", "target"}))
                    << w.name << " " << nth;
            });
        EXPECT_GE(refusals, 5u) << w.name;
    }
}

TEST(SafeWrite, ARefusedCallLeavesItsErrorAsTheLastError) {
    for (const Writer& w : writers()) {
        for (const FileCall refused :
             {FileCall::write, FileCall::sync_file, FileCall::rename, FileCall::truncate}) {
            TempFolder dir;
            prepare(dir);
            FileCalls calls([refused](FileCall call, const std::string&) {
                return call == refused ? std::uint32_t(ENOSPC) : 0u;
            });
            EXPECT_FALSE(w.write(dir)) << w.name << " " << int(refused);
            EXPECT_EQ(last_error(), std::uint32_t(ENOSPC)) << w.name << " " << int(refused);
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
