#include "base/report/ErrorReport.h"

#include "base/error/Exception.h"
#include "base/file/File.h"
#include "base/log/Log.h"
#include "base/log/LogFileBuf.h"
#include "platform/os/MessageBox.h"
#include "platform/os/Messages.h"

#include <array>
#include <istream>
#include <mutex>
#include <ostream>
#include <sstream>
#include <string>

namespace tarvo {

namespace {

LogChannel assertion_channel("assertion", log_bit_error);
LogChannel exception_channel("exception", log_bit_error);

// Reads a file through an input stream, a chunk at a time.
class FileInBuf : public std::streambuf {
public:
    explicit FileInBuf(File& file) : m_file(file) {}

protected:
    int_type underflow() override {
        const int n = m_file.read(m_chunk.data(), static_cast<int>(m_chunk.size()));
        if (n <= 0)
            return traits_type::eof();
        setg(m_chunk.data(), m_chunk.data(), m_chunk.data() + n);
        return traits_type::to_int_type(m_chunk[0]);
    }

private:
    File& m_file;
    std::array<char, 4096> m_chunk;
};

unsigned box_style(int buttons) {
    unsigned style = os::mb_iconerror | os::mb_topmost | os::mb_setforeground;
    if (buttons == (report_cancel | report_retry))
        style |= os::mb_retrycancel;
    else if (buttons == (report_cancel | report_retry | report_ignore))
        style |= os::mb_abortretryignore | os::mb_defbutton2;
    else
        style |= os::mb_ok;
    return style;
}

int report_answer(int box_answer) {
    switch (box_answer) {
    case os::id_cancel:
    case os::id_abort:
        return report_cancel;
    case os::id_retry:
    case os::id_tryagain:
        return report_retry;
    case os::id_ignore:
    case os::id_continue:
        return report_ignore;
    default:
        return report_ok;
    }
}

void write_recent_log_entries(std::ostream& message, LogStream& stream) {
    std::string name;
    std::string path;
    {
        std::lock_guard<std::recursive_mutex> lock(stream.buffer()->lock());
        name = stream.buffer()->file_name();
        path = stream.buffer()->file_path();
    }
    message << "Recent log entries (\"" << name << "\"):\n";
    // The full path the log was opened at: the current folder may have changed since.
    File file;
    if (path.empty() || !file.open(path.c_str(), mode_in | mode_binary))
        return;
    FileInBuf buffer(file);
    std::istream in(&buffer);
    read_log_tail(in, message);
}

std::recursive_mutex& assertion_lock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}

// -1 while no assertion box is up.
int assertion_depth = -1;

class DepthScope {
public:
    DepthScope() { ++assertion_depth; }
    ~DepthScope() { --assertion_depth; }
};

// Takes a pending quit away while the box is up, so that its own message loop does not end,
// and posts it again afterwards.
class QuitHold {
public:
    QuitHold() : m_held(os::take_pending_quit_message(&m_exit_code)) {}
    ~QuitHold() {
        if (m_held)
            os::post_quit_message(m_exit_code);
    }

private:
    int m_exit_code = 0;
    bool m_held;
};

bool log_throw(const SourceLocation& where, const std::exception& e) noexcept {
    int answer = 1;
    if (interactive_assertions())
        answer = show_assertion_message(where, e.what());
    try {
        LogRecord record = exception_channel.record();
        if (std::ostream* out = record.stream()) {
            write_throw(*out, where, e);
            out->flush();
        }
    } catch (...) {
        // The report must never stand in the way of the throw itself.
    }
    return assertion_action(answer);
}

} // namespace

void install_error_report() noexcept {
    set_throw_reporter(log_throw);
}

// Installed before main: static objects may throw too. Every program that links the base
// library references this anchor (base/CMakeLists.txt), so the installer is always linked in.
extern "C" const bool tarvo_error_report_installed = (install_error_report(), true);

void read_log_tail(std::istream& in, std::ostream& out) {
    constexpr std::size_t slots = 10;
    constexpr std::size_t line_size = 258;
    std::array<std::string, slots> ring;
    std::size_t slot = 0;
    std::streambuf* buffer = in.rdbuf();
    constexpr int eof = std::char_traits<char>::eof();
    for (;;) {
        std::string& line = ring[slot];
        line.clear();
        int c = eof;
        bool read = false;
        // A longer line keeps its first characters and the reading goes on behind it, so the
        // report always ends with the log's last lines.
        while (buffer && (c = buffer->sbumpc()) != eof && c != '\n') {
            read = true;
            if (line.size() < line_size)
                line += static_cast<char>(c);
        }
        if (c == eof && !read)
            break;
        slot = (slot + 1) % slots;
    }
    for (std::size_t i = 1; i <= slots; ++i) {
        const std::string& line = ring[(slot + i) % slots];
        if (!line.empty())
            out << line << "\n";
    }
    out << "\n";
}

int report_error(const char* text, const char* caption, int buttons, void* owner,
                 const char* extra) noexcept {
    try {
        if (!(buttons & (report_retry | report_ignore)))
            buttons &= ~report_cancel;
        std::ostringstream message;
        if (text)
            message << text << "\n\n";
        if (LogStream* stream = log_info_channel.stream())
            write_recent_log_entries(message, *stream);
        if (extra)
            message << extra;
        const int answer =
            os::message_box(owner, message.str(), caption ? caption : "Error", box_style(buttons));
        return report_answer(answer);
    } catch (const std::exception& e) {
        try {
            log_error_channel << "tarvo::report_error failed: " << e.what() << std::endl;
        } catch (...) {
        }
    } catch (...) {
        try {
            log_error_channel << "tarvo::report_error failed" << std::endl;
        } catch (...) {
        }
    }
    return report_cancel;
}

int report_error(const std::exception& e, int buttons, void* owner, const char* extra) noexcept {
    return report_error(e.what(), type_name_of(e), buttons, owner, extra);
}

int show_assertion_message(const SourceLocation& where, const char* message) noexcept {
    std::lock_guard<std::recursive_mutex> lock(assertion_lock());
    const char* text = message ? message : "";
    if (assertion_depth >= 0) {
        // Code that ran while the box is up failed too: the box cannot be shown again.
        try {
            LogRecord record = assertion_channel.record();
            if (std::ostream* out = record.stream()) {
                *out << "Nested failed assertion: \n    ";
                write_location(*out, where);
                *out << text << std::endl;
            }
        } catch (...) {
        }
        return 1;
    }
    int answer;
    try {
        DepthScope depth;
        QuitHold quit;
        std::ostringstream extra;
        if (where.file && *where.file)
            extra << "File:     " << where.file << "\n";
        if (where.line != 0)
            extra << "Line:     " << where.line << "\n";
        if (where.function && *where.function)
            extra << "Function: " << where.function << "\n";
        extra << "\nPress 'Abort'  to stop program execution\n"
                 "Press 'Retry'  to debug program\n"
                 "Press 'Ignore' to continue program execution\n";
        answer =
            report_error(text, "Assertion failed!", report_cancel | report_retry | report_ignore,
                         nullptr, extra.str().c_str());
    } catch (...) {
        try {
            LogRecord record = assertion_channel.record();
            if (std::ostream* out = record.stream()) {
                *out << "\n    ";
                write_location(*out, where);
                *out << std::endl
                     << "    tarvo::show_assertion_message met an unexpected exception"
                     << std::endl;
            }
        } catch (...) {
        }
        return 2;
    }
    if (answer == report_ignore)
        return 1;
    if (answer == report_retry)
        return 0;
    return 2;
}

} // namespace tarvo
