#pragma once
// The conversion facet of the UTF-16 descriptor writer: every wide code unit goes to the file as
// two bytes, low byte first, with no state and no check of surrogates. Without it a wide file
// stream would narrow the text through the locale.
#include <cwchar>
#include <locale>

namespace tarvo::glyphmill {

class ucs2_conversion : public std::codecvt<wchar_t, char, std::mbstate_t> {
protected:
    int do_encoding() const noexcept override;
    // The file buffer sizes its byte buffer by this; the inherited answer (one byte per
    // character in the C locale) would make it drop half of every block.
    int do_max_length() const noexcept override;
    result do_in(state_type& state, const char* from, const char* from_end, const char*& from_next,
                 wchar_t* to, wchar_t* to_end, wchar_t*& to_next) const override;
    result do_out(state_type& state, const wchar_t* from, const wchar_t* from_end,
                  const wchar_t*& from_next, char* to, char* to_end, char*& to_next) const override;
};

} // namespace tarvo::glyphmill
