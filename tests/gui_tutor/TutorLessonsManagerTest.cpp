// The lessons manager: which lesson teaches and when (creation order, delays since the last
// overlay, readiness, learned lessons), the overlay it pushes with the host's game paused, and
// the frames it waits.
#include "tests/support/TutorFixture.h"

#include <limits>

namespace {

using namespace tarvo;
using tarvo::test::TutorFixture;

class TutorLessonsManagerTest : public TutorFixture {};

TEST_F(TutorLessonsManagerTest, AFreshManagerTeachesADueLessonOnItsFirstFrameOverThePausedHost) {
    auto lesson = add_lesson(3);
    EXPECT_FLOAT_EQ(lesson->delay(), 10.0f) << "the skin's least interval";
    auto& tutor = make_manager();
    EXPECT_EQ(lesson->manager(), &tutor);
    EXPECT_TRUE(lesson->is_enabled());
    // Nothing has been closed yet, so the time since the last lesson is infinite and exceeds the
    // delay of 10 without any waiting.
    EXPECT_EQ(tutor.time_since_last_lesson(), std::numeric_limits<float>::infinity());

    frame();
    EXPECT_TRUE(tutor.is_showing());
    EXPECT_EQ(tutor.time_since_last_lesson(), 0.0f);
    EXPECT_EQ(host.pauses, 1);
    EXPECT_EQ(player().lesson_teach_count(3), 1);
    EXPECT_FALSE(player().lesson_taught(3)) << "showing is not learning";
    ASSERT_EQ(lesson->shown_tooltips().size(), 1u);
    system.calculate(0.016f);
    ASSERT_TRUE(overlay());
    // The overlay holds the very tooltip objects the lesson lists as shown, so closing one through
    // either side is seen by both.
    EXPECT_EQ(overlay()->regions().front(), lesson->shown_tooltips().front());

    // While the overlay is on top nothing else is taught.
    host.time = 100;
    // At host time 100 the delay of 10 is no obstacle, so the count staying at 1 is down to the
    // overlay alone.
    manager->update();
    EXPECT_EQ(player().lesson_teach_count(3), 1);

    // The time must be set before the close, because the wait is measured from the host time at
    // which the overlay closed.
    host.time = 4;
    close_overlay();
    EXPECT_FALSE(tutor.is_showing());
    EXPECT_EQ(host.pauses, 0);
    system.calculate(0.016f);
    EXPECT_EQ(system.top_screen(), host_screen.get());
    EXPECT_FLOAT_EQ(tutor.time_since_last_lesson(), 0.0f) << "closed at host time 4";
}

TEST_F(TutorLessonsManagerTest, AfterAnOverlayClosesALessonWaitsStrictlyLongerThanItsDelay) {
    const struct {
        const char* name;
        float delay;
        float since_close;
        bool taught;
    } cases[] = {
        {"delay 10 at exactly 10 s", 10, 10, false},
        {"delay 10 at 10.5 s", 10, 10.5f, true},
        {"delay 0 with the clock standing", 0, 0, false},
        {"delay 0 a moment later", 0, 0.1f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.lessons.clear();
        host.time = 0;
        auto first = add_lesson(1);
        auto again = add_lesson(2, c.delay);
        // The second lesson stays quiet at first, so the first one opens the overlay whose close
        // at 50 starts the measured wait.
        again->due = false;
        make_manager();
        frame();
        ASSERT_TRUE(manager->is_showing());
        host.time = 50;
        close_overlay();
        // The roles are swapped after the close: now the second lesson alone has something to
        // show, and its delay alone decides. With delay 10, time 60 gives 10 > 10, which is false,
        // while 60.5 passes.
        again->due = true;
        first->due = false;
        host.time = 50 + c.since_close;
        frame();
        EXPECT_EQ(manager->is_showing(), c.taught);
        if (manager->is_showing())
            close_overlay();
        // The next case needs a new manager, whose infinite elapsed time lets the first lesson
        // show at once.
        manager.reset();
    }
}

TEST_F(TutorLessonsManagerTest, OnlyTheEarliestDueLessonShowsAndTheNextComesAfterItsDelay) {
    auto first = add_lesson(7);
    auto second = add_lesson(8);
    auto& tutor = make_manager();
    frame();
    EXPECT_EQ(first->shown_tooltips().size(), 1u);
    EXPECT_TRUE(second->shown_tooltips().empty());
    EXPECT_EQ(second->collected, 0) << "the walk stops at the chosen lesson";
    // Without this the first lesson would win again at 30.5, since it comes earlier in the list
    // and has the same delay.
    first->mark_learned();
    host.time = 20;
    close_overlay();
    frame();
    EXPECT_FALSE(tutor.is_showing()) << "the second's delay runs from the close";
    // The overlay closed at 20, so 10.5 seconds have passed, more than the delay of 10.
    host.time = 30.5f;
    frame();
    EXPECT_EQ(second->shown_tooltips().size(), 1u);
    EXPECT_TRUE(player().lesson_taught(7));
    EXPECT_EQ(player().lesson_teach_count(7), 1);
}

TEST_F(TutorLessonsManagerTest, LessonsWithNothingToShowUnreadyOrLearnedArePassedOver) {
    auto empty = add_lesson(1);
    empty->due = false;
    auto unready = add_lesson(2);
    unready->ready = false;
    auto learned = add_lesson(3);
    auto last = add_lesson(4);
    // Marked before the manager is made, so attaching already finds the lesson learned and leaves
    // it off.
    player().mark_lesson_taught(3);
    make_manager();
    EXPECT_FALSE(learned->is_enabled());
    frame();
    // An empty list is discovered by asking the lesson for its tooltips, hence one collection. The
    // unready and the learned lesson are dropped before that question, hence none.
    EXPECT_EQ(empty->collected, 1) << "an empty list lets the walk go on";
    EXPECT_EQ(unready->collected, 0);
    EXPECT_EQ(learned->collected, 0);
    // Marking a lesson taught does not count as a showing; the two parts of the record change
    // separately.
    EXPECT_EQ(player().lesson_teach_count(3), 0);
    EXPECT_EQ(last->shown_tooltips().size(), 1u);
    EXPECT_EQ(player().lesson_teach_count(4), 1);
}

TEST_F(TutorLessonsManagerTest, NothingIsTaughtWhenDisabledOffTheHostScreenOrWithCommandsQueued) {
    auto lesson = add_lesson(5);
    auto& tutor = make_manager();

    popcap::app_config_values().set("debug/@tutor_disable", true);
    popcap::app_config_values().sync_values();
    frame();
    // The counter staying at 0 shows that the switch stops the manager before it asks the lesson
    // for tooltips, not merely before it pushes the overlay.
    EXPECT_EQ(lesson->collected, 0);
    popcap::app_config_values().set("debug/@tutor_disable", false);
    popcap::app_config_values().sync_values();

    // Without a live host screen the tutor has nowhere to teach.
    host.screen = nullptr;
    frame();
    EXPECT_EQ(lesson->collected, 0);
    host.screen = host_screen.get();

    // A screen just asked for comes first; the tutor waits for the next frame.
    auto other = boost::make_shared<game::gui::BasicScreen>(&system, "");
    controller().push_modal_screen(other);
    // update() is called on its own here, so the push is still queued when the manager looks. The
    // frame() after it carries the push out, and then the covering screen holds the lesson back.
    manager->update();
    EXPECT_EQ(lesson->collected, 0);
    frame();
    EXPECT_EQ(lesson->collected, 0) << "the host screen is covered";
    controller().pop_screen();
    // A queued pop holds the tutor back just as a queued push does. The next frame() first carries
    // out the pop and then teaches, all in one call.
    manager->update();
    EXPECT_EQ(lesson->collected, 0);
    frame();
    EXPECT_TRUE(tutor.is_showing());
    EXPECT_EQ(player().lesson_teach_count(5), 1);
}

TEST_F(TutorLessonsManagerTest, LearnedLessonsAndTheRecordsStayUnchangedUnderTheSwitch) {
    // Switched on before the manager exists, so attaching runs under the switch as well as the
    // frames.
    popcap::app_config_values().set("debug/@tutor_disable", true);
    popcap::app_config_values().sync_values();
    add_lesson(6);
    make_manager();
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_TRUE(player().tutor_lessons().empty());
}

TEST_F(TutorLessonsManagerTest, TheManagerGoingRunsNoCloseActionAndLeavesTheHostAlone) {
    auto lesson = add_lesson(2);
    // The tooltip's close action refers to this local, so it has to stay in scope until the
    // tooltip is gone.
    int closes = 0;
    lesson->make = [&closes] {
        auto tooltip = game::gui::make_tooltip("menu/tutor/tooltip", L"Bye", game::gui::close_self);
        // A lesson learned on close would be learned by leaving the level.
        tooltip->set_on_close([&closes] { ++closes; });
        return game::TutorTooltips{tooltip};
    };
    make_manager();
    frame();
    system.calculate(0.016f);
    ASSERT_TRUE(overlay());
    // A weak pointer, so the test can see when the tooltip dies without keeping it alive itself.
    boost::weak_ptr<game::gui::TutorTooltip> tooltip = lesson->shown_tooltips().front();
    // The overlay already holds one pause and the tooltip now takes a second, which makes two.
    tooltip.lock()->pause_game_while_shown(manager.get());
    EXPECT_EQ(host.pauses, 2);
    // The test and the host let go of the lesson first, so neither of them keeps its tooltips
    // alive past the manager.
    lesson.reset();
    host.lessons.clear();
    manager.reset();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(host.pauses, 2) << "the host is going too";
    // The overlay outlives the manager with the tooltip; when both go the host is untouched.
    ASSERT_FALSE(tooltip.expired());
    // While the manager lives, an open tooltip that is destroyed gives its pause back. Here the
    // manager went first, so the count must stay at 2.
    system.pop_all_screens();
    system.calculate(0.016f);
    system.calculate(0.016f);
    EXPECT_TRUE(tooltip.expired());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(host.pauses, 2);
}

TEST_F(TutorLessonsManagerTest, LessonSetsComeOutInTheirTableOrder) {
    game::gui::TutorLessonSet set;
    auto a = boost::make_shared<test::ShowingLesson>(1);
    auto b = boost::make_shared<test::ShowingLesson>(2);
    auto c = boost::make_shared<test::ShowingLesson>(3);
    // Lessons are sorted by the number given to add(), and equal numbers keep the order of adding:
    // 2 gives b, then the two nines give a and c. The null entry under 1 is dropped instead of
    // leading the list.
    set.add(9, a);
    set.add(2, b);
    set.add(9, c);
    set.add(1, nullptr);
    EXPECT_EQ(set.lessons(), (game::gui::TutorLessonList{b, a, c}));
}

} // namespace
