/*
 * Draws an image cursor around the mouse position, and measures a cursor by running its draw() on
 * a SignatureImage and joining the marks.
 */
#include "platform/sexy/app/CursorDrawer.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"
#include "platform/sexy/graphics/SignatureImage.h"

namespace Sexy {

void BaseCursorDrawer::update(float) {}

void CursorImageDrawer::draw(Graphics& g, int x, int y) {
    // A 32x32 image at (100, 50) starts at (84, 34).
    if (m_image)
        g.DrawImage(m_image, x - m_image->GetWidth() / 2, y - m_image->GetHeight() / 2);
}

Rect cursor_bounds(BaseCursorDrawer& cursor, int x, int y, int width, int height) {
    SignatureImage bounds(width, height);
    Graphics g(&bounds);
    cursor.draw(g, x, y);
    if (!bounds.known())
        return Rect(0, 0, width, height);
    // Starts empty and is replaced by the first non-empty mark, so the union isn't stretched to
    // the origin.
    Rect rect;
    for (const SignatureImage::Mark& mark : bounds.marks())
        if (!mark.bounds.IsEmpty())
            rect = rect.IsEmpty() ? mark.bounds : rect.Union(mark.bounds);
    return rect;
}

} // namespace Sexy
