// The object tooltips manager over a scene: when a resting cursor or a click that took nothing
// asks for an object's title, and when the tooltip goes again.
#include "logic/game/ObjsTooltipsManager.h"

#include "logic/scene/TooltipInterface.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"
#include "tests/support/TestSkin.h"

#include <gtest/gtest.h>

#include <set>

namespace tarvo::test {
namespace {

class ObjsTooltips : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        scene.game->set_mouse_position_function([this] { return cursor; });
        // The screen side: shows the tooltip and hands back its hide operation.
        scene.answers[GamePacketType::create_tooltip] = [this](const GameAction& a) {
            auto request = a.data<GameActionCreateTooltip>();
            requests.push_back(*request);
            // Hiding removes the tooltip: a second hide of the same one changes nothing.
            const std::size_t index = requests.size();
            shown = boost::make_shared<TooltipInterface>([this, index] { hidden.insert(index); });
            request->tooltip_interface = shown;
        };
        scene.presentation("cup_p")->title_key = BasicStrDup<char>("titles/cup");
        scene.presentation("jug_p")->title_key = BasicStrDup<char>("titles/jug");
        scene.presentation("plain_p");
        scene.presentation("talker_p")->title_key = BasicStrDup<char>("titles/talker");
        scene.obj_data("cup", {Scene::state("cup_p")});
        scene.obj_data("jug", {Scene::state("jug_p")});
        scene.obj_data("plain", {Scene::state("plain_p")});
        scene.obj_data(
            "talker",
            {Scene::state("talker_p", {reaction(obj_event_take, obj_action_tooltip,
                                                boost::make_shared<ObjActionTooltip>())})});
        cup = scene.add("cup");
        jug = scene.add("jug");
        plain = scene.add("plain");
        talker = scene.add("talker");
        manager = boost::make_shared<ObjsTooltipsManager>();
        scene.game->add_obj(manager);
    }
    // The cursor moves onto obj at p (or off everything).
    void point(const boost::shared_ptr<MaterialObj>& obj, float x = 100, float y = 100) {
        if (obj)
            scene.point_at(obj);
        else
            scene.under_cursor = obj;
        cursor = {x, y};
    }

    Scene scene;
    math::Point2<float> cursor;
    std::vector<GameActionCreateTooltip> requests;
    boost::shared_ptr<TooltipInterface> shown;
    std::set<std::size_t> hidden;
    boost::shared_ptr<StaticObj> cup, jug, plain, talker;
    boost::shared_ptr<ObjsTooltipsManager> manager;
};

TEST_F(ObjsTooltips, ARestingCursorShowsTheTitleAfterExactlyTheWait) {
    point(cup);
    scene.step(0.5f); // the cursor moved: the wait starts at 0.5
    scene.step(1.5f);
    EXPECT_TRUE(requests.empty());
    scene.step(1.5f); // 3.0 s of rest, the default
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title_key, "titles/cup");
    EXPECT_EQ(requests[0].skin_path, "menu/game/ObjsTooltipsManager/tooltip");
    EXPECT_EQ(requests[0].position, math::Point2<int>(100, 100));
    ASSERT_FALSE(requests[0].manager.expired());
    scene.step(5.0f);
    EXPECT_EQ(requests.size(), 1u);

    // Within the hide distance (20, squared 400) it stays; a little farther it goes.
    point(cup, 112, 116);
    scene.step();
    EXPECT_EQ(hidden.size(), 0u);
    point(cup, 112.5f, 116);
    scene.step();
    EXPECT_EQ(hidden.size(), 1u);
    EXPECT_FALSE(manager->current_obj().lock());
    // Resting there again asks again.
    scene.step(3.0f);
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].position, math::Point2<int>(112, 116));
}

TEST_F(ObjsTooltips, LeavingTheObjectHidesAndAnotherObjectWaitsItsTurn) {
    point(cup);
    scene.step(0.5f);
    scene.step(3.0f);
    point(jug, 300, 300);
    scene.step(0.5f);
    EXPECT_EQ(hidden.size(), 1u);
    EXPECT_EQ(requests.size(), 1u);
    scene.step(3.0f);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].title_key, "titles/jug");

    // An object that dies while shown: nothing left to hide, and nothing breaks.
    scene.game->remove_obj(jug.get());
    scene.game->remove_expired_objs();
    jug.reset();
    scene.step(0.5f);
    EXPECT_EQ(hidden.size(), 1u);
    point(nullptr, 0, 0);
    scene.step(4.0f);
    EXPECT_EQ(hidden.size(), 1u);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(ObjsTooltips, OwnTooltipsAndUntitledObjectsGetNoRequest) {
    point(talker);
    scene.step(0.5f);
    scene.step(10.0f);
    EXPECT_TRUE(requests.empty());
    EXPECT_FALSE(manager->current_obj().lock());

    point(plain, 120, 120);
    scene.step(0.5f);
    scene.step(3.0f);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(manager->current_obj().lock(), plain);
    point(cup);
    scene.step(0.5f);
    EXPECT_FALSE(manager->current_obj().lock());
    scene.step(3.0f);
    EXPECT_EQ(requests.size(), 1u);
    point(plain, 120, 120);
    scene.step(0.5f);
    scene.step(3.0f);
    EXPECT_EQ(manager->current_obj().lock(), plain);
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_EQ(hidden.size(), 1u);
}

TEST_F(ObjsTooltips, ABadClickShowsAtOnceAndAnExpiredTooltipCanComeBack) {
    point(cup);
    scene.step(0.5f);
    scene.game->action(GameAction(GamePacketType::bad_click));
    ASSERT_EQ(requests.size(), 1u);
    scene.game->action(GameAction(GamePacketType::bad_click));
    EXPECT_EQ(requests.size(), 1u);
    // The screen side's tooltip ran out: the same object may be shown again.
    requests[0].manager.lock()->on_tooltip_expired_handler();
    EXPECT_FALSE(manager->current_obj().lock());
    scene.game->action(GameAction(GamePacketType::bad_click));
    EXPECT_EQ(requests.size(), 2u);
    // A bad click on an object with a tooltip of its own only hides.
    point(talker);
    scene.game->action(GameAction(GamePacketType::bad_click));
    EXPECT_EQ(hidden.size(), 2u);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(ObjsTooltips, AnExpiryAfterTheManagerWentReachesNobody) {
    point(cup);
    scene.step(0.5f);
    scene.game->action(GameAction(GamePacketType::bad_click));
    ASSERT_EQ(requests.size(), 1u);
    // A copy shares the notifier and so keeps it after the manager is gone.
    auto copy = boost::make_shared<ObjsTooltipsManager>(*manager);
    scene.game->remove_obj(manager.get());
    scene.game->remove_expired_objs();
    manager.reset();
    const auto notifier = requests[0].manager.lock();
    ASSERT_TRUE(notifier);
    notifier->on_tooltip_expired_handler();
    EXPECT_EQ(copy->current_obj().lock(), cup);
}

TEST_F(ObjsTooltips, TheSkinSetsTheWaitAndTheDistance) {
    FakeSkinResources resources;
    TestSkin skin("<menu><game><ObjsTooltipsManager enabled=\"true\" time_for_tooltip=\"1\" "
                  "tooltip_hide_distance=\"5\"/></game></menu>",
                  &resources);
    EXPECT_TRUE(ObjsTooltipsManager::enabled_by_skin());
    point(cup);
    scene.step(0.5f);
    scene.step(1.0f);
    ASSERT_EQ(requests.size(), 1u);
    point(cup, 103, 104);
    scene.step(0.1f);
    EXPECT_EQ(hidden.size(), 0u);
    point(cup, 103, 104.5f);
    scene.step(0.1f);
    EXPECT_EQ(hidden.size(), 1u);
}

TEST_F(ObjsTooltips, NothingOfTheTooltipIsSavedAndNoSenderMeansNoClickTooltips) {
    point(cup);
    scene.step(0.5f);
    scene.step(3.0f);
    MemoryStreams streams;
    manager->write(*streams.out);
    EXPECT_EQ(streams.bytes(), u8(0) + u8(0));
    ObjsTooltipsManager back;
    back.read(streams.reader());
    EXPECT_FALSE(back.current_obj().lock());

    Game lonely{ObjsDataManager(scene.data)};
    lonely.set_action_handler([](const GameAction&) {});
    lonely.add_obj(boost::make_shared<ObjsTooltipsManager>());
    EXPECT_EQ(log_count("EXPECT: game_packet_sender_\n"), 1u);
}

} // namespace
} // namespace tarvo::test
