// The tutor tooltip: its layout with and without the OK button, its placement beside a target
// (mirrored at the left and top edges, clamped at the right and bottom), the centred and
// pointer factories, and closing once, by OK, by its lesson or by going.
#include "tests/support/TutorFixture.h"

#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/StaticText.h"
#include "tests/support/Pixels.h"

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;
using tarvo::math::Dimensions2;
using tarvo::math::Point2;

class TutorTooltipTest : public test::TutorFixture {
protected:
    // With the default text this gives a box of 50 x 39 including the OK button, the size the
    // placement tests calculate with.
    TutorTooltipPtr pointer(const std::wstring& text = L"abcdef") {
        return make_tooltip("menu/tutor/tooltip_with_pointer", text, close_self);
    }
};

TEST_F(TutorTooltipTest, TheBoxHoldsTheTextAndTheOkButtonBelowItOrNoButton) {
    // Text 6 x 10 in the fixed font; paddings 4, 3, 6, 5; the button 40 x 16.
    const struct {
        TutorTooltipStyle style;
        // The wider of text and button sets the width: 40 + 4 + 6 = 50. The height stacks top
        // padding, text, gap, button and bottom padding: 3 + 10 + 5 + 16 + 5 = 39. Without a
        // button the text sets the width, 16, and the bottom padding still counts twice, giving
        // 23.
        Dimensions2<int> size;
        bool button;
    } cases[] = {
        {close_self, {40 + 4 + 6, 3 + 10 + 5 + 16 + 5}, true},
        {close_all, {40 + 4 + 6, 3 + 10 + 5 + 16 + 5}, true},
        {no_button, {6 + 4 + 6, 3 + 10 + 2 * 5}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        const TutorTooltipPtr tip = make_tooltip("menu/tutor/tooltip", L"abcdef", c.style);
        EXPECT_EQ(tip->dimensions().width, c.size.width);
        EXPECT_EQ(tip->dimensions().height, c.size.height);
        EXPECT_EQ(tip->text().position(), Point2<int>(4, 3));
        EXPECT_EQ(tip->ok_button().is_visible(), c.button);
        EXPECT_EQ(tip->ok_button().is_enabled(), c.button);
        if (c.button) {
            // The button is centred in the whole box, (50 - 40) / 2 = 5, not between the side
            // paddings, which would put it at 4.
            EXPECT_EQ(tip->ok_button().position(), Point2<int>(5, 3 + 10 + 5));
        }
    }
    // A text wider than the button widens the box; the button stays centred.
    const TutorTooltipPtr wide =
        make_tooltip("menu/tutor/tooltip", std::wstring(60, L'a'), close_self);
    EXPECT_EQ(wide->dimensions().width, 60 + 10);
    EXPECT_EQ(wide->ok_button().position().x, (70 - 40) / 2);
    // Letters are one unit wide, so 60 of them under a limit of 25 take three lines. Setting the
    // limit lays the box out again at once, without a separate call.
    wide->set_width_limit(25);
    EXPECT_EQ(wide->text().dimensions().width, 25);
    EXPECT_EQ(wide->dimensions().height, 3 + 3 * 10 + 5 + 16 + 5);
}

TEST_F(TutorTooltipTest, PlacedAboveTheTargetMirroredAtTheLeftAndTopClampedAtTheRightAndBottom) {
    const TutorBounds bounds{0, 0, 1024, 768};
    const int w = 50, h = 39;
    const struct {
        const char* name;
        // Normally the box ends 20 to the right of the target and its bottom edge touches it: 500
        // - 50 + 20 = 470 and 400 - 39 = 361. For a target at x 10 that would start at -20, so the
        // box is mirrored to start 20 left of the target, at -10, and is not clamped there. At
        // 1020 it would end at 1040, so it is pushed back to 974.
        Point2<int> target;
        Point2<int> at;
        bool mirrored_x, mirrored_y;
    } cases[] = {
        {"in the middle", {500, 400}, {500 - w + 20, 400 - h}, false, false},
        {"near the left edge", {10, 400}, {10 - 20, 400 - h}, true, false},
        {"near the right edge", {1020, 400}, {1024 - w, 400 - h}, false, false},
        {"near the top", {500, 5}, {500 - w + 20, 5}, false, true},
        {"in the top-left corner", {10, 5}, {10 - 20, 5}, true, true},
        {"below the bottom", {500, 800}, {500 - w + 20, 768 - h}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TutorTooltipPtr tip = pointer();
        // The expected places are built from w and h, so a different box size has to stop the test
        // here.
        ASSERT_EQ(tip->dimensions().width, w);
        ASSERT_EQ(tip->dimensions().height, h);
        place_at_point(*tip, c.target.x, c.target.y, 20, bounds);
        EXPECT_EQ(tip->position(), c.at);
        EXPECT_EQ(tip->is_mirrored_horizontally(), c.mirrored_x);
        EXPECT_EQ(tip->is_mirrored_vertically(), c.mirrored_y);
    }
}

TEST_F(TutorTooltipTest, ATextTallerThanHalfTheBoundsIsLaidOutAgainAtTwoThirdsOfTheirHeight) {
    const TutorTooltipPtr tip = pointer(std::wstring(2000, L'a'));
    // The new layout applies when twice the height exceeds the height of the bounds, so the text
    // must meet that first.
    ASSERT_GT(2 * tip->dimensions().height, 120);
    place_at_point(*tip, 500, 100, 20, {0, 0, 1024, 120});
    // The limit is a width, though it is taken from the height of the bounds: 120 * 2 / 3 = 80.
    EXPECT_EQ(tip->width_limit(), 80);
    EXPECT_EQ(tip->text().dimensions().width, 80);
    // A short text keeps its width.
    const TutorTooltipPtr short_tip = pointer();
    place_at_point(*short_tip, 500, 100, 20, {0, 0, 1024, 120});
    // The short box is 39 high and 78 does not exceed 120, so no limit is set and it stays 0.
    EXPECT_EQ(short_tip->width_limit(), 0);
}

TEST_F(TutorTooltipTest, FactoriesCentreInTheRectangleOrPointAtTheTargetOnTheScreen) {
    // The rectangle is given by its edges, so it is 201 x 101. Halving the spare room rounds down:
    // 151 / 2 = 75 puts the left edge at 175, and 62 / 2 = 31 puts the top at 81.
    const TutorTooltipPtr centred =
        make_centered_tooltip(L"abcdef", {100, 50, 301, 151}, close_all);
    EXPECT_EQ(centred->position(), Point2<int>(100 + (201 - 50) / 2, 50 + (101 - 39) / 2));
    EXPECT_EQ(centred->style(), close_all);

    auto picture = boost::shared_ptr<Sexy::Image>(test::make_image(4, 4).release());
    // No offset is passed here, yet the box lands where place_at_point() puts it with an offset of
    // 20.
    const TutorTooltipPtr aimed =
        make_pointer_tooltip(L"abcdef", {500, 400}, {7, 8, picture}, close_self);
    EXPECT_EQ(aimed->position(), Point2<int>(470, 361));
    EXPECT_EQ(aimed->region().x, 7);
    EXPECT_EQ(aimed->region().image, picture);
    // Mirrored beside the left edge the box would start left of the screen: it goes to (0, 0).
    const TutorTooltipPtr off = make_pointer_tooltip(L"abcdef", {10, 400}, {}, close_self);
    // Placement alone would give (-10, 361). Both coordinates are reset, not just the negative
    // one.
    EXPECT_EQ(off->position(), Point2<int>(0, 0));
    EXPECT_EQ(make_lit_pointer_tooltip(L"abcdef", nullptr, {500, 400}, {}, close_self)->position(),
              Point2<int>(470, 361))
        << "without a lighting the target is only pointed at";
}

TEST_F(TutorTooltipTest, ClosingActsOnceAndAnOpenTooltipThatGoesGivesThePauseBack) {
    add_lesson(1);
    // The tooltip's pause reaches the host through the manager, so a manager has to exist before
    // it is asked for.
    make_manager();
    popcap::Control parent(nullptr);
    const TutorTooltipPtr tip = pointer();
    parent.add_child(tip.get());
    int closes = 0;
    tip->set_on_close([&closes] { ++closes; });
    tip->pause_game_while_shown(manager.get());
    EXPECT_EQ(host.pauses, 1);
    tip->close();
    // The repeated close must neither run the action again nor release a second pause, which would
    // take the host's count below 0.
    tip->close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(host.pauses, 0);
    EXPECT_TRUE(tip->is_closed());
    EXPECT_FALSE(tip->is_enabled());
    EXPECT_FALSE(tip->is_visible());
    EXPECT_EQ(tip->parent(), nullptr);

    TutorTooltipPtr open = pointer();
    open->set_on_close([&closes] { ++closes; });
    open->pause_game_while_shown(manager.get());
    EXPECT_EQ(host.pauses, 1);
    // This drops the last reference to a tooltip that was never closed. Destruction releases the
    // pause but skips the close action, so the counter keeps the 1 from the first tooltip.
    open.reset();
    EXPECT_EQ(host.pauses, 0);
    EXPECT_EQ(closes, 1) << "its owner may be going too";
}

TEST_F(TutorTooltipTest, OkClosesItselfOrEveryTooltipOfTheOverlayWhichEndsTheLessonNextFrame) {
    auto lesson = add_lesson(1);
    TutorTooltipPtr first, second, third;
    // The tooltips are created when the lesson is asked for them during frame(), so the three
    // pointers stay null until then.
    lesson->make = [&] {
        first = make_tooltip("menu/tutor/tooltip", L"one", close_self);
        second = make_tooltip("menu/tutor/tooltip", L"two", close_all);
        third = make_tooltip("menu/tutor/tooltip", L"three", no_button);
        return game::TutorTooltips{first, second, third};
    };
    auto& tutor = make_manager();
    frame();
    system.calculate(0.016f);
    ASSERT_TRUE(overlay());
    first->ok_button().set_selected(true);
    EXPECT_TRUE(first->is_closed());
    EXPECT_FALSE(second->is_closed());
    // The handler is called directly because this tooltip's button is hidden and disabled; the
    // handler itself has to ignore the press.
    third->on_ok_clicked();
    EXPECT_FALSE(third->is_closed()) << "no button, nothing to press";
    frame();
    // Two tooltips are still open, so the overlay stays up.
    EXPECT_TRUE(tutor.is_showing());

    // Pressing a close_all button also closes the tooltip that has no button of its own. The
    // overlay ends on the frame after the last tooltip closes, and the host's pause is released
    // with it.
    second->ok_button().set_selected(true);
    EXPECT_TRUE(second->is_closed());
    EXPECT_TRUE(third->is_closed());
    frame();
    EXPECT_FALSE(tutor.is_showing());
    EXPECT_EQ(host.pauses, 0);
}

} // namespace
