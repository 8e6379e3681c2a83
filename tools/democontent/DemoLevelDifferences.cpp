// Six objects of the demo catalogue on fixed places of window 0; the generator copies them into
// both windows, except the three drawn as the differences. The chest cannot be taken, so it
// always stands in both.
#include "DemoLevelDifferences.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoWriter.h"

#include <list>

namespace {

using namespace tarvo::game;

// The plane is as wide as the screen, so both windows show its left half at the same place.
const char* const level_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"search_differences\" random_filling_percentage=\"0\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"3\" output_group=\"1\"/>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"512; 768\"/>\n"
    "    <window1 position=\"512; 0\" dimensions=\"512; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

std::list<logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    return {
        place(0, "chest_closed", at(0, 0, 200, 560, 0)), place(1, "vase", at(0, 0, 80, 500, 1)),
        place(2, "book", at(0, 0, 300, 200, 2)),         place(3, "cup", at(0, 0, 180, 360, 3)),
        place(4, "pear", at(0, 0, 400, 620, 4)),         place(5, "clock", at(0, 0, 380, 120, 5))};
}

} // namespace

bool write_demo_level_differences(const std::string& root) {
    return write_demo_file(root, "Data/Logic/Levels/demo_differences.xml", level_xml) &&
           write_demo_file(root, "Data/Music/demo_differences.txt", "Data/Music/theme.wav\r\n") &&
           demo_level::write_marking(root, "demo_differences", places(), 6);
}
