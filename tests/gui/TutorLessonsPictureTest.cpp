// The demo level under the task list lesson's overlay, drawn by the software pipeline and held
// against tests/data/draw/level/demo_tasks_list_lesson.png (TARVO_WRITE_DRAW_FIXTURE=1 rewrites
// it).
#include "Gui/tutor/EmptyScreen.h"
#include "tests/gui/TutorLessonsFixture.h"
#include "tests/support/StoredPicture.h"

#include <gtest/gtest.h>

namespace {

using namespace tarvo;
using namespace tarvo::test;
using TutorLessonsPicture = test::TutorLessonsFixture;

// The demo level with its titles shown, twenty seconds in: the manager teaches the by-title task
// list over a veil with the list left undimmed and the lesson's pointer tooltip at the titles,
// the level paused below it.
TEST_F(TutorLessonsPicture, TheTaskListLessonVeilsTheDemoLevelButItsList) {
    auto lesson = boost::make_shared<game::TutorLesson_TasksList>(1);
    GameDesktop& level = start("demo", {lesson});
    level.game().move_planes(-float(W));
    level.update_renderers(0);
    level.game().set_time(20.5f);
    manager->update();
    system->calculate(0.01f);
    auto* overlay = dynamic_cast<game::gui::EmptyScreen*>(system->top_screen());
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(overlay->regions().size(), 1u);
    EXPECT_TRUE(level.is_paused());
    std::vector<std::uint32_t> picture = draw(level);
    Sexy::MemoryImage image;
    image.SetBits(picture.data(), W, H);
    {
        Sexy::Graphics g(&image);
        overlay->control()->draw_at(&g, 0, 0);
    }
    picture.assign(image.GetBits(), image.GetBits() + W * H);
    test::expect_picture_as_stored(picture, W, H, "draw/level/demo_tasks_list_lesson.png",
                                   "level_demo_tasks_list_lesson.png");
}

} // namespace
