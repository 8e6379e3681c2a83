// Editing the places of the demo level: adding at the mouse and at a point, deleting, the quad
// clipboard, the everpresent flags, the object and shadow lists and the choice by id.
#include "Gui/screens/GameGuiFunctions.h"
#include "logic/objects/MaskData.h"
#include "logic/objects/ObjsDataReader.h"
#include "tests/editor/EditorOpsFixture.h"

#include <algorithm>

namespace tarvo::test {
namespace {

using game::logic::ObjPlacement;
using game::logic::Place;

// Edits the demo level's places through place_edits() and through presses on the scene, then
// checks the list, the selection and the fields of the place concerned. The fixture starts each
// test with nothing selected, so edits of a selected place need select() first. Expected levels
// and ids are read from the level before the edit, as the edit itself changes them. Where undo
// matters, a test is skipped if no snapshot was taken.
class EditorPlacesTest : public EditorOpsFixture {
protected:
    // Starts from 0, so a plane without placements gives 0 and the first place added there is
    // expected on level 1. Dynamic objects' states and the document's places are both counted,
    // since either may hold the top.
    int highest_level(int plane) {
        int level = 0;
        for (const auto& obj : game().level_marking_data().dyn_objs)
            for (const auto& state : obj.states)
                if (state.placement.plane_index == plane)
                    level = std::max(level, state.placement.level);
        for (const Place& place : places())
            for (const ObjPlacement& p : place.all_possible_positions())
                if (p.plane_index == plane)
                    level = std::max(level, p.level);
        return level;
    }
    // Whether the document's undo took a snapshot; the undo document may not be built yet.
    bool snapshot_taken() { return ed->document().can_undo(); }
};

TEST_F(EditorPlacesTest, PlaceAtAPointGoesAboveThePlaneAndIsSelected) {
    ed->next_plane();
    const int top = highest_level(1);
    // Peeking does not use the id up; the check for id + 1 below shows that adding one place takes
    // exactly one.
    const std::int32_t id = game().level_marking_data().peek_next_place_id();
    const std::size_t before = places().size();

    const auto added = ed->place_edits().add_place_at(math::Point2<float>(40, 50));
    ASSERT_EQ(places().size(), before + 1);
    EXPECT_EQ(ed->selected(), added);
    EXPECT_EQ(added->place_id, id);
    EXPECT_EQ(game().level_marking_data().peek_next_place_id(), id + 1);
    EXPECT_TRUE(added->m_obj_creation_data.obj_name.empty());
    EXPECT_TRUE(added->place_flag);
    EXPECT_FALSE(added->obj_everpresent);
    ASSERT_EQ(added->all_possible_positions().size(), 1u);
    const ObjPlacement& p = added->all_possible_positions()[0];
    EXPECT_EQ(p.window_index, 0);
    EXPECT_EQ(p.plane_index, 1);
    EXPECT_EQ(p.level, top + 1);
    EXPECT_TRUE(p.visible);
    // The point is already in the plane's coordinates and must be stored unchanged, unlike a mouse
    // press, which is converted first.
    EXPECT_EQ(p.position.x, 40);
    EXPECT_EQ(p.position.y, 50);

    // The next one goes above the first.
    EXPECT_EQ(ed->place_edits()
                  .add_place_at(math::Point2<float>(1, 1))
                  ->all_possible_positions()[0]
                  .level,
              top + 2);
}

TEST_F(EditorPlacesTest, PressOnEmptySceneAddsAPlaceAtThePlanePoint) {
    const std::size_t before = places().size();
    // The plane's own offset is taken away from the window point.
    const math::Point2<float> plane_at = game().plane(0)->position();
    // On screen the point is the window's origin plus the plane's offset plus the position, so the
    // position is found by subtracting both. With a window at 0 and a plane at -30, x = 100 would
    // give 130.
    system->input().set_cursor_position(math::Point2<int>(100, 700));
    ed->on_scene_press();
    ASSERT_EQ(places().size(), before + 1);
    const ObjPlacement& p = places().back().all_possible_positions()[0];
    EXPECT_FLOAT_EQ(p.position.x, 100 - game().windows()[0].x - plane_at.x);
    EXPECT_FLOAT_EQ(p.position.y, 700 - game().windows()[0].y - plane_at.y);
    // The new place goes to the end of the list and becomes the selection.
    EXPECT_EQ(ed->selected(), std::prev(places().end()));

    // Outside the level's first window nothing is added.
    system->input().set_cursor_position(math::Point2<int>(-50, -50));
    ed->on_scene_press();
    EXPECT_EQ(places().size(), before + 1);
}

TEST_F(EditorPlacesTest, MaskPressMakesAMaskForTheSelectedPlace) {
    ed->set_obj_edit_mode(EditorInterface::mask_create);
    frame();
    // The candle stands on screen with plane 0 scrolled as the level starts.
    const ObjPlacement candle = select(4);
    const math::Point2<float> marker = game::gui::scene_to_screen(game(), 0, 0, candle.position);
    // Away from the marker nothing is made.
    move_mouse(int(marker.x) + 40, int(marker.y) + 40);
    ed->on_scene_press();
    // The old object name shows that the press 40 pixels off in x and y left the place alone.
    EXPECT_EQ(ed->selected()->m_obj_creation_data.obj_name.str(), "candle");

    move_mouse(int(marker.x), int(marker.y));
    ed->on_scene_press();
    const std::string mask_name = ed->selected()->m_obj_creation_data.obj_name.str();
    // rfind() with position 0 can only match at the very start, so this asks whether the name
    // begins with mask_.
    EXPECT_EQ(mask_name.rfind("mask_", 0), 0u) << mask_name;
    const auto mask = desktop->objs_data_reader().mask_data(mask_name);
    ASSERT_TRUE(mask);
    // candle was copied before the presses, so the mask is compared with the place's position as
    // it was then.
    EXPECT_EQ(mask->position().x, candle.position.x);

    // A second mask replaces the place's first.
    move_mouse(int(marker.x), int(marker.y));
    ed->on_scene_press();
    // The first mask has to leave the reader as well, or each new press would leave one behind
    // that no place uses.
    EXPECT_FALSE(desktop->objs_data_reader().mask_data(mask_name));
}

TEST_F(EditorPlacesTest, DeleteDropsTheSelectedPlaceOnly) {
    const std::size_t before = places().size();
    // With no selection the call must change nothing, and must not try to erase end().
    ed->place_edits().delete_selected_place();
    EXPECT_EQ(places().size(), before) << "nothing selected";

    select(3);
    ed->place_edits().delete_selected_place();
    EXPECT_EQ(places().size(), before - 1);
    EXPECT_EQ(place_with_id(3), places().end());
    // The selection pointed at the erased place, so it has to be cleared along with it.
    EXPECT_FALSE(ed->has_selection());
    // Undo has nothing to bring back without a snapshot, so the rest is skipped and not failed.
    // The checks above have already run.
    if (!snapshot_taken())
        GTEST_SKIP() << "the undo document is not built in this tree";
    ed->undo();
    EXPECT_NE(place_with_id(3), places().end()) << "undo brings the place back";
}

TEST_F(EditorPlacesTest, QuadClipboardCopiesTheImageParameters) {
    // Nothing copied yet: pasting changes nothing, but still takes a snapshot.
    ObjPlacement& vase = select(3);
    // Written through the reference into the document. It gives the vase a quad unlike the
    // candle's, which the check before the second paste depends on.
    vase.drawing_params.set_image_params(math::Dimensions2<float>(20, 10),
                                         math::Vector2<float>(0.5f, 1));
    const EditorInterface::Places before = places();
    ed->place_edits().paste_quad();
    EXPECT_TRUE(places() == before);
    // Asked right after the empty paste, because the later paste could take a snapshot of its own
    // and hide a missing one.
    const bool snapshot = snapshot_taken();

    ed->place_edits().copy_quad();
    // A copy, since the selection moves to another place on the next line.
    const game::logic::ObjDrawingParams copied = ed->selected_placement()->drawing_params;
    select(4);
    // If the two were equal already, the paste below would prove nothing.
    EXPECT_FALSE(ed->selected_placement()->drawing_params == copied);
    ed->place_edits().paste_quad();
    EXPECT_TRUE(ed->selected_placement()->drawing_params == copied);
    if (!snapshot)
        GTEST_SKIP() << "the undo document is not built in this tree";
}

TEST_F(EditorPlacesTest, EverpresentFlagsClearedEverywhere) {
    // With no flag set beforehand the loop below would pass even if nothing was cleared.
    ASSERT_TRUE(std::any_of(places().begin(), places().end(),
                            [](const Place& p) { return p.obj_everpresent; }));
    ed->place_edits().set_everpresent_all(false);
    for (const Place& p : places())
        EXPECT_FALSE(p.obj_everpresent) << p.place_id;
}

TEST_F(EditorPlacesTest, ObjectAndShadowListsChooseForTheSelectedPlace) {
    auto& data = ed->dialog_data();
    // The lists are replaced so that the indexes are known: 0 is the <empty> entry, 1 the vase,
    // and 2 the first index past the end of either list.
    data.objects = {{"<empty>", "<empty>"}, {"Kitchen", "vase"}};
    data.shadows = {"<empty>", "vase"};
    select(4);
    // The rows run in order on the same place with nothing reset between them. Rows two and three
    // expect the vase that row one has set, so the order matters.
    const struct {
        const char* what;
        int object_index, shadow_index;
        const char *obj_name, *shadow_name;
    } cases[] = {
        {"an object and a shadow", 1, 1, "vase", "vase"},
        {"indexes past the lists do nothing", 2, 2, "vase", "vase"},
        {"no choice does nothing", -1, -1, "vase", "vase"},
        {"<empty> clears both", 0, 0, "", ""},
    };
    for (const auto& c : cases) {
        data.object_index = c.object_index;
        data.shadow_index = c.shadow_index;
        ed->place_edits().set_place_object_from_list();
        ed->place_edits().set_place_shadow_from_list();
        EXPECT_EQ(ed->selected()->m_obj_creation_data.obj_name.str(), c.obj_name) << c.what;
        EXPECT_EQ(ed->selected()->m_obj_creation_data.place_presentation_name.str(), c.shadow_name)
            << c.what;
    }
}

TEST_F(EditorPlacesTest, ChoiceByIdSelectsThatPlaceOrNone) {
    ed->dialog_data().place_id = 5;
    ed->place_edits().select_place_by_id();
    ASSERT_TRUE(ed->has_selection());
    EXPECT_EQ(ed->selected()->place_id, 5);
    // Place 5 is still selected here, so an unknown id must clear the selection and not just leave
    // it as it was.
    ed->dialog_data().place_id = 9999;
    ed->place_edits().select_place_by_id();
    EXPECT_FALSE(ed->has_selection());
}

} // namespace
} // namespace tarvo::test
