// Controls laid out from property nodes: the layout holder's defaults and live binding, nodes
// marked "multi_instances", hit masks, the widget's mouse callbacks, and a control whose
// construction fails.
#include "base/property/PropertyManagerRegistry.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/graphics/MemoryImage.h"
#include "popcap/Control.h"
#include "popcap/ControlPropertyHolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Dimensions2;
using tarvo::math::Point2;
using Log = std::vector<std::string>;

// A test here works on its own XML files and its own registry, so the edits that tests and
// controls make to nodes do not reach the next test.
class ControlLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("common.xml", "<ui><shared multi_instances=\"true\"/>"
                                "<item multi_instances=\"true\" position=\"7; 8\" "
                                "dimensions=\"9; 10\"/></ui>");
        dir.write("lang.xml", "<ui><ok position=\"10; 20\" dimensions=\"30; 40\"/></ui>");
        registry.add(common_property_manager_id, dir / "common.xml");
        registry.add(lang_property_manager_id, dir / "lang.xml");
        // The registry is closed only after both managers are in, and published after that. Being
        // read-only does not freeze the properties: tests below still change node texts, and
        // controls still write missing defaults.
        registry.make_read_only();
        set_property_managers(&registry);
    }
    // The global pointer refers to a member of this fixture, so it is cleared before that member
    // is destroyed. Controls are locals of the test bodies and are gone by now.
    void TearDown() override { set_property_managers(nullptr); }

    static std::string value(PopCapPropertyManager* manager, const std::string& node,
                             const std::string& key) {
        const tarvo::properties::Properties* n = manager->find_node(node);
        const tarvo::properties::Property* p = n ? n->find(key) : nullptr;
        return p ? p->value() : "<none>";
    }

    // Declared before the registry, so it is destroyed after it: the files exist as long as the
    // managers that loaded them.
    tarvo::test::TempFolder dir;
    PropertyManagerRegistry registry;
};

TEST_F(ControlLayoutTest, NodeLayoutIsAppliedAndEveryLaterEditMovesTheControlAtOnce) {
    Control ok("ui/ok", lang_property_manager_id);
    EXPECT_EQ(ok.position(), Point2<int>(10, 20));
    EXPECT_EQ(ok.dimensions().width, 30);
    EXPECT_EQ(ok.dimensions().height, 40);
    ASSERT_NE(ok.property_holder(), nullptr);
    EXPECT_FALSE(ok.is_multi_instance());
    // The flag is registered with its default in the common manager.
    EXPECT_EQ(value(common_property_manager(), "ui/ok", "multi_instances"), "false");

    // No reload or layout call follows the edit; the holder must pass the new text on to the
    // control by itself.
    lang_property_manager()->find_node("ui/ok")->find("position")->set_text("15; 25");
    EXPECT_EQ(ok.position(), Point2<int>(15, 25));
    // The other direction: a size set through the holder must reach both the control and the
    // node's text.
    ok.property_holder()->set_dimensions(Dimensions2<int>(60, 70));
    EXPECT_EQ(ok.dimensions().width, 60);
    EXPECT_EQ(value(lang_property_manager(), "ui/ok", "dimensions"), "60; 70");
    // A text that is no point leaves the control where it is.
    lang_property_manager()->find_node("ui/ok")->find("position")->set_text("1; 2; 3");
    EXPECT_EQ(ok.position(), Point2<int>(15, 25));
    // The holder's own position still reads the first two numbers of the bad text, while the
    // control and screen_position() keep the last good value, 15; 25.
    EXPECT_EQ(ok.property_holder()->position(), Point2<int>(1, 2));
    EXPECT_EQ(ok.property_holder()->screen_position(), Point2<int>(15, 25));
}

TEST_F(ControlLayoutTest, MissingNodeIsWrittenWithTheRectangleDefaults) {
    Control parent;
    // The parent is far larger than the default size, so a child that took its size from the
    // parent would show 500 and not 50.
    parent.set_dimensions(Dimensions2<int>(500, 500));
    // Neither "new" nor "button" exists in the file, so the whole path has to be created before
    // the defaults can be written to it.
    Control fresh(&parent, "ui/new/button", lang_property_manager_id);
    EXPECT_EQ(fresh.parent(), &parent);
    EXPECT_EQ(value(lang_property_manager(), "ui/new/button", "position"), "0; 0");
    EXPECT_EQ(value(lang_property_manager(), "ui/new/button", "dimensions"), "50; 50");
    EXPECT_EQ(fresh.position(), Point2<int>(0, 0));
    EXPECT_EQ(fresh.dimensions().width, 50);
    EXPECT_EQ(fresh.dimensions().height, 50);

    // The manager id decides which file receives the defaults; the other manager must not gain the
    // node.
    Control common("ui/panel", common_property_manager_id);
    EXPECT_EQ(value(common_property_manager(), "ui/panel", "dimensions"), "50; 50");
    EXPECT_EQ(value(lang_property_manager(), "ui/panel", "dimensions"), "<none>");

    // Without a node there is no holder and no default rectangle: the size stays 0, not 50.
    Control bare;
    EXPECT_EQ(bare.property_holder(), nullptr);
    EXPECT_FALSE(bare.is_multi_instance());
    EXPECT_EQ(bare.dimensions().width, 0);
}

TEST_F(ControlLayoutTest, MultiInstanceNodeIsReadOnceAndNotFollowed) {
    Control item("ui/item", common_property_manager_id);
    EXPECT_TRUE(item.is_multi_instance());
    // The layout was copied once during construction. With no holder kept, nothing links the
    // control to the node, so the edit below cannot move it.
    EXPECT_EQ(item.property_holder(), nullptr);
    EXPECT_EQ(item.position(), Point2<int>(7, 8));
    EXPECT_EQ(item.dimensions().height, 10);
    common_property_manager()->find_node("ui/item")->find("position")->set_text("1; 1");
    EXPECT_EQ(item.position(), Point2<int>(7, 8));

    // On the language manager the layout comes from the language skin, absent here.
    Control shared("ui/shared", lang_property_manager_id);
    // Only common.xml marks this node, so the flag is looked up there even for a control on the
    // language manager. As no defaults are written for such a node, the position stays absent.
    EXPECT_TRUE(shared.is_multi_instance());
    EXPECT_EQ(shared.property_holder(), nullptr);
    EXPECT_EQ(value(lang_property_manager(), "ui/shared", "position"), "<none>");
}

struct Failing : Control {
    // The base constructor has finished when this body throws, so C++ runs the destructor of
    // Control but not that of Failing. The clean-up under test is therefore the base class's own.
    Failing() : Control("ui/ok", lang_property_manager_id) { throw std::runtime_error("no art"); }
};

TEST_F(ControlLayoutTest, ControlWhoseConstructionFailsLeavesNoHolderBehind) {
    PopCapPropertyManager* lang = lang_property_manager();
    // The count is compared before and after, because the holder is registered during the base
    // constructor and must be taken out again.
    const std::size_t before = lang->holders().size();
    EXPECT_THROW(Failing(), std::runtime_error);
    EXPECT_EQ(lang->holders().size(), before);
    // The node's value no longer reaches a dead control.
    lang->find_node("ui/ok")->find("position")->set_text("3; 4");
    // A new control on the same node shows that the failed one left the node usable and its edited
    // text intact.
    Control ok("ui/ok", lang_property_manager_id);
    EXPECT_EQ(ok.position(), Point2<int>(3, 4));
}

// Writes each hook it receives into one log. The test compares the whole log, so a missing, extra
// or misplaced call fails it.
class Mouse : public Control {
public:
    void on_mouse_move(int x, int y) override { add("move", x, y); }
    void on_mouse_enter() override { log.push_back("enter"); }
    void on_mouse_leave() override { log.push_back("leave"); }
    void on_left_down(int x, int y) override { add("left_down", x, y); }
    void on_left_up(int x, int y) override { add("left_up", x, y); }
    void on_left_double_click(int x, int y) override { add("left_double", x, y); }
    void on_right_down(int x, int y) override { add("right_down", x, y); }
    void on_right_up(int x, int y) override { add("right_up", x, y); }
    void on_right_double_click(int x, int y) override { add("right_double", x, y); }
    void add(const std::string& what, int x, int y) {
        log.push_back(what + " " + std::to_string(x) + "," + std::to_string(y));
    }
    Log log;
};

TEST(ControlMouse, WidgetCallbacksBecomeTheControlsHooks) {
    Mouse m;
    Control_Impl_* w = m.impl();
    w->MouseEnter();
    w->MouseMove(1, 2);
    // The third argument is the button, 0 for left and 1 for right; the fourth is the click count.
    // A count of 2 calls the double-click hook instead of the down hook.
    w->MouseDown(3, 4, 0, 1);
    w->MouseUp(3, 4, 0, 1);
    w->MouseDown(3, 4, 0, 2);
    // The release that ends a double click calls no hook: "left_double 3,4" is followed directly
    // by "right_down 5,6".
    w->MouseUp(3, 4, 0, 2);
    w->MouseDown(5, 6, 1, 1);
    w->MouseUp(5, 6, 1, 1);
    w->MouseDown(5, 6, 1, 2);
    // Button 2 has no hook, so neither its press nor its release shows in the log.
    w->MouseDown(7, 7, 2, 1);
    w->MouseUp(7, 7, 2, 1);
    w->MouseLeave();
    EXPECT_EQ(m.log, (Log{"enter", "move 1,2", "left_down 3,4", "left_up 3,4", "left_double 3,4",
                          "right_down 5,6", "right_up 5,6", "right_double 5,6", "leave"}));
    m.set_widget_hand_cursor(true);
    EXPECT_TRUE(w->mDoFinger);
    m.clear_widget_hand_cursor();
    EXPECT_FALSE(w->mDoFinger);
}

TEST(ControlHitMask, TransparentPixelsAndPointsBeyondTheMaskMiss) {
    Control c;
    c.set_position(Point2<int>(10, 10));
    c.set_dimensions(Dimensions2<int>(-5, 20));
    EXPECT_EQ(c.dimensions().width, 0);
    c.set_dimensions(Dimensions2<int>(8, 8));
    Sexy::MemoryImage image;
    image.Create(4, 4);
    std::uint32_t* bits = image.GetBits();
    for (int i = 0; i < 16; ++i)
        bits[i] = 0xFF00FF00u;
    // The colour bits are white and only the alpha is zero, so the miss below can come from alpha
    // alone.
    bits[1 * 4 + 2] = 0x00FFFFFFu; // (2, 1) is see-through
    image.BitsChanged();
    c.set_hit_mask(&image);
    EXPECT_TRUE(c.hit_test(Point2<int>(10, 10)));
    // The mask is read relative to the control: (12, 11) less the position (10, 10) is mask pixel
    // (2, 1), the clear one.
    EXPECT_FALSE(c.hit_test(Point2<int>(12, 11)));
    EXPECT_FALSE(c.hit_test(Point2<int>(14, 10))); // inside the control, beyond the mask
    c.set_hit_mask(nullptr);
    // Without a mask the rectangle alone decides. It covers 10 to 17 on both axes, so the point
    // that missed above is now a hit.
    EXPECT_TRUE(c.hit_test(Point2<int>(14, 10)));
}

TEST(ControlTree, CenteringUsesTheParentsSize) {
    Control parent, child(&parent);
    child.set_dimensions(Dimensions2<int>(11, 10));
    child.center_in_parent();
    // The odd width shows the rounding: (0 - 11) / 2 gives -5, toward zero, where rounding down
    // would give -6.
    EXPECT_EQ(child.position(), Point2<int>(-5, -5)); // a 0 by 0 parent
    parent.set_dimensions(Dimensions2<int>(101, 50));
    child.center_in_parent();
    // (101 - 11) / 2 is 45 and (50 - 10) / 2 is 20.
    EXPECT_EQ(child.position(), Point2<int>(45, 20));
}

} // namespace
