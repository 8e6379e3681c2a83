#pragma once
// One trophy on sale in the trophy room, as the campaign describes it; the trophy payloads of
// the packet bus carry copies of it.
#include "base/util/Math.h"

#include <cstdint>
#include <string>

namespace tarvo::game::core {

struct TrophyId {
    std::int32_t chapter = 0;
    std::int32_t slot = 0;
    std::int32_t number = 0;
};

struct TrophyShopItem {
    TrophyId id;
    std::string fname;
    std::int32_t price = 0;
    math::Point2<int> pos;
    std::int32_t depth = 0;
    std::string group;
};

} // namespace tarvo::game::core
