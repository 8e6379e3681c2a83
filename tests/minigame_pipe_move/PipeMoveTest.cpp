// The pipe assembly played through the host's calls with a scripted cursor: pieces caught,
// carried, gliding into places, welded, pulled out again and falling loose; the network's
// places and links; the pipe test with its leaks; the drawing order.
#include "minigames/PipeMove/PipeMove.h"

#include "base/config/ConfigValues.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "tests/minigame_pipe_move/PipeMoveFixture.h"

#include <cmath>

namespace tarvo::test {
namespace {

using pipe_move::JointRecord;

class PipeMoveTest : public PipeMoveFixture {};

TEST_F(PipeMoveTest, TheBeginAndEndPiecesStandFixedTheOthersLieInTheZoneWithGappedOrders) {
    begin();
    ASSERT_EQ(pipe.elements().size(), 4u);
    EXPECT_EQ(pipe.begin_element().get(), &piece(0));
    EXPECT_EQ(pipe.end_element().get(), &piece(3));
    for (std::size_t i : {0u, 3u}) {
        EXPECT_TRUE(piece(i).is_fixed());
        EXPECT_TRUE(piece(i).is_attached());
        EXPECT_EQ(piece(i).order(), 0);
        EXPECT_EQ(piece(i).grid_position().x, place(int(i)).x);
        EXPECT_EQ(piece(i).shadow_grid_position().x, place(int(i)).x + 2) << "down shift";
    }
    for (std::size_t i : {1u, 2u}) {
        EXPECT_FALSE(piece(i).is_attached());
        EXPECT_EQ(piece(i).order(), int(i) + 1) << "the record's place counted from 1";
        const P g = piece(i).grid_position();
        EXPECT_GE(g.x, 0);
        EXPECT_LE(g.x + pm_piece_w, 80);
        EXPECT_GE(g.y, 30);
        EXPECT_LE(g.y + pm_piece_h, 60);
        EXPECT_EQ(piece(i).shadow_grid_position().x, g.x + 6) << "up shift";
        EXPECT_EQ(piece(i).color().ToInt(), 0xFFC8C8C8u) << "not attached colour at once";
    }
}

TEST_F(PipeMoveTest, AZoneNarrowerThanAPiecePutsItsCornerOnTheZones) {
    write_pictures();
    set_settings_xml(
        pipe_move_xml("", "<elements_creation_zone_0 position=\"33;41\" dimensions=\"4;2\"/>"));
    load_settings(*settings, "test/pipe_move");
    start(pipe, settings);
    for (std::size_t i : {1u, 2u}) {
        EXPECT_EQ(piece(i).grid_position().x, 33);
        EXPECT_EQ(piece(i).grid_position().y, 41);
    }
}

TEST_F(PipeMoveTest, AHeldPieceGlidesInAtExactlyTheAttachRadiusNotOnePixelFurther) {
    begin();
    PipeMoveElement& a = piece(1);
    // 6 across and 8 down: 10 pixels from its place; 6 and 9 is beyond.
    carry(a, P(place(1).x + 6, place(1).y + 9));
    EXPECT_EQ(a.image_state(), PipeMoveElement::image_state_not_attached);
    EXPECT_EQ(a.grid_position().y, place(1).y + 9);
    move(mouse.x, mouse.y - 1);
    frame();
    frame();
    EXPECT_EQ(a.image_state(), PipeMoveElement::image_state_attaching);
    EXPECT_EQ(a.pending_variant().place.x, place(1).x);
    EXPECT_EQ(a.pending_variant().place.y, place(1).y);
    EXPECT_EQ(tutor_postpones, 1) << "gliding in is a player action";
    settle();
    EXPECT_EQ(a.image_state(), PipeMoveElement::image_state_attached);
    EXPECT_FALSE(a.is_attached()) << "held: standing in its place, not welded";
    EXPECT_EQ(a.grid_position().x, place(1).x);
    release_select();
    EXPECT_TRUE(a.is_welding());
    settle();
    EXPECT_TRUE(a.is_attached());
    EXPECT_TRUE(linked(1, 0));
    EXPECT_TRUE(linked(0, 1));
}

TEST_F(PipeMoveTest, AReleaseDuringTheGlideWeldsOnArrival) {
    begin();
    PipeMoveElement& a = piece(1);
    carry(a, P(place(1).x + 3, place(1).y + 3));
    ASSERT_EQ(a.image_state(), PipeMoveElement::image_state_attaching);
    release_select();
    EXPECT_FALSE(a.is_welding());
    for (int n = 0; n < 200 && a.image_state() == PipeMoveElement::image_state_attaching; ++n)
        frame();
    EXPECT_EQ(a.grid_position().x, place(1).x);
    EXPECT_TRUE(a.is_welding()) << "welding in the frame it arrived";
    settle();
    EXPECT_TRUE(a.is_attached());
}

TEST_F(PipeMoveTest, ASnappedPieceDetachesAtExactlyTheDetachRadius) {
    begin();
    PipeMoveElement& a = piece(1);
    put(a, place(1));
    ASSERT_TRUE(a.is_attached());
    const P grab(place(1).x + 7, place(1).y + 5);
    move(grab.x, grab.y);
    press_select();
    frame();
    ASSERT_TRUE(a.is_catched());
    // 9 and 12: 15 pixels, the detach radius; 9 and 11 is short of it.
    move(grab.x + 9, grab.y + 11);
    frame();
    EXPECT_EQ(a.image_state(), PipeMoveElement::image_state_attached);
    move(grab.x + 9, grab.y + 12);
    frame();
    EXPECT_EQ(a.image_state(), PipeMoveElement::image_state_detaching);
    EXPECT_FALSE(a.is_attached());
    EXPECT_TRUE(linked(0, 1)) << "linked until it is out";
    settle();
    EXPECT_EQ(a.image_state(), PipeMoveElement::image_state_not_attached);
    EXPECT_FALSE(linked(0, 1));
}

TEST_F(PipeMoveTest, APieceDraggedAgainstTheRightEdgeStopsThereAndFollowsBackAtOnce) {
    // The screen's width as the program reads it at start: 1024 by default.
    popcap::app_config_values().sync_values();
    begin();
    PipeMoveElement& a = piece(1);
    point_at(a);
    press_select();
    ASSERT_TRUE(a.is_catched());
    frame();
    move(mouse.x + 1100, mouse.y);
    frame();
    EXPECT_FLOAT_EQ(a.image_rect().x1, 1024) << "the frame touches the edge";
    move(mouse.x - 10, mouse.y);
    frame();
    EXPECT_FLOAT_EQ(a.image_rect().x1, 1014) << "back with the cursor at once";
}

TEST_F(PipeMoveTest, AWeldedPieceJoinedToBothEndsFadesTowardItsColourAtTheChangeRate) {
    begin();
    put(piece(1), place(1));
    EXPECT_TRUE(piece(1).is_attached());
    EXPECT_EQ(piece(2).color().ToInt(), 0xFFC8C8C8u) << "loose: the not attached colour";
    put(piece(2), place(2));
    ASSERT_TRUE(piece(2).is_attached());
    // Whatever the colours were after the welds, a second of frames reaches the target:
    // 255 x dt / color_change_time per channel and frame.
    const Sexy::Color before = piece(2).color();
    frame(0.1f);
    // Toward (0, 255, 0) by at most 25.5 per channel, truncated.
    const auto toward = [](int value, int target) {
        const float step = 25.5f;
        return std::abs(float(target - value)) <= step
                   ? target
                   : int(float(value) + (target > value ? step : -step));
    };
    EXPECT_EQ(piece(2).color().GetRed(), toward(before.GetRed(), 0));
    EXPECT_EQ(piece(2).color().GetGreen(), toward(before.GetGreen(), 255));
    EXPECT_EQ(piece(2).color().GetBlue(), toward(before.GetBlue(), 0));
    play(1.0f, 0.1f);
    EXPECT_EQ(piece(2).color().ToInt(), 0xFF00FF00u);
    EXPECT_EQ(piece(1).color().ToInt(), 0xFF00FF00u);
    EXPECT_EQ(piece(0).color().ToInt(), 0xFF00FF00u) << "the begin piece too";
}

TEST_F(PipeMoveTest, TheSparksRunAlongTheJointDuringTheWeld) {
    begin();
    PipeMoveElement& a = piece(1);
    carry(a, place(1));
    settle();
    release_select();
    ASSERT_TRUE(a.is_welding());
    frame(0.25f);
    EXPECT_NEAR(a.weld_progress(), 0.5f, 1e-4);
    draw(80, 60);
    EXPECT_EQ(pipe.welding_effects_drawn(), 1);
    // The spark's 4 x 4 frame centred halfway down the joint (0, 3)-(0, 6) of the piece.
    EXPECT_EQ(drawn(place(1).x, place(1).y + 4), pm_orange);
    EXPECT_NE(drawn(place(1).x, place(1).y + 1), pm_orange);
    frame(0.25f);
    EXPECT_FALSE(a.is_welding()) << "done after attaching_time";
    draw(80, 60);
    EXPECT_EQ(pipe.welding_effects_drawn(), 0);
}

TEST_F(PipeMoveTest, JointsMustAgreeInRunAndColourToGiveAPlace) {
    begin();
    PipeMoveElement& a = piece(1);
    ASSERT_EQ(pipe.attach_variants(a, 1000).size(), 1u);
    {
        pipe_move::SideJoint& j = a.joint(pipe_move::side_left, 0);
        const Sexy::Color kept = j.color;
        j.color = Sexy::Color(1, 2, 3, 255);
        EXPECT_TRUE(pipe.attach_variants(a, 1000).empty()) << "colour";
        j.color = kept;
        j.second.y += 1;
        EXPECT_TRUE(pipe.attach_variants(a, 1000).empty()) << "length";
        j.second = {j.first.x + 3, j.first.y};
        EXPECT_TRUE(pipe.attach_variants(a, 1000).empty()) << "orientation";
    }
}

// A piece let go against the standing pipe where none of its joints fits stays tinted while it
// lies there, so that it does not look placed; one let go away from the pipe is not.
TEST_F(PipeMoveTest, APieceLetGoWhereItDoesNotFitIsTintedWhileItLiesThere) {
    // The screen's size bounds a carried piece: as the program reads it at start.
    popcap::app_config_values().sync_values();
    begin();
    const Sexy::Color red(235, 70, 60, 255);
    PipeMoveElement& wrong = piece(2);
    carry(wrong, place(1));
    ASSERT_EQ(wrong.image_state(), PipeMoveElement::image_state_not_attached) << "no fit there";
    EXPECT_FALSE(wrong.is_misfit()) << "not while held";
    release_select();
    frame();
    EXPECT_TRUE(wrong.is_misfit());
    EXPECT_EQ(wrong.color(), red);
    play(10);
    EXPECT_TRUE(wrong.is_misfit()) << "as long as it lies there";
    EXPECT_EQ(wrong.color(), red);
    EXPECT_EQ(wrong.grid_position(), place(1)) << "where it was let go";

    carry(wrong, P(place(2).x, 45));
    EXPECT_FALSE(wrong.is_misfit()) << "taken up again";
    release_select();
    frame();
    EXPECT_FALSE(wrong.is_misfit()) << "let go away from the pipe";
    play(2);
    EXPECT_NE(wrong.color(), red) << "faded back to the loose tint";

    PipeMoveElement& away = piece(1);
    carry(away, P(place(1).x, 45));
    release_select();
    frame();
    EXPECT_FALSE(away.is_misfit());
    EXPECT_NE(away.color(), red);
}

TEST_F(PipeMoveTest, OfTwoPlacesTheSmallerXWinsAndVisibleOverlapRefusesOne) {
    begin();
    PipeMoveElement& a = piece(1);
    // A second blue joint at the begin piece's bottom right corner for a's top side: a's
    // place there is (9, 15), left of the pipe's own place (15, 5).
    piece(0).add_joints({JointRecord{{9, 9}, {9, 9}, {0, 1}, Sexy::Color(pm_blue)}});
    a.add_joints({JointRecord{{0, 0}, {0, 0}, {0, -1}, Sexy::Color(pm_blue)}});
    const auto variants = pipe.attach_variants(a, 1000);
    ASSERT_EQ(variants.size(), 2u);
    EXPECT_EQ(variants.begin()->first.x, 9);
    EXPECT_EQ(variants.begin()->first.y, 15);
    // Thrown beside its place, the piece still takes the smaller x, farther away.
    carry(a, P(14, 7));
    EXPECT_EQ(a.pending_variant().place.x, 9);
    release_select();
    settle();
    // The place overlapping the begin piece is refused: (0, 0) for a's top joint under the
    // begin piece's joint at its own top left corner.
    piece(0).add_joints({JointRecord{{4, 0}, {4, 0}, {0, -1}, Sexy::Color(pm_magenta)}});
    PipeMoveElement& b = piece(2);
    b.add_joints({JointRecord{{0, 9}, {0, 9}, {0, 1}, Sexy::Color(pm_magenta)}});
    // b's bottom joint meets the begin piece's top one at (4, -5): b above the pipe, clear.
    EXPECT_EQ(pipe.attach_variants(b, 1000).count(P(4, -5)), 1u);
    EXPECT_FALSE(pipe.overlaps(b, P(4, -5)));
    EXPECT_TRUE(pipe.overlaps(b, P(4, -4))) << "one row over the begin piece";
}

TEST_F(PipeMoveTest, PixelsBelowTheVisibleAlphaNeverBlock) {
    write_pictures();
    // The pipe's top row half transparent (alpha 127, below visible_pixel_alpha 128).
    write_image("pm/pipe", pm_width, pm_height, [](int x, int y) {
        return piece_at(x, y) < 0 ? 0u : (y == pm_top ? 0x7F808080u : pm_grey);
    });
    set_settings_xml(pipe_move_xml());
    load_settings(*settings, "test/pipe_move");
    start(pipe, settings);
    EXPECT_FALSE(pipe.overlaps(piece(1), P(0, -4))) << "a's bottom row over the begin's top";
    EXPECT_TRUE(pipe.overlaps(piece(1), P(0, -3)));
}

TEST_F(PipeMoveTest, WhileAPieceGlidesOrWeldsAHeldPieceFindsNoPlace) {
    begin();
    PipeMoveElement& a = piece(1);
    put(a, place(1));
    // A welded piece caught and let go welds again.
    move(place(1).x + 7, place(1).y + 5);
    press_select();
    release_select();
    ASSERT_TRUE(a.is_welding());
    EXPECT_TRUE(pipe.attach_variants_when_idle(piece(2), 1000).empty());
    EXPECT_FALSE(pipe.attach_variants(piece(2), 1000).empty()) << "a welding piece is a place";
}

TEST_F(PipeMoveTest, PullingOutTheOnlyLinkDropsTheBranchUnlessTheEndHoldsIt) {
    region[3] = pm_orange; // no end piece: a, b and c loose
    begin();
    ASSERT_FALSE(pipe.end_element());
    put(piece(1), place(1));
    put(piece(2), place(2));
    ASSERT_TRUE(piece(2).is_attached());
    ASSERT_TRUE(linked(1, 2));
    pull_out(piece(1));
    EXPECT_EQ(piece(1).image_state(), PipeMoveElement::image_state_not_attached);
    EXPECT_EQ(piece(2).image_state(), PipeMoveElement::image_state_not_attached)
        << "cut off from every fixed piece";
    EXPECT_FALSE(linked(1, 2));
    EXPECT_GT(piece(2).order(), piece(1).order()) << "each fallen piece goes on top";
    release_select();
}

TEST_F(PipeMoveTest, ABranchJoinedToTheEndStaysWhenItsLinkToTheBeginGoes) {
    begin();
    put(piece(1), place(1));
    put(piece(2), place(2));
    ASSERT_TRUE(linked(2, 3));
    pull_out(piece(1));
    release_select();
    EXPECT_EQ(piece(1).image_state(), PipeMoveElement::image_state_not_attached);
    EXPECT_TRUE(piece(2).is_attached()) << "anchored to the end piece";
}

TEST_F(PipeMoveTest, ALoosePieceLyingInTheNeighbouringPlaceWeldsTooAHeldOneNever) {
    region[3] = pm_orange;
    begin();
    // b dropped exactly in its place before a is there: no place to glide into, it lies.
    put(piece(2), place(2));
    ASSERT_EQ(piece(2).image_state(), PipeMoveElement::image_state_not_attached);
    ASSERT_EQ(piece(2).grid_position().x, place(2).x);
    carry(piece(1), place(1));
    settle();
    release_select();
    EXPECT_TRUE(piece(1).is_welding());
    EXPECT_TRUE(piece(2).is_welding()) << "welded in a chain";
    settle();
    EXPECT_TRUE(linked(1, 2));
}

TEST_F(PipeMoveTest, AHeldPieceLyingInTheNeighbouringPlaceIsNotWeldedByTheChain) {
    region[3] = pm_orange;
    begin();
    put(piece(2), place(2));
    // Hold b where it lies, then weld a through the network directly.
    move(place(2).x + 7, place(2).y + 5);
    press_select();
    ASSERT_TRUE(piece(2).is_catched());
    pipe_move::AttachVariant v;
    v.place = place(1);
    v.connections = pipe.attach_variants(piece(1), 1000).begin()->second;
    piece(1).start_welding(v);
    EXPECT_FALSE(piece(2).is_welding());
}

TEST_F(PipeMoveTest, FreeConnectionsOfALoneBeginPieceListAllItsJoints) {
    begin();
    piece(0).add_joints({JointRecord{{3, 0}, {5, 0}, {0, -1}, Sexy::Color(pm_cyan)}});
    const auto free = pipe.free_connections(pipe.begin_element());
    ASSERT_EQ(free.size(), 2u);
    EXPECT_EQ(free[0].side, pipe_move::side_top);
    EXPECT_EQ(free[1].side, pipe_move::side_right);
    EXPECT_TRUE(pipe.free_connections({}).empty());
    EXPECT_FALSE(pipe.connected({}, pipe.begin_element()));
}

TEST_F(PipeMoveTest, ThePipeTestCompletesAClosedPipeAndLeaksAtEveryFreeJoint) {
    begin();
    pipe.set_pipe_test(true);
    ASSERT_EQ(pipe.leaks().size(), 1u) << "the begin piece's one joint";
    EXPECT_FALSE(pipe.is_complete());
    const auto& leak = pipe.leaks()[0]->data();
    EXPECT_EQ(leak.start.x, 14);
    EXPECT_EQ(leak.start.y, pm_top + 3);
    EXPECT_EQ(leak.end.y, pm_top + 6);
    EXPECT_EQ(leak.direction.x, 1);
    pipe.set_pipe_test(false);
    EXPECT_TRUE(pipe.leaks().empty());

    put(piece(1), place(1));
    pipe.set_pipe_test(true);
    ASSERT_EQ(pipe.leaks().size(), 1u) << "again, from the pipe as it is now";
    EXPECT_EQ(pipe.leaks()[0]->data().start.x, place(1).x + 14);
    pipe.set_pipe_test(false);

    put(piece(2), place(2));
    pipe.set_pipe_test(true);
    EXPECT_TRUE(pipe.leaks().empty());
    EXPECT_TRUE(pipe.is_complete());
    EXPECT_EQ(pipe.tutor_lesson_path("x"), "menu/tutor/TutorLesson_PipeTest");
    pipe.set_pipe_test(false);
    EXPECT_TRUE(pipe.is_complete()) << "for good";
}

TEST_F(PipeMoveTest, WithoutABeginPieceNothingCompletesOrLeaks) {
    region[0] = pm_orange;
    begin();
    ASSERT_FALSE(pipe.begin_element());
    pipe.set_pipe_test(true);
    EXPECT_FALSE(pipe.is_complete());
    EXPECT_TRUE(pipe.leaks().empty());
    draw(80, 60);
}

TEST_F(PipeMoveTest, DuringTheTestPressesChangeNothingAndAHeldPieceStaysHeld) {
    begin();
    PipeMoveElement& a = piece(1);
    point_at(a);
    press_select();
    ASSERT_TRUE(a.is_catched());
    pipe.set_pipe_test(true);
    release_select();
    EXPECT_TRUE(a.is_catched());
    point_at(piece(2));
    press_select();
    EXPECT_FALSE(piece(2).is_catched());
    release_select();
    frame();
    EXPECT_EQ(cursors.back(), "") << "no cursor while the test runs";
    pipe.set_pipe_test(false);
    frame();
    EXPECT_EQ(cursors.back(), "dragging") << "still held after the test";
    press_select();
    release_select();
    EXPECT_FALSE(a.is_catched()) << "the next press and release lets go";
}

TEST_F(PipeMoveTest, OfTwoPiecesOfOneOrderUnderTheCursorTheEarlierIsCaught) {
    write_pictures();
    set_settings_xml(
        pipe_move_xml("", "<elements_creation_zone_0 position=\"33;41\" dimensions=\"1;1\"/>"));
    load_settings(*settings, "test/pipe_move");
    start(pipe, settings);
    piece(2).set_order(piece(1).order());
    move(40, 45);
    EXPECT_EQ(pipe.element_under_cursor().get(), &piece(1));
    press_select();
    EXPECT_TRUE(piece(1).is_catched());
    EXPECT_FALSE(piece(2).is_catched());
    EXPECT_EQ(piece(1).order(), 3) << "the greatest order + 1";
}

TEST_F(PipeMoveTest, TheWeldingEffectsAreDrawnJustAboveTheFirstLoosePiece) {
    region[3] = pm_orange;
    begin();
    // c over a's place and b elsewhere: c is the first loose piece in drawing order.
    put(piece(3), P(place(1).x - 5, place(1).y));
    put(piece(2), P(50, 40));
    carry(piece(1), place(1));
    settle();
    release_select();
    ASSERT_TRUE(piece(1).is_welding());
    frame(0.25f);
    draw(80, 60);
    EXPECT_EQ(drawn(place(1).x, place(1).y + 4), pm_orange) << "above c";
    // b carried on top of everything covers the spark.
    carry(piece(2), P(place(1).x - 5, place(1).y));
    draw(80, 60);
    EXPECT_EQ(pipe.welding_effects_drawn(), 1);
    EXPECT_NE(drawn(place(1).x, place(1).y + 4), pm_orange) << "under b";
}

} // namespace
} // namespace tarvo::test
