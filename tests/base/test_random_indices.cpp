// Distinct indices chosen on the game's generator: all of them when asked for all, none (with
// the soft check) when asked for more, and every subset as likely as the others.
#include "base/log/RandomIndices.h"

#include "platform/os/Random.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvo {
namespace {

class RandomIndices : public test::LogFixture {};

TEST_F(RandomIndices, AllOfThemDescendingOrNoneWithTheSoftCheck) {
    start_logging("[!] =*\n[*] e=*\n");
    EXPECT_EQ(random_indices(5, 5), (std::vector<unsigned>{4, 3, 2, 1, 0}));
    EXPECT_EQ(random_indices(7, 0), std::vector<unsigned>());
    EXPECT_EQ(random_indices(0, 0), std::vector<unsigned>());
    EXPECT_EQ(log_count("EXPECT"), 0u);
    EXPECT_EQ(random_indices(3, 4), std::vector<unsigned>());
    EXPECT_EQ(log_count("EXPECT: k <= n"), 1u);
}

TEST_F(RandomIndices, EverySubsetIsEquallyLikely) {
    os::srand(7);
    // The 10 pairs out of 5, 10000 draws: each about 1000 times.
    std::map<std::vector<unsigned>, int> seen;
    for (int i = 0; i < 10000; ++i) {
        const std::vector<unsigned> pair = random_indices(5, 2);
        ASSERT_EQ(pair.size(), 2u);
        ASSERT_GT(pair[0], pair[1]);
        ASSERT_LT(pair[0], 5u);
        ++seen[pair];
    }
    EXPECT_EQ(seen.size(), 10u);
    for (const auto& [pair, count] : seen) {
        EXPECT_GT(count, 850) << pair[0] << ", " << pair[1];
        EXPECT_LT(count, 1150) << pair[0] << ", " << pair[1];
    }
}

} // namespace
} // namespace tarvo
