// The demo's gears chest in the level "demo_minigames": a click plays the gears game from the
// demo's "mini_games.xml" over the level, and the chain of the demo's path (big, medium,
// medium, big) wins it and opens the chest.
#include "tests/gui/LevelPicturesFixture.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "minigames/Gears/Gears.h"
#include "minigames/MiniGames.h"
#include "popcap/Control.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::MiniGameScreen;

class DesktopGearsTest : public LevelPicturesFixture {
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
    // The mouse at a point of the mini-game's screen.
    void mouse(MiniGameScreen& screen, math::Point2<float> p) {
        const math::Point2<int> at = screen.control()->absolute_position();
        system->input().set_cursor_position({at.x + int(p.x), at.y + int(p.y)});
    }
    // The host's press on the gear, the drag to (x, y) and the drop, then the glide.
    void drag(MiniGameScreen& screen, const gears::Gear& gear, float x, float y) {
        mouse(screen, {gear.position().x, gear.position().y + 15});
        screen.mini_game()->on_select_press_event();
        system->calculate(1.0f / 60);
        mouse(screen, {x, y + 15});
        system->calculate(1.0f / 60);
        screen.mini_game()->on_select_release_event();
        for (int i = 0; i < 120; ++i)
            system->calculate(1.0f / 60);
    }

    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
};

TEST_F(DesktopGearsTest, TheDemoChainOfGearsWinsTheGameAndOpensTheChest) {
    play("demo_minigames", 2);
    const auto gears_chest = chest("gears_chest");
    ASSERT_TRUE(gears_chest);
    EXPECT_TRUE(gears_chest->locked());
    click_at({850 + 60, 470 + 42});
    system->calculate(0);
    auto* screen = dynamic_cast<MiniGameScreen*>(system->top_screen());
    ASSERT_TRUE(screen);
    auto* game = dynamic_cast<gears::Gears*>(screen->mini_game());
    ASSERT_TRUE(game);
    // Ends, then the loose gears largest first: big, big, medium, medium, small.
    ASSERT_EQ(game->gears().size(), 7u);
    EXPECT_FALSE(game->is_complete());
    const float path[] = {319, 546, 398, 467};
    for (int i = 0; i < 4; ++i) {
        drag(*screen, *game->gears()[std::size_t(2 + i)], path[i], 430);
        EXPECT_TRUE(game->gears()[std::size_t(2 + i)]->is_attached()) << i;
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
    EXPECT_FALSE(gears_chest->locked());
}

} // namespace
} // namespace tarvo::test
