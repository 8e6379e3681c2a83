#include "platform/os/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tarvo::os {
namespace {

class BackgroundWorkTest : public ::testing::Test {
protected:
    void TearDown() override { stop_background_work(); }
};

TEST_F(BackgroundWorkTest, JobsRunInOrderOffTheThreadAndAnswerOnlyWhenAsked) {
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::string> ran;  // written by the worker alone
    std::vector<std::string> told; // by the caller alone
    std::atomic<bool> release{false};
    run_in_background(
        [&] {
            // A job held up: those after it wait their turn.
            while (!release.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ran.push_back(std::this_thread::get_id() == caller ? "first here" : "first");
            // A job calling code that waits does not wait for itself.
            wait_for_background_work();
            return true;
        },
        [&](bool answer) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            told.push_back(answer ? "first true" : "first false");
        });
    run_in_background(
        [&]() -> bool {
            ran.push_back("second");
            throw std::runtime_error("a failing job");
        },
        [&](bool answer) { told.push_back(answer ? "second true" : "second false"); });
    run_in_background([] { return false; }, [&](bool) { told.push_back("third"); });
    EXPECT_TRUE(background_work_pending());
    finish_background_work();
    EXPECT_TRUE(told.empty()) << "nothing has ended yet";

    release = true;
    wait_for_background_work();
    EXPECT_FALSE(background_work_pending());
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(told, (std::vector<std::string>{"first true", "second false", "third"}))
        << "a throw answers false";
}

TEST_F(BackgroundWorkTest, TheAnswersOfEndedJobsComeAtTheNextStepWithoutWaiting) {
    bool told = false;
    run_in_background([] { return true; }, [&](bool answer) { told = answer; });
    for (int i = 0; i < 2000 && background_work_pending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_FALSE(background_work_pending());
    EXPECT_FALSE(told) << "told only on the owner's step";
    finish_background_work();
    EXPECT_TRUE(told);
}

TEST_F(BackgroundWorkTest, StopWaitsForTheJobsAndAJobAfterItStartsTheWorkerAgain) {
    std::atomic<int> ran{0};
    int told = 0;
    for (int i = 0; i < 3; ++i)
        run_in_background(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return ++ran > 0;
            },
            [&](bool) { ++told; });
    stop_background_work();
    EXPECT_EQ(ran.load(), 3);
    EXPECT_EQ(told, 3);
    run_in_background([&] { return ++ran > 0; }, [&](bool) { ++told; });
    wait_for_background_work();
    EXPECT_EQ(told, 4);
}

// A forked child (the kill tests' way of dying mid-save) has no worker of its parent's: it
// runs its own jobs, and the parent's answers stay the parent's.
TEST_F(BackgroundWorkTest, AForkedChildRunsItsOwnJobs) {
    bool parent_told = false;
    std::atomic<bool> started{false}, release{false};
    run_in_background(
        [&] {
            started = true;
            while (!release.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        },
        [&](bool) { parent_told = true; });
    // Forked while the worker is still starting, the child would inherit the locks its start
    // holds (the sanitizers' thread registry among them) and its own worker could never start.
    while (!started.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        bool told = false;
        run_in_background([] { return true; }, [&](bool answer) { told = answer; });
        wait_for_background_work();
        ::_exit(told && !parent_told ? 0 : 3);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    release = true;
    wait_for_background_work();
    EXPECT_TRUE(parent_told);
}

} // namespace
} // namespace tarvo::os
