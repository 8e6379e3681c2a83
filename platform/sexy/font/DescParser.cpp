/*
 * Turns a font descriptor into a list of commands, each a name with arguments that are words,
 * quoted strings or nested lists, ended by ";". Data runs one way: file bytes become raw code
 * units, the units become text, the tokenizer cuts the text up, read_value builds an argument
 * tree, and resolve replaces defined names in it. Definitions take effect in reading order and
 * leave no command behind. Both written nesting and expansion through definitions are bounded, and
 * a failure is reported as text in m_error.
 */
#include "platform/sexy/font/DescParser.h"

#include "platform/os/CodePage.h"
#include "platform/os/Files.h"

#include <algorithm>
#include <cwctype>

namespace Sexy {

bool read_descriptor_file(const std::string& path, std::wstring& units, DescEncoding& encoding) {
    using namespace tarvo::os;
    const FileHandle file = open_file(path, open_read);
    if (file == invalid_file)
        return false;
    std::string bytes;
    char buffer[16384];
    std::int64_t got = 0;
    while ((got = read_file(file, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    // Closed before the result is looked at, so a failed read releases the file too.
    close_file(file);
    if (got < 0)
        return false;

    // Cleared only after the whole file was read: a failure leaves the caller's units as they
    // were.
    units.clear();
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // Two bytes add up to 509 only as 0xFF and 0xFE, in either order, so one test finds both byte
    // order marks; the first byte then tells the order.
    if (bytes.size() >= 2 && byte(0) + byte(1) == 0xFF + 0xFE) {
        encoding = byte(0) == 0xFE ? DescEncoding::utf16be : DescEncoding::utf16le;
        units.reserve(bytes.size() / 2);
        // An odd last byte makes no code unit.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            // In little-endian order the bytes 41 04 give 0x41 | 0x04 << 8 = 0x0441; in big-endian
            // order 04 41 gives the same unit.
            const unsigned first = byte(i), second = byte(i + 1);
            units.push_back(static_cast<wchar_t>(
                encoding == DescEncoding::utf16le ? first | (second << 8) : (first << 8) | second));
        }
        return true;
    }
    encoding = DescEncoding::bytes;
    units.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i)
        units.push_back(static_cast<wchar_t>(byte(i)));
    return true;
}

// The encoding must be the one read_descriptor_file reported with these units: it decides whether
// a unit is a code page 1251 byte or a UTF-16 half.
std::wstring decode_descriptor_units(const std::wstring& units, DescEncoding encoding) {
    std::wstring text;
    text.reserve(units.size());
    if (encoding == DescEncoding::bytes) {
        for (wchar_t unit : units)
            text.push_back(static_cast<wchar_t>(
                tarvo::os::cp1251_to_unicode(static_cast<unsigned char>(unit))));
        return text;
    }
    std::u16string utf16;
    utf16.reserve(units.size());
    for (wchar_t unit : units)
        utf16.push_back(static_cast<char16_t>(unit));
    return tarvo::os::utf16_to_wide(utf16);
}

namespace {

// Holds a reference to the text, which must outlive it. The line number counts the newlines passed
// by skip_space and quoted, the two methods that can cross one.
class Tokenizer {
public:
    explicit Tokenizer(const std::wstring& text) : m_text(text) {}

    // Skips white space and comments; false at the end.
    bool skip_space() {
        while (m_pos < m_text.size()) {
            const wchar_t c = m_text[m_pos];
            if (c == L'\n') {
                ++m_line;
                ++m_pos;
            } else if (std::iswspace(static_cast<wint_t>(c))) {
                ++m_pos;
            } else if (c == L'#' || (c == L'/' && peek(1) == L'/')) {
                // Stops on the newline, not after it, so that the loop above counts the line.
                while (m_pos < m_text.size() && m_text[m_pos] != L'\n')
                    ++m_pos;
            } else {
                return true;
            }
        }
        return false;
    }
    // Valid only before the end of the text, which a true result of skip_space guarantees.
    wchar_t current() const { return m_text[m_pos]; }
    void advance() { ++m_pos; }
    int line() const { return m_line; }

    // "#" and "/" are word characters: a comment starts only where a token could, and a#b is a
    // single word.
    static bool word_char(wchar_t c) {
        return !std::iswspace(static_cast<wint_t>(c)) && c != L'(' && c != L')' && c != L',' &&
               c != L';' && c != L'\'' && c != L'"';
    }
    std::wstring word() {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && word_char(m_text[m_pos]))
            ++m_pos;
        return m_text.substr(start, m_pos - start);
    }
    // At the opening quote; false when the string is not closed.
    bool quoted(std::wstring& out) {
        const wchar_t quote = m_text[m_pos++];
        while (m_pos < m_text.size()) {
            wchar_t c = m_text[m_pos++];
            if (c == quote)
                return true;
            // A backslash makes the next character literal, so \' does not close the string and \n
            // is a plain n. The newline test comes after this, so an escaped line break is counted
            // as well.
            if (c == L'\\' && m_pos < m_text.size())
                c = m_text[m_pos++];
            if (c == L'\n')
                ++m_line;
            out.push_back(c);
        }
        return false;
    }

private:
    wchar_t peek(std::size_t ahead) const {
        return m_pos + ahead < m_text.size() ? m_text[m_pos + ahead] : L'\0';
    }

    const std::wstring& m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

// One argument (a word, a string or a list); the tokenizer stands on its first character.
bool read_value(Tokenizer& in, DescValue& value, std::string& error, int depth = 0) {
    const wchar_t c = in.current();
    if (c == L'\'' || c == L'"') {
        value.kind = DescValue::string;
        if (!in.quoted(value.text)) {
            error = "unterminated string";
            return false;
        }
        return true;
    }
    if (c == L'(') {
        // The outermost list has depth 0, so 33 nested lists are read and the 34th is refused;
        // this bounds the recursion here and in resolve.
        if (depth > 32) {
            error = "lists nested too deeply";
            return false;
        }
        value.kind = DescValue::list;
        in.advance();
        for (;;) {
            if (!in.skip_space()) {
                error = "unterminated list";
                return false;
            }
            if (in.current() == L')') {
                in.advance();
                return true;
            }
            // Commas merely separate and may be missing or repeated: (1,,2) and (1 2) both give
            // two items.
            if (in.current() == L',') {
                in.advance();
                continue;
            }
            // Without this a forgotten ")" would draw the following commands into the list.
            if (in.current() == L';') {
                error = "\";\" inside a list";
                return false;
            }
            DescValue item;
            if (!read_value(in, item, error, depth + 1))
                return false;
            value.items.push_back(std::move(item));
        }
    }
    // Only ")" or "," outside a list gets here, so the cast to char below loses nothing.
    if (!Tokenizer::word_char(c)) {
        error = std::string("unexpected \"") + static_cast<char>(c) + "\"";
        return false;
    }
    value.kind = DescValue::word;
    value.text = in.word();
    return true;
}

} // namespace

// Returns false so that parse can report and leave in one statement.
bool DescParser::fail(int line, const std::string& message) {
    m_error = "line " + std::to_string(line) + ": " + message;
    return false;
}

namespace {

// A defined name used in further definitions multiplies what it stands for: without limits a
// few lines could expand beyond memory, or nest deep enough to exhaust the stack.
constexpr std::size_t max_values = std::size_t(1) << 21;
// Written lists stop at 33 levels, but a definition wrapped in lists by the next one can go
// deeper.
constexpr int max_depth = 64;

} // namespace

// Copies value into out with defined names replaced; depth receives the levels of lists in the
// result. Stored definitions are already expanded, so a name needs one lookup and cannot recurse
// into itself. With A = (1,2), which counts 3 values, B = (A,A) counts 1 + 3 + 3 = 7 and has depth
// 2.
bool DescParser::resolve(const DescValue& value, DescValue& out, int& depth) {
    depth = 0;
    if (value.kind == DescValue::word) {
        const auto found = m_defines.find(value.text);
        if (found != m_defines.end()) {
            // The whole expansion is charged before it is copied, so an oversized one is refused
            // without taking the memory.
            m_values += found->second.size;
            if (m_values > max_values)
                return false;
            depth = found->second.depth;
            out = found->second.value;
            return true;
        }
    }
    // A string, a list itself and a word without a definition count as one value each; such a word
    // stays as written.
    if (++m_values > max_values)
        return false;
    if (value.kind != DescValue::list) {
        out = value;
        return true;
    }
    out.kind = DescValue::list;
    out.items.resize(value.items.size());
    for (std::size_t i = 0; i < value.items.size(); ++i) {
        int item_depth = 0;
        if (!resolve(value.items[i], out.items[i], item_depth))
            return false;
        depth = std::max(depth, item_depth + 1);
        if (depth > max_depth)
            return false;
    }
    return true;
}

// Starts afresh on each call. After a failure the commands completed before it remain in
// m_commands.
bool DescParser::parse(const std::wstring& text) {
    m_commands.clear();
    m_defines.clear();
    m_values = 0;
    m_error.clear();
    Tokenizer in(text);
    while (in.skip_space()) {
        DescCommand command;
        command.line = in.line();
        if (!Tokenizer::word_char(in.current()))
            return fail(in.line(), "a command name expected");
        command.name = in.word();
        std::size_t last_size = 0; // of the last argument
        int last_depth = 0;
        for (;;) {
            if (!in.skip_space())
                return fail(command.line, "missing \";\" after the command");
            if (in.current() == L';') {
                in.advance();
                break;
            }
            DescValue value;
            std::string error;
            if (!read_value(in, value, error))
                return fail(in.line(), error);
            // The name is kept unresolved: otherwise defining a name a second time would put its
            // old value in the name's place.
            if (command.name == L"Define" && command.args.empty()) {
                command.args.push_back(std::move(value)); // the name being defined
                continue;
            }
            // m_values runs on over the whole text, so the size of one argument is the difference
            // around its resolve.
            const std::size_t before = m_values;
            DescValue resolved;
            if (!resolve(value, resolved, last_depth))
                return fail(in.line(), "the definitions used here expand too far");
            last_size = m_values - before;
            command.args.push_back(std::move(resolved));
        }
        if (command.name == L"Define") {
            if (command.args.size() != 2 || command.args[0].kind != DescValue::word)
                return fail(command.line, "Define takes a name and a value");
            // A later definition replaces the earlier one, but values already expanded from it do
            // not change. With exactly two arguments, last_size and last_depth belong to the
            // value.
            m_defines[command.args[0].text] = {command.args[1], last_size, last_depth};
            continue;
        }
        m_commands.push_back(std::move(command));
    }
    return true;
}

bool DescParser::parse_file(const std::string& path) {
    std::wstring units;
    DescEncoding encoding;
    if (!read_descriptor_file(path, units, encoding)) {
        m_error = path + ": cannot be read";
        return false;
    }
    if (!parse(decode_descriptor_units(units, encoding))) {
        m_error = path + ": " + m_error;
        return false;
    }
    return true;
}

} // namespace Sexy
