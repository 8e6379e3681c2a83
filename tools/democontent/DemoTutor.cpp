#include "tools/democontent/DemoTutor.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The pointer tooltip's frame: a rounded bubble with a tail at its lower right whose tip lies
// 20 px in from the right edge on the bottom row, where the tooltip's pointer ends.
constexpr int frame_w = 72, frame_h = 64, body_h = 48, radius = 10, tail_tip_x = frame_w - 20;

DemoPixel pointer_frame(int x, int y) {
    const DemoPixel edge = rgb(120, 80, 40), fill = rgb(255, 248, 222);
    if (y < body_h) {
        const int cx = std::max({radius - x, x - (frame_w - 1 - radius), 0});
        const int cy = std::max({radius - y, y - (body_h - 1 - radius), 0});
        const int d2 = cx * cx + cy * cy;
        if (d2 > radius * radius)
            return 0;
        // The tail opens the bubble's lower edge where it joins.
        const bool joint = y >= body_h - 3 && std::abs(x - (tail_tip_x - 4)) < 8;
        if (!joint && (d2 > (radius - 3) * (radius - 3) || x < 3 || y < 3 || x >= frame_w - 3 ||
                       y >= body_h - 3))
            return edge;
        return fill;
    }
    // The tail narrows from 24 px at the bubble to its tip.
    const int depth = y - body_h, len = frame_h - body_h;
    const int half = 12 * (len - depth) / len;
    const int centre = tail_tip_x - 4 + 4 * depth / len;
    const int dx = std::abs(x - centre);
    if (dx > half)
        return 0;
    return dx > half - 3 || y == frame_h - 1 ? edge : fill;
}

const char* const resources =
    "    <Image id=\"menu/tutor/tooltip_with_pointer\" path=\"Gui/Tooltips/tutor_pointer.png\"/>\n"
    "    <Font id=\"menu/tutor/tooltip_with_pointer/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n";

// The pointer frame's widths keep the tail whole in its lower-right corner piece; the bottom
// padding keeps the text and the button above the tail.
const char* const common_pointer_frame =
    "    <!-- The lessons' pointer tooltip: its tail ends 20 px in from the\n"
    "         frame's lower right corner. -->\n"
    "    <tooltip_with_pointer>\n"
    "      <border left=\"12\" top=\"12\" right=\"36\" bottom=\"26\"/>\n"
    "      <padding left=\"16\" top=\"14\" right=\"16\" bottom=\"22\"/>\n"
    "    </tooltip_with_pointer>\n";

const char* const skin = "  <!-- The lessons' tooltips: brown text and an OK button below it. -->\n"
                         "  <tutor>\n"
                         "    <tooltip>\n"
                         "      <text color=\"70; 45; 20\"/>\n"
                         "      <ok type=\"dialog\" text_path=\"ok\"/>\n"
                         "    </tooltip>\n"
                         "    <tooltip_with_pointer>\n"
                         "      <text color=\"70; 45; 20\"/>\n"
                         "    </tooltip_with_pointer>\n"
                         "  </tutor>\n";

} // namespace

bool write_demo_tutor(const std::string& root) {
    return write_picture(root, "Data/Gui/Tooltips/tutor_pointer.png", frame_w, frame_h,
                         pointer_frame) &&
           insert_into_demo_file(root, "Data/resources.xml", "\"menu/tutor/tooltip_with_pointer\"",
                                 "  </Group>\n</Resources>", resources) &&
           // A lesson waits ten seconds after the last one closed; the veil is 150 of 255.
           replace_in_demo_file(
               root, "Data/common_skin.xml", "  <tutor>\n",
               "  <tutor teach_time_interval_min=\"10\" tooltip_fader_alpha=\"150\">\n") &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<tooltip_with_pointer>",
                                 "  </tutor>\n", common_pointer_frame) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<tutor>", "</menu>", skin) &&
           // Two soft rising notes as a lesson opens.
           write_demo_file(root, "Data/Sound/Game/lesson.wav",
                           demo_wav({659.25, 987.77}, 0.12, 0.25));
}
