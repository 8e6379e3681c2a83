/*
 * Builds, compares and streams the record of what stands at a place. Writing uses the current
 * version; reading also accepts version 0, which held a single placement ahead of the parent id,
 * and folds that placement into the list when the list is empty. Names pass through a pair of
 * helpers that store a null name as an empty text and turn an empty text back into a null name.
 */
#include "logic/level/ObjCreationData.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/log/Log.h"

namespace tarvo::game::logic {

ObjCreationData::ObjCreationData(const StrDup& obj, const StrDup& presentation,
                                 const math::Vector2<float>& shift, const ObjPlacements& placements,
                                 const std::string& parent, bool lit, std::int32_t group)
    : obj_name(obj), place_presentation_name(presentation), place_presentation_shift(shift),
      positions(placements), parent_id(parent), light_on(lit), score_group(group) {}

ObjCreationData ObjCreationData::from_place(const StrDup& obj, const ObjCreationData& place,
                                            std::int32_t window_index) {
    // The place's record is copied whole and then adjusted, so the place itself keeps its own
    // object name and windows.
    ObjCreationData copy = place;
    copy.obj_name = obj;
    for (ObjPlacement& p : copy.positions)
        p.set_window_index(window_index);
    return copy;
}

void ObjCreationData::set_parent_and_positions(const std::string& parent,
                                               const ObjPlacements& placements) {
    parent_id = parent;
    positions = placements;
}

const ObjPlacement& ObjCreationData::first_position() const {
    if (positions.empty()) {
        soft_check("!positions.empty()");
        // The fallback is static because the method returns a reference, which must outlive the
        // call; all callers share this one default placement.
        static const ObjPlacement none;
        return none;
    }
    return positions.front();
}

void write_str_dup(io::OStream& out, const StrDup& text) {
    const char* c = text.c_str();
    // A null text is stored with length 0, the same as an empty one.
    out.write_string(c ? c : "", c ? std::int32_t(std::char_traits<char>::length(c)) : 0);
}

void read_str_dup(io::IStream& in, StrDup& text) {
    // The text is read into a local first, so that after a failed read the name becomes null and
    // does not keep a partial text.
    std::string s;
    in.read_string(s);
    // An empty text is no name, as a record that never had one.
    text = in.fail() || s.empty() ? StrDup() : StrDup(s);
}

void ObjCreationData::write(io::OStream& out) const {
    io::write_pod1(out, std::uint8_t(1));
    write_str_dup(out, obj_name);
    write_str_dup(out, place_presentation_name);
    io::write_pod4(out, place_presentation_shift.x);
    io::write_pod4(out, place_presentation_shift.y);
    out.write_string(parent_id);
    write_placements(out, positions);
    io::write_pod1(out, light_on);
    io::write_pod4(out, score_group);
}

void ObjCreationData::read(io::IStream& in) {
    std::uint8_t version = 0;
    io::read_pod1(in, version);
    read_str_dup(in, obj_name);
    read_str_dup(in, place_presentation_name);
    io::read_pod4(in, place_presentation_shift.x);
    io::read_pod4(in, place_presentation_shift.y);
    // In version 0 this placement lies between the shift and the parent id. It has to be read even
    // when it is not used, or every later field would start at the wrong byte.
    ObjPlacement single;
    if (version == 0)
        single.load(in);
    in.read_string(parent_id);
    read_placements(in, positions);
    io::read_pod1(in, light_on);
    io::read_pod4(in, score_group);
    // The list wins: a version 0 record with three listed placements keeps those three, and one
    // with an empty list gets the single placement. After a stream failure nothing is added.
    if (version == 0 && positions.empty() && !in.fail())
        positions.push_back(single);
}

bool operator==(const ObjCreationData& a, const ObjCreationData& b) {
    // Placements are compared in order, so the same ones in another sequence make the records
    // differ.
    return a.obj_name == b.obj_name && a.place_presentation_name == b.place_presentation_name &&
           a.place_presentation_shift.x == b.place_presentation_shift.x &&
           a.place_presentation_shift.y == b.place_presentation_shift.y &&
           a.positions == b.positions && a.parent_id == b.parent_id && a.light_on == b.light_on &&
           a.score_group == b.score_group;
}

} // namespace tarvo::game::logic
