// The by-keys mode's content: its key groups read from the level, its check against the
// catalogue, its stream record, the marking check that matches the groups' objects to the free
// places, and the generator that chooses the level's objects and builds the groups task list.
#include "logic/modes/KeyGroupsMatching.h"
#include "logic/modes/NecessaryObjectsKeys.h"
#include "logic/modes/PlayParams.h"
#include "logic/tasks/TasksListGroups.h"

#include "base/io/IStream.h"
#include "base/io/OStream.h"
#include "base/io/SharedRefs.h"
#include "base/xml/XmlDocument.h"
#include "platform/os/Random.h"
#include "tests/logic/ContentFixture.h"
#include "tests/support/LogFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <map>

namespace tarvo::test {
namespace {

// The full path from the document root, as the readers of a parsed Document take it. The load
// through XmlValues further down leaves the root element out.
const std::string path = "root/level/play_params/necessary_objects";

// The catalogue starts empty in each test, which adds just the objects it needs, so the candidates
// of a group can be read off the add calls at its top.
class KeysContent : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=* i=*");
    }

    // Wraps the given node in a whole by-keys level, writes it to level.xml and parses it back.
    // The file stays in the test's directory, and a caller may use it there and ignore the
    // returned document.
    popcap::xml::Document document(const std::string& node) {
        dir.write("level.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<root><level>"
                               "<play_params play_mode=\"by_keys\" "
                               "not_everpresent_objects_percentage=\"100\">" +
                                   node + "</play_params></level></root>\n");
        return popcap::xml::Document(dir / "level.xml");
    }

    static NecessaryObjectsKeys::KeyGroup group(const char* title, std::int32_t num,
                                                std::initializer_list<const char*> keys) {
        NecessaryObjectsKeys::KeyGroup g;
        g.title_key = title;
        g.num = num;
        g.keys = keys_of(keys);
        return g;
    }

    // Flattens the groups to one string, so that a single comparison covers titles, numbers, keys
    // and their order. A group g/red with number 2 and the keys red and round gives
    // "g/red/2:red,round, ", and no groups give an empty string.
    static std::string dump(const NecessaryObjectsKeys::KeyGroups& groups) {
        std::string text;
        for (const auto& g : groups) {
            text += g.title_key + "/" + std::to_string(g.num) + ":";
            for (const std::string& key : g.keys.keys())
                text += key + ",";
            text += " ";
        }
        return text;
    }

    Catalogue c;
};

TEST_F(KeysContent, GroupsAreReadInOrderAndIncompleteOnesAreSkipped) {
    // Keys are numbered from key0 and reading stops at the first gap, so key3 is dropped because
    // key2 is missing. A group without a num or a title is skipped, as is any element that is not
    // a group. A num that is there but is no number keeps the group and reads as 0.
    const popcap::xml::Document doc =
        document("<necessary_objects num=\"9\" output_group=\"2\">"
                 "<group title_key=\"g/red\" num=\"2\" key0=\"red\" key1=\"round\" key3=\"gap\"/>"
                 "<group title_key=\"g/no_num\" key0=\"x\"/>"
                 "<group num=\"1\" key0=\"x\"/>"
                 "<obj title_key=\"g/not_a_group\" num=\"1\"/>"
                 "<group title_key=\"g/any\" num=\"abc\"/>"
                 "<group title_key=\"g/blue\" num=\"3\" key0=\"blue\"/>"
                 "</necessary_objects>");
    NecessaryObjectsKeys keys;
    // A group left from before shows that loading replaces the list instead of adding to it.
    keys.groups.push_back(group("old", 1, {}));
    keys.load_xml(doc, path);
    EXPECT_EQ(keys.num, 9);
    EXPECT_EQ(keys.output_group, 2);
    EXPECT_EQ(dump(keys.groups), "g/red/2:red,round, g/any/0: g/blue/3:blue, ");

    // The same routine serves every reader of group entries; a missing node gives none.
    NecessaryObjectsKeys::KeyGroups entries{group("old", 1, {})};
    read_group_entries(doc, path, entries);
    EXPECT_EQ(dump(entries), dump(keys.groups));
    read_group_entries(doc, "root/level/missing", entries);
    EXPECT_TRUE(entries.empty());

    popcap::xml::Document out;
    // Saving is not supported and must throw. Catching by hand instead of using EXPECT_THROW lets
    // the test check the message too.
    try {
        keys.save_xml(out, path);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "NOT IMPLEMENTED");
    }
    // The refusal reaches the caller only as an exception; nothing is logged for it.
    EXPECT_EQ(log_text().find("NOT IMPLEMENTED"), std::string::npos);
}

TEST_F(KeysContent, TheRecordRoundTripsThroughTheFactoryAndTakesTheCountMarker) {
    auto keys = boost::make_shared<NecessaryObjectsKeys>();
    keys->num = 4;
    keys->output_group = 1;
    keys->groups = {group("g/red", 2, {"red", "round"}), group("g/none", 0, {})};
    MemoryStreams streams;
    // The record is written and read through the base pointer, so the stream itself must tell the
    // reader which derived type to create. The cast below fails if the factory makes anything
    // else.
    boost::shared_ptr<NecessaryObjects> base = keys;
    io::write_shared(*streams.out, base);
    boost::shared_ptr<NecessaryObjects> made;
    io::read_shared(streams.reader(), made);
    const auto read = boost::dynamic_pointer_cast<NecessaryObjectsKeys>(made);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->num, 4);
    EXPECT_EQ(read->output_group, 1);
    EXPECT_EQ(dump(read->groups), dump(keys->groups));

    // A record built byte by byte, to fix the layout apart from the writer; a round trip alone
    // would not notice the same change in both directions. The checks tie 7 to num, 6 to the
    // group's number, and t and k to its title and key, each string following its length of 1.
    const std::string one_group = u8(0) + le32(7) + le32(3) + u8(5) + le32(-2) + le32(1) + u8(9) +
                                  le32(1) + "t" + le32(6) + u8(0) + le32(1) + le32(1) + "k";
    ByteStream bytes(one_group);
    NecessaryObjectsKeys by_hand;
    by_hand.read(*bytes);
    EXPECT_FALSE(bytes->fail());
    EXPECT_EQ(by_hand.num, 7);
    EXPECT_EQ(dump(by_hand.groups), "t/6:k, ");
    // A short record throws the stream's failure and keeps the groups there were.
    ByteStream short_bytes(one_group.substr(0, one_group.size() - 3));
    // The cut takes the key's only letter and two of the four bytes of its length, so the group's
    // title and number have already been read when the failure comes. A reader that filled the
    // member list directly would lose the kept group.
    by_hand.groups = {group("kept", 1, {})};
    EXPECT_THROW(by_hand.read(*short_bytes), std::exception);
    EXPECT_EQ(dump(by_hand.groups), "kept/1: ");
}

TEST_F(KeysContent, DataIsCorrectOnlyWhenEveryGroupHasAnObjectThatIsNoItem) {
    // The last argument makes this object an item. The fourth, false for the statue, takes an
    // object out of the random choice; for this check only the item flag matters.
    c.add("key", {"metal"}, "", true, true);
    c.add("statue", {"stone"}, "", false);
    NecessaryObjectsKeys keys;
    keys.groups = {group("g/stone", 1, {"stone"})};
    EXPECT_TRUE(keys.is_data_correct(c.manager)) << "randomable or not";
    keys.groups.push_back(group("g/metal", 1, {"metal"}));
    // The stone group is still fine, but one group without a usable object fails the whole set.
    // The only metal object is an item and does not count.
    EXPECT_FALSE(keys.is_data_correct(c.manager));
    const std::string log = log_text();
    EXPECT_NE(log.find(as_logged(
                  "\xcd\xe5 \xed\xe0\xe9\xe4\xe5\xed \xee\xe1\xfa\xe5\xea\xf2 c item = false "
                  "\xe8 keys = \n")),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Dumping keys...\n"), std::string::npos) << log;
    EXPECT_NE(log.find("metal\n"), std::string::npos) << log;
}

TEST_F(KeysContent, PlayParamsMakeTheKeysGeneratorForTheByKeysMode) {
    c.add("apple", {"red"});
    // Called for the file it leaves behind; the parsed document is not needed. The play_mode
    // attribute in the wrapper is what selects the by-keys type.
    document("<necessary_objects output_group=\"1\"><group title_key=\"g/red\" num=\"1\" "
             "key0=\"red\"/></necessary_objects>");
    const popcap::XmlValues values(dir / "level.xml");
    PlayParams params;
    ASSERT_TRUE(params.load_xml(c.manager, dir / "level.xml", values, "level/play_params"));
    const auto keys = boost::dynamic_pointer_cast<NecessaryObjectsKeys>(params.necessary_objects);
    ASSERT_TRUE(keys);
    EXPECT_EQ(dump(keys->groups), "g/red/1:red, ");
}

// The spread of a group's remaining objects over its candidates x, y, z.
TEST_F(KeysContent, GroupInfoRaisesTheLeastUsedCandidatesLevelByLevel) {
    const auto x = c.add("x", {}), y = c.add("y", {}), z = c.add("z", {});
    // uses[i] tells how often objs[i] is used already, and need is how many objects the group
    // still lacks. The required objects are certain to be taken, with repeats, while only
    // optional_needed of the optional ones are. For a positive need, the size of required plus
    // optional_needed gives need again.
    struct Case {
        std::vector<std::int32_t> uses;
        std::int32_t need;
        std::vector<std::string> required, optional;
        std::int32_t optional_needed;
    };
    // The least used candidates are raised together, one level at a time. From uses 0, 0, 1 a need
    // of 5 takes x and y to reach 1, 1, 1 and then all three. A need of 3 leaves one object for
    // that second level, so any one of x, y, z will do. From 3, 0, 0 a need of 8 takes y and z
    // three times, and the last 2 come from all three.
    const Case cases[] = {
        {{0, 0, 1}, 5, {"x", "y", "x", "y", "z"}, {}, 0},
        {{0, 0, 1}, 3, {"x", "y"}, {"x", "y", "z"}, 1},
        {{0, 0, 1}, 1, {}, {"x", "y"}, 1},
        {{0, 0, 1}, 2, {"x", "y"}, {}, 0},
        // Equal uses keep the catalogue order; the most used comes last.
        {{3, 0, 0}, 4, {"y", "z", "y", "z"}, {}, 0},
        {{3, 0, 0}, 5, {"y", "z", "y", "z"}, {"y", "z"}, 1},
        {{3, 0, 0}, 8, {"y", "z", "y", "z", "y", "z"}, {"y", "z", "x"}, 2},
        {{0, 0, 0}, 0, {}, {}, 0},
        {{0, 0, 0}, -2, {}, {}, 0},
    };
    for (const Case& k : cases) {
        KeyGroupNeed need;
        need.objs = {x, y, z};
        need.uses = k.uses;
        need.need = k.need;
        const KeyGroupsMatching::GroupInfo info = KeyGroupsMatching::make_group_info(need);
        // Names the failing case by its first use count and its need, since every case runs
        // through the same checks.
        SCOPED_TRACE(std::to_string(k.uses[0]) + " need " + std::to_string(k.need));
        EXPECT_EQ(names_of(info.required), k.required);
        EXPECT_EQ(names_of(info.optional), k.optional);
        EXPECT_EQ(info.optional_needed, k.optional_needed);
    }
    // With no candidates there is no level to raise, so the need of 3 stays open and the call must
    // still return.
    EXPECT_TRUE(KeyGroupsMatching::make_group_info(KeyGroupNeed{{}, {}, 3}).required.empty());
}

TEST_F(KeysContent, GroupRangesFollowTheGroupsAndReportBadIndices) {
    const auto x = c.add("x", {}), y = c.add("y", {});
    KeyGroupsMatching matching;
    // Places without keys accept any object, and there are exactly as many as the two groups need,
    // 3 + 1, so the matching succeeds and the ranges can be checked alone.
    const std::vector<Place> free = {place_with({}), place_with({}), place_with({}),
                                     place_with({})};
    // Group 0: required x, y, optional x, y (need 3); group 1: required x (need 1).
    ASSERT_TRUE(matching.check_key_groups_by_matching(
        c.manager, {KeyGroupNeed{{x, y}, {0, 0}, 3}, KeyGroupNeed{{x}, {0}, 1}}, free));
    // The groups lie one after another in a single index space, each with its required objects
    // before its optional ones. Group 0 has x, y at 0 and 1 and again x, y at 2 and 3; group 1 has
    // its one required x at 4. An end is one past the last index, so optional_end(0) equals
    // required_begin(1).
    EXPECT_EQ(matching.required_begin(0), 0);
    EXPECT_EQ(matching.optional_begin(0), 2);
    EXPECT_EQ(matching.optional_end(0), 4);
    EXPECT_EQ(matching.required_begin(1), 4);
    EXPECT_EQ(matching.optional_begin(1), 5);
    // Index 3 is the last optional entry of group 0 and index 4 the first entry of group 1, so
    // this pair tests the border between the groups.
    EXPECT_EQ(matching.group_of(3), std::make_pair(std::size_t(0), 1));
    EXPECT_EQ(matching.group_of(4), std::make_pair(std::size_t(1), 0));
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos);
    // There are only groups 0 and 1. A bad index is logged and answered with 0, which is also the
    // true start of group 0, so the value alone does not tell a caller that something went wrong.
    EXPECT_EQ(matching.required_begin(2), 0);
    EXPECT_EQ(matching.optional_end(7), 0);
    EXPECT_EQ(log_count("EXPECT: group_dst_index < m_groups_info.size()"), 1u);
    EXPECT_EQ(log_count("EXPECT: group_index < m_groups_info.size()"), 1u);
}

TEST_F(KeysContent, MatchingFailsWhenRequiredOrOptionalObjectsFindNoPlace) {
    const auto shelf = c.add("book", {"shelf"}), cup = c.add("cup", {"table"});
    const auto jar = c.add("jar", {"table"});
    // The single place asks for the shelf key, so the book fits and neither the cup nor the jar
    // does.
    const std::vector<Place> one_shelf = {place_with({"shelf"})};
    struct Case {
        const char* what;
        std::vector<KeyGroupNeed> needs;
        bool good;
    };
    // One candidate with a need of 1 is required; two equally used candidates with a need of 1 are
    // both optional. The cup and jar case therefore tests the optional half alone. In the last two
    // cases the book fits, but two copies compete for one place: once from two groups, once from
    // one group that needs it twice.
    const Case cases[] = {
        {"no needs", {}, true},
        {"required fits", {KeyGroupNeed{{shelf}, {0}, 1}}, true},
        {"required fits nothing", {KeyGroupNeed{{cup}, {0}, 1}}, false},
        {"only optional, fitting nothing", {KeyGroupNeed{{cup, jar}, {0, 0}, 1}}, false},
        {"two groups, one place",
         {KeyGroupNeed{{shelf}, {0}, 1}, KeyGroupNeed{{shelf}, {0}, 1}},
         false},
        {"two for one place", {KeyGroupNeed{{shelf}, {0}, 2}}, false},
    };
    for (const Case& k : cases) {
        // A fresh matching for each case, so that no result can rest on state from the one before.
        KeyGroupsMatching matching;
        EXPECT_EQ(matching.check_key_groups_by_matching(c.manager, k.needs, one_shelf), k.good)
            << k.what;
    }
}

// Group 0 needs one of a1 (fits P0 only) and a2 (P1 only) and takes P0 first; group 1 needs
// one of b1, b2 (both P0 only). The repair moves group 0 onto a2, so b1 gets P0.
TEST_F(KeysContent, TheRepairMovesAnEarlierGroupsChoiceAside) {
    const auto a1 = c.add("a1", {"p0"}), a2 = c.add("a2", {"p1"});
    const auto b1 = c.add("b1", {"p0"}), b2 = c.add("b2", {"p0"});
    const std::vector<Place> free = {place_with({"p0"}), place_with({"p1"})};
    // Each group needs one of two equally used candidates, so neither has required objects and the
    // outcome rests entirely on the optional choices.
    KeyGroupsMatching matching;
    EXPECT_TRUE(matching.check_key_groups_by_matching(
        c.manager, {KeyGroupNeed{{a1, a2}, {0, 0}, 1}, KeyGroupNeed{{b1, b2}, {0, 0}, 1}}, free));
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos) << log_text();
    // Without a second place for group 0 nothing can move.
    KeyGroupsMatching tight;
    // Now a1 and b2 both fit P0 only, and so does b1. Both groups compete for that place while P1
    // stays empty, so having enough places in total is not sufficient.
    EXPECT_FALSE(tight.check_key_groups_by_matching(
        c.manager, {KeyGroupNeed{{a1, b2}, {0, 0}, 1}, KeyGroupNeed{{b1, b2}, {0, 0}, 1}}, free));
}

// Adds a game over the catalogue, so the marking can be checked with objects already standing on
// places.
class KeysMarking : public KeysContent {
protected:
    bool check(const std::vector<Place>& places) { return keys.check_marking(game, places); }

    NecessaryObjectsKeys keys;
    // The catalogue is a member of the base class, so it is built before the game takes its
    // manager and destroyed after the game.
    Game game{c.manager};
};

TEST_F(KeysMarking, MarkedObjectsLowerTheNeedAndFreePlacesTakeTheRest) {
    c.add("apple", {"red"});
    c.add("cherry", {"red"});
    c.add("plum", {"blue"});
    // The ruby is red but kept out of the random choice, so it is never a candidate to be placed
    // for a group.
    c.add("ruby", {"red"}, "", false);
    keys.groups = {group("g/red", 2, {"red"})};
    // Covered by the marking: no need, no place.
    EXPECT_TRUE(check({place_with({}, false, "apple"), place_with({}, false, "cherry")}));
    // The group wants 2 and the marked apple lowers that to 1. No red object carries the key x, so
    // the last one goes to the place without keys; the next check drops that place and fails.
    EXPECT_TRUE(check({place_with({}, false, "apple"), place_with({"x"}), place_with({})}));
    EXPECT_FALSE(check({place_with({}, false, "apple"), place_with({"x"})}));
    // A marked object that is no candidate still counts for every group.
    keys.groups = {group("g/red", 1, {"red"}), group("g/gem", 1, {"red"})};
    // The ruby lowers both needs from 1 to 0, so no free place is needed at all.
    EXPECT_TRUE(check({place_with({}, false, "ruby")}));
    // A candidate's place is used up by the first group.
    EXPECT_FALSE(check({place_with({}, false, "apple")}));
    // The first group takes the apple's place and the second still needs 1, which the free place
    // can hold.
    EXPECT_TRUE(check({place_with({}, false, "apple"), place_with({})}));
}

// Runs the generator on numbered places and turns its output into sets and maps of names. The
// results depend on the random numbers, so the tests seed them before each run and check what must
// hold for every seed.
class KeysGeneration : public KeysMarking {
protected:
    // rf and ne are percentages: rf governs how far free places are filled at random, ne how much
    // of what no task needs is kept. The flag vector holds one entry for each place, all false
    // here.
    GeneratedLevelContent generate(const std::vector<Place>& places, float rf, float ne) {
        GeneratedLevelContent out;
        keys.generate_objs(out, game, places, std::vector<bool>(places.size(), false), rf, ne);
        return out;
    }
    // Numbers the places in the order of the calls. Inside a braced list the calls run from left
    // to right, so the first place is @0. The counter lives on in the fixture, and tests reset
    // next_id before building a new list.
    Place at(const char* obj, std::initializer_list<const char*> place_keys = {},
             bool everpresent = false) {
        return numbered_place(next_id, obj, place_keys, everpresent);
    }
    // A multiset, because the same object may stand on several places and each one has to count.
    static std::multiset<std::string> objs_of(const GeneratedLevelContent& out) {
        return placed_names(out.objs);
    }
    // Maps each group's title to the number in its task. A task list of another type gives an
    // empty map, so it shows up as a failed comparison and not as a crash.
    static std::map<std::string, std::int32_t> groups_of(const GeneratedLevelContent& out) {
        std::map<std::string, std::int32_t> groups;
        const auto list = boost::dynamic_pointer_cast<TasksListGroups>(out.task_list);
        if (list)
            for (const auto& entry : list->groups())
                groups[entry.first] = entry.second.num;
        return groups;
    }

    int next_id = 0;
};

TEST_F(KeysGeneration, EnoughMarkedObjectsAreChosenAtRandomAndNoneIsAdded) {
    c.add("apple", {"red"});
    c.add("cherry", {"red"});
    c.add("tomato", {"red"});
    c.add("strawberry", {"red"});
    keys.groups = {group("g/red", 2, {"red"})};
    keys.output_group = 3;
    std::set<std::string> seen;
    // One seed could meet the expectations by luck, so the same checks run over twenty.
    for (unsigned seed = 1; seed <= 20; ++seed) {
        next_id = 0;
        os::srand(seed);
        const GeneratedLevelContent out =
            generate({at("apple"), at("cherry"), at("tomato"), at(nullptr)}, 100, 0);
        ASSERT_TRUE(out.task_list);
        EXPECT_EQ(out.task_list->output_group_0_capacity(), 3);
        EXPECT_EQ(groups_of(out), (std::map<std::string, std::int32_t>{{"g/red", 2}}));
        // NE 0 takes the third marked object away; the free place gets no red object.
        ASSERT_EQ(out.objs.size(), 2u) << seed;
        for (const std::string& obj : objs_of(out)) {
            // Place 3 is the free one. It stays empty even at RF 100, because every object in this
            // catalogue is red and a group's candidates are not used for filling.
            EXPECT_EQ(obj.find("@3"), std::string::npos);
            seen.insert(obj);
        }
    }
    // Each run keeps two of the three marked objects, so seeing all three takes at least two
    // different choices.
    EXPECT_EQ(seen.size(), 3u) << "each marked object is chosen some time";
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos) << log_text();
}

TEST_F(KeysGeneration, MissingObjectsGoToTheFreePlacesThatAcceptThem) {
    c.add("apple", {"red", "fruit"});
    c.add("cherry", {"red", "fruit"});
    // An object must carry all the keys of a group: the brick lacks fruit and the plum lacks red,
    // which leaves the apple and the cherry as the only candidates.
    c.add("brick", {"red"});
    c.add("plum", {"blue", "fruit"});
    // Three wanted, two free fruit places, no marked one: two task objects.
    keys.groups = {group("g/red_fruit", 3, {"red", "fruit"})};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        next_id = 0;
        os::srand(seed);
        const GeneratedLevelContent out = generate(
            {at(nullptr, {"fruit"}), at(nullptr, {"fruit"}), at(nullptr, {"stone"})}, 0, 0);
        // The task asks for the 2 objects that were placed and not for the 3 wanted, so it can be
        // completed. The stone place cannot help, since neither candidate has that key.
        EXPECT_EQ(groups_of(out), (std::map<std::string, std::int32_t>{{"g/red_fruit", 2}}));
        const std::multiset<std::string> objs = objs_of(out);
        ASSERT_EQ(objs.size(), 2u) << "task places stay at NE 0, nothing fills at RF 0";
        // The unused objects come first: both of them, one on each place.
        EXPECT_TRUE(objs.count("apple@0") + objs.count("apple@1") == 1 &&
                    objs.count("cherry@0") + objs.count("cherry@1") == 1)
            << seed;
    }
    // With a single candidate the group's object comes again.
    keys.groups = {group("g/brick", 2, {"red", "fruit", "brick"})};
    // The only object with all three keys, so both places have to take it. The older brick is
    // merely red.
    c.add("red_brick", {"red", "fruit", "brick"});
    next_id = 0;
    os::srand(1);
    const GeneratedLevelContent out = generate({at(nullptr), at(nullptr)}, 0, 100);
    EXPECT_EQ(objs_of(out), (std::multiset<std::string>{"red_brick@0", "red_brick@1"}));
}

TEST_F(KeysGeneration, AnObjectServesOneGroupOnlyAndItsGroupsObjectsDoNotFill) {
    c.add("apple", {"red", "fruit"});
    c.add("cherry", {"red", "fruit"});
    // The rose could serve only the red group and the stone serves none, which lets the filling
    // check at the end tell a barred object from a free one.
    c.add("rose", {"red"});
    c.add("stone", {});
    keys.groups = {group("g/red", 1, {"red"}), group("g/fruit", 1, {"fruit"})};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        next_id = 0;
        os::srand(seed);
        const GeneratedLevelContent out = generate({at("apple"), at(nullptr), at(nullptr)}, 100, 0);
        EXPECT_EQ(groups_of(out),
                  (std::map<std::string, std::int32_t>{{"g/fruit", 1}, {"g/red", 1}}));
        const std::multiset<std::string> objs = objs_of(out);
        // NE 0 leaves nothing beyond the two task objects, even though RF is 100.
        ASSERT_EQ(objs.size(), 2u) << seed;
        // The apple's place serves the red group; the fruit group gets a free place.
        EXPECT_EQ(objs.count("apple@0"), 1u);
        EXPECT_EQ(objs.count("apple@1") + objs.count("apple@2") + objs.count("cherry@1") +
                      objs.count("cherry@2"),
                  1u);
    }
    // At RF 100 the random filling gets only what no group could use.
    next_id = 0;
    os::srand(5);
    const GeneratedLevelContent filled =
        generate({at("apple"), at(nullptr), at(nullptr), at(nullptr)}, 100, 100);
    const std::multiset<std::string> objs = objs_of(filled);
    // The marked apple, one object for the fruit group and one stone make three of four places.
    // The rose is barred although the apple already satisfies its group, and the stone is not
    // repeated, so the last place stays empty.
    ASSERT_EQ(objs.size(), 3u);
    EXPECT_EQ(objs.count("rose@1") + objs.count("rose@2") + objs.count("rose@3"), 0u);
    EXPECT_EQ(objs.count("stone@1") + objs.count("stone@2") + objs.count("stone@3"), 1u);
}

TEST_F(KeysGeneration, TheRestOfTheMarkingIsThinnedOutAndTaskPlacesStay) {
    // Each object carries its own name as its only key, so the pin group has a single candidate
    // and o0 to o6 belong to no group.
    for (const char* name : {"o0", "o1", "o2", "o3", "o4", "o5", "o6", "pin"})
        c.add(name, {name});
    keys.groups = {group("g/pin", 1, {"pin"})};
    std::vector<Place> places;
    for (const char* name : {"o0", "o1", "o2", "o3", "o4", "o5", "o6"})
        places.push_back(at(name));
    // Only the pin has this key, so the group's object can go nowhere else. It is the eighth
    // place, hence pin@7 below.
    places.push_back(at(nullptr, {"pin"}));
    // No object has the key o9, so this everpresent place stays empty and adds nothing to the
    // counts.
    places.push_back(at(nullptr, {"o9"}, true));
    // The expected size is the pin plus the marked objects that are kept: 4 of 7 at NE 50, all 7
    // at 100, none at 0. A value of 150 gives the same result as 100.
    struct Case {
        float ne;
        std::size_t objs;
    };
    // 7 × 50 / 100 = 3.5: three of the seven go; the pin always stays.
    for (const Case& k : {Case{50, 1 + 4}, Case{100, 1 + 7}, Case{0, 1}, Case{150, 1 + 7}}) {
        next_id = 0;
        os::srand(3);
        const GeneratedLevelContent out = generate(places, 0, k.ne);
        EXPECT_EQ(out.objs.size(), k.objs) << k.ne;
        EXPECT_EQ(objs_of(out).count("pin@7"), 1u) << k.ne;
    }
}

} // namespace
} // namespace tarvo::test
