#pragma once
// The application's table of screen-data jobs. Jobs load one at a time, in id order, each on a
// worker thread of idle priority, so preparation never competes with the frame loop. The main
// thread starts them (step), asks their state and takes their results; a job may also be
// loaded at once on the calling thread.
//
// One lock guards the table and every request list over it (the worker adds jobs too). The
// lock is never held while data loads or while a thread is joined, so a worker that queues a
// job can always finish while the main thread waits for it.
#include <boost/shared_ptr.hpp>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace Sexy {
class Font;
class Graphics;
} // namespace Sexy

namespace tarvo::popcap {
class BasicScreen;
}

namespace tarvo::game::gui {

class ScreenDataBasic;

// One job.
struct ScreenDataLoadingData {
    // Not joinable while the job waits, and again once joined.
    std::thread thread;
    // A worker or a load on the calling thread has taken the job (under the loader's lock).
    bool started = false;
    boost::shared_ptr<ScreenDataBasic> data;
    // Set after load returned or failed: release after the data is complete, read with acquire.
    std::atomic<bool> done{false};
    // What load raised; the thread that takes the result raises it again.
    std::exception_ptr error;
};

class ScreenDataLoader {
public:
    enum State : int { state_none = 0, state_loading = 1, state_done = 2 };
    using ScreenFactory = std::function<boost::shared_ptr<popcap::BasicScreen>(
        const boost::shared_ptr<ScreenDataBasic>& data)>;

    ScreenDataLoader();
    // Waits for every started job.
    ~ScreenDataLoader();
    ScreenDataLoader(const ScreenDataLoader&) = delete;
    ScreenDataLoader& operator=(const ScreenDataLoader&) = delete;

    // Stores a job; without background it is loaded now, on the calling thread, and an error
    // of that load reaches the caller. Ids grow by one and never take the value -1.
    int add_job(const boost::shared_ptr<ScreenDataBasic>& data, bool background);
    // Once per update: starts the lowest waiting job when no job runs.
    void step();
    // state_none for an unknown id, state_done once load has returned or failed.
    int state(int id) const;
    // (Every wait for a running job asks, on the message boxes' thread, the questions that
    // workers post meanwhile: the job may be one of them.)
    // Completes the job (loading a waiting job here, waiting for a running one), removes it
    // and returns its data; empty for an unknown id. An error of the load is raised here.
    boost::shared_ptr<ScreenDataBasic> take_result(int id);
    // Waits for a running job and removes it; a waiting job is dropped unloaded.
    void remove_job(int id);
    // Waits for every started job and empties the table (application shutdown).
    void stop_all();
    // The job list in id order at (700, 100), one line of 20 pixels each: green when loaded,
    // red while loading. The font is the resource font "DebugFont".
    void draw_debug(Sexy::Graphics* g, Sexy::Font* font) const;

    // The builders of the target screens, by screen-data kind.
    void set_screen_factory(int kind, ScreenFactory factory);
    // Empty for empty data or a kind without a builder.
    boost::shared_ptr<popcap::BasicScreen>
    make_screen(const boost::shared_ptr<ScreenDataBasic>& data) const;

    // Tests: where the id counter stands.
    void set_next_job_id_for_tests(int id);

private:
    friend class ScreenDataRequests;
    using Lock = std::unique_lock<std::mutex>;
    using Job = std::shared_ptr<ScreenDataLoadingData>;

    Lock lock() const { return Lock(m_mutex); }
    // The operations with the lock held. Those taking a Lock& may release it while they load
    // or wait, so callers find their own entries again afterwards.
    int insert_job(const Lock& lock, const boost::shared_ptr<ScreenDataBasic>& data, bool claim);
    void load_claimed(Lock& lock, const Job& job);
    void wait_and_join(Lock& lock, const Job& job);
    int state(const Lock& lock, int id) const;
    boost::shared_ptr<ScreenDataBasic> take_result(Lock& lock, int id);
    void remove_job(Lock& lock, int id);
    static void run_worker(ScreenDataLoader* loader, Job job);

    mutable std::mutex m_mutex;
    std::condition_variable m_job_done;
    std::map<int, Job> m_jobs;
    int m_next_job_id = 0;
    std::map<int, ScreenFactory> m_factories;
};

} // namespace tarvo::game::gui
