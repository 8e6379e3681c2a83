// The mini-game screen's completion and decorations over a headless screen stack: the completion
// texts fading, shrinking and rising, the click and continue paths that close the screen once,
// the automatic completion and the ririvir bar it waits for, the skip readiness, the debug line
// and the drawing with its frame.
#include "Gui/minigame/MiniGameBase.h"
#include "Gui/minigame/MiniGameDecorations.h"
#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StringSpot.h"
#include "popcap/gui/TextSpot.h"
#include "support/DrawingFunctions.h"
#include "tests/gui_minigame/MiniGameTutorFixture.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/RecordingSounds.h"
#include "tests/support/SpotSkin.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/Wav.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::MiniGameDecorations;
using P = math::Point2<int>;

// Every character a filled 3 by 5 box in a 4-pixel advance, the baseline 5 below the top.
class BoxFont : public Sexy::Font {
public:
    // With an ascent of 5, a box drawn from y - 5 starts at the top of its line. The height of 6
    // leaves one row below the baseline.
    BoxFont() {
        m_height = 6;
        m_ascent = 5;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return 4; }
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        // The text is kept as well as drawn, so a test can check what was written without reading
        // pixels. The clip rectangle is ignored.
        lines.push_back(text);
        g->SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
            g->FillRect(x + int(i) * 4, y - 5, 3, 5);
    }
    std::vector<std::wstring> lines;
};

// A game whose completion and ririvir counts the test sets.
class FakeGame : public game::lib::MiniGameBase, public game::lib::RirivirProgressQuery {
public:
    // Nothing is taken from the arguments: the tests set complete, consumed and needed directly.
    void create(const boost::shared_ptr<game::lib::MiniGameSettingsBase>&,
                const boost::shared_ptr<game::lib::MiniGamePrecomputeDataBase>&) override {}
    void draw(Sexy::Graphics& g) override {
        // A blue box over columns 10 to 53 and rows 10 to 37, well inside the 64 by 48 screen and
        // clear of its frame.
        g.SetColor(Sexy::Color(0, 0, 160));
        g.FillRect(10, 10, 44, 28);
    }
    bool is_complete() const override { return complete; }
    unsigned consumed_count() const override { return consumed; }
    unsigned count_for_complete() const override { return needed; }
    bool complete = false;
    unsigned consumed = 0;
    unsigned needed = 4;
};

// The one-second test scene for every animation path that names "moving".
class MovingAnimations : public test::LayoutsOnly {
public:
    boost::shared_ptr<popcap::a3d::Animation> load_animation(const std::string& path,
                                                             int) override {
        // Any other path gets no animation, which is how data/Gui/MiniGames/skip comes to be used
        // as a still picture.
        if (path.find("moving") == std::string::npos)
            return nullptr;
        auto animation = boost::make_shared<popcap::a3d::Animation>();
        test::build_scene(*animation);
        return animation;
    }
};

// The skin parts a test may replace before make. As they stand, the completion screen is switched
// off, so completion shows the texts, which take one second to appear while the effect starts at
// twice its size.
struct Skins {
    std::string common = "<menu><MiniGameScreen mini_game_complete_screen_enabled=\"false\"/>"
                         "</menu>";
    std::string main = "<menu><MiniGameScreen>"
                       "<complete_text_with_effect appearing_time=\"1.0\" scale_src=\"2.0\">"
                       "<moving texts_distance_dst=\"2\" accel_abs=\"100\" speed_max_abs=\"100\" "
                       "back_accel_abs=\"100\"/></complete_text_with_effect>"
                       "</MiniGameScreen></menu>";
};

class MiniGameCompletionTest : public test::SpotSkin {
protected:
    void SetUp() override {
        cwd_before = os::current_directory();
        // Skins and pictures are named by relative paths such as data/Gui/MiniGames/skip, so the
        // temporary folder has to be the current directory. The former one is restored at the very
        // end of TearDown.
        os::set_current_directory(dir.path());
    }
    void TearDown() override {
        // The order matters. The decorations go first, as their services point into the host, the
        // stack and the game; then the screens are popped, with calculate(0) carrying that out;
        // only after that are the fixture's own references to the screens released.
        decorations.reset();
        screen.reset();
        system.pop_all_screens();
        system.calculate(0);
        host.reset();
        below.reset();
        system.set_session_controller(nullptr);
        // The switches live in the shared configuration, so a test that failed halfway must not
        // leave them on for the next one.
        set_switch("debug/@disable_auto_mission_complete", false);
        set_switch("debug/@debug_out", false);
        SpotSkin::TearDown();
        os::set_current_directory(cwd_before);
    }
    static void set_switch(const std::string& key, bool on) {
        popcap::app_config_values().set(key, on);
        popcap::app_config_values().sync_values();
    }

    void skins_with_texts(const Skins& skins) {
        // The main skin comes first, then the common one, the texts and the layout. The layout
        // puts the completion text at row 30 and the effect at row 40, both 8 high, and the tests
        // calculate with these numbers.
        make_skins(skins.main, skins.common,
                   "<menu><MiniGameScreen><complete_text>Done</complete_text>"
                   "<complete_text_with_effect>Won</complete_text_with_effect></MiniGameScreen>"
                   "<LockOpen title=\"Open\" text=\"The lock is open\"/></menu>",
                   "<menu><MiniGameScreen>"
                   "<complete_text position=\"8; 30\" dimensions=\"40; 8\" font=\"box\"/>"
                   "<complete_text_with_effect position=\"8; 40\" dimensions=\"40; 8\" "
                   "font=\"box\"/></MiniGameScreen></menu>");
        popcap::set_skin_animations(&animations);
        resources.fonts["box"] = &font;
        // The debug font is the same object as the text font, so the debug line can be read back
        // from font.lines.
        resources.fonts["DebugFont"] = &font;
    }
    // The decorations of a screen of that type on top of the stack, made in the screen's order.
    void make(const Skins& skins, std::int32_t type = game::lib::mini_game_walk) {
        skins_with_texts(skins);
        system.set_session_controller(
            boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr));
        below = boost::make_shared<game::gui::BasicScreen>(&system, "menu/level");
        controller().push_screen(below);
        host = boost::make_shared<game::gui::BasicScreen>(&system, "menu/MiniGameScreen");
        host->control()->set_dimensions(math::Dimensions2<int>(64, 48));
        controller().push_modal_screen(host);
        // The pushes take effect in the stack's step. Without it the host would not be the top
        // screen yet when the decorations ask is_top.
        system.calculate(0);
        game::gui::MiniGameDecorationsServices services;
        services.root = host->control();
        services.screen_system = &system;
        services.skin_path = "menu/MiniGameScreen";
        services.type = type;
        services.game = [this] { return &game; };
        // Asked anew on each call, so a screen pushed over the host later is noticed.
        services.is_top = [this] { return system.top_screen() == host.get(); };
        services.pop_top = [this] { controller().pop_screen(); };
        services.push_modal = [this](const boost::shared_ptr<game::gui::BasicScreen>& screen) {
            controller().push_modal_screen(screen);
        };
        services.send_packet = [this](int packet) { packets.push_back(packet); };
        services.on_complete = [this] { ++completions; };
        services.reset_cursor = [this] { ++cursor_resets; };
        // The clock is the fixture's own counter, so a test passes the click delay by adding to
        // now instead of waiting.
        services.clock = [this] { return now; };
        decorations = std::make_unique<MiniGameDecorations>(services);
        decorations->create_controls();
        decorations->create_decorations();
        // Only ririvir reads the progress bar's parameters. For other types the bar is not made,
        // and a skin without these parameters is accepted.
        if (type == game::lib::mini_game_ririvir)
            decorations->create_ririvir_progress();
        decorations->create_upper_control();
    }
    // The screen's frame as far as the decorations take part, then the stack's step.
    void frame(float dt) {
        now += dt;
        // The finished state is passed on before check_completion, so a game that is done can
        // complete within this same frame.
        if (game.is_complete())
            decorations->set_completed();
        game.update(dt);
        // This runs before the ririvir bar moves. A bar that becomes full in this frame is
        // therefore seen as full only in the next one, which the ririvir test counts on.
        decorations->check_completion();
        decorations->update_ririvir_progress(dt);
        decorations->update_drawers(dt);
        decorations->update_texts(dt);
        // Pops and pushes requested during the frame are carried out here, with no time added.
        system.calculate(0);
    }
    // Writes a picture of one solid ARGB colour as a PNG in the temporary folder. The path is
    // given without its extension, as the skins name it, and missing folders are created.
    void write_picture(const std::string& path, int w, int h, std::uint32_t argb) {
        Sexy::MemoryImage image;
        image.Create(w, h);
        std::fill_n(image.GetBits(), w * h, argb);
        image.BitsChanged();
        std::filesystem::create_directories(std::filesystem::path(dir / path).parent_path());
        ASSERT_TRUE(game::lib::save_image_png(dir / (path + ".png"), image));
    }
    game::gui::SessionControllerBase& controller() { return *system.session_controller(); }
    int count(int packet) const { return int(std::count(packets.begin(), packets.end(), packet)); }

    std::string cwd_before;
    MovingAnimations animations;
    BoxFont font;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    // Declared after app and widgets, whose addresses it takes, so it is destroyed before them.
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    boost::shared_ptr<game::gui::BasicScreen> below;
    boost::shared_ptr<game::gui::BasicScreen> host;
    // The real screen, for the pictures.
    game::core::ProfilesManager profiles;
    boost::shared_ptr<game::gui::MiniGameScreen> screen;
    FakeGame game;
    // Declared after the game and the screens that its services refer to, so it goes before them
    // even without the reset in TearDown.
    std::unique_ptr<MiniGameDecorations> decorations;
    std::vector<int> packets;
    int completions = 0;
    int cursor_resets = 0;
    float now = 100.0f;
};

TEST_F(MiniGameCompletionTest, TheTextsFadeInWhileTheEffectShrinksThenTheEffectRises) {
    make(Skins());
    EXPECT_FALSE(decorations->complete_texts_visible());
    EXPECT_EQ(decorations->effect_scale(), 2.0f);
    decorations->complete();
    ASSERT_TRUE(decorations->complete_texts_visible());
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(cursor_resets, 1);

    // One quarter of the appearing time per frame: alpha is 255 times the elapsed part, 63.75
    // after 0.25, and the scale falls from 2 to 1 by 0.25 a frame. These values are exact in
    // binary, so they can be compared without a tolerance.
    const float alphas[] = {63.75f, 127.5f, 191.25f, 255.0f};
    const float scales[] = {1.75f, 1.5f, 1.25f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        frame(0.25f);
        EXPECT_EQ(decorations->text_alpha(), alphas[i]) << "frame " << i;
        EXPECT_EQ(decorations->effect_scale(), scales[i]) << "frame " << i;
        EXPECT_EQ(decorations->effect_position(), P(8, 40)) << "no rise before full alpha";
    }
    frame(0.25f);
    EXPECT_EQ(decorations->effect_scale(), 1.0f);
    EXPECT_LT(decorations->effect_position().y, 40) << "the rise starts the frame after";
    // Five more seconds, long enough for the rise to end, so the position checked below is the
    // resting one.
    for (int i = 0; i < 20; ++i)
        frame(0.25f);
    // The completion text's top, less the effect text's height and the distance.
    EXPECT_EQ(decorations->effect_position(), P(8, 30 - 8 - 2));
}

TEST_F(MiniGameCompletionTest, AClickClosesTheScreenOnlyAfterTheDelayAndOnlyOnce) {
    make(Skins());
    decorations->on_click();
    EXPECT_EQ(system.top_screen(), host.get()) << "before completion a click does nothing";
    decorations->complete();
    // Half a second after completion a click is still too early. The next second brings the total
    // to 1.5, which is past the delay.
    now += 0.5f;
    decorations->on_click();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), host.get());
    EXPECT_EQ(completions, 0);
    now += 1.0f;
    decorations->on_click();
    // The second click comes before the stack's step, while the host is still on top. It must not
    // request another pop, or the level below would be closed too.
    decorations->on_click();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), below.get()) << "two clicks in one frame pop one screen";
    EXPECT_EQ(completions, 1);
    // Completion stays handled after the screen has closed: no second packet is sent and the
    // callback is not called again.
    decorations->complete();
    EXPECT_EQ(count(18), 1) << "a later C changes nothing";
    EXPECT_EQ(completions, 1);
}

TEST_F(MiniGameCompletionTest, WithTheCompletionScreenItsContinuePopsBothScreens) {
    Skins skins;
    // This skin lacks the attribute that switches the completion screen off, so completion pushes
    // that screen instead of showing the texts.
    skins.common = "<ui/>";
    make(skins);
    test::RecordingSounds sounds;
    app.InitSoundManager();
    std::filesystem::create_directories(dir / "data/sound/game");
    // The sound file is written before complete is called, as the sound is played from there.
    dir.write("data/sound/game/mini_game_complete.wav", test::make_wav(0.1));

    decorations->complete();
    // The second call comes before the pushed screen is on the stack, and must still give one
    // screen, one sound and one packet.
    decorations->complete();
    system.calculate(0);
    auto* notice = dynamic_cast<game::gui::MiniGameCompleteScreen*>(system.top_screen());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->title().text(), L"Open") << "a lock opens for every type but the jigsaw";
    EXPECT_EQ(notice->text().text(), L"The lock is open");
    EXPECT_FALSE(decorations->complete_texts_visible());
    EXPECT_EQ(sounds.play_times("mini_game_complete").size(), 1u);
    EXPECT_EQ(count(18), 1);

    // Five seconds are well past the delay after which a click closes a screen that shows the
    // texts, so here it is the notice that keeps the click from acting, not the time.
    now += 5.0f;
    decorations->on_click();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), notice) << "a click never closes behind the notice";
    notice->on_button(0);
    // Both presses fall before the stack's step. If the second one also asked for its pops, the
    // level below would go as well.
    notice->on_button(0);
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), below.get()) << "a double press pops the two screens only";
    EXPECT_EQ(completions, 1);
}

TEST_F(MiniGameCompletionTest, AFinishedGameCompletesOnlyOnTopAndWithAutoCompletionOn) {
    make(Skins());
    game.complete = true;
    auto cover = boost::make_shared<game::gui::BasicScreen>(&system, "menu/other");
    // The cover makes the host lose the top place. The finished state is still recorded, but
    // acting on it waits, as completing would act on a screen that is not on top.
    controller().push_modal_screen(cover);
    system.calculate(0);
    frame(0.1f);
    EXPECT_TRUE(decorations->completed());
    EXPECT_FALSE(decorations->completion_handled()) << "not while covered";
    controller().pop_screen();
    system.calculate(0);

    // Set after the cover is gone, so from here the switch alone holds the completion back. A
    // direct call of complete is not affected by it.
    set_switch("debug/@disable_auto_mission_complete", true);
    frame(0.1f);
    EXPECT_FALSE(decorations->completion_handled()) << "only C completes it";
    decorations->complete();
    EXPECT_TRUE(decorations->completion_handled());
    set_switch("debug/@disable_auto_mission_complete", false);
    // The game is still finished and automatic completion is on again, so this frame would
    // complete a second time if the handled state were not checked. The packet count stays 1.
    frame(0.1f);
    EXPECT_EQ(count(18), 1);
}

TEST_F(MiniGameCompletionTest, RirivirWaitsUntilItsBarIsExactlyFull) {
    Skins skins;
    // The width of 20 enters the expected bar position below.
    write_picture("data/Gui/MiniGames/progress", 20, 4, 0xFF00FF00u);
    skins.main = "<menu><MiniGameScreen><progress speed_max=\"1\" accel=\"4\" "
                 "back_accel_path=\"4\"/></MiniGameScreen></menu>";
    skins.common = "<menu><MiniGameScreen mini_game_complete_screen_enabled=\"false\">"
                   "<progress position=\"30; 40\"/></MiniGameScreen></menu>";
    make(skins, game::lib::mini_game_ririvir);
    EXPECT_EQ(decorations->displayed_progress(), 0.0f);
    // All 4 of 4 are consumed, so the target is 1 at once, but the displayed value moves there
    // with limited speed and acceleration and is only partly on its way after one frame.
    game.consumed = 4;
    game.complete = true;
    frame(0.1f);
    EXPECT_GT(decorations->displayed_progress(), 0.0f);
    EXPECT_LT(decorations->displayed_progress(), 1.0f);
    EXPECT_FALSE(decorations->completion_handled());
    const P bar = decorations->progress_bar_position();
    EXPECT_EQ(bar.y, 40);
    // The bar slides in from the left by the part still missing: at a displayed 0.5 it stands
    // int(0.5 * 20) = 10 pixels left of its place, at x 20, and at 1 it reaches 30.
    EXPECT_EQ(bar.x, 30 - int((1.0f - decorations->displayed_progress()) * 20));
    for (int i = 0; i < 30 && !decorations->completion_handled(); ++i) {
        // Read before the frame, because the completion check in it runs ahead of the bar's step.
        // Completion must come exactly one frame after the bar became full, neither earlier nor in
        // the same frame.
        const bool full_before = decorations->displayed_progress() == 1.0f;
        frame(0.1f);
        EXPECT_EQ(decorations->completion_handled(), full_before) << "frame " << i;
    }
    EXPECT_TRUE(decorations->completion_handled());
    EXPECT_EQ(decorations->displayed_progress(), 1.0f);
    EXPECT_EQ(decorations->progress_bar_position(), P(30, 40));
}

TEST_F(MiniGameCompletionTest, RirivirBarParametersAreRequired) {
    Skins skins;
    // The acceleration is not a number and back_accel_path is missing, so reading the parameters
    // has to throw.
    skins.main = "<menu><MiniGameScreen><progress speed_max=\"1\" accel=\"x\"/>"
                 "</MiniGameScreen></menu>";
    try {
        make(skins, game::lib::mini_game_ririvir);
        FAIL() << "made without its bar's parameters";
    } catch (const std::exception& e) {
        // rfind from position 0 matches only at the start, so this compares the beginning of the
        // message and leaves open which parameter it names.
        EXPECT_EQ(std::string(e.what()).rfind("Attempt to read incorrect value of parameter '", 0),
                  0u)
            << e.what();
    }
}

TEST_F(MiniGameCompletionTest, RirivirRatioIsCappedAndATargetOfNoneIsDone) {
    struct Case {
        unsigned consumed, needed;
        double ratio;
    };
    // 9 of 4 would be 2.25 and is capped at 1. 0 of 0 counts as done instead of being divided.
    for (const Case& c : {Case{0, 4, 0.0}, Case{1, 4, 0.25}, Case{9, 4, 1.0}, Case{0, 0, 1.0}})
        EXPECT_EQ(game::lib::ririvir_progress_ratio(c.consumed, c.needed), c.ratio)
            << c.consumed << " of " << c.needed;
}

TEST_F(MiniGameCompletionTest, DrawersThatFollowTheProgressWithoutItsAnimationStandStill) {
    Skins skins;
    skins.common = "<menu><MiniGameScreen mini_game_complete_screen_enabled=\"false\">"
                   "<background file_path=\"moving_background\" "
                   "synchronize_with_progress=\"true\"/>"
                   "<foreground file_path=\"moving_foreground\" synchronize_with_progress=\"true\" "
                   "synchronize_with_progress_after_completion=\"false\"/>"
                   "</MiniGameScreen></menu>";
    // The type stays walk, so there is no progress animation to follow, and both drawers stand at
    // time 0 before completion. Only the foreground, with its after-completion attribute set to
    // false, is released by completing and then advances by the frame's 0.25.
    make(skins);
    frame(0.25f);
    EXPECT_EQ(decorations->background_time(), 0.0f);
    EXPECT_EQ(decorations->foreground_time(), 0.0f);
    decorations->complete();
    frame(0.25f);
    EXPECT_EQ(decorations->background_time(), 0.0f) << "it follows after completion too";
    EXPECT_EQ(decorations->foreground_time(), 0.25f) << "it runs on by itself once completed";
}

TEST_F(MiniGameCompletionTest, ABackgroundFollowsTheRirivirProgressAnimation) {
    Skins skins;
    skins.main = "<menu><MiniGameScreen><progress speed_max=\"1\" accel=\"4\" "
                 "back_accel_path=\"0.05\"/></MiniGameScreen></menu>";
    skins.common = "<menu><MiniGameScreen mini_game_complete_screen_enabled=\"false\">"
                   "<background file_path=\"moving_background\" "
                   "synchronize_with_progress=\"true\"/>"
                   "<progress file_path=\"moving_progress\" position=\"0; 0\"/>"
                   "</MiniGameScreen></menu>";
    make(skins, game::lib::mini_game_ririvir);
    // 2 of the needed 4 give a target of 0.5. One second of frames lets the displayed progress
    // reach it and stay there.
    game.consumed = 2;
    for (int i = 0; i < 10; ++i)
        frame(0.1f);
    // The scene lasts a second: its time is the displayed progress.
    EXPECT_NEAR(decorations->displayed_progress(), 0.5f, 1e-6f);
    EXPECT_NEAR(decorations->background_time(), 0.5f, 1e-6f);
}

// The skip progress as an animation (filled by the game's clock) and as a still picture, which
// has no clock but still gives way to the button.
class SkipReadinessTest : public MiniGameCompletionTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(SkipReadinessTest, TheSkipButtonShowsAfterTheReadinessTimeOfPlayNotOfPause) {
    const std::string path = GetParam();
    const bool animated = path == "moving_skip";
    // Written for both parameters, although only the still picture case names it.
    write_picture("data/Gui/MiniGames/skip", 8, 2, 0xFFFFFF00u);
    Skins skins;
    skins.main = "<menu><MiniGameScreen><mini_game_skip readiness_time=\"5\">"
                 "<progress file_path=\"" +
                 path + "\"/></mini_game_skip></MiniGameScreen></menu>";
    make(skins);
    popcap::ImageTextPushButton* skip = decorations->skip_button();
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->is_visible());
    EXPECT_EQ(decorations->readiness_time(), 5.0f);
    // The frames below still advance the fixture's clock and update the drawers. Only the game's
    // own clock stands still, so the readiness must be counted from that one.
    game.pause();
    for (int i = 0; i < 10; ++i)
        frame(1.0f);
    EXPECT_EQ(decorations->skip_progress_time(), 0.0f) << "ten seconds of pause";
    EXPECT_FALSE(skip->is_visible());
    game.resume();
    for (int i = 0; i < 4; ++i)
        frame(1.0f);
    // The one-second animation is stretched over the readiness time.
    EXPECT_NEAR(decorations->skip_progress_time(), animated ? 0.8f : 0.0f, 1e-6f);
    EXPECT_FALSE(skip->is_visible());
    // The fifth second of play reaches the readiness time of 5. After four of them the animation
    // stood at 4 / 5 = 0.8 of its one second.
    frame(1.0f);
    EXPECT_TRUE(skip->is_visible());
    EXPECT_EQ(decorations->skip_progress_time(), 0.0f) << "rewound and no longer drawn";
}

INSTANTIATE_TEST_SUITE_P(Progress, SkipReadinessTest,
                         ::testing::Values("moving_skip", "data/Gui/MiniGames/skip"));

// The skip button is one more way to the completion: pressed twice it completes once, and the
// screen then closes and reports as after a win.
TEST_F(MiniGameCompletionTest, TheSkipButtonCompletesAnUnfinishedGameOnce) {
    write_picture("data/Gui/MiniGames/skip", 8, 2, 0xFFFFFF00u);
    Skins skins;
    skins.main = "<menu><MiniGameScreen><mini_game_skip readiness_time=\"2\">"
                 "<progress file_path=\"data/Gui/MiniGames/skip\"/></mini_game_skip>"
                 "</MiniGameScreen></menu>";
    make(skins);
    popcap::ImageTextPushButton* skip = decorations->skip_button();
    ASSERT_NE(skip, nullptr);
    // Three seconds of play, past the readiness time of 2, so the button is visible and can be
    // pressed.
    for (int i = 0; i < 3; ++i)
        frame(1.0f);
    ASSERT_TRUE(skip->is_visible());
    // Selecting and releasing the button makes one press, so this is two full presses with no
    // frame between them.
    for (int i = 0; i < 2; ++i) {
        skip->set_selected(true);
        skip->set_selected(false);
    }
    EXPECT_FALSE(game.is_complete()) << "the game itself is not won";
    EXPECT_TRUE(decorations->complete_texts_visible());
    EXPECT_EQ(count(18), 1);
    EXPECT_EQ(completions, 0) << "the texts show first";
    // Moves the clock 1.5 seconds on, past the delay during which a click on the completion texts
    // is ignored.
    frame(1.5f);
    decorations->on_click();
    system.calculate(0);
    EXPECT_EQ(system.top_screen(), below.get());
    EXPECT_EQ(completions, 1);
    decorations->complete();
    decorations->on_click();
    EXPECT_EQ(count(18), 1) << "a later C changes nothing";
    EXPECT_EQ(completions, 1);
}

TEST_F(MiniGameCompletionTest, TheDebugLineTellsWhetherTheGameIsComplete) {
    make(Skins());
    set_switch("debug/@debug_out", true);
    Sexy::MemoryImage target;
    target.Create(64, 48);
    Sexy::Graphics g(&target);
    // Lines drawn earlier are dropped, so the list below holds exactly one line for each of the
    // two draws.
    font.lines.clear();
    decorations->draw(g, {});
    // game.complete stays false here: the debug line follows the completion of the decorations,
    // not the game's own answer.
    decorations->complete();
    decorations->draw(g, {});
    EXPECT_EQ(font.lines, (std::vector<std::wstring>{L"Complete: false", L"Complete: true"}));
}

// The mini-game screen itself, drawn as the control tree draws it: the game, the skip progress,
// the frame over both and, from the upper control, the completion texts at full alpha.
TEST_F(MiniGameCompletionTest, TheScreenDrawsItsFrameSkipProgressAndCompletionTexts) {
    {
        Sexy::MemoryImage frame_image;
        frame_image.Create(64, 48);
        // An opaque border 3 pixels wide around a fully transparent middle, so the frame can be
        // drawn over the game and still let it show through.
        std::uint32_t* bits = frame_image.GetBits();
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                bits[y * 64 + x] =
                    (x < 3 || y < 3 || x >= 61 || y >= 45) ? 0xFFA05000u : 0x00000000u;
        frame_image.BitsChanged();
        std::filesystem::create_directories(dir / "data/gui/MiniGames");
        ASSERT_TRUE(
            game::lib::save_image_png(dir / "data/gui/MiniGames/screen_frame.png", frame_image));
    }
    write_picture("data/Gui/MiniGames/skip", 20, 6, 0xFFFFFF00u);
    Skins skins;
    // A readiness time of 60 keeps the skip progress on screen: only one second is played before
    // the picture is taken.
    skins.main = "<menu><MiniGameScreen><mini_game_skip readiness_time=\"60\">"
                 "<progress file_path=\"data/Gui/MiniGames/skip\"/></mini_game_skip>"
                 "<complete_text_with_effect appearing_time=\"1.0\" scale_src=\"2.0\"/>"
                 "</MiniGameScreen></menu>";
    skins_with_texts(skins);
    system.set_session_controller(
        boost::make_shared<test::MiniGameSessionController>(&system, profiles));
    profiles.add(boost::make_shared<game::core::Profile>("Ann"));
    // A current profile is set before the screen is made and pushed.
    system.session_controller()->session()->set_current_profile(profiles.find("Ann"));
    screen = boost::make_shared<game::gui::MiniGameScreen>(&system);
    screen->control()->set_dimensions(math::Dimensions2<int>(64, 48));
    controller().push_screen(screen);
    system.calculate(0);
    auto hosted = boost::make_shared<FakeGame>();
    screen->host(game::lib::mini_game_walk, hosted,
                 boost::make_shared<game::lib::MiniGameSettingsBase>());
    hosted->complete = true;
    // The stack drives the real screen here, not the fixture's frame. Four steps of 0.25 make up
    // the appearing time of one second, so alpha is 255 and the scale 1, while the effect has not
    // begun to rise and still stands at row 40.
    for (int i = 0; i < 4; ++i)
        system.calculate(0.25f);
    ASSERT_TRUE(screen->decorations().completion_handled());
    ASSERT_EQ(screen->decorations().text_alpha(), 255.0f);
    ASSERT_EQ(screen->decorations().effect_scale(), 1.0f);

    Sexy::MemoryImage target;
    target.Create(64, 48);
    // An opaque dark grey ground, so pixels that nothing drew on differ from the black of an empty
    // image and from all the drawn colours.
    std::fill_n(target.GetBits(), 64 * 48, 0xFF202020u);
    target.BitsChanged();
    Sexy::Graphics g(&target);
    screen->control()->draw_at(&g, 0, 0);
    const std::uint32_t* px = target.GetBits();
    auto at = [&](int x, int y) { return px[y * 64 + x]; };
    EXPECT_EQ(at(0, 0), 0xFFA05000u) << "the frame";
    // Column 30, row 20 lies in the game's box, and its blue of 160 is 0xA0.
    EXPECT_EQ(at(30, 20), 0xFF0000A0u) << "the game inside the frame";
    EXPECT_EQ(at(5, 4), 0xFFFFFF00u) << "the skip progress at its place";
    // Row 30 + 6 - 5 = 31 and column 8 fall into the filled box of the text's first character. The
    // effect is probed in the same way from its own row 40.
    EXPECT_EQ(at(8, 30 + 6 - 5), 0xFFFFFFFFu) << "the completion text";
    EXPECT_EQ(at(8, 40 + 6 - 5), 0xFFFFFFFFu) << "the effect at its natural size";
    // The probes above name the part that went wrong. The comparison with the stored picture then
    // covers all the remaining pixels.
    test::expect_picture_as_stored(std::vector<std::uint32_t>(px, px + 64 * 48), 64, 48,
                                   "gui_minigame/completion.png", "minigame_completion.png");
}

} // namespace
