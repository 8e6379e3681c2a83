/*
 * Covers what an exception carries and what happens just before it is thrown: message text and its
 * limit, chains of error info, location prefixes, and the report of the throw. The throw tests
 * call report_throw directly or through the throwing helpers. The log rules, the installed
 * reporter and the interactive_assertions() flag then decide whether the throw is logged, shown in
 * a box or written to standard error. Tests that change the reporter or the flag put them back
 * before they end.
 */
#include "tests/support/LogFixture.h"

#include "base/error/Exception.h"
#include "base/log/Log.h"
#include "base/report/ErrorReport.h"
#include "platform/os/Error.h"
#include "platform/os/MessageBox.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>

namespace tarvo {
namespace {

// Adds nothing but its own type, to show that what() falls back to the name of the thrown type and
// not of the base.
class Failure : public Exception {
public:
    using Exception::Exception;
};

TEST(ExceptionTest, WhatDefaultsToTheTypeName) {
    EXPECT_STREQ(Exception().what(), "tarvo::Exception");
    EXPECT_STREQ(Exception("").what(), "tarvo::Exception");
    // The cast gives the null pointer the type const char*, so the message constructor is the one
    // called. Null counts as no message, like the empty string.
    EXPECT_STREQ(Exception(static_cast<const char*>(nullptr)).what(), "tarvo::Exception");
    const Failure f;
    EXPECT_STREQ(f.what(), type_name(typeid(Failure)));
    // Equality alone would also pass if type_name gave the same useless text both times.
    EXPECT_NE(std::string(f.what()).find("Failure"), std::string::npos);
    EXPECT_STREQ(Exception("message").what(), "message");
}

TEST(ExceptionTest, LongMessagesAreCut) {
    const std::string text(3000, 'x');
    const Exception e(text.c_str());
    // Of 3000 characters 2047 remain, which with the closing zero fill 2048 bytes. A copy holds
    // the same cut text.
    EXPECT_EQ(std::strlen(e.what()), 2047u);
    const Exception copy = e;
    EXPECT_EQ(std::string(copy.what()), text.substr(0, 2047));
}

TEST(ExceptionTest, ErrorInfoChain) {
    const std::string system_text = os::error_text(ENOENT);
    // The wording comes from the system, so it is asked for instead of spelled out. Were it empty,
    // the comparisons below would pass without the cause's text.
    ASSERT_FALSE(system_text.empty());
    const SystemErrorInfo system(ENOENT);
    // The chain is written as this link's text, then the text of its cause, then the subject in
    // quotes and brackets. The cause is passed by address and is declared first, so it outlives
    // this link.
    const TextualErrorInfo info("Can't read: ", "data/level.xml", &system);
    const std::string expected = "Can't read: " + system_text + " ('data/level.xml')";

    char buffer[256];
    EXPECT_EQ(info.format(buffer, sizeof buffer), static_cast<int>(expected.size()));
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_STREQ(Exception(info).what(), expected.c_str());

    // Cut where the buffer ends.
    EXPECT_EQ(info.format(buffer, 8), 7);
    // The result counts the characters written without the closing zero, so 8 bytes hold 7
    // characters.
    EXPECT_STREQ(buffer, "Can't r");
    // The prefix "Can't read: " takes 12 characters, so this cut falls 7 characters into the
    // cause's text: the limit covers the whole chain, not each link.
    EXPECT_EQ(info.format(buffer, 20), 19);
    EXPECT_EQ(std::string(buffer), expected.substr(0, 19));
    EXPECT_EQ(info.format(nullptr, 10), 0);
    // With a size of 0 there is no room even for the closing zero, so the marker must survive.
    buffer[0] = 'z';
    EXPECT_EQ(info.format(buffer, 0), 0);
    EXPECT_EQ(buffer[0], 'z');

    // A link with neither cause nor subject writes nothing.
    EXPECT_EQ(ErrorInfo().format(buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(ErrorInfo("").format(buffer, sizeof buffer), 0);
}

TEST(ExceptionTest, SystemErrorTakesTheLastErrorWhenMade) {
    os::set_last_error(ENOENT);
    // The code is fixed here, so the later change of the last error does not reach it.
    SystemErrorInfo info;
    os::set_last_error(EACCES);
    EXPECT_EQ(info.code(), static_cast<std::uint32_t>(ENOENT));
    char buffer[128];
    info.format(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer), os::error_text(ENOENT));
    // Zero is not stored as a code: it makes the object take the last error of this moment, by now
    // EACCES.
    info.set_code(0);
    EXPECT_EQ(info.code(), static_cast<std::uint32_t>(EACCES));
}

// The line number belongs to the file: without a file name it is dropped, and with one it is
// written even when it is 0. Null and empty names count the same.
TEST(ExceptionTest, WriteLocation) {
    const struct {
        SourceLocation where;
        const char* text;
    } cases[] = {
        {{"src/a.cpp", 12, "tarvo::f"}, "src/a.cpp(12) : tarvo::f : "},
        {{nullptr, 12, "tarvo::f"}, "tarvo::f : "},
        {{"", 12, ""}, ""},
        {{"src/a.cpp", 0, nullptr}, "src/a.cpp(0) : "},
    };
    for (const auto& c : cases) {
        std::ostringstream out;
        write_location(out, c.where);
        EXPECT_EQ(out.str(), c.text);
    }
}

// Return type, parameters and what follows them are cut off. The hard cases are spaces inside
// template arguments, the brackets of operator(), the space in "operator bool", and a return type
// whose name merely begins with "operator". Text that does not have the expected form comes back
// unchanged.
TEST(ExceptionTest, QualifiedFunctionNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"void* tarvo::Allocator::allocate(std::size_t)", "tarvo::Allocator::allocate"},
        {"int main()", "main"},
        {"static void tarvo::A::f(int, char)", "tarvo::A::f"},
        {"std::map<int, std::vector<int> > tarvo::B<T>::get(const X&) const [with T = int]",
         "tarvo::B<T>::get"},
        {"bool tarvo::operator<(const A&, const A&)", "tarvo::operator<"},
        {"std::ostream& tarvo::operator<<(std::ostream&, const A&)", "tarvo::operator<<"},
        {"void tarvo::A::operator()(int)", "tarvo::A::operator()"},
        {"tarvo::A::operator bool() const", "tarvo::A::operator bool"},
        {"static void* tarvo::A::operator new(std::size_t)", "tarvo::A::operator new"},
        {"tarvo::operator_kind tarvo::kind_of(int)", "tarvo::kind_of"},
        {"tarvo::A::A()", "tarvo::A::A"},
        {"no parameter list", "no parameter list"},
        {"tarvo::f()::<lambda(int)>", "tarvo::f()::<lambda(int)>"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(qualified_function_name(c.first), c.second) << c.first;
    const SourceLocation here = TARVO_HERE;
    // Only the file name is looked for, since the folder part of the path depends on the build.
    EXPECT_NE(std::string(here.file).find("test_exception.cpp"), std::string::npos);
    EXPECT_GT(here.line, 0);
    EXPECT_NE(std::string(here.function).find("QualifiedFunctionNames_Test::TestBody"),
              std::string::npos)
        << here.function;
}

TEST(ExceptionTest, AssertionActions) {
    EXPECT_TRUE(assertion_action(0));
    EXPECT_FALSE(assertion_action(1));
    // The call ends the process, so the death test runs it in a child process.
    EXPECT_DEATH(assertion_action(2), "");
}

using ThrowTest = test::LogFixture;

TEST_F(ThrowTest, ReportedThrowsAreLoggedOnTheExceptionChannel) {
    start_logging("[!] =*");
    int line = 0;
    try {
        // Must stay directly above the throw: a line put between the two makes the expected number
        // wrong.
        line = __LINE__ + 1;
        TARVO_THROW(Failure, "bad level");
    } catch (const Failure& e) {
        EXPECT_STREQ(e.what(), "bad level");
    }
    // "[exception] error: " is 19 characters wide, so the further lines of the record stand under
    // its first.
    const std::string indent(19, ' ');
    // "{anonymous}" is how GCC spells the unnamed namespace in function names.
    const std::string where = std::string(__FILE__) + "(" + std::to_string(line) + ") : " +
                              "tarvo::{anonymous}::ThrowTest_ReportedThrowsAreLoggedOnTheExcept"
                              "ionChannel_Test::TestBody : ";
    EXPECT_EQ(log_text(), std::string("[exception] error: ") + type_name(typeid(Failure)) + "\n" +
                              indent + "    " + where + "\n" + indent + "    bad level\n");
}

TEST_F(ThrowTest, StandardErrorsAreReportedToo) {
    start_logging("[!] =*");
    const SourceLocation where{"a.cpp", 7, "tarvo::f"};
    EXPECT_THROW(throw_logic_error(where, "logic"), std::logic_error);
    EXPECT_THROW(throw_domain_error(where, "domain"), std::domain_error);
    EXPECT_THROW(throw_runtime_error(where, "runtime"), std::runtime_error);
    try {
        // Takes no location and makes no report: its message must be missing from the log read
        // below.
        throw_exception("NOT IMPLEMENTED");
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
    const std::string text = log_text();
    EXPECT_NE(text.find("error: std::logic_error\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: std::domain_error\n"), std::string::npos) << text;
    EXPECT_NE(text.find("error: std::runtime_error\n"), std::string::npos) << text;
    EXPECT_NE(text.find("    a.cpp(7) : tarvo::f : \n"), std::string::npos) << text;
    EXPECT_NE(text.find("    runtime\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("NOT IMPLEMENTED"), std::string::npos) << text;
}

TEST_F(ThrowTest, WithLoggingOffAThrowOnlyDecides) {
    start_logging("");
    // False means that the throw just goes ahead; with logging off not even an empty log file is
    // made.
    EXPECT_FALSE(report_throw({"a.cpp", 1, "f"}, std::runtime_error("x")));
    EXPECT_FALSE(log_exists());
}

TEST_F(ThrowTest, WithoutTheErrorReportAThrowGoesToStandardError) {
    start_logging("[!] =*");
    set_throw_reporter(nullptr);
    // Switched on to show that without a reporter even this flag brings up no box.
    interactive_assertions() = true;
    ::testing::internal::CaptureStderr();
    const bool stop = report_throw({"a.cpp", 7, "tarvo::f"}, std::runtime_error("x"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    interactive_assertions() = false;
    // Put back so that the last throw of this test reaches the log again and later tests find the
    // reporter in place.
    install_error_report();
    EXPECT_FALSE(stop);
    // The same three parts as a log record, but without the channel and the wide indent.
    EXPECT_EQ(err, "std::runtime_error\n    a.cpp(7) : tarvo::f : \n    x\n");
    // Neither the log nor the assertion box heard of it.
    EXPECT_FALSE(log_exists());
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(report_throw({"a.cpp", 8, "tarvo::f"}, std::runtime_error("y")));
    EXPECT_NE(log_text().find("a.cpp(8)"), std::string::npos);
}

TEST_F(ThrowTest, InteractiveAssertionsAskBeforeTheThrow) {
    start_logging("");
    interactive_assertions() = true;
    box_answer = [](const os::MessageBoxRequest&) { return int(os::id_retry); };
    // Retry gives true and ignore gives false. The box appears although logging is off, so the two
    // do not depend on each other.
    EXPECT_TRUE(report_throw({"a.cpp", 1, "f"}, std::runtime_error("x")));
    box_answer = [](const os::MessageBoxRequest&) { return int(os::id_ignore); };
    EXPECT_FALSE(report_throw({"a.cpp", 1, "f"}, std::runtime_error("x")));
    interactive_assertions() = false;
    EXPECT_FALSE(report_throw({"a.cpp", 1, "f"}, std::runtime_error("x")));
    // Still two: the third call, made with the flag off, returned false without asking.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Assertion failed!");
}

} // namespace
} // namespace tarvo
