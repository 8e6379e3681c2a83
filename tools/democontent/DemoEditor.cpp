/*
 * Gives the demo's level editor its buttons, dialog, wording, fonts and pictures. The fixed
 * strings serve the button column over the level, while the dialog's XML is built from two tables:
 * dialog_buttons feeds both the skin and the button wording, and dialog_labels feeds the texts
 * beside the fields. Names tie the parts together, because each skin entry points to its wording
 * through text_path and each image id in resources points to a picture file. write_demo_editor
 * joins the steps with &&, the XML first and the pictures after it, and stops at the first one
 * that returns false.
 */
#include "tools/democontent/DemoEditor.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Each text_path here has its wording in labels under the same key, and each button its place in
// layout. A new button needs a line in all three.
const char* const skin =
    "  <!-- The level editor's buttons (F4 in a level with debug/@cheating). -->\n"
    "  <editor-interface>\n"
    "    <button_places type=\"dialog\" text_path=\"editor_places\"/>\n"
    "    <button_corners type=\"dialog\" text_path=\"editor_corners\"/>\n"
    "    <button_paint_mask type=\"dialog\" text_path=\"editor_paint_mask\"/>\n"
    "    <button_new_mask type=\"dialog\" text_path=\"editor_new_mask\"/>\n"
    "    <button_by_picture type=\"dialog\" text_path=\"editor_by_picture\"/>\n"
    "    <button_save_level type=\"dialog\" text_path=\"editor_save_level\"/>\n"
    "  </editor-interface>\n";

// A column at the left edge; the plane and mask texts under the buttons.
const char* const layout = "  <editor-interface position=\"0; 0\" dimensions=\"180; 400\">\n"
                           "    <button_places position=\"10; 10\"/>\n"
                           "    <button_corners position=\"10; 58\"/>\n"
                           "    <button_paint_mask position=\"10; 106\"/>\n"
                           "    <button_new_mask position=\"10; 154\"/>\n"
                           "    <button_by_picture position=\"10; 202\"/>\n"
                           "    <button_save_level position=\"10; 262\"/>\n"
                           "    <planes_info position=\"10; 330\"/>\n"
                           "    <mask_source position=\"10; 350\"/>\n"
                           "  </editor-interface>\n";

// These keys start with "editor_", while those built from the dialog's table start with
// "editor_dialog_", so "editor_places" and "editor_dialog_mode_places" can stand side by side
// among the button labels.
const char* const labels = "    <editor_places>Places</editor_places>\n"
                           "    <editor_corners>Corners</editor_corners>\n"
                           "    <editor_paint_mask>Paint mask</editor_paint_mask>\n"
                           "    <editor_new_mask>New mask</editor_new_mask>\n"
                           "    <editor_by_picture>By picture</editor_by_picture>\n"
                           "    <editor_save_level>Save level</editor_save_level>\n";

// The editor dialog's buttons and their words: the six pages, then the rows' buttons.
const std::pair<const char*, const char*> dialog_buttons[] = {
    {"page_place", "Place"},
    {"page_look", "Look"},
    {"page_data", "Data"},
    {"page_object", "Object"},
    {"page_files", "Files"},
    {"page_lists", "Lists"},
    {"raise_place", "Raise"},
    {"lower_place", "Lower"},
    {"delete_place", "Delete"},
    {"prev_plane", "Plane -"},
    {"next_plane", "Plane +"},
    {"save_level", "Save level"},
    {"reset_quads", "Reset size"},
    {"raise_state", "State up"},
    {"lower_state", "State down"},
    {"mode_places", "Places"},
    {"mode_corners", "Corners"},
    {"mode_paint", "Paint mask"},
    {"mode_new_mask", "New mask"},
    {"mode_by_picture", "By picture"},
    {"add_state", "Add state"},
    {"remove_state", "Drop state"},
    {"add_reaction", "Add reaction"},
    {"remove_reaction", "Drop reaction"},
    {"save_objs", "Save objects"},
    {"open_level", "Open level"},
    {"add_objects", "Add object"},
    {"add_shadow", "Add shadow"},
    {"reload_objects", "Reload"},
    {"save_objs_too", "Save objects"},
};

// The labels beside the dialog's fields, lists and checks, its title and the key help.
const std::pair<const char*, const char*> dialog_labels[] = {
    {"title", "Level editor"},
    {"page_place", "place"},
    {"page_look", "look"},
    {"page_data", "place data"},
    {"page_object", "object states"},
    {"page_files", "levels and pictures"},
    {"page_lists", "catalogue"},
    {"objects", "Object"},
    {"position_x", "X"},
    {"position_y", "Y"},
    {"scale", "Scale"},
    {"angle", "Angle"},
    {"position_name", "Name"},
    {"layers", "Layer"},
    {"visible", "Visible"},
    {"flip_x", "Mirrored"},
    {"flip_y", "Upside down"},
    {"colorize", "Tint"},
    {"brightness", "Brightness"},
    {"contrast", "Contrast"},
    {"saturation", "Saturation"},
    {"hue", "Hue"},
    {"alpha", "See-through"},
    {"light_scale", "Light size"},
    {"shadows", "Shadow"},
    {"shadow_alpha", "Shadow fade"},
    {"shadow_angle", "Shadow turn"},
    {"shadow_scale", "Shadow size"},
    {"parent_name", "Follows"},
    {"place_flag", "Place flag"},
    {"obj_everpresent", "Always there"},
    {"creation_flag", "Lit at start"},
    {"creation_value", "Score group"},
    {"places", "Places"},
    {"dyn_objs", "Live objects"},
    {"dyn_obj_state", "Its state"},
    {"show_all", "Show hidden"},
    {"brush_size", "Brush size"},
    {"obj_states", "States"},
    {"reactions", "Reactions"},
    {"events", "Event"},
    {"actions", "Action"},
    {"levels", "Levels"},
    {"pictures", "Pictures"},
    {"presentations", "Looks"},
    {"light_sources", "Lights"},
    {"static_objects", "Still objects"},
    {"cursor_ids", "Cursors"},
    {"keys_1", "F4: leave edit mode  Z: undo  X: redo"},
    {"keys_2", "Del: delete  E: clear always-there"},
    {"keys_3", "+ and -: plane  C, V: copy, paste size"},
    {"keys_4", "Modes: left buttons or the Data page"},
    {"keys_5", "Save level: writes the level's files"},
};

// The buttons of the rows of two, in the wider style.
bool is_wide(const std::string& name) {
    // name is a std::string, so the comparison below is by content; two plain char pointers would
    // be compared by address. A button missing from this list gets the narrow style, so a new
    // button for a row of two has to be added here as well as to dialog_buttons.
    for (const char* wide : {"raise_state", "lower_state", "add_state", "remove_state",
                             "add_reaction", "remove_reaction", "add_objects", "add_shadow",
                             "reload_objects", "save_objs", "save_objs_too"})
        if (name == wide)
            return true;
    return false;
}

std::string dialog_skin() {
    // The fixed part styles the fields, the lists and the check box once for the whole dialog. The
    // buttons follow from the table, one element each, in the table's order.
    std::string text = "  <!-- The level editor's own dialog: a panel over the level (drag its\n"
                       "       title), its typed fields, lists and checks. -->\n"
                       "  <editor-dialog>\n"
                       "    <field>\n"
                       "      <background color=\"255; 255; 250\"/>\n"
                       "      <border color=\"90; 80; 60\"/>\n"
                       "      <text color=\"20; 20; 20\"/>\n"
                       "      <hilite color=\"90; 110; 170\"/>\n"
                       "      <hilite_text color=\"255; 255; 255\"/>\n"
                       "    </field>\n"
                       "    <list>\n"
                       "      <background color=\"255; 255; 250\"/>\n"
                       "      <border color=\"90; 80; 60\"/>\n"
                       "      <text color=\"20; 20; 20\"/>\n"
                       "      <hilite color=\"210; 220; 240\"/>\n"
                       "      <select color=\"90; 110; 170\"/>\n"
                       "      <select_text color=\"255; 255; 255\"/>\n"
                       "      <scrollbar dimensions=\"14; 60\"/>\n"
                       "    </list>\n"
                       "    <check/>\n";
    // Only the name is used here; the words go out through dialog_button_texts. The entry
    // "raise_place" becomes an element of that name with type "editor" and text_path
    // "editor_dialog_raise_place". The leading std::string is needed, as two char pointers cannot
    // be added.
    for (const auto& [name, words] : dialog_buttons)
        text += std::string("    <") + name + " type=\"" +
                (is_wide(name) ? "editor_wide" : "editor") + "\" text_path=\"editor_dialog_" +
                name + "\"/>\n";
    return text + "  </editor-dialog>\n";
}

std::string dialog_texts() {
    std::string text = "  <editor-dialog>\n    <labels>\n";
    // The words are put between the tags as they are, without escaping, so an entry must not
    // contain an ampersand or a less-than sign. The same holds for the words in dialog_buttons.
    for (const auto& [name, words] : dialog_labels)
        text += std::string("      <") + name + ">" + words + "</" + name + ">\n";
    return text + "    </labels>\n  </editor-dialog>\n";
}

std::string dialog_button_texts() {
    std::string text;
    // The "editor_dialog_" prefix must stay the same as in dialog_skin, whose text_path values
    // look up these keys. It also keeps them apart from dialog_labels, where names such as
    // "page_place" occur again with other words.
    for (const auto& [name, words] : dialog_buttons)
        text += std::string("    <editor_dialog_") + name + ">" + words + "</editor_dialog_" +
                name + ">\n";
    return text;
}

// At the right edge, above the lowest part of the edge-scroll zone.
const char* const dialog_layout = "  <editor-dialog position=\"708; 0\" dimensions=\"316; 680\">\n"
                                  "    <check dimensions=\"20; 20\"/>\n"
                                  "  </editor-dialog>\n";

// The dialog's two button styles: three to a row, and two to a row.
std::string button_styles() {
    std::string text;
    // Three buttons of 96 take 288 of the dialog's 316 pixels, and two of 140 take 280, which
    // leaves 28 and 36 for the gaps. write_demo_editor passes the same sizes to write_buttons as
    // numbers, so a change here has to be made there too.
    for (const auto& [name, size] : {std::pair<const char*, const char*>{"editor", "96; 24"},
                                     std::pair<const char*, const char*>{"editor_wide", "140; 24"}})
        text += std::string("    <") + name + " dimensions=\"" + size +
                "\">\n"
                "      <normal color=\"255; 255; 255\"/>\n"
                "      <active color=\"255; 250; 210\"/>\n"
                "      <selected color=\"225; 230; 240\"/>\n"
                "      <disabled color=\"170; 170; 170\"/>\n"
                "    </" +
                name + ">\n";
    return text;
}

std::string resources() {
    // These lines have no Group element of their own. The anchor passed with them in
    // write_demo_editor begins with the closing tag of the group ahead of "Common", so they belong
    // inside that group, unlike a text that brings its own Group tags.
    std::string text =
        "    <Font id=\"DebugFont\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
        "    <Font id=\"menu/buttons/editor/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
        "    <Font id=\"menu/buttons/editor_wide/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
        "    <Font id=\"menu/editor-dialog/field/font\" "
        "path=\"Fonts/DejaVuSans16.txt\"/>\n"
        "    <Font id=\"menu/editor-dialog/list/font\" "
        "path=\"Fonts/DejaVuSans16.txt\"/>\n";
    // Two styles in four states give eight images; "editor_wide" and "active" become the path
    // "Gui/Buttons/editor_wide_active".
    for (const char* style : {"editor", "editor_wide"})
        for (const char* state : {"normal", "active", "selected", "disabled"})
            text += std::string("    <Image id=\"menu/buttons/") + style + "/" + state +
                    "\" path=\"Gui/Buttons/" + style + "_" + state + "\"/>\n";
    // The prefix also serves as the flag that picks the file: the id ending in "checked-normal"
    // points to "Gui/Editor/check_on_normal", and the id ending in plain "normal" to
    // "check_off_normal". write_check_pictures builds the same eight file names, so keep the two
    // loops alike.
    for (const char* checked : {"", "checked-"})
        for (const char* state : {"normal", "active", "selected", "disabled"})
            text += std::string("    <Image id=\"menu/editor-dialog/check/") + checked + state +
                    "\" path=\"Gui/Editor/check_" + (*checked ? "on_" : "off_") + state + "\"/>\n";
    return text;
}

// A 20 x 20 box, ticked when on; lighter while the pointer is over it.
bool write_check_pictures(const std::string& root) {
    for (const bool on : {false, true})
        for (const char* state : {"normal", "active", "selected", "disabled"}) {
            // Only active and disabled change the drawing. The selected picture comes out the same
            // as the normal one, yet it still gets its own file because resources names one for
            // each state.
            const bool lit = std::string(state) == "active";
            const bool grey = std::string(state) == "disabled";
            const auto pixel = [on, lit, grey](int x, int y) {
                // The frame is the outermost ring of pixels, and it is tested first so that it
                // lies on top of the field and the tick.
                if (x == 0 || y == 0 || x == 19 || y == 19)
                    return grey ? rgb(150, 150, 150) : rgb(60, 70, 110);
                // Two strokes, each three pixels high in every column, with y counted downwards.
                // The short one falls from rows 9 to 11 at x 4 to rows 13 to 15 at x 8; the long
                // one rises from rows 11 to 13 at x 9 to rows 4 to 6 at x 16. They meet at row 13,
                // so the tick has no gap.
                const bool tick = on && ((x >= 4 && x <= 8 && y - x >= 5 && y - x <= 7) ||
                                         (x > 8 && x <= 16 && x + y >= 20 && x + y <= 22));
                if (tick)
                    return grey ? rgb(150, 150, 150) : rgb(30, 120, 40);
                return lit ? rgb(235, 240, 255) : rgb(255, 255, 250);
            };
            if (!write_picture(root,
                               std::string("Data/Gui/Editor/check_") + (on ? "on_" : "off_") +
                                   state + ".png",
                               20, 20, pixel))
                return false;
        }
    return true;
}

// A picture the dialog's "Add object" makes an object of: a green vase on nothing.
DemoPixel vase_pixel(int x, int y) {
    const int dx = x - 24;
    // Half the vase's width on this row: a neck of 7 down to row 9, shoulders that widen by one a
    // row to 14 at row 17, then a body of 15 that loses one every four rows. At row 59 that is 15
    // - 41 / 4 = 5, as the division drops the remainder.
    const int half = y < 10 ? 7 : (y < 18 ? 7 + (y - 10) : 15 - (y - 18) / 4);
    // Pixels outside the outline, and the four rows at the top and at the bottom, get 0, whose
    // alpha is zero.
    if (y < 4 || y >= 60 || dx < -half || dx > half)
        return 0;
    // The shade goes by the position across the row, not the column, so it follows the outline. At
    // the widest rows the fraction runs from 0 at the left edge to 30 / 31 at the right; the + 1
    // keeps it below 1.
    return mix(rgb(60, 150, 90), rgb(20, 80, 40), float(dx + half) / float(2 * half + 1));
}

} // namespace

bool write_demo_editor(const std::string& root) {
    // Several markers differ by a single character: the skin's tags are given with their closing
    // bracket and the layout's with a space, since only the layout's carry attributes. The button
    // styles and the button wording go in at the end of the buttons node, the other skin, layout
    // and text nodes at the end of the menu. Each file may be named more than once, and every
    // marker is part of the text it goes with.
    return insert_into_demo_file(root, "Data/skin_en.xml", "<editor-interface>", "</menu>", skin) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<editor-dialog>", "</menu>",
                                 dialog_skin()) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<editor dimensions", "  </buttons>\n",
                                 button_styles()) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<editor-interface ", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<editor-dialog ", "</menu>",
                                 dialog_layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<editor_places>", "  </buttons>\n",
                                 labels) &&
           insert_into_demo_file(root, "Data/en.xml", "<editor_dialog_", "  </buttons>\n",
                                 dialog_button_texts()) &&
           insert_into_demo_file(root, "Data/en.xml", "<editor-dialog>", "</menu>",
                                 dialog_texts()) &&
           insert_into_demo_file(root, "Data/resources.xml", "id=\"DebugFont\"",
                                 "  </Group>\n  <Group id=\"Common\">", resources()) &&
           write_buttons(root, "Data/Gui/Buttons/editor", 96, 24) &&
           write_buttons(root, "Data/Gui/Buttons/editor_wide", 140, 24) &&
           write_check_pictures(root) &&
           write_picture(root, "Data/Gui/Pictures/demo/vase.png", 48, 64, vase_pixel);
    DEMO_PICTURE_TEMPORARIES_END
}
DEMO_PICTURE_TEMPORARIES_ENDED
