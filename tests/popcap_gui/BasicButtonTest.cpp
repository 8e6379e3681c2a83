// Buttons under the real dispatch: hover, press and release sequences with their sounds and
// clicks, input masks and the hand cursor, and keys that pass the buttons to the screen.
#include "popcap/gui/BasicButton.h"
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/ScreenSystem.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using Sexy::make_lparam;
using Log = std::vector<std::string>;

// Writes what reaches the screen itself into the same log as the buttons, so a test can tell who
// got an event and in which order.
class TestScreen : public BasicScreen {
public:
    TestScreen(ScreenSystem* system, Log* log) : BasicScreen(system, "menu"), m_log(log) {
        // The control fills the whole window, so a press beside the buttons still lands on the
        // screen.
        control()->set_dimensions({1024, 768});
    }
    void on_click() override { m_log->push_back("screen.click"); }
    void on_forward() override { m_log->push_back("screen.forward"); }
    void on_back() override { m_log->push_back("screen.back"); }

private:
    // Not owned; the log must outlive the screen.
    Log* m_log;
};

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest() {
        app.mWidth = 1024;
        app.mHeight = 768;
    }
    void SetUp() override {
        screen = std::make_unique<TestScreen>(&system, &log);
        system.push_screen(screen.get());
        // One calculate step follows the push before any message is sent. The cover test further
        // down does the same after its push and its pop.
        system.calculate(0.032f);
        button = make_button("ok", {100, 100});
    }
    // The parent control gets a plain pointer while the caller owns the button. A button made at
    // (100, 100) covers x 100 to 139 and y 100 to 119.
    std::unique_ptr<BasicButton> make_button(const std::string& name,
                                             const tarvo::math::Point2<int>& at) {
        auto b = std::make_unique<BasicButton>();
        screen->control()->add_child(b.get());
        b->set_position(at);
        b->set_dimensions({40, 20});
        b->set_sound_path("sounds/" + name + "_%state%");
        // Sounds and clicks go to one log, which lets a test check that the release sound comes
        // before the click.
        b->set_sound_player([this](const std::string& s) { log.push_back(s); });
        // The name is captured by value, since the callback runs long after this function has
        // returned.
        b->set_on_click([this, name] { log.push_back(name + ".click"); });
        return b;
    }
    // Events enter as window messages, so the hit testing and the passing on between controls are
    // tested along with the button.
    void send(std::uint32_t message, std::uint32_t wparam = 0, std::uint32_t lparam = 0) {
        system.process_message(message, wparam, lparam);
    }
    void move(int x, int y) { send(Sexy::WM_MOUSEMOVE, 0, make_lparam(x, y)); }
    void press(int x, int y) { send(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, make_lparam(x, y)); }
    void release(int x, int y) { send(Sexy::WM_LBUTTONUP, 0, make_lparam(x, y)); }

    // The order of these members matters: widgets takes the address of app, and system those of
    // both. The button comes last and so is destroyed first, while its screen still exists.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app};
    Log log;
    std::unique_ptr<TestScreen> screen;
    std::unique_ptr<BasicButton> button;
};

TEST_F(ButtonTest, PressAndReleaseSequences) {
    struct Case {
        const char* name;
        std::vector<std::pair<char, tarvo::math::Point2<int>>> steps; // m move, p press, r release
        Log want;
    };
    // The second point misses the button but is still inside the 1024 by 768 screen.
    const tarvo::math::Point2<int> on{110, 110}, off{500, 500};
    // A click needs press and release on the button with the selection still held in between.
    // Releasing outside plays the deselect sound without a click, and a second press drops the
    // selection, so the release after it does nothing. The screen's click is logged on the press,
    // ahead of the hover sound that follows.
    const Case cases[] = {
        {"click",
         {{'m', on}, {'p', on}, {'r', on}},
         {"sounds/ok_activated", "sounds/ok_selected", "sounds/ok_deselected", "ok.click"}},
        {"press on, release off",
         {{'m', on}, {'p', on}, {'m', off}, {'r', off}},
         {"sounds/ok_activated", "sounds/ok_selected", "sounds/ok_deactivated",
          "sounds/ok_deselected"}},
        {"press off, release on",
         {{'p', off}, {'m', on}, {'r', on}},
         {"screen.click", "sounds/ok_activated"}},
        {"second press deselects",
         {{'m', on}, {'p', on}, {'p', on}, {'r', on}},
         {"sounds/ok_activated", "sounds/ok_selected", "sounds/ok_deselected"}},
    };
    for (const Case& c : cases) {
        // The cases share one button, and the one before may have left it hovered. Moving away can
        // log a deactivation sound, so the log is cleared after the move.
        move(off.x, off.y);
        log.clear();
        for (const auto& [what, p] : c.steps)
            what == 'm' ? move(p.x, p.y) : what == 'p' ? press(p.x, p.y) : release(p.x, p.y);
        EXPECT_EQ(log, c.want) << c.name;
        EXPECT_FALSE(button->is_selected()) << c.name;
    }
}

TEST_F(ButtonTest, TheCallbackSeesTheButtonStillPressedAndStatesFollow) {
    bool pressed_in_callback = false;
    // The flag becomes true only if the callback runs and the button still counts as selected
    // then. The selection is therefore cleared after the callback, although the deselect sound is
    // logged before it.
    button->set_on_click([&] { pressed_in_callback = button->is_selected(); });
    EXPECT_EQ(button->state(), 0);
    move(110, 110);
    EXPECT_EQ(button->state(), 1);
    press(110, 110);
    EXPECT_EQ(button->state(), 2);
    // Disabling hides the pressed state behind state 3 but does not forget it: once enabled again,
    // the release still completes the click.
    button->disable();
    EXPECT_EQ(button->state(), 3);
    button->set_enabled(true);
    release(110, 110);
    EXPECT_TRUE(pressed_in_callback);
    EXPECT_EQ(button->state(), 1);
}

TEST_F(ButtonTest, OnlyTheTopmostButtonUnderTheCursorReacts) {
    // Deeper controls are offered the events first.
    auto over = make_button("over", {0, 0});
    // This takes the new button from the screen's control and puts it under the first one. Its
    // position now counts from the parent's corner, so (20, 0) means x 120 to 159 on the screen,
    // and (130, 110) lies in both buttons.
    button->add_child(over.get());
    over->set_position({20, 0});
    log.clear();
    move(130, 110);
    press(130, 110);
    release(130, 110);
    EXPECT_EQ(log, (Log{"sounds/over_activated", "sounds/over_selected", "sounds/over_deselected",
                        "over.click"}));
    EXPECT_FALSE(button->is_activated());
    // Hovering the lower button's own part lights it, and the upper one goes dark.
    move(105, 110);
    EXPECT_TRUE(button->is_activated());
    EXPECT_FALSE(over->is_activated());
}

TEST_F(ButtonTest, EnterAndEscPassTheButtonsToTheScreen) {
    move(110, 110);
    press(110, 110);
    // Drops the hover and press sounds, leaving the two keys alone in the log.
    log.clear();
    send(Sexy::WM_KEYDOWN, 13);
    send(Sexy::WM_KEYDOWN, 27);
    EXPECT_EQ(log, (Log{"screen.forward", "screen.back"}));
    EXPECT_TRUE(button->is_selected());
}

TEST_F(ButtonTest, MaskDecidesClicksAndTheHandCursor) {
    auto mask = boost::make_shared<Sexy::MemoryImage>();
    mask->Create(40, 20);
    std::uint32_t* bits = mask->GetBits();
    // The index modulo 40 is the column. The clear half is white and the opaque half black, so the
    // result depends on alpha and not on brightness.
    for (int i = 0; i < 40 * 20; ++i)
        bits[i] = (i % 40) < 20 ? 0xFF000000u : 0x00FFFFFFu; // the right half is see-through
    mask->BitsChanged();
    button->set_input_mask(mask);
    // With a mask the widget's own hand cursor flag is off, because it would apply to the full
    // rectangle; the cursor has to follow the mask instead.
    EXPECT_FALSE(button->impl()->mDoFinger);

    // Column 30 of the button, in the clear half. The log then holds the screen's click and no
    // hover sound: the button was passed over altogether.
    move(130, 110);
    EXPECT_EQ(app.GetCursor(), 0);
    press(130, 110);
    release(130, 110);
    EXPECT_EQ(log, (Log{"screen.click"}));

    // Column 5, in the opaque half.
    move(105, 110);
    EXPECT_EQ(app.GetCursor(), 1);
    button->hide();
    EXPECT_EQ(app.GetCursor(), 0) << "hiding the button under the cursor puts the arrow back";
    button->set_visible(true);
    move(105, 110);
    EXPECT_EQ(app.GetCursor(), 1);
    move(500, 500);
    EXPECT_EQ(app.GetCursor(), 0);
}

TEST_F(ButtonTest, OnlyControlsOfTheTopScreenAreInTheTopScreen) {
    EXPECT_TRUE(Control::is_in_top_screen(button.get()));
    // Never added to a screen, so it belongs to none, the top one included.
    BasicButton loose;
    EXPECT_FALSE(Control::is_in_top_screen(&loose));
    TestScreen cover(&system, &log);
    system.push_screen(&cover);
    system.calculate(0.032f);
    EXPECT_FALSE(Control::is_in_top_screen(button.get()));
    EXPECT_TRUE(Control::is_in_top_screen(cover.control()));
    // The cover is a local object and the system holds its address, so it must be popped before
    // the test ends.
    system.pop_screen();
    system.calculate(0.032f);
}

TEST(ButtonSounds, TemplateIsFilledWithEveryStateName) {
    BasicButton b;
    Log played;
    b.set_sound_player([&](const std::string& s) { played.push_back(s); });
    // No path is set yet, so nothing is played; the log below starts with the second call.
    b.play_state_sound("selected");
    b.set_sound_path("a/%state%/b_%state%");
    b.play_state_sound("activated");
    // A path without the placeholder is played as it stands, whatever the state.
    b.set_sound_path("click");
    b.play_state_sound("deselected");
    EXPECT_EQ(played, (Log{"a/activated/b_activated", "click"}));
    EXPECT_TRUE(b.impl()->mDoFinger);
}

} // namespace
