// The bonus task box in the demo data, and the level "demo_bonus" whose bonus task comes at
// once: of its five things to find two stand in the list and the other three make the bonus.
#include "tools/democontent/DemoBonus.h"

#include "tools/democontent/DemoLevel.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <list>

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
    "        <!-- A missed bonus task says so in red over the box. -->\n"
    "        <fail id=\"menu/game/interface/tasks_list/title_font\"/>\n"
    "        <Element>\n"
    "          <DisappearanceByCrossParams cross_time=\"0.8\" alpha_dst=\"90\"\n"
    "            alpha_speed=\"300\" instrument_shift=\"-2; -20\"/>\n"
    "        </Element>\n"
    "      </BonusTask>\n";

const char* const bonus_texts = "      <BonusTask>\n"
                                "        <title>Bonus: find in order</title>\n"
                                "        <fail>Bonus missed: out of order</fail>\n"
                                "      </BonusTask>\n";

const char* const bonus_colours = "      <bonus_task_fail color=\"235; 70; 60; 255\"/>\n";

// Five to find, two in the list: a bonus of three fills the rest (5 / 1 - 3 - 2 = 0 found before
// it starts).
const char* const level_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<root>\n"
    "  <level prize=\"100\">\n"
    "    <results-default result_default=\"1000\" result_default_delta=\"250\"/>\n"
    "    <play_params play_mode=\"by_title\" random_filling_percentage=\"0\"\n"
    "      not_everpresent_objects_percentage=\"100\">\n"
    "      <necessary_objects num=\"5\" output_group=\"2\">\n"
    "        <obj title_key=\"objects/vase\"/>\n"
    "        <obj title_key=\"objects/candle\"/>\n"
    "        <obj title_key=\"objects/book\"/>\n"
    "        <obj title_key=\"objects/clock\"/>\n"
    "        <obj title_key=\"objects/cup\"/>\n"
    "      </necessary_objects>\n"
    "      <BonusGroupParams group_size=\"3\" groups_num=\"1\" score_prize=\"250\"/>\n"
    "    </play_params>\n"
    "    <window0 position=\"0; 0\" dimensions=\"1024; 768\"/>\n"
    "    <plane0 dimensions=\"1024; 768\"/>\n"
    "  </level>\n"
    "</root>\n";

// After the lamp level, open once the first level is complete.
const char* const campaign_level =
    "    <!-- Five things to find, three of them as a bonus in order. -->\n"
    "    <level6 level_button_id=\"demo_bonus\" level_for_activation_0=\"0\">\n"
    "      <action0 type=\"game\" fname=\"demo_bonus\"/>\n"
    "    </level6>\n";

std::list<tarvo::game::logic::Place> places() {
    using demo_level::at;
    using demo_level::place;
    std::list<tarvo::game::logic::Place> list;
    list.push_back(place(0, "room_left", at(0, 0, 0, 0, -11)));
    list.back().obj_everpresent = true;
    list.push_back(place(1, "vase", at(0, 0, 200, 520, 1)));
    list.push_back(place(2, "candle", at(0, 0, 700, 300, 2)));
    list.push_back(place(3, "book", at(0, 0, 560, 560, 3)));
    list.push_back(place(4, "clock", at(0, 0, 850, 250, 4)));
    list.push_back(place(5, "cup", at(0, 0, 380, 380, 5)));
    return list;
}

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
           // A rising chord for a bonus won, a falling pair for one missed.
           write_demo_file(root, "Data/Sound/Game/BonusTask/success.wav",
                           demo_wav({659.25, 830.61, 987.77, 1318.51}, 0.09, 0.3)) &&
           write_demo_file(root, "Data/Sound/Game/BonusTask/fail.wav",
                           demo_wav({392.0, 261.63}, 0.15, 0.3)) &&
           // A lock that opens clicks twice.
           write_demo_file(root, "Data/Sound/Game/dyn_obj_unlock.wav",
                           demo_wav({1174.66, 1567.98}, 0.05, 0.25)) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<BonusTask ", "    </interface>\n",
                                 bonus_skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<BonusTask>", "    </interface>\n",
                                 bonus_texts) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<bonus_task_fail ",
                                 "    </text_colors>\n", bonus_colours);
}

bool write_demo_bonus_level(const std::string& root) {
    return write_demo_file(root, "Data/Logic/Levels/demo_bonus.xml", level_xml) &&
           write_demo_file(root, "Data/Music/demo_bonus.txt", "Data/Music/theme.wav\r\n") &&
           insert_into_demo_file(root, "Data/Logic/Levels/campaign.xml", "\"demo_bonus\"",
                                 "  </chapter0>", campaign_level) &&
           demo_level::write_marking(root, "demo_bonus", places(), 6);
}
