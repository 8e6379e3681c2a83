#pragma once
// What the level's game asks of the screen side when it is created: the callbacks through which
// the logic reaches the screen, the catalogue, the campaign data, the level's name and a new
// mission. Asked only inside Game::create, in the order the game documents there.
#include "logic/game/GameCallbacks.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace tarvo::game::logic {

class CampaignProgressData;
class Mission;
class ObjsDataManager;

class GameCreator {
public:
    virtual ~GameCreator() = default;

    virtual boost::shared_ptr<Mission> create_mission() = 0;
    // Makes and lists the renderer of a new object.
    virtual GameObjHandler obj_created_handler() = 0;
    // Rebuilds an object's renderer.
    virtual GameObjChangedHandler obj_renderer_reset_handler() = 0;
    virtual GameObjHandler obj_removed_handler() = 0;
    virtual GameActionHandler action_handler() = 0;
    virtual GameMousePositionFunction mouse_position_function() = 0;
    virtual GameShapeFunction obj_shape_function() = 0;
    virtual GameImageParamsFunction image_params_function() = 0;
    virtual GamePresentationReader xml_presentation_name_function() = 0;
    virtual GameObjDataReader xml_obj_name_function() = 0;
    virtual boost::shared_ptr<ObjsDataManager> objs_data_manager() = 0;
    // None when there is no player progress.
    virtual CampaignProgressData* campaign_data() = 0;
    // The level path without extension.
    virtual std::string level_name() = 0;
};

} // namespace tarvo::game::logic
