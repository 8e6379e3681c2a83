// The 3D-animated drawer (the level waiting for its minimum play time, the colour following the
// torch over another object) and the compound drawer (its parts drawn and hit only while the
// part flags match the part list).
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "Gui/scene/presentation/PresentationDrawerA3d.h"
#include "Gui/scene/presentation/PresentationDrawerCompound.h"
#include "animation/AnimationRender.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/gui_scene/SceneFixture.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::create_presentation_drawer;
using game::gui::ImageTransform;
using game::gui::PresentationDrawerA3D;
using game::gui::PresentationDrawerCompound;
using game::gui::test::Box;
using game::gui::test::corners;
using game::gui::test::no_box;
namespace pd = game::logic::presentation_data;
using P = math::Point2<float>;

// Lets a test choose the minimum play time and change it while a drawer lives; 0 stands for no
// minimum.
class TimedGameInterface : public SceneGameInterface {
public:
    float a3d_play_time_min_before_level_complete() override { return min_play_time; }
    float min_play_time = 0;
};

// Writes real clip files into the test directory and builds drawers from them through the same
// factory call for each test. The effects-done query is asked with a packet, as its answer comes
// back in the packet's data.
class A3dDrawerTest : public SceneFixture {
protected:
    // objects/<name>.a3d: a 40 x 40 white square round the origin, playing seconds long.
    void write_clip(const std::string& name, float seconds) {
        write_png("white", 4, 4, std::vector<std::uint32_t>(16, 0xFFFFFFFFu));
        Animation a;
        Animation::Mesh quad = quad_mesh(-20, -20, 20, 20, 1, {}, "white.png");
        using Track = g::TransformationController::Vector3Track;
        // Both keys hold the same position, so the square does not move; the track is there to
        // give the clip its length. The begin and end times are set by hand to match the keys at 0
        // and at seconds.
        quad.transformation.m_position_track.reset(new Track);
        quad.transformation.m_position_track->m_keys.insert({{0, 0, 0}, 0});
        quad.transformation.m_position_track->m_keys.insert({{0, 0, 0}, seconds});
        quad.transformation.m_position_track->m_begin_time = 0;
        quad.transformation.m_position_track->m_end_time = seconds;
        quad.transformation.set_to(seconds);
        a.m_meshes.push_back(quad);
        io::OFStream out((dir / ("objects/" + name + ".a3d")).c_str());
        popcap::a3d::write_animation(out, a);
    }
    boost::shared_ptr<PresentationDrawerA3D> make(const std::string& name) {
        auto data = presentation(name);
        // The output type has to be set before the factory runs, as it decides which drawer is
        // made. The cast gives null for a drawer of another class, so callers check the result
        // before they use it.
        data->out_type = pd::out_animation_3d;
        return boost::dynamic_pointer_cast<PresentationDrawerA3D>(
            create_presentation_drawer(gi, data, ImageTransform(), {}, nullptr, true));
    }
    // The answer of the effects-done query as the drawer leaves it.
    static bool effects_done(const PresentationDrawerA3D& drawer) {
        // The answer starts as true, so a drawer that leaves the packet alone counts as done; one
        // that still holds the level back has to write false.
        game::logic::GameAction packet(game::logic::GamePacketType::query_effects_done,
                                       boost::make_shared<game::logic::GameActionData_Bool>(true));
        drawer.on_query_effects_done(packet);
        return packet.data<game::logic::GameActionData_Bool>()->value;
    }

    TimedGameInterface gi;
};

TEST_F(A3dDrawerTest, TheLevelWaitsForTheMinimumPlayTimeUnlessTheAnimationHasFinished) {
    write_clip("long", 10);
    write_clip("short", 3);
    // The minimum lies between the two lengths of 3 and 10 seconds, so each clip is released by a
    // different rule: the short one by its end, the long one by the time played.
    gi.min_play_time = 5;
    const auto long_clip = make("long");
    const auto short_clip = make("short");
    ASSERT_TRUE(long_clip && long_clip->animation());
    ASSERT_TRUE(short_clip && short_clip->animation());
    EXPECT_FLOAT_EQ(game::gui::presentation_duration(*long_clip), 10.0f);

    // The third step tells the rules apart: at 4.5 s the minimum of 5 is not reached, but the
    // short clip is over and no longer waits. At 5.5 s the long clip is released too, though it
    // has 4.5 s left to play.
    struct Step {
        float dt;
        bool long_done, short_done;
    };
    // Times after each step: 0, 2.5, 4.5, 5.5 (the short one finished past 3 s).
    for (const Step& s : {Step{0, false, false}, Step{2.5f, false, false}, Step{2.0f, false, true},
                          Step{1.0f, true, true}}) {
        long_clip->update(gi, s.dt, nullptr);
        short_clip->update(gi, s.dt, nullptr);
        EXPECT_EQ(effects_done(*long_clip), s.long_done) << long_clip->animation_time();
        EXPECT_EQ(effects_done(*short_clip), s.short_done) << short_clip->animation_time();
    }
    // Done for the level and finished are separate answers: the long clip has just reported its
    // effects done and is still playing.
    EXPECT_FALSE(game::gui::is_presentation_finished(*long_clip));
    EXPECT_TRUE(game::gui::is_presentation_finished(*short_clip));

    // Rewound, the long one holds the level again; a level without a minimum never waits.
    long_clip->restart();
    EXPECT_FALSE(effects_done(*long_clip));
    gi.min_play_time = 0;
    // A step of 0 hands the new minimum to the drawer without moving its time, so the changed
    // answer comes from the minimum alone.
    long_clip->update(gi, 0, nullptr);
    EXPECT_TRUE(effects_done(*long_clip));

    // A missing animation draws nothing and holds nothing back.
    gi.min_play_time = 5;
    // No clip of this name was written. The factory still returns a drawer, so its users must be
    // ready for animation() to be null.
    const auto missing = make("missing");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->animation());
    EXPECT_TRUE(effects_done(*missing));
    EXPECT_EQ(corners(missing->bounding_box(P(10, 10))), no_box);
    EXPECT_EQ(missing->hit_test(P(0, 0)), 0u);
}

TEST_F(A3dDrawerTest, ATorchDependentColourFollowsHowMuchOfTheOtherObjectIsLit) {
    write_clip("glow", 10);
    // The other object covers (10, 20) to (30, 30).
    game::gui::test::FakeSceneDesktop desktop;
    game::gui::ObjDrawer other(&desktop);
    // The box is 20 wide and 10 high, and placing it at (10, 20) gives the area named above. The
    // light picture is 100 x 100 and fully white, so the lit share depends on its position alone.
    other.add_drawer(boost::make_shared<game::gui::test::TestDrawer>("box", 20.0f, 10.0f));
    other.set_presentation("box", P(10, 20), ImageTransform(), {}, 0, nullptr);
    gi.drawers["lamp"] = &other;
    gi.light.image = texture_image(100, 100, 0xFFFFFFFFu);

    // With the light at x = 20 the box is lit from 20 to 30 out of 10 to 30, which is half; 0.5 *
    // 255 = 127.5 is cut to 127, or 7F. An additive drawing carries the share in its colour
    // channels and keeps alpha at FF, so unlit means black. Any other drawing stays white and
    // carries the share in alpha, so unlit means transparent.
    struct Case {
        bool additive;
        math::Point2<int> light;
        std::uint32_t argb;
    };
    for (const Case& c : {
             Case{true, {500, 500}, 0xFF000000u}, // missed: black
             Case{true, {0, 0}, 0xFFFFFFFFu},     // wholly lit: full brightness
             Case{true, {20, 0}, 0xFF7F7F7Fu},    // half: 127
             Case{false, {500, 500}, 0x00FFFFFFu},
             Case{false, {20, 0}, 0x7FFFFFFFu},
         }) {
        auto data = presentation("glow");
        data->out_type = pd::out_animation_3d;
        data->additive = c.additive;
        data->color_dependence = boost::make_shared<pd::ColorDependence>();
        data->color_dependence->obj_data_id = "lamp";
        // The light is moved before the drawer is made, and each case gets a new drawer, so no
        // colour is left over from the case before.
        gi.light.position = c.light;
        auto drawer = create_presentation_drawer(gi, data, ImageTransform(), {}, nullptr, true);
        auto* a3d = dynamic_cast<PresentationDrawerA3D*>(drawer.get());
        ASSERT_TRUE(a3d && a3d->animation());
        auto screen = make_image(8, 8);
        Sexy::Graphics g(screen.get());
        // The colour is read from the animation after a draw; the pixels of the small picture are
        // not looked at, so its size does not matter.
        a3d->draw(g, P(4, 4));
        EXPECT_EQ(a3d->animation()->color().ToInt(), c.argb)
            << c.additive << " light at " << c.light.x << ", " << c.light.y;
    }

    // Without the other object, or without a light, the animation is not shown at all.
    auto data = presentation("glow");
    data->out_type = pd::out_animation_3d;
    data->color_dependence = boost::make_shared<pd::ColorDependence>();
    // No drawer is registered in gi under this id. The colour is read straight after creation,
    // with no update or draw: it must already be 0, with alpha 0 as well. The cast to a reference
    // throws if the factory made another class.
    data->color_dependence->obj_data_id = "elsewhere";
    auto drawer = create_presentation_drawer(gi, data, ImageTransform(), {}, nullptr, true);
    EXPECT_EQ(dynamic_cast<PresentationDrawerA3D&>(*drawer).color().ToInt(), 0u);
}

// One base picture with two parts, each in a colour of its own, so a single pixel tells which
// picture was drawn there.
class CompoundDrawerTest : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        app.mIs3D = false;
        write_png("base", 20, 20, std::vector<std::uint32_t>(400, 0xFFFF0000u));
        write_png("right", 10, 10, std::vector<std::uint32_t>(100, 0xFF0000FFu));
        write_png("below", 10, 10, std::vector<std::uint32_t>(100, 0xFF00FF00u));
        data = presentation("base");
        data->out_type = pd::out_compound;
        // The offsets count from the object's point. Drawn at (50, 50), the base covers 50 to 70
        // both ways, the right part 80 to 90 by 50 to 60 and the lower part 50 to 60 by 80 to 90,
        // with gaps of 10 between the base and the parts.
        data->compound_out_data.parts = {{"right", {30, 0}}, {"below", {0, 30}}};
        drawer = boost::dynamic_pointer_cast<PresentationDrawerCompound>(
            create_presentation_drawer(gi, data, ImageTransform(), {}, nullptr, false));
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use drawer
        // without checking it.
        ASSERT_TRUE(drawer);
    }
    // The drawer with these part flags, drawn at (50, 50) into a 100 x 100 picture.
    std::unique_ptr<Sexy::MemoryImage> draw_with(const std::vector<bool>& flags) {
        // The flags and the plain transform stay in the drawer after the call. Tests rely on this
        // for later hits and boxes, and some call the helper for that state alone and drop the
        // picture.
        drawer->set_transform_and_update(gi, 0.1f, ImageTransform(), flags, nullptr);
        auto screen = make_image(100, 100);
        Sexy::Graphics g(screen.get());
        drawer->draw(g, P(50, 50));
        return screen;
    }

    SceneGameInterface gi;
    boost::shared_ptr<game::logic::PresentationData> data;
    boost::shared_ptr<PresentationDrawerCompound> drawer;
};

TEST_F(CompoundDrawerTest, PartsAreDrawnAndHitOnlyWhileTheirFlagIsSetAndTheCountsAgree) {
    const std::uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu, green = 0xFF00FF00u, none = 0;
    // Boxes are in screen coordinates for an object at (50, 50), while hits are asked relative to
    // the object's point: (35, 5) in a hit test is the pixel (85, 55) on the screen.
    struct Case {
        std::vector<bool> flags;
        Box box;
        std::uint32_t right, below;
        unsigned hit_base, hit_right, hit_below;
    };
    for (const Case& c : {
             Case{{true, true}, {50, 50, 90, 90}, blue, green, 255, 255, 255},
             Case{{true, false}, {50, 50, 90, 70}, blue, none, 255, 255, 0},
             Case{{false, false}, {50, 50, 70, 70}, none, none, 255, 0, 0},
             // A flag list that does not match the parts: only the base picture.
             Case{{true}, no_box, none, none, 0, 0, 0},
             Case{{true, true, true}, no_box, none, none, 0, 0, 0},
             Case{{}, no_box, none, none, 0, 0, 0},
         }) {
        const auto screen = draw_with(c.flags);
        const std::string label = std::to_string(c.flags.size()) + " flags";
        // Red is expected in each case: flags that do not match the parts still leave the base
        // drawn, though its box and its hits are gone.
        EXPECT_EQ(pixel(*screen, 55, 55), red) << label;
        EXPECT_EQ(pixel(*screen, 85, 55), c.right) << label;
        EXPECT_EQ(pixel(*screen, 55, 85), c.below) << label;
        EXPECT_EQ(corners(drawer->bounding_box(P(50, 50))), c.box) << label;
        EXPECT_EQ(drawer->hit_test(P(5, 5)), c.hit_base) << label;
        EXPECT_EQ(drawer->hit_test(P(35, 5)), c.hit_right) << label;
        EXPECT_EQ(drawer->hit_test(P(5, 35)), c.hit_below) << label;
        // With both parts on, (25, 25) lies inside the common box of 40 x 40 but on no picture, so
        // a hit needs a picture and not just the box.
        EXPECT_EQ(drawer->hit_test(P(25, 25)), 0u) << label << ": between the pictures";
    }
    // The last cases passed lists that were too long and empty, and the part list must not be
    // resized to fit them.
    EXPECT_EQ(drawer->parts().size(), 2u) << "parts are never dropped";
}

TEST_F(CompoundDrawerTest, TheJunctionAndTheFlipsPlaceTheBasePicture) {
    // The drawer shares this data, so a junction set after its creation still counts. It is the
    // picture's point that lands on the object's point: 50 - 5 = 45 and 50 - 8 = 42.
    data->junction_point = P(5, 8);
    draw_with({true, true});
    EXPECT_EQ(drawer->image_position(P(50, 50)), P(45, 42));
    EXPECT_EQ(drawer->flip_point(P(0, 0)), P(-5, -8));
    EXPECT_EQ(drawer->hit_test(P(-5, -8)), 255u) << "the picture's top-left pixel";
    EXPECT_EQ(drawer->hit_test(P(-6, -8)), 0u);

    ImageTransform mirrored;
    // This flag mirrors left and right about the junction. The picture's left edge, at -5 before,
    // moves to 5 and becomes the right edge, so the 20 pixels now run from -15 to 5; the y values
    // do not change.
    mirrored.carried_flag_2 = true;
    drawer->set_transform_and_update(gi, 0, mirrored, {true, true}, nullptr);
    EXPECT_EQ(drawer->flip_point(P(0, 0)), P(5, -8));
    EXPECT_EQ(drawer->image_position(P(50, 50)), P(35, 42)) << "50 + 5 - 20";
    // The part on the right now lies to the left of the origin.
    EXPECT_EQ(drawer->hit_test(P(-35, 5)), 255u);
    EXPECT_EQ(drawer->hit_test(P(35, 5)), 0u);
}

TEST_F(CompoundDrawerTest, TheEditorDragsThePartUnderItsPressAndOnlyAPartShown) {
    draw_with({true, true});
    drawer->select_part_at(P(5, 5));
    EXPECT_EQ(drawer->current_part(), nullptr) << "the base picture is no part";
    drawer->select_part_at(P(35, 5));
    // An ASSERT, as the pointer is used right below. Comparing addresses shows that the selection
    // is the drawer's own part and not a copy, so moving it changes what is drawn.
    ASSERT_EQ(drawer->current_part(), &drawer->parts()[0]);
    // Its picture's top-left goes where the drag puts it, and stays there when drawn.
    drawer->current_part()->move_image_to(P(50, 50), P(60, 80));
    EXPECT_EQ(drawer->current_part()->image_position(P(50, 50)), P(60, 80));
    const auto moved = draw_with({true, true});
    EXPECT_EQ(pixel(*moved, 61, 81), 0xFF0000FFu);
    EXPECT_EQ(pixel(*moved, 85, 55), 0u) << "nothing left where it was";

    // Mirrored, the picture still lands on the point.
    ImageTransform mirrored;
    mirrored.carried_flag_2 = true;
    drawer->set_transform_and_update(gi, 0, mirrored, {true, true}, nullptr);
    // The move has to undo the mirroring when it stores the offset; otherwise the picture would
    // land on the other side of the object and the position read back would differ.
    drawer->parts()[1].move_image_to(P(50, 50), P(10, 20));
    EXPECT_EQ(drawer->parts()[1].image_position(P(50, 50)), P(10, 20));

    // A part whose flag is off is not there to drag.
    draw_with({true, false});
    drawer->select_part_at(P(5, 35));
    EXPECT_EQ(drawer->current_part(), nullptr);
}

} // namespace
} // namespace tarvo::test
