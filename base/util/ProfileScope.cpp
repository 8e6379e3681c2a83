/*
 * Files profiling scopes in a tree for each thread. open() takes a measure from the root's free
 * list or adds one, and enter() makes it the innermost scope, finds or creates its node and starts
 * its clock; close() books the time, makes the enclosing scope innermost again and frees the
 * measure. Scopes must therefore close in reverse order, on the thread that opened them. The mutex
 * guards the list of roots, not the trees, and the calibration values are atomic because threads
 * share them.
 */
#include "base/util/ProfileScope.h"

#include <atomic>
#include <list>
#include <mutex>

namespace tarvo {

const char profile_calibration_label[] = "one_profile_time_measure";

namespace {

constexpr int calibration_scopes = 100;

// Never destroyed: static objects may open scopes in their destructors.
std::mutex& profile_lock() {
    static auto* lock = new std::mutex;
    return *lock;
}

// Every thread that ever profiled keeps its root here until the process ends.
std::list<ProfileRoot>& profile_roots() {
    static auto* roots = new std::list<ProfileRoot>;
    return *roots;
}

thread_local ProfileRoot* t_root = nullptr;

std::atomic<bool> g_calibrated{false};
std::atomic<Ticks> g_overhead{0};

} // namespace

const ProfileNode* ProfileNode::child(const char* label) const {
    const auto it = m_children.find(label);
    return it == m_children.end() ? nullptr : it->second.get();
}

ProfileRoot& profile_root() {
    if (!t_root) {
        std::lock_guard<std::mutex> lock(profile_lock());
        // List elements keep their addresses, so this pointer stays valid while other threads add
        // roots.
        t_root = &profile_roots().emplace_back();
    }
    return *t_root;
}

Ticks profile_overhead_estimate() {
    return g_overhead.load();
}

void reset_profiler_for_tests() {
    ProfileRoot& root = profile_root();
    root.m_innermost = nullptr;
    // An open scope would be left pointing at a node destroyed here.
    root.m_node = ProfileNode();
    g_calibrated = false;
    g_overhead = 0;
}

namespace {

void enter(ProfileMeasure& m, bool mark, bool global) {
    if (m.m_started)
        return;
    Timer bookkeeping;
    bookkeeping.start();
    ProfileRoot& root = *m.m_root;
    m.m_enclosing = root.m_innermost;
    root.m_innermost = &m;
    ProfileNode& parent = !m.m_enclosing || global ? root.m_node : *m.m_enclosing->m_node;
    std::unique_ptr<ProfileNode>& node = parent.m_children[m.m_label];
    if (!node)
        node = std::make_unique<ProfileNode>();
    m.m_node = node.get();
    m.m_node->m_open_scope = &m;

    // The first scope of the process measures what a scope costs, so that later scopes can be
    // charged with it instead of counting it as their own time.
    if (!g_calibrated.exchange(true)) {
        // The flag is already set, so the calibration scopes pass through enter() without
        // calibrating again, which would recurse without end.
        g_overhead = 0;
        Timer timer;
        timer.start();
        for (int i = 0; i < calibration_scopes; ++i)
            ProfileScope measure(profile_calibration_label);
        const Ticks elapsed = timer.elapsed_ticks();
        // The calibration scopes became children of this node because m was made innermost before
        // they opened.
        const ProfileNode* measured = m.m_node->child(profile_calibration_label);
        const Ticks charged = measured ? measured->m_overhead : 0;
        // With 50000 ticks elapsed and 30000 already charged, each scope costs 200 more; the
        // comparison keeps the unsigned difference from wrapping.
        g_overhead = (elapsed > charged ? elapsed - charged : 0) / calibration_scopes;
    }

    if (mark && !m.m_node->m_marked) {
        m.m_node->m_marked = true;
        for (ProfileMeasure* s = m.m_enclosing; s && !s->m_node->m_has_marked_descendant;
             s = s->m_enclosing)
            s->m_node->m_has_marked_descendant = true;
    }

    ++m.m_node->m_entries;
    m.m_started = true;
    m.m_node->m_overhead += bookkeeping.elapsed_ticks() + g_overhead.load();
    // Restarted last, so that the node lookup and any calibration count as overhead and not as the
    // scope's own time.
    m.m_timer.restart();
}

} // namespace

ProfileMeasure* ProfileScope::open(const char* label, bool mark, bool global) {
    ProfileRoot& root = profile_root();
    ProfileMeasure* m;
    if (root.m_free_measures.empty()) {
        m = &root.m_measures.emplace_back();
    } else {
        m = root.m_free_measures.back();
        root.m_free_measures.pop_back();
        *m = ProfileMeasure();
    }
    m->m_timer.start();
    m->m_label = label;
    m->m_root = &root;
    enter(*m, mark, global);
    return m;
}

void ProfileScope::close(ProfileMeasure* m) {
    Timer bookkeeping;
    bookkeeping.start();
    m->m_node->m_total += m->m_timer.elapsed_ticks();
    m->m_node->m_open_scope = nullptr;
    m->m_root->m_innermost = m->m_enclosing;
    m->m_started = false;
    m->m_node->m_overhead += bookkeeping.elapsed_ticks();
    // From here the next open() on this thread may reuse the measure.
    m->m_root->m_free_measures.push_back(m);
}

} // namespace tarvo
