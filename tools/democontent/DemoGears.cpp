#include "tools/democontent/DemoGears.h"

#include "tools/democontent/DemoMiniGameScreen.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// The tooth geometry of the node below: the pitch radius of n teeth is 2 n.
constexpr float tooth_h = 6;
constexpr float tooth_l0 = 8;
constexpr float tooth_l1 = 4;
constexpr float tooth_d = 4.5664f;
constexpr float two_pi = 6.2831855f;

// The machine bay: the frame round it, the cover over it.
constexpr int bay_x = 140, bay_y = 250, bay_w = 620, bay_h = 350, frame = 14;

struct GearPicture {
    const char* name;
    int teeth;
    DemoPixel rim, face;
};
const GearPicture pictures[] = {
    {"small", 10, rgb(150, 160, 175), rgb(200, 210, 220)},
    {"medium", 15, rgb(170, 100, 50), rgb(215, 140, 80)},
    {"big", 20, rgb(170, 135, 40), rgb(230, 195, 90)},
};

float pitch_radius(int teeth) {
    return float(teeth) * (tooth_l0 + tooth_d) / two_pi;
}

int side_of(int teeth) {
    return 2 * int(pitch_radius(teeth) + tooth_h) + 2;
}

// Inside the gear's outline: the body to the pitch circle, and the teeth as trapezoids from
// base l0 on it to top l1 at h above it, tooth 0 starting at direction 0.
bool in_gear(int teeth, float dx, float dy) {
    const float r = pitch_radius(teeth);
    const float rho = std::hypot(dx, dy);
    if (rho <= r)
        return true;
    if (rho > r + tooth_h)
        return false;
    const float pitch = (tooth_l0 + tooth_d) / r;
    float a = std::atan2(dy, dx);
    if (a < 0)
        a += two_pi;
    const float into = std::fmod(a, pitch) - tooth_l0 / r * 0.5f;
    const float t = (rho - r) / tooth_h;
    const float half_width = (tooth_l0 + (tooth_l1 - tooth_l0) * t) * 0.5f;
    return std::fabs(into * r) <= half_width;
}

DemoPixel gear_pixel(const GearPicture& p, int x, int y) {
    const int side = side_of(p.teeth);
    const float dx = float(x) - float(side) * 0.5f;
    const float dy = float(y) - float(side) * 0.5f;
    if (!in_gear(p.teeth, dx, dy))
        return 0;
    const float rho = std::hypot(dx, dy);
    const float r = pitch_radius(p.teeth);
    // The hub with its hole for the pin, four spokes, the rim and the teeth.
    if (rho < 5)
        return 0;
    if (rho < 9)
        return rgb(60, 60, 60);
    const bool spoke = std::fabs(dx) < 3 || std::fabs(dy) < 3;
    if (rho < r - 7 && !spoke)
        return p.face;
    return p.rim;
}

DemoPixel shadow_pixel(const GearPicture& p, int x, int y) {
    const int side = side_of(p.teeth);
    const float dx = float(x) - float(side) * 0.5f;
    const float dy = float(y) - float(side) * 0.5f;
    return in_gear(p.teeth, dx, dy) && std::hypot(dx, dy) >= 5 ? 0x70000000u : 0;
}

DemoPixel axis_pixel(int x, int y, DemoPixel rim, DemoPixel centre) {
    const float d = std::hypot(float(x) - 6.5f, float(y) - 6.5f);
    return d <= 4 ? centre : (d <= 6.5f ? rim : 0);
}

// The machine's panel round the bay, with the title bar and the bay's brass frame; the bay
// itself is left clear, so that the gears on its pins show through.
DemoPixel border_pixel(int x, int y) {
    const bool in_inner = x >= bay_x && x < bay_x + bay_w && y >= bay_y && y < bay_y + bay_h;
    if (in_inner)
        return 0;
    const bool in_outer = x >= bay_x - frame && x < bay_x + bay_w + frame && y >= bay_y - frame &&
                          y < bay_y + bay_h + frame;
    const bool bar = x >= bay_x - frame && x < bay_x + bay_w + frame && y >= 150 && y < 220;
    if (bar)
        return y < 154 || y >= 216 ? rgb(120, 90, 30) : rgb(60, 45, 30);
    if (in_outer) {
        const int edge = std::min({x - (bay_x - frame), bay_x + bay_w + frame - 1 - x,
                                   y - (bay_y - frame), bay_y + bay_h + frame - 1 - y});
        return edge < 3 ? rgb(120, 90, 30) : rgb(190, 150, 60);
    }
    // Dark boards, a seam every 64 pixels.
    return x % 64 < 2 ? rgb(38, 30, 24) : rgb(58 + (y / 3) % 3, 46, 36);
}

// The machine's back plate behind the whole board, the bay's steel with a rivet at every pin
// row: the room does not show through the bay.
DemoPixel background_pixel(int x, int y) {
    const bool rivet = (x - bay_x) % 40 == 20 && (y - bay_y) % 40 == 20;
    if (rivet)
        return rgb(105, 110, 120);
    const int t = (x / 8 + y / 8) % 2;
    return rgb(48 + t * 4, 52 + t * 4, 60 + t * 4);
}

DemoPixel cover_pixel(int x, int y) {
    const bool edge = x < 4 || y < 4 || x >= bay_w - 4 || y >= bay_h - 4;
    return edge ? rgb(80, 60, 40) : rgb(110 + (y % 24 < 2 ? -20 : 0), 85, 55);
}

const char* const gears_node =
    "    <!-- The gears: drop the loose gears on the pins until a chain of meshing gears joins\n"
    "         the driving wheel (left) to the bell wheel (right). A gear goes only where it\n"
    "         covers no other pin and jams into no neighbour. The path: big, medium, medium,\n"
    "         big; one small gear is left over. -->\n"
    "    <gears screen_skin_name=\"GearsScreen\" gears_images_dir=\"data/gui/MiniGames/gears\"\n"
    "           catch_gears_by_out_box=\"true\"\n"
    "           game_field_border=\"data/gui/MiniGames/gears/border\">\n"
    "      <gear_attach distance=\"30\" initial_speed=\"0.5\" speed_max=\"5\" acceleration=\"12\"\n"
    "                   back_acceleration=\"12\"/>\n"
    "      <gear_shadow_shift free=\"10;10\" attached=\"4;4\"/>\n"
    "      <game_field min=\"830;120\" max=\"990;690\"/>\n"
    "      <gears alpha_min=\"140\">\n"
    "        <tooth h=\"6\" l0=\"8\" l1=\"4\" d=\"4.5664\"/>\n"
    "        <gear0 image=\"small\" n=\"10\" num=\"1\"/>\n"
    "        <gear1 image=\"medium\" n=\"15\" num=\"2\"/>\n"
    "        <gear2 image=\"big\" n=\"20\" num=\"2\"/>\n"
    "      </gears>\n"
    "      <points point0=\"230;430\" point1=\"615;430\" point2=\"319;430\" point3=\"398;430\"\n"
    "              point4=\"467;430\" point5=\"546;430\" point6=\"400;310\" point7=\"520;550\"/>\n"
    "      <ends>\n"
    "        <start point=\"0\" gear=\"2\" speed=\"1.2\"/>\n"
    "        <finish point=\"1\" gear=\"0\"/>\n"
    "      </ends>\n"
    "      <cover pos_src=\"140;250\" pos_dst=\"140;-400\">\n"
    "        <move_params accel_abs=\"6\" speed_max_abs=\"3\" back_accel_abs=\"6\"/>\n"
    "      </cover>\n"
    "    </gears>\n";

// The gears' screen: the mini-game screen's own, over the machine's back plate, which the bay
// of the border leaves to show between the pins.
const char* const screen_skin =
    "  <!-- The gears' screen: the machine's back plate behind the board. -->\n"
    "  <GearsScreen position=\"0; 0\" dimensions=\"1024; 768\"\n"
    "    background=\"data/gui/MiniGames/gears/background\">\n"
    "    <mini_game_skip readiness_time=\"20\">\n"
    "      <button type=\"hud\" text_path=\"skip\"/>\n"
    "      <progress file_path=\"data/Gui/MiniGames/skip_progress\"/>\n"
    "    </mini_game_skip>\n"
    "    <!-- The screen's test button, which the gears never show. -->\n"
    "    <test_button type=\"hud\"/>\n"
    "  </GearsScreen>\n";

// Its layout: the mini-game screen's own places for what the gears use.
std::string screen_layout() {
    return "  <GearsScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
           "    <test_check_button position=\"20; 706\" dimensions=\"180; 44\"/>\n" +
           demo_mini_game_screen_controls_layout() + "  </GearsScreen>\n";
}

} // namespace

bool write_demo_gears(const std::string& root) {
    const std::string folder = "Data/Gui/MiniGames/gears/";
    for (const GearPicture& p : pictures) {
        const int side = side_of(p.teeth);
        if (!write_picture(root, folder + p.name + ".png", side, side,
                           [&p](int x, int y) { return gear_pixel(p, x, y); }) ||
            !write_picture(root, folder + p.name + "_shadow.png", side, side,
                           [&p](int x, int y) { return shadow_pixel(p, x, y); }))
            return false;
    }
    const std::vector<DemoCaption> title = {
        {"DejaVuSansBold24", L"Gears", bay_x + bay_w / 2, 158, rgb(240, 210, 120)},
        {"DejaVuSans16", L"Drag the loose gears from the right onto the pins until the wheels turn",
         bay_x + bay_w / 2, 190, rgb(240, 230, 200)}};
    const std::vector<DemoCaption> cover = {
        {"DejaVuSansBold24", L"The bell machine", bay_w / 2, 140, rgb(250, 230, 170)},
        {"DejaVuSans16", L"Link the driving wheel to the bell wheel", bay_w / 2, 185,
         rgb(250, 240, 210)}};
    return write_picture(root, folder + "axis.png", 13, 13,
                         [](int x, int y) {
                             return axis_pixel(x, y, rgb(70, 70, 80), rgb(150, 150, 160));
                         }) &&
           write_picture(root, folder + "axis_busy.png", 13, 13,
                         [](int x, int y) {
                             return axis_pixel(x, y, rgb(60, 170, 60), rgb(170, 240, 150));
                         }) &&
           write_picture(root, folder + "background.png", 1024, 768, background_pixel) &&
           write_picture(root, folder + "border.png", 1024, 768, border_pixel, title) &&
           write_picture(root, folder + "cover.png", bay_w, bay_h, cover_pixel, cover) &&
           // A soft ticking loop while the wheels turn, a click as a gear engages, and the
           // notes of catching and dropping a gear.
           write_demo_file(root, "Data/Sound/Game/Gears/gears_rotation.wav",
                           demo_wav({180.0, 150.0}, 0.1, 0.05)) &&
           write_demo_file(root, "Data/Sound/Game/Gears/gears_connected.wav",
                           demo_wav({1200.0}, 0.04, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/Gears/element_catch_free.wav",
                           demo_wav({440.0}, 0.06, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/Gears/element_catch_attached.wav",
                           demo_wav({392.0}, 0.06, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/Gears/element_release_attaching.wav",
                           demo_wav({659.25, 880.0}, 0.07, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/Gears/element_release_free.wav",
                           demo_wav({330.0, 247.0}, 0.07, 0.2)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<gears ", "  </demo>\n",
                                 gears_node) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<GearsScreen ", "</menu>",
                                 screen_skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<GearsScreen ", "</menu>",
                                 screen_layout()) &&
           // What the mini-game tutor tells a new player ("menu/tutor/" + the type's name).
           insert_into_demo_file(root, "Data/en.xml", "    <gears>", "  </tutor>\n",
                                 "    <gears>Drag a loose gear onto a free pin; a pin lights "
                                 "green where the gear will go. Join the turning wheel on the "
                                 "left to the wheel on the right with meshing gears. Click a "
                                 "gear on a pin to lift it off again.</gears>\n");
}
