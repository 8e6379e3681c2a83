/*
 * Paints the pictures, builds the animations in memory and writes them with the sound, the node
 * and the texts of the restore-places game. The pixel functions work out a colour from coordinates
 * alone, and the sizes they use also size the meshes, so one picture pixel covers one model unit.
 * Animation positions are screen pixels with y negated, because model y grows upward. The steps
 * are chained with &&, so the first failure ends the work and its false reaches the caller.
 */
#include "tools/democontent/DemoRestorePlaces.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace a3d = tarvo::popcap::a3d;

// The middle of this width, 512, is written out as a number in place_banner, so the two have to
// change together.
constexpr int screen_w = 1024, screen_h = 768;
// Each size is used twice, for the picture and for the mesh that shows it. Half of coin, 36, is
// both the disc's radius and the half side of its square.
constexpr int coin = 72, pin = 48, banner_w = 440, banner_h = 96;
constexpr float banner_y = 260;
const char* const folder = "Data/Gui/MiniGames/RestorePlaces/";

// The five places of the coins, in screen pixels.
const std::pair<float, float> places[5] = {
    {250, 330}, {512, 290}, {780, 340}, {370, 540}, {660, 560}};

// The half pixel measures from pixel centres, which keeps round shapes symmetric: with size 72,
// columns 35 and 36 both lie 0.5 from the middle.
float distance_to_centre(int x, int y, int size) {
    return std::hypot(float(x) + 0.5f - float(size) / 2, float(y) + 0.5f - float(size) / 2);
}

// Plaster with three shelves across; the hint above them.
DemoPixel background_pixel(int x, int y) {
    // A shelf is 18 rows high and its first four are lighter, like a lit top edge: rows 380 to 383
    // light, 384 to 397 dark.
    for (const int shelf : {380, 600})
        if (y >= shelf && y < shelf + 18)
            return y < shelf + 4 ? rgb(170, 120, 70) : rgb(120, 80, 45);
    // The product of the sines lies between -1 and 1, so noise lies between 0 and 1 and red, for
    // one, stays between 70 and 84.
    const float noise =
        0.5f + 0.5f * std::sin(float(x) * 0.05f + float(y) * 0.031f) * std::sin(float(y) * 0.07f);
    return rgb(70 + int(noise * 14), 80 + int(noise * 14), 96 + int(noise * 16));
}

// A gold coin with a rim and a star stamped in it.
DemoPixel coin_pixel(int x, int y) {
    // The tests run from the outside inward: beyond 36 pixels is transparent, from 31 to 36 is the
    // rim, and what is left is the face with its star.
    const float d = distance_to_centre(x, y, coin);
    if (d > coin / 2.0f)
        return 0;
    if (d > coin / 2.0f - 5)
        return rgb(190, 140, 30);
    const float a = std::atan2(float(y) - coin / 2.0f, float(x) - coin / 2.0f);
    // The star's edge is a radius that depends on the angle. cos(5a) peaks five times in a turn,
    // giving points 22 pixels out and notches 6 pixels out. The point at angle 0 looks right, and
    // 22 stays well inside the rim at 31.
    const float star = 14 + 8 * std::cos(5 * a);
    return d < star ? rgb(255, 230, 120) : rgb(240, 190, 50);
}

// A pin seen from above: a ring in the colour, with a mark inside (0 none, 1 tick, 2 cross).
DemoPixel pin_pixel(DemoPixel ring, int mark, int x, int y) {
    // The ring is decided before the mark, so the strokes of a tick or cross can't paint over it:
    // beyond 24 pixels is transparent, and 18 to 24 is the ring.
    const float d = distance_to_centre(x, y, pin);
    if (d > pin / 2.0f)
        return 0;
    if (d > pin / 2.0f - 6)
        return ring;
    const float fx = float(x) - pin / 2.0f, fy = float(y) - pin / 2.0f;
    // The tick is two sloping bands that meet at (0, 4) from the centre. Picture y grows downward,
    // so the long stroke rises to the right, passing (10, -5), and the short one comes down from
    // the left.
    if (mark == 1 && ((std::fabs(fy - (-fx * 0.9f + 4)) < 3 && fx > -2) ||
                      (std::fabs(fy - (fx + 4)) < 3 && fx <= 0 && fx > -10)))
        return rgb(255, 255, 255);
    // The cross is the two diagonals, cut off at 16 pixels so that a gap of 2 remains before the
    // ring.
    if (mark == 2 && (std::fabs(fx - fy) < 3 || std::fabs(fx + fy) < 3) && d < pin / 2.0f - 8)
        return rgb(255, 255, 255);
    // A dot in the middle shows the exact spot; between the dot and the ring the pin is
    // transparent, so the wall stays visible.
    return d < 5 ? ring : 0;
}

// A flat square of the picture about the origin, with its scale keys (scale, time).
a3d::Animation::Mesh square(float half, const std::string& texture,
                            const std::vector<std::pair<float, float>>& keys) {
    // In each key the scale comes first and the time second: {1.2f, 0.12f} means scale 1.2 at time
    // 0.12.
    a3d::Animation::Mesh mesh = demo_textured_square(half, texture);
    demo_scale_keys(mesh, keys);
    return mesh;
}

// The banner above the screen's middle, clear of the mini-game screen's completion texts below
// it: model y grows upward from the screen's top.
void place_banner(a3d::Animation::Mesh& mesh, float end) {
    using Track = tarvo::g::TransformationController::Vector3Track;
    // The mesh gets a new track of its own, and both keys hold the same point, so the banner stays
    // put from 0 to end while its scale keys play.
    mesh.transformation.m_position_track.reset(new Track);
    mesh.transformation.m_position_track->m_keys.insert({{512, -banner_y, 0}, 0});
    mesh.transformation.m_position_track->m_keys.insert({{512, -banner_y, 0}, end});
    mesh.transformation.m_position_track->m_begin_time = 0;
    mesh.transformation.m_position_track->m_end_time = end;
}

bool write_animations(const std::string& root) {
    a3d::Animation item;
    // Grows in, stays a moment, shrinks away: its last frame shows nothing.
    item.m_meshes.push_back(
        square(coin / 2.0f, "coin.png", {{0, 0}, {1, 0.35f}, {1, 1.6f}, {0, 1.9f}}));
    // The pin overshoots before it settles: 48 pixels wide at rest, it is 57.6 wide at time 0.12
    // and back to 48 at 0.3.
    const std::vector<std::pair<float, float>> pin_keys = {{0, 0}, {1.2f, 0.12f}, {1, 0.3f}};
    a3d::Animation mark, success, fail;
    mark.m_meshes.push_back(square(pin / 2.0f, "pin.png", pin_keys));
    // The judged forms last as long as the pin's own, which they continue.
    success.m_meshes.push_back(square(pin / 2.0f, "pin_found.png", pin_keys));
    fail.m_meshes.push_back(square(pin / 2.0f, "pin_missed.png", pin_keys));

    a3d::Animation complete, complete_1;
    // The half side of 1 is a placeholder; the corners set next give the banner its oblong shape.
    a3d::Animation::Mesh banner = square(1, "banner.png", {{0, 0}, {1.1f, 0.5f}, {1, 0.8f}});
    // Texture v is 1 at the lower corners, since model y grows upward while picture rows run
    // downward. Swapping the two would turn the caption upside down.
    banner.static_mesh.vertices = {demo_a3d_vertex(-banner_w / 2.0f, -banner_h / 2.0f, 0, 1),
                                   demo_a3d_vertex(banner_w / 2.0f, -banner_h / 2.0f, 1, 1),
                                   demo_a3d_vertex(-banner_w / 2.0f, banner_h / 2.0f, 0, 0),
                                   demo_a3d_vertex(banner_w / 2.0f, banner_h / 2.0f, 1, 0)};
    // The end, 0.8, equals the time of the last scale key, so position and scale finish together.
    place_banner(banner, 0.8f);
    complete.m_meshes.push_back(banner);
    using Track = tarvo::g::TransformationController::Vector3Track;
    // Each place becomes a named point with a single key. Its from and to are both 0 and it
    // clamps, so it has one fixed position: place 0 at (250, 330) on the screen becomes "point_0"
    // at (250, -330).
    for (int i = 0; i < 5; ++i) {
        tarvo::g::TransformationController point;
        point.m_position_track.reset(new Track);
        point.m_position_track->m_keys.insert({{places[i].first, -places[i].second, 0}, 0});
        point.set_from(0);
        point.set_to(0);
        point.m_loop_mode = tarvo::g::Controller::loop_clamp;
        complete.m_named_objects["point_" + std::to_string(i)] = point;
    }
    // The follow-up starts at scale 1 in the same position, just where the first banner ends, so
    // passing from one to the other shows no jump.
    a3d::Animation::Mesh held = square(1, "banner.png", {{1, 0}, {1, 3}});
    held.static_mesh.vertices = banner.static_mesh.vertices;
    place_banner(held, 3);
    complete_1.m_meshes.push_back(held);

    const std::string stem = std::string(folder);
    // Writing begins after all six animations are built; a failed write skips the ones after it.
    return write_demo_animation(root, stem + "item", item) &&
           write_demo_animation(root, stem + "user_mark", mark) &&
           write_demo_animation(root, stem + "user_mark_success", success) &&
           write_demo_animation(root, stem + "user_mark_fail", fail) &&
           write_demo_animation(root, stem + "complete", complete) &&
           write_demo_animation(root, stem + "complete_1", complete_1);
}

// The three pins share one painter and differ in ring colour and mark, so their outlines match and
// a judged pin covers the spot of the one it replaces.
bool write_pictures(const std::string& root) {
    const DemoPixel ink = rgb(250, 240, 210);
    const std::vector<DemoCaption> hint = {
        {"DejaVuSansBold24", L"Remember the places", screen_w / 2, 60, ink},
        {"DejaVuSans16", L"Coins show on the wall one round at a time and fade away.", screen_w / 2,
         110, ink},
        {"DejaVuSans16", L"Then click once where each coin was. Pins close enough to every coin",
         screen_w / 2, 134, ink},
        {"DejaVuSans16", L"win the round and stay; find all five places to finish.", screen_w / 2,
         158, ink}};
    // The folder becomes a std::string because two plain character pointers can't be joined with
    // +.
    const std::string f = folder;
    return write_picture(root, f + "background.png", screen_w, screen_h, background_pixel, hint) &&
           write_picture(root, f + "coin.png", coin, coin, coin_pixel) &&
           write_picture(root, f + "pin.png", pin, pin,
                         [](int x, int y) { return pin_pixel(rgb(90, 160, 240), 0, x, y); }) &&
           write_picture(root, f + "pin_found.png", pin, pin,
                         [](int x, int y) { return pin_pixel(rgb(60, 190, 80), 1, x, y); }) &&
           write_picture(root, f + "pin_missed.png", pin, pin,
                         [](int x, int y) { return pin_pixel(rgb(210, 60, 50), 2, x, y); }) &&
           write_picture(
               root, f + "banner.png", banner_w, banner_h,
               plate(banner_w, banner_h, 16,
                     {rgb(90, 200, 110), rgb(40, 130, 60), rgb(20, 70, 30)}),
               {{"DejaVuSansBold24", L"Every place found!", banner_w / 2, 34, rgb(255, 255, 255)}});
    DEMO_PICTURE_TEMPORARIES_END
}
DEMO_PICTURE_TEMPORARIES_ENDED

const char* const node =
    "    <!-- Restore places: in each round coins show at some of the named points \"point_0\"\n"
    "         ... of complete.a3d and fade; the player clicks once per coin where it was. A pin\n"
    "         within permissible_error pixels of every coin wins the round and uses those\n"
    "         places up; found pins stay. With lang_xml_path \"generate_random\" the places are\n"
    "         random instead (items_positions_mask, else items_box) and iterations_success_need\n"
    "         rounds win. Judged pins show for user_marks_showing_time seconds. -->\n"
    "    <restore_places graphics_dir=\"data/Gui/MiniGames/RestorePlaces\"\n"
    "      background_file_path=\"data/Gui/MiniGames/RestorePlaces/background\"\n"
    "      lang_xml_path=\"menu/restore_places\" items_num=\"2\" permissible_error=\"40\"\n"
    "      user_marks_showing_time=\"1.2\" state_user_input_cursor_id=\"hand\">\n"
    "      <tries_text_params font_id=\"menu/buttons/hud/font\" color=\"250;240;210\"\n"
    "        position=\"312;700\" dimensions=\"400;30\"/>\n"
    "    </restore_places>\n";

} // namespace

// The text is inserted under the menu element, where the node's lang_xml_path
// "menu/restore_places" points. Two pieces go into en.xml, told apart by indentation and line end:
// the tries block has two spaces and a line break after its tag, the tutor's line has four spaces
// and its words straight after the tag.
bool write_demo_restore_places(const std::string& root) {
    return write_pictures(root) && write_animations(root) &&
           write_demo_file(root, "Data/Sound/Game/MiniGames/RestorePlaces/add_user_mark.wav",
                           demo_wav({660.0}, 0.05, 0.25)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<restore_places ",
                                 "  </demo>\n", node) &&
           insert_into_demo_file(root, "Data/en.xml", "  <restore_places>\n", "</menu>",
                                 "  <restore_places>\n"
                                 "    <tries>Rounds won: %success% of %total%</tries>\n"
                                 "  </restore_places>\n") &&
           insert_into_demo_file(root, "Data/en.xml", "    <restore_places>", "  </tutor>\n",
                                 "    <restore_places>Watch where the coins show, then click "
                                 "once on each of those places.</restore_places>\n");
}
