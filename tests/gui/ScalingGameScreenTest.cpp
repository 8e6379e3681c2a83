// The end of a finished scene over a headless screen stack and a level of the test's that
// gives fixed pictures: how clicks and keys hurry the slide and the shrinking, when each mode
// closes and runs its callback, the caption, and what each state draws.
#include "Gui/game/scaling/ScalingGameScreen.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/BoxZoom.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"

#include "animation/SkinAnimationLibrary.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/GridFont.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

// Builds the screen's skins from XML and a green background written to a temporary folder, then
// drives the screen through the real ScreenSystem with window messages and time steps. Tests read
// back the state, the count of finished callbacks, single pixels and the texts a recording font
// received. A change to the common skin counts only after it is reread, and it has to come before
// the screen is created. The last test checks the zoom formula alone, without a screen.
constexpr std::uint32_t red = 0xFFC02020, blue = 0xFF2040C0, green = 0xFF208040;

boost::shared_ptr<Sexy::MemoryImage> filled(int w, int h, std::uint32_t colour) {
    auto image = boost::make_shared<Sexy::MemoryImage>();
    image->Create(w, h);
    std::uint32_t* bits = image->GetBits();
    for (int i = 0; i < w * h; ++i)
        bits[i] = colour;
    // The pixels were written straight into the buffer, so the image has to be told that they
    // changed.
    image->BitsChanged();
    return image;
}

// A 200 by 160 red scene with a blue interface strip 30 wide.
class FixedLevel : public ScalingGameSource {
public:
    // Each call makes a new image, so screens pushed one after another in a test share no pixels.
    boost::shared_ptr<Sexy::MemoryImage> scene_image() override { return filled(200, 160, red); }
    boost::shared_ptr<Sexy::MemoryImage> interface_image() override {
        // A null image is how the level says that it has no interface.
        return with_interface ? filled(30, 160, blue) : nullptr;
    }
    std::string level_name() override { return name; }

    bool with_interface = true;
    // The name is also the key of the caption: "study" finds the study node of texts.xml and gives
    // "The Study", while a name without a node gives an empty caption.
    std::string name = "study";
};

class ScalingGameScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ImageLib::Image background(200, 160);
        for (std::uint32_t& bit : background.m_bits)
            bit = green;
        // write_common names this file without its extension. A failure here is fatal, so the test
        // body does not run against a missing background.
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "background.png", &background));
        dir.write("common.xml", "<menu/>");
        dir.write("lang.xml", "<menu/>");
        // The font id is the key under which the recording font is registered below. The line of
        // text takes the bottom 20 of the 160 rows.
        dir.write("skin.xml", "<menu><ScalingGameScreen><text_1 position=\"0; 140\""
                              " dimensions=\"200; 20\"><font id=\"grid\"/></text_1>"
                              "</ScalingGameScreen></menu>");
        dir.write("texts.xml", "<menu><ScalingGameScreen><text_1>In your gallery now.</text_1>"
                               "<study>The Study</study></ScalingGameScreen></menu>");
        // The shrinking picture is a spot, whose frame layout the animation library gives.
        popcap::a3d::install_skin_animations();
        // The font is registered before either skin is created, since both creations are handed
        // these resources.
        resources.fonts["grid"] = &font;
        write_common("");
        popcap::set_skin_file_path(dir / "skin.xml");
        popcap::set_language_xml_path(dir / "texts.xml");
        popcap::set_resources_xml_path(dir / "none.xml");
        popcap::create_skin(&resources);
        system.set_session_controller(boost::make_shared<SessionControllerBase>(&system, nullptr));
        // A frame of no length lets the system take up its new controller before a test pushes
        // anything.
        system.calculate(0);
    }
    // Screens go first, with a frame to carry out the pops, and then the skins. The global pointer
    // to the property managers is cleared last, because the registry it points to dies with the
    // fixture.
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        popcap::set_property_managers(nullptr);
    }

    // The skins keep the values they read in the property nodes: a new common skin reads
    // fresh nodes.
    void reread_common_skin() {
        // Callers write common_skin.xml first, because the new skin is created from it before this
        // method returns.
        registry = std::make_unique<popcap::PropertyManagerRegistry>();
        registry->add(popcap::common_property_manager_id, dir / "common.xml");
        registry->add(popcap::lang_property_manager_id, dir / "lang.xml");
        registry->make_read_only();
        popcap::set_property_managers(registry.get());
        popcap::destroy_common_skin();
        popcap::set_common_skin_file_path(dir / "common_skin.xml");
        popcap::create_common_skin(&resources);
    }
    // The screen's common node: the background, the box (100, 60, 80 by 64: a mean ratio of
    // 2.5), the interface's motion and the attributes given.
    void write_common(const std::string& attributes, bool motion = true) {
        std::string common = "<menu><ScalingGameScreen background_fname=\"" + (dir / "background") +
                             "\" " + attributes + ">";
        // Leaving the motion out gives the skin whose screen can't be created while the level has
        // an interface.
        if (motion)
            common += "<interface><movement accel_abs=\"600\" speed_max_abs=\"300\""
                      " back_accel_abs=\"600\"/></interface>";
        // 200 / 80 and 160 / 64 are both 2.5, so the framed picture fills the box exactly: columns
        // 100 to 179 and rows 60 to 123. The pixel checks rely on these edges.
        common += "<game_image_box_dst position=\"100; 60\" dimensions=\"80; 64\"/>"
                  "<text position=\"0; 10\" dimensions=\"200; 20\"><font id=\"grid\"/></text>"
                  "</ScalingGameScreen></menu>";
        dir.write("common_skin.xml", common);
        reread_common_skin();
    }

    boost::shared_ptr<ScalingGameScreen> push_screen() {
        // The caller's pointer keeps the screen alive after it leaves the stack, so its state can
        // still be read then.
        auto screen = ScalingGameScreen::create(&system, level, [this] { ++completions; });
        system.session_controller()->push_screen(screen);
        system.calculate(0);
        return screen;
    }
    void step(float dt = 0.032f) { system.calculate(dt); }
    // The frame after the click has no length, so whatever changes comes from the click and not
    // from time passing. The point (10, 10) is outside the box, so no test depends on hitting the
    // framed picture.
    void click() {
        system.process_message(Sexy::WM_LBUTTONDOWN, 10, 10);
        system.process_message(Sexy::WM_LBUTTONUP, 10, 10);
        step(0);
    }
    // Takes a virtual key code, 13 for Enter and 27 for Esc, and like click() lets no time pass.
    void key(int code) {
        system.process_message(Sexy::WM_KEYDOWN, code, 0);
        system.process_message(Sexy::WM_KEYUP, code, 0);
        step(0);
    }
    bool on_stack(const screens::Screen* screen) {
        // Only addresses are compared. Tests hold their own pointer to the screen, so a closed
        // screen's address can't be reused by another one.
        for (const screens::Screen* s : system.pending_stack())
            if (s == screen)
                return true;
        return false;
    }
    // Steps until the state changes (at most ten seconds of frames).
    void run_until_state(ScalingGameScreen& screen, ScalingGameScreen::State state) {
        // Running out of steps raises no failure here; the caller has to check what it waited for.
        for (int i = 0; i < 320 && screen.state() != state; ++i)
            step();
    }
    // Draws the whole screen into a fresh picture, bypassing the system, and picks one pixel from
    // its rows of 200. Every call therefore also adds the screen's texts to font.draws.
    std::uint32_t pixel_drawn(ScalingGameScreen& screen, int x, int y) {
        Sexy::MemoryImage target;
        target.Create(200, 160);
        target.Clear();
        Sexy::Graphics g(&target);
        screen.on_screen_control_draw(&g);
        // The alpha is forced to opaque so that the result compares equal to the colour constants,
        // whatever alpha the drawing left.
        return target.GetBits()[y * 200 + x] | 0xFF000000u;
    }

    test::TempFolder dir;
    std::unique_ptr<popcap::PropertyManagerRegistry> registry;
    test::FakeSkinResources resources;
    test::GridFont font;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    // Holds the addresses of widgets and app, so it is declared after them and destroyed before
    // them.
    ScreenSystem system{&widgets, &app, nullptr, nullptr};
    FixedLevel level;
    int completions = 0;
};

// A click moves the screen on by one stage, while Enter or Esc goes straight from the slide to the
// framed picture. In the default mode the callback runs on reaching that last state.
TEST_F(ScalingGameScreenTest, ClicksAndKeysHurryTheSlideAndTheShrinking) {
    const struct {
        const char* name;
        int key;    // 0: a click
        int clicks; // how many
        ScalingGameScreen::State after;
    } cases[] = {
        {"a click during the slide", 0, 1, ScalingGameScreen::scaling},
        {"a click during the shrinking", 0, 2, ScalingGameScreen::framed},
        {"Enter during the slide", 13, 1, ScalingGameScreen::framed},
        {"Esc during the slide", 27, 1, ScalingGameScreen::framed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the count starts afresh here and the screen is popped at
        // the end of each round.
        completions = 0;
        const auto screen = push_screen();
        ASSERT_EQ(screen->state(), ScalingGameScreen::interface_leaving);
        for (int i = 0; i < c.clicks; ++i)
            c.key ? key(c.key) : click();
        EXPECT_EQ(screen->state(), c.after);
        EXPECT_EQ(completions, c.after == ScalingGameScreen::framed ? 1 : 0);
        system.pop_all_screens();
        step(0);
    }
}

TEST_F(ScalingGameScreenTest, OnItsOwnTheInterfaceSlidesOutAndThePictureShrinksIntoTheBox) {
    const auto screen = push_screen();
    step();
    EXPECT_LT(screen->interface_x(), 0) << "the interface moves to the left";
    run_until_state(*screen, ScalingGameScreen::scaling);
    // Minus the strip's width: the interface stops exactly where its last column has left the
    // screen.
    EXPECT_EQ(screen->interface_x(), -30);
    EXPECT_EQ(screen->scale(), 1) << "the picture starts on the whole screen";
    step();
    EXPECT_LT(screen->scale(), 1);
    // 1 / 2.5 = 0.4 is the scale in the box, so a single step must land strictly between the two
    // ends.
    EXPECT_GT(screen->scale(), 1 / 2.5f);
    run_until_state(*screen, ScalingGameScreen::framed);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(screen->caption(), L"The Study");
}

TEST_F(ScalingGameScreenTest, TheAutomaticModeClosesOnceTheScreensItsCallbackOpenedAreGone) {
    boost::shared_ptr<BasicScreen> next;
    // The callback opens a modal screen over this one, which has to hold back the closing until
    // that screen is popped.
    auto screen = ScalingGameScreen::create(&system, level, [&] {
        ++completions;
        next = boost::make_shared<BasicScreen>(&system, "menu/other");
        system.session_controller()->push_modal_screen(next);
    });
    system.session_controller()->push_screen(screen);
    step(0);
    key(27);
    step(0);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(system.top_screen(), next.get());
    EXPECT_TRUE(on_stack(screen.get()));
    // No time passes in these two frames: they leave room for the pop and then for the screen's
    // own closing.
    system.session_controller()->pop_screen();
    step(0);
    step(0);
    EXPECT_FALSE(on_stack(screen.get())) << "back on top, the screen closes itself";
    EXPECT_EQ(completions, 1);
}

TEST_F(ScalingGameScreenTest, TheByClickModeWaitsForAClickThenClosesAndRunsTheCallback) {
    // Has to come before push_screen, since the mode is read from the common skin.
    write_common("poping_type=\"poping_by_click\"");
    const auto screen = push_screen();
    ASSERT_TRUE(screen->by_click());
    key(13);
    ASSERT_EQ(screen->state(), ScalingGameScreen::framed);
    // Thirty steps of 0.032 s, nearly a second, show that time alone neither closes the screen nor
    // runs the callback.
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_TRUE(on_stack(screen.get()));
    EXPECT_EQ(completions, 0);
    click();
    step(0);
    EXPECT_FALSE(on_stack(screen.get()));
    EXPECT_EQ(completions, 1);
}

TEST_F(ScalingGameScreenTest, EachStateDrawsItsOwnPicture) {
    const auto screen = push_screen();
    EXPECT_EQ(pixel_drawn(*screen, 10, 80), blue) << "the interface over the scene";
    EXPECT_EQ(pixel_drawn(*screen, 120, 80), red);
    click();
    ASSERT_EQ(screen->state(), ScalingGameScreen::scaling);
    // The same point was blue before the click: the strip is gone, and with no time passed the
    // scale is still 1.
    EXPECT_EQ(pixel_drawn(*screen, 10, 80), red) << "the picture still covers the screen";
    click();
    ASSERT_EQ(screen->state(), ScalingGameScreen::framed);
    EXPECT_EQ(pixel_drawn(*screen, 140, 90), red) << "inside the box";
    EXPECT_EQ(pixel_drawn(*screen, 10, 80), green) << "the background round it";
    // Column 99 is the last one left of the box; column 180 = 100 + 80 is the first one past it.
    EXPECT_EQ(pixel_drawn(*screen, 99, 90), green);
    EXPECT_EQ(pixel_drawn(*screen, 180, 90), green) << "the box's right edge is outside";
    // The pixel checks above recorded texts too. The next call is made for its drawing alone, and
    // its pixel is ignored.
    font.draws.clear();
    pixel_drawn(*screen, 0, 0);
    ASSERT_EQ(font.draws.size(), 2u);
    EXPECT_EQ(font.draws[0].text, L"The Study");
    EXPECT_EQ(font.draws[1].text, L"In your gallery now.");
}

TEST_F(ScalingGameScreenTest, EdgeCasesOfTheLevelAndTheSkin) {
    // Without an interface there is nothing to slide: the picture shrinks at once.
    level.with_interface = false;
    EXPECT_EQ(push_screen()->state(), ScalingGameScreen::scaling);
    // A level without its caption text draws none.
    level.name = "cellar";
    EXPECT_EQ(push_screen()->caption(), L"");
    // A box of the picture's own size needs no movement.
    dir.write("common_skin.xml", "<menu><ScalingGameScreen background_fname=\"x\">"
                                 "<game_image_box_dst position=\"0; 0\" dimensions=\"200; 160\"/>"
                                 "</ScalingGameScreen></menu>");
    // The size ratio is now 1, where the zoom formula would divide by zero. This skin has no
    // interface motion either, which is accepted because the level still has no interface.
    reread_common_skin();
    const auto flat = push_screen();
    step();
    EXPECT_EQ(flat->scale(), 1);
    EXPECT_EQ(flat->picture_position().x, 0);
    // The interface's motion is required once there is an interface to move.
    level.with_interface = true;
    write_common("", false);
    EXPECT_THROW(ScalingGameScreen::create(&system, level, {}), std::runtime_error);
}

TEST_F(ScalingGameScreenTest, TheScreenIsOnlyUsedWhenTheSkinNamesItsBackground) {
    EXPECT_TRUE(ScalingGameScreen::enabled());
    // The node is still there but without background_fname, so it is the attribute that decides.
    dir.write("common_skin.xml", "<menu><ScalingGameScreen/></menu>");
    reread_common_skin();
    EXPECT_FALSE(ScalingGameScreen::enabled());
}

// The place the shrinking picture (and the gallery's zoom) takes between the screen and its
// box. The formula divides by 1 - f, f the mean size ratio: a box of the picture's size, an
// empty box or an empty picture give the resting place, never a division by zero.
TEST(BoxZoom, ThePictureGoesFromTheScreenToTheBoxAndAFlatOrEmptyBoxNeedsNoMovement) {
    using game::gui::box_zoom_place;
    // First box: 512 by 384, so f = 2 and the final scale is 0.5. The position is the shift
    // between centres: (356, 292) - (512, 384) = (-156, -92). The last three rows use v = 1, where
    // a wrong movement would show in full.
    const struct {
        const char* what;
        float width, height;
        math::RectI box;
        float v;
        float scale, x, y;
    } cases[] = {
        {"at the start on the whole screen", 1024, 768, {100, 100, 612, 484}, 0, 1, 0, 0},
        {"at the end centred on the box", 1024, 768, {100, 100, 612, 484}, 1, 0.5f, -156, -92},
        {"a box of the picture's size", 1024, 768, {5, 5, 1029, 773}, 1, 1, 0, 0},
        {"an empty box", 1024, 768, {100, 100, 100, 484}, 1, 1, 0, 0},
        {"an empty picture", 0, 768, {100, 100, 612, 484}, 1, 1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto place = box_zoom_place(c.width, c.height, c.box, c.v);
        ASSERT_TRUE(std::isfinite(place.scale) && std::isfinite(place.position.x) &&
                    std::isfinite(place.position.y));
        EXPECT_FLOAT_EQ(place.scale, c.scale);
        EXPECT_FLOAT_EQ(place.position.x, c.x);
        EXPECT_FLOAT_EQ(place.position.y, c.y);
    }
}

} // namespace
