// The rain over small pictures: where the drops land, how many fall, where they start, the
// rain's spells and the darkening's ramp, animation and release, and the drops that cannot
// fall (sideways, or without their pictures).
#include "Gui/scene/effects/RainDrawer.h"
#include "Gui/scene/objects/ObjLightSourceDrawer.h"
#include "base/log/Log.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/Darkening.h"
#include "support/MaskImage.h"
#include "tests/gui_scene/SceneFixture.h"
#include "tests/support/Pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::RainDrawer;
using game::gui::lighting::Darkening;
using P = math::Point2<float>;

// Drop angles count from sideways, so a quarter turn means straight down, and minus a quarter turn
// means up.
constexpr float half_pi = 1.5707964f;

// Every interval in the shared data has equal ends, so speed, angle and spell lengths come out the
// same whatever the random numbers are. Tests change data and mask first and then call make_rain,
// because the spawn points are built from the mask when the drawer is made.
class Rain : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        testing_reset_log(dir / "run.log.ini", dir / "run.log");
        dir.write("run.log.ini", "[!] =* [*] e=* w=* i=*");
        // A drop 2 x 6, a splash of one frame.
        write_png("drop", 2, 6, std::vector<std::uint32_t>(12, 0xFFC0D0FFu));
        write_png("splash", 4, 2, std::vector<std::uint32_t>(8, 0xFFFFFFFFu));
        data = presentation("mask");
        game::logic::presentation_data::RainData& r = data->rain_data;
        r.drop_image_path = "drop.png";
        r.drop_landing_image_path = "splash.png";
        r.speed_interval = {100, 100};
        r.angle_interval = {half_pi, half_pi};
        // Ten a second makes exactly one drop in an update of 0.1 s, which the tests that follow a
        // single drop count on.
        r.num_per_sec = 10;
        r.drop_landing_animation_time = 0.1f;
        // A raining time of zero means rain without end: the toggle timer is then infinite. Tests
        // that need spells set their own interval.
        r.raining_time_interval = {0, 0};
        r.between_rainings_time_interval = {1, 1};
        r.darkening_image_path = "rain_dark.png";
        // Each key is a time and an intensity: 0.5 at 0 s rising to 1.0 at 1 s, so the ramp up has
        // to reach 0.5 before the animation takes over.
        r.darkening_animation_data = {{0, 0.5f}, {1, 1.0f}};
        r.darkening_increasing_decreasing_speed = 1;
        // One visible pixel at (3, 5).
        mask = boost::shared_ptr<Sexy::MemoryImage>(make_image(6, 8).release());
        // Pixels are indexed x + y * width, here 3 + 5 * 6 = 33. With a single visible pixel each
        // drop has the same landing point, whatever is drawn at random.
        mask->GetBits()[3 + 5 * 6] = 0x80000000u;
    }
    void TearDown() override {
        testing_reset_log("", "");
        SceneFixture::TearDown();
    }

    // The drawer shares data instead of being given a copy by the test, so a later change such as
    // num_per_sec = 0 reaches a drawer that is already running. The callback captures the fixture,
    // so the drawer must not outlive it.
    std::unique_ptr<RainDrawer> make_rain() {
        return std::make_unique<RainDrawer>(
            [this](const boost::shared_ptr<Darkening>& d) { handed.push_back(d); }, mask, data);
    }

    boost::shared_ptr<game::logic::PresentationData> data;
    boost::shared_ptr<Sexy::MemoryImage> mask;
    // Weak, so that the record does not keep a darkening alive; its size still counts how many
    // were handed over.
    std::vector<boost::weak_ptr<Darkening>> handed;
};

TEST_F(Rain, DropsLandOnTheMaskInProportionToItsAlpha) {
    // Alpha 255 at (0, 1), alpha 1 at (2, 0); colour does not count.
    mask = boost::shared_ptr<Sexy::MemoryImage>(make_image(3, 2).release());
    mask->GetBits()[0 + 1 * 3] = 0xFF000000u;
    mask->GetBits()[2 + 0 * 3] = 0x01FFFFFFu;
    // One update of a second makes 25600 drops. The faint pixel has 1 part of alpha in 256, so
    // about 25600 / 256 = 100 of them should land on it.
    data->rain_data.num_per_sec = 25600;
    data->rain_data.speed_interval = {0, 0}; // they never land, so all stay to be counted
    const auto rain = make_rain();
    // The keys are running sums of alpha: 255 after the first visible pixel and 255 + 1 = 256
    // after the second. Transparent pixels get no entry.
    EXPECT_EQ(rain->spawn_points().m_keys, (std::vector<std::uint32_t>{255, 256}));
    // A fixed seed gives the same split between the two pixels on every run.
    os::srand(5);
    rain->update(P(10, 20), 1.0f);
    ASSERT_EQ(rain->drops().size(), 25600u);
    int first = 0, second = 0;
    for (const auto& drop : rain->drops()) {
        // The splash sits at the update's offset plus the mask pixel: (10 + 0, 20 + 1) for the
        // strong one and (10 + 2, 20 + 0) for the faint one.
        const math::Point2<int> at = drop->m_splash.position();
        if (at.x == 10 && at.y == 21)
            ++first;
        else if (at.x == 12 && at.y == 20)
            ++second;
        else
            ADD_FAILURE() << at.x << "," << at.y;
    }
    // The spread of such a count is about 10, so 40 allows four times that and still catches a
    // choice that ignores alpha, which would give about 12800.
    EXPECT_NEAR(second, 100, 40);
    EXPECT_EQ(first + second, 25600);
}

// Without the carry, 0.08 of a drop a frame would be cut to nothing each time and slow rain would
// never fall.
TEST_F(Rain, TheFractionOfADropIsCarriedFromFrameToFrame) {
    data->rain_data.num_per_sec = 2.5f;
    // Drops that do not move never land and leave, so the size of the list is the number made so
    // far.
    data->rain_data.speed_interval = {0, 0};
    const auto rain = make_rain();
    std::vector<int> frames_with_a_drop;
    std::size_t before = 0;
    for (int frame = 1; frame <= 125; ++frame) {
        rain->update(P(0, 0), 0.032f);
        if (rain->drops().size() > before)
            frames_with_a_drop.push_back(frame);
        before = rain->drops().size();
        // Whole drops are taken out of the accumulator in the same update, so only a fraction may
        // be left.
        ASSERT_LT(rain->spawn_accumulator(), 1.0f);
    }
    // 0.08 a frame: the first drop in frame 13, then every 12 or 13 frames.
    ASSERT_FALSE(frames_with_a_drop.empty());
    // Twelve frames add up to 0.96 and the thirteenth to 1.04.
    EXPECT_EQ(frames_with_a_drop.front(), 13);
    // 10 drops in all, give or take the rounding of the sum.
    EXPECT_NEAR(float(rain->drops().size()) + rain->spawn_accumulator(), 10.0f, 0.01f);
}

TEST_F(Rain, AStraightDropStartsOneDropAboveTheTopStraightAboveItsLanding) {
    const auto rain = make_rain();
    // The offset's fractions are cut off: 10.7 and 20.2 count as 10 and 20.
    rain->update(P(10.7f, 20.2f), 0.1f);
    ASSERT_EQ(rain->drops().size(), 1u);
    // The list holds pointers, so this reference stays good while later updates add drops, as long
    // as this drop has not left the list.
    const RainDrawer::Drop& drop = *rain->drops().front();
    // Landing at (10 + 3, 20 + 5), measured from the desktop's top edge.
    EXPECT_FLOAT_EQ(drop.m_fall_length, 25.0f);
    EXPECT_NEAR(drop.m_start.x, 13.0f, 1e-4f);
    // The start is the drop's own height of 6 above the top edge, so after the full 25 px its
    // lower end is at -6 + 25 + 6 = 25, the landing row.
    EXPECT_NEAR(drop.m_start.y, -6.0f, 1e-4f);
    // It moves in the update that makes it: 10 of its 25 px at 100 px/s, then 20, then it lands.
    EXPECT_FLOAT_EQ(drop.m_travelled, 10.0f);
    rain->update(P(10.7f, 20.2f), 0.1f);
    EXPECT_EQ(drop.m_state, RainDrawer::Drop::falling);
    // The third step brings the way to 30 px, past the 25 of the fall.
    rain->update(P(10.7f, 20.2f), 0.1f);
    EXPECT_EQ(drop.m_state, RainDrawer::Drop::landing);
    EXPECT_TRUE(drop.m_splash.is_playing());
}

TEST_F(Rain, AFallingDropHangsFromItsPointAndALandedOneShowsItsSplash) {
    data->rain_data.drop_landing_animation_center = {2, 1};
    const auto rain = make_rain();
    rain->update(P(10, 20), 0.1f);
    ASSERT_EQ(rain->drops().size(), 1u);
    // 10 px down from (13, -6): the 2 x 6 streak centred on x 13, rows 4 to 9.
    const auto drawn = [&] {
        auto image = filled_image(40, 40, 0xFF000000u);
        {
            Sexy::Graphics g(image.get());
            rain->draw(g);
        }
        std::vector<std::pair<int, int>> lit;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (image->GetBits()[x + y * 40] != 0xFF000000u)
                    lit.emplace_back(x, y);
        return lit;
    };
    // cos θ is not quite 0 in floats: which two columns the edge at x 12 lights is the
    // rasteriser's call.
    const auto streak = drawn();
    EXPECT_EQ(streak.size(), 12u);
    for (const auto& [x, y] : streak)
        EXPECT_TRUE(x >= 12 && x <= 14 && y >= 4 && y <= 9) << x << "," << y;
    // No further drops, so that the last picture holds this one's splash and nothing else.
    data->rain_data.num_per_sec = 0;
    rain->update(P(10, 20), 0.1f);
    rain->update(P(10, 20), 0.1f);
    ASSERT_EQ(rain->drops().front()->m_state, RainDrawer::Drop::landing);
    // The 4 x 2 splash with its centre (2, 1) on the landing point (13, 25).
    std::vector<std::pair<int, int>> splash;
    // The corner is the landing point less the centre, (13 - 2, 25 - 1) = (11, 24). The loops run
    // in the same row order as drawn.
    for (int y = 24; y < 26; ++y)
        for (int x = 11; x < 15; ++x)
            splash.emplace_back(x, y);
    EXPECT_EQ(drawn(), splash);
}

TEST_F(Rain, ADropThatCannotFallDownLandsAtOnce) {
    // Sideways, almost sideways, straight up and sideways to the other side. At 1e-5 a drop would
    // travel about 500,000 px to come down 5, and at 0 it would never come down, so tracing its
    // path back to the top gives no usable start.
    for (const float angle : {0.0f, 1e-5f, -half_pi, 3.1415927f}) {
        data->rain_data.angle_interval = {angle, angle};
        // Set again in each pass, since the end of the pass before left it at 0 in the shared
        // data.
        data->rain_data.num_per_sec = 10;
        // Longer than the 0.1 s update, so the splash is still playing when the state is checked.
        data->rain_data.drop_landing_animation_time = 1;
        const auto rain = make_rain();
        rain->update(P(0, 0), 0.1f);
        ASSERT_EQ(rain->drops().size(), 1u) << angle;
        const RainDrawer::Drop& drop = *rain->drops().front();
        EXPECT_EQ(drop.m_state, RainDrawer::Drop::landing) << angle;
        EXPECT_TRUE(std::isfinite(drop.m_start.x) && std::isfinite(drop.m_start.y)) << angle;
        // The splash plays out and the drop goes.
        data->rain_data.num_per_sec = 0;
        rain->update(P(0, 0), 1.0f);
        EXPECT_TRUE(rain->drops().empty()) << angle;
    }
}

TEST_F(Rain, WithoutItsDropOrSplashPictureTheRainDropsNothingAndSaysSoOnce) {
    for (const char* missing : {"drop", "splash"}) {
        // A copy of the whole record, put back at the end of the pass so that just one picture is
        // missing at a time.
        auto r = data->rain_data;
        (std::string(missing) == "drop" ? data->rain_data.drop_image_path
                                        : data->rain_data.drop_landing_image_path) = "gone.png";
        const auto rain = make_rain();
        // Several updates, each with ten drops due, so that a message repeated per update or per
        // drop would show up in the count.
        for (int i = 0; i < 5; ++i)
            rain->update(P(0, 0), 1.0f);
        EXPECT_TRUE(rain->drops().empty()) << missing;
        data->rain_data = r;
    }
    const std::string log = dir.read("run.log");
    std::size_t lines = 0;
    // The step at the end moves past the match just counted; without it the same one would be
    // found for ever.
    for (std::size_t at = 0; (at = log.find("does not load", at)) != std::string::npos; ++at)
        ++lines;
    // One line for each of the two drawers.
    EXPECT_EQ(lines, 2u) << log;
}

TEST_F(Rain, ARainThatNeverStopsHoldsItsDarkeningInTheAnimation) {
    const auto rain = make_rain();
    EXPECT_TRUE(std::isinf(rain->toggle_timer()));
    EXPECT_FALSE(rain->darkening()) << "no darkening before the restart";
    // The restart makes the darkening and hands it to the callback, starting from no intensity.
    rain->restart();
    ASSERT_TRUE(rain->darkening());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].lock(), rain->darkening());
    EXPECT_EQ(rain->darkening()->m_image_path, "rain_dark.png");
    EXPECT_EQ(rain->darkening()->intensity(), 0.0f);
    // Ramping up at 1 a second to the first key's 0.5.
    rain->update(P(0, 0), 0.25f);
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_increasing);
    EXPECT_FLOAT_EQ(rain->darkening()->intensity(), 0.25f);
    rain->update(P(0, 0), 0.25f);
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_animation);
    EXPECT_FLOAT_EQ(rain->darkening()->intensity(), 0.5f);
    // Then the keys, looping over their second.
    rain->update(P(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(rain->darkening()->intensity(), 0.75f);
    // 37 s is many rounds of the one-second loop, in steps that do not divide it evenly. The
    // intensity must stay at or above the lowest key.
    for (int i = 0; i < 100; ++i)
        rain->update(P(0, 0), 0.37f);
    EXPECT_TRUE(rain->raining());
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_animation);
    EXPECT_GE(rain->darkening()->intensity(), 0.5f);
}

TEST_F(Rain, OneDarkeningKeyRampsToFullAndStays) {
    // A single key gives no span to play over, so its time and value are both left out: the curve
    // runs from 0 to 1 and is 1 throughout.
    data->rain_data.darkening_animation_data = {{0.3f, 0.2f}};
    const auto rain = make_rain();
    EXPECT_EQ(rain->curve_min(), 0.0f);
    EXPECT_EQ(rain->curve_max(), 1.0f);
    EXPECT_EQ(rain->darkening_curve().value(0), 1.0f);
    EXPECT_EQ(rain->darkening_curve().value(1), 1.0f);
    rain->restart();
    // Three seconds, well over the one second that the ramp to 1.0 takes.
    for (int i = 0; i < 30; ++i)
        rain->update(P(0, 0), 0.1f);
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_animation);
    EXPECT_EQ(rain->darkening()->intensity(), 1.0f);
}

TEST_F(Rain, KeysThatStartLaterPlayFromTheirFirst) {
    data->rain_data.darkening_animation_data = {{1, 0.2f}, {3, 0.6f}};
    data->rain_data.darkening_increasing_decreasing_speed = 10;
    const auto rain = make_rain();
    EXPECT_EQ(rain->curve_min(), 1.0f);
    EXPECT_EQ(rain->curve_max(), 3.0f);
    rain->restart();
    // At 10 a second the ramp needs just 0.02 s. The rest of the update is not spent on the
    // animation, or the intensity would already be a little above 0.2.
    rain->update(P(0, 0), 0.1f);
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_animation);
    EXPECT_FLOAT_EQ(rain->darkening()->intensity(), 0.2f);
    // One second into the loop is the key time 2, half way between the keys.
    rain->update(P(0, 0), 1.0f);
    EXPECT_FLOAT_EQ(rain->darkening()->intensity(), 0.4f);
}

TEST_F(Rain, KeysAllAtOneTimeHoldTheirValue) {
    // The span between the keys is zero, so looping over it must not divide by its length; a
    // result that is not a number would fail the comparison below.
    data->rain_data.darkening_animation_data = {{0.5f, 0.4f}, {0.5f, 0.4f}};
    const auto rain = make_rain();
    rain->restart();
    for (int i = 0; i < 20; ++i)
        rain->update(P(0, 0), 0.1f);
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_animation);
    EXPECT_FLOAT_EQ(rain->darkening()->intensity(), 0.4f);
}

TEST_F(Rain, DarkeningFollowsTheSpellsAndGoesWithTheDeactivation) {
    data->rain_data.raining_time_interval = {1, 1};
    data->rain_data.between_rainings_time_interval = {2, 2};
    data->rain_data.darkening_increasing_decreasing_speed = 2;
    const auto rain = make_rain();
    rain->restart();
    std::vector<std::int32_t> states;
    // 3.5 s in all: rain to 1 s, dry to 3 s, and half a second into the second spell, by when the
    // ramp is over again.
    for (int i = 0; i < 35; ++i) {
        rain->update(P(0, 0), 0.1f);
        if (states.empty() || states.back() != rain->darkening_state())
            states.push_back(rain->darkening_state());
    }
    // 0.25 s up, the animation to the end of the 1 s spell, down in 0.5 s, then dry for 2 s,
    // then up again.
    EXPECT_EQ(states, (std::vector<std::int32_t>{1, 2, 3, 0, 1, 2}));
    EXPECT_TRUE(rain->raining());

    // Weak, so that the test itself does not hold the darkening it expects to be gone.
    const boost::weak_ptr<Darkening> first = rain->darkening();
    rain->deactivate();
    EXPECT_TRUE(first.expired()) << "the lighting's reference goes with it";
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_not_exists);
    // An update alone must not bring the darkening back after a deactivation; that takes a
    // restart.
    rain->update(P(0, 0), 0.1f);
    EXPECT_EQ(rain->darkening_state(), RainDrawer::darking_not_exists);
    rain->restart();
    ASSERT_TRUE(rain->darkening());
    EXPECT_EQ(rain->darkening()->intensity(), 0.0f);
    EXPECT_EQ(handed.size(), 2u);
}

TEST_F(Rain, NoDarkeningPictureMeansNoDarkeningAndAnInvisibleMaskNoDrops) {
    data->rain_data.darkening_image_path.clear();
    mask = boost::shared_ptr<Sexy::MemoryImage>(make_image(4, 4).release());
    // An empty callback will do, as without a darkening there is nothing to hand over.
    const auto rain = std::make_unique<RainDrawer>(RainDrawer::DarkeningCallback(), mask, data);
    rain->restart();
    EXPECT_FALSE(rain->darkening());
    // At ten a second these 5 s would make 50 drops if the mask had a visible pixel to land on.
    for (int i = 0; i < 10; ++i)
        rain->update(P(0, 0), 0.5f);
    EXPECT_TRUE(rain->drops().empty());
    EXPECT_TRUE(rain->spawn_points().empty());
    // No mask at all is handled like one with nothing visible.
    const auto without_mask = std::make_unique<RainDrawer>(RainDrawer::DarkeningCallback(),
                                                           boost::shared_ptr<Sexy::Image>(), data);
    without_mask->update(P(0, 0), 1.0f);
    EXPECT_TRUE(without_mask->drops().empty());
}

} // namespace
} // namespace tarvo::test
