// The by-keys and pairs task lists over a small scene: groups counted by key sets in key
// order, pairs counted by title or by number and erased when due, and their stream records.
#include "logic/modes/ModeSearchPairs.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TasksListGroups.h"
#include "logic/tasks/TasksListPairs.h"

#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Checks two task lists, one counting groups of objects by key sets and one counting pairs, on a
// scene built afresh for each test. obj() puts an object with its own presentation into the scene,
// take() announces a take on the scene's sender, and the tests then read the list's counts and
// expired flags. Where takes or pairs are reported, the list is first made the game's current one
// and its output group is filled. The log is part of the outcome: a broken rule shows up there as
// an EXPECT line while the run goes on.
class GroupPairLists : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        // The callback writes to this fixture's counter. gtest makes a new fixture for each test,
        // so the count starts from zero every time.
        scene.sender.connect(GamePacketType::erase_from_task,
                             [this](const GameAction&) { ++erases; });
    }
    // An object showing a presentation with that title key and those keys.
    boost::shared_ptr<StaticObj> obj(const char* name, const char* title,
                                     std::initializer_list<const char*> keys = {},
                                     bool takeable = true) {
        // The presentation is named after the object (a gives a_p), so objects with the same title
        // can still differ in keys and in being takeable.
        const std::string presentation = std::string(name) + "_p";
        auto p = scene.presentation(presentation.c_str());
        p->title_key = BasicStrDup<char>(title);
        p->keys = keys_of(keys);
        p->takeable = takeable;
        scene.obj_data(name, {Scene::state(presentation.c_str())});
        return scene.add(name);
    }
    void take(MaterialObj& o) {
        // The take goes out as a packet, not as a call on the list, so the way from the sender to
        // the current task list is exercised too.
        scene.sender.send_packet(GameAction(
            GamePacketType::take_obj,
            boost::shared_ptr<GameActionData>(new GameActionTakeObj(&o, nullptr, false))));
    }
    Scene scene;
    int erases = 0;
};

TEST_F(GroupPairLists, GroupsKeepTheirFirstKeysAndAreNumberedInKeyOrder) {
    // A call without a number adds one, and a known title joins its group: three calls give one
    // group with num 3.
    TasksListGroups list;
    for (int k = 0; k < 3; ++k)
        list.add_group("red", keys_of({"a", "b"}));
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list.group(0).num, 3);
    EXPECT_EQ(log_text(), "");
    // The title is known but the keys differ: the mismatch is logged, the first keys stay, and the
    // number still grows from 3 to 4.
    list.add_group("red", keys_of({"a"}));
    EXPECT_EQ(log_count("EXPECT: m_groups[group_title_key].keys == keys"), 1u);
    EXPECT_EQ(list.group(0).num, 4);
    EXPECT_TRUE(list.group(0).keys.equals(keys_of({"a", "b"})));

    TasksListGroups ordered;
    // Indices follow the title order, not the order of adding: "b" is alone at 0 until "a" arrives
    // and moves it to 1. Its two numbers add up, 5 + 2 = 7.
    ordered.add_group("b", keys_of({"x"}), 5);
    ordered.add_group("a", keys_of({"y"}));
    ordered.add_group("b", keys_of({"x"}), 2);
    EXPECT_EQ(ordered.group(0).group_title_key, "a");
    EXPECT_EQ(ordered.group(1).group_title_key, "b");
    EXPECT_EQ(ordered.group(1).num, 7);
    EXPECT_EQ(ordered.element_num_left(1), 7);
    EXPECT_EQ(ordered.type(), 4);
}

TEST_F(GroupPairLists, AGroupCountsObjectsCarryingAllItsKeysAndEndsAtItsNumber) {
    // These two carry one key more than the "red" group asks for, while only_a lacks "b".
    auto abc = obj("abc", "t", {"a", "b", "c"});
    auto abc2 = obj("abc2", "t", {"a", "b", "c"});
    auto only_a = obj("only_a", "t", {"a"});
    auto list = boost::make_shared<TasksListGroups>();
    // "blue" sorts before "red", so it is element 0 with one object to find, and "red" is element
    // 1 with two: 3 in total.
    list->add_group("blue", keys_of({"z"}));
    list->add_group("red", keys_of({"a", "b"}));
    list->add_group("red", keys_of({"a", "b"}));
    list->set_output_group_0_capacity(5);
    scene.game->set_task_list(list, false);
    list->fill_output_group_0();
    ASSERT_EQ(list->output_group(0).size(), 2u);

    EXPECT_EQ(list->element_indices_by_obj(*abc), std::vector<int>{1});
    EXPECT_TRUE(list->element_indices_by_obj(*only_a).empty());
    EXPECT_EQ(list->num_left(), 3);

    take(*abc); // one of two: the element stays
    EXPECT_FALSE(list->is_expired(1));
    EXPECT_EQ(list->element_num_left(1), 1);
    take(*abc2);
    EXPECT_TRUE(list->is_expired(1));
    EXPECT_EQ(list->num_left(), 1);
    // The log is still empty here, so the message counted below can come only from taking only_a.
    EXPECT_EQ(log_text(), "");

    take(*only_a);
    EXPECT_EQ(log_count("EXPECT: Взят объект name = " + only_a->placement().name() +
                        " , для которого нет группы"),
              1u);
}

TEST_F(GroupPairLists, AnUnknownPresentationMatchesNoGroup) {
    // The empty key set asks for nothing, so the false answer is due to the unknown id and not to
    // a missing key.
    EXPECT_FALSE(presentation_has_keys(*scene.game, BasicStrDup<char>("nowhere"), keys_of({})));
    EXPECT_EQ(log_count("EXPECT: game.objs_data_manager().presentation_exists(presentation_id)"),
              1u);
}

TEST_F(GroupPairLists, PairRuleByTaskMode) {
    // Against a, b differs in keys, c in nothing that counts, fixed in not being takeable and
    // saucer in its title.
    auto a = obj("a", "cup", {"red"});
    auto b = obj("b", "cup", {"blue"});
    auto c = obj("c", "cup", {"red"});
    auto fixed = obj("fixed", "cup", {"red"}, false);
    auto saucer = obj("saucer", "saucer", {"red"});
    // The titles mode ignores keys, so red and blue cups pair up; the num mode wants equal keys as
    // well, which leaves a with c.
    EXPECT_TRUE(is_pair(a.get(), b.get(), search_pairs_task_mode_titles));
    EXPECT_FALSE(is_pair(a.get(), b.get(), search_pairs_task_mode_num));
    EXPECT_TRUE(is_pair(a.get(), c.get(), search_pairs_task_mode_num));
    EXPECT_FALSE(is_pair(a.get(), a.get(), search_pairs_task_mode_titles));
    EXPECT_FALSE(is_pair(a.get(), saucer.get(), search_pairs_task_mode_titles));
    EXPECT_FALSE(is_pair(a.get(), fixed.get(), search_pairs_task_mode_titles));
    // A mode that is neither of the two, or a null second object, gives a plain false with no log
    // line.
    EXPECT_FALSE(is_pair(a.get(), c.get(), 7));
    EXPECT_FALSE(is_pair(a.get(), nullptr, search_pairs_task_mode_titles));
    EXPECT_EQ(log_text(), "");
}

TEST_F(GroupPairLists, NumModeCountsPairsAndErasesItsOneElementAtTheLast) {
    auto a = obj("a", "cup");
    auto b = obj("b", "cup");
    auto list = boost::make_shared<TasksListPairs>(search_pairs_task_mode_num);
    // In this mode the three pairs share one element, which counts objects: 3 × 2 = 6.
    for (const char* title : {"cup", "cup", "cup"})
        list->add_pair(title);
    EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(list->element_num_left(0), 6);
    list->set_output_group_0_capacity(1);
    scene.game->set_task_list(list, false);
    list->fill_output_group_0();

    EXPECT_TRUE(list->want_take_pair(*a, *b));
    take(*a); // a single take never completes a pairs element
    EXPECT_EQ(list->element_index_by_obj(*a), TaskList::task_element_id_invalid);
    // The list counts reported pairs and does not remember the objects, so the same two can be
    // reported again: 3 pairs, then 1 left after two calls.
    list->take_pair(*a, *b);
    list->take_pair(*a, *b);
    EXPECT_FALSE(list->is_expired(0));
    EXPECT_EQ(list->pairs_left(), 1);
    list->take_pair(*a, *b);
    EXPECT_TRUE(list->is_expired(0));
    EXPECT_EQ(list->pairs_left(), 0);
    EXPECT_EQ(erases, 1);
    // With no pairs left even a matching pair is refused.
    EXPECT_FALSE(list->want_take_pair(*a, *b));
    EXPECT_EQ(log_text(), "");
}

// A pair reported after the last one is logged and leaves the count at zero.
TEST_F(GroupPairLists, APairCountNeverGoesBelowZero) {
    auto a = obj("a", "cup");
    auto b = obj("b", "cup");
    auto list = boost::make_shared<TasksListPairs>(search_pairs_task_mode_num);
    list->add_pair("cup");
    list->set_output_group_0_capacity(1);
    scene.game->set_task_list(list, false);
    list->fill_output_group_0();
    list->take_pair(*a, *b);
    list->take_pair(*a, *b);
    EXPECT_EQ(list->pairs_left(), 0);
    EXPECT_EQ(list->num_left(), 0);
    // One surplus call logs both checks, so a failed check does not end the call; the count stays
    // at 0 and no second erase packet is sent.
    EXPECT_EQ(log_count("EXPECT: m_pairs_left > 0"), 1u);
    EXPECT_EQ(log_count("EXPECT: want_take_pair(obj0, obj1)"), 1u);
    EXPECT_EQ(erases, 1);
}

TEST_F(GroupPairLists, TitlesModeWantsOnlyShownTitles) {
    auto a = obj("a", "cup");
    auto b = obj("b", "cup");
    auto c = obj("c", "vase");
    auto d = obj("d", "vase");
    auto list = boost::make_shared<TasksListPairs>(search_pairs_task_mode_titles);
    list->add_pair("cup");
    list->add_pair("vase");
    EXPECT_EQ(list->size(), 2u);
    // In the titles mode each title is an element of its own, with the two objects of its pair to
    // find.
    EXPECT_EQ(list->element_num_left(1), 2);
    scene.game->set_task_list(list, false);
    list->add_to_output_group(0, 1); // only the vase is shown

    // The cups match each other but are refused because their element is not in an output group; a
    // cup with a vase fails on the titles.
    EXPECT_FALSE(list->want_take_pair(*a, *b));
    EXPECT_TRUE(list->want_take_pair(*c, *d));
    EXPECT_FALSE(list->want_take_pair(*a, *c));
    list->take_pair(*c, *d);
    EXPECT_TRUE(list->is_expired(1));
    EXPECT_FALSE(list->is_expired(0));
    EXPECT_EQ(list->pairs_left(), 1);
    EXPECT_EQ(log_text(), "");

    // Asking a pairs list for the elements of a single object gives an empty result and a log
    // line, which is why the log is checked for emptiness before this.
    EXPECT_TRUE(list->element_indices_by_obj(*a).empty());
    EXPECT_EQ(log_count("EXPECT: false"), 1u);
}

TEST_F(GroupPairLists, StreamRecordsRoundTripAndVersionZeroPairsDropsOneValue) {
    TasksListGroups groups;
    groups.add_group("red", keys_of({"a", "b"}), 2);
    groups.add_group("blue", keys_of({"c"}));
    MemoryStreams g;
    groups.write(*g.out);
    TasksListGroups groups_back;
    // This group must be gone after read(), which replaces the content instead of adding to it.
    groups_back.add_group("stale", keys_of({}));
    groups_back.read(g.reader());
    ASSERT_FALSE(g.in->fail());
    ASSERT_EQ(groups_back.size(), 2u);
    EXPECT_EQ(groups_back.group(0).group_title_key, "blue");
    EXPECT_EQ(groups_back.group(1).num, 2);
    EXPECT_TRUE(groups_back.group(1).keys.equals(keys_of({"a", "b"})));

    TasksListPairs pairs(search_pairs_task_mode_titles);
    pairs.add_pair("cup");
    pairs.add_pair("vase");
    MemoryStreams p;
    pairs.write(*p.out);
    const std::string v1 = p.bytes();
    // The record opens with its version byte, so the loop below can turn it into a version 0
    // record by changing that byte and appending one value.
    ASSERT_EQ(v1[0], char(1));
    for (int version : {1, 0}) {
        std::string bytes = v1;
        bytes[0] = char(version);
        if (version == 0)
            bytes += le32(99); // the value only version 0 has
        // The 1234 behind the record shows that read() stops exactly at its end: if the version 0
        // value were left unread, 99 would come back instead.
        ByteStream in(bytes + le32(1234));
        TasksListPairs back;
        back.read(*in);
        std::int32_t after = 0;
        io::read_pod4(*in, after);
        EXPECT_EQ(after, 1234) << version;
        EXPECT_EQ(back.task_mode(), search_pairs_task_mode_titles);
        EXPECT_EQ(back.titles(), (std::vector<std::string>{"cup", "vase"}));
        EXPECT_EQ(back.pairs_left(), 2);
    }
}

} // namespace
} // namespace tarvo::test
