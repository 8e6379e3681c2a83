/*
 * Adds the options screen, the credits and three question dialogs to demo data already on disk.
 * Six insertions put resource, skin, layout and text nodes into five XML files; then the pictures
 * those nodes name are drawn and one sound is written. The constant strings and resources() supply
 * the nodes, and two picture functions supply the images. These parts meet through ids, paths and
 * sizes alone, so a name or dimension changed in one of them must be changed wherever else it
 * appears. Each step reports success as a bool, and the first false ends the run.
 */
#include "tools/democontent/DemoFrontDialogs.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <string>

namespace {

// These are node names as well as parts of ids: the layout string places a check box under each of
// the three, so a renamed entry must be renamed there too.
const char* const check_buttons[] = {"full-screen", "acceleration", "custom-cursors"};
// The order matters: write_options_pictures() uses an index into this list to pick both the file
// name and the colours, so entry 3 has to stay the greyed look. resources() builds its paths from
// the same words.
const char* const check_states[] = {"normal", "active", "selected", "disabled"};

// The fonts of the options' titles and of the credits' captions, the pictures of the sliders
// and of the three check boxes (one set of eight states shared by the three): resources of the
// "Common" group.
std::string resources() {
    // The layout gives these fonts no path of their own; the credits' slides in common_skin refer
    // to the third one by its id, so the two spellings must agree.
    std::string r =
        "    <Font id=\"menu/options-screen/volumes_titles/font\" "
        "path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
        "    <Font id=\"menu/options-screen/check_boxes_titles/font\" "
        "path=\"Fonts/DejaVuSans16.txt\"/>\n"
        "    <Font id=\"menu/credits/slides/text/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n";
    // Both sliders get ids of their own but point at the same two files, so a new track or thumb
    // picture changes sound and music together.
    for (const char* slider : {"sound", "music"}) {
        r += std::string("    <Image id=\"menu/options-screen/") + slider +
             "/track\" path=\"Gui/Options/track\"/>\n";
        r += std::string("    <Image id=\"menu/options-screen/") + slider +
             "/thumb\" path=\"Gui/Options/thumb\"/>\n";
    }
    // Makes 3 x 2 x 4 = 24 ids over 8 files. An empty "checked" starts with the terminating zero,
    // so *checked is false and picks "off_". For example, "acceleration" with "checked-" and
    // "active" gives the id "menu/options-screen/acceleration/checked-active" and the path
    // "Gui/Options/check_on_active".
    for (const char* button : check_buttons)
        for (const char* checked : {"", "checked-"})
            for (const char* state : check_states)
                r += std::string("    <Image id=\"menu/options-screen/") + button + "/" + checked +
                     state + "\" path=\"Gui/Options/check_" + (*checked ? "on_" : "off_") + state +
                     "\"/>\n";
    return r;
}

// Each text_path here is the name of a label in the texts' buttons node; button_labels adds six of
// them, while "ok", "cancel", "yes" and "no" are not among those. The paths carry no extension:
// "Gui/Dialogs/options" is the options.png drawn below, and "data/sound/menu/measure" is the
// measure.wav written at the very end.
const char* const skin =
    "  <!-- The options: two volume sliders and three check boxes on a panel of\n"
    "       their own; every change counts at once. -->\n"
    "  <options-screen>\n"
    "    <background-image path=\"Gui/Dialogs/options\"/>\n"
    "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
    "    <cancel type=\"dialog\" text_path=\"cancel\"/>\n"
    "    <credits type=\"dialog\" text_path=\"credits\"/>\n"
    "    <sound>\n"
    "      <title color=\"255; 236; 170\"/>\n"
    "    </sound>\n"
    "    <music>\n"
    "      <title color=\"255; 236; 170\"/>\n"
    "    </music>\n"
    "    <check_boxes_titles x=\"90\" color=\"235; 238; 250\"/>\n"
    "    <measuring-sound path=\"data/sound/menu/measure\"/>\n"
    "  </options-screen>\n"
    "  <!-- The credits, over their own background. -->\n"
    "  <credits>\n"
    "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
    "  </credits>\n"
    "  <!-- The questions of the best results and of the main menu. -->\n"
    "  <confirm-remove-results type=\"question\">\n"
    "    <ok type=\"dialog\" text_path=\"yes\"/>\n"
    "    <cancel type=\"dialog\" text_path=\"no\"/>\n"
    "  </confirm-remove-results>\n"
    "  <continue-saved-game type=\"message\">\n"
    "    <load-saved-game type=\"dialog\" text_path=\"load_saved\"/>\n"
    "    <start-new-game type=\"dialog\" text_path=\"new_game\"/>\n"
    "    <cancel type=\"dialog\" text_path=\"cancel\"/>\n"
    "  </continue-saved-game>\n"
    "  <select-gamemode type=\"message\">\n"
    "    <campaign type=\"dialog\" text_path=\"campaign\"/>\n"
    "    <single type=\"dialog\" text_path=\"single\"/>\n"
    "    <back type=\"dialog\" text_path=\"back\"/>\n"
    "  </select-gamemode>\n";

// The options' panel is 480 by 440: the sliders beside their titles, the check boxes in a
// column with their titles to the right, the credits and OK at the bottom.
const char* const layout = "  <options-screen position=\"0; 0\" dimensions=\"480; 440\">\n"
                           "    <sound position=\"180; 96\" dimensions=\"260; 24\">\n"
                           "      <title position=\"40; 116\"/>\n"
                           "    </sound>\n"
                           "    <music position=\"180; 146\" dimensions=\"260; 24\">\n"
                           "      <title position=\"40; 166\"/>\n"
                           "    </music>\n"
                           "    <full-screen position=\"48; 198\" dimensions=\"28; 28\"/>\n"
                           "    <acceleration position=\"48; 242\" dimensions=\"28; 28\"/>\n"
                           "    <custom-cursors position=\"48; 286\" dimensions=\"28; 28\"/>\n"
                           "    <credits position=\"60; 362\"/>\n"
                           "    <ok position=\"260; 362\"/>\n"
                           "    <cancel position=\"260; 362\"/>\n"
                           "  </options-screen>\n"
                           "  <credits position=\"0; 0\" dimensions=\"1024; 768\">\n"
                           "    <ok position=\"432; 690\"/>\n"
                           "  </credits>\n"
                           "  <confirm-remove-results>\n"
                           "    <text position=\"30; 84\" dimensions=\"420; 64\" align=\"center\"\n"
                           "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
                           "    <ok position=\"60; 166\"/>\n"
                           "    <cancel position=\"260; 166\"/>\n"
                           "  </confirm-remove-results>\n"
                           "  <continue-saved-game>\n"
                           "    <text position=\"30; 76\" dimensions=\"420; 40\" align=\"center\"\n"
                           "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
                           "    <load-saved-game position=\"160; 136\"/>\n"
                           "    <start-new-game position=\"160; 196\"/>\n"
                           "    <cancel position=\"160; 256\"/>\n"
                           "  </continue-saved-game>\n"
                           "  <select-gamemode>\n"
                           "    <text position=\"30; 76\" dimensions=\"420; 40\" align=\"center\"\n"
                           "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
                           "    <campaign position=\"160; 136\"/>\n"
                           "    <single position=\"160; 196\"/>\n"
                           "    <back position=\"160; 256\"/>\n"
                           "  </select-gamemode>\n";

// The slide show: a slide every five seconds, each fading in over one, its picture above its
// caption.
const char* const common_skin =
    "  <!-- The credits' slides: pictures \"slide0\", \"slide1\", ... in the\n"
    "       folder, each with its caption from the texts. -->\n"
    "  <credits>\n"
    "    <slides images_dir=\"data/Gui/Credits\" alpha_inc_time=\"1\" slide_time=\"5\">\n"
    "      <image position=\"312; 150\"/>\n"
    "      <text position=\"212; 480\" dimensions=\"600; 120\" color=\"235; 238; 250\">\n"
    "        <font id=\"menu/credits/slides/text/font\"/>\n"
    "      </text>\n"
    "    </slides>\n"
    "  </credits>\n";

// The keys of the check boxes' titles are not all spelled like the check boxes' nodes:
// "acceleration_3d" and "custom_cursors" stand here beside "acceleration" and "custom-cursors" in
// check_buttons. The slide keys go by the picture names, so slide0 to slide2 need one entry for
// each picture that write_credits_pictures() draws.
const char* const texts =
    "  <options-screen>\n"
    "    <sound>Sound</sound>\n"
    "    <music>Music</music>\n"
    "    <full-screen>Full screen</full-screen>\n"
    "    <acceleration_3d>3D acceleration</acceleration_3d>\n"
    "    <custom_cursors>The game's own cursors</custom_cursors>\n"
    "  </options-screen>\n"
    "  <credits>\n"
    "    <slides>\n"
    "      <slide0>Findwell: a hidden-object game, made by the Tarvo team.</slide0>\n"
    "      <slide1>Pictures, sounds and fonts of this demo are drawn by the game's own "
    "tools; the fonts come from DejaVu Sans.</slide1>\n"
    "      <slide2>Thank you for playing!</slide2>\n"
    "    </slides>\n"
    "  </credits>\n"
    "  <confirm-remove-results\n"
    "    title=\"Clear the results?\"\n"
    "    text=\"All best results will be removed.\"/>\n"
    "  <continue-saved-game\n"
    "    title=\"A game is saved\"\n"
    "    text=\"Go on with your saved game or start anew?\"/>\n"
    "  <select-gamemode\n"
    "    title=\"Game mode\"\n"
    "    text=\"How do you want to play?\"/>\n";

// Kept apart from the other texts because these go into the existing buttons node, before its
// closing tag, and not straight into the menu node.
const char* const button_labels = "    <credits>Credits</credits>\n"
                                  "    <load_saved>Saved game</load_saved>\n"
                                  "    <new_game>New game</new_game>\n"
                                  "    <campaign>Campaign</campaign>\n"
                                  "    <single>Single level</single>\n"
                                  "    <back>Back</back>\n";

// The box is half open: x0 and y0 are inside, x1 and y1 are not, so its width is x1 - x0. The
// groove's box from 4 to 256 therefore covers 252 columns and leaves 4 free at either end of the
// 260-pixel picture.
bool in_box(int x, int y, int x0, int y0, int x1, int y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// The options' panel with its title, the sliders' groove and thumb, and the check box in its
// four looks, unchecked and with a tick.
bool write_options_pictures(const std::string& root) {
    // The sizes repeat those in the layout: 480 by 440 for the panel, 260 by 24 for a slider. The
    // thumb has the track's height of 24. Outside the groove the track's pixel is 0, whose zero
    // alpha leaves the panel visible. The calls are chained with ||, so a picture that fails keeps
    // the later ones from being drawn.
    if (!write_picture(root, "Data/Gui/Dialogs/options.png", 480, 440,
                       plate(480, 440, 16, {rgb(40, 52, 96), rgb(22, 28, 58), rgb(200, 210, 240)}),
                       {{"DejaVuSansBold24", L"Options", 240, 24, rgb(255, 236, 170)}}) ||
        !write_picture(
            root, "Data/Gui/Options/track.png", 260, 24,
            [](int x, int y) { return in_box(x, y, 4, 10, 256, 14) ? rgb(150, 160, 200) : 0; }) ||
        !write_picture(root, "Data/Gui/Options/thumb.png", 16, 24,
                       plate(16, 24, 4, {rgb(255, 220, 120), rgb(220, 160, 40), rgb(90, 60, 20)})))
        return false;
    // One set of colours for each entry of check_states, in the same order.
    const Plate looks[4] = {
        {rgb(235, 238, 250), rgb(200, 205, 225), rgb(60, 70, 110)},
        {rgb(255, 250, 220), rgb(230, 225, 190), rgb(120, 100, 40)},
        {rgb(200, 205, 225), rgb(170, 175, 200), rgb(60, 70, 110)},
        {rgb(130, 130, 130), rgb(110, 110, 110), rgb(80, 80, 80)},
    };
    // Draws the eight files that resources() names, each look once without and once with the tick,
    // at the 28 by 28 the layout gives a check box.
    for (int look = 0; look < 4; ++look)
        for (const bool on : {false, true}) {
            // The plain box is made once per picture and copied into the pixel function, which
            // falls back on it wherever the tick does not cover.
            const auto box = plate(28, 28, 5, looks[look]);
            // Look 3 is "disabled": its tick is grey like its box, the other three share a green
            // one.
            const DemoPixel tick = look == 3 ? rgb(70, 70, 70) : rgb(40, 150, 60);
            if (!write_picture(root,
                               std::string("Data/Gui/Options/check_") + (on ? "on_" : "off_") +
                                   check_states[look] + ".png",
                               28, 28, [box, on, tick](int x, int y) {
                                   // Two strokes of a tick: down to (11, 20), then up to (22, 7).
                                   const bool down =
                                       x >= 6 && x <= 11 && std::abs(y - (x + 9)) <= 1;
                                   // The first stroke runs along y = x + 9 from (6, 15); both
                                   // strokes include x = 11, where each gives y = 20, so they join
                                   // without a gap. The rise of 13 over 11 columns is worked out
                                   // in whole numbers, multiplying first: at x = 16 it is 65 / 11
                                   // = 5, so y = 15. The tolerance of 1 makes each stroke three
                                   // pixels high in every column.
                                   const bool up = x >= 11 && x <= 22 &&
                                                   std::abs(y - (20 - (x - 11) * 13 / 11)) <= 1;
                                   // The && binds tighter than the ?:, so an unchecked box takes
                                   // the plain pixel everywhere.
                                   return on && (down || up) ? tick : box(x, y);
                               }))
                return false;
        }
    return true;
}

// The credits' dark background with a thin frame, and three slides: the lamp, the brush and
// the heart, each 400 by 300.
bool write_credits_pictures(const std::string& root) {
    // The size is the 1024 by 768 of the credits node in the layout, and the title's x of 512 is
    // half the width.
    if (!write_picture(root, "Data/Gui/Backgrounds/credits-background.png", 1024, 768,
                       [](int x, int y) {
                           // Inside the outer box but not the inner one leaves a band 4 pixels
                           // thick, 24 pixels in from each edge of the picture.
                           if (in_box(x, y, 24, 24, 1000, 744) && !in_box(x, y, 28, 28, 996, 740))
                               return rgb(120, 135, 190);
                           // Darkest at the top: the shade goes from 20 at y = 0 to 49 at y = 767.
                           // The product has to come before the division, since y / 768 alone
                           // would be 0 in every row.
                           const int shade = 20 + y * 30 / 768;
                           return rgb(shade, shade + 4, shade + 30);
                       },
                       {{"DejaVuSansBold24", L"Credits", 512, 60, rgb(255, 236, 170)}}))
        return false;
    // The array's position is the slide's number, so the order here must follow the captions
    // slide0 to slide2 in the texts.
    const struct {
        DemoPixel ground, mark;
        const wchar_t* word;
    } slides[] = {{rgb(30, 60, 120), rgb(240, 180, 40), L"Findwell"},
                  {rgb(30, 90, 60), rgb(235, 238, 250), L"Made with care"},
                  {rgb(100, 30, 60), rgb(250, 120, 150), L"Thank you"}};
    for (int k = 0; k < 3; ++k) {
        const auto& s = slides[k];
        // The file name is the "slide" and number that the common skin's comment describes, in the
        // folder its images_dir names. At 400 wide and placed at x = 312, a slide leaves 312
        // pixels on both sides of the 1024-pixel screen; its lower edge at 150 + 300 = 450 stays
        // above the caption at 480.
        if (!write_picture(root, "Data/Gui/Credits/slide" + std::to_string(k) + ".png", 400, 300,
                           [s](int x, int y) {
                               // The mark is a disc of radius 70 around (200, 130), tested on
                               // squared distances so that no root is needed. It ends at y = 200,
                               // above the word placed at y = 240.
                               const int dx = x - 200, dy = y - 130;
                               return dx * dx + dy * dy <= 70 * 70 ? s.mark : s.ground;
                           },
                           {{"DejaVuSansBold24", s.word, 200, 240, rgb(255, 255, 255)}}))
            return false;
    }
    return true;
}

} // namespace

// The five XML files must exist before this runs, as their closing tags are where the new nodes
// go. The && chain stops at the first failure, and insertions already made stay on disk.
bool write_demo_front_dialogs(const std::string& root) {
    // The closing tags of group and document are matched together, because a group's closing tag
    // alone could also be found at the end of an earlier group. In all six calls the third
    // argument is a string that occurs in the inserted text, so edit the two together. That is why
    // the layout's has a space where the skin's has ">", and why the labels' spells out the whole
    // credits element: the texts inserted just before also contain a "<credits>" node.
    return insert_into_demo_file(root, "Data/resources.xml",
                                 "menu/options-screen/volumes_titles/font",
                                 "  </Group>\n</Resources>", resources()) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<options-screen>", "</menu>", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<options-screen ", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<slides images_dir=", "</menu>",
                                 common_skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<options-screen>", "</menu>", texts) &&
           insert_into_demo_file(root, "Data/en.xml", "<credits>Credits</credits>",
                                 "  </buttons>\n", button_labels) &&
           write_options_pictures(root) && write_credits_pictures(root) &&
           write_demo_file(root, "Data/sound/menu/measure.wav",
                           demo_wav({660.0, 880.0}, 0.12, 0.4));
}
