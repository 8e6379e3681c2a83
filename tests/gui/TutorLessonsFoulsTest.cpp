// The lessons on fouls, bonuses and objects over the real desktop of the demo level: the
// bad-click lesson on the level's own tutor, taking the click that would raise the first foul;
// the others each on a tutor of the test's own over the level, with the level's clock set by
// the test.
#include "Gui/game/lessons/TutorLessonsFouls.h"
#include "tests/support/LevelPicturesFixture.h"

#include "Gui/game/screen/GameScreen.h"
#include "Gui/hud/Interface.h"
#include "Gui/scene/effects/FairyRenderer.h"
#include "Gui/scene/lighting/Lighting.h"
#include "Gui/tutor/EmptyScreen.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "logic/game/Game.h"
#include "logic/game/GuiGameActions.h"
#include "logic/level/Place.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/Shape.h"
#include "popcap/gui/StaticText.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

namespace tarvo::test {
namespace {

using game::gui::EmptyScreen;
using game::gui::GameScreen;
using game::logic::GameAction;

constexpr float never = std::numeric_limits<float>::infinity();

// The level's desktop as the host of a tutor of the test's own.
class LevelHost : public game::gui::TutorHost {
public:
    game::gui::TutorLessonList create_tutor_lessons(game::gui::TutorLessonsManager&) override {
        return lessons;
    }
    screens::Screen* tutor_lessons_screen() override { return screen; }
    popcap::Control* tutor_control() override { return desktop; }
    float tutor_host_time() override { return desktop->game_time(); }
    void pause_tutor_game() override { desktop->pause(); }
    void resume_tutor_game() override { desktop->resume(); }
    bool tutor_player_has_control() override { return desktop->player_has_control(); }
    game::logic::Game* tutor_game() override { return &desktop->game(); }
    GameDesktop* tutor_desktop() override { return desktop; }
    game::gui::Lighting* tutor_lighting() override { return &desktop->lighting(); }

    game::gui::TutorLessonList lessons;
    screens::Screen* screen = nullptr;
    GameDesktop* desktop = nullptr;
};

class TutorLessonsFoulsTest : public LevelPicturesFixture {
protected:
    // The demo's own common skin and texts: the HUD, the fairy's picture, the lessons' words.
    void SetUp() override {
        LevelPicturesFixture::SetUp();
        const auto text_of = [](const std::string& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        popcap::destroy_skin();
        popcap::destroy_common_skin();
        // The panel's texts in a font of fixed metrics.
        for (const char* id : {"menu/game/interface/tasks_list/elements_font",
                               "menu/game/interface/tasks_list/title_font",
                               "menu/game/interface/score/font", "menu/game/interface/time/font"})
            resources.fonts[id] = &font;
        make_skins(text_of(*demo / "Data/skin_en.xml"), text_of(*demo / "Data/common_skin.xml"),
                   text_of(*demo / "Data/en.xml"));
        app.mWidth = W;
        app.mHeight = H;
    }
    void TearDown() override {
        manager.reset();
        // The level's screen goes before the session its level saves into.
        if (level_screen) {
            system->pop_all_screens();
            system->calculate(0);
            level_screen.reset();
        }
        LevelPicturesFixture::TearDown();
    }

    // The campaign's first level, its data loaded.
    void load_demo(const std::string& file = "demo") {
        auto info = boost::make_shared<game::gui::LevelLaunchData>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, file);
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
    }
    // The demo level with the lesson on a tutor of the test's, attached before the level
    // starts so that it hears the level's first packets.
    GameDesktop& start_with(const game::gui::TutorLessonPtr& lesson,
                            const std::string& file = "demo") {
        load_demo(file);
        screen = boost::make_shared<game::gui::BasicScreen>(system.get(), "");
        system->session_controller()->push_screen(screen);
        system->calculate(0.032f);
        desktop = std::make_unique<GameDesktop>(screen->control(), *data);
        desktop->set_dimensions(math::Dimensions2<int>(1024, 768));
        host.lessons = {lesson};
        host.screen = screen.get();
        host.desktop = desktop.get();
        manager = std::make_unique<game::gui::TutorLessonsManager>(
            system->session_controller().get(), &host);
        desktop->start_level(*data);
        // The list's lines shown as the panel shows them.
        TaskListPanel().step(desktop->game(),
                             [this](const GameAction& a) { desktop->process_game_action(a); });
        return *desktop;
    }
    // The tutor's frame: the manager looks for a lesson, then the stack applies the overlay's
    // push.
    void tutor_frame() {
        manager->update();
        system->calculate(0.032f);
    }
    EmptyScreen* overlay() { return dynamic_cast<EmptyScreen*>(system->top_screen()); }
    void close_overlay() {
        system->calculate(0.032f);
        ASSERT_TRUE(overlay());
        for (const auto& tooltip : overlay()->regions())
            tooltip->close();
        // The overlay asks for its pop, which the next calculation applies.
        system->calculate(0.032f);
        system->calculate(0.032f);
        ASSERT_FALSE(overlay());
    }
    game::core::CampaignPlayer& player() { return *session().current_player(); }

    GridFont font;
    LevelHost host;
    std::unique_ptr<game::gui::TutorLessonsManager> manager;
    boost::shared_ptr<GameScreen> level_screen;
};

// Click error 2 and foul level 5 (the defaults): two clicks bring the meter to 4; while the
// lesson is unlearned a click at 3 or more is not counted, then the lesson shows at once over
// the paused level, learned, and after it the next click raises the foul.
TEST_F(TutorLessonsFoulsTest, TheBadClickLessonTakesTheFoulsClickAndShowsAtOnceOverThePausedLevel) {
    load_demo();
    level_screen = boost::make_shared<GameScreen>(data);
    level_screen->control()->set_dimensions(math::Dimensions2<int>(1024, 768));
    system->session_controller()->push_screen(level_screen);
    system->calculate(0.032f);
    GameDesktop& level = level_screen->desktop();
    ASSERT_TRUE(level.is_started());
    const auto bad_click = [&] {
        auto click = boost::make_shared<game::logic::GameActionData_BadClick>();
        level.process_game_action(GameAction(GamePacketType::bad_click, click));
        if (click->count_click && level.game().bad_clicks().add(click->reset_on_foul))
            level.process_game_action(GameAction(GamePacketType::foul));
        return click->count_click;
    };
    EXPECT_TRUE(bad_click());
    EXPECT_TRUE(bad_click());
    EXPECT_FLOAT_EQ(level.game().bad_clicks().level(), 4.0f);
    EXPECT_FALSE(bad_click()) << "the click that would raise the first foul";
    EXPECT_EQ(count(GamePacketType::foul), 0);
    EXPECT_FALSE(player().lesson_taught(game::TutorLesson_BadClicks::lesson_id));

    system->calculate(0.032f);
    system->calculate(0.032f);
    ASSERT_TRUE(overlay()) << "no delay: shown on the next frame";
    ASSERT_EQ(overlay()->regions().size(), 1u);
    EXPECT_EQ(overlay()->regions()[0]->text().text().rfind(L"Careful!", 0), 0u);
    EXPECT_TRUE(level.game().is_paused());
    EXPECT_TRUE(player().lesson_taught(game::TutorLesson_BadClicks::lesson_id));
    EXPECT_EQ(player().lesson_teach_count(game::TutorLesson_BadClicks::lesson_id), 1);

    overlay()->regions()[0]->close();
    system->calculate(0.032f);
    system->calculate(0.032f);
    EXPECT_FALSE(overlay());
    EXPECT_FALSE(level.game().is_paused());
    EXPECT_TRUE(bad_click());
    EXPECT_EQ(count(GamePacketType::foul), 1) << "the third counted click";
}

TEST_F(TutorLessonsFoulsTest, WithTheTutorOffEveryBadClickCounts) {
    popcap::app_config_values().set("debug/@tutor_disable", true);
    popcap::app_config_values().sync_values();
    GameDesktop& level = start_demo_level();
    level.game().bad_clicks().add(false);
    level.game().bad_clicks().add(false);
    auto click = boost::make_shared<game::logic::GameActionData_BadClick>();
    level.process_game_action(GameAction(GamePacketType::bad_click, click));
    EXPECT_TRUE(click->count_click);
    popcap::app_config_values().set("debug/@tutor_disable", false);
    popcap::app_config_values().sync_values();
}

// The demo's task objects all lie outside its chest: the lesson never comes due.
TEST_F(TutorLessonsFoulsTest, ALevelWithoutTaskObjectsInDynamicObjectsNeverTeachesThem) {
    auto lesson = boost::make_shared<game::TutorLesson_DynObj>();
    GameDesktop& level = start_with(lesson);
    ASSERT_TRUE(level.game().dyn_obj(0u));
    EXPECT_GT(game::count_task_elements(level.game()), 0);
    EXPECT_EQ(game::count_task_elements_in_dyn_objs(level.game(), nullptr, false), 0);
    EXPECT_EQ(lesson->due_time(), never);
    level.game().set_time(1000);
    tutor_frame();
    EXPECT_FALSE(overlay());
}

// The chest opened into a separate window that holds none of the listed objects: due 30 s
// after it opened, or at once when that has passed, again 30 s after each close; closing the
// window teaches it for good.
TEST_F(TutorLessonsFoulsTest, TheSeparateWindowLessonIsDueAfterTheWindowOpenedAndLearnedOnClosing) {
    auto lesson = boost::make_shared<game::TutorLesson_DynObjInSeparateWindowClose>();
    GameDesktop& level = start_with(lesson);
    const boost::shared_ptr<game::logic::DynamicObj> chest = level.game().dyn_obj(0u);
    ASSERT_TRUE(chest);
    // Unlocked, and drawn once: an object the tooltip can point at.
    for (int i = 0; i < 4 && !chest->is_enable(); ++i)
        chest->enable(true);
    ASSERT_TRUE(chest->is_enable());
    level.calculate();
    TaskListPanel().step(level.game(), [&](const GameAction& a) { level.process_game_action(a); });
    EXPECT_EQ(lesson->due_time(), never) << "no window open";
    game::logic::DynObjState closed, window;
    window.separate_window = true;
    const auto change = [&](const game::logic::DynObjState& from,
                            const game::logic::DynObjState& to) {
        session().game_packet_sender().send_packet(GameAction(
            GamePacketType::dyn_obj_change_state,
            boost::make_shared<game::logic::GameActionData_DynObjChangeState>(chest, from, to)));
    };
    level.game().set_time(100);
    change(closed, window);
    EXPECT_FLOAT_EQ(lesson->due_time(), 130);
    // The list changing later does not put it off.
    level.game().set_time(140);
    session().game_packet_sender().send_packet(GameAction(GamePacketType::task_list_changed));
    EXPECT_FLOAT_EQ(lesson->due_time(), 140) << "at once once the time has passed";

    // Shown then, pointing at the chest; each close puts the reminder off by 30 s of play.
    tutor_frame();
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->regions()[0]->text().text(),
              L"Nothing you need is in here. Click outside the window to close it.");
    close_overlay();
    EXPECT_FLOAT_EQ(lesson->due_time(), 170);
    level.game().set_time(169.9f);
    tutor_frame();
    EXPECT_FALSE(overlay());
    level.game().set_time(170);
    tutor_frame();
    ASSERT_TRUE(overlay());
    const game::TutorTooltipPtr reminder = overlay()->regions()[0];

    // Closing the window teaches it for good, and what it shows closes with it.
    change(window, closed);
    EXPECT_TRUE(player().lesson_taught(game::TutorLesson_DynObjInSeparateWindowClose::lesson_id));
    EXPECT_TRUE(reminder->is_closed());
    system->calculate(0.032f);
    system->calculate(0.032f);
    EXPECT_FALSE(overlay());
    level.game().set_time(1000);
    tutor_frame();
    EXPECT_FALSE(overlay());
}

// The HUD's ghosts are taught only after 90 s of game time, and learned once the tooltip closes.
TEST_F(TutorLessonsFoulsTest, TheGhostsLessonWaitsForNinetySecondsAndIsLearnedOnClosing) {
    session().fouls_settings().type = game::core::fouls_type_ghosts;
    auto lesson = boost::make_shared<game::TutorLesson_Ghosts>();
    GameDesktop& level = start_with(lesson);
    ASSERT_TRUE(level.interface());
    const math::RectI rect = level.interface()->fouls_rect();
    ASSERT_GT(rect.right - rect.left, 0) << "the ghosts indicator is shown";
    level.game().set_time(89.9f);
    tutor_frame();
    EXPECT_FALSE(overlay());
    level.game().set_time(90);
    tutor_frame();
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->regions()[0]->text().text(),
              L"These are your ghosts: each foul lets one of them out.");
    EXPECT_FALSE(player().lesson_taught(game::TutorLesson_Ghosts::lesson_id));
    close_overlay();
    EXPECT_TRUE(player().lesson_taught(game::TutorLesson_Ghosts::lesson_id));
}

// A fairy comes in from off the screen: not taught until its picture lies wholly on it.
TEST_F(TutorLessonsFoulsTest, AFairyPartlyOffTheScreenIsNotTaught) {
    auto lesson = boost::make_shared<game::TutorLesson_Fairy>();
    GameDesktop& level = start_with(lesson);
    auto fairy = boost::make_shared<game::gui::FairyRenderer>(&level);
    ASSERT_GT(fairy->frame_size().width, 0) << "the demo's fairy picture";
    level.add_renderer(fairy);
    session().game_packet_sender().send_packet(
        GameAction(GamePacketType::fairy, boost::make_shared<game::gui::GameActionData_Fairy>(
                                              boost::weak_ptr<game::gui::FairyRenderer>(fairy))));
    const auto on_screen = [&] {
        const math::Point2<float> p = fairy->position();
        const math::Dimensions2<int> d = fairy->frame_size();
        const int x = int(p.x) - d.width / 2, y = int(p.y) - d.height / 2;
        return x >= 0 && x + d.width < 1024 && y >= 0 && y + d.height < 768;
    };
    ASSERT_FALSE(on_screen()) << "it starts outside";
    tutor_frame();
    EXPECT_FALSE(overlay());
    int frames = 0;
    while (!on_screen() && frames++ < 2000) {
        fairy->update(0.01f);
        if (!on_screen()) {
            manager->update();
            ASSERT_FALSE(manager->is_showing());
        }
    }
    ASSERT_TRUE(on_screen());
    tutor_frame();
    ASSERT_TRUE(overlay());
    EXPECT_TRUE(player().lesson_taught(game::TutorLesson_Fairy::lesson_id));
}

// The foul ghost is taught once, at once, when the HUD reports the first ghost.
TEST_F(TutorLessonsFoulsTest, TheGhostLessonShowsOnceWhenTheFirstGhostIsSeen) {
    auto lesson = boost::make_shared<game::TutorLesson_Ghost>();
    start_with(lesson);
    tutor_frame();
    EXPECT_FALSE(overlay());
    session().game_packet_sender().send_packet(GameAction(GamePacketType::ghost_event));
    tutor_frame();
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->regions()[0]->text().text().rfind(L"A foul has set a ghost free.", 0), 0u);
    EXPECT_TRUE(player().lesson_taught(game::TutorLesson_Ghost::lesson_id));
    close_overlay();
    session().game_packet_sender().send_packet(GameAction(GamePacketType::ghost_event));
    tutor_frame();
    EXPECT_FALSE(overlay());
}

// Light sources are taught only in a dark level, 30 s after its start.
TEST_F(TutorLessonsFoulsTest, TheLightSourceLessonComesOnlyInADarkLevel) {
    for (const char* file : {"demo", "demo_dark"}) {
        SCOPED_TRACE(file);
        manager.reset();
        desktop.reset();
        auto lesson = boost::make_shared<game::TutorLesson_LightingObj>();
        GameDesktop& level = start_with(lesson, file);
        level.calculate();
        level.game().set_time(level.game().time() + 29.9f);
        tutor_frame();
        EXPECT_FALSE(overlay());
        level.game().set_time(level.game().time() + 0.2f);
        tutor_frame();
        EXPECT_EQ(bool(overlay()), std::string(file) == "demo_dark");
        if (overlay())
            close_overlay();
        system->pop_all_screens();
        system->calculate(0);
    }
}

// The compound-object lesson gathers its objects and never shows anything.
TEST_F(TutorLessonsFoulsTest, TheCompoundLessonShowsNothing) {
    auto lesson = boost::make_shared<game::TutorLesson_CompoundObj>();
    GameDesktop& level = start_with(lesson);
    level.game().set_time(1000);
    tutor_frame();
    EXPECT_FALSE(overlay());
    EXPECT_EQ(player().lesson_teach_count(game::TutorLesson_CompoundObj::lesson_id), 0);
}

} // namespace
} // namespace tarvo::test
