// The bonus task manager over a game with a packet bus and a by-image task list: ordered takes
// pay the prize, a take out of turn waits for the player's answer and breaks the bonus task,
// the level's bonus objects and the schedule over a live list, and a person's bonus task.
#include "logic/game/BonusTaskManager.h"
#include "logic/game/BonusTasksScheduleManager.h"
#include "logic/game/LevelBonuses.h"
#include "logic/game/Person.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TaskElementManagerBase.h"
#include "logic/tasks/TasksListImages.h"

#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using Id = BasicStrDup<char>;

// A manager that only wants an object.
class WantingManager : public TaskElementManagerBase {};

// Twelve elements "p0" .. "p11" with an object "o0" .. "o11" showing each, elements 0 to 2 in
// the visible list and the bonus group {3, 7, 9}.
class BonusTasks : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        for (int i = 0; i < 12; ++i) {
            const std::string p = "p" + std::to_string(i), o = "o" + std::to_string(i);
            scene.presentation(p.c_str());
            scene.obj_data(o.c_str(), {Scene::state(p.c_str())});
            TasksListImages::Item item;
            item.presentation_name = Id(p.c_str());
            list->add_item(item);
            objs.push_back(scene.add(o.c_str()));
        }
        scene.game->set_task_list(list, false);
        for (std::size_t i = 0; i < 3; ++i)
            list->add_to_output_group(0, i);
        scene.game->play_params().bonus_group_params->score_prize = 500;
        scene.game->add_obj(manager);
        list->set_output_group_1_cur({3, 7, 9});
        scene.packets.clear();
    }
    // A take as a click makes it: asked first, then done.
    bool take(int i) { return scene.game->take(objs[std::size_t(i)].get(), nullptr); }
    void answer(bool yes) {
        scene.game->action(GameAction(GamePacketType::confirm_take_obj,
                                      boost::make_shared<GameActionData_Bool>(yes)));
    }
    bool taken(std::uint32_t i) const { return list->expired().count(i) != 0; }
    int count(int type) const { return scene.count(type); }

    Scene scene;
    boost::shared_ptr<TasksListImages> list = boost::make_shared<TasksListImages>();
    boost::shared_ptr<BonusTaskManager> manager = boost::make_shared<BonusTaskManager>();
    std::vector<boost::shared_ptr<StaticObj>> objs;
};

TEST_F(BonusTasks, TakenInOrderTheyPayThePrizeAfterTheLast) {
    int prize = -1;
    scene.answers[GamePacketType::bonus_task_complete] = [&prize](const GameAction& a) {
        prize = a.data<GameActionData_BonusTaskComplete>()->prize;
    };
    EXPECT_TRUE(take(3));
    EXPECT_TRUE(take(7));
    EXPECT_EQ(count(GamePacketType::bonus_task_complete), 0);
    EXPECT_TRUE(take(9));
    EXPECT_EQ(count(GamePacketType::bonus_task_complete), 1);
    EXPECT_EQ(prize, 500);
    EXPECT_EQ(count(GamePacketType::request_take_confirmation), 0);
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 0);
    EXPECT_TRUE(list->output_group_1_cur().empty());
    // No bonus task runs: anything goes.
    EXPECT_TRUE(take(0));
    EXPECT_EQ(log_count("EXPECT: "), 0u);
}

TEST_F(BonusTasks, OutOfTurnTheTakeWaitsAndConfirmingItBreaksTheBonusTask) {
    EXPECT_FALSE(take(7)); // 3 comes first
    EXPECT_EQ(count(GamePacketType::request_take_confirmation), 1);
    EXPECT_FALSE(taken(7));
    ASSERT_EQ(manager->pending_takes().size(), 1u);
    answer(true);
    EXPECT_TRUE(taken(7));
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 1);
    EXPECT_EQ(count(GamePacketType::bonus_task_complete), 0);
    EXPECT_TRUE(list->output_group_1_cur().empty());
    EXPECT_TRUE(manager->pending_takes().empty());
    // The rest of the broken group went back: taken now, they ask nothing.
    EXPECT_TRUE(take(9));
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 1);
}

// The same through the player's clicks on the scene.
TEST_F(BonusTasks, ClickedInOrderTheyPayAndOutOfTurnTheyWaitForTheAnswer) {
    for (int i : {3, 7}) {
        scene.point_at(objs[std::size_t(i)]);
        scene.game->on_click();
        EXPECT_TRUE(taken(std::uint32_t(i))) << i;
    }
    scene.point_at(objs[0]);
    scene.game->on_click();
    EXPECT_FALSE(taken(0));
    EXPECT_EQ(count(GamePacketType::request_take_confirmation), 1);
    answer(true);
    EXPECT_TRUE(taken(0));
    scene.step();
    EXPECT_FALSE(scene.game->obj_sp(objs[0].get()));
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 1);
    EXPECT_EQ(count(GamePacketType::bonus_task_complete), 0);
}

TEST_F(BonusTasks, AnOrdinaryTaskObjectDeclinedStaysAndConfirmedBreaksTheBonusTask) {
    EXPECT_FALSE(take(0));
    EXPECT_EQ(count(GamePacketType::request_take_confirmation), 1);
    answer(false);
    EXPECT_FALSE(taken(0));
    EXPECT_EQ(list->output_group_1_cur(), (TaskList::Indices{3, 7, 9}));
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 0);
    // Asked again after the answer: the player is asked again.
    EXPECT_FALSE(take(0));
    EXPECT_EQ(count(GamePacketType::request_take_confirmation), 2);
    answer(true);
    EXPECT_TRUE(taken(0));
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 1);
    EXPECT_TRUE(list->output_group_1_cur().empty());
}

TEST_F(BonusTasks, TwoTakesHeldBeforeTheAnswerAskOnceAndAreBothDone) {
    EXPECT_FALSE(take(0));
    EXPECT_FALSE(take(9));
    EXPECT_FALSE(take(9)); // the same object again replaces its record
    EXPECT_EQ(count(GamePacketType::request_take_confirmation), 1);
    EXPECT_EQ(manager->pending_takes().size(), 2u);
    answer(true);
    EXPECT_TRUE(taken(0));
    EXPECT_TRUE(taken(9));
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 1);
    EXPECT_TRUE(list->output_group_1_cur().empty());
    EXPECT_EQ(log_count("EXPECT: "), 0u);
}

// Whichever of the held takes comes first, the bonus object among them counts for its element
// and the bonus task fails once, after them all.
TEST_F(BonusTasks, ABonusObjectAmongHeldTakesCountsWhateverTheOrder) {
    list->add_to_output_group(0, 10);
    for (int i : {0, 9, 10})
        EXPECT_FALSE(take(i)) << i;
    answer(true);
    for (std::uint32_t i : {0u, 9u, 10u})
        EXPECT_TRUE(taken(i)) << i;
    EXPECT_FALSE(taken(3));
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 1);
    EXPECT_EQ(count(GamePacketType::bonus_task_complete), 0);
    EXPECT_TRUE(list->output_group_1_cur().empty());
}

TEST_F(BonusTasks, AnObjectOfNoElementIsTakenWithoutAsking) {
    scene.presentation("cup_p");
    scene.obj_data("cup", {Scene::state("cup_p")});
    const auto cup = scene.add("cup");
    EXPECT_TRUE(scene.game->take(cup.get(), nullptr));
    EXPECT_EQ(count(GamePacketType::request_take_confirmation), 0);
    EXPECT_EQ(list->output_group_1_cur().size(), 3u);
}

TEST_F(BonusTasks, AHeldTakeWhoseObjectWentIsSkippedAndBadAnswersAreTold) {
    EXPECT_FALSE(take(0));
    scene.game->remove_obj(objs[0].get());
    scene.game->remove_expired_objs();
    objs[0].reset();
    answer(true);
    EXPECT_EQ(log_count("EXPECT: !take_obj_info.obj.expired()\n"), 1u);
    EXPECT_EQ(count(GamePacketType::bonus_task_failed), 0);
    scene.game->action(GameAction(GamePacketType::confirm_take_obj));
    EXPECT_EQ(log_count("EXPECT: action.data<GameActionData_Bool>()\n"), 1u);
    scene.game->action(GameAction(GamePacketType::before_take_obj));
    EXPECT_EQ(log_count("EXPECT: data\n"), 2u); // the task list's and the manager's
}

// A take that named a manager, replayed after the manager has gone.
TEST_F(BonusTasks, AReplayedTakeWhoseManagerWentIsTold) {
    list->add_to_output_group(0, 4);
    auto wanting = boost::make_shared<WantingManager>();
    scene.game->add_obj(wanting);
    auto before = boost::make_shared<GameActionBeforeTakeObj>(objs[4].get(), wanting.get());
    scene.game->action(GameAction(GamePacketType::before_take_obj, before));
    EXPECT_FALSE(before->accept);
    scene.game->remove_obj(wanting.get());
    scene.game->remove_expired_objs();
    wanting.reset();
    answer(true);
    EXPECT_EQ(log_count("EXPECT: take_obj_info.task_element_want_take_obj.expired() ^ "
                        "take_obj_info.task_element_want_take_obj_was_exists\n"),
              1u);
    EXPECT_TRUE(taken(4));
}

TEST_F(BonusTasks, StartingAskForASizeAndAFreeGroupAndElementsToSpare) {
    EXPECT_FALSE(manager->start_bonus_task(2)); // one runs
    list->clear_output_group_1();
    EXPECT_FALSE(manager->start_bonus_task(0));
    EXPECT_EQ(
        log_count("EXPECT: bonus_task_size > 0 && tasks_list->output_group_1_cur().empty()\n"), 2u);
    // Nine elements outside the visible list.
    EXPECT_FALSE(manager->start_bonus_task(10));
    EXPECT_EQ(log_count("EXPECT: tasks_list \xed\xe5 \xf1\xec\xee\xe3 \xf1\xee\xe7\xe4\xe0\xf2\xfc "
                        "output_group_1\n"),
              1u);
    EXPECT_TRUE(manager->start_bonus_task(9));
    EXPECT_EQ(list->output_group_1_cur().size(), 9u);
    EXPECT_EQ(list->output_group(0), (TaskList::Indices{0, 1, 2}));
    EXPECT_EQ(scene.game->bonus_task_manager(), manager);
}

TEST_F(BonusTasks, OnlyTheVersionIsSaved) {
    EXPECT_FALSE(take(7));
    MemoryStreams streams;
    manager->write(*streams.out);
    MemoryStreams obj_part;
    manager->Obj::write(*obj_part.out);
    EXPECT_EQ(streams.bytes(), obj_part.bytes() + u8(0));
    BonusTaskManager back;
    back.read(streams.reader());
    EXPECT_TRUE(back.pending_takes().empty());
}

// A dialog person's bonus task goes to the level's bonus task manager.
TEST_F(BonusTasks, APersonStartsItsBonusTaskOnTheManager) {
    list->clear_output_group_1();
    boost::function<void()> dialog_done;
    scene.answers[GamePacketType::start_dialog] = [&dialog_done](const GameAction& a) {
        dialog_done = a.data<GameActionData_StartDialog>()->on_end;
    };
    PersonParams params;
    params.dialog_before_task_id = "intro";
    params.bonus_task_size = 2;
    scene.game->add_obj(boost::make_shared<Person>(params));
    ASSERT_TRUE(dialog_done);
    dialog_done();
    EXPECT_EQ(list->output_group_1_cur().size(), 2u);
}

// The level's four bonus objects; those whose parameters are off leave when they join.
TEST(LevelBonusObjects, MadeInOrderAndThoseSwitchedOffLeave) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        Scene scene;
        scene.game->set_task_list(boost::make_shared<TasksListImages>(), false);
        PlayParams& params = scene.game->play_params();
        params.bonus_group_params->enabled = on;
        params.bonus_group_params->groups_num = 1;
        params.bonus_good_clicks_params->enabled = on;
        params.bonus_good_clicks_params->prizes = {{2, 300}, {5, 100}};
        params.bonus_without_tips_params->enabled = on;
        params.bonus_without_tips_params->score_prize = 70;
        create_bonus_tasks_schedule_manager(*scene.game);
        scene.game->remove_expired_objs();
        const Game::Objs& objs = scene.game->objs();
        ASSERT_EQ(objs.size(), on ? 4u : 1u);
        EXPECT_TRUE(boost::dynamic_pointer_cast<BonusTaskManager>(objs[0]));
        EXPECT_EQ(scene.game->bonus_task_manager(), objs[0]);
        if (!on)
            continue;
        EXPECT_TRUE(boost::dynamic_pointer_cast<BonusTasksScheduleManager>(objs[1]));
        EXPECT_TRUE(boost::dynamic_pointer_cast<BonusGoodClicks>(objs[2]));
        EXPECT_TRUE(boost::dynamic_pointer_cast<BonusWithoutTips>(objs[3]));
        // They read the game's parameters.
        for (int i = 0; i < 3; ++i)
            scene.game->action(GameAction(GamePacketType::bad_click));
        auto clicks = boost::make_shared<GameActionData_BonusGoodClicks>();
        scene.game->action(GameAction(GamePacketType::bonus_good_clicks, clicks));
        EXPECT_EQ(clicks->prize, 100);
        auto tips = boost::make_shared<GameActionData_BonusWithoutTips>();
        scene.game->action(GameAction(GamePacketType::bonus_without_tips, tips));
        EXPECT_EQ(tips->prize, 70);
    }
}

TEST(LevelBonusObjects, TheScheduleLeavesALevelWithoutATaskList) {
    Scene scene;
    scene.game->play_params().bonus_group_params->enabled = true;
    scene.game->play_params().bonus_group_params->groups_num = 1;
    auto schedule = boost::make_shared<BonusTasksScheduleManager>();
    scene.game->add_obj(schedule);
    scene.game->remove_expired_objs();
    EXPECT_TRUE(scene.game->objs().empty());
}

// The schedule's frames over a live list of 20 elements behind a visible list of 5: with two
// groups of 3 the first bonus task starts once 2 elements are gone; with no groups none does.
TEST(LevelBonusObjects, TheScheduleStartsBonusTasksOnTheLiveList) {
    for (std::uint32_t groups : {2u, 0u}) {
        SCOPED_TRACE(groups);
        Scene scene;
        auto list = boost::make_shared<TasksListImages>();
        for (int i = 0; i < 20; ++i)
            list->add_item(TasksListImages::Item{Id(("p" + std::to_string(i)).c_str())});
        list->set_output_group_0_capacity(5);
        scene.game->set_task_list(list, false);
        BonusGroupParams& params = *scene.game->play_params().bonus_group_params;
        params.enabled = true;
        params.groups_num = groups;
        params.group_size = 3;
        create_bonus_tasks_schedule_manager(*scene.game);
        std::vector<int> starts;
        for (int erased = 0; erased < 6; ++erased) {
            list->fill_output_group_0();
            scene.step();
            if (!list->output_group_1_cur().empty()) {
                starts.push_back(erased);
                break;
            }
            list->erase_from_task(*list->output_group(0).begin());
        }
        EXPECT_EQ(starts, groups ? std::vector<int>{2} : std::vector<int>());
    }
}

} // namespace
} // namespace tarvo::test
