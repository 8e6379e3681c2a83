// The game's own cursor on the screen: drawn by the application over the frames it shows, at
// the mouse less the hot spot, in place of a hidden system cursor while the player keeps custom
// cursors on; the system cursor of the chosen cursor when they are off or the mouse is outside;
// faded with the screen-change effect.
#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "logic/game/CursorManager.h"
#include "platform/sexy/app/DDraw2D.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/ChangeScreenEffect.h"
#include "popcap/PathManager.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/LogFixture.h"
#include "tests/support/StubChangeAnimation.h"
#include "tests/support/TestSkin.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::test {
namespace {

constexpr std::uint32_t background = 0xFF102030u;
constexpr std::uint32_t pointer_colour = 0xFFFFFFFFu;
constexpr std::uint32_t hand_colour = 0xFF00FF00u;

// A still picture: the frames it draws are all alike.
class StillApp : public Sexy::SexyAppBase {
public:
    StillApp() {
        mWidth = 64;
        mHeight = 48;
        mSkipUnchangedFrames = true;
    }
    bool DrawFrame(Sexy::Graphics& g) override {
        if (!dynamic_cast<Sexy::SignatureImage*>(g.GetDestImage()))
            ++drawn;
        g.SetColor(Sexy::Color(0x10, 0x20, 0x30));
        g.FillRect(0, 0, mWidth, mHeight);
        return true;
    }
    int drawn = 0;
};

class CustomCursor : public LogFixture {
protected:
    void SetUp() override {
        LogFixture::SetUp();
        old_data_path = popcap::data_path();
        popcap::set_data_path(dir / "data");
        write_png("pointer", 4, 4, pointer_colour);
        write_png("hand", 6, 6, hand_colour);
        skin = std::make_unique<TestSkin>(
            "<menu><cursors>"
            "<cursor_0 id=\"pointer\" sexy_cursor=\"0\" image_fname=\"pointer\" offset=\"0; 0\"/>"
            "<cursor_1 id=\"hand\" sexy_cursor=\"1\" image_fname=\"hand\" offset=\"3; 2\"/>"
            "</cursors></menu>",
            &resources);
        app.Init(); // the dummy video driver: a window of the picture's size
        system = std::make_unique<game::gui::ScreenSystem>(&widgets, &app, nullptr, nullptr);
        cursor().init();
    }
    void TearDown() override {
        system.reset();
        skin.reset();
        popcap::set_data_path(old_data_path);
        LogFixture::TearDown();
    }
    void write_png(const std::string& name, int w, int h, std::uint32_t argb) {
        ImageLib::Image image(w, h);
        std::fill_n(image.GetBits(), w * h, argb);
        os::create_folders(dir / "data/gui/cursors");
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / ("data/gui/cursors/" + name + ".png"), &image));
    }
    game::logic::CursorManager& cursor() { return system->cursor_manager(); }
    // The mouse over the window: the application and the screens' input both hear it.
    void move_mouse(int x, int y) {
        const std::uint32_t at = std::uint32_t(x & 0xFFFF) | (std::uint32_t(y & 0xFFFF) << 16);
        app.SendMessage(Sexy::WM_MOUSEMOVE, 0, at);
        system->process_message(Sexy::WM_MOUSEMOVE, 0, at);
    }
    // One frame: a step, then the draw pass; true when a frame was shown.
    bool frame() {
        system->calculate(0.01f);
        const int before = app.mDrawCount;
        app.draw_pass();
        return app.mDrawCount > before;
    }
    std::uint32_t shown(int x, int y) {
        return const_cast<Sexy::MemoryImage&>(app.display()->presented()).GetBits()[y * 64 + x];
    }
    // Where the shown picture has the colour.
    std::vector<std::pair<int, int>> shown_where(std::uint32_t argb) {
        std::vector<std::pair<int, int>> at;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                if (shown(x, y) == argb)
                    at.emplace_back(x, y);
        return at;
    }
    // The corners of the colour's box in the shown picture.
    std::pair<std::pair<int, int>, std::pair<int, int>> box_of(std::uint32_t argb) {
        const auto at = shown_where(argb);
        if (at.empty())
            return {};
        return {at.front(), at.back()};
    }

    std::string old_data_path;
    StillApp app;
    Sexy::WidgetManager widgets{&app};
    FakeSkinResources resources;
    std::unique_ptr<TestSkin> skin;
    std::unique_ptr<game::gui::ScreenSystem> system;
};

using Box = std::pair<std::pair<int, int>, std::pair<int, int>>;

TEST_F(CustomCursor, TheChosenCursorIsDrawnAtTheMouseLessItsHotSpotOverUnchangedFrames) {
    app.EnableCustomCursors(true);
    move_mouse(30, 20);
    ASSERT_TRUE(frame());
    EXPECT_EQ(box_of(pointer_colour), Box({30, 20}, {33, 23}));
    cursor().set_cursor("hand");
    ASSERT_TRUE(frame());
    EXPECT_TRUE(cursor().custom());
    EXPECT_FALSE(app.SystemCursorShown()) << "the game's cursor stands for it";
    EXPECT_EQ(app.shown_system_cursor(), -1);
    EXPECT_EQ(app.GetCursor(), 0) << "the game draws the hand: the framework's goes back";
    // The 6 x 6 hand with its hot spot (3, 2) at the mouse.
    EXPECT_EQ(box_of(hand_colour), Box({27, 18}, {32, 23}));
    const int drawn = app.drawn;
    EXPECT_FALSE(frame()) << "nothing changed";

    // The cursor alone moves: the same picture goes out, the cursor at its new place only.
    move_mouse(50, 40);
    ASSERT_TRUE(frame());
    EXPECT_EQ(box_of(hand_colour), Box({47, 38}, {52, 43}));
    EXPECT_EQ(shown(27, 18), background) << "where it was";
    // Another cursor chosen with the mouse still, and a widget's hand over it.
    cursor().set_cursor("pointer");
    ASSERT_TRUE(frame());
    EXPECT_TRUE(shown_where(hand_colour).empty());
    EXPECT_EQ(box_of(pointer_colour), Box({50, 40}, {53, 43}));
    app.SetCursor(1);
    ASSERT_TRUE(frame());
    EXPECT_EQ(box_of(hand_colour), Box({47, 38}, {52, 43}));
    EXPECT_FALSE(app.SystemCursorShown()) << "still the game's cursor, the hand";
    EXPECT_EQ(app.drawn, drawn) << "the picture itself was never drawn again";

    // Hidden (a loading screen): nothing of it shows, and the system cursor stays away.
    cursor().hide();
    ASSERT_TRUE(frame());
    EXPECT_TRUE(shown_where(hand_colour).empty());
    EXPECT_FALSE(app.SystemCursorShown());
    cursor().show();
    ASSERT_TRUE(frame());
    EXPECT_FALSE(shown_where(hand_colour).empty());
}

TEST_F(CustomCursor, WithCustomCursorsOffOrTheMouseOutsideTheSystemCursorShows) {
    move_mouse(30, 20);
    cursor().set_cursor("hand");
    ASSERT_TRUE(frame());
    EXPECT_FALSE(cursor().custom());
    EXPECT_TRUE(app.SystemCursorShown());
    EXPECT_EQ(app.GetCursor(), 1) << "the hand's framework cursor";
    EXPECT_EQ(app.shown_system_cursor(), Sexy::SexyAppBase::system_cursor_for(1));
    EXPECT_TRUE(shown_where(hand_colour).empty());

    // The options screen's switch: on, the game draws; off again, the system's hand is back.
    app.EnableCustomCursors(true);
    ASSERT_TRUE(frame());
    EXPECT_EQ(app.shown_system_cursor(), -1);
    EXPECT_FALSE(shown_where(hand_colour).empty());
    EXPECT_EQ(app.GetCursor(), 0) << "drawn by the game: no framework hand";
    app.EnableCustomCursors(false);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(shown_where(hand_colour).empty());
    EXPECT_TRUE(app.SystemCursorShown());
    EXPECT_EQ(app.shown_system_cursor(), Sexy::SexyAppBase::system_cursor_for(1))
        << "the chosen cursor's";

    // On, but the mouse leaves the window: the desktop's arrow there, nothing drawn.
    app.EnableCustomCursors(true);
    ASSERT_TRUE(frame());
    ASSERT_TRUE(cursor().custom());
    app.SendMessage(Sexy::WM_MOUSELEAVE, 0, 0);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(cursor().custom());
    EXPECT_EQ(app.shown_system_cursor(), Sexy::SexyAppBase::system_cursor_for(0));
    EXPECT_TRUE(shown_where(hand_colour).empty());
}

TEST_F(CustomCursor, ASkinWithoutCursorsLeavesTheSystemCursor) {
    skin.reset();
    skin = std::make_unique<TestSkin>("<menu/>", &resources);
    cursor().init();
    app.EnableCustomCursors(true);
    move_mouse(30, 20);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(cursor().custom());
    EXPECT_EQ(app.shown_system_cursor(), Sexy::SexyAppBase::system_cursor_for(0));
}

TEST_F(CustomCursor, TheScreenChangeEffectFadesTheCursorOutAndBackIn) {
    system->set_change_screen_effect(boost::make_shared<popcap::ChangeScreenEffect>(
        system.get(), boost::make_shared<StubChangeAnimation>(0.5f)));
    game::gui::BasicScreen menu(system.get(), "menu/main");
    system->push_screen(&menu);
    system->calculate(0.125f);
    game::gui::BasicScreen level(system.get(), "menu/level");
    system->push_screen(&level);
    std::vector<int> alphas;
    const popcap::ChangeScreenEffect& effect = *system->change_screen_effect();
    for (int i = 0; i < 12 && (alphas.empty() || effect.is_running()); ++i) {
        system->calculate(0.125f);
        alphas.push_back(cursor().alpha());
    }
    // Covering over four steps, covered while the stack changes, uncovering, idle.
    EXPECT_EQ(alphas, (std::vector<int>{255, 191, 127, 63, 0, 0, 63, 127, 191, 255}));
    cursor().set_alpha(100);
    system->calculate(0.125f);
    EXPECT_EQ(cursor().alpha(), 100) << "an idle effect leaves the alpha alone";
    system->pop_all_screens();
    system->calculate(0);
}

} // namespace
} // namespace tarvo::test
