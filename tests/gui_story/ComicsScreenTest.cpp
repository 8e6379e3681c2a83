// The comics screen over a headless screen stack: the fragments its pictures give, the fade-in
// and the flight step by step, the next button in each state (the end reported once), the
// captions typed anew, the screens that end as they start, and the page drawn in its states.
#include "Gui/story/ComicsScreen.h"

#include "base/config/ConfigValues.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "tests/gui_story/StoryScreenFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::ComicsScreen;

// The caption box, its font and the next button.
const char* const skin_xml =
    "<menu><comics dimensions=\"1024;768\"><next position=\"900;700\" dimensions=\"60;30\"/>"
    "<text position=\"100;600\" dimensions=\"800;60\" color=\"255;255;0\"><font id=\"box\"/>"
    "</text></comics></menu>";

// The shown fragment's top, the typing speed, and four frames (the fourth has no picture).
const char* const common_xml =
    "<menu><comics position_y=\"100\"><text char_appear_speed=\"0.05\"/></comics></menu>"
    "<story><page><fragment0 position=\"0;0\" dimensions=\"200;160\"/>"
    "<fragment1 position=\"300;0\" dimensions=\"100;80\"/>"
    "<fragment2 position=\"0;400\" dimensions=\"50;40\"/>"
    "<fragment3 position=\"500;500\" dimensions=\"10;10\"/></page></story>";

// Two captions for the first fragment, one for the second, none for the third.
const char* const texts_xml =
    "<story><page text0=\"Once\" text0_0=\"Upon a time\" text1=\"Then\"/></story>";

constexpr std::uint32_t red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu;

// The pictures are registered under the folder path plus "image" and a number. There is none for
// number 3 although the skin places a fourth frame, which lets the tests tell the pictures' part
// from the skin's.
class ComicsScreenTest : public test::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        picture("data/comics/page/image0", 100, 80, red);
        picture("data/comics/page/image1", 100, 80, green);
        picture("data/comics/page/image2", 100, 80, blue);
        make_skins(skin_xml, common_xml, texts_xml, skin_xml);
        resources.fonts["box"] = &font;
    }
    // The callback counts the ends in the fixture. The step of no length applies the push, so a
    // screen that ends as it starts has already called back when this returns.
    boost::shared_ptr<ComicsScreen> open(const std::string& folder = "data/comics/page") {
        auto screen = ComicsScreen::create(&system, folder, "story/page", [this] { ++finished; });
        system.session_controller()->push_screen(screen);
        system.calculate(0);
        return screen;
    }
    // Next through the captions of the current fragment until it flies.
    void start_flight(ComicsScreen& screen) {
        // The release after each press lets the next press count as a new one. Fragment 0 takes
        // two rounds: the first press brings up "Upon a time", the second starts the flight and so
        // ends the loop.
        while (screen.state() == ComicsScreen::showing)
            screen.next().set_selected(true), screen.next().set_selected(false);
    }

    // A count rather than a flag, so that an end reported twice is noticed.
    int finished = 0;
};

TEST_F(ComicsScreenTest, ThePicturesThatLoadGiveTheFragmentsWithTheirFramesAndCaptions) {
    const auto screen = open();
    const std::vector<ComicsScreen::Fragment>& fragments = screen->fragments();
    // The pictures decide the number of fragments: three load, so the fourth frame in the skin is
    // left unused.
    ASSERT_EQ(fragments.size(), 3u) << "image3 is missing, whatever the skin places";
    EXPECT_EQ(fragments[0].picture->GetWidth(), 100);
    EXPECT_EQ(fragments[1].left, 300);
    // The right and bottom edges are one past the frame: 300 + 100 = 400 here, and 400 + 40 = 440
    // for the third fragment.
    EXPECT_EQ(fragments[1].right, 400);
    EXPECT_EQ(fragments[2].top, 400);
    EXPECT_EQ(fragments[2].bottom, 440);
    // The first caption comes from text0 and the further one from text0_0, in that order.
    EXPECT_EQ(fragments[0].captions, (std::vector<std::wstring>{L"Once", L"Upon a time"}));
    EXPECT_EQ(fragments[1].captions, std::vector<std::wstring>{L"Then"});
    EXPECT_TRUE(fragments[2].captions.empty());
    EXPECT_EQ(screen->state(), ComicsScreen::showing);
    EXPECT_EQ(screen->caption_text().text(), L"Once");
    EXPECT_EQ(screen->caption_text().spot().size().width, 800);
    EXPECT_EQ(finished, 0);

    // The answer comes from the skin alone: a folder that does not exist still gives true because
    // the skin places fragments, and a folder with pictures gives false when the skin path has
    // none.
    EXPECT_TRUE(ComicsScreen::has_fragments("no/such/folder", "story/page"));
    EXPECT_FALSE(ComicsScreen::has_fragments("data/comics/page", "story/none"));
}

TEST_F(ComicsScreenTest, TheFadeInTakes128StepsWhateverTheStepTime) {
    // The fade counts steps and not seconds, so a very short, a usual and a very long step must
    // give the same row of values.
    for (const float dt : {0.001f, 0.032f, 0.5f}) {
        SCOPED_TRACE(dt);
        // Built by hand instead of through open(), whose own step would run before the first value
        // is noted. The empty callback will do, as the screen does not end here.
        const auto screen = ComicsScreen::create(&system, "data/comics/page", "story/page",
                                                 ComicsScreen::Callback());
        std::vector<int> alphas{screen->alpha()};
        system.session_controller()->push_screen(screen);
        // The push applies in the first step, which is the first of the fade too.
        while (alphas.back() < 255 && alphas.size() < 300) {
            step(dt);
            alphas.push_back(screen->alpha());
        }
        // The starting 0 and one value after each of 128 steps. The first 128 values are 0, 2, 4
        // up to 254; the last one has reached 255, which stops the loop. The bound of 300 keeps a
        // stuck fade from looping forever.
        ASSERT_EQ(alphas.size(), 129u);
        for (int i = 0; i < 128; ++i)
            ASSERT_EQ(alphas[std::size_t(i)], 2 * i);
        EXPECT_EQ(screen->state(), ComicsScreen::showing) << "no flight without a click";
        close_all();
    }
}

TEST_F(ComicsScreenTest, AtTheDefaultStepTheFlightLandsOnStep24AndTheNextFragmentFadesIn) {
    const auto screen = open();
    start_flight(*screen);
    ASSERT_EQ(screen->state(), ComicsScreen::flying);
    int steps = 0;
    // The landing shows as a change of the fragment index, since the state goes back to showing
    // for the next fragment. The bound of 100 ends the loop if the flight never lands.
    while (screen->fragment() == 0 && steps < 100) {
        step(0.032f);
        ++steps;
        if (screen->fragment() == 0) {
            EXPECT_FALSE(screen->caption_text().is_visible());
        }
    }
    // 24 steps of 0.032 s make a flight of about 0.77 s.
    EXPECT_EQ(steps, 24);
    EXPECT_EQ(screen->state(), ComicsScreen::showing);
    EXPECT_EQ(screen->alpha(), 0);
    EXPECT_EQ(screen->caption_text().text(), L"Then");
}

TEST_F(ComicsScreenTest, NextCutsAFlightShortThenTheLastFlightEndsInTheFinishedPage) {
    const auto screen = open();
    // Two steps are needed for a character to show: at 0.05 s a character, one step of 0.032 s is
    // too short, and two make 0.064 s.
    step(0.032f);
    step(0.032f);
    EXPECT_GT(screen->caption_text().shown_chars(), 0);
    screen->next().set_selected(true);
    EXPECT_EQ(screen->caption_text().text(), L"Upon a time");
    EXPECT_EQ(screen->caption_text().shown_chars(), 0) << "typed again from the first character";
    screen->next().set_selected(false);
    start_flight(*screen);
    step(0.032f);
    // In flight the button does not start anything new: it puts the fragment into its frame and
    // goes on to the next one, whose fade starts from 0.
    screen->next().set_selected(true);
    screen->next().set_selected(false);
    EXPECT_EQ(screen->fragment(), 1) << "in its frame at once";
    EXPECT_EQ(screen->state(), ComicsScreen::showing);
    EXPECT_EQ(screen->alpha(), 0);
    step(0.032f);
    EXPECT_EQ(screen->alpha(), 2);

    // The third fragment has no caption: the second's text stays.
    start_flight(*screen);
    screen->next().set_selected(true);
    screen->next().set_selected(false);
    ASSERT_EQ(screen->fragment(), 2);
    // A fragment without captions does not clear the text, so what the second fragment said stays
    // in the box.
    EXPECT_EQ(screen->caption_text().text(), L"Then");
    start_flight(*screen);
    // More than the 24 steps of a flight, so the last fragment has landed by itself.
    for (int i = 0; i < 30; ++i)
        step(0.032f);
    EXPECT_EQ(screen->state(), ComicsScreen::finished);
    EXPECT_FALSE(screen->caption_text().is_visible());
    EXPECT_EQ(finished, 0) << "one more click is needed";
    EXPECT_TRUE(on_stack(screen.get()));
    screen->next().set_selected(true);
    screen->next().set_selected(false);
    // Pressed again with no step in between, while the first press has already asked for the end.
    // The callback must not run a second time.
    screen->next().set_selected(true);
    EXPECT_EQ(finished, 1) << "two clicks in one step report once";
    EXPECT_FALSE(on_stack(screen.get()));
}

TEST_F(ComicsScreenTest, NoPicturesOrTheSkipSwitchEndTheScreenAsItStarts) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip);
        finished = 0;
        // Set before the screen is made, and written in both rounds, so the round without pictures
        // is not ended by a switch left on.
        set_switch("debug/@skip_comics", skip);
        const auto screen = open(skip ? "data/comics/page" : "data/comics/none");
        EXPECT_EQ(screen->state(), ComicsScreen::finished);
        EXPECT_EQ(finished, 1);
        EXPECT_FALSE(on_stack(screen.get()));
        step(0.032f);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(ComicsScreenTest, ThePageDrawsThePlacedFragmentsUnderTheVeilAndWithoutItWhenFinished) {
    // Compares the four channels one by one and lets each differ by 1, because half of 255 may be
    // rounded to 0x7F or 0x80 when colours are blended.
    const auto near = [](std::uint32_t argb, std::uint32_t expected) {
        for (int s = 0; s < 32; s += 8)
            if (std::abs(int((argb >> s) & 0xFF) - int((expected >> s) & 0xFF)) > 1)
                return false;
        return true;
    };
    const auto screen = open();
    start_flight(*screen);
    screen->next().set_selected(true);
    screen->next().set_selected(false);
    // 64 steps of 2 bring alpha to 128, about half. The flight before was cut short, so the fade
    // started from 0 and the count is exact.
    for (int i = 0; i < 64; ++i)
        step(0.032f);
    ASSERT_EQ(screen->fragment(), 1);
    ASSERT_EQ(screen->alpha(), 128);
    {
        SCOPED_TRACE("state 0");
        const auto picture = draw(*screen);
        // Fragment 0 stretched into its 200 by 160 frame, at half brightness.
        EXPECT_TRUE(near(picture.at(0, 0), 0xFF7F0000u)) << std::hex << picture.at(0, 0);
        EXPECT_TRUE(near(picture.at(199, 159), 0xFF7F0000u));
        EXPECT_EQ(picture.at(200, 159), 0xFF000000u);
        // Fragment 1 centred at y 100, half faded in over the veil.
        EXPECT_TRUE(near(picture.at(462, 100), 0xFF008000u)) << std::hex << picture.at(462, 100);
        EXPECT_TRUE(near(picture.at(561, 179), 0xFF008000u));
        EXPECT_EQ(picture.at(562, 100), 0xFF000000u);
        EXPECT_EQ(picture.at(461, 100), 0xFF000000u);
        EXPECT_GT(picture.count(0xFFFFFF00u, {100, 600, 800, 60}), 0) << "the caption";
    }
    start_flight(*screen);
    // Ten of the flight's 24 steps, so the fragment is caught on its way.
    for (int i = 0; i < 10; ++i)
        step(0.032f);
    ASSERT_EQ(screen->state(), ComicsScreen::flying);
    {
        SCOPED_TRACE("state 1");
        const float p = screen->progress();
        // The point on the straight line from the shown place to the frame, cut to whole pixels:
        // at p = 0.5 the corner would be at x 381, y 50. The frame of this fragment is as large as
        // its picture, so only the place changes.
        const auto between = [p](int a, int b) { return int(float(a) + p * float(b - a)); };
        const int x = between(462, 300), y = between(100, 0);
        const auto picture = draw(*screen);
        EXPECT_TRUE(near(picture.at(x, y), green)) << x << "," << y;
        // The pixel just left of the corner is black, which pins the edge to the exact column.
        EXPECT_EQ(picture.at(x - 1, y), 0xFF000000u);
        EXPECT_EQ(picture.count(0xFFFFFF00u), 0) << "no caption in flight";
    }
    for (int i = 0; i < 30 && screen->fragment() < 2; ++i)
        step(0.032f);
    start_flight(*screen);
    for (int i = 0; i < 30; ++i)
        step(0.032f);
    ASSERT_EQ(screen->state(), ComicsScreen::finished);
    {
        SCOPED_TRACE("state 2");
        const auto picture = draw(*screen);
        // Exact colours here, unlike before: the finished page has no veil, so nothing is blended.
        EXPECT_EQ(picture.at(0, 0), red);
        EXPECT_EQ(picture.at(300, 0), green);
        EXPECT_EQ(picture.at(399, 79), green);
        EXPECT_EQ(picture.at(0, 400), blue);
        EXPECT_EQ(picture.at(49, 439), blue);
        // The third picture is shrunk from 100 by 80 into a frame of 50 by 40, so column 49 is its
        // last and column 50 is page again.
        EXPECT_EQ(picture.at(50, 439), 0xFF000000u);
        EXPECT_EQ(picture.at(600, 300), 0xFF000000u);
    }
}

} // namespace
