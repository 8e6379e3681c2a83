#include "platform/os/BackgroundWork.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <pthread.h>
#include <system_error>
#include <thread>
#include <utility>

namespace tarvo::os {
namespace {

struct Job {
    std::function<bool()> job;
    std::function<void(bool)> done;
};

struct Answer {
    std::function<void(bool)> done;
    bool answer = false;
};

struct State {
    std::mutex mutex;
    std::condition_variable wake; // the worker: a job came, or stop
    std::condition_variable idle; // the waiters: a job ended
    std::deque<Job> queue;
    std::deque<Answer> answers;
    bool running = false;
    bool stopping = false;
    std::thread* thread = nullptr;
    std::thread::id worker;
};

// Replaced in a forked child, whose copy holds the parent's thread and lock states.
State* g_state = nullptr;
std::once_flag g_once;

bool answer_of(const std::function<bool()>& job) {
    try {
        return job && job();
    } catch (...) {
        return false;
    }
}

void work(State& s) {
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stopping || !s.queue.empty(); });
        if (s.queue.empty())
            return;
        Job job = std::move(s.queue.front());
        s.queue.pop_front();
        s.running = true;
        lock.unlock();
        const bool answer = answer_of(job.job);
        job.job = nullptr;
        lock.lock();
        s.running = false;
        s.answers.push_back({std::move(job.done), answer});
        s.idle.notify_all();
    }
}

void stop(State& s) {
    std::thread* thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (std::this_thread::get_id() == s.worker)
            return;
        thread = std::exchange(s.thread, nullptr);
        s.stopping = thread != nullptr;
    }
    if (!thread)
        return;
    s.wake.notify_all();
    thread->join();
    delete thread;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.stopping = false;
    s.worker = std::thread::id();
}

// Joins the worker when the program ends without stopping it; the answers not asked for go.
struct JoinAtExit {
    ~JoinAtExit() {
        if (g_state)
            stop(*g_state);
    }
};

State& state() {
    std::call_once(g_once, [] {
        g_state = new State;
        // Made after the statics a job uses (the log), so it goes before them.
        static JoinAtExit join_at_exit;
        ::pthread_atfork([] { g_state->mutex.lock(); }, [] { g_state->mutex.unlock(); },
                         [] {
                             // Only the forking thread lives on: the child's own worker starts
                             // with its first job; the parent's jobs stay the parent's.
                             g_state->mutex.unlock();
                             g_state = new State;
                         });
    });
    return *g_state;
}

} // namespace

void run_in_background(std::function<bool()> job, std::function<void(bool answer)> done) {
    State& s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.thread) {
            try {
                s.thread = new std::thread([&s] { work(s); });
                s.worker = s.thread->get_id();
            } catch (const std::system_error&) {
                s.thread = nullptr;
            }
        }
        if (s.thread) {
            s.queue.push_back({std::move(job), std::move(done)});
            s.wake.notify_one();
            return;
        }
    }
    // No thread to be had: the job runs here, its answer told as any other's.
    const bool answer = answer_of(job);
    std::lock_guard<std::mutex> lock(s.mutex);
    s.answers.push_back({std::move(done), answer});
}

void finish_background_work() {
    if (!g_state)
        return;
    State& s = state();
    // One at a time: a done may itself finish or wait, and the order holds all the same.
    for (;;) {
        Answer next;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            if (s.answers.empty() || std::this_thread::get_id() == s.worker)
                return;
            next = std::move(s.answers.front());
            s.answers.pop_front();
        }
        if (next.done)
            next.done(next.answer);
    }
}

void wait_for_background_work() {
    if (!g_state)
        return;
    State& s = state();
    {
        std::unique_lock<std::mutex> lock(s.mutex);
        if (std::this_thread::get_id() == s.worker)
            return;
        s.idle.wait(lock, [&s] { return s.queue.empty() && !s.running; });
    }
    finish_background_work();
}

bool background_work_pending() {
    if (!g_state)
        return false;
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.running || !s.queue.empty();
}

void stop_background_work() {
    if (!g_state)
        return;
    wait_for_background_work();
    stop(state());
    finish_background_work();
}

} // namespace tarvo::os
