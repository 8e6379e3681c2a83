/*
 * Sends window messages to a test application and checks what it queues, delivers to its screens,
 * or takes as a request to close. Input messages wait in a queue until process_input or a frame
 * step hands them on, while hover and close act at once. Later tests drive the frame clock, the
 * background pacing, the window position and the configuration file. The registry file, tick
 * source, diagnostic sink and property registry are shared by the process, so a test that replaces
 * the tick source or the sink does so before the code that uses it runs, and puts it back
 * afterwards.
 */
#include "tests/support/AppTestSupport.h"

#include "base/property/PropertyManagerRegistry.h"
#include "base/util/Timer.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/Messages.h"
#include "platform/os/Registry.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/AppSettings.h"

#include <fstream>
#include <functional>
#include <signal.h>

#include <gtest/gtest.h>

using namespace Sexy;
using apptest::Delivered;
using apptest::TestApp;
using tarvo::popcap::App;

namespace {

// The application is held by pointer so that it can be built after the registry file is
// redirected, and destroyed in TearDown while the temporary home still exists.
class WindowProcTest : public ::testing::Test {
protected:
    void SetUp() override {
        tarvo::os::set_registry_file(home.path() + "/registry.txt");
        app = std::make_unique<TestApp>();
        app->Init(); // dummy video driver: a window without a screen
    }
    void TearDown() override { app.reset(); }

    apptest::TempHome home;
    std::unique_ptr<TestApp> app;
};

} // namespace

// Init has not run, so the message does not get as far as the closing logic: the same WM_CLOSE
// that asks in the next test asks nothing here.
TEST(WindowProcBeforeSubclassing, AnswersLikeTheDefaultProcedure) {
    apptest::TempHome home;
    TestApp app;
    EXPECT_EQ(App::app_window_proc(&app, WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(app.close_asks, 0);
    EXPECT_FALSE(app.mShutdown);
}

// A refusal is not remembered: the second message asks again, which takes the count to 2.
TEST_F(WindowProcTest, CloseWithWParamZeroAsksAndARefusalKeepsRunning) {
    app->can_close = false;
    EXPECT_EQ(app->SendMessage(WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(app->close_asks, 1);
    EXPECT_FALSE(app->mShutdown);

    app->can_close = true;
    app->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_EQ(app->close_asks, 2);
    EXPECT_TRUE(app->mShutdown);
}

TEST_F(WindowProcTest, AltF4AsksToClose) {
    app->can_close = false;
    // The key is F4; bit 29 of the last argument says that Alt is held, and the low bit is a
    // repeat count of one.
    app->SendMessage(WM_SYSKEYDOWN, 0x73, 1u | (1u << 29));
    EXPECT_EQ(app->close_asks, 1);
    EXPECT_FALSE(app->mShutdown);
}

// can_close is false, so a shutdown here proves that the answer was never consulted.
TEST_F(WindowProcTest, CloseWithOtherWParamClosesWithoutAsking) {
    app->can_close = false;
    app->SendMessage(WM_CLOSE, 1, 0);
    EXPECT_EQ(app->close_asks, 0);
    EXPECT_EQ(app->unasked_closes, 1);
    EXPECT_TRUE(app->mShutdown);
}

namespace {

struct RecordingSink : tarvo::os::DiagnosticSink {
    void report(int, const char*, int, const char*, const std::string& message) noexcept override {
        messages.push_back(message);
    }
    std::vector<std::string> messages;
};

} // namespace

// A signal that would end the process becomes, at the next pump, a close the game is told of
// but not asked about, named in the log.
TEST_F(WindowProcTest, ASignalClosesAtTheNextPumpWithoutAsking) {
    // The sink is a local, so the previous one has to be back before the test returns. The check
    // in between is an EXPECT, which goes on after a failure; an ASSERT would return with the sink
    // still set.
    RecordingSink sink;
    tarvo::os::DiagnosticSink* previous = &tarvo::os::diagnostic_sink();
    tarvo::os::set_diagnostic_sink(&sink);
    app->can_close = false;
    ::raise(SIGHUP);
    // The raise above returns normally; the close itself happens inside this call, whose false
    // result ends the loop.
    EXPECT_FALSE(app->process());
    tarvo::os::set_diagnostic_sink(previous);
    EXPECT_TRUE(app->mShutdown);
    EXPECT_EQ(app->close_asks, 0);
    EXPECT_EQ(app->unasked_closes, 1);
    EXPECT_EQ(sink.messages, std::vector<std::string>{"Closing: SIGHUP received"});
}

TEST_F(WindowProcTest, QueuesInputMessagesOnlyAndDeliversThemInOrderAtTheNextStep) {
    struct Case {
        std::uint32_t message;
        bool queued;
    };
    // The values sit on both sides of the limits: 0x100 and 0x108 are queued but 0x0FF and 0x109
    // are not, 0x20D is but 0x20E is not, and from 0x8000 up messages are queued while 0x7FFF is
    // not.
    const Case cases[] = {{0x200, true},  {0x20D, true},  {0x20E, false}, {0x100, true},
                          {0x108, true},  {0x109, false}, {0x0FF, false}, {0xA0, true},
                          {0xA1, false},  {0x8000, true}, {0xC123, true}, {WM_SETFOCUS, false},
                          {0x2A3, false}, {0x7FFF, false}};
    std::vector<Delivered> expected;
    for (const Case& c : cases) {
        app->SendMessage(c.message, 7, 0x00050006);
        if (c.queued)
            expected.push_back({c.message, 7, 0x00050006});
    }
    // Seven of the cases are queued, and until process_input runs none of them has been delivered.
    EXPECT_EQ(app->queued_messages(), expected.size());
    EXPECT_TRUE(app->delivered.empty());
    app->process_input();
    EXPECT_EQ(app->delivered, expected);
    EXPECT_EQ(app->queued_messages(), 0u);
}

// No process_input is called: the message is delivered within SendMessage and leaves the queue
// empty.
TEST_F(WindowProcTest, HoverGoesToTheScreensAtOnce) {
    app->SendMessage(WM_MOUSEHOVER, 0, make_lparam(3, 4));
    ASSERT_EQ(app->delivered.size(), 1u);
    EXPECT_EQ(app->delivered[0], (Delivered{0x2A1, 0, make_lparam(3, 4)}));
    EXPECT_EQ(app->queued_messages(), 0u);
}

TEST_F(WindowProcTest, NothingReachesTheScreensWhileTheLayoutEditorIsActive) {
    app->editor = true;
    app->SendMessage(WM_KEYDOWN, 'A', 1);
    app->SendMessage(WM_CHAR, 'a', 1);
    app->SendMessage(WM_MOUSEHOVER, 0, 0);
    // Shows that the messages were dropped, not held back for the next step.
    app->process_input();
    EXPECT_EQ(app->queued_messages(), 0u);
    EXPECT_TRUE(app->delivered.empty());
}

TEST_F(WindowProcTest, CharactersReachTheFocusWidgetAsUnicode) {
    struct Typed : Widget {
        void KeyChar(wchar_t c) override { text += c; }
        std::wstring text;
    } typed;
    // The focus widget gets its characters during SendMessage, without waiting for a step.
    app->mWidgetManager->AddWidget(&typed);
    app->mWidgetManager->SetFocus(&typed);
    // UTF-16 units; a pair above U+FFFF makes one character, a lone half the replacement.
    for (std::uint32_t unit : {0x416u, 0x78u, 0xD83Du, 0xDE00u, 0xDE00u, 0xD83Du, 0x79u})
        app->SendMessage(WM_CHAR, unit, 1);
    // Seven units give six characters. 0xD83D and 0xDE00 join into U+1F600; the second 0xDE00 has
    // no first half, and the last 0xD83D is followed by "y", so each of these two gives U+FFFD,
    // and the "y" is kept.
    EXPECT_EQ(typed.text, std::wstring(L"\x0416x\U0001F600\xFFFD\xFFFDy"));
    // The widget is a local and the application outlives it until TearDown, so the manager must
    // let go of it first.
    app->mWidgetManager->RemoveWidget(&typed);
}

TEST_F(WindowProcTest, FrameStepsDeliverQueuedInputAndCalculateTheScreens) {
    app->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, make_lparam(10, 20));
    app->tick(31); // the default step is 32 ms
    EXPECT_EQ(app->steps, 0);
    EXPECT_EQ(app->queued_messages(), 1u);
    app->tick(32);
    EXPECT_EQ(app->steps, 1);
    EXPECT_EQ(app->queued_messages(), 0u);
    EXPECT_EQ(app->delivered.size(), 1u);
    EXPECT_EQ(app->update_step_ms(), 32u);
}

// A tick of 1 ms is too short for a step, so the quit flag is looked at even when no step is due.
TEST_F(WindowProcTest, ShouldQuitShutsDownAfterATick) {
    app->quit = true;
    app->tick(1);
    EXPECT_TRUE(app->mShutdown);
}

TEST(WindowProcWithoutScreens, QueuesNothing) {
    apptest::TempHome home;
    TestApp app;
    // Has to be set before Init. The same key message is queued when there are screens.
    app.with_screens = false;
    app.Init();
    app.SendMessage(WM_KEYDOWN, 'A', 1);
    EXPECT_EQ(app.queued_messages(), 0u);
}

TEST(WorkArea, WindowsAreShrunkKeepingTheClientAspectThenCentred) {
    struct Case {
        // Window and client share one coordinate system, and the frame is their difference: 1040 -
        // 1024 = 16 wide and 800 - 768 = 32 high. The frame keeps its size; only the client is
        // scaled.
        Rect work, window, client, fitted;
    };
    // First case: width 1024 leaves a client of 1008 x 756 and a window 788 high, over 738. Height
    // 738 leaves a client 706 high and 941 wide, so the window is 957 wide, and (1024 - 957) / 2
    // puts it at 33. Fractions are cut off.
    const Case cases[] = {
        // Client 1024 x 768 with a 16 x 32 frame in a work area of 1024 x 738 at (0, 30): too
        // wide, then still too high.
        {Rect(0, 30, 1024, 738), Rect(0, 0, 1040, 800), Rect(8, 24, 1024, 768),
         Rect(33, 30, 957, 738)},
        // Fits: only centred.
        {Rect(0, 0, 1920, 1050), Rect(5, 5, 1040, 800), Rect(13, 29, 1024, 768),
         Rect(440, 125, 1040, 800)},
        // Only too high.
        {Rect(0, 0, 1600, 600), Rect(0, 0, 1040, 800), Rect(8, 24, 1024, 768),
         Rect(413, 0, 773, 600)},
    };
    for (const Case& c : cases) {
        const Rect f = tarvo::popcap::fit_rect_to_work_area(c.work, c.window, c.client);
        EXPECT_EQ(f.m_x, c.fitted.m_x);
        EXPECT_EQ(f.m_y, c.fitted.m_y);
        EXPECT_EQ(f.m_width, c.fitted.m_width);
        EXPECT_EQ(f.m_height, c.fitted.m_height);
    }
}

TEST(WindowPosition, TextFormAndRegistryRoundTrip) {
    apptest::TempHome home;
    tarvo::os::set_registry_file(home.path() + "/registry.txt");
    EXPECT_EQ(tarvo::popcap::format_window_position(100, 200), "100; 200");
    int left = 0, top = 0;
    ASSERT_TRUE(tarvo::popcap::parse_window_position("100; 200", &left, &top));
    EXPECT_EQ(left, 100);
    EXPECT_EQ(top, 200);
    // The space after the semicolon is optional and a coordinate may be negative; the refusals
    // below show that the semicolon itself and both numbers are required.
    EXPECT_TRUE(tarvo::popcap::parse_window_position("-5;7", &left, &top));
    EXPECT_EQ(left, -5);
    EXPECT_FALSE(tarvo::popcap::parse_window_position("100", &left, &top));
    EXPECT_FALSE(tarvo::popcap::parse_window_position("100 200", &left, &top));
    EXPECT_FALSE(tarvo::popcap::parse_window_position("100, 200", &left, &top));
    EXPECT_FALSE(tarvo::popcap::parse_window_position("", &left, &top));

    // A malformed stored value leaves the window alone.
    TestApp app;
    app.Init();
    Rect before;
    ASSERT_TRUE(app.GetWindowRect(&before));
    tarvo::os::registry_write_string(tarvo::popcap::window_position_key, "", "garbage");
    tarvo::popcap::restore_window_position(app);
    Rect after;
    app.GetWindowRect(&after);
    EXPECT_EQ(after.m_x, before.m_x);

    // Restoring moves the window and saving reads its position back, so the text survives only if
    // both use the same form and the same corner.
    tarvo::os::registry_write_string(tarvo::popcap::window_position_key, "", "100; 200");
    tarvo::popcap::restore_window_position(app);
    tarvo::popcap::save_window_position(app);
    std::string stored;
    ASSERT_TRUE(tarvo::os::registry_read_string(tarvo::popcap::window_position_key, "", &stored));
    EXPECT_EQ(stored, "100; 200");
}

namespace {
// Never set back between tests: time only moves forward, and the tests rely on differences, not on
// a starting value.
tarvo::Ticks g_fake_ticks = 0;
tarvo::Ticks fake_ticks() {
    return g_fake_ticks;
}
void advance_ms(int ms) {
    // Multiplying before dividing keeps the result exact to a tick even when the frequency is not
    // a multiple of 1000.
    g_fake_ticks += static_cast<tarvo::Ticks>(ms) * tarvo::timer_frequency() / 1000;
}
// The body with an application whose timers read the fake ticks.
void with_fake_ticks(const std::function<void(TestApp&)>& body) {
    apptest::TempHome home;
    tarvo::set_tick_source_for_tests(&fake_ticks);
    {
        // The inner block destroys the application before the tick source is put back, so its
        // timers never mix two clocks.
        TestApp app;
        body(app);
    }
    tarvo::set_tick_source_for_tests(nullptr);
}
} // namespace

TEST(BackgroundSleep, StartsFiveSecondsAfterTheFocusGoesAndStopsWithTheFocus) {
    apptest::TempHome home;
    tarvo::set_tick_source_for_tests(&fake_ticks);
    {
        TestApp app;
        app.UpdateApp();
        app.mHasFocus = false;
        app.UpdateApp(); // the inactivity timer starts
        advance_ms(5000);
        app.UpdateApp();
        // Exactly 5000 ms is not yet enough; at 5001 each update sleeps once, which makes two.
        EXPECT_EQ(app.background_sleeps(), 0);
        advance_ms(1);
        app.UpdateApp();
        app.UpdateApp();
        EXPECT_EQ(app.background_sleeps(), 2);
        app.mHasFocus = true;
        app.UpdateApp();
        EXPECT_EQ(app.background_sleeps(), 2);
        // Had the timer kept running from the first loss of focus, it would stand at 9001 ms after
        // the next advance and the application would sleep.
        app.mHasFocus = false;
        app.UpdateApp(); // a new background period starts from zero
        advance_ms(4000);
        app.UpdateApp();
        EXPECT_EQ(app.background_sleeps(), 2);
    }
    tarvo::set_tick_source_for_tests(nullptr);
}

TEST(FramePacing, OneFrameAStepAndAFewASecondLongInTheBackground) {
    with_fake_ticks([](TestApp& app) {
        app.Init();
        // A changed cursor makes a frame due by itself, which would hide the effect of the steps.
        app.mCustomCursorDirty = false;
        EXPECT_FALSE(app.frame_due()) << "no step since the start";
        app.tick(32);
        EXPECT_TRUE(app.frame_due());
        // Asking uses up the step: frame_due changes state, so a second call without a new step
        // answers false.
        EXPECT_FALSE(app.frame_due()) << "one frame a step";
        app.mCustomCursorDirty = true;
        EXPECT_TRUE(app.frame_due()) << "the cursor changed";
        app.mCustomCursorDirty = false;

        app.mHasFocus = false;
        app.UpdateApp();
        advance_ms(5001);
        app.UpdateApp();
        app.tick(64);
        EXPECT_TRUE(app.frame_due());
        // No fake time has passed since the last background frame, so this step's picture is held
        // back. It stays pending, and becomes due below without another step.
        app.tick(96);
        EXPECT_FALSE(app.frame_due()) << "a step within the background frames' spacing";
        advance_ms(int(tarvo::popcap::App::background_frame_ms));
        EXPECT_TRUE(app.frame_due()) << "that step's picture, once the spacing is over";
        app.mHasFocus = true;
        app.UpdateApp();
        // Again no fake time has passed, yet the frame is due: the spacing applies only in the
        // background.
        app.tick(128);
        EXPECT_TRUE(app.frame_due()) << "with the focus back, every step";
    });
}

TEST(FrameTimer, TheLoopClocksStepsByTheTickSource) {
    apptest::TempHome home;
    tarvo::set_tick_source_for_tests(&fake_ticks);
    {
        TestApp app;
        app.Init();
        app.process();
        // Counted from here, since the first pass may already have made steps of its own.
        const int before = app.steps;
        advance_ms(200);
        app.process();
        // 200 ms hold six whole steps of 32 ms, but only three are made and the rest is dropped.
        // The remainder of 8 ms goes too: otherwise the next 31 ms would complete a step.
        EXPECT_EQ(app.steps - before, 3);
        advance_ms(31);
        app.process();
        EXPECT_EQ(app.steps - before, 3);
        advance_ms(1);
        app.process();
        EXPECT_EQ(app.steps - before, 4);
    }
    tarvo::set_tick_source_for_tests(nullptr);
}

TEST_F(WindowProcTest, SwitchesAreWrittenIntoTheConfigurationWithTheirDefaults) {
    std::ifstream in(app->app_config_path());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    for (const char* attribute :
         {"mouse_hover_time=\"-1\"", "dt_fixed=\"true\"", "use_visual_property_holders=\"false\"",
          "save_window_pos=\"false\"", "wait_for_vsync=\"false\"", "log_frame_times=\"false\""})
        EXPECT_NE(text.find(attribute), std::string::npos) << attribute << "\n" << text;
    EXPECT_EQ(tarvo::popcap::app_mouse_hover_time_setting(), -1);
}

TEST_F(WindowProcTest, APostedQuitEndsTheLoop) {
    tarvo::os::post_quit_message(0);
    EXPECT_FALSE(app->process());
    EXPECT_TRUE(app->mShutdown);
    // The quit message is used up by the loop, so it cannot end the loop of a later test.
    EXPECT_FALSE(tarvo::os::quit_message_pending());
}

TEST(PropertyRegistry, PublishedWhileTheShellLivesWithBothManagersAfterInit) {
    apptest::TempHome home;
    {
        TestApp app;
        // The constructor publishes the registry; the two managers are in it only after Init, and
        // the destructor takes the pointer back.
        EXPECT_EQ(tarvo::popcap::property_managers(), &app.property_registry());
        app.set_properties_file(home.path() + "/properties.xml");
        app.Init();
        EXPECT_NE(app.property_registry().find(tarvo::popcap::common_property_manager_id), nullptr);
        EXPECT_NE(app.property_registry().find(tarvo::popcap::lang_property_manager_id), nullptr);
    }
    EXPECT_EQ(tarvo::popcap::property_managers(), nullptr);
}

TEST(ScreenMode, ThreeDWithoutOpenGLFallsBackToThe2DPathAndStillDraws) {
    apptest::TempHome home;
    TestApp app;
    app.mAutoEnable3D = true;
    app.Init(); // the dummy video driver has no OpenGL
    EXPECT_FALSE(app.mIs3D);
    ASSERT_NE(app.GetScreenImage(), nullptr);
    EXPECT_TRUE(app.draw_pass());
    app.SwitchScreenMode(false, false);
    EXPECT_FALSE(app.mIsWindowed);
    EXPECT_TRUE(app.draw_pass());
    // 3D is asked for again and refused again, but the change to a window still takes effect and a
    // screen image exists.
    app.SwitchScreenMode(true, true);
    EXPECT_FALSE(app.mIs3D);
    EXPECT_TRUE(app.mIsWindowed);
    EXPECT_NE(app.GetScreenImage(), nullptr);
}

TEST(ConfigurationRanges, NumbersOutsideTheirRangeFallBackToTheirDefaults) {
    apptest::TempHome home;
    struct Case {
        const char* dt;
        const char* hover;
        std::uint64_t step;
        int hover_time;
    };
    // The dt text is in seconds: 0.05 gives 50 ms. Unlike a volume, a value out of range goes to
    // its default, not to the nearest end: a hover time of 100000 reads as -1.
    const Case cases[] = {
        {"1e30", "-7", 32, -1}, // would overflow the frame clock's milliseconds
        {"nan", "1e9", 32, -1}, {"-1", "100000", 32, -1}, {"0.05", "400", 50, 400},
        {"0", "-1", 1, -1}, // a step below a millisecond runs every millisecond
    };
    for (const Case& c : cases) {
        TestApp app;
        std::filesystem::create_directories(
            std::filesystem::path(app.app_config_path()).parent_path());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // Init reads it. Opening it also empties what the previous case left.
        std::ofstream(app.app_config_path(), std::ios::binary)
            << "<root><app dt=\"" << c.dt << "\" mouse_hover_time=\"" << c.hover << "\"/></root>";
        app.Init();
        EXPECT_EQ(app.update_step_ms(), c.step) << c.dt;
        EXPECT_EQ(tarvo::popcap::app_mouse_hover_time_setting(), c.hover_time) << c.hover;
        // The player's text stays in the file.
        std::ifstream in(app.app_config_path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_NE(text.find(std::string("dt=\"") + c.dt + "\""), std::string::npos) << text;
    }
}
