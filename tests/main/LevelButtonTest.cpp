// The campaign map's level button: its fade, the cursor it ignores until fully shown, the
// debug square of a button without pictures, and state animations shared between states.
#include "Gui/screens/LevelButton.h"

#include "animation/Animation.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenSystem.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/SpotSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::LevelButton;

// Gives the normal and active animations of every level button, no other.
class LevelAnimations : public test::LayoutsOnly {
public:
    boost::shared_ptr<popcap::a3d::Animation> load_animation(const std::string& path,
                                                             int) override {
        const auto ends = [&path](const std::string& tail) {
            return path.size() >= tail.size() &&
                   path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
        };
        // Any other path gets null, which lets the test see which states end up without an
        // animation of their own.
        if (!ends("/x-normal.a3d") && !ends("/x-active.a3d"))
            return nullptr;
        // A new object for each call, so the normal and active states can be told apart by
        // pointer.
        auto animation = boost::make_shared<popcap::a3d::Animation>();
        test::build_scene(*animation);
        return animation;
    }
};

class LevelButtonTest : public test::SpotSkin {
protected:
    // The skin comes first because the screen and the buttons name nodes in it. The final
    // calculate lets the push take effect before a test sends mouse messages.
    void SetUp() override {
        make_skins("<menu><map><plain/><pictured image=\"x\"/></map></menu>");
        screen = std::make_unique<popcap::BasicScreen>(&system, "menu");
        screen->control()->set_dimensions({1024, 768});
        system.push_screen(screen.get());
        system.calculate(0.032f);
    }
    // The debug switch lives in the global configuration and would otherwise carry over to later
    // tests. The button was built on the screen's control, so it goes before the screens are
    // popped.
    void TearDown() override {
        set_debug_out(false);
        button.reset();
        system.pop_all_screens();
        system.calculate(0.032f);
        SpotSkin::TearDown();
    }
    void make_button(const std::string& node) {
        button = std::make_unique<LevelButton>(screen->control(), "menu/map/" + node, "b1",
                                               BasicStrDup<char>("level_1"));
        // At 20 with a size of 50 the button covers pixels 20 to 69 on both axes, which the cursor
        // positions and pixel checks below rely on.
        button->set_position({20, 20});
        button->set_dimensions({50, 50});
        // Records the file names so that a test can check which sounds were asked for, and how
        // many.
        button->set_sound_player([this](const std::string& s) { sounds.push_back(s); });
    }
    void move(int x, int y) {
        system.process_message(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(x, y));
    }
    static void set_debug_out(bool on) {
        popcap::app_config_values().set("debug/@debug_out", on);
        popcap::app_config_values().sync_values();
    }

    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    popcap::ScreenSystem system{&widgets, &app};
    std::unique_ptr<popcap::BasicScreen> screen;
    std::unique_ptr<LevelButton> button;
    std::vector<std::string> sounds;
};

TEST_F(LevelButtonTest, AShownButtonFadesInOverASecondAndTakesTheCursorOnlyThen) {
    make_button("plain");
    EXPECT_EQ(button->level_id(), BasicStrDup<char>("level_1"));
    EXPECT_EQ(button->button_id(), "b1");
    button->set_shown(true);
    EXPECT_EQ(button->alpha(), 0.0f);
    // Nine steps of 0.1 s give 0.9 of 255, which is 229.5. The cursor moves from x 30 to 38,
    // inside the button all the time, so it is the unfinished fade that keeps the button from
    // being activated.
    for (int step = 0; step < 9; ++step) {
        button->fade(0.1f);
        move(30 + step, 30);
    }
    EXPECT_NEAR(button->alpha(), 229.5f, 1e-3f);
    EXPECT_FALSE(button->is_activated());
    EXPECT_TRUE(sounds.empty());
    button->fade(0.1f);
    EXPECT_EQ(button->alpha(), 255.0f);
    // A further step after full alpha shows that the value stops at 255.
    button->fade(0.1f);
    EXPECT_EQ(button->alpha(), 255.0f);
    // The cursor has to move again, now that the button is fully shown, for it to be activated.
    move(31, 31);
    EXPECT_TRUE(button->is_activated());
    EXPECT_EQ(sounds, std::vector<std::string>{"data/Gui/sound/level_button_activated.ogg"});

    button->set_shown(false);
    button->fade(0.5f);
    EXPECT_NEAR(button->alpha(), 127.5f, 1e-3f);
    // From 127.5 a whole second would lead to -127.5; the alpha stops at 0.
    button->fade(1.0f);
    EXPECT_EQ(button->alpha(), 0.0f);
}

TEST_F(LevelButtonTest, WithoutPicturesTheDebugOutputIsASquareGreenOrRedUnderTheCursor) {
    set_debug_out(true);
    make_button("plain");
    // Deliberately not the size that is drawn: the debug drawing sets the dimensions to 50 by 50,
    // as checked below.
    button->set_dimensions({10, 10});
    Sexy::MemoryImage picture;
    picture.Create(100, 100);
    // Pixels are stored row by row, 100 to a row, as 32-bit values with alpha in the top byte.
    const auto pixel = [&picture](int x, int y) { return picture.GetBits()[y * 100 + x]; };
    Sexy::Graphics g(&picture);
    button->draw(g);
    EXPECT_EQ(pixel(20, 20), 0u) << "nothing while not shown";

    button->set_shown(true);
    // One full second brings the alpha to 255, needed both for the opaque colour expected here and
    // for the cursor to count later.
    button->fade(1.0f);
    button->draw(g);
    EXPECT_EQ(button->dimensions().width, 50);
    EXPECT_EQ(button->dimensions().height, 50);
    // The four corners of the square: the last pixel is 20 + 50 - 1 = 69.
    for (const auto& [x, y] : {std::pair{20, 20}, {69, 20}, {20, 69}, {69, 69}})
        EXPECT_EQ(pixel(x, y), 0xFF00FF00u) << x << ", " << y;
    // The middle stays empty, so the square is an outline; (70, 70) is the first pixel beyond its
    // corner.
    EXPECT_EQ(pixel(40, 40), 0u);
    EXPECT_EQ(pixel(70, 70), 0u);

    // (40, 40) is inside only because the drawing enlarged the button; at 10 by 10 it would have
    // ended at 29.
    move(40, 40);
    ASSERT_TRUE(button->is_activated());
    button->draw(g);
    EXPECT_EQ(pixel(20, 20), 0xFFFF0000u);
    EXPECT_EQ(pixel(69, 69), 0xFFFF0000u);
}

TEST_F(LevelButtonTest, ASelectedStateSharingTheActiveAnimationAdvancesItOnce) {
    LevelAnimations animations;
    // Installed before the button is made, so the button finds these animations whenever it asks
    // for them.
    popcap::set_skin_animations(&animations);
    make_button("pictured");
    popcap::a3d::AnimationRender* normal = button->state_animation(0);
    popcap::a3d::AnimationRender* active = button->state_animation(1);
    ASSERT_TRUE(normal);
    ASSERT_TRUE(active);
    EXPECT_NE(normal, active);
    // The selected state has no file of its own here and points to the very same object as the
    // active one.
    EXPECT_EQ(button->state_animation(2), active);
    EXPECT_FALSE(button->state_animation(3));
    EXPECT_FALSE(button->state_animation(4));
    // Updating once per state would advance the shared animation twice, to 0.5; it has to stand at
    // 0.25 like the normal one.
    button->on_update(0.25f);
    EXPECT_FLOAT_EQ(normal->time(), 0.25f);
    EXPECT_FLOAT_EQ(active->time(), 0.25f);
    EXPECT_EQ(LevelButton::state_name(2), "selected");
    EXPECT_EQ(LevelButton::state_name(4), "");
    // The provider is a local of this test, so the button goes first and the fixture's own
    // provider is put back before the local one is destroyed.
    button.reset();
    popcap::set_skin_animations(&layouts);
}

} // namespace
