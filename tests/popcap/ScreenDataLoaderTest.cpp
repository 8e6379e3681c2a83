// The preloader's jobs: one worker at a time in id order at idle priority, users counted per
// request list, errors carried to the main thread, and waits that never deadlock against a
// worker that queues more data or asks a question.
#include "popcap/ScreenDataLoader.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Thread.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenDataBasic.h"
#include "popcap/ScreenDataRequests.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using tarvo::game::gui::ScreenDataBasic;
using tarvo::game::gui::ScreenDataLoader;
using tarvo::game::gui::ScreenDataRequests;
using Data = boost::shared_ptr<ScreenDataBasic>;

// A door a load waits at until the test opens it.
class Gate {
public:
    // The gate stays open for good, so a load that arrives later passes without waiting.
    void open() {
        std::lock_guard<std::mutex> g(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    // Reports the arrival before it waits, so a test can tell that the load has really begun. The
    // wait checks the flag and not just the signal, so an open() that came first is not lost.
    void pass() {
        std::unique_lock<std::mutex> l(m_mutex);
        m_reached = true;
        m_cv.notify_all();
        m_cv.wait(l, [&] { return m_open; });
    }
    // Returns once a load stands at the gate. If no step has started the job, this waits forever.
    void wait_reached() {
        std::unique_lock<std::mutex> l(m_mutex);
        m_cv.wait(l, [&] { return m_reached; });
    }
    bool reached() {
        std::lock_guard<std::mutex> g(m_mutex);
        return m_reached;
    }

private:
    std::mutex m_mutex;
    // One variable serves waiters for both flags, hence notify_all: waking a single thread could
    // pick one whose flag is not set yet.
    std::condition_variable m_cv;
    bool m_open = false;
    bool m_reached = false;
};

// Records the loads in one list shared by every test data object.
struct Journal {
    std::mutex mutex;
    std::vector<std::string> loads;
    void add(const std::string& name) {
        std::lock_guard<std::mutex> g(mutex);
        loads.push_back(name);
    }
    // Returns a copy made under the lock, so a test can compare the list while a worker might
    // still add to it.
    std::vector<std::string> copy() {
        std::lock_guard<std::mutex> g(mutex);
        return loads;
    }
};

// Data whose load can be held at a gate, can run an action such as throwing, and notes the thread
// it ran on.
class TestData : public ScreenDataBasic {
public:
    // The skin path is the same for every object, so the name is what tells two of one kind apart.
    TestData(std::string name, Journal* journal, int kind = kind_dialog)
        : ScreenDataBasic(nullptr, kind, "menu/quest_dialog"), name(std::move(name)),
          m_journal(journal) {}
    // Request lists merge equal data into one job, so this decides what counts as the same
    // request. Data of another class fail the cast and are unequal.
    bool equals(const ScreenDataBasic& other) const override {
        const auto* o = dynamic_cast<const TestData*>(&other);
        return ScreenDataBasic::equals(other) && o && o->name == name;
    }
    // The thread is noted first, so it is known even if the action throws. The count and the
    // journal entry come last, so a load that failed leaves neither.
    void load() override {
        ScreenDataBasic::load();
        thread = std::this_thread::get_id();
        if (gate)
            gate->pass();
        if (action)
            action();
        ++loads;
        if (m_journal)
            m_journal->add(name);
    }
    std::string describe() const override { return "TestData(" + name + ")"; }
    float progress() const override { return reported_progress.load(); }

    std::string name;
    Gate* gate = nullptr;
    std::function<void()> action;
    // Atomic, as a worker may count while a test reads. The plain thread member below is read only
    // after the job has been waited for.
    std::atomic<int> loads{0};
    std::thread::id thread;
    std::atomic<float> reported_progress{0.0f};

private:
    Journal* m_journal;
};

boost::shared_ptr<TestData> make(const std::string& name, Journal* journal = nullptr,
                                 int kind = ScreenDataBasic::kind_dialog) {
    return boost::shared_ptr<TestData>(new TestData(name, journal, kind));
}

// Only watches the state and never calls step, so the job must have been started before, or this
// spins forever. A failed load also ends as done.
void wait_done(const ScreenDataLoader& loader, int id) {
    while (loader.state(id) != ScreenDataLoader::state_done)
        std::this_thread::yield();
}

TEST(ScreenDataLoaderTest, JobsStartOneAtATimeInIdOrder) {
    Journal journal;
    ScreenDataLoader loader;
    Gate gate_a, gate_b;
    auto a = make("a", &journal), b = make("b", &journal), c = make("c", &journal);
    a->gate = &gate_a;
    b->gate = &gate_b;
    // With true the job is only queued, and nothing runs until step() is called.
    const int ia = loader.add_job(a, true), ib = loader.add_job(b, true),
              ic = loader.add_job(c, true);
    EXPECT_EQ(ia + 1, ib);
    EXPECT_EQ(loader.state(ia), ScreenDataLoader::state_loading) << "queued counts as loading";
    EXPECT_EQ(loader.state(ic + 1), ScreenDataLoader::state_none);

    loader.step();
    gate_a.wait_reached();
    // While a worker is busy, further steps start nothing, and they are not saved up for later
    // either.
    loader.step();
    loader.step();
    EXPECT_FALSE(gate_b.reached()) << "the second job waits while the first runs";
    gate_a.open();
    wait_done(loader, ia);
    EXPECT_EQ(loader.state(ib), ScreenDataLoader::state_loading);
    // The end of the first job does not start the second. Each start takes a step of its own, so
    // the owner has to keep calling it.
    loader.step();
    gate_b.wait_reached();
    gate_b.open();
    wait_done(loader, ib);
    loader.step();
    wait_done(loader, ic);
    EXPECT_EQ(journal.copy(), (std::vector<std::string>{"a", "b", "c"}));
    for (const auto& d : {a, b, c})
        EXPECT_NE(d->thread, std::this_thread::get_id()) << d->name;
    // Taking the result hands back the same object and removes the job, after which its id is
    // unknown.
    EXPECT_EQ(loader.take_result(ia), a);
    EXPECT_EQ(loader.state(ia), ScreenDataLoader::state_none);
}

TEST(ScreenDataLoaderTest, WorkerRunsAtIdlePriorityOnEveryProcessor) {
    // Earlier tests of the process may have pinned this thread already.
    cpu_set_t before, allowed;
    // The mask is saved here and put back after the run, so that this thread is not left pinned
    // for later tests.
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    tarvo::os::unpin_current_thread();
    ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    if (CPU_COUNT(&allowed) < 2)
        GTEST_SKIP() << "one processor: pinning cannot be told apart";
    // On Linux a new thread inherits the affinity of its creator. With this thread pinned to one
    // processor, the worker sees all of them only if it widens its own mask.
    ASSERT_TRUE(tarvo::os::pin_current_thread(0)) << "a host that pins its main thread";
    int policy = -1, nice_value = 0, processors = 0;
    {
        ScreenDataLoader loader;
        auto d = make("d");
        // Runs on the worker, where 0 means the calling thread. On Linux the nice value belongs to
        // a thread, so it is asked for by thread id.
        d->action = [&] {
            policy = sched_getscheduler(0);
            nice_value = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
            cpu_set_t set;
            if (sched_getaffinity(0, sizeof set, &set) == 0)
                processors = CPU_COUNT(&set);
        };
        const int id = loader.add_job(d, true);
        loader.step();
        // Waits for the worker, so the variables its action writes are complete before they are
        // read below.
        loader.take_result(id);
    }
    sched_setaffinity(0, sizeof before, &before);
    // Either form of idle priority will do: the SCHED_IDLE policy or the weakest nice value, 19.
    EXPECT_TRUE(policy == SCHED_IDLE || nice_value == 19) << policy << " " << nice_value;
    EXPECT_EQ(processors, CPU_COUNT(&allowed));
}

TEST(ScreenDataLoaderTest, JobIdsSkipMinusOneWhenTheCounterWraps) {
    ScreenDataLoader loader;
    loader.set_next_job_id_for_tests(INT_MAX);
    // The counter goes from INT_MAX to INT_MIN, so a negative id can belong to a real job and must
    // not be read as a failure.
    EXPECT_EQ(loader.add_job(make("a"), true), INT_MAX);
    EXPECT_EQ(loader.add_job(make("b"), true), INT_MIN);
    // After -2 would come -1, which is left out, so the next job gets 0.
    loader.set_next_job_id_for_tests(-2);
    EXPECT_EQ(loader.add_job(make("c"), true), -2);
    EXPECT_EQ(loader.add_job(make("d"), true), 0);
    EXPECT_EQ(loader.state(-1), ScreenDataLoader::state_none);
}

TEST(ScreenDataLoaderTest, ALoadErrorReachesTheThreadThatTakesTheResult) {
    ScreenDataLoader loader;
    auto bad = make("bad");
    // An exception that left a thread's function would end the process, so the loader has to catch
    // it on the worker and keep it for take_result.
    bad->action = [] { throw std::runtime_error("Cannot open level.xml"); };
    const int id = loader.add_job(bad, true);
    loader.step();
    wait_done(loader, id);
    EXPECT_EQ(loader.state(id), ScreenDataLoader::state_done) << "a failed job is finished";
    try {
        loader.take_result(id);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot open level.xml");
    }
    EXPECT_EQ(loader.state(id), ScreenDataLoader::state_none) << "the failed job is gone";

    auto now = make("now");
    now->action = [] { throw std::runtime_error("broken dialog"); };
    // With false, add_job loads on the calling thread before it returns, so the error comes
    // straight out of it.
    EXPECT_THROW(loader.add_job(now, false), std::runtime_error) << "a load here raises here";
    auto later = make("later");
    later->action = [] { throw std::runtime_error("broken animation"); };
    // No step follows, so the job is still queued when it is taken, and take_result loads it on
    // this thread.
    const int queued = loader.add_job(later, true);
    EXPECT_THROW(loader.take_result(queued), std::runtime_error) << "loaded by take_result";
    EXPECT_EQ(later->thread, std::this_thread::get_id());
}

// The main thread waits for a worker whose load asks it a question: the wait asks it.
TEST(ScreenDataLoaderTest, AWaitForAWorkerThatAsksAQuestionAsksIt) {
    tarvo::test::ScopedEnv native_off("TARVO_NATIVE_MESSAGE_BOX", "0");
    // Needs no lock, as the asker is expected to run on the main thread alone, which the check on
    // asked_on confirms.
    std::vector<std::thread::id> asked_on;
    // The asker is global, so the earlier one is kept and put back before the last checks.
    const tarvo::os::MessageBoxHook previous =
        tarvo::os::set_message_box_asker([&](const tarvo::os::MessageBoxRequest&) {
            asked_on.push_back(std::this_thread::get_id());
            return int(tarvo::os::id_no);
        });
    ScreenDataLoader loader;
    auto asking = make("asking");
    std::atomic<int> answer{0};
    asking->action = [&answer] {
        answer = tarvo::os::message_box(nullptr, "Overwrite?", "c", tarvo::os::mb_yesno);
    };
    const int id = loader.add_job(asking, true);
    loader.step();
    // The worker is blocked in message_box until it has an answer, while this thread is blocked
    // until the worker ends. Unless the wait also serves questions, neither would go on.
    EXPECT_EQ(loader.take_result(id), asking);
    tarvo::os::set_message_box_asker(previous);
    EXPECT_EQ(answer, tarvo::os::id_no);
    EXPECT_EQ(asked_on, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_NE(asking->thread, std::this_thread::get_id()) << "loaded by the worker";
}

TEST(ScreenDataLoaderTest, RemoveAndStopWaitForRunningJobsAndDropQueuedOnes) {
    ScreenDataLoader loader;
    Gate gate;
    auto running = make("running"), queued = make("queued"), other = make("other");
    running->gate = &gate;
    const int ir = loader.add_job(running, true);
    const int iq = loader.add_job(queued, true);
    loader.add_job(other, true);
    loader.step();
    gate.wait_reached();
    // This job never started, so there is nothing to wait for and it is just dropped.
    loader.remove_job(iq);
    EXPECT_EQ(loader.state(iq), ScreenDataLoader::state_none);
    // The gate is opened from another thread, because remove_job blocks until the running load
    // ends and this thread could not open it meanwhile.
    std::thread opener([&] { gate.open(); });
    loader.remove_job(ir);
    opener.join();
    EXPECT_EQ(running->loads, 1) << "removed only after its load ended";
    loader.stop_all();
    EXPECT_EQ(queued->loads, 0);
    EXPECT_EQ(other->loads, 0) << "never started, dropped by stop_all";
}

// Registers a builder for dialogs only and records the data it is given. Level data have no
// builder here, which the tests rely on.
class ScreenDataRequestsTest : public ::testing::Test {
protected:
    ScreenDataRequestsTest() {
        loader.set_screen_factory(ScreenDataBasic::kind_dialog, [this](const Data& d) {
            built.push_back(d);
            return boost::shared_ptr<tarvo::popcap::BasicScreen>(
                new tarvo::popcap::BasicScreen(nullptr, d->skin_path()));
        });
    }
    ScreenDataLoader loader;
    // Holds a reference to the loader, so it must be declared after it.
    ScreenDataRequests requests{loader};
    std::vector<Data> built;
};

TEST_F(ScreenDataRequestsTest, EqualDataAreOneJobCountedByUsersAndReleasedByTheLast) {
    auto first = make("intro"), equal = make("intro");
    requests.enqueue(first);
    // A different object with an equal name: it raises the user count of the first and adds no
    // entry.
    requests.enqueue(equal);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests.users(first), 2);
    loader.step();
    requests.release(equal);
    EXPECT_NE(requests.state(first), ScreenDataLoader::state_none) << "one user is left";
    requests.release(first);
    EXPECT_EQ(requests.state(first), ScreenDataLoader::state_none);
    EXPECT_EQ(requests.size(), 0u);
    loader.step();
    // At most once: the step after the last release must not load the data again.
    EXPECT_LE(first->loads, 1);
    EXPECT_EQ(equal->loads, 0) << "the equal data was never queued";

    requests.enqueue(first);
    requests.enqueue(make("other"));
    // Sets the counts to 0 but keeps the entries, which only clear() removes. For data not in the
    // list, users() gives -1 instead.
    requests.forget_users();
    EXPECT_EQ(requests.users(first), 0);
    requests.clear();
    EXPECT_EQ(requests.size(), 0u);
}

TEST_F(ScreenDataRequestsTest, CreateScreenBuildsFromTheLoadedDataWhereverItStands) {
    auto running = make("running"), queued = make("queued"), unknown = make("unknown");
    Gate gate;
    running->gate = &gate;
    requests.enqueue(running);
    requests.enqueue(queued);
    loader.step();
    gate.wait_reached();
    // Opened from a second thread, since create_screen blocks this one until the running load is
    // over.
    std::thread opener([&] { gate.open(); });
    EXPECT_TRUE(requests.create_screen(running)) << "waits for the running job";
    opener.join();
    EXPECT_NE(running->thread, std::this_thread::get_id());
    EXPECT_TRUE(requests.create_screen(queued));
    EXPECT_EQ(queued->thread, std::this_thread::get_id()) << "a queued job loads here";
    EXPECT_TRUE(requests.create_screen(unknown));
    EXPECT_EQ(unknown->loads, 1) << "data never queued load here";
    // One screen for each call, in the order of the calls and not of the loads.
    EXPECT_EQ(built, (std::vector<Data>{running, queued, unknown}));
    EXPECT_EQ(requests.state(running), ScreenDataLoader::state_none);
    EXPECT_EQ(requests.size(), 0u);
    // Data without a builder and null data both give no screen and raise no error.
    EXPECT_FALSE(requests.create_screen(make("level", nullptr, ScreenDataBasic::kind_game)))
        << "a kind without a builder";
    EXPECT_FALSE(requests.create_screen(Data()));
}

// Taken without a screen, a failed load raises its error and its user is counted off all the
// same: nothing of it stays in the list.
TEST_F(ScreenDataRequestsTest, TakeRaisesTheLoadsErrorAndForgetsTheFailedData) {
    auto bad = make("bad"), good = make("good");
    bad->action = [] {
        throw std::runtime_error("levels/demo.dat: the marking file is truncated");
    };
    requests.enqueue(bad);
    requests.enqueue(good);
    // Starts only the first job, bad. The other is still queued when it is taken, and take has to
    // load it then.
    loader.step();
    EXPECT_THROW(requests.take(bad), std::runtime_error);
    // The value -1 means that the data are not in the list at all, where 0 would mean an entry
    // without users.
    EXPECT_EQ(requests.users(bad), -1);
    EXPECT_EQ(requests.take(good), good);
    EXPECT_EQ(requests.size(), 0u);
    EXPECT_TRUE(built.empty()) << "no screen built";
}

TEST_F(ScreenDataRequestsTest, OnlyLevelJobsReportProgress) {
    auto level = make("level", nullptr, ScreenDataBasic::kind_game);
    auto dialog = make("dialog");
    // Set before queueing and with no step called, so the progress is read from the data of a job
    // that has not even started.
    level->reported_progress = 0.5f;
    dialog->reported_progress = 0.5f;
    requests.enqueue(level);
    requests.enqueue(dialog);
    EXPECT_FLOAT_EQ(requests.progress(level), 0.5f);
    EXPECT_FLOAT_EQ(requests.progress(dialog), 0.0f);
    EXPECT_FLOAT_EQ(requests.progress(make("not queued", nullptr, 1)), 0.0f);
}

// A level job queues its opening dialog in the application's list and loads it at once on
// the worker, while the main thread waits for the level.
TEST(ScreenDataPreloaderTest, AWorkerQueuesDataWhileTheMainThreadWaitsForIt) {
    // The global loader and request list exist only as long as this object does, so it comes
    // before the list below, which uses that loader.
    tarvo::game::gui::ScreenDataPreloader preloader;
    ScreenDataRequests runner_requests;
    std::atomic<bool> main_waits{false};
    auto dialog = make("opening dialog");
    auto level = make("level", nullptr, ScreenDataBasic::kind_game);
    level->action = [&] {
        // Holds the worker until the main thread is about to wait. The sleep then gives it time to
        // get into create_screen, which makes the overlap likely but not certain.
        while (!main_waits)
            std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // With false the dialog loads right here, on the worker. If the waiting thread held a lock
        // that this call needs, both would hang.
        tarvo::game::gui::screen_data_requests().enqueue(dialog, false);
    };
    runner_requests.enqueue(level);
    tarvo::game::gui::screen_data_loader().step();
    main_waits = true;
    runner_requests.create_screen(level);
    EXPECT_EQ(level->loads, 1);
    EXPECT_EQ(dialog->loads, 1);
    EXPECT_EQ(dialog->thread, level->thread) << "loaded on the worker, in the level's job";
    // The dialog stays in the application's list as finished, as nothing has taken it yet.
    EXPECT_EQ(tarvo::game::gui::screen_data_requests().state(dialog), ScreenDataLoader::state_done);
}

TEST(ScreenDataPreloaderTest, StoppingWaitsForAWorkerThatQueuesMore) {
    std::atomic<bool> stopping{false};
    // Declared outside the block, so its count can still be read after the preloader is gone.
    auto dialog = make("dialog");
    {
        tarvo::game::gui::ScreenDataPreloader preloader;
        ScreenDataRequests requests;
        auto level = make("level", nullptr, ScreenDataBasic::kind_game);
        level->action = [&] {
            while (!stopping)
                std::this_thread::yield();
            tarvo::game::gui::screen_data_requests().enqueue(dialog, false);
        };
        requests.enqueue(level);
        tarvo::game::gui::screen_data_loader().step();
        // Must be set before stop_all: the worker spins on this flag, and stop_all waits for the
        // worker.
        stopping = true;
        preloader.loader().stop_all();
        EXPECT_EQ(level->loads, 1);
    }
    EXPECT_EQ(dialog->loads, 1);
    // With the preloader destroyed, asking for the global loader is an error, not a way to create
    // a new one.
    EXPECT_THROW(tarvo::game::gui::screen_data_loader(), std::logic_error);
}

} // namespace
