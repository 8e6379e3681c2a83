#pragma once
// Interned 8-bit text: equal texts share one pooled pointer, so ids compare and copy as
// pointers. The pool lives for the process and is shared by the main thread and the loading
// thread; interning takes its lock.
#include <cstddef>
#include <string>

namespace tarvo {

// The pooled copy of a text (never freed); null for none.
const char* intern_text(const char* characters, std::size_t length);

template <class Char> class BasicStrDup;

template <> class BasicStrDup<char> {
public:
    BasicStrDup() = default;
    BasicStrDup(const char* text)
        : m_text(text ? intern_text(text, std::char_traits<char>::length(text)) : nullptr) {}
    BasicStrDup(const char* characters, std::size_t length)
        : m_text(intern_text(characters, length)) {}
    BasicStrDup(const std::string& text) : m_text(intern_text(text.data(), text.size())) {}

    // Null for an id that was never set.
    const char* c_str() const { return m_text; }
    const char* get() const { return m_text; }
    std::string str() const { return m_text ? std::string(m_text) : std::string(); }
    bool empty() const { return !m_text || !*m_text; }

    bool operator==(const BasicStrDup& other) const { return m_text == other.m_text; }
    bool operator!=(const BasicStrDup& other) const { return m_text != other.m_text; }

private:
    const char* m_text = nullptr;
};

using StrDup = BasicStrDup<char>;

} // namespace tarvo
