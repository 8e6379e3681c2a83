// The tutor's overlay over a headless screen stack: when it closes (no tooltip left, a late
// click, a close-all), the veil with its cut-outs, and the black-and-white copy of the screen
// below fading in with a region left in colour.
#include "Gui/tutor/EmptyScreen.h"

#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "Gui/tutor/TutorTooltip.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/Skin.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/GridFont.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

constexpr int screen_width = 64;
constexpr int screen_height = 48;

// A level-like screen under the overlay: four coloured bands, so that the grey copy differs
// from the colour one everywhere.
class BandsScreen : public BasicScreen {
public:
    explicit BandsScreen(popcap::ScreenSystem* system) : BasicScreen(system, "menu/bands") {}
    void on_screen_control_draw(Sexy::Graphics* g) override {
        const Sexy::Color bands[] = {Sexy::Color(220, 40, 30), Sexy::Color(40, 200, 60),
                                     Sexy::Color(30, 60, 230), Sexy::Color(240, 210, 40)};
        // Each band is 64 / 4 = 16 pixels wide, so the four start at x = 0, 16, 32 and 48 and
        // leave no column uncovered.
        for (int i = 0; i < 4; ++i) {
            g->SetColor(bands[i]);
            g->FillRect(i * screen_width / 4, 0, screen_width / 4, screen_height);
        }
    }
};

class Controller : public SessionControllerBase {
public:
    explicit Controller(ScreenSystem* system) : SessionControllerBase(system, nullptr) {}
};

// A white picture with the same alpha everywhere, from 0 to 255. With a single value in the mask,
// the expected result can be worked out by hand for any pixel under it.
boost::shared_ptr<Sexy::Image> mask_of(int width, int height, std::uint32_t alpha) {
    boost::shared_ptr<Sexy::MemoryImage> mask = boost::make_shared<Sexy::MemoryImage>();
    mask->Create(width, height);
    for (int i = 0; i < width * height; ++i)
        mask->GetBits()[i] = alpha << 24 | 0xFFFFFFu;
    mask->BitsChanged();
    return mask;
}

// Reads the stored 32 bits with the alpha in the top byte, so pixel(...) >> 24 is the alpha alone.
// The coordinates are not checked and must lie inside the image.
std::uint32_t pixel(Sexy::MemoryImage* image, int x, int y) {
    return image->GetBits()[x + y * image->GetWidth()];
}

class EmptyScreenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        write_skins("");
        app.mWidth = screen_width;
        app.mHeight = screen_height;
        // The screen size is shared by the whole process, so the old one is kept here and put back
        // in TearDown.
        old_screen = popcap::screen_size();
        popcap::set_screen_size(screen_width, screen_height);
        system.set_session_controller(boost::make_shared<Controller>(&system));
        system.calculate(0);
    }
    void TearDown() override {
        // The screens go before the skins and the property managers. The managers' pointer is
        // cleared here too, because the registry it points to is a member and ends with the
        // fixture.
        system.pop_all_screens();
        system.calculate(0);
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_property_managers(nullptr);
        popcap::set_screen_size(old_screen.width, old_screen.height);
    }
    // The common skin's overlay node: its kind and fade time.
    void write_skins(const std::string& empty_screen) {
        // This runs a second time when a test chooses the black-and-white kind. The old skins and
        // the pointer to the old registry must be gone before the new registry is assigned below,
        // since that assignment destroys the old one.
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_property_managers(nullptr);
        dir.write("common.xml", "<menu/>");
        const std::string size = "dimensions=\"" + std::to_string(screen_width) + "; " +
                                 std::to_string(screen_height) + "\"";
        // Both screens of these tests get their place and size from here, each filling the whole
        // 64 by 48 screen.
        dir.write("lang.xml", "<menu><empty_screen position=\"0; 0\" " + size +
                                  "/><bands position=\"0; 0\" " + size + "/></menu>");
        dir.write("skin.xml", "<menu/>");
        dir.write("common_skin.xml", "<menu>" + empty_screen + "</menu>");
        dir.write("texts.xml", "<menu/>");
        registry = std::make_unique<popcap::PropertyManagerRegistry>();
        registry->add(popcap::common_property_manager_id, dir / "common.xml");
        registry->add(popcap::lang_property_manager_id, dir / "lang.xml");
        // The registry is closed to changes only after both of its files have been added.
        registry->make_read_only();
        popcap::set_property_managers(registry.get());
        popcap::set_skin_file_path(dir / "skin.xml");
        popcap::set_common_skin_file_path(dir / "common_skin.xml");
        popcap::set_language_xml_path(dir / "texts.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        resources.fonts["menu/tutor/tooltip/font"] = &font;
        popcap::create_skin(&resources);
        popcap::create_common_skin(&resources);
    }
    // Must come before the overlay is made, because the overlay has its kind as soon as it is
    // built. The time is written with six decimals, 0.5 becoming "0.500000".
    void black_and_white(float time) {
        write_skins("<empty_screen fading_screen_below_type=\"fading_to_black_and_white\">"
                    "<fading_to_black_and_white time=\"" +
                    std::to_string(time) + "\"/></empty_screen>");
    }
    // For a grey copy this has to come before make_overlay: the overlay has its copy before it is
    // pushed, and with no screen below it has none.
    void push_below() {
        below = boost::make_shared<BandsScreen>(&system);
        system.session_controller()->push_screen(below);
        system.calculate(0);
    }
    boost::shared_ptr<EmptyScreen> make_overlay(int alpha = 150) {
        auto overlay = boost::make_shared<EmptyScreen>(&system, nullptr, alpha);
        // The overlay measures its time on screen with the test's own clock, so the two-second
        // wait is tested without waiting.
        overlay->set_clock([this] { return now; });
        return overlay;
    }
    void push(const boost::shared_ptr<EmptyScreen>& overlay) {
        system.session_controller()->push_modal_screen(overlay);
        // Applies the queued push, which also activates the overlay and starts its time on screen.
        system.calculate(0);
    }
    TutorTooltipPtr tooltip(TutorTooltipStyle style = close_self, const TutorRegion& region = {}) {
        TutorTooltipPtr made = make_tooltip("menu/tutor/tooltip", L"Look here", style);
        made->set_region(region);
        // Away from the corner the test clicks.
        made->set_position({40, 30});
        return made;
    }
    // Asks the pending stack, which already counts pushes and pops that are queued but not yet
    // carried out.
    bool on_stack(const screens::Screen* screen) {
        for (const screens::Screen* s : system.pending_stack())
            if (s == screen)
                return true;
        return false;
    }
    // Sends a real press and release at (0, 0) through the screen system, so the click goes to
    // whichever screen is on top. Calling on_click directly skips that choice.
    void click() {
        system.process_message(Sexy::WM_LBUTTONDOWN, 0, 0);
        system.process_message(Sexy::WM_LBUTTONUP, 0, 0);
    }

    test::TempFolder dir;
    std::unique_ptr<popcap::PropertyManagerRegistry> registry;
    test::FakeSkinResources resources;
    test::GridFont font;
    // The order of these three matters: the widget manager takes the application's address and the
    // screen system takes both, and members are destroyed in reverse, so the system goes first.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
    boost::shared_ptr<BandsScreen> below;
    float now = 100.0f;
    math::Dimensions2<int> old_screen;
};

// With no tooltip added there is nothing to wait for, so the overlay must go by itself and give
// the screen below its place back, without a click.
TEST_F(EmptyScreenFixture, WithoutRegionsItClosesOnItsFirstFrameOnTop) {
    push_below();
    auto overlay = make_overlay();
    EXPECT_EQ(overlay->kind(), EmptyScreen::veil_kind);
    EXPECT_EQ(overlay->backdrop_alpha(), 0.0f);
    push(overlay);
    system.calculate(0);
    EXPECT_FALSE(on_stack(overlay.get()));
    EXPECT_EQ(system.top_screen(), below.get());
}

TEST_F(EmptyScreenFixture, AClickClosesEveryTooltipOnlyAfterTwoSecondsUp) {
    // The limit is strict: at exactly 2 s the overlay still ignores the click.
    const struct {
        const char* name;
        float seconds_up;
        bool closes;
    } cases[] = {
        {"at once", 0.0f, false},
        {"at 1.9 s", 1.9f, false},
        {"at exactly 2 s", 2.0f, false},
        {"at 2.1 s", 2.1f, true},
    };
    push_below();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto overlay = make_overlay();
        // The two styles differ, to show that a late click closes a tooltip whether or not it has
        // a button of its own.
        const TutorTooltipPtr first = tooltip(), second = tooltip(no_button);
        overlay->add_region(first);
        overlay->add_region(second);
        EXPECT_EQ(first->parent(), overlay->control());
        // Before the activation no time counts as passed.
        overlay->on_click();
        EXPECT_FALSE(overlay->close_requested());
        push(overlay);
        ASSERT_EQ(system.top_screen(), overlay.get());
        // The clock is not set back between the cases. Adding 2 to a float that stays between 64
        // and 128 is exact, so the case of exactly 2 s does not depend on rounding.
        now += c.seconds_up;
        click();
        EXPECT_EQ(first->is_closed(), c.closes);
        EXPECT_EQ(second->is_closed(), c.closes);
        system.calculate(0);
        EXPECT_EQ(on_stack(overlay.get()), !c.closes);
        if (!c.closes) {
            // Closing the tooltips one by one ends it too, once none is enabled.
            first->close();
            system.calculate(0);
            // One enabled tooltip is enough to keep the overlay up.
            EXPECT_TRUE(on_stack(overlay.get()));
            second->close();
            system.calculate(0);
            EXPECT_FALSE(on_stack(overlay.get()));
        }
        system.calculate(0);
        EXPECT_EQ(system.top_screen(), below.get());
        // Gives up the test's hold on the overlay while both tooltips are still held. Their parent
        // link must be cleared then, or it would point at a control that is gone.
        overlay.reset();
        // The tooltips outlive the overlay, detached from it.
        EXPECT_EQ(first->parent(), nullptr);
    }
}

// A close-all OK ends the whole overlay; a click while another screen covers it does nothing.
TEST_F(EmptyScreenFixture, ACloseAllTooltipClosesTheOthersAndACoveredOverlayIgnoresClicks) {
    push_below();
    auto overlay = make_overlay();
    const TutorTooltipPtr all = tooltip(close_all), other = tooltip(close_self);
    overlay->add_region(all);
    overlay->add_region(other);
    push(overlay);
    auto cover = make_overlay();
    // The cover needs a tooltip of its own, since an overlay without one closes on its first
    // frame.
    cover->add_region(tooltip());
    push(cover);
    now += 5;
    // Called directly, because a click sent as a message would go to the cover. Five seconds have
    // passed, so only being covered can be the reason that nothing happens.
    overlay->on_click();
    EXPECT_FALSE(overlay->close_requested());
    system.session_controller()->pop_screen();
    system.calculate(0);
    ASSERT_EQ(system.top_screen(), overlay.get());
    // The OK of a close_all tooltip closes the other one and asks for the close at once, but the
    // overlay leaves the stack only at the next calculation.
    all->on_ok_clicked();
    EXPECT_TRUE(other->is_closed());
    EXPECT_TRUE(overlay->close_requested());
    system.calculate(0);
    EXPECT_FALSE(on_stack(overlay.get()));
}

TEST_F(EmptyScreenFixture, TheVeilKeepsItsAlphaOutsideTheMasksAndIsClearUnderFullMask) {
    push_below();
    auto overlay = make_overlay(150);
    ASSERT_NE(overlay->veil(), nullptr);
    EXPECT_EQ(overlay->grey_image(), nullptr);
    // One mask of alpha 255 crossing the left edge, one of 128 crossing the bottom edge.
    overlay->add_region(tooltip(close_self, {-4, 2, mask_of(8, 4, 255)}));
    // The mask covers the rows 46 to 49, of which only 46 and 47 are on the screen, so cutting it
    // out must stop at the last row.
    overlay->add_region(tooltip(close_self, {30, screen_height - 2, mask_of(4, 4, 128)}));
    // A tooltip without a picture cuts nothing.
    overlay->add_region(tooltip(close_self, {10, 10, nullptr}));
    Sexy::MemoryImage* veil = overlay->veil();
    EXPECT_EQ(veil->GetWidth(), screen_width);
    // The first mask starts at x = -4 and is 8 wide, so only the columns 0 to 3 are cut, in the
    // rows 2 to 5. (3, 5) is its last pixel, and (4, 2) and (0, 6) are the nearest ones outside.
    EXPECT_EQ(pixel(veil, 0, 2), 0u);
    EXPECT_EQ(pixel(veil, 3, 5), 0u);
    EXPECT_EQ(pixel(veil, 4, 2) >> 24, 150u);
    EXPECT_EQ(pixel(veil, 0, 6) >> 24, 150u);
    // 150 x 127 / 255, rounded.
    EXPECT_EQ(pixel(veil, 31, screen_height - 1) >> 24, 75u);
    // Compared as a whole value: the veil is pure black, and only its alpha is ever thinned out.
    EXPECT_EQ(pixel(veil, 10, 10), 150u << 24);
}

TEST(CopyColourThroughMask, MixesByTheMaskAlphaInsideTheImagesOnly) {
    const std::uint32_t grey = 0xFF404040u, colour = 0xFFC08020u;
    const auto image = [](std::uint32_t p, int w = 4, int h = 4) {
        Sexy::MemoryImage made;
        made.Create(w, h);
        for (int i = 0; i < w * h; ++i)
            made.GetBits()[i] = p;
        return made;
    };
    // For red at alpha 128 the sum is (192 x 128 + 64 x 127) >> 8 = 127, and the opaque alpha
    // channel comes out as 254. The same sum at alpha 255 would turn red 192 into 191, so the
    // middle case also shows that a full mask copies the colour exactly.
    const struct {
        const char* name;
        std::uint32_t mask_alpha;
        std::uint32_t expected;
    } cases[] = {
        {"alpha 0 keeps the grey", 0, grey},
        {"alpha 255 takes the colour", 255, colour},
        // (colour x 128 + grey x 127) >> 8 on every channel, alpha included.
        {"alpha 128 mixes", 128,
         ((255u * 128 + 255u * 127) >> 8) << 24 | ((0xC0u * 128 + 0x40u * 127) >> 8) << 16 |
             ((0x80u * 128 + 0x40u * 127) >> 8) << 8 | ((0x20u * 128 + 0x40u * 127) >> 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sexy::MemoryImage g = image(grey), col = image(colour);
        // Placed over the bottom-right corner: only its upper-left 2 x 2 lies inside.
        copy_colour_through_mask(g, col, {2, 2}, *mask_of(3, 3, c.mask_alpha));
        // The mask is 3 by 3 from (2, 2), so on a 4 by 4 image it reaches (2, 2) to (3, 3). The
        // two pixels checked after these lie just outside it and must keep their grey.
        EXPECT_EQ(pixel(&g, 2, 2), c.expected);
        EXPECT_EQ(pixel(&g, 3, 3), c.expected);
        EXPECT_EQ(pixel(&g, 1, 1), grey);
        EXPECT_EQ(pixel(&g, 1, 3), grey);
    }
    // The colour image is one row taller than the grey one. With a full mask over everything, a
    // single copied pixel would show.
    Sexy::MemoryImage g = image(grey), col = image(colour, 4, 5);
    copy_colour_through_mask(g, col, {0, 0}, *mask_of(4, 4, 255));
    EXPECT_EQ(pixel(&g, 0, 0), grey) << "images of different sizes are left alone";
    // A mask wholly outside touches nothing.
    Sexy::MemoryImage outside = image(grey), same = image(colour);
    // The mask ends at x = -7, left of the image, so the part inside is empty and must not turn
    // into a negative width or a wrong start.
    copy_colour_through_mask(outside, same, {-10, 1}, *mask_of(4, 4, 255));
    EXPECT_EQ(pixel(&outside, 0, 1), grey);
}

class EmptyScreenFade : public EmptyScreenFixture {
protected:
    // The grey copy is taken from a screen image, which the application has only after Init. If
    // the image is missing, the failed ASSERT ends the set-up and the test body is not run.
    void SetUp() override {
        EmptyScreenFixture::SetUp();
        // The dummy video driver gives the application its screen image.
        app.Init();
        ASSERT_NE(app.GetScreenImage(), nullptr);
    }
};

TEST_F(EmptyScreenFade, TheGreyCopyIsOpaqueAfterTheFadeTimeAndStaysSo) {
    black_and_white(0.5f);
    push_below();
    auto overlay = make_overlay();
    // Without an enabled tooltip the overlay would close on its first frame, before the fade could
    // be followed.
    overlay->add_region(tooltip(no_button));
    ASSERT_EQ(overlay->kind(), EmptyScreen::black_and_white_kind);
    ASSERT_NE(overlay->grey_image(), nullptr);
    EXPECT_EQ(overlay->veil(), nullptr);
    push(overlay);
    // The push runs a calculation of its own, so the growth is measured from here and not from an
    // assumed zero.
    const float after_push = overlay->grey_alpha();
    for (int i = 0; i < 25; ++i)
        system.calculate(0.01f);
    // 25 steps of 0.01 s are half of the fade time of 0.5 s, so the alpha has grown by half of
    // 255, which is 127.5. The tolerance takes up the rounding of the summed steps.
    EXPECT_NEAR(overlay->grey_alpha() - after_push, 127.5f, 0.5f);
    for (int i = 0; i < 25; ++i)
        system.calculate(0.01f);
    EXPECT_EQ(overlay->grey_alpha(), 255.0f);
    // Another whole fade time would bring an alpha without a ceiling to about 510.
    system.calculate(0.5f);
    EXPECT_EQ(overlay->grey_alpha(), 255.0f);
}

// The kind still follows the skin, but with nothing below to copy the overlay falls back to the
// veil, with the alpha given to make_overlay.
TEST_F(EmptyScreenFade, WithoutAScreenBelowItDrawsThePlainVeil) {
    black_and_white(1.0f);
    auto overlay = make_overlay(100);
    EXPECT_EQ(overlay->kind(), EmptyScreen::black_and_white_kind);
    EXPECT_EQ(overlay->grey_image(), nullptr);
    ASSERT_NE(overlay->veil(), nullptr);
    EXPECT_EQ(pixel(overlay->veil(), 5, 5), 100u << 24);
}

// The bands below half faded to grey, with a round region of the second band in full colour.
TEST_F(EmptyScreenFade, TheHalfFadedCopyShowsTheRegionInColour) {
    black_and_white(1.0f);
    push_below();
    auto overlay = make_overlay();
    boost::shared_ptr<Sexy::MemoryImage> round = boost::make_shared<Sexy::MemoryImage>();
    round->Create(24, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const float d = std::hypot(x - 11.5f, y - 11.5f);
            // The mask is solid within 9 pixels of its centre and falls evenly to nothing at 12:
            // at a distance of 10.5 the alpha is int(255 x 1.5 / 3) = 127. The soft edge brings
            // partly mixed pixels into the picture.
            const int a = d < 9 ? 255 : d < 12 ? int(255 * (12 - d) / 3) : 0;
            round->GetBits()[x + y * 24] = std::uint32_t(a) << 24 | 0xFFFFFFu;
        }
    // The mask reaches from x = 10 to 33, so it lies mostly over the second band, which runs from
    // 16 to 31.
    overlay->add_region(tooltip(no_button, {10, 12, round}));
    push(overlay);
    overlay->on_calculate(0.0f);
    while (overlay->grey_alpha() < 127.0f)
        system.calculate(0.01f);
    // With a fade time of 1 s a step of 0.01 s adds 2.55, so the loop stops between 127 and about
    // 129.6. Anything above that would mean that the fade runs at another speed, and the stored
    // picture would not match.
    ASSERT_LT(overlay->grey_alpha(), 130.0f);

    Sexy::MemoryImage drawn;
    drawn.Create(screen_width, screen_height);
    {
        Sexy::Graphics g(&drawn);
        g.SetColor(Sexy::Color(0, 0, 0));
        // The image is filled with opaque black first, because the half-faded copy lets through
        // what lies under it. The screen below is not drawn here, only the overlay.
        g.FillRect(0, 0, screen_width, screen_height);
        overlay->on_screen_control_draw(&g);
    }
    const std::vector<std::uint32_t> bits(drawn.GetBits(),
                                          drawn.GetBits() + screen_width * screen_height);
    test::expect_picture_as_stored(bits, screen_width, screen_height,
                                   "draw/tutor/empty_screen_black_and_white.png",
                                   "tutor_empty_screen_black_and_white.png");
}

} // namespace
