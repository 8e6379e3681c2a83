// The front-end screens' helpers: a button flown between two places (hidden on the way, its
// picture drawn along it) and the positioned text lines of a skin node.
#include "support/ButtonMover.h"
#include "support/TextLines.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/StringSpot.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvo::test {
namespace {

using game::gui::ButtonMover;
using math::Point2;

// Flies until the mover lands; false when it never does.
bool fly(ButtonMover& mover, float dt) {
    // The limit of 1000 steps turns a flight that never lands into a failed assertion instead of a
    // hanging test.
    for (int i = 0; i < 1000 && mover.is_moving(); ++i)
        mover.update(dt);
    return !mover.is_moving();
}

TEST(ButtonMover, ItFliesToTheTargetAndBackInEitherMode) {
    struct Case {
        bool fraction_mode;
        game::lib::ValueMoverParams params;
    };
    // The gallery's pace in fraction mode; pixels a second in distance mode.
    for (const Case& c : {Case{true, {2, 1, 2}}, Case{false, {200, 100, 200}}}) {
        popcap::ImagePushButton button;
        button.set_position({10, 20});
        ButtonMover mover;
        // Only the far place is passed in. The near one is where the button already stands, (10,
        // 20), so its position has to be set before this call.
        mover.init(&button, {110, 20}, c.params, c.fraction_mode);
        EXPECT_FALSE(mover.is_moving());

        mover.start_next();
        EXPECT_TRUE(mover.is_moving());
        EXPECT_FALSE(button.is_visible()) << "its picture flies in its place";
        // The index names the place being flown to and changes at the start of the flight, not on
        // landing.
        EXPECT_EQ(mover.index(), 1u);
        mover.update(0.25f);
        const Point2<float> on_the_way = mover.flight_position();
        // The two modes cover different distances in the same time, so the test asks only that x
        // lies strictly between the two places. Both places have y = 20, which is why y can be
        // compared exactly.
        EXPECT_GT(on_the_way.x, 10.0f) << c.fraction_mode;
        EXPECT_LT(on_the_way.x, 110.0f) << c.fraction_mode;
        EXPECT_EQ(on_the_way.y, 20.0f);
        ASSERT_TRUE(fly(mover, 0.25f)) << c.fraction_mode;
        EXPECT_TRUE(button.is_visible());
        EXPECT_EQ(button.position(), Point2<int>(110, 20)) << "landed at the whole way";

        // Two places alternate; a finish in the middle of a flight lands at once.
        mover.start_next();
        EXPECT_EQ(mover.index(), 0u);
        mover.update(0.25f);
        // Finishing jumps to the goal of the current flight, here the first place, and shows the
        // button again just as a normal landing does.
        mover.finish();
        EXPECT_FALSE(mover.is_moving());
        EXPECT_TRUE(button.is_visible());
        EXPECT_EQ(button.position(), Point2<int>(10, 20));
    }
}

TEST(ButtonMover, ThePictureIsDrawnAtTheFlightPositionOnlyWhileFlying) {
    Sexy::MemoryImage picture;
    picture.Create(3, 3);
    std::fill_n(picture.GetBits(), 9, 0xFFFF0000u);
    // The pixels were written straight into the buffer, so the image has to be told that they
    // changed.
    picture.BitsChanged();
    popcap::ImagePushButton button;
    button.set_normal_image(&picture);
    button.set_dimensions({3, 3});
    ButtonMover mover;
    mover.init(&button, {20, 0}, {2, 1, 2}, true);

    Sexy::MemoryImage screen;
    screen.Create(30, 3);
    const auto draw = [&] {
        // The screen is refilled with white before each drawing (30 x 3 = 90 pixels), so nothing
        // from an earlier call can satisfy a later check.
        std::fill_n(screen.GetBits(), 90, 0xFFFFFFFFu);
        Sexy::Graphics g(&screen);
        mover.draw(&g);
    };
    draw();
    EXPECT_EQ(pixel(screen, 1, 1), 0xFFFFFFFFu) << "idle: the button draws itself";

    mover.start_next();
    mover.update(0.25f);
    mover.update(0.25f);
    const float x = mover.flight_position().x;
    // These bounds keep the probed pixels apart. The picture is 3 wide, so with x above 2 it
    // cannot touch column 0, and with x below 17 it ends before column 20 and leaves column 21
    // free.
    ASSERT_GT(x, 2.0f);
    ASSERT_LT(x, 17.0f);
    draw();
    // Column int(x) + 1 is fully covered by the picture even when x has a fraction, so blending at
    // the edges cannot change the colour read here.
    EXPECT_EQ(pixel(screen, int(x) + 1, 1), 0xFFFF0000u) << x;
    EXPECT_EQ(pixel(screen, 0, 1), 0xFFFFFFFFu) << "not at the place it left";
    EXPECT_EQ(pixel(screen, 21, 1), 0xFFFFFFFFu) << "nor at the one it flies to";
}

// The fake resources keep pointers to the two fonts, which are members and so live as long as the
// fixture. One is registered under a plain id, the other under the path of a font node. Their
// different sizes show in the measured widths which font was used.
class TextLines : public SpotSkin {
protected:
    TextLines() {
        resources.fonts["TITLE"] = &title_font;
        resources.fonts["menu/main/string1/font"] = &path_font;
    }
    FixedFont title_font{5, 10};
    FixedFont path_font{7, 12};
};

TEST_F(TextLines, LinesAreReadUpToTheFirstWithoutAPosition) {
    // The third document supplies the texts under the same node paths as the lines in the first.
    // string1 has no font child, and string2 is left out on purpose.
    make_skins("<menu><main>"
               "<string0 position=\"10;20\" angle=\"0\" color=\"255;0;0\"><font id=\"TITLE\"/>"
               "</string0>"
               "<string1 position=\"30;40\" angle=\"0.5\" centering=\"true\"/>"
               "<string3 position=\"1;1\" angle=\"0\"/>"
               "</main></menu>",
               "<ui/>",
               "<menu><main><string0>Play</string0><string1>Quit now</string1></main></menu>");
    const game::gui::TextLines lines = game::gui::read_text_lines("menu/main");
    ASSERT_EQ(lines.size(), 2u) << "line 3 lies past the missing line 2";

    const popcap::StringSpot& play = *lines[0];
    EXPECT_EQ(play.position(), Point2<int>(10, 20));
    EXPECT_EQ(play.text(), L"Play");
    EXPECT_EQ(play.font(), &title_font) << "the font node's id";
    // The skin gives three colour components, and the alpha comes out as 255.
    EXPECT_EQ(play.color(), Sexy::Color(255, 0, 0, 255));
    EXPECT_FALSE(play.is_centered());
    // Four characters of width 5 plus 20 make 40.
    EXPECT_EQ(play.size().width, 4 * 5 + 20) << "the measured text";
    EXPECT_EQ(play.size().height, 10);

    const popcap::StringSpot& quit = *lines[1];
    EXPECT_EQ(quit.font(), &path_font) << "without an id, the font node's path";
    EXPECT_TRUE(quit.is_centered());
    // The space counts as a character: "Quit now" has 8, so the width is 56 + 20 = 76.
    EXPECT_EQ(quit.size().width, 8 * 7 + 20);
}

TEST_F(TextLines, ALineWithoutAnAngleRaisesTheSkinsReadError) {
    make_skins("<menu><main><string0 position=\"1;1\"/></main></menu>");
    // The message has to name both the attribute and the full node path, so the exception is
    // caught and its text searched.
    try {
        game::gui::read_text_lines("menu/main");
        FAIL() << "read without an angle";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'angle' on a path 'menu/main/string0'"),
                  std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace tarvo::test
