// What completes a task element with the objects present: the ways by element kind and by
// list kind, with and without other states counting, the hints chosen from them, the takeable
// question, and the debug check of a level reporting through the message box.
#include "logic/tasks/TaskElementActions.h"

#include "base/config/ConfigValues.h"
#include "base/util/Text.h"
#include "logic/modes/PlayParams.h"
#include "logic/scene/Shape.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagers.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListGroups.h"
#include "logic/tasks/TasksListPairs.h"
#include "platform/os/Random.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// A picture of a fixed box, always shown.
class BoxShape final : public Shape {
public:
    explicit BoxShape(const math::Rect& b) : m_box(b) {}
    bool is_valid() const override { return valid; }
    math::Rect box() const override { return m_box; }
    math::Rect visible_box() const override { return m_box; }
    // Any point counts as inside the picture, so the outcome of a hit check rests on the box
    // alone.
    bool contains(const math::Point2<float>&) const override { return true; }
    math::Point2<float> point(unsigned) const override { return {}; }
    void reset() override {}
    // Public so that a test can make the picture invalid after the level has been built, as the
    // debug check test does.
    bool valid = true;

private:
    math::Rect m_box;
};

class TaskElementActionsTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=* w=*");
    }
    // The configuration is shared by the whole process, so a switch left on would carry over into
    // later tests. Switching it off here also covers tests that stop early at a failed ASSERT.
    void TearDown() override {
        switch_check(false);
        LogFixture::TearDown();
    }
    // An object whose states show presentations with those title keys and keys.
    boost::shared_ptr<StaticObj>
    obj(const char* name, std::vector<std::pair<const char*, std::vector<const char*>>> states) {
        // Presentation ids are the object's name plus the state's number. The lamp with titles
        // lamp_off and lamp gets lamp_0 and lamp_1; the first state listed is the current one
        // after the object is added.
        std::vector<ObjData::State> s;
        int n = 0;
        for (const auto& state : states) {
            const std::string id = std::string(name) + "_" + std::to_string(n++);
            auto p = scene.presentation(id.c_str());
            p->title_key = BasicStrDup<char>(state.first);
            for (const char* key : state.second)
                p->keys.insert(key);
            s.push_back(Scene::state(id.c_str()));
        }
        // The data has to be registered before the object is added, because add receives nothing
        // but the name.
        scene.obj_data(name, s);
        return scene.add(name);
    }
    // A level of one object drawn in the box and wanted by a groups list.
    boost::shared_ptr<BoxShape> level_of_one(const char* name, const math::Rect& box) {
        // The function hands the same shape to any object that asks, and it is installed before
        // the object is created. The lambda shares ownership, so callers may drop the returned
        // pointer or keep it to change valid later.
        boost::shared_ptr<BoxShape> shape(new BoxShape(box));
        scene.game->set_obj_shape_function([shape](MaterialObj&) { return shape; });
        auto a = obj(name, {{"t", {"red"}}});
        EXPECT_EQ(a->shape(), shape);
        scene.point_at(a);
        auto list = boost::make_shared<TasksListGroups>();
        list->add_group("reds", keys_of({"red"}));
        scene.game->set_task_list(list, true);
        return shape;
    }
    static void switch_check(bool on) {
        popcap::app_config_values().set("debug/@check_level_complete_ability", on);
        popcap::app_config_values().sync_values();
    }
    Scene scene;
};

// Goes from UTF-8 through wide characters to the narrow encoding, since the message box text is
// compared in that form while the literals here are UTF-8.
std::string ansi(const char* utf8) {
    std::wstring wide;
    to_wide(utf8, -1, wide, code_page_utf8);
    return to_narrow(wide);
}

// The order of the actions is kept, so comparing with a list of objects also checks their order.
// The raw pointers own nothing and serve for comparison only.
std::vector<MaterialObj*> objs_of(const TaskElementActionSet& way) {
    std::vector<MaterialObj*> res;
    for (const TaskElementAction& a : way)
        res.push_back(a.obj.get());
    return res;
}

// The last argument of task_element_actions decides whether only current states count. The lamp
// shows lamp_off, so the title lamp is found with false and not with true. Hints come out empty
// too, so they look at current states only.
TEST_F(TaskElementActionsTest, AnotherStateCountsOnlyWhenNotCurrentOnly) {
    auto lamp = obj("lamp", {{"lamp_off", {}}, {"lamp", {}}});
    obj("chair", {{"chair", {}}});
    TaskElementObjByTitle element;
    element.title_key = "lamp";
    const TaskElementActions any_state = task_element_actions(*scene.game, element, false);
    ASSERT_EQ(any_state.size(), 1u);
    EXPECT_EQ(objs_of(any_state[0]), std::vector<MaterialObj*>{lamp.get()});
    EXPECT_EQ(any_state[0][0].type, TaskElementAction::take);
    EXPECT_TRUE(task_element_actions(*scene.game, element, true).empty());
    EXPECT_TRUE(task_element_hint_actions(*scene.game, element).empty());

    TaskElementObjByImage by_image;
    // This is the id that obj builds for the lamp's second state, so the search by image meets the
    // same situation as the search by title.
    by_image.presentation_data_id = BasicStrDup<char>("lamp_1");
    EXPECT_EQ(task_element_actions(*scene.game, by_image, false).size(), 1u);
    EXPECT_TRUE(task_element_actions(*scene.game, by_image, true).empty());
    EXPECT_EQ(log_text(), "");
}

// The result is one way holding num objects, not a way per object. Three objects carry red and two
// are wanted, so the expectations name no particular pair.
TEST_F(TaskElementActionsTest, ByKeysDrawsNumDifferentObjectsOrNone) {
    auto a = obj("a", {{"t", {"red", "big"}}});
    auto b = obj("b", {{"t", {"red"}}});
    auto c = obj("c", {{"t", {"red"}}});
    obj("d", {{"t", {"blue"}}});
    TaskElementObjsByKeys element;
    element.keys.insert("red");
    element.num = 2;
    // A fixed seed makes the draw repeatable, though the checks below would hold for any draw of
    // two different red objects.
    os::srand(3);
    const TaskElementActions ways = task_element_actions(*scene.game, element, true);
    ASSERT_EQ(ways.size(), 1u);
    ASSERT_EQ(ways[0].size(), 2u);
    EXPECT_NE(ways[0][0].obj, ways[0][1].obj);
    for (const TaskElementAction& action : ways[0])
        EXPECT_TRUE(action.obj == a || action.obj == b || action.obj == c);

    // An object must carry all the keys. With red and big only a qualifies, and one candidate is
    // fewer than the two wanted, so there is no way at all rather than a partial one, and the
    // shortage is logged.
    element.keys.insert("big");
    EXPECT_TRUE(task_element_actions(*scene.game, element, true).empty());
    EXPECT_EQ(log_count("EXPECT: task_element_actions.size() >= task_element_.num"), 1u);
}

// Two cups and two vases would allow four combinations, but the group takes the first candidate
// for each title and gives the single way cup1, vase1.
TEST_F(TaskElementActionsTest, AGroupCombinesTheFirstWayOfEachSubElementAndLogsChoices) {
    auto cup1 = obj("cup1", {{"cup", {}}});
    obj("cup2", {{"cup", {}}});
    auto vase1 = obj("vase1", {{"vase", {}}});
    obj("vase2", {{"vase", {}}});
    TaskElementGroupElements group;
    for (const char* title : {"cup", "vase"}) {
        auto sub = boost::make_shared<TaskElementObjByTitle>();
        sub->title_key = title;
        group.elements.push_back(sub);
    }
    const TaskElementActions ways = task_element_actions(*scene.game, group, true);
    ASSERT_EQ(ways.size(), 1u);
    EXPECT_EQ(objs_of(ways[0]), (std::vector<MaterialObj*>{cup1.get(), vase1.get()}));
    // One line for each sub-element that had a choice: the cup and the vase each had two
    // candidates.
    EXPECT_EQ(log_count("несколько вариантов выполнения"), 2u);
}

TEST_F(TaskElementActionsTest, HintsOfAPairsElementGiveBothObjects) {
    auto a = obj("a", {{"cup", {}}});
    auto b = obj("b", {{"cup", {}}});
    obj("c", {{"cup", {}}});
    TasksListPairs titles(search_pairs_task_mode_titles);
    titles.add_pair("cup");
    // Three objects share the title, yet only the first two found form the way. The third is left
    // out, and the hint shows the same two objects.
    const TaskElementActions ways = task_list_element_actions(*scene.game, titles, 0, true);
    ASSERT_EQ(ways.size(), 1u);
    EXPECT_EQ(objs_of(ways[0]), (std::vector<MaterialObj*>{a.get(), b.get()}));
    EXPECT_EQ(objs_of(task_list_element_hint_actions(*scene.game, titles, 0)),
              (std::vector<MaterialObj*>{a.get(), b.get()}));

    // Mode num: every object with a later partner gives a way of two.
    TasksListPairs num(search_pairs_task_mode_num);
    num.add_pair("cup");
    const TaskElementActions num_ways = task_list_element_actions(*scene.game, num, 0, true);
    // With a, b and c in order, a has the later partners b and c, b has c, and c has none. That
    // leaves the two ways that start with a and b.
    EXPECT_EQ(num_ways.size(), 2u);
    EXPECT_EQ(log_count("EXPECT: objs.size() == 2"), 1u); // a has two later partners
    // The hint consists of both objects of a way, since one half of a pair would not show what
    // belongs together.
    EXPECT_EQ(task_list_element_hint_actions(*scene.game, num, 0).size(), 2u);
}

// Both objects show the same presentation, so there are two ways of one object each. The hint must
// pick one way and never merge them.
TEST_F(TaskElementActionsTest, ByImageHintIsOneObjectOfARandomWay) {
    scene.presentation("shared");
    scene.obj_data("a", {Scene::state("shared")});
    scene.obj_data("b", {Scene::state("shared")});
    auto a = scene.add("a");
    auto b = scene.add("b");
    TaskElementObjByImage element;
    element.presentation_data_id = BasicStrDup<char>("shared");
    for (unsigned seed : {1u, 2u, 5u}) {
        // Several seeds are tried, but no seed is tied to a certain object: either one is a
        // correct answer.
        os::srand(seed);
        const TaskElementActionSet hint = task_element_hint_actions(*scene.game, element);
        ASSERT_EQ(hint.size(), 1u);
        EXPECT_TRUE(hint[0].obj == a || hint[0].obj == b);
    }
}

TEST_F(TaskElementActionsTest, GroupsListWaysAreObjectsCarryingTheKeys) {
    auto a = obj("a", {{"t", {"red", "big"}}});
    obj("b", {{"t", {"blue"}}});
    TasksListGroups list;
    list.add_group("reds", keys_of({"red"}));
    const TaskElementActions ways = task_list_element_actions(*scene.game, list, 0, true);
    ASSERT_EQ(ways.size(), 1u);
    EXPECT_EQ(ways[0][0].obj, a);
    // The list has one group, so index 1 is just past the end. The call returns no ways and logs
    // the bad index instead of reading outside the groups.
    EXPECT_TRUE(task_list_element_actions(*scene.game, list, 1, true).empty());
    EXPECT_EQ(log_count("EXPECT: element_index < tasks_list.groups().size()"), 1u);
    // Any one object with the keys serves a group, so showing the first action is enough and the
    // whole way is not needed.
    EXPECT_EQ(task_list_hint_choice_mode(*scene.game, list, 0), hint_first_action);
}

TEST_F(TaskElementActionsTest, ChoosingHintsByMode) {
    auto a = obj("a", {{"t", {}}});
    TaskElementAction take;
    take.obj = a;
    // One way of two actions is enough to tell the modes apart: the first action gives 1, the
    // whole way 2 and nothing 0.
    const TaskElementActions ways{{take, take}};
    EXPECT_EQ(choose_hint_actions(ways, hint_first_action).size(), 1u);
    EXPECT_EQ(choose_hint_actions(ways, hint_whole_way).size(), 2u);
    EXPECT_TRUE(choose_hint_actions(ways, hint_nothing).empty());
    // Neither a missing way nor a way without actions gives a hint. The two calls together account
    // for a single logged line.
    EXPECT_TRUE(choose_hint_actions(TaskElementActions(), hint_whole_way).empty());
    EXPECT_TRUE(choose_hint_actions(TaskElementActions{{}}, hint_first_action).empty());
    EXPECT_EQ(log_count("EXPECT: !actions.empty()"), 1u);
}

TEST_F(TaskElementActionsTest, TakeableStateAsksTheQuery) {
    auto a = obj("a", {{"t", {}}});
    EXPECT_TRUE(is_obj_in_takeable_state(*a));
    // The handler answers by writing into the packet: the second half of the pair is the verdict,
    // and the function reads it back after sending. With no answer registered, as in the call
    // above, the object counts as takeable.
    scene.answers[GamePacketType::query_obj_takeable] = [](const GameAction& action) {
        action.data<GameActionData_Value<std::pair<const MaterialObj*, bool>>>()->value.second =
            false;
    };
    EXPECT_FALSE(is_obj_in_takeable_state(*a));
}

// Sources of a compound's missing parts: a source for each part gives one way of clicks.
TEST_F(TaskElementActionsTest, CompoundWaysNeedASourceForEveryMissingPart) {
    scene.compound_presentation("vase_whole", 3, false);
    scene.obj_data("vase", {Scene::state("vase_whole")});
    auto vase = scene.add("vase");
    // Part 0 is in place from the start, so of the three parts only 1 and 2 need a source.
    vase->set_compound_part(0);
    // Builds a reaction that sets one part of the object named vase. The link to the compound goes
    // by name, so it must match the name used for obj_data above.
    auto sets_part = [](int part) {
        auto a = boost::make_shared<ObjActionDataCompoundSetPart>();
        a->compound_obj_name = BasicStrDup<char>("vase");
        a->part_index = part;
        return reaction(0, obj_action_compound_set_part, a);
    };
    scene.presentation("shard");
    // The reaction that sets part 1 is second in its state, after an unrelated one. Its index 1 is
    // what the sources are expected to report for this part.
    scene.obj_data("shard1", {Scene::state("shard", {reaction(0, 0), sets_part(1)})});
    auto shard1 = scene.add("shard1");
    TaskElementCompoundComplete element;
    element.presentation_data_id = BasicStrDup<char>("vase_whole");

    // Part 1 has a source but part 2 has none, so there is no way at all; a click on shard1 alone
    // would not complete the vase. The part without a source is named in the log.
    EXPECT_TRUE(task_element_actions(*scene.game, element, true).empty());
    EXPECT_EQ(log_count("EXPECT: Не найден объект который выставит для compound_out "
                        "presentation_data_id = vase_whole part_index = 2"),
              1u);
    // An empty compound_obj is how the caller learns that the sources are incomplete.
    EXPECT_FALSE(compound_part_sources(*scene.game, element).compound_obj);

    // Here the reaction sits in the second state at index 0. Being found shows that sources are
    // searched beyond the first state, and the 0 reported below shows that the number is the
    // reaction's index, not the state's.
    scene.obj_data("shard2", {Scene::state("shard"), Scene::state("shard", {sets_part(2)})});
    auto shard2 = scene.add("shard2");
    const CompoundPartSources sources = compound_part_sources(*scene.game, element);
    EXPECT_EQ(sources.compound_obj, vase);
    ASSERT_EQ(sources.parts.size(), 3u);
    EXPECT_FALSE(sources.parts[0].first); // already set
    EXPECT_EQ(sources.parts[1], std::make_pair(boost::shared_ptr<MaterialObj>(shard1), 1));
    EXPECT_EQ(sources.parts[2], std::make_pair(boost::shared_ptr<MaterialObj>(shard2), 0));
    const TaskElementActions ways = task_element_actions(*scene.game, element, true);
    ASSERT_EQ(ways.size(), 1u);
    // The way follows the order of the parts and skips part 0, which needs no click.
    EXPECT_EQ(objs_of(ways[0]), (std::vector<MaterialObj*>{shard1.get(), shard2.get()}));
    EXPECT_EQ(ways[0][0].type, TaskElementAction::click);

    // An incomplete compound is not takeable, whatever the subscribers say.
    EXPECT_FALSE(is_obj_in_takeable_state(*vase));
}

TEST_F(TaskElementActionsTest, PlaceChangeStateAndDifferencesWays) {
    auto key = obj("key", {{"key", {}}});
    obj("lock", {{"lock", {}}});
    TaskElementPlaceObjects place;
    // The first name of an item is the place and the second the object to move there, so the way
    // contains the key and not the lock.
    place.items.emplace_back(BasicStrDup<char>("lock"), BasicStrDup<char>("key"));
    // Nothing named nowhere exists in the scene. The item is logged and left out, while the move
    // of the key is still returned.
    place.items.emplace_back(BasicStrDup<char>("lock"), BasicStrDup<char>("nowhere"));
    const TaskElementActions moves = task_element_actions(*scene.game, place, true);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(objs_of(moves[0]), std::vector<MaterialObj*>{key.get()});
    EXPECT_EQ(moves[0][0].type, TaskElementAction::move);
    EXPECT_EQ(log_count("EXPECT: objs.obj_moving"), 1u);

    TaskElementChangeObjState change;
    change.obj_data_id = BasicStrDup<char>("key");
    const TaskElementActions clicks = task_element_actions(*scene.game, change, true);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0][0].type, TaskElementAction::click);
    // An unknown object gives an empty result instead of a way with a null object in it.
    change.obj_data_id = BasicStrDup<char>("nowhere");
    EXPECT_TRUE(task_element_actions(*scene.game, change, true).empty());

    // Differences: the lock has a twin at its place in the other window, the key does not.
    scene.game->windows().resize(2);
    // The twin is added from the same data and then put into window 1. It cancels the lock out as
    // a difference, which leaves the key as the only object without a counterpart.
    auto twin = scene.add("lock");
    twin->placement().window_index = 1;
    // The smallest list that can be instantiated: it claims one element but returns a null pointer
    // for it. The ways can therefore come only from comparing the objects in the two windows.
    struct DifferencesList : TaskList {
        DifferencesList() : TaskList(2) {}
        std::size_t size() const override { return 1; }
        std::int32_t element_num_left(std::size_t) const override { return 1; }
        TaskElementPtr element(std::size_t) const override { return TaskElementPtr(); }
        ConditionsStats* availability_stats(std::size_t) override { return nullptr; }
        std::vector<int> element_indices_by_obj(const MaterialObj&) const override { return {}; }
        int element_index_by_obj(const MaterialObj&) const override { return -2; }
        BasicStrDup<char> element_str_id(std::size_t) const override { return {}; }
    } differences;
    const TaskElementActions found = task_list_element_actions(*scene.game, differences, 0, true);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0][0].obj, key);
    // The search expects exactly two windows. The resize above satisfies that, so nothing may be
    // logged.
    EXPECT_EQ(log_count("EXPECT: game.windows().size() == 2"), 0u);
}

// A new element for each call, so the elements put into a list or a group are never shared between
// them.
boost::shared_ptr<TaskElementObjByTitle> by_title(const char* title) {
    auto e = boost::make_shared<TaskElementObjByTitle>();
    e->title_key = title;
    return e;
}

TEST_F(TaskElementActionsTest, CompletingByClickTakesTheFirstWayThroughTheWantingManager) {
    auto cup1 = obj("cup1", {{"cup", {}}});
    auto cup2 = obj("cup2", {{"cup", {}}});
    auto ball = obj("ball", {{"ball", {}}});
    obj("lamp", {{"lamp_off", {}}, {"lamp", {}}});
    auto group = boost::make_shared<TaskElementGroupElements>();
    group->elements = {by_title("ball")};
    auto list = boost::make_shared<TaskListTitles>();
    list->set_elements({by_title("cup"), group, by_title("lamp")});
    // There must be room for all three elements before the group is filled, since the elements are
    // then reached through the managers at indices 0 to 2.
    list->set_output_group_0_capacity(3);
    scene.game->set_task_list(list, false);
    list->fill_output_group_0();
    // Held here: a completed element's manager leaves the list.
    const TaskElementManagerPtr cup_manager = list->element_manager(0);
    ASSERT_TRUE(cup_manager);
    std::vector<std::pair<MaterialObj*, TaskElementManagerBase*>> takes;
    // Records which object was taken and for which manager. The managers are kept as raw pointers,
    // so the test holds the owning pointers itself for as long as it compares them.
    scene.sender.connect(GamePacketType::take_obj, [&takes](const GameAction& a) {
        const auto* take = a.data<GameActionTakeObj>();
        takes.emplace_back(take->obj, take->task_element_want_take_obj);
    });

    // Two cups are two ways: only the first is taken, for the element's own manager.
    complete_task_element_by_click(*scene.game, *list, 0);
    // A single packet although cup2 would serve as well: taking both would take one cup more than
    // the element asks for.
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].first, cup1.get());
    EXPECT_EQ(takes[0].second, cup_manager.get());

    // A group's object goes to the sub-element's manager, not the group's.
    const auto group_manager =
        boost::dynamic_pointer_cast<TaskElementGroupElementsManager>(list->element_manager(1));
    ASSERT_TRUE(group_manager);
    ASSERT_EQ(group_manager->elements_managers().size(), 1u);
    // The group keeps its sub-managers by weak pointer, so the lock is checked, and the result is
    // held because completing the group may release the manager.
    const TaskElementManagerPtr ball_manager = group_manager->elements_managers()[0].manager.lock();
    ASSERT_TRUE(ball_manager);
    // When no sub-element wants the object, the group's own manager is the fallback, not null.
    EXPECT_EQ(manager_for_obj(*list, 1, *cup2), group_manager); // the ball's element wants no cup
    complete_task_element_by_click(*scene.game, *list, 1);
    ASSERT_EQ(takes.size(), 2u);
    EXPECT_EQ(takes[1].first, ball.get());
    EXPECT_EQ(takes[1].second, ball_manager.get());
    // Having two cups to choose from is not an error here; the extra way is passed over without a
    // log line.
    EXPECT_EQ(log_text(), "");

    // Only the objects' current states count: the lamp is off.
    complete_task_element_by_click(*scene.game, *list, 2);
    // The lamp could satisfy the element only in its other state, so no packet is sent and the
    // count stays at 2. The failure is visible in the log alone.
    EXPECT_EQ(takes.size(), 2u);
    EXPECT_EQ(log_text(), "[] error: EXPECT: Не найдены объекты, взятие которых выполнит "
                          "заданный элемент задания\n");
}

TEST_F(TaskElementActionsTest, CompletingByClickLeavesClicksAndMovesToTheDeveloper) {
    obj("door", {{"door", {}}});
    obj("shelf", {{"shelf", {}}});
    obj("book", {{"book", {}}});
    auto change = boost::make_shared<TaskElementChangeObjState>();
    change->obj_data_id = BasicStrDup<char>("door");
    auto place = boost::make_shared<TaskElementPlaceObjects>();
    place->items.emplace_back(BasicStrDup<char>("shelf"), BasicStrDup<char>("book"));
    TaskListTitles list;
    // This list is never given to the game. That is enough here because neither element gets as
    // far as taking an object through a manager.
    list.set_elements({change, place});
    int takes = 0;
    scene.sender.connect(GamePacketType::take_obj, [&takes](const GameAction&) { ++takes; });
    // Both elements have a way, but its action is a click or a move and not a take. Instead of
    // carrying it out, the function logs which object to click or to move.
    complete_task_element_by_click(*scene.game, list, 0);
    complete_task_element_by_click(*scene.game, list, 1);
    EXPECT_EQ(takes, 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: Неподдерживаемый тип элемента задания. Кликните по "
                          "объекту name = door\n"
                          "[] error: EXPECT: Неподдерживаемый тип элемента задания. Переместите "
                          "объект с name = book\n");
}

// The check over a 3 x 3 object against the minimum of 10. The map's exact search finds a point
// only strictly inside the indexed box, so the check's first column and row (on the box's left
// and top edges) never count: 2 x 2 take points.
TEST_F(TaskElementActionsTest, DebugCheckReportsASmallObjectThroughTheMessageBox) {
    // The points tried are x 10 to 12 and y 20 to 22. Column 10 and row 20 lie on the edges and
    // are lost, which leaves 2 x 2 = 4 points, below the minimum of 10.
    boost::shared_ptr<BoxShape> shape = level_of_one("small", math::Rect(10, 20, 13, 23));
    auto mission = boost::make_shared<Mission>();
    // The mission is tied to the game in both directions before the check runs, since its state is
    // examined at the end.
    mission->set_game(scene.game.get());
    scene.game->set_mission(mission);

    check_complete_ability(*scene.game); // switched off: nothing
    EXPECT_TRUE(boxes.empty());

    switch_check(true);
    shape->valid = false; // not drawn yet: again later
    check_complete_ability(*scene.game);
    EXPECT_TRUE(boxes.empty());
    // An invalid picture must not use up the one check of the level. The flag stays unset, so the
    // next call tries again, and no box has appeared yet.
    EXPECT_FALSE(scene.game->level_complete_ability_checked());

    shape->valid = true;
    check_complete_ability(*scene.game);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "level_complete_ability_checked");
    EXPECT_EQ(boxes[0].text, ansi(("Не все объекты задания можно взять. Смотрите log")));
    // The box has only an OK button and no owner window, so it merely informs and offers no
    // choice.
    EXPECT_EQ(boxes[0].style, unsigned(os::mb_ok));
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_EQ(log_count("Для объекта с obj_name = small кол-во точек взятия = 4"), 1u);
    EXPECT_EQ(log_count("check_complete_ability finish"), 1u);
    // The mission ends up complete even though the check found an object that cannot be taken.
    EXPECT_EQ(mission->state(), Mission::complete);

    check_complete_ability(*scene.game); // once per level
    // The count is still 1, so the repeated call returned before showing a second box.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(TaskElementActionsTest, DebugCheckPassesABigEnoughObject) {
    // 4 x 4 take points inside a 5 x 5 box (a 4 x 4 box has only 9).
    level_of_one("big", math::Rect(0, 0, 5, 5));
    // No mission is set in this test, so the check also has to run to its end without one. Of the
    // tried coordinates 0 to 4 the edge 0 is lost, which leaves 4 x 4 = 16 points against the
    // minimum of 10.
    switch_check(true);
    check_complete_ability(*scene.game);
    ASSERT_EQ(boxes.size(), 1u);
    // Success is reported through a box as well, so the text and not the mere presence of a box
    // tells the two outcomes apart.
    EXPECT_EQ(boxes[0].text, ansi(("Все объекты задания можно взять")));
}

} // namespace
} // namespace tarvo::test
