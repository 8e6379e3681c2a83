// The visual layout editor with an in-process property window: selection by right clicks,
// outlines, dragging and group moves with their undo records, alignment that is never
// recorded, the wheel's cycling of overlapping holders, destroyed holders left out of the
// history, and the property window's catalogue that never hands out a removed node.
#include "base/config/ConfigValues.h"
#include "base/property/PropertyHolder.h"
#include "base/property/PropertyManagerRegistry.h"
#include "platform/os/Registry.h"
#include "platform/sexy/app/KeyCodes.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/ControlPropertyHolder.h"
#include "popcap/PopCapVisualHoldersManager.h"
#include "popcap/PropertyWindow.h"
#include "tests/support/AppTestSupport.h"
#include "tests/support/FakeInspectPane.h"
#include "tests/support/LogFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tarvo::popcap;
using tarvo::math::Point2;
using tarvo::properties::Properties;
using tarvo::test::FakePane;

// The holder passed in is ignored, so the log tells which calls came and in what order, but not
// for whom. A test that needs to know attaches the listener to a single holder.
class RecordingListener : public PopCapVisualHoldersEventListener {
public:
    void on_key_down(RectanglePropertyHolderBase*, int key) override {
        log.push_back("key " + std::to_string(key));
    }
    void on_char(RectanglePropertyHolderBase*, wchar_t c) override {
        log.push_back("char " + std::to_string(int(c)));
    }
    void on_selected(RectanglePropertyHolderBase*) override { log.push_back("selected"); }
    void on_deselected(RectanglePropertyHolderBase*) override { log.push_back("deselected"); }
    std::vector<std::string> log;
};

class LayoutEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The pane and its entry are installed before the old window is released, so the next use
        // of property_window() builds a fresh one on this test's pane and not on that of an
        // earlier test.
        tarvo::test::installed_fake_pane() = &pane;
        set_property_window_entry(&tarvo::test::installed_fake_pane_entry);
        release_property_window();
        dir.write("common.xml", "<ui><a tint=\"1\"/></ui>");
        dir.write("lang.xml", "<ui>"
                              "<a position=\"10; 10\" dimensions=\"20; 20\"/>"
                              "<b position=\"100; 10\" dimensions=\"30; 20\"/>"
                              "<c position=\"200; 50\" dimensions=\"10; 40\"/>"
                              "<e position=\"15; 15\" dimensions=\"20; 20\"/>"
                              "</ui>");
        // Both managers have to be registered before the holders are built, since each holder
        // looks up its node by path and manager id.
        app.property_registry().add(common_property_manager_id, dir / "common.xml");
        app.property_registry().add(lang_property_manager_id, dir / "lang.xml");
        // The virtual is asked here and not in the constructor, where an override in a derived
        // fixture would not be reached yet.
        if (read_only())
            app.property_registry().make_read_only();
        // The editor is published before the holders are built, so that they can enter themselves
        // in its list.
        set_visual_holders_manager(&editor());
        for (const char* name : {"a", "b", "c"})
            holders.push_back(std::make_unique<RectanglePropertyHolder>(std::string("ui/") + name,
                                                                        lang_property_manager_id));
        // The key table is shared by the whole process; a Ctrl or Shift left down by another test
        // would change what the keys and drags below mean.
        Sexy::clear_key_states();
    }
    void TearDown() override {
        // The order counts: the editor stops while its holders exist, the holders go while the
        // editor is still published, and the window is released while its pane is still installed.
        // The pane is a member and dies with the fixture, so its address must not remain behind.
        editor().deactivate();
        holders.clear();
        set_visual_holders_manager(nullptr);
        release_property_window();
        set_property_window_entry(nullptr);
        tarvo::test::installed_fake_pane() = nullptr;
    }

    virtual bool read_only() const { return true; }
    PopCapVisualHoldersManager& editor() { return app.visual_holders(); }
    Sexy::WidgetManager& widgets() { return *app.mWidgetManager; }
    RectanglePropertyHolder& holder(int i) { return *holders[i]; }
    // Writes the selection straight into the pane, without a click. This works because the editor
    // asks the property window for the selected nodes when it needs them.
    void select(std::initializer_list<int> which) {
        pane.selection.clear();
        for (int i : which)
            pane.selection.push_back(holder(i).node());
    }
    // The third argument is the button, 0 for the left one here and 1 in the right-click tests.
    // The release is at the point of the last move, so the whole distance comes from the move.
    void drag(Point2<int> from, Point2<int> to) {
        widgets().MouseDown(from.x, from.y, 0, 1);
        widgets().MouseMove(to.x, to.y);
        widgets().MouseUp(to.x, to.y, 0, 1);
    }
    // The release belongs to it: group moves are recorded when a key goes up, so each call makes a
    // step of its own.
    void key(int vk) {
        widgets().KeyDown(vk);
        widgets().KeyUp(vk);
    }

    // Members are destroyed from the bottom up: holders before app, which owns the editor and the
    // property managers, and app before the folders it works in.
    apptest::TempHome home;
    tarvo::test::TempFolder dir;
    apptest::TestApp app;
    FakePane pane;
    std::vector<std::unique_ptr<RectanglePropertyHolder>> holders;
};

TEST_F(LayoutEditorTest, ActivationTakesTheInputAndRestoresTheCursorExactly) {
    // Both values differ from what the editor sets, 0 and false, so the checks after deactivation
    // can tell a true restore from a reset.
    app.mCustomCursorsEnabled = true;
    app.mCursorNum = 3;
    editor().activate();
    EXPECT_TRUE(visual_editor_active());
    ASSERT_FALSE(widgets().GetWidgets().empty());
    EXPECT_EQ(widgets().mFocusWidget, widgets().GetWidgets().front());
    EXPECT_EQ(app.mCursorNum, 0);
    EXPECT_FALSE(app.mCustomCursorsEnabled);
    editor().deactivate();
    EXPECT_FALSE(visual_editor_active());
    EXPECT_TRUE(widgets().GetWidgets().empty());
    EXPECT_EQ(app.mCursorNum, 3);
    EXPECT_TRUE(app.mCustomCursorsEnabled);
}

TEST_F(LayoutEditorTest, RightClicksSelectThroughThePropertyWindow) {
    // Attached to holder a alone, so its log stays silent about the other holders.
    auto listener = boost::shared_ptr<RecordingListener>(new RecordingListener);
    editor().add_listener(&holder(0), listener);
    editor().activate();
    // A holder whose node also lives in the common manager sends both, its own first.
    widgets().MouseDown(12, 14, 1, 1);
    widgets().MouseUp(12, 14, 1, 1);
    ASSERT_EQ(pane.selection.size(), 2u);
    EXPECT_EQ(pane.selection[0], holder(0).node());
    EXPECT_EQ(pane.selection[1], common_property_manager()->find_node("ui/a"));
    EXPECT_EQ(pane.shown_nodes, pane.selection);
    EXPECT_EQ(pane.shown_at, Point2<int>(12, 14));
    EXPECT_EQ(listener->log, std::vector<std::string>{"selected"});

    // Ctrl adds; a key press reaches the listeners of the selected holders.
    widgets().KeyDown(Sexy::VK_CONTROL);
    // Holder b covers 100 to 130 across and 10 to 30 down, so the click hits it. It has no node in
    // the common manager, so it adds one node to the two already selected.
    widgets().MouseDown(105, 15, 1, 1);
    widgets().MouseUp(105, 15, 1, 1);
    widgets().KeyUp(Sexy::VK_CONTROL);
    ASSERT_EQ(pane.selection.size(), 3u);
    EXPECT_EQ(pane.selection[2], holder(1).node());
    EXPECT_TRUE(listener->ctrl_down() == false);

    // Nothing under the click: the selection goes.
    listener->log.clear();
    // The selection is dropped on the press itself; no release is sent before the check.
    widgets().MouseDown(300, 200, 1, 1);
    EXPECT_TRUE(pane.selection.empty());
    EXPECT_EQ(listener->log, std::vector<std::string>{"deselected"});
}

TEST_F(LayoutEditorTest, ADragIsOneUndoStepAndUndoAndRedoReplayIt) {
    editor().activate();
    // A press and release at one point moves nothing and must not leave an empty step in the
    // history.
    drag({15, 15}, {15, 15});
    EXPECT_TRUE(editor().undo_list().empty()); // released at the press point

    // The offset is the distance the cursor went, 20 - 15 and 18 - 15, wherever the holder was
    // gripped; a goes from 10,10 to 15,13.
    drag({15, 15}, {20, 18});
    EXPECT_EQ(holder(0).position(), Point2<int>(15, 13));
    ASSERT_EQ(editor().undo_list().size(), 1u);
    EXPECT_EQ(editor().undo_list().back().offset, Point2<int>(5, 3));

    // Character 26 is what Ctrl+Z produces. It undoes when Shift is up and redoes when Shift is
    // down, moving the record from one list to the other.
    widgets().KeyChar(26);
    EXPECT_EQ(holder(0).position(), Point2<int>(10, 10));
    EXPECT_EQ(editor().redo_list().size(), 1u);
    widgets().KeyDown(Sexy::VK_SHIFT);
    widgets().KeyChar(26);
    widgets().KeyUp(Sexy::VK_SHIFT);
    EXPECT_EQ(holder(0).position(), Point2<int>(15, 13));
    EXPECT_TRUE(editor().redo_list().empty());

    // Undone once more so that the redo list has something to lose when the next drag moves holder
    // b.
    widgets().KeyChar(26);
    ASSERT_EQ(editor().redo_list().size(), 1u);
    drag({105, 15}, {106, 15});
    EXPECT_TRUE(editor().redo_list().empty()); // a new move empties it
    EXPECT_EQ(holder(1).position(), Point2<int>(101, 10));

    editor().deactivate();
    EXPECT_TRUE(editor().undo_list().empty());
}

TEST_F(LayoutEditorTest, GroupMovesAreRecordedWhenAKeyIsReleased) {
    editor().activate();
    select({0, 1});
    // With Shift held, a drag moves the selected holders even though the press point, 250,200, is
    // on none of them. The two moves, 3,1 and 2,1, add up to 5,2.
    widgets().KeyDown(Sexy::VK_SHIFT);
    widgets().MouseDown(250, 200, 0, 1);
    widgets().MouseMove(253, 201);
    widgets().MouseMove(255, 202);
    widgets().MouseUp(255, 202, 0, 1);
    EXPECT_EQ(holder(0).position(), Point2<int>(15, 12));
    EXPECT_EQ(holder(1).position(), Point2<int>(105, 12));
    EXPECT_TRUE(editor().undo_list().empty());
    // Until this release the distance is only collected, so a drag of many small moves becomes a
    // single record that lists both holders.
    widgets().KeyUp(Sexy::VK_SHIFT);
    ASSERT_EQ(editor().undo_list().size(), 1u);
    EXPECT_EQ(editor().undo_list().back().offset, Point2<int>(5, 2));
    EXPECT_EQ(editor().undo_list().back().holders.size(), 2u);

    // Shift+Right three times: three steps; held with auto-repeat: one step with the total.
    widgets().KeyDown(Sexy::VK_SHIFT);
    // Each pass ends with a release and so records a step of one pixel: the list grows from 1 to 4
    // and a goes from x 15 to 18.
    for (int i = 0; i < 3; ++i)
        key(Sexy::VK_RIGHT);
    EXPECT_EQ(editor().undo_list().size(), 4u);
    // Without releases in between, the three presses are summed up and recorded as 3,0 when the
    // key goes up, which takes a from 18 to 21. Releasing Shift then adds nothing.
    for (int i = 0; i < 3; ++i)
        widgets().KeyDown(Sexy::VK_RIGHT);
    widgets().KeyUp(Sexy::VK_RIGHT);
    widgets().KeyUp(Sexy::VK_SHIFT);
    ASSERT_EQ(editor().undo_list().size(), 5u);
    EXPECT_EQ(editor().undo_list().back().offset, Point2<int>(3, 0));
    EXPECT_EQ(holder(0).position(), Point2<int>(21, 12));
}

TEST_F(LayoutEditorTest, AlignmentIsNeverUndone) {
    editor().activate();
    select({0, 1, 2});
    widgets().KeyDown(Sexy::VK_CONTROL);
    // The first selected holder, a, is the model and stays put. The others take over its left
    // edge, 10, and keep their own heights on the screen.
    key(Sexy::VK_LEFT);
    EXPECT_EQ(holder(1).position(), Point2<int>(10, 10));
    EXPECT_EQ(holder(2).position(), Point2<int>(10, 50));
    // Each top becomes 30 less the holder's height: 30 - 20 = 10 for b and 30 - 40 = -10 for c, so
    // a holder may end up partly above the screen.
    key(Sexy::VK_DOWN); // bottom edges: a's bottom is 30
    EXPECT_EQ(holder(1).position(), Point2<int>(10, 10));
    EXPECT_EQ(holder(2).position(), Point2<int>(10, -10));
    // The arrow keys have been released by now, which would have recorded a move. The list is
    // empty all the same, so this undo finds nothing to put back.
    widgets().KeyChar(26);
    widgets().KeyUp(Sexy::VK_CONTROL);
    EXPECT_TRUE(editor().undo_list().empty());
    EXPECT_EQ(holder(2).position(), Point2<int>(10, -10));
}

TEST_F(LayoutEditorTest, TheWheelCyclesOverlappingHolders) {
    // It covers 15 to 35 both ways and a covers 10 to 30, so the point 18,18 lies on both. It is
    // built last and stands behind a in the editor's list.
    RectanglePropertyHolder e("ui/e", lang_property_manager_id);
    editor().activate();
    widgets().MouseMove(18, 18);
    drag({18, 18}, {19, 18});
    EXPECT_EQ(holder(0).position(), Point2<int>(11, 10)); // the earlier in the list
    // After the first drag, a begins at 11 and still covers 18,18. It is therefore the wheel, and
    // not the move, that passes the next drag on to e.
    widgets().MouseWheel(-1);
    drag({18, 18}, {19, 18});
    EXPECT_EQ(e.position(), Point2<int>(16, 15));
    EXPECT_EQ(holder(0).position(), Point2<int>(11, 10));
}

TEST_F(LayoutEditorTest, DestroyedHoldersAreLeftOutOfTheHistory) {
    auto gone = std::make_unique<RectanglePropertyHolder>("ui/e", lang_property_manager_id);
    editor().activate();
    // The group step moves both holders down by one pixel and makes a record that names a and the
    // doomed holder.
    pane.selection = {holder(0).node(), gone->node()};
    widgets().KeyDown(Sexy::VK_SHIFT);
    key(Sexy::VK_DOWN);
    widgets().KeyUp(Sexy::VK_SHIFT);
    pane.selection.clear();
    // A record of the doomed holder alone.
    drag({33, 33}, {36, 33});
    // The point 33,33 is on the doomed holder only, since a ends at 30,31. Destroying it must
    // delete this record, which would be left with no holder, and shorten the earlier one from two
    // holders to one.
    ASSERT_EQ(editor().undo_list().size(), 2u);
    gone.reset();
    ASSERT_EQ(editor().undo_list().size(), 1u);
    EXPECT_EQ(editor().undo_list().back().holders.size(), 1u);
    widgets().KeyChar(26);
    EXPECT_EQ(holder(0).position(), Point2<int>(10, 10));
    EXPECT_EQ(editor().holders().size(), 3u);
}

TEST_F(LayoutEditorTest, CtrlHToggleNeedsThePublishedEditor) {
    app.MakeWindow();
    // SendMessage delivers only the letter, so Ctrl has to be put into the shared key table by
    // hand; it is taken out again at the end for the tests that follow.
    Sexy::set_key_down(Sexy::VK_CONTROL, true);
    // The shortcut finds the editor through the published pointer. The editor still exists inside
    // app, but with the pointer cleared the key does nothing.
    set_visual_holders_manager(nullptr);
    app.SendMessage(Sexy::WM_KEYDOWN, 'H', 1);
    EXPECT_FALSE(editor().is_active());
    set_visual_holders_manager(&editor());
    app.SendMessage(Sexy::WM_KEYDOWN, 'H', 1);
    EXPECT_TRUE(editor().is_active());
    app.SendMessage(Sexy::WM_KEYDOWN, 'H', 1);
    EXPECT_FALSE(editor().is_active());
    Sexy::set_key_down(Sexy::VK_CONTROL, false);
}

TEST_F(LayoutEditorTest, F9ShowsAndHidesTheWindowAndSavesOnClosing) {
    app.MakeWindow();
    app.SendMessage(Sexy::WM_KEYDOWN, Sexy::VK_F9, 1);
    EXPECT_TRUE(pane.shown);
    EXPECT_TRUE(property_window().is_shown());
    // The pane works on the window only through this callback, handed over when it is shown.
    EXPECT_EQ(pane.callback, &property_window().callback());
    // A holder made before the show is counted by its refresh.
    EXPECT_TRUE(pane.callback->node_has_holders(holder(0).node()));
    app.SendMessage(Sexy::WM_KEYDOWN, Sexy::VK_F9, 1);
    EXPECT_FALSE(pane.shown);
}

class LayoutEditorSavingTest : public LayoutEditorTest {
protected:
    // Leaves the registry writable; in the base fixture the files registered before the switch are
    // read-only.
    bool read_only() const override { return false; }
};

TEST_F(LayoutEditorSavingTest, ClosingTheWindowSavesOnlyTheChangedFiles) {
    app.MakeWindow();
    // Compared as whole text later, so that even a rewrite with the same values but another layout
    // would be noticed.
    const std::string common_before = dir.read("common.xml");
    app.SendMessage(Sexy::WM_KEYDOWN, Sexy::VK_F9, 1);
    ASSERT_TRUE(pane.shown);
    // An edit from the window reaches the holder's node and the window hears of it.
    Properties* a = holder(0).node();
    // The edit takes the pane's route, as text for a property. The holder reads the new position
    // at once, while the file gets it only when the window is closed.
    pane.callback->set_value(a->find("position"), "40; 41");
    EXPECT_EQ(holder(0).position(), Point2<int>(40, 41));
    EXPECT_EQ(pane.values_changed, 1);
    app.SendMessage(Sexy::WM_KEYDOWN, Sexy::VK_F9, 1);
    EXPECT_FALSE(pane.shown);
    EXPECT_NE(dir.read("lang.xml").find("40; 41"), std::string::npos);
    EXPECT_EQ(dir.read("common.xml"), common_before);
}

TEST_F(LayoutEditorTest, F9KeepsTheWindowPositionAroundThePropertyWindow) {
    // The configuration outlives the test, so the switch is turned off again at the end. In both
    // places sync_values follows the change.
    app_config_values().set("app/@save_window_pos", true);
    app_config_values().sync_values();
    app.mIsWindowed = false;
    app.MakeWindow();
    // Stored before the window is shown, because the position is read at that moment and the main
    // window is moved to it.
    tarvo::os::registry_write_string(window_position_key, "", "100; 200");
    app.SendMessage(Sexy::WM_KEYDOWN, Sexy::VK_F9, 1);
    EXPECT_TRUE(pane.shown);
    EXPECT_TRUE(app.mIsWindowed); // a full-screen game shows the window beside itself
    Sexy::Rect r;
    ASSERT_TRUE(app.GetWindowRect(&r));
    EXPECT_EQ(r.m_x, 100);
    EXPECT_EQ(r.m_y, 200);
    // A different value is planted while the window is open. Finding "100; 200" afterwards proves
    // that closing wrote the real position and did not merely leave the old text alone.
    tarvo::os::registry_write_string(window_position_key, "", "1; 2");
    app.SendMessage(Sexy::WM_KEYDOWN, Sexy::VK_F9, 1);
    EXPECT_FALSE(pane.shown);
    std::string stored;
    ASSERT_TRUE(tarvo::os::registry_read_string(window_position_key, "", &stored));
    EXPECT_EQ(stored, "100; 200");
    app_config_values().set("app/@save_window_pos", false);
    app_config_values().sync_values();
}

TEST_F(LayoutEditorTest, TheCatalogueNeverHandsOutARemovedNode) {
    PropertyWindow& window = property_window();
    window.show();
    InspectpaneCallback& callback = window.callback();
    const std::size_t before = callback.node_count();
    ASSERT_GT(before, 0u);
    Properties* b = holder(1).node();
    bool listed = false;
    for (std::size_t i = 0; i < before; ++i)
        listed = listed || callback.node_at(i) == b;
    EXPECT_TRUE(listed);
    // The manager removes the node on its own: the catalogue drops it.
    lang_property_manager()->remove_node("ui/b");
    EXPECT_EQ(callback.node_count(), before - 1);
    for (std::size_t i = 0; i < callback.node_count(); ++i)
        EXPECT_NE(callback.node_at(i)->path(), "ui/b");
    // With one node gone, the old count is one past the last index, and the answer there is null
    // and not a stale pointer.
    EXPECT_EQ(callback.node_at(before), nullptr);

    // A node made later is added and reported.
    tarvo::properties::PropertyHolder added(lang_property_manager(), "ui/new");
    // Building a holder for a path that does not exist creates the node, which brings the count
    // back to where it was before the removal.
    EXPECT_EQ(callback.node_count(), before);
    ASSERT_FALSE(pane.added.empty());
    EXPECT_EQ(pane.added.back(), added.node());
}

TEST_F(LayoutEditorTest, CopyValuesCopiesTheSubtreeOnly) {
    // The name src_more begins with the text of src but is its sibling. A copy that compared paths
    // as plain prefixes would bring in y and create dst_more.
    dir.write("common2.xml", "<m><src x=\"1\"/><src_more y=\"2\"/><dst z=\"0\"/></m>");
    app.property_registry().add(common_property_manager_id, dir / "common2.xml");
    PropertyWindow& window = property_window();
    window.show();
    // The child is made after the window is shown, so the copy has to work from the manager's
    // present nodes, and it must create the matching child under dst.
    common_property_manager()
        ->create_node("m/src/child")
        ->add_property(tarvo::properties::PropertyPtr(new tarvo::properties::Property("w", "3")));
    window.callback().copy_values("m/src", "m/dst");
    Properties* dst = common_property_manager()->find_node("m/dst");
    ASSERT_NE(dst, nullptr);
    ASSERT_NE(dst->find("x"), nullptr);
    EXPECT_EQ(dst->find("x")->value(), "1");
    EXPECT_EQ(dst->find("y"), nullptr);
    ASSERT_NE(common_property_manager()->find_node("m/dst/child"), nullptr);
    EXPECT_EQ(common_property_manager()->find_node("m/dst/child")->find("w")->value(), "3");
    EXPECT_EQ(common_property_manager()->find_node("m/dst_more"), nullptr);

    window.callback().remove_nodes("m/dst");
    EXPECT_EQ(common_property_manager()->find_node("m/dst"), nullptr);
}

} // namespace

namespace {

class PropertyWindowLibraryTest : public tarvo::test::LogFixture {
protected:
    // The window is released and the switch put back before the base fixture ends the logging it
    // set up.
    void TearDown() override {
        release_property_window();
        app_config_values().set("app/@use_visual_property_holders", false);
        app_config_values().sync_values();
        LogFixture::TearDown();
    }
    void set_editor_switch(bool on) {
        app_config_values().set("app/@use_visual_property_holders", on);
        app_config_values().sync_values();
    }
};

// The library beside the test program ("libinspectpane.so", a stand-in) is loaded only with
// the editor's switch on; without it the window is off with a record in the log.
TEST_F(PropertyWindowLibraryTest, TheLibraryBesideTheProgramLoadsOnlyWithTheSwitchOn) {
    // Logging starts before the window is first used, since the refusal to load is proved by its
    // record in the log.
    start_logging("[!] =*\n[*] e=* w=* i=*\n");
    PropertyManagerRegistry registry;
    dir.write("lang.xml", "<ui><a x=\"1\"/></ui>");
    registry.add(lang_property_manager_id, dir / "lang.xml");
    // The registry is a local object, so the published pointer has to be cleared before the test
    // ends.
    set_property_managers(&registry);

    set_editor_switch(false);
    // The window takes the switch into account when it is built anew; without this release, a
    // changed switch could go unnoticed by a window that already exists.
    release_property_window();
    property_window().show();
    EXPECT_FALSE(property_window().is_shown());
    std::vector<Properties*> nodes;
    // With the window off, both show and this query stay harmless for the caller: nothing appears,
    // and false tells that there is no selection to read.
    EXPECT_FALSE(property_window().selected_nodes(nodes));
    EXPECT_NE(log_text().find("property window off: app/@use_visual_property_holders is false"),
              std::string::npos)
        << log_text();

    set_editor_switch(true);
    release_property_window();
    property_window().show();
    EXPECT_TRUE(property_window().is_shown());
    // The library's window selected the first catalogue node through the callback.
    ASSERT_TRUE(property_window().selected_nodes(nodes));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0], lang_property_manager()->find_node("ui/a"));
    // The window goes first, while the nodes in its catalogue still belong to a published manager.
    release_property_window();
    set_property_managers(nullptr);
}

} // namespace
