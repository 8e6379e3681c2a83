#pragma once
// What stands at a place of the level and how: the object's name, the presentation drawn at
// the place itself, the placements the object may take (one per state of the dynamic object
// it belongs to), that dynamic object's id, the lighting flag and the score group. The marking
// keeps one per place, the content generators emit copies for the objects they choose, and a
// placed object keeps the one it was built from.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/level/Obj.h"

#include <cstdint>
#include <string>

namespace tarvo::game::logic {

struct ObjCreationData {
    ObjCreationData() = default;
    ObjCreationData(const StrDup& obj, const StrDup& presentation,
                    const math::Vector2<float>& shift, const ObjPlacements& placements,
                    const std::string& parent, bool lit, std::int32_t group);
    // The place's record carrying another object, every placement in the given window.
    static ObjCreationData from_place(const StrDup& obj, const ObjCreationData& place,
                                      std::int32_t window_index);

    void set_parent_and_positions(const std::string& parent, const ObjPlacements& placements);
    // With the soft check when there is none (the result is then a default placement).
    const ObjPlacement& first_position() const;

    void write(io::OStream& out) const;
    void read(io::IStream& in);

    StrDup obj_name;
    StrDup place_presentation_name;
    math::Vector2<float> place_presentation_shift;
    ObjPlacements positions;
    std::string parent_id;
    bool light_on = false;
    std::int32_t score_group = 0;
};

bool operator==(const ObjCreationData& a, const ObjCreationData& b);

// The game core's name of the record.
using PlaceContent = ObjCreationData;

// Interned texts as the streams hold them: an int32 length and the bytes.
void write_str_dup(io::OStream& out, const StrDup& text);
void read_str_dup(io::IStream& in, StrDup& text);

} // namespace tarvo::game::logic
