// Persons and their manager over a game with a packet bus: the appearance schedule with its
// dialog preloads, a dialog person's task standing in for the level's, a picture person's
// slide in and out, saving around open dialogs, and the persons of a level XML.
#include "logic/game/Person.h"
#include "logic/game/PersonsManager.h"

#include "LogicTestSupport.h"

#include "base/io/Factory.h"
#include "base/io/SharedRefs.h"
#include "base/xml/XmlDocument.h"
#include "logic/game/Game.h"
#include "logic/game/GamePacketSender.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/scene/DynamicObj.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskList.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListGroups.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "popcap/PathManager.h"
#include "popcap/Skin.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Streams.h"
#include "tests/support/TestSkin.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace tarvo::test {

// A list whose elements are just their units left; an element with no units left is still
// in play until the list drops it.
class PersonsFakeList : public game::logic::TaskList {
public:
    // Leaves the list with no elements, ready for read() to fill.
    PersonsFakeList() : TaskList(0) {}
    explicit PersonsFakeList(std::vector<std::int32_t> left) : TaskList(0), units(left) {}
    // The base part goes first, then the count, then one 32-bit value for each element. read()
    // takes them in this same order, so a change here needs the matching change there.
    void write(io::OStream& out) const override {
        TaskList::write(out);
        io::write_pod4(out, std::int32_t(units.size()));
        for (std::int32_t u : units)
            io::write_pod4(out, u);
    }
    void read(io::IStream& in) override {
        TaskList::read(in);
        std::int32_t n = 0;
        io::read_pod4(in, n);
        // A negative count from a bad stream becomes 0 here. Cast to size_t directly it would ask
        // for an enormous vector.
        units.assign(std::size_t(std::max(n, 0)), 0);
        for (std::int32_t& u : units)
            io::read_pod4(in, u);
    }
    std::size_t size() const override { return units.size(); }
    std::int32_t element_num_left(std::size_t i) const override { return units[i]; }
    game::logic::TaskElementPtr element(std::size_t) const override { return {}; }
    game::logic::ConditionsStats* availability_stats(std::size_t) override { return nullptr; }
    std::vector<int> element_indices_by_obj(const game::logic::MaterialObj&) const override {
        return {};
    }
    int element_index_by_obj(const game::logic::MaterialObj&) const override { return -2; }
    BasicStrDup<char> element_str_id(std::size_t) const override { return {}; }

    // Public so that a test can move the progress by hand. {3} is one element with three units
    // left, {0} is one element still in play, and an empty vector is a finished list.
    std::vector<std::int32_t> units;
};

namespace {

using namespace game::logic;
using game::core::ObjsDataReader;

// Registers the fake under its type name for the shared reader. The tests that save a person
// holding such a list and read it back need this entry to make the list again.
Factory<PersonsFakeList> g_persons_fake_list_factory("class tarvo::test::PersonsFakeList");

// Gives the three dialog ids from one name: "a" becomes a_before, a_success and a_fail. No task is
// set, so a test that needs one adds a task list or a bonus size itself.
PersonParams dialog_person(const std::string& name) {
    PersonParams p;
    p.dialog_before_task_id = name + "_before";
    p.dialog_after_task_success_id = name + "_success";
    p.dialog_after_task_fail_id = name + "_fail";
    return p;
}

class PersonsTest : public LogFixture {
protected:
    // The fake lists have no objects to complete them: nothing is struck out at binding.
    void SetUp() override {
        LogFixture::SetUp();
        // The check is static and outlives the test, so TearDown has to clear it again, or later
        // tests in the same program would run with this lambda.
        game::logic::TaskList::set_completion_check(
            [](game::logic::Game&, game::logic::TaskList&, int) { return true; });
        start_logging("[!] =* [*] e=*");
        wire_game_to_bus(game, sender);
        // Stands in for the dialog window. It notes the id and keeps the end callback, so the test
        // decides when the dialog closes and can leave it open over a save.
        sender.connect(GamePacketType::start_dialog, [this](const GameAction& a) {
            auto* d = a.data<GameActionData_StartDialog>();
            dialogs.push_back(d->dialog_id);
            dialog_done = d->on_end;
        });
        sender.connect(GamePacketType::load_dialog, [this](const GameAction& a) {
            loads.push_back(a.data<GameActionData_LoadDialog>()->dialog_id);
        });
        // A query is answered through the packet itself: the handler writes into the data that the
        // sender reads after the send. Setting effects_done to false makes a person wait with its
        // goodbye.
        sender.connect(GamePacketType::query_effects_done, [this](const GameAction& a) {
            a.data<GameActionData_Bool>()->value = effects_done;
        });
        // The title and the list together are what a person replaces and later gives back, so both
        // need known values before any person joins the game.
        game.play_params().tasks_list_title_key = "level_title";
        game.set_task_list(level_list, true);
    }
    void TearDown() override {
        game::logic::TaskList::set_completion_check(nullptr);
        LogFixture::TearDown();
    }
    // One running frame of the level's objects.
    void step(float dt = 0.1f) {
        // Iterates over a copy, because an update may add an object to the game, as the manager
        // does when a person's turn comes. An object added this way gets its first update in the
        // next step, and the copied pointers keep the others alive until the loop ends.
        const Game::Objs objs = game.objs();
        for (const Game::ObjPtr& obj : objs)
            obj->update(dt);
        // Expired objects go after all updates. A person that finishes during this frame was
        // therefore still present when the manager looked for its current person.
        game.remove_expired_objs();
    }
    // Progress is the difference from the 12 units the list starts with: set_done(4) leaves one
    // element with 8 units. The element stays in the list even at set_done(12), when it has 0
    // left.
    void set_done(int done) { level_list->units = {12 - done}; }
    boost::shared_ptr<PersonsManager> add_manager(const std::vector<PersonParams>& persons) {
        auto manager = boost::make_shared<PersonsManager>();
        // The persons are set before the manager joins the game, and their number decides at which
        // progress each one comes.
        manager->set_persons(persons);
        game.add_obj(manager);
        return manager;
    }
    void finish_dialog() {
        // A failed ASSERT returns from this helper and not from the test that called it, so the
        // test runs on with the failure recorded.
        ASSERT_TRUE(dialog_done);
        // The callback is taken out and the member cleared before the call. If the call opened
        // another dialog, its new callback would be stored in dialog_done, and clearing afterwards
        // would lose it.
        auto done = dialog_done;
        dialog_done.clear();
        done();
    }

    // Members are built in this order and destroyed in reverse. The game is made from the reader's
    // data and wired to the sender, so both must stand before it and outlive it.
    GamePacketSender sender;
    ObjsDataReader reader;
    Game game{ObjsDataManager(reader.objs_data())};
    boost::shared_ptr<PersonsFakeList> level_list =
        boost::make_shared<PersonsFakeList>(std::vector<std::int32_t>{12});
    std::vector<std::string> dialogs;
    std::vector<std::string> loads;
    boost::function<void()> dialog_done;
    bool effects_done = true;
};

// With 12 units and two persons the level is cut into three parts of 4, so the persons come at 4
// and 8 units done. Their dialogs are preloaded one unit earlier, at 3 and 7.
TEST_F(PersonsTest, TwoPersonsOverTwelveUnitsComeOneAfterTheOther) {
    PersonParams first = dialog_person("a");
    auto first_list = boost::make_shared<PersonsFakeList>(std::vector<std::int32_t>{1});
    first.task_list = first_list;
    first.task_list_title_key = "a_title";
    PersonParams second = dialog_person("b");
    // The second person has a bonus task instead of a list, so packets decide its outcome and the
    // level's list is not replaced.
    second.bonus_task_size = 2;
    const auto manager = add_manager({first, second});

    for (int done = 0; done <= 2; ++done) {
        set_done(done);
        step();
    }
    EXPECT_TRUE(loads.empty());
    set_done(3);
    step();
    // The introducing and the success dialog are preloaded together. The fail dialog is not among
    // them, and the same holds below for b, whose task can fail.
    EXPECT_EQ(loads, (std::vector<std::string>{"a_before", "a_success"}));
    EXPECT_FALSE(manager->current_person());
    set_done(4);
    step();
    ASSERT_TRUE(manager->current_person());
    // The dialog was asked for while the person was being added, within the same step. Its own
    // first update comes a step later.
    EXPECT_EQ(dialogs, (std::vector<std::string>{"a_before"}));
    EXPECT_EQ(manager->persons_appeared_num(), 1);

    // The introducing dialog ends: the person's list stands in for the level's.
    finish_dialog();
    // The swap belongs to the end of the dialog, not to the person's arrival, and needs no further
    // step.
    EXPECT_EQ(game.task_list(), first_list);
    EXPECT_EQ(game.play_params().tasks_list_title_key, "a_title");
    // While the first is there, progress brings neither the second nor its dialogs.
    set_done(8);
    step();
    EXPECT_EQ(loads.size(), 2u);
    EXPECT_EQ(manager->persons_appeared_num(), 1);

    // Its task done and the effects over, it says goodbye; the level's list comes back.
    effects_done = false;
    // The list has to be empty to count as done. An element with 0 units left would still be in
    // play.
    first_list->units.clear();
    step();
    EXPECT_EQ(dialogs.size(), 1u);
    effects_done = true;
    step();
    EXPECT_EQ(dialogs.back(), "a_success");
    finish_dialog();
    // The level's list and title are back as soon as the goodbye dialog ends, before the next
    // frame.
    EXPECT_EQ(game.task_list(), level_list);
    EXPECT_EQ(game.play_params().tasks_list_title_key, "level_title");
    // Progress still stands at 8 here. The manager has its turn while the first person is in the
    // game, and the person is dropped at the end of the step, so the second does not come yet.
    step();
    EXPECT_FALSE(manager->current_person());

    // Goes back from 8 to 7 so that the preload can be seen apart from the arrival. At 8 the next
    // step would bring both at once.
    set_done(7);
    step();
    EXPECT_EQ(loads, (std::vector<std::string>{"a_before", "a_success", "b_before", "b_success"}));
    EXPECT_EQ(manager->persons_appeared_num(), 1);
    set_done(8);
    step();
    ASSERT_TRUE(manager->current_person());
    EXPECT_EQ(manager->persons_appeared_num(), 2);
    EXPECT_EQ(dialogs.back(), "b_before");

    // A bonus task that failed, and the fail dialog closes the second person.
    finish_dialog();
    // The packet records the outcome, and the person's next update asks for the fail dialog, so a
    // step is needed between the two.
    sender.send_packet(GameAction(GamePacketType::bonus_task_failed));
    step();
    EXPECT_EQ(dialogs.back(), "b_fail");
    set_done(12);
    finish_dialog();
    // The first step drops the second person. The next one gives the manager a turn with nobody
    // there and all 12 units done, and still no third person may come.
    step();
    step();
    EXPECT_EQ(manager->persons_appeared_num(), 2);
    // The second person never put a list in place of the level's, so closing it must not run into
    // the check on the kept original list.
    EXPECT_EQ(log_count("EXPECT: m_task_list_orig"), 0u);
}

// A list that grew past where the level began must not read as progress beyond the end.
TEST_F(PersonsTest, MoreUnitsThanAtTheStartCountAsNothingDone) {
    const auto manager = add_manager({dialog_person("a")});
    // 12 units at the start and 40 now make -28 done. Taken as an unsigned number, that would lie
    // beyond every person's turn.
    level_list->units = {40};
    step();
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(manager->current_person());
}

// A person's dynamic object is off from the level's start until the person shows up.
TEST_F(PersonsTest, ThePersonsDynamicObjectWaitsForItsPerson) {
    auto door = boost::make_shared<DynamicObj>();
    // The id must be set before the packet below goes out, since that is when the manager looks up
    // the objects named by its persons.
    door->set_id("door");
    game.add_obj(door);
    PersonParams p = dialog_person("a");
    p.disable_dyn_obj_id = "door";
    PersonParams lost = dialog_person("b");
    // No object has this id. The manager logs one failed check for it and still switches off the
    // door of the other person.
    lost.disable_dyn_obj_id = "nowhere";
    add_manager({p, lost});
    sender.send_packet(GameAction(GamePacketType::level_objs_created_persons));
    EXPECT_FALSE(door->is_enable());
    EXPECT_EQ(log_count("EXPECT: !dyn_obj.expired()"), 1u);
    // Two persons over 12 units, so the first comes at 4. At 3 its dialogs are preloaded, and that
    // alone must not switch the door on.
    set_done(3);
    step();
    EXPECT_FALSE(door->is_enable());
    set_done(4);
    step();
    EXPECT_TRUE(door->is_enable());
}

TEST_F(PersonsTest, TheManagerKeepsItsCountsAndItsPersonInTheStream) {
    const auto manager = add_manager({dialog_person("a"), dialog_person("b")});
    set_done(4);
    step();
    ASSERT_TRUE(manager->current_person());
    MemoryStreams streams;
    // Index 1 is the person, as the manager was added before it. Both go into one stream, so the
    // manager's record refers to the person already written there, and reading gives back one
    // shared person instead of two copies.
    io::write_shared(*streams.out, game.objs()[1]);
    io::write_shared(*streams.out, boost::shared_ptr<Obj>(manager));
    io::IStream& in = streams.reader();
    boost::shared_ptr<Obj> person_back;
    boost::shared_ptr<PersonsManager> back;
    io::read_shared(in, person_back);
    io::read_shared(in, back);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->persons_appeared_num(), 1);
    EXPECT_EQ(back->current_person(), person_back);

    // Version 0 ends after the current person: the level's size is taken again at start.
    PersonsManager alone;
    MemoryStreams v1;
    alone.write(*v1.out);
    std::string bytes = v1.bytes();
    // Byte 0 is the base object's part and byte 1 the manager's version. The test fails here if
    // that layout changes, before the edits below could damage the wrong bytes.
    ASSERT_EQ(bytes[1], '\x01');
    bytes[1] = 0;
    // Drops the last five bytes, a 32-bit level size and a flag byte, which version 0 does not
    // have.
    bytes.erase(bytes.size() - 5);
    // The count of persons who have appeared follows the version byte. Setting it to 1 makes the
    // first person a thing of the past, so the second is the next to come.
    bytes.replace(2, 4, le32(1));
    ByteStream old(bytes);
    auto v0 = boost::make_shared<PersonsManager>();
    v0->read(*old);
    EXPECT_TRUE(old->good());
    EXPECT_EQ(v0->persons_appeared_num(), 1);
    v0->set_persons({dialog_person("a"), dialog_person("b")});
    // The list must be full again before the manager joins, because that is when the size missing
    // from the old record is taken. Joining at 7 done would give a size of 5.
    set_done(0);
    game.add_obj(v0);
    set_done(7);
    step();
    EXPECT_EQ(v0->persons_appeared_num(), 1); // 12 units again, so the second waits for 8
}

// A damaged saved count below zero counts as no person yet: the persons still come in turn.
TEST_F(PersonsTest, ANegativeSavedCountReadsAsNoPersonYet) {
    PersonsManager fresh;
    MemoryStreams obj_part;
    // The qualified call writes the base part alone. Its length plus one version byte is the
    // offset of the count patched below.
    fresh.Obj::write(*obj_part.out);
    MemoryStreams streams;
    fresh.write(*streams.out);
    std::string bytes = streams.bytes();
    bytes.replace(obj_part.bytes().size() + 1, 4, le32(-3));
    // The last five bytes are made to say that the level began with 12 units, so the person's turn
    // can be worked out from the record.
    bytes.replace(bytes.size() - 5, 5, le32(12) + u8(1));
    ByteStream in(bytes);
    auto back = boost::make_shared<PersonsManager>();
    back->read(*in);
    EXPECT_EQ(back->persons_appeared_num(), 0);
    back->set_persons({dialog_person("a")});
    game.add_obj(back);
    // One person cuts the 12 units into two parts of 6, so at 5 done the dialogs may be preloaded
    // but nobody comes.
    set_done(5);
    step();
    EXPECT_FALSE(back->current_person());
    set_done(6); // 12 / 2
    step();
    EXPECT_TRUE(back->current_person());
    EXPECT_EQ(back->persons_appeared_num(), 1);
}

// The missing fail dialog is not replaced by the success one. The person leaves on its next
// update, in the same step that drops it from the game.
TEST_F(PersonsTest, AFailedBonusWithOnlyASuccessDialogLeavesWithoutOne) {
    PersonParams p = dialog_person("a");
    p.dialog_after_task_fail_id.clear();
    p.bonus_task_size = 3;
    auto person = boost::make_shared<Person>(p);
    game.add_obj(person);
    finish_dialog();
    // The bonus task is still undecided, so the person has to survive this frame.
    step();
    EXPECT_EQ(game.objs().size(), 1u);
    sender.send_packet(GameAction(GamePacketType::bonus_task_failed));
    step();
    // The one dialog is the introducing one from when the person was added.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(game.objs().empty());
}

// A save taken while a dialog is open: its callback is gone, so loading acts as if it ended.
TEST_F(PersonsTest, SavedWithTheIntroducingDialogOpenTheTaskStartsAfterLoading) {
    PersonParams p = dialog_person("a");
    p.task_list = boost::make_shared<PersonsFakeList>(std::vector<std::int32_t>{2});
    auto person = boost::make_shared<Person>(p);
    game.add_obj(person);
    ASSERT_EQ(dialogs.size(), 1u);

    MemoryStreams streams;
    // Written through a shared pointer, so that reading makes a new person of the right type, with
    // its own task list made through the factory above.
    io::write_shared(*streams.out, boost::shared_ptr<Person>(person));
    boost::shared_ptr<Person> back;
    io::read_shared(streams.reader(), back);
    ASSERT_TRUE(back);
    // Reading alone does not start the task. The person has no game yet whose list it could
    // replace.
    EXPECT_FALSE(back->task_started());

    Game loaded{ObjsDataManager(reader.objs_data())};
    // The loaded game shares the sender with the first one, so a dialog asked for by either would
    // show up in dialogs. The count checked below relies on this.
    wire_game_to_bus(loaded, sender);
    auto other_list = boost::make_shared<PersonsFakeList>(std::vector<std::int32_t>{5});
    loaded.set_task_list(other_list, true);
    loaded.add_obj(back);
    // Comes after add_obj, because the person needs its game here to put its own list in the place
    // of other_list.
    back->on_loaded();
    EXPECT_TRUE(back->task_started());
    EXPECT_EQ(dialogs.size(), 1u); // the loaded person does not ask again
    ASSERT_TRUE(loaded.task_list());
    EXPECT_EQ(loaded.task_list(), back->params().task_list);
}

TEST_F(PersonsTest, SavedWithTheClosingDialogOpenThePersonLeavesAfterLoading) {
    PersonParams p = dialog_person("a");
    p.bonus_task_size = 1;
    auto person = boost::make_shared<Person>(p);
    game.add_obj(person);
    finish_dialog();
    // The packet and one step open the closing dialog. It is deliberately never finished, so the
    // record is taken while the person waits for it.
    sender.send_packet(GameAction(GamePacketType::bonus_task_complete));
    step();
    ASSERT_EQ(dialogs.back(), "a_success");
    MemoryStreams streams;
    // Here the person is written directly and read into a ready object, so the stream holds no
    // shared reference and the factory is not involved.
    person->write(*streams.out);
    auto back = boost::make_shared<Person>();
    back->read(streams.reader());
    Game loaded{ObjsDataManager(reader.objs_data())};
    wire_game_to_bus(loaded, sender);
    loaded.add_obj(back);
    back->on_loaded();
    // With the callback gone, on_loaded marks the person as finished itself. Otherwise it would
    // wait for a dialog that nobody can close.
    EXPECT_TRUE(back->finished());
    loaded.remove_expired_objs();
    EXPECT_TRUE(loaded.objs().empty());
}

// A picture person: slides in from the left at the bottom, waits for its bubble, and leaves.
class PicturePersonTest : public PersonsTest {
protected:
    void SetUp() override {
        PersonsTest::SetUp();
        // The data path is global to the program, so it is kept here and put back in TearDown.
        old_data_path = popcap::data_path();
        popcap::set_data_path(dir / "data");
        // The picture's size sets the positions the tests expect: 100 wide gives a hidden x of
        // -100, and 200 high gives a y of 768 - 200 = 568.
        ImageLib::Image image(100, 200);
        std::fill_n(image.GetBits(), 100 * 200, 0xFF00FF00u);
        os::create_folders(dir / "data/persons");
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "data/persons/man.png", &image));
        skin = std::make_unique<TestSkin>("<menu/>", &resources);
        // The closing text is looked up below the person's lang_xml_path. It exists for lang/man
        // and not for lang/nobody, which is how the tests choose between the two ways of leaving.
        popcap::skin()->create_language_path("lang/man/complete_task", L"Thanks");
    }
    void TearDown() override {
        // The skin holds a pointer to resources and goes first, while the data path and the log
        // are still those it was made with.
        skin.reset();
        popcap::set_data_path(old_data_path);
        PersonsTest::TearDown();
    }
    PersonParams picture(const std::string& lang) const {
        PersonParams p;
        // The path has no extension, while the file written in SetUp is man.png.
        p.image_path = os::resolve_path(dir / "data/persons/man");
        p.lang_xml_path = lang;
        p.move_params = game::lib::ValueMoverParams(100, 4, 100);
        p.task_list = boost::make_shared<PersonsFakeList>(std::vector<std::int32_t>{1});
        return p;
    }
    // Slides in, takes the click that starts the task and slides out again.
    void start_task_and_hide(Person& person) {
        slide(person);
        person.on_bubble_clicked();
        slide(person);
    }
    // Frames until the person stops moving; the positions on the way.
    std::vector<float> slide(Person& person) {
        // The loop stops after 100 frames, so a person that never arrives makes the checks fail
        // instead of hanging the test. A person that is not moving gives an empty result.
        std::vector<float> xs;
        for (int i = 0; i < 100 && (person.state() == Person::state_appearing ||
                                    person.state() == Person::state_leaving);
             ++i) {
            step();
            xs.push_back(person.position().x);
        }
        return xs;
    }

    std::string old_data_path;
    apptest::TestApp app;
    FakeSkinResources resources;
    std::unique_ptr<TestSkin> skin;
};

TEST_F(PicturePersonTest, SlidesInWaitsForTheBubbleAndComesBackWithItsClosingText) {
    auto person = boost::make_shared<Person>(picture("lang/man"));
    game.add_obj(person);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(person->state(), Person::state_appearing);
    // The start is exactly one picture width left of the screen, so nothing of it shows before the
    // first frame.
    EXPECT_FLOAT_EQ(person->position().x, -100);
    EXPECT_FLOAT_EQ(person->position().y, 768 - 200);
    const std::vector<float> in = slide(*person);
    // More than two frames means that it really slid and did not jump to its place.
    ASSERT_GT(in.size(), 2u);
    EXPECT_TRUE(std::is_sorted(in.begin(), in.end()));
    EXPECT_EQ(person->state(), Person::state_shown);
    EXPECT_FLOAT_EQ(person->position().x, 0);
    EXPECT_FLOAT_EQ(person->position().y, 768 - 200);

    person->on_bubble_clicked();
    EXPECT_TRUE(person->task_started());
    EXPECT_EQ(game.task_list(), person->params().task_list);
    const std::vector<float> out = slide(*person);
    // Read from the back, the positions must rise, so on the way out x never grows.
    EXPECT_TRUE(std::is_sorted(out.rbegin(), out.rend()));
    EXPECT_EQ(person->state(), Person::state_hidden);
    EXPECT_FLOAT_EQ(person->position().x, -100);
    // The task is not done, so a further frame must not bring the person back.
    step();
    EXPECT_EQ(person->state(), Person::state_hidden);

    // The task done, it comes back to say its closing text.
    boost::static_pointer_cast<PersonsFakeList>(person->params().task_list)->units.clear();
    step();
    EXPECT_EQ(person->state(), Person::state_appearing);
    slide(*person);
    EXPECT_EQ(person->state(), Person::state_shown);
    // The second click gives the list back and marks the person finished at once, although it is
    // still on the screen. It is dropped from the game after it has slid out.
    person->on_bubble_clicked();
    EXPECT_EQ(game.task_list(), level_list);
    EXPECT_TRUE(person->finished());
    slide(*person);
    step();
    EXPECT_TRUE(game.objs().empty());
}

TEST_F(PicturePersonTest, WithoutAClosingTextItRestoresTheListAndGoesWhileHidden) {
    // There is no closing text for this path, so one step after the task is done the person gives
    // the list back and goes without sliding in again.
    auto person = boost::make_shared<Person>(picture("lang/nobody"));
    game.add_obj(person);
    start_task_and_hide(*person);
    boost::static_pointer_cast<PersonsFakeList>(person->params().task_list)->units.clear();
    step();
    EXPECT_EQ(game.task_list(), level_list);
    EXPECT_TRUE(game.objs().empty());
}

// A person that has slid out before is not brought in again when a loaded game binds it.
TEST_F(PicturePersonTest, ALoadedPersonThatLeftStaysHidden) {
    auto person = boost::make_shared<Person>(picture("lang/man"));
    game.add_obj(person);
    start_task_and_hide(*person);
    ASSERT_EQ(person->state(), Person::state_hidden);
    MemoryStreams streams;
    io::write_shared(*streams.out, boost::shared_ptr<Person>(person));
    boost::shared_ptr<Person> back;
    io::read_shared(streams.reader(), back);
    ASSERT_TRUE(back);
    Game loaded{ObjsDataManager(reader.objs_data())};
    wire_game_to_bus(loaded, sender);
    // Joining a game is what starts the slide for a new person. The state read from the stream
    // must win over that, and on_loaded is left out to show that joining alone keeps it.
    loaded.add_obj(back);
    EXPECT_EQ(back->state(), Person::state_hidden);
    EXPECT_FLOAT_EQ(back->position().x, -100);
    EXPECT_TRUE(back->task_started());
}

// person_2 has neither a task list nor a bonus task, which ends the reading, so the valid person_3
// after it is never reached. person_4 has an unknown list type and is loaded separately below.
TEST(PersonParamsXml, ReadUpToTheFirstPersonWithoutATaskAndStoredBack) {
    TempFolder dir;
    dir.write("lvl.xml",
              "<root><level><persons>"
              "<person_0 image_path=\"p/man\" lang_xml_path=\"lang/man\" tooltip_position=\"5; 6\""
              " disable_dyn_obj_id=\"door\"><move_params accel_abs=\"1\" speed_max_abs=\"2\""
              " back_accel_abs=\"3\"/><bonus_task size=\"2\"/></person_0>"
              "<person_1 dialog_before_task_id=\"d\" image_path=\"p/both\">"
              "<bonus_task size=\"1\"/></person_1>"
              "<person_2 dialog_before_task_id=\"e\"/>"
              "<person_3 dialog_before_task_id=\"f\"><bonus_task size=\"1\"/></person_3>"
              "<person_4 dialog_before_task_id=\"g\"><task_list type=\"pairs\"/></person_4>"
              "</persons></level></root>");
    const popcap::XmlValues values(dir / "lvl.xml");
    const popcap::xml::Document document(dir / "lvl.xml");
    std::vector<PersonParams> persons;
    // There is no upper bound: the loop relies on load_xml returning false for a person without a
    // task.
    for (int n = 0;; ++n) {
        PersonParams p;
        if (!p.load_xml(values, document, "level/persons/person_" + std::to_string(n)))
            break;
        persons.push_back(p);
    }
    ASSERT_EQ(persons.size(), 2u);
    EXPECT_EQ(persons[0].lang_xml_path, "lang/man");
    EXPECT_EQ(persons[0].tooltip_position.x, 5);
    EXPECT_EQ(persons[0].tooltip_position.y, 6);
    EXPECT_FLOAT_EQ(persons[0].move_params.back_accel_abs, 3);
    EXPECT_EQ(persons[0].bonus_task_size, 2);
    EXPECT_EQ(persons[0].disable_dyn_obj_id, "door");
    // Both a dialog and a picture: a dialog person, with no picture settings read.
    EXPECT_EQ(persons[1].dialog_before_task_id, "d");
    EXPECT_TRUE(Person(persons[1]).has_dialog_before());
    PersonParams unknown;
    // A task list of unknown type is an error and not the end of the persons, so it must throw
    // where person_2 gave false.
    EXPECT_THROW(unknown.load_xml(values, document, "level/persons/person_4"), std::exception);

    MemoryStreams streams;
    persons[0].write(*streams.out);
    PersonParams back;
    back.read(streams.reader());
    EXPECT_EQ(back.image_path, "p/man");
    EXPECT_EQ(back.tooltip_position.y, 6);
    EXPECT_FLOAT_EQ(back.move_params.speed_max_abs, 2);
    EXPECT_EQ(back.disable_dyn_obj_id, "door");

    // Version 0 has no dynamic object id.
    std::string old = streams.bytes();
    old[0] = 0;
    // The id is stored last, as a 32-bit length of 4 and the four letters, 8 bytes in all. The
    // size is given explicitly because the zeros would otherwise end the string after its first
    // byte.
    const std::string tail = std::string("\x04\0\0\0door", 8);
    old.erase(old.size() - tail.size());
    ByteStream in(old);
    PersonParams v0;
    // Set beforehand, so the check below shows that reading an old record clears the id instead of
    // leaving what was there.
    v0.disable_dyn_obj_id = "x";
    v0.read(*in);
    EXPECT_TRUE(in->good());
    EXPECT_EQ(v0.bonus_task_size, 2);
    EXPECT_TRUE(v0.disable_dyn_obj_id.empty());
}

TEST_F(PersonsTest, APersonsTitlesListWithItsVisibleSizeAndTitle) {
    dir.write("lvl.xml", "<root><level><persons><person_0 dialog_before_task_id=\"d\">"
                         "<task_list type=\"titles\" output_group=\"2\" title_key=\"t/man\""
                         " obj0=\"objects/cup\"><obj title_key=\"objects/vase\"/></task_list>"
                         "</person_0><person_1 dialog_before_task_id=\"e\">"
                         "<task_list type=\"titles\"/></person_1><person_2"
                         " dialog_before_task_id=\"f\"><task_list type=\"Titles\"/></person_2>"
                         "<person_3 dialog_before_task_id=\"g\"><task_list type=\"groups\""
                         " output_group=\"1\"><group title_key=\"g/glass\" num=\"2\""
                         " key0=\"glass\" key1=\"round\"/><group title_key=\"g/none\"/>"
                         "<group title_key=\"g/wood\" num=\"1\" key0=\"wood\"/></task_list>"
                         "</person_3></persons></level></root>");
    const popcap::XmlValues values(dir / "lvl.xml");
    const popcap::xml::Document document(dir / "lvl.xml");
    PersonParams p;
    ASSERT_TRUE(p.load_xml(values, document, "level/persons/person_0"));
    const auto list = boost::dynamic_pointer_cast<TaskListTitles>(p.task_list);
    ASSERT_TRUE(list);
    // The obj0 attribute and the nested obj element both count, with the attribute's object first.
    ASSERT_EQ(list->size(), 2u);
    const auto first = boost::dynamic_pointer_cast<TaskElementObjByTitle>(list->element(0));
    const auto second = boost::dynamic_pointer_cast<TaskElementObjByTitle>(list->element(1));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->title_key, "objects/cup");
    EXPECT_EQ(second->title_key, "objects/vase");
    EXPECT_EQ(list->output_group_0_capacity(), 2);
    EXPECT_EQ(p.task_list_title_key, "t/man");

    // An empty list is still a list; its visible size is required.
    PersonParams bare;
    ASSERT_TRUE(bare.load_xml(values, document, "level/persons/person_1"));
    ASSERT_TRUE(bare.task_list);
    EXPECT_EQ(bare.task_list->size(), 0u);
    EXPECT_EQ(bare.task_list->output_group_0_capacity(), 0);
    EXPECT_TRUE(bare.task_list_title_key.empty());
    // The missing output_group is logged with its full path, and the load still succeeds with a
    // capacity of 0.
    EXPECT_NE(
        log_text().find("Not exists value for: level/persons/person_1/task_list/@output_group"),
        std::string::npos);

    // A groups list: each group with its keys and its count, and its visible size.
    PersonParams by_groups;
    ASSERT_TRUE(by_groups.load_xml(values, document, "level/persons/person_3"));
    const auto groups = boost::dynamic_pointer_cast<TasksListGroups>(by_groups.task_list);
    ASSERT_TRUE(groups);
    // The XML has three groups. The middle one has neither a count nor keys and is left out, so
    // g/wood moves up to index 1.
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->group(0).group_title_key, "g/glass");
    EXPECT_EQ(groups->group(0).num, 2);
    EXPECT_TRUE(groups->group(0).keys.equals(keys_of({"glass", "round"})));
    EXPECT_EQ(groups->group(1).group_title_key, "g/wood");
    EXPECT_EQ(groups->group(1).num, 1);
    EXPECT_EQ(groups->output_group_0_capacity(), 1);

    // Names are exact.
    PersonParams wrong;
    // Written as try and catch, since the message is checked too. "Titles" differs from the known
    // "titles" in one capital, and ADD_FAILURE covers the case where nothing is thrown.
    try {
        wrong.load_xml(values, document, "level/persons/person_2");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Wrong task_list_type: Titles");
    }
}

} // namespace
} // namespace tarvo::test
