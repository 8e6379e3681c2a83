// The by-title mode's data: its pool of task elements read from the level, its check against
// the catalogue, the score groups it gives to the marking's objects, its stream record and the
// take-object matchers.
#include "logic/modes/NecessaryObjectsTitles.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/xml/XmlDocument.h"
#include "logic/level/Place.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsDataManager.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LogFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>

namespace tarvo::test {
namespace {

using namespace game::logic;
using Id = BasicStrDup<char>;

// The element carries just a title key, and its id stays as constructed. This is enough here
// because these tests identify by-title elements through title_key.
TaskElementPtr by_title(const std::string& title) {
    const boost::shared_ptr<TaskElementObjByTitle> element(new TaskElementObjByTitle);
    element->title_key = title;
    return element;
}

TaskElementPtr compound(const char* presentation) {
    const boost::shared_ptr<TaskElementCompoundComplete> element(new TaskElementCompoundComplete);
    element->presentation_data_id = Id(presentation);
    return element;
}

// The catalogue starts empty and each test fills it through data after the manager has been built
// on the same pointer. The tests therefore rely on the manager reading the shared Data at the time
// of each query.
class ByTitleData : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }

    // A by-title element by its title key, any other by its kind's name.
    std::vector<std::string> titles_of(const TaskElements& elements) {
        std::vector<std::string> titles;
        // The cast is unchecked and trusts the type tag, so an element tagged
        // task_element_obj_by_title must really be a TaskElementObjByTitle before it is passed in
        // here.
        for (const TaskElementPtr& e : elements)
            titles.push_back(e->type == task_element_obj_by_title
                                 ? static_cast<const TaskElementObjByTitle&>(*e).title_key
                                 : task_element_type_names[e->type]);
        return titles;
    }

    // One presentation per object, named after it.
    void add_obj(const char* name, const char* title, bool item = false,
                 std::initializer_list<const char*> keys = {}) {
        boost::shared_ptr<PresentationData> p(new PresentationData);
        p->id = Id(name);
        p->title_key = Id(title);
        // The keys belong to the presentation, not to the object, so the matchers that work by key
        // have to reach them through the object's presentation.
        for (const char* key : keys)
            p->keys.insert(key);
        data->presentations[p->id] = p;
        boost::shared_ptr<StaticObjData> obj(new StaticObjData);
        // Both arguments are the same name, which ties the object to the presentation stored under
        // that id just above.
        obj->init(Id(name), Id(name));
        obj->item = item;
        data->obj_datas[obj->name] = obj;
    }

    boost::shared_ptr<ObjsDataManager::Data> data{new ObjsDataManager::Data};
    // Declared after data because its initialiser reads that pointer, and members are initialised
    // in the order of their declaration.
    ObjsDataManager manager{data};
    const std::string path = "root/level/play_params/necessary_objects";
};

// Expected pool: two titles from the numbered attributes, then two from the obj children, then the
// typed element, which makes five entries.
TEST_F(ByTitleData, ThePoolComesInAttributeChildAndTypedOrder) {
    popcap::xml::Document doc;
    doc.set_attribute(path, "output_group", L"2");
    doc.set_attribute(path, "obj0", L"menu/a");
    doc.set_attribute(path, "obj1", L"menu/b");
    // There is no obj2, so the numbered attributes end at obj1 and this title must not turn up in
    // the pool.
    doc.set_attribute(path, "obj3", L"menu/skipped");
    const popcap::xml::NodePtr node = doc.find_node(path);
    node->add_child("obj")->attributes.insert(popcap::xml::Attribute("title_key", L"menu/c"));
    node->add_child("obj"); // no title: skipped
    const popcap::xml::NodePtr typed = node->add_child("task_element");
    typed->attributes.insert(popcap::xml::Attribute("type", L"compound_complete"));
    typed->attributes.insert(popcap::xml::Attribute("presentation_data_id", L"set"));
    // This child stands after the typed one in the document, yet menu/d is expected ahead of the
    // compound: obj children are gathered first and task_element children after them.
    node->add_child("obj")->attributes.insert(popcap::xml::Attribute("title_key", L"menu/d"));
    // Adds nothing to the pool, but leaves the "EXPECT: task_element" line that is looked up in
    // the log below.
    node->add_child("task_element"); // no known type

    NecessaryObjectsTitles titles;
    titles.load_xml(doc, path);
    EXPECT_EQ(titles_of(titles.task_elements()),
              (std::vector<std::string>{"menu/a", "menu/b", "menu/c", "menu/d",
                                        task_element_type_names[task_element_compound_complete]}));
    EXPECT_EQ(titles.num, 5) << "no num: the pool's size";
    EXPECT_EQ(titles.output_group, 2);
    EXPECT_NE(log_text().find("EXPECT: task_element"), std::string::npos);

    // An explicit num wins over the pool's size. Loading into the same object a second time also
    // shows that the pool is replaced: five elements again, not ten.
    doc.set_attribute(path, "num", L"3");
    titles.load_xml(doc, path);
    EXPECT_EQ(titles.num, 3);
    EXPECT_EQ(titles.task_elements().size(), 5u) << "read again, not appended";

    // The copy shares the elements.
    const NecessaryObjectsTitles copy(titles);
    // The comparison is between pointers, so an element changed through one of the two objects is
    // changed for the other as well.
    EXPECT_EQ(copy.task_elements()[0], titles.task_elements()[0]);

    popcap::xml::Document out;
    copy.save_xml(out, path);
    const popcap::xml::NodePtr saved = out.find_node(path);
    ASSERT_TRUE(saved);
    // Saving writes the whole pool as child nodes, so menu/b, which was read from the attribute
    // obj1, comes back as the second child, and the compound is the last at index 4.
    ASSERT_EQ(saved->children.size(), 5u);
    TaskElementObjByTitle reread;
    reread.load_xml(*saved->children[1]);
    EXPECT_EQ(reread.title_key, "menu/b");
    EXPECT_EQ(titles_of({create_task_element(*saved->children[4])}),
              (std::vector<std::string>{task_element_type_names[task_element_compound_complete]}));
    // The number asked for is saved as it was set, 3, and not as the count of the five children.
    EXPECT_EQ(saved->find_attribute("num")->as_int(), 3);
}

TEST_F(ByTitleData, DataIsCorrectOnlyWithUsableObjectsAndCompounds) {
    add_obj("vase", "menu/vase");
    add_obj("coin", "menu/coin", true);
    boost::shared_ptr<PresentationData> set(new PresentationData);
    set->id = Id("set");
    // Two default parts are enough, because the check looks at whether the list of parts is empty.
    // The presentation "bare" below keeps an empty list for the opposite case.
    set->compound_out_data.parts.resize(2);
    data->presentations[set->id] = set;
    boost::shared_ptr<PresentationData> bare(new PresentationData);
    bare->id = Id("bare");
    data->presentations[bare->id] = bare;

    const TaskElementPtr no_kind = by_title("menu/vase");
    // The object is still a by-title element, but its tag no longer says so. The check goes by the
    // tag: it logs the wrong type and still accepts the data.
    no_kind->type = task_element_type_invalid;
    struct Case {
        const char* what;
        TaskElements pool;
        bool expected;
        const char* message;
    };
    // The log is not cleared between cases, so each failing case has a message of its own. The
    // empty message of the first case is found in whatever the log holds, which leaves the
    // returned value as its real test.
    const Case cases[] = {
        {"a title with an object", {by_title("menu/vase"), compound("set")}, true, ""},
        {"only items carry the title",
         {by_title("menu/coin")},
         false,
         "EXPECT: \xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 c item = false \xe8 "
         "title_key = menu/coin"},
        {"an unknown compound",
         {compound("nothing")},
         false,
         "EXPECT: objs_data_manager.presentation_exists(presentation_data_id)"},
        {"a compound without parts",
         {compound("bare")},
         false,
         "EXPECT: presentation_data->compound_out_data.parts.empty()"},
        {"no kind", {no_kind}, true, "EXPECT: Wrong task_element.type"},
    };
    for (const Case& c : cases) {
        NecessaryObjectsTitles titles;
        titles.task_elements() = c.pool;
        EXPECT_EQ(titles.is_data_correct(manager), c.expected) << c.what;
        EXPECT_NE(log_text().find(as_logged(c.message)), std::string::npos) << c.what;
    }
}

TEST_F(ByTitleData, ScoreGroupsGoToTheFirstMarkedObjectOfTheTitle) {
    add_obj("vase", "menu/vase");
    add_obj("vase2", "menu/vase");
    // The marking is a list of three places in the order unknown, vase2, vase. The first names an
    // object that the catalogue lacks and must be passed over without stopping the search.
    std::list<Place> places(3);
    auto it = places.begin();
    (it++)->m_obj_creation_data.obj_name = Id("unknown");
    (it++)->m_obj_creation_data.obj_name = Id("vase2");
    it->m_obj_creation_data.obj_name = Id("vase");

    popcap::xml::Document doc;
    const popcap::xml::NodePtr node = doc.create_node(path);
    const popcap::xml::NodePtr given = node->add_child("obj");
    given->attributes.insert(popcap::xml::Attribute("title_key", L"menu/vase"));
    // The value is read up to its first non-digit, so "4x" gives group 4.
    given->attributes.insert(popcap::xml::Attribute("score_group", L"4x"));
    // The same title once more, without a group. It must neither reset the 4 already given nor
    // pass anything on to the third place.
    node->add_child("obj")->attributes.insert(popcap::xml::Attribute("title_key", L"menu/vase"));
    // No place holds an object titled menu/cup, so this group goes nowhere and the title is named
    // in the log.
    const popcap::xml::NodePtr lost = node->add_child("obj");
    lost->attributes.insert(popcap::xml::Attribute("title_key", L"menu/cup"));
    lost->attributes.insert(popcap::xml::Attribute("score_group", L"2"));

    NecessaryObjectsTitles titles;
    titles.apply_to_marking(manager, doc, path, places);
    std::vector<std::int32_t> groups;
    for (const Place& p : places)
        groups.push_back(p.m_obj_creation_data.score_group);
    // vase2 stands before vase in the marking and both carry menu/vase, so the second place gets
    // the 4 and the third keeps 0.
    EXPECT_EQ(groups, (std::vector<std::int32_t>{0, 4, 0}));
    EXPECT_NE(log_text().find("title_key = menu/cup. "), std::string::npos);
    // A path without a node must be tolerated. Nothing is compared afterwards: the call just has
    // to return.
    titles.apply_to_marking(manager, doc, "root/none", places);
}

TEST_F(ByTitleData, RecordReadsBackAndOldRecordsHoldTitles) {
    NecessaryObjectsTitles written;
    written.num = 2;
    written.output_group = 1;
    written.task_elements() = {by_title("a"), by_title("b")};
    MemoryStreams s;
    written.write(*s.out);
    // The ten leading bytes are a zero byte, num 2 and output_group 1 as four-byte little-endian
    // numbers, and a byte 1 that tells this layout from the older one, which has 0 at the same
    // offset 9.
    EXPECT_EQ(s.bytes().substr(0, 10), u8(0) + le32(2) + le32(1) + u8(1));
    NecessaryObjectsTitles back;
    back.read(s.reader());
    EXPECT_EQ(back.num, 2);
    EXPECT_EQ(titles_of(back.task_elements()), (std::vector<std::string>{"a", "b"}));

    // Saved with the play parameters as a shared object: the stream makes the kind again.
    MemoryStreams shared;
    // The record is written and read through pointers to the base class, so the dynamic_cast below
    // succeeds only if the stream also kept the concrete kind.
    io::write_shared(*shared.out,
                     boost::shared_ptr<NecessaryObjects>(new NecessaryObjectsTitles(written)));
    boost::shared_ptr<NecessaryObjects> made;
    io::read_shared(shared.reader(), made);
    const auto* kind = dynamic_cast<const NecessaryObjectsTitles*>(made.get());
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->output_group, 1);
    EXPECT_EQ(titles_of(kind->task_elements()), (std::vector<std::string>{"a", "b"}));

    // Version 0: title keys, appended after what the pool holds.
    ByteStream old(u8(0) + le32(3) + le32(0) + u8(0) + le32(-2) + le32(2) + le32(1) + "x" +
                   le32(1) + "y");
    NecessaryObjectsTitles from_old;
    // A pool that is already filled shows that reading the older layout appends to it: "kept"
    // stays in front of x and y.
    from_old.task_elements() = {by_title("kept")};
    from_old.read(*old);
    EXPECT_EQ(titles_of(from_old.task_elements()), (std::vector<std::string>{"kept", "x", "y"}));
    MemoryStreams again;
    // Writing goes to the newer layout whatever was read: offset 9 now holds 1, followed by the
    // pool's size of 3.
    from_old.write(*again.out);
    EXPECT_EQ(again.bytes().substr(9, 5), u8(1) + le32(3));

    // Two kinds of damage: a good record that lacks its last byte, and a header that announces
    // 90000 elements with nothing after it. Both must end in an exception and not in a partly
    // filled pool taken as good.
    for (const std::string& damaged : {s.bytes().substr(0, s.bytes().size() - 1),
                                       u8(0) + le32(1) + le32(0) + u8(1) + le32(90000)}) {
        ByteStream in(damaged);
        NecessaryObjectsTitles broken;
        EXPECT_THROW(broken.read(*in), std::exception);
    }
}

TEST_F(ByTitleData, TakeObjectMatchers) {
    add_obj("vase", "menu/vase", false, {"glass", "table"});
    add_obj("cup", "menu/cup", false, {"table"});
    // The references point into objects owned by the shared catalogue data, which outlives them in
    // this test.
    const ObjData& vase = *manager.obj_data(Id("vase"));
    const ObjData& cup = *manager.obj_data(Id("cup"));

    const TaskElementPtr title = by_title("menu/vase");
    const boost::shared_ptr<TaskElementObjByImage> image(new TaskElementObjByImage);
    image->presentation_data_id = Id("cup");
    const boost::shared_ptr<TaskElementObjsByKeys> keys(new TaskElementObjsByKeys);
    keys->keys.insert("table");
    keys->num = 3;
    // Copied before "glass" is added, so it takes over num 3 and "table" while the original set
    // stays at "table" alone. The cup, which has no "glass", therefore matches keys but not this
    // element.
    const boost::shared_ptr<TaskElementObjsByKeys> glass(new TaskElementObjsByKeys(*keys));
    glass->keys.insert("glass");
    struct Case {
        const char* what;
        TaskElementPtr element;
        std::int32_t needed;
        bool vase, cup;
    };
    // Title and image elements need one object, and keys elements need their num. With several
    // keys an object must have every one: the vase has both glass and table, the cup just table.
    const Case cases[] = {
        {"title", title, 1, true, false},
        {"image", image, 1, false, true},
        {"keys count 3", keys, 3, true, true},
        {"every key", glass, 3, true, false},
    };
    for (const Case& c : cases) {
        const auto info = make_take_objs_info(manager, *c.element);
        // Asserted, not merely expected, because the next lines dereference the matcher.
        ASSERT_TRUE(info) << c.what;
        EXPECT_EQ(info->needed(), c.needed) << c.what;
        EXPECT_EQ(info->matches(vase), c.vase) << c.what;
        EXPECT_EQ(info->matches(cup), c.cup) << c.what;
    }
    // A compound is not completed by taking one matching object, so it gets an empty result here.
    EXPECT_FALSE(make_take_objs_info(manager, *compound("set")));
    // A by-image object carrying the by-title kind has no matcher rather than a wrong one.
    image->type = task_element_obj_by_title;
    // The tag is changed after the loop because the second case holds this same element. The empty
    // result shows that the actual class is checked as well as the tag.
    EXPECT_FALSE(make_take_objs_info(manager, *image));
}

} // namespace
} // namespace tarvo::test
