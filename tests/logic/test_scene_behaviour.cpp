// Scene objects on the real packet bus with a recording screen side: vetoed state changes,
// tooltips, light sources, mini-game reactions, compound parts, animated successors and
// dynamic objects.
#include "logic/scene/AnimatedObj.h"
#include "logic/scene/CompoundObj.h"
#include "logic/scene/DynamicObj.h"
#include "logic/scene/TooltipInterface.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListDifferences.h"

#include "support/ValueParsers.h"
#include "tests/logic/MarkingBytes.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;
using Query = GameActionData_Value<std::pair<const MaterialObj*, bool>>;

// Runs scene objects in a Scene that stands in for the screen. Tests register presentations and
// object data first, then add objects that refer to them by name, and drive them by clicks, by
// update() and by step(), which advances the scene. Packets sent by the objects are counted by
// type, and a function in scene.answers can reply by filling in the packet's data. Objects spawned
// by others are collected in scene.created. The log is open from the start, so tests can also
// check which errors were reported.
class SceneBehaviour : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    Scene scene;
};

TEST_F(SceneBehaviour, AVetoedStateChangeIsRetriedOnTheNextStep) {
    scene.presentation("shut");
    scene.presentation("open");
    scene.obj_data("chest", {Scene::state("shut"), Scene::state("open")});
    auto chest = scene.add("chest");
    // Captured by reference below, so changing this variable later changes the listener's verdict
    // without connecting it again.
    bool veto = true;
    scene.sender.connect(GamePacketType::query_state_change, [&](const GameAction& a) {
        // The verdict travels back in the packet's own data: the sender reads the flag after the
        // listeners have run, and false forbids the change.
        if (veto)
            a.data<Query>()->value.second = false;
    });
    EXPECT_FALSE(chest->set_state(1, false)); // without retry: dropped
    EXPECT_EQ(chest->pending_state_changes_num(), 0u);
    // With true as the second argument a refused change stays pending, and step() tries it again.
    EXPECT_FALSE(chest->set_state(1, true));
    scene.step();
    EXPECT_EQ(chest->state_index(), 0);
    // Three queries so far: the dropped attempt, the refused one with retry, and the repeat made
    // by step().
    EXPECT_EQ(scene.count(GamePacketType::query_state_change), 3);
    veto = false;
    scene.step();
    EXPECT_EQ(chest->state_index(), 1);
    EXPECT_EQ(chest->pending_state_changes_num(), 0u);
    EXPECT_EQ(scene.count(GamePacketType::obj_state_set), 1);
    // The current state again: no query, no packet.
    EXPECT_TRUE(chest->set_state(1, true));
    scene.step();
    // The fourth query was the one that succeeded. Asking for the state already held returns true
    // without adding to either count.
    EXPECT_EQ(scene.count(GamePacketType::query_state_change), 4);
    EXPECT_EQ(scene.count(GamePacketType::obj_state_set), 1);
}

TEST_F(SceneBehaviour, ATooltipOpensTimesNumTimesDtimeApart) {
    auto tooltip = boost::make_shared<ObjActionTooltip>();
    tooltip->lang_xml_path = "objs/note";
    // At most two openings, with at least 5 units of time between the closing of one and the
    // opening of the next.
    tooltip->times_num = 2;
    tooltip->dtime = 5;
    scene.presentation("note");
    scene.obj_data(
        "note", {Scene::state("note", {reaction(obj_event_click, obj_action_tooltip, tooltip)})});
    auto note = scene.add("note");
    // The screen side: makes the tooltip and keeps the asker's holder to report expiry.
    boost::shared_ptr<TooltipInterface> on_screen;
    // A weak pointer, so that the screen side does not keep the object alive.
    boost::weak_ptr<TooltipManagerInterface> asker;
    int hidden = 0;
    scene.answers[GamePacketType::create_tooltip] = [&](const GameAction& a) {
        auto* request = a.data<GameActionCreateTooltip>();
        EXPECT_EQ(request->skin_path, "menu/game/objs/tooltip");
        EXPECT_EQ(request->lang_xml_path, "objs/note");
        // The function passed in is run when the object hides its tooltip; counting the calls
        // tells that apart from a tooltip that simply expired.
        on_screen = boost::make_shared<TooltipInterface>([&] { ++hidden; });
        // The reply: the asking object finds its tooltip in the request once the packet has been
        // handled.
        request->tooltip_interface = on_screen;
        asker = request->manager;
    };
    auto close = [&] {
        // Plays the screen's part when a tooltip runs out: it reports to the asker, then drops the
        // tooltip. The asker must still be alive, as the locked pointer is used without a check.
        asker.lock()->on_tooltip_expired_handler();
        on_screen.reset();
    };
    auto shown = [&] { return scene.count(GamePacketType::create_tooltip); };

    note->on_click();
    note->on_click(); // still on screen
    EXPECT_EQ(shown(), 1);
    // The pause counts from closing, not from opening. Closed at 10 with a dtime of 5, the tooltip
    // stays shut at 14.9 and opens again at exactly 15.
    scene.game->set_time(10);
    close();
    scene.game->set_time(14.9f);
    note->on_click();
    EXPECT_EQ(shown(), 1);
    scene.game->set_time(15);
    note->on_click();
    EXPECT_EQ(shown(), 2);
    close();
    // Long past any pause, but both openings are used up, so the click shows nothing.
    scene.game->set_time(100);
    note->on_click();
    EXPECT_EQ(shown(), 2);
    // A loaded game starts the counts again; stopping hides what the object opened.
    note->on_loaded();
    note->on_click();
    EXPECT_EQ(shown(), 3);
    note->stop();
    // Only stop() ran the hide function; the two expiries before it did not.
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(log_text(), "");
}

TEST_F(SceneBehaviour, ALightSourceNeedingAKeyUsesOneItemWhenItTurnsOn) {
    auto candle = scene.presentation("candle");
    candle->light_source = boost::make_shared<presentation_data::LightSource>();
    candle->light_source->turn_on_obj_key = "fire";
    scene.presentation("candle_lit");
    auto match = scene.presentation("match");
    // An item fits a light source by the keys of its presentation, not by its name: "match" serves
    // because its keys contain "fire".
    match->keys.insert("fire");
    scene.obj_data("match", {Scene::state("match")});
    // Lit, the candle moves to its second state.
    scene.obj_data(
        "candle",
        {Scene::state("candle", {reaction(obj_event_lighting_changed, obj_action_set_state,
                                          set_state_action(1),
                                          boost::make_shared<ObjEventLightingChanged>(true))}),
         Scene::state("candle")});
    auto obj = scene.add("candle");
    // The cursor has to be over the object, or update() would have no reason to choose a cursor
    // for it.
    scene.point_at(obj);

    EXPECT_FALSE(obj->on_click());
    EXPECT_FALSE(obj->light_on());
    // A zero time step is enough to choose the cursor anew. Without a fitting item it remains the
    // plain pointer.
    obj->update(0);
    EXPECT_EQ(scene.game->cursor_type(), "pointer");

    // Two of the same item share one inventory entry with a count of 2, which lets the test see
    // that exactly one is used.
    scene.game->inventory().add_item("match");
    scene.game->inventory().add_item("match");
    obj->update(0);
    EXPECT_EQ(scene.game->cursor_type(), game::lib::cursor_type_to_str(5));
    EXPECT_TRUE(obj->on_click());
    EXPECT_TRUE(obj->light_on());
    // Turning on raised the lighting event with the value true, and the reaction waiting for true
    // moved the object to state 1.
    EXPECT_EQ(obj->state_index(), 1);
    EXPECT_EQ(scene.count(GamePacketType::light_source_change), 1);
    EXPECT_EQ(scene.campaign.items(0).at(0).count, 1);
    // No turning off: it stays lit and keeps the other match.
    obj->on_click();
    EXPECT_TRUE(obj->light_on());
    EXPECT_EQ(scene.campaign.items(0).at(0).count, 1);
    EXPECT_EQ(scene.count(GamePacketType::light_source_change), 1);
}

TEST_F(SceneBehaviour, AWonMiniGameCompletesTheReaction) {
    auto run = boost::make_shared<ObjActionData_RunMiniGame>();
    run->mini_game_type = "lock";
    run->mini_game_id = BasicStrDup<char>("safe_lock");
    scene.presentation("safe");
    // The two reactions are linked only by the id "safe_lock": the click starts the game, and its
    // completion is raised as an event with that id, which the second reaction waits for.
    scene.obj_data("safe",
                   {Scene::state("safe", {reaction(obj_event_click, obj_action_run_mini_game, run),
                                          reaction(obj_event_mini_game_complete,
                                                   obj_action_set_state, set_state_action(1),
                                                   boost::make_shared<ObjEventMiniGameComplete>(
                                                       BasicStrDup<char>("safe_lock")))}),
                    Scene::state("safe")});
    auto safe = scene.add("safe");
    boost::function<void(bool)> done;
    scene.answers[GamePacketType::run_mini_game] = [&](const GameAction& a) {
        EXPECT_EQ(a.data<GameActionRunMiniGame>()->mini_game_type, "lock");
        EXPECT_EQ(a.data<GameActionRunMiniGame>()->mini_game_id, "safe_lock");
        // The callback is kept to be called later, as a screen would do when the player finishes.
        done = a.data<GameActionRunMiniGame>()->on_complete;
    };
    EXPECT_TRUE(safe->on_click());
    ASSERT_TRUE(done);
    // A lost game raises no completion. The same callback still works afterwards, when it is
    // called with true.
    done(false);
    EXPECT_EQ(safe->state_index(), 0);
    done(true);
    EXPECT_EQ(safe->state_index(), 1);
    // A callback that outlives its object does nothing.
    scene.game->remove_obj(safe.get());
    scene.game->remove_expired_objs();
    safe.reset();
    done(true);
}

TEST_F(SceneBehaviour, CompoundPartsAreAttachedStrictlyInOrderFromTheInventory) {
    scene.presentation("lamp_bare");
    scene.presentation("lamp_wick");
    scene.presentation("lamp_full");
    CompoundObjData data;
    data.first_presentation_id = BasicStrDup<char>("lamp_bare");
    // Each part pairs the item it needs with the presentation shown once that item is attached.
    data.parts = {{BasicStrDup<char>("wick"), BasicStrDup<char>("lamp_wick")},
                  {BasicStrDup<char>("glass"), BasicStrDup<char>("lamp_full")}};
    scene.obj_data<CompoundObjData>("lamp", {Scene::state("lamp_bare")});
    auto lamp = boost::make_shared<CompoundObj>();
    lamp->set_obj_data_id(BasicStrDup<char>("lamp"));
    lamp->set_data(data);
    scene.game->add_obj(lamp);
    scene.point_at(lamp);

    scene.game->inventory().add_item("glass");
    EXPECT_FALSE(lamp->on_click()); // the second part first: nothing
    // The glass is in the inventory, but the wick is first in the list, so both parts are still to
    // be attached.
    EXPECT_EQ(lamp->parts().size(), 2u);
    scene.game->inventory().add_item("wick");
    lamp->update(0);
    EXPECT_EQ(scene.game->cursor_type(), game::lib::cursor_type_to_str(13));
    // Each click attaches one part and uses up its item. The glass picked up earlier serves the
    // second click.
    EXPECT_TRUE(lamp->on_click());
    EXPECT_EQ(lamp->presentation_curr_name().str(), "lamp_wick");
    EXPECT_EQ(scene.count(GamePacketType::compound_obj_changed), 1);
    EXPECT_TRUE(lamp->on_click());
    EXPECT_EQ(lamp->presentation_curr_name().str(), "lamp_full");
    // Attached parts leave the list, so a finished object has no first part.
    EXPECT_EQ(lamp->first_part(), nullptr);
    EXPECT_TRUE(scene.campaign.items(0).empty());
    // Complete: a plain object now.
    EXPECT_FALSE(lamp->on_click());
    EXPECT_EQ(scene.count(GamePacketType::compound_obj_changed), 2);

    MemoryStreams s;
    // This object was never added to a game: writing and reading need only its own data.
    auto two_left = boost::make_shared<CompoundObj>();
    two_left->set_data(data);
    two_left->write(*s.out);
    CompoundObj back;
    back.read(s.reader());
    ASSERT_EQ(back.parts().size(), 2u);
    EXPECT_EQ(back.parts().front().item_name.str(), "wick");
    EXPECT_EQ(back.parts().back().presentation.str(), "lamp_full");
    // Before any part is attached, the first presentation serves as the override, and it is saved
    // along with the parts.
    EXPECT_EQ(back.presentation_name_override().str(), "lamp_bare");
}

TEST_F(SceneBehaviour, AnAnimatedObjectSpawnsItsSuccessorOnceOneLevelAbove) {
    scene.presentation("egg");
    scene.presentation("shell");
    scene.presentation("chick");
    scene.obj_data<AnimatedObjData>("egg", {Scene::state("egg")});
    scene.obj_data("chick", {Scene::state("chick")});
    scene.obj_data("stone", {Scene::state("egg")});
    AnimatedObjData::Steps steps;
    AnimatedObjData::Step hatch;
    hatch.presentation = BasicStrDup<char>("egg");
    hatch.animation_file_name = "hatch.a3d";
    hatch.animation_time = 1;
    hatch.obj_new_name = BasicStrDup<char>("chick");
    // The successor's place is given relative to the parent's position.
    hatch.obj_new_position_delta = {5, -2};
    // This limitation bars the parent for as long as the successor exists.
    hatch.obj_new_limitation = AnimatedObjData::limitation_disable_parent;
    AnimatedObjData::Step wobble;
    wobble.presentation = BasicStrDup<char>("shell");
    wobble.animation_file_name = "wobble.a3d";
    wobble.animation_time = 1;
    steps.list = {hatch, wobble};
    steps.current = 0;

    // One neighbour below the egg's level 2 and one above it, to show which levels move when the
    // successor is put in.
    auto below = scene.add("stone", 1);
    auto above = scene.add("stone", 3);
    auto egg = boost::make_shared<AnimatedObj>();
    egg->set_obj_data_id(BasicStrDup<char>("egg"));
    egg->set_placement(ObjPlacement(0, 0, {10, 10}, 2, true));
    egg->set_steps(steps);
    scene.game->add_obj(egg);
    scene.point_at(egg);

    EXPECT_TRUE(egg->on_click());
    EXPECT_EQ(scene.count(GamePacketType::animation), 1);
    // While the first step plays, the look is unchanged; the next step's presentation is applied
    // when the animation ends.
    EXPECT_TRUE(egg->presentation_name_override().empty());
    scene.step(0.5f);
    EXPECT_TRUE(scene.created.empty());
    // The two half steps add up to the animation time of 1, and the successor appears at that
    // moment.
    scene.step(0.5f);
    ASSERT_EQ(scene.created.size(), 1u);
    const ObjPlacement& chick = scene.created[0].first_position();
    // The egg is on level 2, so the chick goes to 3. Its position is (10 + 5, 10 - 2) = (15, 8).
    EXPECT_EQ(chick.level, 3);
    EXPECT_EQ(chick.position, (math::Point2<float>(15, 8)));
    EXPECT_EQ(scene.created[0].score_group, -1);
    // The object that held level 3 is pushed to 4 to make room; the egg and the object below it
    // stay where they are.
    EXPECT_EQ(above->placement().level, 4);
    EXPECT_EQ(below->placement().level, 1);
    EXPECT_EQ(egg->placement().level, 2);
    EXPECT_EQ(egg->presentation_name_override().str(), "shell");

    // Barred while the chick is there: no cursor, no animation.
    scene.game->set_cursor_type(0);
    scene.step();
    EXPECT_EQ(scene.game->cursor_type(), "pointer");
    EXPECT_FALSE(egg->on_click());
    EXPECT_EQ(scene.count(GamePacketType::animation), 1);
    // The chick was added last, so it is at the back of the list. Once it is really gone, the egg
    // can be clicked again.
    scene.game->remove_obj(scene.game->objs().back().get());
    scene.game->remove_expired_objs();
    scene.step();
    EXPECT_EQ(scene.game->cursor_type(), game::lib::cursor_type_to_str(12));

    // The next round plays both steps again and creates nothing.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(egg->on_click());
        scene.step(1);
    }
    EXPECT_EQ(scene.count(GamePacketType::animation), 3);
    EXPECT_EQ(scene.created.size(), 1u);
    EXPECT_EQ(egg->presentation_name_override().str(), "shell");
}

TEST_F(SceneBehaviour, ASavedPlayingAnimationWaitsForItsEndTime) {
    scene.presentation("egg");
    scene.obj_data<AnimatedObjData>("egg", {Scene::state("egg")});
    scene.obj_data("chick", {Scene::state("egg")});
    AnimatedObjData::Steps steps;
    steps.list.resize(1);
    steps.list[0].presentation = BasicStrDup<char>("egg");
    steps.list[0].animation_file_name = "hatch.a3d";
    steps.list[0].animation_time = 2;
    steps.list[0].obj_new_name = BasicStrDup<char>("chick");
    auto egg = boost::make_shared<AnimatedObj>();
    egg->set_obj_data_id(BasicStrDup<char>("egg"));
    egg->set_steps(steps);
    scene.game->add_obj(egg);
    // Started at 10 with a duration of 2, the animation ends at 12, and it is saved while still
    // playing.
    scene.game->set_time(10);
    egg->on_click();
    MemoryStreams s;
    egg->write(*s.out);
    // The original must leave the game, or it would finish as well and create a second chick.
    scene.game->remove_obj(egg.get());
    scene.game->remove_expired_objs();

    auto loaded = boost::make_shared<AnimatedObj>();
    loaded->read(s.reader());
    scene.game->add_obj(loaded);
    EXPECT_TRUE(loaded->playing());
    // Takes the time to 11.5, short of the end; the next half step reaches 12 exactly, and that is
    // enough to finish.
    scene.step(1.5f);
    EXPECT_TRUE(loaded->playing());
    EXPECT_TRUE(scene.created.empty());
    scene.step(0.5f);
    EXPECT_FALSE(loaded->playing());
    EXPECT_EQ(scene.created.size(), 1u);
}

TEST_F(SceneBehaviour, ACompletedTaskElementRaisesItsIdOnTheObject) {
    scene.presentation("shelf");
    scene.obj_data("shelf",
                   {Scene::state("shelf", {reaction(obj_event_task_element_complete,
                                                    obj_action_set_state, set_state_action(1),
                                                    boost::make_shared<ObjEventTaskElementComplete>(
                                                        BasicStrDup<char>("vase")))}),
                    Scene::state("shelf")});
    auto shelf = scene.add("shelf");
    // Sends the packet with a reference to the manager, not a copy, so the manager has to live
    // until the call returns.
    auto complete = [&](TaskElementManagerBase& manager) {
        scene.game->action(
            GameAction(GamePacketType::task_element_complete,
                       boost::make_shared<GameActionData_Value<TaskElementManagerBase&>>(manager)));
    };
    auto element = [](const char* id) {
        auto e = boost::make_shared<TaskElementObjByTitle>();
        e->id = BasicStrDup<char>(id);
        return e;
    };
    // Three cases: a manager without an element, one whose id nobody waits for, and the one the
    // shelf reacts to.
    TaskElementManagerBase bare, other, vase;
    other.set_task_element(element("cup"));
    vase.set_task_element(element("vase"));
    complete(bare);
    complete(other);
    // The right packet type with data of the wrong class: it is reported and ignored.
    scene.game->action(GameAction(GamePacketType::task_element_complete,
                                  boost::make_shared<GameActionData_Value<int>>(3)));
    EXPECT_EQ(shelf->state_index(), 0);
    complete(vase);
    EXPECT_EQ(shelf->state_index(), 1);
    // Only the missing element and the wrong data class are errors. The unrelated id "cup" passes
    // without a word.
    EXPECT_EQ(log_text(), "[] error: EXPECT: element_data\n"
                          "[] error: EXPECT: "
                          "game_action.data<GameActionData_Value<TaskElementManagerBase&> >()\n");
}

// A dynamic object of three states without movement.
boost::shared_ptr<DynamicObj> drawer(Scene& scene, bool cyclic) {
    for (const char* id : {"d0", "d1", "d2"})
        scene.presentation(id);
    auto data = scene.obj_data<DynamicObjData>("drawer", {Scene::state("d0")});
    // Whether the states go round is set in the object data, not in the object itself.
    data->states_cyclic = cyclic;
    std::vector<DynObjState> states(3);
    for (int i = 0; i < 3; ++i) {
        // State i lies at x = i and shows "d" followed by i, so position and presentation both
        // tell which state is current.
        states[std::size_t(i)].placement.position = {float(i), 0};
        states[std::size_t(i)].presentation_name =
            BasicStrDup<char>(std::string("d") + char('0' + i));
    }
    auto obj = boost::make_shared<DynamicObj>();
    obj->set_obj_data_id(BasicStrDup<char>("drawer"));
    obj->set_id("drawer_1");
    obj->set_states(states);
    // Returned without being added to the game, so that callers can still set a key, a mini-game
    // or other states first.
    return obj;
}

TEST_F(SceneBehaviour, ANonCyclicDynamicObjectGoesZeroOneTwoAndStaysDisabled) {
    auto obj = drawer(scene, false);
    scene.game->add_obj(obj);
    std::vector<std::uint32_t> seen;
    for (int i = 0; i < 4; ++i) {
        obj->on_click();
        seen.push_back(obj->state());
    }
    // Two clicks reach the last state; the other two change nothing, because there is no way back
    // to state 0.
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{1, 2, 2, 2}));
    EXPECT_FALSE(obj->is_enable());
    // Arriving at the last state disabled the object once; the later clicks did not disable it
    // further.
    EXPECT_EQ(obj->disable_count(), 1);
    EXPECT_EQ(obj->placement().position.x, 2);
    EXPECT_EQ(obj->presentation_curr_name().str(), "d2");
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_change_state), 2);

    Scene editing;
    auto edited = drawer(editing, false);
    // In edit mode clicks do not change the state, so the object never gets to the point of being
    // disabled.
    editing.game->set_edit_mode(1);
    editing.game->add_obj(edited);
    for (int i = 0; i < 3; ++i)
        edited->on_click();
    EXPECT_EQ(edited->state(), 0u);
    EXPECT_TRUE(edited->is_enable());
}

TEST_F(SceneBehaviour, UnlockByKeyThenTheNextStepOpens) {
    auto obj = drawer(scene, true);
    obj->set_key("brass_key");
    scene.game->add_obj(obj);
    boost::function<void()> done;
    scene.answers[GamePacketType::dyn_obj_unlock] = [&](const GameAction& a) {
        a.data<GameActionDynObjUnlock>()->finished = true; // the effect will call back
        done = a.data<GameActionDynObjUnlock>()->on_complete;
    };
    // Without the key in the inventory the click achieves nothing and the lock stays.
    EXPECT_FALSE(obj->on_click());
    EXPECT_TRUE(obj->locked());
    scene.game->inventory().add_item("brass_key");
    EXPECT_TRUE(obj->on_click());
    EXPECT_FALSE(obj->locked());
    // The lock is open and the key used up, but the object stays disabled until the unlock effect
    // calls back.
    EXPECT_FALSE(obj->is_enable());
    EXPECT_TRUE(scene.campaign.items(0).empty());
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_unlock), 1);
    ASSERT_TRUE(done);
    done();
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_enable), 1);
    // The callback enables the object but does not move it: the change of state waits for the next
    // step and needs no further click.
    EXPECT_EQ(obj->state(), 0u);
    scene.step();
    EXPECT_EQ(obj->state(), 1u);
}

TEST_F(SceneBehaviour, UnlockByMiniGameLoadsOncePerWait) {
    auto obj = drawer(scene, true);
    obj->set_mini_game("lock", "drawer_lock", "");
    scene.game->add_obj(obj);
    boost::function<void(bool)> finished;
    scene.answers[GamePacketType::run_mini_game] = [&](const GameAction& a) {
        finished = a.data<GameActionRunMiniGame>()->on_complete;
    };
    // Loading starts in the first step and is not repeated in the second while the object is still
    // waiting for its game.
    scene.step();
    scene.step();
    EXPECT_EQ(scene.count(GamePacketType::load_mini_game), 1);
    EXPECT_TRUE(obj->on_click());
    ASSERT_TRUE(finished);
    finished(false);
    EXPECT_TRUE(obj->locked());
    scene.step();
    // The lost game ended that wait, so the next step loads the game again.
    EXPECT_EQ(scene.count(GamePacketType::load_mini_game), 2);
    // This click runs the game anew and replaces the stored callback, so the call below belongs to
    // the second run.
    obj->on_click();
    finished(true);
    EXPECT_FALSE(obj->locked());
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_unlock), 1);
}

TEST_F(SceneBehaviour, AnUnlockPendingInASaveIsAnnouncedOnlyOnceBound) {
    auto obj = drawer(scene, true);
    obj->set_key("k");
    scene.game->add_obj(obj);
    scene.game->inventory().add_item("k");
    obj->on_click(); // nobody answers: the unlock stays pending in the save
    MemoryStreams s;
    obj->write(*s.out);
    // The number of packets before loading, compared below to show that reading sends none.
    const int before = int(scene.packets.size());

    auto loaded = boost::make_shared<DynamicObj>();
    loaded->read(s.reader());
    EXPECT_EQ(int(scene.packets.size()), before); // no game to send to
    // The save was made in the middle of unlocking, yet the object comes back enabled, with its
    // change of state still due.
    EXPECT_TRUE(loaded->is_enable());
    EXPECT_TRUE(loaded->change_state_pending());
    scene.game->add_obj(loaded);
    // The announcement was held back until the object joined a game. It is also the only one: the
    // original never sent any.
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_enable), 1);
    scene.step();
    EXPECT_EQ(loaded->state(), 1u);
    // Looks for this one error only, the one that would come from sending a packet without a game.
    EXPECT_EQ(log_text().find("EXPECT: m_action_handler"), std::string::npos);
}

} // namespace
} // namespace tarvo::test

namespace tarvo::test {
namespace {

TEST_F(SceneBehaviour, TheDisableCounterAnnouncesOnlyBecomingEnabled) {
    auto obj = drawer(scene, true);
    scene.game->add_obj(obj);
    // Calls to enable() are counted, not just switched: the counter goes 1, 2, 1 here, so the
    // object is still disabled after one call with true.
    obj->enable(false);
    obj->enable(false);
    obj->enable(true);
    EXPECT_FALSE(obj->is_enable());
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_enable), 0);
    // The counter reaches 0, and only now is the packet sent.
    obj->enable(true);
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_enable), 1);
    obj->enable(true);
    // One enabling call too many is reported, but the counter keeps the -1 and does not stop at 0.
    EXPECT_EQ(obj->disable_count(), -1);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_disable >= 0\n");
    obj->enable(false);
    EXPECT_EQ(scene.count(GamePacketType::dyn_obj_enable), 2);
}

TEST_F(SceneBehaviour, ASeparateWindowStateLetsOnlyTheObjectAndItsChildrenBeClicked) {
    auto obj = drawer(scene, true);
    std::vector<DynObjState> states = obj->states();
    states[1].separate_window = true;
    g::PositionPoint from, to;
    to.time = 1;
    from.position = {0, 0};
    to.position = {10, 0};
    // The track belongs to state 0, the state being left, and takes the object from x = 0 to x =
    // 10 in 1 unit of time.
    states[0].movement.positions = {from, to};
    obj->set_states(states);
    scene.game->add_obj(obj);
    scene.obj_data("key", {Scene::state("d0")});
    auto child = scene.add("key");
    // The child gets one placement for each of the parent's three states and takes the one at the
    // parent's state index.
    child->set_parent(obj,
                      {ObjPlacement(0, 0, {0, 0}, 1, true), ObjPlacement(0, 0, {50, 0}, 1, true),
                       ObjPlacement(0, 0, {90, 0}, 1, true)});
    // Built from the same object data as the child but without a parent, so only that relation can
    // make the difference below.
    auto other = scene.add("key");
    scene.point_at(obj);

    obj->update(0);
    EXPECT_EQ(scene.game->cursor_type(), game::lib::cursor_type_to_str(10));
    // Along the track the object stays disabled and moves.
    EXPECT_TRUE(obj->on_click());
    EXPECT_EQ(obj->change_phase(), 2);
    scene.step(0.5f);
    EXPECT_FALSE(obj->is_enable());
    // Half of the track's time has passed, so the object is halfway between 0 and 10.
    EXPECT_NEAR(obj->placement().position.x, 5, 1e-3);
    // The total of 1.1 passes the end of the track; one more short step follows before the new
    // state is checked.
    scene.step(0.6f);
    scene.step(0.1f);
    EXPECT_EQ(obj->state(), 1u);
    EXPECT_TRUE(obj->is_enable());
    EXPECT_EQ(scene.game->dyn_obj_in_separate_window(), obj);
    EXPECT_TRUE(scene.game->is_obj_clickable_now(*obj));
    EXPECT_TRUE(scene.game->is_obj_clickable_now(*child));
    EXPECT_FALSE(scene.game->is_obj_clickable_now(*other));
    // The parent is in state 1, so the child has its second placement, at x = 50.
    EXPECT_EQ(child->placement().position.x, 50);
    EXPECT_EQ(scene.game->objs_of_dyn_obj("drawer_1").size(), 1u);
    // Left only through the separate window's own handling.
    EXPECT_FALSE(obj->on_click());
    // Called directly, the change goes through where a click was refused, and leaving the state
    // clears the game's record of the separate window.
    obj->change_state();
    EXPECT_EQ(scene.game->dyn_obj_in_separate_window(), nullptr);
}

TEST_F(SceneBehaviour, AVersionZeroDynamicBodyKeepsItsEnabledByte) {
    auto obj = drawer(scene, true);
    MemoryStreams s;
    // The qualified call writes only the base class's part, so that a hand-made version 0 part can
    // follow it.
    obj->MaterialObj::write(*s.out); // the base body, then version 0 by hand
    Bytes v0;
    v0.u8(0).text("drawer_1").i32(0);
    v0.u8(0).i32(0).i32(0).u8(0).u8(1); // ignored, phase, state, enabled = 0, locked
    v0.text("key").text("").text("");
    std::string bytes = s.bytes() + v0.data;
    MemoryStreams movement;
    // An interpolator manager without content supplies a valid movement section, so its format
    // need not be spelled out here.
    g::InterpolatorsManager().write(*movement.out);
    bytes += movement.bytes() + std::string(2, '\0');
    DynamicObj back;
    ByteStream in(bytes);
    back.read(*in);
    // A read past the end would set the fail state, so this shows that the bytes were enough for
    // the reader.
    ASSERT_FALSE(in->fail());
    // The old format had a single enabled byte. A value of 0 there turns into a disable count of
    // 1.
    EXPECT_EQ(back.disable_count(), 1);
    EXPECT_TRUE(back.locked());
    EXPECT_EQ(back.id(), "drawer_1");
}

} // namespace
} // namespace tarvo::test

namespace tarvo::test {
namespace {

TEST_F(SceneBehaviour, TheTaskListHearsOfStateChangesAndTheSeparateWindowChecksThePlayMode) {
    auto obj = drawer(scene, true);
    scene.game->add_obj(obj);
    auto list = boost::make_shared<TaskListTitles>();
    // The list now waits for an action on the object with the id "drawer_1", the id that drawer()
    // gives.
    list->set_necessary_action("open_drawer", "drawer_1");
    scene.game->set_task_list(list, false);
    obj->on_click();
    // The change of state reached the list and met the awaited action, so the list is back to an
    // empty one.
    EXPECT_EQ(list->necessary_action(), TaskList::NecessaryAction());

    Scene differences;
    auto window = drawer(differences, true);
    std::vector<DynObjState> states = window->states();
    states[1].separate_window = true;
    window->set_states(states);
    differences.game->add_obj(window);
    differences.game->set_task_list(boost::make_shared<TasksListDifferences>(), false);
    // Setting up the list and the window reports nothing; the error below comes from opening the
    // window.
    EXPECT_EQ(log_text(), "");
    window->on_click();
    // The play mode is only reported, not enforced: the separate window opens in spite of the
    // error.
    EXPECT_EQ(differences.game->dyn_obj_in_separate_window(), window);
    EXPECT_EQ(log_text(), "[] error: EXPECT: play_mode() != search_differences\n");
}

} // namespace
} // namespace tarvo::test
