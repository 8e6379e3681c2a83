// The campaign's development switches: declared with their defaults, written into the
// configuration when missing, and the starting score they choose.
#include "logic/game/CampaignSwitches.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

namespace core = game::core;

// Checks that synchronising the configuration adds the three switches as off and carries later
// changes into the variables the game reads. The configuration is reached through one shared
// accessor, so TearDown sets every key back to false and synchronises once more. Without that, the
// infinite score chosen here could still be on in tests run afterwards.
class CampaignSwitches : public ::testing::Test {
protected:
    void TearDown() override {
        for (const char* key : {"debug/@tutor_lessons_info_clear", "debug/@score_initial_infinity",
                                "debug/@decrease_calculations_in_debug_build"})
            popcap::app_config_values().set(key, false);
        popcap::app_config_values().sync_values();
    }
};

TEST_F(CampaignSwitches, MissingKeysAreAddedOffAndTheScoreFollowsTheSwitch) {
    popcap::app_config_values().sync_values();
    for (const char* key : {"debug/@tutor_lessons_info_clear", "debug/@score_initial_infinity",
                            "debug/@decrease_calculations_in_debug_build"})
        EXPECT_TRUE(popcap::app_config_values().exists(key)) << key;
    EXPECT_FALSE(core::config_tutor_lessons_info_clear.value());
    EXPECT_FALSE(core::config_decrease_calculations_in_debug_build.value());
    EXPECT_EQ(core::initial_level_score(), 0);

    popcap::app_config_values().set("debug/@score_initial_infinity", true);
    popcap::app_config_values().set("debug/@tutor_lessons_info_clear", true);
    // The order is set, synchronise, read: the expectations below look at the switches only after
    // the new values have been passed on.
    popcap::app_config_values().sync_values();
    EXPECT_EQ(core::initial_level_score(), 1000000000);
    EXPECT_TRUE(core::config_tutor_lessons_info_clear.value());
}

} // namespace
} // namespace tarvo::test
