// The object renderer over a desktop of its own: its draw key follows its object's placement,
// its drawing through its drawer, the development outline, the appearance, the hint's schedule
// and its cancelling click, and the light queries of an object without a renderer; the editor
// place renderer's life.
#include "tests/gui_scene/SceneRendererFixture.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjInterface.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/objects/ObjRendererAccess.h"
#include "Gui/scene/tasks/PlaceRenderer.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/StaticObj.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/gui_scene/SceneFixture.h"
#include "tests/support/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::gui::ObjRenderer;
using game::logic::GameAction;
using game::logic::GamePacketType;
using game::logic::StaticObj;

// The tests put an object into a scene, give it a renderer and look at what update() and draw()
// make of a change. update() takes in the object's plane, level and presentation, so a test that
// expects a new key or drawer has to update first; the visible flag takes effect in draw() without
// that. The skin set here allows 4 bursts of hint stars and a fade of 510 alpha a second.
class ObjRendererTest : public SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        make_skins("<ui/>", "<menu><game><tip><stars_by_contour times=\"4\" dtime=\"2\"/>"
                            "</tip><fade alpha_dst=\"255\" alpha_speed=\"510\"/></game></menu>");
    }
    // The switch lives in the application's configuration, which outlasts a test, so it is turned
    // off again for those that follow.
    void TearDown() override {
        set_switch("debug/@draw_contours", false);
        SceneRendererFixture::TearDown();
    }
    static void set_switch(const std::string& key, bool on) {
        popcap::app_config_values().set(key, std::string(on ? "true" : "false"));
        popcap::app_config_values().sync_values();
    }
    boost::shared_ptr<StaticObj> object(int plane, int level, bool shown = true) {
        auto obj = boost::make_shared<StaticObj>();
        obj->set_placement(game::logic::ObjPlacement(0, plane, {10, 20}, level, shown));
        return obj;
    }
    // The scene's list is where the light queries and a hidden child's lookup of its parent find a
    // renderer, so one left out of it would not be found. The caller has to hold the object for as
    // long as the renderer should show it.
    boost::shared_ptr<ObjRenderer> renderer_for(const boost::shared_ptr<StaticObj>& obj) {
        auto renderer = boost::make_shared<ObjRenderer>(&scene, obj);
        scene.renderers.add(renderer);
        return renderer;
    }
    // A shown object of the level whose one state shows "vase_p0".
    boost::shared_ptr<StaticObj> catalogued_vase() {
        // The data is filed under "vase" before the object names it. Its one state shows vase_p0,
        // the id under which a test has to add its drawer.
        auto data = boost::make_shared<game::logic::StaticObjData>();
        data->init("vase", std::vector<BasicStrDup<char>>{"vase_p0"});
        scene.objs->data()->obj_datas["vase"] = data;
        auto vase = object(0, 1);
        vase->set_obj_data_id("vase");
        scene.game.add_obj(vase);
        return vase;
    }
    // The packet carries the object's address, and the hint is cancelled by identity: another
    // object with the same plane and level does not count.
    void click(const boost::shared_ptr<StaticObj>& obj) {
        scene.sender.send_packet(
            GameAction(GamePacketType::obj_click,
                       boost::make_shared<game::logic::GameActionData_ObjClick>(obj.get())));
    }

    SceneOfTest scene;
};

// The plane becomes the layer and the level the order. They are copied at construction and again
// by update(), so the change from (3, 40) to (1, 7) shows after the next update.
TEST_F(ObjRendererTest, TheKeyFollowsThePlacementsPlaneAndLevelOnTheNextUpdate) {
    auto vase = object(3, 40);
    auto renderer = renderer_for(vase);
    EXPECT_EQ(renderer->layer, 3);
    EXPECT_EQ(renderer->order, 40);
    vase->placement().plane_index = 1;
    vase->placement().level = 7;
    EXPECT_EQ(renderer->layer, 3) << "the key is taken on updates only";
    renderer->update(0.1f);
    EXPECT_EQ(renderer->layer, 1);
    EXPECT_EQ(renderer->order, 7);
    EXPECT_FALSE(renderer->is_finished());
    // Letting go of the last owner ends the renderer although the scene's list still holds it: the
    // renderer does not keep its object alive.
    vase.reset();
    EXPECT_TRUE(renderer->is_finished());
}

TEST_F(ObjRendererTest, TheContourSwitchOutlinesEveryObjectOutsideThePairsMode) {
    auto a = renderer_for(object(0, 1));
    // The second object is hidden and still gets true: with_contour() tells what the switch asks
    // for, while leaving out hidden objects is up to draw().
    auto b = renderer_for(object(2, 5, false));
    EXPECT_FALSE(a->with_contour());
    EXPECT_FALSE(b->with_contour());
    set_switch("debug/@draw_contours", true);
    EXPECT_TRUE(a->with_contour());
    EXPECT_TRUE(b->with_contour());
}

// Draws its box and counts the outlines asked of it.
class OutlinedDrawer : public game::gui::test::TestDrawer {
public:
    OutlinedDrawer() : TestDrawer("vase_p0", 4, 4) {}
    void draw_contour(Sexy::Graphics&, const math::Point2<float>&) override { ++contours; }
    int contours = 0;
};

TEST_F(ObjRendererTest, TheObjectIsDrawnThroughItsDrawerWhileShownOutlinedUnderTheSwitch) {
    auto vase = catalogued_vase();
    auto renderer = renderer_for(vase);
    auto drawer = boost::make_shared<OutlinedDrawer>();
    renderer->obj_drawer().add_drawer(drawer);
    renderer->update(0.1f);
    ASSERT_EQ(renderer->presentation_drawer(), drawer);

    Sexy::MemoryImage target;
    target.Create(32, 32);
    const auto drawn = [&] {
        // The target is made anew for each draw, so a pixel left by the previous one cannot pass
        // for this one. The pixel read, (11, 21), is one in from the corner of the 4 x 4 box.
        target.Create(32, 32);
        Sexy::Graphics g(&target);
        renderer->draw(g);
        // The box lies at the placement's point (10, 20).
        return target.GetBits()[21 * 32 + 11] >> 24 == 255;
    };
    EXPECT_TRUE(drawn());
    EXPECT_EQ(drawer->contours, 0);
    set_switch("debug/@draw_contours", true);
    EXPECT_TRUE(drawn());
    EXPECT_EQ(drawer->contours, 1);
    // A hidden object is neither drawn nor outlined.
    vase->placement().visible = false;
    EXPECT_FALSE(drawn());
    EXPECT_EQ(drawer->contours, 1);
}

// The drawer follows the object's presentation from one update to the next: a state change
// shows the other state's drawer, and a drawer put in place of the current one under its id is
// the one shown next.
TEST_F(ObjRendererTest, TheDrawerFollowsAChangedPresentationOnTheNextUpdate) {
    auto data = boost::make_shared<game::logic::StaticObjData>();
    data->init("vase", std::vector<BasicStrDup<char>>{"vase_p0", "vase_p1"});
    scene.objs->data()->obj_datas["vase"] = data;
    auto vase = object(0, 1);
    vase->set_obj_data_id("vase");
    scene.game.add_obj(vase);
    auto renderer = renderer_for(vase);
    auto first = boost::make_shared<game::gui::test::TestDrawer>("vase_p0", 4, 4);
    auto second = boost::make_shared<game::gui::test::TestDrawer>("vase_p1", 4, 4);
    renderer->obj_drawer().add_drawer(first);
    renderer->obj_drawer().add_drawer(second);

    renderer->update(0.1f);
    EXPECT_EQ(renderer->presentation_drawer(), first);
    // The next update deactivates the old drawer and restarts the new one, once each. The update
    // after that goes to the same drawer, which brings its count to 2.
    ASSERT_TRUE(vase->set_state(1, false));
    renderer->update(0.1f);
    EXPECT_EQ(renderer->presentation_drawer(), second);
    EXPECT_EQ(first->deactivations, 1);
    EXPECT_EQ(second->restarts, 1);
    renderer->update(0.1f);
    EXPECT_EQ(second->updates, 2) << "the same drawer goes on";

    auto replacement = boost::make_shared<game::gui::test::TestDrawer>("vase_p1", 4, 4);
    // A drawer added under an id already in use takes the old one's place even though the object's
    // state has not changed. The replaced drawer gets no more updates, so its count stays at 2.
    renderer->obj_drawer().add_drawer(replacement);
    renderer->update(0.1f);
    EXPECT_EQ(renderer->presentation_drawer(), replacement);
    EXPECT_EQ(second->updates, 2);
    ASSERT_TRUE(vase->set_state(0, false));
    renderer->update(0.1f);
    EXPECT_EQ(renderer->presentation_drawer(), first);
}

// Counts its steps and draws, done after the number of steps it was given.
class StepAppearance : public game::gui::ObjAppearance {
public:
    // It paints nothing itself, so a filled pixel while it runs would have to come from the
    // object's drawer. The number of updates ends it, whatever time they pass.
    explicit StepAppearance(int steps) : left(steps) {}
    void update(float) override { --left; }
    bool is_finished() const override { return left <= 0; }
    void draw(Sexy::Graphics&, Sexy::MemoryImage& snapshot,
              const math::Point2<float>& at) override {
        ++draws;
        snapshot_width = snapshot.GetWidth();
        drawn_at = at;
    }
    int left;
    int draws = 0;
    int snapshot_width = 0;
    math::Point2<float> drawn_at;
};

TEST_F(ObjRendererTest, AnAppearingObjectIsDrawnByItsAppearanceUntilItEnds) {
    auto vase = catalogued_vase();
    auto renderer = renderer_for(vase);
    auto appearance = boost::make_shared<StepAppearance>(2);
    // Without a drawer there is no picture for a snapshot, so the appearance is turned down and
    // none of its 2 steps is spent; the same one can be started again below.
    renderer->start_appearance(appearance);
    EXPECT_FALSE(renderer->is_appearing()) << "nothing drawn yet: no snapshot to fade";

    auto drawer = boost::make_shared<OutlinedDrawer>();
    renderer->obj_drawer().add_drawer(drawer);
    // A drawer becomes the current one in an update, so this has to come before the second start,
    // which needs a picture. The snapshot then has the picture's width of 4, not the target's 32.
    renderer->update(0.1f);
    renderer->start_appearance(appearance);
    EXPECT_TRUE(renderer->is_appearing());
    Sexy::MemoryImage target;
    target.Create(32, 32);
    Sexy::Graphics g(&target);
    renderer->draw(g);
    EXPECT_EQ(appearance->draws, 1);
    EXPECT_EQ(appearance->snapshot_width, 4);
    EXPECT_EQ(appearance->drawn_at, math::Point2<float>(10, 20));
    EXPECT_EQ(target.GetBits()[21 * 32 + 11] >> 24, 0u) << "the drawer waits for the fade";
    // These two updates use up the 2 steps. The next draw goes to the object's drawer again and
    // the appearance's count of draws stays at 1.
    renderer->update(0.1f);
    renderer->update(0.1f);
    EXPECT_FALSE(renderer->is_appearing());
    renderer->draw(g);
    EXPECT_EQ(appearance->draws, 1);
    EXPECT_EQ(target.GetBits()[21 * 32 + 11] >> 24, 255u);
}

TEST_F(ObjRendererTest, APlacedObjectFadesInFromTransparentAtTheSkinsSpeed) {
    auto vase = catalogued_vase();
    auto renderer = renderer_for(vase);
    renderer->obj_drawer().add_drawer(boost::make_shared<OutlinedDrawer>());
    renderer->update(0.1f);
    renderer->start_appearance(std::string("menu/game/fade"));
    ASSERT_TRUE(renderer->is_appearing());
    // 510 a second: half way after a quarter second, whole after half a second.
    const auto drawn_alpha = [&] {
        Sexy::MemoryImage target;
        target.Create(32, 32);
        Sexy::Graphics g(&target);
        renderer->draw(g);
        return target.GetBits()[21 * 32 + 11] >> 24;
    };
    EXPECT_EQ(drawn_alpha(), 0u);
    renderer->update(0.25f);
    EXPECT_NEAR(double(drawn_alpha()), 127.0, 2.0);
    EXPECT_TRUE(renderer->is_appearing());
    // Together with the first step this makes 0.55 seconds, about 280 by speed alone; the alpha
    // stops at 255 and the fade is over.
    renderer->update(0.3f);
    EXPECT_FALSE(renderer->is_appearing());
    EXPECT_EQ(drawn_alpha(), 255u);
}

// The count starts at the skin's 4. A click on the shown object takes it to 0 at once, without an
// update. A hidden object with no parent to show it keeps its 4 after the same click.
TEST_F(ObjRendererTest, HintStarsWaitForARendererAndOnlyAClickOnTheShownObjectCancelsThem) {
    struct Case {
        const char* name;
        bool shown;
        int left_after_click;
    };
    for (const Case& c : {Case{"shown object", true, 0}, Case{"hidden, no parent", false, 4}}) {
        SCOPED_TRACE(c.name);
        auto obj = object(0, 1, c.shown);
        auto renderer = renderer_for(obj);
        renderer->show_tip();
        EXPECT_EQ(renderer->tip_times_left(), 4);
        // No star renderer is made yet: a burst that made nothing spends no repetition.
        scene.time = 10;
        renderer->update(0.1f);
        EXPECT_EQ(renderer->tip_times_left(), 4);
        // The other object is a temporary that lives until the call returns, so it cannot share
        // its address with obj.
        click(object(0, 1));
        EXPECT_EQ(renderer->tip_times_left(), 4) << "a click on another object";
        click(obj);
        EXPECT_EQ(renderer->tip_times_left(), c.left_after_click);
    }
}

// The answer is worked out at the time of the call. While hidden, the child goes through its
// parent to the parent's renderer; once visible it gives its own, with no update between.
TEST_F(ObjRendererTest, TheHiddenObjectIsShownByItsParentsRenderer) {
    auto parent = object(0, 1);
    auto parent_renderer = renderer_for(parent);
    auto child = object(0, 2, false);
    child->set_parent(parent, {});
    auto renderer = renderer_for(child);
    EXPECT_EQ(renderer->showing_renderer(), parent_renderer);
    child->placement().visible = true;
    EXPECT_EQ(renderer->showing_renderer(), renderer);
}

// Missing things give neutral answers instead of failing: no renderer means intensity 0 and
// no_animation, and a null scene means no renderer is found.
TEST_F(ObjRendererTest, AnObjectWithoutRendererHasNoLight) {
    auto lamp = object(0, 1);
    EXPECT_EQ(game::gui::light_intensity(&scene, lamp.get()), 0.0f);
    EXPECT_EQ(game::gui::light_animation_index(&scene, lamp.get()),
              game::gui::ObjDrawer::no_animation);
    auto renderer = renderer_for(lamp);
    EXPECT_EQ(game::gui::find_obj_renderer(&scene, lamp.get()), renderer.get());
    EXPECT_EQ(game::gui::find_obj_renderer(nullptr, lamp.get()), nullptr);
}

} // namespace
} // namespace tarvo::test

namespace tarvo::test {
namespace {

using game::gui::PlaceRenderer;

class PlaceRendererTest : public SceneRendererFixture {
protected:
    SceneOfTest scene;
    game::logic::Place place{4, game::logic::ObjPlacement(0, 2, {5, 5}, 30, true)};
};

// Two conditions keep the renderer going, edit mode and a place to show. detach() takes the place
// away, which also expires the object interface, and a renderer made with a null place is finished
// even in edit mode.
TEST_F(PlaceRendererTest, APlaceIsShownOnlyInTheEditorAndUntilItIsDetached) {
    PlaceRenderer renderer(&scene, &place);
    EXPECT_TRUE(renderer.is_finished()) << "outside the editor";
    scene.game.set_edit_mode(1);
    EXPECT_FALSE(renderer.is_finished());
    // The key comes from the first of the possible positions and, as with objects, is taken in by
    // update(): plane 1 and level 9 replace 2 and 30.
    place.all_possible_positions().front().plane_index = 1;
    place.all_possible_positions().front().level = 9;
    renderer.update(0.1f);
    EXPECT_EQ(renderer.layer, 1);
    EXPECT_EQ(renderer.order, 9);
    renderer.detach();
    EXPECT_TRUE(renderer.is_finished());
    EXPECT_TRUE(renderer.obj_interface().is_expired());
    PlaceRenderer without_place(&scene, nullptr);
    EXPECT_TRUE(without_place.is_finished());
}

// A place whose object shows a compound presentation of three parts over a 40 x 20 picture:
// the drawer gets the quad fitted to that picture and every part shown, and the place the
// editor has selected is outlined unless the switch turns that off.
class CatalogPlaceRendererTest : public PlaceRendererTest {
protected:
    // Builds a chain that is followed by name: the place names the object "vase", the object's one
    // state names the presentation vase_p0, and that names the file vase, written as
    // objects/vase.png in the test's own folder. Edit mode is needed as well, or the renderer
    // would count as finished.
    void SetUp() override {
        PlaceRendererTest::SetUp();
        make_skins("<ui/>");
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        std::filesystem::create_directories(dir / "objects");
        const std::vector<std::uint32_t> pixels(40 * 20, 0xFF808080u);
        ImageLib::Image picture(40, 20, pixels.data());
        // A fatal failure in SetUp keeps the test body from running, so a picture that could not
        // be written is reported here and not as a wrong quad later.
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "objects/vase.png", &picture));
        auto presentation = boost::make_shared<game::logic::PresentationData>();
        presentation->set_id_and_file_name(BasicStrDup<char>("vase_p0"), "vase");
        presentation->out_type = game::logic::presentation_data::out_compound;
        // This point becomes the quad's pivot as a share of the 40 x 20 picture: 10 / 40 and 5 /
        // 20 are both 0.25.
        presentation->junction_point = math::Point2<float>(10, 5);
        presentation->compound_out_data.parts.resize(3);
        scene.objs->data()->presentations["vase_p0"] = presentation;
        auto data = boost::make_shared<game::logic::StaticObjData>();
        data->init("vase", std::vector<BasicStrDup<char>>{"vase_p0"});
        scene.objs->data()->obj_datas["vase"] = data;
        place.m_obj_creation_data.obj_name = "vase";
        scene.game.set_edit_mode(1);
    }
    void TearDown() override {
        set_switch(false);
        // Without this the configured folder would go on pointing into this test's directory.
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        PlaceRendererTest::TearDown();
    }
    static void set_switch(bool on) {
        popcap::app_config_values().set("debug/@disable_draw_selected_obj_contour_in_editor",
                                        std::string(on ? "true" : "false"));
        popcap::app_config_values().sync_values();
    }

    // Pictures load through the application.
    SceneApp app;
};

TEST_F(CatalogPlaceRendererTest, TheDrawerGetsTheFittedQuadAndEveryPartAndTheSelectionIsOutlined) {
    PlaceRenderer renderer(&scene, &place);
    auto drawer = boost::make_shared<OutlinedDrawer>();
    renderer.obj_drawer().add_drawer(drawer);
    renderer.update(0.1f);
    ASSERT_EQ(renderer.obj_drawer().current_drawer(), drawer);
    EXPECT_EQ(drawer->m_transform.size.width, 40.0f);
    EXPECT_EQ(drawer->m_transform.size.height, 20.0f);
    EXPECT_EQ(drawer->m_transform.pivot.x, 0.25f);
    EXPECT_EQ(drawer->m_transform.pivot.y, 0.25f);
    EXPECT_EQ(drawer->m_parts_present, std::vector<bool>(3, true));
    EXPECT_TRUE(renderer.obj_interface().shape()) << "the place's shape is its drawer's";

    Sexy::MemoryImage target;
    target.Create(32, 32);
    Sexy::Graphics g(&target);
    const game::logic::Place* selected = nullptr;
    const game::logic::Place other;
    // The lambda returns the running total, so a draw without an outline shows as an unchanged
    // number: the last check expects 1 again, not 0.
    const auto outlines_after_draw = [&] {
        renderer.draw(g);
        return drawer->contours;
    };
    EXPECT_EQ(outlines_after_draw(), 0) << "no selection query";
    // The query captures selected by reference, so assigning selected is enough to change its
    // answer for the next draw. Places are told apart by address: the unrelated place brings no
    // outline, the renderer's own does.
    renderer.set_selection_query([&] { return selected; });
    EXPECT_EQ(outlines_after_draw(), 0) << "nothing selected";
    selected = &other;
    EXPECT_EQ(outlines_after_draw(), 0) << "another place selected";
    selected = &place;
    EXPECT_EQ(outlines_after_draw(), 1);
    set_switch(true);
    EXPECT_FALSE(renderer.with_contour());
    EXPECT_EQ(outlines_after_draw(), 1) << "the switch turns the outline off";
}
} // namespace
} // namespace tarvo::test
