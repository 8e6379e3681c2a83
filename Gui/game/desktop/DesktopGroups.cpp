// The panels of group task elements: a renderer for each group manager of the level, and the
// hint an item's press asks for.
#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/game/desktop/GameDesktopImpl.h"

#include "Gui/scene/tasks/TaskElementGroupRenderers.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementManagers.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

boost::shared_ptr<BasicGameRenderer>
GameDesktop::Impl_::create_task_group_renderer(const boost::shared_ptr<logic::Obj>& obj) {
    if (const auto manager =
            boost::dynamic_pointer_cast<logic::TaskElementGroupElementsManager>(obj))
        return boost::make_shared<TaskElementGroupElementsRenderer>(desktop, manager);
    return {};
}

void GameDesktop::scene_show_hint(const std::vector<logic::TaskElementAction>& targets) {
    show_hint(targets);
}

} // namespace tarvo::game::gui
