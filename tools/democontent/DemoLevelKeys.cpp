// The glass group has its vase on the marking and takes a second glass thing on a free place;
// the fruit group's two objects are the level's own and go onto the places that ask for fruit.
// The book is marked, and one free place is left to the random filling.
#include "DemoLevelKeys.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoWriter.h"

#include <list>

namespace {

using namespace tarvo::game;

const char* const level_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_keys\" random_filling_percentage=\"50\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects output_group=\"2\">\n"
    "        <group title_key=\"groups/glass\" num=\"2\" key0=\"glass\"/>\n"
    "        <group title_key=\"groups/fruit\" num=\"2\" key0=\"fruit\"/>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

// The fruits wear the demo catalogue's pictures.
const char* const level_objs_xml = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                                   "<objs>\n"
                                   "  <obj0>\n"
                                   "    <name value=\"red_apple\"/>\n"
                                   "    <randomable value=\"true\"/>\n"
                                   "    <presentation id=\"red_apple\" file_name=\"apple.png\" "
                                   "title_key=\"objects/apple\"\n"
                                   "      key0=\"fruit\"/>\n"
                                   "  </obj0>\n"
                                   "  <obj1>\n"
                                   "    <name value=\"green_pear\"/>\n"
                                   "    <randomable value=\"true\"/>\n"
                                   "    <presentation id=\"green_pear\" file_name=\"pear.png\" "
                                   "title_key=\"objects/pear\"\n"
                                   "      key0=\"fruit\"/>\n"
                                   "  </obj1>\n"
                                   "</objs>\n";

std::list<logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<logic::Place> list = {
        place(0, "vase", at(0, 0, 200, 520, 0)), place(1, "", at(0, 0, 480, 560, 1)),
        place(2, "", at(0, 0, 700, 600, 2)),     place(3, "", at(0, 0, 860, 420, 3)),
        place(4, "book", at(0, 0, 320, 260, 4)), place(5, "", at(0, 0, 620, 220, 5))};
    auto it = list.begin();
    std::next(it, 1)->keys.insert("glass");
    std::next(it, 2)->keys.insert("fruit");
    std::next(it, 3)->keys.insert("fruit");
    return list;
}

} // namespace

bool write_demo_level_keys(const std::string& root) {
    return write_demo_file(root, "Data/Logic/Levels/demo_keys.xml", level_xml) &&
           write_demo_file(root, "Data/Logic/Levels/demo_keys_objs.xml", level_objs_xml) &&
           write_demo_file(root, "Data/Music/demo_keys.txt", "Data/Music/theme.wav\r\n") &&
           demo_level::write_marking(root, "demo_keys", places(), 6);
}
