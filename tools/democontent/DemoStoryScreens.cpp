/*
 * Produces the content of three story screens: a scenario picture, a comics page and a short
 * animation, together with the XML that places, styles and captions them. The pictures are
 * computed pixel by pixel from small functions of x and y, and one house drawing serves both the
 * scenario and the comics. The entry point makes the pictures and the animation first and then
 * adds blocks to the shared resource, skin, layout and language files, stopping at the first step
 * that fails. Names and sizes are repeated between the code and the XML, so they have to change
 * together.
 */
#include "tools/democontent/DemoStoryScreens.h"

#include "animation/Animation.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

namespace a3d = tarvo::popcap::a3d;

// The file name is the scenario's sub-quest name, "demo_scenario", as written in the story's
// quests file.
const char* const scenario_picture = "Data/Gui/LevelsActions/Scenario/demo_scenario.png";
const char* const comics_folder = "Data/Gui/Comics/demo/";
const char* const animation_folder = "Data/Gui/LevelsActions/AnimationsA3D/demo/";
// The page shows these panels in frames of 460 by 345, which is 1.15 times this size in both
// directions, so the 4:3 shape is kept. A change of proportions here needs the same change in the
// frames.
constexpr int fragment_w = 400, fragment_h = 300;
// Used for the sky's span, the moon's last key and the ends of its track, so they stay equal. The
// skin's play_time of 8 is separate and has to cover the two captions, 4 + 4 seconds.
constexpr float animation_seconds = 6.0f;

// The font ids named here are declared in the resources block below, and the "next" label of the
// comics button is added to the language file by the last step of the entry point.
const char* const skin =
    "  <!-- The scenario action: its picture fills the screen, the text of its first\n"
    "       phrase stands on the band at the bottom, the arrow (or a click anywhere)\n"
    "       goes on. -->\n"
    "  <scenario-action>\n"
    "    <text paragraph_offset=\"0; 4\"/>\n"
    "  </scenario-action>\n"
    "  <!-- The comics: each picture fades in with its captions typed below it, then\n"
    "       flies to its place on the page. -->\n"
    "  <comics>\n"
    "    <next type=\"dialog\" text_path=\"next\"/>\n"
    "    <text color=\"240; 236; 224\"><font id=\"menu/comics/text/font\"/></text>\n"
    "  </comics>\n"
    "  <!-- A level action's animation with its captions; skip leaves it. -->\n"
    "  <AnimationA3D_Screen>\n"
    "    <close type=\"dialog\" text_path=\"skip\"/>\n"
    "    <text color=\"255; 236; 170\"><font id=\"menu/AnimationA3D_Screen/text/font\"/>"
    "</text>\n"
    "  </AnimationA3D_Screen>\n"
    "  <level_actions>\n"
    "    <animation_a3d>\n"
    "      <!-- Six seconds of animation played over eight, two captions of four\n"
    "           seconds each. -->\n"
    "      <demo>\n"
    "        <animation play_time=\"8\"/>\n"
    "        <text char_appear_speed=\"0.04\"/>\n"
    "        <text_fragment_0 life_time=\"4\"/>\n"
    "        <text_fragment_1 life_time=\"4\"/>\n"
    "      </demo>\n"
    "    </animation_a3d>\n"
    "  </level_actions>\n";

// The scenario's text starts at y 596, 24 pixels into the dark band that the picture begins at
// 572. It ends at x 112 + 760 = 872, which leaves 28 pixels before the arrow at 900. The two
// animation captions share one rectangle because they are shown one after the other.
const char* const layout =
    "  <scenario-action position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <text position=\"112; 596\" dimensions=\"760; 140\"\n"
    "      font=\"menu/scenario-action/text/font\" color=\"240; 236; 224\"/>\n"
    "    <next position=\"900; 660\" dimensions=\"48; 48\"/>\n"
    "  </scenario-action>\n"
    "  <comics position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <next position=\"844; 704\"/>\n"
    "    <text position=\"112; 600\" dimensions=\"800; 80\"/>\n"
    "  </comics>\n"
    "  <AnimationA3D_Screen position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <close position=\"844; 704\"/>\n"
    "  </AnimationA3D_Screen>\n"
    "  <level_actions>\n"
    "    <animation_a3d>\n"
    "      <demo>\n"
    "        <text_fragment_0 position=\"112; 620\" dimensions=\"800; 60\"/>\n"
    "        <text_fragment_1 position=\"112; 620\" dimensions=\"800; 60\"/>\n"
    "      </demo>\n"
    "    </animation_a3d>\n"
    "  </level_actions>\n";

// The comics' page: the shown fragment's top, the typing speed and the three frames, two above
// and one below.
const char* const common = "  <comics position_y=\"120\">\n"
                           "    <text char_appear_speed=\"0.03\"/>\n"
                           "    <demo>\n"
                           "      <fragment0 position=\"40; 32\" dimensions=\"460; 345\"/>\n"
                           "      <fragment1 position=\"524; 32\" dimensions=\"460; 345\"/>\n"
                           "      <fragment2 position=\"282; 397\" dimensions=\"460; 345\"/>\n"
                           "    </demo>\n"
                           "  </comics>\n";

// The digit after "text" is the number of the picture: text0 and text0_0 both belong to the first
// panel, while the other two have one caption apiece. The text_fragment names repeat those in the
// skin and layout.
const char* const texts =
    "  <comics>\n"
    "    <demo text0=\"Night fell over the old house on the hill.\"\n"
    "      text0_0=\"Its windows had been dark for many years.\"\n"
    "      text1=\"Yet someone had left the front door open...\"\n"
    "      text2=\"...and high under the roof a lamp was burning.\"/>\n"
    "  </comics>\n"
    "  <level_actions>\n"
    "    <animation_a3d>\n"
    "      <demo>\n"
    "        <text_fragment_0>The moon rose over the sleeping village.</text_fragment_0>\n"
    "        <text_fragment_1>Somewhere in the old house, a clock began to "
    "tick.</text_fragment_1>\n"
    "      </demo>\n"
    "    </animation_a3d>\n"
    "  </level_actions>\n";

// The arrow borrows the dialog screen's button pictures, and its selected state reuses the active
// one. These are whole groups, which is why they are inserted in front of another group and not
// inside one.
const char* const resources =
    "  <Group id=\"menu/scenario-action\">\n"
    "    <Font id=\"menu/scenario-action/text/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "    <Image id=\"menu/scenario-action/next/normal\" "
    "path=\"Gui/Screens/Dialog/next_normal\"/>\n"
    "    <Image id=\"menu/scenario-action/next/active\" "
    "path=\"Gui/Screens/Dialog/next_active\"/>\n"
    "    <Image id=\"menu/scenario-action/next/selected\" "
    "path=\"Gui/Screens/Dialog/next_active\"/>\n"
    "    <Image id=\"menu/scenario-action/next/disabled\" "
    "path=\"Gui/Screens/Dialog/next_disabled\"/>\n"
    "  </Group>\n"
    "  <Group id=\"menu/comics\">\n"
    "    <Font id=\"menu/comics/text/font\" path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
    "  </Group>\n"
    "  <Group id=\"menu/AnimationA3D_Screen\">\n"
    "    <Font id=\"menu/AnimationA3D_Screen/text/font\" path=\"Fonts/DejaVuSansBold24.txt\"/>\n"
    "  </Group>\n";

// A night sky over a hill with the house: its roof, walls, door and windows, one of them lit
// when asked; w by h, the hill's top at three quarters of the height.
DemoPixel house_pixel(int x, int y, int w, int h, bool lamp, bool door_open) {
    // Working in fractions of the picture lets the same numbers draw the 1024 by 572 scene and the
    // 400 by 300 panels. v grows downwards, and later assignments to c paint over earlier ones, so
    // the order of the steps below is the order of the layers.
    const float u = float(x) / float(w), v = float(y) / float(h);
    DemoPixel c = mix(rgb(14, 20, 48), rgb(70, 60, 110), v);
    // The moon's radius is a fraction of both sides: in a 400 by 300 panel it reaches 24 pixels
    // sideways and 18 up and down.
    if (std::hypot(u - 0.82f, v - 0.18f) < 0.06f)
        c = rgb(240, 236, 200);
    // The ground line lies at v = 0.77 in the middle, where the cosine is 1, and at about 0.724 at
    // the left edge, where it is cos(1.5), about 0.07.
    const float hill = 0.72f + 0.05f * std::cos((u - 0.5f) * 3.0f);
    if (v > hill)
        c = mix(rgb(30, 50, 36), rgb(12, 22, 16), (v - hill) * 4);
    const float left = 0.32f, right = 0.68f, eaves = 0.42f, base = 0.76f;
    // The roof's upper edge rises towards the middle: at u = 0.5 it is 0.42 - 0.25 = 0.17, and at
    // the wall line u = 0.32 it is 0.42 - 0.16 = 0.26. The roof also reaches 0.03 past the walls
    // on both sides.
    const float roof = eaves - (0.5f - std::fabs(u - 0.5f)) * 0.5f;
    if (u > left - 0.03f && u < right + 0.03f && v > roof && v <= eaves)
        c = rgb(70, 30, 28);
    // The eaves row belongs to the roof (v <= eaves) and the walls start just below it, so the two
    // never compete for a pixel.
    if (u > left && u < right && v > eaves && v < base) {
        c = rgb(110, 96, 84);
        // No lower limit is needed here, since the enclosing test already ends the door at the
        // base, 0.76.
        const bool door = u > 0.46f && u < 0.54f && v > 0.58f;
        if (door)
            c = door_open ? rgb(250, 210, 120) : rgb(60, 40, 30);
        // The values are left edges. With a width of 0.06 the windows span 0.37 to 0.43 and 0.57
        // to 0.63, mirrored about the middle and clear of the door.
        for (const float wx : {0.37f, 0.57f})
            if (u > wx && u < wx + 0.06f && v > 0.48f && v < 0.56f)
                c = rgb(30, 34, 50);
    }
    // This window sits in the roof, whose edge is at about 0.185 or higher up over its width, so
    // it has to be painted after the roof.
    if (lamp && u > 0.47f && u < 0.53f && v > 0.30f && v < 0.37f)
        c = rgb(255, 220, 120);
    return c;
}

// The scenario's picture: the house by night with the keeper's request written in the sky and
// a dark band at the bottom for the text.
bool write_scenario_picture(const std::string& root) {
    return write_picture(
        root, scenario_picture, 1024, 768,
        [](int x, int y) {
            // The band takes the 768 - 572 = 196 rows under the scene, hence the divisor: the
            // blend runs from 0 at its top row to 195/196 at the last. The house is scaled to 572
            // rows, not 768, so nothing of it is hidden by the band.
            if (y >= 572)
                return mix(rgb(24, 20, 30), rgb(10, 8, 14), float(y - 572) / 196.0f);
            return house_pixel(x, y, 1024, 572, true, true);
        },
        {{"DejaVuSansBold24", L"The keeper's request", 512, 40, rgb(255, 236, 170)}});
}

bool write_comics(const std::string& root) {
    // One entry per panel, following the captions: a dark house, then the open door, then the lamp
    // under the roof as well.
    const struct {
        bool lamp, door_open;
    } fragments[] = {{false, false}, {false, true}, {true, true}};
    for (int n = 0; n < 3; ++n) {
        // The pixel function captures this entry by value and so carries its own copy of the two
        // flags.
        const auto f = fragments[n];
        if (!write_picture(root, comics_folder + std::string("image") + std::to_string(n) + ".png",
                           fragment_w, fragment_h, [f](int x, int y) {
                               // A white border frames each panel of the page.
                               if (x < 4 || y < 4 || x >= fragment_w - 4 || y >= fragment_h - 4)
                                   return rgb(236, 232, 220);
                               // The house is computed for the full panel, so the border covers
                               // its outer 4 pixels and does not shift or shrink it.
                               return house_pixel(x, y, fragment_w, fragment_h, f.lamp,
                                                  f.door_open);
                           }))
            return false;
    }
    return true;
}

// The village under the night sky, and the moon climbing from behind the hill to the sky's top
// right over the animation's six seconds.
bool write_animation(const std::string& root) {
    const std::string folder = animation_folder;
    a3d::Animation animation;
    a3d::Animation::Mesh sky = demo_screen_mesh("village.png");
    // The sky is given no position keys here but still needs the full time span, so that it lasts
    // as long as the moon's flight.
    sky.transformation.set_from(0);
    sky.transformation.set_to(animation_seconds);
    // The sky goes into the list before the moon, since meshes are drawn in list order and it
    // would otherwise cover the moon.
    animation.m_meshes.push_back(sky);
    a3d::Animation::Mesh moon = demo_textured_square(40, "moon.png");
    using Track = tarvo::g::TransformationController::Vector3Track;
    // A reference into the moon mesh, so all the settings below have to be made before the mesh is
    // copied into the animation's list.
    auto& rise = moon.transformation;
    rise.m_position_track.reset(new Track);
    // A key is a position followed by its time. y points up, so going from -560 to -120 is a climb
    // of 440 while x moves 660 to the right.
    rise.m_position_track->m_keys.insert({{160, -560, 0}, 0});
    rise.m_position_track->m_keys.insert({{820, -120, 0}, animation_seconds});
    // The track has its own begin and end beside the controller's from and to; both pairs are set
    // to the span of the keys.
    rise.m_position_track->m_begin_time = 0;
    rise.m_position_track->m_end_time = animation_seconds;
    rise.set_from(0);
    rise.set_to(animation_seconds);
    rise.m_loop_mode = tarvo::g::Controller::loop_clamp;
    animation.m_meshes.push_back(moon);
    // The divisors below are the picture's size, 512 by 384, and have to match the size given to
    // write_picture. The window test is measured from the centre of the house in hand, so it
    // lights one in each of the three.
    const auto village = [](int x, int y) {
        const float u = float(x) / 512.0f, v = float(y) / 384.0f;
        DemoPixel c = mix(rgb(10, 14, 40), rgb(60, 50, 96), v);
        // The hill line swings between v = 0.68 and 0.80, with about one and a half waves across
        // the picture.
        const float hill = 0.74f + 0.06f * std::sin(u * 9.0f);
        if (v > hill)
            c = rgb(16, 26, 20);
        // The roofs of the village, a lit window in one of them.
        for (const float at : {0.2f, 0.45f, 0.7f})
            if (std::fabs(u - at) < 0.06f && v > 0.66f && v < 0.8f)
                c = std::fabs(u - at) < 0.012f && v > 0.71f && v < 0.75f ? rgb(250, 210, 120)
                                                                         : rgb(36, 30, 34);
        return c;
    };
    // 31.5 is the exact middle of 64 pixels numbered 0 to 63. A radius of 30 leaves the outermost
    // rows and columns transparent, so the disc is not cut off at the edge.
    const auto disc = [](int x, int y) {
        const float d = std::hypot(float(x) - 31.5f, float(y) - 31.5f);
        return d < 30 ? rgb(244, 240, 210) : DemoPixel(0);
    };
    return write_picture(root, folder + "village.png", 512, 384, village) &&
           write_picture(root, folder + "moon.png", 64, 64, disc) &&
           write_demo_animation(root, folder + "animation", animation);
}

} // namespace

bool write_demo_story_screens(const std::string& root) {
    // The third argument of an insertion is a string found in the inserted block itself, so it
    // must follow the block's spelling: "<scenario-action>" for the skin, whose tag has no
    // attributes, but "<scenario-action " for the layout, whose tag has some. Keep the two in step
    // when a block's opening tag changes.
    return write_scenario_picture(root) && write_comics(root) && write_animation(root) &&
           insert_into_demo_file(root, "Data/resources.xml", "\"menu/comics/text/font\"",
                                 "  <Group id=\"Init\">", resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<scenario-action>", "</menu>", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<scenario-action ", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/common_skin.xml", "<comics ", "</menu>", common) &&
           insert_into_demo_file(root, "Data/en.xml", "<comics>", "</menu>", texts) &&
           insert_into_demo_file(root, "Data/en.xml", "<next>", "  </buttons>\n",
                                 "    <next>Next</next>\n");
}
