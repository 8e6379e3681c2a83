// The trophy room's lesson: shown on the first visit while the room is the campaign's hub,
// never again once closed.
#include "tests/gui_minigame/MiniGameTutorFixture.h"

#include "Gui/frontend/TrophyScreen.h"

namespace {

using namespace tarvo;
using game::gui::TrophyScreen;

class TrophyRoomLessonTest : public test::MiniGameTutorFixture {
protected:
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        room.reset();
        test::MiniGameTutorFixture::TearDown();
    }
    void visit(TrophyScreen::Mode mode) {
        room = boost::make_shared<TrophyScreen>(&system, mode);
        controller().push_screen(room);
        frame(0);
        frame();
    }
    boost::shared_ptr<TrophyScreen> room;
};

TEST_F(TrophyRoomLessonTest, TheRoomsLessonShowsOnTheFirstVisitAndNeverAfterItWasClosed) {
    visit(TrophyScreen::mode_view);
    EXPECT_FALSE(overlay()) << "only the campaign's room teaches";
    controller().pop_screen();
    frame(0);

    visit(TrophyScreen::mode_campaign);
    EXPECT_EQ(shown(), L"Spend your coins here");
    close_overlay();
    EXPECT_TRUE(player().lesson_taught(32));
    controller().pop_screen();
    frame(0);

    visit(TrophyScreen::mode_campaign);
    frame();
    EXPECT_FALSE(overlay());
    EXPECT_EQ(player().lesson_teach_count(32), 1);
}

TEST_F(TrophyRoomLessonTest, ARoomThatIsNoLiveScreenTeachesNothing) {
    // Made, never pushed: its frames run, its lesson waits.
    TrophyScreen room_aside(&system, TrophyScreen::mode_campaign);
    room_aside.on_calculate(0.5f);
    frame();
    EXPECT_FALSE(overlay());
    EXPECT_EQ(player().lesson_teach_count(32), 0);
}

} // namespace
