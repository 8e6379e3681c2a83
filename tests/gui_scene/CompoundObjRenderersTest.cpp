// The panel of a compound's missing parts and the flights of parts into the compound, over a
// desktop of its own: a 20 x 20 frame with a picture part on its right and one below it, and two
// pieces whose click sets those parts. The items' animations are scripted.
#include "Gui/scene/flights/SetCompoundPartRenderer.h"
#include "Gui/scene/objects/CompoundObjItemsRenderer.h"

#include "Gui/scene/flights/MovingImage.h"
#include "Gui/scene/objects/CompoundOutPartDrawer.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjDrawerAccess.h"
#include "Gui/scene/objects/ObjItemDrawer.h"
#include "Gui/scene/objects/ObjRenderer.h"
#include "Gui/scene/objects/ObjShape.h"
#include "Gui/scene/presentation/PresentationDrawerCompound.h"
#include "Gui/scene/tasks/TaskElementContent.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjEvents.h"
#include "logic/objects/ObjImages.h"
#include "logic/scene/ObjsMap.h"
#include "logic/scene/StaticObj.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/gui_scene/SceneRendererFixture.h"
#include "tests/gui_scene/ScriptedItemAnimations.h"
#include "tests/support/AppTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::CompoundObjItemsRenderer;
using game::gui::CompoundOutPartDrawer;
using game::gui::ObjItemDrawer;
using game::gui::ObjRenderer;
using game::gui::PresentationDrawerCompound;
using game::gui::SetCompoundPartRenderer;
using game::logic::GameAction;
using game::logic::GamePacketType;
using game::logic::StaticObj;
namespace pd = game::logic::presentation_data;
using P = math::Point2<float>;

using CompoundScene = HintRecordingScene;

const char* const common_skin =
    "<menu><game visible_pixel_alpha=\"100\"><task><TaskElementCompoundComplete>"
    "<item_draw_params item_graphics_dir=\"items\" size_fit=\"20; 20\"/>"
    "</TaskElementCompoundComplete></task></game>"
    "<SetCompoundPartRenderer rotation_speed=\"0\" size_fit_dst=\"100; 100\">"
    "<moving_params accel_abs=\"2\" speed_max_abs=\"100\" back_accel_abs=\"0\"/>"
    "<image_disappearance_params alpha_dst=\"0\" alpha_speed=\"255\"/>"
    "</SetCompoundPartRenderer>"
    "<obj_drawer><Presentation><CompoundOutPartDrawer>"
    "<appearance_by_alpha_params alpha_dst=\"255\" alpha_speed=\"255\"/>"
    "</CompoundOutPartDrawer></Presentation></obj_drawer></menu>";

// A click on a piece runs its reaction, the game's action handler passes the action to the sender
// and adds a flight, and step() moves everything on. The tests watch the panel's items and the
// frame's slots from outside.
class CompoundRenderersTest : public SceneRendererFixture {
protected:
    void SetUp() override {
        SceneRendererFixture::SetUp();
        make_skins("<ui/>", common_skin);
        popcap::set_skin_animations(&animations);
        animations.add_items("items");
        // The drawers keep this value once it is read, so it is dropped for the new skin's 100 to
        // be used, and again in TearDown() for the tests that follow.
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        popcap::app_config_values().set("data/@objects_images_folder", dir / "objects");
        std::filesystem::create_directories(dir / "objects");
        write_png("frame", 20, 20, 0xFFFF0000u);
        write_png("right", 10, 10, 0xFF0000FFu);
        write_png("below", 10, 10, 0xFF00FF00u);
        scene.game.planes().push_back(
            Refs<game::logic::Plane>(new game::logic::Plane(P(0, 0), P(2000, 800))));
        // The desktop's road: the bus first, then a flight for every part set.
        scene.game.set_action_handler([this](const GameAction& a) {
            scene.sender.send_packet(a);
            if (a.type == GamePacketType::set_compound_part)
                if (const auto* set = a.data<game::logic::GameActionData_SetCompoundPart>())
                    scene.add_renderer(game::gui::create_set_compound_part_renderer(&scene, *set));
        });
        // An object's shape comes from its renderer's drawer. An object without a renderer gets
        // none, which is why object() adds the renderer first.
        scene.game.set_obj_shape_function([this](game::logic::MaterialObj& obj) {
            auto renderer = boost::dynamic_pointer_cast<ObjRenderer>(scene.renderer_of(&obj));
            return renderer
                       ? boost::shared_ptr<game::logic::Shape>(renderer->obj_drawer().make_shape())
                       : nullptr;
        });
        element = boost::make_shared<game::logic::TaskElementCompoundComplete>();
        element->presentation_data_id = BasicStrDup<char>("frame");
        element->draw_items = true;
        element->item_representation_type = game::gui::task_image_plain;
        // Half a turn in radians between neighbouring items, so two items stand opposite each
        // other across the compound.
        element->items_dangle = 3.14159265f;
    }
    // The pictures' folder is a value of the whole process and would otherwise keep pointing into
    // this test's temporary folder.
    void TearDown() override {
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        SceneRendererFixture::TearDown();
    }
    // Writes a picture filled with one opaque colour. A failed write ends only this helper, as
    // ASSERT_TRUE returns from the function it stands in.
    void write_png(const std::string& name, int w, int h, std::uint32_t argb) {
        const std::vector<std::uint32_t> pixels(std::size_t(w * h), argb);
        ImageLib::Image image(w, h, pixels.data());
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / ("objects/" + name + ".png"), &image));
    }
    // Registers the data under its id and returns the same object, so a caller can go on filling
    // it in, as build() does. A second call with the same id replaces the first entry.
    boost::shared_ptr<game::logic::PresentationData> presentation(const char* id) {
        auto data = boost::make_shared<game::logic::PresentationData>();
        data->set_id_and_file_name(BasicStrDup<char>(id), id);
        scene.objs->data()->presentations[data->id] = data;
        return data;
    }
    // A shown object of the level with its renderer (made first: the object takes its shape).
    boost::shared_ptr<StaticObj> object(const char* id, const char* shows, const P& at,
                                        std::vector<game::logic::ObjReaction> reactions = {}) {
        auto data = boost::make_shared<game::logic::StaticObjData>();
        data->name = BasicStrDup<char>(id);
        game::logic::ObjData::State state;
        state.presentation_name = BasicStrDup<char>(shows);
        state.reactions = std::move(reactions);
        data->states.push_back(state);
        // The data is in the level's table before the object is told its id.
        scene.objs->data()->obj_datas[data->name] = data;
        auto obj = boost::make_shared<StaticObj>();
        obj->set_placement(game::logic::ObjPlacement(0, 0, at, 1, true));
        obj->set_obj_data_id(id);
        auto renderer = boost::make_shared<ObjRenderer>(&scene, obj);
        scene.renderers.add(renderer);
        scene.game.add_obj(obj);
        renderer->update(0);
        return obj;
    }
    // A piece whose click sets that part of the frame.
    boost::shared_ptr<StaticObj> piece(const char* id, const char* shows, int part, const P& at) {
        auto set_part = boost::make_shared<game::logic::ObjActionDataCompoundSetPart>();
        set_part->compound_obj_name = BasicStrDup<char>("frame");
        // Parts are counted from 0 in the order build() lists them: 0 is the one on the right, 1
        // the one below.
        set_part->part_index = part;
        set_part->need_appear_compound_part_and_disappear_obj = true;
        game::logic::ObjReaction click;
        click.event.type = game::logic::obj_event_click;
        click.action.type = game::logic::obj_action_compound_set_part;
        click.action.m_data = set_part;
        return object(id, shows, at, {click});
    }
    // The frame with its parts, the two pieces, and the panel built by its first update.
    void build(bool in_order, const char* below_part = "below") {
        auto data = presentation("frame");
        data->out_type = pd::out_compound;
        // Offsets are from the frame's corner at (100, 100), so the right part lies at (130, 100)
        // and the lower one at (100, 130).
        data->compound_out_data.parts = {{"right", {30, 0}}, {below_part, {0, 30}}};
        data->compound_out_data.install_parts_in_order = in_order;
        presentation("right");
        presentation("below");
        frame = object("frame", "frame", P(100, 100));
        right = piece("piece_right", "right", 0, P(400, 400));
        below = piece("piece_below", "below", 1, P(500, 400));
        // The panel comes last because it looks for the frame and for the pieces that set its
        // parts, which must already be in the scene.
        panel = boost::make_shared<CompoundObjItemsRenderer>(&scene, element);
        scene.renderers.add(panel);
        step(0);
    }
    // One frame: first the map learns where the objects are, then the renderers move on, and
    // expired objects go last, so a renderer still finds its object during the step in which it
    // expires.
    void step(float dt) {
        scene.game.objs_map().update(scene.game.objs());
        scene.renderers.update(dt, nullptr);
        scene.game.remove_expired_objs();
    }
    // Two seconds in four steps, enough for the scripted animations to open or close the panel.
    void settle() {
        for (int i = 0; i < 4; ++i)
            step(0.5f);
    }
    // The result is dereferenced unchecked, so the object must still have its ObjRenderer in the
    // scene.
    ObjRenderer& renderer_of(const boost::shared_ptr<StaticObj>& obj) {
        return *boost::dynamic_pointer_cast<ObjRenderer>(scene.renderer_of(obj.get()));
    }
    // A reference into the drawer of the frame's renderer, good as long as that drawer is. The
    // index is not checked.
    CompoundOutPartDrawer& slot(int part) {
        auto drawer = boost::dynamic_pointer_cast<PresentationDrawerCompound>(
            renderer_of(frame).presentation_drawer());
        return drawer->parts()[std::size_t(part)];
    }
    std::string item_state(int index) {
        return ObjItemDrawer::state_name(panel->items().item(index)->state());
    }
    // The question travels with its own answer: the value starts as true, a listener that objects
    // sets it to false, and it is read as soon as send_packet() returns. With nobody listening the
    // answer stays true.
    bool scene_click_allowed() {
        auto allowed = boost::make_shared<game::logic::GameActionData_Value<bool>>(true);
        scene.sender.send_packet(GameAction(GamePacketType::query_scene_click, allowed));
        return allowed->value;
    }
    // Here the answer is whether somebody took the click, which a compound's panel does by setting
    // handled.
    bool click_compound() {
        auto click = boost::make_shared<game::logic::GameActionData_ObjClick>(frame.get());
        scene.sender.send_packet(GameAction(GamePacketType::obj_click, click));
        return click->handled;
    }
    // The pair names the manager that asks and carries the answer, so a panel can tell whether the
    // question is about its own task.
    bool completion_allowed(const game::logic::TaskElementManagerBase& manager) {
        using Query = game::logic::GameActionData_Value<
            std::pair<const game::logic::TaskElementManagerBase*, bool>>;
        auto query = boost::make_shared<Query>(std::make_pair(&manager, true));
        scene.sender.send_packet(GameAction(GamePacketType::query_task_element_complete, query));
        return query->value.second;
    }
    bool effects_done() {
        auto done = boost::make_shared<game::logic::GameActionData_Bool>(true);
        scene.sender.send_packet(GameAction(GamePacketType::query_effects_done, done));
        return done->value;
    }
    // Gives the first renderer of the type, or null without one. It does not check that there is
    // no second, which is what count() is for.
    template <class T> boost::shared_ptr<T> only() const {
        for (const auto& r : scene.renderers.renderers())
            if (auto found = boost::dynamic_pointer_cast<T>(r))
                return found;
        return {};
    }
    template <class T> int count() const {
        int n = 0;
        for (const auto& r : scene.renderers.renderers())
            n += boost::dynamic_pointer_cast<T>(r) ? 1 : 0;
        return n;
    }

    apptest::TestApp app;
    ScriptedAnimations animations;
    CompoundScene scene;
    // The panel and the task's manager are both made from this one element.
    boost::shared_ptr<game::logic::TaskElementCompoundComplete> element;
    boost::shared_ptr<StaticObj> frame, right, below;
    boost::shared_ptr<CompoundObjItemsRenderer> panel;
};

TEST_F(CompoundRenderersTest, ClicksOnTheCompoundToggleThePanelWhoseItemsNeverReachTheScene) {
    build(false);
    ASSERT_EQ(panel->items().count(), 2);
    EXPECT_EQ(panel->item_of_part(1), 1);
    EXPECT_EQ(panel->layer, 0);
    EXPECT_EQ(panel->order, CompoundObjItemsRenderer::draw_order);
    settle();
    EXPECT_TRUE(panel->is_open());
    EXPECT_EQ(item_state(0), "active") << "every item starts active without an order";
    EXPECT_EQ(item_state(1), "active");
    // Around the frame's middle, the second item half a turn from the first.
    EXPECT_NEAR(panel->items().item_position(0).x, 110, 0.01f);
    // The frame's middle is at y 110, so the items stand 50 above and 50 below it.
    EXPECT_NEAR(panel->items().item_position(0).y, 60, 0.01f);
    EXPECT_NEAR(panel->items().item_position(1).y, 160, 0.01f);

    scene.mouse = panel->items().item_position(0);
    EXPECT_FALSE(scene_click_allowed()) << "a click on an item";
    scene.mouse = P(600, 50);
    EXPECT_TRUE(scene_click_allowed());

    EXPECT_TRUE(click_compound());
    settle();
    EXPECT_FALSE(panel->is_open());
    // The same point that was refused while the panel was open, so only the panel's state can make
    // the difference.
    scene.mouse = panel->items().item_position(0);
    EXPECT_TRUE(scene_click_allowed()) << "a closed panel";
    EXPECT_TRUE(click_compound());
    settle();
    EXPECT_TRUE(panel->is_open());

    // A click on one of the pieces is not the panel's business: it stays unhandled and the panel
    // stays open.
    auto other = boost::make_shared<game::logic::GameActionData_ObjClick>(right.get());
    scene.sender.send_packet(GameAction(GamePacketType::obj_click, other));
    EXPECT_FALSE(other->handled);
    EXPECT_TRUE(panel->is_open());
}

TEST_F(CompoundRenderersTest, AnItemClickHintsItsPieceOnlyWithTheHintReady) {
    build(false);
    settle();
    scene.mouse = panel->items().item_position(1);
    // Spends the hint, so that the first click meets one that is not ready.
    scene.game.use_tip();
    ASSERT_FALSE(scene.game.is_tip_ready());
    scene.sender.send_packet(GameAction(GamePacketType::select_press));
    EXPECT_EQ(scene.not_available, 1);
    EXPECT_TRUE(scene.hinted.empty());
    EXPECT_TRUE(panel->is_open()) << "nothing else changes";
    // The cursor is read after a step, in which the panel sets it for the item under the mouse.
    step(0);
    EXPECT_EQ(scene.game.cursor_type(), "hint_not_avail");

    // A full measure of progress makes the hint ready again, and the same click now counts.
    scene.game.add_tip_progress(1);
    scene.sender.send_packet(GameAction(GamePacketType::select_press));
    // Item 1 stands for the part below, so its own piece is hinted and not the first one.
    EXPECT_EQ(scene.hinted, std::vector<game::logic::MaterialObj*>{below.get()});
    step(0);
    EXPECT_EQ(scene.game.cursor_type(), "hint");

    scene.mouse = P(600, 50);
    scene.sender.send_packet(GameAction(GamePacketType::select_press));
    EXPECT_EQ(scene.hinted.size(), 1u) << "off the items";
    EXPECT_EQ(scene.not_available, 1);
}

TEST_F(CompoundRenderersTest, InOrderOnlyTheLowestMissingPartsItemIsActive) {
    build(true);
    settle();
    EXPECT_EQ(item_state(0), "active");
    EXPECT_EQ(item_state(1), "inactive");
    // The click starts a flight, and only its landing sets the part. The 12 steps give it 3
    // seconds to fly and the item's completion to play.
    right->on_click();
    for (int i = 0; i < 12; ++i)
        step(0.25f);
    EXPECT_EQ(item_state(0), "complete");
    EXPECT_EQ(item_state(1), "active") << "the next part's item once the first is set";
}

TEST_F(CompoundRenderersTest, TheCompletionWaitsForThePanelAndThePanelForThePartsFlights) {
    build(false);
    settle();
    // The manager is needed only to ask the question; it is made from the same element as the
    // panel.
    const game::logic::TaskElementManagerPtr manager =
        game::logic::create_task_element_manager(element);
    ASSERT_TRUE(manager);
    right->on_click();
    below->on_click();
    // The action handler adds a flight within each click, so both are there before any step.
    ASSERT_EQ(count<SetCompoundPartRenderer>(), 2);
    for (const auto& r : scene.renderers.renderers())
        if (auto flight = boost::dynamic_pointer_cast<SetCompoundPartRenderer>(r)) {
            EXPECT_TRUE(flight->flies_to_panel());
            EXPECT_EQ(flight->order, SetCompoundPartRenderer::over_items_order);
        }
    EXPECT_FALSE(effects_done()) << "the level waits while parts fly";
    // Asking matters as well as the answer: the panel now knows that the completion is waiting and
    // closes by itself once every item is complete.
    EXPECT_FALSE(completion_allowed(*manager)) << "the panel is open";
    step(0.1f);
    EXPECT_NE(item_state(0), "completion") << "the item waits for its part to land";

    // The count ends the loop when both parts have landed; the limit of 20 steps, 5 seconds, keeps
    // a stuck flight from hanging the test.
    for (int i = 0; i < 20 && count<SetCompoundPartRenderer>() > 0; ++i)
        step(0.25f);
    EXPECT_EQ(count<SetCompoundPartRenderer>(), 0);
    EXPECT_TRUE(effects_done());
    settle();
    EXPECT_TRUE(panel->items().all_complete());
    EXPECT_FALSE(panel->is_open()) << "every item complete after the completion was asked";
    EXPECT_TRUE(completion_allowed(*manager));
    // A closed panel leaves the scene in the renderers' next update and not at the moment it
    // closes.
    step(0);
    EXPECT_EQ(count<CompoundObjItemsRenderer>(), 0);
}

TEST_F(CompoundRenderersTest, APartsPictureFadesOnlyOnceThePictureInTheCompoundShowsThrough) {
    build(false);
    settle();
    // With the panel gone the flight heads for the part's place in the compound and no longer for
    // an item. The fixture's own pointer is dropped too, so it does not keep the panel alive.
    scene.renderers.remove(panel.get());
    panel.reset();
    right->on_click();
    ASSERT_EQ(count<SetCompoundPartRenderer>(), 1);
    const auto flight = only<SetCompoundPartRenderer>();
    EXPECT_FALSE(flight->flies_to_panel());
    EXPECT_EQ(slot(0).state(), CompoundOutPartDrawer::hidden);
    // From the piece's middle to the part's middle in the frame.
    EXPECT_EQ(flight->moving().start(), P(405, 405));
    // The pictures are 10 x 10, so each middle is 5 further: the piece at (400, 400) gives (405,
    // 405), the part at (130, 100) gives (135, 105).
    EXPECT_EQ(flight->moving().destination(), P(135, 105));

    while (!flight->arrived())
        step(0.1f);
    EXPECT_EQ(slot(0).state(), CompoundOutPartDrawer::appearing);
    // The alpha at landing is what the later values are held against: first unchanged, then lower.
    const float alpha_on_arrival = flight->moving().alpha();
    step(0.1f);
    EXPECT_LE(slot(0).appearance_alpha(), 150.0f);
    EXPECT_EQ(flight->moving().alpha(), alpha_on_arrival) << "the fade waits below 150";
    // The long step brings the slot above 150, and the short one after it gives the flight a frame
    // in which to see that and start fading.
    step(0.5f);
    step(0.1f);
    EXPECT_GT(slot(0).appearance_alpha(), 150.0f);
    EXPECT_LT(flight->moving().alpha(), alpha_on_arrival);
    for (int i = 0; i < 10; ++i)
        step(0.2f);
    EXPECT_EQ(count<SetCompoundPartRenderer>(), 0);
    EXPECT_EQ(slot(0).state(), CompoundOutPartDrawer::shown);
}

TEST_F(CompoundRenderersTest, AtA3dPartThePartsPictureFadesAtOnce) {
    // An animation under this name, and no picture, makes the second part a 3D one. It has to be
    // there before build() creates the frame's drawer.
    animations.add(game::core::objects_image_path("spin"), 1, false);
    build(false, "spin");
    scene.renderers.remove(panel.get());
    below->on_click();
    const auto flight = only<SetCompoundPartRenderer>();
    // The case holds only if the slot really has a render; with a plain picture it would be the
    // test above again.
    ASSERT_TRUE(flight && slot(1).has_render());
    while (!flight->arrived())
        step(0.1f);
    EXPECT_TRUE(slot(1).is_shown()) << "a 3D part shows at once";
    const float alpha_on_arrival = flight->moving().alpha();
    // One step is enough here, as there is no picture in the slot whose alpha would first have to
    // pass 150.
    step(0.1f);
    EXPECT_LT(flight->moving().alpha(), alpha_on_arrival);
}

TEST_F(CompoundRenderersTest, APieceWithoutARendererSetsItsPartAtOnce) {
    build(false);
    // Only the renderer goes; the piece stays in the game and can be clicked, but there is no
    // picture of it to send flying.
    scene.renderers.remove(&renderer_of(right));
    right->on_click();
    EXPECT_EQ(count<SetCompoundPartRenderer>(), 0) << "finished as it came";
    EXPECT_TRUE(effects_done());
    // No step has been run since the click, so the part was set within the click itself.
    EXPECT_EQ(slot(0).state(), CompoundOutPartDrawer::appearing);
}

} // namespace
} // namespace tarvo::test
