/*
 * Paints the pictures of a four-piece jigsaw from formulas, one pixel at a time, and writes them
 * with the puzzle's sounds, its level node and its tutor text. One function decides which piece a
 * pixel belongs to, and both the mask and the seams on the faded picture use it, so the cut and
 * the drawn outline agree. The faded picture is computed from the coloured scene, so a change to
 * the scene shows in both.
 */
#include "tools/democontent/DemoJigsaw.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// All three pictures share this size, which keeps the mask and the faded picture aligned with the
// scene. The node's image_pos centres it on the screen: (1024 - 360) / 2 = 332 and (768 - 270) / 2
// = 249.
constexpr int picture_w = 360;
constexpr int picture_h = 270;

// The seams between the four pieces are waves, so each piece fits only its own place.
int region_of(int x, int y) {
    // Swings between 166 and 194 as y changes; the other seam stays between 123 and 147.
    const float seam_x = picture_w / 2 + 14 * std::sin(float(y) / 22);
    const float seam_y = picture_h / 2 + 12 * std::sin(float(x) / 26 + 1);
    // Right of the seam adds 1 and below it adds 2: the top-left corner gives 0, the bottom-right
    // 3.
    return (float(x) >= seam_x ? 1 : 0) + (float(y) >= seam_y ? 2 : 0);
}

// Flat colours with no blending at the seams, so a mask pixel is exactly one of the four.
DemoPixel mask_pixel(int x, int y) {
    static const DemoPixel colours[4] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255),
                                         rgb(255, 255, 0)};
    return colours[region_of(x, y)];
}

// A sunset over hills and a lake: sky gradient, sun, two hill lines and rippled water.
DemoPixel scene_pixel(int x, int y) {
    const float fx = float(x);
    const float fy = float(y);
    // The far line stays within 124 to 176 and the near one within 163 to 207, both above the
    // water at 215. They can cross, so the tests below run from front to back and the nearer layer
    // wins.
    const float far_hill = 150 + 18 * std::sin(fx / 40) + 8 * std::sin(fx / 13);
    const float near_hill = 185 + 22 * std::sin(fx / 55 + 2);
    const float water = 215;
    const float sun = std::hypot(fx - 250, fy - 95);
    if (fy >= water) {
        const float ripple = 0.5f + 0.5f * std::sin(fy * 1.3f + std::sin(fx / 9) * 2);
        const int b = 120 + int(60 * ripple);
        return rgb(40 + int(30 * ripple), 70 + int(40 * ripple), b);
    }
    if (fy >= near_hill)
        return rgb(34 + int((fy - near_hill) / 2), 92, 40);
    if (fy >= far_hill)
        return rgb(70, 110 + int((fy - far_hill) / 2), 80);
    if (sun < 34)
        return rgb(255, 226 - int(sun), 120);
    // Only pixels above the far hill get here, so t runs from 0 to just under 1 and the colours
    // stay within a byte.
    const float t = fy / far_hill;
    return rgb(250 - int(120 * t), 150 + int(40 * t), 90 + int(130 * t));
}

// The picture grey and dark, with the seams drawn: where the pieces go.
DemoPixel back_pixel(int x, int y) {
    const DemoPixel p = scene_pixel(x, y);
    const int grey = (int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF)) / 3;
    // Comparing only the right and lower neighbours marks one side of a seam, which keeps the line
    // thin.
    const bool seam = (x + 1 < picture_w && region_of(x + 1, y) != region_of(x, y)) ||
                      (y + 1 < picture_h && region_of(x, y + 1) != region_of(x, y));
    // The dimmed scene stays between 30 and 93, so the seams at 200 stand out. The sun's centre,
    // for example, averages 200 and becomes 80.
    const int v = seam ? 200 : 30 + grey / 4;
    return rgb(v, v, v);
}

// The three names are those of the pictures written below, without their extension.
const char* const jigsaw_node =
    "    <!-- The jigsaw: drag the four pieces of the sunset onto the faded picture. -->\n"
    "    <jigsaw image_fname=\"data/gui/MiniGames/puzzle/demo_picture\"\n"
    "            mask_fname=\"data/gui/MiniGames/puzzle/demo_mask\"\n"
    "            back_fname=\"data/gui/MiniGames/puzzle/demo_back\"\n"
    "            screen_size=\"1024;768\" image_pos=\"332;249\">\n"
    "      <piece>\n"
    "        <shadow shift=\"6;6\" alpha=\"128\"/>\n"
    "        <attach distance=\"24\" initial_speed=\"2\" acceleration=\"4\"/>\n"
    "      </piece>\n"
    "    </jigsaw>\n";

} // namespace

// The node goes in after the pictures and sounds, so a failed write ends the chain before the
// level file refers to them. The tutor text needs the "tutor" node's closing tag in the English
// texts, a node that write_lesson_texts also provides for.
bool write_demo_jigsaw(const std::string& root) {
    return write_picture(root, "Data/Gui/MiniGames/puzzle/demo_picture.png", picture_w, picture_h,
                         scene_pixel) &&
           write_picture(root, "Data/Gui/MiniGames/puzzle/demo_mask.png", picture_w, picture_h,
                         mask_pixel) &&
           write_picture(root, "Data/Gui/MiniGames/puzzle/demo_back.png", picture_w, picture_h,
                         back_pixel) &&
           // A low note when a piece is caught, two rising ones when it attaches, a falling
           // one when it is dropped elsewhere.
           write_demo_file(root, "Data/Sound/Game/Puzzle/element_catch.wav",
                           demo_wav({440.0}, 0.06, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/Puzzle/element_release_correct.wav",
                           demo_wav({659.25, 880.0}, 0.07, 0.25)) &&
           write_demo_file(root, "Data/Sound/Game/Puzzle/element_release_wrong.wav",
                           demo_wav({330.0, 247.0}, 0.07, 0.2)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<jigsaw ",
                                 "  </demo>\n", jigsaw_node) &&
           // What the mini-game tutor tells a new player.
           insert_into_demo_file(root, "Data/en.xml", "    <puzzle>", "  </tutor>\n",
                                 "    <puzzle>Drag each piece of the picture onto its place in "
                                 "the faded one. Drop it close enough and it slides "
                                 "home.</puzzle>\n");
}
