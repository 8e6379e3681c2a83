/*
 * Checks where diagnostic reports go: to standard error while no sink is installed, otherwise to
 * the installed DiagnosticSink, with level, file, line and function intact. RecordingSink copies
 * what it is given so that a test can compare the fields later. The installed sink outlives a
 * single test, so the fixture resets it before and after each one.
 */
#include "platform/os/Diagnostics.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvo::os {
namespace {

struct Report {
    int level;
    std::string file;
    int line;
    std::string function;
    std::string message;
};

class RecordingSink : public DiagnosticSink {
public:
    void report(int level, const char* file, int line, const char* function,
                const std::string& message) noexcept override {
        // A null file or function becomes an empty string, because a std::string must not be built
        // from a null pointer.
        reports.push_back({level, file ? file : "", line, function ? function : "", message});
    }
    std::vector<Report> reports;
};

class Diagnostics : public ::testing::Test {
protected:
    // The test program may have a sink of its own; each test starts from the default.
    void SetUp() override { set_diagnostic_sink(nullptr); }
    // The sink lived on the test's stack, so its pointer must go even when a failed ASSERT left
    // the test early.
    void TearDown() override { set_diagnostic_sink(nullptr); }
};

TEST_F(Diagnostics, WithoutASinkReportsGoToStandardErrorWithTheirPosition) {
    ::testing::internal::CaptureStderr();
    // Names the line of the macro below, so the two must stay adjacent.
    const int line = __LINE__ + 1;
    TARVO_OS_REPORT(diagnostic_warning, "no sound device");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, std::string("warning: ") + __FILE__ + "(" + std::to_string(line) +
                       ") : " + "TestBody : no sound device\n");
}

TEST_F(Diagnostics, AnInstalledSinkTakesReportsAndReportedThrows) {
    RecordingSink sink;
    set_diagnostic_sink(&sink);
    TARVO_OS_REPORT(diagnostic_info, "ready");
    const int line = __LINE__ + 1;
    EXPECT_THROW(TARVO_OS_THROW(std::runtime_error, "no window"), std::runtime_error);
    ASSERT_EQ(sink.reports.size(), 2u);
    EXPECT_EQ(sink.reports[0].level, diagnostic_info);
    EXPECT_EQ(sink.reports[0].message, "ready");
    EXPECT_EQ(sink.reports[1].level, diagnostic_error);
    EXPECT_EQ(sink.reports[1].file, __FILE__);
    EXPECT_EQ(sink.reports[1].line, line);
    // The body of a TEST_F is compiled as a member function named TestBody.
    EXPECT_EQ(sink.reports[1].function, "TestBody");
    EXPECT_EQ(sink.reports[1].message, "no window");
    try {
        TARVO_OS_THROW(std::logic_error, "bad call");
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "bad call");
    }
    // Back to standard error.
    set_diagnostic_sink(nullptr);
    ::testing::internal::CaptureStderr();
    TARVO_OS_REPORT(diagnostic_error, "late");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("error: "), std::string::npos);
    // "ready" and the two throws make three; "late" did not reach the removed sink.
    EXPECT_EQ(sink.reports.size(), 3u);
}

} // namespace
} // namespace tarvo::os
