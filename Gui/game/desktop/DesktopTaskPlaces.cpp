// The places carried objects belong to: a renderer for each task place manager of the level, and
// the hint a place's renderer asks of the desktop.
#include "Gui/game/desktop/GameDesktop.h"

#include "Gui/game/desktop/GameDesktopImpl.h"

#include "Gui/scene/tasks/TaskPlaceObjectRenderer.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskPlaceObjManager.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::gui {

boost::shared_ptr<BasicGameRenderer>
GameDesktop::Impl_::create_task_place_renderer(const boost::shared_ptr<logic::Obj>& obj) {
    if (const auto manager = boost::dynamic_pointer_cast<logic::TaskPlaceObjManager>(obj))
        return boost::make_shared<TaskPlaceObjectRenderer>(desktop, manager);
    return {};
}

void GameDesktop::Impl_::start_task_place_tip(const GameAction_GetTaskPlaceObjRenderer& query) {
    if (const boost::shared_ptr<TaskPlaceObjectRenderer> place = query.answer.lock())
        place->start_tip();
}

// A click hint on the moving object itself, so that it asks for no place again.
void GameDesktop::scene_show_tip(const boost::shared_ptr<logic::MaterialObj>& obj) {
    if (!obj)
        return;
    logic::TaskElementAction target;
    target.obj = obj;
    target.type = logic::TaskElementAction::click;
    show_hint({target});
}

void GameDesktop::scene_show_tip_not_available() {
    show_tip_not_available();
}

} // namespace tarvo::game::gui
