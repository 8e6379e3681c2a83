// Reactions over a game with the packet bus and a mission: they wait for their conditions,
// start a dialog or show a message once, and hold the level's end while they wait; their
// level data, stream forms, and the message's picture path kept inside the data folder.
#include "logic/game/GameReaction.h"

#include "logic/game/GameMessage.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/tasks/Mission.h"
#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "support/ContentPaths.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/Streams.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using Id = BasicStrDup<char>;

// The task list put in here stays empty, so the mission has nothing left to find and completes as
// soon as no reaction holds it. That is what lets a test read the holding from the mission's state
// alone.
class GameReactions : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
        scene.game->set_task_list(boost::make_shared<TaskListTitles>(), false);
        scene.game->set_mission(mission);
    }
    // The element "a", finished at the start of the level.
    void finish_a() {
        // The progress entry pairs the element with its stats. Conditions look the element up by
        // the id "a", so this id and the one in after_a must stay the same.
        auto a = boost::make_shared<TaskElementObjByTitle>();
        a->id = Id("a");
        auto stats = boost::make_shared<TaskElementStatsBase>();
        stats->complete();
        scene.game->add_finished_task_element(TaskElementProgress(a, stats));
    }
    // The delay counts from the update that first finds the element finished, not from the moment
    // it was finished. With a delay of 1.0 and a first frame at 0.5, the condition holds from 1.5.
    static ConditionPtr after_a(float delay) {
        auto c = boost::make_shared<ConditionByTaskElementProgress>();
        c->task_element_id = Id("a");
        c->delay_time = delay;
        return c;
    }
    // One frame as the game runs it: objects, then the mission, then the removals.
    void frame(float dt = 0.5f) {
        // Time moves before the objects update, so the first frame of a test already sees 0.5 and
        // not 0.
        scene.game->set_time(scene.game->time() + dt);
        // The loop runs over a copy of the list. An update may add or remove objects, and the
        // copied pointers keep the iteration valid and each object alive until its turn is over.
        for (const Game::ObjPtr& o : std::vector<Game::ObjPtr>(scene.game->objs()))
            o->update(dt);
        // The mission looks before the removals, so a reaction that fired in this frame still
        // counts as waiting. Swapping the two steps would complete the level one frame earlier.
        mission->on_update();
        scene.game->remove_expired_objs();
    }
    // The result refers to the fixture's one document and one file. The next call replaces the
    // content, so take what is needed from one parse before starting another.
    popcap::xml::Document& parse(const std::string& xml) {
        dir.write("r.xml", xml);
        doc.load(dir / "r.xml");
        return doc;
    }

    Scene scene;
    boost::shared_ptr<Mission> mission = boost::make_shared<Mission>();
    popcap::xml::Document doc;
};

TEST_F(GameReactions, MessageHoldsTheMissionUntilItFires) {
    finish_a();
    GameReactionMessageData data;
    data.conditions = {after_a(1.0f)};
    data.message = boost::make_shared<GameMessage>();
    data.message->obj_for_image_id = "cup";
    GameReactionDialogData dialog;
    dialog.conditions = {after_a(0)};
    dialog.dialog_id = "talk";
    create_reactions(*scene.game, {dialog}, {data});
    ASSERT_EQ(scene.game->objs().size(), 2u);
    // The message has the longer delay, but the order here comes from create_reactions, which adds
    // the dialogs ahead of the messages.
    EXPECT_TRUE(dynamic_cast<GameReactionDialog*>(scene.game->objs()[0].get()));

    boost::shared_ptr<GameMessage> shown;
    // The handler keeps a reference to a local of this test, so it may only be called while the
    // test body runs.
    scene.answers[GamePacketType::game_message] = [&shown](const GameAction& a) {
        shown = a.data<GameActionData_Value<boost::shared_ptr<GameMessage>>>()->value;
    };
    frame(); // t 0.5: the dialog's condition holds with no delay: it starts at once
    EXPECT_EQ(scene.count(GamePacketType::start_dialog), 1);
    EXPECT_EQ(scene.game->objs().size(), 1u);
    frame(); // t 1.0: the message still waits until 1.5
    EXPECT_FALSE(shown);
    EXPECT_EQ(mission->state(), Mission::playing);
    frame(); // t 1.5: shown; removed only at the frame's end, so still holding
    // This compares pointers: the packet carries the very message object of the level data, not a
    // copy.
    EXPECT_EQ(shown, data.message);
    EXPECT_EQ(mission->state(), Mission::playing);
    EXPECT_TRUE(scene.game->objs().empty());
    frame();
    EXPECT_EQ(mission->state(), Mission::complete);
    // One more frame has run since the message was shown, and it was not sent again.
    EXPECT_EQ(scene.count(GamePacketType::game_message), 1);
    EXPECT_EQ(scene.count(GamePacketType::check_conditions), 4);
    EXPECT_EQ(log_text(), "");
}

TEST_F(GameReactions, EmptyConditionsReactAtTheFirstUpdate) {
    auto reaction = boost::make_shared<GameReactionDialog>();
    // The missing conditions are reported when the data is set, before the reaction belongs to a
    // game. The data is still accepted, and no conditions count as all conditions met.
    reaction->set_data(GameReactionDialogData());
    EXPECT_EQ(log_text(), "[] error: EXPECT: GameReactionWithCondition не заданы conditions\n");
    scene.game->add_obj(reaction);
    frame();
    EXPECT_EQ(scene.count(GamePacketType::start_dialog), 1);
}

TEST_F(GameReactions, LevelDataKeepsEntriesThatFailToLoad) {
    // Three dialogs with different faults: the first is complete, the second has no dialog_id, the
    // third has no condition. The message has one condition of a known type and one of an unknown
    // type, and the last element is neither kind of reaction.
    const popcap::xml::Document& d =
        parse("<n><dialog dialog_id=\"d1\"><availability_condition type=\"by_element_progress\" "
              "task_element_id=\"a\"/></dialog>"
              "<dialog><availability_condition type=\"by_element_progress\" "
              "task_element_id=\"a\"/></dialog>"
              "<dialog dialog_id=\"d3\"/>"
              "<message obj_for_image_id=\"cup\" image_shift=\"3;4\" text_skin_path=\"m/t\">"
              "<availability_condition type=\"by_element_progress\" task_element_id=\"a\"/>"
              "<availability_condition type=\"nonsense\"/></message>"
              "<other/></n>");
    ASSERT_FALSE(d.empty());
    GameReactionDialogDatas dialogs;
    GameReactionMessageDatas messages;
    read_dialog_reactions(*d.front(), dialogs);
    read_message_reactions(*d.front(), messages);
    ASSERT_EQ(dialogs.size(), 3u);
    EXPECT_EQ(dialogs[0].dialog_id, "d1");
    // One error for the dialog without an id and one for the dialog without conditions; both stay
    // in the list.
    EXPECT_EQ(log_count("EXPECT: Неправильно задан GameReactionDialogData"), 2u);
    ASSERT_EQ(messages.size(), 1u);
    // The condition of unknown type is dropped with its own error, while the message keeps the
    // other one.
    EXPECT_EQ(messages[0].conditions.size(), 1u);
    EXPECT_EQ(log_count("EXPECT: condition\n"), 1u);
    ASSERT_TRUE(messages[0].message);
    EXPECT_EQ(messages[0].message->obj_for_image_id, "cup");
    EXPECT_EQ(messages[0].message->image_shift.x, 3);
    EXPECT_EQ(messages[0].message->text_skin_path, "m/t");

    create_reactions(*scene.game, dialogs, messages);
    // Three dialogs and one message make four objects, so the incomplete dialogs become reactions
    // too.
    EXPECT_EQ(scene.game->objs().size(), 4u);
}

TEST_F(GameReactions, TheByTitleDataHoldTheLevelsReactionsAndTheGameBuildsThem) {
    // Each "@" is one condition.
    std::string xml = "<root><necessary_objects num=\"1\" output_group=\"1\">"
                      "<message image_file_path=\"pics/m1.png\">@</message>"
                      "<obj title_key=\"objects/a\"/>"
                      "<dialog dialog_id=\"d1\">@</dialog>"
                      "<message obj_for_image_id=\"cup\">@</message>"
                      "</necessary_objects></root>";
    // The search restarts from the beginning each time. It ends because the inserted text has no
    // "@" itself; three marks are replaced.
    for (std::size_t at = xml.find('@'); at != std::string::npos; at = xml.find('@'))
        xml.replace(at, 1,
                    "<availability_condition type=\"by_element_progress\" task_element_id=\"a\"/>");
    const popcap::xml::Document& d = parse(xml);
    ASSERT_FALSE(d.empty());
    NecessaryObjectsTitles titles;
    titles.load_xml(d, "root/necessary_objects");
    // Only the obj element becomes a task element, though reactions stand before and after it.
    EXPECT_EQ(titles.task_elements().size(), 1u);
    ASSERT_EQ(titles.dialog_reactions().size(), 1u);
    EXPECT_EQ(titles.dialog_reactions()[0].dialog_id, "d1");
    ASSERT_EQ(titles.message_reactions().size(), 2u);
    ASSERT_TRUE(titles.message_reactions()[1].message);
    EXPECT_EQ(titles.message_reactions()[0].message->image_file_path, "pics/m1.png");
    EXPECT_EQ(titles.message_reactions()[1].message->obj_for_image_id, "cup");
    EXPECT_EQ(log_text(), "");

    // Level data only: the record is the same as without them.
    NecessaryObjectsTitles bare;
    // The number, the group and the elements are made equal, so the reactions are the only
    // difference left between the two records.
    bare.num = titles.num;
    bare.output_group = titles.output_group;
    bare.task_elements() = titles.task_elements();
    MemoryStreams with, without;
    titles.write(*with.out);
    bare.write(*without.out);
    EXPECT_EQ(with.bytes(), without.bytes());

    // The play parameters' copy keeps them; the game makes the dialogs first.
    boost::shared_ptr<NecessaryObjects> copy(new NecessaryObjectsTitles(titles));
    // The copy is passed as its base type, so the by-title data must be recognised at run time.
    create_reactions(*scene.game, copy.get());
    ASSERT_EQ(scene.game->objs().size(), 3u);
    const auto* dialog = dynamic_cast<GameReactionDialog*>(scene.game->objs()[0].get());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->data().dialog_id, "d1");
    // Index 0 is the dialog and indexes 1 and 2 are the messages in level order, so this is the
    // "cup" message.
    const auto* second = dynamic_cast<GameReactionMessage*>(scene.game->objs()[2].get());
    ASSERT_TRUE(second);
    // Copying the titles shares the message objects, so the pointer is still the one the original
    // holds.
    EXPECT_EQ(second->data().message, titles.message_reactions()[1].message);

    // Other kinds of necessary objects have no reactions.
    NecessaryObjects other;
    // Neither the plain base object nor a null pointer adds anything: the count stays at three.
    create_reactions(*scene.game, &other);
    create_reactions(*scene.game, nullptr);
    EXPECT_EQ(scene.game->objs().size(), 3u);
}

TEST_F(GameReactions, SavedReactionKeepsItsSatisfactionTime) {
    finish_a();
    GameReactionMessageData data;
    data.conditions = {after_a(1.0f)};
    data.message = boost::make_shared<GameMessage>();
    data.message->image_file_path = "pics/a.png";
    auto reaction = boost::make_shared<GameReactionMessage>();
    reaction->set_data(data);
    scene.game->add_obj(reaction);
    frame(); // satisfied at 0.5, counts from 1.5
    MemoryStreams io;
    reaction->write(*io.out);
    GameReactionMessage back;
    back.read(io.reader());
    EXPECT_FALSE(io.in->fail());
    ASSERT_EQ(back.conditions_stats().m_conditions_stats.size(), 1u);
    // The stored value is a point in game time with the delay already added, 0.5 + 1.0, not the
    // time left. Both numbers are exact in binary, so the floats can be compared for equality.
    EXPECT_EQ(back.conditions_stats().m_conditions_stats[0].satisfaction_time, 1.5f);
    ASSERT_TRUE(back.data().message);
    EXPECT_EQ(back.data().message->image_file_path, "pics/a.png");
    // One condition object, shared by the reaction and its datum.
    ASSERT_EQ(back.data().conditions.size(), 1u);
    EXPECT_EQ(back.data().conditions[0], back.conditions_stats().m_conditions_stats[0].m_condition);
}

TEST_F(GameReactions, MessagePicturesStayInsideTheDataFolder) {
    struct Case {
        const char* path;
        bool allowed;
    };
    // What counts is where the path ends up, with both kinds of slash as separators.
    // "pics\..\a.png" goes one level down and one up and stays inside; "pics/../../a.png" goes up
    // once more and leaves. Dots within a name, as in "a..b.png", are no step up.
    const Case cases[] = {
        {"pics/a.png", true},  {"pics\\a.png", true},       {"a..b.png", true},
        {"../a.png", false},   {"pics/../../a.png", false}, {"pics\\..\\a.png", true},
        {"/etc/a.png", false}, {"\\a.png", false},          {"C:\\a.png", false},
        {"..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(game::lib::is_content_path_allowed(c.path), c.allowed) << c.path;
        // Read from level XML and from a saved game alike.
        GameMessage from_xml;
        popcap::xml::Document& d = parse(
            std::string("<message obj_for_image_id=\"cup\" image_file_path=\"") + c.path + "\"/>");
        ASSERT_FALSE(d.empty());
        from_xml.load_xml(*d.front());
        // A refused path is left empty, not shortened to an allowed one.
        EXPECT_EQ(from_xml.image_file_path, c.allowed ? c.path : "") << c.path;
        GameMessage saved;
        // The field is set directly, past the XML loading, so a refused path does reach the stream
        // and reading has to reject it.
        saved.image_file_path = c.path;
        MemoryStreams io;
        saved.write(*io.out);
        GameMessage loaded;
        loaded.read(io.reader());
        EXPECT_EQ(loaded.image_file_path, c.allowed ? c.path : "") << c.path;
    }
    // Six of the ten paths are refused, each three times: by the direct check, by the XML loading
    // and by the reading of the saved message. Writing reports nothing.
    EXPECT_EQ(log_count("EXPECT: content path outside the data folder refused"), 6u * 3u);
}

} // namespace
} // namespace tarvo::test
