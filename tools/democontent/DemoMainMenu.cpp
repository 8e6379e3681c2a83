/*
 * Draws the main menu's backgrounds, small pictures and intro panels pixel by pixel, then splices
 * the menu's skin, layout, fonts and texts into existing data files. One function, landscape,
 * colours both backgrounds and two of the three comics panels, working in fractions of the picture
 * so that it suits either size. Each background becomes an animation of two meshes, the still
 * scene and a drifting cloud. write_demo_main_menu runs the drawing first and the inserts after
 * it, and ends at the first failure without undoing what is already written.
 */
#include "tools/democontent/DemoMainMenu.h"

#include "animation/Animation.h"
#include "animation/TransformationController.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

namespace a3d = tarvo::popcap::a3d;

// Both folders end in a slash because file names are appended to them directly.
const char* const animation_folder = "Data/Gui/Screens/MainMenu/";
const char* const comics_folder = "Data/Gui/Comics/start/";
// The same 4 to 3 shape as the 460 by 345 fragments in comics_common, so a panel is enlarged
// evenly, by 1.15.
constexpr int fragment_w = 400, fragment_h = 300;
// Shared by the scene, the cloud's track and its controller, so that they span the same time; a
// larger value slows the cloud.
constexpr float cloud_seconds = 20.0f;

// The buttons besides "Play" and "Exit" (the start-up files hold those two), the welcome line
// and one extra caption.
const char* const skin = "    <options type=\"big\" text_path=\"options\"/>\n"
                         "    <results type=\"big\" text_path=\"menu_results\"/>\n"
                         "    <logoff type=\"big\" text_path=\"menu_logoff\"/>\n"
                         "    <trophy_room type=\"big\" text_path=\"menu_trophy_room\"/>\n"
                         "    <gallery type=\"big\" text_path=\"menu_gallery\"/>\n"
                         "    <strings>\n"
                         "      <string0 angle=\"-0.08\" color=\"255; 236; 170\">\n"
                         "        <font id=\"menu/main/strings/font\"/>\n"
                         "      </string0>\n"
                         "    </strings>\n";

// "Play" and "Exit" stay in the middle (at 402; 520 and 402; 600); the painting board fills the
// left, so the other five stand in a column on the right.
const char* const layout =
    "    <options position=\"762; 200\"/>\n"
    "    <results position=\"762; 270\"/>\n"
    "    <trophy_room position=\"762; 340\"/>\n"
    "    <gallery position=\"762; 410\"/>\n"
    "    <logoff position=\"762; 480\"/>\n"
    "    <welcome position=\"212; 150\" dimensions=\"600; 40\" align=\"center\"\n"
    "      font=\"menu/main/welcome/font\" color=\"255; 250; 230\"/>\n"
    "    <publisher position=\"24; 690\"/>\n"
    "    <developer position=\"120; 690\"/>\n"
    "    <strings>\n"
    "      <string0 position=\"640; 108\"/>\n"
    "    </strings>\n";

// The version in the bottom right corner (its right edge is the screen's).
const char* const common = "    <version color=\"235; 238; 250\" position=\"0; 744\">\n"
                           "      <font id=\"menu/main/version/font\"/>\n"
                           "    </version>\n";

// Loaded while the menu exists (the group of its skin node).
const char* const resources =
    "  <Group id=\"menu/main\">\n"
    "    <Font id=\"menu/main/welcome/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "    <Font id=\"menu/main/version/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Font id=\"menu/main/strings/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "  </Group>\n";

// The tags are the text_path values in skin. "options" is the one button there whose text is not
// added here.
const char* const button_texts = "    <menu_results>Best results</menu_results>\n"
                                 "    <menu_logoff>Change player</menu_logoff>\n"
                                 "    <menu_trophy_room>Trophy room</menu_trophy_room>\n"
                                 "    <menu_gallery>Gallery</menu_gallery>\n";

// string0 is put together from three files by its tag: font, colour and angle from skin, position
// from layout, words from here. A second caption needs an entry in all three.
const char* const menu_texts = "  <main>\n"
                               "    <welcome>Welcome, %name%!</welcome>\n"
                               "    <strings>\n"
                               "      <string0>Find what does not belong</string0>\n"
                               "    </strings>\n"
                               "  </main>\n";

// The intro comics' page: three panels, two above and one below, as the level's comics.
const char* const comics_common =
    "    <start>\n"
    "      <fragment0 position=\"40; 32\" dimensions=\"460; 345\"/>\n"
    "      <fragment1 position=\"524; 32\" dimensions=\"460; 345\"/>\n"
    "      <fragment2 position=\"282; 397\" dimensions=\"460; 345\"/>\n"
    "    </start>\n";

// The digit after "text" is that of the fragment in comics_common and of the image written by
// write_intro_comics. The spoken line uses quote entities because a bare quote would end the
// attribute.
const char* const comics_texts =
    "    <start text0=\"Mira had always loved old houses.\"\n"
    "      text0_0=\"One morning a letter came from the keeper of the house on the hill.\"\n"
    "      text1=\"&quot;Things have gone missing here. Will you help me find them?&quot;\"\n"
    "      text2=\"Mira packed her lamp and set out the same day.\"/>\n";

// A hill with the house under the sky of the day or of the night; w by h.
DemoPixel landscape(int x, int y, int w, int h, bool night) {
    // The scene is painted from back to front: each later test that holds overwrites the colour
    // chosen so far, so the order of the blocks decides what covers what. v grows downwards.
    const float u = float(x) / float(w), v = float(y) / float(h);
    DemoPixel c = night ? mix(rgb(10, 14, 40), rgb(52, 46, 92), v)
                        : mix(rgb(92, 150, 220), rgb(200, 226, 246), v);
    // The radius is a fraction of the width and of the height alike, so on a 512 by 384 picture
    // the disc reaches about 25.6 pixels sideways and 19.2 up and down.
    if (std::hypot(u - 0.12f, v - 0.09f) < 0.05f)
        c = night ? rgb(240, 236, 200) : rgb(255, 240, 160);
    const float hill = 0.70f + 0.06f * std::cos((u - 0.5f) * 3.0f);
    if (v > hill)
        c = night ? mix(rgb(20, 34, 26), rgb(8, 16, 12), (v - hill) * 4)
                  : mix(rgb(96, 160, 80), rgb(54, 110, 50), (v - hill) * 4);
    const float left = 0.42f, right = 0.58f, eaves = 0.56f, base = 0.70f;
    // The roof's edge is highest at u = 0.5, where it is 0.56 - 0.08 * 1.2 = 0.464, and meets the
    // eaves at u = 0.42 and 0.58, the walls' sides.
    const float roof = eaves - (0.08f - std::fabs(u - 0.5f)) * 1.2f;
    if (u > left - 0.02f && u < right + 0.02f && v > roof && v <= eaves)
        c = night ? rgb(50, 24, 24) : rgb(150, 60, 48);
    if (u > left && u < right && v > eaves && v < base) {
        c = night ? rgb(70, 62, 58) : rgb(196, 180, 150);
        // The windows span 0.45 to 0.48 and 0.52 to 0.55, evenly about the middle. They are tested
        // inside the wall's block, after its colour is set, or the wall would cover them.
        for (const float wx : {0.45f, 0.52f})
            if (u > wx && u < wx + 0.03f && v > 0.59f && v < 0.64f)
                c = night ? rgb(255, 214, 120) : rgb(60, 80, 110);
    }
    return c;
}

// The landscape with a cloud (by day) or a wisp of mist (by night) drifting across the sky,
// round and round.
bool write_background(const std::string& root, const std::string& stem, bool night) {
    const std::string folder = animation_folder;
    // The meshes are given these bare names, while the files are written under the folder; the
    // stem keeps the day and night sets apart.
    const std::string picture = stem + ".png", cloud = stem + "_cloud.png";
    a3d::Animation animation;
    a3d::Animation::Mesh sky = demo_screen_mesh(picture);
    sky.transformation.set_from(0);
    sky.transformation.set_to(cloud_seconds);
    // push_back stores a copy, so the time range has to be set before it. The same holds for the
    // cloud's track and loop mode below.
    animation.m_meshes.push_back(sky);
    // As high as the puff: the part of the menu drawn again as it drifts is no bigger.
    a3d::Animation::Mesh drift = demo_textured_rectangle(60, 32, cloud);
    using Track = tarvo::g::TransformationController::Vector3Track;
    // A reference, so that the settings reach the mesh itself and not a copy.
    auto& move = drift.transformation;
    move.m_position_track.reset(new Track);
    // A key is a position followed by its time. The cloud covers 1180 units in 20 seconds, and
    // both ends lie more than its half width of 60 outside a screen 1024 wide, so the jump back at
    // each repeat is out of sight.
    move.m_position_track->m_keys.insert({{-80, -140, 0}, 0});
    move.m_position_track->m_keys.insert({{1100, -110, 0}, cloud_seconds});
    move.m_position_track->m_begin_time = 0;
    move.m_position_track->m_end_time = cloud_seconds;
    move.set_from(0);
    move.set_to(cloud_seconds);
    move.m_loop_mode = tarvo::g::Controller::loop_repeat;
    animation.m_meshes.push_back(drift);
    const auto puff = [night](int x, int y) {
        // The centre is 59.5; 31.5 because the pixels run from 0 to 119 and from 0 to 63. d is a
        // squared distance, which is enough for comparing with 1 and needs no root.
        const float dx = (float(x) - 59.5f) / 60.0f, dy = (float(y) - 31.5f) / 30.0f;
        const float d = dx * dx + dy * dy;
        if (d >= 1)
            return DemoPixel(0);
        // The opacity falls from 219 at the middle to 110 at d = 0.5 and to nothing at the rim. It
        // is made a DemoPixel before the shift, since shifting a signed int this far could
        // overflow.
        const int a = int(220 * (1 - d));
        return DemoPixel(a) << 24 | (night ? 0x8890B0u : 0xFFFFFFu);
    };
    // The size stands both in the call and in the lambda; if they differ, the scene is cut off or
    // incomplete.
    return write_picture(root, folder + picture, 512, 384,
                         [night](int x, int y) { return landscape(x, y, 512, 384, night); }) &&
           write_picture(root, folder + cloud, 120, 64, puff) &&
           write_demo_animation(root, folder + stem, animation);
}

// The title across the top over a clear picture, the brackets as small arrows pointing at the
// button, and the two logos as labelled plates.
bool write_pictures(const std::string& root) {
    const DemoPixel gold = rgb(255, 220, 120);
    const auto clear = [](int, int) { return DemoPixel(0); };
    const auto arrow = [gold](bool left) {
        // The inner function copies gold and left because it is used after the outer call has
        // returned. Column by column the shape widens with tip: at tip 11 it covers rows 23 to 33.
        // The 23 and the 28 belong to a picture of 24 by 56.
        return [gold, left](int x, int y) {
            const int tip = left ? 23 - x : x;
            return std::abs(y - 28) <= tip / 2 ? gold : DemoPixel(0);
        };
    };
    const auto logo_plate =
        plate(84, 56, 8, {rgb(60, 70, 110), rgb(30, 34, 60), rgb(200, 200, 230)});
    // Each caption's x is half its picture's width, 512 of 1024 and 42 of 84, so it changes
    // together with the width.
    return write_picture(root, "Data/Gui/Backgrounds/menu-title.png", 1024, 140, clear,
                         {{"DejaVuSansBold24", L"FINDWELL", 512, 50, gold}}) &&
           write_picture(root, "Data/Gui/Buttons/main-menu-bracket-left.png", 24, 56,
                         arrow(false)) &&
           write_picture(root, "Data/Gui/Buttons/main-menu-bracket-right.png", 24, 56,
                         arrow(true)) &&
           write_picture(root, "Data/logo/publisher_small.png", 84, 56, logo_plate,
                         {{"DejaVuSans16", L"Tarvo77", 42, 18, rgb(235, 238, 250)}}) &&
           write_picture(root, "Data/logo/developer_small.png", 84, 56, logo_plate,
                         {{"DejaVuSans16", L"Demo", 42, 18, rgb(235, 238, 250)}});
    DEMO_PICTURE_TEMPORARIES_END
}
DEMO_PICTURE_TEMPORARIES_ENDED

// Three panels: the letter arriving by day, the keeper's house, Mira on the road at dusk.
bool write_intro_comics(const std::string& root) {
    for (int n = 0; n < 3; ++n) {
        const bool night = n == 2;
        // The std::string in the middle is needed: the folder and "image" are both plain character
        // pointers, which cannot be added.
        if (!write_picture(root, comics_folder + std::string("image") + std::to_string(n) + ".png",
                           fragment_w, fragment_h, [n, night](int x, int y) {
                               // The first test that holds decides the pixel, so the frame of 4
                               // pixels wins over everything inside it.
                               if (x < 4 || y < 4 || x >= fragment_w - 4 || y >= fragment_h - 4)
                                   return rgb(236, 232, 220);
                               // The first panel is the letter: a sheet on the table.
                               if (n == 0 && x > 120 && x < 280 && y > 80 && y < 220)
                                   return (y - 100) % 20 < 2 && x > 136 && x < 264
                                              ? rgb(60, 60, 90)
                                              : rgb(250, 246, 232);
                               // The rest of the first panel is the table, so only the other two
                               // panels reach the landscape: the second by day, the third by
                               // night.
                               if (n == 0)
                                   return rgb(120, 80, 50);
                               return landscape(x, y, fragment_w, fragment_h, night);
                           }))
            return false;
    }
    return true;
}

} // namespace

bool write_demo_main_menu(const std::string& root) {
    // Each anchor is the closing tag of the node that the text belongs in, with its indentation
    // and line break where given, so a change in how those files are laid out has to be followed
    // here. en.xml is edited three times because the texts go under three parents: the buttons,
    // the menu and the comics. The welcome font's id serves as the search string for the whole
    // resource group.
    return write_background(root, "animation", false) &&
           write_background(root, "animation_night", true) && write_pictures(root) &&
           write_intro_comics(root) &&
           insert_into_demo_file(root, "Data/resources.xml", "\"menu/main/welcome/font\"",
                                 "</Resources>", resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<logoff type=", "  </main>\n", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<logoff position=", "  </main>\n",
                                 layout) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<version color=", "  </main>\n",
                                 common) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<start>", "  </comics>\n",
                                 comics_common) &&
           insert_into_demo_file(root, "Data/en.xml", "<menu_results>", "  </buttons>\n",
                                 button_texts) &&
           insert_into_demo_file(root, "Data/en.xml", "<welcome>Welcome, ", "</menu>",
                                 menu_texts) &&
           insert_into_demo_file(root, "Data/en.xml", "<start text0=", "  </comics>\n",
                                 comics_texts);
}
