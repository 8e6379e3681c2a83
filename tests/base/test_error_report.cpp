/*
 * Checks the error report through what the user would see: the log tail it quotes, the text and
 * buttons of its box, and the value that an answer turns into. The fixture tests start logging
 * with a rules string, may put a handler in box_answer, make the call, and then look at boxes or
 * log_text(). Since boxes grows with each box shown, a test that makes several calls either clears
 * it in between or counts them all.
 */
#include "tests/support/LogFixture.h"

#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/report/ErrorReport.h"
#include "platform/os/Folders.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Messages.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tarvo {
namespace {

// Both ends are included, so numbered_lines(12, 20) gives nine lines, each closed by a newline.
// With first past last the result is empty.
std::string numbered_lines(int first, int last, const std::string& prefix = "") {
    std::string text;
    for (int i = first; i <= last; ++i)
        text += prefix + "line " + std::to_string(i) + "\n";
    return text;
}

// The tail is closed by an extra newline, so even an empty log gives "\n". Twenty lines leave 12
// to 20, since 20 - 9 + 1 = 12. Empty lines are dropped, and a last line without a newline gets
// one.
TEST(ReadLogTail, KeepsTheLastNineLines) {
    const std::string long_line(300, 'L');
    const struct {
        std::string log;
        std::string tail;
    } cases[] = {
        {numbered_lines(1, 20), numbered_lines(12, 20) + "\n"},
        {numbered_lines(1, 3), numbered_lines(1, 3) + "\n"},
        {"", "\n"},
        {"a\nb", "a\nb\n\n"},
        {"a\n\n\nb\n", "a\nb\n\n"},
        // A long line keeps its first 258 characters; the lines after it still count.
        {long_line + "\n" + numbered_lines(1, 2),
         long_line.substr(0, 258) + "\n" + numbered_lines(1, 2) + "\n"},
        {long_line + "\n" + numbered_lines(1, 9), numbered_lines(1, 9) + "\n"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.log);
        std::ostringstream out;
        read_log_tail(in, out);
        EXPECT_EQ(out.str(), c.tail) << c.log;
    }
}

class ErrorReportTest : public test::LogFixture {};

TEST_F(ErrorReportTest, ButtonSetsAndAnswers) {
    // These flags are set whatever the buttons, so the table lists only the part that the button
    // set decides.
    const unsigned always = os::mb_iconerror | os::mb_topmost | os::mb_setforeground;
    const struct {
        int buttons;
        unsigned style;
    } sets[] = {
        {0, os::mb_ok},
        {report_cancel, os::mb_ok},
        {report_retry, os::mb_ok},
        {report_cancel | report_retry, os::mb_retrycancel},
        {report_cancel | report_ignore, os::mb_ok},
        {report_cancel | report_retry | report_ignore, os::mb_abortretryignore | os::mb_defbutton2},
    };
    for (const auto& set : sets) {
        // Without this, boxes[0] would still be the first set's box and the count would grow with
        // each pass.
        boxes.clear();
        EXPECT_EQ(report_error("text", "caption", set.buttons, nullptr, nullptr), report_ok);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].style, always | set.style) << set.buttons;
    }
    // Several box ids share one answer: abort counts as cancel, try again as retry, continue as
    // ignore.
    const struct {
        int box;
        int answer;
    } answers[] = {
        {os::id_ok, report_ok},           {os::id_cancel, report_cancel},
        {os::id_abort, report_cancel},    {os::id_retry, report_retry},
        {os::id_tryagain, report_retry},  {os::id_ignore, report_ignore},
        {os::id_continue, report_ignore}, {os::id_yes, report_ok},
    };
    for (const auto& a : answers) {
        box_answer = [&](const os::MessageBoxRequest&) { return a.box; };
        EXPECT_EQ(report_error("t", "c", 7, nullptr, nullptr), a.answer) << a.box;
    }
}

TEST_F(ErrorReportTest, WithLoggingOffTheReportHasNoLogSection) {
    start_logging("");
    log_info_channel << "not logged" << std::endl;
    report_error(std::runtime_error("went wrong"), 0, nullptr, "extra text");
    ASSERT_EQ(boxes.size(), 1u);
    // This overload takes no caption; the exception's type name serves as one.
    EXPECT_EQ(boxes[0].caption, "std::runtime_error");
    EXPECT_EQ(boxes[0].text, "went wrong\n\nextra text");
}

TEST_F(ErrorReportTest, ShowsTheLastNineLinesOfTheLogFromWhereItWasOpened) {
    // Not the file class's record of the report's own opening of the log (info at detail 5).
    start_logging("[!] =* [*] e=* w=* i=0");
    for (int i = 1; i <= 20; ++i)
        log_info_channel << "line " << i << std::endl;
    // The report still finds the log after the current folder changed.
    const std::string before = os::current_directory();
    ASSERT_TRUE(os::set_current_directory(os::temp_directory()));
    report_error("Failed", "Error", 0, nullptr, nullptr);
    // Restored before the checks: a failing ASSERT leaves the test at once and would keep the
    // process in the temporary folder.
    os::set_current_directory(before);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Failed\n\nRecent log entries (\"" + log_path() + "\"):\n" +
                                 numbered_lines(12, 20, "[] ") + "\n");
}

TEST_F(ErrorReportTest, AFailingBoxIsLoggedAndAnsweredCancel) {
    start_logging("[*] =* [!] =*");
    box_answer = [](const os::MessageBoxRequest&) -> int { throw std::runtime_error("no box"); };
    // The exception must not leave report_error. The caller gets report_cancel even though it
    // offered no cancel button, so it has to expect that answer for each button set.
    EXPECT_EQ(report_error("t", "c", 0, nullptr, nullptr), report_cancel);
    EXPECT_EQ(log_text(), "[] error: tarvo::report_error failed: no box\n");
}

TEST_F(ErrorReportTest, AssertionBox) {
    start_logging("");
    const SourceLocation where{"src/a.cpp", 12, "tarvo::A::f"};
    // Ignore gives 1 and retry gives 0. Abort gives 2, and so does id_ok, which is no button of
    // this box.
    const struct {
        int box;
        int result;
    } answers[] = {{os::id_ignore, 1}, {os::id_retry, 0}, {os::id_abort, 2}, {os::id_ok, 2}};
    for (const auto& a : answers) {
        box_answer = [&](const os::MessageBoxRequest&) { return a.box; };
        EXPECT_EQ(show_assertion_message(where, "n == 1"), a.result) << a.box;
    }
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0].caption, "Assertion failed!");
    // The mask keeps the bits for the button set and the default button, as Win32 lays them out,
    // and drops the icon and window flags.
    EXPECT_EQ(boxes[0].style & 0xF0F, unsigned(os::mb_abortretryignore | os::mb_defbutton2));
    EXPECT_EQ(boxes[0].text, "n == 1\n\n"
                             "File:     src/a.cpp\n"
                             "Line:     12\n"
                             "Function: tarvo::A::f\n"
                             "\n"
                             "Press 'Abort'  to stop program execution\n"
                             "Press 'Retry'  to debug program\n"
                             "Press 'Ignore' to continue program execution\n");

    boxes.clear();
    // An empty location leaves out its three label lines altogether, rather than showing them with
    // no value.
    show_assertion_message({}, "bare");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.find("File:"), std::string::npos);
    EXPECT_EQ(boxes[0].text.find("Line:"), std::string::npos);
    EXPECT_EQ(boxes[0].text.find("Function:"), std::string::npos);
}

TEST_F(ErrorReportTest, NestedAssertionOnlyLogs) {
    start_logging("[!] =*");
    // No call here returns -1, so a handler that never ran would show up in the check below.
    int nested = -1;
    // The handler runs while the outer box is still up, which makes the call inside it a nested
    // one. That call returns 1, the result for ignore, without a second box.
    box_answer = [&](const os::MessageBoxRequest&) {
        nested = show_assertion_message({"b.cpp", 3, "g"}, "inner");
        return int(os::id_ignore);
    };
    EXPECT_EQ(show_assertion_message({"a.cpp", 1, "f"}, "outer"), 1);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(boxes.size(), 1u);
    // "[assertion] error: " is 19 characters wide, so the spaces put the second line under the
    // message, and four more indent the location.
    EXPECT_EQ(log_text(), "[assertion] error: Nested failed assertion: \n" + std::string(19, ' ') +
                              "    b.cpp(3) : g : inner\n");
    // The box is down again: the next assertion shows one.
    box_answer = nullptr;
    show_assertion_message({}, "later");
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(ErrorReportTest, PendingQuitSurvivesTheAssertionBox) {
    start_logging("");
    os::post_quit_message(3);
    // Starts as true so that the test fails if the box was never shown.
    bool pending_during_box = true;
    box_answer = [&](const os::MessageBoxRequest&) {
        pending_during_box = os::quit_message_pending();
        return int(os::id_ignore);
    };
    // On Windows a waiting quit message closes a message box at once. The quit is therefore gone
    // while the box is up and back afterwards, with its exit code of 3.
    show_assertion_message({}, "with a quit pending");
    EXPECT_FALSE(pending_during_box);
    int code = 0;
    EXPECT_TRUE(os::take_pending_quit_message(&code));
    EXPECT_EQ(code, 3);
}

} // namespace
} // namespace tarvo
