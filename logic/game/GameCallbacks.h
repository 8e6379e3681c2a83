#pragma once
// The callbacks through which a level's game reaches the screen side, for the places that hand
// them over without needing the game itself.
#include "base/util/Math.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <string>

namespace tarvo::game::logic {

struct GameAction;
class MaterialObj;
class Obj;
struct ObjDrawingImageParams;
class Shape;

// The screen side's handler: delivers a packet to its subscribers, then reacts itself.
using GameActionHandler = boost::function<void(const GameAction&)>;
using GameObjHandler = boost::function<void(const boost::weak_ptr<Obj>&)>;
using GameObjChangedHandler = boost::function<void(Obj*)>;
using GameShapeFunction = boost::function<boost::shared_ptr<Shape>(MaterialObj&)>;
using GameMousePositionFunction = boost::function<math::Point2<float>()>;
using GameImageParamsFunction = boost::function<ObjDrawingImageParams(const std::string&)>;
// (level XML path, object data id, node path): the presentation read there.
using GamePresentationReader =
    boost::function<std::string(const std::string&, const std::string&, const std::string&)>;
// (level XML path, node path): the object data read there.
using GameObjDataReader = boost::function<std::string(const std::string&, const std::string&)>;
// Whether a compound-complete task element waits for the object's current presentation.
using GameCompoundTaskQuery = boost::function<bool(const MaterialObj&)>;

} // namespace tarvo::game::logic
