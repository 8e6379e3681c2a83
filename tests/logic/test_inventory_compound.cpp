// The inventory over the campaign progress, the candle-lighting names of the catalogue, and
// the compound presentation questions with the common skin's task-element switch.
#include "logic/scene/CompoundQueries.h"
#include "logic/scene/GameInventory.h"

#include "base/property/PropertyManagerRegistry.h"
#include "popcap/Skin.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::logic;

// Each test runs on a Scene of its own, since gtest builds a new fixture object for every test, so
// items and presentations added in one test cannot reach the next.
class Inventory : public LogFixture {
protected:
    void SetUp() override {
        // gtest calls only the most derived SetUp, so every override in this chain has to call its
        // base first. start_logging comes after it because it builds on the base fixture.
        LogFixture::SetUp();
        start_logging("[!] =* [*] e=*");
    }
    GameInventory& inventory() { return scene.game->inventory(); }
    Scene scene;
};

TEST_F(Inventory, CountedItemsByName) {
    inventory().add_item("coin");
    inventory().add_item("coin");
    // Items are counted, not just flagged: two adds give a count of 2, the first use leaves 1 and
    // has_item still holds, the second leaves 0. A third use returns false and, as the empty log
    // shows, is no error.
    EXPECT_TRUE(inventory().use_item("coin"));
    EXPECT_TRUE(inventory().has_item("coin"));
    EXPECT_TRUE(inventory().use_item("coin"));
    EXPECT_FALSE(inventory().has_item("coin"));
    EXPECT_FALSE(inventory().use_item("coin"));
    EXPECT_EQ(log_text(), "");

    // The inner parentheses are needed: without them the line would declare a function named
    // without instead of building a Game. This Game has no campaign progress behind it, so
    // add_item stores nothing and reports the failed check.
    Game without((ObjsDataManager()));
    without.inventory().add_item("coin");
    EXPECT_FALSE(without.inventory().has_item("coin"));
    EXPECT_NE(log_text().find("EXPECT: m_campaign_data"), std::string::npos);
}

TEST_F(Inventory, ItemsByKeyInInventoryOrder) {
    scene.presentation("red")->keys.insert("fire");
    scene.presentation("blue")->keys.insert("fire");
    scene.presentation("plain");
    // The lighter has the key only through its second state. It comes before the torch both in the
    // alphabet and in the order of registration, so only the order of adding explains why the
    // torch is used first below.
    scene.obj_data("lighter", {Scene::state("plain"), Scene::state("red")});
    scene.obj_data("torch", {Scene::state("blue")});
    inventory().add_item("ghost"); // not in the catalogue
    inventory().add_item("torch");
    inventory().add_item("lighter");
    EXPECT_TRUE(inventory().has_item_with_key("fire"));
    // The lookup meets the ghost first, reports it once and goes on to the torch instead of giving
    // up. The line comes from the lookup by key and not from add_item, which takes an uncatalogued
    // coin silently in the test above.
    EXPECT_EQ(log_text(), "[] error: EXPECT: obj_data\n");
    EXPECT_FALSE(inventory().has_item_with_key("water"));
    EXPECT_TRUE(inventory().use_item_with_key("fire"));
    EXPECT_FALSE(inventory().has_item("torch")); // added first, used first
    EXPECT_TRUE(inventory().has_item("lighter"));
}

TEST_F(Inventory, CandleLightingNamesComeFromTheLastLitSinglePartCompound) {
    auto lit = scene.presentation("stick_lit");
    lit->light_source = boost::make_shared<presentation_data::LightSource>();
    lit->light_source->turn_on_obj_key = "flame";
    auto other_lit = scene.presentation("stick2_lit");
    // Both lit presentations share one light source, so the key that the lighter must carry is the
    // same whichever of the two compounds is chosen.
    other_lit->light_source = lit->light_source;
    for (const char* name : {"stick", "stick2"}) {
        auto data = scene.obj_data<CompoundObjData>(name, {Scene::state("stick")});
        data->first_presentation_id = BasicStrDup<char>(std::string(name) + "_bare");
        // A single part, which pairs the candle's object name with the presentation the compound
        // takes once that part is set. The _candle objects and _bare presentations exist only as
        // names here, and the log still stays empty.
        data->parts = {{BasicStrDup<char>(std::string(name) + "_candle"),
                        BasicStrDup<char>(std::string(name) + "_lit")}};
    }
    // The expected name is read from the catalogue's own list, so the test does not depend on
    // which of the two sticks that list puts last.
    const std::string last =
        scene.game->objs_data_manager().obj_datas_of_kind(obj_kind_compound).back()->name.str();
    // No object carries the key yet: the lighter stays empty and the next call rebuilds.
    const CandleLightingNames& first = candle_lighting_names(scene.game->objs_data_manager());
    // The result is held by reference, so all its names are checked before the next call, which
    // may rebuild them.
    EXPECT_EQ(first.candlestick, last);
    EXPECT_EQ(first.candle, last + "_candle");
    EXPECT_EQ(first.candlestick_presentation, last + "_bare");
    EXPECT_EQ(first.candlestick_with_candle_presentation, last + "_lit");
    EXPECT_EQ(first.lighter, "");

    // The link runs from the light source to the object: turn_on_obj_key is flame, the match
    // presentation carries flame, and so the object match becomes the lighter.
    scene.presentation("match")->keys.insert("flame");
    scene.obj_data("match", {Scene::state("match")});
    EXPECT_EQ(candle_lighting_names(scene.game->objs_data_manager()).lighter, "match");
    EXPECT_EQ(log_text(), "");
}

// Adds the global state of the common skin: a property manager registry and, for the tests that
// call common_skin, a skin read from a file written on the spot.
class CompoundQuestions : public Inventory {
protected:
    void SetUp() override {
        Inventory::SetUp();
        dir.write("common.xml", "<ui/>");
        registry.add(popcap::common_property_manager_id, dir / "common.xml");
        registry.make_read_only();
        popcap::set_property_managers(&registry);
    }
    void TearDown() override {
        // The skin goes before the registry is detached, in the reverse order of their creation.
        // This also runs after tests that never created a skin. Without the reset the global
        // pointer would outlive the registry, which is a member of this fixture.
        popcap::destroy_common_skin();
        popcap::set_property_managers(nullptr);
        Inventory::TearDown();
    }
    void common_skin(bool only_for_task_elements) {
        dir.write("common_skin.xml",
                  std::string("<menu><game allow_compound_set_part_only_for_task_elements=\"") +
                      (only_for_task_elements ? "true" : "false") + "\"/></menu>");
        // create_common_skin takes no path, so the path has to be set before it, and the file
        // written before that.
        popcap::set_common_skin_file_path(dir / "common_skin.xml");
        popcap::create_common_skin(&resources);
    }
    popcap::PropertyManagerRegistry registry;
    FakeSkinResources resources;
};

TEST_F(CompoundQuestions, PlainCompleteAndMismatchedCompounds) {
    scene.presentation("plain")->title_key = BasicStrDup<char>("title_plain");
    // The last argument says whether the parts must be set in order. It is false here, which lets
    // part 2 go in before part 1 below.
    scene.compound_presentation("triple", 3, false);
    scene.obj_data("plain", {Scene::state("plain")});
    scene.obj_data("triple", {Scene::state("triple")});
    auto plain = scene.add("plain");
    auto triple = scene.add("triple");
    EXPECT_EQ(obj_title_key(*plain), "title_plain");
    EXPECT_FALSE(is_obj_out_compound(*plain));
    // An object that is no compound counts as having nothing left to complete, so this question is
    // true where is_obj_out_compound is false.
    EXPECT_TRUE(is_obj_not_compound_or_complete(*plain));
    EXPECT_TRUE(is_obj_out_compound(*triple));
    triple->set_compound_part(0);
    triple->set_compound_part(2);
    EXPECT_FALSE(is_obj_compound_complete(*triple));
    EXPECT_FALSE(is_obj_not_compound_or_complete(*triple));
    triple->set_compound_part(1);
    EXPECT_TRUE(is_obj_compound_complete(*triple));
    EXPECT_EQ(log_text(), "");

    // The object keeps its record of three parts while its presentation now has two. All three
    // parts are set, so the false answer comes from the size check alone.
    scene.data->presentations[BasicStrDup<char>("triple")]->compound_out_data.parts.resize(2);
    EXPECT_FALSE(is_obj_compound_complete(*triple));
    EXPECT_EQ(log_text(), "[] error: EXPECT: obj_out_compound.presentation_curr_stats()."
                          "compound_parts_stats.size() == "
                          "presentation_data->compound_out_data.parts.size()\n");

    // An object that belongs to no game gets an empty title and a logged check. The log already
    // holds the size error, hence the search instead of an exact comparison.
    StaticObj unbound;
    EXPECT_EQ(obj_title_key(unbound), "");
    EXPECT_NE(log_text().find("EXPECT: obj.game()\n"), std::string::npos);
}

TEST_F(CompoundQuestions, PartsInOrderAndOnlyForTaskElements) {
    scene.compound_presentation("frame", 3, true);
    scene.presentation("piece");
    scene.obj_data("frame", {Scene::state("frame")});
    std::vector<ObjReaction> reactions;
    // A click on the piece tries to set part 2 of the object named frame, so the piece finds its
    // target by name and not through a pointer.
    auto set_part = boost::make_shared<ObjActionDataCompoundSetPart>();
    set_part->compound_obj_name = BasicStrDup<char>("frame");
    set_part->part_index = 2;
    scene.obj_data("piece",
                   {Scene::state("piece", {reaction(obj_event_click, obj_action_compound_set_part,
                                                    set_part)})});
    auto frame = scene.add("frame");
    auto piece = scene.add("piece");
    common_skin(false);
    // Part 2 only after 0 and 1.
    EXPECT_TRUE(piece->on_click());
    // The click is still reported as handled. The refusal shows only in the part staying unset and
    // in no packet being sent.
    EXPECT_FALSE(frame->compound_part_is_set(2));
    EXPECT_EQ(scene.count(GamePacketType::set_compound_part), 0);
    frame->set_compound_part(0);
    EXPECT_FALSE(frame->compound_part_can_be_set(2));
    frame->set_compound_part(1);
    // A part that is already set cannot be set again, even though nothing before it is missing.
    EXPECT_FALSE(frame->compound_part_can_be_set(0));
    piece->on_click();
    EXPECT_TRUE(frame->compound_part_is_set(2));
    // Parts 0 and 1 were set directly on the frame and sent nothing; the one packet belongs to the
    // click.
    EXPECT_EQ(scene.count(GamePacketType::set_compound_part), 1);
    // The piece is used up by the successful click, but it leaves the game only when expired
    // objects are removed.
    scene.game->remove_expired_objs();
    EXPECT_EQ(scene.game->obj_sp(piece.get()), nullptr);

    // With the switch off no task query is needed: an empty one allows the frame. A null object is
    // refused under either setting.
    EXPECT_TRUE(compound_set_part_allowed(Game::CompoundTaskQuery(), frame.get()));
    EXPECT_FALSE(compound_set_part_allowed(Game::CompoundTaskQuery(), nullptr));
}

// The skin's value lands in the property tree on the first read: one skin per test.
TEST_F(CompoundQuestions, OnlyObjectsATaskElementWaitsForTakeParts) {
    scene.compound_presentation("frame", 3, true);
    scene.obj_data("frame", {Scene::state("frame")});
    scene.obj_data("piece", {Scene::state("frame")});
    auto frame = scene.add("frame");
    auto piece = scene.add("piece");
    piece->set_state(0, false);
    common_skin(true);
    // With the switch on, an empty query cannot name any object a task waits for, so even the
    // frame is refused.
    EXPECT_FALSE(compound_set_part_allowed(Game::CompoundTaskQuery(), frame.get()));
    const Game::CompoundTaskQuery task_list = [](const MaterialObj& obj) {
        return obj.presentation_curr_name().str() == "frame";
    };
    EXPECT_TRUE(compound_set_part_allowed(task_list, frame.get()));
    EXPECT_FALSE(compound_set_part_allowed(task_list, nullptr));
}

} // namespace
} // namespace tarvo::test
