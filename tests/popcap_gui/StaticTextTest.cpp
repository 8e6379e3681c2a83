// The text block under the static text: escapes, line breaking, block size and the partial
// drawing of the typing effect; the static text's typing steps.
#include "popcap/gui/StaticText.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/gui/TextSpot.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;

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
    spot.set_size({45, 100});
    spot.set_paragraph_offset({3, 4});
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
        spot.set_text(L"");
        spot.set_text(c.text);
        EXPECT_EQ(lines_of(spot), c.want) << std::string(c.text, c.text + wcslen(c.text));
    }
    spot.set_break_words(true);
    spot.set_text(L"ab");
    spot.set_size({0, 100});
    EXPECT_EQ(lines_of(spot), (std::vector<std::wstring>{L"", L"a", L"b"}));
}

TEST(TextSpot, BlockSizeAndPartialDrawing) {
    GridFont font;
    TextSpot spot;
    spot.set_font(&font);
    spot.set_size({50, 100});
    spot.set_text(L"abcde\\nfghij");
    EXPECT_EQ(spot.block_size(), tarvo::math::Point2<int>(50, 12 + 2 + 12));
    spot.set_color(Sexy::Color(0, 0, 0, 200));
    spot.set_visible_chars(5);
    spot.set_appearing_chars(3, 0.5f);
    Sexy::Graphics g;
    spot.draw(&g);
    EXPECT_EQ(font.draws,
              (std::vector<GridFont::Draw>{{0, 9, L"abcde", 200}, {0, 23, L"fgh", 100}}));
    font.draws.clear();
    spot.set_visible_chars(2);
    spot.set_appearing_chars(1, 0.5f);
    spot.draw(&g);
    EXPECT_EQ(font.draws, (std::vector<GridFont::Draw>{{0, 9, L"ab", 200}, {20, 9, L"c", 100}}));
    font.draws.clear();
    spot.set_visible_chars(0);
    spot.set_appearing_chars(0, 0.5f);
    spot.draw(&g);
    EXPECT_TRUE(font.draws.empty());

    spot.relayout();
    EXPECT_EQ(spot.size().width, 50);
    EXPECT_EQ(spot.size().height, 26);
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
    text.update_typing(0.01f);
    EXPECT_TRUE(text.typing_finished());

    text.set_text(L"longer text");
    text.finish_typing();
    EXPECT_EQ(text.shown_chars(), 11);

    text.set_dimensions({30, 5});
    text.fit_to_text();
    EXPECT_EQ(text.dimensions().width, 30);
    EXPECT_EQ(text.dimensions().height, 4 * 12 + 3 * 2); // "lon", "ger", "tex", "t"
}

} // namespace
