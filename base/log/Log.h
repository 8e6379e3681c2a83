#pragma once
// Log channels, filters and records. A record passes by its channel's level and detail
// against the master filter ("!"), the default filter ("*") or its name's filter; passing
// records go through one process-wide log stream into the log file.
#include "base/log/LogFilter.h"
#include "base/util/PtrRefs.h"

#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string>

namespace tarvo {

class LogStream;

// Holds the log buffer's lock for as long as a record lives.
class LogSentry;

class LogRecord {
public:
    LogRecord() = default;
    LogRecord(std::ostream* stream, Refs<LogSentry> sentry)
        : m_stream(stream), m_sentry(std::move(sentry)) {}

    template <class T> LogRecord& operator<<(const T& value) {
        if (m_stream)
            *m_stream << value;
        return *this;
    }
    LogRecord& operator<<(std::ostream& (*manip)(std::ostream&)) {
        if (m_stream)
            *m_stream << manip;
        return *this;
    }
    std::ostream* stream() const { return m_stream; }
    explicit operator bool() const { return m_stream != nullptr; }

private:
    std::ostream* m_stream = nullptr;
    Refs<LogSentry> m_sentry;
};

using LogStreamGetter = LogStream* (*)();

class LogChannel {
public:
    // level_flags: bit 1 error, else bit 2 warning, else info.
    LogChannel(const char* name, unsigned level_flags, std::int32_t detail = 0);
    // A channel bound to a fixed stream: no getter, empty name, no filter.
    LogChannel(LogStream* stream, unsigned level_flags, std::int32_t detail = 0);

    LogRecord record();
    LogRecord open_record(std::int32_t detail);
    // Opens a record on this channel's stream and level under another name and its filter.
    LogRecord open_record_as(const char* name, std::int32_t detail);
    template <class T> LogRecord operator<<(const T& value) {
        LogRecord r = record();
        r << value;
        return r;
    }
    bool is_enabled(std::int32_t detail) const;

    const std::string& name() const { return m_name; }
    int level() const { return m_level; }
    // The stream, once the first passing record fetched it (read under the log lock).
    LogStream* stream() const;

private:
    friend void testing_reset_log(const std::string&, const std::string&);
    // Fetches the stream and starts a record that passed its filters.
    LogRecord open(const char* name, std::int32_t detail);

    LogStream* m_stream = nullptr;
    LogStreamGetter m_getter = nullptr;
    std::string m_name;
    LogFilter* m_filter = nullptr;
    int m_level = log_info;
    std::int32_t m_detail = 0;
};

// The unnamed channels, one per level, for code without a channel of its own.
extern LogChannel log_error_channel;
extern LogChannel log_warning_channel;
extern LogChannel log_info_channel;

// A soft check that failed: one record on the unnamed error channel, "EXPECT: " followed by the
// parts as streamed and a line end; the program goes on.
template <class... Parts> void soft_check(const Parts&... parts) {
    if (LogRecord record = log_error_channel.record()) {
        record << "EXPECT: ";
        (record << ... << parts);
        record << std::endl;
    }
}

void set_log_filter_defaults(unsigned levels, std::int32_t n);
bool log_level_enabled(int level, std::int32_t detail);
bool log_enabled_for(const char* name, int level, std::int32_t detail);
LogFilter& log_master_filter();
LogFilter& log_default_filter();
LogFilter* find_log_filter(const std::string& name);
LogFilter* log_filter_for(const std::string& name);
// Every named filter becomes a copy of the default filter (a "*" rule).
void copy_default_log_filter_to_named();
// Applies rules in the rules file's language (LogRules.h) to the log's filters.
int apply_log_rules(std::istream& in, std::ostream& warnings, const std::string& source);
void read_log_settings();

// Silences the calling thread's records for a scope: while the log opens its own files the
// file class's records about them cannot re-enter the log. Only this thread is silenced:
// records of other threads wait for the log buffer and are written afterwards.
class LogSuspension {
public:
    LogSuspension();
    ~LogSuspension();
    LogSuspension(const LogSuspension&) = delete;
    LogSuspension& operator=(const LogSuspension&) = delete;
};

// The program's base name + ".log" / ".log.ini".
const std::string& log_file_name();
const std::string& log_settings_file_name();
// The process-wide log stream over the log file buffer (made on first use, file not opened).
LogStream* log_file_stream();

// Makes the log the platform layer's diagnostic sink (done at start-up; see os/Diagnostics.h).
void install_log_diagnostic_sink();

// Test support only: the filters as the program entry leaves them (nothing passes until the
// rules say so), the rules to be read again from settings_path at the next record, the unnamed
// channels without a stream and the log file (nothing pending, closed) to be made at log_path.
// Both paths should name their folder; an empty log_path takes no output.
void testing_reset_log(const std::string& settings_path, const std::string& log_path);

} // namespace tarvo

// Soft check: logs "EXPECT: <condition>" on the unnamed error channel and goes on.
#define TARVO_EXPECT(condition)                                                                    \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::tarvo::soft_check(#condition);                                                       \
    } while (0)
