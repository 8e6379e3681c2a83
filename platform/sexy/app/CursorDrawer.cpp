#include "platform/sexy/app/CursorDrawer.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"

namespace Sexy {

void BaseCursorDrawer::update(float) {}

void CursorImageDrawer::draw(Graphics& g, int x, int y) {
    if (m_image)
        g.DrawImage(m_image, x - m_image->GetWidth() / 2, y - m_image->GetHeight() / 2);
}

} // namespace Sexy
