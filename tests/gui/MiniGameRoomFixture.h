#pragma once
// The demo level "demo_minigames" on the real game desktop with the demo's "mini_games.xml" and
// every mini-game installed: its chests found by id, opened by a click, their games played
// through the host's mouse, and a won game seen through its completion back to the level.
#include "tests/support/LevelPicturesFixture.h"

#include "Gui/minigame/MiniGameScreen.h"
#include "Gui/minigame/MiniGameTable.h"
#include "Gui/minigame/MiniGamesSettings.h"
#include "Gui/modal/MiniGameCompleteScreen.h"
#include "logic/game/Game.h"
#include "logic/scene/DynamicObj.h"
#include "minigames/MiniGames.h"
#include "popcap/Control.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace tarvo::test {

class MiniGameRoomFixture : public LevelPicturesFixture {
protected:
    using MiniGameScreen = game::gui::MiniGameScreen;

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
    // The chest placed at (x, y) clicked at its middle; the mini-game screen it opened, if any.
    MiniGameScreen* open_chest(int x, int y) {
        click_at({x + 60, y + 42});
        system->calculate(0);
        return dynamic_cast<MiniGameScreen*>(system->top_screen());
    }
    // The mouse at a point of the mini-game's screen.
    void mouse(MiniGameScreen& screen, math::Point2<float> p) {
        const math::Point2<int> at = screen.control()->absolute_position();
        system->input().set_cursor_position({at.x + int(p.x), at.y + int(p.y)});
    }
    // The host's press and release at a point of the mini-game's screen.
    void press(MiniGameScreen& screen, math::Point2<float> p) {
        mouse(screen, p);
        screen.mini_game()->on_select_press_event();
        screen.mini_game()->on_select_release_event();
    }
    // The win is told once the completion is over: the notice's continue or the click after the
    // delay; true when the level is back on top.
    bool back_to_the_level_after_the_win() {
        for (int i = 0; i < 200 && system->top_screen() != this->screen.get(); ++i) {
            system->calculate(1.0f / 30);
            if (auto* top = dynamic_cast<MiniGameScreen*>(system->top_screen()))
                top->on_click();
            else if (auto* notice =
                         dynamic_cast<game::gui::MiniGameCompleteScreen*>(system->top_screen()))
                notice->on_button(0);
        }
        return system->top_screen() == this->screen.get();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            desktop->calculate();
            system->calculate(1.0f / 60);
        }
    }

    std::unique_ptr<game::gui::MiniGamesSettingsFile> settings_file;
};

} // namespace tarvo::test
