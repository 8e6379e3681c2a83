/*
 * Carries messages between the level's logic and the receivers behind the game's action handler. A
 * sender makes a payload, wraps it with its type number in a GameAction and hands that to
 * Game::action; receivers recover the payload's class through data(). Where an answer is wanted,
 * the sender keeps its own pointer to the payload: a receiver writes into the shared object, and
 * the sender reads the field once the call returns. Objects travel as raw or weak pointers, so a
 * packet does not keep a level object alive.
 */
#pragma once
// A game packet: a type below 96 and a shared payload. Copies share the payload. The payload
// classes of the logic follow; queries carry their answer fields with the default answer.
#include "base/util/Math.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/Obj.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace tarvo::game::logic {

// Forward declarations are enough here, because the payloads hold these types by pointer,
// reference or boost smart pointer.
class MaterialObj;
class CompoundObj;
class DynamicObj;
class TaskElementManagerBase;
class GamePacketSender;
struct ObjActionDataCompoundSetPart;
struct DynObjState;
struct TooltipInterface;
struct TooltipManagerInterface;

// The virtual destructor makes the payloads polymorphic, which the dynamic_cast in
// GameAction::data needs in order to compile and to tell the classes apart.
struct GameActionData {
    virtual ~GameActionData();
};

// A default-made packet has type 0 and no payload, and 0 is also the number of the animation
// packet, so test data() for null before relying on the type.
struct GameAction {
    GameAction() = default;
    explicit GameAction(int t) : type(t) {}
    GameAction(int t, boost::shared_ptr<GameActionData> d) : payload(std::move(d)), type(t) {}

    // Null when there is no payload or it is of another class than asked for.
    template <class T> T* data() const { return dynamic_cast<T*>(payload.get()); }

    boost::shared_ptr<GameActionData> payload;
    int type = 0;
};

// Serves one-way values and simple queries alike: for a query the sender presets value with the
// default answer and reads it back afterwards. The cast in data() needs the exact T, so asking for
// a bool payload as an int one gives null.
template <class T> struct GameActionData_Value : GameActionData {
    explicit GameActionData_Value(T v) : value(v) {}
    T value;
};

// Packet 0: the screen side plays an object's animation at a copy of its placement.
struct GameActionAnimation : GameActionData {
    GameActionAnimation(std::string file, const ObjPlacement& at, float seconds)
        : animation_file_name(std::move(file)), placement(at), animation_time(seconds) {}
    std::string animation_file_name;
    // Being a copy, it stays usable after the object has moved or gone.
    ObjPlacement placement;
    float animation_time;
};

struct GameActionCompoundObjChanged : GameActionData {
    explicit GameActionCompoundObjChanged(CompoundObj* c) : compound(c) {}
    // Not owned: a receiver that keeps the payload beyond the call must not count on this pointer.
    CompoundObj* compound;
};

// Asks for permission before a take. The manager is null when no particular manager claimed the
// object, for instance when it is taken just because it is an item.
struct GameActionBeforeTakeObj : GameActionData {
    GameActionBeforeTakeObj(MaterialObj* o, TaskElementManagerBase* m) : obj(o), manager(m) {}
    MaterialObj* obj;
    TaskElementManagerBase* manager;
    // Starts true, so silence means consent; one receiver setting it to false stops the take
    // before the inventory or the object list is touched.
    bool accept = true;
};

// Announces a take already decided. The game sends it before scheduling the removal, so receivers
// can still read the object.
struct GameActionTakeObj : GameActionData {
    GameActionTakeObj(MaterialObj* o, TaskElementManagerBase* m, bool item)
        : obj(o), task_element_want_take_obj(m), is_item(item) {}
    MaterialObj* obj;
    TaskElementManagerBase* task_element_want_take_obj;
    bool is_item;
    bool counted = false;
};

// Both flags are answers that Game reads after the packet returns: clearing count_click leaves the
// click out of the bad-click count, and reset_on_foul is passed on to BadClicks::add.
struct GameActionData_BadClick : GameActionData {
    bool count_click = true;
    bool reset_on_foul = true;
};

struct GameActionData_TakeObjScorePrize : GameActionData {
    explicit GameActionData_TakeObjScorePrize(int p) : prize(p) {}
    bool unclaimed = true;
    int prize;
};

struct GameActionData_Bool : GameActionData {
    explicit GameActionData_Bool(bool v) : value(v) {}
    bool value;
};

struct GameActionData_GamePacketSender : GameActionData {
    GamePacketSender* sender = nullptr;
};

struct GameActionData_EraseFromTask : GameActionData {
    GameActionData_EraseFromTask(int group, int index)
        : output_group(group), element_index(index) {}
    int output_group;
    int element_index;
};

struct GameActionData_BonusTaskComplete : GameActionData {
    explicit GameActionData_BonusTaskComplete(int p) : prize(p) {}
    int prize;
};

struct GameActionData_BonusGoodClicks : GameActionData {
    int prize = 0;
};

struct GameActionData_BonusWithoutTips : GameActionData {
    int prize = 0;
};

struct GameActionData_ObjClick : GameActionData {
    explicit GameActionData_ObjClick(MaterialObj* o) : obj(o) {}
    MaterialObj* obj;
    bool handled = false;
};

// The weak pointers must be locked before use; either may be empty if its object has gone by then.
struct GameActionData_ObjPlaced : GameActionData {
    GameActionData_ObjPlaced(boost::weak_ptr<MaterialObj> moving,
                             boost::weak_ptr<MaterialObj> appear)
        : obj_moving(std::move(moving)), obj_appear(std::move(appear)) {}
    boost::weak_ptr<MaterialObj> obj_moving;
    boost::weak_ptr<MaterialObj> obj_appear;
};

struct GameActionLightSourceChange : GameActionData {
    explicit GameActionLightSourceChange(boost::weak_ptr<MaterialObj> o) : obj(std::move(o)) {}
    boost::weak_ptr<MaterialObj> obj;
};

// Also the base of the state-change payload, so data<GameActionData_DynObj>() succeeds on that
// packet too.
struct GameActionData_DynObj : GameActionData {
    explicit GameActionData_DynObj(boost::weak_ptr<DynamicObj> o) : dyn_obj(std::move(o)) {}
    boost::weak_ptr<DynamicObj> dyn_obj;
};

// Packet 12: the states are those of the object's list.
struct GameActionData_DynObjChangeState : GameActionData_DynObj {
    GameActionData_DynObjChangeState(boost::weak_ptr<DynamicObj> o, const DynObjState& left,
                                     const DynObjState& entered)
        : GameActionData_DynObj(std::move(o)), state_old(left), state_new(entered) {}
    // References, not copies: they are good only while the states they name exist, so a receiver
    // that wants them later must copy what it needs.
    const DynObjState& state_old;
    const DynObjState& state_new;
};

struct GameActionData_SetCompoundPart : GameActionData {
    GameActionData_SetCompoundPart(boost::weak_ptr<MaterialObj> dst,
                                   boost::weak_ptr<MaterialObj> src,
                                   boost::shared_ptr<ObjActionDataCompoundSetPart> action)
        : obj_compound(std::move(dst)), obj_source(std::move(src)), action_data(std::move(action)) {
    }
    boost::weak_ptr<MaterialObj> obj_compound;
    boost::weak_ptr<MaterialObj> obj_source;
    boost::shared_ptr<ObjActionDataCompoundSetPart> action_data;
};

struct GameActionDynObjUnlock : GameActionData {
    GameActionDynObjUnlock(DynamicObj* o, boost::function<void()> done)
        : dyn_obj(o), on_complete(std::move(done)) {}
    DynamicObj* dyn_obj;
    boost::function<void()> on_complete;
    bool finished = false;
};

struct GameActionRunMiniGame : GameActionData {
    GameActionRunMiniGame(std::string type, std::string id, boost::function<void(bool)> done)
        : mini_game_type(std::move(type)), mini_game_id(std::move(id)),
          on_complete(std::move(done)) {}
    std::string mini_game_type;
    std::string mini_game_id;
    boost::function<void(bool)> on_complete;
};

// Derives from the run request, so data<GameActionRunMiniGame>() matches it as well. Its
// on_complete is empty, and calling an empty boost::function throws, so test it first.
struct GameActionLoadMiniGame : GameActionRunMiniGame {
    GameActionLoadMiniGame(std::string type, std::string id, bool keep_data)
        : GameActionRunMiniGame(std::move(type), std::move(id), boost::function<void(bool)>()),
          keep(keep_data) {}
    bool keep;
};

// The asker's holder goes with the request; the screen side answers with the holder of the
// tooltip it made.
struct GameActionCreateTooltip : GameActionData {
    // The constructor leaves text, title_key and relative_offset at their defaults; an asker that
    // needs them sets them before sending the packet.
    GameActionCreateTooltip(std::string skin, std::string text_path, math::Point2<int> at,
                            boost::weak_ptr<TooltipManagerInterface> by)
        : skin_path(std::move(skin)), lang_xml_path(std::move(text_path)), position(at),
          manager(std::move(by)) {}
    std::string skin_path;
    std::wstring text;
    std::string lang_xml_path;
    std::string title_key;
    math::Point2<int> position;
    math::Vector2<float> relative_offset;
    bool keep_clear = true;
    boost::weak_ptr<TooltipManagerInterface> manager;
    // The answer field: it stays empty when nobody makes a tooltip, and being weak it does not
    // keep the tooltip alive.
    boost::weak_ptr<TooltipInterface> tooltip_interface;
};

struct GameActionData_StartDialog : GameActionData {
    GameActionData_StartDialog(std::string id, boost::function<void()> done)
        : dialog_id(std::move(id)), on_end(std::move(done)) {}
    std::string dialog_id;
    boost::function<void()> on_end;
};

// Like the mini-game load request, it matches its base class in data() and carries an empty
// callback.
struct GameActionData_LoadDialog : GameActionData_StartDialog {
    GameActionData_LoadDialog(std::string id, bool keep_data)
        : GameActionData_StartDialog(std::move(id), boost::function<void()>()), keep(keep_data) {}
    bool keep;
};

} // namespace tarvo::game::logic
