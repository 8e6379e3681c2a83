#include "platform/os/StopRequests.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

namespace tarvo::os {
namespace {

// Each signal is raised in a child of its own: the first becomes a request, the second of the
// kind ends the process as usual.
TEST(StopRequestsDeathTest, AFirstSignalBecomesARequestAndASecondEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int signal_number;
        StopCause cause;
    } cases[] = {{SIGINT, StopCause::interrupt_signal},
                 {SIGTERM, StopCause::terminate_signal},
                 {SIGHUP, StopCause::hangup_signal}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal_number);
        EXPECT_EXIT(
            {
                handle_stop_signals();
                raise(c.signal_number);
                if (take_stop_request() != c.cause || take_stop_request() != StopCause::none)
                    _exit(3);
                raise(c.signal_number);
                _exit(4);
            },
            ::testing::KilledBySignal(c.signal_number), "");
    }
    // Started under nohup: the hangup stays ignored.
    EXPECT_EXIT(
        {
            signal(SIGHUP, SIG_IGN);
            handle_stop_signals();
            raise(SIGHUP);
            _exit(take_stop_request() == StopCause::none ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StopRequests, TheFirstCauseStaysUntilTaken) {
    ASSERT_EQ(take_stop_request(), StopCause::none);
    request_stop(StopCause::terminate_signal);
    request_stop(StopCause::display_lost);
    EXPECT_EQ(take_stop_request(), StopCause::terminate_signal);
    EXPECT_EQ(take_stop_request(), StopCause::none);
    request_stop(StopCause::display_lost);
    EXPECT_EQ(take_stop_request(), StopCause::display_lost);
}

} // namespace
} // namespace tarvo::os
