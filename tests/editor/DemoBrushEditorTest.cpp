// The brush effect editor over the demo data: the canvas and brush of its properties node, and
// the canvas after a stroke with the help line naming the keys.
#include "editor/BrushEffectEditor.h"

#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/StaticText.h"
#include "tests/support/ModalPictures.h"
#include "tests/support/Pixels.h"

#include <boost/make_shared.hpp>

namespace tarvo::test {
namespace {

using game::gui::BrushEffectEditor;

// Only the demo fixture of the modal pictures is used here.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(DemoModalPictures);

// Runs the brush editor as a modal screen on a screen system built over the demo fixture's
// application. The test pushes the editor, steps the system so that it opens, feeds it cursor
// positions with one step after each, and compares the control's drawing with a stored picture.
// Set-up gives the system its session controller before a screen is pushed; tear-down pops the
// screens and runs a zero-length step before the controller and the demo data go.
class DemoBrushEditorTest : public DemoModalFixture {
protected:
    void SetUp() override {
        DemoModalFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // checked here.
        if (HasFatalFailure())
            return;
        system.set_session_controller(
            boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr));
        system.calculate(0.02f);
    }
    void TearDown() override {
        system.pop_all_screens();
        system.calculate(0);
        system.set_session_controller(nullptr);
        DemoModalFixture::TearDown();
    }
    std::vector<std::uint32_t> draw(popcap::Control& root, int width, int height) override {
        const auto image = filled_image(width, height, 0xFF000000u);
        Sexy::Graphics g(image.get());
        root.draw_at(&g, 0, 0);
        return bits_of(*image);
    }

    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

TEST_F(DemoBrushEditorTest, TheCanvasAfterAStrokeWithTheHelpLine) {
    auto editor = boost::make_shared<BrushEffectEditor>(&system);
    system.session_controller()->push_modal_screen(editor);
    system.calculate(0.02f);
    EXPECT_EQ(editor->dimensions(), math::Point2<int>(640, 480));
    EXPECT_EQ(editor->params(), game::gui::BrushParams(40, 255, 12));
    const std::wstring help = editor->help().text();
    for (const wchar_t* key : {L"R:", L"S:", L"P:", L"F2:", L"F3:", L"Esc:"})
        EXPECT_NE(help.find(key), std::wstring::npos) << key;

    // A wave across the canvas, one step a point.
    const math::Point2<int> o = editor->control()->position();
    // Recording starts where the previous step saw the cursor, so this step before the press puts
    // the stroke's start at canvas point (60, 240).
    system.input().set_cursor_position({o.x + 60, o.y + 240});
    system.calculate(0.02f);
    editor->on_select_press();
    for (int x = 60; x <= 580; x += 20) {
        // The heights repeat every four points: x = 60, 80, 100, 120 give y = 260, 180, 300, 220.
        const int y = 240 + (x / 20 % 2 ? 1 : -1) * (x % 80 < 40 ? 60 : 20);
        system.input().set_cursor_position({o.x + x, o.y + y});
        system.calculate(0.02f);
    }
    editor->on_select_release();
    // Moves the brush mask above the wave, whose y stays between 180 and 300.
    system.input().set_cursor_position({o.x + 320, o.y + 120});
    const std::vector<std::uint32_t> drawn = draw(*editor->control(), 640, 480);
    expect_picture_as_stored(drawn, 640, 480, "draw/editor/demo_brush_editor.png",
                             "editor_demo_brush_editor.png");
}

} // namespace
} // namespace tarvo::test
