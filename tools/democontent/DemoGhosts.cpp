#include "tools/democontent/DemoGhosts.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdio>

namespace {

// The row of small ghosts sits in the panel's corner below the hint, right of the talk button
// (the layout in DemoStartup.cpp); the big ghost's wave is a slow sway of a few pixels.
const char* const ghosts_skin =
    "      <!-- The ghosts of fouls: the row of the fouls left, and the big ghost a foul\n"
    "           sends over the scene. -->\n"
    "      <fouls position=\"882; 704\" dimensions=\"136; 60\" p0=\"890; 706\"\n"
    "        p1=\"1006; 706\" p2=\"1006; 758\">\n"
    "        <ghost speed_average=\"40\" scale_time=\"0.5\" wait_time_min=\"0.5\"\n"
    "          wait_time_max=\"2\" time_animation=\"1\" num_rows=\"1\"/>\n"
    "        <ghost_big speed_average=\"150\" num_points=\"5\">\n"
    "          <wave segment_height=\"4\" wave_speed=\"3\" wave_amplitude_max=\"6\"\n"
    "            wave_stretching=\"0.05\"/>\n"
    "        </ghost_big>\n"
    "      </fouls>\n";

const char* const skin_name = "Data/skin_en.xml";
const char* const game_start = "  <game\n";
const char* const interface_end = "    </interface>\n";

// A pale ghost filling the square: a round head over a body with a wavy hem, two dark eyes,
// soft at its edge; transparent around it.
DemoPixel ghost_pixel(int x, int y, int size) {
    const float s = float(size);
    const float u = (float(x) + 0.5f) / s, v = (float(y) + 0.5f) / s;
    const float dx = u - 0.5f;
    float inside = -1;
    if (v < 0.45f)
        inside = 0.38f - std::hypot(dx, v - 0.45f);
    else {
        const float hem = 0.92f - 0.05f * std::cos(dx * 6.2832f * 3);
        inside = std::fmin(0.38f - std::fabs(dx), hem - v);
    }
    if (inside <= 0)
        return 0;
    for (const float eye : {-0.13f, 0.13f})
        if (std::hypot(dx - eye, v - 0.38f) < 0.06f)
            return rgb(30, 30, 60);
    const int alpha = int(std::fmin(1.0f, inside * 20) * 230);
    return (DemoPixel(alpha) << 24) | 0xE8F0FFu;
}

bool write_pictures(const std::string& root) {
    return write_picture(root, "Data/Gui/Images/ghost.png", 24, 24,
                         [](int x, int y) { return ghost_pixel(x, y, 24); }) &&
           write_picture(root, "Data/Gui/Images/ghost_big.png", 160, 160,
                         [](int x, int y) { return ghost_pixel(x, y, 160); }) &&
           write_picture(root, "Data/Gui/Images/ghost_life.png", 200, 16,
                         [](int, int y) { return rgb(200, 40 + y * 4, 40); }) &&
           write_picture(root, "Data/Gui/Images/ghost_life_background.png", 200, 16,
                         [](int x, int y) {
                             const bool edge = x == 0 || y == 0 || x == 199 || y == 15;
                             return edge ? rgb(240, 230, 200) : rgb(40, 30, 30);
                         });
}

} // namespace

bool write_demo_ghosts(const std::string& root) {
    if (!write_pictures(root))
        return false;
    std::string skin;
    if (!read_demo_file(root + "/" + skin_name, skin)) {
        std::fprintf(stderr, "democontent: cannot read %s\n", skin_name);
        return false;
    }
    // A skin that already has them (or one a person edited into another shape) stays.
    if (skin.find("<ghost_big") != std::string::npos)
        return true;
    // Into the level screen's heads-up panel.
    const std::size_t game = skin.find(game_start);
    const std::size_t at = game == std::string::npos ? game : skin.find(interface_end, game);
    if (at == std::string::npos)
        return true;
    skin.insert(at, ghosts_skin);
    return write_demo_file(root, skin_name, skin);
}
