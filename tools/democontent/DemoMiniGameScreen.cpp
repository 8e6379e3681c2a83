#include "tools/democontent/DemoMiniGameScreen.h"

#include "animation/Animation.h"
#include "animation/TransformationController.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

namespace a3d = tarvo::popcap::a3d;

// The skip progress: a bar of this size above the skip button's place, filling from the left,
// in the gap between the level's hint button and its score box, which show through.
constexpr int bar_x = 900, bar_y = 702, bar_w = 104, bar_h = 10;
// The ririvir bar's slot at the top of the screen (the common skin's "progress/@position").
constexpr int slot_x = 362, slot_y = 18, slot_w = 300, slot_h = 16;
// The frame's width round the 1024 by 768 screen.
constexpr int frame_width = 10;

const char* const resources = "  <!-- The mini-game screen's completion texts. -->\n"
                              "  <Group id=\"menu/MiniGameScreen\">\n"
                              "    <Font id=\"menu/MiniGameScreen/complete_text/font\" "
                              "path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
                              "    <Font id=\"menu/MiniGameScreen/complete_text_with_effect/font\" "
                              "path=\"Fonts/DejaVuSansBold48.txt\"/>\n"
                              "  </Group>\n";

// The look: the buttons of the heads-up panel's style, the skip progress and its readiness,
// the completion texts' timing and rise, and the notice of a win in the taller dialog panel.
const char* const skin =
    "  <!-- The screen a mini-game is played on. Its skip button shows\n"
    "       once the game has run for readiness_time seconds; the bar\n"
    "       above it fills until then. -->\n"
    "  <MiniGameScreen\n"
    "    position=\"0; 0\"\n"
    "    dimensions=\"1024; 768\">\n"
    "    <close type=\"hud\" text_path=\"close\"/>\n"
    "    <help_button type=\"hud\" text_path=\"help\"/>\n"
    "    <mini_game_skip readiness_time=\"20\">\n"
    "      <button type=\"hud\" text_path=\"skip\"/>\n"
    "      <progress file_path=\"data/Gui/MiniGames/skip_progress\"/>\n"
    "    </mini_game_skip>\n"
    "    <!-- \"Well done!\" grows in at twice its size, shrinks\n"
    "         in a second, then rises above the line below it. -->\n"
    "    <complete_text_with_effect appearing_time=\"1.0\" scale_src=\"2.0\">\n"
    "      <moving texts_distance_dst=\"12\" accel_abs=\"600\" speed_max_abs=\"300\"\n"
    "        back_accel_abs=\"600\"/>\n"
    "    </complete_text_with_effect>\n"
    "    <progress speed_max=\"0.5\" accel=\"1\" back_accel_path=\"0.1\"/>\n"
    "  </MiniGameScreen>\n"
    "  <!-- The notice of a won mini-game, when the common skin\n"
    "       turns it on in place of the completion texts. -->\n"
    "  <MiniGameCompleteScreen type=\"message\">\n"
    "    <continue type=\"dialog\" text_path=\"continue\"/>\n"
    "  </MiniGameCompleteScreen>\n"
    "  <!-- The notice of a mini-game that cannot be opened; Skip\n"
    "       passes it as the skip button would. -->\n"
    "  <mini_game_refused type=\"message\">\n"
    "    <skip type=\"dialog\" text_path=\"skip\"/>\n"
    "  </mini_game_refused>\n";

const char* const controls_layout =
    "    <mini_game_skip>\n"
    "      <button position=\"884; 716\"/>\n"
    "    </mini_game_skip>\n"
    "    <complete_text position=\"112; 420\" dimensions=\"800; 40\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"\n"
    "      font=\"menu/MiniGameScreen/complete_text/font\"/>\n"
    "    <complete_text_with_effect position=\"112; 470\" dimensions=\"800; 70\"\n"
    "      align=\"center\" rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"\n"
    "      font=\"menu/MiniGameScreen/complete_text_with_effect/font\"/>\n";

const std::string layout =
    std::string("  <MiniGameScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
                "    <close position=\"884; 20\"/>\n"
                "    <help_button position=\"754; 20\"/>\n") +
    controls_layout +
    "  </MiniGameScreen>\n"
    "  <MiniGameCompleteScreen>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 120\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <continue position=\"160; 266\"/>\n"
    "  </MiniGameCompleteScreen>\n"
    "  <mini_game_refused>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 120\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <skip position=\"160; 266\"/>\n"
    "  </mini_game_refused>\n";

const char* const texts =
    "  <MiniGameScreen>\n"
    "    <complete_text>Click anywhere to go back to the room.</complete_text>\n"
    "    <complete_text_with_effect>Well done!</complete_text_with_effect>\n"
    "    <skipped_text_with_effect>Skipped</skipped_text_with_effect>\n"
    "  </MiniGameScreen>\n"
    "  <MiniGameSkipped\n"
    "    title=\"Puzzle skipped\"\n"
    "    text=\"You passed this puzzle by. The room goes on without it.\"/>\n"
    "  <LockOpen\n"
    "    title=\"The lock opens\"\n"
    "    text=\"You solved the puzzle and the lock springs open.\"/>\n"
    "  <ObjectComplete\n"
    "    title=\"The picture is whole\"\n"
    "    text=\"Every piece is in its place.\"/>\n"
    "  <mini_game_refused\n"
    "    title=\"This puzzle cannot be opened\"\n"
    "    text=\"Its pieces are damaged. Press Skip to pass it and go on with the room.\"/>\n";

// The completion texts over the game rather than the notice; a click closes the screen a second
// after they appeared.
const char* const common = "  <!-- A won mini-game shows its completion texts over the game;\n"
                           "       a click a second later goes back to the level. -->\n"
                           "  <MiniGameScreen mini_game_complete_screen_enabled=\"false\"\n"
                           "    close_screen_by_click_after_completion_delay=\"1.0\">\n"
                           "    <progress position=\"362; 18\"/>\n"
                           "  </MiniGameScreen>\n";

// A carved wooden frame: dark edges, a lighter bevel inside and a gold line between them.
DemoPixel frame_pixel(int x, int y) {
    const int d = std::min({x, y, 1023 - x, 767 - y});
    if (d >= frame_width)
        return 0;
    if (d == 6)
        return rgb(230, 190, 90);
    return d < 6 ? rgb(90 + d * 8, 56 + d * 5, 30) : rgb(150, 100, 55);
}

// The skip bar's texture: a golden gradient with a darker rim.
DemoPixel skip_bar_pixel(int x, int y) {
    if (x == 0 || y == 0 || x == bar_w - 1 || y == bar_h - 1)
        return rgb(120, 80, 30);
    return rgb(255, 210 - y * 6, 90 - y * 4);
}

// The ririvir bar: green, lighter at its top.
DemoPixel progress_pixel(int, int y) {
    return rgb(70 + (slot_h - y) * 6, 180, 90);
}

// Over the bar: the slot's rim alone. The screen clips the bar to the slot, so no panel beside
// it need hide the part still sliding in (one would read as an empty half of the track).
DemoPixel progress_patch_pixel(int x, int y) {
    const bool in_rows = y >= slot_y && y < slot_y + slot_h;
    const bool rim = x >= slot_x - 2 && x < slot_x + slot_w + 2 && y >= slot_y - 2 &&
                     y < slot_y + slot_h + 2 && !(x >= slot_x && x < slot_x + slot_w && in_rows);
    return rim ? rgb(90, 56, 30) : 0;
}

// The skip progress: the bar above the skip button growing from nothing to its length in one
// second, which the screen stretches to the readiness time (model y points up).
bool write_skip_progress(const std::string& root) {
    const std::string folder = "Data/Gui/MiniGames/";
    a3d::Animation progress;
    a3d::Animation::Mesh mesh = demo_textured_mesh("skip_bar.png");
    const float w = float(bar_w), h = float(bar_h);
    mesh.static_mesh.vertices = {demo_a3d_vertex(0, -h, 0, 1), demo_a3d_vertex(w, -h, 1, 1),
                                 demo_a3d_vertex(0, 0, 0, 0), demo_a3d_vertex(w, 0, 1, 0)};
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    mesh.transformation.m_position = {float(bar_x), -float(bar_y), 0};
    using Track = tarvo::g::TransformationController::Vector3Track;
    auto& transformation = mesh.transformation;
    transformation.m_scale_track.reset(new Track);
    transformation.m_scale_track->m_keys.insert({{0.0f, 1, 1}, 0});
    transformation.m_scale_track->m_keys.insert({{1.0f, 1, 1}, 1});
    transformation.m_scale_track->m_begin_time = 0;
    transformation.m_scale_track->m_end_time = 1;
    transformation.set_from(0);
    transformation.set_to(1);
    transformation.m_loop_mode = tarvo::g::Controller::loop_clamp;
    progress.m_meshes.push_back(mesh);
    return write_picture(root, folder + "skip_bar.png", bar_w, bar_h, skip_bar_pixel) &&
           write_demo_animation(root, folder + "skip_progress", progress);
}

} // namespace

std::string demo_mini_game_screen_controls_layout() {
    return controls_layout;
}

bool write_demo_mini_game_screen(const std::string& root) {
    const std::string folder = "Data/Gui/MiniGames/";
    // Three rising notes as a mini-game is won.
    const std::string fanfare = demo_wav({523.25, 659.25, 783.99, 1046.5}, 0.14, 0.3);
    return write_picture(root, folder + "screen_frame.png", 1024, 768, frame_pixel) &&
           write_picture(root, folder + "progress.png", slot_w, slot_h, progress_pixel) &&
           write_picture(root, folder + "progress_patch.png", slot_x + slot_w + 2,
                         slot_y + slot_h + 2, progress_patch_pixel) &&
           write_skip_progress(root) &&
           write_demo_file(root, "Data/Sound/Game/mini_game_complete.wav", fanfare) &&
           insert_into_demo_file(root, "Data/resources.xml",
                                 "\"menu/MiniGameScreen/complete_text/font\"", "</Resources>",
                                 resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<MiniGameScreen\n", "</menu>", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<MiniGameScreen ", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<LockOpen\n", "</menu>", texts) &&
           insert_into_demo_file(root, "Data/en.xml", "<help>", "  </buttons>\n",
                                 "    <help>Help</help>\n") &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<MiniGameScreen ", "</menu>",
                                 common);
}
