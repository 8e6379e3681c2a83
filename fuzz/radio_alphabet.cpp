// Arbitrary alphabet texts of the radio (each byte one character): the parser stops at the
// text's end, every code holds only dots and dashes, a primary entry stands under its lower
// case and an alternative under itself, and no entry is made for a character the text lacks
// (an alternative stands in lower case).
#include "minigames/Radio/Radio.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwctype>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::wstring text;
    for (std::size_t i = 0; i < size; ++i)
        text += wchar_t(data[i]);
    const tarvo::radio::RadioAlphabet alphabet = tarvo::radio::parse_radio_alphabet(text);
    for (const auto& [key, entry] : alphabet) {
        for (const char c : entry.code)
            if (c != '.' && c != '-')
                std::abort();
        // An alternative is the lower case of its character in the text.
        bool in_text = false;
        for (const wchar_t t : text)
            in_text = in_text || t == entry.character ||
                      (!entry.primary && wchar_t(std::towlower(std::wint_t(t))) == entry.character);
        if (!in_text)
            std::abort();
        const wchar_t expected =
            entry.primary ? wchar_t(std::towlower(std::wint_t(entry.character))) : entry.character;
        if (key != expected)
            std::abort();
    }
    return 0;
}
