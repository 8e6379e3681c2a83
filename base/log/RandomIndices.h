#pragma once
// A random choice of distinct indices on the game's generator (os::rand). It sits with the log
// because asking for more than there are is a soft check.
#include <vector>

namespace tarvo {

// k distinct indices of 0 .. n - 1, in descending order, every subset equally likely
// (selection sampling: n and k count down, and index n - 1 is taken when rand() mod n < k).
// k > n logs the soft check "k <= n" and gives nothing.
std::vector<unsigned> random_indices(unsigned n, unsigned k);

} // namespace tarvo
