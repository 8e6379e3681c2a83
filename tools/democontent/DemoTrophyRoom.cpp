/*
 * Builds the trophy room and its shop: the room, panel, slots, trophies and buttons as computed
 * pictures, and the XML that prices, places and labels them. It also styles the two record tables,
 * best results and level records. Each picture comes from a function of x and y; the lamp and the
 * toggle are made by functions that return such a function, so one drawing serves several
 * variants. The entry point writes the pictures first and then edits the shared files one after
 * another, giving up at the first failure.
 */
#include "tools/democontent/DemoTrophyRoom.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <string>

namespace {

// Button pictures are named without an extension, and the toggle's names have to match the files
// that write_pictures creates. The selected state shares the active picture, so two drawings cover
// three states.
const char* const resources =
    "    <Font id=\"menu/trophy-room/BuyInterface/price/font\" "
    "path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "    <Font id=\"menu/trophy-room/BuyInterface/Slot/title\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Font id=\"menu/trophy-room/money/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "    <Font id=\"menu/best-results/name/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "    <Font id=\"menu/best-results/score/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "    <Font id=\"menu/LevelRecordsScreen/name/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Font id=\"menu/LevelRecordsScreen/score/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Image id=\"menu/trophy-room/hide_buy_interface/normal\" "
    "path=\"Gui/trophy/toggle_hide_normal\"/>\n"
    "    <Image id=\"menu/trophy-room/hide_buy_interface/active\" "
    "path=\"Gui/trophy/toggle_hide_active\"/>\n"
    "    <Image id=\"menu/trophy-room/hide_buy_interface/selected\" "
    "path=\"Gui/trophy/toggle_hide_active\"/>\n"
    "    <Image id=\"menu/trophy-room/show_buy_interface/normal\" "
    "path=\"Gui/trophy/toggle_show_normal\"/>\n"
    "    <Image id=\"menu/trophy-room/show_buy_interface/active\" "
    "path=\"Gui/trophy/toggle_show_active\"/>\n"
    "    <Image id=\"menu/trophy-room/show_buy_interface/selected\" "
    "path=\"Gui/trophy/toggle_show_active\"/>\n";

// The demo chapter's own room and shop; the chapter-less shop stays as it was.
const char* const common_shop =
    "    <!-- The shop panel slides out of the left edge; its slots'\n"
    "         arrows scroll through the trophies left to buy. -->\n"
    "    <BuyInterface hideable=\"true\" position_hide_x=\"-236\">\n"
    "      <Slot text_position_center=\"100; 178\">\n"
    "        <title position_center=\"100; 18\" color=\"255; 236; 170\"/>\n"
    "        <price color=\"255; 215; 70\"/>\n"
    "        <items_scrolling enable=\"true\"/>\n"
    "      </Slot>\n"
    "    </BuyInterface>\n"
    "    <!-- The first chapter's room: a ribbon given away, and two\n"
    "         lamps of one group, of which the one bought last stands. -->\n"
    "    <chapter0 background=\"data/gui/trophy/room\">\n"
    "      <items_sell>\n"
    "        <slot0 pos=\"20; 120\" size=\"200; 200\">\n"
    "          <trophy0 fname=\"demo_ribbon\" price=\"0\" pos=\"420; 300\" depth=\"1\"/>\n"
    "        </slot0>\n"
    "        <slot1 pos=\"20; 360\" size=\"200; 200\">\n"
    "          <trophy0 fname=\"golden_lamp\" price=\"50\" pos=\"640; 250\" depth=\"2\"\n"
    "            group=\"lamp\"/>\n"
    "          <trophy1 fname=\"silver_lamp\" price=\"30\" pos=\"640; 250\" depth=\"2\"\n"
    "            group=\"lamp\"/>\n"
    "        </slot1>\n"
    "      </items_sell>\n"
    "    </chapter0>\n";

// The toggle's 32 by 96 is the size of its drawn pictures. The labels "done", "shop_previous" and
// "shop_next" are added to the language file from the labels block below.
const char* const skin = "  <!-- The trophy room: the campaign's next level, the shop's toggle\n"
                         "       and the menu; \"back\" when it only shows the trophies. -->\n"
                         "  <trophy-room position=\"0; 0\" dimensions=\"1024; 768\">\n"
                         "    <play type=\"big\" text_path=\"play\"/>\n"
                         "    <done type=\"big\" text_path=\"done\"/>\n"
                         "    <menu type=\"dialog\" text_path=\"menu\"/>\n"
                         "    <back type=\"dialog\" text_path=\"back\"/>\n"
                         "    <show_buy_interface dimensions=\"32; 96\"/>\n"
                         "    <money color=\"255; 215; 70\">\n"
                         "      <font id=\"menu/trophy-room/money/font\"/>\n"
                         "    </money>\n"
                         "    <BuyInterface>\n"
                         "      <Slot>\n"
                         "        <items_scrolling>\n"
                         "          <left type=\"hud_small\" text_path=\"shop_previous\"/>\n"
                         "          <right type=\"hud_small\" text_path=\"shop_next\"/>\n"
                         "        </items_scrolling>\n"
                         "      </Slot>\n"
                         "    </BuyInterface>\n"
                         "  </trophy-room>\n"
                         "  <LevelRecordsScreen>\n"
                         "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
                         "    <name color=\"235; 238; 250\"/>\n"
                         "    <score color=\"255; 236; 170\"/>\n"
                         "  </LevelRecordsScreen>\n";

// This ends with an opened default tag on purpose: it replaces a piece of the file that ends with
// the same tag, and the rest of that node, with its closing tags, follows in the file. Closing it
// here would break the XML.
const char* const best_results_skin = "  <best-results type=\"message\">\n"
                                      "    <name color=\"235; 238; 250\"/>\n"
                                      "    <score color=\"255; 236; 170\"/>\n"
                                      "    <cancel type=\"dialog\" text_path=\"close\"/>\n"
                                      "    <clear type=\"dialog\" text_path=\"clear\"/>\n"
                                      "    <default>";

// The play and done buttons share one place. The toggle at x 240 stands just right of the
// 236-pixel panel. In both tables the name and score columns have the same starting height and the
// same offset, which keeps a player's name level with the score.
const char* const layout = "  <trophy-room position=\"0; 0\" dimensions=\"1024; 768\">\n"
                           "    <play position=\"780; 680\"/>\n"
                           "    <done position=\"780; 680\"/>\n"
                           "    <menu position=\"840; 20\"/>\n"
                           "    <back position=\"840; 690\"/>\n"
                           "    <show_buy_interface position=\"240; 330\"/>\n"
                           "    <money position=\"300; 24\"/>\n"
                           "    <BuyInterface>\n"
                           "      <Slot>\n"
                           "        <items_scrolling>\n"
                           "          <left position=\"4; 86\"/>\n"
                           "          <right position=\"124; 86\"/>\n"
                           "        </items_scrolling>\n"
                           "      </Slot>\n"
                           "    </BuyInterface>\n"
                           "  </trophy-room>\n"
                           "  <best-results>\n"
                           "    <name position=\"80; 70\" offset=\"0; 21\"/>\n"
                           "    <score position=\"320; 70\" offset=\"0; 21\"/>\n"
                           "    <cancel position=\"60; 290\"/>\n"
                           "    <clear position=\"260; 290\"/>\n"
                           "  </best-results>\n"
                           "  <LevelRecordsScreen>\n"
                           "    <name position=\"80; 76\" offset=\"0; 20\"/>\n"
                           "    <score position=\"320; 76\" offset=\"0; 20\"/>\n"
                           "    <ok position=\"160; 290\"/>\n"
                           "  </LevelRecordsScreen>\n";

// The path chapter0/items_sell/slot0 repeats the shop's structure in the common skin, so a slot
// renumbered there needs its title moved here. %value% marks the place of the amount.
const char* const texts = "  <trophy-room>\n"
                          "    <money>Coins: %value%</money>\n"
                          "    <chapter0>\n"
                          "      <items_sell>\n"
                          "        <slot0><title>A gift</title></slot0>\n"
                          "        <slot1><title>Lamps</title></slot1>\n"
                          "      </items_sell>\n"
                          "    </chapter0>\n"
                          "  </trophy-room>\n";

// These are attributes, not elements, because they go inside an open tag, in front of its last
// attribute, silver_compass. The names are the trophies' fname values from the shop.
const char* const trophy_names = "    demo_ribbon=\"Blue ribbon\"\n"
                                 "    silver_lamp=\"Silver lamp\"\n";

// The shop's arrows have labels of their own: "next" and "back" are other screens' words.
const char* const labels = "    <done>Done</done>\n"
                           "    <clear>Clear</clear>\n"
                           "    <shop_previous>&lt;</shop_previous>\n"
                           "    <shop_next>&gt;</shop_next>\n";

// Compares squares, which avoids a root and stays in whole numbers. The rim counts as inside: with
// r = 22, a point exactly 22 pixels away belongs to the disc.
bool in_disc(int x, int y, int cx, int cy, int r) {
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// A panelled wall over a wooden floor, with a shelf where the trophies stand.
DemoPixel room_pixel(int x, int y) {
    // Boards of 96 by 24 pixels in two browns, alternating like a chessboard: at (100, 521) the
    // sum is 1 + 21 = 22, even, which gives the lighter one.
    if (y > 520)
        return ((x / 96 + y / 24) % 2) ? rgb(110, 70, 40) : rgb(120, 78, 45);
    // The shelf covers rows 381 to 395 and columns 361 to 859. It is tested before the wall
    // because the first match returns.
    if (y > 380 && y < 396 && x > 360 && x < 860)
        return rgb(90, 55, 30);
    // A darker groove 4 pixels wide every 128 pixels, eight across the 1024-pixel wall.
    const int shade = (x % 128 < 4) ? 20 : 0;
    return rgb(70 - shade, 85 - shade, 110 - shade);
}

// The shop panel: a dark column with a lighter edge on the right.
DemoPixel panel_pixel(int x, int) {
    // In a picture 236 wide the edge is columns 233 to 235. The rest has an alpha of 220, so a
    // little of the room shows through.
    return x > 232 ? rgb(200, 170, 110) : DemoPixel(220) << 24 | 0x1E1A28u;
}

DemoPixel slot_pixel(int x, int y) {
    // The limits fit a 200 by 200 picture and give a frame of 3 pixels on every side: 0 to 2 and
    // 197 to 199. A slot of another size needs other limits.
    const bool edge = x < 3 || y < 3 || x > 196 || y > 196;
    return edge ? rgb(200, 170, 110) : DemoPixel(200) << 24 | 0x302838u;
}

// A lamp: a shade over a stem on a foot, in the metal's colour.
std::function<DemoPixel(int, int)> lamp(DemoPixel metal) {
    // The colour is captured by value because the returned function is used after this call has
    // ended.
    return [metal](int x, int y) -> DemoPixel {
        // The shade widens downwards: the half-width limit is 12 at y = 0 and 12 + 24 = 36 at y =
        // 49. The middle, 50, belongs to a picture 100 wide.
        if (y < 50 && std::abs(x - 50) < 12 + y / 2)
            return rgb(250, 235, 180);
        if (y >= 50 && y < 120 && std::abs(x - 50) < 4)
            return metal;
        // The foot ends at row 129, the last row of the 130-pixel picture, so the lamp stands on
        // the picture's lower edge with no gap.
        if (y >= 120 && y < 130 && std::abs(x - 50) < 26)
            return metal;
        // A zero pixel has zero alpha, which leaves the surroundings of the lamp transparent.
        return 0;
    };
}

DemoPixel ribbon_pixel(int x, int y) {
    // The rosette is tested before the tails so that it covers their upper ends, which start at
    // row 41 while the disc reaches down to row 52.
    if (in_disc(x, y, 40, 30, 22))
        return in_disc(x, y, 40, 30, 10) ? rgb(240, 200, 60) : rgb(40, 90, 200);
    // The tails spread as they fall: their middles are 28 and 52 near the top and, with (99 - 40)
    // / 4 = 14, reach 14 and 66 at row 99. Each is 13 pixels wide.
    if (y > 40 && y < 100 &&
        (std::abs(x - 28 + (y - 40) / 4) < 7 || std::abs(x - 52 - (y - 40) / 4) < 7))
        return rgb(40, 90, 200);
    return 0;
}

// The toggle: an arrow on a tab, pointing the way the panel will go.
std::function<DemoPixel(int, int)> toggle(bool left, bool lit) {
    return [left, lit](int x, int y) -> DemoPixel {
        // Swapping the tip and the base mirrors the arrow. The left one goes with hiding the
        // panel, which slides off to the left, and the right one with showing it.
        const int tip = left ? 8 : 24, base = left ? 24 : 8;
        // Runs from 0 at the tip to 1 at the base in either direction, since the signs cancel: for
        // the right arrow, x = 16 gives -8 / -16 = 0.5.
        const float t = float(x - tip) / float(base - tip);
        // The half-height grows from nothing at the tip to 12 at the base, about row 48, the
        // middle of the 96-pixel tab.
        if (t >= 0 && t <= 1 && std::abs(y - 48) < int(t * 12))
            return rgb(30, 26, 40);
        return lit ? rgb(240, 210, 140) : rgb(200, 170, 110);
    };
}

bool write_pictures(const std::string& root) {
    // The two icons reuse the full-size drawings by mapping 64 pixels back onto the original size:
    // column 63 of the ribbon reads column 63 * 80 / 64 = 78. Multiplying before dividing matters,
    // as x / 64 would be 0 throughout in whole numbers. A change of a trophy's size has to be made
    // in its icon's factors too.
    const std::string folder = "Data/Gui/trophy/";
    return write_picture(root, folder + "room.png", 1024, 768, room_pixel) &&
           write_picture(root, folder + "buy_interface.png", 236, 768, panel_pixel) &&
           write_picture(root, folder + "slot_background.png", 200, 200, slot_pixel) &&
           write_picture(root, folder + "demo_ribbon.png", 80, 100, ribbon_pixel) &&
           write_picture(root, folder + "golden_lamp.png", 100, 130, lamp(rgb(230, 180, 40))) &&
           write_picture(root, folder + "silver_lamp.png", 100, 130, lamp(rgb(200, 205, 215))) &&
           write_picture(root, folder + "icons/demo_ribbon.png", 64, 64,
                         [](int x, int y) { return ribbon_pixel(x * 80 / 64, y * 100 / 64); }) &&
           write_picture(
               root, folder + "icons/silver_lamp.png", 64, 64,
               [](int x, int y) { return lamp(rgb(200, 205, 215))(x * 100 / 64, y * 130 / 64); }) &&
           write_picture(root, folder + "toggle_hide_normal.png", 32, 96, toggle(true, false)) &&
           write_picture(root, folder + "toggle_hide_active.png", 32, 96, toggle(true, true)) &&
           write_picture(root, folder + "toggle_show_normal.png", 32, 96, toggle(false, false)) &&
           write_picture(root, folder + "toggle_show_active.png", 32, 96, toggle(false, true));
}

} // namespace

bool write_demo_trophy_room(const std::string& root) {
    // The replacements look for text that includes line breaks and indentation, so the files must
    // have exactly that layout. None of the replacement texts contains the text it replaces. The
    // names and labels have no single telling tag, so the whole block is passed as its own marker,
    // and any edit to the block changes the marker as well.
    return write_pictures(root) &&
           insert_into_demo_file(root, "Data/resources.xml", "menu/trophy-room/money/font",
                                 "  </Group>\n</Resources>", resources) &&
           insert_into_demo_file(root, "Data/common_skin.xml",
                                 "<chapter0 background=", "  </trophy-room>\n", common_shop) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<trophy-room position=", "</menu>",
                                 skin) &&
           replace_in_demo_file(root, "Data/skin_en.xml", "  <best-results>\n    <default>",
                                best_results_skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml",
                                 "<trophy-room position=", "</menu>", layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<money>Coins", "</menu>", texts) &&
           replace_in_demo_file(
               root, "Data/en.xml", "  <best-results>\n    <default>",
               "  <best-results title=\"Best players\" text=\"\">\n    <default>") &&
           // The tables say all: no text under the titles.
           replace_in_demo_file(root, "Data/en.xml",
                                "  <LevelRecordsScreen\n    title=\"Level records\">",
                                "  <LevelRecordsScreen\n    title=\"Level records\" text=\"\">") &&
           insert_into_demo_file(root, "Data/en.xml", trophy_names,
                                 "    silver_compass=\"Silver compass\"/>", trophy_names) &&
           insert_into_demo_file(root, "Data/en.xml", labels, "  </buttons>\n", labels);
}
