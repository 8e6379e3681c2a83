#pragma once
// Random numbers wider than one draw of the game's generator: two draws combined.
#include <cstdint>

namespace tarvo::game::lib {

// first x 32767 + second: 0 to rand_32_max().
std::int32_t rand_32();
// 32767 x 32768, the largest value of rand_32.
std::int32_t rand_32_max();

} // namespace tarvo::game::lib
