/*
 * Builds the demo's end-of-scene screen under root: fragments are added to four XML files, a
 * background is painted pixel by pixel and three sounds are written. The fragments refer to one
 * another by id, as the two skins name fonts that the resource fragment declares. The picture and
 * the skin must agree as well, since the dark opening painted here is the rectangle the skin gives
 * for the shrunken scene. The steps run as one chain that stops at the first failure.
 */
#include "tools/democontent/DemoScaling.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <string>

namespace {

// The frame's opening, where the scene's picture comes to rest: a 4 : 3 box in the middle of
// the 1024 by 768 window, a little above the centre to leave room for the second line.
constexpr int box_x = 262, box_y = 150, box_w = 500, box_h = 375, border = 18;

// The box 262; 150 and 500; 375 repeats box_x, box_y, box_w and box_h by hand, so a change to
// those constants must be made here too, or the scene no longer fits its painted opening. The
// caption spans rows 64 to 103, clear of the frame, which starts at row 132.
const char* const common_skin =
    "  <!-- A finished scene shrinks into the frame on this background; the interface slides\n"
    "       out to the left first. -->\n"
    "  <ScalingGameScreen background_fname=\"data/Gui/Screens/ScalingGameScreen/background\">\n"
    "    <interface>\n"
    "      <movement accel_abs=\"4000\" speed_max_abs=\"1600\" back_accel_abs=\"4000\"/>\n"
    "    </interface>\n"
    "    <game_image_box_dst position=\"262; 150\" dimensions=\"500; 375\"/>\n"
    "    <text position=\"162; 64\" dimensions=\"700; 40\" color=\"255; 236; 170\">\n"
    "      <font id=\"menu/ScalingGameScreen/text/font\"/>\n"
    "    </text>\n"
    "  </ScalingGameScreen>\n";

// Rows 560 to 619 lie below the frame, whose last row is 150 + 375 + 18 - 1 = 542.
const char* const skin = "  <ScalingGameScreen>\n"
                         "    <text_1 position=\"162; 560\" dimensions=\"700; 60\""
                         " color=\"235; 238; 250\">\n"
                         "      <font id=\"menu/ScalingGameScreen/text_1/font\"/>\n"
                         "    </text_1>\n"
                         "  </ScalingGameScreen>\n";

const char* const fonts = "    <Font id=\"menu/ScalingGameScreen/text/font\" "
                          "path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
                          "    <Font id=\"menu/ScalingGameScreen/text_1/font\" "
                          "path=\"Fonts/DejaVuSans16.txt\"/>\n";

// The key text_1 has the same name as the element in the skin above, so rename both together.
const char* const texts = "  <ScalingGameScreen>\n"
                          "    <text_1>The room is kept in your gallery. Click to go on.</text_1>\n"
                          "    <demo>The Study, Set in Order</demo>\n"
                          "    <demo_lamp>The Lamp-lit Corner</demo_lamp>\n"
                          "    <demo_bonus>The Bonus Room</demo_bonus>\n"
                          "    <demo_group>The Collector's Shelf</demo_group>\n"
                          "    <demo_keys>The Room of Keys</demo_keys>\n"
                          "    <demo_images>The Picture Hunt</demo_images>\n"
                          "    <demo_pairs>The Room of Pairs</demo_pairs>\n"
                          "    <demo_dark>The Dark Cellar</demo_dark>\n"
                          "    <demo_rain>The Rainy Porch</demo_rain>\n"
                          "    <demo_place>The Things Put Back</demo_place>\n"
                          "  </ScalingGameScreen>\n";

// A deep blue wall with a gilded frame round the box; the box itself stays dark, the picture
// covers it.
DemoPixel background_pixel(int x, int y) {
    // Covers columns 262 to 761 and rows 150 to 524. This test has to come first, because the
    // frame's rectangle below includes the box.
    const bool in_box = x >= box_x && x < box_x + box_w && y >= box_y && y < box_y + box_h;
    if (in_box)
        return rgb(10, 10, 16);
    const bool in_frame = x >= box_x - border && x < box_x + box_w + border &&
                          y >= box_y - border && y < box_y + box_h + border;
    if (in_frame) {
        // The distance to the nearest outer edge of the frame, 0 on the rim; the - 1 lets the
        // right and bottom edges start at 0 too. With the box already ruled out, d stays within 0
        // to 17.
        const int d = std::min(std::min(x - (box_x - border), box_x + box_w + border - 1 - x),
                               std::min(y - (box_y - border), box_y + box_h + border - 1 - y));
        // Brightens from 150 at the rim to 150 + 17 * 90 / 18 = 235 beside the opening, where the
        // gold is 235, 176, 78.
        const int shade = 150 + (d * 90) / border;
        return rgb(shade, shade * 3 / 4, shade / 3);
    }
    // Falls from 40 on the top row to 17 on the last, as 767 * 24 / 768 rounds down to 23. The
    // wall thus darkens from 20, 24, 70 to 8, 12, 47.
    const int fade = 40 - (y * 24) / 768;
    return rgb(fade / 2, fade / 2 + 4, fade + 30);
}

} // namespace

bool write_demo_scaling(const std::string& root) {
    const std::string sounds = "Data/Sound/Game/ScalingGameScreen/";
    // The third argument of each insertion is a string that also occurs in the text being added,
    // so change the two together. The common skin's tag carries an attribute, which is why its
    // string is not the plain "<ScalingGameScreen>" used for the others.
    return insert_into_demo_file(root, "Data/resources.xml", "menu/ScalingGameScreen/text/font",
                                 "  </Group>\n</Resources>", fonts) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<ScalingGameScreen background",
                                 "</menu>", common_skin) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<ScalingGameScreen>", "</menu>",
                                 skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<ScalingGameScreen>", "</menu>", texts) &&
           write_picture(root, "Data/Gui/Screens/ScalingGameScreen/background.png", 1024, 768,
                         background_pixel) &&
           write_demo_file(root, sounds + "interface_disappear.wav",
                           demo_wav({523.25, 392.0}, 0.12, 0.2)) &&
           write_demo_file(root, sounds + "scaling.wav", demo_wav({392.0, 523.25}, 0.2, 0.15)) &&
           write_demo_file(root, sounds + "complete.wav",
                           demo_wav({523.25, 659.25, 783.99}, 0.15, 0.2));
}
