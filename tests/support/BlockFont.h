#pragma once
// A font whose characters are filled blocks of the text's colour, 8 wide with a 2-pixel gap and
// 10 high (the ascent), so that drawn text shows in pixel checks. Header only: a suite that uses
// it links the framework's graphics.
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"

#include <string>

namespace tarvo::test {

class BlockFont : public Sexy::Font {
public:
    BlockFont() {
        m_height = 10;
        m_ascent = 10;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return 8; }
    void DrawString(Sexy::Graphics* g, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        g->SetColor(color);
        for (std::size_t i = 0; i < text.size(); ++i)
            g->FillRect(x + int(i) * 8, y - m_ascent, 6, m_height);
    }
};

} // namespace tarvo::test
