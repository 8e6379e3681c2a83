// Task element managers over a game with the packet bus: the completion steps (veto, message,
// dialog, finished list, packet 39), the take, place, compound, state and group kinds, the
// dummy of an unserved kind, and their stream forms.
#include "logic/tasks/TaskElementManagers.h"

#include "base/io/Factory.h"
#include "base/io/SharedRefs.h"
#include "logic/game/GameMessage.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using Id = BasicStrDup<char>;

// Written, then read into a fresh object of the class.
template <class T> boost::shared_ptr<T> round_trip_object(const T& obj) {
    // The writing and the reading side share one buffer, so the object reads back the bytes just
    // written. A failed read is only recorded by the EXPECT: the object is returned all the same,
    // and the caller's own checks run on whatever was read.
    MemoryStreams io;
    obj.write(*io.out);
    auto back = boost::make_shared<T>();
    back->read(io.reader());
    EXPECT_FALSE(io.in->fail());
    return back;
}

// Fixture with a game scene and a captured log. Tests put objects and managers into the scene,
// drive them by packets and steps, then look at the progress, the packets counted by the scene and
// the log text.
class TaskManagers : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // Logging starts before the scene is filled, so an error logged while filling it also
        // breaks the tests that expect an empty log.
        start_logging("[!] =* [*] e=*");
        // The elements made by by_title() look for this title key, not for the id of the object
        // data.
        scene.presentation("cup_p")->title_key = Id("cup");
        scene.obj_data("cup", {Scene::state("cup_p")});
        auto red = scene.presentation("ball_p");
        red->title_key = Id("ball");
        // The key lets an element that asks for keys match the ball as well; KeysCountThree relies
        // on it.
        red->keys.insert("red");
        scene.obj_data("ball", {Scene::state("ball_p")});
        scene.presentation("door_closed");
        scene.presentation("door_open");
        // The order gives the state indices: closed is 0 and open is 1, the source and target used
        // in StateChangedByReaction.
        scene.obj_data("door", {Scene::state("door_closed"), Scene::state("door_open")});
    }
    // Makes the manager by the creation rule and puts it into the running game. T must fit the
    // kind of the element: otherwise the cast yields null, and null is what add_obj() gets.
    template <class T = TaskElementManagerBase>
    boost::shared_ptr<T> manage(const TaskElementPtr& element) {
        auto manager = boost::dynamic_pointer_cast<T>(create_task_element_manager(element));
        scene.game->add_obj(manager);
        return manager;
    }
    // Leaves the count at its default of one, so a single take of a matching object brings the
    // element to progress 1.
    static TaskElementPtr by_title(const char* id, const char* title) {
        auto e = boost::make_shared<TaskElementObjByTitle>();
        e->id = Id(id);
        e->title_key = title;
        return e;
    }
    // The game's take: who wants the object, then the take itself.
    const TaskElementManagerBase* take(MaterialObj& obj) {
        // The query travels with a null claimer, and a manager that wants the object writes itself
        // there. With no answer the claimer stays null and the take is sent all the same. Whether
        // the object may be taken is not asked here, which lets DelayedGroupChild take its base
        // object.
        auto query = boost::make_shared<
            GameActionData_Value<std::pair<const MaterialObj*, const TaskElementManagerBase*>>>(
            std::pair<const MaterialObj*, const TaskElementManagerBase*>(&obj, nullptr));
        scene.game->action(GameAction(GamePacketType::query_task_wants_obj, query));
        auto* claimer = const_cast<TaskElementManagerBase*>(query->value.second);
        scene.game->action(GameAction(GamePacketType::take_obj,
                                      boost::make_shared<GameActionTakeObj>(&obj, claimer, false)));
        return claimer;
    }
    // Reads the share done from the stats, 0 to 1. It says nothing about completion, which has its
    // own flag and can come later.
    float progress(const TaskElementManagerBase& m) const {
        return m.task_element_stats()->m_progress;
    }

    // Built anew for each test along with the fixture, so packet counts and objects never carry
    // over between tests.
    Scene scene;
};

TEST_F(TaskManagers, CreationRuleByKind) {
    struct Case {
        TaskElementPtr element;
        const char* manager; // null: none
    };
    // These three use a class that is served by default; only the type number differs, so it is
    // the number and not the class that decides.
    auto wrong = boost::make_shared<TaskElementObjByTitle>();
    wrong->type = 7;
    auto invalid = boost::make_shared<TaskElementObjByTitle>();
    invalid->type = -1;
    auto other = boost::make_shared<TaskElementObjByTitle>();
    other->type = 42;
    const Case cases[] = {
        {TaskElementPtr(), nullptr},
        {boost::make_shared<TaskElementObjByTitle>(), "TaskElementTakeObjsManager"},
        {boost::make_shared<TaskElementObjByImage>(), "TaskElementTakeObjsManager"},
        {boost::make_shared<TaskElementObjsByKeys>(), "TaskElementTakeObjsManager"},
        {boost::make_shared<TaskElementCompoundComplete>(), "TaskElementCompoundCompleteManager"},
        {boost::make_shared<TaskElementGroupElements>(), "TaskElementGroupElementsManager"},
        {boost::make_shared<TaskElementChangeObjState>(), "TaskElementChangeObjStateManager"},
        {wrong, nullptr},
        {invalid, nullptr},
        {other, nullptr},
    };
    for (const Case& c : cases) {
        const TaskElementManagerPtr m = create_task_element_manager(c.element);
        if (!c.manager) {
            EXPECT_FALSE(m);
            continue;
        }
        ASSERT_TRUE(m);
        EXPECT_EQ(std::string(class_name_of(*m)),
                  std::string("class tarvo::game::logic::") + c.manager);
        // Compares pointers: the manager holds the very element it was given, not a copy. Other
        // tests depend on this when they watch the element's count or items shrink.
        EXPECT_EQ(m->task_element_data_base(), c.element);
        ASSERT_TRUE(m->task_element_stats());
        EXPECT_EQ(progress(*m), 0.0f);
    }
    // Four of the cases give no manager but only two log this text, so a null result does not
    // imply a log entry.
    EXPECT_EQ(log_count("EXPECT: Wrong task_element.type"), 2u);
}

// Both managers want the same cup, so the order in which they were added decides who claims and
// who counts.
TEST_F(TaskManagers, TwoManagersClaimingOneObject) {
    auto cup = scene.add("cup");
    auto first = manage<TaskElementTakeObjsManager>(by_title("a", "cup"));
    auto second = manage<TaskElementTakeObjsManager>(by_title("b", "cup"));
    EXPECT_EQ(scene.game->task_elements_progress().size(), 2u);

    // The first to answer claims the object and the first to hear the take counts it.
    EXPECT_EQ(take(*cup), first.get());
    EXPECT_EQ(progress(*first), 1.0f);
    EXPECT_EQ(progress(*second), 0.0f);
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 1);
    EXPECT_EQ(log_text(), "");

    // A take claimed by the other manager is still counted by the first one to hear it.
    auto third = manage<TaskElementTakeObjsManager>(by_title("c", "cup"));
    // Lets the completed first manager leave the game, which makes the second one the first to
    // hear the next take.
    scene.step();
    // Built by hand instead of through take(), because the query would have named the second
    // manager as claimer and not the third.
    auto taken = boost::make_shared<GameActionTakeObj>(cup.get(), third.get(), false);
    scene.game->action(GameAction(GamePacketType::take_obj, taken));
    // The flag travels in the shared packet data: once a manager has counted the take, those that
    // hear it later leave it alone, so the third stays at 0.
    EXPECT_TRUE(taken->counted);
    EXPECT_EQ(progress(*second), 1.0f);
    EXPECT_EQ(progress(*third), 0.0f);
    EXPECT_EQ(log_count("EXPECT: data->task_element_want_take_obj == this"), 1u);
}

// The same ball is taken again and again; each take packet counts as one, since the manager goes
// by the keys of the object and not by its identity.
TEST_F(TaskManagers, KeysCountThree) {
    auto ball = scene.add("ball");
    auto keys = boost::make_shared<TaskElementObjsByKeys>();
    keys->keys.insert("red");
    keys->num = 3;
    auto m = manage<TaskElementTakeObjsManager>(keys);
    EXPECT_EQ(m->num_initial(), 3u);
    take(*ball);
    // Progress is the part of the initial count already taken: of 3 there are 2 left, which gives
    // 1/3, and after the next take 2/3.
    EXPECT_FLOAT_EQ(progress(*m), 1.0f / 3);
    take(*ball);
    EXPECT_FLOAT_EQ(progress(*m), 2.0f / 3);
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 0);
    take(*ball);
    EXPECT_EQ(progress(*m), 1.0f);
    // The manager counts down in the element itself, while num_initial() keeps the starting number
    // needed for the share.
    EXPECT_EQ(keys->num, 0);
    EXPECT_TRUE(m->task_element_stats()->completed());
    // Heard while the manager is still in the game: nothing more happens.
    take(*ball);
    // The fourth take neither sends a second completion nor moves the remaining count below zero.
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 1);
    EXPECT_EQ(m->num_remaining(), 0u);
    scene.step();
    EXPECT_TRUE(scene.game->objs().size() == 1u); // the manager has left
    EXPECT_EQ(log_text(), "");
}

// A count of -2 is read as 0 in both numbers; converted straight to unsigned it would ask for
// billions of objects.
TEST_F(TaskManagers, NegativeCountNeedsNothing) {
    auto keys = boost::make_shared<TaskElementObjsByKeys>();
    keys->num = -2;
    auto m =
        boost::dynamic_pointer_cast<TaskElementTakeObjsManager>(create_task_element_manager(keys));
    EXPECT_EQ(m->num_initial(), 0u);
    EXPECT_EQ(m->num_remaining(), 0u);
}

TEST_F(TaskManagers, PlaceItemsABC) {
    const char* names[] = {"a", "b", "c", "pa", "pb", "pc"};
    std::map<std::string, boost::shared_ptr<StaticObj>> objs;
    for (const char* name : names) {
        scene.presentation(name);
        scene.obj_data(name, {Scene::state(name)});
        objs[name] = scene.add(name);
    }
    auto place = boost::make_shared<TaskElementPlaceObjects>();
    // Each item pairs the object that appears with the one that is dragged, in that order: ("pa",
    // "a"), ("pb", "b"), ("pc", "c").
    for (const char* n : {"a", "b", "c"})
        place->items.emplace_back(Id((std::string("p") + n).c_str()), Id(n));
    auto m = manage(place);
    // Sends what a finished drag would send. The arguments run the other way round from the items:
    // the dragged object first, then the one that appears.
    auto placed = [&](const char* moving, const char* appear) {
        scene.game->action(
            GameAction(GamePacketType::obj_placed,
                       boost::make_shared<GameActionData_ObjPlaced>(objs[moving], objs[appear])));
    };
    // Item 1 of [a, b, c] is taken out by moving the last one over it, which leaves [a, c]. An
    // index into the items is therefore not stable across a placement.
    placed("b", "pb");
    ASSERT_EQ(place->items.size(), 2u);
    EXPECT_EQ(place->items[0].second, Id("a"));
    EXPECT_EQ(place->items[1].second, Id("c")); // the last moved into the gap
    EXPECT_FLOAT_EQ(progress(*m), 1.0f / 3);
    placed("b", "pb"); // no item left for it
    EXPECT_FLOAT_EQ(progress(*m), 1.0f / 3);
    // The item is found by the dragged object alone. The place is only compared afterwards, so "a"
    // on "pc" brings the progress to 2/3 and leaves "c" as the last item.
    placed("a", "pc"); // the wrong place is logged, the item taken all the same
    EXPECT_EQ(log_count("EXPECT: task_element_.items[item_index].obj_appear_data_id"), 1u);
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 0);
    placed("c", "pc");
    EXPECT_TRUE(place->items.empty());
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 1);
}

TEST_F(TaskManagers, CompletionWaitsForVetoAndMessage) {
    auto cup = scene.add("cup");
    auto element = by_title("a", "cup");
    element->completion_message = boost::make_shared<GameMessage>();
    element->dialog_after_disappear = "after";
    auto m = manage<TaskElementTakeObjsManager>(element);
    bool veto = true;
    // The answer starts as consent, and a listener only ever writes false to refuse. Doing nothing
    // lets the completion go on.
    scene.answers[GamePacketType::query_task_element_complete] = [&](const GameAction& a) {
        auto* d = a.data<GameActionData_Value<std::pair<const TaskElementManagerBase*, bool>>>();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->value.first, m.get());
        if (veto)
            d->value.second = false;
    };
    // The take brings the progress to 1 and asks at once; each of the two steps asks again, which
    // makes the three queries counted below.
    take(*cup);
    scene.step();
    scene.step();
    EXPECT_EQ(progress(*m), 1.0f);
    EXPECT_FALSE(m->task_element_stats()->completed());
    EXPECT_EQ(scene.count(GamePacketType::query_task_element_complete), 3);
    EXPECT_EQ(scene.count(GamePacketType::game_message), 0);

    veto = false;
    scene.packets.clear();
    scene.step(); // the message only
    // Showing the message ends this attempt, so the completion itself has to wait for a later
    // step.
    EXPECT_EQ(scene.packets, (std::vector<int>{38, 81}));
    EXPECT_TRUE(m->task_element_stats()->m_completion_message_shown);
    EXPECT_FALSE(m->task_element_stats()->completed());

    // A saved manager keeps the message shown.
    const TaskElementManagerPtr loaded = round_trip_object(*m);
    EXPECT_TRUE(loaded->task_element_stats()->m_completion_message_shown);

    scene.packets.clear();
    scene.step();
    // The attempt starts over with the query, but the flag set in the previous step skips the
    // message, so it now runs through to the completion packet.
    EXPECT_EQ(scene.packets, (std::vector<int>{38, 79, 39}));
    EXPECT_TRUE(m->task_element_stats()->completed());
    EXPECT_TRUE(m->finished());
    // The list still holds the element after its manager has finished, so progress can be looked
    // up without the manager.
    ASSERT_EQ(scene.game->task_elements_progress().size(), 1u);
    EXPECT_EQ(scene.game->task_elements_progress()[0].first, element);
    // A further attempt on a completed manager must do nothing; otherwise packet 39 would be sent
    // twice.
    m->try_complete();
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 1);
    EXPECT_EQ(scene.game->objs().size(), 1u);
}

// The progress is set by hand, without any take, which shows that the step goes by the stats alone
// and allows no rounding: 0.9999 is not enough, exactly 1 is.
TEST_F(TaskManagers, ProgressBelowOneNeverCompletes) {
    auto m = manage(by_title("a", "cup"));
    m->task_element_stats()->m_progress = 0.9999f;
    scene.step();
    EXPECT_FALSE(m->task_element_stats()->completed());
    m->task_element_stats()->m_progress = 1.0f;
    scene.step();
    EXPECT_TRUE(m->task_element_stats()->completed());
}

TEST_F(TaskManagers, TakeAttemptObjectHandedOverOnCompletion) {
    // The ball is an item, so the game takes it though no task wants it; the stone is neither.
    scene.obj_data("ball", {Scene::state("ball_p")})->item = true;
    scene.presentation("stone_p");
    scene.obj_data("stone", {Scene::state("stone_p")});
    auto cup = scene.add("cup");
    auto second_cup = scene.add("cup");
    scene.add("ball");
    scene.add("stone");
    // The element wants a cup, and its availability condition names another object, which the
    // manager takes when the element completes.
    auto attempt_on = [](const char* id, const char* obj) {
        auto element = by_title(id, "cup");
        auto attempt = boost::make_shared<ConditionByTakeObjAttempt>();
        attempt->obj_data_id = Id(obj);
        element->availability_conditions.push_back(attempt);
        return element;
    };
    std::vector<std::string> taken;
    // Takes of the cups are the test's own and are left out, so the list holds only the takes that
    // the managers start on completion.
    scene.answers[GamePacketType::take_obj] = [&](const GameAction& a) {
        if (a.data<GameActionTakeObj>()->obj->obj_data_id() != Id("cup"))
            taken.push_back(a.data<GameActionTakeObj>()->obj->obj_data_id().str());
    };
    // The order matters: "a" is added first, so it claims the first cup and "b" is left for the
    // second.
    manage(attempt_on("a", "ball"));
    manage(attempt_on("b", "stone"));
    take(*cup);
    EXPECT_EQ(taken, std::vector<std::string>{"ball"});
    EXPECT_EQ(log_count("EXPECT: obj_taken"), 0u);
    ASSERT_EQ(scene.campaign.items(0).size(), 1u);
    EXPECT_EQ(scene.campaign.items(0)[0].name, "ball");
    // No step runs in between, so "a" is still in the game, but being complete it does not claim
    // this cup. "b" completes and tries for the stone, which nothing accepts: no take packet goes
    // out and the failure is logged.
    take(*second_cup);
    EXPECT_EQ(taken, std::vector<std::string>{"ball"});
    EXPECT_EQ(log_count("EXPECT: obj_taken"), 1u);
}

TEST_F(TaskManagers, StateChangedByReaction) {
    auto door = scene.add("door");
    auto element = boost::make_shared<TaskElementChangeObjState>();
    element->obj_data_id = Id("door");
    element->state_src = 0;
    element->state_dst = 1;
    element->mini_game_type = "lock";
    element->mini_game_id = Id("l1");
    element->cursor_id = "hand";
    element->mini_game_start_sound_file_path = "../../boom";
    auto m = manage<TaskElementChangeObjStateManager>(element);
    EXPECT_EQ(log_text(), "");

    // The cursor asks for the element's cursor over the object.
    scene.point_at(door);
    // The cursor is worked out during the update, so pointing at the door has no effect until a
    // step has run.
    scene.step();
    EXPECT_EQ(scene.game->cursor_type(), "hand");

    // A click on the object runs its mini-game; a failed one changes nothing.
    boost::function<void(bool)> done;
    // The callback is kept instead of being called, so the test decides when the mini-game ends
    // and with what result.
    scene.answers[GamePacketType::run_mini_game] = [&](const GameAction& a) {
        auto* run = a.data<GameActionRunMiniGame>();
        EXPECT_EQ(run->mini_game_type, "lock");
        EXPECT_EQ(run->mini_game_id, "l1");
        done = run->on_complete;
    };
    auto click = boost::make_shared<GameActionData_ObjClick>(door.get());
    scene.game->action(GameAction(GamePacketType::obj_click, click));
    EXPECT_TRUE(click->handled);
    // The start sound names a file above the data folder: refused, not played.
    EXPECT_EQ(log_count("EXPECT: content path outside the data folder refused: ../../boom"), 1u);
    // An empty function would throw when called, so the test stops here if the click did not start
    // the mini-game.
    ASSERT_TRUE(done);
    done(false);
    EXPECT_EQ(door->state_index(), 0);

    // Any other way into the target state completes the element at the next update.
    door->set_state(1, false);
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 0);
    scene.step();
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 1);
}

TEST_F(TaskManagers, DelayedGroupChild) {
    auto group = boost::make_shared<TaskElementGroupElements>();
    group->base_obj_data_id = Id("cup");
    group->hide_base_obj_and_appear_with_task_element = true;
    auto cup = scene.add("cup");
    auto ball = scene.add("ball");
    auto first = by_title("first", "ball");
    auto second = by_title("second", "cup");
    // A progress of 0 is met as soon as the first child exists, so only the delay of 2 seconds
    // holds the second child back.
    auto after_first = boost::make_shared<ConditionByTaskElementProgress>();
    after_first->task_element_id = Id("first");
    after_first->progress = 0;
    after_first->delay_time = 2;
    second->availability_conditions.push_back(after_first);
    // The order fixes the indices used below in the records of the managers and in the
    // announcements.
    group->elements = {first, second};
    // The group announces its children on the bus itself, not through the game.
    std::vector<std::pair<int, unsigned>> announced;
    for (int type :
         {GamePacketType::group_element_changed, GamePacketType::group_element_refreshed})
        scene.sender.connect(type, [&announced](const GameAction& a) {
            auto* d = a.data<
                GameActionData_Value<std::pair<TaskElementGroupElementsManager*, unsigned>>>();
            // 99 is no index of this group, so a packet with missing or different data shows up in
            // the comparison instead of crashing the test.
            announced.emplace_back(a.type, d ? d->value.second : 99u);
        });
    auto m = manage<TaskElementGroupElementsManager>(group);
    EXPECT_TRUE(cup->placement().visible);
    ASSERT_EQ(m->elements_managers().size(), 2u);
    // As this test runs, a child's state is 0 while it waits for its conditions, 1 while its
    // manager is at work and 2 once it is complete.
    EXPECT_EQ(m->elements_managers()[0].state, 1);
    EXPECT_EQ(m->elements_managers()[1].state, 0);

    // The base object cannot be taken while the group runs.
    auto takeable = boost::make_shared<GameActionData_Value<std::pair<const MaterialObj*, bool>>>(
        std::pair<const MaterialObj*, bool>(cup.get(), true));
    // The answer goes in as true, and the group turns it to false for its base object.
    scene.game->action(GameAction(GamePacketType::query_obj_takeable, takeable));
    EXPECT_FALSE(takeable->value.second);

    scene.step(1.5f);
    EXPECT_EQ(m->elements_managers()[1].state, 0);
    EXPECT_TRUE(announced.empty());
    // 2.5 seconds have now passed in all, beyond the delay of 2; after 1.5 the child was still
    // waiting.
    scene.step(1.0f);
    EXPECT_EQ(m->elements_managers()[1].state, 1);

    take(*ball);
    EXPECT_EQ(m->elements_managers()[0].state, 2);
    // One of the two children is done, and each counts for the same share.
    EXPECT_FLOAT_EQ(progress(*m), 0.5f);
    take(*cup);
    // The second child's late start comes first, then the two completions by index. The first
    // child began together with the group and has no entry for its start, although the listeners
    // were already connected.
    EXPECT_EQ(announced, (std::vector<std::pair<int, unsigned>>{{37, 1}, {36, 0}, {36, 1}}));
    // Three completions: both children, then the group right when it heard the second.
    EXPECT_EQ(scene.count(GamePacketType::task_element_complete), 3);
    EXPECT_TRUE(m->task_element_stats()->completed());
    EXPECT_EQ(log_text(), "");

    // A loaded group keeps its records and does not show its base object again.
    const auto loaded = round_trip_object(*m);
    ASSERT_EQ(loaded->elements_managers().size(), 2u);
    EXPECT_EQ(loaded->elements_managers()[1].state, 2);
}

TEST_F(TaskManagers, DummyOnlyForItsOwnIndex) {
    auto list = boost::make_shared<TaskListTitles>();
    auto served = by_title("a", "cup");
    auto unserved = by_title("b", "cup");
    // No manager serves this type, so the list has to use a dummy for the element.
    unserved->type = 9;
    list->set_elements({served, unserved});
    // With room for two, both elements are shown at the same time and the dummy stands beside a
    // real manager.
    list->set_output_group_0_capacity(2);
    scene.game->set_task_list(list, false);
    list->fill_output_group_0();
    const TaskElementManagerPtr dummy = list->element_manager(1);
    ASSERT_TRUE(dummy);
    EXPECT_EQ(std::string(class_name_of(*dummy)),
              "class tarvo::game::logic::TaskElementManagerDummy");
    // Every manager in the game can hear this packet; the dummy must compare the index with its
    // own, or it would complete along with its neighbour.
    list->erase_from_task(0);
    EXPECT_FALSE(dummy->task_element_stats()->completed());
    std::vector<int> erased;
    // Connected only after the first erasure, so index 0 is not in the list.
    scene.sender.connect(GamePacketType::erase_from_task, [&erased](const GameAction& a) {
        erased.push_back(a.data<GameActionData_EraseFromTask>()->element_index);
    });
    // The element keeps index 1 although element 0 is gone: erasing does not renumber the rest.
    list->erase_from_task(1);
    EXPECT_TRUE(dummy->task_element_stats()->completed());
    EXPECT_EQ(erased, std::vector<int>{1});
    EXPECT_EQ(list->num_not_expired_elements(), 0u);
}

TEST_F(TaskManagers, StreamForms) {
    auto m = boost::dynamic_pointer_cast<TaskElementTakeObjsManager>(
        create_task_element_manager(by_title("a", "cup")));
    m->complete_task(); // no game: progress 1, nothing else
    auto loaded = round_trip_object(*m);
    EXPECT_EQ(loaded->num_initial(), 1u);
    // Completing directly sets the progress but leaves the count, so 1 remaining beside a progress
    // of 1 is a valid state, and the stream keeps both as they are.
    EXPECT_EQ(loaded->num_remaining(), 1u);
    EXPECT_EQ(loaded->task_element_stats()->m_progress, 1.0f);
    ASSERT_TRUE(loaded->task_element_data_base());
    EXPECT_EQ(loaded->task_element_data_base()->id, Id("a"));

    // Version 0 of the manager part has no flags: both come back unset.
    MemoryStreams io;
    // The pieces must come in exactly the order in which read() takes them: the Obj part, the
    // manager part with its element and stats, then the part of the class itself with the initial
    // and the remaining count.
    io::write_pod1(*io.out, std::uint8_t(0)); // Obj part
    io::write_pod1(*io.out, std::uint8_t(0));
    // A null element and null stats are valid in the stream and do not make the read fail.
    io::write_shared(*io.out, TaskElementPtr());
    io::write_shared(*io.out, TaskElementStatsPtr());
    io::write_pod1(*io.out, std::uint8_t(0));
    // The two counts differ so that reading them in the wrong order would show.
    io::write_pod4(*io.out, std::uint32_t(2));
    io::write_pod4(*io.out, std::uint32_t(1));
    TaskElementTakeObjsManager old;
    old.read(io.reader());
    EXPECT_FALSE(io.in->fail());
    EXPECT_FALSE(old.finished());
    EXPECT_EQ(old.num_initial(), 2u);
    EXPECT_EQ(old.num_remaining(), 1u);
}

} // namespace
} // namespace tarvo::test
