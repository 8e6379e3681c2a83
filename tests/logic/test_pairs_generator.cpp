// The pairs mode's content generator: its XML and stream forms, its check against the
// catalogue, the score groups of the level's titles, the pairs it places in both task modes, the
// filling around them and the marking check.
#include "logic/game/Game.h"
#include "logic/modes/NecessaryObjectsPairs.h"
#include "logic/modes/PlayParams.h"
#include "logic/objects/ObjsDataReader.h"
#include "logic/tasks/TasksListPairs.h"

#include "base/error/Exception.h"
#include "base/io/SharedRefs.h"
#include "base/xml/XmlValues.h"
#include "platform/os/Random.h"
#include "tests/logic/ContentFixture.h"
#include "tests/support/LogFixture.h"
#include "tests/support/TempFolder.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <list>
#include <map>

namespace tarvo::test {
namespace {

class PairsGenerator : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    Place free_place(int id) {
        Place place = place_with({});
        place.place_id = id;
        place.all_possible_positions()[0].position.x = float(id);
        return place;
    }
    std::vector<Place> free_places(int n) {
        std::vector<Place> places;
        for (int i = 0; i < n; ++i)
            places.push_back(free_place(i));
        return places;
    }
    GeneratedLevelContent generate(NecessaryObjectsPairs& pairs, const std::vector<Place>& places,
                                   float rf = 0, float ne = 100) {
        GeneratedLevelContent out;
        pairs.generate_objs(out, game, places, std::vector<bool>(places.size(), false), rf, ne);
        return out;
    }
    static std::multiset<std::string> names_of(const GeneratedLevelContent& out) {
        std::multiset<std::string> names;
        for (const ObjCreationData& obj : out.objs)
            names.insert(obj.obj_name.str());
        return names;
    }
    static boost::shared_ptr<TasksListPairs> list_of(const GeneratedLevelContent& out) {
        return boost::dynamic_pointer_cast<TasksListPairs>(out.task_list);
    }

    Catalogue c;
    Game game{c.manager};
};

TEST_F(PairsGenerator, XmlGivesTitlesInOrderAndTheStreamKeepsEveryField) {
    TempFolder dir;
    dir.write("lvl.xml", "<root><n num=\"2\" output_group=\"1\" obj0=\"a\" obj1=\"b\" obj3=\"x\">"
                         "<obj title_key=\"c\" score_group=\"2\"/><obj/><task_element/>"
                         "</n></root>");
    popcap::xml::Document document(dir / "lvl.xml");
    NecessaryObjectsPairs pairs(search_pairs_task_mode_num);
    pairs.title_keys = {"stale"};
    pairs.load_xml(document, "root/n");
    EXPECT_EQ(pairs.title_keys, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(pairs.num, 2);
    EXPECT_EQ(pairs.output_group, 1);
    EXPECT_THROW(pairs.save_xml(document, "root/n"), Exception);

    // Written as a shared reference: the factory rebuilds the class by its name.
    MemoryStreams streams;
    io::write_shared(*streams.out, boost::shared_ptr<NecessaryObjects>(
                                       boost::make_shared<NecessaryObjectsPairs>(pairs)));
    boost::shared_ptr<NecessaryObjects> back;
    io::read_shared(streams.reader(), back);
    ASSERT_TRUE(streams.in->good());
    const auto read = boost::dynamic_pointer_cast<NecessaryObjectsPairs>(back);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->task_mode, search_pairs_task_mode_num);
    EXPECT_EQ(read->title_keys, pairs.title_keys);
    EXPECT_EQ(read->num, 2);
    EXPECT_EQ(read->output_group, 1);

    // The record's own part: version byte, task mode, the keys.
    MemoryStreams own;
    pairs.write(*own.out);
    EXPECT_EQ(own.bytes().substr(9),
              u8(0) + le32(1) + le32(3) + le32(1) + "a" + le32(1) + "b" + le32(1) + "c");
    EXPECT_EQ(log_text(), "");
}

// The set's attribute "task_mode" decides the generator's mode; the pairs list gets its title.
TEST_F(PairsGenerator, PlayParamsMakeThePairsGeneratorOfTheTaskMode) {
    TempFolder dir;
    dir.write("lvl.xml",
              "<root><level>"
              "<play_params play_mode=\"search_pairs\" task_mode=\"titles\" "
              "not_everpresent_objects_percentage=\"100\"><necessary_objects num=\"1\" "
              "output_group=\"1\"/></play_params>"
              "<play_params0 play_mode=\"search_pairs\" task_mode=\"num\" "
              "not_everpresent_objects_percentage=\"100\" tasks_list_title_key=\"own\"/>"
              "<play_params1 play_mode=\"search_pairs\" not_everpresent_objects_percentage=\"1\"/>"
              "<play_params2 play_mode=\"search_pairs\" task_mode=\"Num\" "
              "not_everpresent_objects_percentage=\"1\"/>"
              "</level></root>");
    const popcap::XmlValues values(dir / "lvl.xml");
    struct Case {
        const char* path;
        int task_mode;
        const char* title_key;
    };
    for (const Case& k :
         {Case{"level/play_params", search_pairs_task_mode_titles, "menu/tasks_lists/pairs"},
          Case{"level/play_params0", search_pairs_task_mode_num, "own"}}) {
        PlayParams params;
        ASSERT_TRUE(params.load_xml(c.manager, dir / "lvl.xml", values, k.path));
        const auto pairs =
            boost::dynamic_pointer_cast<NecessaryObjectsPairs>(params.necessary_objects);
        ASSERT_TRUE(pairs) << k.path;
        EXPECT_EQ(pairs->task_mode, k.task_mode);
        EXPECT_EQ(params.tasks_list_title_key, k.title_key);
    }
    for (const auto& k : {std::make_pair("level/play_params1", "Wrong task_mode: "),
                          std::make_pair("level/play_params2", "Wrong task_mode: Num")}) {
        PlayParams params;
        try {
            params.load_xml(c.manager, dir / "lvl.xml", values, k.first);
            ADD_FAILURE() << k.first;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), k.second);
        }
    }
}

TEST_F(PairsGenerator, EveryTitleNeedsAnObjectThatIsNoItem) {
    c.add("cup", {}, "cup");
    c.add("ring", {}, "ring", true, true);
    NecessaryObjectsPairs pairs(search_pairs_task_mode_titles);
    pairs.title_keys = {"cup"};
    EXPECT_TRUE(pairs.is_data_correct(c.manager));
    pairs.title_keys.push_back("ring");
    EXPECT_FALSE(pairs.is_data_correct(c.manager));
    // A plain record, not a soft check.
    EXPECT_EQ(log_count("\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 c item = "
                        "false \xe8 title = ring"),
              1u);
    EXPECT_EQ(log_count("EXPECT:"), 0u);
}

TEST_F(PairsGenerator, ScoreGroupsGoToEveryPlaceOfTheTitle) {
    c.add("cup", {}, "cup");
    c.add("vase", {}, "vase");
    TempFolder dir;
    dir.write("lvl.xml", "<root><n><obj title_key=\"cup\" score_group=\"3x\"/>"
                         "<obj title_key=\"vase\" score_group=\"2\"/><obj title_key=\"cup\"/>"
                         "</n></root>");
    const popcap::xml::Document document(dir / "lvl.xml");
    std::list<Place> places{place_with({}, false, "cup"), place_with({}, false, "vase"),
                            place_with({}, false, "cup"), place_with({})};
    NecessaryObjectsPairs pairs(search_pairs_task_mode_titles);
    pairs.apply_to_marking(c.manager, document, "root/n", places);
    std::vector<int> groups;
    for (const Place& place : places)
        groups.push_back(place.m_obj_creation_data.score_group);
    EXPECT_EQ(groups[0], 3);
    EXPECT_EQ(groups[1], 2);
    EXPECT_EQ(groups[2], 3);
    EXPECT_EQ(groups[3], Place().m_obj_creation_data.score_group);
    // One vase only: still set, and logged.
    EXPECT_EQ(log_count("EXPECT: \xcd\xe0 \xf3\xf0\xee\xe2\xed\xe5 \xec\xe5\xed\xfc\xf8\xe5 2 "
                        "\xef\xf0\xe5\xe4\xec\xe5\xf2\xee\xe2 \xf1 title_key = vase"),
              1u);
    EXPECT_EQ(log_count("EXPECT:"), 1u);
}

// Titles mode: each listed title becomes a pair of objects of that title, on free places, marked
// everpresent; the task list counts them and shows output_group of them.
TEST_F(PairsGenerator, TitlesModePlacesAPairForEachListedTitle) {
    c.add("cup", {}, "cup");
    c.add("vase", {}, "vase");
    c.add("pear", {}, "pear");
    NecessaryObjectsPairs pairs(search_pairs_task_mode_titles);
    pairs.title_keys = {"cup", "vase"};
    pairs.num = 2;
    pairs.output_group = 1;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        os::srand(seed);
        const GeneratedLevelContent out = generate(pairs, free_places(5));
        const auto list = list_of(out);
        ASSERT_TRUE(list);
        EXPECT_EQ(list->task_mode(), search_pairs_task_mode_titles);
        EXPECT_EQ(std::multiset<std::string>(list->titles().begin(), list->titles().end()),
                  (std::multiset<std::string>{"cup", "vase"}));
        EXPECT_EQ(list->pairs_left(), 2);
        EXPECT_EQ(list->output_group_0_capacity(), 1);
        EXPECT_EQ(out.output_group_0_capacity, 1);
        EXPECT_EQ(names_of(out), (std::multiset<std::string>{"cup", "cup", "vase", "vase"}));
        std::set<float> xs;
        for (const ObjCreationData& obj : out.objs)
            xs.insert(obj.positions[0].position.x);
        EXPECT_EQ(xs.size(), 4u) << "one object per place";
    }
    EXPECT_EQ(log_text(), "");
}

// A title whose objects can stand on no two places is logged; the pairs come from the whole
// catalogue then, one title at most once.
TEST_F(PairsGenerator, AnUnplaceableTitleGivesWayToPairsFromTheCatalogue) {
    c.add("cup", {}, "cup", false); // not randomable: never put on a free place
    c.add("vase", {}, "vase");
    NecessaryObjectsPairs pairs(search_pairs_task_mode_titles);
    pairs.title_keys = {"cup"};
    pairs.num = 1;
    os::srand(3);
    const GeneratedLevelContent out = generate(pairs, free_places(4));
    EXPECT_EQ(log_count("EXPECT: Could not add pair with title_key = cup"), 1u);
    ASSERT_TRUE(list_of(out));
    EXPECT_EQ(list_of(out)->titles(), std::vector<std::string>{"vase"});
    EXPECT_EQ(names_of(out), (std::multiset<std::string>{"vase", "vase"}));
}

// Two objects of one title but other keys: a pair in mode titles, in mode num only two copies of
// one of them.
TEST_F(PairsGenerator, NumModePairsOnlyObjectsThatLookAlike) {
    c.add("blue_cup", {"blue"}, "cup");
    c.add("red_cup", {"red"}, "cup");
    std::map<int, int> mixed;
    for (int mode : {int(search_pairs_task_mode_titles), int(search_pairs_task_mode_num)})
        for (unsigned seed = 1; seed <= 30; ++seed) {
            os::srand(seed);
            NecessaryObjectsPairs pairs(mode);
            pairs.num = 1;
            const GeneratedLevelContent out = generate(pairs, free_places(2));
            ASSERT_EQ(out.objs.size(), 2u);
            ASSERT_TRUE(list_of(out));
            EXPECT_EQ(list_of(out)->titles(), std::vector<std::string>{"cup"});
            if (out.objs[0].obj_name != out.objs[1].obj_name)
                ++mixed[mode];
        }
    EXPECT_GT(mixed[search_pairs_task_mode_titles], 0);
    EXPECT_EQ(mixed[search_pairs_task_mode_num], 0);
    EXPECT_EQ(log_text(), "");
}

// Objects the marking already shows make the pair where two of a group stand; otherwise one
// shown object is kept and its partner goes to a free place.
TEST_F(PairsGenerator, ShownObjectsMakeThePairBeforeFreePlaces) {
    c.add("vase", {}, "vase");
    c.add("cup", {}, "cup");
    NecessaryObjectsPairs pairs(search_pairs_task_mode_titles);
    pairs.title_keys = {"vase"};
    pairs.num = 1;
    for (unsigned seed = 1; seed <= 10; ++seed) {
        os::srand(seed);
        std::vector<Place> places = free_places(4);
        places[1].m_obj_creation_data.obj_name = Id("vase");
        places[3].m_obj_creation_data.obj_name = Id("vase");
        const GeneratedLevelContent out = generate(pairs, places);
        EXPECT_EQ(names_of(out), (std::multiset<std::string>{"vase", "vase"})) << seed;
        for (const ObjCreationData& obj : out.objs)
            EXPECT_TRUE(obj.positions[0].position.x == 1 || obj.positions[0].position.x == 3);

        places[3].m_obj_creation_data.obj_name = Id();
        const GeneratedLevelContent one = generate(pairs, places);
        EXPECT_EQ(names_of(one), (std::multiset<std::string>{"vase", "vase"}));
        bool kept = false;
        for (const ObjCreationData& obj : one.objs)
            kept = kept || obj.positions[0].position.x == 1;
        EXPECT_TRUE(kept) << seed;
    }
    EXPECT_EQ(log_text(), "");
}

// Random filling puts further objects on free places up to its share, the marking's own objects
// stay, and only they may be thinned out: pair places are everpresent.
TEST_F(PairsGenerator, FillingAndThinningLeaveThePairsAlone) {
    c.add("cup", {}, "cup");
    c.add("pear", {}, "pear");
    c.add("plum", {}, "plum");
    NecessaryObjectsPairs pairs(search_pairs_task_mode_titles);
    pairs.title_keys = {"cup"};
    pairs.num = 1;
    std::vector<Place> places = free_places(6);
    places[5].m_obj_creation_data.obj_name = Id("pear");
    os::srand(7);
    const GeneratedLevelContent filled = generate(pairs, places, 100, 100);
    // The plum is the one object left to fill with: the pear is the marking's own.
    EXPECT_EQ(names_of(filled), (std::multiset<std::string>{"cup", "cup", "pear", "plum"}));
    os::srand(7);
    const GeneratedLevelContent thinned = generate(pairs, places, 100, 0);
    EXPECT_EQ(names_of(thinned), (std::multiset<std::string>{"cup", "cup"}));
    EXPECT_EQ(log_text(), "");
}

TEST_F(PairsGenerator, MarkingCheckNeedsTheNumberOfPairsInEveryTrial) {
    c.add("cup", {}, "cup");
    NecessaryObjectsPairs pairs(search_pairs_task_mode_num);
    pairs.num = 1;
    EXPECT_TRUE(pairs.check_marking(game, free_places(3)));
    pairs.num = 2;
    EXPECT_FALSE(pairs.check_marking(game, free_places(3)));
    EXPECT_EQ(log_count("EXPECT: \xc2 \xe7\xe0\xe4\xe0\xed\xe8\xe5 \xed\xe5 \xef\xee\xef\xe0"
                        "\xeb\xee"),
              1u);
    pairs.num = -1;
    EXPECT_FALSE(pairs.check_marking(game, free_places(3)));
    EXPECT_GE(log_count("EXPECT: task_list_elements_need() >= 0"), 1u);
}

} // namespace
} // namespace tarvo::test
