// The editor control over the demo level on the real game screen: edit mode in and out, the
// keys with their focus rules, a level started while editing, the dialog's callback table, the
// dynamic objects following their places, and a press whose handler breaks an invariant.
#include "tests/editor/EditorFixture.h"

#include "Gui/game/desktop/GameDesktop.h"
#include "Gui/game/editor/LevelEditor.h"
#include "logic/game/GameAction.h"
#include "logic/game/GamePacketSender.h"
#include "logic/game/GamePacketType.h"
#include "logic/level/LevelMarkingData.h"
#include "logic/tasks/Mission.h"
#include "platform/os/MessageBox.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Control.h"
#include "popcap/gui/EditBox.h"

#include <gtest/gtest.h>

namespace tarvo::test {
namespace {

using game::logic::GamePacketType;

// Starts the demo level through the shared fixture, drives the game screen with keys, mouse moves,
// packets and frames, and checks the editor, the level and the screen afterwards. Entering edit
// mode copies the level's places into the editor's document and gives them renderers; leaving it
// writes the document back and drops the renderers. Keys act at once, while a level start and the
// dynamic objects are dealt with on the next frame, so those tests call frame() before they check.
// Tests that need a different set-up reset the desktop first and start the level again.
class EditorControlTest : public EditorFixture {
protected:
    void send_packet(int type) {
        session().game_packet_sender().send_packet(game::logic::GameAction(type));
    }
};

// The editor is made together with the game screen: hidden, disabled and a child of the desktop,
// but without cheating there is none and F4 does nothing.
TEST_F(EditorControlTest, TheEditorExistsOnlyUnderCheatingAndStartsHiddenAndDisabled) {
    EditorInterface& editor = start_editor_level();
    EXPECT_FALSE(editor.is_visible());
    EXPECT_FALSE(editor.is_enabled());
    EXPECT_EQ(editor.control().parent(), desktop.get());
    EXPECT_FALSE(in_edit_mode());

    // The old desktop goes before the switch changes, so the next one is built with cheating
    // already off.
    desktop.reset();
    set_cheating(false);
    start_demo_level(math::Dimensions2<int>(1024, 768));
    EXPECT_EQ(desktop->level_editor(), nullptr);
    press_key(Sexy::VK_F4);
    EXPECT_FALSE(in_edit_mode());
}

// Shows that the document is a copy: an edit made in it leaves the level's marking alone until the
// second F4.
TEST_F(EditorControlTest, F4EntersEditModeAndF4AgainWritesTheEditedPlacesBack) {
    EditorInterface& editor = start_editor_level();
    const std::size_t places = level().level_marking_data().m_places.size();
    ASSERT_GT(places, 0u);
    press_key(Sexy::VK_F4);
    ASSERT_TRUE(in_edit_mode());
    EXPECT_TRUE(editor.is_visible());
    EXPECT_TRUE(editor.is_enabled());
    EXPECT_EQ(editor.document().places().size(), places);
    EXPECT_FALSE(editor.has_selection());
    for (const game::logic::Place& place : editor.document().places())
        EXPECT_TRUE(editor.picking().place_renderer(place)) << place.place_id;

    // An edit of the document reaches the marking only on leaving.
    game::logic::Place& first = editor.document().places().front();
    first.all_possible_positions().front().position = math::Point2<float>(11, 22);
    const std::int32_t id = first.place_id;
    // Without this check the test would also pass if the document shared its places with the
    // level.
    EXPECT_NE(
        level().level_marking_data().m_places.front().all_possible_positions().front().position.x,
        11);
    press_key(Sexy::VK_F4);
    EXPECT_FALSE(in_edit_mode());
    EXPECT_FALSE(editor.is_visible());
    EXPECT_FALSE(editor.is_enabled());
    const auto& marking = level().level_marking_data().m_places;
    ASSERT_EQ(marking.size(), places);
    EXPECT_EQ(marking.front().place_id, id);
    EXPECT_EQ(marking.front().all_possible_positions().front().position.x, 11);
    EXPECT_EQ(marking.front().all_possible_positions().front().position.y, 22);
    // The document still holds its places after leaving, but their renderers are gone, so code
    // that runs outside edit mode can't count on finding one.
    EXPECT_FALSE(editor.picking().place_renderer(editor.document().places().front()));
}

// The packet by itself changes nothing in the document. The next frame reloads the places from the
// level, which drops the added place 900, while the undo snapshot taken before it survives the
// reload.
TEST_F(EditorControlTest, ALevelStartedWhileEditingReloadsThePlacesOnTheNextFrameAndKeepsUndo) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.document().save_state();
    editor.document().places().push_back(make_place(900, {10, 10}));
    send_packet(GamePacketType::level_started);
    EXPECT_EQ(editor.picking().find_place(900) != nullptr, true) << "reloaded before the frame";
    frame();
    EXPECT_EQ(editor.picking().find_place(900), nullptr);
    EXPECT_TRUE(editor.document().can_undo());

    // Outside edit mode the start leaves the document alone.
    press_key(Sexy::VK_F4);
    ASSERT_FALSE(in_edit_mode());
    // With edit mode off, the same packet and frame must leave place 901 where it is.
    editor.document().places().push_back(make_place(901, {10, 10}));
    send_packet(GamePacketType::level_started);
    frame();
    EXPECT_NE(editor.picking().find_place(901), nullptr);
}

// Undo and redo swap the whole list of places. The snapshot is taken before place 900 is added, so
// Z returns to the old count and X brings the place back.
TEST_F(EditorControlTest, ZUndoesUnlessAChildOfTheEditorHoldsTheFocus) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    const std::size_t places = editor.document().places().size();
    editor.document().save_state();
    editor.document().places().push_back(make_place(900, {10, 10}));

    // A focused button of the editor takes no letters; an edit box does.
    popcap::Control button(&editor);
    // Focus on a child isn't enough to block the letters: the button leaves child_has_focus()
    // false, the edit box makes it true.
    widgets.SetFocus(button.impl());
    EXPECT_FALSE(editor.child_has_focus());
    popcap::EditBox box(editor.impl());
    widgets.SetFocus(&box);
    ASSERT_TRUE(editor.child_has_focus());
    press_key('Z');
    // The count still includes place 900, so the Z typed with the box in focus undid nothing.
    EXPECT_EQ(editor.document().places().size(), places + 1);

    widgets.SetFocus(nullptr);
    EXPECT_FALSE(editor.child_has_focus());
    press_key('Z');
    EXPECT_EQ(editor.document().places().size(), places);
    EXPECT_EQ(editor.picking().find_place(900), nullptr);
    // X brings it back; the selection is not kept across either.
    press_key('X');
    EXPECT_NE(editor.picking().find_place(900), nullptr);
    EXPECT_FALSE(editor.has_selection());
    // The list was replaced twice, so this checks that the places now in it have renderers, not
    // those that were there at the start.
    for (const game::logic::Place& place : editor.document().places())
        EXPECT_TRUE(editor.picking().place_renderer(place)) << place.place_id;
}

// A snapshot is ready to be undone, so only the missing edit mode can stop Z. That can_undo() is
// still true shows the key didn't use the snapshot up.
TEST_F(EditorControlTest, TheEditKeysWaitForEditMode) {
    EditorInterface& editor = start_editor_level();
    editor.document().save_state();
    editor.document().places().push_back(make_place(900, {10, 10}));
    press_key('Z');
    EXPECT_NE(editor.picking().find_place(900), nullptr);
    EXPECT_TRUE(editor.document().can_undo());
}

// C and X have two meanings. Outside edit mode they end the mission; inside it they go to the
// editor and the mission keeps playing.
TEST_F(EditorControlTest, OutsideEditModeCCompletesTheMissionAndXFailsIt) {
    const struct {
        int key;
        std::int32_t state;
    } cases[] = {{'C', game::logic::Mission::complete}, {'X', game::logic::Mission::failed}};
    for (const auto& c : cases) {
        // A mission that has ended can't serve the next case, so a fresh level is started for each
        // key.
        desktop.reset();
        start_editor_level();
        ASSERT_TRUE(level().mission());
        press_key(c.key);
        EXPECT_EQ(level().mission()->state(), c.state) << char(c.key);
    }
    // In edit mode the letters are the editor's.
    desktop.reset();
    enter_edit_mode_of_demo();
    press_key('C');
    press_key('X');
    EXPECT_EQ(level().mission()->state(), game::logic::Mission::playing);
    EXPECT_TRUE(in_edit_mode());
}

TEST_F(EditorControlTest, PlusOnTheLastPlaneAndMinusOnPlaneZeroKeepThePlane) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    const std::int32_t last = std::int32_t(level().planes().size()) - 1;
    // The last check steps down one plane from the top, which needs at least two planes.
    ASSERT_GE(last, 1);
    press_key(Sexy::VK_OEM_MINUS);
    EXPECT_EQ(editor.plane(), 0);
    // Presses plus last + 2 times from plane 0, two more than it takes to reach the top. With two
    // planes, last is 1 and the key is pressed three times.
    for (std::int32_t i = 0; i <= last + 1; ++i)
        press_key(Sexy::VK_OEM_PLUS);
    EXPECT_EQ(editor.plane(), last);
    press_key(Sexy::VK_OEM_MINUS);
    EXPECT_EQ(editor.plane(), last - 1);
}

// Delete saves its undo snapshot even when there is nothing to remove, so an empty Delete makes
// undo available though the places are unchanged.
TEST_F(EditorControlTest, DeleteWithNothingSelectedSavesASnapshotAndNothingElse) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    const auto before = editor.document().places();
    ASSERT_FALSE(editor.document().can_undo());
    press_key(Sexy::VK_DELETE);
    EXPECT_TRUE(editor.document().can_undo());
    EXPECT_EQ(editor.document().places(), before);
}

// The keys work without edit mode. F7 puts the control at the right edge, so its x follows from
// its width: 1024 - 200 = 824. F6 hides it and F5 shows it at x = 0.
TEST_F(EditorControlTest, F5F6AndF7ShowAndHideTheControlAtTheScreenEdges) {
    EditorInterface& editor = start_editor_level();
    editor.set_dimensions(math::Dimensions2<int>(200, 300));
    press_key(Sexy::VK_F7);
    EXPECT_TRUE(editor.is_visible());
    EXPECT_EQ(editor.position().x, 1024 - 200);
    EXPECT_EQ(editor.position().y, 0);
    press_key(Sexy::VK_F6);
    EXPECT_FALSE(editor.is_visible());
    press_key(Sexy::VK_F5);
    EXPECT_TRUE(editor.is_visible());
    EXPECT_EQ(editor.position().x, 0);
}

TEST_F(EditorControlTest, ThePointerOverTheEditorInTheScrollZoneLeavesTheSceneWhereItIs) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    editor.set_dimensions(math::Dimensions2<int>(200, 300));
    press_key(Sexy::VK_F7); // at the right edge, inside the edge-scroll zone
    // Measures scrolling through the screen x of a fixed scene point, which moves when the view
    // does.
    const auto origin = [this] {
        return game::gui::scene_to_screen(level(), 0, 0, math::Point2<float>()).x;
    };
    const float before = origin();
    // The control covers x from 824 to 1024 and y from 0 to 300, so (1000, 150) is over it, while
    // (1000, 600) further down has the same x but is clear of it.
    move_mouse(1000, 150);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(origin(), before);
    // Below the editor the zone scrolls as ever.
    move_mouse(1000, 600);
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_NE(origin(), before);
}

// Covers the ways out that could lose edits. Cancel keeps both the mode and the edit, whichever
// key was pressed.
TEST_F(EditorControlTest, LeavingWithUnsavedEditsAsksToSaveDiscardOrStay) {
    std::vector<std::string> asked;
    int answer = os::id_cancel;
    // Put back however the test ends: the hook holds this test's locals.
    struct HookGuard {
        os::MessageBoxHook previous;
        ~HookGuard() { os::set_message_box_hook(previous); }
    } guard{os::set_message_box_hook([&](const os::MessageBoxRequest& r) {
        asked.push_back(r.text);
        // The question gets the case's answer; a plain OK box gets id_ok.
        return r.style & os::mb_yesnocancel ? answer : os::id_ok;
    })};
    int menus = 0;
    // Discarding ends differently by key: F4 leaves edit mode, while Escape drops the edit but
    // stays in edit mode and calls the menu.
    struct Case {
        const char* what;
        int key;
        int answer;
        bool stays;     // still in the level's edit mode
        bool edit_kept; // the new place still in the document
    } cases[] = {
        {"F4, stay", Sexy::VK_F4, os::id_cancel, true, true},
        {"F4, discard", Sexy::VK_F4, os::id_no, false, false},
        {"R, stay", 'R', os::id_cancel, true, true},
        {"Escape, stay", Sexy::VK_ESCAPE, os::id_cancel, true, true},
        {"Escape, discard", Sexy::VK_ESCAPE, os::id_no, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        desktop.reset();
        EditorInterface& editor = enter_edit_mode_of_demo();
        desktop->set_menu_callback([&menus] { ++menus; });
        // (Saving is shown with the level files' tests, which put the files back.) Nothing
        // edited: nothing asked.
        press_key(Sexy::VK_ESCAPE);
        EXPECT_TRUE(asked.empty());
        // The Escape above may already have called the menu, so the count starts again for the
        // case itself.
        menus = 0;
        // The place is added without save_state(), so the question has to come from the changed
        // places and not from an undo snapshot.
        editor.document().places().push_back(make_place(900, {10, 10}));
        answer = c.answer;
        press_key(c.key);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_NE(asked[0].find("unsaved edits"), std::string::npos);
        EXPECT_EQ(desktop->is_started() && in_edit_mode(), c.stays);
        EXPECT_EQ(editor.picking().find_place(900) != nullptr, c.edit_kept);
        // One menu call is expected when Escape was pressed and the answer wasn't cancel,
        // otherwise none.
        EXPECT_EQ(menus, c.key == Sexy::VK_ESCAPE && c.answer != os::id_cancel ? 1 : 0);
        asked.clear();
    }
}

// The dialog reaches the editor through this table of callbacks, so a slot left unbound or bound
// to the wrong mode shows up here.
TEST_F(EditorControlTest, TheDialogTableBindsTheModesTheLayersAndTheNeutralSlots) {
    EditorInterface& editor = start_editor_level();
    game::gui::EditorDialogData& data = editor.dialog_data();
    EXPECT_EQ(data.layers, (std::vector<std::string>{"game_objs", "caustic_lighting"}));
    EXPECT_EQ(data.object_index, -1);
    EXPECT_EQ(data.place_id, -1);
    // Pairs each mode slot with the mode it must set. Places comes last, so the editor is in that
    // mode when the neutral slots are tried.
    const struct {
        game::gui::EditorDialogData::CallA* slot;
        EditorInterface::ObjEditMode mode;
    } modes[] = {{&data.callbacks.mode_texture_corners, EditorInterface::texture_corners},
                 {&data.callbacks.mode_mask_paint, EditorInterface::mask_paint},
                 {&data.callbacks.mode_mask_create, EditorInterface::mask_create},
                 {&data.callbacks.mode_place_images, EditorInterface::place_images},
                 {&data.callbacks.mode_places, EditorInterface::places}};
    for (const auto& m : modes) {
        ASSERT_TRUE(*m.slot);
        (*m.slot)();
        EXPECT_EQ(editor.mode(), m.mode);
    }
    ASSERT_TRUE(data.callbacks.nothing_6);
    ASSERT_TRUE(data.callbacks.nothing_13);
    // These two slots must be callable and change nothing: the mode is still places afterwards.
    data.callbacks.nothing_6();
    data.callbacks.nothing_13({"a.png"});
    EXPECT_EQ(editor.mode(), EditorInterface::places);
    data.callbacks.set_show_all(false);
    EXPECT_FALSE(data.callbacks.show_all());
    data.callbacks.set_show_all(true);
    // Read from the editor itself, to show that the callback sets the editor's own flag and not a
    // copy in the table.
    EXPECT_TRUE(editor.show_all());
    // Every slot the editor owns is bound; the library's own stays empty.
    EXPECT_TRUE(data.callbacks.save_objs_61 && data.callbacks.save_objs_62 &&
                data.callbacks.lower_state && data.callbacks.set_reaction_action &&
                data.callbacks.intern_string && data.callbacks.switch_level);
    EXPECT_FALSE(data.callbacks.changed);
}

// Selecting copies the place's first position into the dialog's record; selecting end() puts the
// defaults back. Both call the changed callback once.
TEST_F(EditorControlTest, SelectingAPlaceFillsTheDialogAndNoneResetsIt) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    int notified = 0;
    editor.dialog_data().callbacks.changed = [&notified] { ++notified; };
    auto it = editor.picking().find_place_position(3);
    // end() means the place wasn't found, and it must not be dereferenced below.
    ASSERT_NE(it, editor.document().places().end());
    game::logic::ObjPlacement& at = it->all_possible_positions().front();
    // Values that differ from the defaults, so that a field left unfilled is noticed: this level
    // gives layer index 1 where the reset gives 2, the flag gives flip_x 1 instead of 0, and
    // values[3] becomes the hue.
    at.level = 547500000;
    at.drawing_params.carried_flag_2 = true;
    at.drawing_params.values[3] = 0.25f;
    editor.select_place(it);
    game::gui::EditorDialogData& d = editor.dialog_data();
    EXPECT_EQ(d.place_id, 3);
    EXPECT_EQ(d.layer_index, 1);
    EXPECT_EQ(d.flip_x, 1);
    EXPECT_FLOAT_EQ(d.hue, 0.25f);
    EXPECT_FLOAT_EQ(d.position_x, at.position.x);
    EXPECT_EQ(notified, 1);

    // The parent's name is not part of the reset, so text put there must outlive an empty
    // selection.
    d.parent_name = "kept";
    editor.select_place(editor.document().places().end());
    EXPECT_EQ(d.place_id, -1);
    EXPECT_EQ(d.object_index, -1);
    EXPECT_EQ(d.layer_index, 2);
    EXPECT_EQ(d.visible, 1);
    EXPECT_EQ(d.flip_x, 0);
    EXPECT_FLOAT_EQ(d.scale, 1.0f);
    EXPECT_FLOAT_EQ(d.shadow_scale, 1.0f);
    EXPECT_EQ(d.parent_name, "kept");
    EXPECT_EQ(notified, 2);
}

// In edit mode a frame copies the position of a place into the dynamic object states that name it.
// A state naming a place that isn't in the document must come through unchanged.
TEST_F(EditorControlTest, DynamicObjectStatesFollowTheirPlacesAndAMissingPlaceIsLeftAlone) {
    EditorInterface& editor = enter_edit_mode_of_demo();
    auto& records = level().level_marking_data().dyn_objs;
    ASSERT_FALSE(records.empty());
    ASSERT_GE(records.front().states.size(), 2u);
    // Both references point into the level's own records, so the checks after the frame see what
    // it wrote there.
    game::logic::DynObjState& following = records.front().states[0];
    game::logic::DynObjState& orphan = records.front().states[1];
    ASSERT_GE(following.place_id, 0);
    game::logic::Place* place = editor.picking().find_place(following.place_id);
    ASSERT_NE(place, nullptr);
    place->all_possible_positions().front().position = math::Point2<float>(123, 45);
    orphan.place_id = 4242;
    const game::logic::DynObjState orphan_before = orphan;
    // Drops the packets sent while entering edit mode, so the count below belongs to this one
    // frame.
    packets.clear();
    frame();
    EXPECT_EQ(following.placement.position.x, 123);
    EXPECT_EQ(following.placement.position.y, 45);
    EXPECT_EQ(orphan, orphan_before);
    EXPECT_EQ(count(GamePacketType::editor_reapply_dyn_obj_marking), 1);
    // Nothing changed since: no packet.
    packets.clear();
    // The states already match their places, so a second frame must not ask for the marking to be
    // applied again.
    frame();
    EXPECT_EQ(count(GamePacketType::editor_reapply_dyn_obj_marking), 0);
}

// A place whose parent can't be found raises a message box. Its lookup runs from drawing and
// picking, so the answer must be remembered or the box would come back on every frame.
TEST_F(EditorControlTest, TheParentQuestionIsAskedOncePerPlaceEachEntryToEditMode) {
    int asked = 0;
    os::set_message_box_hook([&asked](const os::MessageBoxRequest&) {
        ++asked;
        return int(os::id_no);
    });
    EditorInterface& editor = start_editor_level();
    auto& marking = level().level_marking_data().m_places;
    // Added to the level's marking before F4, because entering edit mode is what copies it into
    // the document.
    marking.push_back(make_place(700, {100, 100}));
    marking.back().m_obj_creation_data.parent_id = "no such object";
    press_key(Sexy::VK_F4);
    frame();
    game::gui::EditorInterface::PlaceIt orphan = editor.picking().find_place_position(700);
    ASSERT_NE(orphan, editor.document().places().end());
    // Three rounds of drawing, picking and direct lookup come to one question in total.
    for (int i = 0; i < 3; ++i) {
        desktop->on_draw(nullptr);
        editor.picking().place_under_cursor();
        editor.picking().current_position_checked(*orphan);
    }
    EXPECT_EQ(asked, 1);
    press_key(Sexy::VK_F4);
    press_key(Sexy::VK_F4);
    // Entering again reloaded the places, so the place is looked up anew and the old iterator is
    // not used. The new entry asks once more, and the second call adds nothing.
    editor.picking().current_position_checked(*editor.picking().find_place_position(700));
    editor.picking().current_position_checked(*editor.picking().find_place_position(700));
    // The hook counts every box, so 2 also shows that leaving without edits asked nothing.
    EXPECT_EQ(asked, 2);
    // The hook refers to the local count, so it is removed before the function ends.
    os::set_message_box_hook(nullptr);
}

// An editor whose scene press breaks an invariant, as a stale renderer map would.
class ThrowingEditor : public game::gui::LevelEditor {
public:
    popcap::Control& control() override { return m_control; }
    void* dialog_record() override { return nullptr; }
    bool on_key(int) override { return false; }
    bool child_has_focus() const override { return false; }
    void on_select_press() override { ++select_presses; }
    // Throws where an editor would fail to find its renderer; the test below expects the game
    // screen to catch it.
    void on_scene_press() override { throw std::runtime_error("PlaceRenderer expired"); }
    void on_select_release() override {}
    void on_context_press() override {
        throw std::runtime_error("Could not find renderer for place");
    }
    void on_context_release() override { ++context_releases; }
    void reselect_place() override {}
    bool is_mouse_over() const override { return false; }
    void draw(Sexy::Graphics&) override {}
    std::int32_t lowest_layer() const override { return 0; }

    popcap::Control m_control;
    int select_presses = 0;
    int context_releases = 0;
};

// An exception from a press handler must stop at the game screen, and the editor must go on
// receiving events after it.
TEST_F(EditorControlTest, ABrokenInvariantInAPressHandlerIsLoggedAndThePressIgnored) {
    ThrowingEditor* made = nullptr;
    // The factory hands ownership to the game screen and keeps a plain pointer in made, through
    // which the test reads the counters while the screen lives.
    game::gui::set_level_editor_factory([&made](game::gui::GameDesktop&) {
        auto editor = std::make_unique<ThrowingEditor>();
        made = editor.get();
        return std::unique_ptr<game::gui::LevelEditor>(std::move(editor));
    });
    start_demo_level(math::Dimensions2<int>(1024, 768));
    ASSERT_NE(made, nullptr);
    // Set on the level directly, because this editor handles no keys.
    level().set_edit_mode(1);
    EXPECT_NO_THROW(left_press_at(500, 300));
    EXPECT_EQ(made->select_presses, 1);
    EXPECT_NO_THROW(right_press_at(500, 300));
    // The right press threw, yet its release must still reach the editor, as the count of 1 shows.
    right_release();
    EXPECT_EQ(made->context_releases, 1);
}

} // namespace
} // namespace tarvo::test
