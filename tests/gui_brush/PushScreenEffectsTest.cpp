// The game screens' transitions: which effect a screen's skin node names (also through its
// dialog kind), the veil over the screen below, the wave stepped to its end by the screen's
// show-effect host, and both transitions drawn at fixed points of their progress over a
// fixture screen, against stored pictures.
#include "Gui/brush/PushScreenEffects.h"

#include "Gui/brush/BrushStrokeFile.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/PushScreenEffectHolder.h"
#include "Gui/screens/ScreenSystem.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "tests/support/FillControl.h"
#include "tests/support/Pixels.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/StoredPicture.h"
#include "tools/democontent/DemoStrokes.h"

#include <gtest/gtest.h>

#include <memory>

namespace tarvo::test {
namespace {

using game::gui::BrushPushScreenEffect;
using game::gui::WavePushScreenEffect;

// The tests below derive their numbers from these: a step of 0.1 s is 0.2 of the fade time, and
// the full swing is 8.
const char* const wave_skin =
    "<wave_push_screen_effect fade_time=\"0.5\" segment_height=\"4\""
    " wave_speed=\"3\" wave_amplitude_max=\"8\" wave_stretching=\"0.3\"/>";

class PushScreenEffectsTest : public SpotSkin {
protected:
    // The effects depend on the 3D flag: with it off the wave is complete as soon as it starts.
    // The factory installed here is shared by the whole process, so TearDown takes it out again.
    void SetUp() override {
        app.mWidth = 64;
        app.mHeight = 48;
        app.mIs3D = true;
        game::gui::install_push_screen_effects();
    }
    void TearDown() override {
        // The screen and the effects it holds go first, while the factory and the skins they were
        // made from are still there.
        screen.reset();
        game::gui::set_push_screen_effect_factory(nullptr);
        SpotSkin::TearDown();
    }
    // The skins, then the screen of the node "menu/fixture": a green field with a red bar and
    // a blue square, so that a wave's bands and a brush's reveal show.
    void make_screen(const std::string& common_menu, const std::string& skin_menu = "",
                     popcap::ScreenSystem* system = nullptr) {
        // make_skins takes the language skin first and the common skin second, the opposite of
        // this method's parameters. Both must be in place before the screen is built from its
        // node.
        make_skins("<menu>" + skin_menu + "</menu>", "<menu>" + common_menu + "</menu>");
        screen = std::make_unique<game::gui::BasicScreen>(system, "menu/fixture");
        screen->control()->set_dimensions({64, 48});
        screen->set_backdrop_alpha(0.5f);
        fills.push_back(std::make_unique<Fill>(screen->control(), Sexy::Color(40, 160, 60)));
        fills.back()->set_dimensions({64, 48});
        fills.push_back(std::make_unique<Fill>(screen->control(), Sexy::Color(220, 40, 40)));
        fills.back()->set_position({0, 8});
        fills.back()->set_dimensions({64, 8});
        fills.push_back(std::make_unique<Fill>(screen->control(), Sexy::Color(40, 60, 220)));
        fills.back()->set_position({24, 24});
        fills.back()->set_dimensions({16, 16});
    }
    // The effect drawn over the grey screen below, one frame beside the other.
    void draw_frame(popcap::ScreenEffect& effect, std::vector<std::uint32_t>& strip, int frame,
                    int frames) {
        // Each frame gets a fresh target, so nothing drawn for an earlier frame shows through a
        // half-transparent one.
        auto target = filled_image(64, 48, 0xFF808080u);
        Sexy::Graphics g(target.get());
        effect.draw(&g);
        const std::vector<std::uint32_t> bits = bits_of(*target);
        // The strip is one picture, 64 x frames wide, and a frame's columns start at frame x 64.
        // With 4 frames, pixel (5, 1) of frame 2 goes to 1 x 256 + 2 x 64 + 5 = 389.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                strip[std::size_t(y * 64 * frames + frame * 64 + x)] =
                    bits[std::size_t(y * 64 + x)];
    }

    Sexy::SexyAppBase app;
    std::unique_ptr<game::gui::BasicScreen> screen;
    // Holds the coloured controls of every screen made in a test. A test that loops over cases
    // adds three more each time, so make_screen reaches the newest through back().
    std::vector<std::unique_ptr<Fill>> fills;
};

TEST_F(PushScreenEffectsTest, TheTypeComesFromTheNodeOrFromItsDialogKind) {
    struct Case {
        const char* common;
        const char* skin;
        const char* type;
        const char* brush_path;
    };
    // The brush's path is the node's path with the type's name added, unless the node gives a path
    // of its own. A null brush_path marks the rows where no effect may be made; an unknown type is
    // still reported as written.
    const Case cases[] = {
        {"<fixture push_screen_effect_type=\"BrushPushScreenEffect\"/>", "",
         "BrushPushScreenEffect", "menu/fixture/BrushPushScreenEffect"},
        {"<fixture push_screen_effect_type=\"BrushPushScreenEffect\""
         " BrushPushScreenEffect_skin_path=\"menu/own_brush\"/>",
         "", "BrushPushScreenEffect", "menu/own_brush"},
        // Without a type of its own the language skin's "type" names the dialog kind.
        {"<dialogs><note push_screen_effect_type=\"BrushPushScreenEffect\"/></dialogs>",
         "<fixture type=\"note\"/>", "BrushPushScreenEffect",
         "menu/dialogs/note/BrushPushScreenEffect"},
        {"<fixture push_screen_effect_type=\"Sparkle\"/>", "", "Sparkle", nullptr},
        {"<fixture/>", "<fixture type=\"\"/>", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.common);
        make_screen(c.common, c.skin);
        game::gui::PushScreenEffectHolder holder(screen.get(), "menu/fixture");
        EXPECT_EQ(holder.type(), c.type);
        // The cast gives null both for no effect and for an effect of another class, so one check
        // covers both.
        auto* brush = dynamic_cast<BrushPushScreenEffect*>(holder.effect());
        EXPECT_EQ(bool(brush), c.brush_path != nullptr);
        if (brush && c.brush_path) {
            EXPECT_EQ(brush->brush_path(), c.brush_path);
        }
        // The screen must offer a show effect exactly when the holder built from the same node has
        // one.
        EXPECT_EQ(screen->create_show_effect() != nullptr, c.brush_path != nullptr);
        // The screen goes before its skins are torn down, and the next case then starts with skins
        // of its own.
        screen.reset();
        SpotSkin::TearDown();
    }
}

TEST(PushVeil, TheBackdropAlphaScalesWithTheProgress) {
    // 0.5 x 0.5 x 255 = 63.75, so the result is rounded to 64 and not cut to 63.
    EXPECT_EQ(game::gui::push_veil_alpha(0.5f, 0.5f), 64);
    EXPECT_EQ(game::gui::push_veil_alpha(1.0f, 1.0f), 255);
    EXPECT_EQ(game::gui::push_veil_alpha(0.0f, 1.0f), 0);
}

TEST_F(PushScreenEffectsTest, TheHostStepsTheWaveToItsEndFromTheFullSwing) {
    make_screen(std::string("<fixture push_screen_effect_type=\"WavePushScreenEffect\"/>") +
                wave_skin);
    // The pointer is used again at the end of the test: the screen's host runs this same effect,
    // so its progress can be read from here.
    auto* wave = dynamic_cast<WavePushScreenEffect*>(screen->create_show_effect());
    ASSERT_TRUE(wave);
    wave->start();
    EXPECT_TRUE(wave->advance(0.1f));
    EXPECT_FLOAT_EQ(wave->amplitude(), 8.0f) << "the first step swings by the whole amplitude";
    EXPECT_FLOAT_EQ(wave->progress(), 0.2f);
    wave->stop();

    // The screen's host asks once a step (10 ms): the wave ends when its 0.5 s are over.
    screen->start_show_effect();
    int steps = 0;
    // The limit of 1000 steps turns a wave that never ends into a failed count instead of a hang.
    while (screen->running_show_effect() && steps < 1000) {
        screen->on_calculate(0.01f);
        ++steps;
    }
    EXPECT_NEAR(steps, 50, 1) << "0.5 s of 10 ms steps, up to the float sums' rounding";
    EXPECT_FLOAT_EQ(wave->progress(), 1.0f);
}

TEST_F(PushScreenEffectsTest, ATransitionLastsItsTimeInTheApplicationsSteps) {
    // The application steps every 32 ms while the framework updates every 10 ms.
    dir.write("stroke.dat",
              game::gui::brush_stroke_file_bytes(demo_zigzag_stroke(64, 48, 3, 1.0f)));
    const std::string brush = "<fixture push_screen_effect_type=\"BrushPushScreenEffect\">"
                              "<BrushPushScreenEffect time=\"0.8\" brush_data_fname=\"" +
                              dir / "stroke.dat" + "\"/></fixture>";
    const std::string wave =
        std::string("<fixture push_screen_effect_type=\"WavePushScreenEffect\"/>") + wave_skin;
    struct Case {
        const std::string* skin;
        float seconds;
    };
    for (const Case& c : {Case{&brush, 0.8f}, Case{&wave, 0.5f}}) {
        SCOPED_TRACE(*c.skin);
        Sexy::WidgetManager widgets{&app};
        game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
        // The system takes one 32 ms step before the screen exists, the same step that the loop
        // below hands to the screen. Unlike the other tests, this one gives its screen a system.
        system.calculate(0.032f);
        make_screen(*c.skin, "", &system);
        screen->start_show_effect();
        ASSERT_TRUE(screen->running_show_effect());
        float seconds = 0;
        while (screen->running_show_effect() && seconds < 10) {
            screen->on_calculate(0.032f);
            seconds += 0.032f;
        }
        // The tolerance is one step and a little for rounding. The brush's 0.8 s are 25 steps; the
        // wave's 0.5 s are 15.6 steps, so it ends on the sixteenth, at 0.512 s.
        EXPECT_NEAR(seconds, c.seconds, 0.033f);
        // The screen belongs to the fixture and would outlive this round's system and widget
        // manager, so it is let go while they still exist.
        screen.reset();
        SpotSkin::TearDown();
    }
}

TEST_F(PushScreenEffectsTest, WithoutTheDisplayIn3DTheWaveIsCompleteAndTheBrushEndsAtOnce) {
    // Must come before start(), since both effects are checked straight after it without any step.
    app.mIs3D = false;
    make_screen(std::string(wave_skin) + "<fixture/>");
    WavePushScreenEffect wave(screen.get());
    wave.start();
    EXPECT_EQ(wave.progress(), 1.0f);
    BrushPushScreenEffect brush(screen.get(), "menu/fixture/BrushPushScreenEffect");
    brush.start();
    EXPECT_FALSE(brush.is_running());
}

TEST_F(PushScreenEffectsTest, TheWaveFadesInBandByBand) {
    make_screen(wave_skin);
    WavePushScreenEffect wave(screen.get());
    wave.start();
    std::vector<std::uint32_t> strip(std::size_t(64 * 4 * 48));
    for (int frame = 0; frame < 4; ++frame) {
        // A quarter of the 0.5 s fade time, so the frames show progress 0.25, 0.5, 0.75 and 1, the
        // last being the finished wave.
        wave.advance(0.125f);
        draw_frame(wave, strip, frame, 4);
    }
    expect_picture_as_stored(strip, 64 * 4, 48, "draw/push_effects/wave.png", "push_wave.png");
}

TEST_F(PushScreenEffectsTest, TheBrushRevealsTheScreenAlongItsStroke) {
    dir.write("stroke.dat",
              game::gui::brush_stroke_file_bytes(demo_zigzag_stroke(64, 48, 3, 1.0f)));
    make_screen("<fixture><BrushPushScreenEffect time=\"1\" brush_data_fname=\"" +
                dir / "stroke.dat" + "\"/></fixture>");
    BrushPushScreenEffect brush(screen.get(), "menu/fixture/BrushPushScreenEffect");
    brush.start();
    std::vector<std::uint32_t> strip(std::size_t(64 * 4 * 48));
    int steps = 0, finished_at = -1;
    // Nothing here advances the brush by hand: asking is_running() is what moves it on by one
    // step. It stands first in the condition so that it is asked on every pass, also after the end
    // has been noted.
    for (int frame = 0; frame < 4; ++frame) {
        // A quarter of the second at each frame, in steps of 10 ms.
        for (int i = 0; i < 25; ++i, ++steps)
            if (!brush.is_running() && finished_at < 0)
                finished_at = steps;
        draw_frame(brush, strip, frame, 4);
    }
    // A second of 10 ms steps ends at about the hundredth, give or take the float sums.
    EXPECT_FALSE(brush.is_running());
    // A brush that reports its end only at the extra question above leaves finished_at at -1 and
    // counts as 100. Ending before step 98 would mean that it ran too fast.
    EXPECT_GE(finished_at < 0 ? 100 : finished_at, 98);
    expect_picture_as_stored(strip, 64 * 4, 48, "draw/push_effects/brush.png", "push_brush.png");
    brush.stop();
}

} // namespace
} // namespace tarvo::test
