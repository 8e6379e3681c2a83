// The level bonuses: the bad-click and no-hint prizes at level end, and the schedule that
// spreads the bonus tasks over the task's progress.
#include "logic/game/BonusTasksScheduleManager.h"
#include "logic/game/LevelBonuses.h"

#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvo::test {
namespace {

// Tests add a bonus object to a scene's game, send packets through the game's action call and read
// the answer from the payload they passed in. Prize queries carry a payload that the bonus fills;
// erase and hint packets need just their type. Failed soft checks of the tested code land in the
// log as EXPECT lines, so tests count those as well as results. The schedule tests build on the
// same fixture and call the manager directly, once per simulated frame.
class LevelBonuses : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    // Sends a packet with no payload. For a packet whose handler wants one, this is how a test
    // provokes the logged check.
    void send(int type) { scene.game->action(GameAction(type)); }
    bool listed(const Obj* obj) const { return bool(scene.game->obj_sp(obj)); }

    Scene scene;
};

TEST_F(LevelBonuses, BadClicksPayTheFirstStepTheyFitUnder) {
    auto params = boost::make_shared<BonusGoodClicksParams>();
    params->enabled = true;
    params->prizes = {{2, 300}, {5, 100}};
    auto bonus = boost::make_shared<BonusGoodClicks>();
    bonus->set_params(params);
    scene.game->add_obj(bonus);
    // Limits are inclusive: 0 to 2 clicks pay 300, 3 to 5 pay 100, and from 6 on no step fits, so
    // the prize is 0.
    const int expected[] = {300, 300, 300, 100, 100, 100, 0, 0};
    for (int clicks = 0; clicks < 8; ++clicks) {
        SCOPED_TRACE(clicks);
        EXPECT_EQ(bonus->bad_clicks(), clicks);
        // A fresh query each round, sent before the click, so the prize belongs to exactly the
        // count checked above.
        auto query = boost::make_shared<GameActionData_BonusGoodClicks>();
        scene.game->action(GameAction(GamePacketType::bonus_good_clicks, query));
        EXPECT_EQ(query->prize, expected[clicks]);
        // Counted whatever the click's payload says.
        auto click = boost::make_shared<GameActionData_BadClick>();
        click->count_click = false;
        scene.game->action(GameAction(GamePacketType::bad_click, click));
    }
    send(GamePacketType::bonus_good_clicks);
    EXPECT_EQ(log_count("EXPECT: action.data<GameActionData_BonusGoodClicks>()\n"), 1u);
}

TEST_F(LevelBonuses, NoHintsPayTheirPrizeAndAHintLosesIt) {
    auto params = boost::make_shared<BonusWithoutTipsParams>();
    params->enabled = true;
    params->score_prize = 250;
    auto bonus = boost::make_shared<BonusWithoutTips>();
    bonus->set_params(params);
    scene.game->add_obj(bonus);
    auto query = boost::make_shared<GameActionData_BonusWithoutTips>();
    scene.game->action(GameAction(GamePacketType::bonus_without_tips, query));
    EXPECT_EQ(query->prize, 250);
    send(GamePacketType::tip_used);
    // A new payload, because the first one still holds 250 and would hide an answer that was not
    // written.
    auto later = boost::make_shared<GameActionData_BonusWithoutTips>();
    scene.game->action(GameAction(GamePacketType::bonus_without_tips, later));
    EXPECT_EQ(later->prize, 0);
    EXPECT_EQ(bonus->tips_used(), 1);
}

TEST_F(LevelBonuses, BonusesWhoseParametersAreOffLeaveTheLevel) {
    // Two ways to be off: this bonus has parameters left at their defaults, the other two objects
    // were given none at all.
    auto clicks = boost::make_shared<BonusGoodClicks>();
    clicks->set_params(boost::make_shared<BonusGoodClicksParams>());
    auto tips = boost::make_shared<BonusWithoutTips>(); // a level without the element
    auto schedule = boost::make_shared<BonusTasksScheduleManager>();
    for (const Game::ObjPtr& o : std::vector<Game::ObjPtr>{clicks, tips, schedule})
        scene.game->add_obj(o);
    scene.game->remove_expired_objs();
    EXPECT_FALSE(listed(clicks.get()));
    EXPECT_FALSE(listed(tips.get()));
    EXPECT_FALSE(listed(schedule.get()));
    // Drops the test's own references so that nothing here keeps the objects alive for the query
    // below. It must follow the listed checks, which look the objects up by raw pointer.
    clicks.reset();
    tips.reset();
    schedule.reset();
    auto query = boost::make_shared<GameActionData_BonusWithoutTips>();
    scene.game->action(GameAction(GamePacketType::bonus_without_tips, query));
    EXPECT_EQ(query->prize, 0);
}

TEST_F(LevelBonuses, CountsAreSavedAndComeBack) {
    auto params = boost::make_shared<BonusGroupParams>();
    params->enabled = true;
    params->groups_num = 2;
    params->group_size = 3;
    auto schedule = boost::make_shared<BonusTasksScheduleManager>();
    schedule->set_params(params);
    scene.game->add_obj(schedule);
    for (int i = 0; i < 3; ++i)
        send(GamePacketType::erase_from_bonus_task);
    // The total is 17 left plus 3 erased. Since 3 is below the threshold of 6, the callback is not
    // asked and the started count stays 0.
    schedule->schedule(17, 1, [](std::uint32_t) { return true; }); // threshold 20 / 2 - 4 = 6

    MemoryStreams streams;
    schedule->write(*streams.out);
    // After two single bytes come the started count and then the erased count, each as 32-bit
    // little-endian.
    EXPECT_EQ(streams.bytes(), u8(0) + u8(0) + le32(0) + le32(3));
    BonusTasksScheduleManager back;
    back.read(streams.reader());
    EXPECT_EQ(back.erased(), 3);
    EXPECT_EQ(back.started(), 0);

    ByteStream stored(u8(0) + u8(0) + le32(4));
    BonusGoodClicks clicks_back;
    clicks_back.read(*stored);
    EXPECT_EQ(clicks_back.bad_clicks(), 4);
    // Ends halfway through the four-byte count, which must throw instead of giving a partial
    // number.
    ByteStream cut(u8(0) + u8(0) + le32(4).substr(0, 2));
    EXPECT_THROW(clicks_back.read(*cut), std::exception);
}

class BonusSchedule : public LevelBonuses {
protected:
    void SetUp() override {
        LevelBonuses::SetUp();
        params->enabled = true;
        params->groups_num = 2;
        params->group_size = 3;
        manager->set_params(params);
        scene.game->add_obj(manager);
    }
    // Frames of a task of total elements, each erasing one more, with a visible list of
    // capacity lines: the erased counts at which a bonus task started.
    std::vector<int> run(std::uint32_t total, std::uint32_t capacity) {
        std::vector<int> starts;
        // Runs to total inclusive, so the last frame has no elements left. Remaining plus erased
        // stays equal to total throughout.
        for (std::uint32_t erased = 0; erased <= total; ++erased) {
            manager->schedule(total - erased, capacity, [&](std::uint32_t size) {
                EXPECT_EQ(size, params->group_size);
                starts.push_back(int(erased));
                return true;
            });
            // Sent after the schedule call, so the manager's own erased count matches the loop
            // variable while it decides.
            send(GamePacketType::erase_from_bonus_task);
        }
        return starts;
    }

    boost::shared_ptr<BonusGroupParams> params = boost::make_shared<BonusGroupParams>();
    boost::shared_ptr<BonusTasksScheduleManager> manager =
        boost::make_shared<BonusTasksScheduleManager>();
};

TEST_F(BonusSchedule, TwentyElementsInTwoGroupsOfThreeBehindFiveLines) {
    EXPECT_EQ(BonusTasksScheduleManager::threshold(20, 0, *params, 5), 2u);  // 10 - 3 - 5
    EXPECT_EQ(BonusTasksScheduleManager::threshold(20, 1, *params, 5), 12u); // 20 - 3 - 5
    // One more than the total, so a run that erases 20 elements cannot reach it.
    EXPECT_EQ(BonusTasksScheduleManager::threshold(20, 2, *params, 5), 21u); // all started
    EXPECT_EQ(run(20, 5), (std::vector<int>{2, 12}));
    EXPECT_EQ(manager->started(), 2);
    EXPECT_EQ(log_count("EXPECT: "), 0u);
}

TEST_F(BonusSchedule, ATooSmallShareWrapsAroundAndIsToldOnce) {
    // 10 / 2 = 5 against 3 + 5: the first threshold wraps below zero and is never reached,
    // the second (10 - 8) is.
    EXPECT_EQ(BonusTasksScheduleManager::threshold(10, 0, *params, 5), 0xFFFFFFFDu);
    // Nothing starts although the second threshold would be 2: the threshold is picked by the
    // number of groups already started, and that stays 0 while the first one, 5 - 8 wrapped to 32
    // bits, is out of reach.
    EXPECT_EQ(run(10, 5), std::vector<int>());
    // Eleven frames run, yet the message is logged once.
    EXPECT_EQ(log_count("EXPECT: \xcd\xe5 \xf5\xe2\xe0\xf2\xe0\xe5\xf2 "
                        "\xee\xe1\xfa\xe5\xea\xf2\xee\xe2 \xe2 \xe7\xe0\xe4\xe0\xed\xe8\xe8 "
                        "\xed\xe0 \xe2\xf1\xe5 \xe1\xee\xed\xf3\xf1\xed\xfb\xe5 "
                        "\xe3\xf0\xf3\xef\xef\xfb\n"),
              1u);
}

TEST_F(BonusSchedule, AFailedStartIsTriedAgainNextFrame) {
    std::vector<bool> answers = {false, false, true};
    int asked = 0;
    // Two erased and 18 left make 20, whose first threshold is 10 - 3 - 5 = 2, so the start is due
    // from the first frame.
    for (int i = 0; i < 2; ++i)
        send(GamePacketType::erase_from_bonus_task);
    // No element is erased between frames, so each one retries the same group. The three frames
    // use up the three answers; a further request would index past the end.
    for (int frame = 0; frame < 3; ++frame)
        manager->schedule(18, 5, [&](std::uint32_t) { return answers[std::size_t(asked++)]; });
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(manager->started(), 1);
    // One line for each refused start, none for the accepted one.
    EXPECT_EQ(log_count("EXPECT: ok\n"), 2u);
}

TEST_F(BonusSchedule, NoGroupsGiveNoBonusTasks) {
    // Changed after the manager received the parameters: it shares this object, so the new value
    // takes effect. With two groups the same run starts at 2 and 12.
    params->groups_num = 0;
    EXPECT_EQ(run(20, 5), std::vector<int>());
    EXPECT_EQ(manager->started(), 0);
}

} // namespace
} // namespace tarvo::test
