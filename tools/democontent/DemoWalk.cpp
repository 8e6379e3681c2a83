/*
 * Builds the files of the walk mini-game and joins its settings, texts and layouts to the demo's
 * XML files. The background picture and the obstacle file are both made from the one wall list, so
 * the walls drawn and the walls stored cannot drift apart. Both public functions are chains that
 * stop at the first failure and leave what was written before it. The XML files they add to must
 * already exist, since an insertion into an unreadable file fails.
 */
#include "tools/democontent/DemoWalk.h"

#include "minigames/Walk/WalkData.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using tarvo::walk::CollisionSegment;
using tarvo::walk::WalkEnemyPath;
using Point = tarvo::math::Point2<float>;

const char* const folder = "Data/Gui/MiniGames/Walk/";

// The courtyard's walls (opaque) and its fence (see-through), in screen pixels.
std::vector<CollisionSegment> walls() {
    const auto wall = [](float x0, float y0, float x1, float y1, bool opaque = true) {
        return CollisionSegment{{x0, y0}, {x1, y1}, opaque};
    };
    return {// The outer wall.
            wall(40, 40, 984, 40), wall(984, 40, 984, 728), wall(984, 728, 40, 728),
            wall(40, 728, 40, 40),
            // The inner walls with their doorways.
            wall(260, 728, 260, 420), wall(260, 300, 260, 160), wall(260, 160, 560, 160),
            wall(560, 160, 560, 300), wall(700, 40, 700, 260), wall(700, 400, 700, 600),
            wall(700, 600, 860, 600),
            // The fence: guards look through it, nobody walks through it.
            wall(400, 560, 600, 560, false), wall(400, 560, 400, 640, false)};
}

tarvo::walk::WalkEnemyPaths rounds() {
    tarvo::walk::WalkEnemyPaths paths;
    // The first guard walks to and fro across the middle, looking about at each end.
    auto across = boost::make_shared<WalkEnemyPath>();
    // Each point is a position and its turns, each an angle and seconds. The route misses walls():
    // at y = 360 it passes below the wall that ends at (560; 300), and at x = 640 it stays 60 px
    // left of the one at x = 700. Move a wall and these points need checking too.
    across->points = {{{320, 360}, {{1.2f, 0.8f}, {-1.2f, 0.8f}}},
                      {{640, 360}, {}},
                      {{640, 470}, {{-1.5f, 1.0f}}}};
    paths.push_back(across);
    // The second one goes round the gate's yard.
    auto round = boost::make_shared<WalkEnemyPath>();
    round->points = {{{780, 100}, {}}, {{920, 100}, {}}, {{920, 320}, {}}, {{780, 320}, {}}};
    round->circular = true;
    paths.push_back(round);
    return paths;
}

float distance_to_segment(float x, float y, const CollisionSegment& s) {
    const float dx = s.p1.x - s.p0.x, dy = s.p1.y - s.p0.y;
    const float len = dx * dx + dy * dy;
    // The nearest point is p0 + t * (dx, dy), with t held between 0 and 1 to stay on the segment.
    // For the wall from (40; 40) to (984; 40) and the point (20; 40), t would be about -0.02;
    // clamped to 0, it gives the distance 20 and not 0. A segment of no length takes t = 0, which
    // avoids dividing by zero.
    const float t =
        len > 0 ? std::clamp(((x - s.p0.x) * dx + (y - s.p0.y) * dy) / len, 0.0f, 1.0f) : 0.0f;
    return std::hypot(x - s.p0.x - t * dx, y - s.p0.y - t * dy);
}

// Flagstones, the walls drawn thick and dark, the fence as green posts and rails.
DemoPixel background_pixel(int x, int y) {
    // Static, so the list is built once and not for each of the 786432 pixels.
    static const std::vector<CollisionSegment> segments = walls();
    for (const CollisionSegment& s : segments) {
        // Half a pixel is added to measure from the pixel's centre. The first segment near enough
        // decides the colour, so where two meet the earlier one in walls() is on top.
        const float d = distance_to_segment(float(x) + 0.5f, float(y) + 0.5f, s);
        if (s.blocks_vision && d < 6)
            return d < 4.5f ? rgb(70, 60, 55) : rgb(30, 25, 22);
        if (!s.blocks_vision && d < 2.5f)
            return rgb(60, 150, 60);
    }
    // Slabs are 64 px square with joints 2 px wide, and every other column is shifted by half a
    // slab: in the first column joints start at y = 0 and 64, in the second, from x = 64, at y =
    // 32 and 96.
    const bool joint = x % 64 < 2 || (y + (x / 64 % 2) * 32) % 64 < 2;
    // The shade stays between 138 and 162, so the subtractions below, 60 at most, keep each
    // channel within 0 to 255.
    const int shade = 150 + int(12 * std::sin(float(x) / 37) * std::cos(float(y) / 29));
    return joint ? rgb(shade - 50, shade - 55, shade - 60) : rgb(shade, shade - 8, shade - 20);
}

std::function<DemoPixel(int, int)> disc(int size, DemoPixel body, DemoPixel rim) {
    // Captured by value, because the returned function outlives this call. For size 24 the radius
    // is 12: the rim covers distances above 10 up to 12, and beyond that the pixel is transparent.
    return [=](int x, int y) -> DemoPixel {
        const float c = float(size) / 2;
        const float d = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c);
        return d > c ? 0 : d > c - 2 ? rim : body;
    };
}

// The cone: light yellow, fading toward its far edge (the apex is the picture's bottom middle).
DemoPixel vision_pixel(int x, int y) {
    const float d = std::hypot(float(x) - 80, float(y) - 140) / 140;
    if (d > 1)
        return 0;
    // The alpha falls with the square of the distance: about 110 near the apex, 82 halfway at (80;
    // 70) and 0 at 140 px. No angle is tested, so the light's sides are cut only by the picture's
    // width.
    const int alpha = int(110 * (1 - d * d));
    return DemoPixel(alpha) << 24 | 0xFFF080u;
}

DemoPixel finish_pixel(int x, int y) {
    const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
    if (d > 32)
        return 0;
    // Three rings: opaque gold beyond 27 px, a pale core within 12 px, and between them a glow
    // with alpha 90 of 255 that lets the floor show.
    return d > 27   ? rgb(250, 220, 60)
           : d < 12 ? rgb(255, 250, 200)
                    : (DemoPixel(90) << 24 | 0xF0D040u);
}

// These positions depend on walls(): the hero starts left of the inner wall at x = 260, which has
// a doorway from y = 300 to 420, and the finish, of radius 30, has its centre 68 px above the
// outer wall at y = 728.
const char* const walk_node =
    "    <!-- The walk: lead the hero with the left button held past the guards to the gate. -->\n"
    "    <walk graphics_dir=\"Data/Gui/MiniGames/Walk\">\n"
    "      <hero_speed_params speed_max_abs=\"150\" rotation_speed_abs=\"8\"/>\n"
    "      <enemy_speed_params speed_max_abs=\"70\" rotation_speed_abs=\"3\"/>\n"
    "      <enemy turn_to_hero_radius=\"110\" turn_to_hero_speed=\"2.5\">\n"
    "        <vision_detection_animation>\n"
    "          <key_0 time=\"0\" value=\"1\"/><key_1 time=\"0.2\" value=\"0.2\"/>\n"
    "          <key_2 time=\"0.4\" value=\"1\"/><key_3 time=\"0.6\" value=\"0.2\"/>\n"
    "          <key_4 time=\"0.8\" value=\"1\"/>\n"
    "        </vision_detection_animation>\n"
    "      </enemy>\n"
    "      <hero_start position=\"120;660\" angle=\"-1.57\"/>\n"
    "      <hero_finish position=\"900;660\" radius=\"30\" animation_play_time=\"1\"/>\n"
    "      <win_effect><hero_scaling_animation>\n"
    "        <key_0 time=\"0\" value=\"1\"/><key_1 time=\"0.4\" value=\"1.4\"/>\n"
    "        <key_2 time=\"0.8\" value=\"1\"/>\n"
    "      </hero_scaling_animation></win_effect>\n"
    "    </walk>\n";

// The three loss nodes open their tag differently: with a blank here, with ">" in the layout and
// with a line break in the texts. write_demo_walk looks for just these openings to see whether a
// node is present, so change both together.
const char* const loss_skin =
    "  <!-- The notice that a guard saw the hero; OK starts the walk again. -->\n"
    "  <WalkLossScreen type=\"message\">\n"
    "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
    "  </WalkLossScreen>\n";

const char* const loss_layout = "  <WalkLossScreen>\n"
                                "    <text position=\"30; 84\" dimensions=\"420; 120\" "
                                "align=\"center\"\n"
                                "      rect_alignment_hor=\"center\" "
                                "rect_alignment_ver=\"center\"/>\n"
                                "    <ok position=\"160; 266\"/>\n"
                                "  </WalkLossScreen>\n";

const char* const loss_texts = "  <WalkLossScreen\n"
                               "    title=\"You were seen\"\n"
                               "    text=\"A guard caught sight of you. Keep out of the light "
                               "cones and try again: press OK.\"/>\n";

// A red flash over the middle of the screen that grows and settles.
bool write_loss_animation(const std::string& root) {
    namespace a3d = tarvo::popcap::a3d;
    a3d::Animation animation;
    a3d::Animation::Mesh mesh = demo_textured_mesh("loss.png");
    const float cx = 512, cy = 384, hw = 200, hh = 60;
    mesh.static_mesh.vertices = {
        demo_a3d_vertex(cx - hw, cy - hh, 0, 1), demo_a3d_vertex(cx + hw, cy - hh, 1, 1),
        demo_a3d_vertex(cx - hw, cy + hh, 0, 0), demo_a3d_vertex(cx + hw, cy + hh, 1, 0)};
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    // Both keys hold scale 1, so the size stays the same; the second key sets the length, 1.2
    // seconds.
    demo_scale_keys(mesh, {{1, 0}, {1, 1.2f}});
    animation.m_meshes.push_back(mesh);
    return write_picture(
               root, std::string(folder) + "loss.png", 400, 120,
               plate(400, 120, 16, {rgb(200, 40, 40), rgb(120, 10, 10), rgb(255, 220, 220)}),
               {{"DejaVuSansBold48", L"Seen!", 200, 30, rgb(255, 240, 240)}}) &&
           write_demo_animation(root, std::string(folder) + "loss", animation);
}

} // namespace

bool write_demo_walk(const std::string& root) {
    const std::string f = folder;
    return write_picture(root, f + "background.png", 1024, 768, background_pixel) &&
           write_picture(root, f + "hero.png", 24, 24,
                         disc(24, rgb(60, 200, 90), rgb(20, 90, 40))) &&
           write_picture(root, f + "enemy.png", 26, 26,
                         disc(26, rgb(210, 50, 50), rgb(90, 10, 10))) &&
           write_picture(root, f + "vision_sector.png", 160, 140, vision_pixel) &&
           write_picture(root, f + "finish.png", 64, 64, finish_pixel) &&
           write_loss_animation(root) &&
           write_demo_file(root, f + "obstacles.dat", tarvo::walk::obstacles_file_bytes(walls())) &&
           write_demo_file(root, f + "enemies.dat", tarvo::walk::enemies_file_bytes(rounds())) &&
           write_demo_file(root,
                           "Data/sound/game/MiniGames/Walk/"
                           "enemy_vision_detection_animation_start.wav",
                           demo_wav({880.0, 660.0, 440.0}, 0.08, 0.3)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<walk ", "  </demo>\n",
                                 walk_node) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<WalkLossScreen ", "</menu>",
                                 loss_skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<WalkLossScreen>", "</menu>",
                                 loss_layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<WalkLossScreen\n", "</menu>", loss_texts) &&
           insert_into_demo_file(root, "Data/en.xml", "    <walk>", "  </tutor>\n",
                                 "    <walk>Hold the left button: the hero walks toward the "
                                 "pointer. Reach the glowing gate without stepping into a "
                                 "guard's light.</walk>\n");
}

bool write_demo_walk_editor_panel(const std::string& root) {
    const std::string node = "menu/MiniGameScreen/WalkEditor/";
    std::string resources = "    <Font id=\"" + node +
                            "path_point_rotations/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n";
    // Eight entries, one for each pair of check state and button state. "checked-" with "active"
    // gives the id ending in "path_circular/checked-active" and the path ending in
    // "circular_on_active".
    for (const char* checked : {"", "checked-"})
        for (const char* state : {"normal", "active", "selected", "disabled"})
            resources += "    <Image id=\"" + node + "path_circular/" + checked + state +
                         "\" path=\"Gui/MiniGames/Walk/" +
                         (*checked ? "circular_on_" : "circular_off_") + state + "\"/>\n";
    const std::string f = std::string(folder);
    // The ids inserted below begin with node, which is also the text that marks them as present.
    // If the marker, the Font entry of complete_text, is not in the file, that insertion adds
    // nothing and still returns true.
    return write_buttons(root, f + "circular_off", 180, 36, L"Circular: no") &&
           write_buttons(root, f + "circular_on", 180, 36, L"Circular: yes") &&
           insert_into_demo_file(root, "Data/resources.xml", "\"" + node,
                                 "    <Font id=\"menu/MiniGameScreen/complete_text/font\"",
                                 resources) &&
           insert_into_demo_file(
               root, "Data/skin_en.xml", "<WalkEditor>", "  </MiniGameScreen>\n",
               "    <!-- The walk editor's panel: the selected path point's turns as\n"
               "         (angle; seconds), ... (Enter applies) and the path's circular flag. -->\n"
               "    <WalkEditor>\n"
               "      <path_point_rotations>\n"
               "        <text color=\"20;20;20\"/>\n"
               "        <background color=\"245;240;225\"/>\n"
               "        <border color=\"90;80;60\"/>\n"
               "      </path_point_rotations>\n"
               "      <path_circular/>\n"
               "    </WalkEditor>\n") &&
           insert_into_demo_file(
               root, "Data/properties_en.xml", "<WalkEditor>", "  </MiniGameScreen>\n",
               "    <WalkEditor>\n"
               "      <path_point_rotations position=\"220; 85\" "
               "dimensions=\"420; 26\"/>\n"
               "      <path_circular position=\"20; 80\" dimensions=\"180; 36\"/>\n"
               "    </WalkEditor>\n");
}
