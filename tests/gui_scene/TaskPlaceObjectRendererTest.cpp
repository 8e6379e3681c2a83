// The outline of the place a carried object belongs to, over a desktop of its own: it stands
// still while the item is pending and fades with one sound once the manager is gone, answers the
// place query by names or by a point, turns a click into a hint or the not-ready tooltip, plays
// the hint's stars on its schedule and sets the cursor only between them.
#include "Gui/scene/tasks/TaskPlaceObjectRenderer.h"

#include "tests/gui_scene/SceneRendererFixture.h"

#include "Gui/scene/effects/TipRenderers.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjData.h"
#include "logic/scene/StaticObj.h"
#include "logic/tasks/TaskPlaceObjManager.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "support/ValueParsers.h"
#include "tests/support/A3dFixture.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/RecordingSounds.h"
#include "tests/support/SceneTestSupport.h"
#include "tests/support/Wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::ObjRenderer;
using game::gui::TaskPlaceObjectRenderer;
using game::gui::TipStarsByContourRenderer;
using game::logic::GameAction;
using game::logic::GamePacketType;
using game::logic::StaticObj;
using P = math::Point2<float>;

using PlaceScene = HintRecordingScene;

// A box that hangs from an anchor inside it, as a picture's hot spot does: the object's position
// is the anchor, not the box's corner.
class AnchoredDrawer : public game::gui::test::TestDrawer {
public:
    // The anchor is measured from the box's top-left corner and is fixed for the drawer's life.
    // The box and the drawing are shifted by the same amount, so hit tests and pixels agree.
    AnchoredDrawer(const char* id, float width, float height, const P& anchor)
        : TestDrawer(id, width, height), m_anchor(anchor) {}
    // TestDrawer takes the position for its box's corner, so the anchor is subtracted first: an
    // object at (60, 50) with the anchor (3, 24) gets a box that starts at (57, 26).
    math::Rect bounding_box(const P& pos) override {
        return TestDrawer::bounding_box(P(pos.x - m_anchor.x, pos.y - m_anchor.y));
    }
    void draw(Sexy::Graphics& g, const P& pos) override {
        TestDrawer::draw(g, P(pos.x - m_anchor.x, pos.y - m_anchor.y));
    }

private:
    P m_anchor;
};

// A level with a carried object "vase" at (100, 100), the place "vase_place" at (10, 20) where it
// belongs, and one outline already in the scene's list. The outline does not keep the manager
// alive, so resetting the fixture's pointer is how a test ends the item.
class TaskPlaceObjectRendererTest : public SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        // The ring is opaque, unsmoothed pure red, so a single pixel can be compared exactly. The
        // fade runs at 255 a second, so half a second takes 127.5 off the alpha. The stars come
        // three times, one second apart.
        make_skins("<ui/>", "<menu><game visible_pixel_alpha=\"100\">"
                            "<tip><stars_by_contour times=\"3\" dtime=\"1\"/></tip>"
                            "<task><TaskElementPlaceObjects>"
                            "<contour_params color=\"255;0;0\" width=\"2\" alpha_0=\"255\" "
                            "alpha_1=\"255\" smooth=\"false\"/>"
                            "<obj_moving_and_contour_disappearance><params alpha_dst=\"0\" "
                            "alpha_speed=\"255\"/></obj_moving_and_contour_disappearance>"
                            "</TaskElementPlaceObjects></task></game></menu>");
        // The threshold is kept by the class, not by this fixture. It is dropped once the new skin
        // is in place, so that this skin's value is the one read, and dropped again in TearDown so
        // that the next test does not inherit it.
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        star = texture_image(2, 2, 0xFFFFFFFFu);
        // The resource table holds a bare pointer; the star member keeps the image alive while it
        // is listed there.
        resources.images["effect_tip_star"] = star.get();
        scene.game.planes().push_back(
            Refs<game::logic::Plane>(new game::logic::Plane(P(0, 0), P(2000, 800))));
        std::filesystem::create_directories("data/sound/game/TaskElementPlaceObjects");
        app.InitSoundManager();
        cwd.write("data/sound/game/TaskElementPlaceObjects/disappearance_start.wav", make_wav(0.1));
        moving = object("vase", P(100, 100));
        appear = object("vase_place", P(10, 20));
        // The moving object comes first and the appearing one second. Swapping them would put the
        // outline around the vase's present position instead of its destination.
        manager = boost::make_shared<game::logic::TaskPlaceObjManager>(moving, appear);
        place = boost::make_shared<TaskPlaceObjectRenderer>(&scene, manager);
        scene.renderers.add(place);
        // The outline gets one update before its image, position or hit test is used. The tests
        // that build an outline of their own do the same by hand.
        place->update(0.1f);
    }
    void TearDown() override {
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        SceneRendererFixture::TearDown();
    }
    // A shown object of the level showing an opaque 4 x 4 box, or the given picture, with its
    // renderer.
    boost::shared_ptr<StaticObj>
    object(const char* id, const P& at,
           boost::shared_ptr<game::gui::test::TestDrawer> picture = nullptr) {
        auto data = boost::make_shared<game::logic::StaticObjData>();
        // The data and the default drawer share one presentation name, such as "vase_p0" for
        // "vase", so the picture added below belongs to the presentation the object's data lists.
        const std::string presentation = std::string(id) + "_p0";
        data->init(id, std::vector<BasicStrDup<char>>{BasicStrDup<char>(presentation.c_str())});
        scene.objs->data()->obj_datas[id] = data;
        auto obj = boost::make_shared<StaticObj>();
        // The 2 is the layer, which the outline is later expected to share.
        obj->set_placement(game::logic::ObjPlacement(0, 2, at, 1, true));
        obj->set_obj_data_id(id);
        scene.game.add_obj(obj);
        auto renderer = boost::make_shared<ObjRenderer>(&scene, obj);
        drawers.push_back(
            picture ? picture
                    : boost::make_shared<game::gui::test::TestDrawer>(presentation.c_str(), 4, 4));
        renderer->obj_drawer().add_drawer(drawers.back());
        renderer->update(0.1f);
        scene.renderers.add(renderer);
        // Kept in order of creation, so back() is the renderer of the object made last. A test
        // that wants it must take it before calling object() again.
        obj_renderers.push_back(renderer);
        return obj;
    }
    boost::weak_ptr<TaskPlaceObjectRenderer> query(BasicStrDup<char> appear_name,
                                                   BasicStrDup<char> moving_name, const P& at) {
        // The sender delivers the packet before send_packet returns, and the payload is shared
        // with the receivers, so the answer can be read from it right after. It is a weak pointer:
        // the caller locks it, and an empty one means that nobody answered.
        auto payload = boost::make_shared<game::gui::GameAction_GetTaskPlaceObjRenderer>(
            appear_name, moving_name, at);
        scene.sender.send_packet(
            GameAction(GamePacketType::query_task_place_obj_renderer, payload));
        return payload->answer;
    }
    // Counts the star effects standing in the scene's list, not the stars within them: each burst
    // of the hint adds one renderer.
    int stars() const {
        int n = 0;
        for (const auto& r : scene.renderers.renderers())
            n += boost::dynamic_pointer_cast<TipStarsByContourRenderer>(r) ? 1 : 0;
        return n;
    }
    // A point on the outline ring: left of the box inside the outline's width.
    P on_outline() const { return P(appear_at().x + 1, appear_at().y + 3); }
    // The middle of the moving object's picture laid inside the outline.
    P on_picture() const { return P(appear_at().x + 4, appear_at().y + 4); }
    // The top-left corner of the outline's image, not of the picture. The ring is 2 wide, so the 4
    // x 4 picture covers offsets 2 to 5 each way: (1, 3) falls on the ring and (4, 4) on the
    // picture.
    P appear_at() const { return place->contour_position(); }

    // Members are destroyed in reverse order, so the scene outlives the fixture's own pointers to
    // renderers and objects that were given its address, and the current folder goes last.
    ScopedCurrentFolder cwd;
    apptest::TestApp app;
    PlaceScene scene;
    boost::shared_ptr<Sexy::MemoryImage> star;
    std::vector<boost::shared_ptr<game::gui::test::TestDrawer>> drawers;
    std::vector<boost::shared_ptr<ObjRenderer>> obj_renderers;
    boost::shared_ptr<StaticObj> moving;
    boost::shared_ptr<StaticObj> appear;
    boost::shared_ptr<game::logic::TaskPlaceObjManager> manager;
    boost::shared_ptr<TaskPlaceObjectRenderer> place;
};

TEST_F(TaskPlaceObjectRendererTest, TheOutlineStandsStillUntilTheManagerGoesThenFadesWithOneSound) {
    ASSERT_TRUE(place->contour_image());
    // The 4 wide picture with 2 of outline on either side: 2 + 4 + 2.
    EXPECT_EQ(place->contour_image()->GetWidth(), 8);
    EXPECT_EQ(place->layer, 2);
    EXPECT_EQ(place->order, TaskPlaceObjectRenderer::draw_order);
    RecordingSounds sounds;
    // Ten seconds of updates. At 255 a second a fade would be over after the first one, so an
    // unchanged alpha shows that it has not begun.
    for (int i = 0; i < 20; ++i)
        place->update(0.5f);
    EXPECT_EQ(place->contour_alpha(), 255.0f);
    EXPECT_FALSE(place->is_finished());
    EXPECT_TRUE(sounds.play_times("disappearance_start").empty());

    Sexy::MemoryImage target;
    target.Create(40, 40);
    target.Clear();
    {
        // The block ends the Graphics before the pixels are read.
        Sexy::Graphics g(&target);
        place->draw(g);
    }
    const P at = on_outline();
    // The bits are stored row by row, so the index is y * 40 + x. With the picture's corner at
    // (10, 20) the image starts at (8, 18) and the point is (9, 21).
    EXPECT_EQ(target.GetBits()[int(at.y) * 40 + int(at.x)], 0xFFFF0000u);

    // Dropping the pointer is all that ends the item. The outline finds out on its next update,
    // which starts the sound and already takes its share of the fade.
    manager.reset();
    place->update(0.5f);
    EXPECT_EQ(sounds.play_times("disappearance_start").size(), 1u);
    EXPECT_FLOAT_EQ(place->contour_alpha(), 255.0f - 127.5f);
    // 0.6 s would take 153 from the 127.5 that are left, so the fade ends within this update.
    place->update(0.6f);
    EXPECT_EQ(sounds.play_times("disappearance_start").size(), 1u) << "the sound plays once";
    EXPECT_TRUE(place->is_finished());
}

TEST_F(TaskPlaceObjectRendererTest, TheOutlineRingsTheMovingPictureWhereTheDropIsAccepted) {
    // A vase whose picture stands above its anchor, as a hot spot at its foot puts it.
    auto vase = object("tall_vase", P(300, 200),
                       boost::make_shared<AnchoredDrawer>("tall_vase_p0", 6, 30, P(3, 24)));
    // Taken before the shelf is made, because that call appends a renderer of its own.
    const auto vase_renderer = obj_renderers.back();
    auto shelf = object("shelf", P(60, 50));
    auto item = boost::make_shared<game::logic::TaskPlaceObjManager>(vase, shelf);
    // This outline is not in the scene's list, so the test updates and draws it itself.
    TaskPlaceObjectRenderer outline(&scene, item);
    outline.update(0.1f);
    ASSERT_TRUE(outline.contour_image());

    // The drop check accepts the vase standing on the shelf's position: there its picture lies
    // inside the outline's ring, the outline's drawn centre on the picture's centre.
    vase->placement().position = shelf->placement().position;
    // The placement was changed behind the renderer's back; this update brings its drawer to the
    // new position before the corner is read. The corner is (60 - 3, 50 - 24) = (57, 26).
    vase_renderer->update(0.1f);
    const P picture = game::gui::presentation_top_left(vase_renderer->obj_drawer());
    EXPECT_EQ(picture, P(57, 26));
    const P ring = outline.contour_position();
    // The 6 x 30 picture with its ring makes an image of 10 x 34. Centred on (60, 41) it starts at
    // (55, 24), 2 above and to the left of the picture. An outline that ignored the anchor would
    // miss this centre.
    const auto* image = outline.contour_image().get();
    EXPECT_EQ(P(ring.x + float(image->GetWidth()) / 2, ring.y + float(image->GetHeight()) / 2),
              P(picture.x + 3, picture.y + 15));

    Sexy::MemoryImage target;
    target.Create(120, 100);
    target.Clear();
    {
        Sexy::Graphics g(&target);
        outline.draw(g);
        vase_renderer->draw(g);
    }
    const auto pixel = [&](int x, int y) { return target.GetBits()[y * 120 + x]; };
    // The picture covers rows 26 to 55, so rows 25 and 56 in column 59 are the nearest ones
    // outside it, and both must lie on the ring.
    EXPECT_EQ(pixel(int(picture.x) + 2, int(picture.y) - 1), 0xFFFF0000u) << "the ring above";
    EXPECT_EQ(pixel(int(picture.x) + 2, int(picture.y) + 30), 0xFFFF0000u) << "and below";
    EXPECT_EQ(pixel(int(picture.x) + 2, int(picture.y) + 15), 0xFF000000u) << "the vase inside";
}

TEST_F(TaskPlaceObjectRendererTest, ThePlaceQueryAnswersByNamesOrByTheFirstOutlineUnderThePoint) {
    const BasicStrDup<char> none;
    // The point (0, 0) is nowhere near the outline, so this answer rests on the names. The
    // appearing name may be left out, but one that is given must match too.
    EXPECT_EQ(query(none, "vase", P()).lock(), place) << "by the moving name alone";
    EXPECT_EQ(query("vase_place", "vase", P()).lock(), place);
    EXPECT_FALSE(query("shelf", "vase", P()).lock()) << "another appearing object";
    EXPECT_FALSE(query(none, "cup", P()).lock());
    EXPECT_EQ(query(none, none, on_outline()).lock(), place);
    EXPECT_FALSE(query(none, none, on_picture()).lock()) << "the point query leaves pictures out";

    // A second place under the same point keeps the first answer.
    auto second = boost::make_shared<TaskPlaceObjectRenderer>(&scene, manager);
    second->update(0.1f);
    // Makes sure that the second outline does cover the point; otherwise the next check would pass
    // without any rivalry between the two.
    ASSERT_TRUE(second->hit_test(on_outline(), false));
    EXPECT_EQ(query(none, none, on_outline()).lock(), place);

    manager.reset();
    EXPECT_FALSE(query(none, "vase", P()).lock()) << "no answer once the item is done";
}

TEST_F(TaskPlaceObjectRendererTest, AClickOnTheOutlineHintsTheMovingObjectOrSaysTheHintIsNotReady) {
    // The click packet carries no position: the outline looks at the scene's mouse, which must
    // therefore be set before the packet is sent.
    const auto click = [&](const P& at) {
        scene.mouse = at;
        scene.sender.send_packet(GameAction(GamePacketType::scene_click));
    };
    click(P(300, 300));
    EXPECT_TRUE(scene.hinted.empty());
    EXPECT_EQ(scene.not_available, 0);

    // Spending the hint puts it on recharge, and that selects the tooltip instead of the hint for
    // the same click.
    scene.game.use_tip();
    ASSERT_FALSE(scene.game.is_tip_ready());
    click(on_outline());
    EXPECT_EQ(scene.not_available, 1);
    EXPECT_TRUE(scene.hinted.empty());

    scene.game.add_tip_progress(1.0f);
    ASSERT_TRUE(scene.game.is_tip_ready());
    // Unlike the point query, a click also counts inside the ring. The object hinted is the one to
    // be carried, not the place that was clicked.
    click(on_picture());
    EXPECT_EQ(scene.hinted, std::vector<game::logic::MaterialObj*>{moving.get()});
    EXPECT_TRUE(scene.game.is_tip_ready()) << "the click spends nothing here";
}

TEST_F(TaskPlaceObjectRendererTest, HintStarsComeOnTheNextUpdateThenEverySecondAndHoldTheCursor) {
    // The mouse rests on the outline throughout, so the cursor checks below depend on the star
    // schedule and the hint's readiness alone.
    scene.mouse = on_outline();
    scene.game.set_cursor_type(0);
    scene.time = 10;
    // This only arms the schedule; the first burst waits for an update.
    place->start_tip();
    EXPECT_EQ(stars(), 0);
    struct Step {
        float time;
        int stars;
    };
    // The schedule follows the scene's clock, not the 0.1 passed to update. Starting at 10 with a
    // step of 1, bursts fall at 10, 11 and 12, while 10.5 and 11.9 are too early. The update that
    // releases the third burst also sets the cursor, hence the exception for the last step.
    for (const Step& step :
         {Step{10, 1}, Step{10.5f, 1}, Step{11, 2}, Step{11.9f, 2}, Step{12, 3}}) {
        scene.time = step.time;
        place->update(0.1f);
        EXPECT_EQ(stars(), step.stars) << "at " << step.time;
        if (step.stars < 3) {
            EXPECT_EQ(scene.game.cursor_type(), game::lib::cursor_type_to_str(0))
                << "no cursor while stars are pending, at " << step.time;
        }
    }
    EXPECT_EQ(scene.game.cursor_type(),
              game::lib::cursor_type_to_str(TaskPlaceObjectRenderer::cursor_tip_ready));
    scene.time = 20;
    place->update(0.1f);
    EXPECT_EQ(stars(), 3) << "three times only";

    // The outline sets its cursor again on a later update, so spending the hint is enough to
    // change it.
    scene.game.use_tip();
    place->update(0.1f);
    EXPECT_EQ(scene.game.cursor_type(),
              game::lib::cursor_type_to_str(TaskPlaceObjectRenderer::cursor_tip_not_ready));
}

} // namespace
} // namespace tarvo::test
