/*
 * Paints the pictures of a pipe assembly puzzle, writes its sounds and joins its node, button
 * looks and lesson texts to the demo's XML files. The pixel functions share one set of screen
 * coordinates: piece_at tells which piece a pixel belongs to, and the pipe, the cutting mask and
 * the background ask it, while the marking mask derives the seams from the same constants.
 * write_demo_pipe_move hands these functions to write_picture and runs the job as one chain that
 * ends at the first step to fail. The XML edits depend on exact lines of the files they change.
 */
#include "tools/democontent/DemoPipeMove.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdlib>

namespace {

// The background, the pipe and both masks are painted at this full size, so one x and y means the
// same spot in all four. The pipe covers x 112 to 911 and y 300 to 379; (1024 - 5 * 160) / 2 = 112
// centres it, so a change of piece_w or pieces needs a new pipe_left.
constexpr int screen_w = 1024, screen_h = 768;
// The pipe: five pieces of 160 by 80 in a row, from IN at the left to OUT at the right.
constexpr int pipe_left = 112, pipe_top = 300, piece_w = 160, piece_h = 80, pieces = 5;
// Every seam's mark: 2 pixels wide, 40 long, in the middle of the pipe's height.
constexpr int mark_top = pipe_top + 20, mark_len = 40;

// Gives the piece's index, 0 at IN to 4 at OUT, or -1 off the pipe. The bounds must be tested
// before the division, which rounds toward zero: x = 111 would give -1 / 160 = 0 and pass for the
// begin piece.
int piece_at(int x, int y) {
    if (y < pipe_top || y >= pipe_top + piece_h || x < pipe_left ||
        x >= pipe_left + pieces * piece_w)
        return -1;
    // x = 271 gives 159 / 160 = 0 and x = 272 gives 160 / 160 = 1, so the first seam lies between
    // these two columns.
    return (x - pipe_left) / piece_w;
}

// A steel pipe lit from above, with a flange at each end of every piece.
DemoPixel pipe_pixel(int x, int y) {
    const int i = piece_at(x, y);
    // A pixel of 0 has no alpha, which leaves the picture clear around the pipe.
    if (i < 0)
        return 0;
    const float t = float(y - pipe_top) / float(piece_h - 1);
    // The sine's angle runs from 0.15 to 0.85 of a half turn, so light is about 0.70 at the top
    // and bottom rows and close to 1 halfway down.
    const float light = 0.45f + 0.55f * std::sin(3.14159f * (0.15f + 0.7f * t));
    const int local = (x - pipe_left) % piece_w;
    // Ten columns at each end of a piece; where two pieces meet, their flanges form one band 20
    // pixels wide.
    const bool flange = local < 10 || local >= piece_w - 10;
    // The brightest flange is about 150 + 40 = 190, and blue adds 20 more below, so the channels
    // stay under 255.
    int v = int(150 * light) + (flange ? 40 : 0);
    // The begin piece carries a red valve wheel, the end piece a spout.
    if (i == 0 && std::hypot(float(local - 70), float(y - pipe_top - 40)) < 26)
        return rgb(190, 40, 30);
    if (i == pieces - 1 && local > 110 && local < 140 && (y - pipe_top) > 50)
        v = 60;
    return rgb(v, v + 8, v + 20);
}

// One flat colour per piece, without shading or soft edges, so that the colour alone tells the
// piece. The entries follow piece_at's index: red has to stay first and black last, and white is
// taken by the area off the pipe.
DemoPixel cutting_pixel(int x, int y) {
    static const DemoPixel colours[pieces] = {rgb(255, 0, 0), rgb(0, 160, 0), rgb(0, 0, 160),
                                              rgb(160, 160, 0), rgb(0, 0, 0)};
    const int i = piece_at(x, y);
    // The test for -1 has to come before the lookup, which would otherwise read in front of the
    // array.
    return i < 0 ? rgb(255, 255, 255) : colours[i];
}

// The two pieces beside a seam share its colour, and no other seam has it. Both colour tables take
// their size from pieces, so raising that number without adding entries would leave zero pixels at
// their ends.
DemoPixel marking_pixel(int x, int y) {
    static const DemoPixel marks[pieces - 1] = {rgb(0, 120, 255), rgb(255, 0, 255),
                                                rgb(0, 200, 200), rgb(255, 140, 0)};
    if (y < mark_top || y >= mark_top + mark_len)
        return rgb(255, 255, 255);
    for (int seam = 1; seam < pieces; ++seam) {
        // For seam 1, sx = 112 + 160 = 272. Column 271 still belongs to piece 0 and column 272 to
        // piece 1, so each side keeps one column of the mark after the cut.
        const int sx = pipe_left + seam * piece_w;
        if (x == sx - 1 || x == sx)
            return marks[seam - 1];
    }
    return rgb(255, 255, 255);
}

// A brick wall with the pipe's place outlined, and the tray the pieces lie on.
DemoPixel background_pixel(int x, int y) {
    // These are the first column and row past the pipe, 912 and 380, so the outline runs just
    // outside the pieces and stays visible when they are in place.
    const int right = pipe_left + pieces * piece_w, bottom = pipe_top + piece_h;
    const bool across = x >= pipe_left - 1 && x <= right;
    const bool down = y >= pipe_top - 1 && y <= bottom;
    const bool outline = ((y == pipe_top - 1 || y == bottom) && across) ||
                         ((x == pipe_left - 1 || x == right) && down);
    // Within the outline only every twelfth diagonal is drawn; the pixels between fall through to
    // the bricks.
    if (outline || (piece_at(x, y) >= 0 && (x + y) % 12 == 0))
        return rgb(230, 220, 180);
    // The tray covers x 40 to 983 and y 470 to 729. The node's creation zone, 900 by 220 from (60,
    // 490), fits inside with at least 20 pixels to spare, so the two should be moved together.
    if (y >= 470 && y < 730 && x >= 40 && x < 984)
        return (x == 40 || x == 983 || y == 470 || y == 729) ? rgb(120, 90, 60) : rgb(70, 55, 40);
    const int row = y / 24;
    // Odd rows are shifted by half a brick, so the upright joints do not line up from one row to
    // the next.
    const int bx = (x + (row % 2) * 24) % 48;
    const bool mortar = y % 24 < 2 || bx < 2;
    const int shade = (std::abs((x / 48) * 7 + row * 13) % 5) * 6;
    return mortar ? rgb(150, 140, 130) : rgb(120 + shade, 60 + shade / 2, 45);
}

// A water drop: a light blue disc with a white glint.
DemoPixel drop_pixel(int x, int y) {
    const float d = std::hypot(float(x) - 6, float(y) - 6);
    if (d > 5.5f)
        return 0;
    if (std::hypot(float(x) - 4, float(y) - 4) < 1.5f)
        return rgb(255, 255, 255);
    return rgb(60, 150, 255);
}

// A welding spark: an orange star fading to its rim.
DemoPixel spark_pixel(int x, int y) {
    const float dx = float(x) - 8, dy = float(y) - 8;
    const float d = std::hypot(dx, dy);
    const bool ray = std::abs(dx) < 1.5f || std::abs(dy) < 1.5f;
    if (d > 7.5f || (!ray && d > 3.5f))
        return 0;
    // d is at most 7.5 here, so alpha falls no lower than 255 - 187 = 68 and cannot turn negative.
    const int a = 255 - int(d * 25);
    // The mask drops the alpha that rgb supplies, leaving the top byte to the fading one.
    return (DemoPixel(a) << 24) | (rgb(255, 200 - int(d * 12), 60) & 0xFFFFFF);
}

// The pictures are named here without their .png ending; the names have to match the files that
// write_demo_pipe_move paints.
const char* const pipe_move_node =
    "    <!-- The pipe assembly: drag the three loose pipe pieces between IN and OUT. A piece\n"
    "         brought within attach_radius pixels of a place where its joint meets a free\n"
    "         joint glides in; let go there, it is welded. Pull a welded piece detach_radius\n"
    "         pixels away to lift it out. The screen's test check button runs the water:\n"
    "         with no free joint left the game is won, otherwise every free joint leaks. -->\n"
    "    <pipe_move graphics_dir=\"data/Gui/MiniGames/pipe_move\" pipe_relative_path=\"pipe\"\n"
    "               cutting_mask_relative_path=\"cutting_mask\"\n"
    "               marking_mask_relative_path=\"marking_mask\"\n"
    "               attach_radius=\"40\" attaching_time=\"0.6\"\n"
    "               attaching_animation_play_time=\"0.3\"\n"
    "               attaching_animation_image_path=\"data/Gui/MiniGames/pipe_move/spark\"\n"
    "               visible_pixel_alpha=\"128\" element_shadow_alpha=\"110\"\n"
    "               leak_spots_per_sec=\"25\" leak_spot_play_time=\"0.8\"\n"
    "               leak_spot_speed_interval=\"80;160\"\n"
    "               leak_image_path=\"data/Gui/MiniGames/pipe_move/drop\">\n"
    "      <element down_shadow_shift=\"3;3\" up_shadow_shift=\"10;12\" detach_radius=\"30\"\n"
    "               up_scale=\"1.05\" color_change_time=\"0.8\"\n"
    "               not_attached_color=\"200;200;200\" connected_with_begin_color=\"255;230;160\"\n"
    "               connected_with_end_color=\"170;210;255\"\n"
    "               connected_with_begin_and_end_color=\"170;255;170\">\n"
    "        <shift_mover_params accel_abs=\"30\" speed_max_abs=\"6\" back_accel_abs=\"30\"/>\n"
    "      </element>\n"
    "      <elements_creation_zone_0 position=\"60;490\" dimensions=\"900;220\"/>\n"
    "    </pipe_move>\n";

// This text is part of both inserted button nodes and is also passed as their marker, so the one
// constant keeps the three uses alike.
const char* const check_comment = "The pipe assembly's test";

// The test check button's looks, in the mini-game screen's group; only the pipe assembly
// shows it.
std::string check_images() {
    // Builds eight lines, four states for each of two looks. For example, checked-active points at
    // test_on_active; the test_on and test_off prefixes are the ones given to write_buttons.
    std::string r;
    for (const char* checked : {"", "checked-"})
        for (const char* state : {"normal", "active", "selected", "disabled"})
            r += std::string("    <Image id=\"menu/MiniGameScreen/test_check_button/") + checked +
                 state + "\" path=\"Gui/MiniGames/pipe_move/" +
                 (*checked ? "test_on_" : "test_off_") + state + "\"/>\n";
    return r;
}

} // namespace

// Returns false as soon as one step fails; what was written before that stays on disk, since
// nothing here takes it back.
bool write_demo_pipe_move(const std::string& root) {
    const std::string folder = "Data/Gui/MiniGames/pipe_move/";
    const std::string sounds = "Data/Sound/Game/PipeMove/";
    // The captions are painted into the background. IN at x = 72 and OUT at x = 958 stand on
    // either side of the pipe.
    const std::vector<DemoCaption> labels = {
        {"DejaVuSansBold24", L"IN", pipe_left - 40, pipe_top + 24, rgb(255, 240, 200)},
        {"DejaVuSansBold24", L"OUT", pipe_left + pieces * piece_w + 46, pipe_top + 24,
         rgb(255, 240, 200)},
        {"DejaVuSansBold24", L"Join the pipe from IN to OUT, then press Test the pipe",
         screen_w / 2, 120, rgb(255, 240, 200)},
        {"DejaVuSans16",
         L"Drag a piece next to the pipe: it slides into place and is welded. A piece that "
         L"turns red does not fit there",
         screen_w / 2, 160, rgb(235, 225, 210)}};
    // The replacement starts with this same line, so the font entry survives and the button images
    // follow it.
    const std::string font_anchor =
        "    <Font id=\"menu/MiniGameScreen/complete_text_with_effect/font\" "
        "path=\"Fonts/DejaVuSansBold48.txt\"/>\n";
    return write_picture(root, folder + "background.png", screen_w, screen_h, background_pixel,
                         labels) &&
           write_picture(root, folder + "pipe.png", screen_w, screen_h, pipe_pixel) &&
           write_picture(root, folder + "cutting_mask.png", screen_w, screen_h, cutting_pixel) &&
           write_picture(root, folder + "marking_mask.png", screen_w, screen_h, marking_pixel) &&
           write_picture(root, folder + "drop.png", 12, 12, drop_pixel) &&
           write_picture(root, folder + "spark.png", 16, 16, spark_pixel) &&
           write_buttons(root, folder + "test_off", 180, 44, L"Test the pipe") &&
           write_buttons(root, folder + "test_on", 180, 44, L"Stop the water") &&
           // A tick when a piece is taken, a slide, a clunk, a hiss of the torch, a creak and
           // a thud.
           write_demo_file(root, sounds + "element_catch.wav", demo_wav({520.0}, 0.05, 0.25)) &&
           write_demo_file(root, sounds + "element_start_attaching.wav",
                           demo_wav({392.0, 440.0}, 0.05, 0.2)) &&
           write_demo_file(root, sounds + "element_attached.wav", demo_wav({262.0}, 0.08, 0.3)) &&
           write_demo_file(root, sounds + "element_start_welding.wav",
                           demo_wav({1200.0, 1350.0, 1200.0}, 0.05, 0.15)) &&
           write_demo_file(root, sounds + "element_start_detaching.wav",
                           demo_wav({330.0, 294.0}, 0.05, 0.2)) &&
           write_demo_file(root, sounds + "element_detached.wav", demo_wav({196.0}, 0.08, 0.25)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<pipe_move ",
                                 "  </demo>\n", pipe_move_node) &&
           replace_in_demo_file(root, "Data/resources.xml", font_anchor,
                                font_anchor + check_images()) &&
           // The test button inside the mini-game screen's own nodes: the gears' screen, which
           // copies that screen's layout, has a test check button of its own.
           insert_into_demo_file(root, "Data/skin_en.xml", check_comment, "  </MiniGameScreen>\n",
                                 std::string("    <!-- ") + check_comment +
                                     ": checked, the water runs. -->\n"
                                     "    <test_check_button/>\n") &&
           insert_into_demo_file(root, "Data/properties_en.xml", check_comment,
                                 "  </MiniGameScreen>\n",
                                 std::string("    <!-- ") + check_comment +
                                     " -->\n"
                                     "    <test_check_button position=\"20; 706\" "
                                     "dimensions=\"180; 44\"/>\n") &&
           // The lessons of the mini-game tutor.
           insert_into_demo_file(root, "Data/en.xml", "    <pipe_move>", "  </tutor>\n",
                                 "    <pipe_move>Drag each loose pipe piece next to the pipe "
                                 "that starts at IN. Close enough, it slides into place; let go "
                                 "and it is welded. When the pipe reaches OUT, press Test the "
                                 "pipe.</pipe_move>\n"
                                 "    <TutorLesson_PipeTest>Press Test the pipe: water runs from "
                                 "IN and leaks wherever a joint is still open.</TutorLesson_"
                                 "PipeTest>\n");
}
