#pragma once
// Thread priorities and processor pinning. Linux honours them on a best-effort basis: a
// request the system refuses (raising priority needs privileges) answers false and changes
// nothing else.
#include <sched.h>

#include <string>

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

// Mesa's software OpenGL renderer (llvmpipe) starts a rendering thread per processor and wakes
// every one of them for each batch it draws, however small: a frame changed in a corner costs
// more in waking threads than in drawing, while a whole frame draws no faster with more than a
// few of them. Asks it for software_gl_thread_cap threads unless the environment names a count
// (LP_NUM_THREADS) or there are no more processors than that; other drivers read nothing of it.
// Takes effect when the driver loads, so it comes before the first OpenGL window.
constexpr int software_gl_thread_cap = 4;
void cap_software_gl_threads();
// The rendering threads asked of llvmpipe and by whom, for the log.
std::string software_gl_threads_note();

} // namespace tarvo::os
