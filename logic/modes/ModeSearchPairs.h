#pragma once
// The pairs mode: the player's selection, the pairs being taken, and the pair rule that the
// pairs task list, the generator and the completeness analysis share. The first click on a
// suitable object selects it; a click on a second object that forms a wanted pair with it takes
// both, and once both takes are reported the task list counts the pair.
#include "base/io/Object.h"
#include "base/util/Math.h"
#include "logic/game/GamePacketClient.h"

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <utility>
#include <vector>

namespace tarvo::game::logic {

class Game;
class MaterialObj;
struct ObjData;
class TasksListPairs;
struct GameAction;
struct PresentationData;

class ModeSearchPairs : public io::Object {
public:
    // One entry of a pending pair; taken once its take is reported.
    struct PairObj {
        boost::weak_ptr<MaterialObj> obj;
        bool taken = false;
    };
    struct PairData {
        PairObj objs[2];
    };

    ModeSearchPairs() = default;
    // Every field but the subscription: the copy's client starts unconnected until set_game.
    ModeSearchPairs(const ModeSearchPairs& other);

    // Binds the mode to the game's packet bus; called again after a restore.
    void set_game(Game* game);
    // True when the click did something; false makes it a bad click.
    bool on_click(const math::Point2<float>& pos);
    // A reported take: marks its entry of a pending pair, and hands a pair whose two takes are
    // in to the task list.
    void on_take_obj(const GameAction& packet);
    // The game's task list when it is a pairs list.
    TasksListPairs* task_list() const;

    bool is_wanted_pair(const boost::shared_ptr<MaterialObj>& obj0,
                        const boost::shared_ptr<MaterialObj>& obj1) const;
    // Makes the pending pair (unless one of them already is in one) and takes both; a refused
    // take leaves its entry waiting.
    void take_pair_objs(const boost::weak_ptr<MaterialObj>& obj0,
                        const boost::weak_ptr<MaterialObj>& obj1);
    // (pending pair index, entry index); (-1, -1) when no pending pair holds the object.
    std::pair<int, int> find_pair(const MaterialObj* obj) const;

    const boost::weak_ptr<MaterialObj>& selected() const { return m_selected; }
    const std::vector<PairData>& pairs() const { return m_pairs; }

    // Version byte 1, the selection as a shared reference, the pending pairs. A version-0
    // record has no pairs.
    void write(io::OStream& out) const override;
    void read(io::IStream& in) override;

private:
    Game* m_game = nullptr;
    GamePacketClient m_client;
    boost::weak_ptr<MaterialObj> m_selected;
    std::vector<PairData> m_pairs;
};

// Neither object is dynamic, both presentations are takeable, and in task mode titles (0) the
// title keys are equal, in task mode num (1) also the key sets; other modes make no pair.
bool objs_form_pair(const ObjData& obj0, const PresentationData& presentation0, const ObjData& obj1,
                    const PresentationData& presentation1, int task_mode);

// Two different objects with known current presentations that form a pair.
bool is_pair(const MaterialObj* obj0, const MaterialObj* obj1, int task_mode);

} // namespace tarvo::game::logic
