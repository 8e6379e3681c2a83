// The text block under the static text: escapes, line breaking, block size and the partial
// drawing of the typing effect, a wrapped centred paragraph drawn into a memory image; the
// static text's typing steps.
#include "popcap/gui/StaticText.h"
#include "platform/sexy/font/SysFont.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/GridFont.h"
#include "tests/support/Paths.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::test::pixel;

using tarvo::test::GridFont;

std::vector<std::wstring> lines_of(TextSpot& spot) {
    std::vector<std::wstring> out;
    for (int i = 0; i < spot.line_count(); ++i)
        out.push_back(spot.line_text(i));
    return out;
}

TEST(TextSpot, EscapesLineFeedsAndBreaks) {
    GridFont font;
    TextSpot spot;
    spot.set_font(&font);
    // Characters are 10 pixels wide here, so a line of 45 holds four.
    spot.set_size({45, 100});
    spot.set_paragraph_offset({3, 4});
    // The text holds a backslash and an n, two characters, which the spot turns into a break. The
    // paragraph offset's 3 moves both lines right, and its 4 moves down the line that starts the
    // second paragraph.
    spot.set_text(L"a\\nb");
    EXPECT_EQ(lines_of(spot), (std::vector<std::wstring>{L"a", L"b"}));
    EXPECT_EQ(spot.line_offset(0), tarvo::math::Point2<int>(3, 0));
    EXPECT_EQ(spot.line_offset(1), tarvo::math::Point2<int>(3, 4));

    spot.set_text(L"&quot;hi&quot;");
    EXPECT_EQ(spot.text(), L"\"hi\"");

    const struct {
        const wchar_t* text;
        bool break_words;
        std::vector<std::wstring> want;
    } cases[] = {
        {L"ab c\n", true, {L"ab c"}},           // a final line feed adds no line
        {L"abc defg", true, {L"abc", L"defg"}}, // broken before the space, which goes
        {L"abcdefgh", true, {L"abcd", L"efgh"}},
        {L"abcdefgh", false, {L"abcdefgh"}},
    };
    spot.set_paragraph_offset({0, 0});
    for (const auto& c : cases) {
        spot.set_break_words(c.break_words);
        // Emptied first, so that the next call is a real change of text: two cases in a row share
        // "abcdefgh" and differ in break_words.
        spot.set_text(L"");
        spot.set_text(c.text);
        EXPECT_EQ(lines_of(spot), c.want) << std::string(c.text, c.text + wcslen(c.text));
    }
    spot.set_break_words(true);
    spot.set_text(L"ab");
    // No character fits a width of 0. The first line is closed empty before "a" is placed, and
    // then each character gets a line of its own.
    spot.set_size({0, 100});
    EXPECT_EQ(lines_of(spot), (std::vector<std::wstring>{L"", L"a", L"b"}));
}

TEST(TextSpot, BlockSizeAndPartialDrawing) {
    GridFont font;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_size({50, 100});
    spot.set_text(L"abcde\\nfghij");
    // Two lines of 12 with a gap of 2 make 26, and five characters of 10 make 50.
    EXPECT_EQ(spot.block_size(), tarvo::math::Point2<int>(50, 12 + 2 + 12));
    spot.set_color(Sexy::Color(0, 0, 0, 200));
    spot.set_visible_chars(5);
    // Five characters are drawn at the full alpha of 200 and the next three at 200 * 0.5 = 100.
    // The count runs on over the line end, so the three come from the second line, whose baseline
    // is 14 lower.
    spot.set_appearing_chars(3, 0.5f);
    Sexy::Graphics g;
    spot.draw(&g);
    EXPECT_EQ(font.draws,
              (std::vector<GridFont::Draw>{{0, 9, L"abcde", 200}, {0, 23, L"fgh", 100}}));
    font.draws.clear();
    spot.set_visible_chars(2);
    spot.set_appearing_chars(1, 0.5f);
    spot.draw(&g);
    // Where the boundary falls inside a line, the line is drawn in two pieces, the second starting
    // after the 20 pixels of "ab".
    EXPECT_EQ(font.draws, (std::vector<GridFont::Draw>{{0, 9, L"ab", 200}, {20, 9, L"c", 100}}));
    font.draws.clear();
    spot.set_visible_chars(0);
    spot.set_appearing_chars(0, 0.5f);
    spot.draw(&g);
    EXPECT_TRUE(font.draws.empty());

    // Shrinks the spot's height from 100 to that of the block.
    spot.relayout();
    EXPECT_EQ(spot.size().width, 50);
    EXPECT_EQ(spot.size().height, 26);
}

TEST(TextSpot, LayoutEdgeCases) {
    GridFont font;
    // At 35 pixels three characters fit. With break_words a longer word is cut into threes;
    // without it the word runs over the edge and the line ends at the next space. A tab written as
    // a backslash and a t becomes four spaces.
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
        {L"ab", 5, true, {L"", L"a", L"b"}},       // a first character wider than the line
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
    EXPECT_EQ(font.draws.size(), 1u);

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
    GridFont font;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_size({50, 100});
    spot.set_text(L"abcde fghij");
    spot.set_color(Sexy::Color(0, 0, 0, 255));
    // The space at the break is gone, so there are 10 characters to count, and a visible count of
    // 6 reaches "f". Counts past the end, as in 10 + 5, stop at the last character. Half of 255 is
    // cut to 127.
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
        font.draws.clear();
        spot.set_visible_chars(c.visible);
        spot.set_appearing_chars(c.appearing, 0.5f);
        spot.draw(&g);
        std::vector<std::pair<std::wstring, int>> drawn;
        for (const GridFont::Draw& d : font.draws)
            drawn.push_back({d.text, d.alpha});
        EXPECT_EQ(drawn, c.drawn) << c.visible << " + " << c.appearing;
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
    // Fewer than four lines from two paragraphs would mean that at least one of them did not wrap.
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
        // Start values that no pixel has: a line without ink keeps right at -1, below left, and
        // the ASSERT stops the test there.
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
        // The spot spans 20 to 280, so the middle of the ink must be within 4 pixels of 150.
        EXPECT_NEAR((left + right) / 2.0, 20 + width / 2.0, 4.0) << "line " << i;
    }
}

TEST(StaticText, TypingStepsShowGroupsThatFadeIn) {
    GridFont font;
    StaticText text;
    text.set_font(&font);
    text.set_dimensions({200, 20});
    text.set_text(L"abcdefghij");
    EXPECT_EQ(text.spot().size().width, 200) << "the block follows the control's size";

    text.set_typing(2, 0.0f);
    text.update_typing(1.0f);
    EXPECT_EQ(text.shown_chars(), 0) << "a step time of 0 is no typing";

    text.set_typing(2, 0.1f);
    text.update_typing(0.35f);
    // At 2 characters per 0.1, a time of 0.35 makes three full steps, so 6 characters are shown.
    // The next two are halfway through their own step and are drawn at about half the alpha, 127.
    EXPECT_EQ(text.shown_chars(), 6);
    Sexy::Graphics g;
    text.on_draw(&g);
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].text, L"abcdef");
    EXPECT_EQ(font.draws[1].text, L"gh");
    EXPECT_NEAR(font.draws[1].alpha, 127, 1);
    EXPECT_FALSE(text.typing_finished());

    text.set_text(L"xy");
    EXPECT_EQ(text.shown_chars(), 0) << "a new text types from the start";
    text.update_typing(0.1f);
    EXPECT_EQ(text.shown_chars(), 0) << "a step is complete only after its time";
    // At exactly one step's time the step is not yet complete; the further 0.01 completes it, and
    // its two characters are the whole text.
    text.update_typing(0.01f);
    EXPECT_TRUE(text.typing_finished());

    text.set_text(L"longer text");
    text.finish_typing();
    EXPECT_EQ(text.shown_chars(), 11);

    text.set_dimensions({30, 5});
    // The width of 30 stays and breaks the text into four lines; just the height changes, from 5
    // to 54.
    text.fit_to_text();
    EXPECT_EQ(text.dimensions().width, 30);
    EXPECT_EQ(text.dimensions().height, 4 * 12 + 3 * 2); // "lon", "ger", "tex", "t"
}

} // namespace
