// The editor's lists over the demo level: rebuilt only when their objects data changed, the
// "<empty>" entry sorted among the objects, the level list of the campaign's game actions and
// the dialog files with the running level chosen, and the lookups of unknown names.
#include "tests/editor/EditorDesktopFixture.h"

#include "editor/EditorServices.h"

#include "Core/CampaignBase.h"
#include "logic/game/Game.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjsDataReader.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace tarvo::test {
namespace {

using game::gui::EditorDialogData;

// reader() is the desktop's own objects data, the one the editor's lists are built from, so what a
// test adds there shows up at the next update.
class EditorListsTest : public EditorDesktopFixture {
protected:
    game::core::ObjsDataReader& reader() { return desktop->objs_data_reader(); }
    void add_static(const char* name, const char* group) {
        auto obj = boost::make_shared<game::logic::StaticObjData>();
        obj->set_name(StrDup(name));
        obj->group = group;
        reader().add_obj_data(obj);
    }
    bool has_object(const EditorDialogData::StringPairs& list, const std::string& name) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& entry) { return entry.second == name; });
    }
};

TEST_F(EditorListsTest, ObjectListsFollowTheirObjectsData) {
    // The results tell whether a rebuild happened: true on the first call, false while the data
    // stays as it is. The two lists are tracked apart, so an update of one does not use up the
    // other's.
    EXPECT_TRUE(editor->lists().update_obj_list());
    EXPECT_TRUE(editor->lists().update_static_obj_list());
    EXPECT_FALSE(editor->lists().update_obj_list());
    EXPECT_FALSE(editor->lists().update_static_obj_list());
    const EditorDialogData::StringPairs demo = record().objects;
    ASSERT_GT(demo.size(), 1u);
    EXPECT_TRUE(std::is_sorted(demo.begin(), demo.end(), game::gui::pair_less));
    for (const auto& entry : record().static_objects)
        EXPECT_EQ(reader().obj_data(StrDup(entry.second))->kind, game::logic::obj_kind_static);

    // A new object counts on the counter: the lists rebuild and the choice is gone.
    record().object_index = 2;
    add_static("zz_digit", "1st");
    auto dynamic = boost::make_shared<game::logic::DynamicObjData>();
    dynamic->set_name(StrDup("zz_dynamic"));
    reader().add_obj_data(dynamic);
    EXPECT_TRUE(editor->lists().update_obj_list());
    EXPECT_EQ(record().object_index, -1);
    const EditorDialogData::StringPairs& objects = record().objects;
    const auto digit = std::find(objects.begin(), objects.end(),
                                 std::make_pair(std::string("1st"), std::string("zz_digit")));
    const auto empty = std::find(objects.begin(), objects.end(),
                                 std::make_pair(std::string("<empty>"), std::string("<empty>")));
    ASSERT_NE(digit, objects.end());
    ASSERT_NE(empty, objects.end());
    // The group leads the sort: the character 1 comes before the opening bracket of the empty
    // entry, so this object lands ahead of it although its name begins with zz.
    EXPECT_LT(digit, empty);
    EXPECT_FALSE(has_object(objects, "zz_dynamic"));
    EXPECT_TRUE(editor->lists().update_static_obj_list());
    EXPECT_TRUE(has_object(record().static_objects, "zz_digit"));

    // Without objects only the "<empty>" entry is left; a stale stamp forces the rebuild.
    reader().objs_data()->obj_datas.clear();
    // Clearing the map directly bypasses the counter, so the list takes itself for current and
    // returns false; dropping the stamps brings the rebuild.
    EXPECT_FALSE(editor->lists().update_obj_list());
    editor->lists().invalidate_list_stamps();
    EXPECT_TRUE(editor->lists().update_obj_list());
    EXPECT_EQ(record().objects, (EditorDialogData::StringPairs{{"<empty>", "<empty>"}}));
    EXPECT_TRUE(editor->lists().update_presentation_list());
}

TEST_F(EditorListsTest, PresentationsShadowsAndLightSourcesAreSortedNames) {
    EXPECT_TRUE(editor->lists().update_presentation_list());
    EXPECT_FALSE(editor->lists().update_presentation_list());
    EXPECT_FALSE(record().presentations.empty());
    EXPECT_TRUE(std::is_sorted(record().presentations.begin(), record().presentations.end()));
    EXPECT_EQ(record().presentations_copy, record().presentations);

    record().shadow_index = 1;
    editor->lists().update_shadow_list();
    ASSERT_FALSE(record().shadows.empty());
    // Here the empty entry is put in front rather than sorted in, so the order check starts behind
    // it and the size is one more than the data's. The light sources below get no such entry.
    EXPECT_EQ(record().shadows.front(), "<empty>");
    EXPECT_TRUE(std::is_sorted(record().shadows.begin() + 1, record().shadows.end()));
    EXPECT_EQ(record().shadows.size(), reader().objs_data()->shadows.size() + 1);
    EXPECT_EQ(record().shadow_index, -1);
    editor->lists().update_light_source_list();
    EXPECT_EQ(record().light_sources.size(), reader().objs_data()->light_sources.size());
    EXPECT_TRUE(std::is_sorted(record().light_sources.begin(), record().light_sources.end()));
}

TEST_F(EditorListsTest, SelectionsByNameAndLookups) {
    int changed = 0;
    record().callbacks.changed = [&] { ++changed; };
    add_static("zz_vase", "");
    // No update was called after the object was added, so the selection itself has to bring the
    // list up to date.
    editor->lists().select_obj_by_name("zz_vase", false);
    ASSERT_GE(record().object_index, 0);
    EXPECT_EQ(record().objects[std::size_t(record().object_index)].second, "zz_vase");
    editor->lists().select_obj_by_name("no such object", true);
    EXPECT_EQ(record().object_index, -1);
    // The second argument decides whether the changed callback is called: of the two selections so
    // far only the one with true counts, and of the two shadow selections below again just one,
    // which makes 2.
    EXPECT_EQ(changed, 1);

    editor->lists().update_shadow_list();
    editor->lists().select_shadow_by_name("<empty>", true);
    EXPECT_EQ(record().shadow_index, 0);
    editor->lists().select_shadow_by_name("no such shadow", false);
    EXPECT_EQ(record().shadow_index, -1);
    EXPECT_EQ(changed, 2);
    // The callback holds a reference to the local changed, so it is dropped before the test
    // returns.
    record().callbacks.changed.clear();

    // The count before and after shows that a lookup of an unknown name adds no blank entry to the
    // data.
    const std::size_t presentations = reader().objs_data()->presentations.size();
    EXPECT_FALSE(editor->lists().presentation_data("no such presentation"));
    EXPECT_EQ(reader().objs_data()->presentations.size(), presentations);
    EXPECT_FALSE(editor->lists().obj_data("no such object"));
    EXPECT_FALSE(editor->lists().light_source_data("no such light"));
    EXPECT_EQ(editor->lists().obj_data("zz_vase")->name.str(), std::string("zz_vase"));

    // The box of an object's first presentation: its size, its top-left from the junction.
    math::Point2<float> size, offset;
    EXPECT_FALSE(editor->lists().object_image_size("no such object", size, offset));
    EXPECT_FALSE(editor->lists().object_image_size("zz_vase", size, offset)); // no presentation
    bool measured = false;
    // Finds the first object whose first presentation exists; measured fails the test if there is
    // none, so the checks cannot be skipped unseen.
    for (const auto& entry : reader().objs_data()->obj_datas) {
        const auto names = entry.second->presentation_names();
        if (names.empty() || !reader().presentation_data(names.front()))
            continue;
        ASSERT_TRUE(editor->lists().object_image_size(entry.first.str(), size, offset));
        EXPECT_GT(size.x, 0);
        EXPECT_GT(size.y, 0);
        // The junction lies between the left and right sides of the box: for a width of 40 with
        // the junction 15 from the left, offset.x is -15, within -40 to 0.
        EXPECT_LE(offset.x, 0);
        EXPECT_GE(offset.x, -size.x);
        measured = true;
        break;
    }
    EXPECT_TRUE(measured);
}

TEST_F(EditorListsTest, TheLevelListHoldsGameActionsAndDialogFiles) {
    editor->lists().list_levels();
    const EditorDialogData::Strings& levels = record().levels;
    // Names and records run in parallel, so level_index serves both.
    ASSERT_EQ(levels.size(), editor->lists().level_records().size());
    ASSERT_GE(record().level_index, 0);
    EXPECT_EQ(levels[std::size_t(record().level_index)], "demo");
    EXPECT_TRUE(editor->lists().level_records()[std::size_t(record().level_index)].same_path(
        desktop->level_info()));
    // The demo's first level plays its game as its fifth action.
    EXPECT_EQ(
        editor->lists().level_records()[std::size_t(record().level_index)].id.level_action_index,
        4);
    EXPECT_NE(std::find(levels.begin(), levels.end(), "/dialogs/demo"), levels.end());
    // The campaign's levels come first, in the campaign's order; the talk-only level is not one.
    const auto* campaign = session().campaign();
    ASSERT_NE(campaign, nullptr);
    std::size_t game_levels = 0;
    // A level counts as a game level when it has a game action, whose index is then 0 or more. The
    // total is one greater, for the talk-only level.
    for (const auto& id : campaign->all_level_ids())
        if (game::core::first_game_action_index(campaign->level_actions(id)) >= 0)
            ++game_levels;
    EXPECT_EQ(campaign->all_level_ids().size(), game_levels + 1);
    for (std::size_t i = 0; i < levels.size(); ++i)
        EXPECT_EQ(levels[i].rfind("/dialogs/", 0) == 0, i >= game_levels) << levels[i];

    desktop->set_level_info(game::gui::LevelLaunchData("elsewhere"));
    // A leftover choice, to see it replaced by -1 when the running level is not in the list.
    record().level_index = 3;
    editor->lists().list_levels();
    EXPECT_EQ(record().level_index, -1);
    EXPECT_EQ(record().levels, levels);
}

TEST_F(EditorListsTest, DynamicObjectsAndPlacesLists) {
    auto& records = desktop->game().level_marking_data().dyn_objs;
    records.clear();
    records.resize(2);
    records[0].id = "well";
    records[0].states.resize(3);
    records[1].id = "door";
    records[1].states.resize(2);
    record().dyn_obj_name = "well";
    editor->lists().update_dyn_objs_list();
    // The list pairs each id with its number of states and is sorted by id, so well with 3 follows
    // door with 2 although it was added first.
    EXPECT_EQ(record().dyn_objs,
              (std::vector<std::pair<std::string, std::int32_t>>{{"door", 2}, {"well", 3}}));
    EXPECT_TRUE(record().dyn_obj_name.empty());

    game::logic::Place vase(4, game::logic::ObjPlacement());
    vase.m_obj_creation_data.obj_name = StrDup("vase");
    editor->document().assign({vase, game::logic::Place(2, game::logic::ObjPlacement())});
    editor->lists().update_places_list();
    // Places keep the document's order, 4 before 2, and one without an object is listed with an
    // empty name.
    EXPECT_EQ(record().places_list,
              (std::vector<std::pair<std::int32_t, std::string>>{{4, "vase"}, {2, ""}}));
}

} // namespace
} // namespace tarvo::test
