#pragma once
// Requests from outside the program to end it: the signals a desktop session, a terminal or a
// service manager sends, and the loss of the display connection. None of them may end the
// process on the spot: the main loop takes the request and closes as the player's close does,
// so what the player earned is saved.

namespace tarvo::os {

enum class StopCause : int {
    none = 0,
    interrupt_signal, // SIGINT
    terminate_signal, // SIGTERM
    hangup_signal,    // SIGHUP
    display_lost,
};

// From now on SIGINT, SIGTERM and SIGHUP become stop requests, unless the process was started
// with them ignored. A second signal of a kind takes its default action, so a close that hangs
// can still be ended. Later calls do nothing.
void handle_stop_signals();

// Safe inside a signal handler. The first cause stays until it is taken.
void request_stop(StopCause cause) noexcept;
// The pending request, taken away; StopCause::none when there is none.
StopCause take_stop_request() noexcept;
// "SIGTERM received", ..., "the connection to the display was lost".
const char* stop_cause_text(StopCause cause);

// The display connection is gone for good: nothing may wait on it any more, and what was made
// on it is left to the end of the process instead of being freed through it.
void set_display_lost() noexcept;
bool display_lost() noexcept;

} // namespace tarvo::os
