#pragma once
// The private parts of Game, shared by the files that build the Game class.
#include "logic/game/Game.h"
#include "logic/game/GamePacketClient.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/scene/ObjsMap.h"

#include <string>
#include <utility>

namespace tarvo::game::logic {

class TaskPlaceObjManager;

struct Game::LevelData {
    ObjsDataManager objs_data_manager;
    LevelMarkingData level_marking_data;
    PlayParams play_params;
};

struct Game::Impl {
    ObjsMap objs_map;
    GamePacketClient packet_client;
    std::string cursor_type;

    void connect(Game& game);
    static void on_enable_dyn_objs(Game& game);
    static void on_task_element_shown(Game& game, const GameAction& packet);

    // (wanted, the manager that wants it): a manager claims it through packet 35, else the
    // task list's elements decide; nothing is wanted without a task list.
    static std::pair<bool, TaskElementManagerBase*> task_manager_for(Game& game, MaterialObj& obj);
    // While a dynamic object is open in its window: none of the candidates is it or its child.
    static bool out_of_dyn_obj_in_separate_window(const Game& game,
                                                  const ObjsMap::SearchResult& found);
    static bool out_of_dyn_obj_in_separate_window(Game& game, const math::Point2<float>& pos);
    // The manager carrying exactly this pair of objects; empty when there is none.
    static boost::shared_ptr<TaskPlaceObjManager>
    find_task_place_obj_manager(const Game& game, const boost::shared_ptr<MaterialObj>& appear,
                                const boost::shared_ptr<MaterialObj>& moving);
    // Packet 22; a counted click feeds the meter, which may raise a foul (packet 4).
    static void bad_click(Game& game);
};

} // namespace tarvo::game::logic
