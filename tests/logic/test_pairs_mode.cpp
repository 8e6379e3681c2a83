// The pairs mode over a small scene: what a click selects, takes or leaves to the object, the
// pending pairs and their reports to the task list, and the stream record.
#include "logic/modes/ModeSearchPairs.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TasksListPairs.h"

#include "base/io/SharedRefs.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Test switches for one object. The fields are filled by position, as in Kind{false, false, false,
// true} for an object that cannot be taken but reacts to a click, so reordering them silently
// changes what the tests build. The defaults give a plain object that can be taken and has no
// click reaction.
struct Kind {
    bool takeable = true;
    bool item = false;
    bool dynamic = false;
    bool reacts_to_click = false;
};

// Holds one scene and one mode bound to its game. Listeners on the scene's packets let a test see
// which objects were taken, in what order, and veto a single take through refuse.
class PairsMode : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        scene.sender.connect(GamePacketType::take_obj, [this](const GameAction& a) {
            taken.push_back(a.data<GameActionTakeObj>()->obj->obj_data_id().str());
        });
        // Sent before a take goes through; clearing accept stops it. With refuse null the listener
        // changes nothing, so takes are refused only in tests that ask for it.
        scene.sender.connect(GamePacketType::before_take_obj, [this](const GameAction& a) {
            if (refuse && a.data<GameActionBeforeTakeObj>()->obj == refuse)
                a.data<GameActionBeforeTakeObj>()->accept = false;
        });
        mode.set_game(scene.game.get());
    }
    // An object showing a presentation with that title key and those keys.
    boost::shared_ptr<StaticObj> obj(const char* name, const char* title,
                                     std::initializer_list<const char*> keys = {},
                                     Kind kind = Kind()) {
        // The presentation name is derived from the object name, "cup" giving "cup_p", so two
        // objects with one title still have separate presentations and can carry different keys.
        const std::string presentation = std::string(name) + "_p";
        auto p = scene.presentation(presentation.c_str());
        p->title_key = BasicStrDup<char>(title);
        p->keys = keys_of(keys);
        p->takeable = kind.takeable;
        std::vector<ObjReaction> reactions;
        // The object has a single state, so a reaction that sets state 0 leaves its look alone. It
        // exists only so that the object has something to do with the click.
        if (kind.reacts_to_click)
            reactions.push_back(
                reaction(obj_event_click, obj_action_set_state, set_state_action(0)));
        auto data = scene.obj_data(name, {Scene::state(presentation.c_str(), reactions)});
        data->item = kind.item;
        if (kind.dynamic)
            data->kind = obj_kind_dynamic;
        return scene.add(name);
    }
    // Makes a list with one pair per title and puts every index into output group 0, so all titles
    // count as shown from the start. A test that needs a hidden title has to build its list by
    // hand.
    boost::shared_ptr<TasksListPairs> install(int task_mode,
                                              std::initializer_list<const char*> titles) {
        auto list = boost::make_shared<TasksListPairs>(task_mode);
        for (const char* title : titles)
            list->add_pair(title);
        scene.game->set_task_list(list, false);
        for (std::size_t i = 0; i < list->size(); ++i)
            list->add_to_output_group(0, std::uint32_t(i));
        return list;
    }
    // The target comes from where the scene points, not from the argument, which is the same
    // default point for every click.
    bool click(const boost::shared_ptr<MaterialObj>& at) {
        scene.point_at(at);
        return mode.on_click(math::Point2<float>());
    }

    Scene scene;
    ModeSearchPairs mode;
    std::vector<std::string> taken; // names in take order
    // Compared by address and not owned; null means that no take is refused.
    MaterialObj* refuse = nullptr;
};

// The click table: each row starts from the selection given and clicks one object.
TEST_F(PairsMode, AClickSelectsTakesOrLeavesTheClickToTheObject) {
    auto cup = obj("cup", "cup");
    auto cup2 = obj("cup2", "cup");
    auto vase = obj("vase", "vase");
    auto bell = obj("bell", "bell", {}, Kind{true, false, false, true});
    auto ring = obj("ring", "ring", {}, Kind{true, true});
    auto chest = obj("chest", "chest", {}, Kind{true, false, true});
    auto wall = obj("wall", "wall", {}, Kind{false});
    auto lever = obj("lever", "lever", {}, Kind{false, false, false, true});
    auto list = install(search_pairs_task_mode_titles, {"cup", "vase"});
    // The expected handled value is what on_click returns, and taken lists the names in take
    // order, the selected object before the clicked one.
    struct Row {
        const char* what;
        boost::shared_ptr<StaticObj> selected, clicked;
        bool handled;
        boost::shared_ptr<StaticObj> selected_after;
        std::vector<std::string> taken;
    };
    // Rows share the scene and the list, so takes carry over from row to row. The partner row
    // comes last because it takes cup and uses up the cup pair, which the earlier rows still need.
    const Row rows[] = {
        {"nothing selected", nullptr, cup, true, cup, {}},
        {"the selection again", cup, cup, false, cup, {}},
        {"the selection again, reacting", bell, bell, true, bell, {}},
        {"an object that is no wanted pair", cup, vase, true, vase, {}},
        {"an item", cup, ring, true, cup, {"ring"}},
        {"a dynamic object", cup, chest, false, cup, {}},
        {"an object that cannot be taken", cup, wall, false, cup, {}},
        {"one that cannot be taken but reacts", cup, lever, true, cup, {}},
        {"the partner", cup, cup2, true, cup, {"cup", "cup2"}},
    };
    for (const Row& row : rows) {
        taken.clear();
        // A new mode for each row keeps the selection of one row out of the next.
        ModeSearchPairs fresh;
        fresh.set_game(scene.game.get());
        // The starting selection is made by a real click, and the assert stops the test if that
        // click did not select. Rows with a null selection skip this.
        if (row.selected) {
            scene.point_at(row.selected);
            fresh.on_click(math::Point2<float>());
            ASSERT_EQ(fresh.selected().lock(), row.selected) << row.what;
        }
        scene.point_at(row.clicked);
        EXPECT_EQ(fresh.on_click(math::Point2<float>()), row.handled) << row.what;
        EXPECT_EQ(fresh.selected().lock(), row.selected_after) << row.what;
        EXPECT_EQ(taken, row.taken) << row.what;
    }
    // The partner's pair went to the list: both takes were reported.
    EXPECT_EQ(list->pairs_left(), 1);
    // Index 0 is cup, the first title installed; vase is the pair still left.
    EXPECT_TRUE(list->is_expired(0));
    EXPECT_EQ(log_text(), "");
}

// In mode titles the pair's title must be shown.
TEST_F(PairsMode, TitlesModeTakesAPairOnlyWhileItsTitleIsShown) {
    auto a = obj("a", "cup", {"red"});
    auto b = obj("b", "cup", {"blue"});
    // Built without install, which would show the title at once. The keys differ, red against
    // blue, yet the pair is taken in the end, so in this mode only the title has to match.
    auto list = boost::make_shared<TasksListPairs>(search_pairs_task_mode_titles);
    list->add_pair("cup");
    scene.game->set_task_list(list, false);
    click(a);
    EXPECT_TRUE(click(b)); // not shown yet: the selection moves
    EXPECT_TRUE(taken.empty());
    list->add_to_output_group(0, 0);
    EXPECT_TRUE(click(a)); // b is still selected
    EXPECT_EQ(taken, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(list->pairs_left(), 0);
    EXPECT_EQ(log_text(), "");
}

// In mode num the two objects must also carry equal keys.
TEST_F(PairsMode, NumModeTakesOnlyObjectsThatLookAlike) {
    auto c = obj("c", "cup", {"red"});
    auto d = obj("d", "cup", {"blue"});
    auto e = obj("e", "cup", {"red"});
    auto num = install(search_pairs_task_mode_num, {"cup"});
    // The title is shown throughout, so the keys alone decide. Red c then blue d moves the
    // selection to d, clicking c moves it back, and red e then matches c.
    click(c);
    click(d);
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(mode.selected().lock(), d);
    click(c);
    click(e);
    EXPECT_EQ(taken, (std::vector<std::string>{"c", "e"}));
    EXPECT_EQ(num->pairs_left(), 0);
    EXPECT_TRUE(num->is_expired(0));
    EXPECT_EQ(log_text(), "");
}

// A refused take keeps the pair pending; the object's later take completes it. Takes of objects
// in no pending pair change nothing.
TEST_F(PairsMode, ARefusedTakeLeavesThePairPendingUntilTheObjectIsTaken) {
    auto a = obj("a", "cup");
    auto b = obj("b", "cup");
    // Two pairs of the same title, so the count can be seen going from 2 to 1 when one pair is
    // complete.
    auto list = install(search_pairs_task_mode_num, {"cup", "cup"});
    refuse = b.get();
    click(a);
    EXPECT_TRUE(click(b));
    EXPECT_EQ(taken, (std::vector<std::string>{"a"}));
    ASSERT_EQ(mode.pairs().size(), 1u);
    EXPECT_TRUE(mode.pairs()[0].objs[0].taken);
    EXPECT_FALSE(mode.pairs()[0].objs[1].taken);
    // One take of the two is not enough for the list to count the pair.
    EXPECT_EQ(list->pairs_left(), 2);
    // The result is the index of the pending pair and the object's place in it; an object in no
    // pair gives -1 for both.
    EXPECT_EQ(mode.find_pair(b.get()), std::make_pair(0, 1));

    auto other = obj("other", "plum");
    // The packet is sent directly, so the mode hears of a take that no click of its own started.
    scene.sender.send_packet(GameAction(
        GamePacketType::take_obj,
        boost::shared_ptr<GameActionData>(new GameActionTakeObj(other.get(), nullptr, false))));
    EXPECT_EQ(mode.pairs().size(), 1u);

    refuse = nullptr;
    EXPECT_TRUE(scene.game->take(b.get(), nullptr));
    EXPECT_TRUE(mode.pairs().empty());
    EXPECT_EQ(list->pairs_left(), 1);
    EXPECT_EQ(mode.find_pair(b.get()), std::make_pair(-1, -1));
    EXPECT_EQ(log_text(), "");
}

TEST_F(PairsMode, WithoutAGameOrAPairsListNothingIsHandled) {
    ModeSearchPairs unbound;
    EXPECT_FALSE(unbound.on_click(math::Point2<float>()));
    EXPECT_EQ(unbound.task_list(), nullptr);
    EXPECT_EQ(log_count("EXPECT: m_game"), 2u);

    // Without a pairs list a selection is still made, but no pair is ever wanted.
    auto a = obj("a", "cup");
    auto b = obj("b", "cup");
    click(a);
    EXPECT_TRUE(click(b));
    EXPECT_TRUE(taken.empty());
    EXPECT_GE(log_count("EXPECT: tasks_list"), 1u);
    EXPECT_GE(log_count("EXPECT: task_list()"), 1u);

    mode.on_take_obj(GameAction(GamePacketType::take_obj));
    EXPECT_EQ(log_count("EXPECT: game_action.data<GameActionTakeObj>()"), 1u);
    // The mode has its game and the second object is alive, so the empty first reference is what
    // fails the check.
    mode.take_pair_objs(boost::weak_ptr<MaterialObj>(), a);
    EXPECT_EQ(log_count("EXPECT: m_game && !obj0.expired() && !obj1.expired()"), 1u);
}

// The selection and the pending pairs are references to the objects of the same stream; a
// version-0 record keeps the selection and has no pairs.
TEST_F(PairsMode, StreamRecordKeepsTheSelectionAndThePendingPairs) {
    auto a = obj("a", "cup");
    auto b = obj("b", "cup");
    install(search_pairs_task_mode_num, {"cup"});
    // Refusing b leaves a pair with one object taken and one not, so the record has to keep both
    // values of the flag.
    refuse = b.get();
    click(a);
    click(b);
    ASSERT_EQ(mode.selected().lock(), a);
    ASSERT_EQ(mode.pairs().size(), 1u);

    MemoryStreams streams;
    // The fixture's mode is a plain member that no shared pointer owns, so a heap copy is written
    // instead.
    io::write_shared(*streams.out, boost::shared_ptr<ModeSearchPairs>(new ModeSearchPairs(mode)));
    ASSERT_TRUE(streams.out->good());
    boost::shared_ptr<ModeSearchPairs> back;
    io::read_shared(streams.reader(), back);
    ASSERT_TRUE(streams.in->good());
    ASSERT_TRUE(back);
    const boost::shared_ptr<MaterialObj> selected = back->selected().lock();
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->obj_data_id().str(), "a");
    ASSERT_EQ(back->pairs().size(), 1u);
    EXPECT_EQ(back->pairs()[0].objs[0].obj.lock(), selected) << "one object per stream";
    ASSERT_TRUE(back->pairs()[0].objs[1].obj.lock());
    EXPECT_EQ(back->pairs()[0].objs[1].obj.lock()->obj_data_id().str(), "b");
    EXPECT_TRUE(back->pairs()[0].objs[0].taken);
    EXPECT_FALSE(back->pairs()[0].objs[1].taken);

    // Version 0: the same record up to the selection.
    MemoryStreams v0;
    // The stream ends right after the selection. Trying to read pairs as well would run past the
    // end, and the check of good() would fail.
    io::write_pod1(*v0.out, std::uint8_t(0));
    io::write_shared(*v0.out, mode.selected());
    ModeSearchPairs old;
    io::IStream& in = v0.reader();
    old.read(in);
    ASSERT_TRUE(in.good());
    ASSERT_TRUE(old.selected().lock());
    EXPECT_EQ(old.selected().lock()->obj_data_id().str(), "a");
    EXPECT_TRUE(old.pairs().empty());
    EXPECT_EQ(log_text(), "");
}

} // namespace
} // namespace tarvo::test
