// The end of a completed demo level with the level complete screen: what the desktop hands the
// screen, and that the level finishes when the screen's continue is pressed, or at once when
// the common skin switches the screen off.
#include "tests/support/DesktopFixture.h"

#include "Core/PlayResults.h"
#include "Core/ResultsManager.h"
#include "Gui/game/scaling/ScalingGameScreen.h"
#include "Gui/modal/LevelCompleteScreen.h"
#include "Gui/scene/flights/PurseRenderer.h"
#include "animation/AnimationRender.h"
#include "animation/SkinAnimationLibrary.h"
#include "logic/game/Game.h"
#include "logic/tasks/Mission.h"
#include "platform/os/Folders.h"
#include "popcap/Skin.h"
#include "popcap/gui/ImageTextPushButton.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::gui::LevelCompleteScreen;

class LevelCompleteDesktopTest : public test::DesktopFixture {
protected:
    // The common skin with the screen's switch as given (none: the key is missing).
    void switch_screen(const char* enable) {
        std::string common = "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\"/>";
        if (enable)
            common += std::string("<LevelCompleteScreen enable=\"") + enable + "\"/>";
        dir.write("common_skin.xml", common + "</menu>");
        popcap::destroy_common_skin();
        popcap::create_common_skin(&resources);
    }
    // Frames until the level finishes or its complete screen is on top.
    LevelCompleteScreen* end_level(GameDesktop& level, int frames = 10) {
        level.game().mission()->do_complete();
        for (int frame = 0; frame < frames && finishes == 0; ++frame) {
            level.calculate();
            system->calculate(0.032f);
            if (auto* shown = dynamic_cast<LevelCompleteScreen*>(system->top_screen()))
                return shown;
        }
        return nullptr;
    }

    int finishes = 0;
};

// Without the key the screen is shown.
TEST_F(LevelCompleteDesktopTest, TheScreenShowsTheLevelsRowsAndResultAndItsContinueFinishes) {
    switch_screen(nullptr);
    GameDesktop& level = start_demo_level();
    level.set_finish_callback([&] { ++finishes; });
    const std::int32_t before = progress().score(game::logic::score_kind_level);
    LevelCompleteScreen* shown = end_level(level);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(finishes, 0) << "the screen waits for the player";
    EXPECT_TRUE(shown->button(LevelCompleteScreen::restart_button).is_visible());
    EXPECT_EQ(shown->level(), level.level_info().id);
    const std::vector<LevelCompleteScreen::Text> texts = shown->texts();
    // The level score, the table's title, its rows and the total.
    ASSERT_EQ(texts.size(), 3 + 2 * level.bonus_table().size() + 2);
    EXPECT_EQ(texts[1].text, std::to_wstring(before));
    EXPECT_EQ(texts[3].text, L"Level complete");
    EXPECT_EQ(texts.back().text, std::to_wstring(progress().score(game::logic::score_kind_level)));
    EXPECT_EQ(level.result_rank(), 1);
    EXPECT_EQ(shown->place_text(),
              popcap::skin()->text("menu/LevelCompleteScreen/result/top_rank/place1"));

    shown->on_button(LevelCompleteScreen::continue_button);
    EXPECT_EQ(finishes, 1);
    system->calculate(0.032f);
    EXPECT_TRUE(system->pending_stack().empty()) << "the screen and the level's screen";
}

TEST_F(LevelCompleteDesktopTest, CoinsStillFlyingAtTheEndAreInTheLevelsScoreTheTotalAndTheRecord) {
    dir.write("common_skin.xml",
              "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\">"
              "<PurseRenderer coins_all=\"1\" unfilling_speed=\"2\" purse_num_rows=\"1\"/>"
              "</game>"
              "</menu>");
    popcap::destroy_common_skin();
    popcap::create_common_skin(&resources);
    // The level is the player's current one, so that it keeps a score of its own.
    progress().set_level_curr(game::core::level_id_from_indices(0, 0));
    GameDesktop& level = start_demo_level();
    level.add_renderer(boost::make_shared<game::gui::PurseRenderer>(&level, 9));
    const std::int32_t before = progress().score(game::logic::score_kind_level);
    // The screen waits for the purse to empty.
    LevelCompleteScreen* shown = end_level(level, 200);
    ASSERT_NE(shown, nullptr);
    const std::vector<LevelCompleteScreen::Text> texts = shown->texts();
    std::int32_t bonuses = 0;
    for (const auto& row : level.bonus_table())
        bonuses += row.amount;
    EXPECT_EQ(texts[1].text, std::to_wstring(before + 9)) << "the last prize is the level's";
    EXPECT_EQ(texts.back().text, std::to_wstring(before + 9 + bonuses));
    const auto top = session().results_manager().level_top(level.level_info().id.level_id, 1);
    ASSERT_EQ(top.size(), 1u);
    const auto* record = dynamic_cast<const game::core::ScoreLevelResult*>(top.front().get());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->score(), before + 9 + bonuses);
}

TEST_F(LevelCompleteDesktopTest, ALevelStartedAgainFromItsCompleteScreenPlays) {
    switch_screen(nullptr);
    GameDesktop& level = start_demo_level();
    const std::size_t objects = level.game().objs().size();
    ASSERT_NE(end_level(level), nullptr);
    EXPECT_TRUE(level.is_paused()) << "the end holds the level";
    // The confirmed restart pops the complete screen; its loading ends in a start of the
    // level's data.
    system->session_controller()->pop_screen();
    system->calculate(0.032f);
    level.start_level(*data);
    EXPECT_FALSE(level.is_paused()) << "the clock runs again";
    EXPECT_TRUE(level.input_enabled());
    EXPECT_EQ(level.game().objs().size(), objects);
    const float before = level.game().time();
    for (int i = 0; i < 5; ++i)
        level.calculate();
    EXPECT_GT(level.game().time(), before);
}

TEST_F(LevelCompleteDesktopTest, SwitchedOffTheLevelGoesOnWithoutTheScreen) {
    switch_screen("false");
    GameDesktop& level = start_demo_level();
    level.set_finish_callback([&] { ++finishes; });
    EXPECT_EQ(end_level(level), nullptr);
    EXPECT_EQ(finishes, 1);
}

// With the demo's level-complete effect the level takes no input while it plays, and the screen
// comes only once it has played to its end.
TEST_F(LevelCompleteDesktopTest, TheScreenWaitsForTheLevelCompleteEffectWhichTakesTheInput) {
    // The program's own animation library reads the skins' animations.
    popcap::a3d::install_skin_animations();
    const std::string old_cwd = os::current_directory();
    os::set_current_directory(demo->path());
    switch_screen(nullptr);
    GameDesktop& level = start_demo_level();
    level.game().mission()->do_complete();
    int frames = 0;
    LevelCompleteScreen* shown = nullptr;
    for (; frames < 400 && !shown; ++frames) {
        level.calculate();
        if (frames == 0) {
            EXPECT_FALSE(level.player_has_control()) << "the effect takes the input";
        }
        system->calculate(0.032f);
        shown = dynamic_cast<LevelCompleteScreen*>(system->top_screen());
    }
    const auto effect =
        popcap::skin()->shared_a3d_animation("data/Gui/Game/LevelCompleteEffect/animation.a3d");
    os::set_current_directory(old_cwd);
    popcap::set_skin_animations(nullptr);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(effect);
    const float step = float(system->step_milliseconds()) / 1000.0f;
    popcap::a3d::AnimationRender played;
    played.set_animation(effect);
    EXPECT_GE(float(frames) * step, played.duration()) << "the screen came before the effect ended";
}

} // namespace

namespace {

// A skin that names the scaling screen's background ends the scene through it: the level's
// finish waits until the picture is framed.
TEST_F(LevelCompleteDesktopTest, TheSceneShrinksIntoItsFrameBeforeTheLevelFinishes) {
    dir.write("common_skin.xml",
              "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\"/>"
              "<LevelCompleteScreen enable=\"false\"/>"
              "<ScalingGameScreen background_fname=\"none\">"
              "<interface><movement accel_abs=\"100\" speed_max_abs=\"100\""
              " back_accel_abs=\"100\"/></interface>"
              "<game_image_box_dst position=\"100; 100\" dimensions=\"400; 300\"/>"
              "</ScalingGameScreen></menu>");
    popcap::destroy_common_skin();
    popcap::create_common_skin(&resources);
    GameDesktop& level = start_demo_level();
    level.set_finish_callback([&] { ++finishes; });
    EXPECT_EQ(end_level(level), nullptr);
    system->calculate(0.032f);
    auto* scaling = dynamic_cast<game::gui::ScalingGameScreen*>(system->top_screen());
    ASSERT_NE(scaling, nullptr);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(system->pending_stack().size(), 1u) << "the level's screen is gone";
    scaling->on_back();
    EXPECT_EQ(scaling->state(), game::gui::ScalingGameScreen::framed);
    EXPECT_EQ(finishes, 1);
}

} // namespace
