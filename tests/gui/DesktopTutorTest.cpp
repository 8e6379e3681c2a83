// The level as the tutor's host: its game screen is where lessons are taught while it is on
// the stack, its clock is the level's, which stands while the tutor pauses the level.
#include "Gui/game/desktop/DesktopTutor.h"
#include "Gui/game/screen/GameScreen.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "tests/support/DesktopFixture.h"

namespace {

using namespace tarvo;

class DesktopTutorTest : public test::DesktopFixture {};

TEST_F(DesktopTutorTest, TheLevelHostsTheTutorOnItsGameScreenAndItsOwnClock) {
    auto info = boost::make_shared<game::gui::LevelLaunchData>(
        game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, "demo");
    data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
    data->load();
    auto level_screen = boost::make_shared<game::gui::GameScreen>(data);
    level_screen->control()->set_dimensions(math::Dimensions2<int>(1024, 768));
    system->session_controller()->push_screen(level_screen);
    system->calculate(0.032f);
    game::gui::GameDesktop& level = level_screen->desktop();
    game::gui::DesktopTutor tutor(level);
    game::gui::TutorLessonsManager& manager = tutor.manager();
    EXPECT_EQ(manager.lessons_screen(), level_screen.get());
    EXPECT_EQ(manager.desktop(), &level);
    EXPECT_EQ(manager.control(), &level);
    EXPECT_EQ(manager.game(), &level.game());
    EXPECT_EQ(manager.lighting(), &level.lighting());
    EXPECT_EQ(manager.campaign_player(), session().current_player());

    for (int i = 0; i < 3; ++i)
        system->calculate(0.032f);
    const float before = manager.host_time();
    EXPECT_GT(before, 0.0f);
    manager.pause_game();
    for (int i = 0; i < 3; ++i)
        system->calculate(0.032f);
    EXPECT_TRUE(level.is_paused());
    EXPECT_FLOAT_EQ(manager.host_time(), before) << "no delay runs down while paused";
    manager.resume_game();
    system->calculate(0.032f);
    EXPECT_GT(manager.host_time(), before);

    // Once its screen has left the stack the level is nowhere to teach.
    system->session_controller()->pop_screen();
    system->calculate(0.032f);
    system->calculate(0.032f);
    EXPECT_EQ(manager.lessons_screen(), nullptr);
}

} // namespace
