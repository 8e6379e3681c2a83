// The language keys of task list entries and actions, the object titles, the parts counts of
// compounds and the pictures of a text.
#include "Gui/scene/tasks/TaskListTextKeys.h"

#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListPairs.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/GridFont.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::gui;

// Only cup has a text. The keys asked for in the table below need none, as building a key does not
// look the text up.
const char* const language_texts = R"(<?xml version="1.0" encoding="utf-8"?>
<menu><objs><cup>Cup</cup></objs></menu>
)";

class TaskListTextKeys : public ::testing::Test {
protected:
    // The font is registered by address under the name the styles use. It is declared before the
    // resources and the skin, so it outlives both.
    TaskListTextKeys() {
        resources.fonts["grid"] = &font;
        skin.dir().write("texts.xml", language_texts);
        popcap::skin()->load_files(std::string(), skin.dir() / "texts.xml");
    }

    GridFont font;
    FakeSkinResources resources;
    TestSkin skin{"<ui/>", &resources};
};

TEST_F(TaskListTextKeys, EntriesAndActionsByKindAndListType) {
    auto by_title = boost::make_shared<TaskElementObjByTitle>();
    by_title->title_key = "cup";
    auto group = boost::make_shared<TaskElementGroupElements>();
    // A group or state entry carries its whole key and gets it back unchanged, while the title key
    // cup above is completed to menu/objs/cup.
    group->title_skin_path = "menu/game/groups/kitchen";
    auto change = boost::make_shared<TaskElementChangeObjState>();
    change->title_skin_path = "menu/game/states/open";
    TaskListTitles titles;
    // Only the action's name goes into the key; the second argument, door, does not show up in it.
    titles.set_necessary_action("open_door", "door");
    // The order gives the indexes of the table below, from 0 for by_title to 6 for change, so 7 is
    // just past the end.
    for (const TaskElementPtr& e :
         std::vector<TaskElementPtr>{by_title, boost::make_shared<TaskElementObjByImage>(),
                                     boost::make_shared<TaskElementObjsByKeys>(),
                                     boost::make_shared<TaskElementCompoundComplete>(),
                                     boost::make_shared<TaskElementPlaceObjects>(), group, change})
        titles.add_element(e);
    TasksListPairs pairs(0);
    pairs.add_pair("cup");
    pairs.set_necessary_action("close_lid", "lid");

    // The action at -1 works for both kinds of list, but entries have keys only in a titles list.
    // Everything else, null lists included, gives an empty key.
    const struct Case {
        const TaskList* list;
        int index;
        const char* key;
    } cases[] = {
        {&titles, -1, "menu/actions/open_door"},
        {&titles, 0, "menu/objs/cup"},
        {&titles, 1, ""}, // by image
        {&titles, 2, ""}, // by keys: texted by its own formatter
        {&titles, 3, ""}, // compound
        {&titles, 4, ""}, // place objects
        {&titles, 5, "menu/game/groups/kitchen"},
        {&titles, 6, "menu/game/states/open"},
        {&titles, 7, ""},
        {&titles, -2, ""},
        {&pairs, -1, "menu/actions/close_lid"},
        {&pairs, 0, ""}, // not a titles list
        {nullptr, -1, ""},
        {nullptr, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(task_text_key(c.list, c.index), c.key)
            << (c.list ? c.list->type() : -1) << " " << c.index;
    // The same rule asked of an entry directly, with no list or index involved.
    EXPECT_EQ(entry_text_key(*by_title), "menu/objs/cup");
    EXPECT_EQ(entry_text_key(TaskElementObjByImage()), "");
}

TEST_F(TaskListTextKeys, ObjectTitlesAndTexts) {
    EXPECT_TRUE(obj_title_exists("cup"));
    EXPECT_EQ(obj_title_text("cup"), L"Cup");
    EXPECT_FALSE(obj_title_exists("plate"));
    // obj_title_text does not report a missing text; it returns the key itself, so a caller that
    // needs to know must ask obj_title_exists first.
    EXPECT_EQ(obj_title_text("plate"), L"menu/objs/plate") << "a missing text is its key";
    // The string type can be appended to a std::string as well as to a literal, and both give
    // something comparable with a plain key.
    EXPECT_EQ(std::string("menu/objs/") + BasicStrDup<char>("cup"), "menu/objs/cup");
    EXPECT_EQ("menu/groups/" + BasicStrDup<char>("fruit"), "menu/groups/fruit");
}

TEST_F(TaskListTextKeys, CompoundPartsOfTheObjectsCurrentPresentation) {
    Scene scene;
    // One presentation is a compound of three parts and the other has none, and each object shows
    // one of them in its single state.
    scene.compound_presentation("vase_whole", 3, false);
    scene.presentation("cup_plain");
    scene.obj_data("vase", {Scene::state("vase_whole")});
    scene.obj_data("cup", {Scene::state("cup_plain")});
    auto vase = scene.add("vase");
    auto cup = scene.add("cup");
    EXPECT_EQ(compound_parts_total(*vase), 3);
    // The total is known from the presentation as soon as the object exists; the present count
    // starts at 0 and grows only as parts are set.
    EXPECT_EQ(compound_parts_present(*vase), 0);
    vase->set_compound_part(0);
    // Part 1 is left out on purpose: setting 0 and 2 must give 2, the number of parts set and not
    // the highest index or the one after it.
    vase->set_compound_part(2);
    EXPECT_EQ(compound_parts_present(*vase), 2);
    EXPECT_EQ(compound_parts_total(*cup), 0);
    // The cast picks the overload that takes a presentation pointer, where null counts as having
    // no parts.
    EXPECT_EQ(compound_parts_total(static_cast<const PresentationData*>(nullptr)), 0);
}

TEST_F(TaskListTextKeys, TextPicturesInTheStylesFont) {
    game::lib::TextStyle style;
    style.font_id = "grid";
    // Ten pixels a character: two words do not fit in 60 pixels together.
    const TextImage text = text_image(L"Teacup saucer", style, 60);
    ASSERT_TRUE(text.image);
    // Each word has 6 characters and takes exactly the 60 pixels allowed, while the whole text
    // would need 130. The break falls at the space.
    EXPECT_EQ(text.lines.size(), 2u);
    // An empty text gives no image, even though the font is there.
    EXPECT_FALSE(text_image(L"", style, 60).image);
    style.font_id = "missing";
    const TextImage none = text_image(L"Teacup", style, 60);
    // An unknown font gives neither an image nor lines; no other font takes its place.
    EXPECT_FALSE(none.image);
    EXPECT_TRUE(none.lines.empty());
}

} // namespace
} // namespace tarvo::test
