// Window messages become events delivered to the accepting controls of the pushed screens,
// children before parents; hovers show the tooltip of the deepest control under the cursor.
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/app/WindowMessages.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/BasicScreen.h"
#include "popcap/Control.h"
#include "popcap/ScreenControl.h"
#include "popcap/ScreenSystem.h"
#include "popcap/Tooltip.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using Sexy::make_lparam;
using Log = std::vector<std::string>;

// The first cast that fits gives the name, so a class derived from another one in this chain would
// have to be tested before its base. A type missing here shows up in a trace as a question mark.
std::string kind_of(const events::Event& e) {
    if (dynamic_cast<const PositionEvent*>(&e))
        return "position";
    if (dynamic_cast<const SelectPressEvent*>(&e))
        return "select_press";
    if (dynamic_cast<const SelectReleaseEvent*>(&e))
        return "select_release";
    if (dynamic_cast<const OpenEvent_*>(&e))
        return "open";
    if (dynamic_cast<const ContextPressEvent*>(&e))
        return "context_press";
    if (dynamic_cast<const ContextOpenEvent*>(&e))
        return "context_open";
    if (dynamic_cast<const ContextReleaseEvent*>(&e))
        return "context_release";
    if (dynamic_cast<const MiddlePressEvent*>(&e))
        return "middle_press";
    if (dynamic_cast<const MiddleReleaseEvent*>(&e))
        return "middle_release";
    if (dynamic_cast<const WheelEvent*>(&e))
        return "wheel";
    if (dynamic_cast<const KeyPressEvent*>(&e))
        return "key_press";
    if (dynamic_cast<const KeyReleaseEvent*>(&e))
        return "key_release";
    if (dynamic_cast<const CharEvent*>(&e))
        return "char";
    return "?";
}

// Names controls so that traces can say who handled an event.
std::map<const Control*, std::string>& names() {
    // Built on the first call, so it exists before any control is entered. The keys are addresses:
    // an entry left behind by a destroyed control would give its name to a later control at the
    // same address.
    static std::map<const Control*, std::string> n;
    return n;
}
// A dash stands for no control at all, as when nobody has handled an event yet; a question mark
// stands for a control that was never entered in the map.
std::string name_of(const Control* c) {
    if (!c)
        return "-";
    auto it = names().find(c);
    return it == names().end() ? "?" : it->second;
}

class Probe : public Control {
public:
    // The probe joins its parent's children at once and has the size of the whole 1024 by 768
    // screen, so the points used in the tests fall on it unless a test makes it smaller.
    Probe(Control* parent, const std::string& name, Log* log) : Control(parent), m_log(log) {
        names()[this] = name;
        set_dimensions({1024, 768});
    }
    ~Probe() override { names().erase(this); }
    EventAccepted accept_event(const events::Event&) override { return accepts; }
    // The line is logged before on_handle runs, so whatever the callback logs comes after it. The
    // answer is read from the object after the callback, so a callback may destroy other controls
    // but not this probe.
    EventHandled handle_event(const events::Event& e) override {
        m_log->push_back(name_of(this) + " " + kind_of(e) + " by " + name_of(e.handled_by()));
        events.push_back(&e);
        if (on_handle)
            on_handle(e);
        return handles;
    }
    bool accepts = true;
    bool handles = false;
    std::function<void(const events::Event&)> on_handle;
    std::vector<const events::Event*> events;

private:
    Log* m_log;
};

class TestScreen : public BasicScreen {
public:
    // The one name serves twice: as the skin path, which prefixes the hook lines
    // ("menu.on_click"), and as the name of the root control, which appears after "by" when the
    // screen handled an event.
    TestScreen(ScreenSystem* system, const std::string& name, Log* log)
        : BasicScreen(system, name), m_log(log) {
        names()[control()] = name;
        control()->set_dimensions({1024, 768});
    }
    // The root is still reachable here, because the base part that provides control() is destroyed
    // only after this body has run.
    ~TestScreen() override { names().erase(control()); }
    void on_click() override { m_log->push_back(skin_path() + ".on_click"); }
    void on_forward() override { m_log->push_back(skin_path() + ".on_forward"); }
    void on_back() override { m_log->push_back(skin_path() + ".on_back"); }
    void on_popped() override { m_log->push_back(skin_path() + ".on_popped"); }

private:
    Log* m_log;
};

class DispatchTest : public ::testing::Test {
protected:
    // The body runs after app, widgets and system are built, so this size serves their later calls
    // and not their constructors.
    DispatchTest() {
        app.mWidth = 1024;
        app.mHeight = 768;
    }
    void SetUp() override {
        screen = std::make_unique<TestScreen>(&system, "menu", &log);
        system.push_screen(screen.get());
        // push_screen only queues the command, and calculate carries it out. Without this call the
        // queue would stay occupied and every message of a test would be dropped.
        system.calculate(0.032f);
    }
    void send(std::uint32_t message, std::uint32_t wparam = 0, std::uint32_t lparam = 0) {
        system.process_message(message, wparam, lparam);
    }
    void click(int x, int y) { send(Sexy::WM_LBUTTONDOWN, Sexy::MK_LBUTTON, make_lparam(x, y)); }

    // The order of these members matters: widgets is given app, and system is given both.
    // Destruction runs backwards, so screen goes first, while the log it writes to and the system
    // it belongs to still exist.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    ScreenSystem system{&widgets, &app};
    Log log;
    std::unique_ptr<TestScreen> screen;
};

TEST_F(DispatchTest, PushedScreenRootEntersTheWidgetManagerAndLeavesOnPop) {
    EXPECT_TRUE(widgets.HasWidget(screen->control()->impl()));
    // A pop waits for the next calculate just as a push does. It does not destroy the screen,
    // which the fixture owns, so its control can still be asked about afterwards.
    system.pop_screen();
    system.calculate(0.032f);
    EXPECT_FALSE(widgets.HasWidget(screen->control()->impl()));
    EXPECT_EQ(log, (Log{"menu.on_popped"}));
}

TEST_F(DispatchTest, ChildHandlesAClickBeforeItsParentAndTheParentSeesWho) {
    Probe panel(screen->control(), "panel", &log);
    Probe button(&panel, "button", &log);
    // Handling an event does not end its route. The panel is still called and finds the button in
    // handled_by; only the screen's own reaction, on_click, is left out.
    button.handles = true;
    click(10, 10);
    EXPECT_EQ(log, (Log{"button select_press by -", "panel select_press by button"}))
        << "the screen's root saw it handled: no on_click";
}

TEST_F(DispatchTest, UnhandledPressEnterAndEscReachTheTopScreen) {
    Probe panel(screen->control(), "panel", &log);
    // A control that refuses an event gets no handle_event call, so the panel leaves no line in
    // the log. Key 13 leads to on_forward, key 27 to on_back, and 'A' to none of the hooks.
    panel.accepts = false;
    click(10, 10);
    send(Sexy::WM_KEYDOWN, 13);
    send(Sexy::WM_KEYDOWN, 27);
    send(Sexy::WM_KEYDOWN, 'A');
    EXPECT_EQ(log, (Log{"menu.on_click", "menu.on_forward", "menu.on_back"}));
}

TEST_F(DispatchTest, HiddenOrDisabledControlHidesItsSubtree) {
    Probe panel(screen->control(), "panel", &log);
    Probe button(&panel, "button", &log);
    // The button itself stays visible and enabled throughout; it is cut off because the search
    // does not go below its parent. Each of the two clicks therefore finds only the screen.
    panel.set_visible(false);
    click(10, 10);
    panel.set_visible(true);
    panel.set_enabled(false);
    click(10, 10);
    EXPECT_EQ(log, (Log{"menu.on_click", "menu.on_click"}));
}

TEST_F(DispatchTest, ControlDestroyedDuringTheDispatchGetsNoCall) {
    Probe panel(screen->control(), "panel", &log);
    auto doomed = std::make_unique<Probe>(&panel, "doomed", &log);
    Probe killer(&panel, "killer", &log);
    // Children come in child order: doomed, then killer; reorder so killer goes first.
    doomed->detach_from_parent();
    // add_child appends, so the list changes from doomed, killer to killer, doomed, and the
    // destruction falls between the two calls.
    panel.add_child(doomed.get());
    // The dispatch is under way when the next control in line disappears. It must notice this
    // before calling it, and then go on to the panel and the screen as usual.
    killer.on_handle = [&doomed](const events::Event&) { doomed.reset(); };
    click(10, 10);
    EXPECT_EQ(log, (Log{"killer select_press by -", "panel select_press by -", "menu.on_click"}));
}

TEST_F(DispatchTest, DoubleClickGivesPressThenOpen) {
    Probe panel(screen->control(), "panel", &log);
    // Windows sends the double click message in place of the second button-down, so the press has
    // to be made from it too. The press runs its full route, up to on_click, before the open event
    // starts.
    send(Sexy::WM_LBUTTONDBLCLK, Sexy::MK_LBUTTON, make_lparam(5, 5));
    send(Sexy::WM_RBUTTONDBLCLK, Sexy::MK_RBUTTON, make_lparam(5, 5));
    EXPECT_EQ(log, (Log{"panel select_press by -", "menu.on_click", "panel open by -",
                        "panel context_press by -", "panel context_open by -"}));
}

TEST_F(DispatchTest, ButtonsAndWheelBecomeTheirEvents) {
    Probe panel(screen->control(), "panel", &log);
    panel.on_handle = [this](const events::Event& e) {
        if (auto* wheel = dynamic_cast<const WheelEvent*>(&e))
            log.push_back("delta " + std::to_string(wheel->delta()));
    };
    send(Sexy::WM_LBUTTONUP);
    send(Sexy::WM_RBUTTONDOWN);
    send(Sexy::WM_RBUTTONUP);
    send(Sexy::WM_MBUTTONDOWN);
    send(Sexy::WM_MBUTTONUP);
    send(Sexy::WM_MBUTTONDBLCLK); // ignored
    // One notch toward the user.
    send(Sexy::WM_MOUSEWHEEL, make_lparam(0, -120));
    // The low word carries the key flags and the high word the signed turn, so a held Shift must
    // not change the delta: 240 arrives as 240.
    send(Sexy::WM_MOUSEWHEEL, make_lparam(Sexy::MK_SHIFT, 240));
    EXPECT_EQ(log, (Log{"panel select_release by -", "panel context_press by -",
                        "panel context_release by -", "panel middle_press by -",
                        "panel middle_release by -", "panel wheel by -", "delta -120",
                        "panel wheel by -", "delta 240"}));
}

TEST_F(DispatchTest, MouseMoveUpdatesTheCursorAndGivesTheMovement) {
    Probe panel(screen->control(), "panel", &log);
    std::vector<std::string> seen;
    panel.on_handle = [&seen](const events::Event& e) {
        auto* move = dynamic_cast<const PositionEvent*>(&e);
        // A failed ASSERT leaves only this lambda, not the test; it can stand here because the
        // lambda returns nothing.
        ASSERT_NE(move, nullptr);
        seen.push_back(
            std::to_string(move->movement().x) + "," + std::to_string(move->movement().y) + " at " +
            std::to_string(move->position().x) + "," + std::to_string(move->position().y));
    };
    // The cursor starts at 0,0, so the first movement equals the position. The second is the
    // difference of the two points: 90 - 100 = -10 and 60 - 50 = 10.
    send(Sexy::WM_MOUSEMOVE, 0, make_lparam(100, 50));
    send(Sexy::WM_MOUSEMOVE, 0, make_lparam(90, 60));
    send(Sexy::WM_NCMOUSEMOVE, 0, make_lparam(-5, -5)); // no event, no position
    // The widget manager maps window coordinates to the logical screen.
    widgets.SetMouseRemap(Sexy::Rect(0, 0, 2048, 1536), Sexy::Rect(0, 0, 1024, 768));
    // The remap halves both coordinates, so 400,200 becomes 200,100, and the movement from 90,60
    // is 110,40. Had the non-client move stored its point, this would read 205,105.
    send(Sexy::WM_MOUSEMOVE, 0, make_lparam(400, 200));
    EXPECT_EQ(seen, (std::vector<std::string>{"100,50 at 100,50", "-10,10 at 90,60",
                                              "110,40 at 200,100"}));
    EXPECT_EQ(system.input().mouse_position().x, 200);
}

TEST_F(DispatchTest, KeysAndCharacters) {
    Probe panel(screen->control(), "panel", &log);
    std::vector<std::string> seen;
    // The key table is read during delivery, which comes before its update: a first press still
    // reads up, a repeat reads down, and a release still reads down. After send returns, the table
    // has the new state.
    panel.on_handle = [&seen](const events::Event& e) {
        if (auto* k = dynamic_cast<const KeyEvent*>(&e))
            seen.push_back(kind_of(e) + " " + std::to_string(k->key()) +
                           (k->repeat() ? " repeat" : "") +
                           (k->is_key_down(k->key()) ? " down" : " up"));
        if (auto* c = dynamic_cast<const CharEvent*>(&e))
            seen.push_back("char " + std::to_string(c->character()) +
                           (c->repeat() ? " repeat" : ""));
    };
    // Bit 30 of lparam tells that the key was down before the message. It is set in each key-up
    // below as well, yet a release is not reported as a repeat.
    const std::uint32_t repeat = 1u << 30;
    send(Sexy::WM_KEYDOWN, 'A', 1);
    EXPECT_TRUE(system.input().is_key_down('A'));
    send(Sexy::WM_KEYDOWN, 'A', repeat | 1);
    // Characters come as UTF-16 units and reach the game in its 8-bit code page.
    send(Sexy::WM_CHAR, 0x44F, repeat | 1);
    // A character outside the code page becomes a question mark, 63. The two halves that follow
    // add just one more, so the trace holds two of them and not three.
    send(Sexy::WM_CHAR, 0x1E1, 1);
    send(Sexy::WM_CHAR, 0xD83D, 1); // one question mark for a pair of halves
    send(Sexy::WM_CHAR, 0xDE00, 1);
    send(Sexy::WM_KEYUP, 'A', 0xC0000001u);
    EXPECT_FALSE(system.input().is_key_down('A'));
    // The system variants, sent while Alt is held, give the same events as the plain ones. Bit 29
    // marks Alt and must not be read as a repeat.
    send(Sexy::WM_SYSKEYDOWN, 18, 1 << 29);
    send(Sexy::WM_SYSCHAR, 'x', 1 << 29);
    send(Sexy::WM_SYSKEYUP, 18, 0xC0000000u);
    EXPECT_EQ(seen, (std::vector<std::string>{"key_press 65 up", "key_press 65 repeat down",
                                              "char 255 repeat", "char 63", "char 63",
                                              "key_release 65 down", "key_press 18 up", "char 120",
                                              "key_release 18 down"}));
}

TEST_F(DispatchTest, MessagesAreDroppedWhileAScreenCommandIsQueued) {
    Probe panel(screen->control(), "panel", &log);
    TestScreen next(&system, "next", &log);
    // No calculate follows, so the push stays queued. The click reaches neither the old screen nor
    // the new one, and the move does not even change the stored mouse position.
    system.push_screen(&next);
    click(10, 10);
    send(Sexy::WM_MOUSEMOVE, 0, make_lparam(300, 300));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(system.input().mouse_position().x, 0);
}

// Events are dropped while a command waits, but the key table must still follow the messages: a
// release missed here would never be sent again.
TEST_F(DispatchTest, KeyReleasedWhileAScreenChangeIsQueuedIsNotLeftDown) {
    send(Sexy::WM_KEYDOWN, 16, 1);
    TestScreen next(&system, "next", &log);
    system.push_screen(&next);
    send(Sexy::WM_KEYUP, 16, 0xC0000001u);
    system.calculate(0.032f);
    EXPECT_FALSE(system.input().is_key_down(16)) << "Shift would stay held for good";
    // And a key pressed meanwhile is known to be down.
    system.pop_screen();
    send(Sexy::WM_KEYDOWN, 17, 1);
    EXPECT_TRUE(system.input().is_key_down(17));
}

TEST_F(DispatchTest, ControlQueueingACommandStopsTheRestOfTheGesture) {
    Probe panel(screen->control(), "panel", &log);
    TestScreen next(&system, "next", &log);
    // The push happens inside the press. That event still finishes its route, as menu.on_click
    // shows; the queue is looked at again before the open event, which is then dropped.
    panel.on_handle = [&](const events::Event& e) {
        if (dynamic_cast<const SelectPressEvent*>(&e))
            system.push_screen(&next);
    };
    send(Sexy::WM_LBUTTONDBLCLK, Sexy::MK_LBUTTON, make_lparam(5, 5));
    EXPECT_EQ(log, (Log{"panel select_press by -", "menu.on_click"}))
        << "the open event of the same message is not delivered";
}

TEST_F(DispatchTest, ModalScreenTakesEveryEventFromTheScreensBelow) {
    Probe below(screen->control(), "below", &log);
    TestScreen dialog(&system, "dialog", &log);
    system.push_modal_screen(&dialog);
    system.calculate(0.032f);
    EXPECT_EQ(system.modal_count(), 1);
    // Screens are asked from the top down. The modal root marks the event as its own, so the
    // screen below is still called but sees "by dialog" and does not react with on_click.
    click(10, 10);
    EXPECT_EQ(log, (Log{"dialog.on_click", "below select_press by dialog"}));
    // The dialog is a local object, so it has to leave the system before the test ends; the modal
    // count falls back only with the calculate.
    system.pop_screen();
    system.calculate(0.032f);
    EXPECT_EQ(system.modal_count(), 0);
}

class TooltipTest : public DispatchTest {
protected:
    boost::shared_ptr<Tooltip> make_tooltip(int width, int height) {
        auto tip = boost::make_shared<Tooltip>();
        tip->set_dimensions({width, height});
        return tip;
    }
    void hover(int x, int y) { send(Sexy::WM_MOUSEHOVER, 0, make_lparam(x, y)); }
};

TEST_F(TooltipTest, PlacedCentredAboveTheCursorAndKeptOnTheScreen) {
    // For the 300 by 40 tooltip, left is x - 150 and top is y + 2 - 40: the point 500,400 gives
    // 350,362. Then the limits apply: 100 - 150 becomes 0, 1000 - 150 = 850 becomes 1024 - 300 =
    // 724, and 10 + 2 - 40 becomes 0.
    const struct {
        int x, y;
        int left, top;
    } cases[] = {
        {500, 400, 350, 362},  // centred, lower edge 2 pixels below the hot spot
        {100, 400, 0, 362},    // kept off the left edge
        {1000, 400, 724, 362}, // and off the right edge of the 1024-wide screen
        {500, 10, 350, 0},     // and off the top
    };
    auto tip = make_tooltip(300, 40);
    for (const auto& c : cases) {
        system.show_tooltip(tip, c.x, c.y);
        EXPECT_EQ(tip->position().x, c.left) << c.x;
        EXPECT_EQ(tip->position().y, c.top) << c.y;
    }
    EXPECT_EQ(widgets.GetPopupWidget(), tip->impl());
    EXPECT_EQ(system.shown_tooltip(), tip);

    // The placement offset is taken off the point, also off the top edge.
    tip->set_offset({30, 7});
    // The offset comes off after the limits have been applied: 350 - 30 = 320 and 362 - 7 = 355.
    // That is why the second point, limited to top 0, ends at -7.
    system.show_tooltip(tip, 500, 400);
    EXPECT_EQ(tip->position().x, 320);
    EXPECT_EQ(tip->position().y, 355);
    system.show_tooltip(tip, 500, 10);
    EXPECT_EQ(tip->position().y, -7);
}

TEST_F(TooltipTest, PositionIsRelativeToTheTooltipsParent) {
    Control holder(screen->control());
    holder.set_position({100, 200});
    auto tip = make_tooltip(300, 40);
    holder.add_child(tip.get());
    // On the screen the tooltip belongs at 350,362; the parent stands at 100,200, which leaves
    // 250,162 as the position within it.
    system.show_tooltip(tip, 500, 400);
    EXPECT_EQ(tip->position().x, 250);
    EXPECT_EQ(tip->position().y, 162);
    // The system still holds the tooltip as the shown one, so it outlives holder and must not stay
    // among its children.
    tip->detach_from_parent();
}

TEST_F(TooltipTest, HoverShowsTheDeepestTooltipUnderTheCursor) {
    Probe panel(screen->control(), "panel", &log);
    panel.set_dimensions({200, 200});
    Probe icon(&panel, "icon", &log);
    icon.set_dimensions({50, 50});
    auto panel_tip = make_tooltip(100, 20), icon_tip = make_tooltip(60, 20);
    panel.set_tooltip(panel_tip);
    hover(20, 20);
    EXPECT_EQ(system.shown_tooltip(), panel_tip) << "the icon has none: its parent's shows";
    icon.set_tooltip(icon_tip);
    // The panel's tooltip now covers the rows from 2 to 22, and a shown tooltip under the cursor
    // is kept. The point 20,30 lies below it and still on the icon, so the search runs again.
    hover(20, 30);
    EXPECT_EQ(system.shown_tooltip(), icon_tip);
    // Outside the panel, nothing: the shown tooltip goes.
    hover(500, 500);
    EXPECT_EQ(system.shown_tooltip(), nullptr);
    EXPECT_EQ(widgets.GetPopupWidget(), nullptr);
}

TEST_F(TooltipTest, MovingOffTheTooltipDropsIt) {
    // Counts the calls to hide, to prove that a dropped tooltip is told so exactly once.
    struct Counting : Tooltip {
        void hide() override { ++hides; }
        int hides = 0;
    };
    auto tip = boost::make_shared<Counting>();
    tip->set_dimensions({100, 20});
    system.show_tooltip(tip, 300, 300);
    // The tooltip spans 250 to 350 across and 282 to 302 down, so 300,290 is on it and 300,100 is
    // not. A non-client move makes no event but still drops the tooltip.
    send(Sexy::WM_MOUSEMOVE, 0, make_lparam(300, 290)); // still on it
    EXPECT_EQ(system.shown_tooltip(), tip);
    send(Sexy::WM_NCMOUSEMOVE, 0, make_lparam(300, 100));
    EXPECT_EQ(system.shown_tooltip(), nullptr);
    EXPECT_EQ(tip->hides, 1);
    EXPECT_EQ(widgets.GetPopupWidget(), nullptr);
}

TEST_F(TooltipTest, CoveredScreensAreNotSearched) {
    Probe below(screen->control(), "below", &log);
    below.set_tooltip(make_tooltip(50, 20));
    TestScreen front(&system, "front", &log);
    system.push_modal_screen(&front);
    system.calculate(0.032f);
    // The screen below has a tooltip at this point, but the search stops at the modal screen even
    // when that one has nothing to show.
    hover(20, 20);
    EXPECT_EQ(system.shown_tooltip(), nullptr);
    front.control()->set_tooltip(make_tooltip(70, 20));
    hover(20, 20);
    EXPECT_EQ(system.shown_tooltip(), front.control()->tooltip());
    system.pop_screen();
    system.calculate(0.032f);
}

TEST_F(TooltipTest, TooltipClearedBehindTheSystemsBackIsForgotten) {
    Probe panel(screen->control(), "panel", &log);
    auto tip = make_tooltip(100, 20);
    panel.set_tooltip(tip);
    system.show_tooltip(tip, 300, 300);
    // The popup is taken from the widget manager directly, so the system still holds a tooltip
    // that is no longer on the screen. It has to compare the two before it relies on its own
    // record.
    widgets.RemovePopup();
    // The hover would have kept a shown tooltip under the cursor; this one is gone.
    hover(300, 290);
    EXPECT_EQ(widgets.GetPopupWidget(), tip->impl()) << "found and shown again";
}

} // namespace

namespace {

TEST(ScreenSystemCursor, HidingRemembersTheCursorAndShowingBringsItBack) {
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets(&app);
    tarvo::popcap::ScreenSystem system(&widgets, &app);
    system.set_cursor(1);
    system.show_cursor(false);
    // While hidden, the cursor reads as no_cursor; the number set before is kept apart and comes
    // back with the show.
    EXPECT_EQ(system.cursor(), tarvo::popcap::ScreenSystem::no_cursor);
    system.show_cursor(true);
    EXPECT_EQ(system.cursor(), 1);
}

} // namespace
