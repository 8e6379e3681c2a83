#pragma once
// Profiling scopes for platform code. The profiler lives above the platform layer: it plugs
// itself in here, and until it does a scope costs one test of a pointer.
//
// The profile is measured only while somebody reads it (the frame-rate overlay, a test): until
// then a scope, here or in the profiler, costs one load of the readers' count, reads no clock
// and files nothing.
#include <atomic>

namespace tarvo::os {

namespace detail {
inline std::atomic<int> profile_readers{0};
} // namespace detail

inline bool profile_being_read() {
    return detail::profile_readers.load(std::memory_order_relaxed) != 0;
}

// Held while its owner reads the profile; readers may overlap.
class ProfileReader {
public:
    ProfileReader() { detail::profile_readers.fetch_add(1, std::memory_order_relaxed); }
    ~ProfileReader() { detail::profile_readers.fetch_sub(1, std::memory_order_relaxed); }
    ProfileReader(const ProfileReader&) = delete;
    ProfileReader& operator=(const ProfileReader&) = delete;
};

struct ProfilingHooks {
    // Opens a scope labelled with a string literal; answers what close is given back.
    void* (*open)(const char* label) = nullptr;
    void (*close)(void* scope) = nullptr;
};
void set_profiling_hooks(const ProfilingHooks& hooks);

class PlatformProfileScope {
public:
    explicit PlatformProfileScope(const char* label) {
        if (profile_being_read())
            open(label);
    }
    ~PlatformProfileScope() {
        if (m_close)
            m_close(m_scope);
    }
    PlatformProfileScope(const PlatformProfileScope&) = delete;
    PlatformProfileScope& operator=(const PlatformProfileScope&) = delete;

private:
    void open(const char* label);

    void (*m_close)(void*) = nullptr;
    void* m_scope = nullptr;
};

} // namespace tarvo::os
