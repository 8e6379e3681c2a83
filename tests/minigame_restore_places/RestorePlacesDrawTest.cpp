// The restore-places board as drawn headless after a judged iteration: the background, the
// counts line, an item, and a mark that found its item beside one that missed.
#include "tests/minigame_restore_places/RestorePlacesFixture.h"

namespace tarvo::test {
namespace {

class RestorePlacesDrawTest : public RestorePlacesFixture {};

TEST_F(RestorePlacesDrawTest, TheBoardShowsSuccessAndFailMarksOverTheItems) {
    begin();
    until_input();
    mark(100, 100); // on the first item
    mark(130, 80);  // 20.5 pixels above the second
    ASSERT_EQ(places->state(), restore_places::state_iteration_complete);
    frame();
    draw(400, 300);
    EXPECT_EQ(drawn(5, 290), background_colour);
    EXPECT_EQ(drawn(100, 100), success_colour) << "the found item's mark";
    EXPECT_EQ(drawn(130, 80), fail_colour) << "the missed one's";
    EXPECT_EQ(drawn(130, 101), item_colour) << "the missed item still shows";
    EXPECT_EQ(drawn(100, 200), background_colour);
    int yellow = 0;
    for (int x = 0; x < 400; ++x)
        yellow += drawn(x, 5) == 0xFFFFFF00u;
    EXPECT_GT(yellow, 0) << "the counts line in its colour";
    EXPECT_EQ(places->tries_text(), L"0/2 of 1");
}

} // namespace
} // namespace tarvo::test
