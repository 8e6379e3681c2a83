/*
 * Carries out thread priorities, processor pinning and a cap on llvmpipe's threads with Linux
 * calls. A priority is made of two settings, the scheduling class and the nice value, while
 * pinning replaces the calling thread's whole processor mask. The priority and pinning functions
 * record the error before they answer false. The cap works through LP_NUM_THREADS, and a flag lets
 * the log note tell the game's own value from one that was there before.
 */
#include "platform/os/Thread.h"

#include "platform/os/Error.h"

#include <cerrno>
#include <cstdlib>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tarvo::os {

namespace {

// Nice values standing in for the Windows thread priorities.
int nice_value(ThreadPriority priority) {
    switch (priority) {
    case ThreadPriority::idle:
        return 19;
    case ThreadPriority::lowest:
        return 10;
    case ThreadPriority::below_normal:
        return 5;
    case ThreadPriority::normal:
        return 0;
    case ThreadPriority::above_normal:
        return -5;
    case ThreadPriority::highest:
        return -10;
    case ThreadPriority::time_critical:
        return -20;
    }
    return 0;
}

bool set_policy(int policy) {
    sched_param param{};
    param.sched_priority = 0;
    const int r = ::pthread_setschedparam(::pthread_self(), policy, &param);
    if (r != 0) {
        // pthread functions return the error number instead of setting errno, so the result itself
        // is recorded.
        set_last_error(static_cast<std::uint32_t>(r));
        return false;
    }
    return true;
}

} // namespace

bool set_current_thread_priority(ThreadPriority priority) {
    // On Linux a nice value set for a thread id applies to that thread alone.
    const auto tid = static_cast<id_t>(::gettid());
    int policy = SCHED_OTHER;
    sched_param param{};
    if (::pthread_getschedparam(::pthread_self(), &policy, &param) != 0)
        policy = SCHED_OTHER;
    if (priority == ThreadPriority::idle) {
        // The idle class runs only when nothing else wants the processor; the lowest nice value
        // is the fallback where the class is refused.
        if (policy == SCHED_IDLE || set_policy(SCHED_IDLE))
            return true;
        return ::setpriority(PRIO_PROCESS, tid, nice_value(priority)) == 0 ||
               (set_last_error_from_errno(), false);
    }
    const int previous = ::getpriority(PRIO_PROCESS, tid);
    if (::setpriority(PRIO_PROCESS, tid, nice_value(priority)) != 0) {
        set_last_error_from_errno();
        return false;
    }
    // A nice value carries no weight inside the idle class, so the thread must leave that class
    // too. If this is refused, the old nice value is asked back before answering false.
    if (policy == SCHED_IDLE && !set_policy(SCHED_OTHER)) {
        ::setpriority(PRIO_PROCESS, tid, previous);
        return false;
    }
    return true;
}

bool pin_current_thread(int processor) {
    if (processor < 0 || processor >= CPU_SETSIZE) {
        set_last_error(EINVAL);
        return false;
    }
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    if (::sched_setaffinity(0, sizeof set, &set) != 0) {
        set_last_error_from_errno();
        return false;
    }
    return true;
}

bool unpin_current_thread() {
    // Every processor: the kernel keeps only those the process may use.
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int i = 0; i < CPU_SETSIZE; ++i)
        CPU_SET(i, &set);
    if (::sched_setaffinity(0, sizeof set, &set) != 0) {
        set_last_error_from_errno();
        return false;
    }
    return true;
}

ProcessorPinningLift::ProcessorPinningLift() {
    CPU_ZERO(&m_previous);
    // The old mask is read before unpinning overwrites it, and m_lifted is true only when both
    // steps worked, so the destructor never applies a mask that was not read.
    m_lifted =
        ::sched_getaffinity(0, sizeof m_previous, &m_previous) == 0 && unpin_current_thread();
}

ProcessorPinningLift::~ProcessorPinningLift() {
    if (m_lifted)
        ::sched_setaffinity(0, sizeof m_previous, &m_previous);
}

namespace {

bool g_software_gl_capped = false;

} // namespace

void cap_software_gl_threads() {
    // With 16 processors the variable becomes 4; with 4 or fewer, or with a count already in the
    // environment, nothing is set and the flag stays false.
    if (std::getenv("LP_NUM_THREADS") || ::sysconf(_SC_NPROCESSORS_ONLN) <= software_gl_thread_cap)
        return;
    g_software_gl_capped =
        ::setenv("LP_NUM_THREADS", std::to_string(software_gl_thread_cap).c_str(), 0) == 0;
}

std::string software_gl_threads_note() {
    const char* count = std::getenv("LP_NUM_THREADS");
    if (!count)
        return "one per processor";
    // The flag alone does not settle it: the text must still be the cap, or the value was changed
    // since.
    const bool ours = g_software_gl_capped && std::to_string(software_gl_thread_cap) == count;
    return std::string(count) +
           (ours ? " (the game's cap; LP_NUM_THREADS chooses)" : " (LP_NUM_THREADS)");
}

} // namespace tarvo::os
