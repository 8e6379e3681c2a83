/*
 * Checks the tick source, the timer, the conversion of ticks to seconds and the scope profiler.
 * Most tests swap the tick source for a variable they advance themselves, so elapsed times are
 * exact numbers and do not depend on the machine. Scopes file their time in a tree of nodes per
 * thread, and only while a profile reader exists. The first measured scope also calibrates and
 * gets an extra child node, which is why many profiler tests open a throwaway scope before the
 * ones they check.
 */
#include "base/util/ProcessorInfo.h"
#include "base/util/ProfileScope.h"
#include "base/util/Timer.h"
#include "platform/os/Clock.h"
#include "platform/os/Profiling.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace tarvo {
namespace {

// A clock that moves only when the test moves it, and counts how often it is read.
Ticks g_now = 1000;
int g_reads = 0;
Ticks fake_clock() {
    ++g_reads;
    return g_now;
}

class FakeClock : public ::testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        set_tick_source_for_tests(fake_clock);
        // Resetting makes the next measured scope calibrate again, so a test does not depend on
        // which tests ran before it.
        reset_profiler_for_tests();
    }
    void TearDown() override {
        reset_profiler_for_tests();
        set_tick_source_for_tests(nullptr);
    }
};

// Without the fixture this test runs on the real tick source. Two reads in a row may be equal,
// hence LE and not LT.
TEST(TickSource, IsTheMonotonicClock) {
    EXPECT_FALSE(processor_info().m_has_time_stamp_counter);
    EXPECT_EQ(timer_frequency(), os::performance_frequency());
    const Ticks a = now_ticks();
    const Ticks b = now_ticks();
    EXPECT_LE(a, b);
}

using TimerTest = FakeClock;

TEST_F(TimerTest, StartStopRestart) {
    Timer timer;
    // A negative offset puts the start in the past: 1000 - 100 = 900, so 100 ticks have passed at
    // once and 150 after the next step. Stopping freezes ticks() at 150, while elapsed_ticks()
    // runs on to 2050 - 900 = 1150.
    timer.start(-100);
    EXPECT_EQ(timer.elapsed_ticks(), 100u);
    g_now += 50;
    EXPECT_EQ(timer.ticks(), 150u);

    timer.stop();
    g_now += 1000;
    EXPECT_TRUE(timer.stopped());
    EXPECT_EQ(timer.ticks(), 150u);
    EXPECT_EQ(timer.elapsed_ticks(), 1150u);

    // Restart keeps the stopped flag and zeroes the frozen value.
    timer.restart();
    EXPECT_TRUE(timer.stopped());
    EXPECT_EQ(timer.ticks(), 0u);
    timer.start();
    g_now += 7;
    EXPECT_FALSE(timer.stopped());
    EXPECT_EQ(timer.ticks(), 7u);
}

TEST_F(TimerTest, StoppedTimerKeepsItsSeconds) {
    Timer timer;
    timer.start();
    // Evaluated from the left, as 3 / 2 alone would be 1 in integers.
    g_now += timer_frequency() * 3 / 2;
    timer.stop();
    const float seconds = elapsed_seconds(timer);
    EXPECT_FLOAT_EQ(seconds, 1.5f);
    g_now += timer_frequency();
    EXPECT_EQ(elapsed_seconds(timer), seconds);
}

TEST(WholeMillisecondSeconds, TruncatesToWholeMilliseconds) {
    EXPECT_FLOAT_EQ(whole_millisecond_seconds(1999, 1000), 1.999f);
    // 1999999 ns are 1.999999 ms, which is cut to 1 ms and not rounded to 2.
    EXPECT_FLOAT_EQ(whole_millisecond_seconds(1999999, 1000000000), 0.001f);
    EXPECT_FLOAT_EQ(whole_millisecond_seconds(0, 1000000000), 0.0f);
    // Months of nanoseconds do not overflow the millisecond product.
    const Ticks ns = 200ull * 24 * 3600 * 1000000000ull + 123456789;
    // ns is about 1.728e16, so a thousand times that is about 1.728e19: past the signed 64-bit
    // limit of 9.22e18 but still below the unsigned one of 1.84e19.
    EXPECT_FLOAT_EQ(whole_millisecond_seconds(ns, 1000000000), 200.0f * 24 * 3600 + 0.123f);
}

// ---- Profiler ---------------------------------------------------------------------------------

// The profile is read throughout unless a test lets its reader go.
class ProfilerTest : public FakeClock {
protected:
    // in_place builds the reader together with the fixture; a plain optional would start empty and
    // the scopes would measure nothing.
    std::optional<os::ProfileReader> reader{std::in_place};
};

// Nodes are found by the label's address, so tests share these arrays to open a scope and to look
// it up.
const char outer_label[] = "Outer::run()";
const char inner_label[] = "Inner::step()";

TEST_F(ProfilerTest, FirstScopeCalibratesWithAHundredMeasures) {
    { ProfileScope first(outer_label); }
    const ProfileNode* node = profile_root().m_node.child(outer_label);
    ASSERT_NE(node, nullptr);
    const ProfileNode* calibration = node->child(profile_calibration_label);
    ASSERT_NE(calibration, nullptr);
    EXPECT_EQ(calibration->m_entries, 100u);
    EXPECT_TRUE(calibration->m_children.empty());
    EXPECT_EQ(profile_overhead_estimate(), 0u); // the clock never moved

    // Only the first scope of the process calibrates.
    { ProfileScope second(inner_label); }
    EXPECT_EQ(profile_root().m_node.child(inner_label)->m_children.size(), 0u);
}

TEST_F(ProfilerTest, NestedScopesWithTheSameLabelMakeChildOfChild) {
    { ProfileScope calibrate("calibrate"); }
    {
        ProfileScope a(outer_label);
        ProfileScope b(outer_label);
    }
    const ProfileNode* a = profile_root().m_node.child(outer_label);
    ASSERT_NE(a, nullptr);
    const ProfileNode* b = a->child(outer_label);
    ASSERT_NE(b, nullptr);
    // A label opened again inside itself makes a new node below the first and does not add an
    // entry to it.
    EXPECT_EQ(a->m_entries, 1u);
    EXPECT_EQ(b->m_entries, 1u);
    EXPECT_TRUE(b->m_children.empty());
    EXPECT_EQ(a->m_open_scope, nullptr);
    EXPECT_EQ(profile_root().m_innermost, nullptr);
}

TEST_F(ProfilerTest, LabelsAreToldApartByAddress) {
    { ProfileScope calibrate("calibrate"); }
    static const char copy[] = "Outer::run()";
    { ProfileScope a(outer_label); }
    { ProfileScope b(copy); }
    { ProfileScope c(outer_label); }
    EXPECT_EQ(profile_root().m_node.child(outer_label)->m_entries, 2u);
    EXPECT_EQ(profile_root().m_node.child(copy)->m_entries, 1u);
}

TEST_F(ProfilerTest, GlobalScopeGoesUnderTheRoot) {
    { ProfileScope calibrate("calibrate"); }
    {
        ProfileScope outer(outer_label);
        // The second argument marks a scope, the third makes it global: it is filed under the root
        // even though outer is still open.
        ProfileScope global(inner_label, false, true);
        ProfileScope nested("nested");
        ASSERT_NE(profile_root().m_innermost, nullptr);
        EXPECT_STREQ(profile_root().m_innermost->m_label, "nested");
    }
    const ProfileNode& root = profile_root().m_node;
    ASSERT_NE(root.child(inner_label), nullptr);
    EXPECT_EQ(root.child(outer_label)->child(inner_label), nullptr);
    // A scope opened inside the global one nests under it.
    EXPECT_NE(root.child(inner_label)->child("nested"), nullptr);
}

TEST_F(ProfilerTest, MarkedScopeFlagsItsAncestors) {
    { ProfileScope calibrate("calibrate"); }
    {
        ProfileScope outer(outer_label);
        ProfileScope middle("middle");
        ProfileScope marked(inner_label, true);
    }
    const ProfileNode* outer = profile_root().m_node.child(outer_label);
    const ProfileNode* middle = outer->child("middle");
    const ProfileNode* marked = middle->child(inner_label);
    EXPECT_TRUE(marked->m_marked);
    // The flag for marked descendants goes to the scopes above; the marked one itself does not get
    // it.
    EXPECT_FALSE(marked->m_has_marked_descendant);
    EXPECT_TRUE(middle->m_has_marked_descendant);
    EXPECT_TRUE(outer->m_has_marked_descendant);
    EXPECT_FALSE(outer->m_marked);
}

TEST_F(ProfilerTest, TotalsCountTheScopeTimeAndEntries) {
    { ProfileScope calibrate("calibrate"); }
    for (int i = 0; i < 3; ++i) {
        ProfileScope outer(outer_label);
        g_now += 10;
        {
            ProfileScope inner(inner_label);
            g_now += 5;
        }
    }
    const ProfileNode* outer = profile_root().m_node.child(outer_label);
    EXPECT_EQ(outer->m_entries, 3u);
    // A scope's total includes its children: 3 * (10 + 5) = 45, of which 15 belong to the inner
    // scope.
    EXPECT_EQ(outer->m_total, 45u);
    EXPECT_EQ(outer->child(inner_label)->m_total, 15u);

    // An explicit stop ends the measure; the destructor adds nothing.
    {
        ProfileScope once(inner_label);
        g_now += 4;
        once.stop();
        g_now += 100;
    }
    // This node sits under the root and is separate from the one below outer, so it holds 4 and
    // not 19.
    EXPECT_EQ(profile_root().m_node.child(inner_label)->m_total, 4u);
}

TEST_F(ProfilerTest, ScopesNobodyReadsReadNoClockAndFileNothing) {
    reader.reset();
    g_reads = 0;
    {
        ProfileScope outer(outer_label);
        ProfileScope marked(inner_label, true);
        ProfileScope global("global", false, true);
        // An explicit stop on an unmeasured scope must not read the clock either.
        global.stop();
    }
    EXPECT_EQ(g_reads, 0);
    EXPECT_TRUE(profile_root().m_node.m_children.empty());
    EXPECT_EQ(profile_root().m_innermost, nullptr);

    // Read again, the same scope measures; being the first measured, it calibrates.
    reader.emplace();
    {
        ProfileScope outer(outer_label);
        g_now += 3;
    }
    EXPECT_GT(g_reads, 0);
    const ProfileNode* node = profile_root().m_node.child(outer_label);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_entries, 1u);
    // Calibration runs inside this scope but does not move the fake clock, so the total is just
    // the 3 ticks.
    EXPECT_EQ(node->m_total, 3u);
    ASSERT_NE(node->child(profile_calibration_label), nullptr);
    EXPECT_EQ(node->child(profile_calibration_label)->m_entries, 100u);
}

TEST_F(ProfilerTest, ReadingThatBeginsOrEndsInsideAScopeKeepsTheTreeWhole) {
    { ProfileScope calibrate("calibrate"); }
    const ProfileNode& root = profile_root().m_node;
    // Begun inside: the unmeasured scope is passed over.
    reader.reset();
    {
        ProfileScope outer(outer_label);
        reader.emplace();
        ProfileScope inner(inner_label);
        g_now += 2;
    }
    EXPECT_EQ(root.child(outer_label), nullptr);
    ASSERT_NE(root.child(inner_label), nullptr);
    EXPECT_EQ(root.child(inner_label)->m_total, 2u);
    EXPECT_EQ(profile_root().m_innermost, nullptr);
    // Ended inside: the measured scope closes with its whole time; the later one files nothing.
    {
        // The reader made in the block above still exists, so outer starts out measured.
        ProfileScope outer(outer_label);
        reader.reset();
        ProfileScope inner("unread");
        g_now += 5;
    }
    ASSERT_NE(root.child(outer_label), nullptr);
    EXPECT_EQ(root.child(outer_label)->m_total, 5u);
    EXPECT_TRUE(root.child(outer_label)->m_children.empty());
    EXPECT_EQ(profile_root().m_innermost, nullptr);
}

TEST_F(ProfilerTest, EachThreadHasItsOwnTree) {
    { ProfileScope calibrate("calibrate"); }
    const ProfileRoot* mine = &profile_root();
    const ProfileRoot* theirs = nullptr;
    std::thread worker([&] {
        ProfileScope scope(outer_label);
        theirs = &profile_root();
    });
    worker.join();
    ASSERT_NE(theirs, nullptr);
    EXPECT_NE(theirs, mine);
    // Read after join(), so the worker's scope has closed and its tree must outlive the thread.
    EXPECT_EQ(theirs->m_node.child(outer_label)->m_entries, 1u);
    EXPECT_EQ(mine->m_node.child(outer_label), nullptr);
}

// Static objects may open scopes in their destructors, after the thread roots' own static
// would have gone.
TEST(ProfilerDeathTest, ThreadRootsOutliveStaticObjects) {
    // The threadsafe style runs the statement in a freshly started process, where no earlier test
    // has touched the profiler.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers and static destructors run in reverse order of registration. late therefore
    // runs while the reader still exists and is measured. early uses the roots after the handler
    // was registered, so roots held in an ordinary static first built there would be destroyed
    // before late needs them.
    EXPECT_EXIT(
        {
            static os::ProfileReader reader; // gone after the handler below has run
            std::atexit([] { ProfileScope late("late"); });
            { ProfileScope early("early"); }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tarvo
