/*
 * Covers path splitting and joining, the fixed-size buffers behind them, the system folders, text
 * conversion and number reading, and the stack of allocators. The path and text tests mostly
 * compare tables or literals. The app data folder and the current allocator are state of the whole
 * process, so the tests that touch them put them back, by a reset or by letting their objects go
 * out of scope.
 */
#include "tests/support/TempFolder.h"

#include "base/error/Exception.h"
#include "base/io/Allocator.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tarvo {
namespace {

using test::ScopedEnv;
using test::TempFolder;

// The last separator of either kind ends the folder and belongs to no part, so "/abs" and "abs"
// split alike. The last full stop after it starts the extension, which keeps its stop; ".cfg" is
// thus all extension with an empty name.
TEST(SplitPath, Cases) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"a\\b.c.d", "a", "b.c", ".d"},
        {"name", "", "name", ""},
        {"name.", "", "name", "."},
        {".cfg", "", "", ".cfg"},
        {"dir/sub\\file.png", "dir/sub", "file", ".png"},
        {"dir.d/file", "dir.d", "file", ""}, // a full stop in the folder is no extension
        {"dir/", "dir", "", ""},
        {"/abs", "", "abs", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const PathParts<char> parts = split_path(c.path);
        EXPECT_EQ(parts.folder, c.folder) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.extension, c.extension) << c.path;
    }
    // Wide paths split the same way.
    const PathParts<wchar_t> wide = split_path<wchar_t>(L"a\\b.c.d");
    EXPECT_EQ(wide.folder, L"a");
    EXPECT_EQ(wide.name, L"b.c");
    EXPECT_EQ(wide.extension, L".d");
}

// Unlike split_path, path_dir keeps the closing separator, so the parts join up again:
// "/abs.tar.gz" gives "/" and "abs.tar.gz", and the root is not lost. Only the last extension is
// taken off the stem.
TEST(PathParts, FolderNameStemAndExtensionAsStrings) {
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* stem;
        const char* ext;
    };
    const Case cases[] = {
        {"data/Gui/x.png", "data/Gui/", "x.png", "x", ".png"},
        {"data.old/x", "data.old/", "x", "x", ""},
        {"a\\b\\c.png", "a\\b\\", "c.png", "c", ".png"},
        {"a/b.c/d", "a/b.c/", "d", "d", ""},
        {"c.png", "", "c.png", "c", ".png"},
        {"/abs.tar.gz", "/", "abs.tar.gz", "abs.tar", ".gz"},
        {"dir/", "dir/", "", "", ""},
        {".cfg", "", ".cfg", "", ".cfg"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(path_dir(c.path), c.dir) << c.path;
        EXPECT_EQ(path_name(c.path), c.name) << c.path;
        EXPECT_EQ(path_stem(c.path), c.stem) << c.path;
        EXPECT_EQ(path_ext(c.path), c.ext) << c.path;
    }
}

// Either slash at the folder's end counts as a separator and is kept as written; an empty folder
// gets none, as that would turn a relative path into an absolute one.
TEST(JoinPath, AddsASeparatorOnlyWhenNeeded) {
    EXPECT_EQ(join_path("a", "b", ".c"), "a/b.c");
    EXPECT_EQ(join_path("a/", "b", ".c"), "a/b.c");
    EXPECT_EQ(join_path("a\\", "b"), "a\\b");
    EXPECT_EQ(join_path("", "b", ".c"), "b.c");

    // This form reports failure by its result. The refused path below would be 255 + 1 + 4 + 4 =
    // 264 characters long.
    PathBuffer out;
    ASSERT_TRUE(join_path("dir", "name", ".ext", out));
    EXPECT_STREQ(out.c_str(), "dir/name.ext");
    // A result longer than the buffer is refused and the buffer keeps what it had.
    EXPECT_FALSE(join_path(std::string(255, 'd'), "name", ".ext", out));
    EXPECT_STREQ(out.c_str(), "dir/name.ext");
}

// The capacity of 8 does not count the terminator. What does not fit is refused whole, never cut:
// "abc/de/" has 7 characters, so "xy" is turned away while a single "z" still fits.
TEST(FixedString, RefusesWhatDoesNotFit) {
    FixedString<char, 8> s;
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.assign("abc"));
    EXPECT_TRUE(s.append(std::string_view("/de")));
    EXPECT_TRUE(s.append('/'));
    EXPECT_STREQ(s.c_str(), "abc/de/");
    EXPECT_FALSE(s.append(std::string_view("xy")));
    EXPECT_STREQ(s.c_str(), "abc/de/");
    EXPECT_TRUE(s.append('z'));
    EXPECT_EQ(s.length(), 8u);
    EXPECT_FALSE(s.append('!'));
    EXPECT_FALSE(s.assign("123456789"));
    EXPECT_STREQ(s.c_str(), "abc/de/z");

    EXPECT_EQ(s.find_last_of("/"), 6);
    // The start position is itself searched; from 5 the separator at 6 is out of reach and the one
    // at 3 is found.
    EXPECT_EQ(s.find_last_of("/", 5), 3);
    EXPECT_EQ(s.find_last_of("\\"), -1);
    s.erase(3);
    EXPECT_STREQ(s.c_str(), "abc");
    // Erasing from beyond the end changes nothing.
    s.erase(10);
    EXPECT_EQ(s.length(), 3u);

    const char range[] = "range";
    EXPECT_TRUE(s.assign(range, range + 3));
    EXPECT_EQ(s.str(), "ran");
}

// The separators stand at 1 and 3. Start 1 still finds the one at 1, start 0 finds nothing and
// gives -1.
TEST(FindLastOf, SearchesAtOrBeforeTheStart) {
    EXPECT_EQ(find_last_of("a/b\\c", "/\\"), 3);
    EXPECT_EQ(find_last_of("a/b\\c", "/\\", 2), 1);
    EXPECT_EQ(find_last_of("a/b\\c", "/\\", 1), 1);
    EXPECT_EQ(find_last_of("a/b\\c", "/\\", 0), -1);
    EXPECT_EQ(find_last_of("", "/"), -1);
}

TEST(SystemFolders, AnswerUsableLinuxPaths) {
    PathBuffer out;
    ASSERT_GT(module_file_name(out), 0u);
    // This ties the test to the name of its program: renaming the executable breaks it.
    EXPECT_EQ(split_path(out.view()).name, "test_base");
    EXPECT_EQ(out.c_str()[0], '/');

    ASSERT_GT(temp_directory(out), 0u);
    EXPECT_EQ(out.view().back(), '/');

    ASSERT_GT(current_directory(out), 0u);
    EXPECT_EQ(out.str(), os::current_directory());

    // The answer counts bytes of UTF-8, not characters: 5 for "/tmp/" and 2 for each of the 6
    // Cyrillic letters.
    EXPECT_EQ(short_path_name(L"/tmp/\u0434\u0430\u043d\u043d\u044b\u0435", out), 17u);
    EXPECT_STREQ(out.c_str(), "/tmp/\xd0\xb4\xd0\xb0\xd0\xbd\xd0\xbd\xd1\x8b\xd0\xb5");

    EXPECT_EQ(special_folder_path(0x05, out), 0u); // no "My Documents" here
    // The buffer still held the path from the call before, so a failure has to empty it.
    EXPECT_TRUE(out.empty());
}

// A path that is too long empties the buffer here, whereas join_path leaves the old content
// standing.
TEST(SystemFolders, AnswerNothingRatherThanACutPath) {
    TempFolder dir;
    const std::string deep = dir.path() + "/" + std::string(300, 'x');
    ScopedEnv tmp("TMPDIR", deep.c_str());
    PathBuffer out;
    out.assign("previous");
    EXPECT_EQ(temp_directory(out), 0u);
    EXPECT_TRUE(out.empty());
}

TEST(AppDataFolder, IsEmptyUntilTheSubFolderIsSetAndThenFixed) {
    TempFolder dir;
    ScopedEnv xdg("XDG_DATA_HOME", (dir / "share").c_str());
    // An earlier call in the same process may already have fixed the folder, so the test starts
    // from a reset and ends with one.
    reset_app_data_folder_for_tests();

    EXPECT_EQ(GetAppDataFolder(), "");
    PathBuffer appdata;
    // The base folder is available before any sub folder is set, and comes without a closing
    // separator.
    EXPECT_EQ(appdata_directory(appdata), (dir / "share").size());

    SetAppDataSubFolder("\\Tarvo77\\Findwell\\Publisher\\");
    EXPECT_EQ(GetAppDataFolder(), dir / "share/Tarvo77/Findwell/Publisher/");
    EXPECT_TRUE(os::is_directory(dir / "share"));

    // Once the folder is fixed, a later sub folder is ignored without an error.
    SetAppDataSubFolder("\\Other\\");
    EXPECT_EQ(GetAppDataFolder(), dir / "share/Tarvo77/Findwell/Publisher/");
    reset_app_data_folder_for_tests();
}

// ---- Text -------------------------------------------------------------------------------------

TEST(Text, ConvertsThroughTheGameCodePage) {
    const std::wstring wide = L"\u041f\u0440\u0438\u0432\u0435\u0442, world";
    const std::string ansi = "\xcf\xf0\xe8\xe2\xe5\xf2, world";
    EXPECT_EQ(to_narrow(wide), ansi);
    EXPECT_EQ(widen(ansi), wide);

    std::string narrow = "unchanged";
    // A length converts just that many characters, and the result is the number written; -1 reads
    // up to the terminator.
    EXPECT_EQ(to_narrow(wide.c_str(), 3, narrow), 3);
    EXPECT_EQ(narrow, "\xcf\xf0\xe8");
    // The two characters take 2 and 3 bytes in UTF-8, which makes 5.
    EXPECT_EQ(to_narrow(L"\u00e9\u4e2d", -1, narrow, code_page_utf8), 5);
    EXPECT_EQ(narrow, "\xc3\xa9\xe4\xb8\xad");
    narrow = "unchanged";
    // An unsupported code page answers -1 and leaves the output alone, in this direction and in
    // to_wide below.
    EXPECT_EQ(to_narrow(wide.c_str(), -1, narrow, 437), -1);
    EXPECT_EQ(narrow, "unchanged");
    // No byte for it in windows-1251.
    EXPECT_EQ(to_narrow(std::wstring(L"\u4e2d")), "?");

    std::wstring back = L"unchanged";
    EXPECT_EQ(to_wide(ansi.c_str(), -1, back), static_cast<int>(wide.size()));
    EXPECT_EQ(back, wide);
    back = L"unchanged";
    EXPECT_EQ(to_wide("x", 1, back, 850), -1);
    EXPECT_EQ(back, L"unchanged");
}

TEST(Text, LowerCase) {
    std::string s = "TRUE MiXeD 123";
    to_lower(s);
    EXPECT_EQ(s, "true mixed 123");
    EXPECT_EQ(to_lower_copy("True"), "true");
}

// Five is the least width, not a limit: longer numbers keep all their digits.
TEST(Text, ZeroPadded) {
    EXPECT_EQ(zero_padded(0), "00000");
    EXPECT_EQ(zero_padded(42), "00042");
    EXPECT_EQ(zero_padded(99999), "99999");
    EXPECT_EQ(zero_padded(123456), "123456");
}

TEST(Text, ReadValues) {
    std::int32_t ints[4] = {};
    EXPECT_EQ(read_int_values("10,20;30", ints, 4), 3);
    EXPECT_EQ(ints[2], 30);
    // White space alone: each separator read takes the next value's first character.
    EXPECT_EQ(read_int_values("10 20 30", ints, 3), 3);
    // After 10 the separator read skips the space and takes the "2", leaving 0 as the value; in
    // the same way the "3" of 30 is lost.
    EXPECT_EQ(ints[0], 10);
    EXPECT_EQ(ints[1], 0);
    EXPECT_EQ(ints[2], 0);
    EXPECT_EQ(read_int_values(" 1 , 2 , 3", ints, 2), 2);
    EXPECT_EQ(ints[1], 2);
    // Reading stops at the first thing that is no number, so the 9 behind it is not reached and
    // the count is 1.
    EXPECT_EQ(read_int_values("7,x,9", ints, 3), 1);
    EXPECT_EQ(read_int_values("", ints, 3), 0);

    float floats[3] = {};
    EXPECT_EQ(read_float_values("1.5;-2.25|3e1", floats, 3), 3);
    EXPECT_FLOAT_EQ(floats[0], 1.5f);
    EXPECT_FLOAT_EQ(floats[1], -2.25f);
    EXPECT_FLOAT_EQ(floats[2], 30.0f);
}

// ---- Allocator --------------------------------------------------------------------------------

class CountingAllocator : public Allocator {
public:
    // Constructing one is enough to make it the current allocator; there is no separate call for
    // it. With fail set, it answers null to each request.
    explicit CountingAllocator(bool fail = false) : m_fail(fail) {}
    int allocations = 0;
    int deallocations = 0;

protected:
    void* do_allocate(std::size_t size) override {
        ++allocations;
        return m_fail ? nullptr : ::operator new(size);
    }
    // Memory came from ::operator new, so it has to go back through the matching delete.
    void do_deallocate(void* memory) override {
        ++deallocations;
        ::operator delete(memory);
    }

private:
    bool m_fail;
};

// Each block is given back before the current allocator changes, so it returns to the one it came
// from.
TEST(Allocator, TheNewestAllocatorIsCurrentUntilItGoes) {
    void* heap = Allocator::allocate(16);
    ASSERT_NE(heap, nullptr);
    Allocator::deallocate(heap);
    {
        CountingAllocator outer;
        {
            CountingAllocator inner;
            Allocator::deallocate(Allocator::allocate(8));
            EXPECT_EQ(inner.allocations, 1);
            EXPECT_EQ(inner.deallocations, 1);
            EXPECT_EQ(outer.allocations, 0);
        }
        Allocator::deallocate(Allocator::allocate(8));
        EXPECT_EQ(outer.allocations, 1);
    }
    // Destroyed out of order: the stack stays whole.
    auto first = std::make_unique<CountingAllocator>();
    CountingAllocator second;
    // The older allocator goes while a newer one stands above it. Removing it must neither drop
    // the newer one nor leave the dead one in line.
    first.reset();
    Allocator::deallocate(Allocator::allocate(4));
    EXPECT_EQ(second.allocations, 1);
}

// do_allocate may report failure by a null pointer; Allocator::allocate turns that into an
// Exception, so its callers need no null check.
TEST(Allocator, NothingFromTheAllocatorThrows) {
    CountingAllocator failing(true);
    try {
        Allocator::allocate(8);
        FAIL() << "no throw";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Allocator: Memory allocation failed.");
    }
}

// Static objects free their stream buffers in their destructors, maybe after the heap
// allocator's own static would have gone.
TEST(AllocatorDeathTest, TheHeapOutlivesStaticObjects) {
    // This style runs the program afresh for the child, so the heap allocator's state is not
    // inherited from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers and destructors of statics run in reverse order of registration. The handler
    // is registered before the first heap use in this block, so a heap static built by that use
    // would be destroyed before the handler runs and uses the heap again.
    EXPECT_EXIT(
        {
            std::atexit([] { Allocator::deallocate(Allocator::allocate(16)); });
            Allocator::deallocate(Allocator::allocate(16));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tarvo
