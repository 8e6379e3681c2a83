// The pipe chest of the demo level "demo_minigames": a click on it plays the demo pipe over the
// level; turning the pipes until the water runs from the tank to the drain opens the chest.
#include "tests/gui/DemoChestFixture.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "minigames/MiniGames.h"
#include "minigames/Pipe/Pipe.h"
#include "popcap/Control.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::MiniGameScreen;
using pipe::PipeConnection;

class DesktopPipeChestTest : public DemoChestFixture {
protected:
    // The host's press on a cell, the mouse over the cell's middle.
    void press_cell(MiniGameScreen& screen, const pipe::PipeElement& e) {
        const math::Point2<float> c = e.centre();
        mouse_on_game(screen, {int(c.x), int(c.y)});
        screen.mini_game()->on_select_press_event();
        screen.mini_game()->on_select_release_event();
    }
};

TEST_F(DesktopPipeChestTest, TurningTheDemoPipesToTheDrainOpensThePipeChest) {
    play("demo_minigames", 2);
    const auto pipe_chest = chest("pipe_chest");
    ASSERT_TRUE(pipe_chest);
    EXPECT_TRUE(pipe_chest->locked());
    click_at({50 + 60, 470 + 42});
    system->calculate(0);
    auto* screen = dynamic_cast<MiniGameScreen*>(system->top_screen());
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_pipe);
    auto* game = dynamic_cast<PipeConnection*>(screen->mini_game());
    ASSERT_TRUE(game);
    ASSERT_EQ(game->elements().size(), 15u) << "the demo's board";
    for (const auto& e : game->elements())
        EXPECT_TRUE(e->down_image && e->activation_image) << "the demo's pictures";

    // (column, row, situation) of the way from the tank to the drain.
    const int way[5][3] = {{1, 0, 1}, {2, 0, 2}, {2, 1, 0}, {2, 2, 0}, {3, 2, 1}};
    for (const auto& w : way) {
        pipe::PipeElement& e = *game->element_at({w[0], w[1]});
        for (int n = 0; e.situation != w[2] && n < 4; ++n) {
            press_cell(*screen, e);
            for (int i = 0; i < 200 && e.state != pipe::idle; ++i)
                system->calculate(1.0f / 60);
        }
    }
    ASSERT_TRUE(game->is_complete());
    back_to_level();
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    EXPECT_FALSE(pipe_chest->locked());
}

} // namespace
} // namespace tarvo::test
