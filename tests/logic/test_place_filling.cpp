// The content generators' shared random choices, the marking check by matching, the necessary
// objects' common record, the by-title data and the taken-object records.
#include "logic/modes/MarkingByMatching.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/modes/PlaceFilling.h"
#include "logic/modes/TakenObjInfo.h"
#include "logic/scene/StaticObj.h"

#include "base/xml/XmlDocument.h"
#include "platform/os/Random.h"
#include "tests/logic/ContentFixture.h"
#include "tests/logic/LogicTestSupport.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <list>

namespace tarvo::test {
namespace {

using namespace game::logic;
using Id = BasicStrDup<char>;

class PlaceFilling : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

// The count is multiplied by each percentage in turn, then divided and cut down: 9 * 50 * 50 /
// 10000 is 2.25, so 2. With 50 and -50 the product is negative and the result is 0.
TEST(ShareCount, TruncatesTheProductAfterMultiplyingAndClampsNegatives) {
    struct Case {
        std::size_t count;
        std::initializer_list<double> percentages;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {7, {50}, 3},      // 3.5
        {9, {50, 50}, 2},  // 2.25
        {50, {58}, 29},    // 2900 / 100; 58 / 100 first would give 28
        {7, {30}, 2},      // 2.1
        {7, {100}, 7},     //
        {7, {150}, 10},    // more than the list: every entry gets drawn
        {7, {-20}, 0},     // a negative share is none
        {9, {50, -50}, 0}, //
        {0, {50}, 0},      //
    };
    for (const Case& c : cases)
        EXPECT_EQ(share_count(c.count, c.percentages), c.expected) << c.count;
}

TEST(SampleIndices, DrawsDistinctEntriesInDrawOrder) {
    os::srand(7);
    // Draws 61, 17422, 15215: 61 % 3 = 1 takes 7 (9 moves in), 17422 % 2 = 0 takes 4, then 9.
    EXPECT_EQ(sample_objects({4, 7, 9}, 5), (std::vector<std::uint32_t>{7, 4, 9}));
    // The same seed again, so the next number must be 61 if the call with k 0 left the generator
    // alone.
    os::srand(7);
    EXPECT_TRUE(sample_indices({4, 7, 9}, 0).empty());
    EXPECT_EQ(os::rand(), 61) << "k 0 draws nothing";
    EXPECT_TRUE(sample_indices({}, 3).empty());
}

TEST_F(PlaceFilling, SeededFillingFollowsTheDrawOrder) {
    Catalogue c;
    // Interned out of name order: the listings still come in name order.
    c.add("cup", {"table"});
    c.add("book", {"shelf"});
    c.add("apple", {"table"});
    c.add("key", {}, "", true, true); // an item
    c.add("statue", {}, "", false);   // not randomable
    // Items and objects not meant for random filling are left out. The draws index this list, so
    // its name order is part of the expected result.
    ObjDataPtrs candidates = objs_map_values(randomable_objs_by_name(c.manager, false));
    ASSERT_EQ(names_of(candidates), (std::vector<std::string>{"apple", "book", "cup"}));
    std::vector<Place> places{place_with({"table"}), place_with({"shelf"}), place_with({"table"}),
                              place_with({})};

    os::srand(7);
    // Draw 61 % 3 = 1: book, which fits places 1 and 3; draw 17422 % 2 = 0: place 1.
    auto chosen = place_random_candidate(c.manager, candidates, places);
    // The pair is the place index first, then the candidate index. The name is written into the
    // place, but both lists keep their length, and removing the used entries is left to the
    // caller.
    EXPECT_EQ(chosen, std::make_pair(1u, 1u));
    EXPECT_EQ(places[1].m_obj_creation_data.obj_name, Id("book"));
    EXPECT_EQ(free_places_count(places), 3);
    remove_place(places, 1);         // table, {}, table
    // The last entry moves into the freed slot. The next draws index these changed lists, so
    // skipping a removal would change every later choice.
    remove_candidate(candidates, 1); // apple, cup
    // Draw 15215 % 2 = 1: cup, fitting 0, 1, 2; draw 7040 % 3 = 2: place 2.
    chosen = place_random_candidate(c.manager, candidates, places);
    EXPECT_EQ(chosen, std::make_pair(2u, 1u));
    EXPECT_EQ(places[2].m_obj_creation_data.obj_name, Id("cup"));

    // Seven places that may go and one everpresent one, NE 50: 3 go. Draws 15521, 6516 and
    // 30152 pick indices 2, 0 and 7; removed from the top, last place into the slot.
    std::vector<Place> scene;
    for (const char* name : {"Q0", "Q1", "Q2", "E", "Q4", "Q5", "Q6", "Q7"})
        scene.push_back(place_with({}, name[0] == 'E', name));
    // The seven removable places are first listed by index: 0, 1, 2, 4, 5, 6, 7. Draw 15521 % 7 =
    // 2 takes 2 and 7 moves in, 6516 % 6 = 0 takes 0 and 6 moves in, 30152 % 5 = 2 takes 7.
    thin_out_not_task_places(scene, 50);
    std::vector<std::string> left;
    for (const Place& p : scene)
        left.push_back(p.m_obj_creation_data.obj_name.str());
    // Q7 is removed first as the last place, then Q6 fills the slot of Q2 and Q5 that of Q0. Going
    // from the top keeps the smaller indices valid while places move.
    EXPECT_EQ(left, (std::vector<std::string>{"Q5", "Q1", "Q6", "E", "Q4"}));
}

TEST_F(PlaceFilling, TheCatalogueListsInNameOrderWhereverTheNamesLie) {
    Catalogue c;
    // Interned here first and in falling order, so their addresses do not follow the names.
    for (const char* name : {"fill_zulu", "fill_mike", "fill_alpha", "fill_kilo"})
        c.add(name, {"shelf"});
    const std::vector<std::string> expected{"fill_alpha", "fill_kilo", "fill_mike", "fill_zulu"};
    // An order by the addresses of the interned names could differ from this one, and seeded draws
    // would then pick other objects.
    EXPECT_EQ(names_of(c.manager.all_objs(true, true)), expected);
    EXPECT_EQ(names_of(c.manager.obj_datas_with_keys(keys_of({"shelf"}), true, true)), expected);
}

TEST_F(PlaceFilling, ACandidateThatFitsNothingLeavesTheListForOneDraw) {
    Catalogue c;
    ObjDataPtrs candidates{c.add("a", {"x"}), c.add("b", {"y"}), c.add("c", {"table"})};
    std::vector<Place> places{place_with({"table"})};
    os::srand(7);
    // 61 % 3 = 1: b fits nothing and c takes its slot; 17422 % 2 = 0: a fits nothing either;
    // 15215 % 1 = 0: c, then one place draw.
    EXPECT_EQ(place_random_candidate(c.manager, candidates, places), std::make_pair(0u, 0u));
    // Objects that fit nowhere are erased from the caller's own list, while the chosen one stays
    // in it.
    EXPECT_EQ(names_of(candidates), (std::vector<std::string>{"c"}));
    EXPECT_EQ(os::rand(), 15521) << "four draws in all";

    ObjDataPtrs none;
    // Both halves are 0xFFFFFFFF when nothing can be placed, so a caller has to test for that
    // before using them as indices.
    EXPECT_EQ(place_random_candidate(c.manager, none, places),
              std::make_pair(0xFFFFFFFFu, 0xFFFFFFFFu));
    ObjDataPtrs misfits{c.add("d", {"z"})};
    EXPECT_EQ(place_random_candidate(c.manager, misfits, places),
              std::make_pair(0xFFFFFFFFu, 0xFFFFFFFFu));
    // Each misfit leaves the list, so the search ends once the list is empty.
    EXPECT_TRUE(misfits.empty());
}

// The percentage is the share that stays. For the four removable places, 50 removes 2 and leaves 4
// of 6, 150 removes none, and -30 would remove 5 but stops at the 4 there are.
TEST_F(PlaceFilling, ThinningKeepsEverpresentPlacesAndNeverRemovesANegativeShare) {
    struct Case {
        float percentage;
        std::size_t left;
    };
    // Four places that may go and two everpresent ones.
    for (const Case& c : {Case{100, 6}, Case{0, 2}, Case{150, 6}, Case{-30, 2}, Case{50, 4}}) {
        std::vector<Place> places;
        for (int i = 0; i < 6; ++i)
            places.push_back(place_with({}, i % 3 == 0));
        // The seed makes a failure repeatable. The expected sizes do not depend on which places
        // are drawn.
        os::srand(3);
        thin_out_not_task_places(places, c.percentage);
        EXPECT_EQ(places.size(), c.left) << c.percentage;
        std::size_t everpresent = 0;
        for (const Place& p : places)
            everpresent += p.obj_everpresent;
        EXPECT_EQ(everpresent, 2u) << c.percentage;
    }
    os::srand(3);
    std::vector<Place> none;
    thin_out_not_task_places(none, 100);
    // Taken after thinning an empty list and compared with the first number of a fresh sequence,
    // so a single hidden draw would show.
    const int first = os::rand();
    os::srand(3);
    EXPECT_EQ(os::rand(), first) << "a share of 0 draws nothing";
}

TEST_F(PlaceFilling, CatalogueViewsForRandomFilling) {
    Catalogue c;
    c.add("vase", {"table", "glass"});
    c.add("cup", {"table"});
    c.add("ghost", {"table"}, "", true, false, false); // not takeable
    c.add("coin", {"table"}, "", true, true);          // an item
    EXPECT_EQ(
        names_of(objs_map_values(randomable_objs_by_name(c.manager, keys_of({"table"}), true))),
        (std::vector<std::string>{"cup", "vase"}));
    // With false the objects that cannot be taken stay in, so ghost is listed here and was not
    // above. The coin is missing from both lists because it is an item.
    ObjsByName all = randomable_objs_by_name(c.manager, false);
    EXPECT_EQ(names_of(objs_map_values(all)), (std::vector<std::string>{"cup", "ghost", "vase"}));
    erase_objs_with_keys(c.manager, all, keys_of({"glass"}));
    EXPECT_EQ(names_of(objs_map_values(all)), (std::vector<std::string>{"cup", "ghost"}));
    // Removes the object with the given name, where the call before it went by keys.
    erase_presentation_objs(c.manager, all, Id("ghost"));
    EXPECT_EQ(names_of(objs_map_values(all)), (std::vector<std::string>{"cup"}));
    // A place with an object name counts as filled, whatever its keys are.
    std::vector<Place> full{place_with({}, false, "cup"), place_with({}, false, "vase")};
    EXPECT_EQ(free_places_count(full), 0);
}

// Each inner list of required holds alternatives, and one of them must get a place of its own. The
// extra objects come from the candidates and need places that the required ones leave free.
TEST_F(PlaceFilling, MarkingCheckByMatching) {
    Catalogue c;
    const auto vase = c.add("vase", {"table"});
    const auto book = c.add("book", {"shelf"});
    const auto lamp = c.add("lamp", {"ceiling"});
    const std::vector<Place> places{place_with({"table"}), place_with({"shelf"})};
    struct Case {
        const char* what;
        std::vector<ObjDataPtrs> required;
        ObjDataPtrs candidates;
        std::int32_t extra;
        bool expected;
    };
    // In the third case lamp fits nowhere, so book takes the shelf, and vase still finds the table
    // as the one extra object. In the eighth case vase and book fill both places, so the extra one
    // fails.
    const Case cases[] = {
        {"nothing asked", {}, {}, 0, true},
        {"each on its own place", {{vase}, {book}}, {}, 0, true},
        {"an alternative that fits", {{lamp, book}}, {vase}, 1, true},
        {"a required object with no place", {{lamp}}, {vase, book}, 0, false},
        {"two on the one table", {{vase}, {vase}}, {}, 0, false},
        {"more extra than candidates", {}, {vase}, 2, false},
        {"the candidates fill the rest", {{vase}}, {book, vase}, 1, true},
        {"no room left for the extra", {{vase}, {book}}, {vase}, 1, false},
        {"a negative extra asks for none", {{vase}}, {}, -3, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(check_marking_by_matching(c.manager, k.required, k.candidates, k.extra, places),
                  k.expected)
            << k.what;
    // Asking for nothing succeeds even without a single place.
    EXPECT_TRUE(check_marking_by_matching(c.manager, {}, {}, 0, {}));
}

TEST_F(PlaceFilling, CommonRecordReadsBackAndItsXmlFollowsTheAttributes) {
    NecessaryObjects written;
    written.num = 5;
    written.output_group = 3;
    MemoryStreams s;
    written.write(*s.out);
    // One version byte, then num and output_group as 32-bit numbers, lowest byte first, 9 bytes in
    // all.
    EXPECT_EQ(s.bytes(), u8(0) + le32(5) + le32(3));
    NecessaryObjects back;
    back.read(s.reader());
    EXPECT_EQ(back.num, 5);
    EXPECT_EQ(back.output_group, 3);
    // Any version byte; a short record is an error of the stream.
    ByteStream other(u8(9) + le32(2) + le32(1));
    back.read(*other);
    EXPECT_EQ(back.num, 2);
    // Ends after num, so reading output_group has to throw instead of leaving a half-read record
    // unnoticed.
    ByteStream cut(u8(0) + le32(2));
    EXPECT_THROW(back.read(*cut), std::exception);

    popcap::xml::Document doc;
    written.save_xml(doc, "root/level/play_params/necessary_objects");
    const std::string path = "root/level/play_params/necessary_objects";
    ASSERT_TRUE(doc.find_node(path));
    EXPECT_EQ(node_text(*doc.find_node(path)),
              "<necessary_objects num=5 output_group=3></necessary_objects>");
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::wstring>> attributes;
        std::int32_t num, output_group;
    };
    // The two attributes are not treated alike. A missing num gives -1 and the group is still
    // read, while a missing output_group leaves num at 0 even though the XML says 4.
    const Case cases[] = {
        {"both", {{"num", L"4"}, {"output_group", L"2"}}, 4, 2},
        {"no num", {{"output_group", L"2"}}, -1, 2},
        {"no output_group", {{"num", L"4"}}, 0, 0},
        {"num not a number", {{"num", L"abc"}, {"output_group", L"1"}}, 0, 1},
    };
    for (const Case& k : cases) {
        popcap::xml::Document d;
        d.create_node("root/n");
        for (const auto& a : k.attributes)
            d.set_attribute("root/n", a.first, a.second);
        NecessaryObjects read;
        read.load_xml(d, "root/n");
        EXPECT_EQ(read.num, k.num) << k.what;
        EXPECT_EQ(read.output_group, k.output_group) << k.what;
    }
    NecessaryObjects missing;
    missing.load_xml(doc, "root/none");
    // A negative need is returned as it is and logged, not raised to 0.
    missing.num = -1;
    EXPECT_EQ(missing.task_list_elements_need(), -1);
    const std::string log = log_text();
    EXPECT_NE(log.find("EXPECT: node"), std::string::npos);
    EXPECT_NE(log.find("EXPECT: output_group"), std::string::npos);
    EXPECT_NE(log.find("EXPECT: task_list_elements_need() >= 0"), std::string::npos);
}

TEST(TakenObjInfo, MatchesOnlyTheSameNameAtTheSamePlacements) {
    const ObjPlacement at(0, 1, math::Point2<float>(10.5f, 20), 3, true);
    Place place(0, at);
    place.m_obj_creation_data.obj_name = Id("vase");
    const TakenObjInfo taken(Id("vase"), {at});
    // The object name and the list of placements must both agree.
    EXPECT_TRUE(taken.matches_place(place));
    StaticObj scene_obj;
    scene_obj.set_obj_data_id(Id("vase"));
    scene_obj.set_placement(at);
    EXPECT_TRUE(TakenObjInfo(scene_obj).matches_place(place)) << "made from the scene's object";
    ObjPlacement other_plane = at;
    other_plane.plane_index = 2;
    ObjPlacement other_window = at;
    other_window.window_index = 1;
    ObjPlacement moved = at;
    // Positions are compared exactly: a shift of 0.001 is already another place.
    moved.position.x += 0.001f;
    for (const ObjPlacement& p : {other_plane, other_window, moved})
        EXPECT_FALSE(TakenObjInfo(Id("vase"), {p}).matches_place(place));
    EXPECT_FALSE(TakenObjInfo(Id("cup"), {at}).matches_place(place));
    // The number of placements counts too, so the same placement given twice does not match a
    // place that has it once.
    EXPECT_FALSE(TakenObjInfo(Id("vase"), {at, at}).matches_place(place));
    // No placements on either side.
    Place bare;
    bare.m_obj_creation_data.obj_name = Id("vase");
    EXPECT_TRUE(TakenObjInfo(Id("vase"), {}).matches_place(bare));
    EXPECT_FALSE(TakenObjInfo(Id("vase"), {}).matches_place(place));
}

TEST(TakenObjInfo, RecordReadsBackEqualAndADamagedOneFails) {
    const TakenObjInfo taken(Id("vase"),
                             {ObjPlacement(1, 2, math::Point2<float>(3, 4), 0, true),
                              ObjPlacement(0, 5, math::Point2<float>(-1, 0.5f), 0, false)});
    MemoryStreams s;
    taken.write(*s.out);
    const std::string bytes = s.bytes();
    // The header is 1 + 4 + 4 + 4 = 13 bytes: version, name length, the four letters and the
    // number of placements. Each placement then takes 17 bytes, a byte, two 32-bit integers and
    // two floats.
    EXPECT_EQ(bytes.substr(0, 1 + 4 + 4 + 4), u8(0) + le32(4) + "vase" + le32(2));
    EXPECT_EQ(bytes.size(), 13u + 2 * 17u);
    TakenObjInfo back;
    back.read(s.reader());
    EXPECT_EQ(back, taken);
    EXPECT_EQ(back.name, Id("vase")) << "interned again";

    // Here -2 stands where the count is expected. The reader then takes the next number, 1, as the
    // real count and reads one ordinary 17-byte entry.
    ByteStream marker(u8(0) + le32(1) + "a" + le32(-2) + le32(1) + u8(0) + le32(0) + le32(1) +
                      f32(2) + f32(3));
    back.read(*marker);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].plane, 1);
    // The first record lacks its last 3 bytes, in the middle of a float. The second promises a
    // million placements with no data behind the count. Both must end in an exception.
    for (const std::string& damaged :
         {bytes.substr(0, bytes.size() - 3), u8(0) + le32(1) + "a" + le32(1000000)}) {
        ByteStream in(damaged);
        TakenObjInfo broken;
        EXPECT_THROW(broken.read(*in), std::exception);
    }
}

} // namespace
} // namespace tarvo::test
