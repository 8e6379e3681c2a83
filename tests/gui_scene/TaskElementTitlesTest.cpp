// Titles of task elements from a small language file: each list type's title, the counters
// put into the texts, and the placeholder a missing group text gets.
#include "Gui/scene/tasks/TaskElementContent.h"
#include "Gui/scene/tasks/TaskListTextKeys.h"

#include "logic/tasks/TaskElementBase.h"
#include "logic/tasks/TaskElementStatsBase.h"
#include "logic/tasks/TaskListTitles.h"
#include "logic/tasks/TasksListDifferences.h"
#include "logic/tasks/TasksListGroups.h"
#include "logic/tasks/TasksListImages.h"
#include "logic/tasks/TasksListPairs.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using namespace game::gui;

// Nested tags form the keys, so Fruit is found under menu/groups/fruit. Names between percent
// signs are counters filled in when a title is made. The compound's text is looked up by its
// presentation id, here vase_whole.
const char* const language_texts = R"(<?xml version="1.0" encoding="utf-8"?>
<menu>
  <objs><cup>Cup</cup><shoe><pair>Pair of shoes</pair></shoe></objs>
  <groups><fruit>Fruit</fruit></groups>
  <actions><open_door>Open the door</open_door></actions>
  <game><interface><tasks_list>
    <TaskElementPlaceObjects>Place %items_left% items</TaskElementPlaceObjects>
    <TaskElementCompoundComplete>
      <vase_whole>Vase %parts_installed% of %parts_total%</vase_whole>
    </TaskElementCompoundComplete>
    <pairs><left>Pairs left:</left></pairs>
    <differences><left>Differences left:</left></differences>
  </tasks_list></interface></game>
</menu>
)";

class TaskElementTitles : public ::testing::Test {
protected:
    // The members exist before this body runs, so the skin is already in place when the texts are
    // loaded into it.
    TaskElementTitles() {
        skin.dir().write("texts.xml", language_texts);
        popcap::skin()->load_files(std::string(), skin.dir() / "texts.xml");
    }

    FakeSkinResources resources;
    TestSkin skin{"<ui/>", &resources};
};

TEST_F(TaskElementTitles, EachListTypeHasItsTitle) {
    // The constructor argument is the list type. With 1 the list shows one counter line, with 0
    // each pair has its own title.
    TasksListPairs pairs_counted(1);
    TasksListPairs pairs_titled(0);
    for (int i = 0; i < 3; ++i) {
        pairs_counted.add_pair("shoe");
        pairs_titled.add_pair("shoe");
    }
    TasksListDifferences differences(5);
    TasksListGroups groups;
    groups.add_group("fruit", KeysHolder(), 2);
    TasksListImages images;
    images.add_item(TasksListImages::Item());
    // The action is addressed by index -1 and the entries from 0 up.
    TasksListPairs with_action(1);
    with_action.set_necessary_action("open_door", "door");

    // Three pairs have indexes 0 to 2, so 3 is just past the end and gives an empty title, as do
    // -2 and a null list. The counted list puts its number straight after the text, while a group
    // gets a space before its count.
    struct Case {
        const TaskList* list;
        int index;
        const wchar_t* title;
    } cases[] = {
        {&pairs_counted, 0, L"Pairs left:3"},
        {&pairs_titled, 1, L"Pair of shoes"},
        {&pairs_titled, 3, L""},
        {&differences, 0, L"Differences left:5"},
        {&groups, 0, L"Fruit 2"},
        {&groups, 1, L""},
        {&images, 0, L""},
        {&with_action, -1, L"Open the door"},
        {&with_action, -2, L""},
        {nullptr, 0, L""},
    };
    // The list may be null, so the message guards the call to type() and prints -1 instead.
    for (const Case& c : cases)
        EXPECT_EQ(task_element_title(nullptr, c.list, c.index), c.title)
            << (c.list ? c.list->type() : -1) << " " << c.index;
}

TEST_F(TaskElementTitles, TitlesListEntriesByKind) {
    auto by_title = boost::make_shared<TaskElementObjByTitle>();
    by_title->title_key = "cup";
    auto by_keys = boost::make_shared<TaskElementObjsByKeys>();
    by_keys->title_skin_path = "fruit";
    by_keys->num = 2;
    auto place = boost::make_shared<TaskElementPlaceObjects>();
    // Four items and no game to have placed them: all four count as left.
    place->items.resize(4);
    auto by_image = boost::make_shared<TaskElementObjByImage>();
    TaskListTitles list;
    // The order here fixes the indexes used below: 0 by title, 1 by keys, 2 place, 3 by image.
    for (const TaskElementPtr& e : std::vector<TaskElementPtr>{by_title, by_keys, place, by_image})
        list.add_element(e);

    EXPECT_EQ(task_text_key(&list, 0), "menu/objs/cup");
    EXPECT_EQ(task_element_title(nullptr, &list, 0), L"Cup");
    // An entry by keys has no plain key, yet it has a title: the title is put together from the
    // group text and num, which a key alone could not express.
    EXPECT_EQ(task_text_key(&list, 1), "");
    EXPECT_EQ(task_element_title(nullptr, &list, 1), L"Fruit 2");
    EXPECT_EQ(task_element_title(nullptr, &list, 2), L"Place 4 items");
    EXPECT_EQ(format_items_left(*place), L"Place 4 items");
    EXPECT_EQ(task_element_title(nullptr, &list, 3), L"");
    // Index 4 is one past the last entry and gives an empty title, like the image entry before it.
    EXPECT_EQ(task_element_title(nullptr, &list, 4), L"");
}

TEST_F(TaskElementTitles, AMissingGroupTextIsCreatedWithAPlaceholder) {
    TaskElementObjsByKeys element;
    element.title_skin_path = "tools";
    element.num = 5;
    // The text must be absent at first, or the placeholder below would prove nothing.
    EXPECT_FALSE(popcap::skin()->text_exists("menu/groups/tools"));
    // Formatting has a side effect: it writes the placeholder into the language texts and then
    // shows it with the count, 5, appended.
    EXPECT_EQ(format_keys_title(element), L"TaskElementObjsByKeys::title 5");
    EXPECT_TRUE(popcap::skin()->text_exists("menu/groups/tools"));
    // Created once: a text the designer writes there later is the one shown.
    popcap::skin()->create_language_path("menu/groups/tools", L"Tools");
    // The stored text is read again on each call, so the new wording shows at once and the
    // placeholder does not come back.
    EXPECT_EQ(format_keys_title(element), L"Tools 5");
}

TEST_F(TaskElementTitles, CompoundCountsInstalledParts) {
    Scene scene;
    // The presentation has three parts and is in the catalogue from here on, but no object shows
    // it yet.
    scene.compound_presentation("vase_whole", 3, false);
    TaskElementCompoundComplete element;
    element.presentation_data_id = BasicStrDup<char>("vase_whole");
    // Not in the level: nothing to count.
    EXPECT_EQ(format_parts_installed(*scene.game, element), L"Vase 0 of 0");

    scene.obj_data("vase", {Scene::state("vase_whole")});
    auto vase = scene.add("vase");
    // One part of three is set, which gives 1 of 3.
    vase->set_compound_part(0);
    EXPECT_EQ(format_parts_installed(*scene.game, element), L"Vase 1 of 3");

    // Completed: every part counts, whatever the object shows.
    auto shared = boost::make_shared<TaskElementCompoundComplete>(element);
    // The finished entry pairs the element with its stats. Only part 0 is installed on the vase,
    // so the 3 below comes from the completion and not from the object.
    auto stats = boost::make_shared<TaskElementStatsBase>();
    stats->m_progress = 1.0f;
    scene.game->add_finished_task_element({shared, stats});
    EXPECT_EQ(format_parts_installed(*scene.game, *shared), L"Vase 3 of 3");

    TaskListTitles list;
    list.add_element(shared);
    EXPECT_EQ(task_element_title(scene.game.get(), &list, 0), L"Vase 3 of 3");
    // Counting parts needs a game. Without one the title is empty and does not show 0 of 0.
    EXPECT_EQ(task_element_title(nullptr, &list, 0), L"");
}

} // namespace
} // namespace tarvo::test
