/*
 * Shows the level editor's shared record as a draggable panel of paged rows and writes the user's
 * changes back into it. Static tables name the fields, flags and rows; build turns them into
 * widgets whose actions store a value in the record, call the matching callback and then refresh.
 * refresh copies the record into the widgets and ends in layout, which places the rows of the
 * current page. A flag, m_refreshing, keeps widget changes made by the panel itself from being
 * taken for the user's. The record must be given through init before any action has an effect.
 */
#include "editor/EditorDialogPanel.h"

#include "base/file/FileFinder.h"
#include "base/log/Log.h"
#include "base/util/Path.h"
#include "base/util/Text.h"
#include "logic/level/Plane.h"
#include "logic/objects/ObjEvents.h"
#include "platform/sexy/graphics/Font.h"
#include "platform/sexy/graphics/Graphics.h"
#include "platform/sexy/widget/WidgetManager.h"
#include "popcap/Skin.h"
#include "popcap/gui/EditBox.h"
#include "popcap/gui/ImageCheckButton.h"
#include "popcap/gui/ImageTextPushButton.h"
#include "popcap/gui/ListBox.h"
#include "popcap/gui/ScrollBar.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace tarvo::game::gui {

namespace {

using D = EditorDialogData;
using C = EditorDialogData::Callbacks;

// The skin node under which the panel looks up its size, styles, buttons and labels.
const char* const skin_node = "menu/editor-dialog";
// Ends with a slash because label_text appends the bare name to it.
const char* const labels_node = "menu/editor-dialog/labels/";

// A drag starts only in this strip at the top, and the rows and page buttons begin below it.
constexpr int title_height = 24;
constexpr int label_x = 8;
// Names are drawn from label_x and widgets start here. At a panel width of 316 a widget gets 316 -
// 124 - 8 = 184 pixels.
constexpr int widget_x = 124;
constexpr int row_gap = 3;
// Extra space that layout leaves under a row whose value was refused; on_draw writes the reason
// into it.
constexpr int refusal_height = 16;
// The key help's lines at the foot.
constexpr int help_lines = 5;
// The size when the skin gives none.
constexpr int default_width = 316, default_height = 680;

// The order matters: build makes the page buttons in this order, and button() finds one by the
// index of its name here. The names must match those in page_rows, or a page would show no rows.
const char* const page_names[] = {"place", "look", "data", "object", "files", "lists"};

// Each of these three makers sets the one member pointer that matches the kind and leaves the
// other two null, so code must look at the kind before it uses a pointer. A null apply means that
// the value is only stored and no callback runs.
DialogField real_field(const char* name, float D::*value, D::CallA C::*apply,
                       bool needs_place = true) {
    return {name, DialogField::real, value, nullptr, nullptr, apply, needs_place};
}
DialogField whole_field(const char* name, std::int32_t D::*value, D::CallA C::*apply,
                        bool needs_place = true) {
    return {name, DialogField::whole, nullptr, value, nullptr, apply, needs_place};
}
DialogField words_field(const char* name, std::string D::*value, D::CallA C::*apply) {
    return {name, DialogField::words, nullptr, nullptr, value, apply, true};
}

// "shadow_scale" as the reasons name it: "shadow scale".
std::string spoken(const char* name) {
    // Works on a copy, so the name in the field table keeps its underscores and can still be
    // looked up.
    std::string s = name;
    std::replace(s.begin(), s.end(), '_', ' ');
    return s;
}

// Strips spaces and tabs only. For "  1.5 " the first kept character is at 2 and the last at 4, so
// substr(2, 3) gives "1.5". Text of nothing but blanks gives an empty string, which the number
// parsers then refuse.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The skin's text comes first; without a skin or without that text the name itself is shown with
// its underscores as spaces, so a new row has a readable label at once.
std::wstring label_text(const std::string& name) {
    popcap::Skin* skin = popcap::skin();
    if (skin && skin->text_exists(labels_node + name))
        return skin->text(labels_node + name);
    return widen(spoken(name.c_str()));
}

// May give null, and on_draw then leaves out the text.
Sexy::Font* panel_font() {
    popcap::Skin* skin = popcap::skin();
    return skin ? skin->find_font("DebugFont") : nullptr;
}

// A box that applies its value when it loses the focus, as on Enter.
class FieldBox : public popcap::EditBox {
public:
    // The box itself knows nothing of the record; build connects on_leave and the Enter action to
    // the same apply_field.
    FieldBox(Sexy::WidgetContainer* parent, const std::string& path) : EditBox(parent, path) {}
    void LostFocus() override {
        // The base class finishes with the focus first, because on_leave goes on to apply the
        // value, refresh the panel and lay it out again.
        EditBox::LostFocus();
        if (on_leave)
            on_leave();
    }
    boost::function<void()> on_leave;
};

// A list whose scroll bar is as tall as the list.
class PanelList : public popcap::ListBox {
public:
    PanelList(Sexy::WidgetContainer* parent, const std::string& path)
        : ListBox(parent, path), m_path(path) {}
    // The bar takes the list's height at the moment it is made, so the list needs its real height
    // before that; build resizes a list as soon as it has created it.
    popcap::ScrollBar* create_scrollbar() override {
        auto* bar = new popcap::ScrollBar(m_path + "/scrollbar");
        // A skin that gives the bar no width gets 16 pixels.
        bar->Resize(0, 0, bar->mWidth > 0 ? bar->mWidth : 16, mHeight);
        return bar;
    }

private:
    std::string m_path;
};

} // namespace

// Built on the first call and never changed afterwards, so pointers to its elements stay valid;
// the rows keep such pointers in typed. The last two fields have no callback and can be set with
// no place selected.
const std::vector<DialogField>& dialog_fields() {
    static const std::vector<DialogField> fields = {
        real_field("position_x", &D::position_x, &C::apply_position),
        real_field("position_y", &D::position_y, &C::apply_position),
        real_field("scale", &D::scale, &C::apply_scale),
        real_field("angle", &D::angle, &C::apply_angle),
        words_field("position_name", &D::position_name, &C::apply_position_name),
        real_field("brightness", &D::brightness, &C::apply_brightness),
        real_field("contrast", &D::contrast, &C::apply_contrast),
        real_field("saturation", &D::saturation, &C::apply_saturation),
        real_field("hue", &D::hue, &C::apply_hue),
        real_field("alpha", &D::alpha, &C::apply_alpha),
        real_field("light_scale", &D::light_scale, &C::apply_light_scale),
        real_field("shadow_alpha", &D::shadow_alpha, &C::apply_shadow_alpha),
        real_field("shadow_angle", &D::shadow_angle, &C::apply_shadow_angle),
        real_field("shadow_scale", &D::shadow_scale, &C::apply_shadow_scale),
        words_field("parent_name", &D::parent_name, &C::apply_parent),
        whole_field("creation_value", &D::creation_value, &C::apply_creation_value),
        whole_field("dyn_obj_state", &D::dyn_obj_state, nullptr, false),
        real_field("brush_size", &D::brush_size, nullptr, false),
    };
    return fields;
}

// Compares whole names and gives null for an unknown one; refresh and apply_field pass over a
// field row whose typed is null.
const DialogField* find_dialog_field(const std::string& name) {
    for (const DialogField& f : dialog_fields())
        if (name == f.name)
            return &f;
    return nullptr;
}

// The one way from a value to the text in its box, used by refresh and again after a value is
// applied, so both show the same form.
std::string dialog_field_text(const EditorDialogData& record, const DialogField& field) {
    switch (field.kind) {
    case DialogField::real: {
        char text[32];
        // %g gives up to six significant digits and drops trailing zeros: 0.5 stays "0.5" and
        // 1234567 becomes "1.23457e+06". The longest such text fits well within the 32 bytes.
        std::snprintf(text, sizeof text, "%g", double(record.*field.real_value));
        return text;
    }
    case DialogField::whole:
        return std::to_string(record.*field.whole_value);
    case DialogField::words:
        return record.*field.words_value;
    }
    return std::string();
}

// Checks the text, stores the value and only then runs the callback, which finds the new value in
// the record. Returns the reason for a refusal, empty when the value was taken. A refusal made
// here, before the callback, leaves the record's value untouched.
std::string apply_dialog_field(EditorDialogData& record, const DialogField& field,
                               const std::string& typed) {
    const std::string what = spoken(field.name);
    // A negative place_id means that no place is selected; typing a scale then gives "scale: no
    // place is selected".
    if (field.needs_place && record.place_id < 0)
        return what + ": no place is selected";
    // Words keep their blanks as typed; only numbers are trimmed.
    const std::string text = field.kind == DialogField::words ? typed : trimmed(typed);
    switch (field.kind) {
    case DialogField::real: {
        char* end = nullptr;
        // strtod sets errno on failure but never clears it, so an old ERANGE would otherwise be
        // taken for this number's.
        errno = 0;
        const double v = std::strtod(text.c_str(), &end);
        // The whole text has to be consumed: for "1.5x" the end pointer stops at the x, and for
        // "abc" it never leaves the start. Empty text needs its own test, because there the end
        // pointer already stands on the terminator.
        if (text.empty() || *end != '\0')
            return what + ": not a number";
        // strtod accepts "inf" and "nan", which must not reach the record. The last test catches
        // numbers that fit a double but not a float, such as 1e39.
        if (!std::isfinite(v) || errno == ERANGE ||
            std::fabs(v) > double(std::numeric_limits<float>::max()))
            return what + ": not a finite number";
        record.*field.real_value = float(v);
        break;
    }
    case DialogField::whole: {
        char* end = nullptr;
        errno = 0;
        // Base 10 is fixed, so "010" is ten and "0x10" is refused at the x. "3.5" is refused at
        // the point.
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0')
            return what + ": not a whole number";
        // The parse is 64 bits wide so that the limits can be compared before narrowing:
        // 3000000000 is read correctly and then refused, since it is above 2147483647.
        if (errno == ERANGE || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return what + ": out of range";
        record.*field.whole_value = std::int32_t(v);
        break;
    }
    case DialogField::words:
        record.*field.words_value = text;
        break;
    }
    // Cleared before the callback, so that what is returned below is this call's refusal and not
    // an earlier one.
    record.refusal.clear();
    if (field.apply && record.callbacks.*field.apply)
        (record.callbacks.*field.apply)();
    // The callback can still refuse a well-formed value by filling refusal.
    return record.refusal;
}

// One line of a page, or a list or a group of buttons. Only the widget that fits the kind is
// created; the other pointers stay null and pushes stays empty, so code tests the kind or the
// pointer first. Rows of every page exist from build on and are merely shown or hidden.
struct EditorDialogPanel::Row {
    enum Kind { field, flag, list, buttons };
    Kind kind;
    std::string page;
    std::string name;
    int height = 24;
    // Points into the static table of dialog_fields, so nothing has to free it.
    const DialogField* typed = nullptr;
    std::unique_ptr<FieldBox> box;
    std::unique_ptr<popcap::ImageCheckButton> check;
    std::unique_ptr<PanelList> lines;
    // Each button with its name, in the order in which layout places them from left to right.
    std::vector<std::pair<std::string, std::unique_ptr<popcap::ImageTextPushButton>>> pushes;
    // Laid out: the row's top in the panel.
    int y = 0;
};

namespace {

// The flags of the record that check buttons show, and their slots.
struct DialogFlag {
    const char* name;
    std::uint8_t D::*value;
    D::CallA C::*apply;
};
const DialogFlag flags[] = {
    {"visible", &D::visible, &C::apply_visible},
    {"flip_x", &D::flip_x, &C::apply_flip_x},
    {"flip_y", &D::flip_y, &C::apply_flip_y},
    {"colorize", &D::colorize, &C::apply_colorize},
    {"place_flag", &D::place_flag, &C::apply_place_flag},
    {"obj_everpresent", &D::obj_everpresent, &C::apply_obj_everpresent},
    {"creation_flag", &D::creation_flag, &C::apply_creation_flag},
};
// Gives null for "show_all", which is a check button but has no field in the record; callers
// handle that name before they come here.
const DialogFlag* find_flag(const std::string& name) {
    for (const DialogFlag& f : flags)
        if (name == f.name)
            return &f;
    return nullptr;
}

// What each page shows, top to bottom: "f:" typed field, "c:" check, "l:<height>:" list,
// "b:" a row of buttons separated by ",".
const std::pair<const char*, std::vector<std::string>> page_rows[] = {
    {"place",
     {"l:210:objects", "f:position_x", "f:position_y", "f:scale", "f:angle", "f:position_name",
      "l:40:layers", "b:raise_place,lower_place,delete_place", "b:prev_plane,next_plane",
      "b:save_level"}},
    {"look",
     {"c:visible", "c:flip_x", "c:flip_y", "c:colorize", "f:brightness", "f:contrast",
      "f:saturation", "f:hue", "f:alpha", "f:light_scale", "l:90:shadows", "f:shadow_alpha",
      "f:shadow_angle", "f:shadow_scale", "b:reset_quads"}},
    {"data",
     {"f:parent_name", "c:place_flag", "c:obj_everpresent", "c:creation_flag", "f:creation_value",
      "l:90:places", "l:70:dyn_objs", "f:dyn_obj_state", "b:raise_state,lower_state", "c:show_all",
      "f:brush_size", "b:mode_places,mode_corners,mode_paint", "b:mode_new_mask,mode_by_picture"}},
    {"object",
     {"l:70:obj_states", "b:add_state,remove_state", "l:70:reactions",
      "b:add_reaction,remove_reaction", "l:70:events", "l:70:actions", "b:save_objs"}},
    {"files",
     {"l:110:levels", "b:open_level", "l:130:pictures", "b:add_objects,add_shadow",
      "b:reload_objects,save_objs_too"}},
    {"lists",
     {"l:90:presentations", "l:70:light_sources", "l:90:static_objects", "l:70:cursor_ids"}},
};

// Empty parts are kept, and there is always at least one part. "l:210:objects" split at ":" gives
// "l", "210" and "objects"; an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1)
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

// ".png" of "Lamp.PNG"; empty without one.
std::string extension_of(const std::string& name) {
    return to_lower_copy(path_ext(name));
}

// Decides what the pictures list offers. The extension is compared in lower case, so "Lamp.PNG"
// counts; ".a3d" is included because import_pictures has a callback for it.
bool is_picture(const std::string& name) {
    const std::string ext = extension_of(name);
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".a3d";
}

} // namespace

// Starts hidden; show makes the panel visible. The order at the end is needed: build uses the
// width to wrap the page buttons, dock uses it to find the right edge, and show_page lays out the
// rows that build has made.
EditorDialogPanel::EditorDialogPanel(popcap::Control& parent,
                                     const boost::function<std::string()>& pictures_folder)
    : popcap::Control(&parent), m_pictures_folder(pictures_folder) {
    hide();
    // The skin gives the size; the place is the dock's, then wherever the title is dragged.
    popcap::Skin* skin = popcap::skin();
    const math::Dimensions2<int> size =
        skin ? skin->dimensions(skin_node) : math::Dimensions2<int>();
    // The skin's size is used only when both sides are positive, otherwise the whole default is,
    // so the two are never mixed.
    set_dimensions(size.width > 0 && size.height > 0
                       ? size
                       : math::Dimensions2<int>(default_width, default_height));
    build();
    dock();
    show_page(m_page);
}

// The record's changed callback holds a bare pointer to this panel, so it is cleared before the
// panel goes. This means that the record has to outlive the panel.
EditorDialogPanel::~EditorDialogPanel() {
    if (m_record)
        m_record->callbacks.changed.clear();
}

// Creates the widgets of all pages once. Rows are made first, then a table of actions by button
// name is built and connected; a button whose name is not in that table would do nothing when
// clicked.
void EditorDialogPanel::build() {
    int page_x = label_x, page_y = title_height + 2;
    for (const char* page : page_names) {
        auto b = std::make_unique<popcap::ImageTextPushButton>(this, std::string(skin_node) +
                                                                         "/page_" + page);
        // Starts a new line of page buttons when the next would pass the right margin. With a
        // panel 316 wide and buttons 60 wide, they start at 8, 72, 136 and 200; the fifth would
        // end at 324, beyond 308, and goes to the next line.
        if (page_x + b->dimensions().width > dimensions().width - label_x) {
            page_x = label_x;
            page_y += b->dimensions().height + 2;
        }
        b->set_position(math::Point2<int>(page_x, page_y));
        page_x += b->dimensions().width + 4;
        // Copied into a string that the click action owns.
        const std::string name = page;
        b->set_on_click([this, name] { show_page(name); });
        m_page_buttons.push_back(std::move(b));
    }
    const std::string field_style = std::string(skin_node) + "/field";
    const std::string list_style = std::string(skin_node) + "/list";
    const std::string check_style = std::string(skin_node) + "/check";
    for (const auto& [page, rows] : page_rows)
        for (const std::string& spec : rows) {
            auto row = std::make_unique<Row>();
            row->page = page;
            const std::vector<std::string> parts = split(spec, ':');
            // The last part is the name for fields, checks and lists. For a row of buttons it is
            // the whole comma-separated group, which is split again below.
            row->name = parts.back();
            // Stays valid after the row is moved into m_rows, because only the unique_ptr moves
            // and not the Row.
            Row* r = row.get();
            switch (spec[0]) {
            case 'f': {
                r->kind = Row::field;
                r->typed = find_dialog_field(r->name);
                r->box = std::make_unique<FieldBox>(impl(), field_style);
                const std::string name = r->name;
                // The actions find their row by name when they run. Leaving a box applies its text
                // even if nothing was typed, so a callback has to cope with being given the value
                // it already has.
                r->box->set_enter_action([this, name](const std::wstring&) { apply_field(name); });
                r->box->on_leave = [this, name] { apply_field(name); };
                r->height = 22;
                break;
            }
            case 'c': {
                r->kind = Row::flag;
                r->check = std::make_unique<popcap::ImageCheckButton>(this, check_style);
                const std::string name = r->name;
                r->check->set_check_action([this, name](bool on) {
                    // refresh sets the check buttons too; without this test such a change could be
                    // written back as if the user had clicked.
                    if (m_refreshing || !m_record)
                        return;
                    if (name == "show_all") {
                        if (m_record->callbacks.set_show_all)
                            m_record->callbacks.set_show_all(on);
                    } else if (const DialogFlag* f = find_flag(name)) {
                        // The old reason goes first, so that it does not stay beside a click that
                        // works.
                        m_refusals.erase(name);
                        // The record is left as it is here, and the refresh below then puts the
                        // check button back to the record's value.
                        if (m_record->place_id < 0) {
                            m_refusals[name] = spoken(f->name) + ": no place is selected";
                        } else {
                            // Stored before the callback runs, which takes no argument and has to
                            // read the value from the record.
                            m_record->*f->value = on ? 1 : 0;
                            if (m_record->callbacks.*f->apply)
                                (m_record->callbacks.*f->apply)();
                        }
                    }
                    after_call();
                });
                // At least as tall as a typed field, more if the skin's check picture needs it.
                r->height = std::max(22, r->check->dimensions().height);
                break;
            }
            case 'l': {
                r->kind = Row::list;
                // The middle part of the spec: "l:210:objects" gives a list 210 pixels high.
                r->height = std::atoi(parts[1].c_str());
                r->lines = std::make_unique<PanelList>(impl(), list_style);
                r->lines->Resize(widget_x, 0, dimensions().width - widget_x - label_x, r->height);
                const std::string name = r->name;
                r->lines->set_select_action([this, name](int index) { choose(name, index); });
                break;
            }
            default: {
                r->kind = Row::buttons;
                r->height = 0;
                for (const std::string& name : split(parts.back(), ',')) {
                    auto b = std::make_unique<popcap::ImageTextPushButton>(
                        this, std::string(skin_node) + "/" + name);
                    // The tallest button decides the height of the row.
                    r->height = std::max(r->height, b->dimensions().height);
                    r->pushes.emplace_back(name, std::move(b));
                }
                break;
            }
            }
            m_rows.push_back(std::move(row));
        }
    // The buttons' slots.
    const auto call = [this](D::CallA C::*slot) {
        return [this, slot] {
            if (m_record && m_record->callbacks.*slot)
                (m_record->callbacks.*slot)();
            after_call();
        };
    };
    const std::map<std::string, boost::function<void()>> actions = {
        {"raise_place", call(&C::raise_place)},
        {"lower_place", call(&C::lower_place)},
        {"delete_place", call(&C::delete_selected_place)},
        {"prev_plane", call(&C::prev_plane)},
        {"next_plane", call(&C::next_plane)},
        {"save_level", call(&C::save_level)},
        {"reset_quads", call(&C::reset_quads)},
        {"raise_state", call(&C::raise_state)},
        {"lower_state", call(&C::lower_state)},
        {"mode_places", call(&C::mode_places)},
        {"mode_corners", call(&C::mode_texture_corners)},
        {"mode_paint", call(&C::mode_mask_paint)},
        {"mode_new_mask", call(&C::mode_mask_create)},
        {"mode_by_picture", call(&C::mode_place_images)},
        {"open_level", call(&C::switch_level)},
        {"reload_objects", call(&C::reload_objects)},
        {"save_objs", call(&C::save_objs_61)},
        {"save_objs_too", call(&C::save_objs_62)},
        {"add_objects", [this] { import_pictures(false); }},
        {"add_shadow", [this] { import_pictures(true); }},
        {"add_state",
         [this] {
             // The object is looked up again for the call, so it is the one the record names now.
             // Only the object page's lists are refilled afterwards, not the whole panel.
             if (m_record && m_record->callbacks.add_obj_state && chosen_object())
                 m_record->callbacks.add_obj_state(chosen_object());
             refresh_object_lists();
         }},
        {"remove_state",
         [this] {
             if (m_record && m_record->callbacks.remove_last_obj_state && chosen_object())
                 m_record->callbacks.remove_last_obj_state(chosen_object());
             refresh_object_lists();
         }},
        {"add_reaction",
         [this] {
             // A state is found only when there is a record, so m_record needs no test of its own
             // inside.
             if (logic::ObjData::State* state = chosen_state())
                 if (m_record->callbacks.add_reaction)
                     m_record->callbacks.add_reaction(*state);
             refresh_object_lists();
         }},
        {"remove_reaction",
         [this] {
             if (logic::ObjData::State* state = chosen_state())
                 if (m_record->callbacks.remove_last_reaction)
                     m_record->callbacks.remove_last_reaction(*state);
             refresh_object_lists();
         }},
    };
    for (const auto& row : m_rows)
        for (auto& [name, b] : row->pushes) {
            const auto found = actions.find(name);
            if (found != actions.end())
                b->set_on_click(found->second);
        }
}

// Places the rows of the current page from top to bottom and hides the others. Has to run again
// whenever the page or a refusal changes, since a reason moves the rows below it down. A typed
// field takes 22 + 3 = 25 pixels, or 41 with a reason.
void EditorDialogPanel::layout() {
    int y = title_height + 4;
    // The rows begin six pixels below the lowest page button, however many lines the buttons take.
    for (const auto& b : m_page_buttons)
        y = std::max(y, b->position().y + b->dimensions().height + 6);
    const int width = dimensions().width - widget_x - label_x;
    for (const auto& row : m_rows) {
        const bool on_page = row->page == m_page;
        row->y = y;
        switch (row->kind) {
        case Row::field:
            row->box->Resize(widget_x, y, width, row->height);
            row->box->SetVisible(on_page);
            break;
        case Row::flag:
            row->check->set_position(math::Point2<int>(widget_x, y));
            row->check->set_visible(on_page);
            break;
        case Row::list:
            row->lines->Resize(widget_x, y, width, row->height);
            row->lines->SetVisible(on_page);
            break;
        case Row::buttons: {
            // Rows of buttons carry no label, so they begin in the label column.
            int x = label_x;
            for (auto& [name, b] : row->pushes) {
                b->set_position(math::Point2<int>(x, y));
                b->set_visible(on_page);
                x += b->dimensions().width + 6;
            }
            break;
        }
        }
        // Rows of other pages are hidden above and must not use up any height.
        if (!on_page)
            continue;
        y += row->height + row_gap;
        if (!refusal(row->name).empty())
            y += refusal_height;
    }
    mark_dirty();
}

// Puts the panel at the top right corner: on a screen 1024 wide, a panel of 316 goes to x = 708.
// The setting is synced first so that the present width is used.
void EditorDialogPanel::dock() {
    logic::config_screen_lx.sync();
    set_position(math::Point2<int>(logic::config_screen_lx.value() - dimensions().width, 0));
}

// The pointer has to be a valid EditorDialogData, as the cast checks nothing. From here on the
// record's changed callback leads to refresh, so the editor can alter fields and then have the
// panel follow.
void EditorDialogPanel::init(void* record) {
    m_record = static_cast<EditorDialogData*>(record);
    m_record->callbacks.changed = [this] { refresh(); };
    refresh();
}

// The folder is read at each showing, before refresh, which fills the pictures list from the
// result.
void EditorDialogPanel::show() {
    set_visible(true);
    set_enabled(true);
    scan_pictures();
    refresh();
}

// Replaces the whole list. Without a folder function, or with an empty folder name, the list ends
// up empty.
void EditorDialogPanel::scan_pictures() {
    m_pictures.clear();
    const std::string folder = m_pictures_folder ? m_pictures_folder() : std::string();
    if (!folder.empty())
        for (const FileFinder::Entry& file : FileFinder(folder + "/*.*", FileFinder::files))
            if (is_picture(file.name))
                m_pictures.emplace_back(file.name, file.path());
    // Sorted by file name, so that the lines stand in a fixed order whatever order the folder
    // gives. The index of a line is the index in m_pictures.
    std::sort(m_pictures.begin(), m_pictures.end());
}

void EditorDialogPanel::hide() {
    set_visible(false);
    set_enabled(false);
}

// A hidden panel covers nothing, so points under it are left to whatever lies behind.
bool EditorDialogPanel::contains(const math::Point2<int>& p) const {
    return is_visible() && hit_test(p);
}

// True only while the cursor is in one of the typed fields; a list or button with the focus does
// not count.
bool EditorDialogPanel::has_focus() const {
    const Sexy::WidgetManager* widgets = impl()->mWidgetManager;
    const Sexy::Widget* focus = widgets ? widgets->mFocusWidget : nullptr;
    for (const auto& row : m_rows)
        if (row->box && row->box.get() == focus)
            return true;
    return false;
}

// A name that no row carries leaves all rows hidden.
void EditorDialogPanel::show_page(const std::string& page) {
    m_page = page;
    layout();
}

void EditorDialogPanel::after_call() {
    refresh();
}

// Brings the widgets in line with the record. Does nothing before init, nor when called again from
// within itself, where setting a widget may set off its action.
void EditorDialogPanel::refresh() {
    if (!m_record || m_refreshing)
        return;
    m_refreshing = true;
    const EditorDialogData& d = *m_record;
    // Reasons are kept only as long as the selected place stays the same.
    if (d.place_id != m_shown_place) {
        // Another place: the reasons were about the one before.
        m_refusals.clear();
        m_shown_place = d.place_id;
    }
    const Sexy::WidgetManager* widgets = impl()->mWidgetManager;
    const Sexy::Widget* focus = widgets ? widgets->mFocusWidget : nullptr;
    for (const auto& row : m_rows) {
        // The box being typed in is passed over, or a refresh caused by the editor would wipe
        // half-typed text.
        if (row->kind == Row::field && row->typed && row->box.get() != focus)
            row->box->set_text(widen(dialog_field_text(d, *row->typed)));
        if (row->kind == Row::flag) {
            // The record has no field for this one, so its state is asked for; without the
            // callback it shows as off.
            if (row->name == "show_all")
                row->check->set_checked(d.callbacks.show_all && d.callbacks.show_all());
            else if (const DialogFlag* f = find_flag(row->name))
                row->check->set_checked(d.*f->value != 0);
        }
    }
    refresh_lists();
    m_refreshing = false;
    // Comes last, since the reasons may have changed and with them the positions of the rows.
    layout();
}

// Expects a record; refresh has tested for it. Builds the lines of each list from the record,
// along with the line to select, and leaves the comparing and filling to fill_list.
void EditorDialogPanel::refresh_lists() {
    const EditorDialogData& d = *m_record;
    const auto pairs = [](const EditorDialogData::StringPairs& list) {
        std::vector<std::wstring> lines;
        for (const auto& [group, name] : list)
            lines.push_back(group == name ? widen(name) : widen(group + " / " + name));
        return lines;
    };
    const auto plain = [](const EditorDialogData::Strings& list) {
        std::vector<std::wstring> lines;
        for (const std::string& s : list)
            lines.push_back(widen(s));
        return lines;
    };
    for (const auto& row : m_rows) {
        if (row->kind != Row::list)
            continue;
        const std::string& n = row->name;
        std::vector<std::wstring> lines;
        // Stays -1 for lists that only show names, so a line clicked in one of them is deselected
        // by the next refresh.
        int selected = -1;
        if (n == "objects") {
            lines = pairs(d.objects);
            selected = d.object_index;
        } else if (n == "layers") {
            lines = plain(d.layers);
            // With no place selected layer_index is 2, which is past the end of two layers;
            // fill_list turns that into no selection.
            selected = d.layer_index;
        } else if (n == "shadows") {
            lines = plain(d.shadows);
            selected = d.shadow_index;
        } else if (n == "places") {
            for (std::size_t i = 0; i < d.places_list.size(); ++i) {
                lines.push_back(
                    widen(std::to_string(d.places_list[i].first) + ": " + d.places_list[i].second));
                // A place's id is not its line number, so the line to select is searched by id.
                if (d.places_list[i].first == d.place_id)
                    selected = int(i);
            }
        } else if (n == "dyn_objs") {
            for (std::size_t i = 0; i < d.dyn_objs.size(); ++i) {
                lines.push_back(widen(d.dyn_objs[i].first + " (" +
                                      std::to_string(d.dyn_objs[i].second) + " states)"));
                if (d.dyn_objs[i].first == d.dyn_obj_name)
                    selected = int(i);
            }
        } else if (n == "levels") {
            lines = plain(d.levels);
            selected = d.level_index;
        } else if (n == "pictures") {
            for (const auto& picture : m_pictures)
                lines.push_back(widen(picture.first));
            // The record does not hold the chosen picture; the list's own selection is the only
            // copy and is handed back unchanged.
            selected = row->lines->selection();
        } else if (n == "presentations") {
            lines = plain(d.presentations);
        } else if (n == "light_sources") {
            lines = plain(d.light_sources);
        } else if (n == "static_objects") {
            lines = pairs(d.static_objects);
        } else if (n == "cursor_ids") {
            lines = plain(d.cursor_ids);
        } else {
            continue; // the object page's lists
        }
        fill_list(n, lines, selected);
    }
    refresh_object_lists();
}

// Refills a list only when its lines differ from those last put there, so a refresh that changes
// nothing does not rebuild it. All lines must go through here: one added elsewhere would not be in
// m_shown_lines and would go unnoticed.
void EditorDialogPanel::fill_list(const std::string& name, const std::vector<std::wstring>& lines,
                                  int selected) {
    popcap::ListBox* list = list_box(name);
    if (!list)
        return;
    std::vector<std::wstring>& shown = m_shown_lines[name];
    if (shown != lines) {
        list->remove_all();
        for (const std::wstring& line : lines)
            list->add_line(line);
        shown = lines;
    }
    // Set after filling, when the index has its line. Anything out of range, such as 5 in a list
    // of 3, means no selection.
    list->set_selection(selected >= 0 && selected < int(lines.size()) ? selected : -1);
}

// Asks the editor for the object by the second half of its pair, the name. Empty without a record,
// without the callback, or when object_index does not point at a line.
boost::shared_ptr<logic::ObjData> EditorDialogPanel::chosen_object() const {
    if (!m_record || !m_record->callbacks.obj_data || m_record->object_index < 0 ||
        m_record->object_index >= int(m_record->objects.size()))
        return {};
    return m_record->callbacks.obj_data(
        m_record->objects[std::size_t(m_record->object_index)].second);
}

// The object comes from the record, but the chosen state is known only by the selection in the
// states list. The pointer goes into the object's own vector, so use it at once: adding or
// removing a state can make it stale.
logic::ObjData::State* EditorDialogPanel::chosen_state() const {
    const boost::shared_ptr<logic::ObjData> obj = chosen_object();
    popcap::ListBox* states = list_box("obj_states");
    const int i = states ? states->selection() : -1;
    if (!obj || i < 0 || i >= int(obj->states.size()))
        return nullptr;
    return &obj->states[std::size_t(i)];
}

// Builds on chosen_state in the same way, so the lists form a chain from object to state to
// reaction; a missing link gives null. This pointer too is for immediate use only.
logic::ObjReaction* EditorDialogPanel::chosen_reaction() const {
    logic::ObjData::State* state = chosen_state();
    popcap::ListBox* reactions = list_box("reactions");
    const int i = reactions ? reactions->selection() : -1;
    if (!state || i < 0 || i >= int(state->reactions.size()))
        return nullptr;
    return &state->reactions[std::size_t(i)];
}

// Fills the four lists of the object page in their order of dependence. The states list must be
// filled first, because chosen_state reads its selection, and the reactions list before
// chosen_reaction for the same reason.
void EditorDialogPanel::refresh_object_lists() {
    const boost::shared_ptr<logic::ObjData> obj = chosen_object();
    std::vector<std::wstring> states;
    if (obj)
        for (std::size_t i = 0; i < obj->states.size(); ++i)
            states.push_back(
                widen(std::to_string(i) + ": " + obj->states[i].presentation_name.str()));
    popcap::ListBox* state_list = list_box("obj_states");
    int state_index = state_list ? state_list->selection() : -1;
    // Keeps the selection when the list gets shorter: with three states and the last one, index 2,
    // selected, removing it selects index 1. With no states left there is no selection.
    if (state_index >= int(states.size()))
        state_index = states.empty() ? -1 : int(states.size()) - 1;
    fill_list("obj_states", states, state_index);
    std::vector<std::wstring> reactions;
    if (logic::ObjData::State* state = chosen_state())
        for (const logic::ObjReaction& r : state->reactions)
            reactions.push_back(
                widen((r.event.type >= 0 && r.event.type < logic::obj_events_num
                           ? std::string(logic::obj_event_type_names[r.event.type])
                           : std::string("no event")) +
                      " -> " +
                      (r.action.type >= 0 && r.action.type < logic::obj_actions_num
                           ? std::string(logic::obj_action_type_names[r.action.type])
                           : std::string("no action"))));
    popcap::ListBox* reaction_list = list_box("reactions");
    int reaction_index = reaction_list ? reaction_list->selection() : -1;
    if (reaction_index >= int(reactions.size()))
        reaction_index = reactions.empty() ? -1 : int(reactions.size()) - 1;
    fill_list("reactions", reactions, reaction_index);
    const logic::ObjReaction* reaction = chosen_reaction();
    std::vector<std::wstring> events, actions;
    // These lines are in the order of the type values, which lets the type serve as the selected
    // line and lets choose turn a line back into a type.
    for (const char* name : logic::obj_event_type_names)
        events.push_back(widen(name));
    for (const char* name : logic::obj_action_type_names)
        actions.push_back(widen(name));
    fill_list("events", events, reaction ? reaction->event.type : -1);
    fill_list("actions", actions, reaction ? reaction->action.type : -1);
}

// Hands the chosen file to one of three callbacks: as a shadow if asked, else by its extension as
// an animation file or an image. Does nothing when no picture is selected.
void EditorDialogPanel::import_pictures(bool as_shadow) {
    popcap::ListBox* list = list_box("pictures");
    const int i = list ? list->selection() : -1;
    if (!m_record || i < 0 || i >= int(m_pictures.size()))
        return;
    // A copy, so the path stays good even if the list of pictures is rebuilt during the call.
    const std::string path = m_pictures[std::size_t(i)].second;
    const auto& c = m_record->callbacks;
    if (as_shadow) {
        if (c.add_shadow_from_image)
            c.add_shadow_from_image(path);
    } else if (extension_of(path) == ".a3d") {
        if (c.add_objects_from_a3d_files)
            c.add_objects_from_a3d_files({path});
    } else if (c.add_objects_from_image_files) {
        c.add_objects_from_image_files({path});
    }
    // The folder is read again in case the import changed it.
    scan_pictures();
    after_call();
}

// Takes the text of a box through apply_dialog_field and keeps the reason under the field's name,
// where layout and on_draw look for it. Called on Enter and when the box loses the focus.
void EditorDialogPanel::apply_field(const std::string& name) {
    if (!m_record || m_refreshing)
        return;
    for (const auto& row : m_rows) {
        if (row->kind != Row::field || row->name != name || !row->typed)
            continue;
        const std::string typed = to_narrow(row->box->text());
        const std::string reason = apply_dialog_field(*m_record, *row->typed, typed);
        log_info_channel.record() << "Editor dialog: " << name << " \"" << typed << "\" "
                                  << (reason.empty() ? "taken" : "refused: " + reason) << std::endl;
        if (reason.empty())
            m_refusals.erase(name);
        else
            m_refusals[name] = reason;
        // The value in effect, taken or not.
        m_refreshing = true;
        // refresh skips a focused box, and after Enter this one still has the focus, so its text
        // is set here. After a refusal the typed text gives way to the record's value, and the
        // flag keeps the change from being applied in turn.
        row->box->set_text(widen(dialog_field_text(*m_record, *row->typed)));
        m_refreshing = false;
        after_call();
        return;
    }
}

// Handles a click in any list: the choice goes into the record first, then the callback that reads
// it is run. Lists without a branch here only cause the refresh at the end.
void EditorDialogPanel::choose(const std::string& list, int index) {
    if (!m_record || m_refreshing)
        return;
    EditorDialogData& d = *m_record;
    const auto& c = d.callbacks;
    log_info_channel.record() << "Editor dialog: " << list << " line " << index << std::endl;
    if (list == "objects") {
        d.object_index = index;
        if (c.set_place_object_from_list)
            c.set_place_object_from_list();
    } else if (list == "layers") {
        d.layer_index = index;
        if (c.apply_layer)
            c.apply_layer();
    } else if (list == "shadows") {
        d.shadow_index = index;
        if (c.set_place_shadow_from_list)
            c.set_place_shadow_from_list();
    } else if (list == "places") {
        if (index >= 0 && index < int(d.places_list.size())) {
            // Translates the line into the place's id, which is what the record and its callback
            // work with.
            d.place_id = d.places_list[std::size_t(index)].first;
            if (c.select_place_by_id)
                c.select_place_by_id();
        }
    } else if (list == "dyn_objs") {
        // Only the name is stored; there is no callback to run for it.
        if (index >= 0 && index < int(d.dyn_objs.size()))
            d.dyn_obj_name = d.dyn_objs[std::size_t(index)].first;
    } else if (list == "levels") {
        // Choosing a level does not open it; that waits for the open_level button, which runs
        // switch_level.
        d.level_index = index;
    } else if (list == "events" || list == "actions") {
        // Needs a reaction selected in its own list; otherwise the click has no effect and the
        // refresh clears the line again.
        if (logic::ObjReaction* reaction = chosen_reaction()) {
            if (list == "events" && c.set_reaction_event)
                c.set_reaction_event(*reaction, logic::ObjEventId(index));
            if (list == "actions" && c.set_reaction_action)
                c.set_reaction_action(*reaction, logic::ObjActionId(index));
        }
    }
    // Also needed for "obj_states" and "reactions", which have no branch above: their choice lives
    // in the list itself, and this refresh refills the lists that depend on it.
    after_call();
}

// Searches the rows of all pages, so a box is found even while its page is hidden; null if there
// is none of that name. The three finders below work likewise.
popcap::EditBox* EditorDialogPanel::field_box(const std::string& name) const {
    for (const auto& row : m_rows)
        if (row->kind == Row::field && row->name == name)
            return row->box.get();
    return nullptr;
}

popcap::ListBox* EditorDialogPanel::list_box(const std::string& name) const {
    for (const auto& row : m_rows)
        if (row->kind == Row::list && row->name == name)
            return row->lines.get();
    return nullptr;
}

popcap::ImageCheckButton* EditorDialogPanel::check_button(const std::string& name) const {
    for (const auto& row : m_rows)
        if (row->kind == Row::flag && row->name == name)
            return row->check.get();
    return nullptr;
}

popcap::ImageTextPushButton* EditorDialogPanel::button(const std::string& name) const {
    for (const auto& row : m_rows)
        for (const auto& [n, b] : row->pushes)
            if (n == name)
                return b.get();
    // The page buttons are kept apart from the rows. "page_look" matches the second name in
    // page_names and so gives the second button.
    for (std::size_t i = 0; i < m_page_buttons.size(); ++i)
        if (name == std::string("page_") + page_names[i])
            return m_page_buttons[i].get();
    return nullptr;
}

// An empty string means that there is no reason to show; layout and on_draw test for that.
std::string EditorDialogPanel::refusal(const std::string& field) const {
    const auto found = m_refusals.find(field);
    return found == m_refusals.end() ? std::string() : found->second;
}

void EditorDialogPanel::on_left_down(int x, int y) {
    if (y < title_height) {
        m_dragging = true;
        // The grip point within the panel, kept so that the title does not jump to put its corner
        // under the cursor.
        m_drag_offset = math::Point2<int>(x, y);
    }
}

void EditorDialogPanel::on_left_up(int, int) {
    m_dragging = false;
}

// Moves the panel by reading the mouse at each update instead of waiting for move events, so a
// drag goes on even when the cursor gets ahead of the panel.
void EditorDialogPanel::on_update(float dt) {
    popcap::Control::on_update(dt);
    if (!m_dragging)
        return;
    const Sexy::WidgetManager* widgets = impl()->mWidgetManager;
    // Ends the drag if the button was let go where on_left_up did not reach the panel.
    if (!widgets || !(widgets->mDownButtons & 1)) {
        m_dragging = false;
        return;
    }
    // Within the screen, so that the title can always be reached again.
    const math::Point2<int> origin = parent() ? parent()->absolute_position() : math::Point2<int>();
    logic::config_screen_lx.sync();
    logic::config_screen_ly.sync();
    // The panel's place counts from its parent, so the parent's origin and the grip point are
    // taken off the mouse position. The inner max keeps the upper bound from falling below 0 on a
    // screen narrower than the panel, as clamp requires.
    const int x = std::clamp(widgets->mLastMouseX - origin.x - m_drag_offset.x, 0,
                             std::max(0, logic::config_screen_lx.value() - dimensions().width));
    // Only the title has to stay on the screen: with a height of 768, y may reach 744 and the rest
    // of the panel hangs below the edge.
    const int y = std::clamp(widgets->mLastMouseY - origin.y - m_drag_offset.y, 0,
                             std::max(0, logic::config_screen_ly.value() - title_height));
    set_position(math::Point2<int>(x, y));
}

// Draws the background, title, labels, reasons and help; the widgets are not drawn here. Uses the
// row positions that layout left in y.
void EditorDialogPanel::on_draw(Sexy::Graphics* g) {
    if (!g)
        return;
    const math::Dimensions2<int> size = dimensions();
    g->SetColor(Sexy::Color(236, 232, 220, 235));
    g->FillRect(0, 0, size.width, size.height);
    g->SetColor(Sexy::Color(60, 70, 110));
    g->FillRect(0, 0, size.width, title_height);
    g->SetColor(Sexy::Color(90, 80, 60));
    g->DrawRect(0, 0, size.width - 1, size.height - 1);
    Sexy::Font* font = panel_font();
    // Without the font the panel still has its background and frame.
    if (!font)
        return;
    g->SetFont(font);
    // DrawString is given the baseline, so the ascent is added wherever a top edge is known.
    const int ascent = font->GetAscent();
    g->SetColor(Sexy::Color(255, 255, 255));
    g->DrawString(label_text("title") + L": " + label_text("page_" + m_page), label_x,
                  (title_height - font->GetHeight()) / 2 + ascent);
    for (const auto& row : m_rows) {
        // Buttons are not given a label, and their row name is only the joined list of their
        // names.
        if (row->page != m_page || row->kind == Row::buttons)
            continue;
        g->SetColor(Sexy::Color(30, 30, 30));
        g->DrawString(label_text(row->name), label_x, row->y + ascent);
        const std::string why = refusal(row->name);
        if (!why.empty()) {
            g->SetColor(Sexy::Color(180, 20, 20));
            // Falls into the strip that layout kept free below the row.
            g->DrawString(widen(why), label_x, row->y + row->height + row_gap + ascent - 2);
        }
    }
    g->SetColor(Sexy::Color(40, 40, 70));
    const int line = font->GetHeight();
    for (int i = 0; i < help_lines; ++i)
        g->DrawString(label_text("keys_" + std::to_string(i + 1)), label_x,
                      size.height - (help_lines - i) * line - 4 + ascent);
}

} // namespace tarvo::game::gui
