#include "base/log/LogRules.h"

#include <climits>
#include <cstdint>
#include <istream>
#include <ostream>

namespace tarvo {

namespace {

constexpr std::int32_t value_all = INT32_MAX;
constexpr std::int32_t value_none = -INT32_MAX;

enum class TokenKind { end, name, level, value, comment, line_comment, unknown, reserved };

struct Token {
    TokenKind kind = TokenKind::end;
    std::string text;       // the name, or the unknown token's text
    unsigned levels = 0;    // level word
    std::int32_t value = 0; // value
    int line = 1;
};

bool is_space(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool is_letter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

class RuleReader {
public:
    explicit RuleReader(std::istream& in) : m_in(in) {}

    Token next() {
        skip_spaces();
        Token token;
        token.line = m_line;
        const int c = peek();
        if (c == eof)
            return token;
        if (c == '[') {
            get();
            token.kind = TokenKind::name;
            token.text = read_name();
        } else if (c == 'e' || c == 'w' || c == 'i') {
            get();
            while (is_letter(peek()))
                get();
            token.kind = TokenKind::level;
            token.levels = c == 'e' ? log_bit_error : c == 'w' ? log_bit_warning : log_bit_info;
        } else if (c == '=') {
            get();
            skip_spaces();
            int sign = 0;
            if (peek() == '+' || peek() == '-') {
                sign = get() == '-' ? -1 : 1;
                skip_spaces();
            }
            token.kind = TokenKind::value;
            token.value = read_magnitude(sign);
        } else if (c == '+' || c == '-') {
            get();
            skip_spaces();
            if (peek() == '=') {
                // "+=" and "-=" are reserved; their operand goes with them.
                get();
                token.kind = TokenKind::reserved;
                token.text = c == '+' ? "+=" : "-=";
                skip_spaces();
                if (peek() == '+' || peek() == '-') {
                    get();
                    skip_spaces();
                }
                read_magnitude(0);
            } else {
                token.kind = TokenKind::value;
                token.value = read_magnitude(c == '-' ? -1 : 1);
            }
        } else if (c == '*') {
            get();
            token.kind = TokenKind::value;
            token.value = value_all;
        } else if (c == '#') {
            // "#", a word, the white space after it (line breaks too), then the rest of a line.
            get();
            while (is_letter(peek()))
                get();
            skip_spaces();
            skip_line();
            token.kind = TokenKind::comment;
        } else if (c == ';') {
            get();
            skip_line();
            token.kind = TokenKind::line_comment;
        } else if (c == '/') {
            get();
            if (peek() == '/') {
                skip_line();
                token.kind = TokenKind::line_comment;
            } else {
                token.kind = TokenKind::unknown;
                token.text = "/";
            }
        } else {
            token.kind = TokenKind::unknown;
            token.text = std::string(1, static_cast<char>(get()));
        }
        return token;
    }

private:
    static constexpr int eof = std::char_traits<char>::eof();

    int peek() { return m_in.peek(); }
    int get() {
        const int c = m_in.get();
        if (c == '\n')
            ++m_line;
        return c;
    }
    void skip_spaces() {
        while (is_space(peek()))
            get();
    }
    void skip_line() {
        for (int c = get(); c != eof && c != '\n'; c = get()) {
        }
    }

    // "*", digits or nothing after an optional sign (0: none); the ending character stays.
    std::int32_t read_magnitude(int sign) {
        if (peek() == '*') {
            get();
            return sign < 0 ? value_none : value_all;
        }
        if (!is_digit(peek()))
            return sign == 0 ? 0 : sign < 0 ? value_none : value_all;
        // As a 32-bit strtol: out of range saturates.
        std::int64_t n = 0;
        while (is_digit(peek())) {
            n = n * 10 + (get() - '0');
            if (n > std::int64_t(INT32_MAX) + 1)
                n = std::int64_t(INT32_MAX) + 1;
        }
        if (sign < 0)
            return static_cast<std::int32_t>(-n);
        return n > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(n);
    }

    char escaped(int c) {
        switch (c) {
        case 'a':
            return '\a';
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'v':
            return '\v';
        default:
            return static_cast<char>(c);
        }
    }

    // Reads up to a stop character (consumed) or the end; a backslash escapes the next one.
    int read_name_until(std::string& name, int stop1, int stop2) {
        int c;
        for (c = get(); c != eof && c != stop1 && c != stop2; c = get()) {
            if (c != '\\') {
                name += static_cast<char>(c);
            } else if ((c = get()) != eof) {
                name += escaped(c);
            } else {
                break;
            }
        }
        return c;
    }

    std::string read_name() {
        skip_spaces();
        std::string name;
        const int c = peek();
        if (c == '"' || c == '\'') {
            const int quote = get();
            if (read_name_until(name, quote, ']') == quote)
                get(); // the closing "]"
            return name;
        }
        if (c == eof)
            return name;
        name += static_cast<char>(get()); // the first character is taken as it stands
        read_name_until(name, ']', ']');
        return name;
    }

    std::istream& m_in;
    int m_line = 1;
};

void apply_value(LogFilter& filter, unsigned levels, std::int32_t v) {
    if (v > 0) {
        filter.raise(levels, v);
    } else if (v == 0) {
        filter.lower(levels, 0);
        filter.raise(levels, 0);
    } else if (v == value_none) {
        filter.lower(levels, 0);
    } else if (v != INT32_MIN) {
        // Lowering by 2^31 would leave any bound as it is.
        filter.lower(levels, -v);
    }
}

} // namespace

int apply_log_rules(std::istream& in, std::ostream& warnings, const std::string& source,
                    LogRuleTarget& target) {
    RuleReader reader(in);
    std::string current;
    Token previous;
    int skipped = 0;
    Token first_skipped;
    for (Token token = reader.next(); token.kind != TokenKind::end; token = reader.next()) {
        switch (token.kind) {
        case TokenKind::name:
            current = token.text;
            target.filter_for(current);
            break;
        case TokenKind::value: {
            const unsigned levels = previous.kind == TokenKind::level
                                        ? previous.levels
                                        : log_bit_error | log_bit_warning | log_bit_info;
            apply_value(target.filter_for(current), levels, token.value);
            if (current == "*")
                target.copy_default_to_named();
            break;
        }
        case TokenKind::unknown:
        case TokenKind::reserved:
            if (skipped++ == 0)
                first_skipped = token;
            break;
        default:
            break;
        }
        if (token.kind != TokenKind::line_comment)
            previous = token;
    }
    if (skipped > 0)
        warnings << source << ":" << first_skipped.line << ": warning: " << skipped
                 << " log rule token(s) ignored, the first being '" << first_skipped.text << "'"
                 << std::endl;
    return skipped;
}

} // namespace tarvo
