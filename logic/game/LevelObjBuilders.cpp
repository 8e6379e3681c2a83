/*
 * Turns level records into scene objects. Both builders fill in the object completely and only
 * then pass it to the game with add_obj, so the game never receives a half-configured one. A
 * placed object may name a dynamic object as its parent, which is looked up in the game by id.
 */
#include "logic/game/LevelObjBuilders.h"

#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/AnimatedObj.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/StaticObj.h"

#include <boost/make_shared.hpp>

namespace tarvo::game::logic {

boost::shared_ptr<DynamicObj> create_dyn_obj(Game& game, const DynObjRecord& record) {
    auto obj = boost::make_shared<DynamicObj>();
    obj->set_obj_data_id(record.obj_name);
    obj->set_id(record.id);
    obj->set_states(record.states);
    if (record.locked)
        obj->set_key(record.key_name);
    // A mini game needs both its type and its id; with either missing, the start sound is not
    // passed on.
    if (!record.mini_game_type.empty() && !record.mini_game_id.empty())
        obj->set_mini_game(record.mini_game_type, record.mini_game_id,
                           record.start_sound_file_path);
    game.add_obj(obj);
    return obj;
}

// The catalogue data decides the class: static by its kind field, animated and compound by the
// type of the data itself. Missing data also casts to null, so it ends in the same soft check and
// nothing is added.
boost::shared_ptr<MaterialObj> create_placed_obj(Game& game, const PlaceContent& record) {
    const boost::shared_ptr<ObjData> data = game.objs_data_manager().obj_data(record.obj_name);
    boost::shared_ptr<MaterialObj> obj;
    if (data && data->kind == obj_kind_static) {
        obj = boost::make_shared<StaticObj>();
    } else if (auto animated = boost::dynamic_pointer_cast<AnimatedObjData>(data)) {
        auto made = boost::make_shared<AnimatedObj>();
        made->set_steps(animated->steps);
        obj = made;
    } else if (auto compound = boost::dynamic_pointer_cast<CompoundObjData>(data)) {
        auto made = boost::make_shared<CompoundObj>();
        made->set_data(*compound);
        obj = made;
    }
    if (!obj) {
        soft_check("create_placed_obj: no static, animated or compound "
                   "object data ",
                   record.obj_name.str());
        return obj;
    }
    obj->set_obj_data_id(data->name);
    obj->set_placement(record.first_position());
    // The place's own picture is the shadow the object casts there.
    obj->set_shadow(
        record.place_presentation_name,
        math::Point2<float>(record.place_presentation_shift.x, record.place_presentation_shift.y));
    obj->set_light_on(record.light_on);
    obj->set_obj_creation_data(record);
    // The parent is looked up at this moment, so its dynamic object should have been added to the
    // game before.
    if (!record.parent_id.empty())
        obj->set_parent(game.dyn_obj(record.parent_id), record.positions);
    game.add_obj(obj);
    return obj;
}

} // namespace tarvo::game::logic
