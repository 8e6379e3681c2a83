// The level lessons on the task list, the hint button, the clock, the score, the candlestick
// and the task boxes, on the demo level with the demo's own skins: each on a lessons manager
// of its own over the level's desktop, asked what it would teach now.
#include "Gui/tutor/EmptyScreen.h"
#include "tests/gui/TutorLessonsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using namespace tarvo::test;
using TutorLessonsTest = test::TutorLessonsFixture;

// The by-title level: only its own task list lesson shows, and only once the first title has
// faded in wholly, pointing at the middle of the titles with the list's region left undimmed;
// dismissed it comes back "remind_interval" later, and the first take teaches it for good.
TEST_F(TutorLessonsTest, TheTaskListLessonOfThePlayModeShowsOnceTheFirstTitleHasFadedIn) {
    game::gui::TutorLessonList lessons;
    for (int id = 1; id <= 4; ++id)
        lessons.push_back(boost::make_shared<game::TutorLesson_TasksList>(id));
    GameDesktop& level = start("demo", lessons, 0);
    ASSERT_EQ(level.game().play_mode(), 0);
    level.game().set_time(21);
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
    // The lamp is made so before the candle-lighting names are looked up afresh, so that it,
    // later in the catalogue than the demo's own candlestick, is the one they name; without a
    // match for its key they are looked up again, and find the level's apple.
    game::logic::testing_reset_candle_lighting_names();
    auto light = boost::make_shared<game::logic::presentation_data::LightSource>();
    light->turn_on_obj_key = "flame";
    game::logic::ObjsDataManager(session().objs_data_reader().objs_data())
        .presentation_data("lamp_part_key")
        ->light_source = light;
    GameDesktop& level = start("demo", {lesson}, 100, [](GameDesktop& d) {
        const auto catalogue = d.scene_objs_data_manager();
        ASSERT_TRUE(catalogue);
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

// The task box of the place-objects task in the place level; null when it is not shown.
game::gui::TaskElementInterface* place_box(GameDesktop& level) {
    for (const auto& box : level.interface()->task_list_interface()->elements())
        if (const auto element = box->element())
            if (element->type == game::logic::task_element_place_objects)
                return box.get();
    return nullptr;
}

math::Point2<int> middle_of(GameDesktop& level, const game::gui::TaskElementInterface& box) {
    const math::Dimensions2<int> size = level.interface()->task_list_interface()->element_box(box);
    return {int(box.position().x) + size.width / 2, int(box.position().y) + size.height / 2};
}

// Once the place-objects box has faded in, the overlay points at the box and at the place of
// its first object; the box's OK closes both, and the overlay never comes again in the level.
TEST_F(TutorLessonsTest, ThePlaceObjectsOverlayPointsAtTheBoxAndThePlaceAndClosesWhole) {
    auto lesson = boost::make_shared<game::TutorLesson_TaskElementPlaceObjects>();
    system->input().set_cursor_position({500, 300});
    GameDesktop& level = start("demo_place", {lesson}, 150);
    ASSERT_NE(place_box(level), nullptr);
    // The demo's lesson comes 20 s after the box has faded in.
    level.game().set_time(level.game().time() + 19);
    manager->update();
    system->calculate(0.01f);
    EXPECT_FALSE(manager->is_showing());
    level.game().set_time(level.game().time() + 2);
    manager->update();
    system->calculate(0.01f);
    auto* overlay = dynamic_cast<game::gui::EmptyScreen*>(system->top_screen());
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->regions().size(), 2u);
    const auto box_tooltip = overlay->regions()[0], place_tooltip = overlay->regions()[1];
    EXPECT_EQ(box_tooltip->style(), game::gui::close_all);
    EXPECT_EQ(place_tooltip->style(), game::gui::no_button);
    EXPECT_EQ(place_tooltip->text().text(), L"It goes here.");
    EXPECT_TRUE(place_tooltip->region().image) << "the place's outline";

    box_tooltip->on_ok_clicked();
    EXPECT_TRUE(place_tooltip->is_closed());
    system->calculate(0.01f);
    system->calculate(0.01f);
    EXPECT_FALSE(manager->is_showing());
    EXPECT_TRUE(lesson->main_closed());
    level.game().set_time(level.game().time() + 100);
    EXPECT_TRUE(lesson->teach().empty());
    EXPECT_FALSE(player().lesson_taught(46)) << "learned by putting an object in place";
    send(game::logic::GameAction(GamePacketType::obj_placed));
    EXPECT_TRUE(player().lesson_taught(46));
}

// Resting on the box brings two in-game tooltips (the task's and the place's) and no overlay;
// no second pair while they live; they stay at exactly 20 px from where they came and go
// beyond it, and with them the overlay for the rest of the level.
TEST_F(TutorLessonsTest, ThePlaceObjectsHoverTooltipsGoBeyondTwentyPixelsAndTakeTheOverlay) {
    auto lesson = boost::make_shared<game::TutorLesson_TaskElementPlaceObjects>();
    GameDesktop& level = start("demo_place", {lesson}, 150);
    game::gui::TaskElementInterface* box = place_box(level);
    ASSERT_NE(box, nullptr);
    const math::Point2<int> at = middle_of(level, *box);
    system->input().set_cursor_position(at);
    level.calculate();
    const int before = count(GamePacketType::create_tooltip);
    EXPECT_TRUE(lesson->teach().empty());
    EXPECT_EQ(count(GamePacketType::create_tooltip), before + 2);
    EXPECT_TRUE(lesson->hover_alive());
    EXPECT_TRUE(lesson->teach().empty());
    EXPECT_EQ(count(GamePacketType::create_tooltip), before + 2) << "one pair at a time";

    system->input().set_cursor_position({at.x + 20, at.y});
    level.calculate();
    EXPECT_TRUE(lesson->teach().empty());
    for (int i = 0; i < 100; ++i)
        level.calculate();
    EXPECT_TRUE(lesson->hover_alive()) << "at exactly 20 px they stay";

    system->input().set_cursor_position({at.x + 12, at.y + 17});
    level.calculate();
    EXPECT_TRUE(lesson->teach().empty());
    for (int i = 0; i < 200 && lesson->hover_alive(); ++i)
        level.calculate();
    EXPECT_FALSE(lesson->hover_alive());
    EXPECT_TRUE(lesson->main_closed());
    system->input().set_cursor_position({500, 300});
    level.calculate();
    EXPECT_TRUE(lesson->teach().empty()) << "no overlay once a hover tooltip has ended";
}

} // namespace
