// The game's screen stack with its session controller, the start-up logos and the start-up
// loading screen, on a fake frame clock (one calculation a step) and a fake resource group.
#include "Gui/screens/AppCursorShell.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "main/LoadingScreen.h"
#include "main/LogoScreen.h"

#include "base/config/ConfigValues.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "main/SingleSessionController.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/CommonLoadingScreen.h"
#include "popcap/Control.h"
#include "popcap/LogoFaderScreen.h"
#include "popcap/gui/ImagePushButton.h"
#include "popcap/gui/StaticImage.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <typeinfo>

namespace {

using namespace tarvo;
using game::gui::BasicScreen;
using game::gui::LoadingScreen;

// The values are shared by the whole program and outlast a fixture, so a test that changes one has
// to put it back.
void set_config(const char* key, bool value) {
    popcap::app_config_values().set(key, value);
    popcap::app_config_values().sync_values();
}

// A group of n resources; each load waits while the gate is shut, and the one numbered
// fail_at raises.
class FakeGroup : public LoadingScreen::Source {
public:
    explicit FakeGroup(unsigned n, bool gated = false) : m_total(n), m_open(!gated) {}
    void start_loading() override { ++starts; }
    // Runs on the loading worker and blocks until the gate is open or a step is available. The
    // failure is checked before the count goes up, so with fail_at 1 the first resource loads, the
    // second raises, and loaded() stays at 1.
    bool load_next() override {
        std::unique_lock<std::mutex> lock(m_lock);
        m_wait.wait(lock, [this] { return m_open || m_steps > 0; });
        // Each permitted load uses up one step, so a shut gate lets through exactly as many
        // resources as there were calls to step().
        if (m_steps > 0)
            --m_steps;
        if (m_loaded == fail_at)
            throw std::runtime_error("Can't load resources");
        // The count is atomic because loaded() reads it from another thread without taking the
        // lock.
        m_loaded.store(m_loaded + 1);
        return true;
    }
    std::string error_text() const override { return "Demo/broken.png: cannot decode"; }
    unsigned loaded() const override { return m_loaded.load(); }
    unsigned total() const override { return m_total; }
    boost::shared_ptr<BasicScreen> build_screen(popcap::ScreenSystem* system) override {
        ++builds;
        return boost::make_shared<BasicScreen>(system, "");
    }
    // Lets one more resource load.
    void step() {
        // Steps add up under the lock, so one given before the worker begins to wait is not lost:
        // the wait checks its condition first.
        std::lock_guard<std::mutex> lock(m_lock);
        ++m_steps;
        m_wait.notify_all();
    }
    void open() {
        std::lock_guard<std::mutex> lock(m_lock);
        // Stays open for the rest of the group's life; later loads pass without needing steps.
        m_open = true;
        m_wait.notify_all();
    }

    std::atomic<int> starts{0}, builds{0};
    // Resources are numbered from 0, and the default is a number no test's group reaches. It is a
    // plain field, so it must be set before a worker can read it.
    unsigned fail_at = ~0u;

private:
    unsigned m_total;
    std::atomic<unsigned> m_loaded{0};
    std::mutex m_lock;
    std::condition_variable m_wait;
    bool m_open;
    int m_steps = 0;
};

// Polls up to 2000 times with a sleep of a millisecond between tries, so a failure takes at least
// two seconds to show. The predicate is called once more after the loop, even on success, which
// matters when it has effects of its own.
template <class Predicate> bool eventually(Predicate done) {
    for (int i = 0; i < 2000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

class SessionTest : public test::LogFixture {
protected:
    // The members are already built when this body runs, so the window size is set after the
    // screen system's construction but before its first step.
    SessionTest() {
        app.mWidth = 1024;
        app.mHeight = 768;
        set_config("loading_screen/@close_auto", true);
    }
    // Some tests turn automatic closing off; turning it on again here covers them even when an
    // assertion ends them early.
    ~SessionTest() override { set_config("loading_screen/@close_auto", true); }
    void step() { system.calculate(0.032f); }
    // The session has started and its logos are off the stack.
    void clear_session() {
        // The first step starts the session and queues its logos, the pop request clears them, and
        // the second step applies it. A controller exists only after the first step, so
        // controller() must not be used before it.
        step();
        system.pop_all_screens();
        step();
    }
    game::gui::SessionControllerBase& controller() { return *system.session_controller(); }

    Sexy::SexyAppBase app;
    // The declaration order matters: the manager needs the application, and the screen system
    // below needs both. Destruction runs the other way round.
    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr,
                                   game::gui::make_single_session_controller};
};

TEST_F(SessionTest, ControllerKeepsAPoppedScreenOfAnyKindUntilItsNextUpdate) {
    clear_session();
    ASSERT_TRUE(system.controller_started());

    // A game screen, a framework screen (the kind of the level loading screens) and a bare one.
    struct Bare : screens::Screen {
        using Screen::Screen;
    };
    // Factories rather than finished screens, since every round needs a fresh object whose
    // lifetime can be watched from start to end.
    const std::function<boost::shared_ptr<screens::Screen>()> kinds[] = {
        [this] { return boost::make_shared<BasicScreen>(&system, ""); },
        [this] { return boost::make_shared<popcap::BasicScreen>(&system, ""); },
        [this] { return boost::make_shared<Bare>(&system); },
    };
    for (const auto& make : kinds) {
        // Each a few times over, as a player goes in and out of levels.
        for (int round = 0; round < 3; ++round) {
            boost::shared_ptr<screens::Screen> screen = make();
            // typeid on a reference gives the object's real class, so a failure's trace names the
            // kind of screen and not the base.
            const screens::Screen& kind = *screen;
            SCOPED_TRACE(typeid(kind).name());
            // The weak pointer sees the screen without keeping it alive. Once the test's own
            // pointer is reset, it expires as soon as the controller lets go.
            boost::weak_ptr<screens::Screen> watch = screen;
            // Taken before the push, so the last check of the round shows that the controller's
            // list returned to its former length.
            const std::size_t held = controller().screens().size();
            controller().push_screen(screen);
            screen.reset();
            step();
            ASSERT_EQ(system.top_screen(), watch.lock().get());
            controller().pop_screen();
            // The pop is applied by the stack's next step; the controller's update in that
            // same step finds the screen off the stack and lets it go.
            EXPECT_FALSE(watch.expired());
            system.calculate(0); // applies the pop, then updates the controller
            EXPECT_TRUE(watch.expired());
            EXPECT_EQ(controller().screens().size(), held);
        }
    }

    // A screen pushed again after its pop is held again while it stands.
    auto again = boost::make_shared<BasicScreen>(&system, "");
    // This pointer is kept through the first push and pop, so the second push gets the same object
    // again and not a new one.
    controller().push_screen(again);
    step();
    controller().pop_screen();
    step();
    controller().push_screen(again);
    boost::weak_ptr<BasicScreen> watch = again;
    // From here the test no longer keeps the screen alive, so its survival depends on the second
    // push.
    again.reset();
    step();
    // A second update would let the screen go if the controller still treated it as popped from
    // the first time.
    step();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(system.top_screen(), watch.lock().get());
    controller().pop_screen();
    step();
    EXPECT_TRUE(watch.expired());
}

TEST_F(SessionTest, PopTellsTheUncoveredGameScreenItIsPending) {
    // Counts its calls, so that a notice sent to either screen during the pushes or the pop would
    // show.
    struct Pending : BasicScreen {
        using BasicScreen::BasicScreen;
        void on_pending() override { ++pending; }
        int pending = 0;
    };
    step();
    auto below = boost::make_shared<Pending>(&system, "");
    auto above = boost::make_shared<Pending>(&system, "");
    controller().push_screen(below);
    controller().push_screen(above);
    step();
    controller().pop_screen();
    // Read straight after the pop request, with no step in between. The upper screen is therefore
    // still on the stack and the lower one still covered, and neither has been called.
    EXPECT_EQ(below->pending, 0) << "still on the stack, not pending";
    EXPECT_EQ(above->pending, 0);
}

TEST_F(SessionTest, LogosThenLoadingThenTheFirstMenuOnTheFakeClock) {
    // The setting has to hold for both steps, since the logo screen is queued in the first and
    // finishes in the second. It is put back right after them.
    set_config("debug/@skip_logo", true);
    step(); // start: the logo screen is queued
    step(); // pushed and shown; finished at once, it asks for its pop and opens the loading
    set_config("debug/@skip_logo", false);
    popcap::LogoFaderScreen* logos = game::gui::current_logo_screen();
    ASSERT_NE(logos, nullptr);
    // The logo screen still exists here but is not in the controller's list; the single entry is
    // the loading screen.
    ASSERT_EQ(controller().screens().size(), 1u);
    auto* loading = dynamic_cast<LoadingScreen*>(controller().screens().front().get());
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->skin_path(), "menu/loading");
    // Loading runs on a real thread while the frames are faked, so each step is paired with a
    // short real sleep. The bound of 2000 rounds keeps a stuck load from hanging the test.
    for (int i = 0; i < 2000 && game::gui::current_logo_screen(); ++i) {
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Loading finished: the logo screen is gone and the first menu is on top.
    EXPECT_EQ(game::gui::current_logo_screen(), nullptr);
    step();
    auto* menu = dynamic_cast<BasicScreen*>(system.top_screen());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->skin_path(), "menu/main");
    // The one entry left is the menu, which has taken the loading screen's place.
    EXPECT_EQ(controller().screens().size(), 1u) << "the loading screen was let go";
}

// Image logos on the fake clock, stretched over the window with the fade as their alpha; a
// left press anywhere skips the rest and still lets the screen see the press.
TEST_F(SessionTest, ImageLogosFadeAndAClickSkipsThem) {
    // An empty stack keeps the session's own logos from taking part in the click below.
    clear_session();
    struct ClickedLogos : popcap::LogoFaderScreen {
        using popcap::LogoFaderScreen::LogoFaderScreen;
        void on_click() override { ++clicks; }
        int clicks = 0;
    } logos(&system);
    // The screen's control has the size of the application window set in the fixture.
    EXPECT_EQ(logos.control()->dimensions().width, 1024);
    EXPECT_EQ(logos.control()->dimensions().height, 768);
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    // Four opaque white pixels, so after stretching, the brightness of any covered point is the
    // fade alone.
    picture->Create(2, 2);
    for (int i = 0; i < 4; ++i)
        picture->GetBits()[i] = 0xFFFFFFFF;
    logos.set_fade_time(1.0f);
    logos.set_step_time(0.5f);
    logos.add_image_logo(picture);
    logos.add_image_logo(picture);
    int completions = 0;
    logos.set_completion_callback([&] { ++completions; });
    Sexy::MemoryImage target;
    target.Create(1024, 768);
    Sexy::Graphics g(&target);
    // Each call moves the logos on by half a second and draws them by hand, without the screen
    // stack. With a fade of one second the first frame is at half, about 128 of 255, the second is
    // at full, and the third falls in the time the logo is shown.
    const auto frame = [&] {
        logos.on_calculate(0.5f);
        logos.on_screen_control_draw(&g);
        return target.GetBits()[512 * 1024 + 700] & 0xFF; // blue over the black backdrop
    };
    EXPECT_NEAR(frame(), 128, 2) << "half faded in";
    EXPECT_EQ(frame(), 255u);
    EXPECT_EQ(frame(), 255u) << "shown";
    // The stack gets a plain pointer to a local object, so the screen must be taken off again,
    // with a step to apply it, before the test returns.
    system.push_screen(&logos);
    step();
    system.process_message(Sexy::WM_LBUTTONDOWN, 0, 0);
    // The second logo was not shown yet, but the press ends the whole sequence and reports its
    // completion once.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(logos.clicks, 1) << "the skip leaves the press unhandled";
    EXPECT_TRUE(logos.state().m_logos.empty());
    frame();
    EXPECT_EQ(target.GetBits()[512 * 1024 + 700] & 0xFFFFFF, 0u) << "the backdrop alone";
    system.pop_screen();
    step();
}

TEST_F(SessionTest, AFlashLogoSaysNoMovieCanPlayAndIsLeftOut) {
    // Logging has to start before the logo is added, because the message is written during that
    // call.
    start_logging("[!] =*\n[*] e=* w=* i=*\n");
    popcap::LogoFaderScreen logos(&system);
    int completions = 0;
    logos.set_completion_callback([&] { ++completions; });
    // The refused movie adds no entry, so the next calculation finds an empty sequence and
    // completes it at once.
    EXPECT_FALSE(logos.add_flash_logo("data/logo/intro.swf"));
    logos.on_calculate(0.032f);
    EXPECT_EQ(completions, 1) << "nothing to show: the sequence moves on";
    EXPECT_NE(log_text().find("data/logo/intro.swf: no Flash player on this platform, the movie "
                              "cannot play"),
              std::string::npos)
        << log_text();
}

class LoadingTest : public SessionTest {
protected:
    // Builds a loading screen over a fake group and pushes it. The returned reference belongs to
    // the fixture's pointer, so a second call replaces the object; the earlier screen must be off
    // the stack by then.
    LoadingScreen& make(unsigned resources, bool gated, unsigned fail_at = ~0u) {
        if (!system.controller_started())
            clear_session();
        auto source = std::make_unique<FakeGroup>(resources, gated);
        // Set before the screen receives the source, because loading starts during construction
        // and the worker may read the value immediately.
        source->fail_at = fail_at;
        // The screen takes ownership in the next line. This plain pointer is good for as long as
        // that screen lives.
        group = source.get();
        screen = boost::make_shared<LoadingScreen>(&system, "menu/loading", std::move(source));
        // Records how often the screen hands over and what it hands over, so tests can tell a
        // missing continuation from an early or repeated one.
        screen->set_continuation([this](const boost::shared_ptr<BasicScreen>& built) {
            ++continued;
            handed = built;
        });
        system.push_screen(screen.get());
        return *screen;
    }
    // Steps until the screen's progress reaches done, at most two seconds.
    bool step_until_done(unsigned done) {
        // Every try makes a step, and the final call of the predicate makes one more after the
        // target is reached, so at least two steps pass even when progress is already there.
        return eventually([&] {
            step();
            return screen->done() >= done;
        });
    }

    FakeGroup* group = nullptr;
    boost::shared_ptr<LoadingScreen> screen;
    int continued = 0;
    boost::shared_ptr<BasicScreen> handed;
};

// The bar's columns as drawn on black: its picture from its left end up to the share done.
int drawn_bar_columns(popcap::Control& bar) {
    Sexy::MemoryImage image;
    image.Create(400, 10);
    // Opaque black marks the columns the bar has not touched, so the picture drawn must be of
    // another colour.
    std::fill_n(image.GetBits(), 400 * 10, 0xFF000000u);
    Sexy::Graphics g(&image);
    bar.draw_at(&g, 0, 0);
    int columns = 0;
    for (int x = 0; x < 400; ++x) {
        // One row in the middle of the ten stands for the whole column.
        const bool drawn = image.GetBits()[5 * 400 + x] != 0xFF000000u;
        // A drawn column must directly follow those counted so far. If columns 0 to 99 are drawn
        // and then column 150, x is 150 while the count is 100, and the result is -1.
        if (drawn && x != columns)
            return -1; // not a run from the left end
        columns += drawn;
    }
    return columns;
}

TEST_F(LoadingTest, ProgressGrowsOneStepPerResourceAndTheBuiltScreenCountsLast) {
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    // Three hundred pixels divide evenly by the three parts of the progress, so each part is worth
    // 100.
    picture->Create(300, 10);
    std::fill_n(picture->GetBits(), 300 * 10, 0xFFF08020u);
    picture->BitsChanged();
    LoadingScreen& loading = make(2, true);
    // The cast is unchecked and relies on the progress image being a StaticImage.
    static_cast<popcap::StaticImage*>(loading.progress_image())->set_image(picture);
    EXPECT_EQ(group->starts, 1);
    step();
    EXPECT_EQ(loading.done(), 0u);
    // Two resources and one for the screen built at the end.
    EXPECT_EQ(loading.total(), 3u);
    EXPECT_EQ(loading.progress_image()->dimensions().width, 0);
    EXPECT_EQ(drawn_bar_columns(*loading.progress_image()), 0);
    group->step();
    ASSERT_TRUE(step_until_done(1));
    // The worker can raise the count after a step has already sized the bar, so one more step
    // brings the width up to date: 300 * 1 / 3 = 100.
    step();
    EXPECT_EQ(loading.progress_image()->dimensions().width, 100);
    EXPECT_EQ(drawn_bar_columns(*loading.progress_image()), 100);
    group->step();
    ASSERT_TRUE(step_until_done(3)); // the second resource, then the built screen
    EXPECT_EQ(group->builds, 1);
    step();
    EXPECT_EQ(loading.progress_image()->dimensions().width, 300);
    EXPECT_EQ(drawn_bar_columns(*loading.progress_image()), 300);
    EXPECT_TRUE(loading.is_finished());
}

TEST_F(LoadingTest, CloseAutoLeavesInALaterStepAndHandsOnTheBuiltScreen) {
    LoadingScreen& loading = make(0, false);
    // An empty group: 0 of 1 until the worker has built the screen.
    ASSERT_TRUE(eventually([&] { return loading.done() == 1; }));
    EXPECT_EQ(loading.total(), 1u);
    // Leaving is spread over steps: this one requests it, the next runs the continuation, and the
    // one after that finds the screen off the stack.
    step();
    EXPECT_TRUE(loading.continue_requested());
    // Automatic closing needs no click, so the button stays hidden even though loading has
    // finished.
    EXPECT_FALSE(loading.continue_button()->is_visible());
    EXPECT_EQ(continued, 0);
    step();
    EXPECT_EQ(continued, 1);
    ASSERT_NE(handed, nullptr);
    step();
    EXPECT_FALSE(system.contains(&loading));
}

TEST_F(LoadingTest, WithoutCloseAutoTheContinueButtonAppearsAndItsClickLeaves) {
    set_config("loading_screen/@close_auto", false);
    LoadingScreen& loading = make(1, true);
    step();
    EXPECT_FALSE(loading.continue_button()->is_visible());
    group->open();
    // One resource and the built screen make 2, the full total for this group.
    ASSERT_TRUE(step_until_done(2));
    step();
    EXPECT_TRUE(loading.is_finished());
    EXPECT_TRUE(loading.continue_button()->is_visible());
    // Several steps, because automatic closing would have run the continuation by the second one.
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_EQ(continued, 0) << "waits for the player";
    loading.continue_button()->set_selected(true);
    step();
    EXPECT_EQ(continued, 1);
    EXPECT_NE(handed, nullptr);
}

// A drawer that wants more showing time until told otherwise.
class HoldingDrawer : public game::gui::LoadingProgressDrawer {
public:
    void set_progress(float p) override { progress = p; }
    bool is_min_time_elapsed() const override { return elapsed; }
    void draw(Sexy::Graphics*) override { ++draws; }
    // Starts at a value no share of progress can have, so the check for 1 proves that the screen
    // passed it on.
    float progress = -1.0f;
    bool elapsed = false;
    int draws = 0;
};

TEST_F(LoadingTest, EitherDrawerHoldsTheScreenUntilItsTimeUnlessLoadingIsFast) {
    for (const bool intro : {false, true})
        for (const bool fast : {false, true}) {
            SCOPED_TRACE(intro ? "intro drawer" : "hidden art");
            SCOPED_TRACE(fast ? "fast game loading" : "waiting for the drawer");
            // Set before the screen is made, so the whole of its life runs under one setting.
            set_config("debug/@fast_game_loading", fast);
            LoadingScreen& loading = make(0, false);
            auto drawer = boost::make_shared<HoldingDrawer>();
            if (intro)
                loading.set_drawer(drawer);
            else
                loading.set_hidden_art(drawer);
            ASSERT_TRUE(eventually([&] { return loading.done() == 1; }));
            step();
            // An empty group has the built screen as its single part, so progress goes straight to
            // 1 of 1.
            EXPECT_EQ(drawer->progress, 1.0f);
            EXPECT_EQ(loading.progress_image()->dimensions().width, 0) << "the drawer shows it";
            // The drawer still asks for time here. Fast loading finishes regardless, and otherwise
            // the screen waits for the drawer.
            EXPECT_EQ(loading.is_finished(), fast);
            drawer->elapsed = true;
            step();
            EXPECT_TRUE(loading.is_finished());
            Sexy::MemoryImage target;
            target.Create(16, 16);
            Sexy::Graphics g(&target);
            loading.on_screen_control_draw(&g);
            // The steps before this do not draw the drawer, so the single count comes from the
            // direct call above.
            EXPECT_EQ(drawer->draws, 1);
            // The stack holds a plain pointer to the screen, so it is popped and a step applies
            // this before the object is destroyed and the next round makes another.
            system.pop_all_screens();
            step();
            screen.reset();
        }
    set_config("debug/@fast_game_loading", false);
}

TEST_F(LoadingTest, TheCursorIsHiddenWhileLoadingAndShownWhenItHasFinished) {
    // With automatic closing the screen would leave once finished, before the shown cursor and the
    // continue button could be checked together.
    set_config("loading_screen/@close_auto", false);
    game::logic::CursorManager& cursor = system.cursor_manager();
    LoadingScreen& loading = make(1, true);
    step(); // activated
    EXPECT_TRUE(loading.cursor_hidden());
    EXPECT_FALSE(cursor.is_visible());
    // The game's cursor and the system's are tracked separately, and both have to be hidden.
    EXPECT_FALSE(app.SystemCursorShown());
    group->open();
    ASSERT_TRUE(step_until_done(2));
    step();
    ASSERT_TRUE(loading.is_finished());
    EXPECT_FALSE(loading.cursor_hidden());
    EXPECT_TRUE(cursor.is_visible()) << "shown with the continue button";
    EXPECT_TRUE(app.SystemCursorShown());
    system.pop_all_screens();
    step();
    EXPECT_TRUE(cursor.is_visible()) << "leaving shows nothing twice";

    // A cursor hidden already is left to whoever hid it.
    cursor.hide();
    LoadingScreen& again = make(0, true);
    step();
    // cursor_hidden() tells whether this screen did the hiding itself, so it is false although the
    // cursor is invisible. That keeps the screen from showing it on leaving.
    EXPECT_FALSE(again.cursor_hidden());
    system.pop_all_screens();
    step();
    EXPECT_FALSE(cursor.is_visible());
    // Undoes the hide made by the test itself.
    cursor.show();
}

TEST_F(LoadingTest, ExitPacketWhileLoadingJoinsTheWorkerWithoutBuildingTheMenu) {
    // Started here because the bus is fetched before make() is called; make() then finds the
    // controller running and does not clear the session again.
    clear_session(); // its bus is there
    game::logic::GamePacketSender* bus = controller().game_packet_sender();
    ASSERT_NE(bus, nullptr);
    LoadingScreen& loading = make(3, true);
    group->step();
    ASSERT_TRUE(step_until_done(1));
    // The exit packet comes while the worker waits in its second resource; it finishes that
    // one and sees the stop.
    std::thread release([this] {
        // Sending the packet blocks until the worker has ended, and the worker is waiting at the
        // gate, so the step has to come from another thread. The delay gives the packet time to
        // arrive first.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        group->step();
    });
    bus->send_packet(game::logic::GameAction(game::logic::GamePacketType::app_exit));
    // Must happen before the thread object goes out of scope, since destroying a joinable
    // std::thread ends the program.
    release.join();
    EXPECT_FALSE(loading.worker_running());
    // The resource in progress was completed, but the third was not begun and no screen was built.
    EXPECT_EQ(group->loaded(), 2u);
    EXPECT_EQ(group->builds, 0);
    step();
    EXPECT_EQ(continued, 0);
}

TEST_F(LoadingTest, AWorkerErrorIsRaisedAgainOnTheMainThread) {
    start_logging("[!] =*\n[*] e=* w=* i=*\n");
    // The gate is open and the failure is at number 1, so one resource loads and the second
    // raises.
    LoadingScreen& loading = make(3, false, 1);
    bool raised = false;
    for (int i = 0; i < 2000 && !raised; ++i) {
        // The worker's error surfaces from an ordinary step. How many steps that takes depends on
        // the thread, hence the loop with real sleeps.
        try {
            step();
        } catch (const std::exception& e) {
            raised = true;
            // The text is the source's error_text(), not the message of the exception thrown
            // inside load_next().
            EXPECT_STREQ(e.what(), "Demo/broken.png: cannot decode");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(raised);
    EXPECT_FALSE(loading.worker_running());
    EXPECT_EQ(group->builds, 0);
    // The error is used up by being raised, so further steps run normally.
    EXPECT_NO_THROW(step()) << "raised once";
    // Logged where the worker raised it.
    EXPECT_NE(log_text().find("LoadingScreen"), std::string::npos) << log_text();
    EXPECT_NE(log_text().find("65"), std::string::npos) << log_text();
}

} // namespace
