/*
 * Draws the lock picking game's pictures, builds the door handle's model, and adds the game's
 * settings, words and sounds to the demo data. The pixel functions take a picture's own
 * coordinates and return a colour, or 0 where the picture is clear; write_picture calls them for
 * each pixel. write_demo_pick_lock runs the steps as one && chain, so the first failure ends the
 * work and leaves what was already written. The positions and frame counts below appear again as
 * plain numbers in the text node() returns, so the two must change together.
 */
#include "tools/democontent/DemoPickLock.h"

#include "animation/Animation.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

namespace a3d = tarvo::popcap::a3d;

const std::string folder = "Data/Gui/MiniGames/pick_lock/";
constexpr int screen_w = 1024, screen_h = 768;
// node() repeats this point as keyhole_pos. The front ring, 48 pixels square, is placed by its
// corner, 24 less each way: 488;406.
constexpr int keyhole_x = 512, keyhole_y = 430;
constexpr int key_w = 40, key_h = 230;
// The handle's pivot on the door and its lever.
constexpr int handle_x = 800, handle_y = 300, lever_w = 170, lever_h = 34;
// Frames of the handle: the warning room below the first rest, two notches per iteration.
constexpr int warning_frames = 10, success_frames = 8, iterations = 3;
// This comes to 10 + 2 * 8 * 3 + 4 = 62: the last notch ends at frame 58, and four frames are left
// beyond it.
constexpr int handle_frames = warning_frames + 2 * success_frames * iterations + 4;
// A notch of eight frames turns the lever 7.2 degrees, all six together 43.2, and the warning room
// is 9 degrees.
constexpr float degrees_per_frame = 0.9f;

// Measures from the pixel's centre, hence the half, so circles come out even about a
// whole-numbered centre.
float distance(int x, int y, float cx, float cy) {
    return std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy);
}

// A wooden door with a brass lock plate, its keyhole, and the handle's rosette.
DemoPixel background_pixel(int x, int y) {
    // The first match wins, so the tests run from front to back: the hole and its slot lie inside
    // the plate's rectangle and would vanish if the plate were tested first.
    if (distance(x, y, keyhole_x, keyhole_y) < 9)
        return rgb(10, 8, 6);
    if (std::abs(x - keyhole_x) < 5 && y > keyhole_y && y < keyhole_y + 26)
        return rgb(10, 8, 6);
    if (distance(x, y, handle_x, handle_y) < 34)
        return distance(x, y, handle_x, handle_y) > 30 ? rgb(120, 90, 30) : rgb(200, 165, 70);
    if (x > 392 && x < 632 && y > 250 && y < 610) {
        // The rim is seven pixels wide on each side, for example x from 393 to 399 on the left.
        const bool rim = x < 400 || x > 624 || y < 258 || y > 602;
        return rim ? rgb(120, 90, 30) : rgb(185 - (y - 250) / 8, 150, 70);
    }
    const int plank = (x / 128) % 2 == 0 ? 0 : 8;
    // The inner sine shifts the grain sideways as y grows, which makes the lines wave. The grain
    // stays within 8 of zero, so red lies between 88 and 112; rgb does not clamp, so larger swings
    // need a check of the range.
    const int grain = int(8 * std::sin(float(x) * 0.21f + std::sin(float(y) * 0.01f) * 4));
    return rgb(96 + grain + plank, 60 + grain / 2 + plank, 34);
}

// The key, its bow at the top (outside the lock), the shaft down to the bit at the bottom.
DemoPixel key_pixel(int x, int y) {
    const float cx = key_w / 2.0f;
    const DemoPixel steel = rgb(205, 205, 215), dark = rgb(120, 120, 135);
    const float bow = distance(x, y, cx, 20);
    // The bow is a disc with a hole of radius 7. It returns before the shaft test, so the shaft,
    // which starts at y = 36 inside the disc, joins it without a gap.
    if (bow < 19)
        return bow > 15 ? dark : bow > 7 ? steel : 0;
    // The shaft covers x from 15 to 24, with one dark pixel on each side. It hides the first five
    // columns of the teeth below, which therefore stick out only to the right, at rows 192-197,
    // 204-209 and 216-221.
    if (y >= 36 && std::fabs(float(x) + 0.5f - cx) < 5)
        return std::fabs(float(x) + 0.5f - cx) > 3.5f ? dark : steel;
    // The bit's teeth by the tip.
    if (y > key_h - 40 && y < key_h - 8 && x >= int(cx) && x < int(cx) + 14 && (y / 6) % 2 == 0)
        return steel;
    return 0;
}

// The lever, pivot at its left end.
DemoPixel lever_pixel(int x, int y) {
    const float round = distance(x, y, lever_h / 2.0f, lever_h / 2.0f);
    // A disc of radius 17 forms the left end and a bar 24 rows high runs from its centre to the
    // square right end. write_handle puts the pivot at that disc's centre.
    const bool body = round < lever_h / 2.0f || (x >= lever_h / 2 && y >= 5 && y < lever_h - 5);
    if (!body)
        return 0;
    return y < lever_h / 2 ? rgb(235, 200, 100) : rgb(180, 140, 50);
}

// The lock's front: a brass ring about the keyhole, over the key where it goes in.
DemoPixel front_pixel(int x, int y) {
    const float d = distance(x, y, 24, 24);
    // The middle stays clear to a radius of 12, wider than the keyhole's 9, so the hole and the
    // key show through.
    if (d > 24 || d < 12)
        return 0;
    return d > 21 ? rgb(120, 90, 30) : rgb(210, 175, 80);
}

// A curved arrow for the turn, a straight one for the push, on a round plate.
DemoPixel hint_pixel(bool turn, int x, int y) {
    const float d = distance(x, y, 32, 32);
    if (d > 31)
        return 0;
    bool arrow = false;
    if (turn) {
        // With y pointing down, angles grow clockwise from the right. The arc thus runs from the
        // upper left over the top and the right side to just past the bottom, where a small
        // diamond at (26, 50) makes its head.
        const float a = std::atan2(float(y) + 0.5f - 32, float(x) + 0.5f - 32);
        arrow = d > 16 && d < 22 && a > -2.6f && a < 1.6f;
        arrow = arrow || (std::fabs(float(y) - 50) < 8 - std::fabs(float(x) - 26) && y > 42);
    } else {
        arrow = std::abs(x - 32) < 4 && y > 14 && y < 50;
        // The head widens by a pixel on each side per row from its tip near y = 10, so the arrow
        // points up.
        arrow = arrow || (y >= 10 && y < 24 && std::abs(x - 32) < (y - 10));
    }
    return arrow ? rgb(255, 255, 255) : d > 28 ? rgb(40, 60, 90) : rgb(70, 110, 160);
}

// The lever turns about its pivot with the frames: one frame is one second of the animation.
bool write_handle(const std::string& root) {
    a3d::Animation a;
    a3d::Animation::Mesh lever = demo_textured_mesh("lever.png");
    const float half = lever_h / 2.0f;
    // The quad has the picture's size, 170 by 34, but runs from -17 to 153 in x and from -17 to 17
    // in y. That puts the origin, about which the track turns it, on the centre of the round end.
    lever.static_mesh.vertices = {
        demo_a3d_vertex(-half, -half, 0, 1), demo_a3d_vertex(lever_w - half, -half, 1, 1),
        demo_a3d_vertex(-half, half, 0, 0), demo_a3d_vertex(lever_w - half, half, 1, 0)};
    lever.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    using Track = tarvo::g::TransformationController::RotationTrack;
    // This refers into lever, so the track and its times must be complete before lever is added to
    // the model below.
    auto& t = lever.transformation;
    t.m_rotation_track.reset(new Track);
    // Steps of five put a key exactly on frame 10, where the angle is 0. The last key is at frame
    // 60, past the last notch at 58.
    for (int f = 0; f <= handle_frames; f += 5) {
        // Frame warning_frames is the lever level; later ones turn it down (model y is up).
        const float angle = float(f - warning_frames) * degrees_per_frame * 3.14159265f / 180;
        // The key is a quaternion about z, which takes half the angle: at frame 60 the angle is 45
        // degrees, giving about 0.383 and 0.924.
        t.m_rotation_track->m_keys.insert(
            {{0, 0, std::sin(angle / 2), std::cos(angle / 2)}, float(f)});
    }
    t.m_rotation_track->m_begin_time = 0;
    t.m_rotation_track->m_end_time = float(handle_frames);
    t.set_from(0);
    t.set_to(float(handle_frames));
    t.m_loop_mode = tarvo::g::Controller::loop_clamp;
    a.m_meshes.push_back(lever);
    // The mesh names its texture without a folder, and the picture is written into the same folder
    // as the model.
    return write_picture(root, folder + "lever.png", lever_w, lever_h, lever_pixel) &&
           write_demo_animation(root, folder + "door_handle", a);
}

std::string mover(const char* name, int accel, int speed) {
    return std::string("        <") + name + " accel_abs=\"" + std::to_string(accel) +
           "\" speed_max_abs=\"" + std::to_string(speed) + "\" back_accel_abs=\"" +
           std::to_string(accel) + "\"/>\n";
}

// The three angle_xoy and depth pairs correspond to iterations, and the click frames to
// success_frames and warning_frames. In each group the thresholds rise from valid through warning
// to foul; 0.35 radians is about 20 degrees. The key's angles of 5.5, 0.6, 5.9 and 1.0 all lie in
// the interval when it is read from 4.8 up through the full turn to 1.6.
std::string node() {
    return "    <!-- Lock picking: grab the key by its shaft and hold the button. Moving the\n"
           "         mouse round the keyhole turns the key, toward or away from it pushes the\n"
           "         key in or draws it out. Each iteration is a turn to its angle (radians,\n"
           "         0 points right, y down) at a steady depth, then a push deeper by its\n"
           "         depth (pixels) at a steady angle. Straying past a foul threshold sends\n"
           "         the key back to its start. The door handle's frames are the seconds of\n"
           "         door_handle.a3d. -->\n"
           "    <pick_lock graphics_dir=\"data/gui/MiniGames/pick_lock\"\n"
           "        lang_xml_path=\"menu/pick_lock/hints\" keyhole_pos=\"512;430\"\n"
           "        key_angle_initial=\"5.5\" key_depth_initial=\"40\" "
           "key_angle_interval=\"4.8;1.6\"\n"
           "        key_catch_dist=\"18\" background_1_pos=\"488;406\">\n"
           "      <key>\n" +
           mover("foul_angle_return_params", 8, 3) + mover("foul_depth_return_params", 600, 200) +
           "      </key>\n"
           "      <door_handle position=\"800;300\" success_click_frames=\"8\"\n"
           "          warning_click_frames=\"10\">\n" +
           mover("warning_click_movement_0", 600, 60) + mover("warning_click_movement_1", 600, 60) +
           mover("success_click_movement", 200, 40) + mover("foul_movement_params", 200, 60) +
           "      </door_handle>\n"
           "      <action_hint>\n"
           "        <image position=\"200;650\"/>\n"
           "        <text font_id=\"menu/buttons/hud/font\" color=\"255;240;200\"\n"
           "            position=\"280;660\" dimensions=\"560;48\"/>\n"
           "      </action_hint>\n"
           "      <!-- The lock leans back a little; the light comes from the upper left. -->\n"
           "      <pick_lock_plane>\n"
           "        <plane normal=\"0.2;-0.15;1\"/>\n"
           "        <light_source axis=\"0.35;0.45;1\"/>\n"
           "        <eye dist_to_screen=\"1200\"/>\n"
           "      </pick_lock_plane>\n"
           "      <PickIterations angle_valid_threshold=\"0.05\" angle_warning_threshold=\"0.14\"\n"
           "          angle_foul_threshold=\"0.35\" depth_valid_threshold=\"3\"\n"
           "          depth_warning_threshold=\"9\" depth_foul_threshold=\"18\"\n"
           "          angle_xoy_0=\"0.6\" depth_0=\"30\" angle_xoy_1=\"5.9\" depth_1=\"25\"\n"
           "          angle_xoy_2=\"1.0\" depth_2=\"20\"/>\n"
           "    </pick_lock>\n";
}

// Placed before "</menu>", the hints get the path that lang_xml_path names in node(). This Tutor
// block differs from the lower-case tutor block, used by the last insertion, only in the case of
// its first letter.
const char* const texts =
    "  <pick_lock>\n"
    "    <hints>\n"
    "      <action_rotation>Hold the key and move round the keyhole to turn it, keeping the "
    "same distance, until the lock clicks.</action_rotation>\n"
    "      <action_pushing>Now push the key in: move toward the keyhole without turning, "
    "until it clicks.</action_pushing>\n"
    "    </hints>\n"
    "  </pick_lock>\n"
    "  <Tutor>\n"
    "    <TutorLesson_PickLock_warning_angle>The handle twitches: you are turning the key. "
    "Keep its angle while you push.</TutorLesson_PickLock_warning_angle>\n"
    "    <TutorLesson_PickLock_warning_depth>The handle twitches: the key slides. Keep its "
    "depth while you turn.</TutorLesson_PickLock_warning_depth>\n"
    "    <TutorLesson_PickLock_iteration_success>Click! The handle turned a notch. Keep "
    "going.</TutorLesson_PickLock_iteration_success>\n"
    "    <TutorLesson_PickLock_foul>The key slipped and went back to its start. Try again, "
    "more gently.</TutorLesson_PickLock_foul>\n"
    "  </Tutor>\n";

// The element names must match those in plane_buttons_layout, and each text_path an element in
// plane_buttons_texts.
const char* const plane_buttons_skin =
    "    <!-- Lock picking's tilt buttons for authors (with debug/@cheating). -->\n"
    "    <plane_normal_inc_along_x type=\"hud\" text_path=\"tilt_x_more\"/>\n"
    "    <plane_normal_dec_along_x type=\"hud\" text_path=\"tilt_x_less\"/>\n"
    "    <plane_normal_inc_along_y type=\"hud\" text_path=\"tilt_y_more\"/>\n"
    "    <plane_normal_dec_along_y type=\"hud\" text_path=\"tilt_y_less\"/>\n";

const char* const plane_buttons_layout = "    <plane_normal_inc_along_x position=\"20; 160\"/>\n"
                                         "    <plane_normal_dec_along_x position=\"20; 220\"/>\n"
                                         "    <plane_normal_inc_along_y position=\"20; 280\"/>\n"
                                         "    <plane_normal_dec_along_y position=\"20; 340\"/>\n";

const char* const plane_buttons_texts = "    <tilt_x_more>Tilt X+</tilt_x_more>\n"
                                        "    <tilt_x_less>Tilt X-</tilt_x_less>\n"
                                        "    <tilt_y_more>Tilt Y+</tilt_y_more>\n"
                                        "    <tilt_y_less>Tilt Y-</tilt_y_less>\n";

} // namespace

bool write_demo_pick_lock(const std::string& root) {
    const DemoPixel ink = rgb(255, 240, 200);
    // These lines are drawn into the background picture itself, so the fonts must be on disk
    // before this function runs.
    const std::vector<DemoCaption> hint = {
        {"DejaVuSansBold24", L"Pick the lock", screen_w / 2, 40, ink},
        {"DejaVuSans16", L"Grab the key by its shaft and hold the mouse button.", screen_w / 2, 86,
         ink},
        {"DejaVuSans16", L"Move round the keyhole to turn it; toward it to push the key in.",
         screen_w / 2, 110, ink},
        {"DejaVuSans16",
         L"Each click of the lock turns the handle a notch. Too far, and the key "
         L"slips back.",
         screen_w / 2, 134, ink}};
    // In every insert_into_demo_file call the third argument is a piece of the text being
    // inserted, so renaming a tag means changing both. Data/en.xml receives two pick_lock
    // elements: the line break after the first one's tag and the deeper indent of the second keep
    // their search strings apart.
    return write_picture(root, folder + "background.png", screen_w, screen_h, background_pixel,
                         hint) &&
           write_picture(root, folder + "key.png", key_w, key_h, key_pixel) &&
           write_picture(root, folder + "background_1.png", 48, 48, front_pixel) &&
           write_picture(root, folder + "action_rotation_hint.png", 64, 64,
                         [](int x, int y) { return hint_pixel(true, x, y); }) &&
           write_picture(root, folder + "action_pushing_hint.png", 64, 64,
                         [](int x, int y) { return hint_pixel(false, x, y); }) &&
           write_handle(root) &&
           write_demo_file(root, "Data/Sound/Game/PickLock/success_lock_click.wav",
                           demo_wav({880.0, 660.0}, 0.03, 0.3)) &&
           write_demo_file(root, "Data/Sound/Game/PickLock/lock_click_warning.wav",
                           demo_wav({220.0}, 0.05, 0.25)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<pick_lock ",
                                 "  </demo>\n", node()) &&
           insert_into_demo_file(root, "Data/en.xml", "  <pick_lock>\n", "</menu>", texts) &&
           // The author's buttons that tilt the lock's plane, shown with "debug/@cheating".
           insert_into_demo_file(root, "Data/skin_en.xml", "<plane_normal_inc_along_x ",
                                 "  </MiniGameScreen>\n", plane_buttons_skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<plane_normal_inc_along_x ",
                                 "  </MiniGameScreen>\n", plane_buttons_layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<tilt_x_more>", "  </buttons>\n",
                                 plane_buttons_texts) &&
           insert_into_demo_file(
               root, "Data/en.xml", "    <pick_lock>", "  </tutor>\n",
               "    <pick_lock>Grab the key and hold the button. Turn it round "
               "the keyhole, then push it in, one click at a time.</pick_lock>\n");
}
