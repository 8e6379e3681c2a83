/*
 * Builds one demo level and joins its panel to files the demo data shares. The level description
 * and the list of placed things are written first. Then the panel's skin, flight, tooltip
 * resources and list title are inserted into the common skin, the English skin, the resources and
 * the English texts. The level, the places and the skins are tied together only by matching names
 * and ids, so a rename in one has to be made in the others. The insertions also rely on order: the
 * "task" nodes go in before the nodes that sit inside them.
 */
#include "tools/democontent/DemoGroup.h"

#include "tools/democontent/DemoItems.h"
#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoWriter.h"

#include <list>

namespace {

// The texts here are plain ASCII, which has the same bytes in windows-1251; any other letter added
// to them must be stored in that encoding.
const char* const xml_head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// Three items on an arc of quarter turns above the chest, the middle one straight up.
const char* const level_xml =
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_title\" random_filling_percentage=\"0\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"1\" output_group=\"1\">\n"
    "        <task_element type=\"group_elements\" id=\"chest_things\"\n"
    "          title_skin_path=\"menu/tasks_lists/chest_things\" "
    "base_obj_data_id=\"chest_closed\"\n"
    "          item_0_angle=\"-1.5707964\" items_dangle=\"1.5707964\" items_drawer_shift=\"0; "
    "-20\">\n"
    "          <task_element type=\"obj_by_image\" presentation_data_id=\"pear\"\n"
    "            representation_type=\"original\"/>\n"
    "          <task_element type=\"obj_by_title\" title_key=\"objects/book\"/>\n"
    "          <task_element type=\"obj_by_image\" presentation_data_id=\"cup\"\n"
    "            representation_type=\"original\"/>\n"
    "        </task_element>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

// The names must match level_xml: "chest_closed" is its base_obj_data_id, "pear" and "cup" are
// presentation ids, and "book" is the end of the title key "objects/book".
std::list<tarvo::game::logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<tarvo::game::logic::Place> list;
    list.push_back(place(0, "chest_closed", at(0, 0, 480, 420, 1)));
    list.push_back(place(1, "pear", at(0, 0, 160, 560, 2)));
    list.push_back(place(2, "book", at(0, 0, 820, 600, 3)));
    list.push_back(place(3, "cup", at(0, 0, 760, 240, 4)));
    return list;
}

// The items' animations are the demo's group items; a picture fills the item's inner square,
// a title takes the item's box in white. A taken thing flies into its item within a second.
std::string panel_skin() {
    // The folder is a pointer defined in DemoItems.cpp, not a literal, so the text is joined at
    // run time; the leading std::string is what lets + work on the pieces. The 40 x 40 fit leaves
    // 2 pixels on each side within the 44-pixel inside of the 56-pixel frame that frame_pixel
    // draws there.
    return std::string("      <!-- A group's panel around its base object: items with the\n"
                       "           things' pictures or titles; resting on a picture's item\n"
                       "           for three seconds shows its title. -->\n"
                       "      <TaskElementGroupElements>\n"
                       "        <content_image_draw_params item_graphics_dir=\"") +
           demo_items_folder +
           "\"\n"
           "          size_fit=\"40; 40\"/>\n"
           "        <content_text_draw_params>\n"
           "          <variant_0 item_graphics_dir=\"" +
           demo_items_folder +
           "\" size_fit=\"40; 40\"/>\n"
           "        </content_text_draw_params>\n"
           "        <item_tooltip start_time=\"3\" hide_distance=\"20\">\n"
           "          <border left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n"
           "          <padding left=\"14\" top=\"12\" right=\"14\" bottom=\"10\"/>\n"
           "        </item_tooltip>\n"
           "      </TaskElementGroupElements>\n";
}

// The destination size equals the panel's size_fit, so the flying picture arrives as large as the
// one its item shows. Change the two together.
const char* const flight_skin =
    "  <!-- A found thing of a group flies into its item, turning once. -->\n"
    "  <TaskElementGroup_TakeObjRenderer rotation_speed=\"6\" size_fit_dst=\"40; 40\">\n"
    "    <moving_params accel_abs=\"3\" speed_max_abs=\"1.5\" back_accel_abs=\"3\"/>\n"
    "    <image_disappearance_params alpha_dst=\"0\" alpha_speed=\"1200\"/>\n"
    "  </TaskElementGroup_TakeObjRenderer>\n";

// The part of the panel's skin kept with the language: fonts, colours and the tooltip's life time.
// Its nodes repeat the names used in panel_skin, "variant_0" included, so a text variant added
// there needs its partner here.
const char* const language_skin =
    "      <TaskElementGroupElements>\n"
    "        <content_text_draw_params>\n"
    "          <variant_0>\n"
    "            <text_params font_id=\"menu/game/objs/tooltip/font\" color=\"255; 255; 255\"/>\n"
    "          </variant_0>\n"
    "        </content_text_draw_params>\n"
    "        <item_tooltip life_time=\"4\">\n"
    "          <text color=\"70; 45; 20\"/>\n"
    "        </item_tooltip>\n"
    "      </TaskElementGroupElements>\n";

// The ids spell out the path of the tooltip's node in the skin,
// menu/game/task/TaskElementGroupElements/item_tooltip, with "/font" added for the font. Moving or
// renaming that node means changing these too.
const char* const tooltip_resources =
    "    <Image id=\"menu/game/task/TaskElementGroupElements/item_tooltip\"\n"
    "      path=\"Gui/Tooltips/person.png\"/>\n"
    "    <Font id=\"menu/game/task/TaskElementGroupElements/item_tooltip/font\"\n"
    "      path=\"Fonts/DejaVuSans16.txt\"/>\n";

} // namespace

// Stops at the first step that fails and returns false; what earlier steps wrote stays on disk.
bool write_demo_group(const std::string& root) {
    // A std::string, because two char pointers cannot be joined with +.
    const std::string head = xml_head;
    // In each skin the empty "task" node comes first, since the next insertion looks for its
    // closing tag with exactly four spaces of indent. The anchor in the resources spans two lines,
    // so it matches only the group that closes right before the end of the document. The last
    // insertion supplies the title that level_xml names by the path menu/tasks_lists/chest_things.
    return write_demo_file(root, "Data/Logic/Levels/demo_group.xml", head + level_xml) &&
           demo_level::write_marking(root, "demo_group", places(), 4) &&
           // The elements of the task list have their nodes side by side under one "task".
           insert_into_demo_file(root, "Data/common_skin.xml", "<task>", "  </game>\n",
                                 "    <task>\n"
                                 "    </task>\n") &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<TaskElementGroupElements>",
                                 "    </task>\n", panel_skin()) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<TaskElementGroup_TakeObjRenderer ",
                                 "</menu>\n", flight_skin) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<task>", "  </game>\n",
                                 "    <task>\n"
                                 "    </task>\n") &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<TaskElementGroupElements>",
                                 "    </task>\n", language_skin) &&
           insert_into_demo_file(root, "Data/resources.xml",
                                 "\"menu/game/task/TaskElementGroupElements/item_tooltip\"",
                                 "  </Group>\n</Resources>", tooltip_resources) &&
           insert_into_demo_file(root, "Data/en.xml", "<chest_things>", "  </tasks_lists>\n",
                                 "    <chest_things>Things for the chest</chest_things>\n");
}
