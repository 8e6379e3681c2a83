// Brush masks from brush parameters, and the parameters' stream and XML forms.
#include "support/BrushParams.h"

#include "tests/support/Streams.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using game::gui::BrushParams;

// Keyed by offset, so a test can ask for one pixel without knowing where it sits in the mask. Two
// entries with the same offset would collapse into the later one.
std::map<std::pair<int, int>, int> alphas(const lib::BrushMask& mask) {
    std::map<std::pair<int, int>, int> out;
    for (const auto& p : mask)
        out[{p.offset.x, p.offset.y}] = p.alpha;
    return out;
}

TEST(BrushMask, SoftEdgeAllTheWayToTheRim) {
    // Size 10 gives a radius of 5, and a soft band of 5 fills all of it, so only the centre keeps
    // the full 255.
    const auto mask = lib::create_brush_mask(BrushParams(10, 255, 5));
    const auto by_offset = alphas(*mask);
    int inside = 0;
    // The scan reaches one pixel past the radius and uses the strict d < r rule. It finds 69
    // offsets, and comparing that count with the mask's size catches entries the loop never looks
    // up.
    for (int x = -6; x <= 6; ++x)
        for (int y = -6; y <= 6; ++y)
            if (x * x + y * y < 25) {
                ++inside;
                ASSERT_TRUE(by_offset.count({x, y})) << x << "," << y;
                if (x != 0 || y != 0) {
                    EXPECT_LT(by_offset.at({x, y}), 255) << x << "," << y;
                }
            }
    EXPECT_EQ(mask->size(), std::size_t(inside)) << "nothing on or beyond the rim";
    EXPECT_EQ(by_offset.at({0, 0}), 255);
    EXPECT_FALSE(by_offset.count({5, 0})) << "d = r has alpha 0";
    // d squared is 18, so the alpha is 255 x (1 - 18/25) = 71.4, cut to 71.
    EXPECT_EQ(by_offset.at({3, 3}), int(255 * (1 - std::pow(std::sqrt(18.0f) / 5, 2))));
    // Column by column from the left, top to bottom within a column.
    EXPECT_EQ(mask->front().offset.x, -4);
    // In the column x = -4 only y from -2 to 2 lies inside: at y = -3 the sum is 16 + 9 = 25,
    // which is on the rim.
    EXPECT_EQ(mask->front().offset.y, -2);
    EXPECT_EQ((*mask)[1].offset.y, -1);
}

TEST(BrushMask, SolidCoreAndTinyBrushes) {
    // Radius 5 less a soft band of 2 leaves a solid core up to d = 3, and d = 3 itself still has
    // the full alpha.
    const auto by_offset = alphas(*lib::create_brush_mask(BrushParams(10, 200, 2)));
    EXPECT_EQ(by_offset.at({3, 0}), 200);
    EXPECT_EQ(by_offset.at({2, 2}), 200); // d 2.83
    EXPECT_EQ(by_offset.at({0, -4}), 150) << "200 x (1 - 0.5^2)";
    EXPECT_EQ(by_offset.at({0, 0}), 200);

    const auto tiny = lib::create_brush_mask(BrushParams(1.5f, 255, 0.75f));
    EXPECT_LE(tiny->size(), 9u);
    for (const auto& p : *tiny)
        EXPECT_LE(std::abs(p.offset.x), 1);

    EXPECT_EQ(lib::brush_alpha(6, 10, 255, 5), 0);
    EXPECT_EQ(lib::brush_alpha(0, 10, 255, 5), 255);
}

TEST(BrushParams, StreamVersionsAndScaling) {
    MemoryStreams streams;
    const BrushParams written(40, 128, 7);
    written.write(*streams.out);
    EXPECT_EQ(streams.bytes(), u8(2) + f32(40) + f32(128) + f32(7));
    BrushParams back;
    back.read(streams.reader());
    EXPECT_EQ(back, written);

    // Older streams carry fewer fields. Version 0 has the size alone and version 1 adds the alpha;
    // what is missing becomes alpha 255 and a soft length of half the size.
    const struct {
        std::string bytes;
        BrushParams want;
    } cases[] = {
        {u8(0) + f32(40), {40, 255, 20}},
        {u8(1) + f32(40) + f32(100), {40, 100, 20}},
        {u8(2) + f32(40) + f32(100) + f32(3), {40, 100, 3}},
    };
    for (const auto& c : cases) {
        ByteStream in(c.bytes);
        // Starts from values that no case expects, so a field the reader skipped would show up as
        // a leftover.
        BrushParams p(1, 2, 3);
        p.read(*in);
        EXPECT_EQ(p, c.want) << c.bytes.size();
    }

    BrushParams scaled(40, 255, 20);
    // Both lengths are halved, while the alpha is not a length and stays 255.
    scaled.scale(0.5f);
    EXPECT_EQ(scaled, BrushParams(20, 255, 10));
}

TEST(BrushParams, FromAnXmlFile) {
    TempFolder dir;
    dir.write("brush.xml", "<?xml version=\"1.0\"?><root><brush size=\"30\"/>"
                           "<full size=\"8\" alpha_max=\"100\" smooth_len=\"2\"/><none/></root>");
    BrushParams p(1, 2, 3);
    ASSERT_TRUE(p.read_xml_file(dir / "brush.xml", "brush"));
    // The element gives only a size, so the alpha becomes 255 and the soft length 30 / 2 = 15. The
    // earlier 2 and 3 do not survive.
    EXPECT_EQ(p, BrushParams(30, 255, 15));
    ASSERT_TRUE(p.read_xml_file(dir / "brush.xml", "full"));
    EXPECT_EQ(p, BrushParams(8, 100, 2));
    // An element without a size counts as a failed read, just like a missing file.
    EXPECT_FALSE(p.read_xml_file(dir / "brush.xml", "none"));
    EXPECT_FALSE(p.read_xml_file(dir / "missing.xml", "brush"));
    EXPECT_EQ(p, BrushParams(8, 100, 2)) << "a failed read changes nothing";
}

} // namespace
} // namespace tarvo::test
