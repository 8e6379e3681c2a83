// The 3D-animation screen through its screen data (kind 3) over a headless screen stack and a
// code-built animation four seconds long: the playing speed, the clicks into and out of the
// captions, the close button, the end by itself, the screens that end as they start, the
// end reported once, the data loaded on a worker and the factory, and a drawn frame.
#include "Gui/story/AnimationA3D_Screen.h"
#include "Gui/story/AnimationScreenData.h"

#include "animation/Animation.h"
#include "animation/AnimationRender.h"
#include "base/config/ConfigValues.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "popcap/gui/TextSpot.h"
#include "tests/gui_story/StoryScreenFixture.h"
#include "tests/support/A3dFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace tarvo;
using game::gui::AnimationA3D_Screen;
using game::gui::AnimationScreenData;

// "clip": the animation played in 8 s, captions of 2 and 3 s; "brief": played in 1 s, captions
// of 3 and 3 s; "zero": a playing time of 0; "silent": no animation file, captions of 1 and
// 1 s; "bare": no caption.
const char* const skin_xml =
    "<menu><AnimationA3D_Screen dimensions=\"1024;768\">"
    "<close position=\"900;700\" dimensions=\"60;30\"/>"
    "<text color=\"255;255;0\"><font id=\"box\"/></text></AnimationA3D_Screen>"
    "<level_actions><animation_a3d>"
    "<clip><animation play_time=\"8\"/><text char_appear_time=\"0.01\"/>"
    "<text_fragment_0 life_time=\"2\" position=\"100;600\" dimensions=\"400;40\"/>"
    "<text_fragment_1 life_time=\"3\" position=\"200;650\" dimensions=\"400;40\"/></clip>"
    "<brief><animation play_time=\"1\"/><text_fragment_0 life_time=\"3\"/>"
    "<text_fragment_1 life_time=\"3\"/></brief>"
    "<zero><animation play_time=\"0\"/><text_fragment_0 life_time=\"1\"/></zero>"
    "<silent><text_fragment_0 life_time=\"1\"/><text_fragment_1 life_time=\"1\"/></silent>"
    "<bare><animation play_time=\"2\"/></bare>"
    "</animation_a3d></level_actions></menu>";

// Only the first caption of "clip" gets words here. Its second one has none on purpose, so the
// first test can see an empty caption take its place and its time like any other.
const char* const texts_xml =
    "<menu><level_actions><animation_a3d><clip><text_fragment_0>Long ago</text_fragment_0>"
    "</clip></animation_a3d></level_actions></menu>";

constexpr std::uint32_t magenta = 0xFFFF00FFu;

// Every level action but "silent" has a still 100 by 100 magenta square four seconds long.
class ActionAnimations : public test::LayoutsOnly {
public:
    // The path test is case-sensitive: a request spelled in lower case is recorded and answered
    // with null, and an animation comes back only for a path that keeps the spelling
    // "AnimationsA3D/". "silent" gets null under either spelling, which is what makes it the case
    // without an animation.
    boost::shared_ptr<popcap::a3d::Animation> load_animation(const std::string& path,
                                                             int) override {
        // Recorded before the path is judged, so requests answered with null are in the list too.
        loads.push_back(path);
        if (path.find("AnimationsA3D/") == std::string::npos ||
            path.find("/silent/") != std::string::npos)
            return nullptr;
        auto animation = boost::make_shared<popcap::a3d::Animation>();
        // On the screen the square reaches from the origin to about (100, 100): the frame test
        // finds its colour at (1, 1) and (98, 98) and no longer at (102, 102).
        popcap::a3d::Animation::Mesh mesh =
            test::quad_mesh(0, -100, 100, 0, 1, test::texture_image(4, 4, magenta));
        // The 4 is the length the tests count on: "clip" plays it in 8 s and so runs at half
        // speed, while "brief" packs it into 1 s.
        mesh.transformation.set_to(4);
        animation->m_meshes.push_back(mesh);
        return animation;
    }
    // Paths in the order of the requests. There is no lock: the worker test joins its thread
    // before it reads the list.
    std::vector<std::string> loads;
};

// The skin is given the address of the animations member, so what the screens load comes from the
// code-built animation rather than from files.
class AnimationScreenTest : public test::StoryScreenFixture {
protected:
    void SetUp() override {
        StoryScreenFixture::SetUp();
        make_skins(skin_xml, "<ui/>", texts_xml, skin_xml);
        popcap::set_skin_animations(&animations);
        // The skin's caption text names its font by the id "box", so the font must be known under
        // that id before a screen is built.
        resources.fonts["box"] = &font;
    }
    // Goes the whole way on the calling thread: load the data, let the factory build the screen,
    // push it, and apply the push. The screen has started when this returns, and may already have
    // ended.
    boost::shared_ptr<AnimationA3D_Screen> open(const std::string& id) {
        auto data = boost::make_shared<AnimationScreenData>(&system, id);
        data->load();
        auto screen = boost::dynamic_pointer_cast<AnimationA3D_Screen>(
            game::gui::create_animation_screen(data));
        EXPECT_TRUE(screen);
        // Set before the push, because a screen without captions or with the skip switch on
        // reports its end while it starts. A callback set later would miss that report.
        screen->set_on_finished([this](bool hurried) { reports.push_back(hurried); });
        system.session_controller()->push_screen(screen);
        // A step of no length applies the push without moving the clock, so a following step(1.0f)
        // leaves "clip" at exactly 0.5 animation seconds.
        system.calculate(0);
        return screen;
    }
    // Where the animation stands in screen seconds.
    static float screen_time(AnimationA3D_Screen& s) {
        // Turns animation time back into playing time: "clip" at 0.5 of its 4 s gives 0.5 / 4 * 8
        // = 1 s. The duration must not be zero, so the cases without an animation stay away from
        // it.
        return s.render().time() / s.render().duration() * s.play_time();
    }

    ActionAnimations animations;
    // One entry for each report, holding its hurried flag. The size therefore tells how often the
    // end was reported, and the value how the screen was left.
    std::vector<bool> reports;
};

// Two clocks are held against each other: the animation is scaled by 4 / 8, while the captions
// change after their unscaled 2 and 3 seconds.
TEST_F(AnimationScreenTest, ThePlayingTimeStretchesTheAnimationWhileCaptionsKeepTheirLifeTimes) {
    const auto screen = open("clip");
    EXPECT_EQ(screen->render().duration(), 4.0f);
    EXPECT_EQ(screen->play_time(), 8.0f);
    step(1.0f);
    EXPECT_FLOAT_EQ(screen->render().time(), 0.5f) << "half speed";
    EXPECT_EQ(screen->current(), 0);
    EXPECT_EQ(screen->caption().text(), L"Long ago");
    step(1.0f);
    EXPECT_EQ(screen->current(), 1) << "after its own two seconds";
    EXPECT_EQ(screen->caption().text(), L"") << "a caption without a text";
    EXPECT_EQ(screen->caption().position(), math::Point2<int>(200, 650));
    // Adds up the life times of the captions before the index: 2 s before caption 1. An index past
    // the end, such as 9, gives the total of 2 + 3 = 5 s.
    EXPECT_FLOAT_EQ(screen->fragments_duration(1), 2.0f);
    EXPECT_FLOAT_EQ(screen->fragments_duration(9), 5.0f);
    // The captions end at 5 s; the screen waits for the animation's end at 8 s.
    for (int i = 0; i < 4; ++i)
        step(1.0f);
    // Six seconds have passed: the captions were over at 5 s, but the animation still has two
    // seconds to go, so the screen stays and nothing is reported.
    EXPECT_FALSE(screen->caption().is_visible());
    EXPECT_TRUE(reports.empty());
    step(1.0f);
    step(1.0f);
    // The steps so far add up to 8 s. The extra tenth takes the clock clearly past the end, so the
    // check does not hang on how the exact boundary is treated.
    step(0.1f);
    EXPECT_EQ(reports, std::vector<bool>{false});
    step(0.1f);
    EXPECT_EQ(reports.size(), 1u);

    // "zero" falls back to the animation's own 4 s, so it plays at normal speed. "silent" has no
    // duration to fall back on and keeps 0, yet must still step without trouble.
    for (const char* id : {"zero", "silent"}) {
        SCOPED_TRACE(id);
        close_all();
        const auto other = open(id);
        EXPECT_EQ(other->play_time(), std::string(id) == "zero" ? 4.0f : 0.0f)
            << "a playing time of 0 is the duration";
        step(0.5f);
        EXPECT_TRUE(other->render().time() > 0 || std::string(id) == "silent");
    }
}

// A click soon after the start or after the previous jump leaves the screen; a later one moves on
// to the next caption and takes the animation along. The cases use 0.5 s as quick and 1.1 s or
// more as late.
TEST_F(AnimationScreenTest, ClicksJumpToTheNextCaptionOrLeaveReportingWhetherTheAnimationRan) {
    const struct {
        const char* name;
        const char* id;
        std::vector<float> clicks_after; // seconds stepped before each click
        std::vector<int> shown;          // the caption after each click that kept the screen
        bool hurried;
    } cases[] = {
        {"a quick click", "clip", {0.5f}, {}, true},
        {"a late click jumps, a quick second click leaves", "clip", {1.5f, 0.5f}, {1}, true},
        {"a late click on the last caption", "clip", {1.5f, 1.5f}, {1}, false},
        {"a quick click after the animation ended", "brief", {1.1f, 0.0f}, {1}, false},
        {"no animation: every click leaves", "silent", {0.9f}, {}, false},
    };
    // The third case reports false although the animation is still running: the jump puts it at 2
    // s, 1.5 s more make 3.5 s of 8. Leaving by a late click on the last caption does not count as
    // hurried.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        const auto screen = open(c.id);
        for (std::size_t i = 0; i < c.clicks_after.size(); ++i) {
            // Time passes in tenths, with the remainder as a shorter last step, so 0.5 s is not
            // overshot. A wait of 0 makes no step at all: in the "brief" case the second click
            // follows the jump at once.
            for (float t = c.clicks_after[i]; t > 0; t -= 0.1f)
                step(std::min(t, 0.1f));
            const int before = screen->current();
            screen->on_click();
            // The shown list is one shorter than the clicks in each case, because the last click
            // is the one that leaves.
            if (i < c.shown.size()) {
                ASSERT_TRUE(reports.empty());
                EXPECT_EQ(screen->current(), c.shown[i]);
                EXPECT_EQ(before + 1, screen->current());
                // The animation stands where the caption starts.
                EXPECT_NEAR(screen_time(*screen), screen->fragments_duration(screen->current()),
                            1e-4f);
            }
        }
        // A second way out before the pop applies reports nothing.
        screen->on_click();
        // The close button is a way out of its own, so it is tried as well as a repeated click;
        // both must find the end already reported.
        screen->close_button().set_selected(true);
        EXPECT_EQ(reports, std::vector<bool>{c.hurried});
        step(0.1f);
        EXPECT_EQ(reports.size(), 1u);
        EXPECT_FALSE(on_stack(screen.get()));
        close_all();
    }
}

TEST_F(AnimationScreenTest, TheCloseButtonReportsTrueWhileTheAnimationRunsAndFalseAfter) {
    // "brief" plays for 1 s, so 0.5 s is during the animation and 1.2 s after it. The first
    // caption lives 3 s and is still up in both, which shows that the flag follows the animation
    // and not the captions.
    for (const auto& [seconds, hurried] : {std::pair{0.5f, true}, {1.2f, false}}) {
        SCOPED_TRACE(seconds);
        reports.clear();
        const auto screen = open("brief");
        for (float t = seconds; t > 0; t -= 0.1f)
            step(std::min(t, 0.1f));
        screen->close_button().set_selected(true);
        screen->close_button().set_selected(false);
        EXPECT_EQ(reports, std::vector<bool>{hurried});
        close_all();
    }
}

TEST_F(AnimationScreenTest, NoCaptionsOrTheSkipSwitchEndTheScreenAsItStarts) {
    for (const auto& [id, skip] : {std::pair{"bare", false}, {"clip", true}}) {
        SCOPED_TRACE(id);
        reports.clear();
        // Must come before open(), since the screen looks at the switch as it starts.
        set_switch("debug/@skip_actions_animation_a3d", skip);
        const auto screen = open(id);
        EXPECT_EQ(reports, std::vector<bool>{false});
        EXPECT_FALSE(on_stack(screen.get()));
        // Longer than the 2 s playing time of "bare", so an end reported again when the animation
        // would have run out would show up here.
        step(3.0f);
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(AnimationScreenTest, TheDataLoadsTheAnimationOnAWorkerAndTheFactoryTakesOnlyItsKind) {
    auto data = boost::make_shared<AnimationScreenData>(&system, "clip");
    EXPECT_EQ(data->kind(), game::gui::ScreenDataBasic::kind_animation);
    EXPECT_EQ(data->skin_path(), "menu/AnimationA3D_Screen");
    EXPECT_EQ(data->describe(), "AnimationScreenData(clip)");
    std::thread worker([&data] { data->load(); });
    // The join comes before the cache and the list of loads are read, so the two threads do not
    // touch them at the same time.
    worker.join();
    EXPECT_TRUE(data->cache().load_a3d(game::gui::level_action_animation_path("clip")));
    ASSERT_FALSE(animations.loads.empty());
    EXPECT_EQ(game::gui::level_action_animation_path("clip"),
              "data/Gui/LevelsActions/AnimationsA3D/clip/animation.a3d");
    // The skin asks for the normalised path.
    EXPECT_EQ(animations.loads[0], "data/gui/levelsactions/animationsa3d/clip/animation.a3d");
    EXPECT_TRUE(data->equals(AnimationScreenData(&system, "clip")));
    EXPECT_FALSE(data->equals(AnimationScreenData(&system, "brief")));
    EXPECT_TRUE(game::gui::create_animation_screen(data));
    EXPECT_FALSE(game::gui::create_animation_screen(nullptr));
    // Without a preloader the builder loads the data itself.
    EXPECT_TRUE(game::gui::make_animation_screen(&system, "silent"));
}

TEST_F(AnimationScreenTest, AFrameShowsTheAnimationAtTheOriginAndTheCaptionInItsBox) {
    const auto screen = open("clip");
    for (int i = 0; i < 10; ++i)
        step(0.05f);
    // Half a second has passed, and the eight characters need 8 * 0.01 = 0.08 s. The caption lives
    // 2 s, so the frame shows it complete.
    EXPECT_TRUE(screen->caption().typing_finished());
    const Picture picture = draw(*screen);
    EXPECT_EQ(picture.at(1, 1), magenta);
    EXPECT_EQ(picture.at(98, 98), magenta);
    EXPECT_NE(picture.at(102, 102), magenta);
    // The count is 80 coloured pixels for each of the eight characters, the space included, 640 in
    // all. The same count over the whole frame proves that no text falls outside the box.
    EXPECT_EQ(picture.count(0xFFFFFF00u, {100, 600, 400, 40}), 8 * 8 * 10) << "\"Long ago\"";
    EXPECT_EQ(picture.count(0xFFFFFF00u), 8 * 8 * 10);
}

} // namespace
