/*
 * Converts text between wide strings and windows-1251 or UTF-8 through the OS layer, lower-cases
 * it, and reads and writes small groups of numbers. The conversions that take a length choose the
 * encoding by code page, while the one-argument forms use windows-1251 directly.
 */
#include "base/util/Text.h"

#include "platform/os/CodePage.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <sstream>

namespace tarvo {

namespace {

// Null text reads as empty and stores nothing, and entries past the returned count stay untouched.
// "12;34" gives 12 and 34, but "12 34" gives 12 and 4, since the separator read skips the space
// and takes the 3.
template <class T> int read_values(const char* text, T* values, int count) {
    std::istringstream in(text ? text : "");
    int stored = 0;
    while (stored < count) {
        T value;
        if (!(in >> value))
            break;
        values[stored++] = value;
        char separator;
        in >> separator;
    }
    return stored;
}

} // namespace

int to_narrow(const wchar_t* text, int length, std::string& out, unsigned code_page) {
    // A negative length needs non-null, terminated text; an explicit length also converts embedded
    // NULs.
    const std::wstring_view in =
        length < 0 ? std::wstring_view(text) : std::wstring_view(text, length);
    if (code_page == code_page_ansi || code_page == code_page_1251)
        out = os::wide_to_cp1251(in);
    else if (code_page == code_page_utf8)
        out = os::wide_to_utf8(in);
    else
        return -1;
    return static_cast<int>(out.size());
}

std::string to_narrow(const std::wstring& text) {
    return os::wide_to_cp1251(text);
}

int to_wide(const char* text, int length, std::wstring& out, unsigned code_page) {
    const std::string_view in =
        length < 0 ? std::string_view(text) : std::string_view(text, length);
    if (code_page == code_page_ansi || code_page == code_page_1251)
        out = os::cp1251_to_wide(in);
    else if (code_page == code_page_utf8)
        out = os::utf8_to_wide(in);
    else
        return -1;
    return static_cast<int>(out.size());
}

std::wstring widen(const std::string& text) {
    return os::cp1251_to_wide(text);
}

void to_lower(std::string& text, const std::locale& locale) {
    // In the classic locale only A to Z change, so Cyrillic bytes need a locale that knows them.
    for (char& c : text)
        c = std::tolower(c, locale);
}

std::string to_lower_copy(const std::string& text, const std::locale& locale) {
    std::string copy = text;
    to_lower(copy, locale);
    return copy;
}

std::string zero_padded(int n) {
    char buffer[16];
    // The width counts the minus sign: 42 gives "00042" and -42 gives "-0042".
    std::snprintf(buffer, sizeof buffer, "%05d", n);
    return buffer;
}

int read_int_values(const char* text, std::int32_t* values, int count) {
    return read_values(text, values, count);
}

int read_float_values(const char* text, float* values, int count) {
    return read_values(text, values, count);
}

std::string to_string_vector2(const math::Vector2<float>& v) {
    std::ostringstream out;
    // Without this the global locale could change the decimal point or group digits.
    out.imbue(std::locale::classic());
    out << v.x << "; " << v.y;
    return out.str();
}

std::string to_string_vector2(int x, int y) {
    return std::to_string(x) + "; " + std::to_string(y);
}

} // namespace tarvo
