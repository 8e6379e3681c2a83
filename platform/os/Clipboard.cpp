/*
 * Reads the desktop clipboard through SDL and widens its UTF-8 text.
 */
#include "platform/os/Clipboard.h"

#include "platform/os/CodePage.h"

#include <SDL.h>

namespace tarvo::os {

std::wstring clipboard_text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText())
        return std::wstring();
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::wstring();
    std::wstring out = utf8_to_wide(text);
    // SDL allocated this copy, so SDL_free must release it.
    SDL_free(text);
    return out;
}

} // namespace tarvo::os
