/*
 * Writes the data of a radio mini-game with two stages: matching a wave on the radio set, then
 * keying a message at a telegraph desk. Pixel functions paint the two backgrounds and the glass,
 * and long text constants hold the nodes, labels, fonts and lessons. Many numbers appear twice,
 * once in the painting and once in the XML text, and must be kept in step by hand.
 * write_demo_radio first makes the lesson's region pictures, then runs the other pictures, sounds
 * and XML edits as one chain that ends at the first failure.
 */
#include "tools/democontent/DemoRadio.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// Both backgrounds have this size, and the XML positions of the panel and the desk are given in
// the same coordinates.
constexpr int screen_w = 1024, screen_h = 768;
// The wave screen, where both waves run.
constexpr int box_x = 212, box_y = 150, box_w = 600, box_h = 200;
// The node's graphics_dir names this folder too, so the two have to be changed together.
const char* const folder = "Data/Gui/MiniGames/Radio/";

// Both out_box entries repeat box_x, box_y, box_w and box_h. The figures in the comment follow
// from the limits: length has (320 - 80) / 20 = 12 steps and height (180 - 20) / 20 = 8, together
// 20 presses, and the longest change takes 240 / 40 = 6 seconds. The user's starting values, 100
// and 40, lie on whole steps above the minimums; keep them there, or the presses land between the
// intended values.
const char* const node =
    "    <!-- The radio: match the blue wave to the red one with the panel's buttons (each\n"
    "         press steps the length or the height by step_abs within value_min..value_max);\n"
    "         within half a step of where the red wave is heading, they lock together and the\n"
    "         telegraph appears. The red wave heads for new values every 15 to 20 seconds and\n"
    "         gets there within 6 (wave_dst_changing_speed, pixels a second), so that it rests\n"
    "         long enough for the up to 20 presses that match it. Then key the message: a hold\n"
    "         of the switch no longer than click_short_time seconds is a dot, a longer one a\n"
    "         dash. The letters and their codes are the language file's \"alphabet\" text. -->\n"
    "    <radio graphics_dir=\"data/Gui/MiniGames/Radio\" lang_xml_path=\"menu/radio\"\n"
    "        wave_dst_change_time_interval=\"15;20\" wave_matched_effect_time=\"1.2\"\n"
    "        wave_matched_color=\"90;255;120\" wave_vibration_speed_initial=\"160\"\n"
    "        wave_vibration_k=\"60\" wave_vibration_friction_k=\"3\" background_1_pos=\"0;0\"\n"
    "        background_1_appearing_time=\"1\" click_short_time=\"0.25\">\n"
    "      <wave_dst_params length=\"200\" amplitude=\"120\" color=\"255;80;60\" speed=\"120\">\n"
    "        <out_box position=\"212;150\" dimensions=\"600;200\"/>\n"
    "      </wave_dst_params>\n"
    "      <wave_user_params length=\"100\" amplitude=\"40\" color=\"80;160;255\" speed=\"60\">\n"
    "        <out_box position=\"212;150\" dimensions=\"600;200\"/>\n"
    "      </wave_user_params>\n"
    "      <changing_length value_min=\"80\" value_max=\"320\" step_abs=\"20\"\n"
    "          wave_dst_changing_speed=\"40\"/>\n"
    "      <changing_amplitude value_min=\"20\" value_max=\"180\" step_abs=\"20\"\n"
    "          wave_dst_changing_speed=\"40\"/>\n"
    "      <alphabet font_id=\"menu/radio/font\" color=\"240;230;200\"\n"
    "          curr_char_color=\"255;220;60\" pos=\"70;300\" elements_interval=\"110;28\"\n"
    "          elements_num_in_col=\"7\"/>\n"
    "      <message font_id=\"menu/radio/big_font\" color=\"200;190;160\"\n"
    "          curr_char_color=\"255;220;60\" position=\"312;120\" dimensions=\"400;40\"/>\n"
    "      <message_sent pos=\"560;250\" font_id=\"menu/radio/title_font\" color=\"240;230;200\"\n"
    "          complete_color=\"120;255;140\">\n"
    "        <complete_color_animation>\n"
    "          <key_0 time=\"0\" value=\"0\"/>\n"
    "          <key_1 time=\"0.6\" value=\"1\"/>\n"
    "          <key_2 time=\"1.2\" value=\"0\"/>\n"
    "        </complete_color_animation>\n"
    "      </message_sent>\n"
    "      <dots_and_dashes_curr font_id=\"menu/radio/big_font\" color=\"240;230;200\"\n"
    "          pos=\"740;390\"/>\n"
    "      <transmitting_indicator font_id=\"menu/radio/title_font\" color=\"255;70;50\"\n"
    "          position=\"860;90\"/>\n"
    "      <dot_and_dash_inputed font_id=\"menu/radio/big_font\" color=\"240;230;200\"\n"
    "          position=\"740;480\" wrong_color=\"255;70;50\" appearing_time=\"0.1\"\n"
    "          show_time=\"0.4\" disappearing_time=\"0.3\"/>\n"
    "      <char_inputed font_id=\"menu/radio/big_font\" color=\"255;220;60\" "
    "position=\"740;580\"\n"
    "          appearing_time=\"0.2\" show_time=\"0.6\"/>\n"
    "      <message_wrong_input font_id=\"menu/radio/font\" color=\"255;90;70\"\n"
    "          position=\"560;650\"/>\n"
    "    </radio>\n";

// In the alphabet each letter stands in both cases, followed by its code with no separator, so
// "Aa.-" is A as dot, dash. A message letter needs an entry there; HELLO uses only listed ones.
// The opening "  <radio>" with its line break also serves as the marker of this edit, and the
// tutor's line, where text follows the tag at once, does not contain it.
const char* const texts =
    "  <radio>\n"
    "    <alphabet>Aa.-Bb-...Cc-.-.Dd-..Ee.Ff..-.Gg--.Hh....Ii..Jj.---Kk-.-Ll.-..Mm--Nn-.Oo---"
    "Pp.--.Qq--.-Rr.-.Ss...Tt-Uu..-Vv...-Ww.--Xx-..-Yy-.--Zz--..</alphabet>\n"
    "    <message>HELLO</message>\n"
    "    <transmitting_indicator>ON AIR</transmitting_indicator>\n"
    "    <message_wrong_input>Wrong symbol: key that letter again.</message_wrong_input>\n"
    "  </radio>\n";

// This must equal the line in resources.xml character for character, as it is the text to be
// replaced.
const char* const fonts_line =
    "    <Font id=\"menu/buttons/hud_small/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n";
// Starts with the line it replaces, so the small button font stays and the three radio fonts named
// in the node are added after it.
const char* const fonts_with_radio =
    "    <Font id=\"menu/buttons/hud_small/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Font id=\"menu/radio/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Font id=\"menu/radio/title_font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "    <Font id=\"menu/radio/big_font\" path=\"Fonts/DejaVuSansBold48.txt\"/>\n";

// The panel's controls on the mini-game screen, made only for the radio.
const char* const panel_skin =
    "    <inc_wave_user_length type=\"hud\" text_path=\"radio_longer\"/>\n"
    "    <dec_wave_user_length type=\"hud\" text_path=\"radio_shorter\"/>\n"
    "    <inc_wave_user_amplitude type=\"hud\" text_path=\"radio_higher\"/>\n"
    "    <dec_wave_user_amplitude type=\"hud\" text_path=\"radio_lower\"/>\n"
    "    <submit_wave_user type=\"hud\" text_path=\"submit\"/>\n"
    "    <transmitter_switch type=\"hud\" text_path=\"radio_key\"/>\n";
// The node names repeat those of panel_skin, one position for each control. The first two rows lie
// below the wave screen's frame, which ends at y = 361, while the switch sits at the foot of the
// screen beside the painted brass key.
const char* const panel_layout = "    <inc_wave_user_length position=\"242; 400\"/>\n"
                                 "    <dec_wave_user_length position=\"372; 400\"/>\n"
                                 "    <inc_wave_user_amplitude position=\"532; 400\"/>\n"
                                 "    <dec_wave_user_amplitude position=\"662; 400\"/>\n"
                                 "    <submit_wave_user position=\"452; 460\"/>\n"
                                 "    <transmitter_switch position=\"680; 690\"/>\n";
// The tags are the text_path values of panel_skin. The submit control's label is not among them.
const char* const panel_labels = "    <radio_longer>Longer</radio_longer>\n"
                                 "    <radio_shorter>Shorter</radio_shorter>\n"
                                 "    <radio_higher>Higher</radio_higher>\n"
                                 "    <radio_lower>Lower</radio_lower>\n"
                                 "    <radio_key>Key</radio_key>\n";

// The keying lesson's three tooltips: the message, the alphabet card and the switch.
const char* const lesson_texts =
    "    <TutorLesson_RadioTransmitting>\n"
    "      <text>Send this message, one letter after the other.</text>\n"
    "      <alphabet>The card gives each letter's dots and dashes.</alphabet>\n"
    "      <switch>Hold the switch briefly for a dot, longer for a dash.</switch>\n"
    "    </TutorLesson_RadioTransmitting>\n";
// Each with the top-left corner of the part of the desk it leaves undimmed: the message line,
// the code card and the switch with its brass key (the regions below).
const char* const lesson_points = "    <TutorLesson_RadioTransmitting>\n"
                                  "      <text position=\"512; 150\">\n"
                                  "        <region_without_dark position=\"292; 70\"/>\n"
                                  "      </text>\n"
                                  "      <alphabet position=\"270; 400\">\n"
                                  "        <region_without_dark position=\"32; 252\"/>\n"
                                  "      </alphabet>\n"
                                  "      <switch position=\"740; 690\">\n"
                                  "        <region_without_dark position=\"664; 660\"/>\n"
                                  "      </switch>\n"
                                  "    </TutorLesson_RadioTransmitting>\n";

// One undimmed part of the desk in the keying lesson. The step is both the tag used in
// lesson_texts and lesson_points and the beginning of the picture's file name; only the size is
// held here, as the corner stands in lesson_points.
struct LessonRegion {
    const char* step;
    int w, h;
};
// The sizes go with those corners. The code card is 460 by 260 from (40, 260); with 8 pixels more
// on each side that makes 476 by 276 from (32, 252). A moved card, message line or key needs both
// its size and its corner looked at again.
const LessonRegion lesson_regions[] = {
    {"text", 440, 100}, {"alphabet", 476, 276}, {"switch", 220, 100}};

// Adds wavy bands to a base colour. k stays within -12 and 12, so red needs a base of 12 to 243
// and green one of 6 to 249 to remain in range; blue is left as given.
DemoPixel grain(int x, int y, int r, int g, int b) {
    const int k = int(12 * std::sin(float(y) / 9 + std::sin(float(x) / 50) * 3));
    return rgb(r + k, g + k / 2, b);
}

// The radio set: a wooden cabinet round the dark wave screen, with a speaker cloth below.
DemoPixel set_pixel(int x, int y) {
    // This area includes a frame 12 pixels wide, so it runs from (200, 138) to (823, 361).
    const bool screen =
        x >= box_x - 12 && x < box_x + box_w + 12 && y >= box_y - 12 && y < box_y + box_h + 12;
    // Inside the box the pixel is the dark screen, and in the rest of the area it is the frame.
    if (screen)
        return x >= box_x && x < box_x + box_w && y >= box_y && y < box_y + box_h ? rgb(10, 24, 18)
                                                                                  : rgb(60, 40, 24);
    // Dividing by 4 first makes squares of 4 by 4 pixels, and the parity of the sum alternates
    // them like a chessboard.
    if (y > 460 && y < 720 && x > 160 && x < 864)
        return ((x / 4 + y / 4) % 2) ? rgb(90, 70, 50) : rgb(80, 60, 42);
    return grain(x, y, 120, 80, 44);
}

// The glass over the wave screen: a faint glare at its top, clear elsewhere.
DemoPixel glass_pixel(int x, int y) {
    // x and y count from the corner of the wave screen here, not of the whole picture, because
    // display.png is only box_w by box_h.
    const float d = float(y) / float(box_h);
    // The glare covers rows 0 to 35, since 0.18 * 200 = 36. Its alpha falls from about 50 at the
    // top to about 25 at row 18 and fades out at the lower edge, which avoids a visible line.
    if (d < 0.18f && x > 20 && x < box_w - 20)
        return (DemoPixel(std::clamp(int(50 * (0.18f - d) / 0.18f), 0, 255)) << 24) | 0xFFFFFF;
    return 0;
}

// The telegraph desk: a green cloth with the brass key at the bottom right and the dark code
// card under the alphabet.
DemoPixel desk_pixel(int x, int y) {
    // Offsets from the key's centre at (770, 700).
    const float kx = float(x - 770), ky = float(y - 700);
    // An ellipse about 95 pixels to either side and 30 up and down. It fits in the switch's lesson
    // region, which spans x 664 to 883 and y 660 to 759.
    if (kx * kx / 9000 + ky * ky / 900 < 1)
        return rgb(200, 160, 60);
    // The alphabet starts at (70, 300) with 7 letters to a column, 110 apart and 28 down. 26
    // letters make four columns, the last at x = 400 and the lowest row at y = 468, which keeps
    // their starting points on the card.
    if (x >= 40 && x < 500 && y >= 260 && y < 520)
        return rgb(45, 32, 24);
    return grain(x, y, 40, 80, 50);
}

} // namespace

// Returns false at the first failure and leaves the files written so far in place. Three edits go
// to the tutor and button groups of en.xml besides the radio's own texts; the tutor's marker has
// four spaces before its tag, which tells it from the two-space tag of those texts.
bool write_demo_radio(const std::string& root) {
    const DemoPixel ink = rgb(255, 240, 200);
    // These captions become part of the first background, so a change of wording means painting
    // the picture again.
    const std::vector<DemoCaption> tune = {
        {"DejaVuSansBold24", L"Tune the radio", screen_w / 2, 30, ink},
        {"DejaVuSans16", L"Make your blue wave match the red one:", screen_w / 2, 66, ink},
        {"DejaVuSans16", L"the buttons below make it longer or shorter, higher or lower.",
         screen_w / 2, 88, ink}};
    // "Sent:" is painted just before the node's message_sent position of (560, 250), so moving one
    // calls for moving the other.
    const std::vector<DemoCaption> key = {
        {"DejaVuSansBold24", L"Send the message", screen_w / 2, 30, ink},
        {"DejaVuSans16",
         L"Hold \"Key\" briefly for a dot, longer for a dash. The codes are on the card.",
         screen_w / 2, 66, ink},
        {"DejaVuSansBold24", L"Sent:", 515, 226, ink}};
    // Makes text_region_without_dark.png and its two companions, each in the size given in the
    // table.
    for (const LessonRegion& r : lesson_regions)
        if (!write_picture(root, std::string(folder) + r.step + "_region_without_dark.png", r.w,
                           r.h, soft_region(r.w, r.h, 12)))
            return false;
    // A steady tone while the switch is held, a chime per letter, a rising sweep on the lock.
    return write_picture(root, std::string(folder) + "background.png", screen_w, screen_h,
                         set_pixel, tune) &&
           write_picture(root, std::string(folder) + "display.png", box_w, box_h, glass_pixel) &&
           write_picture(root, std::string(folder) + "background_1.png", screen_w, screen_h,
                         desk_pixel, key) &&
           write_demo_file(root, "Data/Sound/Game/MiniGames/Radio/transmitter_switch.wav",
                           demo_wav({700.0, 700.0, 700.0, 700.0}, 0.25, 0.2)) &&
           write_demo_file(root, "Data/Sound/Game/MiniGames/Radio/message_char_add.wav",
                           demo_wav({880.0, 1174.7}, 0.08, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/MiniGames/Radio/wave_matched.wav",
                           demo_wav({440.0, 554.4, 659.3, 880.0}, 0.1, 0.25)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<radio ", "  </demo>\n",
                                 node) &&
           insert_into_demo_file(root, "Data/en.xml", "  <radio>\n", "</menu>", texts) &&
           replace_in_demo_file(root, "Data/resources.xml", fonts_line, fonts_with_radio) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<transmitter_switch ",
                                 "  </MiniGameScreen>\n", panel_skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<transmitter_switch ",
                                 "  </MiniGameScreen>\n", panel_layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<radio_longer>", "  </buttons>\n",
                                 panel_labels) &&
           insert_into_demo_file(root, "Data/en.xml", "    <radio>", "  </tutor>\n",
                                 "    <radio>Press the buttons under the screen until your blue "
                                 "wave lies on the red one.</radio>\n") &&
           insert_into_demo_file(root, "Data/en.xml", "<TutorLesson_RadioTransmitting>",
                                 "  </tutor>\n", lesson_texts) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<TutorLesson_RadioTransmitting>",
                                 "  </tutor>\n", lesson_points);
}
