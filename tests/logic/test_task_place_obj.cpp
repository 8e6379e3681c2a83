// Dragging objects onto their places: the catch by press or by click, the drop radius, the
// flight back, the screen's suspensions (tutor, tooltips, input) and their answers, the stream
// form, and the managers the game makes when a place-objects element shows.
#include "logic/tasks/TaskPlaceObjManager.h"

#include "base/io/SharedRefs.h"
#include "logic/game/GameAction.h"
#include "support/ObjMovingBase.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using math::Point2F;

class PlaceObj : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        scene.presentation("vase");
        scene.presentation("vase_on_shelf");
        scene.obj_data("vase", {Scene::state("vase")});
        scene.obj_data("vase_on_shelf", {Scene::state("vase_on_shelf")});
        vase = scene.add("vase", 3);
        vase->placement().position = home;
        shelf = scene.add("vase_on_shelf", 4);
        shelf->placement().position = target;
        scene.point_at(vase);
        shelf->placement().visible = false;
        scene.game->set_mouse_position_function([this] { return cursor; });
        for (int type : {GamePacketType::obj_moving_counter_a, GamePacketType::obj_moving_counter_b,
                         GamePacketType::obj_moving_input_flag})
            scene.sender.connect(type, [this, type](const GameAction& a) {
                suspensions.push_back(std::to_string(type) +
                                      (a.data<GameActionData_Bool>()->value ? " on" : " off"));
            });
        manager = boost::make_shared<TaskPlaceObjManager>(vase, shelf);
        scene.game->add_obj(manager);
    }

    void press() { scene.game->action(GameAction(GamePacketType::scene_click)); }
    void release() { scene.game->action(GameAction(GamePacketType::select_release)); }
    // One frame as the game runs it: the cursor request starts from the pointer.
    void frame(float dt) {
        scene.game->set_cursor_type(0);
        scene.step(dt);
    }
    bool dragging() const { return scene.game->cursor_type() == "dragging"; }
    bool listed(const Obj* obj) const { return bool(scene.game->obj_sp(obj)); }
    // Caught by a press at home, then carried to the point and let go after a second.
    void drag_to(const Point2F& at) {
        cursor = home;
        press();
        frame(0.25f);
        cursor = at;
        frame(1.0f);
        release();
    }
    std::vector<std::string> taken_suspensions() {
        std::vector<std::string> all;
        all.swap(suspensions);
        return all;
    }

    CommonSkinHome skin_home{"<?xml version=\"1.0\"?><menu/>"};
    Scene scene;
    const Point2F home{100, 100};
    const Point2F target{300, 100};
    Point2F cursor;
    boost::shared_ptr<MaterialObj> vase, shelf;
    boost::shared_ptr<TaskPlaceObjManager> manager;
    std::vector<std::string> suspensions;
};

const std::vector<std::string> suspended{"93 off", "94 off", "95 off"};

TEST_F(PlaceObj, ADropWithin25UnitsOfThePlacePlacesTheItem) {
    drag_to(Point2F(target.x + 25.0f, target.y));
    EXPECT_EQ(scene.count(GamePacketType::obj_placed), 1);
    EXPECT_TRUE(shelf->placement().visible);
    // Everything the screen still waits for is answered at once, the tutor too.
    EXPECT_EQ(taken_suspensions(),
              (std::vector<std::string>{"93 off", "94 off", "95 off", "95 on", "94 on", "93 on"}));
    frame(0.1f);
    EXPECT_FALSE(listed(vase.get()));
    EXPECT_FALSE(listed(manager.get()));
    EXPECT_TRUE(listed(shelf.get()));
    EXPECT_TRUE(taken_suspensions().empty());
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, ADropFartherThan25UnitsFliesBackToWhereTheObjectWas) {
    drag_to(Point2F(target.x + 25.01f, target.y));
    EXPECT_EQ(scene.count(GamePacketType::obj_placed), 0);
    EXPECT_FALSE(shelf->placement().visible);
    EXPECT_EQ(vase->placement().position, Point2F(target.x + 25.01f, target.y));
    // On its way home above everything, then exactly where it was, draw level included.
    frame(0.01f);
    EXPECT_EQ(vase->placement().level, TaskPlaceObjManager::moving_draw_level);
    EXPECT_LT(vase->placement().position.x, target.x + 25.01f);
    EXPECT_GT(vase->placement().position.x, home.x);
    for (int i = 0; i < 100; ++i)
        frame(0.01f);
    EXPECT_EQ(vase->placement().position, home);
    EXPECT_EQ(vase->placement().level, 3);
    EXPECT_TRUE(listed(vase.get()));
    EXPECT_TRUE(listed(manager.get()));
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, AClickOfAtMostHalfASecondAndTenUnitsKeepsTheObjectFollowingTheCursor) {
    struct Case {
        float held_for; // game time from the first frame after the catch to the release
        float moved;    // cursor travel in that time
        bool keeps;
    };
    const Case cases[] = {
        {0.25f, 30.0f, false}, {0.25f, 10.0f, true}, {0.25f, 10.5f, false},
        {0.5f, 0.0f, true},    {0.75f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.held_for << " s, " << c.moved << " units");
        ASSERT_TRUE(listed(manager.get()));
        scene.game->set_time(0); // exact sums of the steps below
        cursor = home;
        press();
        frame(0.25f);
        ASSERT_TRUE(dragging());
        cursor = Point2F(home.x, home.y + c.moved);
        frame(c.held_for);
        release();
        frame(0.0f);
        EXPECT_EQ(dragging(), c.keeps);
        if (c.keeps) {
            // Still held: it follows the cursor, and the next press lets it go.
            cursor = Point2F(150, 160);
            frame(1.0f);
            EXPECT_EQ(vase->placement().position, Point2F(150, 160));
            press();
            frame(0.0f);
            EXPECT_FALSE(dragging());
        }
        for (int i = 0; i < 100; ++i)
            frame(0.05f);
        ASSERT_EQ(vase->placement().position, home);
    }
    EXPECT_EQ(scene.count(GamePacketType::obj_placed), 0);
    EXPECT_EQ(log_text(), "");
}

// Frames may not run between a press and its release (a quick click, or a screen above the
// level holding them back): that is a click that has not moved, and it catches the object.
TEST_F(PlaceObj, APressAndReleaseWithoutAFrameBetweenCatchTheObject) {
    frame(0.1f);
    cursor = home;
    press();
    release();
    frame(0.1f);
    EXPECT_TRUE(dragging());
    cursor = Point2F(150, 160);
    frame(0.1f);
    EXPECT_EQ(vase->placement().position, Point2F(150, 160));
    // Dropped on its place by the next click, pressed and released in one frame again.
    cursor = target;
    frame(0.1f);
    press();
    release();
    EXPECT_EQ(scene.count(GamePacketType::obj_placed), 1);
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, PressesAreIgnoredWhileTheObjectFliesBack) {
    drag_to(Point2F(500, 400));
    frame(0.01f);
    taken_suspensions();
    cursor = vase->placement().position;
    press();
    frame(0.01f);
    EXPECT_FALSE(dragging());
    EXPECT_TRUE(taken_suspensions().empty());
    for (int i = 0; i < 100; ++i)
        frame(0.01f);
    ASSERT_EQ(vase->placement().position, home);
    // Home again: a press catches it (the tutor's pause is still on from the drop).
    cursor = home;
    press();
    frame(0.01f);
    EXPECT_TRUE(dragging());
    EXPECT_EQ(taken_suspensions(), (std::vector<std::string>{"94 off", "95 off"}));
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, APressElsewhereCatchesNothingAndTheClickOfTheCaughtObjectIsHandled) {
    cursor = home;
    scene.under_cursor.reset();
    scene.game->objs_map().update(scene.game->objs());
    press();
    frame(0.1f);
    EXPECT_FALSE(dragging());
    EXPECT_TRUE(taken_suspensions().empty());

    scene.point_at(vase);
    press();
    auto click = boost::make_shared<GameActionData_ObjClick>(vase.get());
    scene.game->action(GameAction(GamePacketType::obj_click, click));
    EXPECT_TRUE(click->handled);
    auto other = boost::make_shared<GameActionData_ObjClick>(shelf.get());
    scene.game->action(GameAction(GamePacketType::obj_click, other));
    EXPECT_FALSE(other->handled);
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, AfterAMissedDropInputAndTooltipsComeBackNextFrameTheTutorTwoSecondsLater) {
    drag_to(Point2F(600, 100));
    const float released = scene.game->time();
    EXPECT_EQ(taken_suspensions(), suspended);
    frame(0.5f);
    EXPECT_EQ(taken_suspensions(), (std::vector<std::string>{"95 on", "94 on"}));
    frame(1.0f);
    EXPECT_TRUE(taken_suspensions().empty());
    frame(2.0f - (scene.game->time() - released));
    EXPECT_EQ(taken_suspensions(), (std::vector<std::string>{"93 on"}));
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, ACatchBeforeTheTutorWasAnsweredAsksForNoSecondPause) {
    drag_to(Point2F(600, 100));
    frame(0.5f);
    for (int i = 0; i < 100; ++i)
        frame(0.005f);
    ASSERT_EQ(vase->placement().position, home);
    EXPECT_EQ(taken_suspensions(),
              (std::vector<std::string>{"93 off", "94 off", "95 off", "95 on", "94 on"}));
    // Caught again within two seconds: the tutor's pause is still on.
    drag_to(Point2F(600, 100));
    frame(0.5f);
    EXPECT_EQ(taken_suspensions(),
              (std::vector<std::string>{"94 off", "95 off", "95 on", "94 on"}));
    frame(2.0f);
    EXPECT_EQ(taken_suspensions(), (std::vector<std::string>{"93 on"}));
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, AManagerLeavingTheGameAnswersEverythingStillOutstanding) {
    cursor = home;
    press();
    frame(0.1f);
    EXPECT_EQ(taken_suspensions(), suspended);
    scene.game->remove_obj(manager.get());
    frame(0.1f);
    EXPECT_FALSE(listed(manager.get()));
    EXPECT_EQ(taken_suspensions(), (std::vector<std::string>{"95 on", "94 on", "93 on"}));
    // Gone from the bus as well.
    press();
    EXPECT_TRUE(taken_suspensions().empty());
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, AnObjectOfSeveralPositionsMovesThemTogetherAndGetsEachBack) {
    // The parent's state 0 places it at the first of its two positions.
    auto parent = scene.add("vase", 1);
    vase->set_parent(parent, {ObjPlacement(0, 0, Point2F(10, 20), 7, true),
                              ObjPlacement(0, 0, Point2F(30, 40), 8, true)});
    frame(0.1f);
    const ObjPlacements before = vase->placements();
    ASSERT_EQ(vase->placement().position, Point2F(10, 20));
    cursor = home;
    press();
    frame(0.25f);
    // Caught with the cursor 90 and 80 units off the object's point: it keeps that offset.
    cursor = Point2F(700, 500);
    frame(1.0f);
    for (const ObjPlacement& p : vase->placements()) {
        EXPECT_EQ(p.position, Point2F(610, 420));
        EXPECT_EQ(p.level, TaskPlaceObjManager::moving_draw_level);
    }
    release();
    for (int i = 0; i < 100; ++i)
        frame(0.05f);
    EXPECT_EQ(vase->placements(), before);
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, TheSkinGivesTheMotionOfTheFlightBack) {
    CommonSkinHome slow{"<?xml version=\"1.0\"?><menu><game><task><TaskElementPlaceObjects>"
                        "<obj_return><moving_params accel_abs=\"1\" speed_max_abs=\"1\" "
                        "back_accel_abs=\"1\"/></obj_return></TaskElementPlaceObjects></task>"
                        "</game></menu>"};
    drag_to(Point2F(500, 100));
    // Ten frames of 0.05 s at an acceleration of 1: 0.05 * 0.05 * (1 + ... + 10) of the way,
    // where the default motion has long arrived.
    for (int i = 0; i < 10; ++i)
        frame(0.05f);
    EXPECT_NEAR(vase->placement().position.x, 500.0f - 400.0f * 0.1375f, 0.01f);
    EXPECT_EQ(log_text(), "");
}

TEST_F(PlaceObj, TheStreamKeepsThePairAndALoadedManagerStartsIdle) {
    MemoryStreams io;
    manager->write(*io.out);
    TaskPlaceObjManager back;
    back.read(io.reader());
    ASSERT_FALSE(io.in->fail());
    ASSERT_TRUE(back.obj_moving().lock());
    ASSERT_TRUE(back.obj_appear().lock());
    EXPECT_EQ(back.obj_moving().lock()->obj_data_id(), vase->obj_data_id());
    EXPECT_EQ(back.obj_appear().lock()->obj_data_id(), shelf->obj_data_id());
    EXPECT_EQ(log_text(), "");
}

class ObjMoving : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

TEST_F(ObjMoving, CallbacksMoveCatchAndReleaseAndAMissingPositionHandlerIsReported) {
    std::vector<std::string> calls;
    game::lib::ObjMovingWithCallbacks moving(
        0, [&calls](const Point2F& p) { calls.push_back("to " + std::to_string(int(p.x))); },
        [&calls] { calls.push_back("catch"); }, [&calls] { calls.push_back("release"); });
    moving.on_press();
    moving.update(Point2F(10, 0), Point2F(15, 0), 0);
    moving.update(Point2F(10, 0), Point2F(40, 0), 1);
    moving.on_button_release();
    EXPECT_EQ(calls, (std::vector<std::string>{"catch", "to 10", "to 35", "release"}));
    game::lib::ObjMovingWithCallbacks bare(0, {}, {}, {});
    bare.on_press();
    bare.update(Point2F(), Point2F(), 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_change_obj_position_handler\n");
}

} // namespace
} // namespace tarvo::test
