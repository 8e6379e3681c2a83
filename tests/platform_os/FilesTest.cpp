/*
 * Exercises the file layer on real files in temporary folders: resolving Windows-style paths on a
 * case-sensitive file system, write sharing, moves and copies, safe writes, listings, wildcards
 * and the last error. Paths are mostly requested with backslashes or in another case, and the
 * result is then checked under the exact stored name. Failures are read as an invalid handle or
 * false followed by last_error(), which must be read before another call can change it. Handles
 * are closed by hand, since a writer left open makes later opens, moves and deletes of its file
 * fail.
 */
#include "tests/support/TempFolder.h"

#include "platform/os/Error.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarvo::os {
namespace {

using test::TempFolder;

// Keeps the order of the listing, so comparing the result also checks how list_directory sorts.
std::vector<std::string> names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> out;
    for (const DirEntry& e : entries)
        out.push_back(e.name);
    return out;
}

// Reads from the handle's current position, not from the start. A read error (-1) ends the loop
// just as the end of the file (0) does, so a failure shows up as missing text.
std::string read_all(FileHandle h) {
    std::string out;
    char buffer[256];
    std::int64_t n;
    while ((n = read_file(h, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    return out;
}

TEST(NormalizePath, TurnsBackslashesIntoSlashesOnly) {
    EXPECT_EQ(normalize_path("Data\\Sub\\File.XML"), "Data/Sub/File.XML");
    // Each separator is converted one for one and none are merged: two leading backslashes become
    // two slashes, and the existing "//" stays.
    EXPECT_EQ(normalize_path("\\\\a//b\\"), "//a//b/");
    EXPECT_EQ(normalize_path(""), "");
}

TEST(PathStaysInside, RelativePathsThatNeverClimbAboveTheirStart) {
    // The steps are what remains after "." and empty components are dropped and ".." has taken
    // back the step before it. "a/./b//c/../d" collects a, b, c, loses c to "..", then adds d.
    // "a/../../b" is refused because its second ".." has nothing left to take back, although the
    // path ends in a plain name.
    const struct {
        const char* path;
        const char* steps; // null: refused
    } cases[] = {
        {"Data/Music/a.ogg", "Data|Music|a.ogg"},
        {"Data\\Music\\a.ogg", "Data|Music|a.ogg"},
        {"a/./b//c/../d", "a|b|d"},
        {"a/..", ""},
        {"", ""},
        {"a..b/..c", "a..b|..c"}, // dots inside a name are no step up
        {"../a", nullptr},
        {"a/../../b", nullptr},
        {"a\\..\\..\\b", nullptr},
        {"..", nullptr},
        {"/etc/passwd", nullptr},
        {"\\share\\x", nullptr},
        {"C:\\x", nullptr},
        {"c:x", nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> steps;
        const bool inside = path_stays_inside(c.path, &steps);
        EXPECT_EQ(inside, c.steps != nullptr) << c.path;
        // Steps are compared only for accepted paths; what a refused path leaves in the vector is
        // not part of the contract tested here.
        if (inside && c.steps) {
            std::string joined;
            // An empty joined string marks the first step, which gets no separator in front.
            for (const std::string& step : steps)
                joined += (joined.empty() ? "" : "|") + step;
            EXPECT_EQ(joined, c.steps) << c.path;
        }
    }
}

class ResolvePath : public ::testing::Test {
protected:
    // One folder is stored in lower case and the other with a capital, so requests have to be
    // corrected in both directions.
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        dir.write("data/publisher.xml", "<publisher/>");
        dir.write("Saves/Profiles.dat", "p");
    }
    TempFolder dir;
};

TEST_F(ResolvePath, MatchesEachComponentWithoutRegardToCaseOrSeparator) {
    EXPECT_EQ(resolve_path(dir.path() + "\\Data\\Publisher.XML"), dir / "data/publisher.xml");
    EXPECT_EQ(resolve_path(dir.path() + "/saves\\profiles.DAT"), dir / "Saves/Profiles.dat");
    // A trailing separator survives the lookup and is not taken for a missing component.
    EXPECT_EQ(resolve_path(dir.path() + "/DATA/"), dir / "data/");
    // Exact paths pass unchanged, including "." and "..".
    EXPECT_EQ(resolve_path(dir.path() + "/data/../Saves"), dir / "data/../Saves");
}

TEST_F(ResolvePath, OpensDataPublisherXmlNamedWithBackslashesAndOtherCase) {
    const FileHandle h = open_file(dir.path() + "\\Data\\Publisher.XML", open_read);
    ASSERT_NE(h, invalid_file);
    EXPECT_EQ(read_all(h), "<publisher/>");
    close_file(h);
}

TEST_F(ResolvePath, KeepsMissingComponentsAsWrittenSoNewFilesGetTheirNames) {
    // Only the existing folder is corrected, DATA to data. The file has no match, so its spelling
    // and its space are kept for the file about to be created.
    EXPECT_EQ(resolve_path(dir.path() + "\\DATA\\New File.Txt"), dir / "data/New File.Txt");
    // After the first missing component the rest is kept as written: "Data" stays, although a
    // "data" folder exists beside the missing one.
    EXPECT_EQ(resolve_path(dir.path() + "/NoSuch/Data/x"), dir / "NoSuch/Data/x");

    // Opens by the unresolved path on purpose; the listing below shows that the file landed in the
    // existing "data" under the name as requested.
    const FileHandle h = open_file(dir.path() + "\\DATA\\New File.Txt", open_write | open_create);
    ASSERT_NE(h, invalid_file);
    close_file(h);
    std::vector<DirEntry> entries;
    ASSERT_TRUE(list_directory(dir / "data", "*", &entries));
    EXPECT_EQ(names(entries),
              (std::vector<std::string>{".", "..", "New File.Txt", "publisher.xml"}));
    // The new name is found in any case afterwards.
    EXPECT_EQ(resolve_path(dir / "data/NEW FILE.TXT"), dir / "data/New File.Txt");
}

TEST_F(ResolvePath, SeesFilesMadeAndRemovedBehindTheCache) {
    EXPECT_EQ(resolve_path(dir / "DATA/PUBLISHER.XML"), dir / "data/publisher.xml"); // cached
    dir.write("data/Later.Bin", "");
    // The folder was already looked up above, so a remembered listing without this name must not
    // be taken as proof that it is missing.
    EXPECT_EQ(resolve_path(dir / "Data/LATER.bin"), dir / "data/Later.Bin");
    // A cached name that was removed and made again in other case.
    std::filesystem::remove(dir / "data/Later.Bin");
    dir.write("data/later.BIN", "");
    // Returning the remembered "Later.Bin" would name a file that no longer exists on a
    // case-sensitive file system.
    EXPECT_EQ(resolve_path(dir / "data/LATER.bin"), dir / "data/later.BIN");
}

TEST_F(ResolvePath, ThreadsCreatingAndResolvingShareTheCache) {
    std::vector<std::thread> threads;
    // The threads only count failures; the one expectation runs after all of them have been
    // joined.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                // Names differ by thread and index, such as File2_17, so no two threads open the
                // same file and a sharing refusal cannot be the cause of a failure.
                const std::string name = "File" + std::to_string(t) + "_" + std::to_string(i);
                const FileHandle h = open_file(dir / ("DATA/" + name), open_write | open_create);
                // The order matters: close_file runs only on a valid handle, and the lookups only
                // after the file exists. Cutting off the first four characters turns File2_17 into
                // a request for FILE2_17, which must come back in its stored spelling.
                if (h == invalid_file || !close_file(h) ||
                    resolve_path(dir / ("Data\\" + name)) != dir / ("data/" + name) ||
                    resolve_path(dir / ("data/FILE" + name.substr(4))) != dir / ("data/" + name))
                    ++wrong;
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(ResolvePath, MatchesCyrillicNamesWithoutRegardToCase) {
    // windows-1251 "Папка/Файл" against a request in capitals "ПАПКА/ФАЙЛ".
    dir.write("\xCF\xE0\xEF\xEA\xE0/\xD4\xE0\xE9\xEB", "x");
    // In windows-1251 these letters differ from their capitals by 0x20, as \xE0 and \xC0 do.
    // Folding only ASCII letters would find neither the folder nor the file.
    EXPECT_EQ(resolve_path(dir / "\xCF\xC0\xCF\xCA\xC0\\\xD4\xC0\xC9\xCB"),
              dir / "\xCF\xE0\xEF\xEA\xE0/\xD4\xE0\xE9\xEB");
}

TEST_F(ResolvePath, KeepsRelativePathsRelative) {
    // The current folder belongs to the whole process, so the old one is kept and put back for the
    // tests that follow.
    const std::string old = current_directory();
    ASSERT_TRUE(set_current_directory(dir.path()));
    EXPECT_EQ(resolve_path("Data\\Publisher.XML"), "data/publisher.xml");
    // The leading "./" is kept, the folder is corrected to its stored name and the missing file
    // stays as written.
    EXPECT_EQ(resolve_path("./SAVES/x.dat"), "./Saves/x.dat");
    // The cache is not fooled by a change of the current folder.
    dir.write("other/DATA/publisher.xml", "");
    ASSERT_TRUE(set_current_directory(dir / "other"));
    // The same relative text now means another folder, whose stored name is in capitals. A cache
    // keyed on the relative path alone would still answer "data/publisher.xml".
    EXPECT_EQ(resolve_path("data/publisher.xml"), "DATA/publisher.xml");
    ASSERT_TRUE(set_current_directory(old));
}

// Starts each test with a file of known content, so that a refused operation can be shown to have
// left it untouched.
class Sharing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        dir.write("log.txt", "old content");
        path = dir / "log.txt";
    }
    TempFolder dir;
    std::string path;
};

TEST_F(Sharing, SecondWriterFailsWithoutTruncatingAndReadersCoexist) {
    const FileHandle writer = open_file(path, open_write | open_truncate);
    ASSERT_NE(writer, invalid_file);
    ASSERT_EQ(write_file(writer, "new", 3), 3);

    // Cleared so that the code read next can only come from the refused open.
    set_last_error(0);
    // Asks for truncation as well: the refusal has to come before the file is emptied, and the
    // reader below still finds "new".
    EXPECT_EQ(open_file(path, open_write | open_create | open_truncate), invalid_file);
    EXPECT_EQ(last_error(), error_sharing_violation);
    // The other spelling leads to the same file, so it meets the same writer.
    EXPECT_EQ(open_file(dir / "LOG.TXT", open_read | open_write), invalid_file);
    EXPECT_EQ(last_error(), error_sharing_violation);

    const FileHandle reader = open_file(path, open_read);
    ASSERT_NE(reader, invalid_file);
    EXPECT_EQ(read_all(reader), "new");
    const FileHandle reader2 = open_file(path, open_read);
    EXPECT_NE(reader2, invalid_file);

    ASSERT_TRUE(close_file(writer));
    // Readers do not hold writers off.
    const FileHandle writer2 = open_file(path, open_write);
    // Both readers are still open at this point.
    EXPECT_NE(writer2, invalid_file);
    close_file(writer2);
    close_file(reader);
    close_file(reader2);
}

TEST_F(Sharing, AWriterInAnotherProcessHoldsTheFile) {
    const FileHandle writer = open_file(path, open_write);
    ASSERT_NE(writer, invalid_file);
    // The child starts with a copy of the parent's descriptors, including the writer's, yet its
    // own open for writing must still be refused.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const FileHandle h = open_file(path, open_write);
        // _exit ends the child without running the exit handlers or flushing the stdio buffers it
        // copied from the test program. The outcome travels back as the exit code, 0 for the
        // expected refusal.
        _exit(h == invalid_file && last_error() == error_sharing_violation ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close_file(writer);
}

TEST_F(Sharing, MoveAndDeleteOfAFileAWriterHoldsFail) {
    const FileHandle writer = open_file(path, open_write);
    ASSERT_NE(writer, invalid_file);
    EXPECT_FALSE(move_file(path, dir / "moved.txt"));
    EXPECT_EQ(last_error(), error_sharing_violation);
    EXPECT_FALSE(delete_file(path));
    EXPECT_EQ(last_error(), error_sharing_violation);
    EXPECT_FALSE(replace_file(path, dir / "moved.txt"));
    EXPECT_EQ(last_error(), error_sharing_violation);
    dir.write("other.txt", "other");
    // Here the held file is the target rather than the source; replacing or overwriting it has to
    // fail in the same way.
    EXPECT_FALSE(replace_file(dir / "other.txt", path));
    EXPECT_EQ(last_error(), error_sharing_violation);
    EXPECT_FALSE(copy_file(dir / "other.txt", path, true));
    EXPECT_EQ(last_error(), error_sharing_violation);
    EXPECT_TRUE(path_exists(path));
    EXPECT_EQ(dir.read("log.txt"), "old content");

    ASSERT_TRUE(close_file(writer));
    // The same move that failed above now succeeds, so the refusals came from the open writer and
    // not from the paths.
    EXPECT_TRUE(move_file(path, dir / "moved.txt"));
    EXPECT_TRUE(delete_file(dir / "MOVED.TXT"));
    EXPECT_FALSE(path_exists(dir / "moved.txt"));
}

TEST_F(Sharing, ReadersDoNotHoldMovesOrDeletes) {
    const FileHandle reader = open_file(path, open_read);
    ASSERT_NE(reader, invalid_file);
    // The reader stays open through the move and the delete, and is closed only after its file has
    // lost its name.
    EXPECT_TRUE(move_file(path, dir / "moved.txt"));
    EXPECT_TRUE(delete_file(dir / "moved.txt"));
    close_file(reader);
}

TEST_F(Sharing, MoveFailsOnAnExistingTargetInAnyCase) {
    dir.write("Target.txt", "target");
    // On a case-sensitive file system both names could exist side by side, so the clash is found
    // only because the target is resolved first.
    EXPECT_FALSE(move_file(path, dir / "target.TXT"));
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(EEXIST));
    EXPECT_EQ(dir.read("Target.txt"), "target");
    EXPECT_EQ(dir.read("log.txt"), "old content");
}

TEST_F(Sharing, ReplaceRenamesOverAndCopyHonoursReplace) {
    dir.write("Target.txt", "target");
    EXPECT_FALSE(copy_file(path, dir / "TARGET.txt", false));
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(EEXIST));
    EXPECT_EQ(dir.read("Target.txt"), "target");

    // chmod sets the mode exactly, without the umask, so the value compared below does not depend
    // on the environment of the run.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(copy_file(path, dir / "TARGET.txt", true));
    EXPECT_EQ(dir.read("Target.txt"), "old content");
    struct stat st;
    ASSERT_EQ(::stat((dir / "Target.txt").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 0777, 0640u); // the copy keeps the source's permissions
    ASSERT_TRUE(copy_file(path, dir / "fresh.txt", false));
    EXPECT_EQ(dir.read("fresh.txt"), "old content");

    dir.write("new.txt", "replacement");
    ASSERT_TRUE(replace_file(dir / "NEW.txt", dir / "target.txt"));
    // The target keeps its stored spelling: the replacement was asked for as "target.txt" but is
    // read back as "Target.txt".
    EXPECT_EQ(dir.read("Target.txt"), "replacement");
    EXPECT_FALSE(path_exists(dir / "new.txt"));
    // No temporary file is left behind by the copies.
    std::vector<DirEntry> entries;
    ASSERT_TRUE(list_directory(dir.path(), "*.*", &entries));
    // Sorted without regard to case; in byte order the capital T would put "Target.txt" before
    // "fresh.txt".
    EXPECT_EQ(names(entries),
              (std::vector<std::string>{".", "..", "fresh.txt", "log.txt", "Target.txt"}));
}

TEST(Files, OpenReadWriteSeekAndSize) {
    TempFolder dir;
    const std::string path = dir / "f.bin";
    set_last_error(0);
    EXPECT_EQ(open_file(path, open_read), invalid_file);
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(ENOENT));
    // Nothing has created the file yet, and open_existing must not do so.
    EXPECT_EQ(open_file(path, open_write | open_existing), invalid_file);
    EXPECT_EQ(open_file(path, open_create), invalid_file);     // neither reading nor writing
    // POSIX open() by itself accepts a folder for reading, so a bare open would not give this
    // refusal.
    EXPECT_EQ(open_file(dir.path(), open_read), invalid_file); // a folder is no file
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(EISDIR));

    FileHandle h = open_file(path, open_read | open_write | open_create);
    ASSERT_NE(h, invalid_file);
    EXPECT_EQ(write_file(h, "0123456789", 10), 10);
    EXPECT_EQ(file_size(h), 10);
    // The last argument is the origin: 0 the start, 1 the current position, 2 the end. With ten
    // bytes this gives 2, then 2 + 3 = 5, then 10 - 1 = 9. A position before the start and an
    // unknown origin both return -1.
    EXPECT_EQ(seek_file(h, 2, 0), 2);
    EXPECT_EQ(seek_file(h, 3, 1), 5);
    EXPECT_EQ(seek_file(h, -1, 2), 9);
    EXPECT_EQ(seek_file(h, -1, 0), -1);
    EXPECT_EQ(seek_file(h, 0, 3), -1);
    // Position 8 of 10 leaves two bytes, so read_all gets "89".
    EXPECT_EQ(seek_file(h, 8, 0), 8);
    EXPECT_EQ(read_all(h), "89");
    EXPECT_TRUE(sync_file(h));
    EXPECT_TRUE(close_file(h));
    EXPECT_FALSE(close_file(invalid_file));

    h = open_file(path, open_write | open_truncate);
    ASSERT_NE(h, invalid_file);
    EXPECT_EQ(file_size(h), 0);
    close_file(h);
    // An invalid handle is an error even for a read of zero bytes, which could otherwise pass for
    // the end of a file.
    EXPECT_EQ(read_file(invalid_file, nullptr, 0), -1);
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(EBADF));
}

TEST(Files, AttributesFoldersAndDeletion) {
    TempFolder dir;
    dir.write("ro.txt", "x");
    dir.write(".hidden", "");
    unsigned a = 0;
    ASSERT_TRUE(set_readonly(dir / "RO.TXT", true));
    ASSERT_TRUE(file_attributes(dir / "ro.txt", &a));
    // Looks at three bits and expects just one of them, so that unrelated attributes cannot fail
    // the test.
    EXPECT_EQ(a & (attr_readonly | attr_directory | attr_hidden), unsigned(attr_readonly));
    ASSERT_TRUE(set_readonly(dir / "ro.txt", false));
    ASSERT_TRUE(file_attributes(dir / "ro.txt", &a));
    EXPECT_FALSE(a & attr_readonly);
    ASSERT_TRUE(file_attributes(dir / ".hidden", &a));
    // The leading dot of the name is what marks a file as hidden.
    EXPECT_TRUE(a & attr_hidden);
    ASSERT_TRUE(file_attributes(dir.path(), &a));
    EXPECT_TRUE(a & attr_directory);
    EXPECT_FALSE(file_attributes(dir / "none", &a));
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(ENOENT));

    ASSERT_TRUE(create_directory(dir / "Sub"));
    // "sub" counts as the existing "Sub", although a case-sensitive file system would accept both.
    EXPECT_FALSE(create_directory(dir / "sub"));
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(EEXIST));
    EXPECT_TRUE(is_directory(dir / "SUB"));
    EXPECT_FALSE(is_directory(dir / "ro.txt"));
    dir.write("Sub/f", "");
    EXPECT_FALSE(remove_directory(dir / "sub"));
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(ENOTEMPTY));
    // Deleting files and removing folders are separate calls: delete_file refuses a folder, and
    // remove_directory above refuses one that still has entries.
    EXPECT_FALSE(delete_file(dir / "sub"));
    EXPECT_TRUE(delete_file(dir / "sub/F"));
    EXPECT_TRUE(remove_directory(dir / "sub"));
    EXPECT_FALSE(path_exists(dir / "Sub"));
    // The parent folder is gone as well, so the path fails before its last component.
    EXPECT_FALSE(delete_file(dir / "Sub/f"));
}

TEST(SafeWrite, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const std::string path = dir / "deep/er/Save.dat";
    ASSERT_TRUE(create_folders(dir / "deep/er", 0700));
    EXPECT_TRUE(create_folders(dir / "deep/er")); // existing folders are fine
    struct stat st;
    // Checks the outer folder, which was made only on the way to "er": the mode applies to the
    // intermediate folders too.
    ASSERT_EQ(::stat((dir / "deep").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A stale temporary file of a killed write is simply replaced.
    dir.write("deep/er/Save.dat.tmp", "half");
    ASSERT_TRUE(write_file_safely(path, "new", 3));
    EXPECT_EQ(dir.read("deep/er/Save.dat"), "new");
    EXPECT_FALSE(path_exists(temporary_name(path)));

    // A target a writer holds is left as it was, and so is nothing else left behind.
    const FileHandle held = open_file(path, open_write);
    ASSERT_NE(held, invalid_file);
    EXPECT_FALSE(write_file_safely(path, "newer", 5));
    EXPECT_EQ(last_error(), error_sharing_violation);
    close_file(held);
    // The holder opened the file without open_truncate, so the old bytes show that the refused
    // write never touched it.
    EXPECT_EQ(dir.read("deep/er/Save.dat"), "new");
    EXPECT_FALSE(path_exists(temporary_name(path)));

    // A file where a folder should be.
    dir.write("plain", "x");
    // A regular file in the middle of the path cannot be turned into a folder, so both calls must
    // fail.
    EXPECT_FALSE(create_folders(dir / "plain/sub"));
    EXPECT_FALSE(write_file_safely(dir / "plain/sub/f", "x", 1));
}

TEST(ListDirectory, FiltersByWildcardWithoutRegardToCase) {
    TempFolder dir;
    dir.write("a.XML", "12345");
    dir.write("b.xml", "");
    dir.write("noext", "");
    dir.write("img1.png", "");
    dir.write("img22.png", "");
    ASSERT_TRUE(create_directory(dir / "Folder"));
    std::vector<DirEntry> entries;
    ASSERT_TRUE(list_directory(dir.path(), "*.*", &entries));
    // "*.*" takes "noext" too, as on Windows, and the dot entries come first. The order ignores
    // case, which puts "Folder" between "b.xml" and "img1.png"; the indexes used below, 2 for
    // a.XML and 4 for Folder, rest on it.
    EXPECT_EQ(names(entries), (std::vector<std::string>{".", "..", "a.XML", "b.xml", "Folder",
                                                        "img1.png", "img22.png", "noext"}));
    EXPECT_TRUE(entries[0].attributes & attr_directory);
    EXPECT_EQ(entries[2].size, 5u);
    EXPECT_GT(entries[2].write_time, 0);
    EXPECT_TRUE(entries[4].attributes & attr_directory);

    ASSERT_TRUE(list_directory(dir.path(), "*.xml", &entries));
    // The vector is refilled on each call: nothing is left of the eight entries found before.
    EXPECT_EQ(names(entries), (std::vector<std::string>{"a.XML", "b.xml"}));
    // A trailing backslash on the folder is accepted. The "?" stands for exactly one character, so
    // "img22.png" is left out.
    ASSERT_TRUE(list_directory(dir.path() + "\\", "IMG?.png", &entries));
    EXPECT_EQ(names(entries), (std::vector<std::string>{"img1.png"}));
    ASSERT_TRUE(list_directory(dir.path(), "*.none", &entries));
    // No match is a success with an empty list; only a folder that cannot be read, as below, is a
    // failure.
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(list_directory(dir / "missing", "*.*", &entries));
    EXPECT_EQ(last_error(), static_cast<std::uint32_t>(ENOENT));
}

TEST(WildcardMatch, WindowsPatterns) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // The special cases concern the dot: "*.*" matches any name, "data.*" also matches plain
    // "data", and a pattern ending in a dot, "*.", matches only names without one. Elsewhere "?"
    // needs a character, so "img?.png" refuses "img.png", while "*" may match nothing.
    const Case cases[] = {
        {"*.*", "file.txt", true},
        {"*.*", "noext", true},
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*", "", true},
        {"*.*", ".hidden", true},
        {"*.xml", "A.XML", true},
        {"*.xml", "a.xml.bak", false},
        {"*.xml", "xml", false},
        {"img?.png", "img1.png", true},
        {"img?.png", "img.png", false},
        {"img?.png", "img12.png", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*a", "banana", true},
        {"data.*", "data", true},
        {"data.*", "data.bin", true},
        {"*.", "noext", true},
        {"*.", "a.b", false},
        {"??", "ab", true},
        {"??", "abc", false},
        {"abc", "ABC", true},
        {"abc", "abd", false},
        {"", "", true},
        {"", "a", false},
        {"\xCF*", "\xEF\xE0\xEF\xEA\xE0", true}, // "П*" matches "папка"
    };
    for (const Case& c : cases)
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match)
            << "'" << c.pattern << "' against '" << c.name << "'";
}

TEST(Errors, LastErrorIsPerThreadAndHasText) {
    set_last_error(5);
    // Starts at 1, so the 0 expected below can only have come from the new thread's own last
    // error.
    std::uint32_t other = 1;
    // Joined before the value is read, so the two threads never touch it at the same time.
    std::thread([&] { other = last_error(); }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(last_error(), 5u);
    errno = ENOENT;
    EXPECT_EQ(set_last_error_from_errno(), static_cast<std::uint32_t>(ENOENT));
    EXPECT_EQ(error_text(ENOENT), "No such file or directory");
    EXPECT_EQ(error_text(error_sharing_violation),
              "The process cannot access the file because it is being used by another process.");
    // An unknown code gives an empty text, unlike strerror, which makes up a message for it.
    EXPECT_EQ(error_text(99999), "");
}

} // namespace
} // namespace tarvo::os
