#pragma once
// Profiling scopes for platform code. The profiler lives above the platform layer: it plugs
// itself in here, and until it does a scope costs one test of a pointer.
namespace tarvo::os {

struct ProfilingHooks {
    // Opens a scope labelled with a string literal; answers what close is given back.
    void* (*open)(const char* label) = nullptr;
    void (*close)(void* scope) = nullptr;
};
void set_profiling_hooks(const ProfilingHooks& hooks);

class PlatformProfileScope {
public:
    explicit PlatformProfileScope(const char* label);
    ~PlatformProfileScope();
    PlatformProfileScope(const PlatformProfileScope&) = delete;
    PlatformProfileScope& operator=(const PlatformProfileScope&) = delete;

private:
    void (*m_close)(void*) = nullptr;
    void* m_scope = nullptr;
};

} // namespace tarvo::os
