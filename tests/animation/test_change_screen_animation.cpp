// The change-screen effect over an ".a3d" file: the file's animation plays forward (with its
// sounds) until the old screen is covered, in the effect's colour, then backward over the new
// screen; a file that is missing or damaged gives no effect.
#include "animation/ChangeScreenAnimation.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenSystem.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using popcap::ChangeScreenEffect;

class ChangeScreenAnimationTest : public ::testing::Test {
protected:
    ChangeScreenAnimationTest() {
        app.mWidth = 1024;
        app.mHeight = 768;
        dir.write("chime_0.wav", "RIFF");
    }

    // The effect's drawing over a white screen: the colour at a point of the sliding quad,
    // which ends its slide at x 600 to 700, y 300 to 400.
    std::uint32_t drawn_at_end_of_slide(ChangeScreenEffect& effect) {
        Sexy::MemoryImage screen;
        screen.Create(1024, 768);
        std::fill_n(screen.GetBits(), 1024 * 768, 0xFFFFFFFFu);
        Sexy::Graphics g(&screen);
        effect.control()->on_draw(&g);
        return test::pixel(screen, 650, 350);
    }

    test::TempFolder dir;
    test::FakeSounds sounds;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    popcap::ScreenSystem system{&widgets, &app};
    popcap::BasicScreen menu{&system, "menu/main"};
    popcap::BasicScreen game{&system, "menu/game"};
};

TEST_F(ChangeScreenAnimationTest, AChangeCoversWithTheFileForwardAndUncoversBackward) {
    const auto effect =
        popcap::a3d::new_change_screen_effect(&system, test::write_scene(dir.path()));
    ASSERT_TRUE(effect);
    effect->set_color(Sexy::Color(0, 0, 0, 255), false);
    system.set_change_screen_effect(effect);
    system.push_screen(&menu);
    system.calculate(0.25f);
    ASSERT_EQ(system.top_screen(), &menu);

    system.push_screen(&game);
    system.calculate(0.25f);
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_covering);
    // The one-second scene plays forward with the steps; its chime falls due at 0.25.
    for (float want : {0.25f, 0.5f, 0.75f, 1.0f}) {
        system.calculate(0.25f);
        EXPECT_FLOAT_EQ(effect->progress(), want);
    }
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_covering) << "not yet past its end";
    EXPECT_FALSE(sounds.started.empty()) << "the animation's sounds play with it";
    system.calculate(0.25f);
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_covered);
    EXPECT_EQ(system.top_screen(), &menu);
    EXPECT_EQ(drawn_at_end_of_slide(*effect), 0xFF000000u) << "the red quad in the effect's black";
    effect->set_color(Sexy::Color(255, 255, 255, 255), false);
    EXPECT_EQ(drawn_at_end_of_slide(*effect), 0xFFFF0000u);

    // Covered: the push applies and the scene runs back from its end.
    system.calculate(0.25f);
    EXPECT_EQ(system.top_screen(), &game);
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_uncovering);
    // 1 - time / duration: the scene's time runs back from its end.
    for (float want : {0.25f, 0.5f, 0.75f}) {
        system.calculate(0.25f);
        EXPECT_FLOAT_EQ(effect->progress(), want);
    }
    system.calculate(0.25f);
    EXPECT_EQ(effect->state(), ChangeScreenEffect::state_idle);
    EXPECT_TRUE(game.is_active());
}

TEST_F(ChangeScreenAnimationTest, AMissingOrDamagedFileGivesNoEffect) {
    EXPECT_FALSE(popcap::a3d::new_change_screen_effect(&system, dir / "none.a3d"));
    const std::string path = test::write_scene(dir.path());
    const std::string bytes = dir.read("scene.a3d");
    dir.write("scene.a3d", bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(popcap::a3d::new_change_screen_effect(&system, path));
}

} // namespace
