/*
 * Converts text between windows-1251, UTF-8, UTF-16 and wide strings. The windows-1251 side uses a
 * table for bytes 0x80 to 0xBF and arithmetic for the letters above; the way back searches a
 * sorted table built from the forward conversion on first use. UTF-8 is read by one decoder that
 * tells how each step ended, and its callers differ in what they do with a bad step: replace it,
 * read it as windows-1251, or count it as cut short.
 */
#include "platform/os/CodePage.h"

#include <algorithm>
#include <array>

namespace tarvo::os {

namespace {

constexpr char32_t replacement = 0xFFFD;

// windows-1251, bytes 0x80..0xFF; 0xC0..0xFF are U+0410..U+044F.
constexpr char16_t high_half[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F, // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, // B8
};

// The inverse of cp1251_to_unicode for the upper bytes, as pairs of code point and byte; only the
// first count entries are filled.
struct Reverse {
    std::array<std::pair<char32_t, unsigned char>, 128> entries{};
    std::size_t count = 0;
};

const Reverse& reverse_table() {
    static const Reverse table = [] {
        Reverse r;
        for (unsigned b = 0x80; b <= 0xFF; ++b) {
            const char32_t cp = cp1251_to_unicode(static_cast<unsigned char>(b));
            if (cp != replacement)
                r.entries[r.count++] = {cp, static_cast<unsigned char>(b)};
        }
        // Pairs compare by code point first, which is the order the binary search in
        // unicode_to_cp1251 relies on.
        std::sort(r.entries.begin(), r.entries.begin() + r.count);
        return r;
    }();
    return table;
}

bool is_surrogate(char32_t cp) {
    return cp >= 0xD800 && cp <= 0xDFFF;
}

// A code point that can be encoded in UTF-8 and UTF-16.
char32_t scalar(wchar_t c) {
    // Where wchar_t is signed, a negative value becomes a huge one here and so ends as the
    // replacement too.
    const auto cp = static_cast<char32_t>(c);
    return (cp > 0x10FFFF || is_surrogate(cp)) ? replacement : cp;
}

// Unicode lower case of the letters windows-1251 holds.
char32_t cyrillic_lower(char32_t cp) {
    if (cp >= 'A' && cp <= 'Z')
        return cp + 0x20;
    // These capitals have their small letters 0x50 higher, U+0401 to U+0451, while the main
    // alphabet below is 0x20 apart.
    if (cp >= 0x0400 && cp <= 0x040F)
        return cp + 0x50;
    if (cp >= 0x0410 && cp <= 0x042F)
        return cp + 0x20;
    // This pair lies outside both ranges and its letters are neighbours.
    if (cp == 0x0490)
        return 0x0491;
    return cp;
}

} // namespace

char32_t cp1251_to_unicode(unsigned char c) {
    if (c < 0x80)
        return c;
    if (c >= 0xC0)
        return 0x0410 + (c - 0xC0);
    // Only 0x80..0xBF get here, so the index stays within 0..63: byte 0xA8 reads entry 40, U+0401.
    return high_half[c - 0x80];
}

// ASCII and U+0410..U+044F are computed, U+0416 giving 0xC0 + 6 = 0xC6; the rest is looked up.
// *out is written only on success, so a caller must not read it after false.
bool unicode_to_cp1251(char32_t cp, unsigned char* out) {
    if (cp < 0x80) {
        *out = static_cast<unsigned char>(cp);
        return true;
    }
    if (cp >= 0x0410 && cp <= 0x044F) {
        *out = static_cast<unsigned char>(0xC0 + (cp - 0x0410));
        return true;
    }
    const Reverse& r = reverse_table();
    const auto end = r.entries.begin() + r.count;
    // Byte 0 is the smallest second member, so the search lands on the pair with this code point
    // whatever its byte is.
    const auto it = std::lower_bound(r.entries.begin(), end, std::make_pair(cp, (unsigned char)0));
    if (it == end || it->first != cp)
        return false;
    *out = it->second;
    return true;
}

std::wstring cp1251_to_wide(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(static_cast<wchar_t>(cp1251_to_unicode(static_cast<unsigned char>(c))));
    return out;
}

std::string wide_to_cp1251(std::wstring_view text, char default_char) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        // Read only when the conversion succeeds, since a failed one leaves it unset.
        unsigned char b;
        out.push_back(unicode_to_cp1251(static_cast<char32_t>(c), &b) ? static_cast<char>(b)
                                                                      : default_char);
    }
    return out;
}

std::u16string wide_to_utf16(std::wstring_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t c : text) {
        const char32_t cp = scalar(c);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // The 20 bits left after the subtraction split ten and ten: U+1F600 gives v = 0xF600,
            // so the units are 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::wstring utf16_to_wide(std::u16string_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t u = text[i];
        // The bound on i + 1 is tested before the next unit is read, so a high surrogate at the
        // very end counts as lone.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out.push_back(
                static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(is_surrogate(u) ? replacement : u));
        }
    }
    return out;
}

namespace {

// One step of UTF-8 reading at i: the code point and the index after its sequence. An
// ill-formed sequence is not ok and ends after its maximal ill-formed subsequence (at least one
// byte); truncated tells that the text ended inside a sequence well-formed so far.
struct Utf8Step {
    char32_t cp = replacement;
    std::size_t next = 0;
    bool ok = false;
    bool truncated = false;
};

// Needs i < text.size(). The lead byte sets the length and the range of the second byte, which
// rules out bad values before they are decoded. E2 82 AC runs through cp = 0x02, then 0x82, then
// 0x20AC.
Utf8Step utf8_step(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    Utf8Step step;
    const unsigned char b = byte(i);
    step.next = i + 1;
    if (b < 0x80) {
        step.cp = b;
        step.ok = true;
        return step;
    }
    int length;
    char32_t cp;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // C0 and C1 could only start overlong forms of ASCII, so they fall to the failing branch.
    if (b >= 0xC2 && b <= 0xDF) {
        length = 2;
        cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        cp = b & 0x0F;
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would make a
        // surrogate.
        if (b == 0xE0)
            low = 0xA0;
        else if (b == 0xED)
            high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        cp = b & 0x07;
        // After F0 a second byte below 90 would be overlong; after F4 one above 8F would pass
        // U+10FFFF.
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;
    } else {
        // A stray continuation byte or an impossible lead uses up just itself, as next is already
        // i + 1.
        return step;
    }
    std::size_t j = i + 1;
    for (int k = 1; k < length; ++k, ++j) {
        const unsigned char lo = k == 1 ? low : 0x80;
        const unsigned char hi = k == 1 ? high : 0xBF;
        if (j >= text.size()) {
            step.next = j;
            step.truncated = true;
            return step;
        }
        if (byte(j) < lo || byte(j) > hi) {
            // The byte that does not fit is left for the next step, as it may begin a character:
            // in E2 82 41 the step ends before 41, which is then read as A.
            step.next = j;
            return step;
        }
        cp = (cp << 6) | (byte(j) & 0x3F);
    }
    step.cp = cp;
    step.next = j;
    step.ok = true;
    return step;
}

// cp must be a scalar value already, as nothing is checked here; the callers pass it through
// scalar or cp1251_to_unicode.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

} // namespace

std::string wide_to_utf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t c : text)
        append_utf8(out, scalar(c));
    return out;
}

std::wstring utf8_to_wide(std::string_view text) {
    // Each maximal ill-formed subsequence becomes one U+FFFD (the Unicode recommendation).
    std::wstring out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = utf8_step(text, i);
        out.push_back(static_cast<wchar_t>(step.ok ? step.cp : replacement));
        i = step.next;
    }
    return out;
}

std::string utf8_or_cp1251_to_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = utf8_step(text, i);
        if (step.ok) {
            out.append(text.substr(i, step.next - i));
            i = step.next;
        } else {
            // Only one byte is taken as windows-1251, not the whole failed sequence, and the next
            // byte is tried as UTF-8 again. CF F0 thus becomes U+041F and U+0440.
            append_utf8(out, cp1251_to_unicode(static_cast<unsigned char>(text[i])));
            ++i;
        }
    }
    return out;
}

std::size_t utf8_truncated_tail(std::string_view text) {
    // A sequence is at most four bytes long: its lead byte is among the last three.
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const std::size_t at = text.size() - back;
        const auto b = static_cast<unsigned char>(text[at]);
        // Continuation bytes are stepped over until a lead or ASCII byte is met. For text ending
        // in E2 82 the search stops at E2 with back = 2, the step is truncated, and the answer is
        // 2.
        if (b < 0x80 || b >= 0xC0)
            return utf8_step(text, at).truncated ? back : 0;
    }
    return 0;
}

std::string wide_to_utf16le_bytes(std::wstring_view text) {
    const std::u16string units = wide_to_utf16(text);
    std::string out;
    out.reserve(units.size() * 2);
    for (char16_t u : units) {
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
    return out;
}

std::wstring utf16le_bytes_to_wide(std::string_view bytes) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    return utf16_to_wide(units);
}

// The table is filled once by a trip through Unicode and back: 0xA8 is U+0401, its lower case
// U+0451, and that is byte 0xB8.
unsigned char cp1251_to_lower(unsigned char c) {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (unsigned b = 0; b < 256; ++b) {
            unsigned char lower = static_cast<unsigned char>(b);
            const char32_t cp = cp1251_to_unicode(static_cast<unsigned char>(b));
            // A byte whose lower case has no windows-1251 byte stays as it is.
            if (!unicode_to_cp1251(cyrillic_lower(cp), &lower))
                lower = static_cast<unsigned char>(b);
            t[b] = lower;
        }
        return t;
    }();
    return table[c];
}

} // namespace tarvo::os
