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
#include <deque>
#include <map>
#include <memory>
#include <vector>

namespace tarvo {

struct ProfileMeasure;
struct ProfileRoot;

struct ProfileNode {
    std::map<const char*, std::unique_ptr<ProfileNode>> m_children;
    Ticks m_total = 0;    // time inside the scope, without the profiler's own work
    Ticks m_overhead = 0; // the profiler's own work charged to this node
    std::uint32_t m_entries = 0;
    bool m_marked = false;
    bool m_has_marked_descendant = false;
    ProfileMeasure* m_open_scope = nullptr;

    // The child for a label, or null.
    const ProfileNode* child(const char* label) const;
};

// What an open scope measures with.
struct ProfileMeasure {
    ProfileNode* m_node = nullptr;
    ProfileMeasure* m_enclosing = nullptr; // the innermost open scope when this one opened
    Timer m_timer;
    const char* m_label = nullptr;
    bool m_started = false;
    ProfileRoot* m_root = nullptr;
};

struct ProfileRoot {
    ProfileMeasure* m_innermost = nullptr;
    ProfileNode m_node;
    // The thread's measures, as many as its deepest nesting, kept for its next scopes (a deque:
    // their addresses stay).
    std::deque<ProfileMeasure> m_measures;
    std::vector<ProfileMeasure*> m_free_measures;
};

class ProfileScope {
public:
    // mark: marks the node and lets its ancestors know; global: files the node directly under
    // the thread's root instead of under the enclosing scope.
    //
    // The scope holds only its measure, null while nobody reads the profile: the pointer never
    // leaves the function the scope is in, so the compiler keeps it in a register and an
    // unread scope costs the test of the readers' count and of the pointer.
    [[gnu::always_inline]] explicit ProfileScope(const char* label, bool mark = false,
                                                 bool global = false)
        : m_measure(os::profile_being_read() ? open(label, mark, global) : nullptr) {}
    [[gnu::always_inline]] ~ProfileScope() { stop(); }
    ProfileScope(const ProfileScope&) = delete;
    ProfileScope& operator=(const ProfileScope&) = delete;

    [[gnu::always_inline]] void stop() {
        if (m_measure) {
            close(m_measure);
            m_measure = nullptr;
        }
    }

private:
    [[gnu::cold]] static ProfileMeasure* open(const char* label, bool mark, bool global);
    [[gnu::cold]] static void close(ProfileMeasure* measure);

    ProfileMeasure* m_measure;
};

// The label of the calibration scopes opened by the first scope of the process that measures.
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
