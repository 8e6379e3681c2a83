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

PlatformProfileScope::PlatformProfileScope(const char* label) {
    void* (*open)(const char*) = g_open;
    void (*close)(void*) = g_close;
    if (open && close) {
        m_scope = open(label);
        m_close = close;
    }
}

PlatformProfileScope::~PlatformProfileScope() {
    if (m_close)
        m_close(m_scope);
}

} // namespace tarvo::os
