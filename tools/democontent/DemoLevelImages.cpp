// Four presentations may become tasks; three are drawn per play. The vase and the candle stand
// on the marking, the book and the cup go onto free places when drawn (the cup onto the glass
// place or the open one), and what is left of the catalogue fills a share of the rest. The task
// list shows the four as icons: their own pictures.
#include "DemoLevelImages.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoWriter.h"

#include <cstdio>
#include <list>
#include <string>

namespace {

using namespace tarvo::game;

const char* const level_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_image\" image_type=\"icon\" random_filling_percentage=\"50\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"3\" output_group=\"3\" obj0=\"vase\" obj1=\"candle\">\n"
    "        <obj presentation_name=\"book\"/>\n"
    "        <obj presentation_name=\"cup\"/>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

std::list<logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<logic::Place> list = {
        place(0, "vase", at(0, 0, 180, 520, 0)), place(1, "candle", at(0, 0, 760, 300, 1)),
        place(2, "", at(0, 0, 420, 600, 2)), place(3, "", at(0, 0, 560, 240, 3)),
        place(4, "", at(0, 0, 880, 580, 4))};
    std::next(list.begin(), 4)->keys.insert("glass");
    return list;
}

// The icons of the presentations to find, copies of the pictures the catalogue draws them with.
bool write_icons(const std::string& root) {
    for (const char* name : {"vase", "candle", "book", "cup"}) {
        std::string png;
        const std::string objects = "Data/Gui/Objects/";
        if (!read_demo_file(root + "/" + objects + name + ".png", png)) {
            std::fprintf(stderr, "democontent: cannot read %s%s.png\n", objects.c_str(), name);
            return false;
        }
        if (!write_demo_file(root, objects + "Representations/Icons/" + name + ".png", png))
            return false;
    }
    return true;
}

} // namespace

bool write_demo_level_images(const std::string& root) {
    return write_icons(root) &&
           write_demo_file(root, "Data/Logic/Levels/demo_images.xml", level_xml) &&
           write_demo_file(root, "Data/Music/demo_images.txt", "Data/Music/theme.wav\r\n") &&
           demo_level::write_marking(root, "demo_images", places(), 5);
}
