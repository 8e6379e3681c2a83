#pragma once
// Payloads by which the screen side of a level talks to itself over the packet bus: the fairy,
// trophies and compound parts announced, and queries for another renderer or interface item
// to aim an effect at. A query's sender reads the answer after the synchronous broadcast; an
// answer that has expired counts as none.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/game/GameAction.h"
#include "logic/game/TrophyShopItem.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>

namespace tarvo::game::gui {

class FairyRenderer;
class TaskElementGroupElementsRenderer;
class CompoundObjItemsRenderer;
class TaskPlaceObjectRenderer;
class TaskElementInterface;

// Packet 31: a fairy has appeared.
struct GameActionData_Fairy : logic::GameActionData {
    explicit GameActionData_Fairy(boost::weak_ptr<FairyRenderer> renderer)
        : fairy(std::move(renderer)) {}
    boost::weak_ptr<FairyRenderer> fairy;
};

// Packets 51 and 52: a trophy is shown.
struct GameActionData_Trophy : logic::GameActionData {
    explicit GameActionData_Trophy(const core::TrophyShopItem& item) : trophy(item) {}
    core::TrophyShopItem trophy;
};

// Packet 86: which item of a task element group renderer shows the element.
struct GameAction_GetTaskElementGroupRendererItem : logic::GameActionData {
    explicit GameAction_GetTaskElementGroupRendererItem(logic::TaskElementManagerBase* element)
        : task_element(element) {}
    logic::TaskElementManagerBase* task_element;
    boost::weak_ptr<TaskElementGroupElementsRenderer> answer;
    int item_index = 0;
};

// Packet 87: the items renderer of a compound object and its item of the part key (-1: none).
struct GameAction_GetCompoundObjItemsRenderer : logic::GameActionData {
    GameAction_GetCompoundObjItemsRenderer(const logic::MaterialObj* compound, std::int32_t k)
        : compound_obj(compound), key(k) {}
    const logic::MaterialObj* compound_obj;
    std::int32_t key;
    boost::weak_ptr<CompoundObjItemsRenderer> answer;
    int item_index = -1;
};

// Packet 88: the renderer of a task place, by the names of its appearing and moving objects;
// without a moving name, the first place whose outline lies under the desktop point.
struct GameAction_GetTaskPlaceObjRenderer : logic::GameActionData {
    GameAction_GetTaskPlaceObjRenderer(BasicStrDup<char> appear, BasicStrDup<char> moving,
                                       const math::Point2<float>& at = {})
        : appear_obj_name(appear), moving_obj_name(moving), point(at) {}
    BasicStrDup<char> appear_obj_name;
    BasicStrDup<char> moving_obj_name;
    math::Point2<float> point;
    boost::weak_ptr<TaskPlaceObjectRenderer> answer;
};

// Packet 89: a part of a compound object is to be set (flag true).
struct GameAction_CompoundObjPart_Bool : logic::GameActionData {
    GameAction_CompoundObjPart_Bool(const logic::MaterialObj* compound, int part_index, bool value)
        : compound_obj(compound), part(part_index), flag(value) {}
    const logic::MaterialObj* compound_obj;
    int part;
    bool flag;
};

// Packet 90: the task list interface item that shows the element.
struct GameAction_GetTaskElementInterface : logic::GameActionData {
    explicit GameAction_GetTaskElementInterface(logic::TaskElementManagerBase* element)
        : task_element(element) {}
    logic::TaskElementManagerBase* task_element;
    boost::weak_ptr<TaskElementInterface> answer;
};

} // namespace tarvo::game::gui
