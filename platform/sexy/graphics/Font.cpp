/*
 * Measures text through CharWidthKern, whose base version returns 0, so a font overriding it also
 * changes StringWidth and CharWidth.
 */
#include "platform/sexy/graphics/Font.h"

namespace Sexy {

int Font::StringWidth(const std::wstring& text) {
    int width = 0;
    wchar_t prev = 0;
    for (wchar_t c : text) {
        width += CharWidthKern(c, prev);
        prev = c;
    }
    return width;
}

int Font::CharWidth(wchar_t c) {
    return CharWidthKern(c, 0);
}

int Font::CharWidthKern(wchar_t, wchar_t) {
    return 0;
}

} // namespace Sexy
