#pragma once
// The framework's font: metrics, measuring and drawing of wide text. The graphics object draws
// strings through it; the bitmap font (ImageFont) and the system font (SysFont) derive from it.
#include "platform/sexy/graphics/Color.h"
#include "platform/sexy/graphics/Rect.h"

#include <string>

namespace Sexy {

class Graphics;

class Font {
public:
    Font() = default;
    Font(const Font&) = default;
    Font& operator=(const Font&) = default;
    virtual ~Font() = default;

    // Pixels from the top of a line to its baseline, and the line's height.
    virtual int GetAscent() { return m_ascent; }
    virtual int GetAscentPadding() { return m_ascent_padding; }
    virtual int GetDescent() { return m_height - m_ascent; }
    virtual int GetHeight() { return m_height; }
    // Added to the height from one line to the next.
    virtual int GetLineSpacingOffset() { return m_line_spacing_offset; }
    virtual int GetLineSpacing() { return m_height + m_line_spacing_offset; }

    // The advance of the whole text: the sum of every character's kerned advance.
    virtual int StringWidth(const std::wstring& text);
    virtual int CharWidth(wchar_t c);
    // The advance of c when it follows prev (0: nothing before it).
    virtual int CharWidthKern(wchar_t c, wchar_t prev);

    // Draws text with its baseline origin at (x, y) in g's translated coordinates; clipRect is
    // in the destination's coordinates.
    virtual void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                            const Rect& clipRect) = 0;

    // A new font of the same kind and look, owned by the caller; null when the font cannot be
    // copied.
    virtual Font* Duplicate() { return nullptr; }

    int m_ascent = 0;
    int m_ascent_padding = 0;
    int m_height = 0;
    int m_line_spacing_offset = 0;
};

} // namespace Sexy
