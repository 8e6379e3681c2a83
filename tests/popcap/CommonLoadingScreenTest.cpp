// The level loading screen waits for its job and for its drawer's minimum time (a drawer on a
// clock the test moves), then leaves in a later step, once it is on top with no command
// queued: pop, the target screen, the owner's function.
#include "popcap/CommonLoadingScreen.h"
#include "base/config/ConfigValues.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataLoader.h"
#include "popcap/ScreenDataRequests.h"
#include "popcap/ScreenSystem.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using tarvo::game::gui::CommonLoadingScreen;
using tarvo::game::gui::ScreenDataBasic;
using tarvo::game::gui::ScreenDataLoader;
using tarvo::game::gui::ScreenDataRequests;
using tarvo::popcap::BasicScreen;
using Data = boost::shared_ptr<ScreenDataBasic>;

// The drawer's minimum time as the loading drawers keep it: reached once set_progress sees
// the clock past it, never forgotten.
class ClockDrawer : public tarvo::game::gui::LoadingProgressDrawer {
public:
    // Reads the clock through a pointer to the test's variable, so assigning to that variable
    // moves the time. The minimum is a point on this clock, not a span counted from the opening of
    // the screen.
    ClockDrawer(const double* now, double min_time) : m_now(now), m_min_time(min_time) {}
    void set_progress(float progress) override {
        progresses.push_back(progress);
        if (*m_now >= m_min_time)
            m_elapsed = true;
    }
    // Returns the remembered flag, not a fresh look at the clock. Moving the clock has no effect
    // until the next set_progress: with a minimum of 2.0, a call at 1.0 leaves it false and a call
    // at exactly 2.0 sets it.
    bool is_min_time_elapsed() const override { return m_elapsed; }
    void draw(Sexy::Graphics*) override { ++draws; }
    std::vector<float> progresses;
    int draws = 0;

private:
    const double* m_now;
    double m_min_time;
    bool m_elapsed = false;
};

// A job whose load() blocks until the test lets it go, so that a test decides when loading ends.
class LevelData : public ScreenDataBasic {
public:
    explicit LevelData(int kind) : ScreenDataBasic(nullptr, kind, "menu/game") {}
    void load() override {
        ScreenDataBasic::load();
        std::unique_lock<std::mutex> l(mutex);
        // The condition is checked before waiting, so a release that comes before the load has
        // begun is not lost.
        cv.wait(l, [&] { return open; });
    }
    std::string describe() const override { return "LevelData"; }
    // Nothing closes the job again, so a second call changes nothing. TearDown relies on this
    // after a test that has already released it.
    void release() {
        std::lock_guard<std::mutex> g(mutex);
        open = true;
        cv.notify_all();
    }
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
};

class CommonLoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        tarvo::game::gui::CommonLoadingScreenServices s;
        s.screen_system = &system;
        s.pop_screen = [this] {
            log.push_back("pop");
            system.pop_screen();
        };
        // Records the target without putting it on the stack, so the tests see the request and the
        // built screen but the system never shows it.
        s.push_screen = [this](const boost::shared_ptr<BasicScreen>& screen) {
            log.push_back("push " + screen->skin_path());
            target = screen;
        };
        s.show_cursor = [this](bool show) { log.push_back(show ? "cursor on" : "cursor off"); };
        s.make_drawer = [this](const std::string& path) {
            log.push_back("drawer " + path);
            auto d = boost::shared_ptr<ClockDrawer>(new ClockDrawer(&now, 2.0));
            // An observer for the tests; the drawer belongs to the shared pointer handed to the
            // screen, so this is used while that screen is alive.
            drawer = d.get();
            return d;
        };
        s.loader = &loader;
        // Notes the requested time instead of sleeping, which keeps the tests fast and the value
        // checkable.
        s.sleep = [this](int ms) { sleeps.push_back(ms); };
        tarvo::game::gui::set_common_loading_screen_services(s);
        loader.set_screen_factory(ScreenDataBasic::kind_game, [this](const Data&) {
            return boost::shared_ptr<BasicScreen>(new BasicScreen(&system, "menu/game"));
        });
    }
    void TearDown() override {
        // A test may end with load() still blocked. It has to be let go before the requests and
        // the loader are taken down, or it would never return.
        data->release();
        requests.clear();
        // The functions set in SetUp capture this fixture and must not stay installed after it is
        // gone.
        tarvo::game::gui::set_common_loading_screen_services({});
    }
    boost::shared_ptr<CommonLoadingScreen> open_screen(bool create_screen) {
        requests.enqueue(data);
        auto screen = tarvo::game::gui::create_common_loading_screen(
            "menu/LevelLoadingScreen", &requests, data, create_screen,
            [this] { log.push_back("finished"); });
        // The system gets a plain pointer, so the caller has to keep the returned shared pointer
        // for as long as the screen is on the stack.
        system.push_screen(screen.get());
        step();
        return screen;
    }
    void step() {
        // The loader runs first, so the screen's update in the same step meets the loader's newest
        // state.
        loader.step();
        system.calculate(0.032f);
    }
    void wait_loaded() {
        data->release();
        // Loading finishes without any loader.step(), on another thread, so it is enough to wait
        // here. No screen update runs meanwhile, and the test's next step is the first in which
        // the screen can see the loaded job.
        while (requests.state(data) != ScreenDataLoader::state_done)
            std::this_thread::yield();
    }

    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    tarvo::popcap::ScreenSystem system{&widgets, &app};
    ScreenDataLoader loader;
    // Holds on to the loader, so it is declared after it and destroyed before it.
    ScreenDataRequests requests{loader};
    boost::shared_ptr<LevelData> data{new LevelData(ScreenDataBasic::kind_game)};
    double now = 0.0;
    ClockDrawer* drawer = nullptr;
    std::vector<std::string> log;
    std::vector<int> sleeps;
    boost::shared_ptr<BasicScreen> target;
};

TEST_F(CommonLoadingScreenTest, LeavesOnlyOnceTheJobIsLoadedAndTheMinimumTimeIsOver) {
    auto screen = open_screen(true);
    EXPECT_EQ(log, (std::vector<std::string>{"drawer menu/LevelLoadingScreen/LoadingDrawer",
                                             "cursor off"}));
    log.clear();
    // Well past the minimum of 2.0, which leaves the blocked job as the one thing to wait for.
    now = 5.0;
    step();
    step();
    EXPECT_FALSE(screen->finished()) << "the time is over, the job is not";

    wait_loaded();
    step();
    EXPECT_TRUE(screen->finished());
    // Finishing and leaving are two steps: this one marks the screen finished, the next pops it,
    // pushes the target and calls the owner.
    EXPECT_TRUE(log.empty()) << "the screen leaves in a later step";
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"pop", "push menu/game", "finished"}));
    ASSERT_TRUE(target);
    EXPECT_EQ(requests.state(data), ScreenDataLoader::state_none) << "the job was taken";
    // The pop was queued while the screen was leaving and is applied now. The cursor comes back
    // with the removal, and the owner's function must not run a second time.
    step();
    EXPECT_FALSE(system.contains(screen.get()));
    EXPECT_EQ(log.back(), "cursor on");
    EXPECT_EQ(std::count(log.begin(), log.end(), "finished"), 1);
}

TEST_F(CommonLoadingScreenTest, ALoadedJobStillWaitsForTheMinimumTime) {
    auto screen = open_screen(false);
    wait_loaded();
    now = 1.0;
    for (int i = 0; i < 3; ++i)
        step();
    EXPECT_FALSE(screen->finished());
    EXPECT_EQ(drawer->progresses.back(), 0.0f) << "only level jobs report progress";
    // Exactly the minimum, which is enough because the drawer compares with >=.
    now = 2.0;
    step();
    EXPECT_TRUE(screen->finished());
    // The drawer is given its progress before the screen finds itself finished, so the full value
    // of 1.0 follows in the next step.
    EXPECT_EQ(drawer->progresses.back(), 0.0f);
    step();
    EXPECT_EQ(drawer->progresses.back(), 1.0f) << "a loaded screen shows 100 %";
    EXPECT_EQ(log.back(), "finished");
    EXPECT_EQ(std::count(log.begin(), log.end(), "push menu/game"), 0)
        << "without create screen no target is built";
    // With no target to build, the job stays in the requests for the owner to take.
    EXPECT_NE(requests.state(data), ScreenDataLoader::state_none)
        << "the loading screen never releases the job";
}

TEST_F(CommonLoadingScreenTest, FastLevelLoadingIgnoresTheMinimumTime) {
    tarvo::popcap::app_config_values().set("debug/@fast_level_loading", true);
    tarvo::popcap::app_config_values().sync_values();
    auto screen = open_screen(true);
    wait_loaded();
    step();
    // The configuration is shared by the whole program, so the flag is put back before the checks.
    // Both changes are followed by sync_values().
    tarvo::popcap::app_config_values().set("debug/@fast_level_loading", false);
    tarvo::popcap::app_config_values().sync_values();
    EXPECT_TRUE(screen->finished());
    // The clock stayed at 0.0, so the screen finished through the flag and not because the time
    // had run out.
    EXPECT_FALSE(drawer->is_min_time_elapsed());
}

TEST_F(CommonLoadingScreenTest, WaitsUntilItIsOnTopWithNoCommandQueued) {
    auto screen = open_screen(true);
    wait_loaded();
    now = 3.0;
    step();
    ASSERT_TRUE(screen->finished());
    BasicScreen dialog(&system, "menu/confirm");
    // Pushed between finishing and leaving. In the first step the command is still queued, in the
    // second the dialog covers the screen, and either must hold the leaving back.
    system.push_modal_screen(&dialog);
    step();
    step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "finished"), 0) << "covered by a dialog";
    system.pop_screen();
    // One step does both: the queued pop uncovers the loading screen, which then finds itself on
    // top with an empty queue and leaves.
    step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "finished"), 1) << "on top again";
}

TEST_F(CommonLoadingScreenTest, VerticalSyncWaitsAreOffWhileActiveAndEveryDrawSleeps) {
    // Both start as true, so that switching them off and restoring them can be seen.
    app.mWaitForVSync = true;
    app.mSoftVSyncWait = true;
    auto screen = open_screen(false);
    EXPECT_FALSE(app.mWaitForVSync);
    EXPECT_FALSE(app.mSoftVSyncWait);
    Sexy::MemoryImage image;
    image.Create(64, 64);
    Sexy::Graphics g(&image);
    screen->on_screen_control_draw(&g);
    screen->on_screen_control_draw(&g);
    EXPECT_EQ(drawer->draws, 2);
    EXPECT_EQ(sleeps, (std::vector<int>{50, 50}));
    // Removed from outside, with its job never released. The waits are restored when the screen
    // goes, whether or not loading was completed.
    system.pop_screen();
    step();
    EXPECT_TRUE(app.mWaitForVSync);
    EXPECT_TRUE(app.mSoftVSyncWait);
}

} // namespace
