/*
 * Two game actions carrying the same request type end here in different ways: one adds a tooltip
 * renderer to the desktop's scene, the other sets or clears the desktop's single hover tooltip. An
 * action whose data is of another type is ignored by both.
 */
#include "Gui/game/desktop/DesktopTooltips.h"

#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/scene/effects/TextRenderer.h"
#include "logic/game/GameAction.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"

#include <boost/make_shared.hpp>

#include <string>

namespace tarvo::game::gui {

DesktopTooltips::DesktopTooltips(GameDesktop& desktop) : m_desktop(desktop) {}

void DesktopTooltips::create_tooltip(const logic::GameAction& action) {
    if (auto* request = action.data<logic::GameActionCreateTooltip>())
        m_desktop.add_renderer(boost::make_shared<TooltipRenderer>(&m_desktop, *request));
}

// A request that gives no usable title is not an error but the way to clear: a missing skin, an
// empty skin path or title key, or a title the skin has no text for all replace the current
// tooltip with none. A title key "lamp" is looked up as "menu/objs/lamp".
void DesktopTooltips::show_title_tooltip(const logic::GameAction& action) {
    const auto* request = action.data<logic::GameActionCreateTooltip>();
    if (!request)
        return;
    popcap::Skin* language = popcap::skin();
    const std::string key = "menu/objs/" + request->title_key;
    if (language && !request->skin_path.empty() && !request->title_key.empty() &&
        language->text_exists(key))
        m_desktop.set_tooltip(popcap::make_text_tooltip(request->skin_path, language->text(key)));
    else
        m_desktop.set_tooltip(boost::shared_ptr<popcap::Tooltip>());
}

} // namespace tarvo::game::gui
