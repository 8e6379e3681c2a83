#pragma once
// A font of the system's installed faces, found through fontconfig and drawn with SDL2_ttf.
// A face that is not installed falls back to the default sans-serif face. Sizes are points at
// 96 pixels per inch, as the game's Windows fonts were.
#include "platform/sexy/graphics/Font.h"

#include <memory>
#include <string>

namespace Sexy {

class SysFont : public Font {
public:
    // charSet is the Windows character set; every face here covers Unicode, so it only travels
    // along to duplicates.
    SysFont(const std::string& face, int pointSize, int charSet = 0, bool bold = false,
            bool italics = false, bool underline = false);
    SysFont(const SysFont& other);
    SysFont& operator=(const SysFont&) = delete;
    ~SysFont() override;

    bool IsLoaded() const;
    // The font file in use; empty when no face could be loaded.
    const std::string& GetFontFile() const;

    // The glyphs' advances with the kerning of each pair, as drawn; a string is as wide as
    // the sum of its characters' kerned advances.
    int CharWidthKern(wchar_t c, wchar_t prev) override;
    void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                    const Rect& clipRect) override;
    Font* Duplicate() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace Sexy
