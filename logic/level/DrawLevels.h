#pragma once
// The draw levels the level's logic gives placements, which the scene's renderers order by.
#include <cstdint>

namespace tarvo::game::logic {

// Objects' placements take levels up to this one; a carried object is lifted to it, and the
// fixed placements and the scene's effects lie above it.
constexpr std::int32_t highest_object_level = 499999999;

} // namespace tarvo::game::logic
