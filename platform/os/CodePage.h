#pragma once
// Text conversions. The game's 8-bit code page is windows-1251; files and streams hold
// UTF-16 LE; in memory wide text is std::wstring (UTF-32 on Linux). All conversions live here.
#include <string>
#include <string_view>

namespace tarvo::os {

// windows-1251 byte to Unicode code point (the unassigned byte 0x98 maps to U+0098, as
// Windows does, so every byte survives a round trip).
char32_t cp1251_to_unicode(unsigned char c);
// Unicode code point to windows-1251; false when it has no byte there.
bool unicode_to_cp1251(char32_t cp, unsigned char* out);

std::wstring cp1251_to_wide(std::string_view text);
// Unmappable characters become default_char.
std::string wide_to_cp1251(std::wstring_view text, char default_char = '?');

std::u16string wide_to_utf16(std::wstring_view text); // surrogate pairs above U+FFFF
std::wstring utf16_to_wide(std::u16string_view text); // lone surrogates become U+FFFD
std::string wide_to_utf8(std::wstring_view text);
std::wstring utf8_to_wide(std::string_view text); // malformed bytes become U+FFFD
// UTF-8 of text that mixes both encodings: well-formed UTF-8 sequences stay as they are, every
// other byte above 0x7F is read as windows-1251.
std::string utf8_or_cp1251_to_utf8(std::string_view text);
// The count of bytes at the end of text that begin a UTF-8 sequence well-formed so far but cut
// short (0 to 3): text that goes on in a later piece.
std::size_t utf8_truncated_tail(std::string_view text);

// UTF-16 LE bytes, as stored in files and streams.
std::string wide_to_utf16le_bytes(std::wstring_view text);
std::wstring utf16le_bytes_to_wide(std::string_view bytes); // an odd last byte is dropped

// Lower case of one windows-1251 byte (ASCII and Cyrillic letters).
unsigned char cp1251_to_lower(unsigned char c);

} // namespace tarvo::os
