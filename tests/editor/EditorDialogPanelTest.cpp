// The editor dialog linked into the program: a typed value applied through its slot or refused
// with the reason and the old value kept, and the panel over the demo level when no dialog
// library is found: shown by F4, a new place given an object from its list and a scale typed,
// values the place cannot take refused beside their boxes, the scene still under the panel,
// and its boxes holding the editor's keys.
#include "editor/EditorDialogPanel.h"
#include "Gui/game/editor/EditorDialogLibrary.h"
#include "tests/editor/EditorFixture.h"

#include "logic/level/Place.h"
#include "logic/objects/ObjData.h"
#include "logic/objects/ObjEvents.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/ListBox.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tarvo::test {
namespace {

using game::gui::apply_dialog_field;
using game::gui::dialog_field_text;
using game::gui::EditorDialogData;
using game::gui::EditorDialogLibrary;
using game::gui::EditorDialogPanel;
using game::gui::find_dialog_field;

TEST(EditorDialogFieldTest, ATypedValueIsWrittenAndAppliedOrRefusedWithTheOldValueKept) {
    EditorDialogData record;
    record.place_id = 3;
    record.scale = 1.0f;
    record.creation_value = 4;
    int applied = 0;
    // The editor's setter refuses what cannot fit and puts the value in effect back.
    record.callbacks.apply_scale = [&] {
        ++applied;
        if (record.scale > 100.0f) {
            record.refusal = "scale: the scaled image cannot be fitted";
            record.scale = 1.0f;
        }
    };
    record.callbacks.apply_creation_value = [&] { ++applied; };
    const auto* scale = find_dialog_field("scale");
    const auto* group = find_dialog_field("creation_value");
    ASSERT_TRUE(scale && group);

    EXPECT_EQ(apply_dialog_field(record, *scale, " 2.5 "), "");
    EXPECT_FLOAT_EQ(record.scale, 2.5f);
    EXPECT_EQ(dialog_field_text(record, *scale), "2.5");
    EXPECT_EQ(applied, 1);

    const struct {
        const char* typed;
        const char* reason;
    } refused[] = {
        {"abc", "scale: not a number"},        {"", "scale: not a number"},
        {"2.5x", "scale: not a number"},       {"nan", "scale: not a finite number"},
        {"inf", "scale: not a finite number"}, {"1e300", "scale: not a finite number"},
    };
    for (const auto& c : refused) {
        EXPECT_EQ(apply_dialog_field(record, *scale, c.typed), c.reason) << c.typed;
        EXPECT_FLOAT_EQ(record.scale, 2.5f) << c.typed;
    }
    EXPECT_EQ(applied, 1) << "a text that is no number never reaches the editor";
    EXPECT_EQ(apply_dialog_field(record, *scale, "1000"),
              "scale: the scaled image cannot be fitted");
    EXPECT_FLOAT_EQ(record.scale, 1.0f) << "the value in effect";
    EXPECT_EQ(apply_dialog_field(record, *group, "12"), "");
    EXPECT_EQ(record.creation_value, 12);
    EXPECT_EQ(apply_dialog_field(record, *group, "1.5"), "creation value: not a whole number");
    EXPECT_EQ(apply_dialog_field(record, *group, "99999999999"), "creation value: out of range");
    EXPECT_EQ(record.creation_value, 12);

    record.place_id = -1;
    EXPECT_EQ(apply_dialog_field(record, *scale, "3"), "scale: no place is selected");
    EXPECT_FLOAT_EQ(record.scale, 1.0f);
    // The brush size belongs to no place and has no slot: it is only written.
    EXPECT_EQ(apply_dialog_field(record, *find_dialog_field("brush_size"), "12"), "");
    EXPECT_FLOAT_EQ(record.brush_size, 12.0f);
}

class EditorDialogPanelTest : public EditorFixture {
protected:
    void SetUp() override {
        // No library file: the linked-in panel answers.
        EditorDialogLibrary::set_library_path_for_tests("/nonexistent/libeditor.so");
        EditorFixture::SetUp();
        // The fonts the panel's boxes and lists are made with; the test skin has no others.
        for (const char* id : {"menu/editor-dialog/field/font", "menu/editor-dialog/list/font"})
            resources.fonts[id] = &font;
    }
    void TearDown() override {
        EditorFixture::TearDown();
        EditorDialogLibrary::set_library_path_for_tests("");
    }
    FixedFont font{8, 16};
    EditorDialogPanel& panel() {
        EditorDialogPanel* p = editor().dialog_panel();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    void type(const std::string& field, const std::string& text) {
        panel().field_box(field)->set_text(std::wstring(text.begin(), text.end()));
        panel().apply_field(field);
    }
    std::string shown(const std::string& field) {
        const std::wstring text = panel().field_box(field)->text();
        return std::string(text.begin(), text.end());
    }
};

TEST_F(EditorDialogPanelTest, F4ShowsThePanelWhereANewPlaceGetsAnObjectAndATypedScale) {
    start_editor_level();
    EXPECT_FALSE(panel().is_visible());
    enter_edit_mode();
    ASSERT_TRUE(panel().inited());
    EXPECT_TRUE(panel().is_visible());
    // Docked at the right edge.
    EXPECT_EQ(panel().position().x + panel().dimensions().width, 1024);

    left_press_at(400, 300);
    left_release();
    ASSERT_TRUE(editor().has_selection());
    const std::int32_t id = editor().selected()->place_id;
    EXPECT_EQ(editor().dialog_data().place_id, id);

    popcap::ListBox& objects = *panel().list_box("objects");
    const auto& listed = editor().dialog_data().objects;
    ASSERT_EQ(objects.GetLines().size(), listed.size()) << "the level's objects are listed";
    int clock = -1;
    for (int i = 0; i < int(listed.size()); ++i)
        if (listed[std::size_t(i)].second == "clock")
            clock = i;
    ASSERT_GE(clock, 0);
    EXPECT_NE(objects.line_text(clock).find(L"clock"), std::wstring::npos);
    panel().choose("objects", clock);
    EXPECT_EQ(editor().selected()->m_obj_creation_data.obj_name.str(), "clock");
    EXPECT_EQ(objects.selection(), clock);

    type("scale", "1.5");
    EXPECT_EQ(panel().refusal("scale"), "");
    const auto scale_of = [this] {
        return editor().selected()->current_position(level()).drawing_params.scale;
    };
    EXPECT_FLOAT_EQ(scale_of(), 1.5f);
    EXPECT_EQ(shown("scale"), "1.5");

    // Values that cannot fit: the reason beside the box, the old value in it and in the place.
    for (const char* bad : {"-2", "0", "nan", "big"}) {
        type("scale", bad);
        EXPECT_FALSE(panel().refusal("scale").empty()) << bad;
        EXPECT_FLOAT_EQ(scale_of(), 1.5f) << bad;
        EXPECT_EQ(shown("scale"), "1.5") << bad;
    }
    EXPECT_EQ(panel().refusal("scale").rfind("scale: ", 0), 0u) << panel().refusal("scale");
    type("position_x", "321");
    EXPECT_FLOAT_EQ(editor().selected()->current_position(level()).position.x, 321.0f);
    type("scale", "2");
    EXPECT_EQ(panel().refusal("scale"), "") << "a value taken clears the reason";

    // Leaving a box applies it as Enter does.
    popcap::EditBox& angle = *panel().field_box("angle");
    widgets.SetFocus(&angle);
    angle.set_text(L"0.5");
    widgets.SetFocus(nullptr);
    EXPECT_FLOAT_EQ(editor().selected()->current_position(level()).drawing_params.angle, 0.5f);
}

TEST_F(EditorDialogPanelTest, ChecksAndListsApplyAndTheSceneStaysStillUnderThePanel) {
    enter_edit_mode_of_demo();
    left_press_at(400, 300);
    left_release();
    ASSERT_TRUE(editor().has_selection());
    game::logic::Place& place = *editor().selected();

    popcap::ImageCheckButton& flip = *panel().check_button("flip_x");
    flip.set_checked(true);
    EXPECT_TRUE(place.current_position(level()).drawing_params.carried_flag_2);
    panel().choose("layers", 1);
    EXPECT_EQ(place.current_position(level()).level, 547500000);

    // A press on the panel adds no place, and its part of the scroll zone leaves the scene.
    const std::size_t places = editor().document().places().size();
    const int x = panel().position().x + 150, y = panel().position().y + 200;
    left_press_at(x, y);
    left_release();
    EXPECT_EQ(editor().document().places().size(), places);
    const auto origin = [this] {
        return game::gui::scene_to_screen(level(), 0, 0, math::Point2<float>()).x;
    };
    const float before = origin();
    move_mouse(1020, 200);
    EXPECT_TRUE(editor().is_mouse_over());
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(origin(), before);

    // A box of the panel holds the letters: Z types, it does not undo.
    widgets.SetFocus(panel().field_box("position_name"));
    EXPECT_TRUE(editor().child_has_focus());
    const bool could_undo = editor().document().can_undo();
    press_key('Z');
    EXPECT_EQ(editor().document().can_undo(), could_undo);
    EXPECT_EQ(editor().document().places().size(), places);
}

TEST_F(EditorDialogPanelTest, ItsTitleDragsThePanelWhichStaysOnTheScreen) {
    enter_edit_mode_of_demo();
    EditorDialogPanel& p = panel();
    const math::Point2<int> docked = p.position();
    // Held below the title nothing moves.
    p.on_left_down(100, 200);
    widgets.mDownButtons = 1;
    widgets.mLastMouseX = 300;
    widgets.mLastMouseY = 300;
    p.on_update(0.01f);
    EXPECT_EQ(p.position(), docked);
    p.on_left_down(100, 10);
    p.on_update(0.01f);
    EXPECT_EQ(p.position(), math::Point2<int>(200, 290));
    // Past the screen's corner it stops at the edge.
    widgets.mLastMouseX = -500;
    widgets.mLastMouseY = -500;
    p.on_update(0.01f);
    EXPECT_EQ(p.position(), math::Point2<int>(0, 0));
    // Let go: the pointer moves alone.
    widgets.mDownButtons = 0;
    p.on_update(0.01f);
    widgets.mDownButtons = 1;
    widgets.mLastMouseX = 600;
    p.on_update(0.01f);
    EXPECT_EQ(p.position(), math::Point2<int>(0, 0));
    widgets.mDownButtons = 0;
}

TEST_F(EditorDialogPanelTest, PicturesBecomeObjectsAndTheChosenObjectsStatesAndReactionsChange) {
    TempFolder made("tarvo-editor-panel-objects");
    popcap::app_config_values().set("data/@objects_images_folder", made.path());
    popcap::app_config_values().sync_values();
    const auto press = [this](const char* name) {
        popcap::ImageTextPushButton* b = panel().button(name);
        ASSERT_NE(b, nullptr) << name;
        b->set_selected(true);
        b->set_selected(false);
    };
    enter_edit_mode_of_demo();

    // The demo level's pictures folder, "Data/Gui/Pictures/demo".
    popcap::ListBox& pictures = *panel().list_box("pictures");
    ASSERT_EQ(pictures.GetLines().size(), 1u);
    EXPECT_EQ(pictures.line_text(0), L"vase.png");
    const std::size_t places = editor().document().places().size();
    pictures.set_selection(0);
    press("add_objects");
    ASSERT_EQ(editor().document().places().size(), places + 1);
    const std::string made_name =
        editor().document().places().back().m_obj_creation_data.obj_name.str();
    EXPECT_NE(made_name.find("vase"), std::string::npos) << made_name;

    // The chosen object's states: one more, then back.
    const auto& listed = editor().dialog_data().objects;
    int vase = -1;
    for (int i = 0; i < int(listed.size()); ++i)
        if (listed[std::size_t(i)].second == "vase")
            vase = i;
    ASSERT_GE(vase, 0);
    editor().dialog_data().object_index = vase;
    panel().refresh();
    const auto data = editor().lists().obj_data("vase");
    ASSERT_TRUE(data);
    const std::size_t states = data->states.size();
    popcap::ListBox& state_list = *panel().list_box("obj_states");
    EXPECT_EQ(state_list.GetLines().size(), states);
    press("add_state");
    EXPECT_EQ(data->states.size(), states + 1);
    EXPECT_EQ(state_list.GetLines().size(), states + 1);
    // A reaction on the new state, given the kinds the event and action lists choose.
    state_list.set_selection(int(states));
    press("add_reaction");
    ASSERT_EQ(data->states.back().reactions.size(), 1u);
    panel().list_box("reactions")->set_selection(0);
    panel().choose("events", game::logic::obj_event_take);
    panel().choose("actions", game::logic::obj_action_play_sound);
    EXPECT_EQ(data->states.back().reactions[0].event.type, game::logic::obj_event_take);
    EXPECT_EQ(data->states.back().reactions[0].action.type, game::logic::obj_action_play_sound);
    EXPECT_TRUE(data->states.back().reactions[0].action.m_data);
    press("remove_reaction");
    EXPECT_TRUE(data->states.back().reactions.empty());
    press("remove_state");
    EXPECT_EQ(data->states.size(), states);

    // The level list chooses; the switch waits for its button.
    popcap::ListBox& levels = *panel().list_box("levels");
    EXPECT_EQ(levels.GetLines().size(), editor().dialog_data().levels.size());
    EXPECT_EQ(levels.selection(), editor().dialog_data().level_index);
    popcap::app_config_values().set("data/@objects_images_folder",
                                    std::string("data\\Gui\\Objects"));
    popcap::app_config_values().sync_values();
}

} // namespace
} // namespace tarvo::test
