/*
 * Leaves the frame untouched unless there is a picture and the control resolves to a HudDesktop
 * whose interface is shown, so hiding the interface only suspends the drawing, while a missing
 * picture also makes the renderer report itself finished.
 */
#include "Gui/hud/InterfaceElementBasicRenderer.h"

#include "Gui/hud/HudDesktop.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/Image.h"

namespace tarvo::game::gui {

InterfaceUpper::InterfaceUpper(popcap::Control* desktop, std::int32_t layer, std::int32_t order,
                               const boost::shared_ptr<Sexy::Image>& picture,
                               const math::Point2<int>& position)
    : InterfaceElementBasicRenderer(desktop, layer, order), m_picture(picture),
      m_position(position) {}

void InterfaceUpper::draw(Sexy::Graphics& g) {
    HudDesktop* desktop = hud_desktop(control);
    if (!m_picture || !desktop || !desktop->interface_shown())
        return;
    g.DrawImage(m_picture.get(), m_position.x, m_position.y);
}

} // namespace tarvo::game::gui
