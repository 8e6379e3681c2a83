// The demo pairs level "demo_pairs": one window over one plane, two pairs to find by their
// titles (two vases and two pears, put by the generator on five free places), a book of the
// marking's own, and both pairs shown at once in the task list.
#include "tools/democontent/DemoLevelPairs.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoWriter.h"

#include <list>
#include <string>

namespace {

using demo_level::at;
using demo_level::place;
using tarvo::game::logic::Place;

const char* const xml_head = "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n";

const char* const level_xml =
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"search_pairs\" task_mode=\"titles\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"2\" output_group=\"2\">\n"
    "        <obj title_key=\"objects/vase\"/>\n"
    "        <obj title_key=\"objects/pear\"/>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

std::list<Place> pairs_places() {
    std::list<Place> places;
    const float xs[] = {150, 330, 510, 690, 870};
    for (int i = 0; i < 5; ++i)
        places.push_back(place(i, "", at(0, 0, xs[i], 300 + 60 * (i % 2), i)));
    places.push_back(place(5, "book", at(0, 0, 500, 600, 5)));
    return places;
}

} // namespace

bool write_demo_level_pairs(const std::string& root) {
    return write_demo_file(root, "Data/Logic/Levels/demo_pairs.xml",
                           std::string(xml_head) + level_xml) &&
           demo_level::write_marking(root, "demo_pairs", pairs_places(), 6);
}
