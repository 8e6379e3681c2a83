// The bonus fairy on the real desktop of the demo level, with the demo's fairy pictures: the
// scheduler sends one 10 to 15 game seconds after the hint meter falls short of full, none
// while it is full, paused or switched off in the skin; a press on a fairy catches it and never
// reaches the level, a press 70 pixels away goes on to it.
#include "Gui/game/fairy/FairyScheduler.h"
#include "tests/support/LevelPicturesFixture.h"

#include "Gui/render/RendererList.h"
#include "Gui/scene/effects/FairyRenderer.h"
#include "logic/game/Game.h"
#include "logic/game/GuiGameActions.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::FairyRenderer;
using game::gui::FairyScheduler;

// Some tests run a FairyScheduler of their own and set the game clock by hand, which makes the
// times exact; others let the desktop's frames do the sending or add a fairy directly.
class FairyDesktopTest : public LevelPicturesFixture {
protected:
    // The intervals live in the application's shared configuration and would outlast the test, so
    // 10 and 15 are put back whatever a test has set.
    void TearDown() override {
        set_intervals(10, 15);
        LevelPicturesFixture::TearDown();
    }
    // With min equal to max the random wait becomes a fixed one, which lets a test name the exact
    // time of the next fairy.
    static void set_intervals(float min, float max) {
        popcap::app_config_values().set("fairy/@appear_interval_min", min);
        popcap::app_config_values().set("fairy/@appear_interval_max", max);
        popcap::app_config_values().sync_values();
    }
    // The fixture's skins with more nodes of the common skin's "menu/game".
    void skins_with(const std::string& game_nodes) {
        // This replaces the skins as a whole, so the score, alpha and level-complete settings are
        // repeated around the added nodes. Call it before start_demo_level, so that the level
        // starts with the new nodes.
        make_skins("<ui/>", "<menu><game score_initial=\"100\" visible_pixel_alpha=\"128\">" +
                                game_nodes +
                                "</game><LevelCompleteScreen enable=\"false\"/></menu>");
    }
    // The returned pointers share ownership, so a fairy stays alive while the vector does, even if
    // the level has dropped it.
    std::vector<boost::shared_ptr<FairyRenderer>> fairies(GameDesktop& level) {
        std::vector<boost::shared_ptr<FairyRenderer>> out;
        for (const auto& r : level.renderers().renderers())
            if (auto fairy = boost::dynamic_pointer_cast<FairyRenderer>(r))
                out.push_back(fairy);
        return out;
    }
    // Infinity stands for "nothing scheduled": no game time reaches it, and it compares equal to
    // itself exactly, so a plain EXPECT_EQ works.
    static constexpr float never = std::numeric_limits<float>::infinity();
};

TEST_F(FairyDesktopTest, TheFirstComesTenToFifteenSecondsAfterAHintAndNoneWhileTheMeterIsFull) {
    GameDesktop& level = start_demo_level();
    game::logic::Game& game = level.game();
    // Held weakly so that the test does not keep the fairy alive; the later lock() succeeds
    // because the level's renderer list owns it.
    boost::weak_ptr<FairyRenderer> announced;
    session().game_packet_sender().connect(
        GamePacketType::fairy, [&announced](const game::logic::GameAction& p) {
            if (auto* data = p.data<game::gui::GameActionData_Fairy>())
                announced = data->fairy;
        });
    FairyScheduler scheduler(&level);
    ASSERT_FLOAT_EQ(game.tip_progress(), 1);
    game.set_time(5);
    scheduler.update();
    EXPECT_EQ(scheduler.next_time(), never) << "none is pending while the meter is full";

    game.use_tip();
    ASSERT_LT(game.tip_progress(), 1);
    // The wait is counted from the update that first finds the meter short, not from use_tip at
    // time 5. That gives 100 + 10 = 110 at the earliest and 100 + 15 = 115 at the latest.
    game.set_time(100);
    scheduler.update();
    const float next = scheduler.next_time();
    EXPECT_GE(next, 110);
    EXPECT_LE(next, 115);
    // A hundredth of a second early nothing may be sent; at exactly the scheduled time the fairy
    // must come, so the comparison includes equality.
    game.set_time(next - 0.01f);
    scheduler.update();
    EXPECT_EQ(count(GamePacketType::fairy), 0);
    game.set_time(next);
    scheduler.update();
    EXPECT_EQ(count(GamePacketType::fairy), 1);
    ASSERT_EQ(fairies(level).size(), 1u);
    EXPECT_EQ(announced.lock(), fairies(level).front()) << "packet 31 names the new fairy";
    // The update that sends a fairy leaves nothing pending; the next time is drawn by a later
    // update.
    EXPECT_EQ(scheduler.next_time(), never);

    // A full meter calls off the next one; the fairy already flying stays.
    game.set_time(101);
    // The meter is still short, so this update draws a new time. The clock having been set back to
    // 101 does not matter, as nothing was pending.
    scheduler.update();
    EXPECT_NE(scheduler.next_time(), never);
    // Adding 1 fills the meter whatever it held, as 1 is its full value.
    game.add_tip_progress(1);
    scheduler.update();
    EXPECT_EQ(scheduler.next_time(), never);
    EXPECT_EQ(fairies(level).size(), 1u);
}

TEST_F(FairyDesktopTest, WithTwelveSecondsTheNextComesTwelveSecondsAfterTheFrameThatFollows) {
    set_intervals(12, 12);
    GameDesktop& level = start_demo_level();
    game::logic::Game& game = level.game();
    game.use_tip();
    FairyScheduler scheduler(&level);
    game.set_time(0);
    scheduler.update();
    // Scheduled at time 0 with a fixed wait of 12, so 0 + 12 = 12.
    EXPECT_FLOAT_EQ(scheduler.next_time(), 12);
    game.set_time(12);
    scheduler.update();
    EXPECT_EQ(count(GamePacketType::fairy), 1);
    // The frame after the appearance schedules the next.
    game.set_time(12.5f);
    scheduler.update();
    // Counted from the frame that schedules, 12.5 + 12 = 24.5, and not from the appearance at 12,
    // which would give 24.
    EXPECT_FLOAT_EQ(scheduler.next_time(), 24.5f);
    game.set_time(24.4f);
    scheduler.update();
    EXPECT_EQ(count(GamePacketType::fairy), 1);
    game.set_time(24.5f);
    scheduler.update();
    EXPECT_EQ(count(GamePacketType::fairy), 2) << "whether or not the first is still there";
}

TEST_F(FairyDesktopTest, ThePlayingDesktopSendsThemButNotWhilePausedNorWhenTheSkinSaysNo) {
    // A wait of half a second keeps the number of frames needed after resuming small.
    set_intervals(0.5f, 0.5f);
    struct Case {
        const char* enable;
        bool fairies;
    };
    // A node without the attribute leaves the fairies on, and "no" switches them off just as
    // "false" does.
    const Case cases[] = {{"", true},
                          {"enable=\"true\"", true},
                          {"enable=\"false\"", false},
                          {"enable=\"no\"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.enable);
        skins_with(std::string("<fairies-manager ") + c.enable + "/>");
        // Packets recorded in the previous case would otherwise be counted in this one.
        packets.clear();
        GameDesktop& level = start_demo_level();
        level.game().use_tip();
        // One frame runs between using the hint and pausing, so the scheduler can see the short
        // meter and have a fairy pending when the pause begins.
        level.calculate();
        // Long past its time while paused: the schedule does not run.
        level.pause();
        // The clock is moved by hand, 100 seconds against a wait of 0.5, so a schedule that ran
        // during the pause would be certain to send.
        level.game().set_time(level.game().time() + 100);
        for (int i = 0; i < 5; ++i)
            level.calculate();
        EXPECT_EQ(count(GamePacketType::fairy), 0);
        level.resume();
        for (int i = 0; i < 40; ++i)
            level.calculate();
        // Compared with zero and not one, because at this short interval several fairies may come
        // within the 40 frames.
        EXPECT_EQ(count(GamePacketType::fairy) > 0, c.fairies);
        // The level is dropped before the next case replaces the skins it was started with.
        desktop.reset();
    }
}

TEST_F(FairyDesktopTest, APressOnTheFairyCatchesItAndNeverReachesTheLevelAMissGoesOn) {
    GameDesktop& level = start_demo_level();
    // Seeded before the fairy is made, so that its random path is the same on each run.
    os::srand(3);
    const auto fairy = boost::make_shared<FairyRenderer>(&level);
    level.add_renderer(fairy);
    ASSERT_FALSE(fairy->is_finished()) << "the demo's fairy has its picture";
    for (int i = 0; i < 200; ++i)
        level.update_renderers(0.032f);
    // 200 steps of 0.032 make 6.4 seconds of flight. The position is cut to whole pixels, and the
    // check below makes sure that the fairy is on screen, where it can be pressed.
    const math::Point2<int> at(int(fairy->position().x), int(fairy->position().y));
    ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < 1024 && at.y < 700) << at.x << ", " << at.y;

    packets.clear();
    click_at({at.x + 70, at.y});
    EXPECT_FALSE(fairy->is_caught());
    EXPECT_EQ(count(GamePacketType::scene_click), 1) << "a miss goes on to the level";

    packets.clear();
    // The diagonal offset is the root of 49² + 49² = 4802, about 69.3 pixels, just inside the 70
    // of the miss above.
    click_at({at.x + 49, at.y + 49});
    EXPECT_TRUE(fairy->is_caught());
    EXPECT_EQ(count(GamePacketType::scene_click), 0);
    EXPECT_EQ(count(GamePacketType::bad_click), 0);
}

TEST_F(FairyDesktopTest, TheDemoFairyWithItsGlow) {
    // The demo's own node: its strip of four frames.
    skins_with("<fairy speed_average=\"120\" num_points=\"5\" speed_after_click=\"450\" "
               "animation_num_rows=\"4\" animation_time=\"0.6\"/>");
    GameDesktop& level = start_demo_level();
    os::srand(11);
    // The fairy is not added to the level, so nothing but this test moves it. Four frames in 0.6
    // seconds last 0.15 each; 20 steps of 0.01 make 0.2, which falls in the second frame.
    FairyRenderer fairy(&level);
    // Into its second frame.
    for (int i = 0; i < 20; ++i)
        fairy.update(0.01f);
    ASSERT_EQ(fairy.frame_size().height, 48);
    const int side = 128;
    Sexy::MemoryImage canvas;
    canvas.Create(side, side);
    // An opaque background of one colour gives the half-transparent glow something fixed to blend
    // with.
    std::fill_n(canvas.GetBits(), side * side, 0xFF283C64u);
    {
        Sexy::Graphics g(&canvas);
        // Moves the fairy's position to the canvas middle: at x = 300.7 the shift is 64 - 300 =
        // -236, and the fairy is drawn at 64.7. The fraction survives, so the stored picture
        // depends on the seeded path.
        g.Translate(side / 2 - int(fairy.position().x), side / 2 - int(fairy.position().y));
        fairy.draw(g);
    }
    expect_picture_as_stored(
        std::vector<std::uint32_t>(canvas.GetBits(), canvas.GetBits() + side * side), side, side,
        "draw/fairy/fairy_with_glow.png", "fairy_with_glow.png");
}

} // namespace
} // namespace tarvo::test
