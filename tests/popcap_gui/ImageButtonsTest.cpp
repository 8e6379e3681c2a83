// Buttons drawn from state images: the image-and-text push button with its shared styles,
// state fonts and auto size, and the image push and check buttons.
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/Input.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"

#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Point2;

// Turns a size into a pair, which the tests can compare with std::make_pair.
std::pair<int, int> wh(const tarvo::math::Dimensions2<int>& d) {
    return {d.width, d.height};
}

// A font with fixed measures that paints nothing and records where and in which red it was asked
// to draw. Each character is 5 wide, so the centring can be worked out by hand.
class LabelFont : public Sexy::Font {
public:
    explicit LabelFont(int height) {
        m_height = height;
        m_ascent = height - 3;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return 5; }
    void DrawString(Sexy::Graphics*, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect& clip) override {
        // The red value alone is enough to tell the states apart: the style uses 10 for normal and
        // 20 for active.
        drawn.push_back({x, y, color.m_red});
        EXPECT_FALSE(clip.IsEmpty()) << "the label is not clipped away";
        (void)text;
    }
    struct Draw {
        int x, y, red;
    };
    std::vector<Draw> drawn;
};

class ImageButtonsTest : public tarvo::test::SpotSkin {
protected:
    void SetUp() override {
        // The strings hold the parts of one menu: looks and styles first, the label texts third,
        // places and sizes last. The ok button names the style big, plain names a text, and grow
        // has the size 0 by 0, which asks for auto sizing.
        make_skins("<menu>"
                   "<ok type=\"big\"/><plain text_path=\"plain\"/><grow/><bare/>"
                   "<buttons><big dimensions=\"80; 30\" sound_path=\"sounds/big_%state%\">"
                   "<normal color=\"10;0;0\"/><active color=\"20;0;0\"/></big></buttons>"
                   "</menu>",
                   "<menu/>", "<menu><buttons><plain>Play</plain></buttons></menu>",
                   "<menu><ok position=\"5; 6\" dimensions=\"10; 10\"/>"
                   "<plain position=\"0; 0\" dimensions=\"100; 40\"/>"
                   "<grow position=\"100; 100\" dimensions=\"0; 0\"/>"
                   "<box position=\"0; 0\" dimensions=\"30; 30\"/></menu>");
        // One pixel is enough, since the tests compare image pointers or read a single drawn
        // pixel.
        for (auto* image : {&normal, &active, &selected, &disabled, &checked_normal,
                            &checked_active, &checked_selected, &checked_disabled})
            *image = tarvo::test::make_image(1, 1);
        // The style has a picture for the normal state only, and a font of its own only for
        // disabled; the other states show what happens when an entry is absent.
        resources.images["menu/buttons/big/normal"] = normal.get();
        resources.fonts["menu/buttons/big/font"] = &style_font;
        resources.fonts["menu/buttons/big/disabled/font"] = &disabled_font;
        resources.fonts["menu/plain/font"] = &label_font;
        // The two pictures differ in size so that a change of state has to resize the button.
        big_normal = tarvo::test::make_image(40, 20);
        big_active = tarvo::test::make_image(50, 30);
        resources.images["menu/grow/normal"] = big_normal.get();
        resources.images["menu/grow/active"] = big_active.get();
        resources.fonts["menu/grow/font"] = &label_font;
        resources.images["menu/box/normal"] = normal.get();
        resources.images["menu/box/active"] = active.get();
        resources.images["menu/box/selected"] = selected.get();
        resources.images["menu/box/disabled"] = disabled.get();
        resources.images["menu/box/checked-normal"] = checked_normal.get();
        resources.images["menu/box/checked-active"] = checked_active.get();
        resources.images["menu/box/checked-selected"] = checked_selected.get();
        resources.images["menu/box/checked-disabled"] = checked_disabled.get();
    }
    // The events go straight to the button without a screen. The cursor must be set first, because
    // the event carries the input object and the button reads the position from there.
    void move(BasicButton& b, int x, int y) {
        input.set_cursor_position({x, y});
        b.handle_event(PositionEvent(&input, {0, 0}));
    }
    // Press and release are given no position of their own; whether they hit depends on the last
    // move.
    void press(BasicButton& b) { b.handle_event(SelectPressEvent(&input)); }
    void release(BasicButton& b) { b.handle_event(SelectReleaseEvent(&input)); }

    Input input;
    LabelFont style_font{15}, disabled_font{12}, label_font{15};
    std::unique_ptr<Sexy::MemoryImage> normal, active, selected, disabled, checked_normal,
        checked_active, checked_selected, checked_disabled, big_normal, big_active;
};

TEST_F(ImageButtonsTest, StyleNodeGivesPicturesFontsSoundsAndSize) {
    ImageTextPushButton ok(nullptr, "menu/ok");
    EXPECT_EQ(ok.position(), Point2<int>(5, 6)) << "the place is the button's own";
    // The layout gives this button 10 by 10, but the size from its style wins.
    EXPECT_EQ(wh(ok.dimensions()), std::make_pair(80, 30)) << "the size is the style's";
    EXPECT_EQ(ok.state_image(0), normal.get());
    // A state without a picture gives null, and so do indexes outside the states, such as 4 and
    // -1.
    EXPECT_EQ(ok.state_image(1), nullptr);
    EXPECT_EQ(ok.state_image(4), nullptr);
    EXPECT_EQ(ok.state_image(-1), nullptr);
    std::vector<std::string> sounds;
    ok.set_sound_player([&](const std::string& s) { sounds.push_back(s); });
    // The point (10, 10) is inside only thanks to the style's size and the button's own place, (5,
    // 6). The hover it starts is also what selects the active colour for the drawing below.
    move(ok, 10, 10);
    EXPECT_EQ(sounds, std::vector<std::string>{"sounds/big_activated"});

    ok.set_label(L"Go");
    auto screen = tarvo::test::make_image(80, 30);
    Sexy::Graphics g(screen.get());
    ok.on_draw(&g);
    ASSERT_EQ(style_font.drawn.size(), 1u) << "the style's font in the active state";
    EXPECT_EQ(style_font.drawn[0].red, 20);
    ok.disable();
    ok.on_draw(&g);
    EXPECT_EQ(disabled_font.drawn.size(), 1u) << "the disabled state's own font";
}

TEST_F(ImageButtonsTest, LabelCentredInTheButton) {
    ImageTextPushButton plain(nullptr, "menu/plain");
    EXPECT_EQ(plain.label(), L"Play");
    // The text path is joined to the buttons node of the same menu. A button without a text path
    // has an empty key.
    EXPECT_EQ(ImageTextPushButton::text_key("menu/plain"), "menu/buttons/plain");
    EXPECT_EQ(ImageTextPushButton::text_key("menu/ok"), "");
    Sexy::Graphics g;
    plain.on_draw(&g);
    ASSERT_EQ(label_font.drawn.size(), 1u);
    // Four letters of 5 make 20, so the label starts at 40. Vertically (40 - 15) / 2 is cut to 12,
    // and the font's ascent of 12 is added because text is placed by its baseline: y is 24.
    EXPECT_EQ(label_font.drawn[0].x, (100 - 20) / 2);
    EXPECT_EQ(label_font.drawn[0].y, 12 + label_font.m_ascent);
}

TEST_F(ImageButtonsTest, AutoSizedButtonFollowsItsPictureAroundItsCentre) {
    ImageTextPushButton grow(nullptr, "menu/grow");
    ASSERT_TRUE(grow.is_auto_sized());
    EXPECT_EQ(wh(grow.dimensions()), std::make_pair(40, 20));
    EXPECT_EQ(grow.position(), Point2<int>(100, 100));
    move(grow, 110, 110);
    // The resize is tested only if the hover took hold, so the test stops here otherwise.
    ASSERT_EQ(grow.state(), 1);
    Sexy::Graphics g;
    // The new size is taken while drawing. The centre stays at (120, 110), so a 50 by 30 picture
    // starts at 120 - 25 = 95 and 110 - 15 = 95.
    grow.on_draw(&g);
    EXPECT_EQ(wh(grow.dimensions()), std::make_pair(50, 30));
    EXPECT_EQ(grow.position(), Point2<int>(95, 95));
    // The kept centre must move to (225, 215). Were the old one still used, the next draw would
    // pull the button back to (95, 95).
    grow.set_position({200, 200});
    grow.on_draw(&g);
    EXPECT_EQ(grow.position(), Point2<int>(200, 200)) << "moving moves the centre with it";
}

TEST_F(ImageButtonsTest, PushButtonImagesFollowTheCursorAndPresses) {
    // An empty path loads nothing, and the current image is null.
    ImagePushButton empty(nullptr, std::string());
    EXPECT_EQ(empty.current_image(), nullptr);

    ImagePushButton button(nullptr, "menu/box");
    EXPECT_EQ(button.current_image(), normal.get());
    move(button, 5, 5);
    EXPECT_EQ(button.current_image(), active.get());
    press(button);
    EXPECT_EQ(button.current_image(), selected.get());
    release(button);
    EXPECT_EQ(button.current_image(), active.get());
    // Outside the 30 by 30 box, which returns it to the normal picture.
    move(button, 500, 5);
    EXPECT_EQ(button.current_image(), normal.get());

    auto picture = tarvo::test::solid_image(20, 10, 0xFF00FF00u);
    ImagePushButton stretched;
    stretched.set_normal_image(picture.get());
    stretched.set_dimensions({100, 40});
    auto screen = tarvo::test::make_image(120, 50);
    Sexy::Graphics g(screen.get());
    stretched.on_draw(&g);
    // The last pixel inside the 100 by 40 area is (99, 39). The next one diagonally, (100, 40),
    // must stay untouched, which catches a stretch that is one too large.
    EXPECT_EQ(screen->GetBits()[39 * 120 + 99], 0xFF00FF00u) << "stretched to 100 by 40";
    EXPECT_EQ(screen->GetBits()[40 * 120 + 100], 0u);
}

TEST_F(ImageButtonsTest, CheckButtonTogglesOnAReleaseOverIt) {
    ImageCheckButton box(nullptr, "menu/box");
    std::vector<bool> told;
    // Records each value the button reports, so both the value and the number of calls can be
    // checked.
    box.set_check_action([&](bool v) { told.push_back(v); });
    move(box, 5, 5);
    press(box);
    EXPECT_EQ(box.current_image(), selected.get());
    release(box);
    EXPECT_TRUE(box.is_checked());
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(box.current_image(), checked_active.get()) << "checked and hovered";
    // From here on the pictures come from the checked set, with the same hover and press rules as
    // before.
    press(box);
    EXPECT_EQ(box.current_image(), checked_selected.get());
    // Leaving while the button is held already shows the unhovered picture, and the release that
    // follows must not toggle it.
    move(box, 500, 5);
    EXPECT_EQ(box.current_image(), checked_normal.get());
    release(box);
    EXPECT_TRUE(box.is_checked()) << "released outside: unchanged";
    box.set_checked(true);
    EXPECT_EQ(told.size(), 1u) << "the same value tells no one";

    auto screen = tarvo::test::make_image(1, 1);
    Sexy::Graphics g(screen.get());
    // The disabled picture is checked by what is drawn, so it gets a colour of its own.
    checked_disabled->GetBits()[0] = 0xFF0000FFu;
    box.disable();
    box.on_draw(&g);
    EXPECT_EQ(screen->GetBits()[0], 0xFF0000FFu);
    // With no picture for checked and disabled, drawing falls back to the current image. The
    // cursor is outside and the box is checked, so that is the checked normal one, now painted
    // green.
    box.set_checked_disabled_image(nullptr);
    checked_normal->GetBits()[0] = 0xFF00FF00u;
    box.on_draw(&g);
    EXPECT_EQ(screen->GetBits()[0], 0xFF00FF00u) << "without it, the current image";
}

} // namespace
