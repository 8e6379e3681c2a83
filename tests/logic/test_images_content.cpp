// The by-image mode's content: the presentations read from the level, their check against the
// catalogue, the score groups they give to the marking, the stream record, the marking check
// and the generator that chooses the level's objects and builds the images task list.
#include "logic/modes/NecessaryObjectsImages.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TasksListImages.h"

#include "base/config/ConfigValues.h"
#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/xml/XmlDocument.h"
#include "platform/os/Random.h"
#include "tests/logic/ContentFixture.h"
#include "tests/support/LogFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>
#include <set>

namespace tarvo::test {
namespace {

// Follows the by-image content from level XML and stream records through its checks to the
// generated objects and task list. showing() fills a catalogue with objects and their
// presentations, and level() writes a level file whose necessary_objects node lies at this path.
// The loading tests read that file, while the generation tests set the names and the number
// directly and hand over numbered places. Generation draws on the random source, so several tests
// fix the seed and repeat over a range of seeds, checking what must hold for each one.
const std::string path = "root/level/play_params/necessary_objects";

class ImagesContent : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    // The switch sits in the application-wide configuration, which outlives the fixture; left on,
    // it would change how later tests generate their tasks.
    void TearDown() override {
        switch_complete_ability_check(false);
        LogFixture::TearDown();
    }
    static void switch_complete_ability_check(bool on) {
        popcap::app_config_values().set("debug/@check_level_complete_ability", on);
        popcap::app_config_values().sync_values();
    }

    // A level file whose play parameters hold the node.
    std::string level(const std::string& attributes, const std::string& node) {
        // The attributes are pasted straight behind the closing quote of the previous one, so they
        // must begin with a space. Each call overwrites the same file.
        dir.write("level.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><level>"
                               "<play_params play_mode=\"by_image\" "
                               "not_everpresent_objects_percentage=\"100\"" +
                                   attributes + ">" + node + "</play_params></level></root>\n");
        return dir / "level.xml";
    }

    // An object showing the presentations (made when new) in its states.
    boost::shared_ptr<ObjData> showing(const char* name,
                                       std::initializer_list<const char*> presentations,
                                       std::initializer_list<const char*> keys = {},
                                       bool randomable = true, bool takeable = true,
                                       bool item = false) {
        std::vector<Id> ids;
        for (const char* p : presentations) {
            ids.push_back(Id(p));
            // A presentation that already exists is kept as it is, so the keys and the takeable
            // flag passed for it have no effect. This lets cup_a and cup_b share "cup".
            if (c.data->presentations.count(Id(p)))
                continue;
            boost::shared_ptr<PresentationData> presentation(new PresentationData);
            presentation->id = Id(p);
            presentation->keys = keys_of(keys);
            presentation->takeable = takeable;
            c.data->presentations[presentation->id] = presentation;
        }
        boost::shared_ptr<StaticObjData> obj(new StaticObjData);
        // init() comes before the object is stored, because the map key below is the object's own
        // name.
        obj->init(Id(name), ids);
        obj->randomable = randomable;
        obj->item = item;
        c.data->obj_datas[obj->name] = obj;
        return obj;
    }

    static std::vector<std::string> names_of(const std::vector<Id>& ids) {
        std::vector<std::string> names;
        for (const Id& id : ids)
            names.push_back(id.str());
        return names;
    }

    // showing() writes into c.data, and the code under test reads the same catalogue through
    // c.manager.
    Catalogue c;
};

TEST_F(ImagesContent, NamesComeFromNumberedAttributesThenChildren) {
    // Numbered attributes are read up to the first missing number: obj2 is absent, so obj3 is not
    // reached. Of the children, an obj without presentation_name and an element of another name
    // are passed over, which leaves a, b, c, d.
    level("", "<necessary_objects num=\"2\" output_group=\"1\" obj0=\"a\" obj1=\"b\" obj3=\"gap\">"
              "<obj presentation_name=\"c\" score_group=\"4\"/><obj title_key=\"t\"/>"
              "<other presentation_name=\"x\"/><obj presentation_name=\"d\"/>"
              "</necessary_objects>");
    const popcap::xml::Document doc(dir / "level.xml");
    NecessaryObjectsImages images(image_type_part);
    // A name from before shows that loading replaces the list.
    images.presentation_names = {Id("old")};
    images.load_xml(doc, path);
    EXPECT_EQ(images.num, 2);
    EXPECT_EQ(images.output_group, 1);
    // The image type comes from the constructor; this node does not carry it.
    EXPECT_EQ(images.image_type, 2);
    EXPECT_EQ(names_of(images.presentation_names), (std::vector<std::string>{"a", "b", "c", "d"}));
    // A missing node is logged and does not throw, and the names of the earlier load are cleared.
    images.load_xml(doc, "root/level/missing");
    EXPECT_TRUE(images.presentation_names.empty());
    EXPECT_EQ(log_count("EXPECT: node"), 1u);

    popcap::xml::Document out;
    EXPECT_THROW(images.save_xml(out, path), Exception);
}

TEST_F(ImagesContent, TheRecordKeepsTheImageTypeAndTheNames) {
    EXPECT_EQ(NecessaryObjectsImages().image_type, 4) << "the stream's empty instance";
    auto images = boost::make_shared<NecessaryObjectsImages>(image_type_icon);
    images->num = 3;
    images->output_group = 2;
    images->presentation_names = {Id("cup"), Id("vase")};
    MemoryStreams streams;
    // Written and read through the base pointer, so the stream has to bring back the derived type
    // as well as the fields; the cast below fails otherwise.
    io::write_shared(*streams.out, boost::shared_ptr<NecessaryObjects>(images));
    boost::shared_ptr<NecessaryObjects> made;
    io::read_shared(streams.reader(), made);
    const auto read = boost::dynamic_pointer_cast<NecessaryObjectsImages>(made);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->num, 3);
    EXPECT_EQ(read->output_group, 2);
    EXPECT_EQ(read->image_type, image_type_icon);
    EXPECT_EQ(names_of(read->presentation_names), (std::vector<std::string>{"cup", "vase"}));

    MemoryStreams own;
    images->write(*own.out);
    // The layout is a byte, num 3, output_group 2, another byte, the image type, the count of
    // names 2, and then each name as its length and characters.
    EXPECT_EQ(own.bytes(), u8(0) + le32(3) + le32(2) + u8(0) + le32(1) + le32(2) + le32(3) + "cup" +
                               le32(4) + "vase");
    // A hand-made record with another value in the second byte and an extra -2 ahead of the count:
    // both are accepted, and the one name of length 1 is read.
    ByteStream marked(u8(0) + le32(1) + le32(0) + u8(7) + le32(0) + le32(-2) + le32(1) + le32(1) +
                      "z");
    NecessaryObjectsImages by_hand;
    by_hand.read(*marked);
    EXPECT_EQ(by_hand.image_type, image_type_contour);
    EXPECT_EQ(names_of(by_hand.presentation_names), (std::vector<std::string>{"z"}));
    // Two bytes short, the record ends inside "vase". read() throws, and the names read earlier
    // stay in place instead of being half replaced.
    ByteStream cut(own.bytes().substr(0, own.bytes().size() - 2));
    EXPECT_THROW(by_hand.read(*cut), std::exception);
    EXPECT_EQ(names_of(by_hand.presentation_names), (std::vector<std::string>{"z"}));
}

TEST_F(ImagesContent, PlayParamsReadTheImageType) {
    showing("cup", {"cup"});
    const char* const node = "<necessary_objects output_group=\"0\" obj0=\"cup\"/>";
    struct Case {
        const char* attributes;
        int type;
        const char* error;
    };
    // A null error means that loading must succeed. The type is matched with regard to case, so
    // "Icon" is refused, and a missing attribute fails with an empty name at the end of the
    // message.
    const Case cases[] = {
        {" image_type=\"contour\"", 0, nullptr},
        {" image_type=\"part\"", 2, nullptr},
        {" image_type=\"Icon\"", -1, "Wrong image_type: Icon"},
        {"", -1, "Wrong image_type: "},
    };
    for (const Case& k : cases) {
        const std::string file = level(k.attributes, node);
        const popcap::XmlValues values(file);
        PlayParams params;
        try {
            ASSERT_TRUE(params.load_xml(c.manager, file, values, "level/play_params"));
            // Reached only when nothing was thrown, so a case that expects an error fails here;
            // the catch branch covers the opposite, an error nobody expected.
            EXPECT_FALSE(k.error) << k.attributes;
            const auto images =
                boost::dynamic_pointer_cast<NecessaryObjectsImages>(params.necessary_objects);
            ASSERT_TRUE(images);
            EXPECT_EQ(images->image_type, k.type);
            EXPECT_EQ(names_of(images->presentation_names), (std::vector<std::string>{"cup"}));
        } catch (const std::runtime_error& e) {
            ASSERT_TRUE(k.error) << e.what();
            EXPECT_EQ(std::string(e.what()), k.error);
        }
    }
    // A presentation no object shows makes the set fail.
    const std::string file =
        level(" image_type=\"icon\"", "<necessary_objects output_group=\"0\" obj0=\"nobody\"/>");
    PlayParams params;
    EXPECT_THROW(params.load_xml(c.manager, file, popcap::XmlValues(file), "level/play_params"),
                 std::runtime_error);
}

TEST_F(ImagesContent, DataIsCorrectWhenEveryPresentationHasAnObjectThatIsNoItem) {
    // The statue is not randomable and still passes: what matters is that some object shows the
    // presentation and is not an item.
    showing("statue", {"statue"}, {}, false);
    showing("key", {"key"}, {}, true, true, true);
    NecessaryObjectsImages images(image_type_icon);
    images.presentation_names = {Id("statue")};
    EXPECT_TRUE(images.is_data_correct(c.manager));
    // The only object showing "key" is an item, so this one name spoils the whole set.
    images.presentation_names.push_back(Id("key"));
    EXPECT_FALSE(images.is_data_correct(c.manager));
    EXPECT_NE(log_text().find(
                  as_logged("EXPECT: \xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 "
                            "c item = false \xe8 presentation_name = key")),
              std::string::npos)
        << log_text();
}

TEST_F(ImagesContent, ScoreGroupsGoToTheFirstPlaceShowingThePresentation) {
    showing("cup_a", {"cup"});
    showing("cup_b", {"cup"});
    level("", "<necessary_objects output_group=\"0\">"
              "<obj presentation_name=\"cup\" score_group=\"7\"/>"
              "<obj presentation_name=\"cup\"/>"
              "<obj presentation_name=\"nope\" score_group=\"2\"/>"
              "</necessary_objects>");
    const popcap::xml::Document doc(dir / "level.xml");
    // A place without an object, one whose object is not in the catalogue, and two that both show
    // "cup".
    std::list<Place> places = {place_with({}), place_with({}, false, "ghost"),
                               place_with({}, false, "cup_a"), place_with({}, false, "cup_b")};
    NecessaryObjectsImages images(image_type_icon);
    images.apply_to_marking(c.manager, doc, path, places);
    std::vector<std::int32_t> groups;
    for (const Place& place : places)
        groups.push_back(place.m_obj_creation_data.score_group);
    // The 7 goes to cup_a, the first place showing the cup; cup_b keeps 0.
    EXPECT_EQ(groups, (std::vector<std::int32_t>{0, 0, 7, 0}));
    // Each name with a score group walks the places from the start: "cup" passes the first two
    // before it stops at cup_a, and "nope" passes them again, which makes 2 lines each. The second
    // "cup" has no score group and starts no walk.
    EXPECT_EQ(log_count("EXPECT: objs_data_manager.exist()\n"), 2u);
    EXPECT_EQ(log_count("EXPECT: objs_data_manager.exist(ghost)\n"), 2u);
    EXPECT_EQ(log_count("EXPECT: Could not find place with presentation_name = nope\n"), 1u);
}

// Adds a game over the same catalogue and the means to build places and to read the generated
// content back as names.
class ImagesGeneration : public ImagesContent {
protected:
    // Every place is passed as not everpresent, with one flag per place. The names and num are
    // taken from the images member, so a test sets them first.
    GeneratedLevelContent generate(const std::vector<Place>& places, float rf, float ne) {
        GeneratedLevelContent out;
        images.generate_objs(out, game, places, std::vector<bool>(places.size(), false), rf, ne);
        return out;
    }
    // Places are numbered from 0 in the order they are made, and braced lists are evaluated from
    // left to right. A loop that rebuilds its places sets next_id back to 0 so that names such as
    // cup_b@1 keep their meaning.
    Place at(const char* obj, std::initializer_list<const char*> keys = {}) {
        return numbered_place(next_id, obj, keys);
    }
    // Empty both for an empty images list and for a task list that is missing or of another type.
    static std::vector<std::string> items_of(const GeneratedLevelContent& out) {
        std::vector<std::string> items;
        if (const auto list = boost::dynamic_pointer_cast<TasksListImages>(out.task_list))
            for (const TasksListImages::Item& item : list->items())
                items.push_back(item.presentation_name.str());
        return items;
    }
    // A multiset leaves the order of the objects open but still tells a doubled object from a
    // single one.
    static std::multiset<std::string> objs_of(const GeneratedLevelContent& out) {
        return placed_names(out.objs);
    }

    NecessaryObjectsImages images{image_type_icon};
    // Built from c.manager, which is ready by then because the base class is constructed first.
    Game game{c.manager};
    int next_id = 0;
};

TEST_F(ImagesGeneration, MarkingCheckCountsShownPresentationsAndNeedsTheRestOnFreePlaces) {
    showing("cup_a", {"cup"}, {"table"});
    showing("cup_b", {"cup"}, {"table"});
    showing("vase", {"vase"}, {"shelf"});
    showing("pear", {"pear"}, {"table"});
    images.presentation_names = {Id("cup"), Id("vase")};
    images.num = 2;
    struct Case {
        const char* what;
        std::vector<Place> places;
        std::int32_t num;
        bool good;
    };
    // A marked place covers a name whichever object shows it, so either cup will do. A name that
    // is not marked needs a free place with its key: the vase fits a shelf but not a table.
    const Case cases[] = {
        {"both marked", {at("cup_a"), at("vase")}, 2, true},
        {"the vase on a free shelf", {at("cup_b"), at(nullptr, {"shelf"})}, 2, true},
        {"no shelf", {at("cup_b"), at(nullptr, {"table"})}, 2, false},
        // One more than the names: a further candidate (the pear, not the other cup) on a table.
        {"an extra on a table",
         {at("cup_a"), at(nullptr, {"shelf"}), at(nullptr, {"table"})},
         3,
         true},
        {"no room for the extra", {at("cup_a"), at(nullptr, {"shelf"})}, 3, false},
    };
    for (const Case& k : cases) {
        images.num = k.num;
        EXPECT_EQ(images.check_marking(game, k.places), k.good) << k.what;
    }
    // Without the pear only a second cup could fill the table, and it may not.
    c.data->obj_datas.erase(Id("pear"));
    images.num = 3;
    EXPECT_FALSE(
        images.check_marking(game, {at("cup_a"), at(nullptr, {"shelf"}), at(nullptr, {"table"})}));
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos) << log_text();
}

TEST_F(ImagesGeneration, NoTasksWithNumZeroAndEveryNameWithATopUpBeyondThem) {
    showing("cup_a", {"cup"});
    showing("cup_b", {"cup"});
    showing("vase", {"vase"});
    showing("pear", {"pear", "pear_cut"});
    showing("plum", {"plum"});
    // The statue is not takeable: it may stand in the level as a marked object, but it is not
    // among the tasks expected below.
    showing("statue", {"statue"}, {}, true, false);
    images.presentation_names = {Id("cup"), Id("vase")};
    images.num = 0;
    os::srand(4);
    GeneratedLevelContent out = generate({at("statue"), at(nullptr), at(nullptr)}, 100, 100);
    EXPECT_TRUE(items_of(out).empty());
    EXPECT_EQ(out.objs.size(), 3u) << "the marked statue and two random objects";

    // More tasks are asked for than the catalogue can give: 2 names plus the pear and the plum
    // make 4, so the result falls one short of 5 without a log line.
    images.num = 5;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        next_id = 0;
        os::srand(seed);
        out = generate({at(nullptr), at(nullptr), at(nullptr), at(nullptr), at(nullptr)}, 0, 0);
        const std::vector<std::string> items = items_of(out);
        const std::set<std::string> distinct(items.begin(), items.end());
        // The two names, then a pear and a plum (first presentations); no second cup.
        EXPECT_EQ(distinct, (std::set<std::string>{"cup", "vase", "pear", "plum"})) << seed;
        EXPECT_EQ(items.size(), 4u);
        EXPECT_EQ(out.objs.size(), 4u) << "tasks stay at NE 0";
        // The required names come ahead of the top-up; which of the two is first is left open.
        EXPECT_TRUE(std::set<std::string>(items.begin(), items.begin() + 2) ==
                    (std::set<std::string>{"cup", "vase"}));
    }
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos) << log_text();
}

TEST_F(ImagesGeneration, TheCompletenessCheckAsksForEveryName) {
    showing("cup", {"cup"});
    showing("vase", {"vase"});
    showing("pear", {"pear"});
    images.presentation_names = {Id("cup"), Id("vase")};
    images.num = 1;
    const std::vector<Place> places = {at(nullptr), at(nullptr), at(nullptr)};
    // With the switch off num alone decides, so one of the two names is enough.
    EXPECT_EQ(items_of(generate(places, 0, 100)).size(), 1u);
    // With the switch on both names become tasks, although num is still 1.
    switch_complete_ability_check(true);
    const std::vector<std::string> items = items_of(generate(places, 0, 100));
    EXPECT_EQ(std::set<std::string>(items.begin(), items.end()),
              (std::set<std::string>{"cup", "vase"}));
}

TEST_F(ImagesGeneration, MarkedPlacesComeFirstAndUnplaceableNamesGiveWayToTheTopUp) {
    showing("cup_a", {"cup"});
    showing("cup_b", {"cup"});
    showing("statue", {"statue"}, {"plinth"});
    showing("pear", {"pear"}, {"table"});
    images.presentation_names = {Id("cup")};
    images.num = 1;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        next_id = 0;
        os::srand(seed);
        // The free place gets number 0 and the marked one number 1, so cup_b@1 means that the
        // marked place won even though it comes second.
        const Place free = at(nullptr);
        Place marked = at("cup_b");
        // These settings of the marked position have to reach the task's image: the angle as it
        // is, and the flag as reflected_ver, not reflected_hor.
        marked.all_possible_positions()[0].drawing_params.angle = 30;
        marked.all_possible_positions()[0].drawing_params.carried_flag_3 = true;
        const GeneratedLevelContent out = generate({free, marked}, 0, 100);
        EXPECT_EQ(objs_of(out), (std::multiset<std::string>{"cup_b@1"})) << seed;
        const auto list = boost::dynamic_pointer_cast<TasksListImages>(out.task_list);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->items().size(), 1u);
        EXPECT_EQ(list->items()[0].presentation_name, Id("cup"));
        EXPECT_EQ(list->items()[0].angle, 30);
        EXPECT_FALSE(list->items()[0].reflected_hor);
        EXPECT_TRUE(list->items()[0].reflected_ver);
    }
    // The statue finds no plinth: the pear, which fits the table, takes its task.
    images.presentation_names = {Id("statue")};
    next_id = 0;
    os::srand(2);
    const GeneratedLevelContent out =
        generate({at(nullptr, {"floor"}), at(nullptr, {"table"})}, 0, 100);
    EXPECT_EQ(items_of(out), (std::vector<std::string>{"pear"}));
    EXPECT_EQ(objs_of(out), (std::multiset<std::string>{"pear@1"}));
}

TEST_F(ImagesGeneration, OnlyObjectsThatAreNeitherTasksNorEverpresentAreTakenAway) {
    GeneratedLevelContent out;
    for (const char* name : {"t1", "o1", "t2", "o2", "fixed"}) {
        out.objs.emplace_back();
        out.objs.back().obj_name = StrDup(name);
    }
    // Flags belong to objects by index: "fixed" is everpresent, t1 and t2 are tasks, so o1 and o2
    // are the two that may go.
    const std::vector<bool> everpresents = {false, false, false, false, true};
    const std::vector<bool> in_task = {true, false, true, false, false};
    // k = 4 × 100 / 100, but only the two others can go.
    remove_not_everpresent_objs(out, everpresents, in_task, 0);
    std::multiset<std::string> left;
    for (const ObjCreationData& obj : out.objs)
        left.insert(obj.obj_name.str());
    EXPECT_EQ(left, (std::multiset<std::string>{"t1", "t2", "fixed"}));
    // At 50 % one of the two would go, but both are tasks.
    remove_not_everpresent_objs(out, {false, false, true}, {true, true, false}, 50);
    EXPECT_EQ(out.objs.size(), 3u);
    // One everpresent flag for three objects: the mismatch is logged and nothing is removed, even
    // at 0 %.
    remove_not_everpresent_objs(out, {false}, {false, false, false}, 0);
    EXPECT_EQ(out.objs.size(), 3u);
    EXPECT_EQ(log_count("EXPECT: objs_num == everpresents.size() && objs_num == in_task.size()"),
              1u);
}

} // namespace
} // namespace tarvo::test
