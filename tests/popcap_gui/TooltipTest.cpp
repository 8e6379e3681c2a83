// Tooltips: the frame's widths from the common skin, the nine pieces drawn around the content,
// mirroring, the tail, and text tooltips with their wrap width, texts, fonts and click action.
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Input.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "popcap/gui/TextTooltip.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Dimensions2;
using tarvo::math::Point2;

// Gives both sides of a size as one pair, so an expectation compares them together against
// std::make_pair and a failure prints both numbers.
std::pair<int, int> wh(const Dimensions2<int>& d) {
    return {d.width, d.height};
}

// The skin documents are chosen so that mistakes show. The four borders of ui/tip all differ (4,
// 3, 6, 5), so a swapped side changes a number. ui/padded sets just two paddings, and ui/bare has
// no border, image or font.
class TooltipTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        make_skins("<ui><tip><text color=\"1;2;3\"/></tip><bare/></ui>",
                   "<ui><tip><border left=\"4\" top=\"3\" right=\"6\" bottom=\"5\"/></tip>"
                   "<padded><border left=\"4\" top=\"3\" right=\"6\" bottom=\"5\"/>"
                   "<padding left=\"10\" bottom=\"12\"/></padded></ui>",
                   "<ui><tip><text>From the skin</text></tip><hint>A known key</hint></ui>");
        // A background whose every pixel is different, so any flip shows.
        background = tarvo::test::make_image(20, 16);
        // The 320 pixels get the values 0xFF000001 to 0xFF000140, opaque and without repeats.
        for (int i = 0; i < 20 * 16; ++i)
            background->GetBits()[i] = 0xFF000000u | std::uint32_t(i + 1);
        background->BitsChanged();
        // The resources hold plain pointers to the image and the font, which the fixture owns.
        // Both must outlive every tooltip made in a test.
        resources.images["ui/tip"] = background.get();
        resources.fonts["ui/tip/font"] = &font;
        // The width counts here: a text tooltip's default wrap width is a third of it, 341.
        set_screen_size(1024, 768);
    }
    // The tooltip drawn alone into an image of its size.
    std::vector<std::uint32_t> drawn(Tooltip& tip) {
        auto screen = tarvo::test::make_image(tip.dimensions().width, tip.dimensions().height);
        Sexy::Graphics g(screen.get());
        tip.on_draw(&g);
        // The copy takes 320 pixels whatever the tooltip's size, so the caller must make the
        // tooltip 20 by 16 first.
        return std::vector<std::uint32_t>(screen->GetBits(), screen->GetBits() + 20 * 16);
    }
    // Builds the expected picture from the source by reading rows from 15 down and columns from 19
    // down when flipped. With flip_h alone, the first output pixel is source pixel 19, value
    // 0xFF000014.
    std::vector<std::uint32_t> background_bits(bool flip_h, bool flip_v) {
        std::vector<std::uint32_t> out(20 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 20; ++x)
                out[y * 20 + x] =
                    background->GetBits()[(flip_v ? 15 - y : y) * 20 + (flip_h ? 19 - x : x)];
        return out;
    }
    std::unique_ptr<Sexy::MemoryImage> background;
    // A character is one pixel wide and a line ten high, so a line's length in characters equals
    // its width in pixels.
    tarvo::test::FixedFont font{1, 10};
};

TEST_F(TooltipTest, BordersPaddingAndLayout) {
    Tooltip tip("ui/tip");
    EXPECT_EQ(tip.border_left(), 4);
    EXPECT_EQ(tip.border_bottom(), 5);
    EXPECT_EQ(tip.padding_left(), 4) << "padding defaults to the border";
    EXPECT_EQ(tip.padding_right(), 6);
    Tooltip padded("ui/padded");
    EXPECT_EQ(padded.padding_left(), 10);
    // The skin gives this tooltip no top padding, so the fallback works side by side: top takes
    // the border's 3 while left and bottom use their own values.
    EXPECT_EQ(padded.padding_top(), 3);
    EXPECT_EQ(padded.padding_bottom(), 12);
    Tooltip none("ui/none");
    // This key is not in the skin at all, and the widths are then zero.
    EXPECT_EQ(none.border_top(), 0);

    auto small = boost::make_shared<Control>();
    small->set_dimensions({2, 1});
    tip.set_content(small);
    EXPECT_EQ(small->position(), Point2<int>(4, 3));
    // 4 + 2 + 6 = 12 wide and 3 + 1 + 5 = 9 high.
    EXPECT_EQ(wh(tip.dimensions()), std::make_pair(12, 9)) << "paddings around the content";
    small->set_dimensions({0, 0});
    tip.relayout();
    EXPECT_EQ(wh(tip.dimensions()), std::make_pair(10, 8)) << "never smaller than the borders";
    EXPECT_EQ(wh(tip.natural_size()), std::make_pair(10, 8));
    EXPECT_EQ(tip.content(), small.get());
}

TEST_F(TooltipTest, NinePiecesAndMirroring) {
    Tooltip tip("ui/tip");
    tip.set_dimensions({20, 16});
    // At the image's own size no piece is stretched, so the nine pieces must join up into the
    // source pixel for pixel; a gap or overlap of one pixel would fail.
    EXPECT_EQ(drawn(tip), background_bits(false, false)) << "the frame at its own size";

    tip.mirror_horizontally();
    EXPECT_TRUE(tip.is_mirrored_horizontally());
    // Mirroring swaps the border widths along with the pixels: left takes the 6 of the right side,
    // and the right padding becomes 4. Otherwise content would sit off centre in the flipped
    // frame.
    EXPECT_EQ(tip.border_left(), 6);
    EXPECT_EQ(tip.padding_right(), 4);
    EXPECT_EQ(drawn(tip), background_bits(true, false));
    EXPECT_EQ(wh(tip.dimensions()), std::make_pair(20, 16)) << "no content: the size stays";

    tip.mirror_vertically();
    EXPECT_EQ(tip.border_top(), 5);
    EXPECT_EQ(drawn(tip), background_bits(true, true)) << "flipped both ways";
    tip.mirror_vertically();
    tip.mirror_horizontally();
    EXPECT_FALSE(tip.is_mirrored_horizontally());
    EXPECT_FALSE(tip.is_mirrored_vertically());
    EXPECT_EQ(tip.border_left(), 4);
    EXPECT_EQ(drawn(tip), background_bits(false, false)) << "mirrored twice: the same pixels";

    // Stretched wider, the corners stay and the edges stretch.
    tip.set_dimensions({40, 16});
    auto screen = tarvo::test::make_image(40, 16);
    Sexy::Graphics g(screen.get());
    tip.on_draw(&g);
    // Index 39 ends the first row. It must still show source pixel 19, although the middle column
    // grew from 10 to 40 - 4 - 6 = 30 pixels.
    EXPECT_EQ(screen->GetBits()[39], background->GetBits()[19]);
    EXPECT_EQ(screen->GetBits()[0], background->GetBits()[0]);
}

// Unmirrored, the tail sits on the bottom edge, 10 pixels in from the right, so the tooltip starts
// at 500 - (100 - 10) = 410 and 300 - 40 = 260. Mirroring horizontally measures the 10 from the
// left edge instead, and mirroring vertically puts the tooltip below the point.
TEST_F(TooltipTest, TailPointsFromTheMirroredCorner) {
    Tooltip tip("ui/tip");
    tip.set_dimensions({100, 40});
    const struct {
        bool h, v;
        Point2<int> at;
    } cases[] = {
        {false, false, {500 - 90, 300 - 40}},
        {true, false, {500 - 10, 300 - 40}},
        {false, true, {500 - 90, 300}},
        {true, true, {500 - 10, 300}},
    };
    for (const auto& c : cases) {
        // Mirroring toggles, so each case starts from a fresh tooltip.
        Tooltip t("ui/bare");
        t.set_dimensions({100, 40});
        if (c.h)
            t.mirror_horizontally();
        if (c.v)
            t.mirror_vertically();
        t.place_tail_at({500, 300}, 10);
        EXPECT_EQ(t.position(), c.at) << c.h << c.v;
    }
}

TEST_F(TooltipTest, TextTooltipWrapsAtAThirdOfTheScreen) {
    // One word of 400 letters has no space to break at, so it must be split inside: 341 letters,
    // then 59.
    TextTooltip tip("ui/tip", std::wstring(400, L'a'));
    TextSpot& spot = tip.text_control().spot();
    ASSERT_GE(spot.line_count(), 2);
    EXPECT_EQ(spot.line_text(0).size(), 341u) << "1024 / 3";
    EXPECT_EQ(tip.text_control().position(), Point2<int>(4, 3));
    // The borders add 4 + 6 to the width and 3 + 5 to the height of the two lines.
    EXPECT_EQ(wh(tip.dimensions()), std::make_pair(341 + 10, 2 * 10 + 8));
    EXPECT_EQ(spot.color().m_blue, 3);

    tip.set_max_width(100);
    // The text is wrapped again at once, and the reference to the spot taken earlier sees the new
    // lines.
    EXPECT_EQ(spot.line_text(0).size(), 100u);
    tip.set_margins(1, 2, 3, 4);
    // The margins come on top of the paddings: 4 + 1 across and 3 + 2 down. The left and right
    // margins, 1 + 3, also widen the tooltip.
    EXPECT_EQ(tip.text_control().position(), Point2<int>(5, 5));
    EXPECT_EQ(tip.dimensions().width, 100 + 10 + 4);

    EXPECT_EQ(TextTooltip("ui/tip", L"").text(), L"From the skin");
    // A text that names a string in the skin is replaced by that string; one that matches no key
    // is shown as it stands.
    EXPECT_EQ(TextTooltip("ui/tip", L"ui/hint").text(), L"A known key");
    EXPECT_EQ(TextTooltip("ui/tip", L"Plain words").text(), L"Plain words");
    TextTooltip fallback("ui/bare", L"No font here");
    EXPECT_NE(fallback.text_control().spot().font(), nullptr) << "the system font stands in";
}

TEST_F(TooltipTest, ClickActionRunsOnceForAPressInside) {
    auto tip = make_text_tooltip("ui/tip", L"Click me");
    Input input;
    input.set_cursor_position({5, 5});
    SelectPressEvent press(&input);
    SelectReleaseEvent release(&input);
    EXPECT_TRUE(bool(tip->accept_event(press)));
    EXPECT_FALSE(bool(tip->accept_event(release)));
    EXPECT_FALSE(bool(tip->handle_event(press))) << "accepted but not handled without action";
    int clicks = 0;
    tip->set_click_action([&] { ++clicks; });
    EXPECT_TRUE(bool(tip->handle_event(press)));
    EXPECT_EQ(clicks, 1);
    // The event reads the cursor through its Input, so moving the cursor changes where the same
    // press happens.
    input.set_cursor_position({500, 500});
    EXPECT_FALSE(bool(tip->handle_event(press))) << "outside";
    input.set_cursor_position({5, 5});
    Control other;
    // The cursor is back inside, so the mark left by the other control is the sole reason for the
    // refusal.
    press.set_handled_by(&other);
    EXPECT_FALSE(bool(tip->handle_event(press))) << "taken by another control";
    EXPECT_EQ(clicks, 1);
}

} // namespace
