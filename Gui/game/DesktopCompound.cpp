// Compound objects on screen: the panel of a compound element's missing parts once its line of
// the task list shows, and the flight of every part set into its compound.
#include "Gui/game/GameDesktop.h"

#include "Gui/game/GameDesktopImpl.h"

#include "Gui/scene/flights/SetCompoundPartRenderer.h"
#include "Gui/scene/objects/CompoundObjItemsRenderer.h"
#include "logic/game/GameAction.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

void GameDesktop::Impl_::on_task_element_shown(const logic::GameAction& action) {
    const auto* shown = action.data<logic::GameActionData_Value<int>>();
    const boost::shared_ptr<logic::TaskList>& list = m_game.task_list();
    if (!shown || !interface || !list || shown->value < 0 ||
        std::size_t(shown->value) >= list->size())
        return;
    const auto element = boost::dynamic_pointer_cast<logic::TaskElementCompoundComplete>(
        list->element(std::size_t(shown->value)));
    if (!element || element->type != logic::task_element_compound_complete || !element->draw_items)
        return;
    // A line shown again keeps the panel it has.
    for (const RendererList::RendererPtr& renderer : renderers.renderers())
        if (const auto panel = boost::dynamic_pointer_cast<CompoundObjItemsRenderer>(renderer))
            if (panel->element() == element)
                return;
    desktop->add_renderer(boost::make_shared<CompoundObjItemsRenderer>(desktop, element));
}

void GameDesktop::Impl_::add_set_compound_part_renderer(const logic::GameAction& action) {
    if (const auto* payload = action.data<logic::GameActionData_SetCompoundPart>())
        desktop->add_renderer(create_set_compound_part_renderer(desktop, *payload));
}

} // namespace tarvo::game::gui
