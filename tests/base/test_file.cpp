/*
 * Checks File, FileFinder and the file and folder helpers on real files in a temporary folder.
 * Tests put content there with dir.write, run the code on it, and compare what was delivered or
 * what dir.read finds afterwards. Much of the expected behaviour is that of Windows: backslashes,
 * names in any case, CR LF and Ctrl-Z in text mode, and "*.*" patterns. LoggedFileTest adds a log,
 * whose rules have to be set before the calls that are to be recorded.
 */
#include "tests/support/TempFolder.h"

#include "base/file/File.h"
#include "base/file/FileFinder.h"
#include "base/file/FileSystem.h"
#include "base/log/Log.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tarvo {
namespace {

using test::TempFolder;

std::string read_some(File& file, int count) {
    std::string buffer(static_cast<std::size_t>(count), '\0');
    const int n = file.read(buffer.data(), count);
    // A negative result becomes an empty string, so a failed read looks the same here as the end
    // of the file. A shorter read is cut to the bytes delivered.
    buffer.resize(static_cast<std::size_t>(std::max(n, 0)));
    return buffer;
}

class FileTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test works with an empty
    // folder path. Each test has its own fixture object and with it its own folder.
    void SetUp() override { ASSERT_FALSE(dir.path().empty()); }
    TempFolder dir;
};

TEST_F(FileTest, OpenModes) {
    File file;
    EXPECT_GT(shared_buffer_size(), 0u);
    EXPECT_FALSE(file.open((dir / "missing.txt").c_str(), mode_in));
    // A failed open leaves the object closed and ready for the next try, which is why one File
    // serves the whole test.
    EXPECT_FALSE(file.is_open());

    // Output with truncate creates the file empty.
    dir.write("f.txt", "old content");
    ASSERT_TRUE(file.open((dir / "f.txt").c_str(), mode_out | mode_trunc));
    EXPECT_EQ(file.mode(), unsigned(mode_out | mode_trunc));
    EXPECT_EQ(file.size(), 0u);
    // Already open.
    EXPECT_FALSE(file.open((dir / "f.txt").c_str(), mode_in));
    EXPECT_TRUE(file.close());
    // The result tells whether there was something to close, so a second close gives false. The
    // mode is back to 0 by then.
    EXPECT_FALSE(file.close());
    EXPECT_EQ(file.mode(), 0u);

    // Combinations outside the list fail.
    dir.write("g.txt", "g");
    // The file exists, so it is the mode that is refused. The refusal comes before the file is
    // touched: truncate alone is among these, yet the "g" is still there below.
    for (unsigned mode : {unsigned(mode_in | mode_app), unsigned(mode_in | mode_out | mode_app),
                          unsigned(mode_trunc), unsigned(mode_app), 0u}) {
        EXPECT_FALSE(file.open((dir / "g.txt").c_str(), mode)) << mode;
    }

    // Output alone keeps the content; at-end moves to the end.
    ASSERT_TRUE(file.open((dir / "g.txt").c_str(), mode_out | mode_ate));
    // Moving by 0 from the current position only asks where it is: 1, the size of "g".
    EXPECT_EQ(file.seek(0, 1), 1);
    EXPECT_EQ(file.write("h", 1), 1);
    file.close();
    EXPECT_EQ(dir.read("g.txt"), "gh");
}

TEST_F(FileTest, BackslashesAndCaseFindTheFile) {
    dir.write("data/publisher.xml", "<publisher/>");
    File file;
    // Both the folder and the file are written in another case than on disk, so each part of the
    // path has to be matched on its own.
    ASSERT_TRUE(file.open((dir.path() + "\\Data\\Publisher.XML").c_str(), mode_in | mode_binary));
    EXPECT_EQ(read_some(file, 100), "<publisher/>");
}

TEST_F(FileTest, TextModeReads) {
    // Ctrl-Z is written in octal below because a hex escape would take the "cd" after it as
    // further digits.
    struct Case {
        const char* what;
        std::string content;
        std::vector<std::pair<int, std::string>> reads; // count asked, bytes delivered
    };
    // Counts are bytes taken from the file before conversion. Of "a\r\nb\r\nc" the first 5 are a,
    // CR, LF, b, CR: the pair becomes one LF and the last CR is dropped because an LF follows,
    // which leaves "a\nb". A short read is therefore not the end of the file; only an empty one
    // is. A CR without an LF stays, and Ctrl-Z ends the input for later reads too.
    const Case cases[] = {
        // A trailing CR is checked against the next byte; the next read starts at that LF.
        {"CR LF", "a\r\nb\r\nc", {{5, "a\nb"}, {5, "\nc"}, {5, ""}}},
        {"lone CR", "a\rb\r", {{2, "a\r"}, {2, "b\r"}, {2, ""}}},
        // A read of the CR alone delivers the LF: an empty answer would read as the end.
        {"CR alone", "\r\nx", {{1, "\n"}, {1, "x"}, {1, ""}}},
        {"Ctrl-Z", "ab\032cd", {{10, "ab"}, {10, ""}}},
    };
    for (const Case& c : cases) {
        dir.write("t.txt", c.content);
        File file;
        ASSERT_TRUE(file.open((dir / "t.txt").c_str(), mode_in));
        // The reads of one case share the open file, so each goes on where the one before it
        // stopped.
        for (const auto& [count, expected] : c.reads)
            EXPECT_EQ(read_some(file, count), expected) << c.what;
    }
}

TEST_F(FileTest, BinaryModeDeliversBytesAsTheyAre) {
    const std::string bytes("a\r\nb\x1a\r", 6);
    dir.write("b.bin", bytes);
    File file;
    ASSERT_TRUE(file.open((dir / "b.bin").c_str(), mode_in | mode_binary));
    // Ten bytes are asked for and all six arrive, including the ones after the Ctrl-Z.
    EXPECT_EQ(read_some(file, 10), bytes);
    // In binary mode the LF counts once, so the size is just the number of bytes.
    EXPECT_EQ(file.text_size(bytes.data(), bytes.data() + bytes.size()), 6);
}

TEST_F(FileTest, TextSizeCountsACarriageReturnPerLineFeed) {
    File file;
    ASSERT_TRUE(file.open((dir / "t.txt").c_str(), mode_out | mode_trunc));
    const std::string text = "a\nb\n\n";
    // Five characters, three of them line feeds that count double: 5 + 3 = 8.
    EXPECT_EQ(file.text_size(text.data(), text.data() + text.size()), 8);
    // Writes make no conversion in either mode.
    EXPECT_EQ(file.write(text.data(), 5), 5);
    file.close();
    EXPECT_EQ(dir.read("t.txt"), text);
}

TEST_F(FileTest, WritingToAFileOpenedForInputFails) {
    dir.write("in.txt", "abc");
    File file;
    ASSERT_TRUE(file.open((dir / "in.txt").c_str(), mode_in | mode_binary));
    // A failed write gives 0, unlike a failed seek, which gives -1.
    EXPECT_EQ(file.write("xyz", 3), 0);
    file.close();
    EXPECT_EQ(dir.read("in.txt"), "abc");
}

TEST_F(FileTest, AppendModeWritesAtTheEndWhereverThePositionIs) {
    dir.write("log.txt", "one ");
    File file;
    ASSERT_TRUE(file.open((dir / "log.txt").c_str(), mode_out | mode_app | mode_binary));
    // The seek succeeds and reports the position asked for, but the next write still goes to the
    // end. Had it been written at 0, "two " would have replaced "one ".
    EXPECT_EQ(file.seek(0, 0), 0);
    EXPECT_EQ(file.write("two ", 4), 4);
    EXPECT_EQ(file.seek(1, 0), 1);
    EXPECT_EQ(file.write("three", 5), 5);
    file.close();
    EXPECT_EQ(dir.read("log.txt"), "one two three");
}

TEST_F(FileTest, Seek) {
    dir.write("s.bin", "0123456789");
    File file;
    ASSERT_TRUE(file.open((dir / "s.bin").c_str(), mode_in | mode_out | mode_binary));
    EXPECT_EQ(file.size(), 10u);
    // The second argument gives the origin: 0 is the start, 1 the current position, 2 the end, and
    // anything else fails. A target before the start fails as well: -11 from the end of 10 bytes
    // would be -1, while -10 lands on 0.
    EXPECT_EQ(file.seek(-1, 0), -1);
    EXPECT_EQ(file.seek(-11, 2), -1);
    EXPECT_EQ(file.seek(0, 3), -1);
    EXPECT_EQ(file.seek(-10, 2), 0);
    EXPECT_EQ(file.seek(4, 0), 4);
    // Two back from position 4 is 2, so the read after it begins at the digit 2.
    EXPECT_EQ(file.seek(-2, 1), 2);
    EXPECT_EQ(read_some(file, 3), "234");
    // Past the end is allowed, as on Windows.
    EXPECT_EQ(file.seek(5, 2), 15);
}

TEST_F(FileTest, AttachedHandleIsNotClosedByTheFile) {
    dir.write("a.bin", "xy");
    const os::FileHandle handle = os::open_file(dir / "a.bin", os::open_read);
    ASSERT_NE(handle, os::invalid_file);
    {
        File file;
        // An invalid handle is refused, and so is a second attach while one is in place.
        EXPECT_FALSE(file.attach(-1, mode_in));
        ASSERT_TRUE(file.attach(handle, mode_in | mode_binary));
        EXPECT_FALSE(file.attach(handle, mode_in));
        EXPECT_EQ(read_some(file, 1), "x");
        // Closing succeeds but only lets go of the handle; the block then ends, so the destructor
        // has run too before the handle is used again.
        EXPECT_TRUE(file.close());
    }
    char c = 0;
    // The file took one byte and did not read ahead, so the shared position stands at the 'y'.
    EXPECT_EQ(os::read_file(handle, &c, 1), 1);
    EXPECT_EQ(c, 'y');
    // The handle still belongs to the one who opened it, who has to close it.
    os::close_file(handle);
}

// ---- Records on the "tarvo.io" channels ------------------------------------------------------

class LoggedFileTest : public FileTest {
protected:
    // Starts the log anew with these rules. Only what happens after this call can be in the log,
    // so it goes first in a test.
    void use_rules(const std::string& rules) {
        dir.write("rules.ini", rules);
        testing_reset_log(dir / "rules.ini", dir / "test.log");
    }
    // Points the log away from the test's folder before the fixture, and the folder object with
    // it, is destroyed.
    void TearDown() override { testing_reset_log(dir / "none.ini", dir / "none/none.log"); }
    std::string log() const { return dir.read("test.log"); }
};

TEST_F(LoggedFileTest, FailuresAndOpeningsAreLogged) {
    use_rules("[!] =*\n[*] e=* w=* i=*\n");
    File file;
    EXPECT_FALSE(file.open((dir / "missing.txt").c_str(), mode_in));
    // The slash binds tighter than the plus, so the path is put together first and then joined to
    // the text. A missing input file is only a warning.
    EXPECT_EQ(log(), "[tarvo.io] warning: '" + dir / "missing.txt" +
                         "' open failed: No such file or directory\n");

    dir.write("in.txt", "abc");
    ASSERT_TRUE(file.open((dir / "in.txt").c_str(), mode_in));
    // The descriptor was opened for reading only, so the system refuses the write with "Bad file
    // descriptor", which ends up in the record.
    EXPECT_EQ(file.write("x", 1), 0);
    file.close();
    EXPECT_NE(log().find("[tarvo.io] '" + dir / "in.txt" +
                         "' file opened.\n"
                         "[tarvo.io] error: writing failed: Bad file descriptor\n"),
              std::string::npos)
        << log();

    // A mode outside the list fails without a word.
    const std::string before = log();
    EXPECT_FALSE(file.open((dir / "in.txt").c_str(), mode_in | mode_app));
    EXPECT_EQ(log(), before);

    // Opening for output only reports on the error channel.
    EXPECT_FALSE(file.open((dir / "no/such/folder.txt").c_str(), mode_out));
    // The same kind of failure is an error here and not a warning, because the file was to be
    // written.
    EXPECT_NE(log().find("[tarvo.io] error: '" + dir / "no/such/folder.txt" + "' open failed: "),
              std::string::npos);
}

TEST_F(LoggedFileTest, OpenedRecordsHaveDetailFiveAndInputFailuresDetailOne) {
    use_rules("[!] =*\n[*] e=* w=* i=*\n[tarvo.io] i=-5 w=0\n");
    File file;
    EXPECT_FALSE(file.open((dir / "missing.txt").c_str(), mode_in));
    dir.write("in.txt", "abc");
    ASSERT_TRUE(file.open((dir / "in.txt").c_str(), mode_in));
    EXPECT_EQ(file.write("x", 1), 0);
    // The limits for this channel hold back both the warning about the missing file and the record
    // of the opening. Errors have no limit of their own there and still get through.
    EXPECT_EQ(log(), "[tarvo.io] error: writing failed: Bad file descriptor\n");
}

// ---- File and folder helpers ------------------------------------------------------------------

TEST_F(FileTest, CreateDirectoriesMakesTheFolderPartOnly) {
    // The closing slash makes "c" a folder. Without it the last part is taken for a file name and
    // is not created, as with "z.txt" below.
    EXPECT_TRUE(create_directories(dir / "a/b/c/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));

    EXPECT_TRUE(create_directories(dir / "x\\y\\z.txt"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "x/y"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x/y/z.txt"));

    // Existing folders, "." and ".." and doubled separators are fine.
    EXPECT_TRUE(create_directories(dir / "a//b/./../b/d/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/d"));

    // A file in the way.
    dir.write("file", "f");
    // "file" is a regular file, so no folder can be made beneath it and the call reports failure.
    EXPECT_FALSE(create_directories(dir / "file/sub/"));
}

TEST_F(FileTest, DeleteDirectoryTreeRemovesReadOnlyFilesAndLeavesLinkTargetsAlone) {
    dir.write("tree/a.txt", "a");
    dir.write("tree/sub/deeper/b.txt", "b");
    dir.write("tree/ro.txt", "r");
    dir.write("outside/keep.txt", "k");
    ASSERT_TRUE(os::set_readonly(dir / "tree/ro.txt", true));
    // The link has to be removed as a link. Following it would delete keep.txt, which lies outside
    // the tree.
    std::filesystem::create_directory_symlink(dir / "outside", dir / "tree/link");

    EXPECT_TRUE(delete_directory_tree(dir / "tree/"));
    EXPECT_FALSE(std::filesystem::exists(dir / "tree"));
    EXPECT_EQ(dir.read("outside/keep.txt"), "k");

    // The tree is already gone: a missing folder counts as a failure, and so does an empty path.
    EXPECT_FALSE(delete_directory_tree(dir / "tree"));
    EXPECT_FALSE(delete_directory_tree(""));
}

TEST_F(FileTest, DeleteDirectoryTreeNeverEntersALinkItCannotRemove) {
    dir.write("tree/a.txt", "a");
    dir.write("outside/keep.txt", "k");
    std::filesystem::create_directory_symlink(dir / "outside", dir / "tree/link");
    // A lock on the link's target stands for any reason the link itself cannot be removed.
    const int target = ::open((dir / "outside").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(target, 0);
    // The lock lasts until the descriptor is closed, so the delete has to run in between. Linux
    // itself lets a link go despite such a lock, so the refusal comes from the delete code.
    ASSERT_EQ(::flock(target, LOCK_EX), 0);

    // One entry that stays makes the whole call fail. The link must not be treated as a plain
    // folder and emptied instead.
    EXPECT_FALSE(delete_directory_tree(dir / "tree"));
    ::close(target);
    EXPECT_EQ(dir.read("outside/keep.txt"), "k");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "tree/link"));
}

TEST_F(FileTest, MoveAndCopyMakeTheTargetFolders) {
    dir.write("from.txt", "1");
    // Neither "new" nor "new/folder" exists yet; the move makes both.
    EXPECT_TRUE(move_file(dir / "from.txt", dir / "new/folder/to.txt"));
    EXPECT_EQ(dir.read("new/folder/to.txt"), "1");
    EXPECT_FALSE(file_exists(dir / "from.txt"));

    // Like MoveFileA, a move never replaces.
    dir.write("other.txt", "2");
    EXPECT_FALSE(move_file(dir / "other.txt", dir / "new/folder/to.txt"));
    EXPECT_EQ(dir.read("new/folder/to.txt"), "1");

    EXPECT_TRUE(copy_file(dir / "other.txt", dir / "copies/c.txt", 0));
    // The contents tell which copy took effect: "2" stays when the target exists and no flag is
    // given, and "1" replaces it with copy_replace.
    EXPECT_FALSE(copy_file(dir / "new/folder/to.txt", dir / "copies/c.txt", 0));
    EXPECT_EQ(dir.read("copies/c.txt"), "2");
    EXPECT_TRUE(copy_file(dir / "new/folder/to.txt", dir / "copies/c.txt", copy_replace));
    EXPECT_EQ(dir.read("copies/c.txt"), "1");

    // True for a folder as well as for a file, and the case of the name does not matter.
    EXPECT_TRUE(file_exists(dir / "COPIES"));
    EXPECT_TRUE(delete_file(dir / "copies\\C.TXT"));
    EXPECT_FALSE(file_exists(dir / "copies/c.txt"));
    EXPECT_FALSE(delete_file(dir / "copies/c.txt"));
}

// ---- File finder ------------------------------------------------------------------------------

std::vector<std::string> found(const FileFinder& finder) {
    // Keeps the order in which the finder delivers, so the comparisons below also check that
    // order.
    std::vector<std::string> names;
    for (const FileFinder::Entry& entry : finder)
        names.push_back(entry.name);
    return names;
}

TEST_F(FileTest, FileFinderFiltersByKind) {
    dir.write("f/one.xml", "");
    dir.write("f/two.txt", "");
    dir.write("f/sub/three.xml", "");
    using V = std::vector<std::string>;

    // As on Windows, "*.*" matches names without a dot too, such as "sub". The folders include "."
    // and "..", which a caller that descends has to skip.
    EXPECT_EQ(found(FileFinder(dir / "f/*.*", FileFinder::files)), (V{"one.xml", "two.txt"}));
    EXPECT_EQ(found(FileFinder(dir / "f/*.*", FileFinder::directories)), (V{".", "..", "sub"}));
    EXPECT_EQ(found(FileFinder(dir.path() + "\\F\\*.XML", FileFinder::files)), (V{"one.xml"}));

    FileFinder finder(dir / "f/*.xml", FileFinder::files);
    FileFinder::iterator it = finder.begin();
    ASSERT_TRUE(it != finder.end());
    // The entry's path is the folder part of the pattern joined with the name found.
    EXPECT_EQ(it->path(), dir / "f/one.xml");
    EXPECT_EQ(it->attributes & os::attr_directory, 0u);
    ++it;
    EXPECT_FALSE(it != finder.end());
}

TEST_F(FileTest, FileFinderOverNothing) {
    dir.write("f/one.xml", "");
    // A pattern that matches nothing and a folder that does not exist look the same to the caller:
    // an empty range, not an error.
    for (const std::string& pattern : {dir / "f/*.png", dir / "missing/*.*"}) {
        FileFinder finder(pattern, FileFinder::files | FileFinder::directories);
        EXPECT_FALSE(finder.begin() != finder.end()) << pattern;
    }
    // Something found, but nothing passes the filter.
    FileFinder only_dirs(dir / "f/*.xml", FileFinder::directories);
    EXPECT_FALSE(only_dirs.begin() != only_dirs.end());
}

} // namespace
} // namespace tarvo
