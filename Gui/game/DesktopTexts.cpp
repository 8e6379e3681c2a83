// The desktop's tooltips: the scene's tooltip renderers that packet 71 asks for, and the hover
// tooltip with an object's title that packet 72 sets or clears.
#include "Gui/game/GameDesktop.h"

#include "Gui/game/GameDesktopImpl.h"

#include "Gui/scene/effects/TextRenderer.h"
#include "logic/game/GameAction.h"
#include "popcap/Skin.h"
#include "popcap/gui/TextTooltip.h"

#include <boost/make_shared.hpp>

#include <string>

namespace tarvo::game::gui {

void GameDesktop::Impl_::create_tooltip(const logic::GameAction& action) {
    if (auto* request = action.data<logic::GameActionCreateTooltip>())
        desktop->add_renderer(boost::make_shared<TooltipRenderer>(desktop, *request));
}

void GameDesktop::Impl_::show_title_tooltip(const logic::GameAction& action) {
    const auto* request = action.data<logic::GameActionCreateTooltip>();
    if (!request)
        return;
    popcap::Skin* language = popcap::skin();
    const std::string key = "menu/objs/" + request->title_key;
    if (language && !request->skin_path.empty() && !request->title_key.empty() &&
        language->text_exists(key))
        desktop->set_tooltip(popcap::make_text_tooltip(request->skin_path, language->text(key)));
    else
        desktop->set_tooltip(boost::shared_ptr<popcap::Tooltip>());
}

bool GameDesktop::scene_tooltips_shown() {
    return m->moving_tooltip_block <= 0;
}

} // namespace tarvo::game::gui
