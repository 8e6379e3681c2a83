// The game desktop over a real session, screen stack and demo level: the frame's step, pause
// and activation, the play area, the start's packets and the level end (bonus rows, the
// level's result, the profiles saved, the end query that holds the sequence, the finish).
#include "tests/support/DesktopFixture.h"

#include "Core/CampaignPlayer.h"
#include "Core/CampaignProgressBase.h"
#include "Core/Profile.h"
#include "Core/ProfilesManager.h"
#include "Core/Session.h"
#include "Gui/game/desktop/GameInterfaceByGameDesktop.h"
#include "Gui/game/screen/GameScreen.h"
#include "Gui/modal/GameBreakScreen.h"
#include "Gui/modal/GamePauseScreen.h"
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/tasks/Mission.h"
#include "platform/os/Files.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace {

using namespace tarvo;
using game::gui::GameDesktop;
using game::logic::GamePacketType;

// Runs the demo level's desktop through its frames and checks time, drawing, pause, saving and
// both ways a level can end. Most tests start the level, act on its mission or on the desktop, run
// calculate() and then read the progress, the packets counted or the callbacks. Results often come
// only with the next frame, so the number of calculate() calls is part of what is tested. Further
// down, a fixture built on this one puts the desktop inside its screen to test the screen stack,
// the window's focus and the music.
class GameDesktopTest : public test::DesktopFixture {};

// frame_step() is static and needs no level, so this is a plain test that depends on the
// configuration alone.
TEST(GameDesktopStep, TheStepFollowsTheTimeFactorWithoutALimit) {
    popcap::app_config_values().set("debug/@game_time_k", 0.5f);
    // Each change to the values is followed by sync_values(), before the desktop's code is asked
    // for a result that depends on it.
    popcap::app_config_values().sync_values();
    // Milliseconds go in and seconds come out: 32 ms at a factor of 0.5 make 0.016 s.
    EXPECT_FLOAT_EQ(GameDesktop::frame_step(32), 0.016f);
    EXPECT_FLOAT_EQ(GameDesktop::frame_step(2000), 1.0f);
    // The factor goes back to 1 for the last check, and with that for the tests that run later in
    // the same process.
    popcap::app_config_values().set("debug/@game_time_k", 1.0f);
    popcap::app_config_values().sync_values();
    // A frame of two whole seconds is passed on in full.
    EXPECT_FLOAT_EQ(GameDesktop::frame_step(2000), 2.0f);
}

TEST(GameDesktopPlayArea, APanelAcrossTheWholeWidthShortensItACornerPanelLeavesIt) {
    using Rect = GameDesktop::Rect;
    // The four numbers are the left, top, right and bottom edges, not a width and a height.
    const Rect screen{0, 0, 1024, 768};
    // The panel covers y 668 to 768 over the full width, so the area ends at 668. One at the top
    // moves the upper edge down instead.
    EXPECT_EQ(GameDesktop::play_area_without(screen, Rect{0, 668, 1024, 768}),
              (Rect{0, 0, 1024, 668}));
    EXPECT_EQ(GameDesktop::play_area_without(screen, Rect{0, 0, 1024, 50}),
              (Rect{0, 50, 1024, 768}));
    // This panel begins at x 900 and touches neither the full width nor the full height, so
    // cutting it off would waste room and the area stays whole.
    EXPECT_EQ(GameDesktop::play_area_without(screen, Rect{900, 668, 1024, 768}), screen);
    // The full height counts as well: a panel 100 wide along the left side moves the left edge to
    // 100.
    EXPECT_EQ(GameDesktop::play_area_without(screen, Rect{0, 0, 100, 768}),
              (Rect{100, 0, 1024, 768}));
    // An empty rectangle, as for no panel, changes nothing.
    EXPECT_EQ(GameDesktop::play_area_without(screen, Rect()), screen);
}

TEST_F(GameDesktopTest, TheStartAnnouncesTheLevelAndItsActionOnce) {
    GameDesktop& level = start_demo_level();
    EXPECT_TRUE(level.is_started());
    EXPECT_EQ(count(GamePacketType::level_started), 1);
    EXPECT_EQ(count(GamePacketType::level_action), 1);
    // The mission is asserted first, because the next check follows the pointer.
    ASSERT_TRUE(level.game().mission());
    EXPECT_EQ(level.game().mission()->state(), game::logic::Mission::playing);
    EXPECT_TRUE(level.can_autosave());
}

TEST_F(GameDesktopTest, TheGameInterfaceAnswersFromTheRunningLevel) {
    GameDesktop& level = start_demo_level();
    game::gui::GameInterfaceByGameDesktop view(&level);
    // Some frames are run first, so the two clocks are compared on a level that has already been
    // playing.
    for (int i = 0; i < 3; ++i)
        level.calculate();
    EXPECT_FLOAT_EQ(view.game_time(), level.game_time());
    // A name that no object has gives a null drawer.
    EXPECT_EQ(view.obj_drawer(BasicStrDup<char>("no such object")), nullptr);
    // Into the desktop's lighting.
    EXPECT_TRUE(view.darkening_registrar());
    EXPECT_EQ(view.cursor_speed(), level.cursor_speed());
    EXPECT_FALSE(view.preloaded_data());
    // The desktop knows more than one mode, and the view reports editing for mode 1 alone: 0 and 2
    // both give false.
    struct Case {
        int mode;
        bool edit;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}}) {
        level.game().set_edit_mode(c.mode);
        EXPECT_EQ(view.is_edit_mode(), c.edit) << c.mode;
    }
    level.game().set_edit_mode(0);
}

TEST_F(GameDesktopTest, TheLevelIsDrawnOverBlackAndInEditModeOverTheEditorsGrey) {
    GameDesktop& level = start_demo_level();
    // The desktop is made larger than the 1024 by 768 screen, so there is a margin at x 1050 where
    // the grey must end and the black show.
    level.set_dimensions(math::Dimensions2<int>(1100, 800));
    const auto pixel_at = [&](int x, int y) {
        Sexy::MemoryImage image;
        image.Create(1100, 800);
        // The image is filled with a colour the level does not use at these points, so an
        // untouched pixel differs from one painted black. The alpha byte is masked off on return.
        std::fill_n(image.GetBits(), 1100 * 800, 0xFF123456u);
        {
            Sexy::Graphics g(&image);
            level.on_draw(&g);
        }
        return image.GetBits()[y * 1100 + x] & 0xFFFFFFu;
    };
    EXPECT_EQ(pixel_at(10, 10), 0x000000u);
    level.game().set_edit_mode(1);
    EXPECT_EQ(pixel_at(10, 10), 0xC8C8C8u);
    EXPECT_EQ(pixel_at(1050, 10), 0x000000u) << "the grey covers the screen's size only";
    level.game().set_edit_mode(0);
    // A disabled desktop draws nothing.
    level.set_enabled(false);
    // The filling colour is still there, so not even the black was painted.
    EXPECT_EQ(pixel_at(10, 10), 0x123456u);
}

TEST_F(GameDesktopTest, TheDevelopmentOverlaysDrawTheirTextsInTheDebugFont) {
    test::GridFont font;
    // The font is registered by address and records the texts drawn with it. It is a local object,
    // so its entry has to be erased before the test ends.
    resources.fonts["DebugFont"] = &font;
    GameDesktop& level = start_demo_level();
    level.set_dimensions(math::Dimensions2<int>(1024, 768));
    // One lambda turns the overlays on and off again, so the same keys are set and put back.
    const auto switches = [](bool on) {
        for (const char* key :
             {"debug/@draw_fps", "debug/@draw_stats", "debug/@draw_level_name", "debug/@debug_out"})
            popcap::app_config_values().set(key, on);
        popcap::app_config_values().set("debug/@fps_out_pos", std::string(on ? "5;7" : "0;0"));
        popcap::app_config_values().sync_values();
    };
    switches(true);
    Sexy::MemoryImage image;
    image.Create(1024, 768);
    {
        Sexy::Graphics g(&image);
        level.on_draw(&g);
    }
    // The switches and the font are undone before the comparison, so other tests do not draw the
    // overlays.
    switches(false);
    resources.fonts.erase("DebugFont");
    using Draw = test::GridFont::Draw;
    const std::wstring lives = std::to_wstring(level.game().lifes());
    const std::wstring points = std::to_wstring(level.game().points());
    // The rates end where "Fps: 999" and "fps_min: 999" end (10 pixels a character).
    EXPECT_EQ(font.draws, (std::vector<Draw>{{5, 7, L"Fps:", 255},
                                             {75, 7, L"0", 255},
                                             {5, 19, L"fps_min:", 255},
                                             {115, 19, L"0", 255},
                                             {30, 100, L"Lifes: " + lives, 255},
                                             {30, 120, L"Points: " + points, 255},
                                             {0, 20, L"demo", 255},
                                             {0, 160, L"bad_clicks.error = 0.00", 255}}));
}

TEST_F(GameDesktopTest, TwoDeactivationsPauseOnceAndTheActivationResumesOnce) {
    GameDesktop& level = start_demo_level();
    ASSERT_FALSE(level.is_paused());
    // Deactivations are not counted up: after two of them a single activation is enough to resume,
    // and one more activation changes nothing.
    level.on_deactivated();
    level.on_deactivated();
    EXPECT_TRUE(level.is_paused());
    level.on_activated();
    EXPECT_FALSE(level.is_paused());
    level.on_activated();
    EXPECT_FALSE(level.is_paused());

    // A paused level's time stands still; the play time grows only while it plays.
    const float before = level.game_time();
    level.pause();
    // The frame is run while paused and has to leave the clock exactly where it was, so the values
    // are compared without a tolerance.
    level.calculate();
    EXPECT_EQ(level.game_time(), before);
    level.resume();
    level.calculate();
    EXPECT_GT(level.game_time(), before);
    EXPECT_GT(progress().play_time(), 0.0f);
}

TEST_F(GameDesktopTest, ACompletedLevelPaysItsRowsRecordsItsResultAndSavesTheProfiles) {
    GameDesktop& level = start_demo_level();
    // Two separate counts are kept because the level's completion is told at once, while the
    // finish waits for the effects.
    int finishes = 0, completions = 0;
    level.set_finish_callback([&] { ++finishes; });
    level.set_level_complete_callback([&] { ++completions; });
    // A subscriber still busy with its effect holds the end for as long as it answers false.
    int holds = 2;
    // The answer is written into the data shared by all receivers of the query. The first two
    // queries are refused and the third is left as it came, so the finish is expected in the third
    // frame.
    session().game_packet_sender().connect(
        GamePacketType::query_effects_done, [&](const game::logic::GameAction& p) {
            if (holds > 0) {
                --holds;
                p.data<game::logic::GameActionData_Bool>()->value = false;
            }
        });
    const std::string profiles_file = GetAppDataFolder() + "saves/profiles.dat";
    // A file from an earlier run would make the later check pass without a save. Removing one that
    // does not exist is no error.
    std::filesystem::remove(profiles_file);
    const std::int32_t money = progress().score(game::logic::score_kind_money);

    level.game().mission()->do_complete();
    level.calculate();
    EXPECT_EQ(completions, 1);
    // The table is asserted to have a row before its first one is read.
    ASSERT_FALSE(level.bonus_table().empty());
    EXPECT_EQ(level.bonus_table()[0].title, L"Level complete");
    EXPECT_EQ(level.bonus_table()[0].amount, level.game().level_marking_data().prize);
    // The sum is taken over the table itself, so the money paid has to match the rows shown,
    // however many bonuses the level gives.
    EXPECT_EQ(
        progress().score(game::logic::score_kind_money), money + [&] {
            int sum = 0;
            for (const auto& row : level.bonus_table())
                sum += row.amount;
            return sum;
        }());
    EXPECT_TRUE(std::filesystem::exists(profiles_file)) << "saved with the level's end";
    const auto results =
        session().results_manager().level_top(game::core::level_id_from_indices(0, 0), 10);
    // The one recorded result is this run's, which is why its rank is 1.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(level.result_rank(), 1);
    EXPECT_EQ(finishes, 0) << "held by the subscriber";
    // The second query uses up the last refusal, so the level is still held after this frame.
    level.calculate();
    EXPECT_EQ(finishes, 0);
    level.calculate();
    EXPECT_EQ(finishes, 1);
    // Repeating the query does not announce the completion again.
    EXPECT_EQ(completions, 1);
    // One query per frame was sent: two refused and one accepted. The bonus packets, in contrast,
    // were sent once for the whole end.
    EXPECT_EQ(count(GamePacketType::query_effects_done), 3);
    EXPECT_EQ(count(GamePacketType::bonus_good_clicks), 1);
    EXPECT_EQ(count(GamePacketType::bonus_without_tips), 1);
    // Carried into the campaign's next level.
    EXPECT_TRUE(session().current_player()->has_carry_over());
}

TEST_F(GameDesktopTest, ALevelLeftRunningIsFoundAgainWhereItWasAndAFreshStartTakesARestartPoint) {
    const game::core::LevelId id = game::core::level_id_from_indices(0, 0);
    GameDesktop& level = start_demo_level();
    EXPECT_TRUE(std::filesystem::is_directory(os::resolve_path(session().restart_flag_path(id))))
        << "a fresh start takes its restart point";
    // Twenty frames move the clock away from the start, so a resumed level can be told from a
    // fresh one.
    for (int i = 0; i < 20; ++i)
        level.calculate();
    const float played = level.game_time();
    ASSERT_GT(played, 0.0f);
    // Time and object count are copied now, because the reference to the level is no longer valid
    // once the desktop is reset.
    const std::size_t objects = level.game().objs().size();
    level.autosave_if_running();
    ASSERT_TRUE(session().saved_game_exists(id));

    // The first desktop is destroyed before the second start, so what the new one knows of the old
    // run comes from the saved game.
    desktop.reset();
    GameDesktop& again = start_demo_level();
    EXPECT_FLOAT_EQ(again.game_time(), played);
    EXPECT_EQ(again.game().objs().size(), objects);
    EXPECT_EQ(again.level_action_id(), (game::core::LevelActionID{id, 0}));

    // A saved game that does not read is kept aside and the level begins afresh.
    desktop.reset();
    const std::string saved = os::resolve_path(session().level_save_path(id));
    // The file is cut to 40 bytes rather than deleted: it still exists, so the start tries to read
    // it and fails.
    std::filesystem::resize_file(saved, 40);
    GameDesktop& fresh = start_demo_level();
    // The clock is below the saved time, so nothing of the old run was taken over.
    EXPECT_LT(fresh.game_time(), played);
    // The damaged file is kept under its own name with an added suffix and not lost to the new
    // run's saves.
    EXPECT_TRUE(std::filesystem::exists(saved + ".damaged"));
}

TEST_F(GameDesktopTest, AFailedLevelTellsTheScreenOnceAndPutsThePlayerBackAsTheLevelBegan) {
    GameDesktop& level = start_demo_level();
    int failures = 0;
    level.set_level_failed_callback([&] { ++failures; });
    // The amount is noted before the 50 coins are added, so equality at the end shows that they
    // were taken back.
    const std::int32_t money = progress().score(game::logic::score_kind_money);
    progress().inc_score(50, game::core::score_event_taken_coins);
    // The flag is set by hand, so that the failure has something to clear.
    session().current_player()->set_carry_over(true);
    level.game().mission()->fail();
    level.calculate();
    // The second frame after the failure must not report it again.
    level.calculate();
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(progress().score(game::logic::score_kind_money), money)
        << "the coins of the failed level are gone";
    EXPECT_FALSE(session().current_player()->has_carry_over());
    EXPECT_FALSE(level.is_started());
}

} // namespace

namespace {

using game::gui::GameScreen;

// Holds the level's screen beside the system's stack, which shares it, so tests can reach the
// desktop through the screen. stacked() counts the screens of one kind that lie on the stack.
class GameScreenTest : public GameDesktopTest {
protected:
    // The demo level's screen, pushed and shown.
    GameScreen& show_demo_level() {
        auto info = boost::make_shared<game::gui::LevelLaunchData>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, "demo");
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        // The level's data are loaded before the screen is built from them.
        data->load();
        level_screen = boost::make_shared<GameScreen>(*data);
        system->session_controller()->push_screen(level_screen);
        // The screen is pushed and then one frame of 0.032 s is run, so tests receive a screen
        // that the system has already handled.
        system->calculate(0.032f);
        return *level_screen;
    }
    // The predicate's bool is added as 0 or 1. The pending stack is read, so screens that have
    // been asked for count too.
    int stacked(const std::function<bool(screens::Screen*)>& is) const {
        int n = 0;
        for (screens::Screen* s : system->pending_stack())
            n += is(s);
        return n;
    }
    void TearDown() override {
        // The fixture gives up its share of the screen before the base fixture takes down the
        // system the screen was built on.
        level_screen.reset();
        GameDesktopTest::TearDown();
    }
    boost::shared_ptr<GameScreen> level_screen;
};

TEST_F(GameScreenTest, LosingTheFocusPausesOnceAndOnlyWhileTheLevelIsOnTop) {
    GameScreen& level = show_demo_level();
    // Counting by dynamic type finds a pause screen wherever it lies on the stack, not just at the
    // top.
    const auto pauses = [&] {
        return stacked([](screens::Screen* s) {
            return dynamic_cast<game::gui::GamePauseScreen*>(s) != nullptr;
        });
    };
    system->set_window_inactive(true);
    system->calculate(0.032f);
    EXPECT_EQ(pauses(), 1);
    EXPECT_TRUE(level.desktop().is_paused());
    // Getting the focus back does not remove the pause screen. The next loss therefore finds the
    // level covered, and the count stays at 1.
    system->set_window_inactive(false);
    system->calculate(0.032f);
    system->set_window_inactive(true);
    system->calculate(0.032f);
    EXPECT_EQ(pauses(), 1) << "the pause screen is on top";

    // The menu key twice opens one menu.
    level.open_menu();
    // The step between the two calls lets the first menu reach the stack, so the second request
    // meets an open menu.
    system->calculate(0.032f);
    level.open_menu();
    system->calculate(0.032f);
    EXPECT_EQ(stacked([](screens::Screen* s) {
                  return dynamic_cast<game::gui::GameBreakScreen*>(s) != nullptr;
              }),
              1);
}

TEST_F(GameScreenTest, WithTheSwitchLosingTheFocusNeverPauses) {
    // The switch is set before the level is shown, and put back at the end because the
    // configuration outlives the test.
    popcap::app_config_values().set("debug/@disable_pause_if_lost_focus", true);
    popcap::app_config_values().sync_values();
    GameScreen& level = show_demo_level();
    system->set_window_inactive(true);
    system->calculate(0.032f);
    EXPECT_FALSE(level.desktop().is_paused());
    popcap::app_config_values().set("debug/@disable_pause_if_lost_focus", false);
    popcap::app_config_values().sync_values();
}

// The level's music comes on with its screen; once the level's end has stopped it, the screen
// leaves it stopped (the two would take turns every frame otherwise).
TEST_F(GameScreenTest, TheLevelsMusicStaysStoppedOnceItsEndStoppedIt) {
    GameScreen& screen = show_demo_level();
    // One more frame gives the screen the chance to start the level's playlist.
    system->calculate(0.032f);
    const std::string music = screen.desktop().game().level_marking_data().music_playlist;
    // With an empty playlist the last check could not tell stopped music from the level's own.
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(screen.playlist(), music);
    screen.desktop().game().mission()->do_complete();
    // The music is stopped by hand after the mission is completed; the frame that follows is the
    // one in which the screen could start it again.
    screen.set_playlist("", true);
    system->calculate(0.032f);
    EXPECT_EQ(screen.playlist(), "");
}

TEST_F(GameScreenTest, OnlyLevelDataMakeAGameScreen) {
    // A local kind of screen data that shares the base class but holds no level, which makes it a
    // valid argument of the wrong kind.
    struct DialogData : game::gui::ScreenDataBasic {
        using ScreenDataBasic::ScreenDataBasic;
        std::string describe() const override { return "dialog"; }
    };
    auto other = boost::make_shared<DialogData>(
        system.get(), game::gui::ScreenDataBasic::kind_dialog, "menu/quest_dialog");
    // The factory answers other data with an empty pointer, so the caller can tell that no game
    // screen was made.
    EXPECT_FALSE(GameScreen::create(other));
}

} // namespace
