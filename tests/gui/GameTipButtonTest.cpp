// The hint button with hint buying on, on the game desktop over the demo level: the buy
// pictures and the buying screen while the meter recharges, the hint pictures and the hint
// once it is full.
#include "Gui/hud/GameTipButton.h"
#include "Gui/hud/Interface.h"
#include "Gui/modal/TipBuyScreen.h"

#include "tests/support/DesktopFixture.h"

#include "logic/game/Game.h"
#include "logic/tasks/TaskList.h"
#include "platform/sexy/graphics/MemoryImage.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace tarvo;

class GameTipButtonTest : public test::DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // What the panel's task list requires besides the hint button.
        make_skins("<menu><game><interface position=\"0;700\"><tip position=\"900;710\"/>"
                   "<tasks_list appear_alpha_speed=\"255\"><joining acceleration=\"2000\" "
                   "speed_max=\"400\" back_acceleration=\"2000\"/><task_list_common_params "
                   "position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"1\" "
                   "element_ly_type=\"const\" element_ly_const=\"20\" "
                   "elements_interval_y=\"5\"/></tasks_list></interface></game></menu>",
                   "<menu><game score_initial=\"100\" tip_buy=\"true\"><interface><tasks_list>"
                   "<contour_params width=\"2\" alpha0=\"255\" alpha1=\"0\"/></tasks_list>"
                   "</interface></game><LevelCompleteScreen enable=\"false\"/></menu>");
        int width = 10;
        for (const char* name :
             {"normal", "active", "selected", "buy-normal", "buy-active", "buy-selected"}) {
            Sexy::MemoryImage& image = pictures[name];
            image.Create(width++, 10);
            resources.images["menu/game/interface/tip/" + std::string(name)] = &image;
        }
    }
    game::gui::GameTipButton& tip() {
        auto* button = dynamic_cast<game::gui::GameTipButton*>(desktop->interface()->tip_button());
        EXPECT_TRUE(button);
        return *button;
    }
    // The pictures of states 0 to 2, named as in the skin.
    std::string shown() {
        std::string names;
        for (int i = 0; i < 3; ++i)
            for (auto& [name, image] : pictures)
                if (tip().state_image(i) == &image)
                    names += (names.empty() ? "" : " ") + name;
        return names;
    }

    std::map<std::string, Sexy::MemoryImage> pictures;
};

TEST_F(GameTipButtonTest, WhileTheMeterRechargesTheButtonSellsAHintAndOnceFullItGivesOne) {
    game::gui::GameDesktop& level = start_demo_level();
    // The task list panel fills the shown set; without it the test does.
    level.game().task_list()->fill_output_group_0();
    ASSERT_TRUE(game::gui::GameTipButton::tip_buy_enabled());
    ASSERT_TRUE(level.game().is_tip_ready());
    tip().on_update(0.01f);
    EXPECT_EQ(shown(), "normal active selected");

    level.game().use_tip();
    ASSERT_FALSE(level.game().is_tip_ready());
    EXPECT_FALSE(tip().is_not_available());
    tip().on_update(0.01f);
    EXPECT_EQ(shown(), "buy-normal buy-active buy-selected");
    const int used = level.game().tips_used();
    tip().set_selected(true);
    tip().set_selected(false);
    system->calculate(0.032f);
    EXPECT_TRUE(dynamic_cast<game::gui::TipBuyScreen*>(system->top_screen()));
    EXPECT_EQ(level.game().tips_used(), used);
    system->session_controller()->pop_screen();
    system->calculate(0.032f);

    level.game().add_tip_progress(1.0f);
    ASSERT_TRUE(level.game().is_tip_ready());
    tip().on_update(0.01f);
    EXPECT_EQ(shown(), "normal active selected");
    tip().set_selected(true);
    system->calculate(0.032f);
    EXPECT_EQ(level.game().tips_used(), used + 1);
    EXPECT_FALSE(dynamic_cast<game::gui::TipBuyScreen*>(system->top_screen()));
}

} // namespace
