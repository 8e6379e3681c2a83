// The widget manager's mouse and keyboard delivery: enter and leave, the front-most widget
// under the cursor, widgets the mouse passes through, drags and releases going to the widget
// the button went down on, the focus and the table of held keys.
#include "platform/sexy/widget/WidgetManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Recorder : Sexy::Widget {
    Recorder(std::string name, std::vector<std::string>* log) : name(std::move(name)), log(log) {}
    void add(const std::string& what) { log->push_back(name + " " + what); }
    void add(const std::string& what, int x, int y) {
        add(what + " " + std::to_string(x) + "," + std::to_string(y));
    }
    void MouseEnter() override { add("enter"); }
    void MouseLeave() override { add("leave"); }
    void MouseMove(int x, int y) override { add("move", x, y); }
    void MouseDrag(int x, int y) override { add("drag", x, y); }
    void MouseDown(int x, int y, int, int) override { add("down", x, y); }
    void MouseUp(int x, int y, int, int) override { add("up", x, y); }
    void KeyDown(int key) override { add("key " + std::to_string(key)); }
    void KeyChar(wchar_t c) override { add(std::string("char ") + char(c)); }
    void GotFocus() override {
        Widget::GotFocus();
        add("focus");
    }
    void LostFocus() override {
        Widget::LostFocus();
        add("blur");
    }
    std::string name;
    std::vector<std::string>* log;
};

using Log = std::vector<std::string>;

TEST(WidgetInput, TheFrontMostWidgetUnderTheCursorTakesTheMouse) {
    Log log;
    Sexy::WidgetManager widgets(nullptr);
    Recorder back("back", &log), front("front", &log), child("child", &log);
    back.Resize(0, 0, 100, 100);
    front.Resize(50, 50, 100, 100);
    child.Resize(10, 10, 20, 20);
    widgets.AddWidget(&back);
    widgets.AddWidget(&front); // in front
    back.AddWidget(&child);
    widgets.MouseMove(20, 20);
    widgets.MouseMove(60, 60);
    EXPECT_EQ(log, (Log{"child enter", "child move 10,10", "child leave", "front enter",
                        "front move 10,10"}));
    // The mouse passes through a widget that does not take it.
    log.clear();
    front.mMouseVisible = false;
    widgets.MouseMove(61, 60);
    EXPECT_EQ(log, (Log{"front leave", "back enter", "back move 61,60"}));
}

TEST(WidgetInput, DragsAndReleasesGoToTheWidgetPressed) {
    Log log;
    Sexy::WidgetManager widgets(nullptr);
    Recorder a("a", &log), b("b", &log);
    a.Resize(0, 0, 10, 10);
    b.Resize(20, 0, 10, 10);
    widgets.AddWidget(&a);
    widgets.AddWidget(&b);
    widgets.MouseDown(5, 5, 0, 1);
    widgets.MouseMove(25, 5);
    widgets.MouseUp(25, 5, 0, 1);
    EXPECT_EQ(log,
              (Log{"a focus", "a down 5,5", "a drag 25,5", "a up 25,5", "b enter", "b move 5,5"}));
    log.clear();
    widgets.KeyDown(0x41);
    widgets.KeyChar(L'a');
    EXPECT_TRUE(widgets.mKeyDown[0x41]);
    widgets.KeyUp(0x41);
    EXPECT_FALSE(widgets.mKeyDown[0x41]);
    EXPECT_EQ(log, (Log{"a key 65", "a char a"}));
    // A widget that leaves stops being the focus.
    widgets.RemoveWidget(&a);
    EXPECT_EQ(widgets.mFocusWidget, nullptr);
    widgets.KeyChar(L'b');
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
