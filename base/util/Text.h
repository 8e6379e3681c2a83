#pragma once
// Text conversions between the game's 8-bit code page (windows-1251, "ANSI"), wide text
// (std::wstring in memory) and UTF-8, lower-casing, and small number readers and writers.
#include "base/util/Math.h"

#include <cstdint>
#include <locale>
#include <string>

namespace tarvo {

// Code page identifiers, as the Windows conversion functions take them.
enum CodePage : unsigned {
    code_page_ansi = 0, // the game's 8-bit code page, windows-1251
    code_page_1251 = 1251,
    code_page_utf8 = 65001,
};

// Converts length wide characters (a negative length: up to the terminating NUL) into out;
// answers the length, or -1 (out unchanged) for a code page this system does not know.
// Characters without a byte in windows-1251 become "?".
int to_narrow(const wchar_t* text, int length, std::string& out,
              unsigned code_page = code_page_ansi);
std::string to_narrow(const std::wstring& text);

// The same in the other direction.
int to_wide(const char* text, int length, std::wstring& out, unsigned code_page = code_page_ansi);
std::wstring widen(const std::string& text);

// Lower case through the locale's conversion, character by character: in place, and a copy.
void to_lower(std::string& text, const std::locale& locale = std::locale());
std::string to_lower_copy(const std::string& text, const std::locale& locale = std::locale());

// The number in decimal with leading zeros up to five characters; longer numbers stay whole.
std::string zero_padded(int n);

// Reads up to count values, each followed by one separator character of any kind; answers the
// number stored. White space alone between values does not separate them: the separator read
// takes the next value's first character.
int read_int_values(const char* text, std::int32_t* values, int count);
int read_float_values(const char* text, float* values, int count);

// Two numbers as "x; y", the form the pair parsers read back: floats as a stream writes them
// by default (six significant digits, the classic locale), integers in full.
std::string to_string_vector2(const math::Vector2<float>& v);
std::string to_string_vector2(int x, int y);

} // namespace tarvo
