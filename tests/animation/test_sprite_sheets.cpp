// Frame layouts of sprite sheets: the regular grid, column by column, and the "_anim.dat" file
// of explicit frames with its count marker.
#include "animation/AnimationData.h"
#include "animation/SkinAnimationLibrary.h"
#include "tests/support/FileFaults.h"
#include "tests/support/Streams.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Dimensions2;
using tarvo::math::RectI;
using tarvo::test::le32;

// Compares sprite sheet layouts from both sources: frames computed from a regular grid, and frames
// listed one by one in a binary file. The grid tests work on numbers alone, while the file tests
// save a known three-frame layout and then cut, splice or interrupt it at the byte level. The last
// test asks the animation library for both kinds. Rectangles are compared edge by edge with right
// and bottom as coordinates, not as width and height.
bool same(const RectI& a, const RectI& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(AnimationRegularData, GridRunsColumnByColumn) {
    const struct {
        Dimensions2<int> sheet, grid, frame_size;
        int count;
        int index;
        RectI rect;
    } cases[] = {
        {{300, 200}, {3, 2}, {100, 100}, 6, 1, {0, 100, 100, 200}},
        {{300, 200}, {3, 2}, {100, 100}, 6, 2, {100, 0, 200, 100}},
        {{310, 200}, {3, 2}, {103, 100}, 6, 5, {206, 100, 309, 200}}, // last column left over
        {{50, 100}, {1, 5}, {50, 20}, 5, 4, {0, 80, 50, 100}},        // stacked downwards
        {{100, 20}, {5, 1}, {20, 20}, 5, 4, {80, 0, 100, 20}},        // side by side
        {{100, 20}, {0, 1}, {0, 0}, 0, 0, {0, 0, 0, 0}},              // no columns: no frames
        {{100, 20}, {2, 0}, {0, 0}, 0, 0, {0, 0, 0, 0}},
    };
    // With two rows, index 5 is column 5 / 2 = 2 and row 5 % 2 = 1. Frames 310 / 3 = 103 wide put
    // its left edge at 206 and its right at 309, leaving one pixel of the sheet unused. A grid
    // with a zero side has no frames, so index 0 is already outside.
    for (const auto& c : cases) {
        AnimationRegularData data(c.sheet, c.grid);
        SCOPED_TRACE(testing::Message() << c.sheet.width << "x" << c.sheet.height << " grid "
                                        << c.grid.width << "x" << c.grid.height);
        EXPECT_EQ(data.frame_count(), c.count);
        EXPECT_EQ(data.frame_size().width, c.frame_size.width);
        EXPECT_EQ(data.frame_size().height, c.frame_size.height);
        EXPECT_TRUE(same(data.frame(std::uint32_t(c.index)).m_rect, c.rect));
    }
}

TEST(AnimationRegularData, IndicesOutsideGiveTheEmptyFrame) {
    AnimationRegularData data({300, 200}, {3, 2});
    // Six frames end at index 5, so 6 is the first one outside. The index is unsigned, which turns
    // -1 into 4294967295, also past the end.
    for (std::uint32_t index : {6u, std::uint32_t(-1)}) {
        const AnimationFrame& f = data.frame(index);
        EXPECT_TRUE(same(f.m_rect, RectI{}));
        EXPECT_EQ(f.m_offset.x, 0);
        EXPECT_EQ(f.m_offset.y, 0);
    }
    data.set_layout({40, 40}, {2, 2});
    // Four frames and not ten: the new layout replaces the six old ones.
    EXPECT_EQ(data.frame_count(), 4) << "the same object is filled anew";
}

class AnimDatFile : public ::testing::Test {
protected:
    // Frame i has offset (i, 2i) and a rectangle 8 wide and 9 high starting at 10i. Past frame 0
    // the numbers differ enough to show swapped fields, and the frame size of 12 by 14 matches no
    // rectangle.
    AnimationOptimizedData three_frames() {
        AnimationOptimizedData data;
        for (int i = 0; i < 3; ++i) {
            AnimationFrame f;
            f.m_offset = {i, 2 * i};
            f.m_rect = RectI{10 * i, 0, 10 * i + 8, 9};
            data.add_frame(f);
        }
        data.set_frame_size(12, 14);
        return data;
    }
    tarvo::test::TempFolder dir;
};

TEST_F(AnimDatFile, SavedLayoutReadsBackWithRectBeforeOffset) {
    const std::string path = dir / "fire_anim.dat";
    ASSERT_TRUE(three_frames().save(path));
    const std::string bytes = dir.read("fire_anim.dat");
    // Header, version, count, three entries of 25 bytes, the frame size.
    const std::size_t body = 1 + 4 + 3 * 25 + 8;
    // Offsets are counted from the end because the header's length is not fixed here. This check
    // also keeps the unsigned subtraction below from wrapping round.
    ASSERT_GT(bytes.size(), body);
    // From the start of the body, 5 skips the version byte and the count, and 25 skips the first
    // entry, which leaves the entry of frame 1.
    const std::string entry = bytes.substr(bytes.size() - body + 5 + 25, 25);
    // One zero byte and six 32-bit words make the 25 bytes: left 10, top 0, right 18, bottom 9,
    // then the offset 1, 2.
    EXPECT_EQ(entry,
              std::string(1, '\0') + le32(10) + le32(0) + le32(18) + le32(9) + le32(1) + le32(2));

    AnimationOptimizedData read;
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.frame_count(), 3);
    EXPECT_EQ(read.frame_size().width, 12);
    EXPECT_EQ(read.frame_size().height, 14);
    EXPECT_TRUE(same(read.frame(2).m_rect, RectI{20, 0, 28, 9}));
    EXPECT_EQ(read.frame(2).m_offset.y, 4);
}

TEST_F(AnimDatFile, CountMarkerEmptyLayoutsAndBadFiles) {
    const std::string path = dir / "a_anim.dat";
    ASSERT_TRUE(three_frames().save(path));
    std::string bytes = dir.read("a_anim.dat");
    // The count, three entries and the frame size take the last 4 + 75 + 8 = 87 bytes. The cuts
    // and splices below all start from this place, so the count is checked first.
    const std::size_t count_at = bytes.size() - (4 + 3 * 25 + 8);
    ASSERT_EQ(bytes.substr(count_at, 4), le32(3));

    // Puts -2 in front of the real count. The reader has to take the negative word as a marker and
    // read the next word, 3, as the count.
    dir.write("marked_anim.dat", bytes.substr(0, count_at) + le32(-2) + bytes.substr(count_at));
    AnimationOptimizedData marked;
    ASSERT_TRUE(marked.load(dir / "marked_anim.dat"));
    EXPECT_EQ(marked.frame_count(), 3);

    dir.write("empty_anim.dat", bytes.substr(0, count_at) + le32(0) + le32(7) + le32(9));
    AnimationOptimizedData empty;
    ASSERT_TRUE(empty.load(dir / "empty_anim.dat"));
    EXPECT_EQ(empty.frame_count(), 0);
    EXPECT_EQ(empty.frame_size().width, 7) << "the frame size is still read";

    AnimationOptimizedData missing;
    EXPECT_FALSE(missing.load(dir / "none_anim.dat"));

    // Cut inside the second entry: the first frame stays, the load fails without throwing.
    dir.write("cut_anim.dat", bytes.substr(0, count_at + 4 + 25 + 10));
    AnimationOptimizedData cut;
    EXPECT_FALSE(cut.load(dir / "cut_anim.dat"));
    // Ten of the second entry's 25 bytes are there. The bound leaves open whether that partial
    // frame is kept.
    EXPECT_GE(cut.frame_count(), 1);

    // A count larger than the file can hold is refused before any frame is read.
    dir.write("huge_anim.dat", bytes.substr(0, count_at) + le32(1 << 30));
    // 2^30 entries of 25 bytes would need about 27 GB, while this file ends right after the count.
    AnimationOptimizedData huge;
    EXPECT_FALSE(huge.load(dir / "huge_anim.dat"));
    EXPECT_EQ(huge.frame_count(), 0);

    // Save does not create missing folders; it reports failure.
    EXPECT_FALSE(three_frames().save(dir / "no/such/folder/x_anim.dat"));
}

TEST_F(AnimDatFile, ASaveRefusedOrKilledAtAnyCallLeavesTheOldLayoutOrTheWholeNewOne) {
    const std::string path = dir / "fire_anim.dat";
    AnimationOptimizedData old_layout;
    // One frame in the old layout against three in the new one lets the frame count alone tell
    // which is on disk.
    old_layout.add_frame(AnimationFrame());
    old_layout.set_frame_size(1, 1);
    const auto frames_on_disk = [&] {
        AnimationOptimizedData read;
        // An unreadable file gives -1, which fails the comparisons below whichever layout was
        // expected.
        return read.load(path) ? read.frame_count() : -1;
    };
    const std::size_t refusals = tarvo::test::refuse_each_call(
        [&] { ASSERT_TRUE(old_layout.save(path)); }, [&] { return three_frames().save(path); },
        [&](std::size_t nth, bool saved) {
            EXPECT_EQ(frames_on_disk(), saved ? 3 : 1) << nth;
            // Besides the content, the folder is checked: a refused save may leave no second file
            // behind.
            EXPECT_EQ(tarvo::test::names_in(dir.path()), std::vector<std::string>{"fire_anim.dat"})
                << nth;
        });
    // Without a lower bound the test would also pass if no call had been refused at all.
    EXPECT_GE(refusals, 4u);

    // The rounds above can end with the new layout on disk, so the old one is put back first.
    ASSERT_TRUE(old_layout.save(path));
    int kills = 0;
    while (tarvo::test::killed_at(kills + 1, [&] { three_frames().save(path); })) {
        ++kills;
        const int frames = frames_on_disk();
        // The old layout is not restored between kills. Once one round has left three frames,
        // later ones start from these, so both counts are accepted and only a broken file fails.
        EXPECT_TRUE(frames == 1 || frames == 3) << kills;
    }
    EXPECT_GE(kills, 3);
}

TEST_F(AnimDatFile, TheSkinsGetLayoutsFromTheLibrary) {
    a3d::SkinAnimationLibrary library;
    ASSERT_TRUE(three_frames().save(dir / "fire_anim.dat"));
    const auto file = library.optimized_data(dir / "fire_anim.dat");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->frame_count(), 3);
    EXPECT_FALSE(library.optimized_data(dir / "none_anim.dat"));

    // The first argument is the size of a frame, not the number of columns and rows: 300 / 100 = 3
    // columns and 200 / 50 = 4 rows.
    const auto grid = library.regular_data({100, 50}, {300, 200});
    EXPECT_EQ(grid->frame_count(), 3 * 4);
    EXPECT_EQ(grid->frame_size().height, 50);
    // A frame size of zero gives an empty layout instead of a division by zero.
    EXPECT_EQ(library.regular_data({0, 0}, {300, 200})->frame_count(), 0);
    EXPECT_TRUE(library.new_render(nullptr)) << "a playback without an animation";
    EXPECT_FALSE(library.load_animation(dir / "none.a3d", 2));
}

} // namespace
