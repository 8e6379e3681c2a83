// The demo level "demo_minigames" as the game screen plays it: a click on a locked chest plays
// its mini-game over the level from the demo's "mini_games.xml"; closing the game leaves the
// chest locked, winning it opens the chest.
#include "tests/gui/LevelPicturesFixture.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "minigames/MiniGames.h"
#include "minigames/PuzzleRotation/PuzzleRotation.h"
#include "popcap/Control.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::MiniGameScreen;
using puzzle_rotation::PuzzleRotation;
using puzzle_rotation::PuzzleRotationElement;

class DesktopMiniGamesTest : public LevelPicturesFixture {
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
    boost::shared_ptr<game::logic::DynamicObj> chest(const std::string& id) const {
        for (const auto& obj : desktop->game().objs())
            if (auto dynamic = boost::dynamic_pointer_cast<game::logic::DynamicObj>(obj))
                if (dynamic->id() == id)
                    return dynamic;
        return {};
    }
    // The rotation chest clicked at its middle; the mini-game screen it opened, if any.
    MiniGameScreen* open_rotation_chest() {
        click_at({250 + 60, 470 + 42});
        system->calculate(0);
        return dynamic_cast<MiniGameScreen*>(system->top_screen());
    }
    // The host's press on a tile, the mouse over the tile's middle.
    void press_tile(MiniGameScreen& screen, const PuzzleRotationElement& tile) {
        const math::Point2<int> at = screen.control()->absolute_position();
        const math::Point2<float> c = tile.centre();
        system->input().set_cursor_position({at.x + int(c.x), at.y + int(c.y)});
        screen.mini_game()->on_select_press_event();
        screen.mini_game()->on_select_release_event();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            desktop->calculate();
            system->calculate(1.0f / 60);
        }
    }

    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
};

TEST_F(DesktopMiniGamesTest, AClickOnTheRotationChestPlaysItsPuzzleAndClosingLeavesItLocked) {
    play("demo_minigames", 2);
    const auto rotation_chest = chest("rotation_chest");
    ASSERT_TRUE(rotation_chest);
    ASSERT_TRUE(chest("jigsaw_chest"));
    EXPECT_TRUE(rotation_chest->locked());

    MiniGameScreen* screen = open_rotation_chest();
    ASSERT_TRUE(screen) << "the mini-game screen over the level";
    EXPECT_EQ(screen->mini_game_type(), game::lib::mini_game_puzzle_rotation);
    auto* puzzle = dynamic_cast<PuzzleRotation*>(screen->mini_game());
    ASSERT_TRUE(puzzle);
    ASSERT_TRUE(puzzle->settings());
    EXPECT_EQ(puzzle->settings()->board_rows_cols, math::Point2<int>(2, 2)) << "the demo's node";
    EXPECT_EQ(puzzle->elements().size(), 4u);
    for (const auto& tile : puzzle->elements())
        EXPECT_TRUE(tile->image_down && tile->image_down_active && tile->image_up)
            << "the demo's pictures";

    screen->on_close();
    system->calculate(0);
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    EXPECT_TRUE(rotation_chest->locked());
    EXPECT_EQ(rotation_chest->state(), 0u);
}

TEST_F(DesktopMiniGamesTest, WinningTheRotationPuzzleOpensItsChest) {
    play("demo_minigames", 2);
    const auto rotation_chest = chest("rotation_chest");
    ASSERT_TRUE(rotation_chest);
    MiniGameScreen* screen = open_rotation_chest();
    ASSERT_TRUE(screen);
    auto* puzzle = dynamic_cast<PuzzleRotation*>(screen->mini_game());
    ASSERT_TRUE(puzzle);
    for (const auto& tile : puzzle->elements())
        for (int n = 0; tile->rotation != 0 && n < 4; ++n) {
            press_tile(*screen, *tile);
            for (int i = 0; i < 120 && tile->state != PuzzleRotationElement::resting; ++i)
                system->calculate(1.0f / 60);
        }
    ASSERT_TRUE(puzzle->is_complete());
    // The win is told once the completion is over: the notice's continue or the click after the
    // delay.
    for (int i = 0; i < 200 && system->top_screen() != this->screen.get(); ++i) {
        system->calculate(1.0f / 30);
        if (auto* top = dynamic_cast<MiniGameScreen*>(system->top_screen()))
            top->on_click();
        else if (auto* notice =
                     dynamic_cast<game::gui::MiniGameCompleteScreen*>(system->top_screen()))
            notice->on_button(0);
    }
    EXPECT_EQ(system->top_screen(), this->screen.get()) << "back to the level";
    EXPECT_FALSE(rotation_chest->locked());
    frames(120);
    EXPECT_EQ(rotation_chest->state(), 1u) << "the chest opened";
}

} // namespace
} // namespace tarvo::test
