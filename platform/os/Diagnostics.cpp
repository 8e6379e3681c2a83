/*
 * Hands each report to the installed sink or, while none is installed, to a fallback that writes
 * to standard error. The pointer is atomic, so a sink may be changed while other threads report; a
 * report already under way goes on with the old sink, which must outlive it.
 */
#include "platform/os/Diagnostics.h"

#include <atomic>
#include <cstdio>

namespace tarvo::os {

namespace {

// Writes "file(line) : function : message" and a line feed, as the log writes locations.
class StderrSink : public DiagnosticSink {
public:
    void report(int level, const char* file, int line, const char* function,
                const std::string& message) noexcept override {
        std::string text;
        try {
            if (level == diagnostic_error)
                text = "error: ";
            else if (level == diagnostic_warning)
                text = "warning: ";
            if (file && *file)
                text.append(file).append("(").append(std::to_string(line)).append(") : ");
            if (function && *function)
                text.append(function).append(" : ");
            text.append(message).append("\n");
        } catch (...) {
            // Building the text can run out of memory. The report is then dropped, since an
            // exception leaving a noexcept function would end the program.
            return;
        }
        std::fputs(text.c_str(), stderr);
        std::fflush(stderr);
    }
};

std::atomic<DiagnosticSink*> installed{nullptr};

} // namespace

void set_diagnostic_sink(DiagnosticSink* sink) noexcept {
    installed = sink;
}

DiagnosticSink& diagnostic_sink() noexcept {
    DiagnosticSink* sink = installed.load();
    // Never destroyed: static objects may report while the program ends.
    static auto* fallback = new StderrSink;
    return sink ? *sink : *fallback;
}

void report_diagnostic(int level, const char* file, int line, const char* function,
                       const std::string& message) noexcept {
    diagnostic_sink().report(level, file, line, function, message);
}

} // namespace tarvo::os
