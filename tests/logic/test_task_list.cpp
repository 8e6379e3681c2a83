// The task list base over a game with a packet bus: the visible list filled at random and
// refilled, hidden elements, the bonus group, erasing and expiring with their packets and
// managers, conditions that hold elements back, take vetoes, the stream form; and the mission
// that completes or fails the level.
#include "logic/tasks/TaskList.h"

#include "base/config/ConfigValues.h"
#include "base/io/Factory.h"
#include "base/io/SharedRefs.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/scene/StaticObj.h"
#include "logic/tasks/ConditionsStats.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "platform/os/Random.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace tarvo::test {

// A manager that only holds its element.
class FakeTaskManager : public game::logic::TaskElementManagerBase {};

// A list kind of by-title elements, each with its availability statistics.
class FakeTaskList : public game::logic::TaskList {
public:
    // The 0 is the list's type; reading a saved list replaces it, as the version 1 stream below
    // shows with 3.
    FakeTaskList() : TaskList(0) {}
    std::size_t size() const override { return elements.size(); }
    // An element counts as one object until it expires, so num_left() adds up to the number of
    // unexpired elements.
    std::int32_t element_num_left(std::size_t i) const override { return is_expired(i) ? 0 : 1; }
    // An index past the end gives null instead of failing. A restored list can hold such indices
    // before its elements are added.
    game::logic::TaskElementPtr element(std::size_t i) const override {
        return i < elements.size() ? elements[i] : game::logic::TaskElementPtr();
    }
    // The pointer leads into the vector, so a later add() may make it invalid. An element pushed
    // without its statistics gives null here.
    game::logic::ConditionsStats* availability_stats(std::size_t i) override {
        return i < stats.size() ? &stats[i] : nullptr;
    }
    // The object is ignored: a test puts the candidates into by_obj and so checks how the base
    // chooses among them.
    std::vector<int> element_indices_by_obj(const game::logic::MaterialObj&) const override {
        return by_obj;
    }
    // The base's search answers with a negative number when nothing fits, which becomes the agreed
    // invalid id here.
    int element_index_by_obj(const game::logic::MaterialObj& obj) const override {
        const int i = find_element_index_by_obj(obj);
        return i < 0 ? task_element_id_invalid : i;
    }
    // Unlike element(), this needs an index below size().
    BasicStrDup<char> element_str_id(std::size_t i) const override { return elements[i]->id; }

    // An element with its conditions.
    game::logic::TaskElementPtr add(const char* id,
                                    std::vector<game::logic::ConditionPtr> conditions = {}) {
        // Elements and statistics are added in pairs, because an index must name the same element
        // in both vectors. The statistics are initialised with the same conditions that the
        // element gets.
        game::logic::TaskElementPtr element(new game::logic::TaskElementObjByTitle);
        element->id = BasicStrDup<char>(id);
        element->availability_conditions = conditions;
        elements.push_back(element);
        stats.emplace_back();
        stats.back().init(conditions);
        // Returned so that a test can still set groups or draw_in_task_list on the element that is
        // already in the list.
        return element;
    }

    std::vector<game::logic::TaskElementPtr> elements;
    std::vector<game::logic::ConditionsStats> stats;
    std::vector<int> by_obj;
};

namespace {

using namespace game::logic;
using Id = BasicStrDup<char>;

// Makes the class known by the name stored with a saved manager. Reading the list back needs it to
// create the managers again, so the text must match the stored name exactly.
Factory<FakeTaskManager> g_fake_manager_factory("class tarvo::test::FakeTaskManager");

// The game's side of the managers: its object list.
struct ManagerObjects : TaskElementManagerHost {
    explicit ManagerObjects(Game& g) : game(g) {}
    // Creates the manager without storing it; add_manager() takes it into the object list.
    TaskElementManagerPtr create_manager(const TaskElementPtr& element) override {
        boost::shared_ptr<FakeTaskManager> manager(new FakeTaskManager);
        manager->set_task_element(element);
        return manager;
    }
    void add_manager(const TaskElementManagerPtr& manager) override {
        // Stored first, so manager_sp() already finds the manager while the game is being told
        // about it.
        objs.push_back(manager);
        game.on_task_element_manager_added(manager);
    }
    void remove_manager(const TaskElementManagerBase* manager) override {
        // The game is told while objs still owns the manager. In the other order the pointer could
        // lead to a destroyed object.
        game.on_task_element_manager_removed(manager);
        for (auto it = objs.begin(); it != objs.end(); ++it)
            if (it->get() == manager) {
                // Erasing makes the iterator invalid, so the function has to leave the loop at
                // once.
                objs.erase(it);
                return;
            }
    }
    // Turns a plain pointer into the owning one by comparing addresses. The pointer is not
    // followed, so a test may also ask about a manager that was removed.
    TaskElementManagerPtr manager_sp(const TaskElementManagerBase* manager) const override {
        for (const TaskElementManagerPtr& m : objs)
            if (m.get() == manager)
                return m;
        return TaskElementManagerPtr();
    }
    Game& game;
    std::vector<TaskElementManagerPtr> objs;
};

// One packet as the screen side saw it: its type and, for list changes, the group.
struct Seen {
    int type;
    // It is -1 for a packet without a payload that the handler knows. For an erase it is group *
    // 100 + index, so 103 means element 3 of group 1; this stays clear as long as the indices are
    // below 100.
    int value;
    bool operator==(const Seen& o) const { return type == o.type && value == o.value; }
};
// Lets googletest print the packets as type:value when two lists differ.
std::ostream& operator<<(std::ostream& out, const Seen& s) {
    return out << s.type << ":" << s.value;
}

// The game is declared before the manager objects, which keep a reference to it, and the list
// comes after both. Members are built in this order.
class TaskListTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        // The sender is found by asking with a packet: whoever handles it puts the address into
        // the payload. A game whose handler ignores the question logs an error about
        // game_packet_sender_, as the second game in the mission test does.
        sender.connect(GamePacketType::query_packet_sender, [this](const GameAction& a) {
            a.data<GameActionData_GamePacketSender>()->sender = &sender;
        });
        // Through the bus first, as the screen side hands the game's actions on.
        game.set_action_handler([this](const GameAction& packet) { sender.send_packet(packet); });
        // Only these types are recorded, so the expected sequences leave out packets of other
        // types.
        for (int type : {17, 33, 45, 46, 47, 66})
            sender.connect(type, [this](const GameAction& a) {
                int value = -1;
                // data() gives null when the payload has another class, so at most one of the two
                // branches sets the value.
                if (auto* group = a.data<GameActionData_Value<unsigned>>())
                    value = int(group->value);
                if (auto* erase = a.data<GameActionData_EraseFromTask>())
                    value = erase->output_group * 100 + erase->element_index;
                seen.push_back({a.type, value});
            });
        list->set_manager_host(&objects);
    }
    void install() {
        // The false means that the level is not being created, so the check for elements that
        // cannot be completed is not asked for. Packets sent while installing are dropped from the
        // record, and a test begins with an empty one.
        game.set_task_list(list, false);
        seen.clear();
    }

    GamePacketSender sender;
    FakeCampaign campaign;
    Game game{ObjsDataManager()};
    ManagerObjects objects{game};
    boost::shared_ptr<FakeTaskList> list{new FakeTaskList};
    std::vector<Seen> seen;
};

// What fill_output_group_0 draws from candidates 0..n-1 for k places after seeding.
std::set<std::uint32_t> expected_draw(unsigned seed, std::vector<std::uint32_t> candidates,
                                      std::size_t k) {
    // The helper repeats the list's draw step for step, with one os::rand() per place. A change in
    // how the list draws, even an equally random one, has to be repeated here.
    os::srand(seed);
    std::set<std::uint32_t> chosen;
    while (chosen.size() < k && !candidates.empty()) {
        const std::size_t pick = std::size_t(os::rand()) % candidates.size();
        chosen.insert(candidates[pick]);
        // The last candidate moves into the gap. When position 1 of {0, 1, 2, 3, 4} is drawn, {0,
        // 4, 2, 3} remains, so the order changes and the next draw depends on it.
        candidates[pick] = candidates.back();
        candidates.pop_back();
    }
    return chosen;
}

TEST_F(TaskListTest, FillsThreeOfFiveAtRandomAndRefillsOneAfterAnErase) {
    for (const char* id : {"a", "b", "c", "d", "e"})
        list->add(id);
    list->set_output_group_0_capacity(3);
    install();
    EXPECT_EQ(game.play_mode(), 0);

    const std::set<std::uint32_t> expected = expected_draw(7, {0, 1, 2, 3, 4}, 3);
    // Seeded again because expected_draw() has used up part of the sequence; both must start from
    // the same point.
    os::srand(7);
    list->fill_output_group_0();
    EXPECT_EQ(list->output_group(0), expected);
    // One packet for each element that enters, each with the group 0.
    EXPECT_EQ(seen, (std::vector<Seen>{{47, 0}, {47, 0}, {47, 0}}));
    EXPECT_EQ(objects.objs.size(), 3u);
    // Elements that are still being worked on are part of the progress too, one for each manager.
    EXPECT_EQ(game.task_elements_progress().size(), 3u);
    list->fill_output_group_0(); // full: nothing
    EXPECT_EQ(seen.size(), 3u);

    seen.clear();
    const std::uint32_t erased = *expected.begin();
    // Kept as a plain pointer to ask later whether the object list still knows the manager. An
    // owning pointer would keep it alive.
    const TaskElementManagerBase* manager = list->element_manager(int(erased)).get();
    ASSERT_TRUE(manager);
    list->erase_from_task(erased);
    // Packet 45 comes before the list changes and 46 after it, with the change of group 0 between
    // them. The value is the plain index because the group is 0.
    EXPECT_EQ(seen, (std::vector<Seen>{{45, int(erased)}, {47, 0}, {46, int(erased)}}));
    EXPECT_TRUE(list->is_expired(erased));
    EXPECT_FALSE(list->element_manager(int(erased)));
    EXPECT_FALSE(objects.manager_sp(manager));
    EXPECT_EQ(list->num_not_expired_elements(), 4u);

    seen.clear();
    // Erasing does not fill the free place by itself. This call draws one element, and the erased
    // one cannot return because it has expired.
    list->fill_output_group_0();
    EXPECT_EQ(list->output_group(0).size(), 3u);
    EXPECT_EQ(seen, (std::vector<Seen>{{47, 0}}));
    EXPECT_EQ(list->output_group(0).count(erased), 0u);
    EXPECT_EQ(log_text(), "");
}

TEST_F(TaskListTest, ADelayedConditionIsAvailableExactlyAtItsTime) {
    TaskElementPtr first = list->add("first");
    boost::shared_ptr<ConditionByTaskElementProgress> after_first(
        new ConditionByTaskElementProgress);
    after_first->task_element_id = Id("first");
    after_first->delay_time = 2;
    // Both elements share one condition object. That works because the time at which it is
    // satisfied is kept in each element's statistics and not in the condition.
    list->add("second", {after_first});
    // A hidden element waits for the same: it goes to group 2 by itself.
    list->add("hidden", {after_first})->draw_in_task_list = false;
    // There is room for all three, so an element that is missing from the group is held back by
    // its condition and not by a lack of space.
    list->set_output_group_0_capacity(3);
    install();

    // The clock is already at 5 while the first element is unfinished, so the delay of 2 cannot
    // have begun to run out.
    game.set_time(5);
    list->fill_output_group_0();
    list->update();
    EXPECT_EQ(list->output_group(0), (TaskList::Indices{0}));
    // The first element is done at 10: the others count from then plus the delay.
    game.set_time(10);
    // Its manager completes it: the progress goes to the game, then packet 39.
    TaskElementManagerPtr manager = list->element_manager(0);
    ASSERT_TRUE(manager);
    // The statistics are completed and handed to the game before the packet is sent, because
    // handling the packet erases the element and its manager.
    manager->task_element_stats()->complete();
    game.add_finished_task_element(
        TaskElementProgress(manager->task_element_data_base(), manager->task_element_stats()));
    sender.send_packet(
        GameAction(GamePacketType::task_element_complete,
                   boost::make_shared<GameActionData_Value<TaskElementManagerBase&>>(*manager)));
    EXPECT_TRUE(list->is_expired(0));
    list->fill_output_group_0();
    list->update();
    EXPECT_TRUE(list->output_group(0).empty());
    // The element was finished at 10 and the delay is 2, so the condition is satisfied at 12. At
    // 11.99 both groups are still empty, and at exactly 12 both elements appear.
    EXPECT_EQ(list->stats[1].m_conditions_stats[0].satisfaction_time, 12);
    game.set_time(11.99f);
    list->fill_output_group_0();
    list->update();
    EXPECT_TRUE(list->output_group(0).empty());
    EXPECT_TRUE(list->output_group(2).empty());
    game.set_time(12);
    list->fill_output_group_0();
    list->update();
    EXPECT_EQ(list->output_group(0), (TaskList::Indices{1}));
    // The hidden element goes to its own group and takes no place in group 0.
    EXPECT_EQ(list->output_group(2), (TaskList::Indices{2}));
    EXPECT_EQ(log_text(), "");
}

TEST_F(TaskListTest, MissionCompletesAFrameAfterTheLastEraseAndFailsWithoutFouls) {
    list->add("only");
    list->set_output_group_0_capacity(1);
    install();
    game.set_campaign_data(&campaign);
    boost::shared_ptr<Mission> mission(new Mission);
    game.set_mission(mission);
    list->fill_output_group_0();
    seen.clear();

    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::playing);
    // Erasing the last element does not end the level by itself; the mission notices it in its
    // next update.
    list->erase_from_task(0);
    EXPECT_EQ(mission->state(), Mission::playing);
    seen.clear();
    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::complete);
    // Packet 33 asks whether anything objects, and 17 follows once the mission is complete. The
    // later update sends 33 again but no second 17.
    EXPECT_EQ(seen, (std::vector<Seen>{{33, -1}, {17, -1}}));
    seen.clear();
    mission->on_update(); // asks again, completes no more
    EXPECT_EQ(seen, (std::vector<Seen>{{33, -1}}));

    // With elements left, a fouls counter of 0 fails at once.
    Game other{ObjsDataManager()};
    // This handler answers nothing, so the game finds no packet sender. That gives the one record
    // expected at the end.
    other.set_action_handler([](const GameAction&) {});
    boost::shared_ptr<FakeTaskList> full(new FakeTaskList);
    full->add("left");
    other.set_task_list(full, false);
    FakeCampaign no_fouls;
    // An element is still left, so completion is out of the question and the missing fouls decide.
    no_fouls.fouls_left = 0;
    other.set_campaign_data(&no_fouls);
    boost::shared_ptr<Mission> failing(new Mission);
    other.set_mission(failing);
    failing->on_update();
    EXPECT_EQ(failing->state(), Mission::failed);
    // A counter that went below zero counts as none left.
    no_fouls.fouls_left = -4;
    // The game keeps a pointer to the campaign data and reads the counter anew, so the change made
    // after the update is seen here and cut off at 0.
    EXPECT_EQ(other.fouls_left(), 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: game_packet_sender_\n");
}

TEST_F(TaskListTest, MissionHoldsForVetoesHoldsAndTheNecessaryAction) {
    // The list is empty, so nothing is left to do and the mission would complete at once. Each
    // check below therefore shows one obstacle at work.
    install();
    // One foul is left so that the mission cannot fail while it is being held back.
    campaign.fouls_left = 1;
    game.set_campaign_data(&campaign);
    boost::shared_ptr<Mission> mission(new Mission);
    game.set_mission(mission);
    // Completion waits until the object with the id "lever" changes its state.
    // on_dyn_obj_state_changed() with that id lifts the obstacle.
    list->set_necessary_action("lever_title", "lever");
    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::playing);
    list->on_dyn_obj_state_changed("lever");
    mission->hold_completion();
    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::playing);
    mission->release_completion();
    bool veto = true;
    // Anyone on the bus can object by setting the payload to false. The question is put again in
    // the next update, so an objection merely delays completion.
    sender.connect(GamePacketType::check_conditions, [&](const GameAction& a) {
        if (veto)
            a.data<GameActionData_Bool>()->value = false;
    });
    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::playing);
    veto = false;
    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::complete);

    // Saved: the state only; a loaded mission has no game and is not held.
    MemoryStreams io;
    mission->write(*io.out);
    // A version byte 0 and the state, with 2 for complete. The number is part of saved games, so
    // the order of the states must not change.
    EXPECT_EQ(io.bytes(), u8(0) + le32(2));
    Mission back;
    back.hold_completion();
    back.read(io.reader());
    EXPECT_EQ(back.state(), Mission::complete);

    // Without campaign data the fouls are 0.
    Game bare{ObjsDataManager()};
    Mission alone;
    // This game has neither campaign data nor a task list. The missing data count as no fouls
    // left, so the mission fails, and the log names the reason.
    alone.set_game(&bare);
    alone.on_update();
    EXPECT_EQ(alone.state(), Mission::failed);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_campaign_data\n");
}

TEST_F(TaskListTest, TheDebugSwitchStopsBothEndsButNotTheDebugKey) {
    install();
    // With an empty list and no fouls both ends are due, so a mission that stays in play proves
    // that the switch stops them both.
    campaign.fouls_left = 0;
    game.set_campaign_data(&campaign);
    boost::shared_ptr<Mission> mission(new Mission);
    game.set_mission(mission);
    popcap::app_config_values().set("debug/@disable_auto_mission_complete", true);
    // The change has to be synchronised before the code that uses the value sees it.
    popcap::app_config_values().sync_values();
    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::playing);
    mission->do_complete();
    EXPECT_EQ(mission->state(), Mission::complete);
    // The direct call does not ask for objections: 17 is sent without a 33 before it.
    EXPECT_EQ(seen, (std::vector<Seen>{{17, -1}}));
    // The configuration is shared by the whole program, so the switch is turned off again for the
    // tests that follow.
    popcap::app_config_values().set("debug/@disable_auto_mission_complete", false);
    popcap::app_config_values().sync_values();

    // A second list replaces the first, with the record.
    boost::shared_ptr<FakeTaskList> other(new FakeTaskList);
    game.set_task_list(other, false);
    EXPECT_EQ(game.task_list(), other);
    EXPECT_EQ(log_text(), "[] error: EXPECT: Не поддержана подмена task_list\n");
}

TEST_F(TaskListTest, BonusGroupAndExpiringWithoutAManager) {
    for (const char* id : {"a", "b", "c", "d", "e"})
        list->add(id);
    list->set_output_group_0_capacity(1);
    install();
    list->fill_output_group_0();
    const std::uint32_t visible = *list->output_group(0).begin();
    // The two elements are drawn from the four outside group 0, so the visible one cannot be among
    // them.
    EXPECT_TRUE(list->create_output_group_1(2));
    EXPECT_EQ(list->output_group_1_cur().size(), 2u);
    EXPECT_EQ(list->output_group_1_cur().count(visible), 0u);
    // The two sets start out equal. Erasing shrinks the current one, while the assigned one keeps
    // what was handed out.
    EXPECT_EQ(list->output_group_1_assigned(), list->output_group_1_cur());

    // Erasing a bonus element: packets with group 1; the assignment remembers it.
    const std::uint32_t bonus = *list->output_group_1_cur().begin();
    seen.clear();
    list->erase_from_task(bonus);
    EXPECT_EQ(seen, (std::vector<Seen>{{45, 100 + int(bonus)}, {47, 1}, {46, 100 + int(bonus)}}));
    EXPECT_EQ(list->output_group_1_assigned().count(bonus), 1u);
    // Of five elements one is visible and one is erased, so four cannot be found. The refusal also
    // clears the bonus element that was still there.
    EXPECT_FALSE(list->create_output_group_1(4)); // three left outside group 0
    EXPECT_TRUE(list->output_group_1_cur().empty());

    // An index in no group: erasing only logs; expiring hands a completed pair to the game.
    seen.clear();
    // Group 1 is empty by now, so three elements are in no group and unexpired; the search is sure
    // to stop at one of them.
    std::uint32_t outside = 0;
    while (list->is_in_output_group(outside) || list->is_expired(outside))
        ++outside;
    list->erase_from_task(outside);
    EXPECT_TRUE(seen.empty());
    // The visible element's manager is already counted here, so the check compares with this
    // number and not with 0.
    const std::size_t finished = game.task_elements_progress().size();
    list->expire(outside);
    const TaskElementsProgress progress = game.task_elements_progress();
    ASSERT_EQ(progress.size(), finished + 1);
    EXPECT_EQ(progress.front().first, list->elements[outside]); // finished ones come first
    EXPECT_TRUE(progress.front().second->completed());
    EXPECT_EQ(log_text(), "[] error: EXPECT: (UInt)output_group_index_ < output_groups_size()\n");
}

TEST_F(TaskListTest, ExpiringAGroupHandsOnEveryChild) {
    boost::shared_ptr<TaskElementGroupElements> group(new TaskElementGroupElements);
    group->elements.push_back(TaskElementPtr(new TaskElementObjByTitle));
    group->elements.push_back(TaskElementPtr(new TaskElementObjByTitle));
    // Pushed by hand because add() makes by-title elements. The statistics need their entry too,
    // to keep the indices in step.
    list->elements.push_back(group);
    list->stats.emplace_back();
    install();
    list->expire(0);
    const TaskElementsProgress progress = game.task_elements_progress();
    // The group itself comes first and its two children follow in their order. The list still
    // counts the group as one element, so nothing is left after it.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0].first, group);
    EXPECT_EQ(progress[2].first, group->elements[1]);
    EXPECT_EQ(list->num_not_expired_elements(), 0u);
}

TEST_F(TaskListTest, TakeAttemptsOnWaitingElementsAreRefusedAndStartTheirClock) {
    boost::shared_ptr<ConditionByTakeObjAttempt> on_vase(new ConditionByTakeObjAttempt);
    on_vase->obj_data_id = Id("vase");
    on_vase->delay_time = 3;
    list->add("waiting", {on_vase});
    install();
    // A scene object of the game, known by its data id.
    auto vase = boost::make_shared<StaticObj>();
    vase->set_obj_data_id(Id("vase"));
    game.add_obj(vase);
    // The attempt happens at 4 and the delay is 3, which gives the satisfaction time 7 checked
    // below.
    game.set_time(4);
    // The payload is shared with the handlers, which write their answer into it. The test keeps
    // its own pointer to read accept afterwards.
    auto query = boost::make_shared<GameActionBeforeTakeObj>(vase.get(), nullptr);
    sender.send_packet(GameAction(GamePacketType::before_take_obj, query));
    // The element is still waiting for this object, so taking it is refused, and the same attempt
    // starts the condition's clock.
    EXPECT_FALSE(query->accept);
    EXPECT_EQ(list->stats[0].m_conditions_stats[0].satisfaction_time, 7);
}

TEST_F(TaskListTest, PayloadsOfAnotherClassAreIgnored) {
    list->add("a");
    install();
    // The packet type does not vouch for the payload class: data() answers null for a wrong one,
    // and a handler must check it before use.
    GameAction wrong(GamePacketType::take_obj, boost::make_shared<GameActionData_Bool>(true));
    EXPECT_EQ(wrong.data<GameActionTakeObj>(), nullptr);
    sender.send_packet(wrong);
    sender.send_packet(GameAction(GamePacketType::task_element_complete,
                                  boost::make_shared<GameActionData_Value<int>>(3)));
    sender.send_packet(GameAction(GamePacketType::before_take_obj));
    EXPECT_TRUE(seen.empty());
    // The three records belong to the three packets in order: a wrong payload, another wrong one,
    // and none at all. Nothing is erased, so no list packets appear.
    EXPECT_EQ(log_text(), "[] error: EXPECT: action.data<GameActionTakeObj>()\n"
                          "[] error: EXPECT: data && m_game\n"
                          "[] error: EXPECT: data\n");
}

TEST_F(TaskListTest, TaskElementCompletePacketErasesItsElement) {
    list->add("a");
    list->add("b");
    list->set_output_group_0_capacity(2);
    install();
    list->fill_output_group_0();
    // The payload below holds a reference to the manager. This pointer keeps it alive while
    // handling the packet takes it out of the object list.
    TaskElementManagerPtr manager = list->element_manager(1);
    ASSERT_TRUE(manager);
    sender.send_packet(
        GameAction(GamePacketType::task_element_complete,
                   boost::make_shared<GameActionData_Value<TaskElementManagerBase&>>(*manager)));
    // The packet names a manager and not an index; the list has to find the element that belongs
    // to it.
    EXPECT_TRUE(list->is_expired(1));
    EXPECT_FALSE(list->is_expired(0));
}

TEST_F(TaskListTest, StreamKeepsGroupsAndManagersAndReadsOldVersions) {
    for (const char* id : {"a", "b", "c"})
        list->add(id);
    list->set_output_group_0_capacity(2);
    install();
    list->fill_output_group_0();
    list->set_necessary_action("t", "d");
    MemoryStreams io;
    list->write(*io.out);
    // No elements are added to this list. The stream holds the groups as indices, and the list
    // works with them before its elements exist.
    FakeTaskList back;
    back.read(io.reader());
    EXPECT_EQ(back.output_group(0), list->output_group(0));
    EXPECT_EQ(back.output_group_0_capacity(), 2);
    EXPECT_EQ(back.necessary_action(), list->necessary_action());
    const int first = int(*list->output_group(0).begin());
    // Both maps name one manager object, of its stored class.
    ASSERT_TRUE(dynamic_cast<FakeTaskManager*>(back.element_manager(first).get()));

    // Version 1: two groups, a dropped byte after the expired set, the type, no managers.
    const std::string v1 = u8(1) + le32(4) + le32(1) + le32(2) + le32(1) + le32(0) + le32(0) +
                           le32(2) + le32(0) + le32(1) + u8(9) + u8(0) + le32(0) + le32(0) +
                           le32(4) + "note" + le32(3);
    // A set is stored as its count and its indices: le32(1) + le32(2) is the group {2}, the next
    // pair is the group {0}, and the count 2 with 0 and 1 is the expired set. The 9 is the dropped
    // byte, "note" follows its length 4, and the last 3 is the type.
    FakeTaskList old;
    ByteStream in(v1);
    old.read(*in);
    EXPECT_FALSE(in->fail());
    EXPECT_EQ(old.output_group(0), (TaskList::Indices{2}));
    EXPECT_EQ(old.output_group(1), (TaskList::Indices{0}));
    // Version 1 knows no third group, so it must come out empty.
    EXPECT_TRUE(old.output_group(2).empty());
    EXPECT_EQ(old.expired(), (TaskList::Indices{0, 1}));
    EXPECT_EQ(old.text(), "note");
    EXPECT_EQ(old.type(), 3);

    // Expired indices past the end of a damaged save do not make the count wrap.
    old.add("only");
    // The list has one element but two expired indices, 0 and 1. Index 1 names nothing yet, and
    // plain subtraction of the sizes would go below zero.
    EXPECT_EQ(old.num_not_expired_elements(), 0u);
    old.add("second");
    old.add("third");
    // With three elements both expired indices are real, which leaves the one at index 2.
    EXPECT_EQ(old.num_not_expired_elements(), 1u);
}

TEST_F(TaskListTest, ElementsThatCannotBeCompletedAreStruckOutWhenTheLevelIsCreated) {
    list->add("fine");
    list->add("stuck");
    // The check belongs to the class and not to one list, so it has to be removed again below or
    // it would judge the lists of later tests.
    TaskList::set_completion_check(
        [](Game&, TaskList& l, int i) { return l.element_str_id(std::size_t(i)) != Id("stuck"); });
    // The true marks the creation of the level. The check then runs on the elements, and one that
    // it rejects expires before it is ever shown.
    game.set_task_list(list, true);
    TaskList::set_completion_check(nullptr);
    EXPECT_TRUE(list->is_expired(1));
    EXPECT_FALSE(list->is_expired(0));
    EXPECT_EQ(list->num_not_expired_elements(), 1u);
    // The element was in no output group, so there is no erasing to announce; a single packet 66
    // is sent.
    EXPECT_EQ(seen, (std::vector<Seen>{{66, -1}})); // no packets 45 and 46
    EXPECT_EQ(log_text(), "[] error: EXPECT: Невозможно выполнить элемент задания (id = "
                          "\"stuck\"  type = \"obj_by_title\"  title_key = \"\").\n"
                          // the log indents a record's further lines
                          "          Он будет вытерт из задания\n");
    // The group conditions read the installed list.
    list->elements[0]->groups.insert(Id("g"));
    // The conditions reach the list through the game, which is why the group is found without
    // naming the list.
    ConditionsCheckingDataByGame data(&game);
    EXPECT_EQ(data.group_elements(Id("g")), std::vector<TaskElementPtr>{list->elements[0]});
}

TEST_F(TaskListTest, QueriesAndOddIndices) {
    list->add("a")->groups.insert(Id("g"));
    list->add("b");
    list->add("c")->groups.insert(Id("g"));
    install();
    const std::vector<TaskElementPtr> in_g = list->group_elements(Id("g"));
    ASSERT_EQ(in_g.size(), 2u);
    EXPECT_EQ(in_g[0], list->elements[2]); // descending index order
    // There are three groups, 0 to 2. Asking for another one logs an error and gives an empty set
    // instead of failing.
    EXPECT_TRUE(list->output_group(3).empty());
    EXPECT_EQ(list->num_left(), 3);
    // With several candidates and no bonus group, the first one in this order is taken, which is
    // 2.
    list->by_obj = {2, 0};
    EXPECT_EQ(list->find_element_index_by_obj(*reinterpret_cast<MaterialObj*>(&seen)), 2);
    // A candidate in the current bonus group goes before the others, so the same candidates now
    // give 0.
    list->set_output_group_1_cur({0});
    EXPECT_EQ(list->find_element_index_by_obj(*reinterpret_cast<MaterialObj*>(&seen)), 0);
    EXPECT_EQ(log_text(), "[] error: EXPECT: output_group_index < output_groups_num\n");
}

} // namespace
} // namespace tarvo::test
