#pragma once
// Thread priorities and processor pinning. Linux honours them on a best-effort basis: a
// request the system refuses (raising priority needs privileges) answers false and changes
// nothing else.
#include <sched.h>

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

// Lets the calling thread run on every processor while it lives and gives it its previous
// processors back at the end. Threads started meanwhile, such as a graphics driver's workers,
// keep every processor, and a driver that counts the processors it may use sees them all.
class ProcessorPinningLift {
public:
    ProcessorPinningLift();
    ~ProcessorPinningLift();
    ProcessorPinningLift(const ProcessorPinningLift&) = delete;
    ProcessorPinningLift& operator=(const ProcessorPinningLift&) = delete;

private:
    cpu_set_t m_previous;
    bool m_lifted = false;
};

} // namespace tarvo::os
