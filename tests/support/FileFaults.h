#pragma once
// Stand-ins for a failing disk and for a process killed in the middle of a write, at a chosen
// write, sync, rename, truncation or close of the file layer, or at a random moment. Flows that
// also delete files and make or remove folders ask for those calls too (with_entries); the others
// never see them.
#include "platform/os/BackgroundWork.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarvo::test {

using os::FileCall;
using os::FileCallHook;
using os::set_file_call_hook;

// A file deleted, a folder made or removed: seen only by the faults that ask for them.
inline bool is_entry_call(FileCall call) {
    return call == FileCall::remove || call == FileCall::make_folder ||
           call == FileCall::remove_folder;
}

// Records the file layer's writes, syncs, renames, truncations and closes while it lives; a rule
// may refuse some (its answer is the error code, 0 lets the call through).
class FileCalls {
public:
    using Rule = std::function<std::uint32_t(FileCall call, const std::string& path)>;

    explicit FileCalls(Rule rule = {}, bool with_entries = false) : m_rule(std::move(rule)) {
        m_previous = set_file_call_hook([this, with_entries](FileCall call, std::string_view path) {
            if (is_entry_call(call) && !with_entries)
                return 0u;
            m_calls.emplace_back(call, std::string(path));
            return m_rule ? m_rule(call, m_calls.back().second) : 0u;
        });
    }
    // The saves on the worker end first: their calls are this scope's too.
    ~FileCalls() {
        os::wait_for_background_work();
        set_file_call_hook(std::move(m_previous));
    }
    FileCalls(const FileCalls&) = delete;
    FileCalls& operator=(const FileCalls&) = delete;

    // The calls seen so far, refused ones included, the worker's saves ended.
    std::size_t count() const {
        os::wait_for_background_work();
        return m_calls.size();
    }

    // One word a call, in order, writes folded into one: "write", "sync", "rename <target>",
    // "sync folder" (and "delete <file>", "make folder <path>", "remove folder <path>" when
    // those are seen). Truncations and closes are left out: the order that makes a write
    // durable is that of these four.
    std::vector<std::string> trace() const {
        os::wait_for_background_work();
        std::vector<std::string> out;
        for (const auto& [call, path] : m_calls) {
            if (call == FileCall::truncate || call == FileCall::close)
                continue;
            std::string word = call == FileCall::write           ? "write"
                               : call == FileCall::sync_file     ? "sync"
                               : call == FileCall::sync_folder   ? "sync folder"
                               : call == FileCall::remove        ? "delete " + path
                               : call == FileCall::make_folder   ? "make folder " + path
                               : call == FileCall::remove_folder ? "remove folder " + path
                                                                 : "rename " + path;
            if (out.empty() || out.back() != word || word != "write")
                out.push_back(std::move(word));
        }
        return out;
    }

private:
    Rule m_rule;
    FileCallHook m_previous;
    std::vector<std::pair<FileCall, std::string>> m_calls;
};

// Refuses every rename onto the target with EIO.
inline FileCalls::Rule fail_rename_onto(std::string target) {
    return [target = std::move(target)](FileCall call, const std::string& path) {
        return call == FileCall::rename && path == target ? 5u /* EIO */ : 0u;
    };
}

// Refuses the nth call of the file layer (counting from 1) with EIO, whatever its kind.
inline FileCalls::Rule fail_call(std::size_t nth) {
    return [nth, seen = std::size_t(0)](FileCall, const std::string&) mutable {
        return ++seen == nth ? 5u /* EIO */ : 0u;
    };
}

// Runs a write once for each call of the file layer it makes, that call refused with EIO (the
// first, then the second, ...), until a run meets no refusal: prepare before each run and
// check(nth, written) after it see the file layer unhooked. Returns the runs that met one.
inline std::size_t refuse_each_call(const std::function<void()>& prepare,
                                    const std::function<bool()>& write,
                                    const std::function<void(std::size_t nth, bool written)>& check,
                                    bool with_entries = false) {
    for (std::size_t nth = 1;; ++nth) {
        prepare();
        bool written = false;
        std::size_t calls_made = 0;
        {
            FileCalls calls(fail_call(nth), with_entries);
            written = write();
            calls_made = calls.count();
        }
        check(nth, written);
        if (calls_made < nth)
            return nth - 1;
    }
}

// Runs the writer in a child process that dies at the nth write, sync, rename, truncation or
// close of the file layer (or delete, folder made or removed, with_entries), as a killed program
// would: nothing after that point runs. False when the writer ended before its nth call.
inline bool killed_at(int nth, const std::function<void()>& writer, bool with_entries = false) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int count = 0;
        set_file_call_hook(
            [&count, nth, with_entries](FileCall call, std::string_view) -> std::uint32_t {
                if (is_entry_call(call) && !with_entries)
                    return 0;
                if (++count == nth)
                    ::_exit(9);
                return 0;
            });
        writer();
        os::wait_for_background_work();
        ::_exit(0);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 9;
}

// Runs the writer in a child process that is sent SIGKILL after the given microseconds, as a
// program killed at a random moment; false when the writer ended before.
inline bool killed_after(long microseconds, const std::function<void()>& writer) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        writer();
        os::wait_for_background_work();
        ::_exit(0);
    }
    if (pid < 0)
        return false;
    ::usleep(useconds_t(microseconds));
    ::kill(pid, SIGKILL);
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How many kills at random moments a kill test adds to those at each call: a few in the test
// command's run, as many as TARVO_KILL_ROUNDS says in a longer run by hand.
inline int random_kill_rounds() {
    const char* rounds = std::getenv("TARVO_KILL_ROUNDS");
    return rounds && *rounds ? std::max(0, std::atoi(rounds)) : 4;
}

// Kills the flow at random moments within the time one whole run of it takes (timed on the
// first round): prepare before and check(when) after each round. Returns the rounds that
// killed it before its end.
inline int kill_at_random_moments(const std::function<void()>& prepare,
                                  const std::function<void()>& flow,
                                  const std::function<void(const std::string&)>& check,
                                  unsigned seed = 1) {
    prepare();
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        flow();
        os::wait_for_background_work();
        ::_exit(0);
    }
    int status = 0;
    if (pid > 0)
        ::waitpid(pid, &status, 0);
    const long whole = long(std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count());
    check("whole run");
    std::minstd_rand random(seed);
    int killed = 0;
    for (int round = 0; round < random_kill_rounds(); ++round) {
        prepare();
        const long at = long(random() % std::uint32_t(std::max(1L, whole)));
        if (killed_after(at, flow))
            ++killed;
        check("killed after " + std::to_string(at) + " us");
    }
    return killed;
}

// The names in a folder, sorted.
inline std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace tarvo::test
