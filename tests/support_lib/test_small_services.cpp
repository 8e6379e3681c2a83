// The darkening's intensity setter and the matching's lifetime.
#include "support/BipartiteMatching.h"
#include "support/Darkening.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

TEST(SmallServices, DarkeningIsMarkedOnlyByARealChange) {
    game::gui::lighting::Darkening darkening;
    darkening.set_intensity(0);
    EXPECT_FALSE(darkening.m_changed) << "the value it already has";
    darkening.set_intensity(0.5f);
    EXPECT_TRUE(darkening.m_changed);
    EXPECT_EQ(darkening.m_intensity, 0.5f);
    darkening.m_changed = false; // the lighting rebuilt its image
    darkening.set_intensity(0.5f);
    EXPECT_FALSE(darkening.m_changed);
}

TEST(SmallServices, MatchingStartsEmptyAndGoesQuietly) {
    auto matching = std::make_unique<game::lib::maximum_bipartite_matching::BipartiteMatching>();
    EXPECT_EQ(matching->matching_size(), 0u);
    matching.reset();
}

} // namespace
} // namespace tarvo::test
