// The widget core under the controls: manager order and drawing order, the popup place,
// updates, and the control tree's geometry and lifetime rules that the dispatcher relies on.
#include "platform/sexy/app/SexyAppBase.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/Tooltip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using Log = std::vector<std::string>;

// Reports its hooks under its name into a log shared by all recorders of a test, so the order
// between controls can be checked. The log is borrowed and must outlive the control.
class Recorder : public Control {
public:
    Recorder(Control* parent, std::string name, Log* log)
        : Control(parent), m_name(std::move(name)), m_log(log) {}
    void on_update(float dt) override {
        // The step arrives in seconds. The added half rounds to whole milliseconds, so a float
        // just under 10 is not cut to 9.
        m_log->push_back(m_name + ".update " + std::to_string(static_cast<int>(dt * 1000 + 0.5f)));
    }
    void on_draw(Sexy::Graphics*) override { m_log->push_back(m_name + ".draw"); }
    // Gets the wanted position before it takes effect and may change it. position() still gives
    // the old place here, so snap_back cancels the move.
    void adjust_position(tarvo::math::Point2<int>& p) override {
        if (snap_back)
            p = position();
    }
    void on_position_changed() override { m_log->push_back(m_name + ".moved"); }
    void on_dimensions_changed() override { m_log->push_back(m_name + ".resized"); }
    void on_visibility_changed() override { m_log->push_back(m_name + ".visibility"); }
    bool snap_back = false;

private:
    std::string m_name;
    Log* m_log;
};

class ControlTreeTest : public ::testing::Test {
protected:
    // Declared before the manager, which is given its address and so must be destroyed first.
    Sexy::SexyAppBase app;
    Sexy::WidgetManager widgets{&app};
    Log log;
};

TEST_F(ControlTreeTest, LatestTopLevelWidgetStandsInFrontAndIsDrawnLast) {
    Recorder back(nullptr, "back", &log), front(nullptr, "front", &log);
    Recorder child(&back, "child", &log);
    Tooltip tip;
    widgets.AddWidget(back.impl());
    widgets.AddWidget(front.impl());
    widgets.SetPopupWidget(tip.impl());
    // The list runs from front to back, while drawing goes the other way, with a child right after
    // its parent. The popup was set last, yet it is not at the head of this list.
    EXPECT_EQ(widgets.GetWidgets().front(), front.impl());
    Sexy::Graphics g;
    widgets.DrawWidgets(&g);
    EXPECT_EQ(log, (Log{"back.draw", "child.draw", "front.draw"}));
    back.hide();
    // Hiding can log a visibility hook; clearing leaves only what the second drawing reports.
    log.clear();
    widgets.DrawWidgets(&g);
    EXPECT_EQ(log, (Log{"front.draw"})) << "a hidden control hides its subtree";
}

TEST_F(ControlTreeTest, UpdatesRunForEnabledControlsWithTheFrameworkPeriod) {
    Recorder root(nullptr, "root", &log);
    Recorder off(&root, "off", &log), hidden(&root, "hidden", &log);
    off.disable();
    hidden.set_visible(false);
    widgets.AddWidget(root.impl());
    log.clear();
    widgets.UpdateFrame();
    // Being disabled stops updates, being hidden does not. The period of the framework is 10 ms.
    EXPECT_EQ(log, (Log{"root.update 10", "hidden.update 10"}));
}

TEST_F(ControlTreeTest, GeometryHooksRunOnlyForRealChanges) {
    Recorder c(nullptr, "c", &log);
    // A new control is already visible and at (0, 0), so neither call changes anything.
    c.set_position({0, 0});
    c.set_visible(true);
    EXPECT_TRUE(log.empty());
    c.snap_back = true;
    // The comparison with the old position has to come after the adjustment, or this call would
    // report a move that never happened.
    c.set_position({5, 5});
    EXPECT_TRUE(log.empty()) << "adjusted back to where it was";
    c.snap_back = false;
    c.set_dimensions({-5, 20});
    EXPECT_EQ(c.dimensions().width, 0);
    EXPECT_EQ(c.dimensions().height, 20);
    EXPECT_EQ(log, (Log{"c.resized"}));
}

TEST_F(ControlTreeTest, HitTestExcludesTheFarEdgesAndWhatLiesOutsideTheParent) {
    Control parent;
    parent.set_position({10, 10});
    parent.set_dimensions({100, 50});
    Control child(&parent);
    child.set_position({80, 0});
    child.set_dimensions({40, 40});
    // The child's position is relative to its parent: 10 + 80 puts its left edge at 90, and the
    // near edges count as inside.
    EXPECT_TRUE(child.hit_test({90, 10}));
    EXPECT_FALSE(child.hit_test({130, 10})) << "right edge";
    EXPECT_FALSE(parent.hit_test({60, 60})) << "bottom edge";
    // The parent ends at x = 110 and the child at 130, so 115 lies only in the child's part that
    // sticks out.
    EXPECT_FALSE(child.hit_test({115, 20})) << "inside the child, outside the parent";
}

TEST_F(ControlTreeTest, ChildrenOutliveTheirParentDetached) {
    auto parent = std::make_unique<Control>();
    Control other;
    Control child(parent.get());
    widgets.AddWidget(parent->impl());
    // A control has one parent at a time: adding it here must also take it out of the old parent's
    // list.
    other.add_child(&child);
    EXPECT_EQ(child.parent(), &other);
    EXPECT_TRUE(parent->children().empty()) << "moved, not shared";
    // Moved back so that the parent has a child at the moment it is destroyed. The child is a
    // local, so the parent must let go of it and not delete it.
    parent->add_child(&child);
    parent.reset();
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_TRUE(widgets.GetWidgets().empty()) << "the root left the manager with its control";
    EXPECT_EQ(child.impl()->GetWidgetManager(), nullptr);
}

TEST_F(ControlTreeTest, DestroyedPopupLeavesThePopupPlaceEmpty) {
    auto tip = std::make_unique<Tooltip>();
    widgets.SetPopupWidget(tip->impl());
    // The manager was given a plain pointer, so the dying tooltip has to clear it, or the manager
    // would keep a dangling one.
    tip.reset();
    EXPECT_EQ(widgets.GetPopupWidget(), nullptr);
}

TEST_F(ControlTreeTest, VitalityRefSeesTheControlDie) {
    auto c = std::make_unique<Control>();
    tarvo::VitalityRef<Control> ref(c.get());
    // A copy must be told of the death as well, not just the reference it was made from.
    tarvo::VitalityRef<Control> copy(ref);
    EXPECT_EQ(ref.get(), c.get());
    c.reset();
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(copy.get(), nullptr);
}

} // namespace
