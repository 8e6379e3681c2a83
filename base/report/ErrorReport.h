#pragma once
// The modal error report, the assertion box and the reporter of throws. This module sits on
// top of the error, log and file layers: it installs itself as the exceptions' throw reporter.
#include "base/error/Exception.h"

#include <exception>
#include <iosfwd>

namespace tarvo {

// Answers and button bits of the error report.
enum ReportAnswer { report_ok = 0, report_cancel = 1, report_retry = 2, report_ignore = 4 };

int report_error(const char* text, const char* caption, int buttons, void* owner,
                 const char* extra) noexcept;
int report_error(const std::exception& e, int buttons, void* owner, const char* extra) noexcept;
// 0 break into the debugger, 1 go on, 2 abort.
int show_assertion_message(const SourceLocation& where, const char* message) noexcept;

// Makes the reporter that asks the assertion box (when interactive assertions are on) and logs
// the throw on the "exception" channel the exceptions' throw reporter. Done at start-up of
// every program that links this module; the program entry calls it again to be explicit.
void install_error_report() noexcept;

// Writes the last nine non-empty lines of a log, oldest first and each cut to 258 characters,
// every one followed by "\n", then one more "\n".
void read_log_tail(std::istream& in, std::ostream& out);

} // namespace tarvo
