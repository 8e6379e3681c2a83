#pragma once
// The demo level "demo_minigames" with the demo's mini-games file and every mini-game row: its
// chests by id, the mouse put over a point of an open mini-game, and the win carried through
// the completion notice back to the level.
#include "tests/gui/LevelPicturesFixture.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "minigames/MiniGames.h"
#include "popcap/Control.h"

#include <memory>
#include <string>

namespace tarvo::test {

class DemoChestFixture : public LevelPicturesFixture {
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
    // The mouse over a point of the mini-game, in the game's pixels.
    void mouse_on_game(game::gui::MiniGameScreen& screen, const math::Point2<int>& p) {
        const math::Point2<int> at = screen.control()->absolute_position();
        system->input().set_cursor_position({at.x + p.x, at.y + p.y});
    }
    // The win is told once the completion is over: the notice's continue or the click after
    // the delay.
    void back_to_level() {
        for (int i = 0; i < 200 && system->top_screen() != this->screen.get(); ++i) {
            system->calculate(1.0f / 30);
            if (auto* top = dynamic_cast<game::gui::MiniGameScreen*>(system->top_screen()))
                top->on_click();
            else if (auto* notice =
                         dynamic_cast<game::gui::MiniGameCompleteScreen*>(system->top_screen()))
                notice->on_button(0);
        }
    }

    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
};

} // namespace tarvo::test
