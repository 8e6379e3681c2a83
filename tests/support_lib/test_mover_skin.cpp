// Parameters read from skin nodes: the value mover's (defaults of 100 and the all-three test)
// and the brush's (the size required, the rest defaulted).
#include "support/BrushParams.h"
#include "support/ValueMover.h"

#include "tests/support/CommonSkinHome.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

namespace lib = game::lib;
using namespace tarvo::popcap;

class MoverSkin : public ::testing::Test {
protected:
    // "full" carries all three mover attributes, "part" lacks speed_max_abs and "none" has no
    // attributes at all. "brush" has just the size, "soft" every brush attribute.
    CommonSkinHome skin_home{"<?xml version=\"1.0\"?><menu><full accel_abs=\"1\" "
                             "speed_max_abs=\"2\" back_accel_abs=\"3\"/><part accel_abs=\"1\" "
                             "back_accel_abs=\"3\"/><none/><brush size=\"12\"/><soft size=\"12\" "
                             "alpha_max=\"90\" smooth_len=\"4\"/></menu>"};
};

TEST_F(MoverSkin, ReadsTheNodeWithDefaultsOf100) {
    Skin& skin = *common_skin();
    EXPECT_TRUE(lib::skin_has_mover_params(skin, "menu/full"));
    EXPECT_FALSE(lib::skin_has_mover_params(skin, "menu/part"));
    EXPECT_FALSE(lib::skin_has_mover_params(skin, "menu/none"));
    const lib::ValueMoverParams full = lib::read_mover_params_skin(skin, "menu/full");
    EXPECT_FLOAT_EQ(full.accel_abs, 1);
    EXPECT_FLOAT_EQ(full.speed_max_abs, 2);
    EXPECT_FLOAT_EQ(full.back_accel_abs, 3);
    // Reading does not depend on the test above: a node without attributes still gives a complete
    // set of values.
    const lib::ValueMoverParams none = lib::read_mover_params_skin(skin, "menu/none");
    EXPECT_FLOAT_EQ(none.accel_abs, 100);
    EXPECT_FLOAT_EQ(none.speed_max_abs, 100);
    EXPECT_FLOAT_EQ(none.back_accel_abs, 100);
}

TEST_F(MoverSkin, BrushParametersFromTheCommonSkin) {
    // The starting values differ from the defaults, so a failed read that touched p would show up
    // in the comparison.
    game::gui::BrushParams p(1, 2, 3);
    EXPECT_FALSE(p.read_common_skin("menu/none"));
    EXPECT_EQ(p, game::gui::BrushParams(1, 2, 3));
    ASSERT_TRUE(p.read_common_skin("menu/brush"));
    // What the node leaves out becomes 255 and 6 instead of keeping the 2 and 3 p held before, so
    // a successful read replaces every value.
    EXPECT_EQ(p, game::gui::BrushParams(12, 255, 6));
    ASSERT_TRUE(p.read_skin(*common_skin(), "menu/soft"));
    EXPECT_EQ(p, game::gui::BrushParams(12, 90, 4));
}

} // namespace
} // namespace tarvo::test
