/*
 * Adds the galleries to the demo by splicing XML fragments into resource, skin, layout and text
 * files, then writing the wall pictures and sounds. The fragments depend on one another through
 * shared names: a button in a skin has its place in the layout and its caption among the labels,
 * and the caption's font id is declared in the resources. The box constants drive the painted
 * frame, while the fragments repeat the same numbers as plain text. One chain of calls does all
 * the writing and stops at the first failure.
 */
#include "tools/democontent/DemoGalleries.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <string>

namespace {

// The box the pictures sit in, 4 : 3, a little above the middle of the 1024 by 768 window.
constexpr int box_x = 262, box_y = 130, box_w = 500, box_h = 375, frame = 16;

// The picture box here must equal box_x, box_y, box_w and box_h, or pictures would sit off the
// painted frame. The caption starts at y 530, just under the frame, whose last row is 520.
const char* const common_skin =
    "  <!-- The galleries: the chapters' pictures of the scenes the player finished. -->\n"
    "  <GalleriesManagerScreen enable=\"true\"/>\n"
    "  <GalleryScreen background_image=\"data/Gui/Screens/GalleryScreen/background\">\n"
    "    <picture_box_dst position=\"262; 130\" dimensions=\"500; 375\"/>\n"
    "    <text position=\"162; 530\" dimensions=\"700; 40\" color=\"255; 236; 170\">\n"
    "      <font id=\"menu/GalleryScreen/text/font\"/>\n"
    "    </text>\n"
    "    <room_movement>\n"
    "      <MovementLineParams accel_abs=\"6\" speed_max_abs=\"2.5\" back_accel_abs=\"6\"/>\n"
    "    </room_movement>\n"
    "  </GalleryScreen>\n";

// Each text_path is a key in the text file: the chapter captions and "prev" come from the labels
// below, so a renamed key must change in both places.
const char* const skin =
    "  <GalleriesManagerScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <!-- Its own wall: the menu below would show through. -->\n"
    "    <background-image path=\"Gui/Screens/GalleriesManagerScreen/background\"/>\n"
    "    <back type=\"big\" text_path=\"back\"/>\n"
    "    <chapter_0_button type=\"big\" text_path=\"gallery_chapter_0\"/>\n"
    "    <chapter_1_button type=\"big\" text_path=\"gallery_chapter_1\"/>\n"
    "  </GalleriesManagerScreen>\n"
    "  <GalleryScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <back type=\"hud\" text_path=\"back\"/>\n"
    "    <next type=\"hud\" text_path=\"next\" position_when_picture_by_screen=\"890; 722\"/>\n"
    "    <prev type=\"hud\" text_path=\"prev\" position_when_picture_by_screen=\"14; 722\"/>\n"
    "  </GalleryScreen>\n";

// Element names must match the skin's buttons. The arrows' row at y 600 clears the caption, which
// ends at 570, and starts at the box's left edge, 262.
const char* const layout = "  <GalleriesManagerScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
                           "    <chapter_0_button position=\"402; 280\"/>\n"
                           "    <chapter_1_button position=\"402; 360\"/>\n"
                           "    <back position=\"402; 600\"/>\n"
                           "  </GalleriesManagerScreen>\n"
                           "  <GalleryScreen position=\"0; 0\" dimensions=\"1024; 768\">\n"
                           "    <prev position=\"262; 600\"/>\n"
                           "    <back position=\"452; 600\"/>\n"
                           "    <next position=\"642; 600\"/>\n"
                           "  </GalleryScreen>\n";

// The id is the one the caption asks for in the common skin.
const char* const fonts = "    <Font id=\"menu/GalleryScreen/text/font\" "
                          "path=\"Fonts/DejaVuSansBold24.txt\"/>\n";

// "Back" and "Next" are the other screens' labels too.
const char* const labels = "    <prev>Previous</prev>\n"
                           "    <gallery_chapter_0>Chapter 1</gallery_chapter_0>\n"
                           "    <gallery_chapter_1>Chapter 2</gallery_chapter_1>\n";

// A room wall of the chapter's colour with a dark wooden frame round the box.
std::function<DemoPixel(int, int)> room(int r, int g, int b) {
    // The colours are captured by value because the returned function outlives this call;
    // references to the parameters would dangle.
    return [r, g, b](int x, int y) -> DemoPixel {
        // Right and bottom bounds are exclusive: the rectangle covers x 246 to 777 and y 114 to
        // 520, the box included.
        const bool in_frame = x >= box_x - frame && x < box_x + box_w + frame &&
                              y >= box_y - frame && y < box_y + box_h + frame;
        if (in_frame) {
            // Distance to the nearest outer edge. The -1 matches the exclusive bounds, so columns
            // 246 and 777 both give 0.
            const int d = std::min(std::min(x - (box_x - frame), box_x + box_w + frame - 1 - x),
                                   std::min(y - (box_y - frame), box_y + box_h + frame - 1 - y));
            // The wood lightens inwards: shade is 70 at the outer edge and 145 at d = 15, the
            // frame's innermost ring.
            const int shade = 70 + d * 5;
            return rgb(shade + 30, shade, shade / 2);
        }
        // Wide vertical stripes of wallpaper.
        const int stripe = (x / 48) % 2 ? 12 : 0;
        // The manager's wall repeats this pattern with the numbers written out: 90, 70, 60 plus 12
        // gives its 102, 82, 72. A change of stripe or colour belongs in both.
        return rgb(r + stripe, g + stripe, b + stripe);
    };
}

} // namespace

// A failure leaves the files written before it in place and skips the rest.
bool write_demo_galleries(const std::string& root) {
    // The common skin names background.png in this folder without its extension, so renaming the
    // picture means editing that text too.
    const std::string folder = "Data/Gui/Screens/GalleryScreen/";
    // The state's name completes the file name. Enlarging rises from 392 to 587.33 and shrinking
    // falls back; each resting state sounds the note its movement ended on.
    const std::string sounds = "Data/Sound/Game/GalleryScreen/picture_state__";
    // The third argument of each insertion is a piece of the inserted text, so editing an opening
    // tag or id above may mean editing it here. The two-line anchor matches only the group that
    // closes right before the end of the resources.
    return insert_into_demo_file(root, "Data/resources.xml", "menu/GalleryScreen/text/font",
                                 "  </Group>\n</Resources>", fonts) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<GalleryScreen background",
                                 "</menu>", common_skin) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<GalleryScreen position", "</menu>",
                                 skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<GalleryScreen position",
                                 "</menu>", layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<gallery_chapter_0>", "  </buttons>\n",
                                 labels) &&
           write_picture(root, folder + "background.png", 1024, 768, room(90, 70, 60)) &&
           // The manager's wall is the galleries' without the box, under its caption.
           write_picture(
               root, "Data/Gui/Screens/GalleriesManagerScreen/background.png", 1024, 768,
               [](int x, int) { return (x / 48) % 2 ? rgb(102, 82, 72) : rgb(90, 70, 60); },
               {{"DejaVuSansBold48", L"Gallery", 512, 170, rgb(255, 236, 170)}}) &&
           write_picture(root, folder + "background_for_chapter_0.png", 1024, 768,
                         room(60, 80, 110)) &&
           write_picture(root, folder + "background_for_chapter_1.png", 1024, 768,
                         room(70, 100, 70)) &&
           write_demo_file(root, sounds + "from_box_to_screen.wav",
                           demo_wav({392.0, 587.33}, 0.12, 0.2)) &&
           write_demo_file(root, sounds + "by_screen.wav", demo_wav({587.33}, 0.1, 0.15)) &&
           write_demo_file(root, sounds + "from_screen_to_box.wav",
                           demo_wav({587.33, 392.0}, 0.12, 0.2)) &&
           write_demo_file(root, sounds + "by_box.wav", demo_wav({392.0}, 0.1, 0.15));
}
