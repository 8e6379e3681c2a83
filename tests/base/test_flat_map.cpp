// The flat hash map against the standard one under the same random inserts, lookups and
// erases: erasing shifts entries back, and a wrong shift loses entries that are still there.
#include "base/util/FlatMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <unordered_map>

namespace {

template <class K> void same_as_standard_map(K (*key_of)(std::uint32_t)) {
    tarvo::FlatMap<K, int> flat;
    std::unordered_map<K, int> reference;
    std::mt19937 random(7);
    // Few distinct keys, so that inserts, hits and erases of present keys all happen often and
    // the probe runs wrap around the end of the array.
    for (int step = 0; step < 200000; ++step) {
        const K key = key_of(random() % 3000);
        // Room made while entries are in keeps them, whichever way it is asked for.
        if (step % 50000 == 25000)
            flat.reserve_at_most(flat.size() + 5000);
        else if (step % 50000 == 49999)
            flat.reserve(flat.size() + 5000);
        switch (random() % 3) {
        case 0: {
            const int value = int(random());
            flat[key] = value;
            reference[key] = value;
            break;
        }
        case 1:
            ASSERT_EQ(flat.erase(key), reference.erase(key) == 1) << step;
            break;
        default: {
            const int* found = flat.find(key);
            const auto it = reference.find(key);
            ASSERT_EQ(found != nullptr, it != reference.end()) << step;
            if (found) {
                ASSERT_EQ(*found, it->second) << step;
            }
        }
        }
        ASSERT_EQ(flat.size(), reference.size()) << step;
    }
    std::size_t seen = 0;
    flat.for_each([&](K key, int value) {
        ++seen;
        const auto it = reference.find(key);
        ASSERT_TRUE(it != reference.end());
        EXPECT_EQ(value, it->second);
    });
    EXPECT_EQ(seen, reference.size());
}

TEST(FlatMap, HoldsWhatTheStandardMapHoldsThroughInsertsLookupsAndErases) {
    same_as_standard_map<std::uint32_t>([](std::uint32_t i) { return i; });
    // Addresses 16 bytes apart, as objects on the heap lie.
    same_as_standard_map<const char*>(
        [](std::uint32_t i) { return reinterpret_cast<const char*>(std::uintptr_t(i + 1) * 16); });
}

TEST(FlatMap, MovedFromIsEmptyAndUsable) {
    tarvo::FlatMap<std::uint32_t, int> a;
    for (std::uint32_t i = 0; i < 100; ++i)
        a[i] = int(i);
    tarvo::FlatMap<std::uint32_t, int> b = std::move(a);
    EXPECT_EQ(b.size(), 100u);
    EXPECT_EQ(*b.find(42), 42);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(a.find(42), nullptr);
    a[5] = 6;
    EXPECT_EQ(*a.find(5), 6);
}

} // namespace
