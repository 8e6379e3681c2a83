/*
 * Checks the windows-1251, UTF-16 and UTF-8 conversions against literal values, round trips and an
 * independent converter. The 1251 table is compared byte by byte with iconv where that is
 * available, while the fixed points and round trips run without it. The Unicode cases cover
 * well-formed text first, then input that must turn into U+FFFD. Wide literals such as U+1F600 are
 * treated as one element, so the expectations rely on a 32-bit wchar_t.
 */
#include "platform/os/CodePage.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <iconv.h>

namespace tarvo::os {
namespace {

// The C library's own windows-1251 converter, as an independent check of the table.
char32_t iconv_cp1251(unsigned char byte) {
    // Naming the byte order keeps iconv from writing a byte-order mark, which would take up the
    // four output bytes.
    iconv_t cd = ::iconv_open("UTF-32LE", "CP1251");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char* pin = in;
    char* pout = reinterpret_cast<char*>(out);
    std::size_t in_left = 1, out_left = 4;
    const std::size_t r = ::iconv(cd, &pin, &in_left, &pout, &out_left);
    ::iconv_close(cd);
    if (r == static_cast<std::size_t>(-1))
        return 0xFFFD;
    // Lowest byte first: 0xC0 converts to 10 04 00 00, giving 0x0410. The top byte is widened
    // before its shift so that it cannot overflow a signed int.
    return out[0] | out[1] << 8 | out[2] << 16 | char32_t(out[3]) << 24;
}

TEST(CodePage, Cp1251TableAgreesWithTheCLibraryAndKnownPoints) {
    // A missing converter returns 0, which differs from 'A'; without this probe nearly every byte
    // below would be reported as a mismatch.
    if (iconv_cp1251('A') != U'A')
        GTEST_SKIP() << "the C library has no CP1251 converter";
    // glibc leaves 0x98 unassigned; Windows passes it through as U+0098.
    for (unsigned b = 0; b < 256; ++b) {
        if (b != 0x98) {
            EXPECT_EQ(cp1251_to_unicode(static_cast<unsigned char>(b)),
                      iconv_cp1251(static_cast<unsigned char>(b)))
                << "byte " << b;
        }
    }
}

TEST(CodePage, Cp1251EdgeBytes) {
    // From 0xC0 to 0xFF the letters are contiguous, code point = byte + 0x350 (0xDF gives 0x042F);
    // the rows below that range need individual entries.
    const std::pair<unsigned char, char32_t> table[] = {
        {0x00, 0x0000}, {0x7F, 0x007F}, {0x80, 0x0402}, {0x88, 0x20AC}, {0x98, 0x0098},
        {0xA0, 0x00A0}, {0xA8, 0x0401}, {0xB8, 0x0451}, {0xB9, 0x2116}, {0xC0, 0x0410},
        {0xDF, 0x042F}, {0xE0, 0x0430}, {0xFF, 0x044F}, {0xA5, 0x0490}, {0xB4, 0x0491},
    };
    for (const auto& [byte, cp] : table)
        EXPECT_EQ(cp1251_to_unicode(byte), cp) << int(byte);
}

TEST(CodePage, EveryAssignedByteRoundTrips) {
    for (unsigned b = 0; b < 256; ++b) {
        unsigned char back = 0;
        const char32_t cp = cp1251_to_unicode(static_cast<unsigned char>(b));
        // Stops at the first failure, since the value in back would then mean nothing. Two bytes
        // sharing a code point would also show up here, as one of them could not come back as
        // itself.
        ASSERT_TRUE(unicode_to_cp1251(cp, &back)) << b;
        EXPECT_EQ(back, b);
    }
    const std::string all_bytes = [] {
        std::string s;
        for (unsigned b = 1; b < 256; ++b)
            s.push_back(static_cast<char>(b));
        return s;
    }();
    EXPECT_EQ(wide_to_cp1251(cp1251_to_wide(all_bytes)), all_bytes);
    EXPECT_EQ(wide_to_cp1251(L"a\u4E2Db\U0001F600", '#'), "a#b#");
    unsigned char out = 0;
    // The byte 0xC0 means U+0410, so merely truncating the code point would wrongly succeed.
    EXPECT_FALSE(unicode_to_cp1251(0x00C0, &out)); // Latin À has no byte here
}

TEST(CodePage, LowerCaseOfCp1251Letters) {
    // "ABZ АБЯ Ё ЂЃЉЊЌЋЏ ЎЈҐЄЇІЅ" and their lower case; other bytes stay.
    const std::string upper =
        "ABZ\xC0\xC1\xDF\xA8\x80\x81\x8A\x8C\x8D\x8E\x8F\xA1\xA3\xA5\xAA\xAF\xB2\xBD";
    // Paired with upper by index, because the distance varies: 0xC0 to 0xE0 is 0x20, 0x80 to 0x90
    // is 0x10, and 0xB2 to 0xB3 is 1.
    const std::string lower =
        "abz\xE0\xE1\xFF\xB8\x90\x83\x9A\x9C\x9D\x9E\x9F\xA2\xBC\xB4\xBA\xBF\xB3\xBE";
    for (std::size_t i = 0; i < upper.size(); ++i) {
        EXPECT_EQ(cp1251_to_lower(static_cast<unsigned char>(upper[i])),
                  static_cast<unsigned char>(lower[i]))
            << i;
        EXPECT_EQ(cp1251_to_lower(static_cast<unsigned char>(lower[i])),
                  static_cast<unsigned char>(lower[i]));
    }
    // '@' and '[' sit just outside 'A' to 'Z' and catch an off-by-one range.
    for (unsigned char c : {'1', '_', '[', '@', '\x98', '\xB9', '\x88', '\xA0'})
        EXPECT_EQ(cp1251_to_lower(c), c);
}

TEST(CodePage, Utf16SurrogatePairsAndLoneSurrogates) {
    // U+1F600 less 0x10000 is 0xF600: its upper bits 0x3D give 0xD83D, its low ten bits 0x200 give
    // 0xDE00.
    EXPECT_EQ(wide_to_utf16(L"A\u0416\U0001F600\U0010FFFF"),
              (std::u16string{u'A', 0x0416, 0xD83D, 0xDE00, 0xDBFF, 0xDFFF}));
    EXPECT_EQ(utf16_to_wide(std::u16string{u'A', 0xD83D, 0xDE00}), L"A\U0001F600");
    // Lone or reversed surrogates become U+FFFD; code points outside Unicode too.
    EXPECT_EQ(utf16_to_wide(std::u16string{0xD83D, u'x', 0xDE00, 0xDE00, 0xD83D}),
              L"\uFFFDx\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(wide_to_utf16(std::wstring{wchar_t(0x110000), wchar_t(0xD800)}), u"\uFFFD\uFFFD");
}

TEST(CodePage, Utf16LeBytes) {
    // The explicit length is needed because the text holds zero bytes; otherwise it would end
    // after "A".
    EXPECT_EQ(wide_to_utf16le_bytes(L"A\u0416\U0001F600"),
              std::string("A\0\x16\x04\x3D\xD8\x00\xDE", 8));
    EXPECT_EQ(utf16le_bytes_to_wide(std::string("A\0\x16\x04\x3D\xD8\x00\xDE", 8)),
              L"A\u0416\U0001F600");
    EXPECT_EQ(utf16le_bytes_to_wide(std::string("A\0B", 3)), L"A"); // odd byte dropped
}

TEST(CodePage, Utf8EncodesAndReplacesMalformedSequences) {
    EXPECT_EQ(wide_to_utf8(L"A\u00E9\u0416\u20AC\U0001F600"),
              "A\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8_to_wide("A\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80"),
              L"A\u00E9\u0416\u20AC\U0001F600");
    // A valid but cut-off prefix yields one U+FFFD as a whole, while bytes that can never start or
    // continue a sequence yield one each. The literal before "A" is split because the hex escape
    // would otherwise absorb that letter.
    const std::pair<const char*, const wchar_t*> malformed[] = {
        {"\x80", L"\uFFFD"},                               // stray continuation byte
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                     // overlong
        {"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},           // overlong three-byte form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},           // encoded surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xF5", L"\uFFFD"},
        {"\xE2\x82", L"\uFFFD"}, // truncated at the end
        {"\xE2\x82"
         "A",
         L"\uFFFDA"}, // truncated before ASCII
        {"\xF0\x9F\x98"
         "\xC3\xA9",
         L"\uFFFD\u00E9"},
    };
    for (const auto& [bytes, wide] : malformed)
        EXPECT_EQ(utf8_to_wide(bytes), wide) << bytes;
}

} // namespace
} // namespace tarvo::os
