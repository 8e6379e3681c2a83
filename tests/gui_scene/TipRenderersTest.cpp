// The hint's renderers over a desktop of their own: the loupe or the stars by the object's box,
// the loupe's click, fade and end, the player's control it takes and always gives back, and
// the hint stars that follow their object, end with its renderer and wait for it.
#include "Gui/scene/effects/TipRenderers.h"

#include "tests/gui_scene/SceneRendererFixture.h"

#include "Gui/render/RendererList.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "animation/AnimationRender.h"
#include "base/io/OFStream.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/StaticObj.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::ObjRenderer;
using game::gui::TipLoupeRenderer;
using game::gui::TipStarsByContourRenderer;
using game::logic::GameAction;
using game::logic::GamePacketType;
using game::logic::StaticObj;
using P = math::Point2<float>;

// The scene desktop that records what the loupe asks of it.
class TipScene : public SceneOfTest {
public:
    // The scene as one red field.
    void draw_scene_picture(Sexy::Graphics& g) override {
        // A picture of the scene is drawn when the loupe takes its snapshot, so this counts the
        // snapshots.
        ++pictures;
        g.SetColor(Sexy::Color(255, 0, 0));
        // Reaches from -1000 to 2000 each way, so a snapshot around any object of these tests is
        // red all over.
        g.FillRect(-1000, -1000, 3000, 3000);
    }
    // Keeps the whole sequence, not just the last value: the tests check that control is taken
    // once and returned once.
    void set_player_has_control(bool has_control) override { control.push_back(has_control); }

    int pictures = 0;
    std::vector<bool> control;
};

// A level with one plane and no objects. Each test makes its own objects and decides by
// write_loupe() whether the loupe has an animation to show.
class TipRenderersTest : public SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        skins("");
        star = texture_image(2, 2, 0xFFFFFFFFu);
        resources.images["effect_tip_star"] = star.get();
        scene.game.planes().push_back(
            Refs<game::logic::Plane>(new game::logic::Plane(P(0, 0), P(2000, 800))));
    }
    // May be called again within a test. The stored alpha threshold and the configuration values
    // live outside the skin, so both are refreshed after it; a loupe made earlier is not expected
    // to change.
    void skins(const std::string& loupe_attributes) {
        make_skins("<ui/>", "<menu><game visible_pixel_alpha=\"100\"><tip><loupe " +
                                loupe_attributes +
                                "/><stars_by_contour times=\"4\" dtime=\"2\"/></tip>"
                                "</game></menu>");
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        popcap::app_config_values().sync_values();
    }
    // The loupe's animation: one quad showing the snapshot, lasting two seconds.
    void write_loupe() {
        std::filesystem::create_directories("data/Gui/Game/Tip/Loupe");
        Animation a;
        // A 40 x 40 quad around the origin. Its texture name stands for the snapshot and not for
        // an image file.
        Animation::Mesh quad = quad_mesh(-20, -20, 20, 20, 1, {}, "PRINTSCREEN");
        using Track = g::TransformationController::Vector3Track;
        // Two keys with the same position: the quad does not move, but the track from 0 to 2 gives
        // the animation its length. The loupe needs that length, because it would otherwise have
        // no time in which to be clicked.
        quad.transformation.m_position_track.reset(new Track);
        quad.transformation.m_position_track->m_keys.insert({{0, 0, 0}, 0});
        quad.transformation.m_position_track->m_keys.insert({{0, 0, 0}, 2});
        quad.transformation.m_position_track->m_begin_time = 0;
        quad.transformation.m_position_track->m_end_time = 2;
        a.m_meshes.push_back(quad);
        io::OFStream out("data/Gui/Game/Tip/Loupe/animation.a3d");
        popcap::a3d::write_animation(out, a);
    }
    // A shown object of the level whose drawer covers width x height from (10, 20).
    boost::shared_ptr<ObjRenderer> object_renderer(float width, float height, bool shown = true) {
        auto data = boost::make_shared<game::logic::StaticObjData>();
        data->init("vase", std::vector<BasicStrDup<char>>{"vase_p0"});
        scene.objs->data()->obj_datas["vase"] = data;
        auto obj = boost::make_shared<StaticObj>();
        obj->set_placement(game::logic::ObjPlacement(0, 0, {10, 20}, 1, shown));
        obj->set_obj_data_id("vase");
        scene.game.add_obj(obj);
        // The newest object is objs.back(), which is how the tests find the object that belongs to
        // the renderer just returned.
        objs.push_back(obj);
        auto renderer = boost::make_shared<ObjRenderer>(&scene, obj);
        renderer->obj_drawer().add_drawer(
            boost::make_shared<game::gui::test::TestDrawer>("vase_p0", width, height));
        scene.renderers.add(renderer);
        // A step of zero brings the drawer to the object's position without letting time pass, so
        // the box can be used at once.
        renderer->update(0);
        return renderer;
    }
    void click() { scene.sender.send_packet(GameAction(GamePacketType::scene_click)); }
    // The result shares ownership of what it lists. Use it as a temporary, as here: a kept copy
    // would hold a loupe alive after the scene's list has dropped it.
    template <class R> std::vector<boost::shared_ptr<R>> listed() {
        std::vector<boost::shared_ptr<R>> out;
        for (const auto& r : scene.renderers.renderers())
            if (auto cast = boost::dynamic_pointer_cast<R>(r))
                out.push_back(cast);
        return out;
    }

    ScopedCurrentFolder cwd;
    apptest::TestApp app;
    TipScene scene;
    boost::shared_ptr<Sexy::MemoryImage> star;
    std::vector<boost::shared_ptr<StaticObj>> objs;
};

TEST_F(TipRenderersTest, AnObjectLargerThanTheSnapshotEitherWayGetsHintStarsInsteadOfTheLoupe) {
    struct Case {
        float width, height;
        bool animation;
        bool loupe;
    };
    // The limit is 128 and includes 128 itself; 129 in one direction is enough to refuse, however
    // small the other is. The last case would fit but has no animation file.
    for (const Case& c : {Case{128, 128, true, true}, Case{129, 40, true, false},
                          Case{40, 129, true, false}, Case{40, 40, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << (c.animation ? "" : ", no animation"));
        if (c.animation)
            write_loupe();
        else
            std::filesystem::remove_all("data");
        auto renderer = object_renderer(c.width, c.height);
        // Looks at the size alone, so it is true for the 40 x 40 object without an animation as
        // well, although that one gets stars.
        EXPECT_EQ(game::gui::loupe_fits(*renderer), c.width <= 128 && c.height <= 128);
        renderer->start_tip(ObjRenderer::tip_loupe);
        EXPECT_EQ(listed<TipLoupeRenderer>().size(), c.loupe ? 1u : 0u);
        // Four is the skin's "times". The stars are merely scheduled at this point, so all four
        // are still to come.
        EXPECT_EQ(renderer->tip_times_left(), c.loupe ? 0 : 4) << "the stars take its place";
        // Drops this round's loupe and object renderer, so that the next count starts from an
        // empty list.
        scene.renderers.clear();
    }
}

TEST_F(TipRenderersTest, AClickHidesTheLoupeOnlyAfterItsFirstQuarterSecond) {
    write_loupe();
    struct Case {
        const char* attributes;
        float click_at;
        std::vector<float> progress; // after each 0.5 s update following the click
    };
    // A click at 0.2 s comes too early and changes nothing. One at 0.3 s starts the hiding, which
    // takes a second by default: 0.5 after the first update, 1 after the second. With a hiding
    // time of zero the first update finishes it, however short.
    for (const Case& c : {Case{"", 0.2f, {0, 0}}, Case{"", 0.3f, {0.5f, 1}},
                          Case{"hiding_time=\"0\"", 0.3f, {1}}}) {
        SCOPED_TRACE(testing::Message() << c.attributes << " click at " << c.click_at);
        skins(c.attributes);
        auto renderer = object_renderer(40, 40);
        // Made directly and not through the object's renderer, so the test alone decides when it
        // is updated.
        TipLoupeRenderer loupe(&scene, renderer);
        EXPECT_EQ(loupe.layer, 0);
        EXPECT_EQ(loupe.order, 546500000);
        EXPECT_EQ(scene.pictures, 1) << "the snapshot";
        ASSERT_TRUE(loupe.animation().has_animation());
        // The box starts at (10, 20) and is 40 x 40, so its centre is (10 + 20, 20 + 20).
        EXPECT_EQ(loupe.animation().position(), P(30, 40)) << "the box's centre";
        // The quarter second is measured in the loupe's own updates, so the click comes after this
        // one.
        loupe.update(c.click_at);
        click();
        for (float expected : c.progress) {
            EXPECT_FALSE(loupe.is_finished());
            loupe.update(c.attributes[0] ? 0.01f : 0.5f);
            EXPECT_FLOAT_EQ(loupe.hiding_progress(), expected);
            // The alpha mirrors the progress: at 0.5 it is 127, at 1 it is 0. With the early click
            // it stays at 255.
            EXPECT_EQ(loupe.animation().color().m_alpha,
                      c.progress.back() > 0 ? int((1 - expected) * 255) : 255);
        }
        // The early case has run for 1.2 s by now, less than the animation's two, so the loupe has
        // not ended by itself either.
        EXPECT_EQ(loupe.is_finished(), c.progress.back() >= 1);
        EXPECT_TRUE(loupe.visible_while_paused());
        // The scene is shared by all the cases, so the count goes back to zero for the next
        // snapshot.
        scene.pictures = 0;
    }
}

TEST_F(TipRenderersTest, WhilePausedTheLoupeIsStillDrawnAndTheHintStarsAreNot) {
    write_loupe();
    auto renderer = object_renderer(20, 10);
    auto loupe = boost::make_shared<TipLoupeRenderer>(&scene, renderer);
    auto stars = game::gui::create_tip_stars_for_object(&scene, renderer, *objs.back());
    ASSERT_TRUE(stars);
    // Gives the loupe a moment of its animation before it is drawn.
    loupe->update(0.3f);
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "playing");
        // Each alone, on black.
        const auto drawn = [paused](const boost::shared_ptr<game::gui::BasicGameRenderer>& r) {
            // A list of its own for each renderer, so that the lit pixels can come from nothing
            // else.
            game::gui::RendererList list;
            list.add(r);
            Sexy::MemoryImage target;
            target.Create(80, 80);
            std::fill_n(target.GetBits(), 80 * 80, 0xFF000000u);
            {
                Sexy::Graphics g(&target);
                game::gui::SceneDrawPass pass;
                pass.paused = paused;
                list.draw_scene(g, pass);
            }
            int lit = 0;
            for (int i = 0; i < 80 * 80; ++i)
                lit += (target.GetBits()[i] & 0xFFFFFFu) != 0;
            return lit;
        };
        // The snapshot is red, so its pixels differ from the black field.
        EXPECT_GT(drawn(loupe), 0) << "the lens shows the snapshot";
        EXPECT_EQ(drawn(stars) > 0, !paused);
    }
}

TEST_F(TipRenderersTest, TheLoupeAlwaysGivesTheCursorBackAndEndsWhenItsObjectsRendererGoes) {
    skins("hide_cursor=\"true\"");
    {
        // Nothing has written the animation yet, so the loupe is finished from the start and never
        // takes control.
        auto renderer = object_renderer(40, 40);
        TipLoupeRenderer loupe(&scene, renderer);
        EXPECT_TRUE(loupe.is_finished()) << "no animation";
        EXPECT_EQ(scene.control, std::vector<bool>{}) << "nothing taken";
    }
    // The destructor returns control whether or not it was taken. A path that ends the loupe early
    // therefore cannot leave the player without it.
    EXPECT_EQ(scene.control, std::vector<bool>{true}) << "given back all the same";

    write_loupe();
    scene.control.clear();
    boost::shared_ptr<ObjRenderer> renderer = object_renderer(40, 40);
    renderer->start_tip(ObjRenderer::tip_loupe);
    ASSERT_EQ(listed<TipLoupeRenderer>().size(), 1u);
    EXPECT_EQ(scene.control, std::vector<bool>{false});
    // The list was the loupe's last owner, so clearing it runs the destructor. The object's
    // renderer survives in the local variable.
    scene.renderers.clear();
    EXPECT_EQ(scene.control, (std::vector<bool>{false, true})) << "the list dropped it";

    scene.control.clear();
    auto loupe = boost::make_shared<TipLoupeRenderer>(&scene, renderer);
    // The list was cleared above, so this is the last reference. The loupe itself does not keep
    // its object's renderer alive.
    renderer.reset();
    EXPECT_TRUE(loupe->is_finished()) << "its object's renderer is gone";
    loupe.reset();
    EXPECT_EQ(scene.control, (std::vector<bool>{false, true}));
}

TEST_F(TipRenderersTest, HintStarsFollowTheirObjectsPlaneAndEndWithItsRenderer) {
    auto renderer = object_renderer(20, 10);
    auto stars = game::gui::create_tip_stars_for_object(&scene, renderer, *objs.back());
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->order, 510000000);
    EXPECT_FALSE(stars->visible_while_paused());
    // A reference to the live list, while the positions are copied below: comparing the two shows
    // how far the stars have moved.
    const game::gui::StarList& list = stars->effect().stars();
    ASSERT_FALSE(list.empty());
    std::vector<P> before;
    for (const auto& s : list)
        before.push_back(s.star->position());
    // Moving the plane moves the object on the screen though its own position stays the same. With
    // a step of zero the stars do not advance by themselves, so the whole difference is the
    // plane's -40.
    scene.game.planes()[0]->set_position(P(-40, 0));
    stars->update(0);
    ASSERT_EQ(list.size(), before.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(list[i].star->position(), P(before[i].x - 40, before[i].y));

    EXPECT_FALSE(stars->is_finished());
    // Both owners have to go, the scene's list and the local pointer, before the stars see their
    // object's renderer as gone.
    scene.renderers.clear();
    renderer.reset();
    EXPECT_TRUE(stars->is_finished());

    // Without an image no renderer is made, so callers must be ready for an empty pointer.
    EXPECT_FALSE(game::gui::create_tip_stars_at(&scene, nullptr, 0, 0, {}, 0));
    auto place = game::gui::create_tip_stars_at(&scene, star.get(), 0, 0, {5, 5}, 0);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->layer, 0);
}

TEST_F(TipRenderersTest, HintStarsWaitForTheObjectsRendererUntilItIsBackOrAClickCancelsThem) {
    for (bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "shown again");
        auto renderer = object_renderer(20, 10, false);
        // The object is hidden at this point. The hint is accepted but its stars have nothing to
        // surround.
        renderer->start_tip(ObjRenderer::tip_stars_by_contour);
        scene.time = 10;
        renderer->update(0.1f);
        renderer->update(0.1f);
        // Two updates have passed and none of the four times is spent: waiting does not use up the
        // hint.
        EXPECT_EQ(renderer->tip_times_left(), 4);
        EXPECT_TRUE(listed<TipStarsByContourRenderer>().empty());
        objs.back()->placement().visible = true;
        // Sent before the update that would release the first stars. The packet names this object,
        // and the hint is dropped with all its remaining times.
        if (cancel)
            scene.sender.send_packet(GameAction(
                GamePacketType::obj_click,
                boost::make_shared<game::logic::GameActionData_ObjClick>(objs.back().get())));
        renderer->update(0.1f);
        // Shown again, the object gets its first burst in this very update, 4 - 1 = 3, with no
        // further wait.
        EXPECT_EQ(renderer->tip_times_left(), cancel ? 0 : 3);
        EXPECT_EQ(listed<TipStarsByContourRenderer>().size(), cancel ? 0u : 1u);
        scene.renderers.clear();
    }
}

} // namespace
} // namespace tarvo::test
