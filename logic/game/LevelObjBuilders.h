#pragma once
// The two builders of a level's objects: a dynamic object for each dynamic-object record of the
// marking, and a static, animated or compound object for each generated place record. Both add
// the object to the game.
#include "logic/level/ObjCreationData.h"
#include "logic/level/Place.h"

#include <boost/shared_ptr.hpp>

namespace tarvo::game::logic {

class DynamicObj;
class Game;
class MaterialObj;

boost::shared_ptr<DynamicObj> create_dyn_obj(Game& game, const DynObjRecord& record);
// Nothing (with a soft check) for a name the catalogue lacks or data of the dynamic kind.
boost::shared_ptr<MaterialObj> create_placed_obj(Game& game, const PlaceContent& record);

} // namespace tarvo::game::logic
