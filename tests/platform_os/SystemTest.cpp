/*
 * Exercises the operating system layer against the running process and checks many results through
 * a second route, such as sched_getaffinity, getpriority, getenv or std::filesystem. State that
 * would outlast a test is kept apart: priority and pinning are changed on short-lived threads that
 * are joined at once, environment variables go through ScopedEnv, and files live in a TempFolder.
 * The current directory and the pending quit message belong to the whole process, so the tests
 * that touch them put them back or use them up.
 */
#include "tests/support/TempFolder.h"

#include "platform/os/Clock.h"
#include "platform/os/Debug.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/os/Guid.h"
#include "platform/os/Messages.h"
#include "platform/os/Random.h"
#include "platform/os/Thread.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sched.h>
#include <set>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace tarvo::os {
namespace {

using test::ScopedEnv;
using test::TempFolder;

TEST(Random, MsvcSequenceFromSeedOne) {
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    // A fresh thread starts from seed 1 whatever other threads did.
    srand(12345);
    // Moves this thread's generator on, so a state shared between threads would show up in the new
    // thread's numbers.
    rand();
    std::vector<int> fresh;
    std::thread([&] {
        for (int i = 0; i < 5; ++i)
            fresh.push_back(rand());
    }).join();
    EXPECT_EQ(fresh, std::vector<int>(std::begin(expected), std::end(expected)));

    // Seeding with 1 by hand must give the same numbers as never seeding at all.
    srand(1);
    for (int v : expected)
        EXPECT_EQ(rand(), v);
    // The known MSVC step is state * 214013 + 2531011, shifted right by 16 and cut to 15 bits:
    // seed 0 gives 2531011 >> 16 = 38, and seed 1 gives 2745024 >> 16 = 41.
    srand(0);
    EXPECT_EQ(rand(), 38);
    for (int i = 0; i < 1000; ++i) {
        const int v = rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, rand_max);
    }
}

TEST(Guid, RandomVersion4InWindowsTextForm) {
    std::set<std::string> seen;
    // The third group must start with the version digit 4; the fourth starts with 8, 9, A or B
    // because the two top bits of that byte are fixed to 10.
    const std::regex form("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    for (int i = 0; i < 1000; ++i) {
        const Guid g = create_guid();
        const std::string text = to_string(g);
        ASSERT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
        EXPECT_TRUE(g == g);
    }
    EXPECT_EQ(seen.size(), 1000u);
    Guid a;
    a.data1 = 0x01234567;
    a.data2 = 0x89AB;
    a.data3 = 0xCDEF;
    // The first two bytes of data4 form the fourth group and the other six the last one, hence
    // 0001 and then 0203040506FF.
    a.data4 = {0, 1, 2, 3, 4, 5, 6, 0xFF};
    EXPECT_EQ(to_string(a), "01234567-89AB-CDEF-0001-0203040506FF");
    Guid b = a;
    b.data4[7] = 0;
    EXPECT_FALSE(a == b);
}

TEST(Clock, MonotonicNanosecondsAndSleep) {
    EXPECT_EQ(performance_frequency(), 1000000000u);
    const std::uint64_t start = performance_counter();
    const std::uint32_t start_ms = milliseconds();
    sleep_ms(5);
    EXPECT_GE(performance_counter() - start, 5000000u);
    // The subtraction is cut to 32 bits, so the difference stays right even if the millisecond
    // count wraps between the two readings. The bound is 4 rather than 5 to leave one tick of
    // slack.
    EXPECT_GE(std::uint32_t(milliseconds() - start_ms), 4u);
}

// The first processor the process may run on.
int first_allowed_processor(const cpu_set_t& allowed) {
    // The search has no upper bound, so at least one bit must be set, as in a mask that
    // sched_getaffinity has filled in.
    int cpu = 0;
    while (!CPU_ISSET(cpu, &allowed))
        ++cpu;
    return cpu;
}

TEST(Thread, IdlePriorityAndPinning) {
    std::thread([] {
        ASSERT_TRUE(set_current_thread_priority(ThreadPriority::idle));
        const int policy = sched_getscheduler(0);
        // Either outcome counts as idle: the SCHED_IDLE policy, or the weakest nice value, 19.
        // Linux keeps nice values per thread, which is why the thread id is passed.
        EXPECT_TRUE(policy == SCHED_IDLE || getpriority(PRIO_PROCESS, gettid()) == 19);
        // Lowering stays allowed from the idle class.
        if (set_current_thread_priority(ThreadPriority::lowest)) {
            EXPECT_EQ(sched_getscheduler(0), SCHED_OTHER);
            EXPECT_EQ(getpriority(PRIO_PROCESS, gettid()), 10);
        }

        cpu_set_t allowed;
        ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        const int cpu = first_allowed_processor(allowed);
        ASSERT_TRUE(pin_current_thread(cpu));
        cpu_set_t now;
        ASSERT_EQ(sched_getaffinity(0, sizeof now, &now), 0);
        EXPECT_EQ(CPU_COUNT(&now), 1);
        EXPECT_TRUE(CPU_ISSET(cpu, &now));
        EXPECT_FALSE(pin_current_thread(-1));
        ASSERT_TRUE(unpin_current_thread());
        ASSERT_EQ(sched_getaffinity(0, sizeof now, &now), 0);
        EXPECT_EQ(CPU_COUNT(&now), CPU_COUNT(&allowed));
    }).join();
}

TEST(Thread, PinningLiftGivesEveryProcessorAndPutsThePinningBack) {
    std::thread([] {
        cpu_set_t allowed;
        ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
        const int cpu = first_allowed_processor(allowed);
        ASSERT_TRUE(pin_current_thread(cpu));
        const auto count_now = [] {
            cpu_set_t now;
            // A failed query gives -1, which can't equal a real processor count.
            return sched_getaffinity(0, sizeof now, &now) == 0 ? CPU_COUNT(&now) : -1;
        };
        int started_with = 0;
        {
            // Lives exactly as long as this block; its destructor puts the pinning back before the
            // checks below.
            const ProcessorPinningLift lift;
            EXPECT_EQ(count_now(), CPU_COUNT(&allowed));
            // A thread started meanwhile keeps every processor once the lift is over.
            std::thread([&] { started_with = count_now(); }).join();
        }
        EXPECT_EQ(started_with, CPU_COUNT(&allowed));
        cpu_set_t after;
        ASSERT_EQ(sched_getaffinity(0, sizeof after, &after), 0);
        EXPECT_EQ(CPU_COUNT(&after), 1);
        EXPECT_TRUE(CPU_ISSET(cpu, &after));
    }).join();
}

TEST(Messages, PendingQuitIsTakenOnceWithItsCode) {
    int code = -1;
    EXPECT_FALSE(take_pending_quit_message(&code));
    EXPECT_EQ(code, -1);
    post_quit_message(3);
    // The second post replaces the first instead of queueing behind it, so one take returns 7 and
    // leaves nothing.
    post_quit_message(7);
    EXPECT_TRUE(quit_message_pending());
    EXPECT_TRUE(take_pending_quit_message(&code));
    EXPECT_EQ(code, 7);
    EXPECT_FALSE(quit_message_pending());
    EXPECT_FALSE(take_pending_quit_message(&code));
}

TEST(Debug, OutputGoesToStandardErrorAsWritten) {
    EXPECT_FALSE(debugger_attached());
    ::testing::internal::CaptureStderr();
    debug_output("one\ntwo");
    debug_output(nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "one\ntwo");
}

TEST(Folders, TempUserAndProgramFolders) {
    {
        ScopedEnv tmp("TMPDIR", "/var/tmp");
        EXPECT_EQ(temp_directory(), "/var/tmp/");
    }
    {
        ScopedEnv tmp("TMPDIR", nullptr);
        EXPECT_EQ(temp_directory(), "/tmp/");
    }

    TempFolder dir;
    {
        ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg/data/").c_str());
        EXPECT_EQ(user_data_directory(false), dir / "xdg/data");
        EXPECT_FALSE(is_directory(dir / "xdg/data"));
        // With false the folder is merely named; with true it is created too, parents included.
        // The trailing slash of the variable is dropped in both cases.
        EXPECT_EQ(user_data_directory(true), dir / "xdg/data");
        EXPECT_TRUE(is_directory(dir / "xdg/data"));
    }
    {
        // A relative XDG_DATA_HOME is ignored.
        ScopedEnv xdg("XDG_DATA_HOME", "relative");
        ScopedEnv home("HOME", dir.path().c_str());
        EXPECT_EQ(user_data_directory(false), dir / ".local/share");
    }

    const std::string exe = program_path();
    EXPECT_EQ(exe.substr(exe.find_last_of('/') + 1), "test_platform_os");
    EXPECT_EQ(program_directory(), exe.substr(0, exe.find_last_of('/') + 1));

    const std::string old = current_directory();
    ASSERT_TRUE(create_directory(dir / "Work"));
    // The backslash and the wrong case must both be resolved to the real folder "Work".
    ASSERT_TRUE(set_current_directory(dir.path() + "\\WORK"));
    EXPECT_EQ(current_directory(), std::filesystem::canonical(dir / "Work").string());
    EXPECT_FALSE(set_current_directory(dir / "missing"));
    // Leaves the temporary folder before dir removes it at the end of the test.
    ASSERT_TRUE(set_current_directory(old));
}

TEST(TestSupport, TempHomeIsThePerUserFolderForItsLife) {
    ScopedEnv outer("XDG_DATA_HOME", "/tarvo-outer-home");
    std::string home;
    {
        test::TempHome temp;
        // Copied out of the block so that the folder's removal can be checked after temp is gone.
        home = temp.home();
        ASSERT_FALSE(temp.path().empty());
        EXPECT_EQ(home, temp / "home");
        EXPECT_TRUE(is_directory(home));
        EXPECT_EQ(user_data_directory(false), home);
    }
    EXPECT_STREQ(std::getenv("XDG_DATA_HOME"), "/tarvo-outer-home");
    EXPECT_FALSE(path_exists(home));
}

} // namespace
} // namespace tarvo::os
