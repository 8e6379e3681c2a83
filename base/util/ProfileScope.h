#pragma once
// Scoped profiling measures. Each thread collects its own tree: a scope's node is the child of
// the enclosing scope's node (or of the thread's root) keyed by the label's address, so two
// literals with the same text at different places are different nodes. Nothing reads the trees
// back in the game; they are there for a debugger and for tests.
//
// Scopes measure only while somebody reads the profile (os::ProfileReader: the frame-rate
// overlay while it is shown, a test). A scope opened while nobody reads reads no clock and
// files nothing, so the game's frame pays one load and one test per scope; its inner scopes
// opened once reading has begun are filed under the nearest measured scope.
//
// A build may take the scopes out (TARVO_PROFILING=0 for its sources): each is then an empty
// object of its own namespace, so that sources built either way link into one program.
#ifndef TARVO_PROFILING
#define TARVO_PROFILING 1
#endif

#if !TARVO_PROFILING

namespace tarvo {
inline namespace unprofiled {

class ProfileScope {
public:
    explicit ProfileScope(const char*, bool = false, bool = false) {}
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;
    void stop() {}
};

} // namespace unprofiled
} // namespace tarvo

#else

#include "base/util/Timer.h"
#include "platform/os/Profiling.h"

#include <cstdint>
#include <map>
#include <memory>

namespace tarvo {

class ProfileScope;

struct ProfileNode {
    std::map<const char*, std::unique_ptr<ProfileNode>> m_children;
    Ticks m_total = 0;    // time inside the scope, without the profiler's own work
    Ticks m_overhead = 0; // the profiler's own work charged to this node
    std::uint32_t m_entries = 0;
    bool m_marked = false;
    bool m_has_marked_descendant = false;
    ProfileScope* m_open_scope = nullptr;

    // The child for a label, or null.
    const ProfileNode* child(const char* label) const;
};

struct ProfileRoot {
    ProfileScope* m_innermost = nullptr;
    ProfileNode m_node;
};

class ProfileScope {
public:
    // mark: marks the node and lets its ancestors know; global: files the node directly under
    // the thread's root instead of under the enclosing scope.
    // Nobody reading, only the started flag is set: the other fields wait for the scope to open.
    explicit ProfileScope(const char* label, bool mark = false, bool global = false) {
        m_started = false;
        if (os::profile_being_read())
            open(label, mark, global);
    }
    ~ProfileScope() { stop(); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    void stop() {
        if (m_started)
            close();
    }

private:
    void open(const char* label, bool mark, bool global);
    void enter(bool mark, bool global);
    void close();

    ProfileNode* m_node;
    ProfileScope* m_enclosing;
    Timer m_timer;
    const char* m_label;
    bool m_started;
    ProfileRoot* m_root;
};

// The label of the calibration scopes opened by the first scope of the process.
extern const char profile_calibration_label[];

// The calling thread's root record (made when missing).
ProfileRoot& profile_root();
// The per-scope overhead estimate in ticks (0 until calibrated).
Ticks profile_overhead_estimate();
// Empties the calling thread's tree and forgets the calibration (tests only; no scope of the
// thread may be open).
void reset_profiler_for_tests();

} // namespace tarvo

#endif
