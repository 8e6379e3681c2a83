#pragma once
// A string of fixed capacity without heap use: the path buffers of the path helpers and the
// unique-name search of the log. The text is always NUL-terminated. An operation whose result
// would not fit refuses, answers false and leaves the text as it was: a long path is an error,
// never a cut or an overflow.
#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

template <class Char, std::size_t Capacity> class FixedString {
public:
    using view_type = std::basic_string_view<Char>;
    static constexpr std::size_t capacity = Capacity;

    FixedString() { m_text[0] = Char(); }

    bool assign(view_type text) {
        if (text.size() > Capacity)
            return false;
        text.copy(m_text, text.size());
        set_length(text.size());
        return true;
    }
    bool assign(const Char* begin, const Char* end) {
        return assign(view_type(begin, end - begin));
    }
    bool append(view_type text) {
        if (text.size() > Capacity - m_length)
            return false;
        text.copy(m_text + m_length, text.size());
        set_length(m_length + text.size());
        return true;
    }
    bool append(const Char* begin, const Char* end) {
        return append(view_type(begin, end - begin));
    }
    bool append(Char c) { return append(view_type(&c, 1)); }

    // Drops everything from pos on.
    void erase(std::size_t pos) {
        if (pos < m_length)
            set_length(pos);
    }
    void clear() { set_length(0); }

    // The last position at or before start (-1: from the end) whose character is in set; -1
    // when there is none.
    int find_last_of(view_type set, int start = -1) const {
        const std::size_t pos = view().find_last_of(set, start < 0 ? view_type::npos : start);
        return pos == view_type::npos ? -1 : static_cast<int>(pos);
    }

    std::size_t length() const { return m_length; }
    std::size_t size() const { return m_length; }
    bool empty() const { return m_length == 0; }
    const Char* c_str() const { return m_text; }
    const Char* begin() const { return m_text; }
    const Char* end() const { return m_text + m_length; }
    Char operator[](std::size_t i) const { return m_text[i]; }
    view_type view() const { return view_type(m_text, m_length); }
    std::basic_string<Char> str() const { return std::basic_string<Char>(view()); }

private:
    void set_length(std::size_t length) {
        m_length = length;
        m_text[length] = Char();
    }

    Char m_text[Capacity + 1];
    std::size_t m_length = 0;
};

// The system's path limit (MAX_PATH), in 8-bit and in wide characters.
constexpr std::size_t max_path = 260;
using PathBuffer = FixedString<char, max_path>;
using WidePathBuffer = FixedString<wchar_t, max_path>;

} // namespace tarvo
