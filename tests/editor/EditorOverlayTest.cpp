// The overlay of edit mode drawn headless over a white picture: red and blue markers on the
// edited plane only, the selected frame, the picture's quad with its handles, the brush at the
// mouse with the cursor hidden and given back over the control, and the mask painted along the
// mouse's way.
#include "tests/editor/EditorFixture.h"

#include "Gui/screens/GameGuiFunctions.h"
#include "logic/objects/MaskData.h"
#include "logic/objects/ObjsDataReader.h"
#include "platform/sexy/graphics/Graphics.h"
#include "tests/support/Pixels.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using P = math::Point2<float>;

constexpr std::uint32_t white = 0xFFFFFFFF;
constexpr std::uint32_t black = 0xFF000000;
constexpr std::uint32_t red = 0xFFFF0000;
constexpr std::uint32_t blue = 0xFF0000FF;

class EditorOverlayTest : public EditorFixture {
protected:
    // The overlay alone over a white screen.
    std::unique_ptr<Sexy::MemoryImage> draw_overlay(EditorInterface& editor) {
        auto image = filled_image(1024, 768, white);
        Sexy::Graphics g(image.get());
        editor.draw(g);
        return image;
    }
    // The document reduced to these places of window 0; renderers made.
    void use_places(EditorInterface& editor, const std::vector<game::logic::Place>& places) {
        editor.picking().drop_place_renderers();
        editor.document().places().assign(places.begin(), places.end());
        editor.picking().create_place_renderers();
        editor.select_place(editor.document().places().end());
    }
    // The point of the plane that shows at a screen point.
    P at(float x, float y, int plane = 0) { return plane_point(P{x, y}, plane); }
    static game::logic::Place with_obj(game::logic::Place place, const char* obj) {
        place.m_obj_creation_data.obj_name = StrDup(obj);
        return place;
    }
};

TEST_F(EditorOverlayTest, MarkersAreRedWithAnObjectBlueWithoutAndOnlyOnTheEditedPlane) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    move_mouse(1000, 10);
    use_places(editor, {with_obj(make_place(1, at(200, 200)), "vase"), make_place(2, at(300, 200)),
                        make_place(3, at(400, 200, 1), 1, 1)});
    auto image = draw_overlay(editor);
    const math::Point2<int> a{200, 200}, b{300, 200}, c{400, 200};
    // R = 3: a 6 x 6 square from x - 3 to x + 2.
    EXPECT_EQ(pixel(*image, a.x - 3, a.y - 3), red);
    EXPECT_EQ(pixel(*image, a.x + 2, a.y + 2), red);
    EXPECT_EQ(pixel(*image, a.x + 3, a.y), white);
    EXPECT_EQ(pixel(*image, a.x, a.y - 4), white);
    EXPECT_EQ(pixel(*image, b.x, b.y), blue);
    EXPECT_EQ(pixel(*image, c.x, c.y), white) << "plane 1 is not edited";
    EXPECT_EQ(pixel(*image, a.x - 5, a.y), white) << "nothing is selected";
}

TEST_F(EditorOverlayTest, TheSelectedPlaceIsFramedTwoPixelsOutsideItsMarker) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    move_mouse(1000, 10);
    use_places(editor, {make_place(1, at(200, 200))});
    editor.select_place(editor.document().places().begin());
    auto image = draw_overlay(editor);
    const math::Point2<int> a{200, 200};
    // The outline from x - R - 2 over 2R + 3, both ends drawn.
    for (int d = -5; d <= 4; ++d) {
        EXPECT_EQ(pixel(*image, a.x + d, a.y - 5), black) << d;
        EXPECT_EQ(pixel(*image, a.x + d, a.y + 4), black) << d;
        EXPECT_EQ(pixel(*image, a.x - 5, a.y + d), black) << d;
        EXPECT_EQ(pixel(*image, a.x + 4, a.y + d), black) << d;
    }
    EXPECT_EQ(pixel(*image, a.x - 4, a.y), white);
    EXPECT_EQ(pixel(*image, a.x - 6, a.y), white);
    EXPECT_EQ(pixel(*image, a.x, a.y), blue);
}

TEST_F(EditorOverlayTest, TheCornersModeDrawsTheQuadWithItsHandles) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    move_mouse(1000, 10);
    use_places(editor, {make_place(1, at(300, 300))});
    game::logic::ObjDrawingParams& quad =
        editor.document().places().front().all_possible_positions().front().drawing_params;
    const P corners[4] = {{-40, -30}, {40, -30}, {40, 30}, {-40, 30}};
    for (int i = 0; i < 4; ++i)
        quad.corner(i) = corners[i];
    editor.select_place(editor.document().places().begin());
    editor.set_obj_edit_mode(EditorInterface::texture_corners);
    auto image = draw_overlay(editor);
    const math::Point2<int> a{300, 300};
    // Corner handles: black 6 x 6 with a white 2 x 2 middle; edge middles the same.
    const math::Point2<int> handles[] = {{-40, -30}, {40, -30}, {40, 30}, {-40, 30},
                                         {0, -30},   {40, 0},   {0, 30},  {-40, 0}};
    for (const auto& h : handles) {
        EXPECT_EQ(pixel(*image, a.x + h.x - 3, a.y + h.y - 3), black) << h.x << "," << h.y;
        EXPECT_EQ(pixel(*image, a.x + h.x + 2, a.y + h.y + 2), black) << h.x << "," << h.y;
        // The white middle where no edge line crosses it.
        EXPECT_EQ(pixel(*image, a.x + h.x - 1, a.y + h.y - 1), white) << h.x << "," << h.y;
    }
    // The edges between: white, red, green, blue from corner 0 round.
    EXPECT_EQ(pixel(*image, a.x - 20, a.y - 30), white);
    EXPECT_EQ(pixel(*image, a.x + 40, a.y - 15), red);
    EXPECT_EQ(pixel(*image, a.x + 20, a.y + 30), 0xFF00FF00u);
    EXPECT_EQ(pixel(*image, a.x - 40, a.y + 15), blue);
}

TEST_F(EditorOverlayTest, TheBrushHidesTheCursorAndTheControlGivesItBack) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    use_places(editor, {});
    editor.dialog_data().brush_size = 9;
    editor.set_obj_edit_mode(EditorInterface::mask_paint);
    editor.set_position(math::Point2<int>(0, 0));
    editor.set_dimensions(math::Dimensions2<int>(100, 100));
    auto& cursors = system->cursor_manager();
    cursors.show();
    move_mouse(600, 400);
    auto image = filled_image(1024, 768, black);
    {
        Sexy::Graphics g(image.get());
        editor.draw(g);
    }
    EXPECT_FALSE(cursors.is_visible());
    EXPECT_NE(pixel(*image, 600, 400), black) << "the brush's middle";
    EXPECT_EQ(pixel(*image, 620, 400), black) << "beyond the brush";
    move_mouse(50, 50);
    draw_overlay(editor);
    EXPECT_TRUE(cursors.is_visible());
}

TEST_F(EditorOverlayTest, TheMaskIsPaintedAlongTheMouseWayAndNotWithoutAMask) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    use_places(editor, {with_obj(make_place(1, at(500, 500)), "painted_mask")});
    editor.select_place(editor.document().places().begin());
    editor.set_obj_edit_mode(EditorInterface::mask_paint);
    editor.dialog_data().brush_size = 1;
    // A 64 x 64 mask whose picture shows at screen point (300, 300).
    auto picture = boost::make_shared<Sexy::MemoryImage>();
    picture->Create(64, 64);
    Refs<game::core::MaskData> mask(
        new game::core::MaskData("painted_mask", at(500, 500), picture, at(300, 300)));
    mask->set_mask(math::Point2<int>(0, 0), math::Point2<int>(64, 64),
                   std::vector<std::uint8_t>(64 * 64, 0));
    const int x0 = 310, y0 = 320;
    move_mouse(x0, y0);
    draw_overlay(editor);
    // Without a registered mask the press paints nothing (there is nothing to paint).
    editor.on_select_press();
    move_mouse(x0 + 10, y0);
    draw_overlay(editor);
    editor.on_select_release();
    desktop->objs_data_reader().add_mask_data(mask);
    move_mouse(x0, y0);
    draw_overlay(editor);
    for (std::uint8_t byte : mask->mask())
        ASSERT_EQ(byte, 0) << "painted with the button up";
    editor.on_select_press();
    move_mouse(x0 + 10, y0);
    draw_overlay(editor);
    // Every pixel of the way from (10, 20) to (20, 20) of the picture, none beyond.
    for (int x = 8; x <= 22; ++x) {
        const std::uint8_t byte = mask->mask()[std::size_t(x + 20 * 64)];
        if (x >= 10 && x <= 20)
            EXPECT_GT(byte, 0) << x;
        else
            EXPECT_EQ(byte, 0) << x;
    }
    // Over the editor's control the brush stops: a stroke there paints nothing.
    editor.set_position(math::Point2<int>(0, 0));
    editor.set_dimensions(math::Dimensions2<int>(x0 + 60, y0 + 60));
    move_mouse(x0 + 30, y0 + 10);
    ASSERT_TRUE(editor.is_mouse_over());
    draw_overlay(editor);
    move_mouse(x0 + 40, y0 + 10);
    draw_overlay(editor);
    for (int x = 30; x <= 40; ++x)
        EXPECT_EQ(mask->mask()[std::size_t(x + 30 * 64)], 0) << x;
    editor.on_select_release();
}

} // namespace
} // namespace tarvo::test
