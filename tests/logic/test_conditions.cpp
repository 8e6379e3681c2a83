// Satisfaction times of availability conditions: progress rules with their delays, take
// attempts, the stream forms (shared conditions, the -2 count marker, old times); the name
// tables and the name-and-number pair.
#include "logic/objects/ObjsDataManager.h"
#include "logic/tasks/ConditionsStats.h"

#include "base/io/Factory.h"
#include "base/io/SharedRefs.h"
#include "logic/game/Game.h"
#include "logic/scene/StaticObj.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {

// A progress rule whose answer the test sets.
class FlagCondition : public game::logic::ConditionByTaskElements {
public:
    // The type given here marks the condition as a progress rule, the kind that update() checks,
    // as opposed to the take attempts, which wait for on_take_attempt().
    FlagCondition() : ConditionByTaskElements(game::logic::by_element_progress) {}
    bool satisfied(const game::logic::ConditionByTaskElements_CheckingData&) const override {
        return holds;
    }
    // Only the common fields go to the stream. The answer in holds is not among them, so a
    // condition read back starts with false.
    void write(io::OStream& out) const override { write_common(out); }
    void read(io::IStream& in) override { read_common(in, game::logic::by_element_progress); }

    bool holds = false;
};

namespace {

using namespace game::logic;
using Id = BasicStrDup<char>;

// Registers the class under its name, so that a condition written through a shared pointer can be
// created again when the stream is read.
Factory<FlagCondition> g_flag_factory("class tarvo::test::FlagCondition");

// Stands for "not scheduled yet": no finite time reaches it, so all_satisfied() stays false while
// an entry holds it.
const float infinity = std::numeric_limits<float>::infinity();
// Answers every question with an empty result. That is enough here, because FlagCondition ignores
// the data it is given.
struct NoData : ConditionByTaskElements_CheckingData {
    TaskElementsProgress task_elements_progress() const override { return {}; }
    TaskElementProgress element_progress(const TaskElementBase*) const override { return {}; }
    std::vector<TaskElementPtr> group_elements(const Id&) const override { return {}; }
};
const NoData no_data;

boost::shared_ptr<FlagCondition> flag(float delay) {
    boost::shared_ptr<FlagCondition> c(new FlagCondition);
    c->delay_time = delay;
    return c;
}

boost::shared_ptr<ConditionByTakeObjAttempt> take_of(const char* id, float delay) {
    boost::shared_ptr<ConditionByTakeObjAttempt> c(new ConditionByTakeObjAttempt);
    c->obj_data_id = Id(id);
    c->delay_time = delay;
    return c;
}

class Conditions : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

TEST_F(Conditions, ProgressRulesCountFromWhenTheyHoldPlusTheDelay) {
    ConditionsStats empty;
    // With no conditions there is nothing to wait for, so an empty set is satisfied from time 0.
    EXPECT_TRUE(empty.all_satisfied(0));

    auto first = flag(2), second = flag(0);
    ConditionsStats stats;
    stats.init({first, second});
    ASSERT_EQ(stats.m_conditions_stats.size(), 2u);
    EXPECT_EQ(stats.m_conditions_stats[0].m_condition, first);
    stats.update(no_data, 5);
    EXPECT_FALSE(stats.all_satisfied(1e30f));

    first->holds = true;
    stats.update(no_data, 10);
    // Held at 10 with a delay of 2, which gives 12. The second rule does not hold yet and keeps
    // infinity.
    EXPECT_EQ(stats.m_conditions_stats[0].satisfaction_time, 12);
    EXPECT_EQ(stats.m_conditions_stats[1].satisfaction_time, infinity);
    second->holds = true;
    stats.update(no_data, 11);
    // The second rule is due at 11 + 0 = 11, but the set waits for its latest entry, the first one
    // at 12. The limit itself counts as satisfied.
    EXPECT_FALSE(stats.all_satisfied(11.9f));
    EXPECT_TRUE(stats.all_satisfied(12));
    // Scheduled entries stay as they are.
    first->holds = false;
    stats.update(no_data, 20);
    EXPECT_EQ(stats.m_conditions_stats[0].satisfaction_time, 12);
    EXPECT_EQ(log_text(), "");

    // A progress type on a class without a rule counts from now; no condition is a soft check.
    auto odd = take_of("x", 3);
    odd->type = by_element_progress;
    ConditionsStats checks;
    checks.init({odd, ConditionPtr()});
    checks.update(no_data, 7);
    // The delay of 3 is left out on this path: the time is 7, not 10.
    EXPECT_EQ(checks.m_conditions_stats[0].satisfaction_time, 7);
    EXPECT_EQ(checks.m_conditions_stats[1].satisfaction_time, infinity);
    EXPECT_EQ(log_text(), "[] error: EXPECT: condition\n[] error: EXPECT: m_condition\n");
}

TEST_F(Conditions, TakeAttemptsRefuseTheWatchedObjectAndStartTheDelay) {
    Game game{ObjsDataManager()};
    game.set_time(5);
    auto other = take_of("lamp", 1), watched = take_of("vase", 2), also = take_of("vase", 4);
    ConditionsStats stats;
    stats.init({other, watched, also});
    // No condition watches the cup, so the attempt is allowed and starts no delay.
    EXPECT_TRUE(stats.on_take_attempt(Id("cup"), &game));
    EXPECT_FALSE(stats.on_take_attempt(Id("vase"), &game));
    EXPECT_EQ(stats.m_conditions_stats[0].satisfaction_time, infinity);
    // The game's time of 5 plus each condition's own delay: 5 + 2 = 7 here and 5 + 4 = 9 below. A
    // refusal by one condition must not end the loop, or the last would stay at infinity.
    EXPECT_EQ(stats.m_conditions_stats[1].satisfaction_time, 7);
    EXPECT_EQ(stats.m_conditions_stats[2].satisfaction_time, 9); // the third heard it too
    // A second attempt, by the object itself, is refused as well and moves nothing.
    game.set_time(6);
    game.set_action_handler([](const GameAction&) {});
    auto vase = boost::make_shared<StaticObj>();
    vase->set_obj_data_id(Id("vase"));
    game.add_obj(vase);
    EXPECT_FALSE(stats.on_take_attempt(*vase));
    // Counting again from the new time would have given 6 + 2 = 8.
    EXPECT_EQ(stats.m_conditions_stats[1].satisfaction_time, 7);
    // Without a game the delay counts from 0.
    StaticObj lamp;
    lamp.set_obj_data_id(Id("lamp"));
    EXPECT_FALSE(stats.on_take_attempt(lamp));
    EXPECT_EQ(stats.m_conditions_stats[0].satisfaction_time, 1);
    // (The vase found no packet bus to subscribe to.)
    EXPECT_EQ(log_text(), "[] error: EXPECT: game_packet_sender_\n[] error: EXPECT: obj.game()\n");
}

TEST_F(Conditions, StreamKeepsTimesAndSharedConditions) {
    auto shared = flag(1.5f);
    auto take = take_of("vase", 2);
    ConditionsStats stats;
    stats.init({shared, take});
    stats.m_conditions_stats[0].satisfaction_time = 3.25f;
    MemoryStreams io;
    // The condition goes out once on its own before the stats, so that their entry has an earlier
    // object in the same stream to refer to. Reading has to follow the same order.
    io::write_shared(*io.out, boost::shared_ptr<TaskElementAvailabilityCondition>(shared));
    stats.write(*io.out);

    io::IStream& in = io.reader();
    boost::shared_ptr<TaskElementAvailabilityCondition> holder_copy;
    io::read_shared(in, holder_copy);
    std::uint8_t version = 0;
    // write() puts a version byte first, while read_stats() expects the stream to stand behind it,
    // so the byte is taken off by hand.
    io::read_pod1(in, version);
    EXPECT_EQ(version, 1);
    ConditionsStats back;
    back.read_stats(in);
    ASSERT_FALSE(in.fail());
    ASSERT_EQ(back.m_conditions_stats.size(), 2u);
    EXPECT_EQ(back.m_conditions_stats[0].m_condition, holder_copy); // one object, not two
    EXPECT_EQ(back.m_conditions_stats[0].satisfaction_time, 3.25f);
    EXPECT_EQ(back.m_conditions_stats[0].m_condition->delay_time, 1.5f);
    EXPECT_EQ(back.m_conditions_stats[1].satisfaction_time, infinity);
    auto* take_back =
        dynamic_cast<ConditionByTakeObjAttempt*>(back.m_conditions_stats[1].m_condition.get());
    ASSERT_TRUE(take_back);
    EXPECT_EQ(take_back->obj_data_id, Id("vase"));
    EXPECT_EQ(take_back->type, by_take_obj_attempt);
    EXPECT_EQ(take_back->delay_time, 2);
}

TEST_F(Conditions, CountMarkerAndOldTimes) {
    MemoryStreams io;
    // The marker comes first and the real count after it; the two records follow directly.
    io::write_pod4(*io.out, std::int32_t(-2));
    io::write_pod4(*io.out, std::int32_t(2));
    ConditionStat a, b;
    a.satisfaction_time = 1;
    b.satisfaction_time = 2;
    a.write(*io.out);
    b.write(*io.out);
    ConditionsStats stats;
    stats.read_stats(io.reader());
    ASSERT_EQ(stats.m_conditions_stats.size(), 2u);
    EXPECT_EQ(stats.m_conditions_stats[1].satisfaction_time, 2);

    // In this older form each entry is a zero byte and a float, with no condition.
    ByteStream old(le32(-2) + le32(2) + u8(0) + f32(4.5f) + u8(0) + f32(6));
    stats.read_old_times(*old);
    EXPECT_EQ(stats.m_satisfaction_times_old, (std::vector<float>{4.5f, 6}));
    // A count the stream cannot hold reserves nothing.
    ByteStream huge(le32(0x7FFFFFFF) + u8(0) + f32(1));
    // With stream exceptions off, running out of data only sets the fail state, and the call
    // returns so that the result can be checked.
    huge->exceptions(0);
    stats.read_old_times(*huge);
    // The list held two times from the reading before, so being empty also shows that old contents
    // are dropped when the reading fails.
    EXPECT_TRUE(stats.m_satisfaction_times_old.empty());
}

TEST_F(Conditions, NameTablesAndNameNumberPairs) {
    EXPECT_EQ(task_element_type_from_str("place_objects"), 4);
    EXPECT_EQ(task_element_type_to_str(6), "change_obj_state");
    EXPECT_EQ(representation_type_from_str("icon"), 1);
    EXPECT_EQ(representation_type_to_str(3), "original");
    EXPECT_EQ(log_text(), "");
    // The lookup minds upper and lower case. An unknown name still returns a number, 4, and an
    // unknown number gives an empty string; both leave a line in the log.
    EXPECT_EQ(representation_type_from_str("Contour"), 4);
    EXPECT_EQ(task_element_type_to_str(7), "");
    EXPECT_EQ(log_text(), "[] error: EXPECT: Not exists enum string = Contour\n"
                          "[] error: EXPECT: Not exists enum value = 7\n");

    MemoryStreams io;
    write_name_number_pair(*io.out, NameNumberPair(Id("chapter_2"), -7));
    // A zero byte, the length 9 in four bytes, the nine characters without a terminator, then the
    // number in four bytes: 18 bytes in all.
    EXPECT_EQ(io.bytes(), u8(0) + le32(9) + "chapter_2" + le32(-7));
    NameNumberPair back;
    read_name_number_pair(io.reader(), back);
    EXPECT_EQ(back.first, Id("chapter_2"));
    EXPECT_EQ(back.second, -7);
}

} // namespace
} // namespace tarvo::test
