/*
 * Writes the combination lock's demo data: pixel functions paint the background, the drum strip
 * with its two overlays and the result banners, and text constants supply the XML. The strip and
 * its overlays share one layout of eight wheel windows stacked vertically, so their pixel
 * functions reduce y modulo wheel_h. The XML constants repeat the sizes and positions as plain
 * numbers and must be changed along with the code. The entry point chains all writes and stops at
 * the first that fails, keeping what was already written.
 */
#include "tools/democontent/DemoCombinationLock.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>

namespace {

const std::string folder = "Data/Gui/MiniGames/combination_lock/";
// One wheel's window, and the frames of a turn in the drum strip.
constexpr int wheel_w = 80;
constexpr int wheel_h = 120;
// Repeated as image_num_rows in lock_node. With 120 pixels a frame the strip is 960 pixels high.
constexpr int frames = 8;
// The wheels in lock_node span x 362 to 661 and y 300 to 419, which leaves 40 pixels of plate on
// every side of the group.
constexpr int plate_x = 322, plate_y = 260, plate_w = 380, plate_h = 200;

// The drum: a grey cylinder, lit in the middle, with ribs that move down one rib a turn.
DemoPixel drum_pixel(int x, int y) {
    const int frame = y / wheel_h;
    const int fy = y % wheel_h;
    // Dividing by wheel_h - 1 makes the last row exactly 1, so both ends of the window get the
    // same darkness.
    const float t = float(fy) / float(wheel_h - 1) * 2 - 1; // -1 top .. 1 bottom
    const float light = std::sqrt(std::max(0.0f, 1 - t * t));
    // Ribs are 2 pixels thick and 30 apart, four to a window. The offset multiplies before it
    // divides, giving 0, 3, 7, 11, 15, 18, 22 and 26 for the frames; an eighth step would be 30, a
    // whole spacing, so the last frame leads back into the first. wheel_h must stay a multiple of
    // 30 for the ribs to meet where windows join.
    const int rib = (fy + frame * 30 / frames) % 30 < 2 ? -30 : 0;
    const int edge = x < 3 || x >= wheel_w - 3 ? -40 : 0;
    // The middle reaches 110. At the top of a side edge a rib would give 30 - 30 - 40 = -40, so
    // the clamp is needed to keep the channel from going negative.
    const int v = std::clamp(int(30 + 80 * light) + rib + edge, 0, 255);
    return rgb(v, v, v + 10);
}

// Darkens the drum towards its top and bottom edges.
DemoPixel shadow_pixel(int, int y) {
    const float t = std::fabs(float(y % wheel_h) / float(wheel_h - 1) * 2 - 1);
    // The cube keeps the middle clear and darkens late: halfway to the edge alpha is 28, at the
    // edge itself 230.
    const int alpha = std::clamp(int(std::pow(t, 3.0f) * 230), 0, 255);
    return DemoPixel(alpha) << 24;
}

// A soft highlight above the middle, added to what lies below it.
DemoPixel reflex_pixel(int, int y) {
    const float d = float(y % wheel_h) - float(wheel_h) * 0.3f;
    // Peaks at 60 on row 36 of each window and fades fast: 10 pixels away it is down to 11. Black
    // adds nothing, so the rest of the window stays as it was.
    const int v = int(60 * std::exp(-d * d / 60));
    return rgb(v, v, v);
}

DemoPixel background_pixel(int x, int y) {
    if (x >= plate_x && x < plate_x + plate_w && y >= plate_y && y < plate_y + plate_h) {
        const bool border = x < plate_x + 6 || x >= plate_x + plate_w - 6 || y < plate_y + 6 ||
                            y >= plate_y + plate_h - 6;
        // A dark rim of 6 pixels; inside it red falls by one every 4 rows, so the brass dulls
        // towards the bottom.
        return border ? rgb(120, 84, 30) : rgb(190 - (y - plate_y) / 4, 150, 60);
    }
    // The note pinned above the plate.
    if (x >= 280 && x < 744 && y >= 144 && y < 240)
        return rgb(236, 228, 200);
    const int grain = int(10 * std::sin(float(y) / 7 + std::sin(float(x) / 40) * 3));
    return rgb(70 + grain, 44 + grain / 2, 28);
}

// Both results share this size and shape. At 300 pixels wide and placed at x = 362, a banner lines
// up with the outer edges of the three wheels.
std::function<DemoPixel(int, int)> banner(DemoPixel top, DemoPixel bottom) {
    return plate(300, 60, 12, {top, bottom, rgb(250, 250, 250)});
}

// The wheels stand 110 apart, 80 of wheel and 30 of gap, and the banners at y = 480 start 20 below
// the plate. The font id must match the one added in hud_fonts_with_roller, and lang_xml_path
// leads to the code node in texts.
const char* const lock_node =
    "    <!-- The combination lock: click a wheel to turn it to its next letter;\n"
    "         the screen's \"Try code\" button submits the word. -->\n"
    "    <combination_lock graphics_dir=\"data/gui/MiniGames/combination_lock\"\n"
    "        background=\"data/gui/MiniGames/combination_lock/background\"\n"
    "        lang_xml_path=\"menu/combination_lock/code\"\n"
    "        hide_test_button_when_submit_animation=\"true\">\n"
    "      <rollers image_fname=\"data/gui/MiniGames/combination_lock/drum\" image_num_rows=\"8\"\n"
    "          font_id=\"menu/combination_lock/roller/font\" rotation_time=\"0.35\"\n"
    "          radius=\"60\" symbol_ly_for_init_pos=\"64\" symbol_drawing_num_rows=\"32\">\n"
    "        <roller0 position=\"362; 300\"/>\n"
    "        <roller1 position=\"472; 300\"/>\n"
    "        <roller2 position=\"582; 300\"/>\n"
    "      </rollers>\n"
    "      <submit_success_animation image_path=\"data/gui/MiniGames/combination_lock/success\"\n"
    "          play_time=\"1.5\" position=\"362; 480\"/>\n"
    "      <submit_unsuccess_animation image_path=\"data/gui/MiniGames/combination_lock/failure\"\n"
    "          play_time=\"1.2\" position=\"362; 480\"/>\n"
    "      <!-- The opened lock's letters glow gold once a second. -->\n"
    "      <complete_animation color=\"255; 200; 40\">\n"
    "        <key_0 time=\"0\" value=\"0\"/>\n"
    "        <key_1 time=\"0.5\" value=\"1\"/>\n"
    "        <key_2 time=\"1\" value=\"0\"/>\n"
    "      </complete_animation>\n"
    "    </combination_lock>\n";

// The word and each wheel's letters (the word is the text of the node that holds the wheels).
const char* const texts = "  <combination_lock>\n"
                          "    <code>OWL<rollers><roller0>SKOTAB</roller0><roller1>EWRIHN</roller1>"
                          "<roller2>NDLKSE</roller2></rollers></code>\n"
                          "  </combination_lock>\n";

// The roller font joins the common group, loaded while a level plays.
const char* const hud_fonts =
    "    <Font id=\"menu/buttons/hud/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "    <Font id=\"menu/buttons/hud_tip/font\"";
// Repeats the text it replaces with one line added in between. Both strings break off inside the
// last tag, so the rest of that tag in the file stays untouched.
const char* const hud_fonts_with_roller =
    "    <Font id=\"menu/buttons/hud/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "    <Font id=\"menu/combination_lock/roller/font\" path=\"Fonts/DejaVuSansBold48.txt\"/>\n"
    "    <Font id=\"menu/buttons/hud_tip/font\"";

} // namespace

bool write_demo_combination_lock(const std::string& root) {
    const DemoPixel ink = rgb(40, 30, 20);
    // The word is painted here and also stands in texts; change both together. Each wheel must
    // then carry its letter: now O is third in SKOTAB, W second in EWRIHN and L third in NDLKSE.
    // Dark ink goes on the pale note, light text on the dark bench below the plate.
    const std::vector<DemoCaption> hint = {
        {"DejaVuSansBold24", L"The lock opens to the night bird:", 512, 160, ink},
        {"DejaVuSansBold48", L"O W L", 512, 180, ink},
        {"DejaVuSans16", L"Click a wheel to turn it to its next letter,", 512, 610,
         rgb(240, 230, 200)},
        {"DejaVuSans16", L"then press \"Try code\" at the top.", 512, 632, rgb(240, 230, 200)}};
    // The language file receives two elements named combination_lock, the wheels' texts and the
    // tutor's words. Their search strings differ by the line break after the first and the deeper
    // indent of the second, so neither matches the other's text; keep that difference when
    // reformatting.
    return write_picture(root, folder + "background.png", 1024, 768, background_pixel, hint) &&
           write_picture(root, folder + "drum.png", wheel_w, wheel_h * frames, drum_pixel) &&
           write_picture(root, folder + "roller_shadow.png", wheel_w, wheel_h * frames,
                         shadow_pixel) &&
           write_picture(root, folder + "roller_reflex.png", wheel_w, wheel_h * frames,
                         reflex_pixel) &&
           write_picture(root, folder + "success.png", 300, 60,
                         banner(rgb(70, 190, 90), rgb(30, 120, 50)),
                         {{"DejaVuSansBold24", L"The lock opens!", 150, 14, rgb(255, 255, 255)}}) &&
           write_picture(root, folder + "failure.png", 300, 60,
                         banner(rgb(200, 70, 60), rgb(130, 30, 30)),
                         {{"DejaVuSansBold24", L"Wrong word", 150, 14, rgb(255, 255, 255)}}) &&
           write_demo_file(root,
                           "Data/Sound/Game/MiniGames/CombinationLock/"
                           "roller_start_rolling.wav",
                           demo_wav({392.0, 330.0}, 0.04, 0.25)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<combination_lock ",
                                 "  </demo>\n", lock_node) &&
           insert_into_demo_file(root, "Data/en.xml", "  <combination_lock>\n", "</menu>", texts) &&
           replace_in_demo_file(root, "Data/resources.xml", hud_fonts, hud_fonts_with_roller) &&
           // The mini-game screen's test button, which only a game with a test shows.
           insert_into_demo_file(root, "Data/skin_en.xml", "text_path=\"submit\"",
                                 "  </MiniGameScreen>\n",
                                 "    <test_button type=\"hud\" text_path=\"submit\"/>\n") &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<test_button ",
                                 "  </MiniGameScreen>\n",
                                 "    <test_button position=\"624; 20\"/>\n") &&
           insert_into_demo_file(root, "Data/en.xml", "<submit>", "  </buttons>\n",
                                 "    <submit>Try code</submit>\n") &&
           insert_into_demo_file(root, "Data/en.xml", "    <combination_lock>", "  </tutor>\n",
                                 "    <combination_lock>Click a wheel to turn it to its next "
                                 "letter. Spell the word on the note, then press Try the "
                                 "code.</combination_lock>\n");
}
