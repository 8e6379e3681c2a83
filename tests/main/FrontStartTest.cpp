// The start-up logos over a headless stack (when the continuation runs, a skip, logos whose
// files are missing) and the close question's cursor.
#include "main/ConfirmCloseGameScreen.h"
#include "main/LogoScreen.h"

#include "Gui/screens/BasicScreen.h"
#include "Gui/screens/ScreenSystem.h"
#include "Gui/screens/SessionController.h"
#include "base/config/ConfigValues.h"
#include "platform/os/Folders.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/ImageLib.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/LogoFaderScreen.h"
#include "tests/support/FakeSkinResources.h"
#include "tests/support/ScreenSkins.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace tarvo;

// The value goes into the process-wide configuration store, so it outlives the test that sets it.
// TearDown puts it back to false, otherwise a later test would start with its logos skipped.
void set_skip_logo(bool skip) {
    popcap::app_config_values().set("debug/@skip_logo", skip);
    popcap::app_config_values().sync_values();
}

// The stack runs in a folder of its own holding only the developer's picture of the three
// logos.
class FrontStart : public ::testing::Test {
protected:
    void SetUp() override {
        const std::uint32_t bits[4] = {0xFF2040A0u, 0xFF2040A0u, 0xFF2040A0u, 0xFF2040A0u};
        const ImageLib::Image picture(2, 2, bits);
        // An empty file is put at the picture's path first, and the PNG is then written over it.
        dir.write("data/logo/developer.png", "");
        ASSERT_TRUE(ImageLib::WritePNGImage(dir / "data/logo/developer.png", &picture));
        old_cwd = os::current_directory();
        os::set_current_directory(dir.path());
        test::ScreenSkins::Files files;
        files.common_skin = "<menu><LogoScreen fade_time=\"0.25\"/></menu>";
        skins = std::make_unique<test::ScreenSkins>(dir, &resources, files);
        system.set_session_controller(
            boost::make_shared<game::gui::SessionControllerBase>(&system, nullptr));
        system.calculate(0);
    }
    // The order matters. A pop is queued until the next calculate, so a step of zero time applies
    // it before the logo screen is deleted; the other way round the stack could still refer to a
    // deleted screen. The current folder is restored before the members, and with them the
    // temporary folder, are destroyed.
    void TearDown() override {
        set_skip_logo(false);
        system.pop_all_screens();
        system.calculate(0);
        game::gui::delete_logo_screen();
        skins.reset();
        os::set_current_directory(old_cwd);
    }
    // The step is 32 ms, the update step the application itself reports.
    void step() { system.calculate(0.032f); }
    // Compares addresses without reading through the argument, so it can be asked about a screen
    // that has already left the stack.
    bool on_stack(const screens::Screen* screen) {
        for (const screens::Screen* s : system.pending_stack())
            if (s == screen)
                return true;
        return false;
    }

    // Members are destroyed in reverse order: the stack goes before the widget manager and
    // application it points to, and the folder goes last.
    test::TempFolder dir;
    std::string old_cwd;
    test::FakeSkinResources resources;
    std::unique_ptr<test::ScreenSkins> skins;
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    game::gui::ScreenSystem system{&widgets, &app, nullptr, nullptr};
};

TEST_F(FrontStart, MissingLogosAreLeftOutAndSkipLogoContinuesOnTheFirstStepOnTop) {
    set_skip_logo(true);
    int continued = 0;
    game::gui::new_logo_screen(&system, [&] { ++continued; });
    popcap::LogoFaderScreen* logos = game::gui::current_logo_screen();
    ASSERT_NE(logos, nullptr);
    EXPECT_EQ(logos->state().m_logos.size(), 1u) << "the developer's picture only";
    EXPECT_FLOAT_EQ(logos->fade_time(), 0.25f);
    // Another screen above the logos holds the continuation back.
    auto above = boost::make_shared<game::gui::BasicScreen>(&system, "");
    system.session_controller()->push_screen(above);
    // The first step applies the queued push and the second runs with the other screen on top, so
    // neither may reach the continuation.
    step();
    step();
    EXPECT_EQ(continued, 0);
    system.session_controller()->pop_screen();
    step(); // the pop applies, then the logos step on top
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(on_stack(logos));
    // One more step shows that the continuation does not run a second time.
    step();
    EXPECT_EQ(continued, 1);
}

TEST_F(FrontStart, AClickSkipsTheLogosAndTheContinuationRunsOnce) {
    int continued = 0;
    game::gui::new_logo_screen(&system, [&] { ++continued; });
    popcap::LogoFaderScreen* logos = game::gui::current_logo_screen();
    step();
    EXPECT_EQ(continued, 0) << "the picture is fading in";
    system.process_message(Sexy::WM_LBUTTONDOWN, 0, 0);
    system.process_message(Sexy::WM_LBUTTONUP, 0, 0);
    EXPECT_TRUE(logos->state().m_logos.empty());
    // Together with the step before the click this is 6 x 0.032 = 0.192 s, less than the 0.25 s
    // fade, so the continuation cannot have waited for the fade to end.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(on_stack(logos));
}

// The question shows a cursor a level has hidden and hides it again when it goes; a visible
// cursor it leaves alone.
TEST_F(FrontStart, TheCloseQuestionShowsAHiddenCursorWhileItAsks) {
    game::logic::CursorManager& cursor = system.cursor_manager();
    for (const bool hidden : {true, false}) {
        if (hidden)
            cursor.hide();
        auto question = game::gui::ConfirmCloseGameScreen::create(&system);
        int exits = 0;
        question->set_notify([&] { ++exits; });
        system.session_controller()->push_modal_screen(question);
        step();
        EXPECT_TRUE(cursor.is_visible()) << hidden;
        // Going forward is the "yes" answer: the notification runs once and the question leaves
        // the stack. The local shared pointer keeps the question alive for the check that follows.
        question->on_forward();
        step();
        EXPECT_FALSE(on_stack(question.get()));
        EXPECT_EQ(exits, 1);
        EXPECT_EQ(cursor.is_visible(), !hidden) << hidden;
        // The first pass leaves the cursor hidden, as it found it, so it is shown again to give
        // the second pass its visible start.
        if (hidden)
            cursor.show();
    }
}

} // namespace
