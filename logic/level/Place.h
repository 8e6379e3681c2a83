#pragma once
// What the level editor marks on a level: the places where objects can stand, with every
// position they can take, and the level's dynamic objects with the positions of their states.
#include "animation/InterpolatorsManager.h"
#include "base/util/StrDup.h"
#include "logic/level/Obj.h"
#include "logic/level/ObjCreationData.h"
#include "logic/objects/KeysHolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tarvo::game::logic {

class Place {
public:
    Place() = default;
    Place(std::int32_t id, const ObjPlacement& placement);
    // One copy of the placement per state of the dynamic object.
    Place(std::int32_t id, const std::string& parent_id, std::size_t states_num,
          const ObjPlacement& placement);

    ObjPlacements& all_possible_positions() { return m_obj_creation_data.positions; }
    const ObjPlacements& all_possible_positions() const { return m_obj_creation_data.positions; }
    // Shrinks, or grows with copies of the placement.
    void resize_positions(std::size_t count, const ObjPlacement& placement);
    // Follows the dynamic object: one position per state, new ones copies of the first.
    void set_parent(const std::string& parent_id, std::size_t states_num);
    // No parent: one position.
    void clear_parent();
    // The position of the parent dynamic object's current state; the first position without
    // a parent, or when the game has no dynamic object of that id.
    ObjPlacement current_position(const Game& game) const;
    // The same; a parent the game lacks is the designer's to clear, asked in a Yes/No box.
    ObjPlacement current_position_in_editor(Game& game);

    void write(io::OStream& out) const;
    void read(io::IStream& in);

    std::int32_t place_id = -1;
    KeysHolder keys;
    ObjCreationData m_obj_creation_data;
    bool place_flag = true;
    bool obj_everpresent = false;
};

bool operator==(const Place& a, const Place& b);

struct DynObjState {
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    std::int32_t place_id = -1;
    StrDup presentation_name;
    ObjPlacement placement;
    bool separate_window = false;
    g::InterpolatorsData movement;
};

bool operator==(const DynObjState& a, const DynObjState& b);
inline bool operator!=(const DynObjState& a, const DynObjState& b) {
    return !(a == b);
}

struct DynObjInfo {
    void write(io::OStream& out) const;
    void read(io::IStream& in);

    StrDup obj_name;
    std::string id;
    std::vector<DynObjState> states;
    bool locked = false;
    std::string key_name;
    std::string mini_game_type;
    std::string mini_game_id;
    std::string start_sound_file_path;
};

bool operator==(const DynObjInfo& a, const DynObjInfo& b);
inline bool operator!=(const DynObjInfo& a, const DynObjInfo& b) {
    return !(a == b);
}

// The game core's names of the same records.
using DynObjRecord = DynObjInfo;
using DynObjStateRecord = DynObjState;

using DynObjInfos = std::vector<DynObjInfo>;

void write_dyn_objs(io::OStream& out, const DynObjInfos& objs);
void read_dyn_objs(io::IStream& in, DynObjInfos& objs);

} // namespace tarvo::game::logic
