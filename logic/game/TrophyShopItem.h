#pragma once
// One trophy on sale in the trophy room, as the common skin describes it; the trophy payloads of
// the packet bus carry copies of it.
#include "base/util/Math.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace tarvo::game::core {

// The trophy room's chapter, the slot within it and the trophy's number within the slot.
struct TrophyId {
    std::int32_t chapter = 0;
    std::int32_t slot = 0;
    std::int32_t number = 0;
};

// By chapter, then slot, then number: the order bought trophies were once stored in.
inline bool operator<(const TrophyId& a, const TrophyId& b) {
    return std::tie(a.chapter, a.slot, a.number) < std::tie(b.chapter, b.slot, b.number);
}
inline bool operator==(const TrophyId& a, const TrophyId& b) {
    return a.chapter == b.chapter && a.slot == b.slot && a.number == b.number;
}
inline bool operator!=(const TrophyId& a, const TrophyId& b) {
    return !(a == b);
}

struct TrophyShopItem {
    TrophyId id;
    std::string fname;
    std::int32_t price = 0;
    math::Point2<int> pos;
    std::int32_t depth = 0;
    std::string group;

    // Reads the common skin's node; false, with nothing changed, when "fname", "price" or "pos"
    // is missing there (which ends a slot's list of trophies). The id is the room's to set.
    bool load(const std::string& node_path);
};

} // namespace tarvo::game::core
