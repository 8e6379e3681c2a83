#include "tools/democontent/DemoBonus.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int box_w = 240;
constexpr int box_h = 150;
constexpr int cross_w = 212;
constexpr int cross_h = 4;
constexpr int pen_side = 24;

// The box at the top left of the screen, sliding in from its left; the lines in its middle.
const char* const bonus_skin =
    "      <!-- The bonus task: a box at the top left that slides in from the left\n"
    "           while a bonus task runs, found lines crossed out with a pen. -->\n"
    "      <BonusTask position=\"12; 12\" title_color=\"255; 236; 170\"\n"
    "        items_color=\"235; 238; 250\">\n"
    "        <elements_box position=\"14; 12\" dimensions=\"212; 126\"\n"
    "          title_interval_y=\"6\" items_interval_y=\"2\"/>\n"
    "        <title id=\"menu/game/interface/tasks_list/title_font\"/>\n"
    "        <items id=\"menu/game/interface/tasks_list/elements_font\"/>\n"
    "        <Element>\n"
    "          <DisappearanceByCrossParams cross_time=\"0.8\" alpha_dst=\"90\"\n"
    "            alpha_speed=\"300\" instrument_shift=\"-2; -20\"/>\n"
    "        </Element>\n"
    "      </BonusTask>\n";

const char* const bonus_texts = "      <BonusTask>\n"
                                "        <title>Bonus: find in order</title>\n"
                                "      </BonusTask>\n";

DemoPixel argb(int a, int r, int g, int b) {
    return DemoPixel(a) << 24 | DemoPixel(r) << 16 | DemoPixel(g) << 8 | DemoPixel(b);
}

// A red ink stroke, a little thicker in the middle.
DemoPixel cross_pixel(int x, int y) {
    const float t = float(x) / float(cross_w - 1);
    const float half = 1.2f + 0.8f * std::sin(t * 3.14159f);
    const float d = std::fabs(float(y) + 0.5f - cross_h / 2.0f);
    const float k = std::clamp(half - d + 0.5f, 0.0f, 1.0f);
    return argb(int(k * 230), 200, 30, 40);
}

// A pen lying from the top right to its nib at the bottom left.
DemoPixel pen_pixel(int x, int y) {
    const float u = float(x) + 0.5f, v = float(y) + 0.5f;
    // Distance from the diagonal and position along it (0 at the nib).
    const float along = (u + (pen_side - v)) / (2.0f * pen_side);
    const float across = std::fabs(u - (pen_side - v)) / std::sqrt(2.0f);
    const float width = along < 0.2f ? 3.0f * along / 0.2f : 3.0f;
    const float k = std::clamp(width - across + 0.5f, 0.0f, 1.0f);
    if (k <= 0)
        return 0;
    return along < 0.2f ? argb(int(k * 255), 60, 60, 70) : argb(int(k * 255), 40, 90, 170);
}

} // namespace

bool write_demo_bonus(const std::string& root) {
    return write_picture(root, "Data/Gui/images/bonus_task.png", box_w, box_h,
                         plate(box_w, box_h, 14,
                               Plate{rgb(70, 52, 96), rgb(40, 30, 60), rgb(230, 200, 120)})) &&
           write_picture(root, "Data/Gui/images/bonus_task_item_cross.png", cross_w, cross_h,
                         cross_pixel) &&
           write_picture(root, "Data/Gui/images/bonus_task_item_cross_instrument.png", pen_side,
                         pen_side, pen_pixel) &&
           // Two notes up when the box comes, down when it goes, a short scratch per crossing.
           write_demo_file(root, "Data/Sound/Game/BonusTask/appear.wav",
                           demo_wav({659.25, 987.77}, 0.08, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/BonusTask/disappear.wav",
                           demo_wav({987.77, 659.25}, 0.08, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/BonusTask/element_cross.wav",
                           demo_wav({1567.98}, 0.06, 0.2)) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<BonusTask ", "    </interface>\n",
                                 bonus_skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<BonusTask>", "    </interface>\n",
                                 bonus_texts);
}
