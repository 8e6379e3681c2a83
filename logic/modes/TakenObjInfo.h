#pragma once
// Which object of a scene the player took: its name and where each of its placements stood, so
// that the campaign progress can keep it per location and a later build of the location can
// tell which marked place held it.
#include "base/util/Math.h"
#include "base/util/StrDup.h"
#include "logic/level/Obj.h"

#include <cstdint>
#include <vector>

namespace tarvo::io {
class IStream;
class OStream;
} // namespace tarvo::io

namespace tarvo::game::logic {

class MaterialObj;
class Place;

struct ObjPlacementKey {
    ObjPlacementKey() = default;
    explicit ObjPlacementKey(const ObjPlacement& placement)
        : window(placement.window_index), plane(placement.plane_index),
          position(placement.position) {}

    std::int32_t window = 0;
    std::int32_t plane = 0;
    math::Point2<float> position;
};

// Exactly equal fields: positions come from the same records, never from arithmetic.
bool operator==(const ObjPlacementKey& a, const ObjPlacementKey& b);

struct TakenObjInfo {
    TakenObjInfo() = default;
    explicit TakenObjInfo(const MaterialObj& obj);
    TakenObjInfo(BasicStrDup<char> obj_name, const ObjPlacements& placements);

    // Same interned name and the same placements in the same order.
    bool matches_place(const Place& place) const;

    void write(io::OStream& out) const;
    // A short or damaged record fails the stream.
    void read(io::IStream& in);

    BasicStrDup<char> name;
    std::vector<ObjPlacementKey> entries;
};

bool operator==(const TakenObjInfo& a, const TakenObjInfo& b);

} // namespace tarvo::game::logic
