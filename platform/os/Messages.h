#pragma once
// The quit message of the application's message queue (PostQuitMessage and the WM_QUIT
// that PeekMessage removes). Error reports take a pending quit away while their box is open
// and post it again afterwards; the application loop consumes it.

namespace tarvo::os {

// Marks a quit as pending with its exit code; a later post replaces the code.
void post_quit_message(int exit_code);
// Removes a pending quit and gives its code; false (code untouched) when none is pending.
bool take_pending_quit_message(int* exit_code);
bool quit_message_pending();

} // namespace tarvo::os
