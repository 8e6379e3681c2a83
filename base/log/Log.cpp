#include "base/log/Log.h"

#include "base/error/Exception.h"
#include "base/log/LogFileBuf.h"
#include "base/log/LogRules.h"
#include "base/util/Path.h"
#include "platform/os/Diagnostics.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>

namespace tarvo {

namespace {

// The log lock guards the filters, the making of the log stream and the channels' streams.
// It is held only for steps that never wait for a log buffer: a record's buffer lock is taken
// after it is left, so a thread holding a record may open another one while a second thread
// waits for that record's buffer, and neither waits for the other.
std::recursive_mutex& log_lock() {
    static auto* lock = new std::recursive_mutex;
    return *lock;
}
using LogGuard = std::lock_guard<std::recursive_mutex>;

// Filters, the map and the stream live to the very end: static objects log in their
// destructors.
std::map<std::string, LogFilter>& named_filters() {
    static auto* filters = new std::map<std::string, LogFilter>;
    return *filters;
}

enum RulesState { rules_unread, rules_reading, rules_read };

std::atomic<int>& rules_state() {
    static std::atomic<int> state{rules_unread};
    return state;
}

// The rules are read once, by the first thread that logs; other threads wait for them on the
// log lock instead of dropping their records meanwhile. The reading thread's own records
// (the file class's) are silenced while it reads.
void read_rules_once() {
    if (rules_state().load() == rules_read)
        return;
    LogGuard lock(log_lock());
    if (rules_state().load() != rules_unread)
        return;
    rules_state() = rules_reading;
    try {
        read_log_settings();
    } catch (...) {
        // Rules that cannot be read leave logging as it was; a record never throws for them.
    }
    rules_state() = rules_read;
}

std::string program_base_name() {
    const std::string path = os::program_path();
    const PathParts<char> parts = split_path(std::string_view(path));
    return parts.name.empty() ? std::string("_tarvo") : std::string(parts.name);
}

std::string& settings_file_name() {
    static auto* name = new std::string(program_base_name() + ".log.ini");
    return *name;
}

int level_of(unsigned level_flags) {
    if (level_flags & log_bit_error)
        return log_error;
    if (level_flags & log_bit_warning)
        return log_warning;
    return log_info;
}

} // namespace

// Before the program's own code runs, any static channel may write through these.
__attribute__((init_priority(1000))) LogChannel log_error_channel("", log_bit_error);
__attribute__((init_priority(1000))) LogChannel log_warning_channel("", log_bit_warning);
__attribute__((init_priority(1000))) LogChannel log_info_channel("", log_bit_info);

namespace {

// The platform layer's reports, on the "platform" channel of their level.
class LogDiagnosticSink : public os::DiagnosticSink {
public:
    void report(int level, const char* file, int line, const char* function,
                const std::string& message) noexcept override {
        try {
            LogChannel& channel = level == os::diagnostic_error     ? m_error
                                  : level == os::diagnostic_warning ? m_warning
                                                                    : m_info;
            LogRecord record = channel.record();
            if (std::ostream* out = record.stream()) {
                write_location(*out, SourceLocation{file, line, function});
                *out << message << std::endl;
            }
        } catch (...) {
        }
    }

private:
    LogChannel m_error{"platform", log_bit_error};
    LogChannel m_warning{"platform", log_bit_warning};
    LogChannel m_info{"platform", log_bit_info};
};

struct DiagnosticSinkInstaller {
    DiagnosticSinkInstaller() { install_log_diagnostic_sink(); }
};

} // namespace

// Right after the unnamed channels: the platform layer may report from static objects.
__attribute__((init_priority(1001))) static DiagnosticSinkInstaller diagnostic_sink_installer;

void install_log_diagnostic_sink() {
    // Never destroyed, like the log itself.
    static auto* sink = new LogDiagnosticSink;
    os::set_diagnostic_sink(sink);
}

LogFilter& log_master_filter() {
    static auto* filter = new LogFilter;
    return *filter;
}

LogFilter& log_default_filter() {
    static auto* filter = new LogFilter;
    return *filter;
}

LogFilter* find_log_filter(const std::string& name) {
    if (name == "!")
        return &log_master_filter();
    if (name == "*")
        return &log_default_filter();
    LogGuard lock(log_lock());
    auto it = named_filters().find(name);
    return it == named_filters().end() ? nullptr : &it->second;
}

LogFilter* log_filter_for(const std::string& name) {
    if (LogFilter* filter = find_log_filter(name))
        return filter;
    LogGuard lock(log_lock());
    return &named_filters().emplace(name, log_default_filter()).first->second;
}

void copy_default_log_filter_to_named() {
    LogGuard lock(log_lock());
    for (auto& entry : named_filters())
        entry.second = log_default_filter();
}

int apply_log_rules(std::istream& in, std::ostream& warnings, const std::string& source) {
    class Filters : public LogRuleTarget {
    public:
        LogFilter& filter_for(const std::string& name) override { return *log_filter_for(name); }
        void copy_default_to_named() override { copy_default_log_filter_to_named(); }
    } filters;
    return apply_log_rules(in, warnings, source, filters);
}

void set_log_filter_defaults(unsigned levels, std::int32_t n) {
    LogGuard lock(log_lock());
    log_master_filter().lower(levels, n);
    log_default_filter().lower(levels, n);
}

bool log_level_enabled(int level, std::int32_t detail) {
    LogGuard lock(log_lock());
    return log_master_filter().passes(level, detail);
}

bool log_enabled_for(const char* name, int level, std::int32_t detail) {
    LogGuard lock(log_lock());
    const LogFilter* filter = find_log_filter(name ? name : "");
    return log_master_filter().passes(level, detail) &&
           (filter ? *filter : log_default_filter()).passes(level, detail);
}

namespace {

thread_local int quiet_depth = 0;

} // namespace

LogSuspension::LogSuspension() {
    ++quiet_depth;
}

LogSuspension::~LogSuspension() {
    --quiet_depth;
}

void read_log_settings() {
    LogGuard lock(log_lock());
    LogSuspension quiet;
    const std::string& name = log_settings_file_name();
    os::FileHandle file = os::invalid_file;
    if (!open_in_known_places(file, name, mode_in | mode_binary))
        return;
    std::string text;
    char chunk[4096];
    for (std::int64_t n; (n = os::read_file(file, chunk, sizeof chunk)) > 0;)
        text.append(chunk, static_cast<std::size_t>(n));
    os::close_file(file);
    std::istringstream in(text);
    apply_log_rules(in, std::cerr, name);
}

const std::string& log_file_name() {
    static auto* name = new std::string(program_base_name() + ".log");
    return *name;
}

const std::string& log_settings_file_name() {
    return settings_file_name();
}

LogStream* log_file_stream() {
    LogGuard lock(log_lock());
    static LogStream* stream = nullptr;
    if (!stream) {
        auto* buffer = new LogFileBuf;
        buffer->set_file(log_file_name().c_str(), mode_out | mode_trunc);
        stream = new LogStream(buffer);
    }
    return stream;
}

LogChannel::LogChannel(const char* name, unsigned level_flags, std::int32_t detail)
    : m_getter(log_file_stream), m_name(name ? name : ""), m_level(level_of(level_flags)),
      m_detail(detail) {
    // The unnamed channels follow the default filter.
    if (!m_name.empty())
        m_filter = log_filter_for(m_name);
}

LogChannel::LogChannel(LogStream* stream, unsigned level_flags, std::int32_t detail)
    : m_stream(stream), m_level(level_of(level_flags)), m_detail(detail) {}

LogStream* LogChannel::stream() const {
    LogGuard lock(log_lock());
    return m_stream;
}

bool LogChannel::is_enabled(std::int32_t detail) const {
    const LogFilter& filter = m_filter ? *m_filter : log_default_filter();
    return log_master_filter().passes(m_level, detail) && filter.passes(m_level, detail);
}

LogRecord LogChannel::record() {
    return open_record(m_detail);
}

LogRecord LogChannel::open_record(std::int32_t detail) {
    // Checked before any lock: while the log opens its own files, the file class's records
    // stop here.
    if (quiet_depth > 0)
        return LogRecord();
    read_rules_once();
    if (!is_enabled(detail))
        return LogRecord();
    return open(m_name.c_str(), detail);
}

LogRecord LogChannel::open_record_as(const char* name, std::int32_t detail) {
    if (quiet_depth > 0)
        return LogRecord();
    read_rules_once();
    if (!log_master_filter().passes(m_level, detail) || !log_enabled_for(name, m_level, detail))
        return LogRecord();
    return open(name, detail);
}

LogRecord LogChannel::open(const char* name, std::int32_t detail) {
    LogStream* stream;
    {
        LogGuard lock(log_lock());
        if (!m_stream && m_getter)
            m_stream = m_getter();
        stream = m_stream;
    }
    if (!stream)
        return LogRecord();
    Refs<LogSentry> sentry(new LogSentry(*stream));
    stream->buffer()->begin_record(name, m_level, detail);
    return LogRecord(stream, std::move(sentry));
}

void testing_reset_log(const std::string& settings_path, const std::string& log_path) {
    LogStream* stream = log_file_stream();
    {
        LogGuard lock(log_lock());
        log_master_filter() = LogFilter();
        log_default_filter() = LogFilter();
        copy_default_log_filter_to_named();
        set_log_filter_defaults(log_bit_error | log_bit_warning | log_bit_info, -INT32_MAX);
        settings_file_name() = settings_path;
        rules_state() = rules_unread;
        for (LogChannel* channel : {&log_error_channel, &log_warning_channel, &log_info_channel})
            channel->m_stream = nullptr;
    }
    // The buffer lock is never taken under the log lock.
    stream->buffer()->reset(log_path.c_str(), mode_out | mode_trunc);
    stream->clear();
}

} // namespace tarvo
