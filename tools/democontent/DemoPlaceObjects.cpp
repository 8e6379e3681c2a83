// The demo level "demo_place": one window and plane, the candle to find and the vase to carry
// onto the shelf, where a hidden vase of the level's own objects shows once it is placed. Once
// one of the two is done the gardener comes in from the left and asks for his book; his text
// is in the language texts under "menu/game/persons/gardener".
#include "tools/democontent/DemoPlaceObjects.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoWriter.h"

#include <list>

namespace {

const char* const xml_head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

// The vase in its place looks like the vase itself and hangs from the same junction point, so
// it shows just where the carried vase was let go.
const char* const level_objs_xml = "<objs>\n"
                                   "  <obj0>\n"
                                   "    <name value=\"vase_on_shelf\"/>\n"
                                   "    <presentation id=\"vase_on_shelf\" file_name=\"vase.png\" "
                                   "junction_point=\"16; 30\" takeable=\"false\"/>\n"
                                   "  </obj0>\n"
                                   "</objs>\n";

const char* const level_xml =
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_title\" random_filling_percentage=\"0\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"2\" output_group=\"2\">\n"
    "        <obj title_key=\"objects/candle\"/>\n"
    "        <task_element type=\"place_objects\" id=\"vase_home\">\n"
    "          <item obj_appear=\"vase_on_shelf\" obj_moving=\"vase\"/>\n"
    "        </task_element>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    // The picture's path is the program folder's, as the skin loads it; the tooltip stands
    // beside his hat.
    "    <persons>\n"
    "      <person_0 image_path=\"Data\\Gui\\Persons\\gardener.png\"\n"
    "        lang_xml_path=\"menu/game/persons/gardener\" tooltip_position=\"130; 10\">\n"
    "        <move_params accel_abs=\"4\" speed_max_abs=\"2\" back_accel_abs=\"4\"/>\n"
    "        <task_list type=\"titles\" output_group=\"1\" "
    "title_key=\"menu/tasks_lists/gardener\">\n"
    "          <obj title_key=\"objects/book\"/>\n"
    "        </task_list>\n"
    "      </person_0>\n"
    "    </persons>\n"
    "  </level>\n"
    "</root>\n";

std::list<tarvo::game::logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<tarvo::game::logic::Place> list;
    list.push_back(place(0, "vase", at(0, 0, 200, 560, 1)));
    // The vase's foot on the shelf: its picture's corner at (760, 236).
    list.push_back(place(1, "vase_on_shelf", at(0, 0, 776, 266, 2)));
    list.push_back(place(2, "candle", at(0, 0, 480, 300, 3)));
    // The gardener's book, on the floor by the wall.
    list.push_back(place(3, "book", at(0, 0, 860, 600, 4)));
    return list;
}

} // namespace

bool write_demo_place_objects(const std::string& root) {
    const std::string head = xml_head;
    return write_demo_file(root, "Data/Logic/Levels/demo_place.xml", head + level_xml) &&
           write_demo_file(root, "Data/Logic/Levels/demo_place_objs.xml", head + level_objs_xml) &&
           demo_level::write_marking(root, "demo_place", places(), 4);
}
