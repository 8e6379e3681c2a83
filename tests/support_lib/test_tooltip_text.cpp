// Tooltip fitting on each axis and in a box, the placement near a point, and texts rendered
// into whole and per-line images with a bitmap font.
#include "support/TextImages.h"
#include "support/TooltipPlacement.h"

#include "platform/sexy/font/ImageFont.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/GridFont.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using math::Point2;
using math::RectI;

using TooltipFit = LogFixture;

TEST_F(TooltipFit, AxisKeepsThePreferredSideUnlessTheOtherShiftsLess) {
    start_logging("[!] =* [*] e=*");
    const struct {
        int anchor;
        float k;
        int size, low, high;
        int position;
        bool flipped;
    } cases[] = {
        {100, 1, 50, 0, 800, 50, false},
        {20, 1, 50, 0, 800, 20, true},      // -30 would shift by 30; 20 fits as it is
        {790, 0, 50, 0, 800, 740, true},    // after the anchor it would stick out by 40
        {10, 0.5f, 50, 0, 800, 0, false},   // both sides are the same candidate
        {50, 1, 100, 0, 120, 20, true},     // shifts of 50 and 30: the other side wins...
        {60, 1, 100, 0, 120, 0, false},     // ...but a tie keeps the first side
        {30, 0.25f, 800, 0, 800, 0, false}, // exactly as wide as the box
    };
    for (const auto& c : cases) {
        const lib::AxisFit fit = lib::fit_tooltip_axis(c.anchor, c.k, c.size, c.low, c.high);
        EXPECT_EQ(fit.position, c.position) << c.anchor << " " << c.k;
        EXPECT_EQ(fit.flipped, c.flipped) << c.anchor << " " << c.k;
    }
    EXPECT_EQ(log_text(), "") << "a tooltip that fits writes no soft check";

    // Larger than the box: both sides are tried, each with its soft check.
    const lib::AxisFit big = lib::fit_tooltip_axis(100, 1, 900, 0, 800);
    EXPECT_EQ(big.position, -100);
    EXPECT_TRUE(big.flipped);
    EXPECT_EQ(log_text(), "[] error: EXPECT: tooltip_size <= fit_size\n"
                          "[] error: EXPECT: tooltip_size <= fit_size\n");
}

// The frame's mirror flags and a text that reflows: at width w the text needs
// ceil(600 / w) lines of 20 pixels.
struct FakeTooltip {
    math::Dimensions2<int> dimensions() const { return m_size; }
    void set_position(const Point2<int>& p) { m_position = p; }
    bool is_mirrored_horizontally() const { return m_horizontal; }
    bool is_mirrored_vertically() const { return m_vertical; }
    void mirror_horizontally() {
        m_horizontal = !m_horizontal;
        ++m_mirrors;
    }
    void mirror_vertically() {
        m_vertical = !m_vertical;
        ++m_mirrors;
    }
    void set_max_width(int width) {
        m_max_width = width;
        m_size = {width, (600 + width - 1) / width * 20};
    }

    math::Dimensions2<int> m_size{100, 50};
    Point2<int> m_position{-1, -1};
    bool m_horizontal = false;
    bool m_vertical = false;
    int m_mirrors = 0;
    int m_max_width = 0;
};

TEST_F(TooltipFit, BoxFitMirrorsOnlyWhereTheSideChanged) {
    start_logging("[!] =* [*] e=*");
    const RectI box{0, 0, 800, 600};
    FakeTooltip tip;
    lib::fit_tooltip(tip, {20, 300}, {1, 1}, box);
    EXPECT_EQ(tip.m_position, Point2<int>(20, 250));
    EXPECT_TRUE(tip.m_horizontal);
    EXPECT_FALSE(tip.m_vertical);
    EXPECT_EQ(tip.m_mirrors, 1);
    lib::fit_tooltip(tip, {20, 300}, {1, 1}, box);
    EXPECT_EQ(tip.m_mirrors, 1) << "the same fit again leaves the control as it is";
    lib::fit_tooltip(tip, {400, 20}, {1, 1}, box);
    EXPECT_EQ(tip.m_position, Point2<int>(300, 20));
    EXPECT_FALSE(tip.m_horizontal);
    EXPECT_TRUE(tip.m_vertical);
    EXPECT_EQ(log_text(), "");

    lib::fit_tooltip(tip, {900, 20}, {1, 1}, RectI{0, 0, 80, 600});
    EXPECT_EQ(log_text(), "[] error: EXPECT: tooltip_size.lx() <= fit_box.lx() && "
                          "tooltip_size.ly() <= fit_box.ly()\n"
                          "[] error: EXPECT: fit_box.contains(p)\n"
                          "[] error: EXPECT: tooltip_size <= fit_size\n"
                          "[] error: EXPECT: tooltip_size <= fit_size\n");
}

TEST_F(TooltipFit, PlacementNearAPoint) {
    const RectI box{0, 0, 800, 600};
    {
        FakeTooltip tip; // room above and to the left: bottom-right corner at the point + 5
        lib::place_tooltip_near(tip, 400, 300, 5, box);
        EXPECT_EQ(tip.m_position, Point2<int>(305, 250));
        EXPECT_EQ(tip.m_mirrors, 0);
    }
    {
        FakeTooltip tip; // the top-left corner: mirrored both ways, below and right of it
        lib::place_tooltip_near(tip, 10, 10, 5, box);
        EXPECT_TRUE(tip.m_horizontal);
        EXPECT_TRUE(tip.m_vertical);
        EXPECT_EQ(tip.m_position, Point2<int>(5, 10));
    }
    {
        FakeTooltip tip; // near the left edge only
        lib::place_tooltip_near(tip, 10, 300, 5, box);
        EXPECT_TRUE(tip.m_horizontal);
        EXPECT_FALSE(tip.m_vertical);
        EXPECT_EQ(tip.m_position, Point2<int>(5, 250));
    }
    {
        FakeTooltip tip; // near the top edge only
        lib::place_tooltip_near(tip, 400, 10, 5, box);
        EXPECT_EQ(tip.m_position, Point2<int>(305, 10));
        EXPECT_TRUE(tip.m_vertical);
    }
    {
        FakeTooltip tip; // passing the right edge: moved in, never mirrored
        lib::place_tooltip_near(tip, 850, 300, 5, box);
        EXPECT_EQ(tip.m_position, Point2<int>(700, 250));
        EXPECT_EQ(tip.m_mirrors, 0);
    }
    {
        FakeTooltip tip; // more than half the box high: the text is widened to 2 x 100 / 3
        tip.m_size = {100, 60};
        lib::place_tooltip_near(tip, 400, 90, 0, RectI{0, 0, 800, 100});
        EXPECT_EQ(tip.m_max_width, 66);
        EXPECT_EQ(tip.m_size.height, 200);
    }
}

const std::string small_font = data_path("fonts/image/small.txt");
const Sexy::Color white(255, 255, 255, 255);

// "." transparent, "r" the red of 'A', "g" the green of 'B', "?" anything else.
std::vector<std::string> picture(Sexy::MemoryImage& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        std::string row;
        for (int x = 0; x < image.GetWidth(); ++x) {
            const std::uint32_t p = pixel(image, x, y);
            row += p == 0 ? '.' : p == 0xFFFF0000u ? 'r' : p == 0xFF00FF00u ? 'g' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

using Pictures = std::vector<std::string>;

TEST(TextImages, WholeBlockAndOneImagePerLine) {
    Sexy::ImageFont font(small_font);
    ASSERT_TRUE(font.IsLoaded()) << font.GetError();

    const auto spot = lib::make_text_spot(L"AB\\nA", &font, white, 100, true);
    EXPECT_EQ(spot->size().width, 8) << "the spot takes the block's size";
    EXPECT_EQ(spot->size().height, 9);

    const auto whole = lib::text_to_image(L"AB\\nA", &font, white, 100, true);
    // Lines centred in the block; two spare rows at the bottom.
    EXPECT_EQ(picture(*whole),
              (Pictures{"rr......", "rr..ggg.", "rr..ggg.", "........", "........", "..rr....",
                        "..rr....", "..rr....", "........", "........", "........"}));

    const auto lines = lib::text_to_line_images(L"AB\\nA", &font, white, 100, true);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(picture(*lines[0]),
              (Pictures{"rr......", "rr..ggg.", "rr..ggg.", "........", "........", "........"}));
    // A line at layout offset (0, 0) is that line's own text image.
    EXPECT_EQ(bits_of(*lines[1]), bits_of(*lib::text_to_image(L"A", &font, white, 100, true)));
    EXPECT_EQ(lines[1]->GetWidth(), 4);
    EXPECT_EQ(lines[1]->GetHeight(), 6);

    // The width breaks the lines; an empty text gives none.
    EXPECT_EQ(lib::text_to_line_images(L"A A A", &font, white, 12, true).size(), 2u);
    EXPECT_TRUE(lib::text_to_line_images(L"", &font, white, 10, true).empty());
}

TEST(TextImages, OneLineAsLargeAsTheStringSpotMeasuresIt) {
    GridFont font;
    const auto image = game::gui::text_image(&font, L"AB", Sexy::Color(1, 2, 3, 200));
    ASSERT_TRUE(image);
    // The spot's ten-pixel margins on either side, the font's height; drawn by the spot (at
    // its margin, on the baseline) onto transparent black.
    EXPECT_EQ(image->GetWidth(), 2 * 10 + 20);
    EXPECT_EQ(image->GetHeight(), 12);
    EXPECT_EQ(font.draws, (std::vector<GridFont::Draw>{{10, 9, L"AB", 200}}));
    EXPECT_EQ(picture(*image), Pictures(12, std::string(40, '.')));
}

} // namespace
} // namespace tarvo::test
