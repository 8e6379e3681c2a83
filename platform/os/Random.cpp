/*
 * Draws pseudo-random numbers from a per-thread state, so seeding or drawing in one thread leaves
 * the others' sequences alone.
 */
#include "platform/os/Random.h"

#include <cstdint>

namespace tarvo::os {

namespace {
thread_local std::uint32_t t_state = 1;
}

int rand() {
    // Unsigned arithmetic wraps modulo 2^32. From seed 1 the state becomes 2745024, which gives
    // 41.
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int>((t_state >> 16) & 0x7FFF);
}

void srand(unsigned seed) {
    t_state = seed;
}

float random_unit() {
    return float(rand()) / float(rand_max);
}

float random_range(float a, float b) {
    return a + random_unit() * (b - a);
}

} // namespace tarvo::os
