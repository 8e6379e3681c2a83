#include "tools/democontent/DemoRain.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <list>
#include <string>

namespace {

using namespace tarvo::game;

constexpr int W = 1024, H = 768;
// The grass begins here; the river runs across it.
constexpr int grass_top = 470;
constexpr int river_top = 590, river_height = 96;

const char* const level_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_title\" not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"3\" output_group=\"3\">\n"
    "        <obj title_key=\"objects/vase\"/>\n"
    "        <obj title_key=\"objects/pear\"/>\n"
    "        <obj title_key=\"objects/book\"/>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

// The garden behind everything; the river strip; the rain in front of everything, whose
// picture is the mask the drops land on. Rain showers of 8 to 12 seconds with 4 to 6 dry
// seconds between; while it rains the garden darkens, breathing between 0.6 and 0.8.
const char* const level_objs_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<objs>\n"
    "  <obj0>\n"
    "    <name value=\"garden\"/>\n"
    "    <presentation id=\"garden\" file_name=\"rain/garden.png\" takeable=\"false\"/>\n"
    "  </obj0>\n"
    "  <obj1>\n"
    "    <name value=\"river\"/>\n"
    "    <presentation id=\"river\" file_name=\"rain/river.png\" takeable=\"false\"\n"
    "      out_type=\"cyclic\">\n"
    "      <cyclic_out_data output_size=\"1024; 96\" cycle_time=\"16\"/>\n"
    "    </presentation>\n"
    "  </obj1>\n"
    "  <obj2>\n"
    "    <name value=\"rain\"/>\n"
    "    <presentation id=\"rain\" file_name=\"rain/rain_mask.png\" takeable=\"false\"\n"
    "      out_type=\"rain\">\n"
    "      <rain_data drop_image_path=\"rain/drop.png\" "
    "drop_landing_image_path=\"rain/splash.png\"\n"
    "        speed_interval=\"450; 600\" angle_interval=\"1.72; 1.8\" num_per_sec=\"90\"\n"
    "        acceleration=\"300\" drop_landing_animation_time=\"0.25\"\n"
    "        drop_landing_animation_center=\"7; 3\" raining_time_interval=\"8; 12\"\n"
    "        between_rainings_time_interval=\"4; 6\"\n"
    "        darkening_image_path=\"Data/Gui/Lightings/rain_darkening.png\"\n"
    "        darkening_increasing_decreasing_speed=\"0.5\">\n"
    "        <darkening_animation_data>\n"
    "          <key_0 time=\"0\" value=\"0.6\"/>\n"
    "          <key_1 time=\"2\" value=\"0.8\"/>\n"
    "          <key_2 time=\"4\" value=\"0.6\"/>\n"
    "        </darkening_animation_data>\n"
    "      </rain_data>\n"
    "    </presentation>\n"
    "  </obj2>\n"
    "</objs>\n";

// The first chapter's fourth level, opened like the others by the first.
const char* const campaign_level =
    "    <level3 level_button_id=\"demo_rain\" level_for_activation_0=\"0\">\n"
    "      <action0 type=\"game\" fname=\"demo_rain\"/>\n"
    "    </level3>\n";

bool in_box(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x < right && y >= top && y < bottom;
}

// A grey sky over grass, a house wall with a lit window on the left, a hedge on the right.
DemoPixel garden(int x, int y) {
    if (y >= grass_top) {
        const int blade = (x * 7 + y * 3) % 23 == 0 ? 18 : 0;
        return rgb(62 + blade, 112 + (y - grass_top) / 6 + blade, 48);
    }
    if (in_box(x, y, 40, 150, 360, grass_top)) {
        if (in_box(x, y, 130, 230, 270, 360)) {
            const bool bars = std::abs(x - 200) <= 3 || std::abs(y - 295) <= 3;
            return bars ? rgb(236, 232, 220) : rgb(236, 206, 120);
        }
        return (y / 24) % 2 ? rgb(170, 120, 96) : rgb(160, 112, 90); // brick rows
    }
    if (in_box(x, y, 20, 110, 380, 150) && y - 110 >= std::abs(x - 200) * 40 / 180)
        return rgb(96, 60, 52); // the roof
    if (x >= 640 && y >= grass_top - 80 + int(14 * std::sin(x / 23.0) + 6 * std::sin(x / 7.0)))
        return rgb(40, 88, 44); // the hedge
    const int t = y * 60 / grass_top;
    return rgb(120 + t / 2, 128 + t / 2, 140 + t / 3);
}

// Water whose ripples repeat every 1024 pixels across, so the scrolling strip has no seam.
DemoPixel river(int x, int y) {
    const double phase = 2 * 3.14159265358979 * x / W;
    const double ripple = std::sin(phase * 8 + y * 0.45) + 0.5 * std::sin(phase * 19 - y * 0.2);
    if (y < 3 || y >= river_height - 3)
        return rgb(80, 70, 50); // the banks
    const int light = int(ripple * 14);
    return rgb(46 + light, 92 + light, 150 + light);
}

// The drops land on the grass and the water; on the river twice as often.
DemoPixel rain_mask(int, int y) {
    if (y >= river_top && y < river_top + river_height)
        return 0xFF000000u;
    return y >= grass_top ? 0x80000000u : 0u;
}

// A thin streak, its head brighter than its tail.
DemoPixel drop(int, int y) {
    return (DemoPixel(60 + y * 12) << 24) | 0x00D8E4FFu;
}

// A flat ring of spray.
DemoPixel splash(int x, int y) {
    const double dx = (x - 7) / 7.0, dy = (y - 3) / 3.0;
    const double r = dx * dx + dy * dy;
    return r <= 1 && r >= 0.35 ? 0xC0E0ECFFu : 0u;
}

// The darkness of the rain: a cold blue-grey, lighter towards the top.
DemoPixel darkening(int, int y) {
    const int t = y * 40 / H;
    return rgb(120 - t, 128 - t, 150 - t);
}

std::list<logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<logic::Place> list;
    // The garden, the river and the rain are always there.
    for (logic::Place scenery : {place(0, "garden", at(0, 0, 0, 0, -10)),
                                 place(1, "river", at(0, 0, 0, float(river_top), -5)),
                                 place(2, "rain", at(0, 0, 0, 0, 20))}) {
        scenery.obj_everpresent = true;
        list.push_back(scenery);
    }
    list.push_back(place(3, "vase", at(0, 0, 470, 540, 1)));
    list.push_back(place(4, "pear", at(0, 0, 820, 520, 2)));
    list.push_back(place(5, "book", at(0, 0, 200, 500, 3)));
    return list;
}

} // namespace

bool write_demo_rain(const std::string& root) {
    const std::string objects = "Data/Gui/Objects/rain/";
    const DemoPixel caption = rgb(250, 250, 250);
    return write_demo_file(root, "Data/Logic/Levels/demo_rain.xml", level_xml) &&
           write_demo_file(root, "Data/Logic/Levels/demo_rain_objs.xml", level_objs_xml) &&
           write_demo_file(root, "Data/Music/demo_rain.txt", "Data/Music/theme.wav\r\n") &&
           write_picture(
               root, objects + "garden.png", W, H, garden,
               {{"DejaVuSansBold24", L"The garden in the rain", W / 2, 24, caption},
                {"DejaVuSans16", L"the river flows to the right", 840, river_top - 26, caption}}) &&
           write_picture(root, objects + "river.png", W, river_height, river) &&
           write_picture(root, objects + "rain_mask.png", W, H, rain_mask) &&
           write_picture(root, objects + "drop.png", 2, 16, drop) &&
           write_picture(root, objects + "splash.png", 15, 7, splash) &&
           write_picture(root, "Data/Gui/Lightings/rain_darkening.png", W, H, darkening) &&
           demo_level::write_marking(root, "demo_rain", places(), 6) &&
           insert_into_demo_file(root, "Data/Logic/Levels/campaign.xml", "\"demo_rain\"",
                                 "  </chapter0>", campaign_level);
}
