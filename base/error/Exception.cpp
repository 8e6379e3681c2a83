/*
 * Turns error descriptions, source locations and type names into text and sends reported throws to
 * a replaceable reporter. An Exception formats its chain of descriptions into its own fixed buffer
 * on construction, so it keeps no pointer to them. The reported throws build one object for the
 * reporter, optionally break into the debugger, then throw a second. Readable names come from two
 * process-wide caches, and a failure while making a name falls back to the raw text.
 */
#include "base/error/Exception.h"

#include "platform/os/Debug.h"
#include "platform/os/Error.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tarvo {

namespace {

// Copies text into buffer[0, size) behind the NUL, cut to fit; answers the characters written.
std::size_t append_cut(char* buffer, std::size_t size, std::string_view text) {
    // Must come first: size - 1 below would wrap around for 0.
    if (size == 0)
        return 0;
    // One byte is kept for the NUL: with size 8, a text of 10 characters is cut to 7.
    const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = 0;
    return n;
}

// Names cut out of pretty signatures and demangled type names are kept for the whole run, so
// the answers can be handed out as plain pointers.
class NameCache {
public:
    // The key is compared as text, not as a pointer. Map nodes do not move on later insertions and
    // no entry is erased or changed, so the returned pointer stays good after the lock is
    // released.
    template <class Make> const char* find_or_make(const char* key, Make make) {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = m_names.find(key);
        if (it == m_names.end())
            it = m_names.emplace(key, make()).first;
        return it->second.c_str();
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_names;
};

NameCache& name_cache(int which) {
    // Allocated once and not deleted, so names can still be used while static objects are being
    // destroyed at exit.
    static NameCache* caches = new NameCache[2];
    return caches[which];
}

// Example: "static void tarvo::A<int>::f(int (*)(char)) const" loses everything from the parameter
// list's opening bracket, then everything up to the last space outside brackets, which leaves
// "tarvo::A<int>::f".
std::string cut_function_name(std::string_view s) {
    // "T f() [with T = int]": the template arguments are not part of the name.
    const std::size_t with = s.find(" [with ");
    if (with != s.npos)
        s = s.substr(0, with);
    // The parameter list is the last balanced "(...)"; qualifiers may follow it.
    const std::size_t close = s.find_last_of(')');
    // A lambda ("tarvo::f()::<lambda()>") reads best as it stands.
    if (close == s.npos || s.find('>', close) != s.npos)
        return std::string(s);
    int depth = 0;
    // Starts one past the closing bracket because the loop condition decrements before the body
    // runs. Without a matching bracket the final decrement wraps open to npos, which is tested
    // after the loop.
    std::size_t open = close + 1;
    while (open-- > 0) {
        if (s[open] == ')')
            ++depth;
        else if (s[open] == '(' && --depth == 0)
            break;
    }
    if (open == s.npos)
        return std::string(s);
    std::string_view head = s.substr(0, open);
    // An operator's own symbols ("operator<<", "operator()") are not brackets, and the space
    // of "operator bool" or "operator new" does not end a return type.
    std::size_t scan_end = head.size();
    const std::size_t op = head.rfind("operator");
    const auto identifier = [](char c) {
        return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
               (c >= 'A' && c <= 'Z');
    };
    const std::size_t after = op + 8; // past "operator"
    // The neighbouring characters are checked so that a name such as "my_operator" or "operators"
    // is not taken for the keyword. The npos test has to come first, since after has wrapped in
    // that case.
    if (op != head.npos && (op == 0 || !identifier(head[op - 1])) &&
        (after == head.size() || !identifier(head[after])))
        scan_end = op;
    // The name starts after the last space outside brackets (the return type ends there).
    depth = 0;
    // Stays 0 when no return type precedes the name, as with a constructor, and the whole head is
    // kept.
    std::size_t start = 0;
    for (std::size_t i = scan_end; i-- > 0;) {
        const char c = head[i];
        if (c == '>' || c == ')')
            ++depth;
        else if (c == '<' || c == '(')
            --depth;
        else if (c == ' ' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    return std::string(head.substr(start));
}

} // namespace

const char* qualified_function_name(const char* pretty_function) {
    if (!pretty_function)
        return nullptr;
    try {
        return name_cache(0).find_or_make(pretty_function,
                                          [&] { return cut_function_name(pretty_function); });
    } catch (...) {
        // The uncut signature still identifies the function, so a failed allocation does not
        // disturb the error being described.
        return pretty_function;
    }
}

int ErrorInfo::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0)
        return 0;
    buffer[0] = 0;
    std::size_t n = 0;
    // The cause writes its own chain first and this subject follows it.
    if (m_cause)
        n = static_cast<std::size_t>(m_cause->format(buffer, size));
    if (m_subject && *m_subject && n < size) {
        const std::string text = std::string(" ('") + m_subject + "')";
        n += append_cut(buffer + n, size - n, text);
    }
    return static_cast<int>(n);
}

int TextualErrorInfo::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0)
        return 0;
    const std::size_t n = append_cut(buffer, size, m_text ? m_text : "");
    // At least one byte remains after the cut, so the base call can end the text even when nothing
    // more fits. Text "cannot open" with subject "a.cfg" and no cause gives "cannot open
    // ('a.cfg')".
    return static_cast<int>(n) + ErrorInfo::format(buffer + n, size - n);
}

SystemErrorInfo::SystemErrorInfo(std::uint32_t code, const char* subject, const ErrorInfo* cause)
    : ErrorInfo(subject, cause), m_code(0) {
    set_code(code);
}

void SystemErrorInfo::set_code(std::uint32_t code) {
    m_code = code ? code : os::last_error();
}

int SystemErrorInfo::format(char* buffer, std::size_t size) const {
    if (!buffer || size == 0)
        return 0;
    std::string text;
    // If the lookup throws, the text stays empty and the cause and subject are still written.
    try {
        text = os::error_text(m_code);
    } catch (...) {
    }
    // Trailing line ends are dropped so that the subject continues on the same line.
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    const std::size_t n = append_cut(buffer, size, text);
    return static_cast<int>(n) + ErrorInfo::format(buffer + n, size - n);
}

Exception::Exception(const char* message) noexcept {
    m_message[0] = 0;
    if (message)
        append_cut(m_message, message_size, message);
}

Exception::Exception(const ErrorInfo& info) noexcept {
    m_message[0] = 0;
    info.format(m_message, message_size);
}

const char* Exception::what() const noexcept {
    // The type name is filled in here and not in the constructor, where typeid would still name
    // the base class instead of the derived one.
    if (!m_message[0])
        default_message(m_message);
    return m_message;
}

void Exception::default_message(char* buffer) const noexcept {
    append_cut(buffer, message_size, type_name(typeid(*this)));
}

const char* type_name(const std::type_info& type) {
    const char* mangled = type.name();
    try {
        return name_cache(1).find_or_make(mangled, [&] {
            int status = 0;
            // The demangler returns memory from malloc, hence std::free as the deleter.
            std::unique_ptr<char, void (*)(void*)> readable(
                abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
            return std::string(status == 0 && readable ? readable.get() : mangled);
        });
    } catch (...) {
        return mangled;
    }
}

// Writes "a.cpp(12) : tarvo::f : "; a null or empty file or function is left out together with its
// separator.
void write_location(std::ostream& out, const SourceLocation& where) {
    if (where.file && *where.file)
        out << where.file << "(" << where.line << ") : ";
    if (where.function && *where.function)
        out << where.function << " : ";
}

bool& interactive_assertions() {
    static bool on = false;
    return on;
}

bool assertion_action(int answer) {
    if (answer == 0)
        return true;
    if (answer != 1)
        std::raise(SIGABRT);
    return false;
}

namespace {

bool report_to_stderr(const SourceLocation& where, const std::exception& e) noexcept {
    // An exception leaving a noexcept function would end the process, so a failing stream is
    // ignored.
    try {
        write_throw(std::cerr, where, e);
        std::cerr.flush();
    } catch (...) {
    }
    return false;
}

// Initialised with a constant, so a throw during the construction of other static objects already
// finds a reporter.
std::atomic<ThrowReporter> throw_reporter{report_to_stderr};

} // namespace

void set_throw_reporter(ThrowReporter reporter) noexcept {
    throw_reporter = reporter ? reporter : report_to_stderr;
}

void write_throw(std::ostream& out, const SourceLocation& where, const std::exception& e) {
    out << type_name_of(e) << "\n    ";
    write_location(out, where);
    out << "\n    " << e.what() << "\n";
}

bool report_throw(const SourceLocation& where, const std::exception& e) noexcept {
    return throw_reporter.load()(where, e);
}

void break_into_debugger() noexcept {
    // Without a debugger to catch it, SIGTRAP would by default end the process.
    if (os::debugger_attached())
        std::raise(SIGTRAP);
}

namespace {

template <class Error>
[[noreturn]] void report_and_throw(const SourceLocation& where, const char* message) {
    // The standard exception constructors must not be given a null pointer, so null becomes an
    // empty message.
    const char* text = message ? message : "";
    bool stop;
    {
        Error e(text);
        stop = report_throw(where, e);
    }
    if (stop)
        break_into_debugger();
    // The reported object is already destroyed here; the caller catches a new one with the same
    // text.
    throw Error(text);
}

} // namespace

void throw_logic_error(const SourceLocation& where, const char* message) {
    report_and_throw<std::logic_error>(where, message);
}

void throw_domain_error(const SourceLocation& where, const char* message) {
    report_and_throw<std::domain_error>(where, message);
}

void throw_runtime_error(const SourceLocation& where, const char* message) {
    report_and_throw<std::runtime_error>(where, message);
}

void throw_exception(const char* message) {
    throw Exception(message);
}

} // namespace tarvo
