/*
 * Keeps one process-wide quit request, a flag with an exit code, that threads post, look at and
 * take under one mutex. Posts do not queue up: two posts before a take yield one quit, with the
 * later code.
 */
#include "platform/os/Messages.h"

#include <mutex>

namespace tarvo::os {

namespace {

struct QuitState {
    std::mutex mutex;
    bool pending = false;
    int exit_code = 0;
};

QuitState& quit_state() {
    static QuitState state;
    return state;
}

} // namespace

void post_quit_message(int exit_code) {
    QuitState& s = quit_state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.pending = true;
    s.exit_code = exit_code;
}

bool take_pending_quit_message(int* exit_code) {
    QuitState& s = quit_state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.pending)
        return false;
    // Cleared under the same lock as the test, so one post is taken once.
    s.pending = false;
    if (exit_code)
        *exit_code = s.exit_code;
    return true;
}

bool quit_message_pending() {
    QuitState& s = quit_state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.pending;
}

} // namespace tarvo::os
