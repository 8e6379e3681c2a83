/*
 * Prepares two ways for a found object to leave the scene: sparks along a fading outline, which is
 * switched on, and a wiping brush, which is switched off. It draws the spark and the brush,
 * computes the brush's stroke with the shared zig-zag helper, and then registers the images and
 * the skin node that names these files. A step that fails ends the chain.
 */
#include "tools/democontent/DemoTakeEffects.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoStrokes.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>

namespace {

const char* const brush_folder = "Data/Gui/Effects/TakeObjEffectBrush/";

// A small golden spark, brightest in its middle.
DemoPixel take_star_pixel(int x, int y) {
    // The centre lies between pixels 4 and 5 of a 10-pixel picture. The four middle pixels are
    // 0.71 away and get an alpha of 218; from a distance of 5 on it is 0.
    const float d = std::hypot(float(x) - 4.5f, float(y) - 4.5f);
    const int alpha = d >= 5 ? 0 : int(255 * (1 - d / 5));
    return DemoPixel(alpha) << 24 | 0xFFE080u;
}

// A sponge seen from above, its wiping middle at (12, 12).
DemoPixel sponge_pixel(int x, int y) {
    // The middle of a 25-pixel picture, and the same 12 that the skin's brush_shift_from_center of
    // -12 takes back. The limit of 110 gives a radius of about 10.5.
    const int dx = x - 12, dy = y - 12;
    if (dx * dx + dy * dy > 110)
        return 0;
    // The remainder picks one pixel in four along a row, shifted from row to row, as darker pores.
    return (x * 7 + y * 5) % 4 == 0 ? rgb(200, 170, 60) : rgb(235, 210, 90);
}

// An alpha_speed of 510 brings the outline to 255 in half a second. The playing_time of 1.0 equals
// the length in seconds given to the stroke below.
const char* const skin_node =
    "    <!-- A found object fades out among sparks along its outline. The\n"
    "         brush wipe (its outline fading in first, then a zig-zag stroke\n"
    "         of a second) is ready but off. -->\n"
    "    <take_obj_effects>\n"
    "      <ObjDisappearanceByContourAndAlphaRenderer enable=\"true\"/>\n"
    "      <TakeObjEffectBrush enable=\"false\"\n"
    "        data_path=\"Data/Gui/Effects/TakeObjEffectBrush\" playing_time=\"1.0\"\n"
    "        brush_shift_from_center=\"-12; -12\">\n"
    "        <contour_appearance_params alpha_dst=\"255\" alpha_speed=\"510\"/>\n"
    "        <contour_params color=\"255; 230; 120\" width=\"3\" alpha_0=\"255\"\n"
    "          alpha_1=\"0\"/>\n"
    "      </TakeObjEffectBrush>\n"
    "    </take_obj_effects>\n";

} // namespace

bool write_demo_take_effects(const std::string& root) {
    const std::string folder = brush_folder;
    return write_picture(root, "Data/Gui/Effects/take_star.png", 10, 10, take_star_pixel) &&
           write_picture(root, folder + "brush.png", 25, 25, sponge_pixel) &&
           write_demo_file(
               root, folder + "brush_data.dat",
               tarvo::game::gui::brush_stroke_file_bytes(demo_zigzag_stroke(64, 64, 4, 1.0f))) &&
           insert_into_demo_file(
               root, "Data/resources.xml", "\"effect_take_obj\"", "  </Group>\n</Resources>",
               "    <Image id=\"effect_take_obj\" path=\"Gui/Effects/take_star.png\"/>\n") &&
           // The unlocking effect's stars, round the opened object and inside it: the same spark.
           insert_into_demo_file(root, "Data/resources.xml", "\"effect_open_obj__star_moving\"",
                                 "  </Group>\n</Resources>",
                                 "    <Image id=\"effect_open_obj__star_moving\" "
                                 "path=\"Gui/Effects/take_star.png\"/>\n"
                                 "    <Image id=\"effect_open_obj__star_inside\" "
                                 "path=\"Gui/Effects/take_star.png\"/>\n") &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<take_obj_effects>", "  </game>\n",
                                 skin_node);
}
