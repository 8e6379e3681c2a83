// The property operations of the level editor: the tint of a hue, the drawing-order moves, and
// the dialog's values copied into the selected place over the demo level.
#include "editor/EditorPlacementTools.h"
#include "logic/game/GamePacketType.h"
#include "tests/editor/EditorOpsFixture.h"

#include <cmath>
#include <functional>

namespace tarvo::test {
namespace {

using game::gui::EditorDialogData;
using game::gui::EditorProperties;
using game::logic::ObjPlacement;
using game::logic::Place;

// Checks the level editor's property operations from plain functions up to the dialog. The free
// functions for tint and drawing order run on values and pointer lists built in the test, with no
// editor behind them. The fixture cases follow one path: a place is selected, a field of the
// dialog data is written, the matching apply call runs, and the selected placement or place is
// read back. Moves that redraw the level are also judged by the number of packets sent, which adds
// up over a test. Calls that have nothing to act on must leave the places equal to a copy taken
// beforehand.
TEST(HueToColor, WalksTheWheelFromRed) {
    // Hue 1 is cyan, not red again, so the two ends of the range give different colours. At 0.5
    // the red part is half of 255, cut down to 127 and not rounded up to 128.
    const struct {
        float hue;
        int red, green, blue;
    } cases[] = {{0.0f, 255, 0, 0}, {1.0f, 0, 255, 255}, {0.5f, 127, 0, 255}};
    for (const auto& c : cases) {
        const Sexy::Color colour = game::gui::hue_to_color(c.hue);
        EXPECT_EQ(colour.GetRed(), c.red) << c.hue;
        EXPECT_EQ(colour.GetGreen(), c.green) << c.hue;
        EXPECT_EQ(colour.GetBlue(), c.blue) << c.hue;
        EXPECT_EQ(colour.GetAlpha(), 255) << c.hue;
    }
}

// Placements of one plane by level; the first ones overlap the moved one, the rest do not.
struct Stack {
    // Fills `all` completely before taking an address, because a later push_back could move the
    // elements and leave the pointers dangling. The overlapping placements come first, so all[0],
    // the moved one, is itself in both pointer lists. The pointers refer to this object's own
    // vector, so a copied Stack would still point into its source.
    explicit Stack(std::vector<int> overlapping_levels, std::vector<int> lone_levels) {
        for (int level : overlapping_levels)
            all.push_back(ObjPlacement(0, 0, {}, level, true));
        for (int level : lone_levels)
            all.push_back(ObjPlacement(0, 0, {}, level, true));
        for (std::size_t i = 0; i < all.size(); ++i) {
            plane.push_back(&all[i]);
            if (i < overlapping_levels.size())
                overlapping.push_back(&all[i]);
        }
    }
    // Levels come out in construction order, not sorted, so an expected list shows position by
    // position which placement was shifted.
    std::vector<int> levels() const {
        std::vector<int> out;
        for (const ObjPlacement& p : all)
            out.push_back(p.level);
        return out;
    }
    std::vector<ObjPlacement> all;
    std::vector<ObjPlacement*> overlapping, plane;
};

TEST(LevelOrder, RaisesAndLowersAmongOverlappingPlacementsOnly) {
    // A raised placement takes the level just above its nearest overlapping neighbour, and
    // whatever in the plane stands at that level or higher shifts up by one. In the first row 3
    // goes over the 5 and becomes 6, the old 6 becomes 7, and the lone 5 stays. A lowered
    // placement takes its neighbour's level instead: 5 becomes 2, the old 2 becomes 3, and the
    // lone 4 becomes 5, which keeps its place above them.
    const struct {
        const char* what;
        bool raise;
        std::vector<int> overlapping, lone; // the moved placement is overlapping[0]
        bool moved;
        std::vector<int> after;
    } cases[] = {
        {"raise over 5, 6 past a lone 5", true, {3, 5, 6}, {5}, true, {6, 5, 7, 5}},
        {"raise the top of the stack", true, {6, 5, 3}, {7}, false, {6, 5, 3, 7}},
        {"lower under 2 past a lone 4", false, {5, 2}, {4}, true, {2, 3, 5}},
        {"lower the bottom of the stack", false, {1, 4}, {0}, false, {1, 4, 0}},
        {"a fixed level is never raised",
         true,
         {547500000, 547500001},
         {},
         false,
         {547500000, 547500001}},
        {"a fixed level is never lowered", false, {547500000, 3}, {}, false, {547500000, 3}},
    };
    for (const auto& c : cases) {
        // A new stack for every row, since the moves write levels into the placements themselves.
        Stack stack(c.overlapping, c.lone);
        ObjPlacement& moved = stack.all[0];
        const bool changed = c.raise
                                 ? game::gui::raise_among(moved, stack.overlapping, stack.plane)
                                 : game::gui::lower_among(moved, stack.overlapping, stack.plane);
        EXPECT_EQ(changed, c.moved) << c.what;
        EXPECT_EQ(stack.levels(), c.after) << c.what;
    }
}

// Adds nothing to its base; it gives the cases below a suite name of their own.
class EditorPropertiesTest : public EditorOpsFixture {};

TEST_F(EditorPropertiesTest, DialogValuesReachTheSelectedPlaceAndNothingWithoutSelection) {
    // One row ties a dialog field to the call that applies it and to a check of the result. The
    // check receives both the place and its selected placement, because some values are stored in
    // the creation data or the place and others in the placement.
    struct Case {
        const char* what;
        std::function<void(EditorDialogData&)> write;
        void (EditorProperties::*apply)();
        std::function<bool(const Place&, const ObjPlacement&)> written;
    };
    const Case cases[] = {
        {"position", [](EditorDialogData& d) { d.position_x = 11, d.position_y = 22; },
         &EditorProperties::apply_position,
         [](const Place&, const ObjPlacement& p) {
             return p.position.x == 11 && p.position.y == 22;
         }},
        {"name", [](EditorDialogData& d) { d.position_name = "front"; },
         &EditorProperties::apply_position_name,
         [](const Place&, const ObjPlacement& p) { return p.name() == "front"; }},
        {"visible", [](EditorDialogData& d) { d.visible = 0; }, &EditorProperties::apply_visible,
         [](const Place&, const ObjPlacement& p) { return !p.visible; }},
        {"creation flag", [](EditorDialogData& d) { d.creation_flag = 1; },
         &EditorProperties::apply_creation_flag,
         [](const Place& pl, const ObjPlacement&) { return pl.m_obj_creation_data.light_on; }},
        {"creation value", [](EditorDialogData& d) { d.creation_value = 77; },
         &EditorProperties::apply_creation_value,
         [](const Place& pl, const ObjPlacement&) {
             return pl.m_obj_creation_data.score_group == 77;
         }},
        {"place flag", [](EditorDialogData& d) { d.place_flag = 0; },
         &EditorProperties::apply_place_flag,
         [](const Place& pl, const ObjPlacement&) { return !pl.place_flag; }},
        {"everpresent", [](EditorDialogData& d) { d.obj_everpresent = 1; },
         &EditorProperties::apply_obj_everpresent,
         [](const Place& pl, const ObjPlacement&) { return pl.obj_everpresent; }},
        {"flip x", [](EditorDialogData& d) { d.flip_x = 1; }, &EditorProperties::apply_flip_x,
         [](const Place&, const ObjPlacement& p) { return p.drawing_params.carried_flag_2; }},
        {"flip y", [](EditorDialogData& d) { d.flip_y = 1; }, &EditorProperties::apply_flip_y,
         [](const Place&, const ObjPlacement& p) { return p.drawing_params.carried_flag_3; }},
        {"brightness", [](EditorDialogData& d) { d.brightness = 0.25f; },
         &EditorProperties::apply_brightness,
         [](const Place&, const ObjPlacement& p) { return p.drawing_params.values[0] == 0.25f; }},
        {"contrast", [](EditorDialogData& d) { d.contrast = 0.5f; },
         &EditorProperties::apply_contrast,
         [](const Place&, const ObjPlacement& p) { return p.drawing_params.values[1] == 0.5f; }},
        {"saturation", [](EditorDialogData& d) { d.saturation = -0.5f; },
         &EditorProperties::apply_saturation,
         [](const Place&, const ObjPlacement& p) { return p.drawing_params.values[2] == -0.5f; }},
        {"alpha", [](EditorDialogData& d) { d.alpha = 0.75f; }, &EditorProperties::apply_alpha,
         [](const Place&, const ObjPlacement& p) { return p.drawing_params.alpha == 0.75f; }},
        {"shadow alpha", [](EditorDialogData& d) { d.shadow_alpha = 0.5f; },
         &EditorProperties::apply_shadow_alpha,
         [](const Place&, const ObjPlacement& p) { return p.shadow_drawing_params.alpha == 0.5f; }},
        {"hue with its tint", [](EditorDialogData& d) { d.hue = 1.0f; },
         &EditorProperties::apply_hue,
         [](const Place&, const ObjPlacement& p) {
             // The tint has to follow the hue in the same call: hue 1 gives 0, 255, 255, the cyan
             // of the hue table above.
             const auto& t = p.drawing_params.carried_ints;
             return p.drawing_params.values[3] == 1.0f && t[0] == 0 && t[1] == 255 && t[2] == 255;
         }},
        {"colorize with the tint of the hue",
         [](EditorDialogData& d) { d.colorize = 1, d.hue = 0; }, &EditorProperties::apply_colorize,
         [](const Place&, const ObjPlacement& p) {
             // The row writes hue 0 together with the flag, so the expected tint is red whatever
             // hue an earlier row left behind.
             const auto& t = p.drawing_params.carried_ints;
             return p.drawing_params.carried_flag && t[0] == 255 && t[1] == 0 && t[2] == 0;
         }},
    };
    for (const Case& c : cases) {
        const EditorInterface::Places before = places();
        // The end iterator stands for no selection. The value is written to the dialog all the
        // same, so an apply call that skipped the selection check would show up as a changed
        // place.
        ed->select_place(places().end());
        c.write(ed->dialog_data());
        std::invoke(c.apply, ed->properties());
        EXPECT_TRUE(places() == before) << c.what << " changed a place with nothing selected";

        select(3);
        // Written a second time after selecting, so the result does not depend on whether a
        // selection refills the dialog's fields. The places are not reset between rows, and the
        // edits of earlier rows stay in them.
        c.write(ed->dialog_data());
        std::invoke(c.apply, ed->properties());
        EXPECT_TRUE(c.written(*ed->selected(), *ed->selected_placement())) << c.what;
    }
}

TEST_F(EditorPropertiesTest, LayerChoiceMovesToTheLightingLevelOnceAndBack) {
    ObjPlacement& vase = select(3);
    // An ordinary level to start from, different from the fixed one, so that the first apply has
    // something to change.
    vase.level = 12;
    ed->dialog_data().layer_index = 1;
    ed->properties().apply_layer();
    EXPECT_EQ(ed->selected_placement()->level, 547500000);
    // The count is a running total: one packet for the move, still one after the two calls that
    // change nothing, and two after the move back.
    EXPECT_EQ(count(GamePacketType::reapply_dyn_obj_marking), 1);

    ed->properties().apply_layer();
    EXPECT_EQ(ed->selected_placement()->level, 547500000);
    EXPECT_EQ(count(GamePacketType::reapply_dyn_obj_marking), 1) << "the same layer again";

    // "Nothing chosen" moves nothing.
    ed->dialog_data().layer_index = 2;
    ed->properties().apply_layer();
    EXPECT_EQ(ed->selected_placement()->level, 547500000);
    EXPECT_EQ(count(GamePacketType::reapply_dyn_obj_marking), 1);

    // Back to the objects' layer: above everything of the plane, the fixed level included.
    ed->dialog_data().layer_index = 0;
    ed->properties().apply_layer();
    // One above 547500000, and not the earlier 12: the level held before the move is not restored.
    EXPECT_EQ(ed->selected_placement()->level, 547500001);
    EXPECT_EQ(count(GamePacketType::reapply_dyn_obj_marking), 2);
}

TEST_F(EditorPropertiesTest, ParentGivesOnePlacementPerStateAndAnUnknownNameIsErased) {
    const std::size_t states = game().dyn_obj("chest")->states().size();
    // With a single state, one placement per state could not be told from a place that kept its
    // only placement.
    ASSERT_GE(states, 2u);
    // A copy, because applying the parent rebuilds the list of placements that the returned
    // reference points into.
    const ObjPlacement first = select(3);
    ed->dialog_data().parent_name = "chest";
    ed->properties().apply_parent();
    const Place& vase = *ed->selected();
    EXPECT_EQ(vase.m_obj_creation_data.parent_id, "chest");
    ASSERT_EQ(vase.all_possible_positions().size(), states);
    for (const ObjPlacement& p : vase.all_possible_positions())
        EXPECT_TRUE(p == first);

    // An unknown name is wiped from the dialog, but the place keeps its parent and does not take
    // the emptied field as a choice.
    ed->dialog_data().parent_name = "no such object";
    ed->properties().apply_parent();
    EXPECT_EQ(ed->dialog_data().parent_name, "");
    EXPECT_EQ(vase.m_obj_creation_data.parent_id, "chest") << "the parent stays";

    // An empty name that is applied does count as a choice: it removes the parent, and the
    // placements shrink back to one.
    ed->dialog_data().parent_name.clear();
    ed->properties().apply_parent();
    EXPECT_EQ(vase.m_obj_creation_data.parent_id, "");
    EXPECT_EQ(vase.all_possible_positions().size(), 1u);
}

TEST_F(EditorPropertiesTest, PlanesStopAtBothEnds) {
    const int planes = int(game().planes().size());
    ASSERT_GE(planes, 2);
    ed->prev_plane();
    EXPECT_EQ(ed->plane(), 0);
    // More steps than there are planes, so the last ones push against the upper end. With two
    // planes that is four steps, and the result must stay 1; wrapping round would end at 0.
    for (int i = 0; i < planes + 2; ++i)
        ed->next_plane();
    EXPECT_EQ(ed->plane(), planes - 1);
}

TEST_F(EditorPropertiesTest, NothingOverlappingAboveMovesNothingAndSendsNothing) {
    ObjPlacement& vase = select(3);
    const EditorInterface::Places before = places();
    // The caller hands over the area to search for overlaps, so the test can choose one that lies
    // clear of the demo level's placements.
    const EditorInterface::Box far_away{5000, 5000, 5100, 5100};
    ed->properties().raise_position(vase, far_away);
    ed->properties().lower_position(vase, far_away);
    EXPECT_TRUE(places() == before);
    EXPECT_EQ(count(GamePacketType::reapply_dyn_obj_marking), 0);
}

TEST_F(EditorPropertiesTest, StateMovesNeedAKnownObjectAndState) {
    const EditorInterface::Places before = places();
    const auto dyn_objs_before = game().level_marking_data().dyn_objs;
    // The rows cover a missing name, an unknown object, and a known object with a state past the
    // end or below zero. The row with 99 relies on the chest having fewer than 100 states.
    const struct {
        const char* name;
        int state;
    } cases[] = {{"", 0}, {"no such object", 0}, {"chest", 99}, {"chest", -1}};
    for (const auto& c : cases) {
        ed->dialog_data().dyn_obj_name = c.name;
        ed->dialog_data().dyn_obj_state = c.state;
        ed->properties().raise_state();
        ed->properties().lower_state();
        // Both copies were taken once before the loop, so they also show that no row left a change
        // behind for the next.
        EXPECT_TRUE(places() == before) << c.name << " " << c.state;
        EXPECT_TRUE(game().level_marking_data().dyn_objs == dyn_objs_before) << c.name;
    }
    EXPECT_EQ(count(GamePacketType::reapply_dyn_obj_marking), 0);
}

TEST_F(EditorPropertiesTest, ResetQuadsPutsTheImageQuadBackToScaleOne) {
    ObjPlacement& vase = select(3);
    // Gives the placement an image size and centre first, so that its corners describe a real quad
    // that scaling can change.
    vase.drawing_params.set_image_params(math::Dimensions2<float>(32, 32),
                                         math::Vector2<float>(0.5f, 0.5f));
    // Copied by value, since the calls below change the placement that the parameters came from.
    const game::logic::ObjDrawingParams fresh = vase.drawing_params;
    ed->dialog_data().scale = 2;
    ed->properties().apply_scale();
    // Without this the later comparison would prove nothing: a scale that was never applied would
    // leave the corners equal from the start.
    ASSERT_EQ(ed->selected_placement()->drawing_params.scale, 2.0f);
    ed->properties().reset_quads();
    EXPECT_EQ(ed->selected_placement()->drawing_params.scale, 1.0f);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ed->selected_placement()->drawing_params.corners[i].x, fresh.corners[i].x);
        EXPECT_FLOAT_EQ(ed->selected_placement()->drawing_params.corners[i].y, fresh.corners[i].y);
    }
}

TEST_F(EditorPropertiesTest, ARefusedScaleOrAngleKeepsTheValueInEffectAndSaysWhy) {
    using Field = float EditorDialogData::*;
    // Pointers to members let one loop drive five different fields. The scale rows meet separate
    // limits: -1 fails the sign rule, while 0.001 is above 0 and is turned down because the image
    // cannot be fitted.
    struct Case {
        Field field;
        void (EditorProperties::*apply)();
        float value;
        const char* refusal;
    } cases[] = {
        {&EditorDialogData::scale, &EditorProperties::apply_scale, std::nanf(""),
         "scale: not a number"},
        {&EditorDialogData::scale, &EditorProperties::apply_scale, -1, "scale: must be above 0"},
        {&EditorDialogData::scale, &EditorProperties::apply_scale, 0.001f,
         "scale: the scaled image cannot be fitted"},
        {&EditorDialogData::light_scale, &EditorProperties::apply_light_scale, INFINITY,
         "light scale: infinite"},
        {&EditorDialogData::shadow_scale, &EditorProperties::apply_shadow_scale, 1e30f,
         "shadow scale: must be at most 1000"},
        {&EditorDialogData::angle, &EditorProperties::apply_angle, std::nanf(""),
         "angle: not a number"},
        {&EditorDialogData::shadow_angle, &EditorProperties::apply_shadow_angle, -INFINITY,
         "shadow angle: infinite"},
    };
    select(3);
    const ObjPlacement before = *ed->selected_placement();
    EditorDialogData& d = ed->dialog_data();
    for (const Case& c : cases) {
        d.*c.field = c.value;
        std::invoke(c.apply, ed->properties());
        EXPECT_EQ(d.refusal, c.refusal);
        EXPECT_TRUE(*ed->selected_placement() == before) << c.refusal;
        // Equality would not do for the rows with NaN, which never compares equal, even to itself.
        // The refused input must have been replaced in the dialog by a finite number.
        EXPECT_TRUE(std::isfinite(d.*c.field)) << c.refusal;
    }
    // A valid value after the refusals clears the message and takes effect, so a refusal does not
    // block the next entry.
    d.scale = 2;
    ed->properties().apply_scale();
    EXPECT_EQ(d.refusal, "");
    EXPECT_EQ(ed->selected_placement()->drawing_params.scale, 2.0f);
}

} // namespace
} // namespace tarvo::test
