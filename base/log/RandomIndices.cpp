#include "base/log/RandomIndices.h"

#include "base/log/Log.h"
#include "platform/os/Random.h"

namespace tarvo {

std::vector<unsigned> random_indices(unsigned n, unsigned k) {
    std::vector<unsigned> picked;
    TARVO_EXPECT(k <= n);
    if (k > n)
        return picked;
    picked.reserve(k);
    // n stays above k until k reaches 0, so n is never 0 here.
    while (k > 0) {
        const unsigned r = static_cast<unsigned>(os::rand());
        --n;
        if (r % (n + 1) < k) {
            picked.push_back(n);
            --k;
        }
    }
    return picked;
}

} // namespace tarvo
