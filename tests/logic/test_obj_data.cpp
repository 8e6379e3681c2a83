// Object data and presentation data: their XML edge cases, and every kind written back and
// read again.
#include "LogicTestSupport.h"

#include "logic/objects/ObjsDataReader.h"
#include "logic/objects/XmlWrite.h"

#include "tests/support/LogFixture.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <map>

namespace tarvo::test {
namespace {

using namespace game::logic;
using game::core::ObjsDataReader;
using Id = BasicStrDup<char>;

// Reads presentations into a map of its own, as the catalogue would register them.
struct Presentations {
    // Keyed by id, so a presentation read later replaces an earlier one of the same id. Tests
    // count the entries to see which presentations a load registered.
    std::map<std::string, PresentationData> read;

    // The callback keeps a pointer to this object, so the object must outlive it. A presentation
    // that can't be read gives an empty id and leaves the map as it was.
    ReadPresentation reader() {
        return [this](const popcap::XmlAttributesReader& values, const std::string& path) {
            PresentationData p;
            if (!read_presentation_data(p, values, path))
                return Id("");
            // Stored under the id the read settled on, which is the file name when the XML gives
            // no id.
            read[p.id.str()] = p;
            return p.id;
        };
    }
};

// The returned callback refers to the caller's map, which must stay alive until the save is done.
// An id the map lacks is written as a bare id attribute, so a test that passes an empty map still
// gets its presentation names into the XML.
WritePresentation writer(const std::map<std::string, PresentationData>& presentations) {
    return [&presentations](popcap::xml::Node& node, Id id) {
        auto it = presentations.find(id.str());
        if (it != presentations.end())
            write_presentation_data(it->second, node);
        else
            set_attr(node, "id", id.str());
    };
}

// Serves as the equality test for objects: two of them count as equal when their saved XML is the
// same text. The document is new on each call, so its first node is the root made by this save,
// and a save that writes nothing gives an empty string.
std::string saved_text(const ObjData& data,
                       const std::map<std::string, PresentationData>& presentations) {
    popcap::xml::Document document;
    data.save_xml(document, "objs/obj0", writer(presentations));
    return document.empty() ? std::string() : node_text(*document[0]);
}

class ObjDataXml : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    // Wraps the body in the root node, which the paths given to the loaders leave out: they ask
    // for "obj0", not "objs/obj0". A second call in the same test overwrites o.xml.
    popcap::XmlValues values(const std::string& body) {
        dir.write("o.xml", "<objs>" + body + "</objs>");
        return popcap::XmlValues(dir / "o.xml");
    }
    // The object saved to a file and loaded again as a value map.
    popcap::XmlValues written(const ObjData& data,
                              const std::map<std::string, PresentationData>& p) {
        // The save goes through w.xml, apart from the o.xml of values(), so one test can use both.
        popcap::xml::Document document;
        data.save_xml(document, "objs/obj0", writer(p));
        EXPECT_TRUE(document.save(dir / "w.xml"));
        return popcap::XmlValues(dir / "w.xml");
    }
    // Shared by the loads of one test, so ids registered by an earlier load are still in the map
    // at a later one.
    Presentations presentations;
};

TEST_F(ObjDataXml, StatesGroupsAndFlags) {
    const popcap::XmlValues v =
        values("<obj0><name value=\"a\"/><group value=\"\"/>"
               "<state_0><presentation file_name=\"p0\"/></state_0>"
               "<state_2><presentation file_name=\"p2\"/></state_2>"
               "<presentation file_name=\"plain\"/></obj0>"
               "<obj1><name value=\"b\"/><presentation file_name=\"plain\"/></obj1>"
               "<obj2><name value=\"d\"/><state_0><presentation file_name=\"p0\"/></state_0>"
               "<state_1><presentation file_name=\"p0\"/></state_1></obj2>"
               "<obj3 states_cyclic=\"false\"><name value=\"e\"/></obj3>");
    // The states in obj0 are numbered 0 and 2. Reading ends at the first number that is not there,
    // so state_2 is not taken although it is in the file.
    StaticObjData a;
    a.load_xml(v, "obj0", presentations.reader());
    ASSERT_EQ(a.states.size(), 1u); // state 1 is missing
    // An empty group is a value of its own and stays empty; obj1 below has no group at all and
    // gets "Others".
    EXPECT_EQ(a.group, "");
    EXPECT_EQ(presentations.read.count("plain"), 1u); // registered even though unused
    StaticObjData b;
    b.load_xml(v, "obj1", presentations.reader());
    // With no numbered state, the presentation directly under the object becomes its single state.
    // In obj0 above the same node added no state, because state_0 was there.
    ASSERT_EQ(b.states.size(), 1u);
    EXPECT_EQ(b.states[0].presentation_name, Id("plain"));
    EXPECT_EQ(b.group, "Others");
    StaticObjData d;
    d.load_xml(v, "obj2", presentations.reader());
    // Both states of obj2 show p0, and a name that several states share is listed once.
    EXPECT_EQ(d.presentation_names().size(), 1u);

    // obj2 has no states_cyclic attribute and obj3 has no frame attribute. Each reads as true when
    // absent, so only an explicit "false" turns it off.
    DynamicObjData cyclic, not_cyclic;
    cyclic.load_xml(v, "obj2", presentations.reader());
    not_cyclic.load_xml(v, "obj3", presentations.reader());
    EXPECT_TRUE(cyclic.states_cyclic);
    EXPECT_FALSE(not_cyclic.states_cyclic);
    EXPECT_TRUE(not_cyclic.frame);

    StaticObjData init;
    init.init("x", std::vector<Id>{"p", "q"});
    EXPECT_EQ(init.states.size(), 2u);
    // A second init on a filled object takes the new name but not the new state: p and q stay, "r"
    // is not added, and the broken expectation goes to the log.
    init.init("y", "r");
    EXPECT_EQ(init.name, Id("y"));
    EXPECT_EQ(init.states.size(), 2u);
    EXPECT_NE(log_text().find("EXPECT: states.empty()"), std::string::npos);
}

TEST_F(ObjDataXml, AnimatedAndCompoundEdges) {
    const popcap::XmlValues v = values(
        "<obj0><name value=\"a\"/><AnimatedObj><state0 obj_new_limitation=\"Disable_parent\">"
        "<presentation file_name=\"s0\"/></state0></AnimatedObj></obj0>"
        "<obj1><name value=\"b\"/><AnimatedObj><state0/></AnimatedObj></obj1>"
        "<obj2><name value=\"c\"/><CompoundObj><state0 item_obj_name=\"i\"><presentation "
        "file_name=\"c0\"/></state0>"
        "<state1><presentation file_name=\"c1\"/></state1></CompoundObj></obj2>");
    AnimatedObjData a;
    // The message is compared and not just the type, because it has to name the value that was not
    // understood.
    try {
        a.load_xml(v, "obj0", presentations.reader());
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Wrong limitation: Disable_parent");
    }
    AnimatedObjData b;
    b.load_xml(v, "obj1", presentations.reader());
    // A state0 without a presentation gives no step. The load still moves current from -1, the
    // value of an object never loaded, to 0, so a current of 0 does not prove that there is a step
    // to show.
    EXPECT_TRUE(b.steps.list.empty());
    EXPECT_EQ(b.steps.current, 0);
    EXPECT_EQ(AnimatedObjData().steps.current, -1);

    CompoundObjData c;
    c.load_xml(v, "obj2", presentations.reader());
    EXPECT_EQ(c.parts.size(), 1u); // part 1 has no item name
    // The object has no presentation for the whole. The load logs this and goes on, and
    // presentation_names() still puts the empty id first, so a user of that list has to expect an
    // empty entry.
    EXPECT_TRUE(c.first_presentation_id.empty());
    ASSERT_FALSE(c.presentation_names().empty());
    EXPECT_TRUE(c.presentation_names()[0].empty());
    EXPECT_NE(log_text().find("EXPECT: !first_presentation_id.empty()"), std::string::npos);
}

TEST(AnimationSteps, StreamRoundTripAndMarker) {
    AnimatedObjData::Steps steps;
    AnimatedObjData::Step s;
    // Each field gets a value of its own, so a field skipped or read in the wrong order shows up
    // in the checks. The steps are checked at index 1 and 2 because an error in the length of one
    // step would shift those after it.
    s.presentation = "p";
    s.animation_file_name = "a.a3d";
    s.animation_time = 2.5f;
    s.obj_new_name = "n";
    s.obj_new_position_delta = math::Point2<float>(1.5f, -2);
    s.obj_new_limitation = 1;
    steps.list = {s, s, s};
    steps.current = 2;
    MemoryStreams streams;
    steps.write(*streams.out);
    // A copy of the bytes, because the marker is spliced into it further down.
    std::string bytes = streams.bytes();
    AnimatedObjData::Steps back;
    back.read(streams.reader());
    ASSERT_EQ(back.list.size(), 3u);
    EXPECT_EQ(back.current, 2);
    EXPECT_EQ(back.list[1].presentation, Id("p"));
    EXPECT_EQ(back.list[1].obj_new_position_delta, s.obj_new_position_delta);
    EXPECT_EQ(back.list[2].obj_new_limitation, 1);

    // The count written as the marker -2 followed by 3.
    bytes = bytes.substr(0, 1) + le32(-2) + bytes.substr(1);
    // The first byte stays in front and the four bytes of -2 go between it and the count, so the
    // stream holds that byte, -2, 3 and then the steps. The reader has to pass over the marker and
    // take the next number as the count; otherwise the steps would start four bytes too early.
    ByteStream marked(bytes);
    AnimatedObjData::Steps again;
    again.read(*marked);
    EXPECT_EQ(again.list.size(), 3u);
    EXPECT_EQ(again.current, 2);
    // The steps run in a circle: with three of them, next() goes from index 2 back to 0.
    steps.next();
    EXPECT_EQ(steps.current, 0);
}

TEST_F(ObjDataXml, StaticObjectWrittenBackReadsTheSame) {
    ObjsDataReader catalogue;
    catalogue.reread_folder(data_path("catalogue"));
    // Copies of the catalogue's presentations under plain string keys, the form that writer()
    // looks ids up in.
    std::map<std::string, PresentationData> registered;
    for (const auto& e : catalogue.objs_data()->presentations)
        registered[e.first.str()] = *e.second;

    popcap::xml::Document document;
    document.create_node("objs");
    int n = 0;
    // The three objects go into one document as obj0, obj1 and obj2. The loop after the reload
    // must name them in this same order, because it pairs them with the loaded objects by index.
    for (const char* name : {"vase", "candle", "rain"})
        catalogue.obj_data(name)->save_xml(document, "objs/obj" + std::to_string(n++),
                                           writer(registered));
    ASSERT_TRUE(document.save(dir / "written.xml"));
    popcap::XmlValues written(dir / "written.xml");
    ObjsDataReader again;
    std::vector<boost::shared_ptr<ObjData>> objs;
    std::vector<boost::shared_ptr<PresentationData>> read;
    again.load_static_objs(written, objs, read);
    // A fatal check, since the loop below indexes objs without looking at its size.
    ASSERT_EQ(objs.size(), 3u);
    std::map<std::string, PresentationData> reread;
    for (const auto& p : read)
        reread[p->id.str()] = *p;
    n = 0;
    for (const char* name : {"vase", "candle", "rain"}) {
        // Each side is saved with its own presentations, the original with those of the catalogue
        // and the copy with those just read. Equal texts therefore cover the presentation data as
        // well as the object.
        const auto& original = *catalogue.obj_data(name);
        EXPECT_EQ(objs[std::size_t(n)]->kind, 0);
        EXPECT_EQ(saved_text(*objs[std::size_t(n)], reread), saved_text(original, registered))
            << name;
        ++n;
    }
    // Checked before the map is indexed by name: operator[] would add a missing presentation as an
    // empty one and change the count.
    EXPECT_EQ(reread.size(), 4u);
    EXPECT_FLOAT_EQ(reread["vase_whole"].junction_point.y, 14.5f); // floats stay floats
    EXPECT_EQ(objs[0]->states[0].reactions.size(), 2u);
}

TEST_F(ObjDataXml, EveryKindIsWrittenCompletely) {
    // Left empty on purpose: presentations are written as bare ids, so the texts compared here
    // show the data of the objects alone. An id is enough for a presentation to be read back.
    std::map<std::string, PresentationData> none;
    DynamicObjData dynamic;
    dynamic.name = "door";
    dynamic.states.resize(2);
    dynamic.states[0].presentation_name = "door_closed";
    dynamic.states[1].presentation_name = "door_open";
    dynamic.change_state_sound = "creak";
    // This flag and frame read as true when their attributes are absent. Set to false here, they
    // would come back changed if the save left them out.
    dynamic.states_cyclic = false;
    dynamic.change_state_only_if_no_child = true;
    dynamic.frame = false;

    AnimatedObjData animated;
    animated.name = "clock";
    animated.states.resize(1);
    animated.states[0].presentation_name = "clock_idle";
    AnimatedObjData::Step step;
    step.presentation = "clock_step";
    step.animation_file_name = "clock.a3d";
    step.animation_time = 0.5f;
    step.obj_new_name = "clock2";
    // Whole numbers, since a step with a fractional shift is refused by save_xml.
    step.obj_new_position_delta = math::Point2<float>(3, -4);
    step.obj_new_limitation = 1;
    animated.steps.list = {step, step};

    CompoundObjData compound;
    compound.name = "box";
    compound.first_presentation_id = "box_whole";
    compound.parts = {{"lid", "box_lid"}, {"key", "box_key"}};

    const std::string dynamic_text = saved_text(dynamic, none);
    const popcap::XmlValues dv = written(dynamic, none);
    DynamicObjData dynamic_back;
    dynamic_back.load_xml(dv, "obj0", presentations.reader());
    EXPECT_EQ(saved_text(dynamic_back, none), dynamic_text);
    EXPECT_FALSE(dynamic_back.frame);
    EXPECT_EQ(dynamic_back.change_state_sound, "creak");

    ObjsDataReader reader;
    // The casts give both pointers one type, which a braced list in a range-for needs.
    for (const ObjData* data :
         {static_cast<const ObjData*>(&animated), static_cast<const ObjData*>(&compound)}) {
        const std::string text = saved_text(*data, none);
        const popcap::XmlValues v = written(*data, none);
        // These two kinds are read through the catalogue reader, which has a call for each kind
        // and registers the result under the object's name.
        if (data == &animated)
            reader.read_animated_objs(v);
        else
            reader.read_compound_objs(v);
        auto back = reader.obj_data(data->name);
        ASSERT_TRUE(back);
        EXPECT_EQ(saved_text(*back, none), text);
    }
    // A borrowed pointer: reader has to stay alive while clock is in use.
    auto* clock = dynamic_cast<AnimatedObjData*>(reader.obj_data("clock").get());
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->steps.list.size(), 2u);
    EXPECT_EQ(clock->steps.list[1].obj_new_position_delta, step.obj_new_position_delta);
    EXPECT_EQ(dynamic_cast<CompoundObjData*>(reader.obj_data("box").get())->parts.size(), 2u);
}

TEST_F(ObjDataXml, AnIncompleteObjectIsRefusedBeforeAnythingIsWritten) {
    std::map<std::string, PresentationData> none;
    StaticObjData broken;
    broken.name = "broken";
    // Two states, of which just the first gets a presentation: one unnamed state is enough to
    // refuse the whole object.
    broken.states.resize(2);
    broken.states[0].presentation_name = "p";
    CompoundObjData no_whole;
    // Has a name but no first_presentation_id. Loading such an object merely logs it, while saving
    // it throws.
    no_whole.name = "box";
    AnimatedObjData fraction;
    fraction.name = "clock";
    fraction.steps.list.resize(1);
    fraction.steps.list[0].presentation = "s";
    // The step is complete but for its shift of 0.5. The XML form takes whole shifts only, while
    // the stream form keeps fractions, such as the 1.5 in the steps test above.
    fraction.steps.list[0].obj_new_position_delta = math::Point2<float>(0.5f, 0);
    for (const ObjData* data :
         {static_cast<const ObjData*>(&broken), static_cast<const ObjData*>(&no_whole),
          static_cast<const ObjData*>(&fraction)}) {
        // A new document for each object, so empty() speaks for this save alone: the checks must
        // come before the first node is made, or half an object would be left behind.
        popcap::xml::Document document;
        EXPECT_THROW(data->save_xml(document, "objs/obj0", writer(none)), std::runtime_error);
        EXPECT_TRUE(document.empty());
    }
}

TEST_F(ObjDataXml, PresentationEdges) {
    const popcap::XmlValues v = values(
        "<p0 file_name=\"f.png\" take_by_box=\"true\" key0=\"b\" key1=\"a\" key3=\"z\" "
        "out_type=\"Rain\">"
        "<rain_data drop_image_path=\"d\"/></p0>"
        "<p1 id=\"only_id\" taking_region_type=\"take_by_box\"/>"
        "<p2 id=\"c\" file_name=\"c.png\" out_type=\"compound\"><compound_out_data>"
        "<part_0 file_name=\"a\" shift=\"1;2\"/><part_1 file_name=\"b\"/></compound_out_data></p2>"
        "<p3 id=\"e\" file_name=\"e\" out_type=\"compound\"/>"
        "<p4/>"
        "<p5 id=\"s\" file_name=\"s\"><playing_speed_dependence type=\"by_cursor_speed\" "
        "cursor_speed_0=\"1\" "
        "cursor_speed_1=\"3\" playing_speed_0=\"0.5\" playing_speed_1=\"2.5\"/></p5>");
    PresentationData p0;
    ASSERT_TRUE(read_presentation_data(p0, v, "p0"));
    EXPECT_EQ(p0.id, Id("f.png"));
    EXPECT_EQ(p0.taking_region_type, presentation_data::take_by_image_box);
    // key2 is missing, so key3 is not reached and "z" is lost. The two keys that were read come
    // out sorted, not in file order.
    EXPECT_EQ(p0.keys.keys(), (KeysHolder::Keys{"a", "b"}));
    // The type names are case-sensitive: "Rain" is logged and falls back to the usual output, and
    // the rain_data node is then not read either.
    EXPECT_EQ(p0.out_type, presentation_data::out_usual);
    EXPECT_TRUE(p0.rain_data.drop_image_path.empty());
    popcap::xml::Node written;
    write_presentation_data(p0, written);
    // The keys are numbered anew in sorted order, so "a", read from key1, is written as key0.
    EXPECT_EQ(to_narrow(written.find_attribute("key0")->value), "a");
    EXPECT_EQ(to_narrow(written.find_attribute("key1")->value), "b");
    EXPECT_FALSE(written.find_attribute("take_by_box"));

    PresentationData p1;
    // An id without a file name is enough for a read to succeed. The region type asks for a box
    // that the XML does not give, and the box stays at zero.
    ASSERT_TRUE(read_presentation_data(p1, v, "p1"));
    EXPECT_EQ(p1.id, Id("only_id"));
    EXPECT_TRUE(p1.file_name.empty());
    EXPECT_EQ(p1.taking_box.right, 0);

    PresentationData p2, p3, p4;
    ASSERT_TRUE(read_presentation_data(p2, v, "p2"));
    // part_1 has no shift and is left out, so one part remains.
    EXPECT_EQ(p2.compound_out_data.parts.size(), 1u);
    ASSERT_TRUE(read_presentation_data(p3, v, "p3"));
    // A compound without its data node is still read, with no parts; p4, with neither id nor file
    // name, is the one that is refused.
    EXPECT_TRUE(p3.compound_out_data.parts.empty());
    EXPECT_FALSE(read_presentation_data(p4, v, "p4"));

    PresentationData p5;
    ASSERT_TRUE(read_presentation_data(p5, v, "p5"));
    ASSERT_TRUE(p5.playing_speed_dependence);
    // The speed runs in a straight line from 0.5 at cursor speed 1 to 2.5 at cursor speed 3 and is
    // held at the ends. At 2 it is 0.5 + (2 - 1) / (3 - 1) * 2 = 1.5; at 0 it stays 0.5 and at 10
    // it stays 2.5.
    EXPECT_FLOAT_EQ(p5.playing_speed_dependence->playing_speed(0), 0.5f);
    EXPECT_FLOAT_EQ(p5.playing_speed_dependence->playing_speed(2), 1.5f);
    EXPECT_FLOAT_EQ(p5.playing_speed_dependence->playing_speed(10), 2.5f);

    // The whole log is compared, so the order of the reads above matters and one more message from
    // any of them fails the test.
    EXPECT_EQ(log_text(), "[] error: EXPECT: Wrong out_type: Rain\n"
                          "[] error: EXPECT: xml_reader.exists(value_xml_path)\n"
                          "[] error: EXPECT: xml_reader.exists(center_shift_key) && "
                          "xml_reader.exists(size_key)\n");
}

TEST_F(ObjDataXml, LightSourceListsOfUnequalLength) {
    const popcap::XmlValues v =
        values("<obj0 id=\"l\"><light_source_animation_0 "
               "file_name=\"a\"/><light_source_animation_1 file_name=\"b\" additive=\"false\"/>"
               "<animations_changing><animation_0 times_min=\"2\" "
               "times_max=\"3\"/></animations_changing></obj0>");
    LightSourcePresentationData light;
    ASSERT_TRUE(light.load_xml(v, "obj0"));
    // Two animations but one entry of changes: both lists keep their own length and the difference
    // is only logged. Code that walks them with one index must check both sizes.
    EXPECT_EQ(light.light_source_animations.size(), 2u);
    EXPECT_FALSE(light.light_source_animations[1].additive);
    EXPECT_EQ(light.animations_changing.size(), 1u);
    EXPECT_EQ(light.animations_changing[0].times_max, 3);
    EXPECT_TRUE(light.lighting_default_center_pos_missing);
    EXPECT_NE(log_text().find("light_source_animations.size() == animations_changing.size()"),
              std::string::npos);
    // There is no obj1 in the file, and a missing node is reported by the return value.
    EXPECT_FALSE(light.load_xml(v, "obj1"));
}

} // namespace
} // namespace tarvo::test
