#include "platform/os/Profiling.h"

#include <atomic>

namespace tarvo::os {

namespace {

// Set once at start-up, before other threads run; read by every thread.
std::atomic<void* (*)(const char*)> g_open{nullptr};
std::atomic<void (*)(void*)> g_close{nullptr};

} // namespace

void set_profiling_hooks(const ProfilingHooks& hooks) {
    g_close = hooks.close;
    g_open = hooks.open;
}

void PlatformProfileScope::open(const char* label) {
    void* (*open_hook)(const char*) = g_open;
    void (*close_hook)(void*) = g_close;
    if (open_hook && close_hook) {
        m_scope = open_hook(label);
        m_close = close_hook;
    }
}

} // namespace tarvo::os
