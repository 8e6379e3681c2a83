/*
 * Checks the log from the rules text to the bytes in the file. Most tests hand a rules text to
 * start_logging, write records through the channels declared below and compare the whole of
 * run.log with the expected text. The rules are read and the file is made at the first record, so
 * whatever a test wants in place, such as an older log, a held file or a captured stderr, has to
 * be there before that record. The later tests add failing writes, records opened inside other
 * records and several threads at once.
 */
#include "tests/support/LogFixture.h"

#include "base/file/File.h"
#include "base/log/Log.h"
#include "base/log/LogFileBuf.h"
#include "platform/os/Diagnostics.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace tarvo {
namespace {

// Channels with the same name share one filter and one prefix; the level bit picks which of the
// filter's three bounds applies and whether "warning:" or "error:" follows the name. Info records
// carry no level word.
LogChannel drawer_info("Game.ObjDrawer", log_bit_info);
LogChannel screens_info("ScreenSystem", log_bit_info);
LogChannel screens_warning("ScreenSystem", log_bit_warning);
LogChannel screens_error("ScreenSystem", log_bit_error);
LogChannel exception_like("exception", log_bit_error);

// The test program starts as the game does: nothing is logged until a rules file says so, so
// tests that do not look at the log leave no log file behind.
class ProgramStart : public ::testing::Environment {
public:
    void SetUp() override {
        // A record passes when its detail is not above the bound of its level, so this bound keeps
        // out even detail 0, the most important one.
        set_log_filter_defaults(log_bit_error | log_bit_warning | log_bit_info, -2147483647);
    }
};
// Registered during static initialisation because the environment has to be known before the tests
// are run. GoogleTest takes ownership of the object and deletes it, so nothing here may.
const auto* const program_start = ::testing::AddGlobalTestEnvironment(new ProgramStart);

// "[!]" is the master filter and "[*]" the default one. With these rules errors and warnings pass
// on each channel, info on Game.ObjDrawer alone.
const char* const example_rules = "[!] =*\n"
                                  "[*] e=* w=*\n"
                                  "[Game.ObjDrawer] i=*\n";

using LogTest = test::LogFixture;

// Refused records must leave the disk untouched: the previous run's log is neither emptied nor
// renamed to run.prev.log.
TEST_F(LogTest, WithoutRulesNothingIsLoggedAndNoFileIsMade) {
    dir.write("run.log", "the previous run\n");
    screens_error << "lost" << std::endl;
    log_error_channel << "lost too" << std::endl;
    EXPECT_FALSE(screens_error.record());
    EXPECT_EQ(log_text(), "the previous run\n");
    EXPECT_FALSE(os::path_exists(dir / "run.prev.log"));
}

// The expected position is computed as __LINE__ + 1, so the first report has to stay on the line
// directly below that constant; even a comment put between them breaks the test.
TEST_F(LogTest, PlatformReportsReachThePlatformChannelWithTheirPosition) {
    start_logging("[!] =*\n[*] e=* w=*\n");
    // The log made itself the platform layer's sink when the program started.
    const int line = __LINE__ + 1;
    TARVO_OS_REPORT(os::diagnostic_error, "no display");
    TARVO_OS_REPORT(os::diagnostic_info, "filtered out");
    // The throwing macro reports its message before the exception leaves, which is why "no window"
    // is looked for in the log as well.
    EXPECT_THROW(TARVO_OS_THROW(std::runtime_error, "no window"), std::runtime_error);
    const std::string where = std::string(__FILE__) + "(" + std::to_string(line) + ") : ";
    const std::string text = log_text();
    // Position 0 is demanded, not just presence: the report has to be the first thing in the file.
    EXPECT_EQ(text.find("[platform] error: " + where + "TestBody : no display\n"), 0u) << text;
    EXPECT_EQ(text.find("filtered out"), std::string::npos) << text;
    EXPECT_NE(text.find("TestBody : no window\n"), std::string::npos) << text;
}

// The unnamed channels obey the "[*]" filter and print an empty name, "[]". Both info records that
// are refused fall under it, since it opens only e and w.
TEST_F(LogTest, ExampleRulesSelectWhatIsWritten) {
    start_logging(example_rules);
    drawer_info << "drawn" << std::endl;
    screens_info << "not shown" << std::endl;
    screens_warning << "slow" << std::endl;
    screens_error << "broken" << std::endl;
    log_info_channel << "not shown" << std::endl;
    log_warning_channel << "unnamed" << std::endl;
    log_error_channel << "unnamed" << std::endl;
    EXPECT_EQ(log_text(), "[Game.ObjDrawer] drawn\n"
                          "[ScreenSystem] warning: slow\n"
                          "[ScreenSystem] error: broken\n"
                          "[] warning: unnamed\n"
                          "[] error: unnamed\n");
}

// Unnamed channels stay shut without a "[*]" rule, even when the master filter lets everything
// through.
TEST_F(LogTest, MasterRuleAloneOpensNamedChannelsOnly) {
    start_logging("[!] =*");
    screens_info << "named" << std::endl;
    log_error_channel << "unnamed" << std::endl;
    EXPECT_EQ(log_text(), "[ScreenSystem] named\n");
}

TEST_F(LogTest, MasterErrorRuleOpensNamedErrorsOnly) {
    start_logging("[!] e=*");
    screens_info << "info" << std::endl;
    screens_warning << "warning" << std::endl;
    screens_error << "error" << std::endl;
    log_error_channel << "unnamed" << std::endl;
    EXPECT_EQ(log_text(), "[ScreenSystem] error: error\n");
}

TEST_F(LogTest, ContinuationLinesAreIndentedByThePrefix) {
    start_logging("[!] =*");
    exception_like << "first\nsecond\nthird" << std::endl;
    // 19 is the length of "[exception] error: ", so later lines start under the first line's text.
    const std::string indent(19, ' ');
    EXPECT_EQ(log_text(), "[exception] error: first\n" + indent + "second\n" + indent + "third\n");
}

// A line left open belongs to its channel. The next record of that channel goes on without a new
// prefix; a record of another channel writes its own prefix into the middle of the line, and no
// line end is added between them.
TEST_F(LogTest, RecordsOfOtherChannelsFlushTheUnfinishedLine) {
    start_logging("[!] =*");
    {
        LogRecord r = screens_info.record();
        r << "no line end";
    }
    screens_info << ", same channel" << std::endl;
    {
        LogRecord r = screens_info.record();
        r << "open";
    }
    drawer_info << "other" << std::endl;
    EXPECT_EQ(log_text(), "[ScreenSystem] no line end, same channel\n"
                          "[ScreenSystem] open[Game.ObjDrawer] other\n");
}

TEST_F(LogTest, RecordLongerThanTheBufferStaysOneLine) {
    start_logging("[!] =*");
    // More than three buffers of text force several flushes inside one line. None of them may
    // start a new line or repeat the prefix; the 15 spaces expected before "end" are the length of
    // "[ScreenSystem] ".
    const std::string text(3 * shared_buffer_size() + 17, 'x');
    screens_info << text << "\nend" << std::endl;
    EXPECT_EQ(log_text(), "[ScreenSystem] " + text + "\n" + std::string(15, ' ') + "end\n");
}

// The file is UTF-8 whatever the text's source: the game's windows-1251 texts are converted,
// UTF-8 stays as it is, also where the full buffer cuts a character in two.
TEST_F(LogTest, TheFileIsUtf8ForCodePageAndUtf8Texts) {
    start_logging("[!] =*");
    const std::string cp1251_word =
        "\xcd\xe5 \xee\xef\xf0\xe5\xe4\xe5\xeb\xe5\xed"; // "Не определен"
    const std::string utf8_word = "\xd0\x9d\xd0\xb5 \xd0\xbe\xd0\xbf\xd1\x80\xd0\xb5\xd0"
                                  "\xb4\xd0\xb5\xd0\xbb\xd0\xb5\xd0\xbd";
    screens_info << cp1251_word << std::endl;
    // Both encodings in one line show that the choice is made for each piece of text, not once for
    // the whole line or file.
    screens_info << utf8_word << " / " << cp1251_word << std::endl;
    // "Ж" in UTF-8 at every place round the end of the log's page-sized buffer.
    const std::string zhe = "\xd0\x96";
    // With the 15-byte prefix, n = 4080 puts 4095 bytes before the first two-byte character, so a
    // 4096-byte buffer that starts empty ends between its two bytes. The other lengths move the
    // cut to either side of it.
    for (std::size_t n = 4080; n < 4100; ++n)
        screens_info << std::string(n, 'x') << zhe << zhe << std::endl;
    const std::string text = log_text();
    const std::string prefix = "[ScreenSystem] ";
    std::size_t at = 0;
    // Each call moves "at" past the line it answers, so the expectations below must come in the
    // order in which the lines were written.
    const auto next_line = [&] {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        return line;
    };
    EXPECT_EQ(next_line(), prefix + utf8_word);
    EXPECT_EQ(next_line(), prefix + utf8_word + " / " + utf8_word);
    for (std::size_t n = 4080; n < 4100; ++n)
        EXPECT_EQ(next_line(), prefix + std::string(n, 'x') + zhe + zhe) << n;
}

TEST_F(LogTest, BufferWithoutAFileTakesNoOutput) {
    // The default filter has to be open here, because the channel made below has no name.
    start_logging("[!] =* [*] =*");
    LogFileBuf nowhere;
    LogStream stream(&nowhere);
    LogChannel fixed(&stream, log_bit_error);
    LogRecord record = fixed.record();
    // The record itself opens, since the filters let it pass; only the write fails. Without this
    // check a refused record would make the test pass for the wrong reason.
    ASSERT_TRUE(record);
    record << "dropped" << std::endl;
    EXPECT_TRUE(stream.bad());
    // Writing to a stream of its own must not make the shared log file either.
    EXPECT_FALSE(log_exists());
}

// The name is lent for one call. The string is overwritten and destroyed before the next record,
// so a log that held on to the pointer would read dead memory. "quiet" ends with an info bound of
// -1, which refuses detail 0.
TEST_F(LogTest, RecordAsUsesTheGivenNameAndItsFilter) {
    start_logging("[!] =* [*] =* [quiet] i=-*");
    {
        std::string name = "borrowed";
        screens_info.open_record_as(name.c_str(), 0) << "text" << std::endl;
        name = "changed before the next record";
    }
    EXPECT_FALSE(screens_info.open_record_as("quiet", 0));
    screens_info.open_record_as("borrowed", 0) << "again" << std::endl;
    EXPECT_EQ(log_text(), "[borrowed] text\n[borrowed] again\n");
}

// Only one earlier run is kept: run.log takes the place of the older run.prev.log, whose text is
// lost.
TEST_F(LogTest, PreviousRunIsKeptAsPrev) {
    dir.write("run.log", "the previous run\n");
    dir.write("run.prev.log", "the one before\n");
    start_logging("[!] =*");
    screens_info << "now" << std::endl;
    EXPECT_EQ(log_text(), "[ScreenSystem] now\n");
    EXPECT_EQ(dir.read("run.prev.log"), "the previous run\n");
}

TEST_F(LogTest, SecondInstanceWritesAUniquelyNamedLog) {
    dir.write("run.log", "the first copy's log\n");
    // This handle plays the other running copy. It has to stay open until the record below is
    // written, because that is when the log picks its file; finding run.log held, it takes
    // run_1.log and leaves the first one alone.
    const os::FileHandle first_copy = os::open_file(log_path(), os::open_write);
    ASSERT_NE(first_copy, os::invalid_file);
    start_logging("[!] =*");
    screens_info << "second copy" << std::endl;
    os::close_file(first_copy);
    EXPECT_EQ(log_text(), "the first copy's log\n");
    EXPECT_EQ(dir.read("run_1.log"), "[ScreenSystem] second copy\n");
}

TEST_F(LogTest, UniqueNamesCountInBase36) {
    // The files stay open as long as this vector lives, which makes all ten names taken. The next
    // number is 10, a single "a" in base 36.
    std::vector<std::unique_ptr<File>> held;
    for (const char* name : {"x.txt", "x_1.txt", "x_2.txt", "x_3.txt", "x_4.txt", "x_5.txt",
                             "x_6.txt", "x_7.txt", "x_8.txt", "x_9.txt"}) {
        held.push_back(std::make_unique<File>());
        ASSERT_TRUE(held.back()->open((dir / name).c_str(), mode_out));
    }
    File file;
    std::string opened;
    ASSERT_TRUE(open_in_known_places(file, dir / "x.txt", mode_out | mode_trunc, &opened));
    EXPECT_EQ(opened, dir / "x_a.txt");
}

// Input gets no substitute name as output does: a file that is not there is a plain failure.
TEST_F(LogTest, InputIsLookedForInTheNamedFolderOnly) {
    File file;
    EXPECT_FALSE(open_in_known_places(file, dir / "missing.ini", mode_in));
    dir.write("there.ini", "x");
    std::string opened;
    EXPECT_TRUE(open_in_known_places(file, dir / "there.ini", mode_in, &opened));
    EXPECT_EQ(opened, dir / "there.ini");
}

TEST_F(LogTest, OpeningTheLogFileLogsNothingAboutItself) {
    // The file class reports openings at detail 5 on "tarvo.io", which these rules let pass.
    start_logging("[!] =* [*] =*");
    screens_info << "first" << std::endl;
    // The file is opened while the first record is being written, so a report about it would show
    // up in this text.
    EXPECT_EQ(log_text(), "[ScreenSystem] first\n");
}

TEST_F(LogTest, BadRulesNeitherThrowNorLeaveLoggingSuspended) {
    start_logging("[!] =* += 1 X\n[ScreenSystem] -= *\n");
    // Capturing starts before the first record, as that record reads the rules and prints the
    // warning.
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(screens_info << "still logging" << std::endl);
    screens_info << "and again" << std::endl;
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log_text(), "[ScreenSystem] still logging\n[ScreenSystem] and again\n");
    EXPECT_NE(warnings.find("3 log rule token(s) ignored"), std::string::npos) << warnings;
    // First and last find agree only if the word occurs once: two bad lines still give a single
    // warning, and the second record gives none.
    EXPECT_EQ(warnings.find("warning"), warnings.rfind("warning")) << warnings;
}

// The file class reports its own write failures on "tarvo.io"; for the log file itself that
// report must not go back into the log that just failed.
TEST_F(LogTest, AFailingLogWriteDoesNotReenterTheLog) {
    start_logging("[!] =* [*] =*");
    screens_info << "fits" << std::endl;
    ASSERT_EQ(log_text(), "[ScreenSystem] fits\n");

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // SIGXFSZ ends the process by default. Ignored, it lets the write come back with an error,
    // which is the case wanted here.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. A process without privileges can raise that again up to the
    // hard limit, but could not undo a lowered hard limit.
    rlimit small = saved;
    small.rlim_cur = 40; // the file may not grow past 40 bytes: the next write fails
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // "[ScreenSystem] fits" and its line end took 20 bytes, so 20 are left, while this record
    // needs 61.
    screens_info << "this line does not fit into the file any more" << std::endl;
    screens_error << "nor does this one" << std::endl;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and handler belong to the whole process, so both are put back before the checks.
    std::signal(SIGXFSZ, previous_handler);

    // The system may write the part that still fits, hence at most 40 bytes and not exactly 20.
    EXPECT_LE(log_text().size(), 40u);
    // A failed write must not shut the log for good. The text is searched, not compared, since a
    // cut line may stand before this one.
    screens_info << "after" << std::endl;
    EXPECT_NE(log_text().find("[ScreenSystem] after\n"), std::string::npos) << log_text();
}

TEST_F(LogTest, ExpectLogsAndGoesOn) {
    start_logging("[*] =* [!] =*");
    int after = 0;
    // A false condition writes its source text to the unnamed error channel and execution goes on;
    // a true one writes nothing.
    TARVO_EXPECT(1 + 1 == 3);
    TARVO_EXPECT(after == 0);
    after = 1;
    EXPECT_EQ(after, 1);
    EXPECT_EQ(log_text(), "[] error: EXPECT: 1 + 1 == 3\n");
}

TEST_F(LogTest, EnabledQueries) {
    // Both filters have to agree: ScreenSystem opens info for itself, yet its info record is
    // refused because the master opens errors only.
    start_logging("[!] e=* [ScreenSystem] =*");
    EXPECT_FALSE(screens_info.record()); // the rules are read at the first record
    EXPECT_TRUE(log_level_enabled(log_error, 0));
    EXPECT_FALSE(log_level_enabled(log_info, 0));
    EXPECT_TRUE(log_enabled_for("ScreenSystem", log_error, 0));
    EXPECT_FALSE(log_enabled_for("no.such.channel", log_error, 0));
    // Asking about an unknown name must not make a filter for it.
    EXPECT_EQ(find_log_filter("no.such.channel"), nullptr);
}

// Runs work on threads, failing (and ending the process, since the threads cannot be freed)
// when it hangs.
void run_or_die(std::vector<std::function<void()>> work) {
    auto all = std::async(std::launch::async, [&] {
        std::vector<std::thread> threads;
        for (auto& w : work)
            threads.emplace_back(w);
        for (auto& t : threads)
            t.join();
    });
    // Returning or throwing here would not help: the destructor of a future from std::async waits
    // for its task, so a hang would simply move there. _Exit leaves without running destructors.
    if (all.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        std::cerr << "the log deadlocked\n";
        std::_Exit(1);
    }
}

TEST_F(LogTest, RecordOpenedInsideARecordWhileAnotherThreadWaits) {
    start_logging("[!] =* [*] =*");
    std::mutex m;
    std::condition_variable cv;
    bool holding = false;
    run_or_die({
        [&] {
            // The outer record holds the buffer lock for its whole life, so the inner one on the
            // same thread has to get through while the other thread is queued for that lock.
            LogRecord outer = screens_info.record();
            outer << "outer";
            {
                std::lock_guard<std::mutex> lock(m);
                holding = true;
            }
            cv.notify_all();
            // Let the other thread reach the buffer lock this record holds.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            drawer_info << "inner" << std::endl;
            outer << " done" << std::endl;
        },
        [&] {
            std::unique_lock<std::mutex> lock(m);
            cv.wait(lock, [&] { return holding; });
            // The mutex is released before logging, so no thread waits for the log while holding
            // it.
            lock.unlock();
            log_warning_channel << "waiting thread" << std::endl;
        },
    });
    // The inner record takes the line over; the outer one goes on under its indentation.
    EXPECT_EQ(log_text(), "[ScreenSystem] outer[Game.ObjDrawer] inner\n" + std::string(17, ' ') +
                              " done\n[] warning: waiting thread\n");
}

// Records of other threads wait while the first one makes the log file; none is lost.
TEST_F(LogTest, ManyThreadsLoseNoRecords) {
    start_logging("[!] =* [*] =*");
    std::vector<std::function<void()>> work;
    for (int t = 0; t < 4; ++t)
        work.push_back([t] {
            for (int i = 0; i < 200; ++i) {
                // Every tenth round nests one record in another while the other threads compete
                // for the lock.
                if (i % 10 == 0) {
                    LogRecord outer = screens_info.record();
                    outer << "T" << t << " nested ";
                    drawer_info << "T" << t << " inner" << std::endl;
                    outer << std::endl;
                }
                screens_warning << "T" << t << " line " << i << std::endl;
            }
        });
    run_or_die(std::move(work));
    const std::string text = log_text();

    std::size_t lines = 0;
    // The nested records are info and carry no "warning:", so just the 200 plain lines of each of
    // the 4 threads are counted.
    for (std::size_t pos = 0; (pos = text.find("warning: T", pos)) != std::string::npos; ++pos)
        ++lines;
    EXPECT_EQ(lines, 4u * 200u);
}

} // namespace
} // namespace tarvo
