// The brush effect editor on a headless screen stack in a current folder of its own: the mouse
// records and the release stops, P replays the path in its time, R starts where the previous
// step saw the cursor, F2 and F3 save and load "brush_data.dat" (a file for another canvas
// replays rescaled; a failed save or load keeps what was there and logs), the canvas from
// "data/properties.xml", Esc, the main menu's key B, and the canvas drawn after a stroke.
#include "editor/BrushEffectEditor.h"

#include "Gui/brush/BrushStrokeFile.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "base/io/Stream.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/FileFaults.h"
#include "tests/support/LogFixture.h"
#include "tests/support/Pixels.h"
#include "tests/support/ScreenSkins.h"
#include "tests/support/StoredPicture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace tarvo::test {
namespace {

using game::gui::brush_idle;
using game::gui::brush_playing;
using game::gui::brush_recording;
using game::gui::BrushEffectEditor;
using P = math::Point2<float>;

constexpr float step = 0.02f;
const char* const settings = "<?xml version=\"1.0\"?>\n"
                             "<properties>\n"
                             "  <BrushEffectEditor dimensions=\"60; 40\">\n"
                             "    <BrushParams size=\"8\" alpha_max=\"255\" smooth_len=\"3\"/>\n"
                             "  </BrushEffectEditor>\n"
                             "</properties>\n";

class BrushEditorTest : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        start_logging("[!] =*\n[*] e=* w=* i=*\n");
        skins = std::make_unique<ScreenSkins>(skin_dir, &resources, ScreenSkins::Files());
        app.mWidth = 200;
        app.mHeight = 100;
        system.set_session_controller(
            boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr));
        // The step the editor records with.
        system.calculate(step);
    }
    void TearDown() override {
        editor = nullptr;
        system.pop_all_screens();
        system.calculate(0);
        skins.reset();
        LogFixture::TearDown();
    }

    BrushEffectEditor& open(const char* properties = settings) {
        if (properties)
            cwd.write("data/properties.xml", properties);
        auto screen = boost::make_shared<BrushEffectEditor>(&system);
        editor = screen.get();
        system.session_controller()->push_modal_screen(screen);
        system.calculate(step);
        return *editor;
    }
    void send(std::uint32_t message, std::uint32_t wparam = 0, std::uint32_t lparam = 0) {
        system.process_message(message, wparam, lparam);
    }
    // The pointer moved to a point of the canvas.
    void move(int x, int y) {
        const math::Point2<int> o = editor->control()->position();
        send(Sexy::WM_MOUSEMOVE, 0, Sexy::make_lparam(o.x + x, o.y + y));
    }
    void press(int x, int y) {
        const math::Point2<int> o = editor->control()->position();
        send(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, Sexy::make_lparam(o.x + x, o.y + y));
    }
    void release(int x, int y) {
        const math::Point2<int> o = editor->control()->position();
        send(Sexy::WM_LBUTTONUP, 0, Sexy::make_lparam(o.x + x, o.y + y));
    }
    void key(int code) { send(Sexy::WM_KEYDOWN, std::uint32_t(code)); }
    void calculate() { system.calculate(step); }

    // A held mouse button dragged through the points, one step each.
    void drag(const std::vector<math::Point2<int>>& path) {
        move(path.front().x, path.front().y);
        calculate();
        press(path.front().x, path.front().y);
        for (std::size_t i = 1; i < path.size(); ++i) {
            move(path[i].x, path[i].y);
            calculate();
        }
        release(path.back().x, path.back().y);
    }
    std::vector<int> working_alpha() const {
        std::vector<int> out;
        const auto& image = editor->brush().image();
        for (int i = 0; i < image->GetWidth() * image->GetHeight(); ++i)
            out.push_back(int(image->GetBits()[i] >> 24));
        return out;
    }
    std::string stroke_bytes() const { return cwd.read(BrushEffectEditor::stroke_file); }

    ScopedCurrentFolder cwd;
    TempFolder skin_dir;
    FakeSkinResources resources;
    std::unique_ptr<ScreenSkins> skins;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
    BrushEffectEditor* editor = nullptr;
};

const std::vector<math::Point2<int>> path = {{5, 5}, {15, 8}, {25, 14}, {35, 20}, {45, 30}};

TEST_F(BrushEditorTest, CanvasAndBrushComeFromTheProperties) {
    BrushEffectEditor& e = open();
    EXPECT_EQ(e.dimensions(), math::Point2<int>(60, 40));
    EXPECT_EQ(e.control()->dimensions().width, 60);
    EXPECT_EQ(e.control()->dimensions().height, 40);
    EXPECT_EQ(e.params(), game::gui::BrushParams(8, 255, 3));
    EXPECT_FLOAT_EQ(e.dt(), step);
    ASSERT_EQ(e.image()->GetWidth(), 60);
    EXPECT_EQ(e.image()->GetBits()[0], 0xFF000000u) << "opaque black";
    EXPECT_EQ(working_alpha(), std::vector<int>(60 * 40, 255)) << "untouched before a stroke";
}

TEST_F(BrushEditorTest, WithoutPropertiesTheCanvasIsEmptyAndABadSizeIsReported) {
    BrushEffectEditor& bare = open(nullptr);
    EXPECT_EQ(bare.dimensions(), math::Point2<int>(0, 0));
    drag(path);
    key('P');
    calculate();
    Sexy::MemoryImage target;
    target.Create(4, 4);
    Sexy::Graphics g(&target);
    bare.on_screen_control_draw(&g);
    system.pop_all_screens();
    system.calculate(0);

    BrushEffectEditor& malformed =
        open("<properties><BrushEffectEditor dimensions=\"60\"/></properties>");
    EXPECT_EQ(malformed.dimensions(), math::Point2<int>(60, 0));
    EXPECT_EQ(log_count("incorrect string for Vector2I: 60"), 1u);
    system.pop_all_screens();
    system.calculate(0);

    BrushEffectEditor& huge =
        open("<properties><BrushEffectEditor dimensions=\"100000; 100000\"/></properties>");
    EXPECT_EQ(huge.dimensions(), math::Point2<int>(0, 0));
    EXPECT_EQ(log_count("canvas is too large: 100000; 100000"), 1u);
}

// The press records from where the previous step saw the cursor, every step adds a point, the
// release stops; P plays the same points at the same steps and ends where the stroke ended.
TEST_F(BrushEditorTest, HoldingTheMouseRecordsAndPReplaysThePathInTheSameTime) {
    BrushEffectEditor& e = open();
    move(path[0].x, path[0].y);
    calculate();
    press(path[0].x, path[0].y);
    EXPECT_EQ(e.brush().state(), brush_recording);
    for (std::size_t i = 1; i < path.size(); ++i) {
        move(path[i].x, path[i].y);
        calculate();
    }
    release(path.back().x, path.back().y);
    EXPECT_EQ(e.brush().state(), brush_idle);
    EXPECT_NEAR(e.brush().duration(), step * float(path.size() - 1), 1e-5);
    const std::vector<int> recorded = working_alpha();
    EXPECT_EQ(recorded[std::size_t(5 * 60 + 5)], 255) << "the stroke paints the black back";
    EXPECT_EQ(recorded[std::size_t(39 * 60 + 5)], 0) << "off the stroke the canvas shows";

    move(50, 2); // the cursor plays no part in a replay
    key('P');
    EXPECT_EQ(e.brush().state(), brush_playing);
    EXPECT_EQ(e.brush().position(), P(5, 5));
    for (std::size_t i = 1; i < path.size(); ++i) {
        calculate();
        EXPECT_NEAR(e.brush().position().x, float(path[i].x), 0.01) << i;
        EXPECT_NEAR(e.brush().position().y, float(path[i].y), 0.01) << i;
    }
    calculate();
    EXPECT_EQ(e.brush().state(), brush_idle) << "the end of the stroke stops the replay";
    EXPECT_EQ(e.brush().position(), P(45, 30));
    EXPECT_EQ(working_alpha(), recorded) << "the replay paints what the recording painted";
}

TEST_F(BrushEditorTest, RStartsAtTheCursorOfThePreviousStep) {
    BrushEffectEditor& e = open();
    move(10, 12);
    calculate();
    const math::Point2<int> o = e.control()->position();
    EXPECT_EQ(e.last_mouse(), math::Point2<int>(o.x + 10, o.y + 12));
    move(40, 30); // not yet seen by a step
    key('R');
    EXPECT_EQ(e.brush().state(), brush_recording);
    calculate();
    key('S');
    EXPECT_EQ(e.brush().state(), brush_idle);
    key('P');
    EXPECT_EQ(e.brush().position(), P(10, 12));
    calculate();
    EXPECT_EQ(e.brush().position(), P(40, 30));
    key('X');
    EXPECT_EQ(e.brush().state(), brush_playing) << "other keys do nothing";
}

// F2 saves, a new stroke replaces it in memory, F3 brings the saved one back: saved again it
// gives the same bytes. A file for a canvas of half the size replays at twice the distances.
TEST_F(BrushEditorTest, F2AndF3RoundTripAndAFileForAnotherCanvasReplaysRescaled) {
    BrushEffectEditor& e = open();
    drag(path);
    key(113); // F2
    const std::string saved = stroke_bytes();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(game::gui::load_brush_stroke_file(BrushEffectEditor::stroke_file).cell_width, 60);
    drag({{1, 1}, {2, 2}});
    key(114); // F3
    EXPECT_NEAR(e.brush().duration(), step * float(path.size() - 1), 1e-5);
    cwd.write(BrushEffectEditor::stroke_file, "");
    key(113);
    EXPECT_EQ(stroke_bytes(), saved);

    game::gui::BrushStroke half;
    half.cell_width = 30;
    half.cell_height = 20;
    half.params = game::gui::BrushParams(4, 255, 1);
    half.keys.positions = {{0, {2, 3}}, {step, {10, 5}}, {2 * step, {20, 15}}};
    game::gui::save_brush_stroke_file(BrushEffectEditor::stroke_file, half);
    key(114);
    key('P');
    const P expected[] = {{4, 6}, {20, 10}, {40, 30}};
    EXPECT_EQ(e.brush().position(), expected[0]);
    for (int i = 1; i < 3; ++i) {
        calculate();
        EXPECT_NEAR(e.brush().position().x, expected[i].x, 0.01) << i;
        EXPECT_NEAR(e.brush().position().y, expected[i].y, 0.01) << i;
    }
}

// A missing, empty, short or cut file read with F3 leaves the stroke as it was (saved again it
// gives the same bytes) and says why in the log.
TEST_F(BrushEditorTest, AFailedLoadKeepsThePreviousStrokeAndLogs) {
    BrushEffectEditor& e = open();
    drag(path);
    key(113);
    const std::string saved = stroke_bytes();
    const struct {
        const char* name;
        std::string bytes; // none: no file
        bool present;
    } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"short", saved.substr(0, 3), true},
        {"cut", saved.substr(0, saved.size() - 5), true},
    };
    std::size_t failures = 0;
    for (const auto& c : cases) {
        std::remove((cwd / BrushEffectEditor::stroke_file).c_str());
        if (c.present)
            cwd.write(BrushEffectEditor::stroke_file, c.bytes);
        key(114);
        EXPECT_EQ(log_count("Brush effect editor: loaded failed"), ++failures) << c.name;
        EXPECT_NEAR(e.brush().duration(), step * float(path.size() - 1), 1e-5) << c.name;
        std::remove((cwd / BrushEffectEditor::stroke_file).c_str());
        key(113);
        EXPECT_EQ(stroke_bytes(), saved) << c.name;
    }
    EXPECT_NE(log_text().find(BrushEffectEditor::stroke_file), std::string::npos);
}

// Every write, sync and rename of F2 refused in turn: the previous file stays whole and the
// failure is logged; the editor goes on.
TEST_F(BrushEditorTest, AFailedSaveKeepsThePreviousFileAndLogs) {
    BrushEffectEditor& e = open();
    drag({{3, 3}, {9, 9}});
    key(113);
    const std::string old_bytes = stroke_bytes();
    drag(path);
    std::size_t failures = 0;
    const std::size_t refusals = refuse_each_call(
        [&] { cwd.write(BrushEffectEditor::stroke_file, old_bytes); },
        [&] {
            const std::size_t before = log_count("Brush effect editor: saved failed");
            e.on_key(113);
            const bool failed = log_count("Brush effect editor: saved failed") > before;
            failures += failed ? 1 : 0;
            return !failed;
        },
        [&](std::size_t nth, bool written) {
            if (written)
                EXPECT_NE(stroke_bytes(), old_bytes) << nth;
            else
                EXPECT_EQ(stroke_bytes(), old_bytes) << nth;
            EXPECT_EQ(names_in(cwd.path()), (std::vector<std::string>{"brush_data.dat", "data"}))
                << nth;
        });
    EXPECT_GE(failures, 3u);
    EXPECT_GE(refusals, failures);
    EXPECT_EQ(e.brush().state(), brush_idle);
}

TEST_F(BrushEditorTest, EscClosesTheEditor) {
    open();
    ASSERT_EQ(system.pending_stack().size(), 1u);
    send(Sexy::WM_KEYDOWN, 27);
    system.calculate(step);
    EXPECT_TRUE(system.pending_stack().empty());
}

// The main menu's key B opens the editor only with the development switch on.
TEST_F(BrushEditorTest, KeyBOpensTheEditorUnderItsSwitch) {
    cwd.write("data/properties.xml", settings);
    auto set_switch = [](bool on) {
        popcap::app_config_values().set("debug/@brush_effect_editing", on);
        popcap::app_config_values().sync_values();
    };
    EXPECT_FALSE(game::gui::open_brush_effect_editor_on_key(&system, 66));
    set_switch(true);
    EXPECT_FALSE(game::gui::open_brush_effect_editor_on_key(&system, 'D'));
    EXPECT_TRUE(game::gui::open_brush_effect_editor_on_key(&system, 66));
    set_switch(false);
    system.calculate(step);
    ASSERT_EQ(system.pending_stack().size(), 1u);
    EXPECT_NE(dynamic_cast<const BrushEffectEditor*>(system.pending_stack().front()), nullptr);
    EXPECT_EQ(system.modal_count(), 1);
}

// The canvas after a diagonal stroke and the brush's mask at the cursor: the stroke paints the
// black back over the white canvas, with a soft rim; the mask shows white on it.
TEST_F(BrushEditorTest, TheCanvasAfterAStroke) {
    BrushEffectEditor& e = open();
    drag(path);
    move(25, 14);
    const auto picture = filled_image(60, 40, 0xFF808080u);
    {
        Sexy::Graphics g(picture.get());
        e.on_screen_control_draw(&g);
    }
    const std::uint32_t* bits = picture->GetBits();
    EXPECT_EQ(bits[20 * 60 + 35] & 0xFFFFFFu, 0u) << "on the stroke";
    EXPECT_EQ(bits[38 * 60 + 2] & 0xFFFFFFu, 0xFFFFFFu) << "off the stroke";
    EXPECT_EQ(bits[14 * 60 + 25] & 0xFFFFFFu, 0xFFFFFFu) << "the brush at the cursor";
    expect_picture_as_stored(std::vector<std::uint32_t>(bits, bits + 60 * 40), 60, 40,
                             "draw/editor/brush_canvas.png", "editor_brush_canvas.png");
}

} // namespace
} // namespace tarvo::test
