#pragma once
// The run-time logic of the differences mode: a click on an object that stands in one window
// only takes it and counts it on the differences list.
#include "base/io/Object.h"
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/game/GamePacketClient.h"

#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tarvo::game::logic {

class Game;
class MaterialObj;
class TasksListDifferences;
struct GameAction;
struct ObjPlacement;

class ModeSearchDifferences : public io::Object {
public:
    ModeSearchDifferences() = default;
    // The copy has no subscription until its own set_game.
    ModeSearchDifferences(const ModeSearchDifferences& other) = default;
    ModeSearchDifferences& operator=(const ModeSearchDifferences&) = delete;

    // Binds the mode to the game and hears its takes; called again after a restore.
    void set_game(Game* game);
    // Probes a small square around the click in its window and at the same place of the other
    // window. True when the click did something or fell outside both windows; false makes it a
    // bad click.
    bool on_click(const math::Point2<float>& pos);

    // The game's list when it is a differences list; otherwise null with the soft check.
    TasksListDifferences* task_list() const;
    // The object's entry among the requested differences; -1 when absent.
    int difference_index(const MaterialObj* obj) const;
    // Remembers the object as found and asks the game to take it for no task element.
    void take_difference(const boost::weak_ptr<MaterialObj>& obj);
    // A taken object that was requested counts once on the list.
    void on_take_obj(const GameAction& packet);
    // The differences taken whose take was refused so far.
    const std::vector<boost::weak_ptr<MaterialObj>>& differences_objs() const {
        return m_differences_objs;
    }

    // Taking the one object of a difference is enough: the completeness analysis asks.
    static bool take_one_obj_if_two_difference() { return true; }

    // Version byte 1, then the requested differences as shared references.
    void write(io::OStream& out) const override;
    // Version 0 empties the list.
    void read(io::IStream& in) override;

private:
    Game* m_game = nullptr;
    GamePacketClient m_client;
    std::vector<boost::weak_ptr<MaterialObj>> m_differences_objs;
};

// Whether the game holds, in that window, a material object of that name on the same plane at
// exactly the same position.
bool has_twin_in_window(const Game& game, std::int32_t window_index, const ObjPlacement& placement,
                        BasicStrDup<char> name);

} // namespace tarvo::game::logic
