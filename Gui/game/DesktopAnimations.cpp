// The desktop's answer to a clicked animated object: its animation plays over the scene.
#include "Gui/game/GameDesktopImpl.h"

#include "Gui/scene/objects/AnimationRenderer.h"
#include "logic/game/GameAction.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

void GameDesktop::Impl_::on_animation(const logic::GameAction& action) {
    const auto* animation = action.data<logic::GameActionAnimation>();
    if (!animation)
        return;
    desktop->add_renderer(boost::make_shared<AnimationRenderer>(
        desktop, BasicStrDup<char>(animation->animation_file_name), animation->placement,
        animation->animation_time));
}

} // namespace tarvo::game::gui
