// The panel of a group task element over a desktop of its own, with scripted item animations:
// built once the children have managers, each text child in the variant it fits best, a child's
// item completing only once the object flying into it lands, the group's completion held while
// the panel is open, the base object's click, the tooltip of an object-by-image item, and the
// presses on items.
#include "Gui/scene/tasks/TaskElementGroupRenderers.h"

#include "Gui/scene/flights/MovingImage.h"
#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/objects/ObjItemDrawer.h"
#include "base/config/ConfigValues.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/PresentationData.h"
#include "logic/scene/StaticObj.h"
#include "logic/scene/TooltipInterface.h"
#include "logic/tasks/TaskElementActions.h"
#include "logic/tasks/TaskElementManagers.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "tests/gui_scene/SceneRendererFixture.h"
#include "tests/gui_scene/ScriptedItemAnimations.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/GridFont.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::ObjItemDrawer;
using game::gui::TaskElementGroup_TakeObjRenderer;
using game::gui::TaskElementGroupElementsRenderer;
using game::logic::GameAction;
using game::logic::GamePacketType;
using P = math::Point2<float>;
using CompleteQuery =
    game::logic::GameActionData_Value<std::pair<const game::logic::TaskElementManagerBase*, bool>>;

constexpr float pi = 3.14159265f;

// The level's actions go on the bus; the desktop's hints, tooltips and sender are recorded.
class GroupScene : public SceneOfTest {
public:
    GroupScene() {
        // Requests are answered first and put on the bus afterwards, so listeners see them with
        // the sender or tooltip_interface already filled in. The handler keeps this, so the scene
        // must stay where it was made.
        game.set_action_handler([this](const GameAction& a) {
            if (auto* q = a.data<game::logic::GameActionData_GamePacketSender>())
                q->sender = &sender;
            if (auto* request = a.data<game::logic::GameActionCreateTooltip>()) {
                tooltip_keys.push_back(request->title_key);
                // Each tooltip gets an interface whose callback counts in hidden; handles holds on
                // to it for as long as the scene lasts.
                handles.push_back(
                    boost::make_shared<game::logic::TooltipInterface>([this] { ++hidden; }));
                request->tooltip_interface = handles.back();
            }
            sender.send_packet(a);
        });
    }
    void scene_show_hint(const std::vector<game::logic::TaskElementAction>& targets) override {
        // Stores the number of targets, not the targets, so a hint with none still adds an entry
        // and can be counted.
        hints.push_back(targets.size());
    }
    void scene_show_tip_not_available() override { ++not_available; }

    std::vector<std::string> tooltip_keys;
    std::vector<boost::shared_ptr<game::logic::TooltipInterface>> handles;
    int hidden = 0;
    std::vector<std::size_t> hints;
    int not_available = 0;
};

// The folders the items' animations were loaded from.
class RecordingAnimations : public ScriptedAnimations {
public:
    boost::shared_ptr<Animation> load_animation(const std::string& path, int n) override {
        // For a path such as e/x this records e; a path without a slash is recorded whole. The set
        // keeps each folder once, however many files are loaded from it.
        folders.insert(path.substr(0, path.find('/')));
        return ScriptedAnimations::load_animation(path, n);
    }
    std::set<std::string> folders;
};

// The text variants: (folder, box). "Candle" is 60 x 12 in the grid font, "Candlesticks!!"
// 140 x 12.
struct Variant {
    const char* folder;
    const char* box;
};
// The boxes are chosen against the two titles: 59 is one pixel short of Candle's 60, so d shows
// that nearly fitting is not fitting, and no box reaches the 140 of Candlesticks!!. Changing a box
// or the font can change which variant is taken.
const Variant variants[] = {
    {"a", "30; 10"},  // neither fits
    {"b", "50; 12"},  // neither fits, cheaper than a
    {"c", "100; 40"}, // Candle fits
    {"d", "59; 12"},  // neither fits, the cheapest of all
    {"e", "80; 20"},  // Candle fits, cheaper than c
    {"f", "90; 30"},  // Candle fits, dearer than e
};

// Builds both skins in step, since a variant is split between them: font and colour in the
// language skin, folder and box in the common skin, tied by node names such as variant_0. The two
// texts are returned as one, parted by a line break, so neither may contain one itself.
std::string skin_xml() {
    std::string lang = "<menu><game><task><TaskElementGroupElements><content_text_draw_params>";
    std::string common = "<menu><game visible_pixel_alpha=\"100\"><task><TaskElementGroupElements>"
                         "<content_image_draw_params item_graphics_dir=\"items\" "
                         "size_fit=\"20; 20\"/><content_text_draw_params>";
    for (std::size_t i = 0; i < std::size(variants); ++i) {
        const std::string name = "variant_" + std::to_string(i);
        lang +=
            "<" + name + "><text_params font_id=\"grid\" color=\"255;255;255\"/></" + name + ">";
        common += "<" + name + " item_graphics_dir=\"" + variants[i].folder + "\" size_fit=\"" +
                  variants[i].box + "\"/>";
    }
    lang += "</content_text_draw_params></TaskElementGroupElements></task></game></menu>";
    common += "</content_text_draw_params></TaskElementGroupElements></task></game></menu>";
    return lang + "\n" + common;
}

class TaskElementGroupRendererTest : public SceneRendererFixture {
protected:
    // The order matters: skins, font, animations and the picture file are in place before the
    // panel is made, and the group has its children before it is handed to the manager.
    void SetUp() override {
        SceneRendererFixture::SetUp();
        const std::string both = skin_xml();
        const std::size_t cut = both.find('\n');
        make_skins(both.substr(0, cut), both.substr(cut + 1),
                   "<menu><objs><objects><candle>Candle</candle>"
                   "<stick>Candlesticks!!</stick></objects></objs></menu>");
        resources.fonts["grid"] = &font;
        popcap::set_skin_animations(&animations);
        // Both values are remembered from test to test, so ones read from an earlier skin would
        // hide those set up here.
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        TaskElementGroupElementsRenderer::forget_content_params();
        for (const char* folder : {"items", "a", "b", "c", "d", "e", "f"})
            animations.add_items(folder);
        popcap::app_config_values().set("data/@objects_images_folder", images / "objects");
        // The picture child asks for the icon representation, so its file has to lie in Icons
        // under the objects folder set above, with the file name the presentation is given below.
        std::filesystem::create_directories(images / "objects/Representations/Icons");
        ImageLib::Image icon(16, 16);
        std::fill_n(icon.GetBits(), 16 * 16, 0xFF00FF00u);
        ASSERT_TRUE(
            ImageLib::WritePNGImage(images / "objects/Representations/Icons/pear.png", &icon));
        auto pear = boost::make_shared<game::logic::PresentationData>();
        pear->set_id_and_file_name("pear", "pear.png");
        pear->title_key = "objects/pear";
        scene.objs->data()->presentations["pear"] = pear;

        base = object("clock");
        group = boost::make_shared<game::logic::TaskElementGroupElements>();
        group->base_obj_data_id = "clock";
        group->items_placement_by_angle = {true, 0, pi / 2};
        // The tests go by this order: items 0 and 1 are text, item 2 is the picture, and an item
        // has the same index as its child.
        group->elements = {title_child("objects/candle"), title_child("objects/stick"),
                           image_child("pear")};
        // The manager isn't added to the level yet. start() does that, so a test can look at the
        // panel before the children have managers.
        manager = boost::make_shared<game::logic::TaskElementGroupElementsManager>();
        manager->set_task_element(group);
        panel = boost::make_shared<TaskElementGroupElementsRenderer>(&scene, manager);
        scene.renderers.add(panel);
    }
    void TearDown() override {
        // The panel goes first, while the scene it points to and the skin still exist.
        panel.reset();
        TaskElementGroupElementsRenderer::forget_content_params();
        game::gui::ObjDrawer::forget_visible_pixel_alpha();
        popcap::app_config_values().set("data/@objects_images_folder",
                                        std::string("data\\Gui\\Objects"));
        SceneRendererFixture::TearDown();
    }
    boost::shared_ptr<game::logic::StaticObj> object(const char* id) {
        auto data = boost::make_shared<game::logic::StaticObjData>();
        data->init(id, BasicStrDup<char>(id));
        scene.objs->data()->obj_datas[id] = data;
        auto obj = boost::make_shared<game::logic::StaticObj>();
        obj->set_placement(game::logic::ObjPlacement(0, 2, P(100, 100), 1, true));
        obj->set_obj_data_id(id);
        scene.game.add_obj(obj);
        return obj;
    }
    static game::logic::TaskElementPtr title_child(const char* key) {
        auto child = boost::make_shared<game::logic::TaskElementObjByTitle>();
        child->title_key = key;
        return child;
    }
    static game::logic::TaskElementPtr image_child(const char* presentation) {
        auto child = boost::make_shared<game::logic::TaskElementObjByImage>();
        child->presentation_data_id = presentation;
        child->representation_type = game::logic::representation_icon;
        return child;
    }
    // The group joins the level, its children get their managers, and the items come out.
    void start() {
        // Joining the level gives the children their managers. The first update can then build the
        // panel, and the long second one lets the items finish appearing.
        scene.game.add_obj(manager);
        panel->update(0.1f);
        panel->update(2.0f);
    }
    game::logic::TaskElementManagerBase* child_manager(std::size_t child) {
        // The lock lasts only for this line, so something else must own the child's manager for as
        // long as the plain pointer is used.
        return manager->elements_managers()[child].manager.lock().get();
    }
    bool complete_answer(const game::logic::TaskElementManagerBase* asked) {
        // The query starts at true and a listener that objects turns it to false, so no answer at
        // all means yes. Asking is more than reading: for a child it also sets its item on the way
        // to completion.
        auto query = boost::make_shared<CompleteQuery>(std::make_pair(asked, true));
        scene.sender.send_packet(GameAction(GamePacketType::query_task_element_complete, query));
        return query->value.second;
    }
    bool effects_done() {
        auto query = boost::make_shared<game::logic::GameActionData_Bool>(true);
        scene.sender.send_packet(GameAction(GamePacketType::query_effects_done, query));
        return query->value;
    }
    bool click_base() {
        auto click = boost::make_shared<game::logic::GameActionData_ObjClick>(base.get());
        scene.sender.send_packet(GameAction(GamePacketType::obj_click, click));
        return click->handled;
    }
    std::string state(int item) {
        return ObjItemDrawer::state_name(panel->items().item(item)->state());
    }
    void rest_on(const P& at, float seconds) {
        // The first update notices the new mouse position; the second, after the scene's clock has
        // moved on, sees how long it has rested. The seconds go into scene.time while the updates
        // stay short, so the animations hardly move.
        scene.mouse = at;
        panel->update(0.01f);
        scene.time += seconds;
        panel->update(0.01f);
    }

    TempFolder images{"tarvo-group-images"};
    apptest::TestApp app;
    GridFont font;
    RecordingAnimations animations;
    GroupScene scene;
    boost::shared_ptr<game::logic::StaticObj> base;
    boost::shared_ptr<game::logic::TaskElementGroupElements> group;
    boost::shared_ptr<game::logic::TaskElementGroupElementsManager> manager;
    boost::shared_ptr<TaskElementGroupElementsRenderer> panel;
};

TEST_F(TaskElementGroupRendererTest, ThePanelWaitsForTheChildrensManagersThenShowsEveryChild) {
    panel->update(0.1f);
    EXPECT_EQ(panel->items().count(), 0) << "no child has a manager yet";
    start();
    ASSERT_EQ(panel->items().count(), 3);
    EXPECT_TRUE(panel->items().all_shown());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->items().item_group(i), ObjItemDrawer::group_active)
            << "no object of the children is in the level: nothing to wait for";
    EXPECT_EQ(panel->order, TaskElementGroupElementsRenderer::draw_order);
    // Items at quarter turns around the panel's centre.
    const P first = panel->items().item_position(0), second = panel->items().item_position(1);
    // Angle 0 is straight up, as y grows downwards, and the turn goes clockwise: (0, -50), then
    // (50, 0), at a radius of 50.
    EXPECT_NEAR(first.x, 0, 0.5f);
    EXPECT_NEAR(first.y, -50, 0.5f);
    EXPECT_NEAR(second.x, 50, 0.5f);
    EXPECT_NEAR(second.y, 0, 0.5f);
}

TEST_F(TaskElementGroupRendererTest, ATextChildTakesTheCheapestFittingVariantElseTheCheapest) {
    start();
    // Candle fits c, e and f and e is the cheapest of them; the cheaper d does not fit.
    // Candlesticks!! fits none and d is the cheapest. The picture child takes the image folder.
    EXPECT_EQ(animations.folders, (std::set<std::string>{"e", "d", "items"}));
}

TEST_F(TaskElementGroupRendererTest, AChildsItemCompletesOnlyOnceTheObjectFlyingIntoItLands) {
    start();
    // Asks over the bus who draws this child. The panel answers with itself and the item's index,
    // which is what a flight needs to find its target.
    auto item =
        boost::make_shared<game::gui::GameAction_GetTaskElementGroupRendererItem>(child_manager(1));
    scene.sender.send_packet(
        GameAction(GamePacketType::query_task_element_group_renderer_item, item));
    ASSERT_EQ(item->answer.lock(), panel);
    ASSERT_EQ(item->item_index, 1);

    panel->items().disappear_all();
    panel->update(2.0f);
    auto flight = boost::make_shared<TaskElementGroup_TakeObjRenderer>(
        &scene, texture_image(8, 8, 0xFFFFFFFFu), P(300, 300), item->answer, item->item_index);
    EXPECT_TRUE(panel->items().all_shown()) << "the flight opens the panel";
    EXPECT_FALSE(effects_done());

    game::logic::TaskElementManagerBase* child = child_manager(1);
    // Completion is asked for here but held back, as the panel objects while the child's item
    // isn't complete.
    child->complete_task();
    EXPECT_FALSE(child->finished()) << "its item is not complete";
    // Five seconds would be ample for an item to complete, so it is the flight that holds it back
    // and not a lack of time.
    for (int i = 0; i < 10; ++i) {
        panel->update(0.5f);
        child->update(0.5f);
    }
    EXPECT_FALSE(panel->items().item_is_complete(1)) << "the object has not landed";
    EXPECT_FALSE(complete_answer(child));
    EXPECT_FALSE(child->finished());

    // The limit of 200 steps, 10 s of flight, keeps a flight that never lands from hanging the
    // test. The panel isn't updated meanwhile, so its item can complete only in the updates
    // further down.
    for (int i = 0; i < 200 && !flight->arrived(); ++i)
        flight->update(0.05f);
    ASSERT_TRUE(flight->arrived());
    const P landed_at = flight->moving().current_point();
    const math::Rect box = panel->items().item_box(1);
    EXPECT_NEAR(landed_at.x, (box.x0 + box.x1) * 0.5f, 1.0f);
    EXPECT_NEAR(landed_at.y, (box.y0 + box.y1) * 0.5f, 1.0f);
    for (int i = 0; i < 4; ++i) {
        panel->update(0.5f);
        child->update(0.5f);
    }
    EXPECT_TRUE(panel->items().item_is_complete(1));
    EXPECT_TRUE(child->finished());
    EXPECT_FALSE(panel->items().item_is_complete(0));
}

TEST_F(TaskElementGroupRendererTest, AFlightDroppedOnItsWayLetsItsItemComplete) {
    start();
    auto flight = boost::make_shared<TaskElementGroup_TakeObjRenderer>(
        &scene, texture_image(8, 8, 0xFFFFFFFFu), P(300, 300), panel, 0);
    // This call both gets the refusal and asks the item to complete, which it may not do while the
    // flight is on its way.
    EXPECT_FALSE(complete_answer(child_manager(0)));
    panel->update(2.0f);
    EXPECT_FALSE(panel->items().item_is_complete(0));
    // Dropping the last reference ends the flight short of its goal. That must free the item too,
    // or the item and the effects query would wait forever.
    flight.reset();
    panel->update(2.0f);
    EXPECT_TRUE(panel->items().item_is_complete(0));
    EXPECT_TRUE(effects_done());
}

TEST_F(TaskElementGroupRendererTest, TheGroupsCompletionWaitsUntilThePanelHasClosed) {
    start();
    EXPECT_FALSE(complete_answer(manager.get())) << "the panel is open";
    // Every child done: each waits for its item's completion, then the panel closes by itself.
    for (std::size_t c = 0; c < 3; ++c)
        EXPECT_FALSE(complete_answer(child_manager(c)));
    panel->update(0.5f);
    panel->update(0.5f);
    EXPECT_TRUE(complete_answer(child_manager(0))) << "its item is complete";
    for (int i = 0; i < 6; ++i)
        panel->update(0.5f);
    EXPECT_TRUE(panel->items().all_complete());
    EXPECT_FALSE(panel->items().all_shown());
    EXPECT_TRUE(complete_answer(manager.get()));
    EXPECT_FALSE(panel->is_finished()) << "the manager is still there";
    // The panel finishes only when the manager is gone, so both the level's reference and the
    // fixture's own are released. The panel itself doesn't keep the manager alive.
    scene.game.remove_obj(manager.get());
    scene.game.remove_expired_objs();
    manager.reset();
    panel->update(0.5f);
    EXPECT_TRUE(panel->is_finished());
}

TEST_F(TaskElementGroupRendererTest, TheEditorNeverHoldsTheGroupsCompletion) {
    start();
    scene.game.set_edit_mode(1);
    ASSERT_TRUE(panel->items().all_shown());
    EXPECT_TRUE(complete_answer(manager.get()));
}

TEST_F(TaskElementGroupRendererTest, AClickOnTheBaseObjectTogglesThePanelUntilTheGroupIsDone) {
    start();
    ASSERT_TRUE(panel->items().all_shown());
    EXPECT_TRUE(click_base());
    panel->update(2.0f);
    EXPECT_FALSE(panel->items().all_shown());
    // Closing needed an update to show in all_shown, but opening counts at once, before the items
    // have finished appearing.
    EXPECT_TRUE(click_base());
    EXPECT_TRUE(panel->items().all_shown());
    panel->update(2.0f);

    // Announces the group as complete without completing its children. From then on the panel
    // leaves the click to others and stays as it was, open.
    scene.sender.send_packet(GameAction(
        GamePacketType::task_element_complete,
        boost::make_shared<game::logic::GameActionData_Value<game::logic::TaskElementManagerBase&>>(
            *manager)));
    EXPECT_FALSE(click_base()) << "the group is done";
    EXPECT_TRUE(panel->items().all_shown());
}

TEST_F(TaskElementGroupRendererTest, RestingOnAPictureItemShowsItsTitleAndMovingAwayHidesIt) {
    start();
    const P pear = panel->items().item_position(2);
    const P candle = panel->items().item_position(0);
    rest_on(candle, 3.5f);
    EXPECT_TRUE(scene.tooltip_keys.empty()) << "a text item shows no tooltip";

    // The wait starts again at the new item: 2.5 s is too short, and 0.6 s more makes 3.1 s, past
    // the limit of 3.
    rest_on(pear, 2.5f);
    EXPECT_TRUE(scene.tooltip_keys.empty()) << "not yet 3 seconds";
    scene.time += 0.6f;
    panel->update(0.01f);
    ASSERT_EQ(scene.tooltip_keys, std::vector<std::string>{"objects/pear"});

    scene.mouse = P(pear.x + 5, pear.y);
    panel->update(0.01f);
    EXPECT_EQ(scene.hidden, 0) << "a small move keeps it";
    // Counted from where the mouse came to rest, 5 pixels keep the tooltip and 25 hide it. Hiding
    // brings no new request, so the number of keys stays at 1.
    scene.mouse = P(pear.x + 25, pear.y);
    panel->update(0.01f);
    EXPECT_EQ(scene.hidden, 1);
    EXPECT_EQ(scene.tooltip_keys.size(), 1u);
}

TEST_F(TaskElementGroupRendererTest, APressOnAnItemAsksForTheChildsHintAndNeverReachesTheScene) {
    start();
    const auto scene_click_allowed = [&] {
        auto allowed = boost::make_shared<game::logic::GameActionData_Value<bool>>(true);
        scene.sender.send_packet(GameAction(GamePacketType::query_scene_click, allowed));
        return allowed->value;
    };
    const auto point_usable = [&](const P& at) {
        auto query = boost::make_shared<game::logic::GameActionData_Value<std::pair<P, bool>>>(
            std::make_pair(at, true));
        scene.sender.send_packet(GameAction(GamePacketType::query_point_usable, query));
        return query->value.second;
    };
    scene.mouse = P(300, 300);
    EXPECT_TRUE(scene_click_allowed());
    scene.sender.send_packet(GameAction(GamePacketType::select_press));
    EXPECT_EQ(scene.not_available, 0);
    EXPECT_TRUE(point_usable(scene.mouse));

    // The picture item: the text items' pictures are clear where the grid font draws nothing.
    scene.mouse = panel->items().item_position(2);
    EXPECT_FALSE(scene_click_allowed());
    EXPECT_FALSE(point_usable(scene.mouse));
    // With the tip used up, a press on the item leads to the not-available notice and no hint is
    // given.
    scene.game.use_tip();
    ASSERT_FALSE(scene.game.is_tip_ready());
    scene.sender.send_packet(GameAction(GamePacketType::select_press));
    EXPECT_EQ(scene.not_available, 1);
    EXPECT_TRUE(scene.hints.empty());

    // A progress of 1 makes the tip ready again, so the same press now gives a hint and
    // not_available stays at 1.
    scene.game.add_tip_progress(1);
    scene.sender.send_packet(GameAction(GamePacketType::select_press));
    EXPECT_EQ(scene.not_available, 1);
    EXPECT_EQ(scene.hints.size(), 1u) << "the child's hint, however empty";
}

} // namespace
} // namespace tarvo::test
