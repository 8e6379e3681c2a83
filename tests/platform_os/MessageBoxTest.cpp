/*
 * Checks how message_box finds an answer without a user: from a hook, from the application's
 * asker, or from the default button with the text printed to standard error. Environment variables
 * decide between the native box and the headless path, so the tests set them for a scope at a
 * time. Hooks and the asker hold references to a test's local variables and have to be replaced by
 * the previous one before the test returns. Questions from another thread are carried over to the
 * asker's thread, which must serve them for the waiting caller to go on.
 */
#include "tests/support/TempFolder.h"

#include "platform/os/MessageBox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvo::os {
namespace {

using test::ScopedEnv;

// Keeps every box of these tests off the screen, whatever the environment of the run.
class MessageBoxes : public ::testing::Test {
protected:
    ScopedEnv m_video{"SDL_VIDEODRIVER", "dummy"};
};

TEST_F(MessageBoxes, HookAnswersAndSeesTheRequest) {
    MessageBoxRequest seen;
    int owner = 0;
    const MessageBoxHook previous = set_message_box_hook([&](const MessageBoxRequest& r) {
        seen = r;
        return int(id_retry);
    });
    EXPECT_EQ(message_box(&owner, "text", "caption", mb_retrycancel | mb_iconerror), id_retry);
    EXPECT_EQ(seen.text, "text");
    EXPECT_EQ(seen.caption, "caption");
    EXPECT_EQ(seen.style, unsigned(mb_retrycancel | mb_iconerror));
    // The owner is handed through as a bare address, so any object can stand in for a window.
    EXPECT_EQ(seen.owner, &owner);

    const MessageBoxHook mine = set_message_box_hook(previous);
    // The setter returns the hook it replaces; a non-empty one shows that this test's hook had
    // been in place.
    EXPECT_TRUE(mine);
}

TEST_F(MessageBoxes, DefaultAnswerOfEachButtonSet) {
    // The default button is picked by its position in the set, and a position the set does not
    // have falls back to the first: mb_yesno has two buttons, so mb_defbutton3 gives id_yes. Icon
    // and topmost bits do not change the answer.
    const std::pair<unsigned, int> table[] = {
        {mb_ok, id_ok},
        {mb_ok | mb_defbutton2, id_ok}, // no second button: the first
        {mb_okcancel, id_ok},
        {mb_okcancel | mb_defbutton2, id_cancel},
        {mb_abortretryignore | mb_defbutton2, id_retry},
        {mb_abortretryignore | mb_defbutton3, id_ignore},
        {mb_yesnocancel | mb_defbutton3, id_cancel},
        {mb_yesno | mb_defbutton2, id_no},
        {mb_yesno | mb_defbutton3, id_yes},
        {mb_retrycancel, id_retry},
        {mb_canceltrycontinue | mb_defbutton2, id_tryagain},
        {mb_canceltrycontinue | mb_defbutton3 | mb_iconwarning | mb_topmost, id_continue},
    };
    for (const auto& [style, answer] : table)
        EXPECT_EQ(default_message_box_answer(style), answer) << std::hex << style;
}

TEST_F(MessageBoxes, HeadlessWhenCiOrNoDisplayOrAHeadlessDriver) {
    ScopedEnv ci("CI", nullptr), display("DISPLAY", ":0"), wayland("WAYLAND_DISPLAY", nullptr);
    {
        ScopedEnv video("SDL_VIDEODRIVER", "x11");
        EXPECT_FALSE(message_box_headless());
        // CI overrules even a windowed driver with a display.
        ScopedEnv ci_true("CI", "true");
        EXPECT_TRUE(message_box_headless());
    }
    {
        ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
        EXPECT_TRUE(message_box_headless());
    }
    ScopedEnv video("SDL_VIDEODRIVER", nullptr);
    ScopedEnv no_display("DISPLAY", nullptr);
    EXPECT_TRUE(message_box_headless());
    ScopedEnv wayland_on("WAYLAND_DISPLAY", "wayland-0");
    // Either kind of display is enough: DISPLAY is still null here and only WAYLAND_DISPLAY is
    // given.
    EXPECT_FALSE(message_box_headless());
}

TEST_F(MessageBoxes, HeadlessTakesTheDefaultAndPrintsToStandardError) {
    ::testing::internal::CaptureStderr();
    // Caption "Ошибка" in windows-1251 reaches the terminal as UTF-8.
    const int answer = message_box(nullptr, "Disk full\nline 2", "\xCE\xF8\xE8\xE1\xEA\xE0",
                                   mb_abortretryignore | mb_defbutton2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, id_retry);
    // Each one-byte letter becomes two bytes in UTF-8, the first one \xCE turning into \xD0\x9E.
    EXPECT_NE(err.find("\xD0\x9E\xD1\x88\xD0\xB8\xD0\xB1\xD0\xBA\xD0\xB0"), std::string::npos)
        << err;
    EXPECT_NE(err.find("Disk full\nline 2"), std::string::npos) << err;
}

TEST_F(MessageBoxes, FallsBackWhenSdlCannotShowTheBox) {
    // A display that does not exist: SDL fails and the default answer is taken.
    ScopedEnv ci("CI", nullptr), video("SDL_VIDEODRIVER", nullptr);
    ScopedEnv display("DISPLAY", ":31999"), wayland("WAYLAND_DISPLAY", nullptr);
    // Makes sure the box is really attempted; a headless run would give the same answer without
    // reaching SDL.
    ASSERT_FALSE(message_box_headless());
    ::testing::internal::CaptureStderr();
    const int answer = message_box(nullptr, "text", "caption", mb_yesnocancel | mb_defbutton2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(answer, id_no);
    EXPECT_NE(err.find("caption"), std::string::npos);
}

// The application's asker takes every question the native box cannot show: a failed SDL box,
// or the native box switched off (then also in a headless run). A headless run without the
// switch never asks it; an asker that cannot ask leaves the default to be taken.
TEST_F(MessageBoxes, TheAskerAnswersWhereTheNativeBoxCannotBeShown) {
    std::vector<MessageBoxRequest> asked;
    // Captured by reference, so each later assignment changes what the asker replies.
    int answer = id_no;
    const MessageBoxHook previous = set_message_box_asker([&](const MessageBoxRequest& r) {
        asked.push_back(r);
        return answer;
    });
    ScopedEnv ci("CI", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
    {
        ScopedEnv video("SDL_VIDEODRIVER", nullptr), display("DISPLAY", ":31999");
        // The default of mb_yesno is id_yes, so id_no can only be the asker's reply.
        EXPECT_EQ(message_box(nullptr, "clear?", "Question", mb_yesno), id_no);
        ASSERT_EQ(asked.size(), 1u) << "the failed SDL box";
        EXPECT_EQ(asked[0].text, "clear?");
        EXPECT_EQ(asked[0].style, unsigned(mb_yesno));
    }
    {
        ScopedEnv ci_true("CI", "true");
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(message_box(nullptr, "t", "c", mb_yesno | mb_defbutton2), id_no);
        ::testing::internal::GetCapturedStderr();
        // The answer alone would prove nothing here, since the default and the asker's reply are
        // both id_no; the unchanged count does.
        EXPECT_EQ(asked.size(), 1u) << "a headless run asks nobody";
        ScopedEnv native_off("TARVO_NATIVE_MESSAGE_BOX", "0");
        EXPECT_FALSE(native_message_boxes_allowed());
        answer = id_yes;
        // CI is still set, but with the native box switched off the asker is used all the same:
        // id_yes is not the default of this style.
        EXPECT_EQ(message_box(nullptr, "t", "c", mb_yesno | mb_defbutton2), id_yes);
        EXPECT_EQ(asked.size(), 2u) << "switched off on purpose";
        // The asker now declines, so the second button is taken and the text is printed.
        answer = message_box_not_asked;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(message_box(nullptr, "t", "c", mb_yesno | mb_defbutton2), id_no);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("t"), std::string::npos);
    }
    set_message_box_asker(previous);
}

// A question of another thread than the asker's waits for the asker's thread, which asks it
// when it serves the posted questions, also while it waits for that thread; the answer goes
// back. With the asker gone, a waiting question takes its default where it was asked.
TEST_F(MessageBoxes, AnotherThreadsQuestionIsAskedOnTheAskersThread) {
    // With the native box off, the questions go to the asker whatever display the run has.
    ScopedEnv native_off("TARVO_NATIVE_MESSAGE_BOX", "0");
    std::vector<std::string> asked;
    std::vector<std::thread::id> asked_on;
    int reply = id_no;
    const MessageBoxHook previous = set_message_box_asker([&](const MessageBoxRequest& r) {
        asked.push_back(r.text);
        asked_on.push_back(std::this_thread::get_id());
        return reply;
    });
    // The asker belongs to the thread that installed it, here the test's own.
    EXPECT_TRUE(on_message_box_asker_thread());
    EXPECT_EQ(serve_posted_message_boxes(), 0);

    // Zero stands for "no answer yet" and keeps the loop below serving.
    std::atomic<int> answer{0};
    std::thread worker([&answer] {
        EXPECT_FALSE(on_message_box_asker_thread());
        answer = message_box(nullptr, "from the worker", "c", mb_yesno);
    });
    // Bounded to 10000 rounds of at least a millisecond, so a lost question does not keep this
    // loop running for ever.
    for (int i = 0; i < 10000 && answer == 0; ++i) {
        serve_posted_message_boxes();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    worker.join();
    // The default would be id_yes, so the reply did travel back from the asker.
    EXPECT_EQ(answer, id_no);
    EXPECT_EQ(asked, std::vector<std::string>{"from the worker"});
    EXPECT_EQ(asked_on, std::vector<std::thread::id>{std::this_thread::get_id()});

    // The asker's thread waits for the very thread that asks.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    reply = id_yes;
    worker = std::thread([&] {
        const int a = message_box(nullptr, "while waited for", "c", mb_yesno | mb_defbutton2);
        {
            // The flag changes under the mutex that the waiting side holds while it tests it, so
            // the wake-up cannot slip in between its test and its wait.
            std::lock_guard<std::mutex> lock(mutex);
            answer = a;
            done = true;
        }
        finished.notify_all();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        // A plain condition wait would deadlock: the worker sets done only after its question is
        // answered, and only this thread can answer it.
        wait_serving_message_boxes(lock, finished, [&] { return done; });
    }
    worker.join();
    EXPECT_EQ(answer, id_yes);
    EXPECT_EQ(asked.size(), 2u);

    // Removed while a question waits.
    answer = 0;
    ::testing::internal::CaptureStderr();
    worker = std::thread(
        [&answer] { answer = message_box(nullptr, "left", "c", mb_yesno | mb_defbutton2); });
    // Gives the worker time to post its question; nothing serves it meanwhile, so it is still
    // waiting when the asker is removed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    set_message_box_asker(previous);
    worker.join();
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("left"), std::string::npos);
    // The reply is still set to id_yes, so id_no is the default button and not a late answer.
    EXPECT_EQ(answer, id_no);
    EXPECT_EQ(asked.size(), 2u);
}

// Closing the box gives Cancel where the set has it and otherwise the default button, so
// mb_abortretryignore with mb_defbutton2 gives id_retry. Escape gives 0, no answer, for the sets
// listed without a Cancel, except that a lone OK takes it.
TEST_F(MessageBoxes, ClosedAndEscapeAnswersOfEachButtonSet) {
    struct Case {
        unsigned style;
        int closed, escape;
    };
    const Case table[] = {
        {mb_ok, id_ok, id_ok},
        {mb_okcancel, id_cancel, id_cancel},
        {mb_yesno | mb_defbutton2, id_no, 0},
        {mb_yesnocancel, id_cancel, id_cancel},
        {mb_abortretryignore | mb_defbutton2, id_retry, 0},
    };
    for (const Case& c : table) {
        EXPECT_EQ(closed_message_box_answer(c.style), c.closed) << std::hex << c.style;
        EXPECT_EQ(escape_message_box_answer(c.style), c.escape) << std::hex << c.style;
    }
}

} // namespace
} // namespace tarvo::os
