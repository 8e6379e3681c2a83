#pragma once
// Thread priorities and processor pinning. Linux honours them on a best-effort basis: a
// request the system refuses (raising priority needs privileges) answers false and changes
// nothing else.
namespace tarvo::os {

enum class ThreadPriority {
    idle,
    lowest,
    below_normal,
    normal,
    above_normal,
    highest,
    time_critical
};

bool set_current_thread_priority(ThreadPriority priority);
// Pins the calling thread to one processor; false when the system refuses.
bool pin_current_thread(int processor);
// Lets the calling thread run on every processor again.
bool unpin_current_thread();

} // namespace tarvo::os
