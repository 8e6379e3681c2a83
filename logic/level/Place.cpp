/*
 * Saves, restores and compares the places of a level and its dynamic objects, and works out where
 * a place currently is. A place holds a list of positions indexed by the state of its parent
 * dynamic object. Setting or clearing the parent resizes that list, and the lookup falls back to
 * the first position when there is no parent or no matching state. Each record starts with a
 * version byte so that older layouts can still be read, and a reader must take the fields in the
 * exact order of its writer.
 */
#include "logic/level/Place.h"

#include "base/io/Containers.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "platform/os/MessageBox.h"

namespace tarvo::game::logic {

namespace {

// The fewest bytes each record can take, to check counts against what is left.
constexpr std::int64_t min_state_bytes = 1 + 4 + ObjPlacement::min_stored_size + 1 + 13;
// The sum is 26: the version byte, four bytes each for obj_name, id and the state count, the
// locked byte, and four for each of the next three strings. start_sound_file_path is left out
// because version 0 records lack it, just as the state minimum leaves out place_id.
constexpr std::int64_t min_dyn_obj_bytes = 1 + 4 + 4 + 4 + 1 + 4 + 4 + 4;

} // namespace

Place::Place(std::int32_t id, const ObjPlacement& placement) : place_id(id) {
    m_obj_creation_data.positions.push_back(placement);
}

Place::Place(std::int32_t id, const std::string& parent_id, std::size_t states_num,
             const ObjPlacement& placement)
    : place_id(id) {
    m_obj_creation_data.parent_id = parent_id;
    m_obj_creation_data.positions.assign(states_num, placement);
}

void Place::resize_positions(std::size_t count, const ObjPlacement& placement) {
    m_obj_creation_data.positions.resize(count, placement);
}

void Place::set_parent(const std::string& parent_id, std::size_t states_num) {
    ObjPlacements& positions = m_obj_creation_data.positions;
    if (positions.empty())
        soft_check("!m_obj_creation_data.positions.empty()");
    m_obj_creation_data.parent_id = parent_id;
    // The first position is copied out before the resize and fills the new slots; an empty list
    // uses a default one instead. Going from 2 states to 4 keeps positions 0 and 1 and adds two
    // copies of position 0.
    const ObjPlacement first = positions.empty() ? ObjPlacement() : positions.front();
    positions.resize(states_num, first);
}

void Place::clear_parent() {
    if (m_obj_creation_data.positions.empty())
        soft_check("!m_obj_creation_data.positions.empty()");
    m_obj_creation_data.parent_id.clear();
    // Drops all but the first position, or creates a default one if the list was empty, so exactly
    // one remains.
    m_obj_creation_data.positions.resize(1);
}

ObjPlacement Place::current_position(const Game& game) const {
    const ObjCreationData& data = m_obj_creation_data;
    if (data.parent_id.empty())
        return data.first_position();
    const boost::shared_ptr<DynamicObj> parent = game.dyn_obj(data.parent_id);
    if (!parent)
        return data.first_position();
    // The state index comes from a saved game or the marking: checked against the positions.
    if (parent->state() >= data.positions.size()) {
        // With 2 positions the valid states are 0 and 1, so a parent in state 2 ends up here: the
        // mismatch is reported and the first position used.
        soft_check("place ", place_id, ": state ", parent->state(), " of ", data.parent_id,
                   " has no ", "position (", data.positions.size(), ")");
        return data.first_position();
    }
    return data.positions[parent->state()];
}

ObjPlacement Place::current_position_in_editor(Game& game) {
    const std::string& parent_id = m_obj_creation_data.parent_id;
    if (!parent_id.empty() && !game.dyn_obj(parent_id)) {
        // "Place with id = N has parent_id = P. There is no DynamicObj with that id. Clear the
        // place's parent_id?", caption "Confirmation".
        const std::string text =
            "\xd2\xee\xf7\xea\xe5 \xf1 id = " + std::to_string(std::uint32_t(place_id)) +
            " \xe2\xfb\xf1\xf2\xe0\xe2\xeb\xe5\xed parent_id = " + parent_id +
            "\nDynamicObj \xf1 \xf2\xe0\xea\xe8\xec id \xed\xe5\xf2.\n\xce\xe1\xed"
            "\xf3\xeb\xe8\xf2\xfc \xf2\xee\xf7\xea\xe5 parent_id ?";
        if (os::message_box(nullptr, text,
                            "\xcf\xee\xe4\xf2\xe2\xe5\xf0\xe6\xe4\xe5\xed"
                            "\xe8\xe5",
                            os::mb_yesno) == os::id_yes)
            clear_parent();
        // The first position is the answer after Yes and No alike, since the parent is missing
        // either way. After No the parent id stays, so the next call asks again.
        return m_obj_creation_data.first_position();
    }
    return current_position(game);
}

void Place::write(io::OStream& out) const {
    // Version 5 puts place_id right after the version byte; a changed layout needs a higher number
    // and its own branch in read.
    io::write_pod1(out, std::uint8_t(5));
    io::write_pod4(out, place_id);
    keys.write(out);
    m_obj_creation_data.write(out);
    io::write_pod1(out, place_flag);
    io::write_pod1(out, obj_everpresent);
}

void Place::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    ObjCreationData& data = m_obj_creation_data;
    if (version >= 5) {
        io::read_pod4(in, place_id);
        keys.read(in);
        data.read(in);
        io::read_pod1(in, place_flag);
        io::read_pod1(in, obj_everpresent);
        return;
    }
    // The older order, without a version of the creation data.
    in.read_string(data.parent_id);
    read_placements(in, data.positions);
    read_str_dup(in, data.obj_name);
    read_str_dup(in, data.place_presentation_name);
    io::read_pod4(in, data.place_presentation_shift.x);
    io::read_pod4(in, data.place_presentation_shift.y);
    keys.read(in);
    // Later versions appended fields at the end, so the tests add up: a version 2 record has
    // light_on and score_group but no flags. Fields a record lacks keep the values the object
    // already had, which in a new Place means place_flag true and place_id -1.
    if (version >= 1)
        io::read_pod1(in, data.light_on);
    if (version >= 2)
        io::read_pod4(in, data.score_group);
    if (version >= 3) {
        io::read_pod1(in, place_flag);
        io::read_pod1(in, obj_everpresent);
    }
    if (version >= 4)
        io::read_pod4(in, place_id);
}

bool operator==(const Place& a, const Place& b) {
    return a.place_id == b.place_id && a.keys.equals(b.keys) &&
           a.m_obj_creation_data == b.m_obj_creation_data && a.place_flag == b.place_flag &&
           a.obj_everpresent == b.obj_everpresent;
}

void DynObjState::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    write_str_dup(out, presentation_name);
    placement.save(out);
    io::write_pod1(out, separate_window);
    g::write_interpolators_data(out, movement);
    io::write_pod4(out, place_id);
}

void DynObjState::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, presentation_name);
    placement.load(in);
    io::read_pod1(in, separate_window);
    g::read_interpolators_data(in, movement);
    // Reset first because a version 0 record has no id, and a reused object would otherwise keep
    // its earlier one.
    place_id = -1;
    if (version >= 1)
        io::read_pod4(in, place_id);
}

bool operator==(const DynObjState& a, const DynObjState& b) {
    return a.place_id == b.place_id && a.presentation_name == b.presentation_name &&
           a.placement == b.placement && a.separate_window == b.separate_window &&
           a.movement == b.movement;
}

void DynObjInfo::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    write_str_dup(out, obj_name);
    out.write_string(id);
    io::write_pod4(out, std::int32_t(states.size()));
    for (const DynObjState& s : states) {
        if (!out.good())
            return;
        s.write(out);
    }
    io::write_pod1(out, locked);
    out.write_string(key_name);
    out.write_string(mini_game_type);
    out.write_string(mini_game_id);
    out.write_string(start_sound_file_path);
}

void DynObjInfo::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, obj_name);
    in.read_string(id);
    states.clear();
    std::int32_t count = 0;
    // A count that cannot be read, or that needs more bytes than are left, ends the read with
    // states empty and the later fields untouched.
    if (!io::read_count(in, count) || !in.check_length(count, min_state_bytes, "State count"))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        states.emplace_back();
        states.back().read(in);
    }
    io::read_pod1(in, locked);
    in.read_string(key_name);
    in.read_string(mini_game_type);
    in.read_string(mini_game_id);
    start_sound_file_path.clear();
    if (version >= 1)
        in.read_string(start_sound_file_path);
}

bool operator==(const DynObjInfo& a, const DynObjInfo& b) {
    return a.obj_name == b.obj_name && a.id == b.id && a.states == b.states &&
           a.locked == b.locked && a.key_name == b.key_name &&
           a.mini_game_type == b.mini_game_type && a.mini_game_id == b.mini_game_id &&
           a.start_sound_file_path == b.start_sound_file_path;
}

void write_dyn_objs(io::OStream& out, const DynObjInfos& objs) {
    // The list has no version byte of its own, only the count; the versions are in the objects.
    if (!io::write_pod4(out, std::int32_t(objs.size())))
        return;
    for (const DynObjInfo& o : objs) {
        if (!out.good())
            return;
        o.write(out);
    }
}

void read_dyn_objs(io::IStream& in, DynObjInfos& objs) {
    objs.clear();
    std::int32_t count = 0;
    if (!io::read_count(in, count) ||
        !in.check_length(count, min_dyn_obj_bytes, "Dynamic object count"))
        return;
    for (std::int32_t i = 0; i < count && !in.fail(); ++i) {
        objs.emplace_back();
        objs.back().read(in);
    }
}

} // namespace tarvo::game::logic
