/*
 * Checks the ucs2_conversion facet, which turns each wide character into two bytes, low byte
 * first, and back. One test goes through a file stream, the way text is written in practice, and
 * the other calls the facet directly to pin down where it stops.
 */
#include "tools/glyphmill/Ucs2Conversion.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tarvo::glyphmill {
namespace {

std::string write_wide(const std::wstring& text) {
    test::TempFolder folder;
    const std::string path = folder / "out.txt";
    {
        std::wofstream out;
        // Set before the file is opened, so the conversion applies from the first character.
        // Binary mode keeps a newline as its one unit.
        out.imbue(std::locale(std::locale::classic(), new ucs2_conversion));
        out.open(path, std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Read only after the inner block has closed the stream, which flushes the last buffer.
    return folder.read("out.txt");
}

TEST(Ucs2Conversion, StreamWritesEveryUnitLowByteFirst) {
    // The length is given because the zero bytes would otherwise end the literal early.
    EXPECT_EQ(write_wide(L"A\n"), std::string("A\0\n\0", 4));
    EXPECT_EQ(write_wide(L"\xFEFF"), "\xFF\xFE");
    // A surrogate pair passes as its two units, unchecked.
    EXPECT_EQ(write_wide(std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}),
              std::string("\x3D\xD8\x00\xDE", 4));
    // Longer than any stream buffer: nothing is dropped.
    const std::wstring long_text(20000, L'\x0441');
    const std::string bytes = write_wide(long_text);
    ASSERT_EQ(bytes.size(), 40000u);
    EXPECT_EQ(bytes.substr(39998), "\x41\x04");
}

TEST(Ucs2Conversion, InAndOutStopAtTheShorterRange) {
    const std::locale locale(std::locale::classic(), new ucs2_conversion);
    const auto& facet = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(locale);
    EXPECT_EQ(facet.encoding(), 2);
    std::mbstate_t state{};

    const wchar_t source[] = {L'a', L'b', L'c'};
    char bytes[5];
    const wchar_t* source_next = nullptr;
    char* bytes_next = nullptr;
    // Five bytes hold two whole units, so 'c' stays unread and the fifth byte unused. The result
    // is still ok, and only the next pointers show what was left.
    EXPECT_EQ(facet.out(state, source, source + 3, source_next, bytes, bytes + 5, bytes_next),
              std::codecvt_base::ok);
    EXPECT_EQ(source_next, source + 2);
    EXPECT_EQ(bytes_next, bytes + 4);
    EXPECT_EQ(std::string(bytes, 4), std::string("a\0b\0", 4));

    const char input[] = {'\x41', '\x04', '\x42'};
    wchar_t units[4];
    const char* input_next = nullptr;
    wchar_t* units_next = nullptr;
    EXPECT_EQ(facet.in(state, input, input + 3, input_next, units, units + 4, units_next),
              std::codecvt_base::ok);
    EXPECT_EQ(units_next, units + 1);
    EXPECT_EQ(units[0], wchar_t(0x0441));
    // One byte alone makes no unit: partial; nothing at all is fine.
    EXPECT_EQ(facet.in(state, input + 2, input + 3, input_next, units, units + 4, units_next),
              std::codecvt_base::partial);
    EXPECT_EQ(facet.in(state, input, input, input_next, units, units + 4, units_next),
              std::codecvt_base::ok);
}

} // namespace
} // namespace tarvo::glyphmill
