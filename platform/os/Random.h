#pragma once
// The C runtime generator the game's arithmetic was written against (MSVC's rand: per thread,
// 0..32767). Every call site uses these, never the C library's rand.
namespace tarvo::os {

constexpr int rand_max = 32767;

// state = state * 214013 + 2531011; result = (state >> 16) & 0x7FFF. Per-thread state, seed 1.
int rand();
// Seeds the calling thread's generator.
void srand(unsigned seed);

// One draw over rand_max: 0 to 1, both ends included.
float random_unit();
// a + random_unit() (b - a).
float random_range(float a, float b);

} // namespace tarvo::os
