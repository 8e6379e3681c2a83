// The level lessons on the task list, the hint button, the clock, the score, the candlestick
// and the task boxes, on the demo level with the demo's own skins: each on a lessons manager
// of its own over the level's desktop, asked what it would teach now.
#include "Gui/game/TutorLessonsTasks.h"
#include "Core/CampaignPlayer.h"
#include "Gui/game/TutorLessonsIndicators.h"
#include "Gui/hud/Interface.h"
#include "Gui/hud/TaskElementInterface.h"
#include "Gui/hud/TaskListInterface.h"
#include "Gui/tutor/TutorLessonsManager.h"
#include "Gui/tutor/TutorTooltip.h"
#include "logic/game/Game.h"
#include "logic/game/GameAction.h"
#include "logic/objects/ObjsDataManager.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/GameInventory.h"
#include "logic/scene/ObjQueries.h"
#include "popcap/gui/StaticText.h"
#include "tests/gui/HudFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::TutorLesson;
using game::TutorTooltips;
using game::gui::GameDesktop;
using game::gui::TutorLessonsManager;
using game::logic::GamePacketType;

// The level's desktop as the host of the lessons under test.
class LessonsHost : public game::gui::TutorHost {
public:
    game::gui::TutorLessonList create_tutor_lessons(TutorLessonsManager&) override {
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

    GameDesktop* desktop = nullptr;
    screens::Screen* screen = nullptr;
    game::gui::TutorLessonList lessons;
};

class TutorLessonsTest : public test::HudFixture {
protected:
    void TearDown() override {
        manager.reset();
        HudFixture::TearDown();
    }

    // The demo level of the file with the lessons attached before it starts (they hear its
    // first packets), then played for the frames.
    GameDesktop& start(const std::string& file, const game::gui::TutorLessonList& lessons,
                       int frames = 100,
                       const std::function<void(GameDesktop&)>& before_start = {}) {
        auto info = boost::make_shared<game::gui::GameLevelInfo>(
            game::core::LevelActionID{game::core::level_id_from_indices(0, 0), 0}, file);
        data = boost::make_shared<game::gui::GameScreenData>(system.get(), info);
        data->load();
        screen = boost::make_shared<game::gui::BasicScreen>(system.get(), "");
        system->session_controller()->push_screen(screen);
        system->calculate(0.032f);
        desktop = std::make_unique<GameDesktop>(screen->control(), *data);
        app.mWidth = W;
        app.mHeight = H;
        desktop->set_dimensions(math::Dimensions2<int>(W, H));
        host.desktop = desktop.get();
        host.screen = screen.get();
        host.lessons = lessons;
        manager = std::make_unique<TutorLessonsManager>(system->session_controller().get(), &host);
        if (before_start)
            before_start(*desktop);
        os::srand(77);
        desktop->start_level(*data);
        for (int i = 0; i < frames; ++i)
            desktop->calculate();
        return *desktop;
    }
    game::core::CampaignPlayer& player() { return *session().current_player(); }
    void send(const game::logic::GameAction& packet) {
        session().game_packet_sender().send_packet(packet);
    }
    // What a pointer tooltip at the target would be: where it stands.
    static math::Point2<int> pointer_position(const TutorTooltips& shown,
                                              const math::Point2<int>& target) {
        EXPECT_EQ(shown.size(), 1u);
        if (shown.empty())
            return {};
        const auto reference = game::gui::make_pointer_tooltip(
            shown[0]->text().text(), target, game::gui::TutorRegion(), game::gui::close_self);
        return reference->position();
    }
    // The demo's common skin with a part of its text cut out, read in place of the demo's.
    void use_common_skin_without(const std::string& part) {
        std::ifstream in(*demo / "Data/common_skin.xml", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        const std::size_t at = text.find(part);
        ASSERT_NE(at, std::string::npos) << part;
        text.erase(at, part.size());
        const std::string file = skins / "common_skin.xml";
        std::ofstream(file, std::ios::binary) << text;
        popcap::destroy_common_skin();
        popcap::set_common_skin_file_path(file);
        ASSERT_NE(popcap::create_common_skin(&demo_resources), nullptr);
    }

    LessonsHost host;
    std::unique_ptr<TutorLessonsManager> manager;
    test::TempFolder skins{"tarvo-lesson-skins"};
};

template <class Lesson> boost::shared_ptr<Lesson> shared(const game::gui::TutorLessonPtr& p) {
    return boost::dynamic_pointer_cast<Lesson>(p);
}

// The by-title level: only its own task list lesson shows, and only once the first title has
// faded in wholly, pointing at the middle of the titles with the list's region left undimmed;
// dismissed it comes back "remind_interval" later, and the first take teaches it for good.
TEST_F(TutorLessonsTest, TheTaskListLessonOfThePlayModeShowsOnceTheFirstTitleHasFadedIn) {
    game::gui::TutorLessonList lessons;
    for (int id = 1; id <= 4; ++id)
        lessons.push_back(boost::make_shared<game::TutorLesson_TasksList>(id));
    GameDesktop& level = start("demo", lessons, 0);
    ASSERT_EQ(level.game().play_mode(), 0);
    level.game().set_time(20);
    game::gui::Interface& hud = *level.interface();
    bool seen_fading = false;
    for (int frame = 0; frame < 200 && hud.task_element_alpha(0) < 255; ++frame) {
        seen_fading = seen_fading || hud.task_element_alpha(0) > 0;
        for (const auto& lesson : lessons)
            EXPECT_TRUE(lesson->teach().empty()) << "alpha " << hud.task_element_alpha(0);
        level.calculate();
    }
    EXPECT_TRUE(seen_fading);
    ASSERT_EQ(hud.task_element_alpha(0), 255);
    for (int id = 2; id <= 4; ++id)
        EXPECT_TRUE(lessons[std::size_t(id - 1)]->teach().empty()) << id;

    const TutorTooltips shown = lessons[0]->teach();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text().text(), L"These are the things to find. Look for each of them in "
                                       L"the picture and click on it.");
    EXPECT_EQ(shown[0]->position(),
              pointer_position(shown, hud.task_list_interface()->elements_rect().center()));
    EXPECT_EQ(shown[0]->region().x, 144);
    EXPECT_EQ(shown[0]->region().y, 644);
    EXPECT_TRUE(shown[0]->region().image);

    // Dismissed at t, back after t + 30.
    const float closed_at = level.game().time();
    shown[0]->close();
    level.game().set_time(closed_at + 29.5f);
    EXPECT_TRUE(lessons[0]->teach().empty());
    level.game().set_time(closed_at + 30.5f);
    const TutorTooltips again = lessons[0]->teach();
    ASSERT_EQ(again.size(), 1u);

    const auto candle = game::logic::find_obj_by_name(level.game(), StrDup("candle"));
    ASSERT_TRUE(candle);
    ASSERT_TRUE(level.game().try_take(candle.get()));
    EXPECT_TRUE(again[0]->is_closed());
    EXPECT_FALSE(lessons[0]->is_enabled());
    EXPECT_TRUE(player().lesson_taught(1));
    for (int id = 2; id <= 4; ++id)
        EXPECT_FALSE(player().lesson_taught(id)) << id;
}

// The hint lesson comes "time_to_teach" after the level's objects are made (120 s in the demo),
// and "remind_interval" (180 s) after each take or hint; it points at the hint button with the
// button's picture left undimmed, a hint closes it, and after three showings in the profile it
// is learned at its next poll without showing.
TEST_F(TutorLessonsTest, TheHintLessonWaitsForTheLastTakeOrHintAndStopsAfterThreeShowings) {
    auto tip = boost::make_shared<game::TutorLesson_Tip>();
    GameDesktop& level = start("demo", {tip});
    game::gui::Interface& hud = *level.interface();
    const math::RectI button = hud.tip_button_rect();
    ASSERT_GT(button.right - button.left, 0);
    level.game().set_time(119);
    EXPECT_TRUE(tip->teach().empty());
    level.game().set_time(100);
    const auto candle = game::logic::find_obj_by_name(level.game(), StrDup("candle"));
    ASSERT_TRUE(candle && level.game().try_take(candle.get()));
    level.game().set_time(279);
    EXPECT_TRUE(tip->teach().empty()) << "180 s after the take";
    level.game().set_time(281);
    TutorTooltips shown = tip->teach();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->position(), pointer_position(shown, button.center()));
    EXPECT_EQ(shown[0]->region().x, button.left);
    EXPECT_EQ(shown[0]->region().y, button.top);
    EXPECT_TRUE(shown[0]->region().image);
    EXPECT_EQ(player().lesson_teach_count(21), 1);

    // A hint closes it and moves the next showing on.
    level.game().set_time(300);
    send(game::logic::GameAction(GamePacketType::tip_used));
    EXPECT_TRUE(shown[0]->is_closed());
    level.game().set_time(479);
    EXPECT_TRUE(tip->teach().empty());
    for (const float t : {481.0f, 700.0f}) {
        level.game().set_time(t);
        shown = tip->teach();
        ASSERT_EQ(shown.size(), 1u) << t;
        shown[0]->close();
    }
    EXPECT_EQ(player().lesson_teach_count(21), 3);
    level.game().set_time(2000);
    EXPECT_TRUE(tip->teach().empty());
    EXPECT_TRUE(player().lesson_taught(21));
    EXPECT_EQ(player().lesson_teach_count(21), 3);
}

// The lamp made the level's candlestick (its key the candle, the apple the match): its lesson
// waits while no candle is in hand, then points at the lamp with its picture undimmed; closed,
// it comes back 30 s of play later, until the lamp lights.
TEST_F(TutorLessonsTest, TheCandlestickLessonWaitsForTheCandleAndReturnsUntilTheLampIsLit) {
    auto lesson = boost::make_shared<game::TutorLesson_Obj>(24);
    GameDesktop& level = start("demo", {lesson}, 100, [](GameDesktop& d) {
        const auto catalogue = d.scene_objs_data_manager();
        ASSERT_TRUE(catalogue);
        auto light = boost::make_shared<game::logic::presentation_data::LightSource>();
        light->turn_on_obj_key = "flame";
        catalogue->presentation_data("lamp_part_key")->light_source = light;
        if (const auto apple = catalogue->presentation_data("apple"))
            apple->keys.insert("flame");
    });
    ASSERT_EQ(lesson->obj_name(), "lamp");
    const auto lamp = boost::dynamic_pointer_cast<game::logic::CompoundObj>(
        game::logic::find_obj_by_name(level.game(), StrDup("lamp")));
    ASSERT_TRUE(lamp);
    level.game().set_time(50);
    EXPECT_TRUE(lesson->teach().empty()) << "no candle in hand";
    level.game().inventory().add_item("key");
    TutorTooltips shown = lesson->teach();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->text().text(),
              L"The candlestick needs a candle. Put in the one you have found.");
    EXPECT_TRUE(shown[0]->region().image) << "the lamp's picture";

    shown[0]->close();
    level.game().set_time(79.5f);
    EXPECT_TRUE(lesson->teach().empty());
    level.game().set_time(80.5f);
    shown = lesson->teach();
    ASSERT_EQ(shown.size(), 1u);

    send(game::logic::GameAction(
        GamePacketType::light_source_change,
        boost::make_shared<game::logic::GameActionLightSourceChange>(lamp)));
    EXPECT_TRUE(shown[0]->is_closed());
    EXPECT_TRUE(player().lesson_taught(24));
}

// The clock's lesson without its time in the skin comes after 30 s; the score's, whose time
// has no default, is then off for the run while the other lessons go on. Each points at the
// middle of its indicator and is learned when closed.
TEST_F(TutorLessonsTest, AnIndicatorLessonWithoutItsTimeUsesItsDefaultOrIsOff) {
    use_common_skin_without("    <TutorLesson_Time time_to_teach=\"60\"/>\n"
                            "    <TutorLesson_Score time_to_teach=\"90\"/>\n");
    auto clock = boost::make_shared<game::TutorLesson_Time>();
    auto score = boost::make_shared<game::TutorLesson_Score>();
    GameDesktop& level = start("demo", {clock, score});
    draw(level); // the indicators take their sizes from their texts as drawn
    EXPECT_FALSE(score->is_enabled());
    level.game().set_time(29.5f);
    EXPECT_TRUE(clock->teach().empty());
    level.game().set_time(1000);
    EXPECT_TRUE(score->teach().empty());
    const TutorTooltips shown = clock->teach();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->position(),
              pointer_position(shown, level.interface()->time_rect().center()));
    EXPECT_EQ(shown[0]->region().x, 778);
    EXPECT_EQ(shown[0]->region().y, 648);
    shown[0]->close();
    EXPECT_TRUE(player().lesson_taught(28));
    EXPECT_FALSE(player().lesson_taught(31));
}

TEST_F(TutorLessonsTest, TheScoreLessonPointsAtTheScoreAtItsTime) {
    auto score = boost::make_shared<game::TutorLesson_Score>();
    GameDesktop& level = start("demo", {score});
    draw(level);
    level.game().set_time(89.5f);
    EXPECT_TRUE(score->teach().empty());
    level.game().set_time(90.5f);
    const TutorTooltips shown = score->teach();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->position(),
              pointer_position(shown, level.interface()->score_rect().center()));
    EXPECT_EQ(shown[0]->region().y, 674);
    shown[0]->close();
    EXPECT_TRUE(player().lesson_taught(31));
}

// The hint picture lesson: before its time only while the pointer rests on a task box, then
// pointing at the middle of the task list's rectangle.
TEST_F(TutorLessonsTest, TheHintPictureLessonShowsAtOnceOverATaskBox) {
    auto lesson = boost::make_shared<game::TutorLesson_TaskElementHintImage>();
    GameDesktop& level = start("demo", {lesson});
    game::gui::TaskListInterface& panel = *level.interface()->task_list_interface();
    ASSERT_FALSE(panel.elements().empty());
    system->input().set_cursor_position({500, 300});
    level.calculate();
    EXPECT_TRUE(lesson->teach().empty()) << "before its 45 s, off the list";
    const game::gui::TaskElementInterface& box = *panel.elements().front();
    const math::Dimensions2<int> size = panel.element_box(box);
    system->input().set_cursor_position(math::Point2<int>(int(box.position().x) + size.width / 2,
                                                          int(box.position().y) + size.height / 2));
    level.calculate();
    const TutorTooltips shown = lesson->teach();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->position(), pointer_position(shown, panel.current_layout().rect.center()));
    EXPECT_EQ(shown[0]->region().x, 880);
    shown[0]->close();
    EXPECT_TRUE(player().lesson_taught(41));
}

} // namespace
