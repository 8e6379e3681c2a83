// The desktop's renderer passes: which renderers join and stay, the draw order with the lighting,
// the interface, the blot and the veil at their places, the renderers left to the upper control,
// the paused and edit-mode filters, and renderers that change the list from inside a pass.
#include "Gui/render/RendererList.h"

#include "Gui/render/DrawKeys.h"
#include "logic/scene/StaticObj.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/StoredPicture.h"

#include <boost/function.hpp>
#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tarvo::game;
using gui::RendererList;
using gui::SceneDrawPass;
using Log = std::vector<std::string>;

// Logs its updates and draws under its name; its draw also notes whether the veil lies under it.
class FakeRenderer : public gui::BasicGameRenderer {
public:
    // The log is kept by reference and must outlive the renderer. In the initialiser the inner
    // name is the parameter, which hides the member.
    FakeRenderer(Log& log, std::string name, std::int32_t layer, std::int32_t order)
        : BasicGameRenderer(nullptr, layer, order), log(log), name(std::move(name)) {}
    ~FakeRenderer() override {
        // Runs in the destructor's body, while the members still exist. Tests use it to change the
        // list at the moment a renderer dies.
        if (on_destroy)
            on_destroy();
    }

    bool is_finished() override { return finished; }
    void draw_under(Sexy::Graphics&) override {}
    void draw(Sexy::Graphics& g) override {
        // Looks at the alpha of the top left pixel before the renderer's own hook paints. It tells
        // the veil only on a target that started transparent; on one filled with opaque black,
        // every draw is logged as veiled.
        auto* image = dynamic_cast<Sexy::MemoryImage*>(g.GetDestImage());
        const bool veiled = image && (image->GetBits()[0] >> 24) != 0;
        log.push_back(name + (veiled ? " veiled" : ""));
        if (draw_hook)
            draw_hook(g);
    }
    void update(float dt) override {
        log.push_back(name + " update");
        updated_dt = dt;
        // The hook runs before the finished flag is set, so a renderer can change the list and
        // finish in the same update.
        if (on_update)
            on_update();
        if (finish_on_update)
            finished = true;
    }
    boost::weak_ptr<logic::MaterialObj> object() const override { return obj; }
    bool visible_while_paused() const override { return while_paused; }

    Log& log;
    std::string name;
    bool finished = false;
    bool finish_on_update = false;
    // Visible by default, so a test about pausing marks the renderers that should be left out.
    bool while_paused = true;
    // Holds the step of the latest update only; -1 means that there has been none.
    float updated_dt = -1;
    boost::weak_ptr<logic::MaterialObj> obj;
    boost::function<void()> on_update;
    boost::function<void()> on_destroy;
    boost::function<void(Sexy::Graphics&)> draw_hook;
};

class RendererListTest : public ::testing::Test {
protected:
    RendererListTest() {
        target.Create(4, 4);
        // The three hooks write their names into the same log as the renderers, so one comparison
        // checks both what was drawn and where the hooks fell in between.
        pass.lighting = [this](Sexy::Graphics&) { log.push_back("lighting"); };
        pass.interface = [this](Sexy::Graphics&) { log.push_back("interface"); };
        pass.blot = [this](Sexy::Graphics&) { log.push_back("blot"); };
    }

    // The list and the caller share ownership. A test that wants the list to hold the last
    // reference has to reset its own pointer.
    boost::shared_ptr<FakeRenderer> add(const std::string& name, std::int32_t layer,
                                        std::int32_t order) {
        auto r = boost::make_shared<FakeRenderer>(log, name, layer, order);
        EXPECT_TRUE(list.add(r));
        return r;
    }

    Log draw() {
        // Cleared first, so the returned copy holds this pass alone, without earlier updates or
        // draws.
        log.clear();
        Sexy::Graphics g(&target);
        list.draw_scene(g, pass);
        return log;
    }

    // A renderer that fills its rectangle with one colour.
    boost::shared_ptr<FakeRenderer> add_filled(const std::string& name, std::int32_t layer,
                                               std::int32_t order, const Sexy::Rect& rect,
                                               const Sexy::Color& color) {
        auto r = add(name, layer, order);
        // Rectangle and colour are captured by value, because the hook runs long after the
        // arguments it was made from are gone.
        r->draw_hook = [rect, color](Sexy::Graphics& g) {
            g.SetColor(color);
            g.FillRect(rect);
        };
        return r;
    }

    Log draw_deferred() {
        log.clear();
        Sexy::Graphics g(&target);
        // Draws what the latest draw_scene left over, so a scene has to be drawn first.
        list.draw_deferred(g);
        return log;
    }

    // Declared before the list, so it is destroyed after it: renderers that die with the list
    // still refer to it.
    Log log;
    RendererList list;
    SceneDrawPass pass;
    Sexy::MemoryImage target;
};

TEST_F(RendererListTest, FartherLayersFirstThenOrderAndEqualKeysKeepInsertionOrder) {
    // Layer 7 draws first in spite of its order 900, since the layer decides before the order.
    // Within layer 3 the orders run -5, 10, 10, 20, and the two tens stay as they were added.
    add("front", 3, 20);
    add("first twin", 3, 10);
    add("far", 7, 900);
    add("second twin", 3, 10);
    add("negative order", 3, -5);
    EXPECT_EQ(draw(), (Log{"far", "negative order", "first twin", "second twin", "front",
                           "lighting", "interface", "blot"}));
}

TEST_F(RendererListTest, TheLightingComesBeforeTheFirstLayerZeroRendererAboveItsThreshold) {
    // The comparison is strict: a renderer exactly at the threshold is still lit, and one above it
    // draws after the lighting.
    add("at threshold", 0, gui::draw_keys::lighting_after_order);
    add("above", 0, gui::draw_keys::lighting_after_order + 1);
    EXPECT_EQ(draw(), (Log{"at threshold", "lighting", "above", "interface", "blot"}));

    // A farther layer does not bring it forward, whatever its order.
    list.clear();
    // On layer 0 a renderer of this order draws after the lighting; on layer 1 it must not. The
    // lighting then comes before the topmost renderer, although that one's order is 0.
    add("far", 1, gui::draw_keys::purse_order);
    add("top", -1, 0);
    EXPECT_EQ(draw(), (Log{"far", "lighting", "top", "interface", "blot"}));
}

TEST_F(RendererListTest, TheInterfaceComesBeforeTheFirstTopmostRendererAboveItsThreshold) {
    // Strict here too: the panel at the threshold lies under the interface. The lighting precedes
    // both, as there is nothing on layer 0.
    add("panel", -1, gui::draw_keys::interface_after_order);
    add("upper panel", -1, gui::draw_keys::interface_upper_order);
    EXPECT_EQ(draw(), (Log{"lighting", "panel", "interface", "upper panel", "blot"}));
}

TEST_F(RendererListTest, WithoutHooksOnlyTheRenderersDraw) {
    add("object", 0, 1);
    // A default pass has all its hooks empty, and the drawing must skip an empty hook instead of
    // calling it.
    pass = SceneDrawPass();
    EXPECT_EQ(draw(), (Log{"object"}));
}

TEST_F(RendererListTest, TopmostRenderersAboveTheUpperThresholdAreLeftToTheUpperControl) {
    // Added before the coin but drawn after it, which shows that the upper list follows the sort
    // order and not the order of adding.
    auto fairy = add("fairy", -1, gui::draw_keys::fairy_order);
    add("last in scene", -1, gui::draw_keys::upper_after_order);
    auto coin = add("coin", -1, gui::draw_keys::upper_after_order + 1);
    // The upper threshold concerns the topmost layer only, so this one stays in the scene on layer
    // 0.
    add("far purse", 0, gui::draw_keys::purse_order);
    EXPECT_EQ(draw(), (Log{"lighting", "far purse", "interface", "last in scene", "blot"}));
    ASSERT_EQ(list.deferred().size(), 2u);

    // In sort order; a renderer gone meanwhile is skipped.
    EXPECT_EQ(draw_deferred(), (Log{"coin", "fairy"}));
    // The list and the test both own the coin, so it is gone only once both let go. The upper list
    // must not keep it alive.
    list.remove(coin.get());
    coin.reset();
    EXPECT_EQ(draw_deferred(), (Log{"fairy"}));

    // Every pass starts a new upper list.
    fairy->while_paused = false;
    // The fairy is still alive but hidden by the pause, so an upper list carried over from the
    // previous pass would still hold it.
    pass.paused = true;
    draw();
    EXPECT_TRUE(list.deferred().empty());
}

// The hint loupe takes a snapshot of the scene from inside its own draw.
TEST_F(RendererListTest, ASceneDrawnFromARenderersDrawKeepsTheOuterUpperList) {
    add("coin", -1, gui::draw_keys::coin_order);
    auto loupe = boost::make_shared<FakeRenderer>(log, "loupe", 0, gui::draw_keys::tip_loupe_order);
    list.add(loupe);
    // Draws the same list again from inside its own pass. The inner pass also meets the coin, and
    // must neither add it to the outer upper list a second time nor empty that list.
    loupe->draw_hook = [this](Sexy::Graphics& g) {
        SceneDrawPass snapshot;
        snapshot.paused = true; // leaves out the loupe itself
        list.draw_scene(g, snapshot);
    };
    // Without this the inner pass would draw the loupe again, whose hook would start another pass,
    // without end.
    loupe->while_paused = false;
    EXPECT_EQ(draw(), (Log{"lighting", "loupe", "interface", "blot"}));
    // The coin appears exactly once: neither lost to the inner pass nor doubled by it.
    EXPECT_EQ(draw_deferred(), (Log{"coin"}));
}

TEST_F(RendererListTest, WhilePausedOnlyRenderersVisibleWhilePausedDraw) {
    add("object", 0, 10);
    add("tooltip", -1, gui::draw_keys::tooltip_order)->while_paused = false;
    add("text", 2, gui::draw_keys::text_order)->while_paused = false;
    add("person", -1, gui::draw_keys::person_order);
    pass.paused = true;
    EXPECT_EQ(draw(), (Log{"object", "lighting", "person", "interface", "blot"}));
    // Renderers hidden by the pause must not slip into the upper list either.
    EXPECT_TRUE(list.deferred().empty());
}

TEST_F(RendererListTest, InEditModeOnlyLayersFromTheEditorsLowestShownOneDraw) {
    add("back", 5, 0);
    add("middle", 2, 0);
    add("front", 1, 0);
    add("top", -1, 0);
    pass = SceneDrawPass();
    pass.edit_mode = true;
    // With the editor's lowest layer left at its default, nothing draws, not even the topmost
    // layer.
    EXPECT_EQ(draw(), Log{});
    // Layers 5 and 2 reach the limit of 2, and layer 1 does not. The topmost layer -1 draws as
    // well, although its number is below the limit.
    pass.editor_lowest_layer = 2;
    EXPECT_EQ(draw(), (Log{"back", "middle", "top"}));
}

TEST_F(RendererListTest, ARendererFinishedWhenAddedNeverJoins) {
    auto done = boost::make_shared<FakeRenderer>(log, "done", 0, 0);
    done->finished = true;
    EXPECT_FALSE(list.add(done));
    // A null pointer is refused in the same way as a finished renderer, by returning false.
    EXPECT_FALSE(list.add(nullptr));
    EXPECT_EQ(list.size(), 0u);
    list.update(0.1f);
    EXPECT_EQ(draw(), (Log{"lighting", "interface", "blot"}));
}

TEST_F(RendererListTest, TheUpdateDropsRenderersFinishedBeforeOrAfterTheirUpdate) {
    auto before = add("before", 0, 0);
    auto after = add("after", 0, 1);
    auto stays = add("stays", 0, 2);
    // Finished ahead of the walk, so it is dropped without an update, while the other one gets its
    // update and is dropped afterwards.
    before->finished = true;
    after->finish_on_update = true;
    log.clear();
    list.update(0.25f);
    EXPECT_EQ(log, (Log{"after update", "stays update"}));
    EXPECT_EQ(stays->updated_dt, 0.25f);
    EXPECT_EQ(list.renderers(), (std::vector<RendererList::RendererPtr>{stays}));
}

TEST_F(RendererListTest, RenderersAddedOrRemovedDuringTheWalkAndByDestructorsKeepItWhole) {
    auto spawner = add("spawner", 0, 0);
    // Only the list owns the victim; the raw pointer serves just to name it for the removal.
    FakeRenderer* victim = add("victim", 0, 1).get();
    auto dying = add("dying", 0, 2);
    add("last", 0, 3);
    spawner->on_update = [&] {
        // Order 4 sorts behind the renderer being updated, so a walk that simply ran on over the
        // changed list would reach the newcomer and fail the first expectation.
        list.add(boost::make_shared<FakeRenderer>(log, "spawned", 0, 4));
        list.remove(victim);
    };
    // Its destructor adds one renderer and removes another, after the walk has left the list.
    auto heir = boost::make_shared<FakeRenderer>(log, "heir", 0, 5);
    // The heir is made outside the hook, so the destructor only has to add it.
    dying->finish_on_update = true;
    dying->on_destroy = [&] {
        list.add(heir);
        list.remove(spawner.get());
    };
    // Leaves the list with the last reference, so that the destructor runs when the update drops
    // the finished renderer.
    dying.reset();
    log.clear();
    list.update(0.1f);
    // The spawned renderer waits for the next walk; the victim is not updated after its removal.
    EXPECT_EQ(log, (Log{"spawner update", "dying update", "last update"}));
    // The victim, the dying renderer and the spawner are gone, and the rest sort by their orders
    // 3, 4 and 5.
    EXPECT_EQ(draw(), (Log{"last", "spawned", "heir", "lighting", "interface", "blot"}));
    log.clear();
    list.update(0.1f);
    EXPECT_EQ(log, (Log{"last update", "spawned update", "heir update"}));
}

TEST_F(RendererListTest, ClearingDuringTheWalkStopsItAndDestroyingTheListTakesNoNewRenderers) {
    auto first = add("first", 0, 0);
    add("second", 0, 1);
    // Empties the list from inside its first renderer's update; the second one must then get no
    // update.
    first->on_update = [this] { list.clear(); };
    log.clear();
    list.update(0.1f);
    EXPECT_EQ(log, (Log{"first update"}));
    EXPECT_EQ(list.size(), 0u);

    Log& log_ref = log;
    // Made on the heap so that the test chooses when the list is destroyed.
    auto* outer = new RendererList;
    auto stubborn = boost::make_shared<FakeRenderer>(log, "stubborn", 0, 0);
    // Called while the list is being destroyed: adding must be refused, or the newcomer would join
    // a list that is going away.
    stubborn->on_destroy = [outer, &log_ref] {
        EXPECT_FALSE(outer->add(boost::make_shared<FakeRenderer>(log_ref, "late", 0, 0)));
    };
    outer->add(stubborn);
    // Hands the last reference to the list, so that deleting the list is what runs the hook.
    stubborn.reset();
    delete outer;
}

// The object in the separate window is on layer 2 at order 100.
TEST_F(RendererListTest, TheSeparateWindowLiftsItsLayerUpToTheLastLiftableOrderAboveTheVeil) {
    auto box = boost::make_shared<logic::StaticObj>();
    auto window = add("window object", 2, 0);
    window->obj = box;
    // The object's renderer takes its key from its object on an update.
    window->on_update = [w = window.get()] {
        // The hook captures a raw pointer, since a shared one stored inside the renderer itself
        // would keep it alive for good.
        w->layer = 2;
        w->order = 100;
    };
    // One below the window object's order, so it stays. The next two stand at the limit, which is
    // lifted, and just past it, which is not.
    add("below", 2, 99);
    add("top of window", 2, gui::draw_keys::separate_window_order_max);
    add("above", 2, gui::draw_keys::separate_window_order_max + 1);
    add("other layer", 3, 200);
    add("nearer layer", 1, 200);
    log.clear();
    // The window object starts with the stale order 0. Its early update with step 0 brings it to
    // 100 before the others are compared; measured against 0, the renderer at 99 would be lifted
    // too.
    list.update(0.5f, box);
    EXPECT_EQ(window->updated_dt, 0.5f);
    EXPECT_EQ(log.front(), "window object update"); // first with 0, then in the walk

    pass = SceneDrawPass();
    pass.separate_window_object = box;
    pass.veil_area = Sexy::Rect(0, 0, 4, 4);
    pass.veil_alpha = 150;
    // The two lifted renderers are now on the topmost layer, with the veil directly beneath the
    // window object. Layer 1 is nearer than the window's own layer 2, yet it stays under the veil.
    EXPECT_EQ(draw(), (Log{"other layer", "below", "above", "nearer layer", "window object veiled",
                           "top of window veiled"}));
    // Drawn once over a clear target, the veil leaves exactly its own alpha.
    EXPECT_EQ(target.GetBits()[0] >> 24, 150u);

    // Window closed: the object's renderer, which takes its key anew, goes back to its layer;
    // a renderer that keeps its key stays on the topmost one.
    list.update(0);
    // A fresh target takes the old veil away, so the names are logged plain again.
    target.Create(4, 4);
    pass.separate_window_object.reset();
    EXPECT_EQ(draw(), (Log{"other layer", "below", "window object", "above", "nearer layer",
                           "top of window"}));
}

// The veil darkens, within its area only, what lies under the window object's renderer; that
// renderer and the nearer ones stay bright. TARVO_WRITE_DRAW_FIXTURE=1 rewrites the picture.
TEST_F(RendererListTest, TheVeilDarkensTheRenderersBeforeTheWindowObjectInItsArea) {
    constexpr int W = 64, H = 48;
    auto box = boost::make_shared<logic::StaticObj>();
    add_filled("ground", 3, 0, Sexy::Rect(0, 0, W, H), Sexy::Color(40, 90, 220));
    add_filled("far box", 2, 10, Sexy::Rect(4, 4, 28, 20), Sexy::Color(220, 40, 40));
    // The veil finds its place through this object; the other renderers have none.
    add_filled("window object", 1, 10, Sexy::Rect(20, 14, 24, 20), Sexy::Color(40, 200, 60))->obj =
        box;
    add_filled("over window", 0, 10, Sexy::Rect(36, 26, 24, 18), Sexy::Color(240, 220, 40));
    pass = SceneDrawPass();
    pass.separate_window_object = box;
    // The right strip stays out of the veil.
    pass.veil_area = Sexy::Rect(0, 0, 48, H);
    pass.veil_alpha = 150;
    target.Create(W, H);
    // Opaque black beneath everything, so the veil blends over solid pixels. The draw log is of no
    // use on such a target, and the stored picture is compared instead.
    std::fill_n(target.GetBits(), W * H, 0xFF000000u);
    draw();
    tarvo::test::expect_picture_as_stored(
        std::vector<std::uint32_t>(target.GetBits(), target.GetBits() + W * H), W, H,
        "draw/scene/veil_pass.png", "veil_pass.png");
}

TEST(SeparateWindowRule, OnlyTheWindowsLayerFromItsOrderUpToTheLimitIsLifted) {
    struct Case {
        std::int32_t layer;
        std::int32_t order;
        bool lifted;
    };
    const gui::SeparateWindowKey key{2, 100};
    // The limit is written out in numbers: 499999999 is the last order lifted and 500000000 the
    // first that is not. The last case is already on the topmost layer and counts as not lifted.
    for (const Case& c : {Case{2, 100, true}, Case{2, 99, false}, Case{2, 499999999, true},
                          Case{2, 500000000, false}, Case{3, 200, false}, Case{-1, 200, false}}) {
        Log log;
        FakeRenderer r(log, "r", c.layer, c.order);
        EXPECT_EQ(gui::lift_into_separate_window(r, key), c.lifted) << c.layer << " " << c.order;
        // A lifted renderer moves to layer -1, and one that is refused keeps its layer.
        EXPECT_EQ(r.layer, c.lifted ? -1 : c.layer);
    }
    // No window: the key's topmost layer lifts nothing.
    Log log;
    FakeRenderer top(log, "top", -1, 0);
    EXPECT_FALSE(gui::lift_into_separate_window(top, gui::SeparateWindowKey()));
}

TEST_F(RendererListTest, FindRendererAnswersTheFirstRendererOfTheObject) {
    auto box = boost::make_shared<logic::StaticObj>();
    // Has no object at all, so the search for a null object at the end must return nothing instead
    // of matching this one.
    add("effect", 0, 0);
    auto own = add("own", 0, 1);
    own->obj = box;
    // Shares the object with the renderer before it; the lower order decides which one is found.
    add("disappearance", 0, 2)->obj = box;
    EXPECT_EQ(list.find_renderer(box.get()), own);
    EXPECT_EQ(list.find_renderer(nullptr), nullptr);
}

} // namespace
