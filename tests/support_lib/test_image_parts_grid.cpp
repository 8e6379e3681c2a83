// A picture split into parts: part sizes, the pixel mapping, change flags and drawing.
#include "support/ImagePartsGrid.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

namespace lib = game::lib;

using PartsGrid = LogFixture;

// Lists the sizes in the order the grid stores its parts, which is row by row from the top left.
std::vector<std::pair<int, int>> part_sizes(const lib::ImagePartsGrid& grid) {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& part : grid.m_images)
        sizes.emplace_back(part->GetWidth(), part->GetHeight());
    return sizes;
}

TEST_F(PartsGrid, PartSizes) {
    using Sizes = std::vector<std::pair<int, int>>;
    // Part sizes are the picture's size divided by the count and rounded up, and the last column
    // takes what remains. For 100 over 3 that is 34, 34 and 100 - 68 = 32.
    const struct {
        int width, height, by_x, by_y;
        int part_width, part_height;
        Sizes sizes;
    } cases[] = {
        {100, 50, 3, 2, 34, 25, Sizes{{34, 25}, {34, 25}, {32, 25}, {34, 25}, {34, 25}, {32, 25}}},
        {90, 50, 3, 2, 30, 25, Sizes(6, {30, 25})},
        {9, 1, 4, 1, 3, 1, Sizes{{3, 1}, {3, 1}, {3, 1}, {0, 1}}},
        // Rounded-up parts leave less than nothing for the last column: it is empty.
        {5, 1, 4, 1, 2, 1, Sizes{{2, 1}, {2, 1}, {2, 1}, {0, 1}}},
    };
    for (const auto& c : cases) {
        lib::ImagePartsGrid grid;
        grid.set({c.width, c.height}, c.by_x, c.by_y);
        EXPECT_EQ(grid.m_part_size.width, c.part_width) << c.width;
        EXPECT_EQ(grid.m_part_size.height, c.part_height) << c.width;
        // Empty parts still count, so the number of parts is by_x * by_y even when a column has no
        // width.
        EXPECT_EQ(grid.part_count(), c.sizes.size()) << c.width;
        EXPECT_EQ(part_sizes(grid), c.sizes) << c.width;
    }
}

TEST_F(PartsGrid, PixelMappingMarksOnlyTouchedParts) {
    lib::ImagePartsGrid grid;
    grid.set({100, 50}, 3, 2);
    // Writing through pixel() also flags the part. Column 99 / 34 = 2 and row 49 / 25 = 1 give
    // part 2 + 1 * 3 = 5. Inside it the place is (99 - 68, 49 - 25) = (31, 24), and the row stride
    // is that part's own width of 32, not the nominal 34.
    grid.pixel(99, 49) = 0xFF123456u;
    EXPECT_EQ(grid.m_bits[5][31 + 24 * 32], 0xFF123456u);
    EXPECT_EQ(grid.m_changed, std::vector<bool>({false, false, false, false, false, true}));

    // The counts are read after set(), so only what commit() adds is measured.
    const int before = grid.m_images[5]->GetBitsChangedCount();
    const int other = grid.m_images[0]->GetBitsChangedCount();
    grid.commit();
    EXPECT_EQ(grid.m_images[5]->GetBitsChangedCount(), before + 1);
    EXPECT_EQ(grid.m_images[0]->GetBitsChangedCount(), other);
    EXPECT_EQ(grid.m_changed, std::vector<bool>(6, false));
    // The first commit cleared the flags, so a second one has nothing to announce.
    grid.commit();
    EXPECT_EQ(grid.m_images[5]->GetBitsChangedCount(), before + 1);
}

TEST_F(PartsGrid, CopyAndDrawGiveThePictureBack) {
    auto source = make_image(100, 50);
    // The unsigned product wraps, and the shift leaves 24 bits, so the alpha byte stays 0xFF.
    // Neighbouring pixels get different colours, which makes a part drawn one pixel off show up.
    for (int i = 0; i < 100 * 50; ++i)
        source->GetBits()[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
    lib::ImagePartsGrid grid;
    grid.set({100, 50}, 3, 2);
    grid.copy_from(*source);
    EXPECT_EQ(grid.m_changed, std::vector<bool>(6, true));
    grid.commit();

    // The target has room for the picture at its offset: 5 + 100 and 7 + 50 stay within 110 x 60.
    auto target = filled_image(110, 60, 0xFF000000u);
    Sexy::Graphics g(target.get());
    grid.draw(g, {5, 7});
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(pixel(*target, x + 5, y + 7), pixel(*source, x, y)) << x << "," << y;

    // The commit above cleared the flags. Clearing the parts zeroes their pixels and flags all six
    // again, so the next commit would announce them.
    grid.clear_parts();
    EXPECT_EQ(grid.m_bits[2][0], 0u);
    EXPECT_EQ(grid.m_changed, std::vector<bool>(6, true));
    grid.reset();
    EXPECT_EQ(grid.part_count(), 0u);
    EXPECT_EQ(grid.m_parts_by_x, 0);
    // Drawing a grid without parts must simply return.
    grid.draw(g, {0, 0});
}

TEST_F(PartsGrid, BadArgumentsAreReportedAndChangeNothing) {
    start_logging("[!] =* [*] e=*");
    lib::ImagePartsGrid grid;
    grid.set({100, 50}, 0, 2);
    EXPECT_EQ(grid.part_count(), 0u);
    grid.set({100, 50}, 3, 2);
    // A refused call leaves the earlier 3 x 2 layout in place instead of emptying the grid.
    grid.set({10, 10}, 3, 0);
    EXPECT_EQ(grid.part_count(), 6u);
    EXPECT_EQ(grid.m_size_overall.width, 100);

    auto wrong = make_image(10, 10);
    wrong->GetBits()[0] = 0xFFFFFFFFu;
    // A picture of another size is refused as a whole: nothing is copied and no part is flagged.
    grid.copy_from(*wrong);
    EXPECT_EQ(grid.m_changed, std::vector<bool>(6, false));

    // The last column is 99, so this is one past the edge. The access is reported, but the call
    // must still return something that can be assigned to. In a grid without parts even (0, 0) is
    // outside.
    grid.pixel(100, 0) = 1;
    lib::ImagePartsGrid empty;
    empty.pixel(0, 0) = 1;
    EXPECT_EQ(log_text(), "[] error: EXPECT: parts_num_by_x > 0 && parts_num_by_y > 0\n"
                          "[] error: EXPECT: parts_num_by_x > 0 && parts_num_by_y > 0\n"
                          "[] error: EXPECT: m_size_overall == image_size(image_src)\n"
                          "[] error: EXPECT: inside\n"
                          "[] error: EXPECT: inside\n");
}

} // namespace
} // namespace tarvo::test
