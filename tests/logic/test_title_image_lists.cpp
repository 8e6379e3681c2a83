// The by-title, by-image and differences task lists: their element queries, what a take
// erases, the count of differences, and their stream forms old and new.
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListDifferences.h"
#include "logic/tasks/TasksListImages.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using Id = BasicStrDup<char>;

// Each test gets a new fixture, and with it a scene and log of its own, so log counts and expired
// elements don't carry over from one test to the next.
class TitleImageLists : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        // Logging starts only after the base fixture is set up. The tests rely on it because a
        // failed check in the lists shows up as an "error: EXPECT: ..." line that they compare or
        // count.
        start_logging("[!] =* [*] e=*");
    }
    Scene scene;
};

// The id and the title key get the same text, so a test can tell elements apart by id alone.
TaskElementPtr titled(const char* id) {
    auto e = boost::make_shared<TaskElementObjByTitle>();
    e->id = Id(id);
    e->title_key = id;
    return e;
}

TEST_F(TitleImageLists, TitlesElementQueries) {
    TaskListTitles list;
    // The null entry is dropped and logged once, and the later elements close up: four entries
    // give a size of 3, with "b" at index 1 and "c" at index 2.
    list.set_elements({titled("a"), TaskElementPtr(), titled("b"), titled("c")});
    EXPECT_EQ(log_text(), "[] error: EXPECT: element_data\n");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.element(2)->id, Id("c"));
    EXPECT_EQ(list.element_str_id(1), Id("b"));
    ASSERT_TRUE(list.availability_stats(0));
    EXPECT_TRUE(list.availability_stats(0)->m_conditions_stats.empty());
    EXPECT_EQ(list.element_num_left(0), 1);

    // An index of -1 is accepted quietly. Cast to Int it is negative, so the lists' check passes
    // and the result is null; the one EXPECT in the log is still that of the null entry above.
    EXPECT_FALSE(list.element(std::size_t(-1)));
    EXPECT_FALSE(list.availability_stats(std::size_t(-1)));
    EXPECT_EQ(log_count("EXPECT:"), 1u);
    // Index 3 is one past the end and not negative, so both calls return null and each logs the
    // failed check, which makes two.
    EXPECT_FALSE(list.element(3));
    EXPECT_FALSE(list.availability_stats(3));
    EXPECT_EQ(log_count("EXPECT: (Int)element_index < 0 || element_index < m_elements.size()"), 2u);
    // The id query has a stricter check without the negative case. Its message has no "(Int)"
    // part, so this count doesn't include the two lines above.
    EXPECT_TRUE(list.element_str_id(3).empty());
    EXPECT_EQ(log_count("EXPECT: element_index < m_elements.size()\n"), 1u);
}

TEST_F(TitleImageLists, TitlesStreams) {
    // Current form: records with their condition statistics.
    TaskListTitles list;
    list.set_elements({titled("a"), titled("b")});
    MemoryStreams io;
    list.write(*io.out);
    TaskListTitles back;
    back.read(io.reader());
    EXPECT_FALSE(io.in->fail());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back.element(1)->id, Id("b"));
    EXPECT_EQ(back.type(), 0);

    // Version 0: the base, then title keys that become by-title elements in order.
    MemoryStreams base_io;
    // The qualified call bypasses the override and writes just the base part, which the hand-made
    // old stream needs between its version byte and its keys.
    TaskListTitles().TaskList::write(*base_io.out);
    const std::string base = base_io.bytes();
    // The count comes in two forms, a plain 2 or a marker of -2 followed by 2, and both must give
    // the same two elements.
    for (const std::string& count : {le32(2), le32(-2) + le32(2)}) {
        // Each key is its length and then its characters without a terminator: 3 and "cup", 4 and
        // "vase".
        ByteStream old(u8(0) + base + count + le32(3) + "cup" + le32(4) + "vase");
        TaskListTitles v0;
        v0.read(*old);
        EXPECT_FALSE(old->fail());
        ASSERT_EQ(v0.size(), 2u);
        auto* first = dynamic_cast<TaskElementObjByTitle*>(v0.element(0).get());
        auto* second = dynamic_cast<TaskElementObjByTitle*>(v0.element(1).get());
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->title_key, "cup");
        EXPECT_EQ(second->title_key, "vase");
        // Elements made from bare keys need a statistics object too, though the old stream holds
        // none; it is there and empty.
        EXPECT_TRUE(v0.availability_stats(0)->m_conditions_stats.empty());
    }
    EXPECT_EQ(log_text(), "");
}

TEST_F(TitleImageLists, ImagesTakeErasesTheHiddenMatchFirst) {
    scene.presentation("vase_p");
    scene.presentation("cup_p");
    scene.obj_data("vase", {Scene::state("vase_p")});
    scene.obj_data("cup", {Scene::state("cup_p")});
    auto list = boost::make_shared<TasksListImages>();
    for (const char* name : {"vase_p", "vase_p", "other_p"}) {
        TasksListImages::Item item;
        item.presentation_name = Id(name);
        list->add_item(item);
    }
    scene.game->set_task_list(list, false);
    list->add_to_output_group(0, 0);
    list->add_to_output_group(2, 1);
    list->add_to_output_group(0, 2);
    auto vase = scene.add("vase");
    auto cup = scene.add("cup");
    // Both "vase_p" items match the vase, and index 1 comes ahead of 0. The cup's "cup_p" is in no
    // item, so its lookup gives the invalid id.
    EXPECT_EQ(list->element_indices_by_obj(*vase), (std::vector<int>{1, 0}));
    EXPECT_EQ(list->element_index_by_obj(*cup), TaskList::task_element_id_invalid);

    scene.game->action(GameAction(GamePacketType::take_obj, boost::make_shared<GameActionTakeObj>(
                                                                cup.get(), nullptr, false)));
    EXPECT_TRUE(list->expired().empty());
    scene.game->action(GameAction(GamePacketType::take_obj, boost::make_shared<GameActionTakeObj>(
                                                                vase.get(), nullptr, false)));
    // One take erases one element even though two match: the first of {1, 0}, so item 0 stays.
    EXPECT_EQ(list->expired(), (TaskList::Indices{1}));
    EXPECT_EQ(list->element_num_left(1), 0);
}

TEST_F(TitleImageLists, ImagesStream) {
    TasksListImages list;
    TasksListImages::Item item;
    item.presentation_name = Id("vase_p");
    item.angle = 1.5f;
    // Just one of the two flags is set, so a reader that swapped them would fail the checks below.
    item.reflected_ver = true;
    list.add_item(item);
    MemoryStreams io;
    list.write(*io.out);
    TasksListImages back;
    back.read(io.reader());
    ASSERT_EQ(back.items().size(), 1u);
    EXPECT_EQ(back.items()[0].presentation_name, Id("vase_p"));
    EXPECT_EQ(back.items()[0].angle, 1.5f);
    EXPECT_FALSE(back.items()[0].reflected_hor);
    EXPECT_TRUE(back.items()[0].reflected_ver);

    // A count of -2 is a marker before the real count.
    MemoryStreams base_io;
    TasksListImages().TaskList::write(*base_io.out);
    // After a zero byte the record holds the name's length and text, the angle, then the
    // horizontal flag before the vertical one.
    const std::string record = u8(0) + le32(1) + "x" + f32(0.25f) + u8(1) + u8(0);
    ByteStream marked(u8(0) + base_io.bytes() + le32(-2) + le32(2) + record + record);
    TasksListImages two;
    two.read(*marked);
    EXPECT_FALSE(marked->fail());
    ASSERT_EQ(two.items().size(), 2u);
    // The second record is checked because it reads correctly only if the first used up exactly
    // its own bytes.
    EXPECT_TRUE(two.items()[1].reflected_hor);
    EXPECT_EQ(two.type(), 3);
}

TEST_F(TitleImageLists, DifferencesCountDownToTheMissionAndNeverWrap) {
    std::vector<std::pair<int, int>> erased;
    // Both kinds of erase packet are recorded in one vector, which keeps the order in which they
    // were sent.
    for (int type : {GamePacketType::erase_from_task, GamePacketType::erase_from_bonus_task})
        scene.sender.connect(type, [&erased](const GameAction& a) {
            erased.emplace_back(a.type, a.data<GameActionData_EraseFromTask>()->element_index);
        });
    // The three differences are one element with three left, not three elements, so the size below
    // is 1.
    auto list = boost::make_shared<TasksListDifferences>(3);
    auto mission = boost::make_shared<Mission>();
    scene.game->set_task_list(list, false);
    scene.game->set_mission(mission);
    list->add_to_output_group(0, 0);
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(list->element_num_left(0), 3);
    // Two finds bring the count from 3 to 1. The element isn't finished yet, so no packet goes out
    // and it still counts as not expired.
    list->difference_found();
    list->difference_found();
    EXPECT_TRUE(erased.empty());
    EXPECT_EQ(list->num_not_expired_elements(), 1u);
    list->difference_found();
    // The third find reaches zero and sends two packets for element 0, type 45 and then type 46.
    EXPECT_EQ(erased, (std::vector<std::pair<int, int>>{{45, 0}, {46, 0}}));
    EXPECT_EQ(list->num_not_expired_elements(), 0u);
    mission->on_update();
    EXPECT_EQ(mission->state(), Mission::complete);

    // A find past the last one is logged and leaves the count at zero.
    list->difference_found();
    EXPECT_EQ(list->differences_left(), 0u);
    EXPECT_EQ(log_text(), "[] error: EXPECT: m_num_left > 0\n");
    // The extra find sends no packets either, so listeners hear of the erased element once.
    EXPECT_EQ(erased.size(), 2u);

    MemoryStreams io;
    TasksListDifferences five(5);
    five.write(*io.out);
    TasksListDifferences back;
    // This list was built without a count, so the 5 can come only from the stream.
    back.read(io.reader());
    EXPECT_EQ(back.differences_left(), 5u);
    EXPECT_EQ(back.type(), 2);
}

} // namespace
} // namespace tarvo::test
