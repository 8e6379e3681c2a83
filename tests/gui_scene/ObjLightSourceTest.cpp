// The light source of an object: its flame placed on the fire point, its animations taking
// turns by their changing ranges, and the light's intensity; the key curve behind it.
#include "Gui/scene/objects/ObjLightSourceDrawer.h"
#include "Gui/scene/objects/ObjShape.h"
#include "animation/AnimationRender.h"
#include "logic/objects/ObjImages.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/gui/AnimationSpot.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace tarvo::game::gui::test {
namespace {

using P = math::Point2<float>;
using logic::presentation_data::LightSource;

// One lamp with a 40 x 40 picture at (100, 200) carries a light source with the fire point (5, 6).
// The tests fill the fire's list of animations, call update(), which hands the object and the
// passed time to the drawer, and read back the light's intensity and the flame. The fixture and
// the catalogue share the fire data, so a change made in a test reaches the drawer without being
// registered again.
class LightSourceTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto lamp = boost::make_shared<logic::PresentationData>();
        lamp->id = "lamp";
        lamp->light_source = boost::make_shared<LightSource>();
        lamp->light_source->presentation_id = "fire";
        lamp->light_source->fire_point = P(5, 6);
        lamp->light_source->draw_order = LightSource::above_obj;
        catalogue().presentations["lamp"] = lamp;
        catalogue().light_sources["fire"] = fire;
        fire->id = "fire";

        drawer.add_drawer(boost::make_shared<TestDrawer>("lamp", 40, 40));
        drawer.set_presentation("lamp", P(100, 200), identity, {}, 0, nullptr);
        obj.presentation = "lamp";
        obj.manager = desktop.objs_data_manager.get();
        obj.obj_shape = drawer.make_shape();
        obj.light_on = true;
    }
    // An image flame 64 x 32, opaque white, that the objects images cache holds.
    void add_animation(const char* file_name, const P& junction = P()) {
        boost::shared_ptr<Sexy::MemoryImage> image(
            tarvo::test::filled_image(64, 32, 0xFFFFFFFF).release());
        // The image is filed under the path that objects_image_path gives for file_name, so a
        // flame of that name is found in the cache and no file is needed.
        image->m_file_path = core::objects_image_path(file_name);
        desktop.images.add_image(image);
        logic::LightSourceAnimation animation;
        animation.file_name = file_name;
        // One cycle takes a second, so four default updates of 0.25 make a whole one; the cycle
        // counts in the tests rest on this.
        animation.play_time = 1.0f;
        animation.junction_point = math::Vector2<float>(junction.x, junction.y);
        fire->light_source_animations.push_back(animation);
    }
    void update(float dt = 0.25f) { drawer.update_light_source(obj, dt); }
    const ObjFireDrawer& flame() const { return drawer.light_source().fire(); }

    boost::shared_ptr<logic::LightSourcePresentationData> fire =
        boost::make_shared<logic::LightSourcePresentationData>();
    ObjDrawer drawer{&desktop};
    FakeObjInterface obj;
};

// Without lighting keys a burning flame gives 1, although a KeyCurve without keys gives 0: missing
// keys are a case of their own. Switching off drops the flame and the animation index along with
// the light.
TEST_F(LightSourceTest, OffGivesNoLightAndNoFlameOnWithoutKeysFullLight) {
    add_animation("flame");
    obj.light_on = false;
    update();
    EXPECT_EQ(drawer.light_intensity(), 0.0f);
    EXPECT_EQ(drawer.light_animation_index(), ObjDrawer::no_animation);
    EXPECT_FALSE(flame().has_flame());

    obj.light_on = true;
    update();
    EXPECT_EQ(drawer.light_intensity(), 1.0f);
    EXPECT_EQ(drawer.light_animation_index(), 0u);
    ASSERT_TRUE(flame().spot());
    EXPECT_TRUE(flame().spot()->is_playing());

    obj.light_on = false;
    update();
    EXPECT_EQ(drawer.light_intensity(), 0.0f);
    EXPECT_EQ(drawer.light_animation_index(), ObjDrawer::no_animation);
    EXPECT_FALSE(flame().has_flame());
}

// The pixels are chosen by overlap: (130, 210) lies both in the picture, x 100 to 139, and in the
// flame, x 125 to 188, while (180, 210) lies in the flame alone. The first tells the order of
// drawing, the second whether there is a flame at all.
TEST_F(LightSourceTest, TheFlameIsDrawnOnTheSideOfItsDrawOrderAndNotWhileOff) {
    add_animation("flame", P(10, 0));
    // The flame starts at (125, 206) and overlaps the black 40 x 40 picture at (100, 200).
    const auto pixel_after_draw = [&] {
        update();
        auto image = tarvo::test::filled_image(300, 300, 0);
        Sexy::Graphics g(image.get());
        drawer.draw(g, obj, false);
        return std::pair<std::uint32_t, std::uint32_t>(image->GetBits()[130 + 210 * 300],
                                                       image->GetBits()[180 + 210 * 300]);
    };
    EXPECT_EQ(pixel_after_draw(), std::make_pair(0xFFFFFFFFu, 0xFFFFFFFFu)) << "above";
    catalogue().presentations["lamp"]->light_source->draw_order = LightSource::below_obj;
    EXPECT_EQ(pixel_after_draw(), std::make_pair(0xFF000000u, 0xFFFFFFFFu)) << "below";
    obj.light_on = false;
    EXPECT_EQ(pixel_after_draw(), std::make_pair(0xFF000000u, 0u)) << "off";
}

TEST_F(LightSourceTest, TheIntensityFollowsTheLightingKeysOverTheFlameCycle) {
    add_animation("flame");
    fire->light_source_animations[0].lighting_animation = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    // Zero seconds start the flame and show the light at the beginning of its cycle. Half a cycle
    // later the keys (0, 0) and (1, 1) give 0.5.
    update(0.0f);
    EXPECT_FLOAT_EQ(drawer.light_intensity(), 0.0f);
    update(0.5f);
    EXPECT_FLOAT_EQ(drawer.light_intensity(), 0.5f);
}

TEST_F(LightSourceTest, AnimationsStayForTheCyclesOfTheirChangingRanges) {
    add_animation("flame0");
    add_animation("flame1");
    // Animation 0 stays 2 cycles, animation 1 a drawn number from 1 to 3. The 400 steps of 0.25
    // make 100 cycles, and one turn of both takes at most 5, so there are far more than the 6 runs
    // asked for below. The seed makes the drawn lengths repeatable.
    fire->animations_changing = {{2, 2}, {1, 3}};
    os::srand(7);
    // (animation, cycles it stayed) in the order shown.
    std::vector<std::pair<std::uint32_t, int>> runs;
    std::uint32_t shown = ObjDrawer::no_animation;
    int since = 0;
    for (int step = 0; step < 400; ++step) {
        update();
        if (drawer.light_animation_index() != shown) {
            // A run is written down when the next one begins, so the change from no_animation
            // records nothing and the run still going at the end is left out. Its length is a
            // difference, as the cycle counter goes on through a change of animation.
            if (shown != ObjDrawer::no_animation)
                runs.emplace_back(shown, flame().cycles() - since);
            shown = drawer.light_animation_index();
            since = flame().cycles();
        }
    }
    ASSERT_GE(runs.size(), 6u);
    std::vector<int> second_lengths;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].first, i % 2) << "they take turns";
        if (i % 2 == 0) {
            EXPECT_EQ(runs[i].second, 2) << i;
        } else {
            EXPECT_GE(runs[i].second, 1) << i;
            EXPECT_LE(runs[i].second, 3) << i;
            second_lengths.push_back(runs[i].second);
        }
    }
    EXPECT_NE(*std::min_element(second_lengths.begin(), second_lengths.end()),
              *std::max_element(second_lengths.begin(), second_lengths.end()))
        << "the second's stay is drawn afresh each time";
}

// The range {3, 2} is taken as exactly 3. The 40 steps make 10 cycles, so a change that does not
// come ends the loop with -1.
TEST_F(LightSourceTest, ARangeWhoseMaximumIsBelowItsMinimumStaysTheMinimum) {
    add_animation("flame0");
    add_animation("flame1");
    fire->animations_changing = {{3, 2}, {1, 1}};
    int switched_at = -1;
    for (int step = 0; step < 40 && switched_at < 0; ++step) {
        update();
        if (drawer.light_animation_index() == 1)
            switched_at = flame().cycles();
    }
    EXPECT_EQ(switched_at, 3);
}

// The position is the corner of the unscaled frame. From the fire point (135, 206) the junction
// (10, 4) leads to (125, 202). Mirrored, the junction is 64 - 10 = 54 from the left, so x is 81.
// At scale 2 the drawn frame starts at 135 - 20 = 115, and the unscaled corner is 32 further in,
// at 147.
TEST_F(LightSourceTest, TheJunctionPointSitsOnTheFirePoint) {
    add_animation("flame", P(10, 4));
    // The fire point (5, 6) on the picture, which is mirrored in its 40 pixels, at (100, 200).
    const P f(100 + 40 - 5, 200 + 6);
    struct Case {
        bool flip;
        float scale;
        P expected;
    } cases[] = {
        {false, 1.0f, P(f.x - 10, f.y - 4)},
        {true, 1.0f, P(f.x - 54, f.y - 4)},
        // Scaled about its centre: the 64 x 32 frame shifts back by half its growth.
        {false, 2.0f, P(f.x - 20 + 32, f.y - 8 + 16)},
    };
    for (const Case& c : cases) {
        obj.place.extra_drawing_params.carried_flag_2 = c.flip;
        obj.place.extra_drawing_params.scale = c.scale;
        update();
        ASSERT_TRUE(flame().spot());
        EXPECT_EQ(flame().spot()->float_position(), c.expected) << c.flip << " " << c.scale;
        EXPECT_EQ(flame().spot()->mirror(), c.flip);
    }
}

TEST_F(LightSourceTest, AFlameInStepWithItsObjectTakesTheObjectsTime) {
    add_animation("flame");
    obj.duration = 1.0f;
    obj.time = 0.75f;
    update(0.1f);
    EXPECT_FLOAT_EQ(flame().cycle_time(), 0.75f);
    obj.time = 0.25f;
    update(0.1f);
    EXPECT_EQ(flame().cycles(), 1) << "the object's time went round";
}

TEST_F(LightSourceTest, AFlameThatDoesNotLoadDrawsNothingAndCountsNoCycles) {
    logic::LightSourceAnimation missing;
    missing.file_name = "missing";
    fire->light_source_animations.push_back(missing);
    for (int i = 0; i < 10; ++i)
        update();
    EXPECT_FALSE(flame().has_flame());
    EXPECT_EQ(flame().cycles(), 0);
    // The index names the animation whose turn it is, not one that loaded, so has_flame() has to
    // be asked separately.
    EXPECT_EQ(drawer.light_animation_index(), 0u);
}

// The skin's animations with one a3d flame, "flame3d".
class WithA3dFlame : public tarvo::test::LayoutsOnly {
public:
    WithA3dFlame() { tarvo::test::build_scene(*flame); }
    boost::shared_ptr<popcap::a3d::Animation> load_animation(const std::string& path,
                                                             int) override {
        // The path is noted before the answer is known, so asked also lists requests that got
        // nullptr. A match anywhere in the path is enough, whatever folder or ending surrounds the
        // name.
        asked.push_back(path);
        return path.find("flame3d") != std::string::npos ? flame : nullptr;
    }
    std::vector<std::string> asked;
    boost::shared_ptr<popcap::a3d::Animation> flame = boost::make_shared<popcap::a3d::Animation>();
};

class A3dFlameTest : public LightSourceTest {
protected:
    void SetUp() override {
        LightSourceTest::SetUp();
        popcap::set_skin_animations(&animations);
    }
    WithA3dFlame animations;
};

TEST_F(A3dFlameTest, TheFlameIsMirroredAboutItsJunctionAndCountsWholeDurations) {
    logic::LightSourceAnimation animation;
    animation.file_name = "flame3d";
    animation.junction_point = math::Vector2<float>(10, 4);
    fire->light_source_animations.push_back(animation);
    obj.place.extra_drawing_params.carried_flag_2 = true;
    // Zero seconds load and place the flame without moving its clock, so the eight steps of 0.25
    // below come to exactly two durations.
    update(0);
    ASSERT_TRUE(flame().render());
    EXPECT_FALSE(flame().spot()) << "a loaded a3d animation wins over the picture";
    ASSERT_EQ(flame().render()->duration(), 1.0f);
    // The fire point (5, 6) mirrored in the 40 pixel picture at (100, 200); -J on the mirror.
    EXPECT_EQ(flame().render()->position(), P(135 + 10, 206 - 4));

    for (int i = 0; i < 8; ++i)
        update(0.25f);
    EXPECT_EQ(flame().cycles(), 2);
    EXPECT_FLOAT_EQ(flame().cycle_time(), 0.0f);
}

// A picture's name is never read as an animation: a damaged file would only be logged.
TEST_F(A3dFlameTest, AFlameNamedAsAPictureIsAPictureOnly) {
    // The name contains "flame3d", so the loader above would answer if asked. The empty list shows
    // that the picture's ending settles the matter before the loader is reached.
    add_animation("flame3d.png");
    update(0);
    EXPECT_TRUE(flame().spot());
    EXPECT_FALSE(flame().render());
    EXPECT_TRUE(animations.asked.empty()) << animations.asked.front();
}

// Between keys the curve is linear, so 0.25 gives 0.25; outside them the nearest end holds, so 2
// gives 1. With a single key both ends are that key.
TEST(KeyCurve, InterpolatesBetweenKeysAndHoldsTheEndsOutside) {
    KeyCurve curve;
    EXPECT_EQ(curve.value(0.5f), 0.0f) << "no keys";
    curve.set_key(0, 0);
    curve.set_key(1, 1);
    const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1, 0}, {0, 0}, {1, 1}, {2, 1}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(curve.value(c.first), c.second) << c.first;

    KeyCurve one;
    one.set_key(0.5f, 3);
    for (float x : {-5.0f, 0.5f, 7.0f})
        EXPECT_FLOAT_EQ(one.value(x), 3.0f) << x;
}

// The range is half open. 7 in [2, 5) is 5 past the low end, 5 mod 3 is 2, and 2 + 2 is 4; 1 lies
// one below the range and comes round to 4 as well. An empty or reversed range has no length to
// divide by, so the value comes back unchanged.
TEST(WrapIndex, WrapsIntoTheRangeAndLeavesAnEmptyRangeAlone) {
    struct Case {
        std::int32_t value, low, high, expected;
    } cases[] = {{2, 0, 2, 0}, {-1, 0, 3, 2}, {7, 2, 5, 4},
                 {1, 2, 5, 4}, {9, 3, 3, 9},  {9, 4, 3, 9}};
    for (const Case& c : cases)
        EXPECT_EQ(wrap_index(c.value, c.low, c.high), c.expected)
            << c.value << " in [" << c.low << ", " << c.high << ")";
}

} // namespace
} // namespace tarvo::game::gui::test
