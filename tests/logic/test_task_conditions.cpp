// Availability conditions on task element progress and on take attempts: their XML and
// stream forms, the rules over the game's progress list and a task list's groups, and the
// old satisfaction times paired up again.
#include "logic/objects/ObjsDataManager.h"
#include "logic/tasks/TaskElementAvailabilityCondition.h"

#include "base/io/SharedRefs.h"
#include "logic/game/Game.h"
#include "logic/tasks/ConditionsStats.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;
using Id = BasicStrDup<char>;

// The checking data of a test: a progress list and a group table.
struct Progress : ConditionByTaskElements_CheckingData {
    TaskElementsProgress task_elements_progress() const override { return pairs; }
    // Elements are matched by address, not by id. One without a pair gets a default pair with both
    // pointers empty, so testing first tells whether the element is in play.
    TaskElementProgress element_progress(const TaskElementBase* element) const override {
        for (const TaskElementProgress& p : pairs)
            if (p.first.get() == element)
                return p;
        return TaskElementProgress();
    }
    // The search runs over elements rather than pairs, so a group keeps its full size even when a
    // member has no stats. The mean over a group depends on that.
    std::vector<TaskElementPtr> group_elements(const Id& group_id) const override {
        std::vector<TaskElementPtr> result;
        for (const TaskElementPtr& e : elements)
            if (e->groups.count(group_id))
                result.push_back(e);
        return result;
    }
    // An element in play at that progress.
    TaskElementPtr add(const char* id, float progress, bool completed = false) {
        // The element lands in both lists and in group g. Progress and the completed flag are
        // written straight into the stats, which makes a state such as progress 1 without
        // completion possible.
        TaskElementPtr element(new TaskElementObjByTitle);
        element->id = Id(id);
        element->groups.insert(Id("g"));
        TaskElementStatsPtr stats(new TaskElementStatsBase);
        stats->m_progress = progress;
        stats->m_completed = completed;
        pairs.emplace_back(element, stats);
        elements.push_back(element);
        return element;
    }

    TaskElementsProgress pairs;
    std::vector<TaskElementPtr> elements; // the task list's, also those not in play
};

class TaskConditions : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    // Each call overwrites c.xml and reloads the shared doc, so nodes of an earlier call must not
    // be used afterwards. Null comes back for an empty document as well as for a node the factory
    // refuses.
    ConditionPtr create(const std::string& xml) {
        dir.write("c.xml", xml);
        doc.load(dir / "c.xml");
        return doc.empty() ? ConditionPtr() : create_availability_condition(*doc.front());
    }
    popcap::xml::Document doc;
};

TEST_F(TaskConditions, ReadFromXmlAndWrittenBack) {
    ConditionPtr element = create("<c type=\"by_element_progress\" task_element_id=\"a\" "
                                  "progress=\"0.5\" delay_time=\"2\"/>");
    ConditionPtr group = create("<c type=\"by_elements_group_progress\" group_id=\"g\"/>");
    ConditionPtr take = create("<c type=\"by_take_obj_attempt\" obj_data_id=\"vase\"/>");
    ASSERT_TRUE(element && group && take);
    auto* by_element = dynamic_cast<ConditionByTaskElementProgress*>(element.get());
    ASSERT_TRUE(by_element);
    EXPECT_EQ(by_element->task_element_id, Id("a"));
    EXPECT_EQ(by_element->progress, 0.5f);
    EXPECT_EQ(element->delay_time, 2);
    // The XML gave no progress, so this is the default of 1. The cast to a reference throws on a
    // wrong class, which fails the test without a separate null check.
    EXPECT_EQ(dynamic_cast<ConditionByTaskElementsGroupProgress&>(*group).progress, 1);
    EXPECT_EQ(take->type, by_take_obj_attempt);
    // The log is compared as a whole, so this also proves that none of the three loads complained.
    EXPECT_EQ(log_text(), "");

    popcap::xml::Node node;
    node.name = "c";
    element->save_xml(node);
    // Attributes come out in alphabetical order, not in the order of the source text, and numbers
    // with two decimals: 0.5 becomes 0.50.
    EXPECT_EQ(node_text(node), "<c delay_time=2.00 progress=0.50 task_element_id=a "
                               "type=by_element_progress></c>");

    // Each row pairs a refused node with its complete log. A missing type is refused silently, an
    // unknown type name logs three lines, and a known type without its id fails in load.
    struct Case {
        const char* xml;
        const char* log;
    } refused[] = {
        {"<c delay_time=\"1\"/>", ""},
        {"<c type=\"by_title\"/>", "[] error: EXPECT: Not exists enum string = by_title\n"
                                   "[] error: EXPECT: type != "
                                   "task_element_availability_condition_types_num\n"
                                   "[] error: EXPECT: task_element\n"},
        {"<c type=\"by_element_progress\"/>", "[] error: EXPECT: task_element->load(xml_node)\n"},
        {"<c type=\"by_take_obj_attempt\"/>", "[] error: EXPECT: task_element->load(xml_node)\n"},
    };
    for (const Case& c : refused) {
        // The log is reset and its file emptied before each row; otherwise the lines of earlier
        // rows would still be there and the exact comparison would fail.
        testing_reset_log(rules_path(), log_path());
        dir.write("run.log", "");
        EXPECT_FALSE(create(c.xml)) << c.xml;
        EXPECT_EQ(log_text(), c.log) << c.xml;
    }
    // An out-of-range threshold is logged and kept.
    testing_reset_log(rules_path(), log_path());
    dir.write("run.log", "");
    ConditionPtr high = create("<c type=\"by_element_progress\" task_element_id=\"a\" "
                               "progress=\"1.5\"/>");
    EXPECT_EQ(dynamic_cast<ConditionByTaskElementProgress&>(*high).progress, 1.5f);
    EXPECT_EQ(log_text(), "[] error: EXPECT: 0 <= progress && progress <= 1\n");
}

// The threshold is inclusive: 0.5 meets 0.5 while 0.49 does not. A threshold of 1 asks for the
// completed flag, so "full" with progress 1.0 fails and "done" holds. An absent element fails even
// at 0.
TEST_F(TaskConditions, ProgressRules) {
    Progress game;
    game.add("half", 0.5f);
    game.add("almost", 0.49f);
    game.add("full", 1.0f);
    game.add("done", 1.0f, true);
    struct Case {
        const char* id;
        float threshold;
        bool holds;
    } cases[] = {{"half", 0.5f, true},   {"almost", 0.5f, false}, {"full", 1, false},
                 {"done", 1, true},      {"absent", 0, false},    {"half", -1, true},
                 {"almost", 1.5f, false}};
    for (const Case& c : cases) {
        // A fresh condition for each row keeps the id and threshold of one case out of the next.
        ConditionByTaskElementProgress rule;
        rule.task_element_id = Id(c.id);
        rule.progress = c.threshold;
        EXPECT_EQ(rule.satisfied(game), c.holds) << c.id << " " << c.threshold;
    }

    // A group of two, one completed and one not in play: the mean is 0.5.
    Progress group;
    group.add("a", 1, true);
    TaskElementPtr absent(new TaskElementObjByTitle);
    absent->groups.insert(Id("g"));
    // Only the group table gets this element. Without a pair it counts as 0, so the mean is (1 +
    // 0) / 2 = 0.5: a threshold of 0.5 holds and 0.6 does not.
    group.elements.push_back(absent);
    ConditionByTaskElementsGroupProgress mean;
    mean.group_id = Id("g");
    mean.progress = 0.5f;
    EXPECT_TRUE(mean.satisfied(group));
    mean.progress = 0.6f;
    EXPECT_FALSE(mean.satisfied(group));
    mean.progress = 1;
    // The second member now comes into play and is completed through its stats, so both members
    // carry the completed flag and the threshold of 1 is met.
    group.pairs.emplace_back(absent, TaskElementStatsPtr(new TaskElementStatsBase));
    group.pairs.back().second->complete();
    EXPECT_TRUE(mean.satisfied(group)); // all completed
    EXPECT_EQ(log_text(), "");
    mean.group_id = Id("nobody");
    // A group that nobody belongs to counts as satisfied, but the empty result is logged. The log
    // was still empty one step earlier, so the line comes from this call.
    EXPECT_TRUE(mean.satisfied(group));
    EXPECT_EQ(log_text(), "[] error: EXPECT: !group_elements.empty()\n");
}

TEST_F(TaskConditions, StreamForms) {
    boost::shared_ptr<ConditionByTaskElementProgress> by_element(
        new ConditionByTaskElementProgress);
    by_element->task_element_id = Id("a");
    by_element->progress = 0.25f;
    by_element->delay_time = 3;
    MemoryStreams io;
    by_element->write(*io.out);
    // The common part ends with the delay time, here 3. It appears twice in the written bytes, and
    // the condition's own fields follow: the id with its length in front, then the threshold.
    const std::string common = u8(1) + le32(0) + f32(3);
    EXPECT_EQ(io.bytes(), common + u8(1) + u8(0) + common + le32(1) + "a" + f32(0.25f));

    // The second copy of the common part wins.
    ConditionByTaskElementProgress back;
    // The first common part carries a delay of 9 and the second one 3. Reading 3 back shows that
    // the later part overwrites the earlier.
    ByteStream doubled(u8(1) + le32(0) + f32(9) + u8(1) + u8(0) + common + le32(1) + "a" +
                       f32(0.25f));
    back.read(*doubled);
    EXPECT_EQ(back.delay_time, 3);
    EXPECT_EQ(back.task_element_id, Id("a"));

    // A version-0 common part of a group condition takes the class's type.
    ConditionByTaskElementsGroupProgress group;
    // After the common part with its delay of 2 come the group id, length first, and the threshold
    // 0.5. The stream must still be good after the read, so the old form has to be consumed
    // without running past its end.
    ByteStream old(u8(0) + u8(0) + u8(0) + f32(2) + le32(1) + "g" + f32(0.5f));
    group.read(*old);
    EXPECT_FALSE(old->fail());
    EXPECT_EQ(group.type, by_elements_group_progress);
    EXPECT_EQ(group.delay_time, 2);
    EXPECT_EQ(group.group_id, Id("g"));

    // Shared through the class factory.
    MemoryStreams shared;
    // Both sides work through the base pointer, and read_back starts out empty. The cast below
    // succeeds only if the stream named the concrete class and the factory created it.
    io::write_shared(*shared.out, ConditionPtr(by_element));
    ConditionPtr read_back;
    io::read_shared(shared.reader(), read_back);
    ASSERT_TRUE(dynamic_cast<ConditionByTaskElementProgress*>(read_back.get()));
    EXPECT_EQ(read_back->delay_time, 3);
}

TEST_F(TaskConditions, OldTimesPairUpWithTheConditions) {
    ConditionPtr a(new ConditionByTakeObjAttempt), b(new ConditionByTakeObjAttempt),
        c(new ConditionByTakeObjAttempt);
    ConditionsStats stats;
    stats.m_satisfaction_times_old = {4, 8};
    // Three conditions against two old times: nothing is paired and the mismatch is logged. The
    // old times survive the refusal, since the next call with two conditions succeeds on them.
    stats.init_from_old_times({a, b, c});
    EXPECT_TRUE(stats.m_conditions_stats.empty());
    EXPECT_EQ(log_text(),
              "[] error: EXPECT: conditions.size() == m_satisfaction_times_old.size()\n");
    stats.init_from_old_times({a, b});
    ASSERT_EQ(stats.m_conditions_stats.size(), 2u);
    // Pairing goes by position, so a gets 4 and b gets 8. The caller must pass the conditions in
    // the order in which the times were stored.
    EXPECT_EQ(stats.m_conditions_stats[1].m_condition, b);
    EXPECT_EQ(stats.m_conditions_stats[1].satisfaction_time, 8);

    // Versioned reading: 0 holds the old times alone.
    ConditionsStats versioned;
    ByteStream v0(u8(0) + le32(1) + u8(0) + f32(5));
    versioned.read(*v0);
    // Reading cannot build the pairs by itself because the stream holds no conditions. The times
    // stay in the old list until init_from_old_times receives the conditions.
    EXPECT_EQ(versioned.m_satisfaction_times_old, std::vector<float>{5});
    EXPECT_TRUE(versioned.m_conditions_stats.empty());
}

TEST_F(TaskConditions, TheGameAnswersFromItsFinishedElements) {
    // The braces matter: with parentheses this line would declare a function taking a function,
    // not a Game object.
    Game game{ObjsDataManager()};
    TaskElementPtr element(new TaskElementObjByTitle);
    element->id = Id("first");
    TaskElementStatsPtr stats(new TaskElementStatsBase);
    stats->complete();
    game.add_finished_task_element(TaskElementProgress(element, stats));

    ConditionsCheckingDataByGame data(&game);
    ConditionByTaskElementProgress rule;
    rule.task_element_id = Id("first");
    EXPECT_TRUE(rule.satisfied(data));
    // The answer carries the very stats object that was added, not a copy. A null element matches
    // nothing and yields an empty pair without logging.
    EXPECT_EQ(data.element_progress(element.get()).second, stats);
    EXPECT_FALSE(data.element_progress(nullptr).first);
    EXPECT_EQ(log_text(), "");
    // Finished elements do not help here: the group comes from the task list, and this game has
    // none. The result is empty and the missing list is logged.
    EXPECT_TRUE(data.group_elements(Id("g")).empty());
    EXPECT_EQ(log_text(), "[] error: EXPECT: task_list\n");
}

} // namespace
} // namespace tarvo::test
