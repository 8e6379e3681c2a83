#pragma once
// A font of fixed metrics for layout tests: every character 10 pixels wide, lines 12 high
// (ascent 9) with 2 between them; draws are recorded, not drawn. Header only: a suite that uses
// it links the framework's graphics.
#include "platform/sexy/graphics/Font.h"

#include <string>
#include <vector>

namespace tarvo::test {

class GridFont : public Sexy::Font {
public:
    GridFont() {
        m_height = 12;
        m_ascent = 9;
        m_line_spacing_offset = 2;
    }
    int CharWidthKern(wchar_t, wchar_t) override { return 10; }
    void DrawString(Sexy::Graphics*, int x, int y, const std::wstring& text,
                    const Sexy::Color& color, const Sexy::Rect&) override {
        draws.push_back({x, y, text, color.m_alpha});
    }
    struct Draw {
        int x, y;
        std::wstring text;
        int alpha;
        bool operator==(const Draw& o) const {
            return x == o.x && y == o.y && text == o.text && alpha == o.alpha;
        }
    };
    std::vector<Draw> draws;
};

} // namespace tarvo::test
