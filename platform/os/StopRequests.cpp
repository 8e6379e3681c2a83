/*
 * Holds one pending stop cause and one mark for a lost display, both in lock-free atomics that a
 * signal handler may write. A handler stores its cause through request_stop, and whoever calls
 * take_stop_request later gets it and empties the slot in the same step. The display mark is
 * separate: once set it stays set.
 */
#include "platform/os/StopRequests.h"

#include <atomic>
#include <mutex>

#include <signal.h>

namespace tarvo::os {

namespace {

std::atomic<int> g_pending{static_cast<int>(StopCause::none)};
std::atomic<bool> g_display_lost{false};
// A handler may interrupt the very thread that holds a lock and would then wait on it for ever, so
// the build stops where these atomics would need one.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "written from signal handlers");

StopCause cause_of(int signal_number) {
    switch (signal_number) {
    case SIGINT:
        return StopCause::interrupt_signal;
    case SIGTERM:
        return StopCause::terminate_signal;
    default:
        return StopCause::hangup_signal;
    }
}

extern "C" void on_stop_signal(int signal_number) {
    request_stop(cause_of(signal_number));
}

} // namespace

void handle_stop_signals() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action = {};
        action.sa_handler = on_stop_signal;
        sigemptyset(&action.sa_mask);
        // The handler runs once: the next signal of its kind ends the process as usual.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
            // A signal the starting process ignores (nohup) stays ignored.
            struct sigaction inherited = {};
            if (sigaction(signal_number, nullptr, &inherited) == 0 &&
                inherited.sa_handler == SIG_IGN)
                continue;
            sigaction(signal_number, &action, nullptr);
        }
    });
}

void request_stop(StopCause cause) noexcept {
    int none = static_cast<int>(StopCause::none);
    // The exchange succeeds only while the slot holds none: with SIGTERM pending, a later SIGINT
    // leaves terminate_signal in place.
    g_pending.compare_exchange_strong(none, static_cast<int>(cause));
}

StopCause take_stop_request() noexcept {
    // Reading and emptying are one step, so a signal that arrives between them cannot be lost.
    return static_cast<StopCause>(g_pending.exchange(static_cast<int>(StopCause::none)));
}

const char* stop_cause_text(StopCause cause) {
    switch (cause) {
    case StopCause::interrupt_signal:
        return "SIGINT received";
    case StopCause::terminate_signal:
        return "SIGTERM received";
    case StopCause::hangup_signal:
        return "SIGHUP received";
    case StopCause::display_lost:
        return "the connection to the display was lost";
    case StopCause::none:
        break;
    }
    return "none";
}

void set_display_lost() noexcept {
    g_display_lost = true;
}

bool display_lost() noexcept {
    return g_display_lost;
}

} // namespace tarvo::os
