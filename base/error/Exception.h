#pragma once
// The system's error vocabulary: source locations, the exception with its fixed message
// buffer, the chain of error descriptions that formats into it, and the reported throws.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iosfwd>
#include <typeinfo>

namespace tarvo {

struct SourceLocation {
    const char* file = nullptr;
    std::int32_t line = 0;
    const char* function = nullptr;
};

// The qualified name of the enclosing function ("tarvo::Allocator::allocate"), cut out of
// the compiler's pretty signature; the returned pointer stays valid for the process.
const char* qualified_function_name(const char* pretty_function);

#define TARVO_HERE                                                                                 \
    ::tarvo::SourceLocation {                                                                      \
        __FILE__, __LINE__, ::tarvo::qualified_function_name(__PRETTY_FUNCTION__)                  \
    }

class ErrorInfo {
public:
    explicit ErrorInfo(const char* subject = nullptr, const ErrorInfo* cause = nullptr)
        : m_subject(subject), m_cause(cause) {}
    virtual ~ErrorInfo() = default;
    // Writes the chain into buffer (NUL-terminated, cut to size); returns the characters written.
    virtual int format(char* buffer, std::size_t size) const;

    const char* m_subject;
    const ErrorInfo* m_cause;
};

class TextualErrorInfo : public ErrorInfo {
public:
    explicit TextualErrorInfo(const char* text, const char* subject = nullptr,
                              const ErrorInfo* cause = nullptr)
        : ErrorInfo(subject, cause), m_text(text) {}
    int format(char* buffer, std::size_t size) const override;

    const char* m_text;
};

class SystemErrorInfo : public ErrorInfo {
public:
    // Code 0 takes the calling thread's last error now.
    explicit SystemErrorInfo(std::uint32_t code = 0, const char* subject = nullptr,
                             const ErrorInfo* cause = nullptr);
    void set_code(std::uint32_t code);
    std::uint32_t code() const { return m_code; }
    int format(char* buffer, std::size_t size) const override;

private:
    std::uint32_t m_code;
};

class Exception : public std::exception {
public:
    static constexpr std::size_t message_size = 2048;

    Exception() noexcept { m_message[0] = 0; }
    explicit Exception(const char* message) noexcept;
    explicit Exception(const ErrorInfo& info) noexcept;
    ~Exception() override = default;
    const char* what() const noexcept override;
    // Writes the default message (the run-time type name) into a buffer of message_size bytes.
    virtual void default_message(char* buffer) const noexcept;

protected:
    mutable char m_message[message_size];
};

// The readable run-time type name of an object ("tarvo::io::Failure").
const char* type_name(const std::type_info& type);
template <class T> const char* type_name_of(const T& object) {
    return type_name(typeid(object));
}

void write_location(std::ostream& out, const SourceLocation& where);

// Reports a throw through the installed throw reporter; true asks the thrower to break into
// the debugger.
bool report_throw(const SourceLocation& where, const std::exception& e) noexcept;
// Where reported throws go. The error report installs the reporter that logs them on the
// "exception" channel; until then (or after a null reporter) a throw is written to standard
// error and never breaks. This layer sits below the log, so it cannot log by itself.
using ThrowReporter = bool (*)(const SourceLocation& where, const std::exception& e) noexcept;
void set_throw_reporter(ThrowReporter reporter) noexcept;
// The reporter's text of a throw: the type name, then the location and what(), each on a line
// of its own behind four spaces; ends with a line feed.
void write_throw(std::ostream& out, const SourceLocation& where, const std::exception& e);
// An assertion answer as the thrower's action: 0 breaks (true), 1 goes on (false), anything
// else aborts the process at once.
bool assertion_action(int answer);
void break_into_debugger() noexcept;

[[noreturn]] void throw_logic_error(const SourceLocation& where, const char* message);
[[noreturn]] void throw_domain_error(const SourceLocation& where, const char* message);
[[noreturn]] void throw_runtime_error(const SourceLocation& where, const char* message);
// Throws without reporting ("NOT IMPLEMENTED").
[[noreturn]] void throw_exception(const char* message);

// The process-wide interactive-assertion switch (off; nothing in the game turns it on).
bool& interactive_assertions();

} // namespace tarvo

// The raise pattern: build, report, break when asked, throw a fresh copy.
#define TARVO_THROW(ExceptionType, ...)                                                            \
    do {                                                                                           \
        const ::tarvo::SourceLocation tarvo_where_ = TARVO_HERE;                                   \
        bool tarvo_break_;                                                                         \
        {                                                                                          \
            ExceptionType tarvo_e_(__VA_ARGS__);                                                   \
            tarvo_break_ = ::tarvo::report_throw(tarvo_where_, tarvo_e_);                          \
        }                                                                                          \
        if (tarvo_break_)                                                                          \
            ::tarvo::break_into_debugger();                                                        \
        throw ExceptionType(__VA_ARGS__);                                                          \
    } while (0)
