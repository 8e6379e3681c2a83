// The by-title level generator and its parts: the task elements chooser with the availability
// conditions, the place selections of the task elements, and the generation of a level's objects
// and task list from the marking.
#include "logic/game/Game.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/modes/NecessaryObjectsTitles.h"
#include "logic/modes/PlacesSelection.h"
#include "logic/modes/TaskElementsChooser.h"
#include "logic/objects/ObjReaction.h"

#include "platform/os/Random.h"
#include "tests/logic/ContentFixture.h"
#include "tests/support/LogFixture.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

// The start of the message logged when fewer elements were chosen than asked for. Tests look for
// its absence as well as its presence, so it has to stay in step with the logged text.
const std::string shortfall_message = "\xcd\xe5 \xf3\xe4\xe0\xeb\xee\xf1\xfc \xe2\xfb\xe1\xf0\xe0"
                                      "\xf2\xfc \xed\xf3\xe6\xed\xee\xe5 \xea\xee\xeb-\xe2\xee";

// Returns the concrete type so that callers can still add conditions. The title may stay empty in
// tests of the chooser alone, which tell elements apart by id.
boost::shared_ptr<TaskElementObjByTitle> by_title(const char* id, const char* title = "") {
    auto element = boost::make_shared<TaskElementObjByTitle>();
    element->id = Id(id);
    element->title_key = title;
    return element;
}

// Makes the element wait until the one with the given id is complete. The link is by id text and
// not by pointer, so it may name an element that is in no pool, and repeated calls add up.
void needs_complete(TaskElementBase& element, const char* other) {
    auto condition = boost::make_shared<ConditionByTaskElementProgress>();
    condition->task_element_id = Id(other);
    element.availability_conditions.push_back(condition);
}

std::vector<std::string> ids_of(const std::vector<TaskElementPtr>& elements) {
    std::vector<std::string> ids;
    for (const TaskElementPtr& e : elements)
        ids.push_back(e->id.str());
    return ids;
}

class ByTitleGenerator : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
};

TEST_F(ByTitleGenerator, AChainIsAlwaysChosenInItsOrder) {
    auto a = by_title("A");
    auto b = by_title("B");
    auto c = by_title("C");
    needs_complete(*b, "A");
    needs_complete(*c, "B");
    // A take attempt cannot be foreseen, so it never blocks.
    a->availability_conditions.push_back(boost::make_shared<ConditionByTakeObjAttempt>());
    // The pool is passed as C, A, B, so the expected order cannot come from the input. At each
    // step one element is available: A at first, B once A is complete, then C. The result must
    // therefore be the same for all forty seeds.
    for (unsigned seed = 1; seed <= 40; ++seed) {
        os::srand(seed);
        const TaskElementsSelection s = choose_task_elements({c, a, b}, 3);
        ASSERT_EQ(ids_of(s.task_elements), (std::vector<std::string>{"A", "B", "C"})) << seed;
        // The flags run parallel to the chosen elements. Here each of the three counts towards the
        // number asked for.
        EXPECT_EQ(s.from_task_list.count(true), 3u);
    }
    EXPECT_EQ(log_text().find(shortfall_message), std::string::npos);
}

TEST_F(ByTitleGenerator, DrawsKOfNWithoutConditionsAndNoneForZero) {
    std::vector<TaskElementPtr> pool;
    for (const char* id : {"a", "b", "c", "d", "e"})
        pool.push_back(by_title(id));
    std::map<std::string, int> hits;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // The generator is seeded anew for each round, so the totals checked below are the same on
        // every run.
        os::srand(seed);
        const TaskElementsSelection s = choose_task_elements(pool, 3);
        ASSERT_EQ(s.task_elements.size(), 3u);
        // Without groups there are no extra elements, so positions 0, 1 and 2 are all flagged as
        // counted.
        EXPECT_EQ(s.from_task_list.indices_set(), (IndexedBitset::Indices{0, 1, 2}));
        std::set<std::string> distinct;
        for (const std::string& id : ids_of(s.task_elements))
            distinct.insert(id), ++hits[id];
        EXPECT_EQ(distinct.size(), 3u);
    }
    for (const auto& entry : hits)
        EXPECT_GT(entry.second, 80) << entry.first << ": each is chosen about 3 times in 5";
    // Asking for zero or fewer gives an empty selection and is no shortfall, so the message must
    // still be missing from the log at the end.
    for (std::int32_t nothing : {0, -1}) {
        const TaskElementsSelection none = choose_task_elements(pool, nothing);
        EXPECT_TRUE(none.task_elements.empty()) << nothing;
        EXPECT_EQ(none.from_task_list.num_elements(), 0u);
    }
    EXPECT_EQ(log_text().find(shortfall_message), std::string::npos);
}

TEST_F(ByTitleGenerator, GroupChildrenAreAlwaysChosenAndCompleteTheGroup) {
    auto c1 = by_title("c1");
    auto c2 = by_title("c2");
    auto group = boost::make_shared<TaskElementGroupElements>();
    group->id = Id("G");
    group->elements = {c1, c2};
    auto x = by_title("X");
    // This element depends on the group, so it can be placed only after G and both children,
    // wherever X falls.
    auto after = by_title("Y");
    needs_complete(*after, "G");
    for (unsigned seed = 1; seed <= 40; ++seed) {
        os::srand(seed);
        // Three are asked for and five come back: G, X and Y use up the three, while c1 and c2
        // come along with their group.
        const TaskElementsSelection s = choose_task_elements({group, x, after}, 3);
        const std::vector<std::string> ids = ids_of(s.task_elements);
        ASSERT_EQ(ids.size(), 5u) << seed;
        std::map<std::string, std::size_t> at;
        for (std::size_t i = 0; i < ids.size(); ++i)
            at[ids[i]] = i;
        // Five distinct ids in five positions mean that the whole pool is present once, so the
        // lookups with at[] below find real entries and do not insert zeros.
        ASSERT_EQ(at.size(), 5u);
        for (const char* child : {"c1", "c2"}) {
            EXPECT_FALSE(s.from_task_list.test(at[child])) << "children do not count";
            EXPECT_GT(at[child], at["G"]);
            EXPECT_LT(at[child], at["Y"]) << "the group is complete only with its last child";
        }
        for (const char* own : {"G", "X", "Y"})
            EXPECT_TRUE(s.from_task_list.test(at[own]));
    }
    // Searches for the bare prefix, so no failed check of whatever wording may have been logged
    // during the forty rounds.
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos) << log_text();
}

TEST_F(ByTitleGenerator, AConditionOnAnElementOutsideThePoolLeavesAShortfall) {
    auto a = by_title("A");
    auto b = by_title("B");
    // No element called "missing" can be completed, so B never becomes available and the selection
    // stops at one of the two asked for.
    needs_complete(*b, "missing");
    os::srand(3);
    const TaskElementsSelection s = choose_task_elements({a, b}, 2);
    EXPECT_EQ(ids_of(s.task_elements), (std::vector<std::string>{"A"}));
    EXPECT_NE(log_text().find(as_logged("EXPECT: " + shortfall_message)), std::string::npos);
}

// Places selections over a small marking: each test names the places by object.
class PlacesSelections : public ByTitleGenerator {
protected:
    // Ids are handed out in the order of the calls. Inside a braced list that order is left to
    // right, so in a test's first marking the place at index i has id 10 + i. The object need not
    // be in the catalogue.
    Place named(const char* obj, bool everpresent = false) {
        Place place = place_with({}, everpresent, obj);
        place.place_id = next_id++;
        return place;
    }

    Catalogue c;
    int next_id = 10;
};

TEST_F(PlacesSelections, ByTitleListsEverpresentFirstAndRemovesItsFillCandidates) {
    c.add("vase1", {}, "t/vase");
    c.add("vase2", {}, "t/vase");
    c.add("vase3", {}, "t/vase");
    c.add("cup", {}, "t/cup");
    // By index: 0 vase1, 1 cup, 2 vase2 (everpresent), 3 vase3. The expected numbers below are
    // these indices and not place ids.
    PlacesManager manager({named("vase1"), named("cup"), named("vase2", true), named("vase3")});
    auto element = by_title("e", "t/vase");
    const std::vector<PlacesSelection> variants =
        places_selection_variants(c.manager, manager, *element, nullptr);
    std::vector<std::uint32_t> firsts;
    for (const PlacesSelection& v : variants) {
        // For a by-title element the places it takes are exactly those it uses. Place objects and
        // compounds differ, as later tests show.
        ASSERT_EQ(v.taken_places, v.used_places);
        firsts.push_back(v.taken_places.at(0));
    }
    // The everpresent place 2 comes first, then the other matches in the order of the marking, 0
    // and 3. The cup at index 1 has another title.
    EXPECT_EQ(firsts, (std::vector<std::uint32_t>{2, 0, 3}));

    ObjDataPtrs fill = c.manager.all_objs(true, true);
    os::srand(5);
    // Predicts the choice: the seed is set, one number is drawn and reduced modulo the three
    // variants. Setting the same seed again lets the real call draw that number, so the test holds
    // as long as choosing consumes it as its first draw.
    const unsigned expected = firsts[unsigned(os::rand()) % 3];
    os::srand(5);
    EXPECT_TRUE(choose_places_selection(c.manager, manager, *element, fill));
    EXPECT_EQ(manager.taken.indices_set(), (IndexedBitset::Indices{expected}));
    // Choosing one vase removes all three from the fill candidates, since another object with the
    // same title would also answer the task.
    EXPECT_EQ(names_of(fill), (std::vector<std::string>{"cup"}));
}

TEST_F(PlacesSelections, AByImageElementTakesTheAngleAndFlipsOfItsChosenPlace) {
    c.add("vase", {});
    Place turned = named("vase");
    // A reference into the place itself. The PlacesManager must be made after these changes,
    // because it receives the place as it is then.
    ObjDrawingParams& shape = turned.all_possible_positions()[0].drawing_params;
    shape.angle = 30;
    shape.carried_flag_2 = true; // flipped left to right only
    PlacesManager manager({turned});
    auto image = boost::make_shared<TaskElementObjByImage>();
    image->presentation_data_id = Id("vase");
    ObjDataPtrs fill = c.manager.all_objs(true, true);
    EXPECT_TRUE(choose_places_selection(c.manager, manager, *image, fill));
    // Choosing writes back into the element, so that its picture is shown the way the object lies
    // in the level.
    EXPECT_EQ(image->representation_angle, 30);
    EXPECT_TRUE(image->representation_reflected_hor);
    EXPECT_FALSE(image->representation_reflected_ver);
    // The vase was the one object in the catalogue, and the element's choice takes it out of the
    // candidates.
    EXPECT_TRUE(fill.empty());

    // Chosen again for an upright place, the element loses the flip it had.
    PlacesManager upright({named("vase")});
    ObjDataPtrs fill_again = c.manager.all_objs(true, true);
    // The same element is used again on purpose: angle and flips must be assigned afresh and not
    // merged with the 30 degrees and the flip from before.
    EXPECT_TRUE(choose_places_selection(c.manager, upright, *image, fill_again));
    EXPECT_EQ(image->representation_angle, 0);
    EXPECT_FALSE(image->representation_reflected_hor);
}

TEST_F(PlacesSelections, KeysElementsDrawFromEverpresentPlacesFirst) {
    c.add("a", {"table"});
    c.add("b", {"table"});
    c.add("d", {"table"});
    c.add("e", {"table"});
    // By index: 0 a, 1 b (everpresent), 2 d, 3 e. Two are needed, so b is certain and one of the
    // other three is drawn.
    PlacesManager manager({named("a"), named("b", true), named("d"), named("e")});
    auto keys = boost::make_shared<TaskElementObjsByKeys>();
    keys->keys = keys_of({"table"});
    keys->num = 2;
    os::srand(9);
    const std::vector<PlacesSelection> variants =
        places_selection_variants(c.manager, manager, *keys, nullptr);
    // Unlike a by-title element, which lists a variant for each place, a keys element draws its
    // set while the variants are built and returns that single set.
    ASSERT_EQ(variants.size(), 1u);
    ASSERT_EQ(variants[0].taken_places.size(), 2u);
    EXPECT_EQ(variants[0].taken_places[0], 1u);
    EXPECT_NE(variants[0].taken_places[1], 1u);

    PlacesManager one({named("a"), named("cup")});
    // One marked object has the key "table" and num asks for two. The result is no variant at all,
    // not a selection with one place.
    EXPECT_TRUE(places_selection_variants(c.manager, one, *keys, nullptr).empty());
    EXPECT_NE(log_text().find(as_logged("EXPECT: \xc4\xeb\xff \xfd\xeb\xe5\xec\xe5\xed\xf2\xe0")),
              std::string::npos);
}

TEST_F(PlacesSelections, PlaceObjectsGroupsCompoundsAndStateChanges) {
    // Place objects: appear 1, moving 1, appear 2, moving 2.
    auto place_objects = boost::make_shared<TaskElementPlaceObjects>();
    // Each pair holds the object that appears first and the moving object second. No catalogue
    // entry is made for them: the places are found by the object names in the marking.
    place_objects->items = {{Id("shelf_vase"), Id("vase")}, {Id("shelf_cup"), Id("cup")}};
    // By index: 0 cup, 1 shelf_cup, 2 vase, 3 shelf_vase, 4 base. The pairs therefore give 3, 2
    // and then 1, 0, following the items and not the marking.
    PlacesManager manager(
        {named("cup"), named("shelf_cup"), named("vase"), named("shelf_vase"), named("base")});
    std::vector<PlacesSelection> v =
        places_selection_variants(c.manager, manager, *place_objects, nullptr);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].taken_places, (std::vector<std::uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(v[0].used_places, v[0].taken_places);
    // The appearing objects, one for each pair, start hidden. The moving ones at 2 and 0 stay
    // visible.
    EXPECT_EQ(v[0].hidden_places, (std::vector<std::uint32_t>{3, 1}));
    // One moving object without a place makes the whole element impossible, although the first
    // pair could still be served.
    place_objects->items[1].second = Id("lost");
    EXPECT_TRUE(places_selection_variants(c.manager, manager, *place_objects, nullptr).empty());
    EXPECT_NE(log_text().find("item.obj_moving_data_id = lost"), std::string::npos);

    // A group hiding its base object: the only placement ends hidden.
    auto group = boost::make_shared<TaskElementGroupElements>();
    group->base_obj_data_id = Id("base");
    group->hide_base_obj_and_appear_with_task_element = true;
    // Set to visible beforehand, so that the false read after the choice can only be the effect of
    // choosing.
    manager[4].all_possible_positions()[0].visible = true;
    ObjDataPtrs fill;
    EXPECT_TRUE(choose_places_selection(c.manager, manager, *group, fill));
    EXPECT_FALSE(manager[4].all_possible_positions()[0].visible);
    EXPECT_TRUE(manager.taken.test(4));

    // A state change whose object is not marked: one empty variant.
    auto change = boost::make_shared<TaskElementChangeObjState>();
    change->obj_data_id = Id("door");
    // The empty variant is chosen but counts as no success, so the call returns false and logs the
    // failed check.
    EXPECT_FALSE(choose_places_selection(c.manager, manager, *change, fill));
    EXPECT_NE(log_text().find("EXPECT: selection.success()"), std::string::npos);
}

TEST_F(PlacesSelections, ACompoundNeedsAPlaceForEveryPart) {
    boost::shared_ptr<PresentationData> set(new PresentationData);
    set->id = Id("set");
    // Three parts are declared while the loop below makes objects for parts 0 and 1 alone, which
    // leaves part 2 without a place in the first check.
    set->compound_out_data.parts.resize(3);
    c.data->presentations[set->id] = set;
    const auto teapot = c.add("teapot", {});
    teapot->states.resize(2);
    // The compound is recognised by a state's presentation, here the second of the teapot's two
    // states, and not by the object's own name.
    teapot->states[1].presentation_name = Id("set");
    for (int k : {0, 1}) {
        auto part = boost::make_shared<ObjActionDataCompoundSetPart>();
        // A part is tied to its compound through a reaction of its state: the action names the
        // compound object and the index of the part it fills.
        part->compound_obj_name = Id("teapot");
        part->part_index = k;
        ObjReaction reaction;
        reaction.action.m_data = part;
        const auto obj = c.add(k == 0 ? "lid" : "spout", {});
        obj->states.resize(1);
        obj->states[0].reactions.push_back(reaction);
    }
    auto compound = boost::make_shared<TaskElementCompoundComplete>();
    compound->presentation_data_id = Id("set");
    // By index: 0 spout, 1 teapot, 2 lid, deliberately different from the order of the parts.
    PlacesManager manager({named("spout"), named("teapot"), named("lid")});
    const CompoundCompleteObjsPlaces found =
        get_compound_complete_objs_places(c.manager, *compound, manager);
    EXPECT_FALSE(found.found);
    EXPECT_NE(log_text().find("compound_out presentation_data_id = set part_index = 2"),
              std::string::npos);
    // The catalogue holds this same presentation, so dropping the third part takes effect for the
    // manager at once and the two marked parts suffice.
    set->compound_out_data.parts.resize(2);
    const std::vector<PlacesSelection> v =
        places_selection_variants(c.manager, manager, *compound, nullptr);
    ASSERT_EQ(v.size(), 1u);
    // The compound object's place comes first, then the parts by index: lid at 2, spout at 0.
    EXPECT_EQ(v[0].taken_places, (std::vector<std::uint32_t>{1, 2, 0}));
    // The teapot's place is taken but not used: the parts are what the player needs, while the
    // teapot only has to be there.
    EXPECT_EQ(v[0].used_places, (std::vector<std::uint32_t>{2, 0}));
}

// The generator over a marking of named places and empty points.
class Generation : public PlacesSelections {
protected:
    // The share ne applies to optional marked objects. Empty points are cut by both shares: 9
    // points at 50 and 50 give 2.25, which becomes 2.
    GeneratedLevelContent generate(const std::vector<Place>& places, float rf, float ne,
                                   std::vector<bool> taken = {}) {
        // Tests name just the leading flags they care about. The rest is filled with false, so
        // that there is one flag for each place.
        taken.resize(places.size(), false);
        GeneratedLevelContent out;
        titles.generate_objs(out, game, places, taken, rf, ne);
        return out;
    }

    // Writes an object as name@x. Because at() puts the place id into x, the text also tells which
    // place the object went to.
    std::vector<std::string> objs_of(const GeneratedLevelContent& out) {
        std::vector<std::string> names;
        for (const ObjCreationData& obj : out.objs)
            names.push_back(obj.obj_name.str() + "@" +
                            std::to_string(int(obj.positions.at(0).position.x)));
        return names;
    }

    // Its only placement at x = the place id.
    Place at(Place place) {
        place.all_possible_positions()[0].position.x = float(place.place_id);
        return place;
    }
    // A point with no object of its own and no keys, to be filled from the catalogue.
    Place empty_point(bool everpresent = false) {
        Place place = place_with({}, everpresent);
        place.place_id = next_id++;
        return at(place);
    }

    NecessaryObjectsTitles titles;
    // Built on the catalogue of the base class, which is constructed before this member. Objects
    // that a test adds later are still seen through the manager.
    Game game{c.manager};
};

TEST_F(Generation, SharesOfOptionalObjectsAndEmptyPointsTruncate) {
    c.add("ball", {});
    c.add("bell", {});
    c.add("coin", {});
    struct Case {
        int named, empty;
        float rf, ne;
        std::size_t objs;
    };
    const Case cases[] = {
        {7, 0, 0, 50, 3},   // 3.5
        {0, 9, 50, 50, 2},  // 2.25: only three fill objects, each placed once
        {50, 0, 0, 58, 29}, // 50 × 58 / 100; dividing first would give 28
        {7, 3, 100, 100, 10}, {7, 3, 100, 150, 10}, // more than the list: every entry drawn
        {7, 3, -50, -20, 0},                        // negative shares are none
    };
    for (const Case& k : cases) {
        std::vector<Place> places;
        // These names are not in the catalogue, so they cannot be mixed up with the three fill
        // objects and each counts as an optional marked object.
        for (int i = 0; i < k.named; ++i)
            places.push_back(at(named(("obj" + std::to_string(i)).c_str())));
        for (int i = 0; i < k.empty; ++i)
            places.push_back(empty_point());
        os::srand(11);
        const GeneratedLevelContent out = generate(places, k.rf, k.ne);
        // Empty points can receive at most the three catalogue objects, so named + 3 is the
        // ceiling. The cases with 7 named and 3 empty places reach it exactly.
        EXPECT_EQ(out.objs.size(), std::min<std::size_t>(k.objs, k.named + 3))
            << k.named << " " << k.empty << " " << k.rf << " " << k.ne;
    }
    // Everpresent entries stay at a share of none, also when taken before (with the conflict).
    os::srand(11);
    // Three places: "kept" is everpresent and already flagged as taken, "gone" is optional, and
    // the last is an everpresent empty point. The negative shares drop "gone", which leaves "kept"
    // and one fill object.
    const GeneratedLevelContent out =
        generate({at(named("kept", true)), at(named("gone")), empty_point(true)}, -5, -5,
                 {true, false, false});
    EXPECT_EQ(out.objs.size(), 2u);
    EXPECT_NE(log_text().find(as_logged(") \xe1\xfb\xeb \xe2\xe7\xff\xf2")), std::string::npos);
    EXPECT_NE(log_text().find("everpresent"), std::string::npos);
}

TEST_F(Generation, AnElementWithoutPlacesEndsTheTaskListWithTheShortfall) {
    c.add("apple", {}, "t/apple");
    // The pear has neither an object nor a place, so its selection fails whenever its turn comes.
    titles.task_elements() = {by_title("apple", "t/apple"), by_title("pear", "t/pear")};
    titles.num = 2;
    titles.output_group = 4;
    const std::string cannot = "EXPECT: \xcd\xe5 \xf1\xec\xee\xe3 \xe2\xfb\xe1\xf0\xe0\xf2\xfc";
    const std::string shorter =
        "EXPECT: \xca\xee\xeb-\xe2\xee \xfd\xeb\xe5\xec\xe5\xed\xf2\xee\xe2";
    for (unsigned seed = 1; seed <= 10; ++seed) {
        os::srand(seed);
        // With both shares at 0 the apple can enter the level only through its task. That is why
        // the numbers of objects and task elements must agree below.
        const GeneratedLevelContent out = generate({at(named("apple"))}, 0, 0);
        EXPECT_EQ(out.output_group_0_capacity, 4);
        // Either the apple comes first and stays, or the pear fails first and takes the rest.
        EXPECT_LE(out.task_elements.size(), 1u);
        EXPECT_EQ(out.objs.size(), out.task_elements.size());
    }
    // The log covers all ten seeds. Both messages are expected in it, since the pear can never be
    // placed and the list stays shorter than the two asked for.
    EXPECT_NE(log_text().find(as_logged(cannot)), std::string::npos);
    EXPECT_NE(log_text().find(as_logged(shorter)), std::string::npos);
}

// Seed 2, worked by hand (draw = state * 214013 + 2531011, bits 16 to 30): the task element and
// its one place variant take one choice each; the two optional objects are the rest indices
// [1 drum, 0 bell] and k1 = 2 × 50 / 100 = 1, the third draw 24198 % 2 = 0 picks the drum; the
// empty points are then [2 (place 13), 1 (place 14)] and k2 = 1, the fourth draw 17795 % 2 = 1
// picks place 14; the fill candidates are [cup, bell] (the apple's title went with its task,
// the last entry moving into its slot), the fifth draw 29484 % 2 = 0 puts the cup there.
TEST_F(Generation, OneSeededGenerationFollowsTheDrawOrder) {
    // The order of these calls matters: it fixes the order of the fill candidates, and with it
    // which object the last draw picks.
    c.add("apple", {}, "t/apple");
    c.add("bell", {});
    c.add("cup", {});
    // The last argument keeps the drum out of the fill candidates. It can still be placed where
    // the marking names it.
    c.add("drum", {}, "", false);
    titles.task_elements() = {by_title("apple", "t/apple")};
    titles.num = 1;
    // Pins the ids to 10 to 14 in the order of the places below, since the expected texts contain
    // them as x.
    next_id = 10;
    const std::vector<Place> places = {at(named("apple")), at(named("bell")), at(named("drum")),
                                       empty_point(), empty_point()};
    os::srand(2);
    // Shares of 100 and 50: one of the two optional objects is kept, and 2 × 100 / 100 × 50 / 100
    // = 1 of the two empty points is filled.
    const GeneratedLevelContent out = generate(places, 100, 50);
    EXPECT_EQ(objs_of(out), (std::vector<std::string>{"apple@10", "drum@12", "cup@14"}));
    EXPECT_EQ(ids_of(out.task_elements), (std::vector<std::string>{"apple"}));
    EXPECT_EQ(log_text().find("EXPECT"), std::string::npos) << log_text();
}

TEST_F(Generation, AvailabilityCheckFindsSharedObjectsAndBrokenDependencies) {
    c.add("vase", {}, "t/vase");
    auto a = by_title("A", "t/vase");
    auto b = by_title("B", "t/vase");
    // Both elements can be open at the same time and the one vase is the only object for either,
    // so the check reports a conflict and lists the place concerned.
    check_task_elements_availability_conditions(c.manager, {at(named("vase"))}, {a, b});
    const std::string conflict = "\xea\xee\xed\xf4\xeb\xe8\xea\xf2\xf3\xe5\xf2";
    EXPECT_NE(log_text().find(as_logged(conflict)), std::string::npos);
    EXPECT_NE(log_text().find(
                  as_logged("\xc4\xeb\xff \xee\xe4\xed\xee\xe3\xee \xe8\xe7 \xe2\xe0\xf0\xe8"
                            "\xe0\xed\xf2\xee\xe2 \xe2\xfb\xe1\xee\xf0\xe0 \xee\xe1\xfa\xe5\xea"
                            "\xf2\xee\xe2:")),
              std::string::npos);
    EXPECT_NE(log_text().find(as_logged("\t\xf2\xee\xf7\xea\xe0 (place_id = 10 "
                                        "place_obj_data_id = vase)")),
              std::string::npos)
        << log_text();
    const std::string dependency =
        as_logged("\xce\xf8\xe8\xe1\xea\xe0 \xe2 \xe7\xe0\xe2\xe8\xf1\xe8\xec");
    // Nothing depends on anything yet, so the dependency error must be missing here. Otherwise
    // finding it at the end would prove nothing.
    EXPECT_EQ(log_text().find(dependency), std::string::npos);

    // One after the other the two can share the object; a cycle never becomes available.
    needs_complete(*b, "A");
    auto x = by_title("X", "t/vase");
    auto y = by_title("Y", "t/vase");
    needs_complete(*x, "Y");
    needs_complete(*y, "X");
    // The log still holds the conflict reported above, so the test compares counts instead of
    // searching for the text.
    const std::size_t conflicts = log_count(conflict);
    // X and Y want the vase as well but wait for each other. As neither opens, they add a
    // dependency error and no conflict.
    check_task_elements_availability_conditions(c.manager, {at(named("vase"))}, {a, b, x, y});
    EXPECT_EQ(log_count(conflict), conflicts);
    EXPECT_NE(log_text().find(dependency), std::string::npos);
}

TEST_F(Generation, MarkingCheckNeedsAnEmptyPointForEveryUnmarkedTitle) {
    c.add("vase", {}, "t/vase");
    // The key "shelf" limits where the cup fits: a point without keys accepts it, while the point
    // marked "floor" further down does not.
    c.add("cup", {"shelf"}, "t/cup");
    titles.task_elements() = {by_title("vase", "t/vase"), by_title("cup", "t/cup")};
    titles.num = 2;
    const Place vase = at(named("vase"));
    // The vase's title is served by its marked place, and the cup, which is not marked, uses the
    // empty point.
    EXPECT_TRUE(titles.check_marking(game, {vase, empty_point()})) << log_text();
    EXPECT_FALSE(titles.check_marking(game, {vase})) << "no empty point for the cup";
    EXPECT_FALSE(titles.check_marking(game, {vase, at(place_with({"floor"}))}))
        << "the point does not suit the cup";
    // More than the pool's two titles are now asked for, so one further object has to find a point
    // of its own.
    titles.num = 3;
    EXPECT_FALSE(titles.check_marking(game, {vase, empty_point()}))
        << "a third object has no point";
    // The marked vase is no candidate any more; the cup, still one, serves the extra point.
    EXPECT_TRUE(titles.check_marking(game, {vase, empty_point(), empty_point()}));

    // No object in the catalogue has this title, so the check fails however many empty points
    // there are, and the log names the title.
    titles.task_elements().push_back(by_title("bell", "t/bell"));
    titles.num = 3;
    EXPECT_FALSE(titles.check_marking(game, {vase, empty_point(), empty_point()}));
    EXPECT_NE(
        log_text().find(as_logged("\xcd\xe5\xf2 ObjData: randomable, !item, title_key = t/bell")),
        std::string::npos);
}

// The level's hand-over: the places of the marking reach the by-title generator, which hands
// back the task list's elements with the objects, and the play parameters' necessary action.
TEST_F(Generation, TheLevelHandsItsPlacesToTheByTitleGenerator) {
    c.add("apple", {}, "t/apple");
    auto generator = boost::make_shared<NecessaryObjectsTitles>();
    generator->task_elements() = {by_title("apple", "t/apple")};
    generator->num = 1;
    generator->output_group = 3;
    PlayParams chosen;
    // The play parameters hold the generator through their general necessary objects pointer, so
    // the level reaches the by-title code without knowing its kind.
    chosen.necessary_objects = generator;
    chosen.necessary_action = {"titles/box", "box"};
    // With a share of 0 the marked pear is left out, and the apple comes in through its task
    // alone.
    chosen.not_everpresent_objects_percentage = 0;
    LevelMarkingData level;
    level.set_places({at(named("apple")), at(named("pear"))});
    GeneratedLevelContent out;
    level.generate_objs(out, game, chosen, {});
    // The apple was the first place made in this test, so its id and x are 10.
    EXPECT_EQ(objs_of(out), (std::vector<std::string>{"apple@10"})) << "no optional share";
    EXPECT_EQ(ids_of(out.task_elements), (std::vector<std::string>{"apple"}));
    EXPECT_EQ(out.output_group_0_capacity, 3);
    // The action comes from the play parameters and not from the generator. Its second string is
    // what arrives as dyn_obj_id.
    EXPECT_EQ(out.necessary_action.dyn_obj_id, "box");
}

} // namespace
} // namespace tarvo::test
