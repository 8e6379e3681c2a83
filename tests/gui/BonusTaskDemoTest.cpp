// The demo data's bonus task box: the panel over a demo level loads its picture and reads its
// place from the demo skin, and stays hidden while the level runs no bonus task.
#include "tests/support/HudFixture.h"

#include "Gui/hud/BonusTaskInterface.h"
#include "Gui/hud/Interface.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;

class BonusTaskDemo : public test::HudFixture {};

TEST_F(BonusTaskDemo, TheDemoBoxLoadsAndWaitsForABonusTask) {
    game::gui::GameDesktop& level = play("demo_images", 20);
    game::gui::Interface* hud = level.hud_interface();
    ASSERT_TRUE(hud);
    game::gui::BonusTaskInterface* box = hud->bonus_task_interface();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->has_box_image());
    const math::RectI rect = hud->bonus_task_rect();
    EXPECT_EQ(rect.left, 12);
    EXPECT_EQ(rect.top, 12);
    EXPECT_EQ(rect.right - rect.left, 240);
    EXPECT_EQ(box->source().x, 12 - 240);
    EXPECT_FALSE(hud->is_bonus_task_shown());
    EXPECT_EQ(box->state(), game::gui::BonusTaskInterface::hidden);
}

} // namespace
