#pragma once
// The framework's font, as the graphics object draws strings through it. The bitmap and
// system fonts derive from it and add their metrics.
#include "platform/sexy/Color.h"
#include "platform/sexy/Rect.h"

#include <string>

namespace Sexy {

class Graphics;

class Font {
public:
    virtual ~Font() = default;

    // Draws text with its baseline origin at (x, y) in g's translated coordinates; clipRect is
    // in the destination's coordinates.
    virtual void DrawString(Graphics* g, int x, int y, const std::wstring& text, const Color& color,
                            const Rect& clipRect) = 0;
};

} // namespace Sexy
