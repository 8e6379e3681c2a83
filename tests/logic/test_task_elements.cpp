// Task elements: every kind from its level XML, back to XML and through a stream; old common
// versions; the debug texts; creation failures; the take-object helpers; and the statistics
// with their old versions.
#include "logic/tasks/TaskElementBase.h"

#include "base/io/SharedRefs.h"
#include "logic/game/GameMessage.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/CommonSkinHome.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;
using Id = BasicStrDup<char>;
using ElementPtr = boost::shared_ptr<TaskElementBase>;

// The log begins in SetUp and keeps growing through a test, so a later log_text() comparison
// repeats the records that an earlier one already expected. A test that expects an empty text at
// its end therefore proves that nothing was logged since it began.
class TaskElements : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    // The first node of an XML text.
    popcap::xml::NodePtr node_of(const std::string& xml) {
        // The same file is overwritten on each call, and loading replaces what doc held before.
        // front() is then the node of the newest text, even when one test creates many elements in
        // a loop.
        dir.write("e.xml", xml);
        doc.load(dir / "e.xml");
        // A text without a node gives a null pointer, which create() passes on as a null element.
        // A bad fixture then ends at the test's ASSERT_TRUE instead of at a null node.
        return doc.empty() ? popcap::xml::NodePtr() : doc.front();
    }
    ElementPtr create(const std::string& xml) {
        popcap::xml::NodePtr node = node_of(xml);
        return node ? create_task_element(*node) : ElementPtr();
    }
    // The caller has to supply the node: its name is set here and save_xml then fills it. The name
    // must stay "task_element", since the saved node is also read back as an element.
    static popcap::xml::NodePtr saved_node(const TaskElementBase& element) {
        popcap::xml::NodePtr node(new popcap::xml::Node);
        node->name = "task_element";
        element.save_xml(*node);
        return node;
    }
    // This text serves as an equality test for whole elements. The elements need no comparison
    // operator of their own, but a field that saving leaves out goes unnoticed here.
    static std::string xml_text(const TaskElementBase& element) {
        return node_text(*saved_node(element));
    }
    // Saved to a file and read back.
    ElementPtr through_xml_file(const TaskElementBase& element) {
        popcap::xml::Document out;
        out.push_back(saved_node(element));
        // EXPECT and not ASSERT, because a googletest ASSERT returns without a value and so does
        // not compile in a function that returns an element.
        EXPECT_TRUE(out.save(dir / "saved.xml"));
        // Loading into the shared doc drops the nodes of the text that the element was created
        // from. The element itself was built before and is not read from them again.
        doc.load(dir / "saved.xml");
        return doc.empty() ? ElementPtr() : create_task_element(*doc.front());
    }
    // The bytes also cover fields that the XML text loses, such as the content of a completion
    // message. Each call uses new streams, so two results can be compared from their first byte.
    static std::string stream_bytes(const ElementPtr& element) {
        MemoryStreams io;
        io::write_shared(*io.out, element);
        return io.bytes();
    }
    static ElementPtr through_stream(const ElementPtr& element) {
        MemoryStreams io;
        io::write_shared(*io.out, element);
        // The reader knows just the base type. The concrete class has to come from the stream,
        // which is what the typeid check in EveryKindSurvivesXmlAndStream relies on.
        ElementPtr back;
        io::IStream& in = io.reader();
        io::read_shared(in, back);
        EXPECT_FALSE(in.fail());
        return back;
    }

    // Shared by node_of() and through_xml_file(); each load replaces the former content.
    popcap::xml::Document doc;
};

// The index of a text is the type value of its element: EveryKindSurvivesXmlAndStream creates
// fixtures[kind] and expects that type back. The order must follow the enum, and a new kind needs
// its text at the matching place, or the loop up to task_element_types_num runs past the array.
// Other tests pick texts by fixed index and check their values, so a changed attribute has to be
// changed there as well.
const char* const fixtures[] = {
    "<task_element type=\"obj_by_title\" id=\"t1\" title_key=\"vase_title\" group_0_id=\"g\" "
    "dialog_before_appear=\"d1\" dialog_after_disappear=\"d2\" dialog_by_request=\"d3\" "
    "draw_in_task_list=\"false\"><availability_condition type=\"by_element_progress\" "
    "task_element_id=\"k1\" progress=\"0.5\" delay_time=\"2.5\"/><completion_message "
    "obj_for_image_id=\"vase\" text_skin_path=\"msg/vase\" image_shift=\"3;4\"/>"
    "</task_element>",
    "<task_element type=\"obj_by_image\" id=\"i1\" presentation_data_id=\"cup_red\" "
    "representation_type=\"icon\"/>",
    "<task_element type=\"objs_by_keys\" id=\"k1\" title_skin_path=\"tasks/keys\" key0=\"red\" "
    "key1=\"round\" num=\"3\"/>",
    "<task_element type=\"compound_complete\" id=\"c1\" presentation_data_id=\"clock\" "
    "draw_items=\"true\" item_representation_type=\"part\" item_0_angle=\"10\" "
    "items_dangle=\"30.25\"/>",
    "<task_element type=\"place_objects\" id=\"p1\"><item obj_appear=\"a1\" obj_moving=\"m1\"/>"
    "<item obj_appear=\"a2\" obj_moving=\"m2\"/></task_element>",
    "<task_element type=\"group_elements\" id=\"g1\" title_skin_path=\"tasks/g\" "
    "base_obj_data_id=\"shelf\" items_drawer_shift=\"3; 4\" item_0_y=\"5\" items_dy=\"7\" "
    "items_positions_scale=\"2; 2\" hide_base_obj_and_appear_with_task_element=\"true\">"
    "<task_element type=\"obj_by_title\" id=\"s1\" title_key=\"a\"/>"
    "<task_element type=\"obj_by_image\" id=\"s2\" presentation_data_id=\"b\" "
    "representation_type=\"original\"/></task_element>",
    "<task_element type=\"change_obj_state\" id=\"x1\" title_skin_path=\"tasks/x\" "
    "obj_data_id=\"chest\" state_src=\"0\" state_dst=\"2\" mini_game_type=\"lock\" "
    "mini_game_id=\"lock_1\" mini_game_start_sound_file_path=\"s.ogg\" cursor_id=\"hand\"/>",
};

TEST_F(TaskElements, EveryKindSurvivesXmlAndStream) {
    // The bound is the enum's count and not the array's size, so adding a kind brings it into this
    // test.
    for (int kind = 0; kind < task_element_types_num; ++kind) {
        SCOPED_TRACE(kind);
        ElementPtr element = create(fixtures[kind]);
        ASSERT_TRUE(element);
        // Guards the order of the fixtures as well as the reading of the type attribute.
        EXPECT_EQ(element->type, kind);
        // For the by-title fixture each save logs one "EXPECT: false" for its completion message.
        // The saves are this one, the one in through_xml_file(), and the texts of again and back.
        // Reading the file logs the record about the empty image between the second and the third
        // save, which gives the order of the five records expected at the end.
        const std::string saved = xml_text(*element);

        // XML: reading what was written gives the same element again.
        ElementPtr again = through_xml_file(*element);
        ASSERT_TRUE(again);
        // This holds for the by-title element too, although its message came back empty, because
        // the saved text carries nothing of the message's content.
        EXPECT_EQ(xml_text(*again), saved);

        // Stream: the class comes back by its name with every field.
        ElementPtr back = through_stream(element);
        ASSERT_TRUE(back);
        // typeid on the dereferenced pointers compares the dynamic classes. Comparing the
        // pointers' own types would pass for any two elements.
        EXPECT_EQ(typeid(*back), typeid(*element));
        EXPECT_EQ(xml_text(*back), saved);
        // Writing the copy again must give the same bytes, so a field that is written but not
        // read, or read into the wrong member, shows up here even if the XML does not contain it.
        EXPECT_EQ(stream_bytes(back), stream_bytes(element));
    }
    // A completion message has no XML form: it comes back empty.
    EXPECT_EQ(log_text(), "[] error: EXPECT: false\n[] error: EXPECT: false\n"
                          "[] error: EXPECT: !obj_for_image_id.empty() || "
                          "!image_file_path.empty()\n[] error: EXPECT: false\n"
                          "[] error: EXPECT: false\n");
}

TEST_F(TaskElements, FixturesReadEveryField) {
    // The cast gives null both when creation fails and when another class was made, so the one
    // assertion after it covers both cases.
    auto title = boost::dynamic_pointer_cast<TaskElementObjByTitle>(create(fixtures[0]));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->id, Id("t1"));
    EXPECT_EQ(title->title_key, "vase_title");
    EXPECT_EQ(title->groups.size(), 1u);
    EXPECT_EQ(title->groups.count(Id("g")), 1u);
    EXPECT_EQ(title->dialog_by_request, "d3");
    EXPECT_FALSE(title->draw_in_task_list);
    // The size is asserted first because the next line indexes the vector; an EXPECT would let the
    // test go on into an empty one.
    ASSERT_EQ(title->availability_conditions.size(), 1u);
    // 2.5 has an exact float form, so plain equality is enough.
    EXPECT_EQ(title->availability_conditions[0]->delay_time, 2.5f);
    ASSERT_TRUE(title->completion_message);
    EXPECT_EQ(title->completion_message->obj_for_image_id, "vase");
    EXPECT_EQ(title->completion_message->image_shift.y, 4);
    // Unlike the XML form, the stream keeps the message's content, which the comparison below
    // checks against the original.
    ElementPtr title_back = through_stream(title);
    EXPECT_EQ(*boost::dynamic_pointer_cast<TaskElementObjByTitle>(title_back)->completion_message,
              *title->completion_message);

    auto keys = boost::dynamic_pointer_cast<TaskElementObjsByKeys>(create(fixtures[2]));
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->keys.keys(), (KeysHolder::Keys{"red", "round"}));
    EXPECT_EQ(keys->num, 3);

    auto group = boost::dynamic_pointer_cast<TaskElementGroupElements>(create(fixtures[5]));
    ASSERT_TRUE(group);
    ASSERT_EQ(group->elements.size(), 2u);
    EXPECT_EQ(group->elements[1]->type, task_element_obj_by_image);
    // This fixture writes "3; 4" with a blank, while the by-title one writes "3;4"; both forms
    // must give y = 4.
    EXPECT_EQ(group->items_drawer_shift.y, 4);
    // The placement that is in use follows from the attributes present: item_0_y and items_dy turn
    // on the one by y and leave the one by angle off. A group with neither logs an error, as
    // XmlEdgeCases shows.
    EXPECT_TRUE(group->items_placement_by_y.inited);
    EXPECT_FALSE(group->items_placement_by_angle.inited);
    EXPECT_EQ(group->items_placement_by_y.items_positions_scale.x, 2);
    EXPECT_TRUE(group->hide_base_obj_and_appear_with_task_element);

    auto state = boost::dynamic_pointer_cast<TaskElementChangeObjState>(create(fixtures[6]));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->state_dst, 2);
    EXPECT_EQ(state->mini_game_id, Id("lock_1"));
    EXPECT_EQ(state->cursor_id, "hand");
    // Reading all these fixtures is silent. The completion message's errors in
    // EveryKindSurvivesXmlAndStream thus come from saving it and from reading the emptied copy.
    EXPECT_EQ(log_text(), "");
}

TEST_F(TaskElements, SavedXmlWritesTheNumbersInTheirForms) {
    auto compound = create(fixtures[3]);
    ASSERT_TRUE(compound);
    // Angles are written with two decimals, so "10" comes back as 10.00 and 30.25 stays as it is.
    // Values that the fixture omits are written with their defaults: empty dialogs and
    // draw_in_task_list=true. The attributes stand in alphabetical order, not in the order of the
    // fixture.
    EXPECT_EQ(xml_text(*compound),
              "<task_element dialog_after_disappear= dialog_before_appear= dialog_by_request= "
              "draw_in_task_list=true draw_items=true id=c1 item_0_angle=10.00 "
              "item_representation_type=part items_dangle=30.25 presentation_data_id=clock "
              "type=compound_complete></task_element>");
}

TEST_F(TaskElements, OldCommonVersionsLoadWithDefaults) {
    // A by-title element of common version 1: id, conditions and two dialogs, nothing later.
    const std::string v1_body = u8(1) + le32(0) + le32(2) + "t9" + le32(0) + le32(1) + "a" +
                                le32(1) + "b" + u8(0) + le32(4) + "key9";
    // The bytes above are the version 1, the type 0, then the id as a length of 2 and "t9", a
    // count of no conditions, and the dialogs "a" and "b" with their lengths. The title part
    // follows with its own version byte 0 and the four characters of "key9".
    TaskElementObjByTitle v1;
    // These values are not in the old bytes. They are set beforehand to show that reading resets a
    // field that the version lacks instead of leaving the former value in it.
    v1.dialog_by_request = "stale";
    v1.groups.insert(Id("stale"));
    ByteStream in1(v1_body);
    v1.read(*in1);
    EXPECT_FALSE(in1->fail());
    EXPECT_EQ(v1.id, Id("t9"));
    EXPECT_EQ(v1.dialog_before_appear, "a");
    EXPECT_EQ(v1.dialog_after_disappear, "b");
    EXPECT_EQ(v1.dialog_by_request, "");
    EXPECT_FALSE(v1.completion_message);
    EXPECT_TRUE(v1.groups.empty());
    // The default for a missing draw_in_task_list is true, the same as for a missing XML
    // attribute.
    EXPECT_TRUE(v1.draw_in_task_list);
    EXPECT_EQ(v1.title_key, "key9");

    // Version 0: the type, then the kind part at once.
    TaskElementObjByTitle v0;
    // The id and the dialog are absent from version 0, so both must end up empty in spite of these
    // values.
    v0.id = Id("stale");
    v0.dialog_before_appear = "stale";
    ByteStream in0(u8(0) + le32(0) + u8(0) + le32(2) + "k0");
    v0.read(*in0);
    EXPECT_FALSE(in0->fail());
    EXPECT_TRUE(v0.id.empty());
    EXPECT_TRUE(v0.availability_conditions.empty());
    EXPECT_EQ(v0.dialog_before_appear, "");
    EXPECT_EQ(v0.title_key, "k0");

    // A group kind part of version 0 has no drawer shift; every later field is read.
    TaskElementGroupElements group;
    MemoryStreams io;
    // The qualified call bypasses the virtual write and gives the common part alone, in its
    // current version. The old kind part can then be joined to it by hand.
    group.TaskElementBase::write(*io.out);
    const std::string common = io.bytes();
    const std::string kind_v0 = u8(0) + le32(1) + "t" + le32(1) + "b" + le32(0) + u8(1) + u8(0) +
                                u8(1) + f32(10) + f32(20) + u8(0) + u8(0) + f32(0) + f32(0) +
                                f32(1) + f32(1);
    // The kind part begins with its version byte 0. In it le32(1) + "b" becomes base_obj_data_id
    // and f32(20) becomes items_dangle. Reading a drawer shift that is not there would move the
    // fields after it and break the checks below.
    ByteStream in_group(common + kind_v0);
    group.read(*in_group);
    EXPECT_FALSE(in_group->fail());
    EXPECT_EQ(group.items_drawer_shift.x, 0);
    EXPECT_TRUE(group.hide_base_obj_and_appear_with_task_element);
    EXPECT_TRUE(group.items_placement_by_angle.inited);
    EXPECT_EQ(group.items_placement_by_angle.items_dangle, 20);
    EXPECT_EQ(group.base_obj_data_id, Id("b"));
}

// The same text names an element inside log records, for instance a group nested in a group, so a
// change of this format also changes expected logs in other tests. It holds the id, the type and
// what identifies the kind, but no dialogs, groups or counts.
TEST_F(TaskElements, DumpTexts) {
    struct Case {
        int fixture;
        const char* text;
    } cases[] = {
        {0, "id = \"t1\"  type = \"obj_by_title\"  title_key = \"vase_title\""},
        {1, "id = \"i1\"  type = \"obj_by_image\"  presentation_data_id = \"cup_red\""},
        {2, "id = \"k1\"  type = \"objs_by_keys\"  title_skin_path = \"tasks/keys\""},
        {3, "id = \"c1\"  type = \"compound_complete\"  presentation_data_id = \"clock\""},
        {4, "id = \"p1\"  type = \"place_objects\""},
        {5, "id = \"g1\"  type = \"group_elements\"  title_skin_path = \"tasks/g\"  "
            "base_obj_data_id = \"shelf\""},
        {6, "id = \"x1\"  type = \"change_obj_state\"  title_skin_path = \"tasks/x\"  "
            "obj_data_id = \"chest\""},
    };
    for (const Case& c : cases) {
        ElementPtr element = create(fixtures[c.fixture]);
        ASSERT_TRUE(element);
        EXPECT_EQ(element->dump(), c.text);
    }
}

TEST_F(TaskElements, CreationRefusals) {
    // An element without a type is refused silently, while an unknown type logs two records: one
    // from the enum lookup and one from the creation that failed because of it.
    EXPECT_FALSE(create("<task_element id=\"a\"/>"));
    EXPECT_EQ(log_text(), "");
    EXPECT_FALSE(create("<task_element type=\"By_title\"/>"));
    EXPECT_EQ(log_text(), "[] error: EXPECT: Not exists enum string = By_title\n"
                          "[] error: EXPECT: task_element\n");
}

TEST_F(TaskElements, XmlEdgeCases) {
    // These texts are faulty, yet each still gives an element; the fault shows in the log. One
    // fault can log twice. In the place_objects case the item without obj_moving is dropped, which
    // leaves the list empty and logs the second record. In the nested case the outer group has no
    // placement, hence the first record, and holds a group, hence the second; the inner one has
    // its angles and logs nothing about placement.
    struct Case {
        const char* xml;
        const char* log;
    } cases[] = {
        // num is required; the count is then 0.
        {"<task_element type=\"objs_by_keys\" title_skin_path=\"p\" key0=\"k\"/>",
         "[] error: EXPECT: У xml_node (name = \"task_element\") нет атрибута с attr_name = "
         "\"num\"\n"},
        // The generator's fields never come from content; a missing representation is 4.
        {"<task_element type=\"obj_by_image\" representation_angle=\"30\"/>",
         "[] error: EXPECT: Not exists enum string = \n"
         "[] error: EXPECT: !xml_node.attribute(\"representation_angle\")\n"},
        {"<task_element type=\"group_elements\"><task_element type=\"group_elements\" "
         "item_0_angle=\"1\" items_dangle=\"2\"><task_element type=\"obj_by_title\"/>"
         "</task_element></task_element>",
         "[] error: EXPECT: items_placement_by_angle.inited ^ items_placement_by_y.inited\n"
         "[] error: EXPECT: У элемента задания (id = \"\"  type = \"group_elements\"  "
         "title_skin_path = \"\"  base_obj_data_id = \"\") один из элементов "
         "task_element_group_elements\n"},
        {"<task_element type=\"group_elements\" item_0_y=\"1\" items_dy=\"2\" "
         "items_positions_scale=\"2\"><task_element type=\"obj_by_title\"/></task_element>",
         "[] error: EXPECT: incorrect string for Vector2F: 2\n"},
        {"<task_element type=\"place_objects\"><item obj_appear=\"a\"/></task_element>",
         "[] error: EXPECT: obj_appear && obj_moving\n[] error: EXPECT: !items.empty()\n"},
        {"<task_element type=\"obj_by_title\"><availability_condition type=\"by_take_obj_attempt\" "
         "obj_data_id=\"o\"/><availability_condition type=\"by_element_progress\" "
         "task_element_id=\"e\"/></task_element>",
         "[] error: EXPECT: У TaskElement есть ConditionByTakeObjAttempt и еще другие условия "
         "появления - неправильно, т.к. бдует запрет на взятие и надо сразу отобразить этот "
         "TaskElement\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        // The log starts over for each case, so c.log lists the records of that case alone and the
        // order of the table does not matter.
        start_logging("[!] =* [*] e=*");
        testing_reset_log(rules_path(), log_path());
        ElementPtr element = create(c.xml);
        ASSERT_TRUE(element);
        EXPECT_EQ(log_text(), c.log);
    }
    auto image = boost::dynamic_pointer_cast<TaskElementObjByImage>(
        create("<task_element type=\"obj_by_image\" representation_angle=\"30\"/>"));
    // The empty text matches no enum string. The record is logged and the value stays outside the
    // known names.
    EXPECT_EQ(image->representation_type, 4);
    // The attribute's 30 is reported and ignored, so the angle keeps its 0.
    EXPECT_EQ(image->representation_angle, 0);
    auto scaled = boost::dynamic_pointer_cast<TaskElementGroupElements>(
        create("<task_element type=\"group_elements\" item_0_y=\"1\" items_dy=\"2\" "
               "items_positions_scale=\"2\"/>"));
    // A vector text with one number is reported as incorrect, but its first part is still taken:
    // "2" gives x = 2 and y = 0.
    EXPECT_EQ(scaled->items_placement_by_y.items_positions_scale.x, 2);
    EXPECT_EQ(scaled->items_placement_by_y.items_positions_scale.y, 0);
    // Groups are numbered from 0 without gaps.
    ElementPtr gaps = create("<task_element type=\"obj_by_title\" group_0_id=\"a\" "
                             "group_2_id=\"c\"/>");
    // Reading stops at the first missing number: group_0_id is taken, group_1_id is absent, so
    // group_2_id is not reached and "c" is lost.
    EXPECT_EQ(gaps->groups.size(), 1u);
}

TEST_F(TaskElements, DrawInTaskListTexts) {
    // Only "1", "true" and a missing attribute mean true here. Another text such as "yes" counts
    // as false and not as the default.
    const std::pair<const char*, bool> cases[] = {
        {" draw_in_task_list=\"0\"", false},     {" draw_in_task_list=\"yes\"", false},
        {" draw_in_task_list=\"1\"", true},      {"", true},
        {" draw_in_task_list=\"false\"", false}, {" draw_in_task_list=\"true\"", true}};
    for (const auto& c : cases) {
        ElementPtr element =
            create(std::string("<task_element type=\"obj_by_title\"") + c.first + "/>");
        EXPECT_EQ(element->draw_in_task_list, c.second) << c.first;
    }
}

TEST_F(TaskElements, ConditionsWithoutADelayTakeTheSkinDefault) {
    // The skin has to be in place before create(), because the delay is settled while the XML is
    // read and is then stored in the condition.
    CommonSkinHome skin_home{"<?xml version=\"1.0\"?><menu><game "
                             "task_elements_conditions_delay_time_default=\"1.5\"/></menu>"};
    ElementPtr element =
        create("<task_element type=\"obj_by_title\"><availability_condition "
               "type=\"by_element_progress\" task_element_id=\"a\"/><availability_condition "
               "type=\"by_element_progress\" task_element_id=\"b\" delay_time=\"2.5\"/>"
               "</task_element>");
    ASSERT_EQ(element->availability_conditions.size(), 2u);
    // The first condition has no delay_time and takes 1.5 from the skin; the second keeps its own
    // 2.5.
    EXPECT_EQ(element->availability_conditions[0]->delay_time, 1.5f);
    EXPECT_EQ(element->availability_conditions[1]->delay_time, 2.5f);
}

TEST_F(TaskElements, GroupsThatHoldThemselvesAreRefused) {
    boost::shared_ptr<TaskElementGroupElements> outer(new TaskElementGroupElements);
    boost::shared_ptr<TaskElementGroupElements> inner(new TaskElementGroupElements);
    outer->elements.push_back(inner);
    inner->elements.push_back(outer); // a damaged save's loop
    MemoryStreams io;
    // Writing ends in spite of the loop because an object that was already written is stored as a
    // reference to it. The loop is therefore in the bytes and has to be caught by the reader.
    io::write_shared(*io.out, ElementPtr(outer));
    inner->elements.clear(); // no loop left in memory

    ElementPtr back;
    io::IStream& in = io.reader();
    // With exceptions off, the refusal can be checked through fail() and does not leave the test
    // as an exception.
    in.exceptions(0);
    io::read_shared(in, back);
    EXPECT_TRUE(in.fail());
    // The reader may give back nothing or a partly filled group. Both are accepted as long as the
    // group does not reach itself, since walking such a loop would not end.
    if (auto group = boost::dynamic_pointer_cast<TaskElementGroupElements>(back)) {
        EXPECT_FALSE(group->holds(group.get()));
    }
}

TEST_F(TaskElements, TakeObjectHelpers) {
    TaskElementObjByTitle title;
    title.title_key = "vase";
    TaskElementObjByImage image;
    image.presentation_data_id = Id("vase_red");
    TaskElementObjsByKeys keys;
    keys.keys.insert("red");
    // One object is still wanted. The counting further down starts from this 1.
    keys.num = 1;
    // The object carries more keys than the element asks for: "red" and "round" against "red". The
    // match below shows that the extra key does no harm.
    KeysHolder red_round;
    red_round.insert("red");
    red_round.insert("round");

    // The view holds a plain pointer to red_round, which must outlive it. A view without keys,
    // like the next one, is allowed.
    TakenObjView vase{"vase", Id("vase_red"), &red_round};
    TakenObjView bare{"cup", Id("cup"), nullptr};
    EXPECT_TRUE(task_element_matches_obj(title, vase));
    EXPECT_FALSE(task_element_matches_obj(title, bare));
    EXPECT_TRUE(task_element_matches_obj(image, vase));
    EXPECT_TRUE(task_element_matches_obj(keys, vase));
    // Checked before the next call so that the record about presentation_data can come only from
    // the object without keys.
    EXPECT_EQ(log_text(), "");
    EXPECT_FALSE(task_element_matches_obj(keys, bare));
    EXPECT_EQ(log_text(), "[] error: EXPECT: presentation_data\n");

    EXPECT_EQ(task_element_objs_needed(title), 1);
    EXPECT_EQ(task_element_objs_needed(keys), 1);
    // This kind is not fulfilled by taking objects, so it needs none.
    EXPECT_EQ(task_element_objs_needed(TaskElementPlaceObjects()), 0);
    // The first call takes num from 1 to 0. The calls at 0 and at -5 log "num > 0" and change
    // nothing, which accounts for the two equal records expected at the end.
    task_element_count_taken_obj(keys);
    EXPECT_EQ(keys.num, 0);
    task_element_count_taken_obj(keys);
    EXPECT_EQ(keys.num, 0); // never below zero
    keys.num = -5;          // as a damaged save may hold it
    task_element_count_taken_obj(keys);
    EXPECT_EQ(keys.num, -5);

    // A stored type that does not fit the class matches and counts nothing.
    TaskElementObjByTitle odd;
    // The class is by-title but the type says by-keys. Trusting the type alone would lead to a num
    // that the object does not have; counting leaves it alone and logs nothing.
    odd.type = task_element_objs_by_keys;
    odd.title_key = "vase";
    task_element_count_taken_obj(odd);
    // A type outside the enum does not match even though the title fits, and it logs the last
    // record expected below.
    title.type = task_element_types_num;
    EXPECT_FALSE(task_element_matches_obj(title, vase));
    EXPECT_EQ(log_text(), "[] error: EXPECT: presentation_data\n"
                          "[] error: EXPECT: task_element.num > 0\n"
                          "[] error: EXPECT: task_element.num > 0\n"
                          "[] error: EXPECT: Wrong task_element.type\n");
}

TEST(TaskElementStats, VersionsAndCompletion) {
    TaskElementStatsBase fresh;
    fresh.complete();
    EXPECT_EQ(fresh.m_progress, 1.0f);
    EXPECT_TRUE(fresh.completed());
    // Completing sets the progress and the completed state but leaves the two shown flags alone;
    // they are set separately.
    EXPECT_FALSE(fresh.m_dialog_before_appear_shown);
    EXPECT_FALSE(fresh.m_completion_message_shown);

    TaskElementStatsBase written;
    written.complete();
    written.m_dialog_before_appear_shown = true;
    written.m_completion_message_shown = true;
    MemoryStreams io;
    written.write(*io.out);
    // The current form takes eight bytes: the version 4, the completed flag, the progress as a
    // float, and the two shown flags. Saves depend on this order, so a new field needs a new
    // version.
    EXPECT_EQ(io.bytes(), u8(4) + u8(1) + f32(1) + u8(1) + u8(1));
    TaskElementStatsBase back;
    back.read(io.reader());
    EXPECT_TRUE(back.m_dialog_before_appear_shown && back.m_completion_message_shown);
    EXPECT_TRUE(back.completed());
    EXPECT_EQ(back.m_progress, 1.0f);
    // Version 4 stores no satisfaction times. The old ones are filled only from earlier versions.
    EXPECT_TRUE(back.m_conditions_stats_old.m_satisfaction_times_old.empty());

    // Version 0: the old times, then progress decides completion.
    for (float progress : {1.0f, 0.99f}) {
        // Version 0 has no completed flag, so the state is derived: 1.0 counts as completed and
        // 0.99 does not.
        TaskElementStatsBase old;
        // Set to true so that the check below proves that reading resets a flag that version 0
        // does not store.
        old.m_completion_message_shown = true;
        ByteStream in(u8(0) + le32(1) + u8(0) + f32(3) + u8(0) + f32(progress));
        old.read(*in);
        EXPECT_FALSE(in->fail());
        EXPECT_EQ(old.completed(), progress == 1.0f);
        EXPECT_FALSE(old.m_completion_message_shown);
        EXPECT_EQ(old.m_conditions_stats_old.m_satisfaction_times_old, std::vector<float>{3});
    }
    // Version 3: the versioned conditions statistics.
    TaskElementStatsBase v3;
    // After the version come the statistics' own version byte 0, one entry with the time 7, then
    // the completed flag, the progress 0.5 and the two shown flags. The last byte is the
    // completion message's flag.
    ByteStream in3(u8(3) + u8(0) + le32(1) + u8(0) + f32(7) + u8(1) + f32(0.5f) + u8(0) + u8(1));
    v3.read(*in3);
    EXPECT_FALSE(in3->fail());
    EXPECT_EQ(v3.m_conditions_stats_old.m_satisfaction_times_old, std::vector<float>{7});
    EXPECT_TRUE(v3.m_completion_message_shown);
}

} // namespace
} // namespace tarvo::test
