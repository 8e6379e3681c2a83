// The dark level keeps to the left half of the demo room: the candle burns on its shelf, and
// the three things to find lie in the dark around it.
#include "tools/democontent/DemoLighting.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace {

using namespace tarvo::game;

// The titles asked for are those of the vase, the book and the clock that places() sets down. It
// leaves no place empty and the random filling is 0, so a fourth title here needs a marked place
// there as well. The darkening picture's name must stay that of the file write_demo_lighting puts
// into the Lightings folder.
const char* const level_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <!-- The night over the room: the picture multiplies the scene, the candle's light\n"
    "         and the torch under the pointer give it back. -->\n"
    "    <darkening file_name=\"demo_dark.png\"/>\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_title\" random_filling_percentage=\"0\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"3\" output_group=\"3\">\n"
    "        <obj title_key=\"objects/vase\"/>\n"
    "        <obj title_key=\"objects/book\"/>\n"
    "        <obj title_key=\"objects/clock\"/>\n"
    "      </necessary_objects>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

// After the rain level, open once the first level is complete.
const char* const campaign_level =
    "    <!-- The room at night, lit by its candle. -->\n"
    "    <level4 level_button_id=\"demo_dark\" level_for_activation_0=\"0\">\n"
    "      <action0 type=\"game\" fname=\"demo_dark\"/>\n"
    "    </level4>\n";

// Each flag is set through list.back(), so it has to follow its own push_back directly; a place
// pushed in between would take the flag instead. The room and the candle are scenery, not among
// the titles asked for. The numbers run from 0 to 4, and the 5 given to write_marking moves with
// them.
std::list<logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<logic::Place> list;
    list.push_back(place(0, "room_left", at(0, 0, 0, 0, -11)));
    list.back().obj_everpresent = true;
    list.push_back(place(1, "candle", at(0, 0, 700, 300, 4)));
    list.back().obj_everpresent = true;
    list.back().m_obj_creation_data.light_on = true;
    list.push_back(place(2, "vase", at(0, 0, 200, 520, 1)));
    list.push_back(place(3, "book", at(0, 0, 560, 560, 2)));
    list.push_back(place(4, "clock", at(0, 0, 850, 250, 3)));
    return list;
}

// Clamping comes before the cast because converting a double outside the range of int is
// undefined. The cast drops the fraction: 38.5 becomes 38.
int clamp255(double v) {
    return int(std::clamp(v, 0.0, 255.0));
}

// Night blue, darkest in the corners.
DemoPixel darkening(int x, int y) {
    // Both distances run from -1 to 1 across the 1024 by 768 picture, so another picture size
    // needs other constants here. In the middle k is 1 and the colour is 70, 70, 105; in the top
    // left corner the squares add up to 2, k falls to 0.55 and the colour to 38, 38, 57.
    const double dx = (x - 512) / 512.0, dy = (y - 384) / 384.0;
    const double k = 1 - 0.45 * std::min(1.0, (dx * dx + dy * dy) / 2);
    return rgb(clamp255(70 * k), clamp255(70 * k), clamp255(105 * k));
}

// The software path's darkness: nearly opaque night over the scene.
DemoPixel darkening_software(int, int) {
    // The top byte is the opacity: 0xD8 is 216 of 255, about 85 percent.
    return 0xD8080814u;
}

// A round light of the picture's size, bright in the middle and fading out to black at its
// edge; tint scales the red, green and blue.
std::function<DemoPixel(int, int)> round_light(int size, double r, double g, double b) {
    // The captures are copies because the returned function outlives this call.
    return [=](int x, int y) {
        // The added 0.5 measures from pixel centres, so an even size stays symmetric: at 256,
        // columns 127 and 128 are equally far from the middle.
        const double half = size / 2.0;
        const double dx = (x + 0.5 - half) / half, dy = (y + 0.5 - half) / half;
        const double d = std::sqrt(dx * dx + dy * dy);
        // The test for d >= 1 also keeps a negative base away from pow, which would give NaN in
        // the corners. At d = 0.5 v is about 96.6, which the candle's tint turns into 96, 86, 67.
        const double v = d >= 1 ? 0 : 255 * std::pow(1 - d, 1.4);
        return rgb(clamp255(v * r), clamp255(v * g), clamp255(v * b));
    };
}

} // namespace

bool write_demo_lighting(const std::string& root) {
    // The first failure ends the chain, and files written before it stay. Each light's size is
    // given twice, to write_picture and to round_light, and the two must agree or the spot is off
    // centre.
    return write_demo_file(root, "Data/Logic/Levels/demo_dark.xml", level_xml) &&
           write_demo_file(root, "Data/Music/demo_dark.txt", "Data/Music/theme.wav\r\n") &&
           write_picture(root, "Data/Gui/Lightings/demo_dark.png", 1024, 768, darkening) &&
           write_picture(root, "Data/Gui/Images/darkening_software.png", 1024, 768,
                         darkening_software) &&
           write_picture(root, "Data/Gui/Lightings/candle_light.png", 256, 256,
                         round_light(256, 1.0, 0.9, 0.7)) &&
           write_picture(root, "Data/Gui/Images/LightSource.png", 160, 160,
                         round_light(160, 1.0, 1.0, 0.95)) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<Lighting ",
                                 "    <PresentationDrawerImageByMask ",
                                 "    <!-- A dark level's light map on the 3D path: a grid of\n"
                                 "         coloured points every ten pixels. -->\n"
                                 "    <Lighting draw_by_mesh=\"true\">\n"
                                 "      <DrawingByMesh mesh_step=\"10; 10\"/>\n"
                                 "    </Lighting>\n") &&
           insert_into_demo_file(root, "Data/Logic/Levels/campaign.xml", "\"demo_dark\"",
                                 "  </chapter0>", campaign_level) &&
           demo_level::write_marking(root, "demo_dark", places(), 5);
}
