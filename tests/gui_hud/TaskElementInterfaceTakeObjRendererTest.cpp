// A taken object's picture flying into its task line: the line waits for it, the level waits
// for it, and a line that moves is followed.
#include "Gui/hud/TaskElementInterfaceTakeObjRenderer.h"

#include "Gui/scene/flights/MovingImage.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketType.h"
#include "logic/game/GuiGameActions.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/gui_hud/TaskPanelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvo::game::gui::test {
namespace {

using P = math::Point2<float>;

// One column of boxes 200 x 20 from (100, 50), 5 between them.
const std::string column_layout =
    "position=\"100;50\" dimensions=\"200;300\" rows_num=\"3\" cols_num=\"1\" "
    "element_ly_type=\"const\" element_ly_const=\"20\" elements_interval_y=\"5\"";
// The flight: at most 400 px/s, its fade a second.
const std::string flight_node =
    "<TaskElementInterface_TakeObjRenderer enabled=\"true\" rotation_speed=\"10\" "
    "size_fit_dst=\"20;20\"><moving_params accel_abs=\"4\" speed_max_abs=\"2\" "
    "back_accel_abs=\"4\"/><image_disappearance_params alpha_dst=\"0\" alpha_speed=\"255\"/>"
    "</TaskElementInterface_TakeObjRenderer>";

// Gives each test a panel with two settled lines and a 40 x 10 picture, and asks the same queries
// through the desktop's sender that flights and the panel answer.
class TakeObjFlightTest : public TaskPanelTest {
protected:
    void SetUp() override {
        TaskPanelTest::SetUp();
        std::string common =
            panel_common_skin("<DisappearanceByAlphaParams alpha_dst=\"0\" alpha_speed=\"255\"/>");
        // The flight's settings have to sit inside the menu element, so they go in just before its
        // last closing tag.
        common.insert(common.rfind("</menu>"), flight_node);
        make(panel_skin(column_layout), {"a", "b"}, common);
        // Twenty frames let both lines finish fading in, so the tests start from the shown state.
        frames(20);
        picture->Create(40, 10);
    }
    // The line the panel answers for an element's manager.
    boost::weak_ptr<TaskElementInterface> line(int index) {
        // The query object travels inside the packet and the panel writes its answer into it, so
        // it can be read as soon as the send returns. The result is weak: a test that does not
        // lock it leaves the line free to die with the panel.
        auto query = boost::make_shared<GameAction_GetTaskElementInterface>(manager(index).get());
        desktop.sender.send_packet(
            logic::GameAction(logic::GamePacketType::query_task_element_interface, query));
        return query->answer;
    }
    bool may_disappear(const TaskElementInterface* asking) {
        // The payload starts as true and a flight bound for the asking line turns it to false.
        // With nobody objecting, the line may go.
        auto query = boost::make_shared<
            logic::GameActionData_Value<std::pair<const TaskElementInterface*, bool>>>(
            std::pair<const TaskElementInterface*, bool>(asking, true));
        desktop.sender.send_packet(
            logic::GameAction(logic::GamePacketType::query_task_element_interface_idle, query));
        return query->value.second;
    }
    bool effects_done() {
        // Works by the same veto: the answer stays true unless something still running clears it.
        auto answer = boost::make_shared<logic::GameActionData_Bool>(true);
        desktop.sender.send_packet(
            logic::GameAction(logic::GamePacketType::query_effects_done, answer));
        return answer->value;
    }

    boost::shared_ptr<Sexy::MemoryImage> picture = boost::make_shared<Sexy::MemoryImage>();
};

TEST_F(TakeObjFlightTest, TheLineWaitsForThePictureAndIsFollowedWhenItMoves) {
    const boost::shared_ptr<TaskElementInterface> a = line(0).lock();
    const boost::shared_ptr<TaskElementInterface> b = line(1).lock();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->state(), TaskElementInterface::shown);
    EXPECT_TRUE(a->landed());
    // The given point is the picture's top left corner while the flight runs between centres: (480
    // + 20, 395 + 5) = (500, 400). The line's box is 200 x 20 at (100, 50), so its centre is (200,
    // 60).
    TaskElementInterface_TakeObjRenderer flight(&desktop, picture, P(480, 395), a);
    EXPECT_EQ(flight.layer, -1);
    EXPECT_EQ(flight.order, 825000000);
    EXPECT_TRUE(flight.visible_while_paused());
    // Creating the flight is enough to clear the line's flag; no update has run yet.
    EXPECT_FALSE(a->landed());
    EXPECT_EQ(flight.moving().start(), P(500, 400));
    EXPECT_EQ(flight.moving().destination(), P(200, 60));
    EXPECT_FALSE(may_disappear(a.get()));
    // The flight objects only for its own line, so the other one stays free to disappear.
    EXPECT_TRUE(may_disappear(b.get()));
    EXPECT_FALSE(effects_done());

    flight.update(0.1f);
    // The list scrolls: the picture heads for the line's new centre.
    a->set_position(P(100, 150));
    flight.update(0.1f);
    // The destination is taken anew from the line during update(): a box at (100, 150) has its
    // centre at (200, 160).
    EXPECT_EQ(flight.moving().destination(), P(200, 160));
    // Starts at two because two updates have already run; the limit of 100 keeps a flight that
    // never lands from hanging the test.
    int frames_to_land = 2;
    for (; frames_to_land < 100 && !flight.arrived(); ++frames_to_land) {
        EXPECT_FALSE(a->landed());
        flight.update(0.1f);
    }
    ASSERT_TRUE(flight.arrived());
    EXPECT_TRUE(a->landed());
    EXPECT_EQ(flight.moving().current_point(), P(200, 160));
    // Set once: a line that clears its flag again is left alone.
    a->set_landed(false);
    flight.update(0.1f);
    EXPECT_FALSE(a->landed());
    a->set_landed(true);
    // Still fading: the line and the level go on waiting.
    EXPECT_FALSE(flight.is_finished());
    // Landing and finishing are separate: the landed flag is true here, yet the flight still
    // refuses the line's disappearance until its own fade is over.
    EXPECT_FALSE(may_disappear(a.get()));
    // The fade runs at 255 per second, about ten of these updates, so twenty leave room to spare.
    for (int i = 0; i < 20 && !flight.is_finished(); ++i)
        flight.update(0.1f);
    EXPECT_TRUE(flight.is_finished());
}

// Destroying a flight must set the landed flag itself. Otherwise the line would wait for a picture
// that no longer exists.
TEST_F(TakeObjFlightTest, AFlightDroppedOnItsWayLetsItsLineComplete) {
    const boost::shared_ptr<TaskElementInterface> a = line(0).lock();
    ASSERT_TRUE(a);
    auto flight =
        std::make_unique<TaskElementInterface_TakeObjRenderer>(&desktop, picture, P(480, 395), a);
    flight->update(0.1f);
    ASSERT_FALSE(flight->arrived());
    EXPECT_FALSE(a->landed());
    flight.reset();
    EXPECT_TRUE(a->landed()) << "no landing will come";
}

TEST_F(TakeObjFlightTest, AnEffectsQueryOfAnotherPayloadIsLeftAlone) {
    TaskElementInterface_TakeObjRenderer flight(&desktop, picture, P(480, 395), line(0));
    // Shows first that the flight does answer a query with the usual payload, so the untouched
    // value below is due to the payload's type alone.
    EXPECT_FALSE(effects_done()) << "the flight holds the level";
    auto other = boost::make_shared<logic::GameActionData_Value<bool>>(true);
    desktop.sender.send_packet(logic::GameAction(logic::GamePacketType::query_effects_done, other));
    EXPECT_TRUE(other->value);
}

TEST_F(TakeObjFlightTest, ALineThatGoesIsNoLongerFollowed) {
    // Kept weak on purpose: a locked pointer here would hold the line alive past the panel's end,
    // and the case could not arise.
    auto target = line(0);
    auto flight = std::make_unique<TaskElementInterface_TakeObjRenderer>(&desktop, picture,
                                                                         P(480, 395), target);
    flight->update(0.5f);
    const P before = flight->moving().destination();
    panel.reset();
    // The flight still exists at this point, so this also proves that it does not own its line.
    ASSERT_TRUE(target.expired());
    for (int i = 0; i < 100 && !flight->arrived(); ++i)
        flight->update(0.1f);
    EXPECT_TRUE(flight->arrived());
    // Without a line to ask, the flight keeps the last destination it knew and still lands there.
    EXPECT_EQ(flight->moving().destination(), before);
    flight.reset();
    // Once destroyed, the flight no longer answers the query, so the value stays true.
    EXPECT_TRUE(effects_done());
}

TEST_F(TakeObjFlightTest, ADisappearanceWaitsForTheLanding) {
    const boost::shared_ptr<TaskElementInterface> a = line(0).lock();
    ASSERT_TRUE(a);
    TaskElementInterface_TakeObjRenderer flight(&desktop, picture, P(480, 395), a);
    // Starts the effect directly on the line, without the panel's question whether it may go, so
    // only the landed flag can hold it back.
    a->disappear_with(
        boost::make_shared<DisappearanceByAlpha>(picture, 255.0f, AlphaFadeParams(0, 255)));
    // Twenty frames of 0.1 s are twice what the one-second fade needs, so a line still
    // disappearing here has been held by the flag and not by its effect.
    frames(20);
    EXPECT_EQ(a->state(), TaskElementInterface::disappearing);
    a->set_landed(true);
    // Ten frames carry the alpha from 255 to 0 and one more is allowed for the end; the fade
    // therefore starts only when the flag is set.
    frames(11);
    EXPECT_EQ(a->state(), TaskElementInterface::gone);
}

TEST_F(TakeObjFlightTest, TheDevelopmentOverlayCrossesTheFlyingPictureUntilItLands) {
    set_switch("debug/@debug_out", true);
    TaskElementInterface_TakeObjRenderer flight(&desktop, picture, P(480, 395), line(0));
    // Counts the canvas pixels of one colour, ignoring alpha. The canvas is filled with black
    // first, so pixels that the flight leaves alone match neither red nor green.
    const auto colour_count = [&flight](std::uint32_t rgb) {
        Sexy::MemoryImage canvas;
        canvas.Create(640, 480);
        std::fill_n(canvas.GetBits(), 640 * 480, 0xFF000000u);
        {
            // The graphics object lives in its own scope, so drawing has ended before the pixels
            // are read.
            Sexy::Graphics g(&canvas);
            flight.draw(g);
        }
        return std::count_if(canvas.GetBits(), canvas.GetBits() + 640 * 480,
                             [rgb](std::uint32_t c) { return (c & 0xFFFFFFu) == rgb; });
    };
    flight.update(0.1f);
    EXPECT_GT(colour_count(0xFF0000u), 100);
    EXPECT_GT(colour_count(0x00FF00u), 30);
    for (int i = 0; i < 100 && !flight.arrived(); ++i)
        flight.update(0.1f);
    ASSERT_TRUE(flight.arrived());
    EXPECT_GT(colour_count(0xFF0000u), 100);
    // The green marks belong to the way still to go and vanish on landing, while the red ones stay
    // with the picture.
    EXPECT_EQ(colour_count(0x00FF00u), 0);
    set_switch("debug/@debug_out", false);
}

} // namespace
} // namespace tarvo::game::gui::test
