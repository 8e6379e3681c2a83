// The left press that picks a handle of the selected place, and the handles' drags: the marker
// within the pick radius, anywhere in the picture mode, the quad's corners and edge middles in
// their order, and a corner that waits for a pixel of movement before it slides.
#include "tests/editor/EditorFixture.h"

#include "Gui/screens/GameGuiFunctions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvo::test {
namespace {

using game::gui::MoveablePoint_Place;
using game::gui::MoveablePoint_TextureCorner;
using P = math::Point2<float>;

class EditorHandlesTest : public EditorFixture {
protected:
    void TearDown() override {
        set_place_radius(3.0f);
        EditorFixture::TearDown();
    }
    // A place without object at a plane-0 point, selected; its screen point.
    P select_new_place(EditorInterface& editor, const P& screen = {400, 300}) {
        editor.document().places().push_back(make_place(800, plane_point(screen)));
        editor.select_place(std::prev(editor.document().places().end()));
        return screen_of(editor.document().places().back());
    }
    // The last place's picture quad made a square of corners (-half, -half) clockwise.
    game::logic::ObjDrawingParams& square_quad(EditorInterface& editor, float half) {
        game::logic::ObjDrawingParams& quad =
            editor.document().places().back().all_possible_positions().front().drawing_params;
        const P corners[4] = {{-half, -half}, {half, -half}, {half, half}, {-half, half}};
        for (int i = 0; i < 4; ++i)
            quad.corner(i) = corners[i];
        return quad;
    }
    P screen_of(const game::logic::Place& place) {
        return game::gui::placement_to_screen(level(), place.current_position(level()));
    }
    // The editor's left press with the mouse at p (not through the desktop: its scene press
    // would select or add places of its own).
    void select_press(EditorInterface& editor, const P& p) {
        move_mouse_f(p);
        editor.on_select_press();
    }
    void move_mouse_f(const P& p) {
        system->input().set_cursor_position(
            math::Point2<int>(int(std::lround(p.x)), int(std::lround(p.y))));
    }
};

TEST_F(EditorHandlesTest, TheMarkerIsGrabbedWithinTheLargerOfSixAndThePlaceRadius) {
    const struct {
        float radius;
        float distance;
        bool grabbed;
    } cases[] = {{3, 6.0f, true}, {3, 7.0f, false}, {10, 10.0f, true}, {10, 11.0f, false}};
    EditorInterface& editor = enter_edit_mode_of_demo();
    for (const auto& c : cases) {
        set_place_radius(c.radius);
        const P s = select_new_place(editor);
        select_press(editor, P{s.x + c.distance, s.y});
        EXPECT_EQ(bool(boost::dynamic_pointer_cast<MoveablePoint_Place>(editor.handles().handle())),
                  c.grabbed)
            << c.radius << " " << c.distance;
        EXPECT_TRUE(editor.handles().left_down());
        editor.on_select_release();
        EXPECT_FALSE(editor.handles().handle());
        EXPECT_FALSE(editor.handles().left_down());
        editor.document().places().pop_back();
    }
}

TEST_F(EditorHandlesTest, APressWithNothingSelectedOnlyNotesTheButton) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    select_press(editor, P{400, 300});
    EXPECT_TRUE(editor.handles().left_down());
    EXPECT_FALSE(editor.handles().handle());
    EXPECT_FALSE(editor.document().can_undo());
}

TEST_F(EditorHandlesTest, ThePictureModeDragsTheSelectedPlaceFromAnywhereKeepingTheGrabOffset) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.set_obj_edit_mode(EditorInterface::place_images);
    const P s = select_new_place(editor);
    select_press(editor, P{s.x + 100, s.y + 50});
    ASSERT_TRUE(editor.handles().handle());
    move_mouse_f(P{s.x + 120, s.y + 60});
    frame();
    game::logic::Place& place = editor.document().places().back();
    EXPECT_FLOAT_EQ(screen_of(place).x, 420);
    EXPECT_FLOAT_EQ(screen_of(place).y, 310);
    EXPECT_FLOAT_EQ(editor.dialog_data().position_x, place.all_possible_positions()[0].position.x);
    // The marker mode keeps the same grab: a drag moves the marker by the mouse's move.
    editor.set_obj_edit_mode(EditorInterface::places);
    EXPECT_FALSE(editor.handles().handle());
    editor.set_obj_edit_mode(EditorInterface::places);
    const P moved = screen_of(place);
    select_press(editor, P{moved.x + 2, moved.y - 1});
    ASSERT_TRUE(editor.handles().handle());
    editor.set_obj_edit_mode(EditorInterface::places);
    EXPECT_TRUE(editor.handles().handle()) << "the same mode keeps the handle";
    move_mouse_f(P{moved.x + 12, moved.y - 1});
    frame();
    EXPECT_FLOAT_EQ(screen_of(place).x, 430);
}

TEST_F(EditorHandlesTest, CornersAndEdgeMiddlesArePickedInTheirOrder) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.set_obj_edit_mode(EditorInterface::texture_corners);
    const P s = select_new_place(editor);
    game::logic::ObjDrawingParams& quad = square_quad(editor, 4);
    for (int i = 0; i < 4; ++i)
        quad.corner(i) = P{quad.corner(i).x + 4, quad.corner(i).y + 4};
    const struct {
        P at;
        unsigned index;
    } cases[] = {
        {{2, 0}, 0},  // corner 0 and the middle of edge 0 equally near: the corner
        {{6, 0}, 4},  // corner 0 out of reach: edge 0 comes before corner 1
        {{8, 6}, 5},  // only edge 1's middle within reach
        {{4, 9}, 2},  // corner 2 comes before the nearer middle of edge 2
        {{-1, 4}, 0}, // edge 3's middle is tried last: corner 0 within reach wins
    };
    for (const auto& c : cases) {
        select_press(editor, P{s.x + c.at.x, s.y + c.at.y});
        const auto corner =
            boost::dynamic_pointer_cast<MoveablePoint_TextureCorner>(editor.handles().handle());
        ASSERT_TRUE(corner) << c.at.x << "," << c.at.y;
        EXPECT_EQ(corner->index(), c.index) << c.at.x << "," << c.at.y;
        editor.on_select_release();
    }
}

TEST_F(EditorHandlesTest, ACornerWaitsForAboutAPixelAlongAnEdgeThenSlidesAlongIt) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.set_obj_edit_mode(EditorInterface::texture_corners);
    const P s = select_new_place(editor);
    game::logic::ObjDrawingParams& quad = square_quad(editor, 50);
    select_press(editor, P{s.x - 50, s.y - 50});
    const auto corner =
        boost::dynamic_pointer_cast<MoveablePoint_TextureCorner>(editor.handles().handle());
    ASSERT_TRUE(corner);
    ASSERT_EQ(corner->index(), 0u);
    // Half a pixel along both edges: nothing moves, no edge is chosen.
    corner->drag_to(P{s.x - 49.5f, s.y - 49.5f});
    EXPECT_EQ(corner->locked_edge(), -1);
    EXPECT_FLOAT_EQ(quad.corner(0).x, -50);
    EXPECT_FLOAT_EQ(quad.corner(0).y, -50);
    // Two pixels to the right run along the edge to corner 1.
    corner->drag_to(P{s.x - 47.5f, s.y - 49.5f});
    EXPECT_EQ(corner->locked_edge(), 1);
    EXPECT_GT(quad.corner(0).x, -50);
    EXPECT_FLOAT_EQ(quad.corner(0).y, -50);
    EXPECT_FLOAT_EQ(quad.corner(1).x, 50) << "the other end stays";
}

TEST_F(EditorHandlesTest, AnEdgeMiddleShiftsTheEdgeAlongItself) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.set_obj_edit_mode(EditorInterface::texture_corners);
    const P s = select_new_place(editor);
    game::logic::ObjDrawingParams& quad = square_quad(editor, 50);
    select_press(editor, P{s.x, s.y - 50});
    const auto edge =
        boost::dynamic_pointer_cast<MoveablePoint_TextureCorner>(editor.handles().handle());
    ASSERT_TRUE(edge);
    ASSERT_EQ(edge->index(), 4u);
    edge->drag_to(P{s.x + 10, s.y - 50});
    EXPECT_NEAR(quad.corner(0).x, -40, 1e-3);
    EXPECT_NEAR(quad.corner(1).x, 60, 1e-3);
    EXPECT_NEAR(quad.corner(2).x, 50, 1e-3);
}

} // namespace
} // namespace tarvo::test
