#include "tools/democontent/DemoAmbient.h"

#include "platform/sexy/graphics/ImageCodecs.h"
#include "tools/democontent/DemoStrokes.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The dialogs stand on their kind's node: a message panel (the level's end, its records, the
// pause) is revealed along a brush stroke, a question (the options, quitting) fades in with a
// wave. The effects' own tuning sits beside them.
const char* const transitions_skin =
    "  <!-- The dialogs' transitions, shown with 3D acceleration: a message is revealed\n"
    "       along a brush stroke, a question fades in with a wave. -->\n"
    "  <dialogs>\n"
    "    <message push_screen_effect_type=\"BrushPushScreenEffect\">\n"
    "      <BrushPushScreenEffect time=\"0.8\"\n"
    "        brush_data_fname=\"data/Gui/Effects/BrushPushScreenEffect/brush_data.dat\"/>\n"
    "    </message>\n"
    "    <question push_screen_effect_type=\"WavePushScreenEffect\"/>\n"
    "  </dialogs>\n"
    "  <BrushPushScreenEffect image_type=\"simple\" regular_triangles_mesh_width=\"10\"\n"
    "    brush_shift=\"-24; -24\"/>\n"
    "  <wave_push_screen_effect fade_time=\"0.6\" segment_height=\"8\" wave_speed=\"6\"\n"
    "    wave_amplitude_max=\"24\" wave_stretching=\"0.05\"/>\n";

// A soft white dot, the brush drawn over the stroke's head.
std::string brush_picture() {
    const int size = 48;
    std::vector<std::uint32_t> px(std::size_t(size * size), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double dx = (x + 0.5) / size * 2 - 1, dy = (y + 0.5) / size * 2 - 1;
            const double r = std::sqrt(dx * dx + dy * dy);
            const auto alpha = static_cast<std::uint32_t>(r >= 1 ? 0 : (1 - r) * 200);
            px[std::size_t(y * size + x)] = alpha << 24 | 0x00FFF4E0u;
        }
    std::vector<unsigned char> png;
    std::string error;
    ImageLib::codec::encode_png(px.data(), size, size, &png, &error);
    return std::string(png.begin(), png.end());
}

bool write_demo_transitions(const std::string& root) {
    const std::string folder = "Data/Gui/Effects/BrushPushScreenEffect/";
    // A message panel is 480 x 340; a brush of 28 pixels covers it in twelve sweeps.
    return write_demo_file(
               root, folder + "brush_data.dat",
               tarvo::game::gui::brush_stroke_file_bytes(demo_zigzag_stroke(480, 340, 12, 1.0f))) &&
           write_demo_file(root, folder + "brush.png", brush_picture()) &&
           write_demo_file(root, "Data/Sound/Game/BrushPushScreenEffect/start.wav",
                           demo_wav({660.0, 990.0}, 0.15, 0.2)) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<wave_push_screen_effect",
                                 "</menu>", transitions_skin);
}

} // namespace

bool write_demo_ambient(const std::string& root) {
    const std::string list = "Data/Sound/Game/Amb/demo.xml";
    // Heard first a few seconds into the level, then every eight to fifteen seconds.
    return write_demo_file(root, "Data/Sound/Game/Amb/chime.wav",
                           demo_wav({1318.5, 1568.0}, 0.4, 0.15)) &&
           insert_into_demo_file(root, list, "fname=\"chime\"", "</sounds>",
                                 "  <sound fname=\"chime\" looped=\"false\" time_interval=\"8; 15\""
                                 " start_time=\"3; 6\"/>\n  ") &&
           write_demo_transitions(root);
}
