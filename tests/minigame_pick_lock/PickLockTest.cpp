// The lock-picking game on the harness: its settings, the lock plane's maths, the door handle's
// frames, the key's grab, turns, pushes, thresholds and fouls, and a headless draw of the key,
// its shadow and the handle.
#include "tests/minigame_pick_lock/PickLockFixture.h"

#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/TextSpot.h"
#include "support/DrawingFunctions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace tarvo::test {
namespace {

using pick_lock::PickLockDoorHandle;
using pick_lock::PickLockKey;
using pick_lock::PickLockPlane;
using pick_lock::Vector3;

constexpr double two_pi = 6.283185307179586;

// Adds nothing to the fixture, so the helpers keep the harness's own mouse and frames and act on
// the fixture's lock.
class PickLockTest : public PickLockFixture {};

// Settings.

TEST_F(PickLockTest, SettingsReadTheNodeAndSetThePlaneOriginAtTheKeyhole) {
    // load reads the settings without starting a game, so these checks depend on the reading
    // alone.
    const auto s = load(node());
    EXPECT_EQ(s->graphics_dir, "pick");
    EXPECT_FLOAT_EQ(s->keyhole_pos.x, 200);
    EXPECT_FLOAT_EQ(s->keyhole_pos.y, 150);
    // The first bound is greater than the second: the interval runs from 5.5 up through 0 to 1.2.
    EXPECT_FLOAT_EQ(s->key_angle_interval.x, 5.5f);
    EXPECT_FLOAT_EQ(s->key_angle_interval.y, 1.2f);
    ASSERT_EQ(s->pick_iterations.size(), 2u);
    EXPECT_FLOAT_EQ(s->pick_iterations[1].angle_xoy, 1.0f);
    EXPECT_FLOAT_EQ(s->pick_iterations[1].depth, 5);
    EXPECT_EQ(s->door_handle_params.position, math::Point2<int>(300, 20));
    EXPECT_EQ(s->door_handle_params.warning_click_frames, 10);
    EXPECT_FLOAT_EQ(s->door_handle_params.foul_movement_params.speed_max_abs, 100);
    EXPECT_FLOAT_EQ(s->foul_depth_return_params.accel_abs, 1000);
    EXPECT_EQ(s->action_hint_text.width, 200);
    // The plane's node names no origin; it comes from keyhole_pos.
    EXPECT_FLOAT_EQ(s->pick_lock_plane.origin().x, 200);
    EXPECT_FLOAT_EQ(s->pick_lock_plane.origin().y, 150);
    EXPECT_FLOAT_EQ(s->pick_lock_plane.normal().z, 1);
    EXPECT_FLOAT_EQ(s->pick_lock_plane.eye_distance(), 1000);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(PickLockTest, IterationsEndAtTheFirstNumberMissingEitherKey) {
    const struct {
        const char* iterations;
        std::size_t count;
    } cases[] = {
        {"angle_xoy_0=\"1\" depth_0=\"2\" angle_xoy_1=\"3\" depth_1=\"4\" angle_xoy_3=\"5\" "
         "depth_3=\"6\"",
         2},
        {"angle_xoy_0=\"1\" depth_0=\"2\" depth_1=\"4\" angle_xoy_2=\"5\" depth_2=\"6\"", 1},
        {"angle_xoy_0=\"1\"", 0},
        {"", 0},
    };
    // In the first case number 2 is missing, so number 3 is not reached and two remain. In the
    // second, number 1 has a depth but no angle, so number 2 is dropped although it is whole. load
    // accepts an empty list; it is open that refuses such a lock.
    for (const auto& c : cases) {
        const auto s = load(node(start_attributes, std::string(thresholds) + c.iterations));
        EXPECT_EQ(s->pick_iterations.size(), c.count) << c.iterations;
    }
}

TEST_F(PickLockTest, MissingMoverValuesAndAShallowStartAreReported) {
    const std::string xml = node("key_depth_initial=\"2\" key_catch_dist=\"8\"");
    std::string without = xml;
    // Cuts out the whole key element, its end tag of 6 characters included, and with it both
    // return movers.
    without.replace(without.find("<key>"), without.find("</key>") + 6 - without.find("<key>"), "");
    const auto s = load(without);
    EXPECT_EQ(log_count("Not exists value for: t/pick/key/foul_angle_return_params/@accel_abs"),
              1u);
    // A missing value is logged and read as 0, and the reading goes on.
    EXPECT_FLOAT_EQ(s->foul_angle_return_params.accel_abs, 0);
    // The start depth of 2 is less than the foul threshold of 6.
    EXPECT_EQ(log_count("EXPECT: key_depth_initial >= depth_foul_threshold"), 1u);
    // The values stay as read.
    EXPECT_FLOAT_EQ(s->key_depth_initial, 2);
}

// The lock plane.

TEST_F(PickLockTest, AFlatPlaneLitStraightMapsEveryPointOntoItself) {
    const auto s = load(node());
    const PickLockPlane& plane = s->pick_lock_plane;
    for (const math::Point2<float> p : {math::Point2<float>(0, 0), {200, 150}, {37.5f, 290}}) {
        const math::Point2<float> shadow = plane.shadow_to_screen(p);
        EXPECT_NEAR(shadow.x, p.x, 1e-3) << p.x << ", " << p.y;
        EXPECT_NEAR(shadow.y, p.y, 1e-3) << p.x << ", " << p.y;
    }
    // Screen y grows downward, so on a flat plane the axes point up and to the left. That is why
    // an increase along x makes the normal's x negative.
    const Vector3 y = plane.axis_y(), x = plane.axis_x();
    EXPECT_FLOAT_EQ(y.x, 0);
    EXPECT_FLOAT_EQ(y.y, -1);
    EXPECT_FLOAT_EQ(y.z, 0);
    EXPECT_FLOAT_EQ(x.x, -1);
    EXPECT_FLOAT_EQ(x.y, 0);
    EXPECT_FLOAT_EQ(x.z, 0);
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

TEST_F(PickLockTest, TheKeyholeMapsOntoItselfWhateverTheTiltAndTheLight) {
    const struct {
        const char *normal, *light;
    } cases[] = {{"0;0;1", "0;0;1"},
                 {"1;0;1", "0;0;1"},
                 {"0.3;-0.8;0.5", "0.2;0.1;1"},
                 {"0;2;1", "-1;0;-3"}};
    // The normals and lights are not of unit length, and the last light points the other way. None
    // runs along its plane: the products of normal and light are 1, 1, 0.48 and -3. The keyhole is
    // the plane's origin, so its shadow must stay put for any of them.
    for (const auto& c : cases) {
        const auto s = load(node(start_attributes, std::string(thresholds) + two_iterations,
                                 plane_node(c.normal, c.light)));
        const math::Point2<float> k = s->pick_lock_plane.shadow_to_screen({200, 150});
        EXPECT_NEAR(k.x, 200, 1e-3) << c.normal << " / " << c.light;
        EXPECT_NEAR(k.y, 150, 1e-3) << c.normal << " / " << c.light;
    }
}

TEST_F(PickLockTest, AZeroNormalSetInPlayOrALightAlongThePlaneGivesThePointItselfAndIsReported) {
    const auto s = load(node());
    // A zero normal in the settings is refused when a lock is opened; set_normal lets one in
    // during play, and the mapping then has to fall back to the point it was given.
    s->pick_lock_plane.set_normal({0, 0, 0});
    const math::Point2<float> p = s->pick_lock_plane.shadow_to_screen({120, 80});
    EXPECT_FLOAT_EQ(p.x, 120);
    EXPECT_FLOAT_EQ(p.y, 80);
    EXPECT_EQ(log_count("EXPECT: normal.length() > 0"), 1u);

    // The normal is made valid again first, so that the light alone is at fault in the second
    // half. A light of (1, 0, 0) is at right angles to (0, 0, 1) and never meets the plane.
    s->pick_lock_plane.set_normal({0, 0, 1});
    s->pick_lock_plane.set_light_axis({1, 0, 0});
    const math::Point2<float> q = s->pick_lock_plane.shadow_to_screen({120, 80});
    EXPECT_FLOAT_EQ(q.x, 120);
    EXPECT_FLOAT_EQ(q.y, 80);
    EXPECT_EQ(log_count("EXPECT: ok"), 1u);
}

TEST_F(PickLockTest, AnArrowHasAHeadAndATinyOneDrawsNothing) {
    Sexy::MemoryImage target;
    target.Create(40, 40);
    // Cleared by hand so that any pixel drawn shows as nonzero; BitsChanged tells the image that
    // its bits were written directly.
    std::fill_n(target.GetBits(), 40 * 40, 0u);
    target.BitsChanged();
    Sexy::Graphics g(&target);
    // A colour the arrow does not use, to show that the call leaves the graphics state alone.
    g.SetColor(Sexy::Color(1, 2, 3));
    // The rectangle holds the arrow's two end points, not a corner and a size. This arrow is about
    // 0.7 pixels long.
    game::lib::draw_arrow(g, math::Rect(5, 5, 5.5f, 5.5f), Sexy::Color(255, 0, 0));
    EXPECT_EQ(g.GetColor(), Sexy::Color(1, 2, 3)) << "the colour left as it was";
    EXPECT_TRUE(std::all_of(target.GetBits(), target.GetBits() + 40 * 40,
                            [](std::uint32_t p) { return p == 0; }));

    game::lib::draw_arrow(g, math::Rect(5, 20, 35, 20), Sexy::Color(255, 0, 0));
    // Pixels lie row by row, 40 to a row, so y * 40 + x finds one. With the tip at x 35, the ends
    // of the head are at x 25, y 17 and 23.
    const std::uint32_t* bits = target.GetBits();
    EXPECT_EQ(bits[20 * 40 + 15], 0xFFFF0000u) << "the shaft";
    // The head's two lines run back 10 pixels, 3 to either side.
    EXPECT_EQ(bits[(20 - 3) * 40 + 25], 0xFFFF0000u);
    EXPECT_EQ(bits[(20 + 3) * 40 + 25], 0xFFFF0000u);
}

// The door handle.

TEST_F(PickLockTest, SuccessClicksMoveTheHandleRestFrameByItsFramesTwicePerIteration) {
    open();
    // Equal to warning_click_frames, so that even at the first rest a warning has its 10 frames to
    // run down.
    EXPECT_FLOAT_EQ(handle().frame(), 10) << "the first rest frame";
    std::vector<int> rests;
    for (int i = 0; i < 3; ++i) {
        // Called on the lock directly; the handle is tested without the key's steps.
        lock.success_click();
        EXPECT_TRUE(handle().busy());
        settle();
        rests.push_back(handle().base_frame());
        // A success click ends half a frame past its base: base 15 rests at 15.5.
        EXPECT_FLOAT_EQ(handle().frame(), float(handle().base_frame()) + 0.5f);
    }
    // From 10, each click adds success_click_frames, 5.
    EXPECT_EQ(rests, (std::vector<int>{15, 20, 25}));
    EXPECT_EQ(count("success"), 3u) << "once per success click";
    EXPECT_EQ(played_count("success_lock_click"), 3u);

    lock.door_handle()->foul();
    // The click count is cleared by the foul itself, before the handle has moved back.
    EXPECT_EQ(handle().clicks(), 0u);
    settle();
    EXPECT_FLOAT_EQ(handle().frame(), 10.5f) << "back to the first rest position";
}

TEST_F(PickLockTest, AWarningTwitchRunsDownByItsFramesAndBackAndWaitsForAStillHandle) {
    open();
    key_mouse(0, 40);
    press_select();
    turn(0, 0.5, 40);
    ASSERT_EQ(key().action(), PickLockKey::action_pushing);
    // Into the angle's warning band while the success click still turns the handle.
    key_mouse(0.72, 40);
    frame();
    ASSERT_TRUE(key().in_warning_band());
    EXPECT_EQ(handle().state(), PickLockDoorHandle::state_success) << "no twitch while busy";
    // Back on the target while the click finishes, so that no warning is due when the handle comes
    // to rest and the twitch below starts from a still handle.
    key_mouse(0.5, 40);
    settle();
    EXPECT_EQ(handle().base_frame(), 15);

    key_mouse(0.72, 40);
    std::vector<float> frames;
    frame();
    ASSERT_EQ(handle().state(), PickLockDoorHandle::state_warning);
    while (handle().busy() && frames.size() < 600) {
        frames.push_back(handle().frame());
        // The key leaves the band at once, yet the twitch runs to its end; staying in the band
        // could start another and spoil the count of one.
        key_mouse(0.5, 40);
        frame();
    }
    ASSERT_FALSE(frames.empty());
    // Base 15 less 10 warning frames, plus the half frame: 5.5.
    EXPECT_FLOAT_EQ(*std::min_element(frames.begin(), frames.end()), 5.5f);
    EXPECT_LE(*std::max_element(frames.begin(), frames.end()), 15.5f);
    // Coming back up, the handle stops at 15 itself, not at the 15.5 where a success click leaves
    // it.
    EXPECT_FLOAT_EQ(handle().frame(), 15) << "at rest again";
    EXPECT_EQ(count("warning angle"), 1u);
    EXPECT_EQ(played_count("lock_click_warning"), 1u);
}

// The key.

TEST_F(PickLockTest, AGrabWithoutMotionChangesNothingAndAPushMovesByTheMouseDistance) {
    // With the iterations off no target or threshold applies, so the key's plain motion can be
    // measured.
    set_config("debug/@pick_lock_disable_iterations", true);
    open();
    // At 40 pixels out, 0.1 rad is about 4 pixels beside the key's axis, within the catch distance
    // of 8.
    key_mouse(0.1, 40);
    frame();
    press_select();
    ASSERT_EQ(key().state(), PickLockKey::state_held);
    play(0.2f);
    // The key does not jump to the mouse's 0.1 rad; only motion after the grab counts.
    EXPECT_DOUBLE_EQ(key().angle(), 0);
    EXPECT_FLOAT_EQ(key().depth(), 10);

    key_mouse(0.1, 36);
    frame();
    // The mouse comes 4 pixels nearer, so the depth goes from 10 to 14. The tolerance allows for
    // the mouse lying on whole pixels.
    EXPECT_NEAR(key().depth(), 14, 0.05);
    key_mouse(0.1, 100);
    frame();
    // Sixty pixels outward would give a depth below 0; it is held at 0.
    EXPECT_FLOAT_EQ(key().depth(), 0) << "drawn out past the reach";
    release_select();
    // Grabbed again on its axis and turned freely, never advancing.
    const double angle = key().angle();
    key_mouse(angle, 40);
    press_select();
    turn(angle, 0.5, 30);
    slide(0.5, 30, 20);
    // So close to the keyhole a pixel is worth much: rounding at 20 pixels can shift the angle by
    // about 0.035 rad.
    EXPECT_NEAR(key().angle(), 0.5, 0.06);
    EXPECT_EQ(key().iteration(), 0u);
    // With the iterations on, reaching 0.5 would have changed the action to pushing.
    EXPECT_EQ(key().action(), PickLockKey::action_rotation);
    EXPECT_EQ(count("pushing") + count("success") + count("foul"), 0u);
    release_select();
    EXPECT_EQ(key().state(), PickLockKey::state_free);
    EXPECT_FALSE(lock.is_complete());
}

TEST_F(PickLockTest, AnAngleOutsideAWrappedIntervalSnapsToTheNearerBound) {
    const math::Point2<float> interval(5.5f, 1.2f);
    const struct {
        double angle, expected;
    } cases[] = {{0.3, 0.3},          {6.1, 6.1},          {-0.2, two_pi - 0.2},
                 {2.0, double(1.2f)}, {5.0, double(5.5f)}, {7.0, 7.0 - two_pi}};
    for (const auto& c : cases)
        EXPECT_NEAR(pick_lock::clamp_key_angle(c.angle, interval), c.expected, 1e-9) << c.angle;
    // Equally far from both bounds: the second.
    EXPECT_DOUBLE_EQ(pick_lock::clamp_key_angle(3.5, {5.5f, 1.5f}), 1.5);
    EXPECT_NEAR(pick_lock::clamp_key_angle(2.5, {1, 2}), 2, 1e-6);
    EXPECT_NEAR(pick_lock::clamp_key_angle(0.5, {1, 2}), 1, 1e-6);
}

TEST_F(PickLockTest, ThresholdsReachedExactlyCountAndAFoulThresholdIsNoFoul) {
    // One iteration straight along the x axis, where the mouse gives exact distances.
    open(node(start_attributes, "angle_valid_threshold=\"0\" angle_warning_threshold=\"0.1\" "
                                "angle_foul_threshold=\"0.3\" depth_valid_threshold=\"1\" "
                                "depth_warning_threshold=\"3\" depth_foul_threshold=\"6\" "
                                "angle_xoy_0=\"0.5\" depth_0=\"5\""));
    key_mouse(0, 40);
    press_select();
    frame();
    // While the key is to be turned, the depth is what must hold still. Six pixels inward take it
    // from 10 to 16, a deviation of exactly 6.
    key_mouse(0, 34);
    frame();
    EXPECT_FLOAT_EQ(key().depth(), 16);
    EXPECT_EQ(key().state(), PickLockKey::state_held) << "a deviation of the foul threshold";
    // The warning band stops short of the foul threshold: a deviation of 6 is outside it, 5 is
    // inside.
    EXPECT_FALSE(key().in_warning_band());
    key_mouse(0, 35);
    frame();
    EXPECT_TRUE(key().in_warning_band());
    // The level is the deviation over the warning threshold: 5 / 3.
    EXPECT_NEAR(key().warning_level(), 5.0f / 3, 1e-5);
    release_select();

    // Angle 0 hits the target 0 exactly, depth 14 lies a valid threshold from 15.
    open(node(start_attributes,
              "angle_valid_threshold=\"0\" angle_foul_threshold=\"0.3\" "
              "depth_valid_threshold=\"1\" depth_foul_threshold=\"6\" angle_xoy_0=\"0\" "
              "depth_0=\"5\""));
    key_mouse(0, 40);
    press_select();
    frame();
    // The start angle is already the target, and a deviation of 0 satisfies a valid threshold of
    // 0, so the first frame completes the turn.
    EXPECT_EQ(key().action(), PickLockKey::action_pushing);
    key_mouse(0, 36);
    frame();
    // Depth 14 is 1 short of 15, which is just enough; the only iteration is done.
    EXPECT_EQ(key().iteration(), 1u);
    settle();
    EXPECT_TRUE(lock.is_complete());
}

TEST_F(PickLockTest, AFoulWhilePushingReturnsTheShortWayAndRestartsTheSequence) {
    // From 6.0 the key turns through 0 to the first target, 0.5.
    open(node("key_angle_initial=\"6.0\" key_depth_initial=\"10\" key_angle_interval=\"5.5;1.2\" "
              "key_catch_dist=\"8\" "));
    key_mouse(6.0, 40);
    press_select();
    // Past 2 pi on purpose: the mouse keeps turning the same way across 0 instead of going back
    // through pi.
    turn(6.0, two_pi + 0.5, 40);
    ASSERT_EQ(key().action(), PickLockKey::action_pushing);
    turn(0.5, 0.9, 40);
    ASSERT_EQ(key().state(), PickLockKey::state_returning);
    // The return needs no held button and ignores the release.
    release_select();
    std::vector<double> angles;
    while (key().state() == PickLockKey::state_returning && angles.size() < 600) {
        angles.push_back(key().angle());
        frame();
    }
    // Read backward the angles must rise, so forward they fall throughout. The way down from about
    // 0.8 to 6.0 is about 1.1 rad and crosses 0, where the readings must go on below 0; a jump to
    // 6.28 would break the order.
    EXPECT_TRUE(std::is_sorted(angles.rbegin(), angles.rend())) << "one way only";
    EXPECT_LT(angles.back(), 0.1) << "down through 0, not up through pi";
    // Exactly the start value as read, a float, and back in the range although the return ran
    // below 0.
    EXPECT_DOUBLE_EQ(key().angle(), 6.0f);
    EXPECT_FLOAT_EQ(key().depth(), 10);
    EXPECT_EQ(key().iteration(), 0u);
    EXPECT_EQ(key().action(), PickLockKey::action_rotation);
    EXPECT_FLOAT_EQ(handle().frame(), 10.5f);
    EXPECT_EQ(handle().clicks(), 0u);
    EXPECT_EQ(calls.back(), "foul");
    EXPECT_EQ(count("foul"), 1u);
}

TEST_F(PickLockTest, TwoIterationsPickedCompleteTheGameOnceTheHandleIsStill) {
    open();
    EXPECT_FALSE(lock.is_complete());
    pick_all();
    EXPECT_EQ(key().iteration(), 2u);
    // The last push starts a success click, and pick_all ends by waiting for it; until the handle
    // is still the game is not complete.
    EXPECT_TRUE(lock.is_complete());
    // The start's rotation, then one action change and one success click per step.
    EXPECT_EQ(count("rotation"), 3u);
    EXPECT_EQ(count("pushing"), 2u);
    EXPECT_EQ(count("success"), 4u);
    EXPECT_EQ(count("foul"), 0u);
    EXPECT_FALSE(key().hint_text().is_visible()) << "no hint once picked";
    EXPECT_FALSE(key().action_hint_image());
    // Turn, push, turn, push: four hints. The third call for rotation comes when the lock is
    // already picked and shows none.
    EXPECT_GE(tutor_postpones, 4) << "every hint postpones the tutor";
}

// A lock that would open at once or can never be picked is refused when read or made, naming
// the file and the key.
TEST_F(PickLockTest, ALockThatCannotBePickedIsRefusedNamingTheFileAndTheKey) {
    // Replaces the first match only. For accel_abs="100" that is the angle's return mover, as the
    // expected error says; the depth's has 1000.
    const auto replaced = [](std::string xml, const std::string& from, const std::string& to) {
        return xml.replace(xml.find(from), from.size(), to);
    };
    const std::string catching = "key_catch_dist=\"8\"";
    const struct {
        std::string xml;
        const char* error;
    } cases[] = {
        {node(start_attributes, thresholds),
         "mini_games.xml: t/pick/PickIterations/@angle_xoy_0: is missing"},
        {node("key_angle_initial=\"0\" key_depth_initial=\"10\" key_angle_interval=\"5.5;1.2\" "),
         "mini_games.xml: t/pick/@key_catch_dist: is missing"},
        {replaced(node(), catching, "key_catch_dist=\"0\""),
         "mini_games.xml: t/pick/@key_catch_dist: \"0\" lies outside"},
        {replaced(node(), catching, "key_catch_dist=\"near\""),
         "mini_games.xml: t/pick/@key_catch_dist: \"near\" is no number"},
        {node(start_attributes, std::string(thresholds) + two_iterations,
              plane_node("0;0;0", "0;0;1")),
         "mini_games.xml: t/pick/pick_lock_plane/plane/@normal: \"0;0;0\" gives no direction"},
        {node(start_attributes, std::string(thresholds) + two_iterations,
              plane_node("0;0;1", "0;0;1", "0")),
         "mini_games.xml: t/pick/pick_lock_plane/eye/@dist_to_screen: "},
        {replaced(node(), "accel_abs=\"100\"", "accel_abs=\"fast\""),
         "mini_games.xml: t/pick/key/foul_angle_return_params/@accel_abs: \"fast\" is no number"},
        {replaced(node(), "graphics_dir=\"pick\"", "graphics_dir=\"nowhere\""),
         "mini_games.xml: t/pick/@graphics_dir: \"nowhere\" has no picture \"key\""},
    };
    for (const auto& c : cases) {
        try {
            open(c.xml);
            ADD_FAILURE() << "made: " << c.xml;
        } catch (const std::runtime_error& e) {
            // Only the beginning is compared, so the expected texts may stop before the end of the
            // message.
            EXPECT_EQ(std::string(e.what()).rfind(c.error, 0), 0u) << e.what();
        }
        // After a refusal the lock must still bear a frame and must not count as solved.
        frame();
        EXPECT_FALSE(lock.is_complete());
    }
}

TEST_F(PickLockTest, APauseDropsTheHeldKeyAndTheCursorFollowsTheKey) {
    open();
    // On the key but not pressed, to record the cursor for hovering before the one for dragging.
    key_mouse(0, 40);
    frame();
    const std::string hover = cursors.back();
    press_select();
    frame();
    const std::string drag = cursors.back();
    EXPECT_FALSE(hover.empty());
    EXPECT_FALSE(drag.empty());
    EXPECT_NE(hover, drag);
    lock.pause();
    draw(400, 300);
    // The mouse button was not released; the pause alone lets the key go.
    EXPECT_EQ(key().state(), PickLockKey::state_free);
    lock.resume();
    // Almost straight below the keyhole, some 60 pixels from a key that points right.
    key_mouse(1.5, 60);
    frame();
    EXPECT_TRUE(cursors.back().empty()) << "off the key";
}

// Drawing.

TEST_F(PickLockTest, TheKeyLiesAlongItsAngleWithItsShadowOnATiltedLockAndTheHandleAbove) {
    open(node(start_attributes, std::string(thresholds) + two_iterations,
              plane_node("1;0;1", "0;0;1")));
    draw(400, 300);
    const std::uint32_t background = 0xFF203040;
    // The image's top half (red) at the far end, the bottom half (blue) by the keyhole.
    EXPECT_EQ(drawn(260, 150), 0xFFFF0000u);
    // The key is 80 long and 10 deep, so it covers x 190 to 270: blue up to 230, red beyond. The
    // point at 195 is on the far side of the keyhole.
    EXPECT_EQ(drawn(215, 150), 0xFF0000FFu);
    EXPECT_EQ(drawn(195, 150), 0xFF0000FFu) << "the part inside the lock";
    // 25 pixels below the keyhole, clear of the key's half width of 10.
    EXPECT_EQ(drawn(200, 175), background);
    // The tilted lock throws the shadow's far end down and to the right of the key's.
    const math::Point2<float> far = settings->pick_lock_plane.shadow_to_screen({270, 150});
    // The key reaches down to y 160; the shadow's end must lie lower, or the pixel read next could
    // belong to the key.
    ASSERT_GT(far.y, 160);
    // A little up and to the left of the shadow's far end, to land inside it rather than on its
    // edge.
    const std::uint32_t shadow = drawn(int(far.x) - 3, int(far.y) - 2);
    EXPECT_NE(shadow, background);
    EXPECT_LT(shadow & 0xFF, background & 0xFF) << "darker";
    // The handle's bar and the hint of the first action.
    EXPECT_EQ(drawn(320, 30), 0xFFFFFFFFu);
    EXPECT_EQ(drawn(15, 255), 0xFF00FF00u);
    int text = 0;
    // The font fills blocks, so any pure white pixel in the 200 x 20 box is text; where the
    // characters fall inside it is left open.
    for (int y = 250; y < 270; ++y)
        for (int x = 40; x < 240; ++x)
            text += drawn(x, y) == 0xFFFFFFFFu;
    EXPECT_GT(text, 0) << "the hint text in its box";
    EXPECT_EQ(log_count("EXPECT"), 0u) << log_text();
}

} // namespace
} // namespace tarvo::test
