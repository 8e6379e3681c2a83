// The darkening's intensity setter and the matching's lifetime.
#include "support/BipartiteMatching.h"
#include "support/Darkening.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

TEST(SmallServices, DarkeningIsMarkedOnlyByARealChange) {
    game::gui::lighting::Darkening darkening("rain_dark.png");
    EXPECT_TRUE(darkening.m_changed) << "a new layer is a change";
    EXPECT_EQ(darkening.m_image_path, "rain_dark.png");
    EXPECT_EQ(darkening.intensity(), 1.0f);
    EXPECT_FALSE(darkening.m_mirror);
    // Cleared by hand before each step; otherwise a flag left over from the step before would pass
    // for a new change.
    darkening.m_changed = false; // the lighting rebuilt its image
    darkening.set_intensity(1.0f);
    EXPECT_FALSE(darkening.m_changed) << "the value it already has";
    darkening.set_intensity(0.5f);
    EXPECT_TRUE(darkening.m_changed);
    EXPECT_EQ(darkening.intensity(), 0.5f);
    darkening.m_changed = false;
    // NaN compares unequal to the stored 0.5, so it counts as a change like any other value.
    darkening.set_intensity(std::nanf(""));
    EXPECT_TRUE(darkening.m_changed);
    darkening.m_changed = false;
    darkening.set_intensity(std::nanf(""));
    // NaN is unequal even to itself, so repeating it marks the layer again, unlike the repeated
    // 1.0 above.
    EXPECT_TRUE(darkening.m_changed) << "a NaN never equals what is stored";
}

TEST(SmallServices, MatchingStartsEmptyAndGoesQuietly) {
    auto matching = std::make_unique<game::lib::maximum_bipartite_matching::BipartiteMatching>();
    EXPECT_EQ(matching->matching_size(), 0u);
    // Destroys a matching that was never given a graph; getting past this line is the whole check.
    matching.reset();
}

} // namespace
} // namespace tarvo::test
