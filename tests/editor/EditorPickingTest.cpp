// The picks of edit mode: the marker under the mouse with the selected place first, the place
// whose picture is under the mouse, the broken renderer map reported, the right press that
// starts a shadow drag, and the renderers kept one per place.
#include "tests/editor/EditorFixture.h"

#include "Gui/scene/objects/ObjDrawer.h"
#include "Gui/scene/tasks/PlaceRenderer.h"
#include "Gui/screens/GameGuiFunctions.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarvo::test {
namespace {

using P = math::Point2<float>;

// Checks which place edit mode picks for a mouse position, by marker and by picture, and how
// renderers and drags follow the document. Most tests fill the document with a few places, make
// their renderers, move the mouse and compare the picked id. Renderers are made from the list as
// it stands, so places have to be in it before create_place_renderers() runs. The place radius
// outlives a test, which is why TearDown sets it to 3 again.
class EditorPickingTest : public EditorFixture {
protected:
    void TearDown() override {
        set_place_radius(3.0f);
        EditorFixture::TearDown();
    }
    // The document reduced to these places without object on plane 0 (at screen points),
    // renderers made.
    void use_places(EditorInterface& editor, const std::vector<std::pair<int, P>>& places) {
        // The old renderers go while their places still exist, and new ones are made once the list
        // is complete.
        editor.picking().drop_place_renderers();
        editor.document().places().clear();
        for (const auto& [id, at] : places)
            editor.document().places().push_back(make_place(id, plane_point(at)));
        editor.picking().create_place_renderers();
        // clear() invalidated iterators to the old places, a selected one among them. Selecting
        // end() leaves nothing selected, so a test that needs a selection makes it after this
        // call.
        editor.select_place(editor.document().places().end());
    }
    // Fractions are cut off, so tests pass whole coordinates.
    void mouse_at(const P& p) { move_mouse(int(p.x), int(p.y)); }
    int picked(EditorInterface& editor) {
        const auto it = editor.picking().place_under_cursor();
        // -1 stands for no pick, which keeps end() from being dereferenced; the tests give their
        // places ids of 0 and up.
        return it == editor.document().places().end() ? -1 : it->place_id;
    }
};

TEST_F(EditorPickingTest, TheSelectedMarkerWinsWithinThePlaceRadiusOthersWithinTheLargerOfSix) {
    // The mouse is at x = 100 on the markers' line, so a distance is just the difference in x. Id
    // 0 is the selected place, id 1 the other. In the last row the selected one is 20 away and out
    // of reach, while the other at 9 is within max(10, 6) = 10.
    const struct {
        float radius;
        float other_x; // the other place on the line from the mouse; the selected one is 4 away
        float selected_x;
        int expected;
    } cases[] = {
        {3, 103, 96, 1},  // 4 from the selected (beyond 3), 3 from the other: the other
        {3, 108, 96, 0},  // the other 8 away: the selected one within 6
        {3, 110, 93, -1}, // neither within 6
        {3, 101, 98, 0},  // the selected within 3 wins over a nearer one
        {10, 101, 91, 0}, // with 10 the selected stays picked 9 away
        {10, 109, 80, 1}, // and another is picked 9 away
    };
    EditorInterface& editor = enter_edit_mode_of_demo();
    for (const auto& c : cases) {
        set_place_radius(c.radius);
        use_places(editor, {{0, P{c.selected_x, 200}}, {1, P{c.other_x, 200}}});
        // use_places() left nothing selected, so id 0, first in the list, is selected anew for
        // each row.
        editor.select_place(editor.document().places().begin());
        mouse_at(P{100, 200});
        EXPECT_EQ(picked(editor), c.expected)
            << c.radius << " " << c.other_x << " " << c.selected_x;
    }
}

TEST_F(EditorPickingTest, EqualDistancesKeepTheEarlierPlaceAndOutsideWindowZeroNothingIsPicked) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    // 97 and 103 are both 3 away from 100, so only the order in the list can decide.
    use_places(editor, {{5, P{97, 200}}, {6, P{103, 200}}});
    mouse_at(P{100, 200});
    EXPECT_EQ(picked(editor), 5);
    move_mouse(2000, 2000);
    EXPECT_EQ(picked(editor), -1);
    EXPECT_EQ(editor.picking().selected_place_by_image(), editor.document().places().end());
}

TEST_F(EditorPickingTest, OverlappingPicturesOfOneLevelGiveTheEarlierPlace) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.picking().drop_place_renderers();
    auto& places = editor.document().places();
    places.clear();
    // Both places share the point, the level 7 and the object, so their pictures cover each other
    // exactly.
    for (int id : {20, 21}) {
        places.push_back(make_place(id, plane_point(P{400, 400}), 7));
        places.back().m_obj_creation_data.obj_name = StrDup("vase");
    }
    editor.picking().create_place_renderers();
    const auto renderer = editor.picking().place_renderer(places.front());
    ASSERT_TRUE(renderer);
    // Picking by picture goes by what is drawn, so a renderer that draws nothing would make the
    // rest of the test pointless.
    ASSERT_TRUE(renderer->would_draw());
    const math::Rect box = renderer->obj_drawer().visible_box();
    ASSERT_GT(box.x1, box.x0);
    // A pixel of the vase: the box's middle column, scanned down.
    bool found = false;
    // The box may hold transparent pixels, so hit_test() has to confirm a point before the mouse
    // is sent there.
    for (float y = box.y0; y < box.y1 && !found; y += 1)
        if (renderer->obj_drawer().hit_test(P{(box.x0 + box.x1) * 0.5f, y})) {
            move_mouse(int((box.x0 + box.x1) * 0.5f), int(y));
            found = true;
        }
    ASSERT_TRUE(found);
    auto it = editor.picking().selected_place_by_image();
    ASSERT_NE(it, places.end());
    EXPECT_EQ(it->place_id, 20);
    // A higher level wins wherever it stands in the list.
    places.back().all_possible_positions().front().level = 8;
    // The level was changed in the document without making the renderers again, and the pick must
    // still see it.
    it = editor.picking().selected_place_by_image();
    ASSERT_NE(it, places.end());
    EXPECT_EQ(it->place_id, 21);
    // Hidden placements are not drawn, nor picked, while the editor does not show all.
    places.back().all_possible_positions().front().visible = false;
    editor.set_show_all(false);
    EXPECT_FALSE(editor.picking().place_renderer(places.back())->would_draw());
    // The place on level 8 is hidden now, so the pick falls back to the one on level 7.
    it = editor.picking().selected_place_by_image();
    ASSERT_NE(it, places.end());
    EXPECT_EQ(it->place_id, 20);
}

TEST_F(EditorPickingTest, APlaceWithoutALiveRendererIsReportedAsABrokenInvariant) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    use_places(editor, {{1, P{100, 200}}});
    // Added after the renderers were made, so this place has none.
    editor.document().places().push_back(make_place(2, P{300, 200}));
    mouse_at(P{100, 200});
    try {
        editor.picking().selected_place_by_image();
        // Reached only if the call did not throw. ADD_FAILURE records the failure and lets the
        // test go on to the second case.
        ADD_FAILURE() << "no report";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Could not find renderer for place"),
                  std::string::npos);
    }
    // Without this the missing renderer would be reported again and the second case would never be
    // reached.
    editor.document().places().pop_back();
    // The renderer is used through a temporary, so the test itself does not keep it alive. After
    // the update below the place is still known, but its renderer is gone, which gives the other
    // message.
    editor.picking().place_renderer(editor.document().places().front())->detach();
    desktop->update_renderers(0);
    try {
        editor.picking().selected_place_by_image();
        ADD_FAILURE() << "no report";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("PlaceRenderer expired"), std::string::npos);
    }
}

TEST_F(EditorPickingTest, ARightPressOnTheSelectedPlacesShadowDragsIt) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    const auto vase = editor.picking().find_place_position(3);
    ASSERT_NE(vase, editor.document().places().end());
    ASSERT_FALSE(vase->m_obj_creation_data.place_presentation_name.empty());
    editor.select_place(vase);
    desktop->update_renderers(0);
    const auto renderer = editor.picking().place_renderer(*vase);
    ASSERT_TRUE(renderer);
    ASSERT_TRUE(renderer->obj_drawer().has_shadow_image());
    const auto shadow =
        level().objs_data_manager().shadow_data(vase->m_obj_creation_data.place_presentation_name);
    ASSERT_TRUE(shadow);
    const P s = game::gui::placement_to_screen(level(), vase->current_position(level()));
    // Copied by value, because the drag changes the place's own shift and the checks need the one
    // from before.
    const math::Vector2<float> shift = vase->m_obj_creation_data.place_presentation_shift;
    // The shadow's left edge is the place's screen point plus the shift, less the junction point
    // inside the picture. With 300, 5 and 20 it would be 285.
    const int left = int(s.x + shift.x - shadow->junction_point.x);
    const int top = int(s.y + shift.y - shadow->junction_point.y);
    const auto& image = renderer->obj_drawer().shadow_image();

    // Outside the shadow's rectangle: no drag.
    move_mouse(left - 3, top - 3);
    editor.on_context_press();
    // The button counts as down even when no drag starts, so the release below is needed before
    // the next press.
    EXPECT_TRUE(editor.handles().right_down());
    EXPECT_FALSE(editor.handles().dragging_shadow());
    editor.on_context_release();

    move_mouse(left + image->GetWidth() / 2, top + image->GetHeight() / 2);
    editor.on_context_press();
    ASSERT_TRUE(editor.handles().dragging_shadow());
    move_mouse(left + image->GetWidth() / 2 + 10, top + image->GetHeight() / 2 + 5);
    // The mouse has only been moved so far; the shift is checked after a frame has run with the
    // new position.
    frame();
    EXPECT_FLOAT_EQ(vase->m_obj_creation_data.place_presentation_shift.x, shift.x + 10);
    EXPECT_FLOAT_EQ(vase->m_obj_creation_data.place_presentation_shift.y, shift.y + 5);
    editor.on_context_release();
    EXPECT_FALSE(editor.handles().dragging_shadow());
    EXPECT_FALSE(editor.handles().right_down());
}

TEST_F(EditorPickingTest, ARightPressOutsideAPlaceWithoutShadowStartsNoDrag) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    use_places(editor, {{1, P{100, 200}}});
    editor.select_place(editor.document().places().begin());
    move_mouse(900, 700);
    editor.on_context_press();
    EXPECT_FALSE(editor.handles().dragging_shadow());
    EXPECT_FALSE(editor.handles().dragging_part());
    // A press that starts nothing must not leave an undo step either.
    EXPECT_FALSE(editor.document().can_undo());
}

TEST_F(EditorPickingTest, LeavingEditModeDropsTheRenderersAndTheSelection) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.select_place(editor.document().places().begin());
    // Read again after edit mode has ended, so the test relies on the place staying in the
    // document; only its renderer goes.
    const game::logic::Place* first = &editor.document().places().front();
    // Holding the renderer here keeps it readable after the editor has dropped it, for the
    // is_finished() check.
    const auto renderer = editor.picking().place_renderer(*first);
    ASSERT_TRUE(renderer);
    press_key(Sexy::VK_F4);
    EXPECT_FALSE(editor.has_selection());
    EXPECT_FALSE(editor.picking().place_renderer(*first));
    EXPECT_TRUE(renderer->is_finished());
}

TEST_F(EditorPickingTest, ThePlaceOfADynamicObjectsStateHasTheObjectsBoxOnlyInThatState) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    const auto& marking = level().level_marking_data();
    ASSERT_FALSE(marking.dyn_objs.empty());
    const auto& states = marking.dyn_objs.front().states;
    ASSERT_GE(states.size(), 2u);
    // State 0 is taken as the one the object shows at the start, state 1 as one it does not show.
    game::logic::Place* current = editor.picking().find_place(states[0].place_id);
    game::logic::Place* other = editor.picking().find_place(states[1].place_id);
    ASSERT_TRUE(current && other);
    desktop->update_renderers(0);
    EXPECT_FALSE(editor.picking().place_box(current).is_zero());
    EXPECT_TRUE(editor.picking().place_box(other).is_zero());
    // No place at all gives a zero box too, not a failure.
    EXPECT_TRUE(editor.picking().place_box(nullptr).is_zero());
    // The object shows the state; its places' renderers draw nothing of their own.
    EXPECT_FALSE(editor.picking().place_renderer(*current)->would_draw());
    EXPECT_FALSE(editor.picking().place_renderer(*other)->would_draw());
}

} // namespace
} // namespace tarvo::test
