// The campaign map of the demo: a painted land for each chapter with a slowly pulsing sun, a
// labelled button for every demo level where the player finds it, their tooltips (the first
// level tells each of its steps), the caption, the compass drawn above the buttons, the brackets
// beside "Back" and "Diary", and the map's fonts and tooltip frame.
#include "tools/democontent/DemoCampaignMap.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstddef>
#include <string>

namespace {

namespace a3d = tarvo::popcap::a3d;

// A level's button: its id (also its pictures' name), where it stands and its label.
struct MapLevel {
    // Serves as an XML element name, as the image name in the skin and as part of the picture's
    // file name, so it has to be valid in all three and unique over both chapters.
    const char* id;
    int x, y;
    const wchar_t* label;
    int chapter;
};

// Both chapters' levels go into the same skin and layout lists, but places only have to be clear
// of each other within a chapter: demo_keys at (330, 130) and demo_pairs at (400, 150) would
// overlap, yet belong to chapters 0 and 1.
const MapLevel map_levels[] = {
    {"demo", 120, 170, L"The vase", 0},         {"demo_keys", 330, 130, L"Keys", 0},
    {"demo_images", 540, 170, L"Pictures", 0},  {"demo_rain", 750, 130, L"Rain", 0},
    {"demo_dark", 180, 380, L"Cellar", 0},      {"demo_lamp", 420, 420, L"The lamp", 0},
    {"demo_bonus", 660, 380, L"Bonus", 0},      {"demo_differences", 140, 200, L"Differences", 1},
    {"demo_pairs", 400, 150, L"Pairs", 1},      {"demo_place", 660, 200, L"Tidy up", 1},
    {"demo_minigames", 400, 400, L"Chests", 1},
};
const int button_w = 160, button_h = 100;

// The caption's and the tooltip's fonts and the tooltip's frame, held while the map exists.
const char* const resources =
    "  <Group id=\"menu/campaign\">\n"
    "    <Font id=\"menu/campaign/text_choose_level/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "    <Image id=\"menu/campaign/tooltip\" path=\"Gui/Tooltips/person.png\"/>\n"
    "    <Font id=\"menu/campaign/tooltip/level_description/StaticText/font\"\n"
    "      path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "    <Font id=\"menu/campaign/tooltip/objs_left/StaticText/font\"\n"
    "      path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "  </Group>\n";

// Builds the skin node with one level-button child per table row; the row of demo_keys adds an
// element demo_keys whose image is also demo_keys.
std::string skin() {
    std::string s =
        "  <!-- The campaign map: the chapter's land with its animation, a button per\n"
        "       level that can be played now (its pictures under\n"
        "       data/Gui/Buttons/Levels/), \"Back\" to the break menu and \"Diary\". -->\n"
        "  <campaign>\n"
        "    <back type=\"big\" text_path=\"back\"/>\n"
        "    <diary type=\"big\" text_path=\"campaign_diary\"/>\n"
        "    <text_choose_level color=\"255; 240; 200\">\n"
        "      <position_center_by_x position=\"512; 24\"/>\n"
        "    </text_choose_level>\n"
        "    <plane_above_level_buttons file_path=\"data/Gui/Campaign/compass\"\n"
        "      position=\"900; 560\"/>\n"
        "    <tooltip>\n"
        "      <level_description><StaticText color=\"70; 45; 20\"/></level_description>\n"
        "      <objs_left><StaticText color=\"120; 60; 20\"/></objs_left>\n"
        "    </tooltip>\n"
        "    <level-button>\n";
    for (const MapLevel& level : map_levels)
        s += std::string("      <") + level.id + " image=\"" + level.id + "\"/>\n";
    s += "    </level-button>\n"
         "  </campaign>\n";
    return s;
}

// Builds the layout node from the same table as the skin, so a new row appears in both. The demo
// row gives position "120; 170" and dimensions "160; 100", the size its pictures are painted in.
std::string layout() {
    std::string s = "  <campaign position=\"0; 0\" dimensions=\"1024; 768\">\n"
                    "    <back position=\"60; 680\"/>\n"
                    "    <diary position=\"744; 680\"/>\n"
                    "    <level-button>\n";
    for (const MapLevel& level : map_levels)
        s += std::string("      <") + level.id + " position=\"" + std::to_string(level.x) + "; " +
             std::to_string(level.y) + "\" dimensions=\"" + std::to_string(button_w) + "; " +
             std::to_string(button_h) + "\"/>\n";
    s += "    </level-button>\n"
         "  </campaign>\n";
    return s;
}

// The main menu's "Play" leads to this map (not to the trophy room); the tooltip's frame and
// the room the text keeps inside it.
const char* const common_skin =
    "  <campaign enable=\"true\">\n"
    "    <tooltip>\n"
    "      <border left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n"
    "      <padding left=\"16\" top=\"14\" right=\"16\" bottom=\"12\"/>\n"
    "    </tooltip>\n"
    "  </campaign>\n";

// The first level tells what comes next, step by step; the levels the exits do not name yet.
const char* const level_texts =
    "      <tooltip><objs_left>Things still to find: %value%</objs_left></tooltip>\n"
    "      <demo_lamp><tooltip>To the lamp to mend</tooltip></demo_lamp>\n"
    "      <demo_bonus><tooltip>To the room with a bonus</tooltip></demo_bonus>\n"
    "      <demo_minigames><tooltip>To the locked chests</tooltip></demo_minigames>\n";

const char* const demo_tooltip = "<demo><tooltip>To the room with the vase</tooltip></demo>";
// Opens with the same caption but goes on with level_action_0 to level_action_5 before it closes.
// The numbers follow action0 to action5 of the demo level in the campaign, so reordered actions
// need these lines reordered as well.
const char* const demo_steps =
    "<demo><tooltip>To the room with the vase<level_action_0>The keeper of the house waits to talk "
    "to you</level_action_0>\n"
    "        <level_action_1>A note lies on the table</level_action_1>\n"
    "        <level_action_2>The story of the house, in pictures</level_action_2>\n"
    "        <level_action_3>Watch the house wake up</level_action_3>\n"
    "        <level_action_4>Find the things in the room with the vase</level_action_4>\n"
    "        <level_action_5>Turn the tiles to open the chest</level_action_5>\n"
    "      </tooltip></demo>";

const char* const button_label = "    <campaign_diary>Diary</campaign_diary>\n";

// Blends each channel from a at t = 0 to b at t = 1 and cuts fractions off; t is not clamped. From
// rgb(110, 170, 80) towards rgb(200, 190, 110), 0.3 gives rgb(137, 176, 89).
DemoPixel shade(DemoPixel a, DemoPixel b, float t) {
    const auto channel = [&](int shift) {
        const float x = float((a >> shift) & 255), y = float((b >> shift) & 255);
        return int(x + (y - x) * t);
    };
    return rgb(channel(16), channel(8), channel(0));
}

// A land of hills and a river under the sky; the second chapter's is the evening one.
bool write_backgrounds(const std::string& root) {
    for (int chapter = 0; chapter < 2; ++chapter) {
        const bool evening = chapter == 1;
        // The first test that holds decides the pixel: sky, then river, then fields. With the sky
        // first, the river ends at the skyline.
        const auto pixel = [evening](int x, int y) {
            const float u = float(x) / 1024.0f, v = float(y) / 768.0f;
            // Two sines give an uneven skyline between 0.24 and 0.40 of the height, counted from
            // the top. It stays above zero, so v / hill can be divided and grows from 0 at the top
            // edge to nearly 1 at the hills.
            const float hill = 0.32f + 0.05f * std::sin(u * 9.0f) + 0.03f * std::sin(u * 23.0f);
            if (v < hill)
                return evening ? shade(rgb(60, 40, 90), rgb(230, 140, 90), v / hill)
                               : shade(rgb(110, 170, 230), rgb(210, 232, 246), v / hill);
            const float river = 0.5f + 0.18f * std::sin(v * 7.0f + 1.0f);
            // Half the river's width grows from 0.025 of the picture's width to 0.045 at the
            // bottom, about 46 pixels, so the river widens towards the viewer.
            if (std::fabs(u - river) < 0.025f + 0.02f * v)
                return evening ? rgb(70, 80, 140) : rgb(80, 140, 210);
            // A chessboard of 12 columns by 10 rows: u = 0.5, v = 0.55 falls in column 6, row 5,
            // an odd sum, and gets the yellower shade.
            const bool field = (int(u * 12) + int(v * 10)) % 2 == 0;
            const DemoPixel green = evening ? rgb(60, 90, 50) : rgb(110, 170, 80);
            return field ? green : shade(green, rgb(200, 190, 110), 0.3f);
        };
        const std::wstring title =
            evening ? L"Chapter two: the evening" : L"Chapter one: the house";
        // The file name has to agree with the background value of the chapter in the campaign,
        // chapter0 or chapter1.
        if (!write_picture(root, "Data/Gui/backgrounds/chapter" + std::to_string(chapter) + ".png",
                           1024, 768, pixel,
                           {{"DejaVuSansBold18", title, 512, 80, rgb(255, 255, 255)}}))
            return false;
    }
    return true;
}

// A sun (a morning one, then an evening one) that swells and shrinks for ever, high on the
// left (model y points up).
bool write_animations(const std::string& root) {
    const std::string folder = "Data/Gui/Campaign/";
    for (int chapter = 0; chapter < 2; ++chapter) {
        const DemoPixel core = chapter == 0 ? rgb(255, 230, 120) : rgb(255, 150, 90);
        // The mesh gets this bare name as its texture, while the picture is written into the same
        // folder as the animation.
        const std::string picture = "sun" + std::to_string(chapter) + ".png";
        if (!write_picture(root, folder + picture, 128, 128, [core](int x, int y) {
                const float d = std::hypot(float(x) - 63.5f, float(y) - 63.5f);
                if (d > 63)
                    return DemoPixel(0);
                // Opaque up to 40 pixels from the centre, then fading to nothing at 63; at 51.5
                // the alpha is 255 * 11.5 / 23, cut to 127.
                const int alpha = d < 40 ? 255 : int(255 * (63 - d) / 23);
                return DemoPixel(alpha) << 24 | (core & 0xFFFFFFu);
            }))
            return false;
        a3d::Animation sun;
        a3d::Animation::Mesh mesh = demo_textured_square(48, picture);
        mesh.transformation.m_position = {130, -110, 0};
        demo_scale_keys(mesh, {{0.9f, 0}, {1.15f, 2.0f}});
        // Ping-pong plays the scale keys forward and then backward, so the sun shrinks back to 0.9
        // gradually; a plain restart would jump there from 1.15 at the end of each pass.
        mesh.transformation.m_loop_mode = tarvo::g::Controller::loop_ping_pong;
        sun.m_meshes.push_back(mesh);
        if (!write_demo_animation(root, folder + "chapter" + std::to_string(chapter), sun))
            return false;
    }
    return true;
}

// A parchment plate per level with its label, lighter under the pointer.
bool write_level_buttons(const std::string& root) {
    const Plate normal{rgb(250, 236, 200), rgb(214, 186, 130), rgb(110, 70, 30)};
    const Plate active{rgb(255, 248, 220), rgb(236, 210, 150), rgb(160, 100, 30)};
    for (const MapLevel& level : map_levels)
        for (const bool hover : {false, true}) {
            // The two pictures of a level differ by suffix alone: demo gives demo-normal.png and
            // demo-normal-active.png.
            const std::string name = std::string("Data/Gui/Buttons/Levels/") + level.id +
                                     (hover ? "-normal-active.png" : "-normal.png");
            if (!write_picture(
                    root, name, button_w, button_h,
                    plate(button_w, button_h, 14, hover ? active : normal),
                    {{"DejaVuSansBold18", level.label, button_w / 2, 38, rgb(90, 50, 20)}}))
                return false;
        }
    return true;
}

// The compass above the buttons, and the two brackets of the hovered "Back" or "Diary".
bool write_decorations(const std::string& root) {
    // The centre 47.5 is the middle of 96 pixels numbered from 0. The rim between 42 and 46 is
    // tested before the needle, so the needle cannot cross it.
    const auto compass = [](int x, int y) {
        const float dx = float(x) - 47.5f, dy = float(y) - 47.5f;
        const float d = std::hypot(dx, dy);
        if (d > 46)
            return DemoPixel(0);
        if (d > 42)
            return rgb(110, 70, 30);
        // The right side is half the needle's width: 6 pixels at the centre, 3.2 at 20 rows away
        // and close to 0 at 42, so both ends taper. Negative dy is the upper half, painted red.
        const bool needle = std::fabs(dx) < 6 - std::fabs(dy) * 0.14f;
        if (needle)
            return dy < 0 ? rgb(190, 40, 30) : rgb(60, 60, 70);
        return rgb(246, 232, 196);
    };
    // Returns a painter for one side. The inner lambda takes left by value because the parameter
    // is gone once the outer call returns.
    const auto bracket = [](bool left) {
        return [left](int x, int y) {
            // Counts columns from the outer side, which mirrors the right bracket: there x = 15
            // gives edge 0.
            const int edge = left ? x : 15 - x;
            // An upright 4 pixels wide, with feet in the top and bottom 4 of the 56 rows that stop
            // 2 pixels short of the inner side.
            const bool bar = edge < 4 || ((y < 4 || y >= 52) && edge < 14);
            return bar ? rgb(255, 220, 120) : DemoPixel(0);
        };
    };
    return write_picture(root, "Data/Gui/Campaign/compass.png", 96, 96, compass) &&
           write_picture(root, "Data/Gui/Buttons/campaign-bracket-left.png", 16, 56,
                         bracket(true)) &&
           write_picture(root, "Data/Gui/Buttons/campaign-bracket-right.png", 16, 56,
                         bracket(false));
}

} // namespace

// Edits the XML first and paints afterwards, stopping at the first failure. The searched strings
// must already stand in the files, so this runs after the skins and the language file are written.
// Each insertion's marker occurs in its own text; the closing quote in the tooltip image's marker
// tells that id from the longer font ids.
bool write_demo_campaign_map(const std::string& root) {
    return insert_into_demo_file(root, "Data/resources.xml", "\"menu/campaign/tooltip\"",
                                 "</Resources>", resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<level-button>", "</menu>", skin()) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<level-button>", "</menu>",
                                 layout()) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<campaign enable=", "</menu>",
                                 common_skin) &&
           insert_into_demo_file(root, "Data/en.xml", "<demo_minigames><tooltip>",
                                 "    </levels>\n  </campaign>\n", level_texts) &&
           replace_in_demo_file(root, "Data/en.xml", demo_tooltip, demo_steps) &&
           replace_in_demo_file(
               root, "Data/en.xml", "  <campaign>\n    <levels>\n",
               "  <campaign>\n"
               "    <text_choose_level>Choose a room to search</text_choose_level>\n"
               "    <levels>\n") &&
           insert_into_demo_file(root, "Data/en.xml", "<campaign_diary>", "  </buttons>\n",
                                 button_label) &&
           write_backgrounds(root) && write_animations(root) && write_level_buttons(root) &&
           write_decorations(root);
}
