// The demo lamp as a compound presentation, and the level "demo_lamp" that asks for it mended:
// the key lying on the floor goes into the lamp when clicked, and the lamp's panel shows the
// key still missing around it.
#include "tools/democontent/DemoCompound.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoWriter.h"

#include <list>

namespace {

const char* const xml_head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// The lamp to mend, then a vase: both in the list at once.
const char* const level_xml =
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_title\" random_filling_percentage=\"0\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"2\" output_group=\"2\">\n"
    "        <task_element type=\"compound_complete\" id=\"lamp\" "
    "presentation_data_id=\"lamp_whole\"\n"
    "          draw_items=\"true\"/>\n"
    "        <obj title_key=\"objects/vase\"/>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

// The key on the floor: not taken, a click puts it into the lamp.
const char* const level_objs_xml =
    "<objs>\n"
    "  <obj0>\n"
    "    <name value=\"lamp_key_on_floor\"/>\n"
    "    <state_0>\n"
    "      <presentation id=\"lamp_key_on_floor\" file_name=\"lamp_key.png\" "
    "takeable=\"false\"/>\n"
    "      <reactions>\n"
    "        <reaction_0>\n"
    "          <event type=\"click\"/>\n"
    "          <action type=\"compound_set_part\" compound_obj_name=\"lamp\" part_index=\"0\"\n"
    "            need_appear_compound_part_and_disappear_obj=\"true\"/>\n"
    "        </reaction_0>\n"
    "      </reactions>\n"
    "    </state_0>\n"
    "  </obj0>\n"
    "</objs>\n";

// After the dark level, open once the first level is complete.
const char* const campaign_level =
    "    <!-- The lamp to mend with the key from the floor. -->\n"
    "    <level5 level_button_id=\"demo_lamp\" level_for_activation_0=\"0\">\n"
    "      <action0 type=\"game\" fname=\"demo_lamp\"/>\n"
    "    </level5>\n";

// The compound's items: the group's item animations, each part's picture with a light outline
// in a 24 x 24 cell,
// flights that turn once a second and fade out once the part shows through.
const char* const compound_skin =
    "      <!-- The panel of a compound's missing parts and the flight of a part into it. -->\n"
    "      <TaskElementCompoundComplete>\n"
    "        <item_draw_params item_graphics_dir=\"Data/Gui/Game/ObjItems/group\"\n"
    "          size_fit=\"24; 24\">\n"
    "          <contour_params color=\"255; 240; 200\" width=\"2\" alpha_0=\"255\"\n"
    "            alpha_1=\"80\" smooth=\"true\"/>\n"
    "        </item_draw_params>\n"
    "      </TaskElementCompoundComplete>\n";

const char* const set_part_skin =
    "  <SetCompoundPartRenderer rotation_speed=\"6.28\" size_fit_dst=\"40; 40\">\n"
    "    <moving_params accel_abs=\"3\" speed_max_abs=\"1.5\" back_accel_abs=\"3\"/>\n"
    "    <image_disappearance_params alpha_dst=\"0\" alpha_speed=\"510\"\n"
    "      compound_obj_part_alpha_for_start_disappearance=\"150\"/>\n"
    "  </SetCompoundPartRenderer>\n";

const char* const compound_texts =
    "        <TaskElementCompoundComplete>\n"
    "          <lamp_whole>Mend the lamp %parts_installed%/%parts_total%</lamp_whole>\n"
    "        </TaskElementCompoundComplete>\n";

std::list<tarvo::game::logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<tarvo::game::logic::Place> list;
    list.push_back(place(0, "room_left", at(0, 0, 0, 0, -11)));
    list.back().obj_everpresent = true;
    list.push_back(place(1, "lamp", at(0, 0, 480, 300, 1)));
    list.push_back(place(2, "lamp_key_on_floor", at(0, 0, 260, 560, 2)));
    list.push_back(place(3, "vase", at(0, 0, 780, 520, 3)));
    return list;
}

} // namespace

bool write_demo_compound(const std::string& root) {
    const std::string head = xml_head;
    // The part list of the lamp's state gives the object its part flags; the lamp's picture
    // draws the key at the same place.
    return replace_in_demo_file(
               root, "Data/Logic/Objects/Compound.xml",
               "      <presentation id=\"lamp_broken\" file_name=\"lamp_broken.png\"/>\n",
               "      <presentation id=\"lamp_broken\" file_name=\"lamp_broken.png\" "
               "out_type=\"compound\">\n"
               "        <compound_out_data>\n"
               "          <part_0 file_name=\"lamp_key.png\" shift=\"4; 6\"/>\n"
               "        </compound_out_data>\n"
               "      </presentation>\n") &&
           write_demo_file(root, "Data/Logic/Levels/demo_lamp.xml", head + level_xml) &&
           write_demo_file(root, "Data/Logic/Levels/demo_lamp_objs.xml", head + level_objs_xml) &&
           write_demo_file(root, "Data/Music/demo_lamp.txt", "Data/Music/theme.wav\r\n") &&
           insert_into_demo_file(root, "Data/Logic/Levels/campaign.xml", "\"demo_lamp\"",
                                 "  </chapter0>", campaign_level) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<TaskElementCompoundComplete>",
                                 "    </task>\n", compound_skin) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<SetCompoundPartRenderer ",
                                 "</menu>\n", set_part_skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<TaskElementCompoundComplete>",
                                 "      </tasks_list>\n", compound_texts) &&
           demo_level::write_marking(root, "demo_lamp", places(), 4);
}
