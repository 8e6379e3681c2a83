// The pipe chest of the demo level "demo_minigames": a click on it plays the demo pipe over the
// level; turning the pipes until the water runs from the tank to the drain opens the chest.
#include "tests/gui/LevelPicturesFixture.h"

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

class DesktopPipeChestTest : public LevelPicturesFixture {
protected:
    void SetUp() override {
        LevelPicturesFixture::SetUp();
        settings_file = std::make_unique<game::gui::MiniGamesSettingsFile>(
            [] { return *demo / "Data/Logic/Levels/mini_games.xml"; });
        game::gui::set_mini_games_settings_file(settings_file.get());
        game::install_mini_games();
    }
    void TearDown() override {
        desktop.reset();
        game::gui::clear_mini_game_rows();
        game::gui::set_mini_games_settings_file(nullptr);
        LevelPicturesFixture::TearDown();
    }
    boost::shared_ptr<game::logic::DynamicObj> chest() const {
        for (const auto& obj : desktop->game().objs())
            if (auto dynamic = boost::dynamic_pointer_cast<game::logic::DynamicObj>(obj))
                if (dynamic->id() == "pipe_chest")
                    return dynamic;
        return {};
    }
    // The host's press on a cell, the mouse over the cell's middle.
    void press_cell(MiniGameScreen& screen, const pipe::PipeElement& e) {
        const math::Point2<int> at = screen.control()->absolute_position();
        const math::Point2<float> c = e.centre();
        system->input().set_cursor_position({at.x + int(c.x), at.y + int(c.y)});
        screen.mini_game()->on_select_press_event();
        screen.mini_game()->on_select_release_event();
    }

    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
};

TEST_F(DesktopPipeChestTest, TurningTheDemoPipesToTheDrainOpensThePipeChest) {
    play("demo_minigames", 2);
    const auto pipe_chest = chest();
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
    for (int i = 0; i < 200 && system->top_screen() != this->screen.get(); ++i) {
        system->calculate(1.0f / 30);
        if (auto* top = dynamic_cast<MiniGameScreen*>(system->top_screen()))
            top->on_click();
        else if (auto* notice =
                     dynamic_cast<game::gui::MiniGameCompleteScreen*>(system->top_screen()))
            notice->on_button(0);
    }
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    EXPECT_FALSE(pipe_chest->locked());
}

} // namespace
} // namespace tarvo::test
