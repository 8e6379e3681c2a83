// The bonus fairy over a desktop of its own: a press within 70 pixels of its centre (after
// truncation) catches it and keeps the press from the level, a farther one misses with its
// sound; a caught fairy fades into the hint button and fills the meter as it goes, one that
// leaves flies out unfaded and adds nothing, and one without its picture ends at once.
#include "Gui/scene/effects/FairyRenderer.h"

#include "tests/gui_scene/SceneRendererFixture.h"

#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/sound/DSoundManager.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/Wav.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::FairyRenderer;
using game::logic::GameAction;
using game::logic::GamePacketType;
using P = math::Point2<float>;

// Red is at its full 0xFF, so a fade over black can be read from the red channel alone.
constexpr std::uint32_t fairy_colour = 0xFFFF2020u;

class FairyScene : public SceneOfTest {
public:
    math::RectI scene_play_area() override { return {0, 0, 1024, 768}; }
    // The edges put the middle at (900 + 961) / 2 = 930 and (700 + 741) / 2 = 720 in whole
    // numbers, which is where a caught fairy must arrive.
    math::RectI scene_tip_button_rect() override { return {900, 700, 961, 741}; }
};

class FairyRendererTest : public SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        make_skins("<ui/>", "<menu><game><fairy speed_average=\"200\" num_points=\"4\""
                            " speed_after_click=\"500\" animation_num_rows=\"2\""
                            " animation_time=\"0.5\"/></game></menu>");
        // The lower and upper limits are equal, which takes the chance out of the leave time: it
        // is 20 exactly. These values outlive the fixture, so TearDown() has to set them again.
        popcap::app_config_values().set("fairy/@disappear_interval_min", 20.0f);
        popcap::app_config_values().set("fairy/@disappear_interval_max", 20.0f);
        popcap::app_config_values().set("fairy/@tip_progress_inc", 0.3f);
        popcap::app_config_values().sync_values();
        app.InitSoundManager();
        std::filesystem::create_directories("data/sound/game");
        for (const char* sound : {"fairy_miss", "fairy_kill"})
            cwd.write(std::string("data/sound/game/") + sound + ".wav", make_wav(0.05));
        // Takes away more than the meter can hold so that it starts at 0, and the 0.3 a catch adds
        // can be checked as an absolute value.
        scene.game.add_tip_progress(-1);
    }
    void TearDown() override {
        // The defaults back.
        popcap::app_config_values().set("fairy/@disappear_interval_min", 20.0f);
        popcap::app_config_values().set("fairy/@disappear_interval_max", 30.0f);
        popcap::app_config_values().set("fairy/@tip_progress_inc", 0.25f);
        popcap::app_config_values().sync_values();
        SceneRendererFixture::TearDown();
    }
    // The fairy as a strip of two 16 x 16 frames, and its 32 x 32 glow.
    void write_pictures() {
        std::filesystem::create_directories("data/gui/images");
        // 16 * 32 pixels make both 16 x 16 frames, in one colour, so the pixel checks hold
        // whichever frame the animation shows.
        std::vector<std::uint32_t> strip(16 * 32, fairy_colour);
        ImageLib::Image fairy(16, 32, strip.data());
        ASSERT_TRUE(ImageLib::WritePNGImage("data/gui/images/fairy_hint.png", &fairy));
        std::vector<std::uint32_t> glow(32 * 32, 0xFF002040u);
        ImageLib::Image light(32, 32, glow.data());
        ASSERT_TRUE(ImageLib::WritePNGImage("data/gui/images/fairy_hint_light.png", &light));
    }
    boost::shared_ptr<FairyRenderer> fairy() { return boost::make_shared<FairyRenderer>(&scene); }
    // The player's press with the mouse at the point: whether it may go on to the level.
    bool press_at(const P& mouse) {
        // The press carries no point, so the mouse must be in place before it is sent. The query
        // comes second and starts as true; a fairy caught by the press turns it to false.
        scene.mouse = mouse;
        scene.sender.send_packet(GameAction(GamePacketType::select_press));
        auto allowed = boost::make_shared<game::logic::GameActionData_Value<bool>>(true);
        scene.sender.send_packet(GameAction(GamePacketType::query_scene_click, allowed));
        return allowed->value;
    }
    bool sound_loaded(const std::string& name) {
        // Looks for the file name among the manager's sounds. A name once found stays found, so a
        // test has to check that a sound is absent before the event that loads it.
        for (unsigned id = 0; id < 256; ++id)
            if (app.mSoundManager->GetSoundFileName(id).find(name + ".wav") != std::string::npos)
                return true;
        return false;
    }
    // The fairy's centre pixel as drawn over black.
    std::uint32_t centre_pixel(FairyRenderer& f) {
        Sexy::MemoryImage canvas;
        canvas.Create(8, 8);
        std::fill_n(canvas.GetBits(), 64, 0xFF000000u);
        {
            Sexy::Graphics g(&canvas);
            // Moves the fairy's truncated position to (4, 4) of the 8 x 8 canvas, so the pixel
            // read below is its centre wherever it flies. Over opaque black a fading fairy gets
            // darker.
            g.Translate(4 - int(f.position().x), 4 - int(f.position().y));
            f.draw(g);
        }
        return canvas.GetBits()[4 * 8 + 4];
    }
    static float distance(const P& a, const P& b) { return std::hypot(a.x - b.x, a.y - b.y); }

    // Declared first, so the temporary folder is already current while the app and the scene are
    // built, and is left only after both are gone.
    ScopedCurrentFolder cwd;
    apptest::TestApp app;
    FairyScene scene;
};

TEST_F(FairyRendererTest, APressWithinSeventyPixelsCatchesItAndStaysFromTheLevel) {
    write_pictures();
    struct Case {
        float dx, dy;
        bool caught;
    };
    // Both points are truncated first: 69.9 is 69, and 49.5 by 49.5 is 49 by 49 (69.3).
    const Case cases[] = {{69.9f, 0.5f, true},   {70.0f, 0.0f, false}, {0.0f, -69.0f, true},
                          {-70.0f, 0.9f, false}, {49.5f, 49.5f, true}, {50.0f, 49.0f, false}};
    for (const Case& c : cases) {
        const auto f = fairy();
        f->update(0.1f);
        // The offsets are added to a whole point; otherwise the fairy's own fraction could carry
        // 69.9 over to 70 and change the result of the truncation.
        const P at(std::trunc(f->position().x), std::trunc(f->position().y));
        const bool to_level = press_at(P(at.x + c.dx, at.y + c.dy));
        EXPECT_EQ(f->is_caught(), c.caught) << c.dx << ", " << c.dy;
        EXPECT_EQ(to_level, !c.caught) << c.dx << ", " << c.dy;
    }
}

TEST_F(FairyRendererTest, AMissPlaysItsSoundAndACatchFliesIntoTheHintButtonAndFillsTheMeter) {
    write_pictures();
    auto f = fairy();
    EXPECT_EQ(f->frame_size().width, 16);
    EXPECT_EQ(f->frame_size().height, 16) << "the strip's two rows";
    f->update(0.1f);
    // 100 pixels to the side is a clear miss, so the press goes on to the level and the fairy
    // remains free to be caught by the next one.
    EXPECT_TRUE(press_at(P(f->position().x + 100, f->position().y)));
    EXPECT_TRUE(sound_loaded("fairy_miss"));
    EXPECT_FALSE(sound_loaded("fairy_kill"));
    EXPECT_FALSE(f->is_caught());

    EXPECT_FALSE(press_at(f->position()));
    EXPECT_TRUE(sound_loaded("fairy_kill"));
    const P tip(930, 720);
    // Whole until its last 100 pixels, fading there.
    bool faded = false;
    // At 500 pixels a second a step covers about 5 pixels. The 2000 steps are only a bound, so a
    // fairy that never arrives fails the test instead of hanging it.
    for (int i = 0; i < 2000 && !f->is_finished(); ++i) {
        f->update(0.01f);
        const std::uint32_t pixel = centre_pixel(*f);
        // Between 80 and 100 pixels nothing is checked, as the fade has barely begun there; nearer
        // than 80 the red must fall below 0xE0 at least once.
        if (distance(f->position(), tip) >= 100)
            EXPECT_EQ(pixel, fairy_colour);
        else if (distance(f->position(), tip) < 80)
            faded = faded || (pixel & 0x00FF0000u) < 0x00E00000u;
    }
    ASSERT_TRUE(f->is_finished());
    EXPECT_TRUE(faded);
    EXPECT_LT(distance(f->position(), tip), 10.0f);
    EXPECT_FLOAT_EQ(scene.game.tip_progress(), 0);
    // Reaching the button is not what fills the meter: it is still 0 with the fairy finished, and
    // the 0.3 arrives when the last owner lets go of it.
    f.reset();
    EXPECT_FLOAT_EQ(scene.game.tip_progress(), 0.3f);
}

TEST_F(FairyRendererTest, OneNobodyCatchesFliesOutOfTheScreenUnfadedAndAddsNothing) {
    write_pictures();
    auto f = fairy();
    EXPECT_FLOAT_EQ(f->leave_time(), 20);
    for (int i = 0; i < 50; ++i)
        f->update(0.02f);
    EXPECT_FALSE(f->is_finished()) << "it wanders until it is time to go";
    // The time to leave is judged by the scene's clock, which update() does not move, so the fairy
    // wanders for any number of steps until the clock is set here.
    scene.time = 20;
    for (int i = 0; i < 5000 && !f->is_finished(); ++i) {
        f->update(0.01f);
        // Checked at every step, since a fade anywhere on the way out would be wrong; the
        // assertion stops at the first failure rather than repeating it for thousands of steps.
        ASSERT_EQ(centre_pixel(*f), fairy_colour) << f->position().x << ", " << f->position().y;
    }
    ASSERT_TRUE(f->is_finished());
    const P at = f->position();
    // The left side is not accepted, in line with random_offscreen_point(), which picks from the
    // top, right and bottom sides.
    EXPECT_TRUE(at.x > 1024 || at.y < 0 || at.y > 768) << at.x << ", " << at.y;
    f.reset();
    EXPECT_FLOAT_EQ(scene.game.tip_progress(), 0);
}

TEST_F(FairyRendererTest, OneWithoutItsPictureEndsAtOnceAndAddsNothing) {
    // No pictures were written for this test, so the constructor finds none and the fairy is
    // finished before any update.
    auto f = fairy();
    EXPECT_TRUE(f->is_finished());
    EXPECT_EQ(f->frame_size().width, 0);
    f.reset();
    EXPECT_FLOAT_EQ(scene.game.tip_progress(), 0);
}

TEST_F(FairyRendererTest, OffScreenPointsLieOnTheTopRightOrBottomSidePushedOut) {
    int top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 300; ++i) {
        // Each side is pushed out by half the size given, 10 and 5, so the 1024 x 768 screen grows
        // to x from -10 to 1034 and y from -5 to 773. A corner point counts for the first side
        // that matches.
        const P p = game::gui::random_offscreen_point(P(20, 10));
        if (p.y == -5 && p.x >= -10 && p.x <= 1034)
            ++top;
        else if (p.x == 1034 && p.y >= -5 && p.y <= 773)
            ++right;
        else if (p.y == 773 && p.x >= -10 && p.x <= 1034)
            ++bottom;
        else
            ADD_FAILURE() << p.x << ", " << p.y;
    }
    // The points are random, so 300 of them are drawn to make it practically certain that each
    // side turns up.
    EXPECT_GT(top, 0);
    EXPECT_GT(right, 0);
    EXPECT_GT(bottom, 0);
}

} // namespace
} // namespace tarvo::test
