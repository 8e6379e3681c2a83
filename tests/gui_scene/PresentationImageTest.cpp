// The picture drawers over small PNG pictures: which kind the factory makes, the picture built
// on a worker thread against the one loaded on the spot, when a picture is warped, the random
// restarts of a looped animation, the hit tests by alpha and by brightness, and the torch-lit
// picture with and without 3D acceleration.
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/presentation/PresentationAccess.h"
#include "Gui/scene/presentation/PresentationDrawerImage.h"
#include "animation/AnimationData.h"
#include "platform/os/Folders.h"
#include "platform/os/Random.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Skin.h"
#include "tests/gui_scene/SceneFixture.h"
#include "tests/support/FakeSceneDesktop.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace tarvo::test {
namespace {

using game::gui::create_precompute_data;
using game::gui::create_presentation_drawer;
using game::gui::ImageTransform;
using game::gui::PresentationDrawer;
using game::gui::PresentationDrawerImage;
using game::gui::PresentationDrawerImageByMask;
using game::gui::render_presentation;
namespace pd = game::logic::presentation_data;
namespace prep = game::gui::presentation_drawer;
using P = math::Point2<float>;

// Copies the pixels row by row into one flat list. A null picture gives an empty list, so two
// pictures that both failed to draw would compare equal; a comparison means something only once at
// least one side is known to exist.
std::vector<std::uint32_t> pixels_of(Sexy::MemoryImage* image) {
    if (!image)
        return {};
    return std::vector<std::uint32_t>(image->GetBits(),
                                      image->GetBits() + image->GetWidth() * image->GetHeight());
}

// The picture's own size and a centre pivot, as the level loader sets them; then turned.
ImageTransform transform_for(int w, int h, float angle = 0) {
    ImageTransform t;
    t.set_image_params(math::Dimensions2<float>(float(w), float(h)),
                       math::Vector2<float>(0.5f, 0.5f));
    t.set_angle(angle);
    return t;
}

class PresentationImage : public SceneFixture {
protected:
    // Goes through the factory, so the drawer's class is chosen by the data and not by the test.
    // With update_now true the picture is loaded by the time this returns; with false the drawer
    // stays empty until it gets prepared data or its first update.
    boost::shared_ptr<PresentationDrawer>
    make(const boost::shared_ptr<const game::logic::PresentationData>& data,
         const ImageTransform& t, bool update_now = true) {
        return create_presentation_drawer(gi, data, t, {}, nullptr, update_now);
    }
};

// Two choices are checked side by side. The drawer depends on both the out type and the mask type,
// while the prepared data depends on the out type alone: the usual type with mask type 7 gets no
// drawer, yet its picture is still prepared.
TEST_F(PresentationImage, TheKindFollowsTheOutTypeAndItsMaskType) {
    write_pattern("vase", 8, 8);
    struct Case {
        int out_type, mask_type;
        const char* kind; // "image", "by_mask" or none
        bool prepared;
    } cases[] = {
        {pd::out_usual, pd::out_mask_default, "image", true},
        {pd::out_usual, pd::out_mask_by_torch, "by_mask", true},
        {pd::out_usual, 7, nullptr, true},
        {pd::out_mask, pd::out_mask_default, nullptr, false},
        {pd::out_cyclic, pd::out_mask_default, nullptr, false},
        {pd::out_rain, pd::out_mask_default, nullptr, false},
        {pd::out_compound, pd::out_mask_default, nullptr, false},
        {42, pd::out_mask_default, nullptr, false},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh data, so the types set for one case do not reach the next.
        auto data = presentation("vase");
        data->out_type = c.out_type;
        data->out_mask_type = c.mask_type;
        const auto drawer = make(data, transform_for(8, 8));
        // The by-mask cast is tried first, so a by-mask drawer gets that name even if it could be
        // cast to the plain kind as well. A null drawer fails both casts and ends as the empty
        // name.
        const std::string kind =
            boost::dynamic_pointer_cast<PresentationDrawerImageByMask>(drawer) ? "by_mask"
            : boost::dynamic_pointer_cast<PresentationDrawerImage>(drawer)     ? "image"
                                                                               : "";
        // A std::string must not be compared with a null char pointer, so a case without a drawer
        // is turned into the empty name first.
        EXPECT_EQ(kind, c.kind ? c.kind : "") << c.out_type << "/" << c.mask_type;
        if (drawer) {
            // This compares pointers: the drawer holds the very data object it was made from, not
            // an equal copy.
            EXPECT_EQ(drawer->m_presentation_data, data);
            EXPECT_EQ(drawer->m_presentation_id.str(), "vase");
        }
        const auto prepared = create_precompute_data(*data, transform_for(8, 8));
        EXPECT_EQ(bool(boost::dynamic_pointer_cast<prep::ImagePrecomputeData>(prepared)),
                  c.prepared)
            << c.out_type;
        // The cast above fails both for null and for data of another class. This check tells them
        // apart: the types that are not prepared must give no data at all.
        if (!c.prepared) {
            EXPECT_FALSE(prepared) << c.out_type;
        }
    }
    // Null data must give a null drawer instead of being read.
    EXPECT_FALSE(make(nullptr, ImageTransform()));
    auto animation = presentation("walk");
    // The 3D animation stands outside the table because it is prepared too, but into a class of
    // its own. It needs no picture size here, as the default transform shows.
    animation->out_type = pd::out_animation_3d;
    EXPECT_TRUE(boost::dynamic_pointer_cast<prep::A3dPrecomputeData>(
        create_precompute_data(*animation, ImageTransform())));
}

// Three ways to the same pixels: data prepared on another thread, an update inside the factory,
// and a first update made later. The 0.4 turn matters, because an unturned picture of its own size
// would be used as stored and no warping would be compared.
TEST_F(PresentationImage, DataPreparedOnAWorkerDrawsWhatAnUpdateDraws) {
    write_pattern("vase", 20, 12);
    const auto data = presentation("vase");
    const ImageTransform turned = transform_for(20, 12, 0.4f);
    boost::shared_ptr<prep::PrecomputeData> prepared;
    // The worker writes the captured pointer and the test reads it after join, which orders the
    // two accesses. Reading it any earlier would be a data race.
    std::thread worker([&] { prepared = create_precompute_data(*data, turned); });
    worker.join();
    ASSERT_TRUE(prepared);

    const auto waiting = make(data, turned, false);
    EXPECT_FALSE(render_presentation(*waiting)) << "nothing before the first update or data";
    EXPECT_EQ(waiting->hit_test(P(0, 0)), 0u);
    // From here the drawer has its picture without an update. The cache pointer is noted before
    // the update below, so building the picture a second time would show up as a different
    // pointer.
    waiting->set_precompute_data(*prepared);
    const auto taken = boost::dynamic_pointer_cast<PresentationDrawerImage>(waiting);
    const auto taken_cache = taken->image_cache();
    waiting->update(gi, 0.1f, nullptr);
    EXPECT_EQ(taken->image_cache(), taken_cache) << "the prepared picture is not built again";
    const auto loaded = make(data, turned, true);
    const auto from_worker = render_presentation(*waiting);
    const auto from_update = render_presentation(*loaded);
    ASSERT_TRUE(from_worker);
    ASSERT_TRUE(from_update);
    // The widths are compared on their own because the flat pixel lists carry no shape: 20 x 12
    // and 12 x 20 pictures both have 240 pixels.
    EXPECT_EQ(from_worker->GetWidth(), from_update->GetWidth());
    EXPECT_EQ(pixels_of(from_worker.get()), pixels_of(from_update.get()));

    // A drawer made without an update loads on its first one.
    const auto late = make(data, turned, false);
    // A step of zero seconds is enough, since loading depends on the picture being absent and not
    // on time passing.
    late->set_transform_and_update(gi, 0.0f, turned, {}, nullptr);
    EXPECT_EQ(pixels_of(render_presentation(*late).get()), pixels_of(from_update.get()));
}

// A one-row picture escapes warping when its target is an upright rectangle of the frame's size,
// give or take half a pixel: a 20 pixel width stretched to 20.4 still counts, 20.6 does not. A
// sheet of several rows keeps the stored picture even when turned by 0.3 or stretched by 3 pixels.
TEST_F(PresentationImage, OnlyAFrameSizedUnturnedRectangleIsDrawnUnwarped) {
    write_pattern("vase", 20, 12);
    write_pattern("sheet", 20, 48);
    struct Case {
        const char* file;
        std::uint32_t rows;
        float angle, stretch;
        bool warped;
    } cases[] = {
        {"vase", 1, 0.0f, 0.0f, false},  {"vase", 1, 0.0f, 0.4f, false},
        {"vase", 1, 0.0f, 0.6f, true},   {"vase", 1, 0.3f, 0.0f, true},
        {"sheet", 4, 0.3f, 0.0f, false}, {"sheet", 4, 0.0f, 3.0f, false},
    };
    for (const Case& c : cases) {
        const auto data = presentation(c.file, c.rows);
        ImageTransform t = transform_for(20, 12, c.angle);
        // Moving both corners by the same x keeps the shape a rectangle and changes just its
        // width, so the stretch cases test the size and the angle cases test the turn.
        t.corner(1).x += c.stretch;
        t.corner(2).x += c.stretch;
        const auto drawer = boost::dynamic_pointer_cast<PresentationDrawerImage>(make(data, t));
        // The picture must exist before the pointers are compared: a null one would differ from
        // the loaded picture and pass for a warped one.
        ASSERT_TRUE(drawer && drawer->image()) << c.file;
        // The skin hands out the shared picture for this path. A drawer that holds the same
        // pointer uses the stored pixels as they are; a different pointer means that it built a
        // warped picture.
        const auto loaded = popcap::skin()->shared_image(dir / ("objects/" + std::string(c.file)));
        EXPECT_EQ(drawer->image() != loaded, c.warped)
            << c.file << " angle " << c.angle << " stretch " << c.stretch;
    }
}

// Both drawers read the same file, one as a single 20 x 48 frame and one as four frames of 48 / 4
// = 12 pixels. The row count lives in each drawer's cached frames; written into the shared
// picture, it would cut the still one into rows as well.
TEST_F(PresentationImage, PresentationsShareAPictureButNotItsFrameRows) {
    write_pattern("sheet", 20, 48);
    const auto still = boost::dynamic_pointer_cast<PresentationDrawerImage>(
        make(presentation("sheet", 1), transform_for(20, 48)));
    const auto walk = boost::dynamic_pointer_cast<PresentationDrawerImage>(
        make(presentation("sheet", 4), transform_for(20, 12)));
    ASSERT_TRUE(still && walk);
    EXPECT_EQ(still->image_cache()->m_frames->frame_count(), 1);
    EXPECT_EQ(walk->image_cache()->m_frames->frame_count(), 4);
    EXPECT_EQ(walk->image_cache()->m_frames->frame_size().height, 12);
    EXPECT_EQ(walk->image()->m_num_rows, 1) << "the shared picture is never changed";
    EXPECT_TRUE(walk->is_animated());
    EXPECT_FALSE(still->is_animated());
}

// Runs a one second animation with a pause interval of 2 to 5 s and then with the default
// interval, where the loop has no pause and the spot keeps playing.
TEST_F(PresentationImage, ALoopedAnimationWithAPauseRestartsAfterARandomPause) {
    write_pattern("sheet", 20, 48);
    for (const math::Vector2<float> interval :
         {math::Vector2<float>(2, 5), math::Vector2<float>()}) {
        auto data = presentation("sheet", 4);
        data->animation_looped = true;
        data->play_time = 1.0f;
        data->animation_cycles_interval = interval;
        // The clock belongs to the fixture and carries over between the two passes, while the
        // bounds below are absolute times, so it starts again from zero.
        gi.time = 0;
        const auto drawer =
            boost::dynamic_pointer_cast<PresentationDrawerImage>(make(data, transform_for(20, 12)));
        ASSERT_TRUE(drawer && drawer->is_animated());
        const float dt = 0.05f;
        float restarted_at = -1;
        // 160 steps of 0.05 s make 8 s, past the latest restart allowed below at about 6.1 s, so a
        // missing restart shows as -1 and not as a run that was too short.
        for (int step = 0; step < 160 && restarted_at < 0; ++step) {
            // The state is read before the update, because a restart is seen as the change from
            // standing to playing within one step.
            const bool was_playing = drawer->spot().is_playing();
            gi.time += dt;
            drawer->update(gi, dt, nullptr);
            if (!was_playing && drawer->spot().is_playing())
                restarted_at = gi.time;
        }
        if (interval.x == 0) {
            EXPECT_LT(restarted_at, 0.0f) << "a loop never stops, so it never restarts";
            EXPECT_TRUE(drawer->spot().is_playing());
        } else {
            // The pass ends after 1 s; the pause is drawn at the first update after it. The
            // clock sums steps of dt, which drift from their exact multiples by a little.
            const float drift = 1e-3f;
            // With the numbers put in, the restart must fall between 2.949 s and 6.101 s. The
            // upper side allows two steps: one to notice that the pass has ended and one to notice
            // that the pause has.
            EXPECT_GE(restarted_at, 1.0f + 2.0f - dt - drift);
            EXPECT_LE(restarted_at, 1.0f + 5.0f + 2 * dt + drift);
            // While the new pass plays no restart is planned, which infinity stands for; the next
            // pause is drawn once this pass ends.
            EXPECT_TRUE(std::isinf(drawer->next_restart_time()));
        }
    }
}

TEST_F(PresentationImage, AnAdditivePictureIsHitByBrightnessAPlainOneByAlpha) {
    // Alpha 128, brightness (30 + 60 + 90) / 3 = 60; the right half transparent.
    write_png("glow", 4, 2, {0x801E3C5Au, 0x801E3C5Au, 0u, 0u, 0x801E3C5Au, 0x801E3C5Au, 0u, 0u});
    ImageTransform t = transform_for(4, 2);
    for (const bool additive : {false, true}) {
        auto data = presentation("glow");
        data->additive = additive;
        // Points are measured from the junction point: (-1.5, -0.5) plus (2, 1) is (0.5, 0.5),
        // inside the first pixel, and (1, 0) becomes (3, 1), in the transparent half.
        data->junction_point = P(2, 1);
        const auto drawer = make(data, t);
        EXPECT_EQ(drawer->hit_test(P(-1.5f, -0.5f)), additive ? 60u : 128u);
        EXPECT_EQ(drawer->hit_test(P(1, 0)), 0u) << "a transparent pixel";
        // With the junction added x is -1, left of the picture, so this zero comes from the bounds
        // and not from a pixel.
        EXPECT_EQ(drawer->hit_test(P(-3, 0)), 0u) << "outside";
        const math::Rect box = drawer->bounding_box(P(10, 10));
        // The left side is 10 - 2 = 8 and the bottom is 10 - 1 + 2 = 11.
        EXPECT_EQ(box.x0, 8);
        EXPECT_EQ(box.y1, 11);
    }
}

TEST_F(PresentationImage, AnAnimationIsHitAndBoxedByItsCurrentFrame) {
    // Four frames of 4 x 2, each its own alpha.
    std::vector<std::uint32_t> sheet;
    // Eight equal pixels fill one 4 x 2 frame, so the alpha that a hit returns names the frame it
    // was read from.
    for (std::uint32_t alpha : {0x40u, 0x80u, 0xC0u, 0xFFu})
        sheet.insert(sheet.end(), 8, (alpha << 24) | 0x00FFFFFFu);
    write_png("blink", 4, 8, sheet);
    auto data = presentation("blink", 4);
    data->play_time = 1.0f;
    data->animation_looped = false;
    data->junction_point = P(2, 1);
    const auto drawer = make(data, transform_for(4, 2));
    // An update of zero seconds leaves the animation on its first frame.
    drawer->update(gi, 0.0f, nullptr);
    EXPECT_EQ(drawer->hit_test(P(0, 0)), 0x40u);
    EXPECT_EQ(drawer->hit_test(P(-3, 0)), 0u) << "left of the frame";
    // 0.3 of a one second pass over four frames is 1.2 frames, which is the second frame, with
    // alpha 0x80.
    drawer->update(gi, 0.3f, nullptr);
    EXPECT_EQ(drawer->hit_test(P(1.5f, 0.5f)), 0x80u);
    // The box is one frame high: 20 - 1 = 19 down to 19 + 2 = 21. Measured on the whole sheet it
    // would reach 8 pixels down.
    const math::Rect box = drawer->bounding_box(P(10, 20));
    EXPECT_EQ(box.x0, 8);
    EXPECT_EQ(box.y0, 19);
    EXPECT_EQ(box.x1, 12);
    EXPECT_EQ(box.y1, 21);
}

// The follower takes its time from the leader's drawer and not from its own steps, so both show
// the same frame, and it stops when the leader's pass ends.
TEST_F(PresentationImage, AnAnimationFollowsTheFramesOfTheObjectItIsSynchronisedWith) {
    write_pattern("sheet", 20, 48);
    auto leading = presentation("sheet", 4);
    leading->play_time = 1.0f;
    leading->animation_looped = false;
    game::gui::test::FakeSceneDesktop desktop;
    // The leader is given its presentation by id, so the data has to be in the desktop's manager
    // before the first call.
    desktop.objs_data_manager->data()->presentations[leading->id] = leading;
    game::gui::ObjDrawer leader(&desktop);
    // The first call starts the presentation at time zero and the second, with the same id,
    // carries it on by 0.6 s instead of starting it again.
    leader.set_presentation(leading->id, P(), transform_for(20, 12), {}, 0.0f, nullptr);
    leader.set_presentation(leading->id, P(), transform_for(20, 12), {}, 0.6f, nullptr);
    gi.drawers["clock"] = &leader;

    auto following = presentation("sheet", 4);
    following->play_time = 1.0f;
    following->synchronize_animation_frames_with_obj = BasicStrDup<char>("clock");
    const auto follower = boost::dynamic_pointer_cast<PresentationDrawerImage>(
        make(following, transform_for(20, 12)));
    ASSERT_TRUE(follower);
    // The time is already the leader's when the factory returns, without an update made by the
    // test.
    EXPECT_FLOAT_EQ(follower->animation_time(), 0.6f);
    EXPECT_TRUE(follower->spot().is_playing());
    // The leader reaches 0.6 + 0.6 = 1.2 s, past its one second pass, and it does not loop.
    leader.set_presentation(leading->id, P(), transform_for(20, 12), {}, 0.6f, nullptr);
    // This 0.1 s must not be added to the follower's own time, which is compared with the leader's
    // below.
    follower->update(gi, 0.1f, nullptr);
    EXPECT_FALSE(follower->spot().is_playing()) << "the leader's pass ended";
    EXPECT_FLOAT_EQ(follower->animation_time(),
                    game::gui::presentation_time(*leader.current_drawer()));
}

// A drawer is still made for a picture that does not exist; it is an empty one that answers each
// question with zero.
TEST_F(PresentationImage, AMissingPictureIsLookedForOnceAndDrawsNothing) {
    const auto data = presentation("nowhere");
    const auto drawer = make(data, transform_for(8, 8));
    ASSERT_TRUE(drawer);
    EXPECT_TRUE(game::gui::is_known_missing_picture(dir / "objects/nowhere"));
    const math::Rect box = drawer->bounding_box(P(5, 5));
    // The box is all zeros and not an empty box at the asked point (5, 5).
    EXPECT_EQ(std::vector<float>({box.x0, box.y0, box.x1, box.y1}), std::vector<float>(4, 0.0f));
    EXPECT_EQ(drawer->hit_test(P(0, 0)), 0u);
    EXPECT_FALSE(render_presentation(*drawer));
    // The file now exists under the same name, but the path is already noted as missing, so the
    // lookup ends before it reaches the disk.
    write_pattern("nowhere", 8, 8);
    EXPECT_FALSE(game::gui::PerspectiveDrawer(*data, transform_for(8, 8), nullptr))
        << "not looked for again in this run";
}

TEST_F(PresentationImage, APictureMissingUnderOneCurrentFolderIsLookedForUnderAnother) {
    // A relative objects folder names the pictures from the current folder.
    const std::string program = os::current_directory();
    test::TempFolder elsewhere("tarvo-no-pictures");
    popcap::app_config_values().set("data/@objects_images_folder", std::string("objects"));
    write_pattern("relative", 8, 8);
    const auto data = presentation("relative");
    // The first lookup fails here, where there is no objects folder. If the miss were remembered
    // under the bare relative name, the second lookup would be refused although the picture is
    // there.
    ASSERT_TRUE(os::set_current_directory(elsewhere.path()));
    EXPECT_FALSE(render_presentation(*make(data, transform_for(8, 8))));
    ASSERT_TRUE(os::set_current_directory(dir.path()));
    popcap::skin()->clear_image_cache(); // the skin's own memory of the miss
    EXPECT_TRUE(render_presentation(*make(data, transform_for(8, 8))));
    os::set_current_directory(program);
}

// The four threads note 1200 different names at the same time. A record without a lock could lose
// some of them or break while it grows.
TEST_F(PresentationImage, MissingPicturesFoundOnSeveralThreadsAreAllRemembered) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 300; ++i) {
                const auto data =
                    presentation("gone_" + std::to_string(t) + "_" + std::to_string(i));
                // Making the drawer is enough to look for the picture and note the miss, so the
                // object is dropped at once.
                game::gui::PerspectiveDrawer(*data, ImageTransform(), nullptr);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(game::gui::is_known_missing_picture(
                dir / ("objects/gone_" + std::to_string(t) + "_" + std::to_string(i))));
}

TEST_F(PresentationImage, TheContourSurroundsThePicture) {
    std::vector<std::uint32_t> dot(16 * 16, 0u);
    // The dot covers pixels 6 to 9 both ways. Drawn at (10, 10) it lies at 16 to 19, so (15, 17),
    // read below, is the pixel just outside its left edge.
    for (int y = 6; y < 10; ++y)
        for (int x = 6; x < 10; ++x)
            dot[std::size_t(y * 16 + x)] = 0xFFFF0000u;
    write_png("dot", 16, 16, dot);
    const auto drawer = make(presentation("dot"), transform_for(16, 16));
    Sexy::MemoryImage target;
    target.Create(40, 40);
    {
        Sexy::Graphics g(&target);
        drawer->draw_contour(g, P(10, 10));
    }
    const std::vector<std::uint32_t> drawn = pixels_of(&target);
    EXPECT_NE(drawn[std::size_t(15 + 17 * 40)] >> 24, 0u) << "just left of the dot";
    EXPECT_EQ(drawn[std::size_t(0)], 0u) << "far from it";
}

// The picture is a 20 x 10 opaque grey and the light a 40 x 40 white square, so whatever is dark
// or faded in these tests comes from where the light lies and not from the pixels.
class ByTorch : public PresentationImage {
protected:
    void SetUp() override {
        PresentationImage::SetUp();
        write_png("ghost", 20, 10, std::vector<std::uint32_t>(200, 0xFF808080u));
        data = presentation("ghost");
        data->out_mask_type = pd::out_mask_by_torch;
        light.Create(40, 40);
        std::fill_n(light.GetBits(), 40 * 40, 0xFFFFFFFFu); // full light everywhere on it
        light.BitsChanged();
        // The light is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; the usual one would delete an object that was not allocated with new.
        gi.light.image = boost::shared_ptr<Sexy::Image>(&light, [](Sexy::Image*) {});
    }
    // Drawn once at the position, then updated so the mesh follows the light.
    boost::shared_ptr<PresentationDrawer> shown_at(const P& pos) {
        auto drawer = make(data, transform_for(20, 10));
        // The target is thrown away. Drawing serves here to tell the drawer its place, which the
        // update needs to compare the picture with the light.
        Sexy::MemoryImage target;
        target.Create(200, 200);
        Sexy::Graphics g(&target);
        drawer->draw(g, pos);
        drawer->update(gi, 0.0f, nullptr);
        return drawer;
    }

    boost::shared_ptr<game::logic::PresentationData> data;
    Sexy::MemoryImage light;
};

TEST_F(ByTorch, ThePictureIsLitWhereTheTorchLightFalls) {
    // The light covers x 110 to 150 and y 45 to 85, the picture x 100 to 120 and y 50 to 60. They
    // share 110 to 120 by 50 to 60, the box expected below.
    gi.light.position = math::Point2<int>(110, 45); // lights the picture's right half
    const auto drawer = shown_at(P(100, 50));
    const math::Rect box = drawer->bounding_box(P());
    EXPECT_EQ(box.x0, 110);
    EXPECT_EQ(box.y0, 50);
    EXPECT_EQ(box.x1, 120);
    EXPECT_EQ(box.y1, 60);
    // The point is the object's; the mesh lies where the picture was drawn.
    EXPECT_EQ(drawer->hit_test(P(15, 5)), 255u);
    // This point is at x 105, left of the light, yet it is not fully dark: the brightness runs
    // smoothly between the dark and the lit grid points of the mesh.
    const unsigned edge = drawer->hit_test(P(5, 5));
    EXPECT_GT(edge, 0u);
    EXPECT_LT(edge, 255u);
    EXPECT_EQ(drawer->hit_test(P(50, 0)), 0u);

    Sexy::MemoryImage target;
    target.Create(200, 100);
    {
        Sexy::Graphics g(&target);
        drawer->draw(g, P(100, 50));
    }
    // Pixel (115, 55) is the point hit at (15, 5) above, so drawing and hit test agree on the lit
    // part.
    EXPECT_EQ(target.GetBits()[115 + 55 * 200], 0xFF808080u) << "lit";
    EXPECT_LT(target.GetBits()[101 + 55 * 200] >> 24, 0x30u) << "fading into the dark";
}

TEST_F(ByTorch, OutsideTheLightItHasAZeroBoxAndDarkGridPoints) {
    gi.light.position = math::Point2<int>(300, 300);
    const auto drawer = shown_at(P(100, 50));
    const math::Rect box = drawer->bounding_box(P());
    EXPECT_EQ((box.x1 - box.x0) * (box.y1 - box.y0), 0.0f);
    // A zero area alone would also allow a box with one side turned inside out, so the order of
    // the sides is checked too.
    EXPECT_GE(box.x1, box.x0);
    EXPECT_GE(box.y1, box.y0);
    auto& mesh = boost::dynamic_pointer_cast<PresentationDrawerImageByMask>(drawer)->mesh();
    // With no grid points the loops below would pass without checking anything.
    ASSERT_GT(mesh.points_by_x(), 1u);
    for (unsigned j = 0; j < mesh.points_by_y(); ++j)
        for (unsigned i = 0; i < mesh.points_by_x(); ++i)
            EXPECT_EQ(mesh.point_color(i, j) >> 24, 0u);
    EXPECT_EQ(drawer->hit_test(P(0, 0)), 0u);
}

TEST_F(ByTorch, WithoutAccelerationItIsNeitherDrawnNorHit) {
    app.mIs3D = false;
    // This light covers x 90 to 130 and y 45 to 85, the whole picture, so a blank result can come
    // just from the missing acceleration.
    gi.light.position = math::Point2<int>(90, 45);
    auto drawer = make(data, transform_for(20, 10));
    Sexy::MemoryImage target;
    target.Create(200, 100);
    // The second round matters: it draws after an update, when an accelerated drawer would have
    // its mesh lit.
    for (int round = 0; round < 2; ++round) {
        Sexy::Graphics g(&target);
        drawer->draw(g, P(100, 50));
        drawer->update(gi, 0.1f, nullptr);
    }
    EXPECT_EQ(drawer->hit_test(P(0, 0)), 0u);
    const math::Rect box = drawer->bounding_box(P());
    EXPECT_EQ(box.x1 - box.x0, 0.0f);
    EXPECT_EQ(pixels_of(&target), std::vector<std::uint32_t>(200 * 100, 0u));
}

TEST_F(PresentationImage, TheWarpedPictureIsDrawnAsStored) {
    write_pattern("vase", 20, 12);
    auto data = presentation("vase");
    // The junction is the middle of the 20 x 12 picture, so drawing at (20, 20) centres it on the
    // target and leaves room for the turned corners.
    data->junction_point = P(10, 6);
    ImageTransform t = transform_for(20, 12, 0.4f);
    t.corner(1).y -= 3; // and a little perspective
    const auto drawer = make(data, t);
    Sexy::MemoryImage target;
    const int w = 40, h = 40;
    target.Create(w, h);
    // On opaque black the soft edges of the warped picture come out as blended colours, which the
    // stored picture then checks as well.
    std::fill_n(target.GetBits(), w * h, 0xFF000000u);
    {
        Sexy::Graphics g(&target);
        drawer->draw(g, P(20, 20));
    }
    expect_picture_as_stored(pixels_of(&target), w, h, "draw/scene/warped_picture.png",
                             "scene_warped_picture.png");
}

} // namespace
} // namespace tarvo::test
