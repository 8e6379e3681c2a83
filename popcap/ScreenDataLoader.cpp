/*
 * Keeps a table of loading jobs and moves each from waiting to started to done. step gives the
 * lowest waiting job to a worker thread, while add_job and take_result can load a job on the
 * calling thread instead. Whoever sets started under the lock owns the load, which keeps a job
 * from being loaded twice. Loading, waiting and joining happen with the lock released, so the
 * table may change meanwhile, and the code holds its own Job pointer across those gaps.
 */
#include "popcap/ScreenDataLoader.h"

#include "platform/os/CodePage.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Thread.h"
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Graphics.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenDataBasic.h"

#include <string>
#include <utility>
#include <vector>

namespace tarvo::game::gui {

ScreenDataLoader::ScreenDataLoader() = default;

ScreenDataLoader::~ScreenDataLoader() {
    stop_all();
}

int ScreenDataLoader::insert_job(const Lock&, const boost::shared_ptr<ScreenDataBasic>& data,
                                 bool claim) {
    const int id = m_next_job_id;
    auto job = std::make_shared<ScreenDataLoadingData>();
    job->data = data;
    // A claimed job is marked started before the lock is let go, so step cannot hand it to a
    // worker as well.
    job->started = claim;
    m_jobs[id] = std::move(job);
    // The counter wraps; -1 means "no job" to the request lists.
    m_next_job_id = static_cast<int>(static_cast<unsigned>(m_next_job_id) + 1u);
    // The unsigned sum avoids signed overflow: after INT_MAX the counter goes on from INT_MIN.
    // Once id -2 is given out, the next value would be -1 and becomes 0.
    if (m_next_job_id == -1)
        m_next_job_id = 0;
    return id;
}

// The caller has already set started. The lock is held again before a load error is rethrown, so a
// caller may touch the table in its handler.
void ScreenDataLoader::load_claimed(Lock& lock, const Job& job) {
    std::exception_ptr error;
    lock.unlock();
    try {
        if (job->data)
            job->data->load();
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    job->error = error;
    job->done.store(true, std::memory_order_release);
    m_job_done.notify_all();
    if (error)
        std::rethrow_exception(error);
}

void ScreenDataLoader::run_worker(ScreenDataLoader* loader, Job job) {
    // Threads inherit the pinning of the thread that starts them (a host may pin it); the
    // worker may run on any processor.
    os::unpin_current_thread();
    os::set_current_thread_priority(os::ThreadPriority::idle);
    std::exception_ptr error;
    try {
        if (job->data && !job->done.load(std::memory_order_acquire))
            job->data->load();
    } catch (...) {
        // Nothing may leave the thread: the error waits in the job for take_result.
        error = std::current_exception();
    }
    {
        // done changes under the lock, so a thread that tests it under the same lock cannot miss
        // the change just before it goes to sleep. The error is stored first, because a reader
        // that sees done may read it.
        Lock lock = loader->lock();
        job->error = error;
        job->done.store(true, std::memory_order_release);
    }
    loader->m_job_done.notify_all();
}

// A job that never started is not waited for, since nothing would ever set its done. A job loaded
// on a calling thread has no thread to join and returns early.
void ScreenDataLoader::wait_and_join(Lock& lock, const Job& job) {
    // The job may be asking the loop's thread a question meanwhile.
    if (job->started)
        os::wait_serving_message_boxes(lock, m_job_done,
                                       [&] { return job->done.load(std::memory_order_acquire); });
    // Moved out under the lock, so a second caller finds the job's thread no longer joinable and
    // does not join it again.
    std::thread thread = std::move(job->thread);
    if (!thread.joinable())
        return;
    lock.unlock();
    thread.join();
    lock.lock();
}

int ScreenDataLoader::add_job(const boost::shared_ptr<ScreenDataBasic>& data, bool background) {
    Lock l = lock();
    const bool now = !background && data;
    const int id = insert_job(l, data, now);
    if (now)
        load_claimed(l, m_jobs.at(id));
    return id;
}

// The scan stops at a job in progress, also one being loaded on a calling thread. Finished jobs
// stay in the table until taken and hold nothing up. With 3 done, 4 running and 5 waiting, nothing
// starts; once 4 is done, the next step starts 5.
void ScreenDataLoader::step() {
    Lock l = lock();
    Job next;
    for (const auto& [id, job] : m_jobs) {
        (void)id;
        const bool done = job->done.load(std::memory_order_acquire);
        if (job->started && !done)
            return;
        if (!next && !job->started && !done)
            next = job;
    }
    if (!next)
        return;
    next->started = true;
    try {
        next->thread = std::thread(&ScreenDataLoader::run_worker, this, next);
    } catch (...) {
        // No thread came up, so the job goes back to waiting and a later step can try again.
        next->started = false;
        throw;
    }
}

int ScreenDataLoader::state(const Lock&, int id) const {
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end())
        return state_none;
    return it->second->done.load(std::memory_order_acquire) ? state_done : state_loading;
}

int ScreenDataLoader::state(int id) const {
    Lock l = lock();
    return state(l, id);
}

boost::shared_ptr<ScreenDataBasic> ScreenDataLoader::take_result(Lock& lock, int id) {
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end())
        return {};
    // This copy keeps the job alive while the lock is released, even if another thread drops it
    // from the table.
    const Job job = it->second;
    // A waiting job is claimed and loaded here rather than left until step reaches it.
    if (!job->started) {
        job->started = true;
        try {
            load_claimed(lock, job);
        } catch (...) {
            m_jobs.erase(id);
            throw;
        }
    }
    wait_and_join(lock, job);
    // Erased by id: the table may have changed while the lock was released, so the iterator is not
    // used again. An id already gone is no error.
    m_jobs.erase(id);
    if (job->error)
        std::rethrow_exception(job->error);
    return job->data;
}

boost::shared_ptr<ScreenDataBasic> ScreenDataLoader::take_result(int id) {
    Lock l = lock();
    return take_result(l, id);
}

void ScreenDataLoader::remove_job(Lock& lock, int id) {
    const auto it = m_jobs.find(id);
    if (it == m_jobs.end())
        return;
    const Job job = it->second;
    // Erased before the wait, so other threads no longer find the id and step cannot start a
    // waiting job that is being dropped.
    m_jobs.erase(it);
    wait_and_join(lock, job);
}

void ScreenDataLoader::remove_job(int id) {
    Lock l = lock();
    remove_job(l, id);
}

void ScreenDataLoader::stop_all() {
    Lock l = lock();
    // A running job may still queue another one while it is waited for.
    while (!m_jobs.empty()) {
        std::map<int, Job> jobs;
        // Swapping leaves m_jobs empty and valid for workers that add jobs during the waits; the
        // outer loop then handles those in another round. Jobs still waiting are dropped unloaded.
        jobs.swap(m_jobs);
        for (const auto& [id, job] : jobs) {
            (void)id;
            wait_and_join(l, job);
        }
    }
}

void ScreenDataLoader::draw_debug(Sexy::Graphics* g, Sexy::Font* font) const {
    struct Line {
        std::string text;
        bool done;
    };
    std::vector<Line> lines;
    {
        // The texts are gathered under the lock and drawn after it is released, so drawing does
        // not hold up a worker.
        Lock l = lock();
        for (const auto& [id, job] : m_jobs) {
            (void)id;
            const bool done = job->done.load(std::memory_order_acquire);
            // The description reads only what the data was made with, never what load fills.
            lines.push_back({(job->data ? job->data->describe() : std::string("screen")) + " is " +
                                 (done ? "loaded" : "loading"),
                             done});
        }
    }
    int y = 100;
    for (const Line& line : lines) {
        g->SetFont(font);
        g->SetColor(line.done ? Sexy::Color(0, 255, 0) : Sexy::Color(255, 0, 0));
        g->DrawString(os::cp1251_to_wide(line.text), 700, y);
        y += 20;
    }
}

void ScreenDataLoader::set_screen_factory(int kind, ScreenFactory factory) {
    Lock l = lock();
    m_factories[kind] = std::move(factory);
}

boost::shared_ptr<popcap::BasicScreen>
ScreenDataLoader::make_screen(const boost::shared_ptr<ScreenDataBasic>& data) const {
    if (!data)
        return {};
    ScreenFactory factory;
    {
        Lock l = lock();
        const auto it = m_factories.find(data->kind());
        if (it == m_factories.end())
            return {};
        // Copied so that the builder runs without the lock. The mutex is not recursive, and a
        // builder that called back into the loader would otherwise block itself.
        factory = it->second;
    }
    return factory ? factory(data) : boost::shared_ptr<popcap::BasicScreen>();
}

void ScreenDataLoader::set_next_job_id_for_tests(int id) {
    Lock l = lock();
    m_next_job_id = id;
}

} // namespace tarvo::game::gui
