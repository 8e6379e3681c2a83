#pragma once
// The editor dialog the program links in, used when no dialog library is found: a panel over
// the level, docked at the window's right edge and moved by dragging its title, that shows the
// editor's record in the game's own controls (edit boxes, list boxes with scroll bars, check
// buttons, push buttons) on pages chosen by the buttons under the title, and calls the record's
// slots as a library would. A typed value applies on Enter or when its box loses the focus; a
// value refused shows why under its box, which shows the value in effect again.
#include "Gui/game/editor/EditorDialogLibrary.h"
#include "editor/EditorDialogData.h"
#include "popcap/Control.h"

#include <boost/function.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tarvo::popcap {
class EditBox;
class ImageCheckButton;
class ImageTextPushButton;
class ListBox;
} // namespace tarvo::popcap

namespace tarvo::game::gui {

// One typed value of the record and the slot that applies it.
struct DialogField {
    enum Kind { real, whole, words };
    // The label's text key under "menu/editor-dialog/labels/", and the field's name.
    const char* name;
    Kind kind;
    float EditorDialogData::*real_value;
    std::int32_t EditorDialogData::*whole_value;
    std::string EditorDialogData::*words_value;
    // Null: the value is only written, the editor reads it at its next use.
    EditorDialogData::CallA EditorDialogData::Callbacks::*apply;
    // Refused while no place is selected.
    bool needs_place;
};

// Every typed field of the dialog, in the order the pages show them.
const std::vector<DialogField>& dialog_fields();
// Null for a name no field has.
const DialogField* find_dialog_field(const std::string& name);
// The record's value as the field shows it ("1.5", "12", the text).
std::string dialog_field_text(const EditorDialogData& record, const DialogField& field);
// Writes the typed text into the record and calls the field's slot. Empty when the value was
// taken; otherwise why it was refused ("scale: not above 0"), and the record holds the value in
// effect.
std::string apply_dialog_field(EditorDialogData& record, const DialogField& field,
                               const std::string& typed);

class EditorDialogPanel : public popcap::Control, public LinkedEditorDialog {
public:
    // Made hidden on the parent (the level's desktop) from "menu/editor-dialog". The pictures
    // folder gives the files the import page lists.
    EditorDialogPanel(popcap::Control& parent,
                      const boost::function<std::string()>& pictures_folder);
    ~EditorDialogPanel() override;

    // LinkedEditorDialog: the record is an EditorDialogData; init installs its `changed`.
    void init(void* record) override;
    void show() override;
    void hide() override;
    bool inited() const override { return m_record != nullptr; }

    void on_update(float dt) override;
    void on_draw(Sexy::Graphics* g) override;
    void on_left_down(int x, int y) override;
    void on_left_up(int x, int y) override;

    // The controls from the record; a box being typed in keeps its text.
    void refresh();
    // The pages, by the names of their buttons: "place", "look", "data", "object", "files",
    // "lists".
    void show_page(const std::string& page);
    const std::string& page() const { return m_page; }
    // Whether the visible panel holds the point (parent coordinates).
    bool contains(const math::Point2<int>& p) const;
    // Whether one of the panel's edit boxes holds the keyboard focus.
    bool has_focus() const;
    // At the right edge of the screen, at the top.
    void dock();

    // The controls by name, for the window runs' positions and the tests; null for none.
    popcap::EditBox* field_box(const std::string& name) const;
    popcap::ListBox* list_box(const std::string& name) const;
    popcap::ImageCheckButton* check_button(const std::string& name) const;
    popcap::ImageTextPushButton* button(const std::string& name) const;
    // Why the field's last value was refused; empty when it was taken.
    std::string refusal(const std::string& field) const;
    // A typed field's box applied as Enter applies it.
    void apply_field(const std::string& name);
    // A line of a list chosen as a click chooses it.
    void choose(const std::string& list, int index);

    struct Row;

private:
    void build();
    void layout();
    void refresh_lists();
    void refresh_object_lists();
    // The list's lines, replaced only when they differ from those shown; the selection set.
    void fill_list(const std::string& name, const std::vector<std::wstring>& lines, int selected);
    void import_pictures(bool as_shadow);
    void scan_pictures();
    boost::shared_ptr<logic::ObjData> chosen_object() const;
    logic::ObjData::State* chosen_state() const;
    logic::ObjReaction* chosen_reaction() const;
    // After a slot: the record's values shown again, and the editor's `changed` does the rest.
    void after_call();

    EditorDialogData* m_record = nullptr;
    boost::function<std::string()> m_pictures_folder;
    std::vector<std::unique_ptr<Row>> m_rows;
    std::vector<std::unique_ptr<popcap::ImageTextPushButton>> m_page_buttons;
    std::map<std::string, std::string> m_refusals;
    std::string m_page = "place";
    // The pictures folder's image and animation files: name and path.
    std::vector<std::pair<std::string, std::string>> m_pictures;
    // The title held: the offset of the pointer from the panel's corner.
    bool m_dragging = false;
    math::Point2<int> m_drag_offset;
    // The lists' lines as last shown, so that a refresh keeps an unchanged list's scroll.
    std::map<std::string, std::vector<std::wstring>> m_shown_lines;
    bool m_refreshing = false;
    std::int32_t m_shown_place = -2;
};

} // namespace tarvo::game::gui
