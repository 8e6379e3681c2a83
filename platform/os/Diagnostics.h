#pragma once
// The one way the platform layer reports what went wrong: a sink that the program's log plugs
// into at start-up (the platform layer sits below the log and cannot write to it itself).
// Until then, and with no sink, reports go to standard error.
#include <string>

namespace tarvo::os {

// The levels of the log: error, warning, info.
enum DiagnosticLevel : int { diagnostic_error = 0, diagnostic_warning = 1, diagnostic_info = 2 };

class DiagnosticSink {
public:
    virtual ~DiagnosticSink() = default;
    // Any of file and function may be null, line 0. Must not throw.
    virtual void report(int level, const char* file, int line, const char* function,
                        const std::string& message) noexcept = 0;
};

// The sink is not owned and must live as long as it is installed; null restores the default.
void set_diagnostic_sink(DiagnosticSink* sink) noexcept;
DiagnosticSink& diagnostic_sink() noexcept;

void report_diagnostic(int level, const char* file, int line, const char* function,
                       const std::string& message) noexcept;

// Reports an error with the source position and throws the exception made from the message.
template <class Error>
[[noreturn]] void throw_reported(const char* file, int line, const char* function,
                                 const std::string& message) {
    report_diagnostic(diagnostic_error, file, line, function, message);
    throw Error(message);
}

} // namespace tarvo::os

#define TARVO_OS_REPORT(level, message)                                                            \
    ::tarvo::os::report_diagnostic((level), __FILE__, __LINE__, __func__, (message))
#define TARVO_OS_THROW(Error, message)                                                             \
    ::tarvo::os::throw_reported<Error>(__FILE__, __LINE__, __func__, (message))
