// The lesson base: the profile's records through attaching, teaching and learning, closing
// what was shown, a lesson without a skin value it needs, and level lessons off a level.
#include "tests/support/TutorFixture.h"

#include "base/log/Log.h"

#include <filesystem>

namespace {

using namespace tarvo;

class TutorLessonTest : public test::TutorFixture {
protected:
    void SetUp() override {
        // The base fixture comes up first, then the log is pointed into the temporary folder, so
        // whatever the test body records can be read back through log_text().
        TutorFixture::SetUp();
        logs.write("run.log.ini", "[!] =* [*] e=* w=* i=*\n");
        testing_reset_log(logs / "run.log.ini", logs / "run.log");
    }
    void TearDown() override {
        // Undone in reverse order of SetUp. The folder is a member, so it outlives this call and
        // is destroyed with the fixture object.
        testing_reset_log("", "");
        TutorFixture::TearDown();
    }
    std::string log_text() const {
        // A log file that was never created reads as empty text, so a missing record fails an
        // expectation instead of the read.
        return std::filesystem::exists(logs / "run.log") ? logs.read("run.log") : "";
    }
    test::TempFolder logs;
};

// A level lesson that would always show.
class LevelLesson : public game::TutorLessonGameBasic {
public:
    LevelLesson() : TutorLessonGameBasic(22) {}
    game::TutorTooltips collect_regions() override {
        return {game::gui::make_tooltip("menu/tutor/tooltip", L"Level", game::gui::close_self)};
    }
};

TEST_F(TutorLessonTest, TeachingCountsEachShowingAndLearningEndsTheLessonForThePlayer) {
    auto lesson = add_lesson(12);
    make_manager();
    EXPECT_EQ(lesson->teach().size(), 1u);
    EXPECT_EQ(lesson->teach().size(), 1u);
    EXPECT_EQ(player().lesson_teach_count(12), 2);
    ASSERT_EQ(lesson->shown_tooltips().size(), 2u);
    // This copy of the shared pointer keeps the tooltip alive after the lesson empties its list,
    // so its closed state can still be asked.
    const auto first = lesson->shown_tooltips().front();

    lesson->due = false;
    EXPECT_TRUE(lesson->teach().empty());
    EXPECT_EQ(player().lesson_teach_count(12), 2) << "nothing shown, nothing counted";

    lesson->close_shown_tooltips();
    EXPECT_TRUE(first->is_closed());
    EXPECT_TRUE(lesson->shown_tooltips().empty());

    lesson->due = true;
    lesson->mark_learned();
    EXPECT_TRUE(player().lesson_taught(12));
    EXPECT_TRUE(lesson->teach().empty());
    // Two showings and the empty attempt make three; the call after mark_learned() returned before
    // asking for tooltips.
    EXPECT_EQ(lesson->collected, 3);
    // A new manager for the same player leaves the learned lesson off.
    host.lessons = {boost::make_shared<test::ShowingLesson>(12)};
    make_manager();
    EXPECT_FALSE(host.lessons.front()->is_enabled());
}

TEST_F(TutorLessonTest, AMissingSkinValueTurnsTheLessonOffWithARecordNamingKeyAndFile) {
    make_tutor_skins("<menu><tutor><TutorLesson_Score/><TutorLesson_Time time_to_teach=\"45\"/>"
                     "</tutor></menu>");
    auto broken = boost::make_shared<test::ShowingLesson>(31);
    auto fine = boost::make_shared<test::ShowingLesson>(28);
    // The odd starting value proves that a failed read leaves the output as it was.
    float value = -1;
    EXPECT_FALSE(
        broken->read_required_float("menu/tutor/TutorLesson_Score", "time_to_teach", value));
    EXPECT_FLOAT_EQ(value, -1.0f);
    EXPECT_TRUE(fine->read_required_float("menu/tutor/TutorLesson_Time", "time_to_teach", value));
    EXPECT_FLOAT_EQ(value, 45.0f);
    // The broken lesson goes first in the list, so it would be chosen ahead of the other if
    // attaching enabled it again.
    host.lessons = {broken, fine};
    auto& tutor = make_manager();
    EXPECT_FALSE(broken->is_enabled()) << "attaching does not bring it back";
    EXPECT_TRUE(fine->is_enabled());
    const std::string log = log_text();
    EXPECT_NE(log.find("menu/tutor/TutorLesson_Score/@time_to_teach"), std::string::npos) << log;
    EXPECT_NE(log.find("common_skin.xml"), std::string::npos) << log;
    // The other lessons go on.
    frame();
    EXPECT_TRUE(tutor.is_showing());
    EXPECT_EQ(broken->collected, 0);
    EXPECT_EQ(fine->shown_tooltips().size(), 1u);
}

TEST_F(TutorLessonTest, ALevelLessonOffALevelIsDisabled) {
    auto lesson = boost::make_shared<LevelLesson>();
    host.lessons = {lesson};
    make_manager();
    EXPECT_FALSE(lesson->is_enabled());
    EXPECT_EQ(lesson->game(), nullptr);
    // collect_regions() would return a tooltip, so the empty result comes from the lesson being
    // off, not from having nothing to show.
    EXPECT_TRUE(lesson->teach().empty());
}

} // namespace

namespace {

TEST_F(TutorLessonTest, ANegativeStoredCountReadsAsNoShowingAndCountsOnFromThere) {
    tarvo::game::core::CampaignPlayer::TutorLessons records(3);
    // Records are indexed by the lesson's number, so three entries are the fewest that reach
    // lesson 2. The stored -5 reads as 0, and one showing then makes 1, not -4.
    records[2].times_taught = -5;
    player().set_tutor_lessons(records);
    auto lesson = add_lesson(2);
    make_manager();
    EXPECT_EQ(player().lesson_teach_count(2), 0);
    lesson->teach();
    EXPECT_EQ(player().lesson_teach_count(2), 1);
}

} // namespace
