// A lesson's tooltips over the demo level in the demo's own frames, fonts and button, drawn by
// the software pipeline: a centred tooltip with its OK button, and a pointer tooltip whose tail
// ends beside the point it shows, mirrored where the target lies near the screen's left edge.
#include "Gui/tutor/TutorTooltip.h"
#include "tests/support/HudFixture.h"
#include "tests/support/StoredPicture.h"

namespace {

using namespace tarvo;
using namespace tarvo::game::gui;

class TutorPictures : public test::HudFixture {};

TEST_F(TutorPictures, ALessonsCentredAndPointerTooltipsOverTheDemoLevel) {
    GameDesktop& level = demo_with_its_titles();
    const TutorTooltipPtr centred = make_centered_tooltip(
        L"A click that finds nothing counts against you. Too many of them in a row and the "
        L"level punishes you: look before you click!",
        control_rect(level), close_self);
    const TutorTooltipPtr pointer =
        make_pointer_tooltip(L"The things to find are listed here.", {600, 640}, {}, close_self);
    const TutorTooltipPtr mirrored =
        make_pointer_tooltip(L"Near the edge the tail turns.", {60, 300}, {}, no_button);
    EXPECT_TRUE(mirrored->is_mirrored_horizontally());
    for (const TutorTooltipPtr& tooltip : {centred, pointer, mirrored})
        level.add_child(tooltip.get());
    level.update_renderers(0);
    test::expect_picture_as_stored(draw(level), W, H, "draw/tutor/lesson_tooltips.png",
                                   "tutor_lesson_tooltips.png");
    for (const TutorTooltipPtr& tooltip : {centred, pointer, mirrored})
        tooltip->close();
}

} // namespace
