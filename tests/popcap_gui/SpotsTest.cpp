// The string and image spots' measures and drawing, and the text spot's layout edge cases
// with a wrapped, centred paragraph drawn into a memory image.
#include "platform/sexy/font/SysFont.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/gui/ImageSpot.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Point2;
using tarvo::test::alpha;
using tarvo::test::pixel;

// Characters 6 wide, lines 16 high; a string is drawn as a filled box of its width.
class BoxFont : public Sexy::Font {
public:
    explicit BoxFont(int char_width = 6) : m_char_width(char_width) {
        m_height = 16;
        m_ascent = 12;
    }
    int CharWidthKern(wchar_t c, wchar_t) override { return c == L'W' ? 50 : m_char_width; }
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        ++draws;
        Sexy::Graphics copy(*g);
        copy.SetColor(color);
        copy.FillRect(x, y - m_ascent, StringWidth(text), m_height);
    }
    int m_char_width;
    int draws = 0;
};

// The columns with drawn pixels in row y.
std::pair<int, int> drawn_columns(Sexy::MemoryImage& image, int y) {
    int left = -1, right = -1;
    for (int x = 0; x < image.GetWidth(); ++x)
        if (alpha(pixel(image, x, y)) != 0) {
            if (left < 0)
                left = x;
            right = x;
        }
    return {left, right};
}

TEST(StringSpot, MeasuresWithMarginsAndCutsToItsWidth) {
    BoxFont font;
    StringSpot spot;
    EXPECT_EQ(spot.text_size(), Point2<int>(0, 0));
    spot.set_text(L"ab");
    EXPECT_EQ(spot.text_size(), Point2<int>(0, 0)) << "no font: nothing measured";
    spot.set_font(&font);
    EXPECT_EQ(spot.text_size(), Point2<int>(32, 16)) << "width 12 plus 10 on each side";

    spot.set_position({50, 0});
    spot.set_size({20, 5});
    spot.set_color(Sexy::Color(255, 0, 0, 255));
    auto screen = tarvo::test::make_image(100, 20);
    Sexy::Graphics g(screen.get());
    spot.draw(&g);
    EXPECT_EQ(drawn_columns(*screen, 10), std::make_pair(60, 69)) << "the left 20 pixels only";
    EXPECT_EQ(alpha(pixel(*screen, 60, 15)), 255) << "the spot's height is not used";

    screen = tarvo::test::make_image(100, 20);
    Sexy::Graphics centred(screen.get());
    spot.set_centered();
    spot.draw(&centred);
    EXPECT_EQ(drawn_columns(*screen, 10), std::make_pair(50, 59)) << "10 pixels left of it";
    EXPECT_EQ(font.draws, 1) << "rendered once";
    spot.set_color(Sexy::Color(255, 0, 0, 255));
    spot.draw(&centred);
    EXPECT_EQ(font.draws, 2) << "the same colour still renders anew";
    spot.set_angle(0.5f);
    spot.draw(&centred);
    EXPECT_EQ(font.draws, 2) << "turning keeps the rendering";
}

TEST(ImageSpot, ScaledAroundItsCentreAndSourceRectangle) {
    auto picture = tarvo::test::solid_image(100, 60, 0xFFFF0000u);
    ImageSpot spot;
    EXPECT_EQ(spot.image_size().width, 0);
    spot.set_image(picture.get());
    EXPECT_EQ(spot.source_rect().right, 100) << "unset: the whole image";
    spot.set_source_rect(tarvo::math::RectI{5, 6, 7, 8});
    EXPECT_EQ(spot.source_rect().bottom, 8);
    spot.clear_source_rect();
    EXPECT_EQ(spot.source_rect().bottom, 60);

    auto screen = tarvo::test::make_image(200, 100);
    Sexy::Graphics g(screen.get());
    spot.draw(&g);
    EXPECT_EQ(alpha(pixel(*screen, 0, 0)), 0) << "a 0 by 0 spot draws nothing";
    spot.set_rect(tarvo::math::RectI{10, 10, 110, 70});
    spot.set_scale(0.5f);
    spot.draw(&g);
    EXPECT_EQ(drawn_columns(*screen, 40), std::make_pair(35, 84));
    EXPECT_EQ(alpha(pixel(*screen, 40, 24)), 0);
    EXPECT_EQ(alpha(pixel(*screen, 40, 25)), 255);
    EXPECT_EQ(alpha(pixel(*screen, 40, 54)), 255);
    EXPECT_EQ(alpha(pixel(*screen, 40, 55)), 0);
}

std::vector<std::wstring> lines_of(TextSpot& spot) {
    std::vector<std::wstring> out;
    for (int i = 0; i < spot.line_count(); ++i)
        out.push_back(spot.line_text(i));
    return out;
}

TEST(TextSpot, LayoutEdgeCases) {
    BoxFont font(10);
    const struct {
        const wchar_t* text;
        int width;
        bool break_words;
        std::vector<std::wstring> lines;
    } cases[] = {
        {L"a\\nb", 100, true, {L"a", L"b"}},
        {L"ab\n", 100, true, {L"ab"}},
        {L"ab\n\ncd", 100, true, {L"ab", L"", L"cd"}},
        {L"\\tx", 100, true, {L"    x"}},
        {L"ab cd ef", 50, true, {L"ab cd", L"ef"}},
        {L"abcdefgh", 35, true, {L"abc", L"def", L"gh"}},
        {L"abcdefgh xy", 35, false, {L"abcdefgh", L"xy"}},
        {L"Wab", 40, true, {L"", L"W", L"ab"}},    // a first character wider than the line
        {L"a b", 0, true, {L"", L"a", L"", L"b"}}, // width 0: the space of the break is dropped
        {L"ab", 0, false, {L"ab"}},
    };
    for (const auto& c : cases) {
        TextSpot spot;
        spot.set_font(&font);
        spot.set_break_words(c.break_words);
        spot.set_size({c.width, 100});
        spot.set_text(c.text);
        EXPECT_EQ(lines_of(spot), c.lines)
            << std::string(c.text, c.text + wcslen(c.text)) << " at width " << c.width;
    }

    TextSpot spot;
    spot.set_font(&font);
    spot.set_size({100, 100});
    spot.set_text(L"&quot;ok&quot;");
    EXPECT_EQ(spot.text(), L"\"ok\"");
    Sexy::Graphics g;
    spot.draw(&g);
    EXPECT_EQ(font.draws, 1);

    // The block keeps its lines when relayout finds its size unchanged.
    spot.set_text(L"abc def");
    spot.set_size({40, 100});
    spot.relayout();
    EXPECT_EQ(spot.size().width, 30);
    EXPECT_EQ(lines_of(spot), (std::vector<std::wstring>{L"abc", L"def"}));
    spot.relayout();
    EXPECT_EQ(lines_of(spot), (std::vector<std::wstring>{L"abc", L"def"}));
}

// Revealed characters count over the laid-out lines, which hold neither line feeds nor the
// spaces of breaks.
TEST(TextSpot, RevealCountsRunOverTheLaidOutLines) {
    struct Recorder : BoxFont {
        Recorder() : BoxFont(10) {}
        void DrawString(Sexy::Graphics*, int, int, const std::wstring& text, const Sexy::Color& c,
                        const Sexy::Rect&) override {
            drawn.push_back({text, c.m_alpha});
        }
        std::vector<std::pair<std::wstring, int>> drawn;
    } font;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_size({50, 100});
    spot.set_text(L"abcde fghij");
    spot.set_color(Sexy::Color(0, 0, 0, 255));
    const struct {
        int visible, appearing;
        std::vector<std::pair<std::wstring, int>> drawn;
    } cases[] = {
        {5, 3, {{L"abcde", 255}, {L"fgh", 127}}},
        {6, 0, {{L"abcde", 255}, {L"f", 255}}},
        {0, 7, {{L"abcde", 127}, {L"fg", 127}}},
        {10, 5, {{L"abcde", 255}, {L"fghij", 255}}},
        {0, 0, {}},
    };
    Sexy::Graphics g;
    for (const auto& c : cases) {
        font.drawn.clear();
        spot.set_visible_chars(c.visible);
        spot.set_appearing_chars(c.appearing, 0.5f);
        spot.draw(&g);
        EXPECT_EQ(font.drawn, c.drawn) << c.visible << " + " << c.appearing;
    }
}

TEST(TextSpot, WrappedCentredParagraphInAMemoryImage) {
    Sexy::SysFont font("DejaVu Sans", 12);
    ASSERT_TRUE(font.IsLoaded());
    const int width = 260;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_color(Sexy::Color(20, 20, 120, 255));
    spot.set_alignment(1);
    spot.set_position({20, 10});
    spot.set_size({width, 200});
    spot.set_text(L"The lantern swung over the old well, and every stone it lit\\n"
                  L"told of a thing the water had swallowed long ago.");
    ASSERT_GE(spot.line_count(), 4);

    auto screen = tarvo::test::solid_image(300, 220, 0xFFFFFFFFu);
    Sexy::Graphics g(screen.get());
    spot.draw(&g);
    const std::string png = tarvo::test::output_path("text_spot_paragraph.png");
    ImageLib::Image copy(screen->GetWidth(), screen->GetHeight(), screen->GetBits());
    EXPECT_TRUE(ImageLib::WritePNGImage(png, &copy)) << png;

    // Each line's ink is centred in the spot, within the glyphs' side bearings.
    const int line_height = font.GetHeight() + font.GetLineSpacingOffset();
    for (int i = 0; i < spot.line_count(); ++i) {
        int left = 1 << 30, right = -1;
        for (int y = 10 + i * line_height; y < 10 + (i + 1) * line_height; ++y)
            for (int x = 0; x < screen->GetWidth(); ++x)
                if (pixel(*screen, x, y) != 0xFFFFFFFFu) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        ASSERT_GE(right, left) << "line " << i << " drew nothing";
        EXPECT_GE(left, 20);
        EXPECT_LE(right, 20 + width);
        EXPECT_NEAR((left + right) / 2.0, 20 + width / 2.0, 4.0) << "line " << i;
    }
}

} // namespace
