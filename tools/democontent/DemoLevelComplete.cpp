/*
 * Edits XML files that must already stand under the root so that a level ends with its own screen,
 * then writes the picture, animation and sound that go with it. The constant strings are the XML
 * to add, and the entry function hands each one to insert_into_demo_file with a marker and a
 * closing tag to go by. The common skin is handled apart: its switch is rewritten in place, and
 * the same helper is used only when that tag is not found. The steps form one && chain, so the
 * first failure ends the run, and nothing here undoes the edits made before it.
 */
#include "tools/democontent/DemoLevelComplete.h"

#include "animation/Animation.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// The fonts of the captions, the rows and the place: resources of the "Common" group.
const char* const fonts = "    <Font id=\"menu/LevelCompleteScreen/level_score/font\" "
                          "path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
                          "    <Font id=\"menu/LevelCompleteScreen/table_bonuses/title/font\" "
                          "path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
                          "    <Font id=\"menu/LevelCompleteScreen/table_bonuses/font\" "
                          "path=\"Fonts/DejaVuSans16.txt\"/>\n"
                          "    <Font id=\"menu/LevelCompleteScreen/result/total_level_score/font\" "
                          "path=\"Fonts/DejaVuSansBold18.txt\"/>\n"
                          "    <Font id=\"menu/LevelCompleteScreen/result/top_rank/font\" "
                          "path=\"Fonts/DejaVuSans16.txt\"/>\n";

// The look: the taller dialog panel, the colours of the texts and the three buttons.
const char* const skin =
    "  <!-- The end of a completed level, and the records of the level it opens. -->\n"
    "  <LevelCompleteScreen type=\"message\">\n"
    "    <level_score color=\"255; 236; 170\"/>\n"
    "    <table_bonuses color=\"235; 238; 250\">\n"
    "      <title color=\"255; 236; 170\"/>\n"
    "    </table_bonuses>\n"
    "    <result>\n"
    "      <total_level_score color=\"255; 236; 170\"/>\n"
    "      <top_rank color=\"150; 230; 160\"/>\n"
    "    </result>\n"
    "    <continue type=\"dialog\" text_path=\"continue\"/>\n"
    "    <restart type=\"dialog\" text_path=\"restart\"/>\n"
    "    <records type=\"dialog\" text_path=\"records\"/>\n"
    "  </LevelCompleteScreen>\n"
    "  <LevelRecordsScreen type=\"message\">\n"
    "    <close type=\"dialog\" text_path=\"close\"/>\n"
    "  </LevelRecordsScreen>\n";

// Where everything goes on the 480 by 340 panel: the rows 24 pixels apart, the numbers in a
// column of their own, the buttons side by side at the bottom.
const char* const layout =
    "  <LevelCompleteScreen>\n"
    "    <text position=\"30; 74\" dimensions=\"420; 24\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <level_score position=\"40; 104\">\n"
    "      <value position=\"360; 104\"/>\n"
    "    </level_score>\n"
    "    <table_bonuses>\n"
    "      <title position=\"40; 134\"/>\n"
    "      <strings_interval dimensions=\"0; 24\"/>\n"
    "      <column0 position=\"60; 160\"/>\n"
    "      <column1 position=\"360; 160\"/>\n"
    "    </table_bonuses>\n"
    "    <result position=\"40; 234\">\n"
    "      <value position=\"360; 234\"/>\n"
    "      <top_rank position=\"30; 262\" dimensions=\"420; 24\"/>\n"
    "    </result>\n"
    "    <continue position=\"0; 290\"/>\n"
    "    <restart position=\"160; 290\"/>\n"
    "    <records position=\"320; 290\"/>\n"
    "  </LevelCompleteScreen>\n"
    "  <LevelRecordsScreen>\n"
    "    <text position=\"30; 84\" dimensions=\"420; 180\" align=\"center\"\n"
    "      rect_alignment_hor=\"center\" rect_alignment_ver=\"center\"/>\n"
    "    <close position=\"160; 280\"/>\n"
    "  </LevelRecordsScreen>\n";

// Node names run in parallel through all four strings: table_bonuses/title has a font id, a
// colour, a position and this caption, so a rename has to be made in each. The table has three
// bonus rows here; from y 160 at 24 apart they stand at 160, 184 and 208, and the total follows at
// 234. A fourth row would fall at 232, on top of the total.
const char* const texts =
    "  <LevelCompleteScreen\n"
    "    title=\"Level complete!\"\n"
    "    text=\"You found everything in this room.\">\n"
    "    <level_score>Level score</level_score>\n"
    "    <table_bonuses>\n"
    "      <title>Bonuses</title>\n"
    "      <level_complete>Level complete</level_complete>\n"
    "      <BonusGoodClicks>Sharp eyes</BonusGoodClicks>\n"
    "      <BonusWithoutTips>No hints</BonusWithoutTips>\n"
    "    </table_bonuses>\n"
    "    <result>\n"
    "      <total_level_score>Total</total_level_score>\n"
    "      <top_rank>\n"
    "        <place0>Your score did not make it into the best results.</place0>\n"
    "        <place1>A new record: first place!</place1>\n"
    "        <place2>Second place in the best results!</place2>\n"
    "        <place3>Third place in the best results!</place3>\n"
    "        <place4>Fourth place in the best results.</place4>\n"
    "        <place5>Fifth place in the best results.</place5>\n"
    "        <place6>Sixth place in the best results.</place6>\n"
    "        <place7>Seventh place in the best results.</place7>\n"
    "        <place8>Eighth place in the best results.</place8>\n"
    "        <place9>Ninth place in the best results.</place9>\n"
    "        <place10>Tenth place in the best results.</place10>\n"
    "      </top_rank>\n"
    "    </result>\n"
    "  </LevelCompleteScreen>\n"
    "  <LevelRecordsScreen\n"
    "    title=\"Level records\">\n"
    "    <row>%place%. %name%: %score%</row>\n"
    "    <empty>Nobody has finished this level yet.</empty>\n"
    "  </LevelRecordsScreen>\n";

// Goes into the shared buttons node, not into the screen's own one, because the skin's button
// refers to it by text_path="records". The whole string also serves as its own marker when it is
// inserted.
const char* const button_label = "    <records>Records</records>\n";

// The start-up's common skin keeps the screen off; the demo shows it.
bool switch_screen_on(const std::string& root) {
    // Kept relative to the root: the read below needs the joined path, while the insert and write
    // helpers take the root and the name apart.
    const std::string name = "Data/common_skin.xml";
    std::string content;
    if (!read_demo_file(root + "/" + name, content)) {
        std::fprintf(stderr, "democontent: cannot read %s\n", name.c_str());
        return false;
    }
    // Matched character for character, so a tag with other spacing or further attributes counts as
    // not found.
    const std::string off = "<LevelCompleteScreen enable=\"false\"/>";
    const std::size_t at = content.find(off);
    // Covers a skin without the switch as well as one already switched on, where the text
    // "<LevelCompleteScreen" passed as the marker is in the file.
    if (at == std::string::npos)
        return insert_into_demo_file(root, name, "<LevelCompleteScreen", "</menu>",
                                     "  <LevelCompleteScreen enable=\"true\"/>\n");
    // The comment just above the switch said why it was off.
    std::size_t line = content.rfind('\n', at) + 1;
    // Finds the nearest comment opening before the switch. With none, rfind gives npos, the search
    // for "-->" from there gives npos too, and the line start found above is kept.
    const std::size_t comment = content.rfind("<!--", at);
    const std::size_t comment_end = content.find("-->", comment);
    // The comment goes only if nothing but spaces and line breaks parts its end from the switch;
    // one that stands above another element stays. The npos tests must come first, since
    // comment_end + 3 means nothing without a match.
    if (comment != std::string::npos && comment_end != std::string::npos &&
        content.find_first_not_of(" \n\r", comment_end + 3) == at)
        line = content.rfind('\n', comment) + 1;
    // Replaces from the start of the line to the end of the tag. With the line at 100 and the tag
    // at 102, that is 102 + 37 - 100 = 39 characters, the indent included, which is why the new
    // text brings its own indent. The line break after the tag is not in the range, so the new
    // text ends without one.
    content.replace(line, at + off.size() - line,
                    "  <!-- The level complete screen ends a level. -->\n"
                    "  <LevelCompleteScreen enable=\"true\"/>");
    return write_demo_file(root, name, content);
}

namespace a3d = tarvo::popcap::a3d;

// A golden burst: rays about a ring round the words, fading towards the picture's edge.
DemoPixel burst_pixel(int x, int y) {
    // Measured from pixel centres, so the 256-pixel picture is symmetrical: columns 127 and 128
    // lie at -0.5 and 0.5.
    const float dx = float(x) + 0.5f - 128, dy = float(y) + 0.5f - 128;
    const float d = std::hypot(dx, dy);
    // Besides clearing the corners, this keeps the fade below from reaching a negative alpha.
    if (d > 126)
        return 0;
    const bool ring = d > 92 && d < 102;
    // The cosine of 12 times the angle peaks every 30 degrees, giving 12 rays, each about 9
    // degrees wide at the 0.6 threshold. The factor has to be whole, or a seam would show where
    // atan2 jumps from pi to -pi.
    const bool ray = d >= 102 && std::cos(std::atan2(dy, dx) * 12) > 0.6f;
    // Inside the ring lies a half-transparent dark disc that backs the words; the gaps between the
    // rays stay empty.
    if (!ring && !ray)
        return d < 92 ? (DemoPixel(150) << 24 | 0x402808u) : 0;
    // Rays start opaque where the ring ends and fade over the last 24 pixels: 255 at distance 102,
    // 127 at 114, 0 at 126.
    const int alpha = ring ? 255 : int(255 * (126 - d) / 24);
    return DemoPixel(alpha) << 24 | 0xFFD040u;
}

// The burst in the middle of the window grows from nothing past its size and settles, in a
// second and a half (model y points up: the window's centre is at 512, -384).
bool write_level_complete_effect(const std::string& root) {
    a3d::Animation effect;
    a3d::Animation::Mesh mesh = demo_textured_square(128, "burst.png");
    mesh.transformation.m_position = {512, -384, 0};
    // Each pair is a scale and then its time in seconds: 1.3 at 0.6 is the overshoot, and the two
    // keys of scale 1 hold the burst still from 1.0 to 1.5.
    demo_scale_keys(mesh, {{0.1f, 0}, {1.3f, 0.6f}, {1, 1.0f}, {1, 1.5f}});
    effect.m_meshes.push_back(mesh);
    // The picture and the animation share this folder, and the picture's file name must stay the
    // one given to the mesh above.
    const std::string folder = "Data/Gui/Game/LevelCompleteEffect/";
    return write_picture(root, folder + "burst.png", 256, 256, burst_pixel,
                         {{"DejaVuSansBold24", L"Well done!", 128, 114, rgb(255, 240, 200)}}) &&
           write_demo_animation(root, folder + "animation", effect) &&
           // The fanfare under the burst: a rising major chord.
           write_demo_file(root, "Data/Sound/Game/game_level_complete.wav",
                           demo_wav({523.25, 659.25, 783.99, 1046.5}, 0.18, 0.3));
}

} // namespace

bool write_demo_level_complete(const std::string& root) {
    // Each marker is a piece of the very text inserted with it, so the file holds the marker once
    // the text is in. The three files open the node differently (with type=, with a bare > and
    // with a line break), so a change to a string's first line must be carried over to its marker.
    const std::string present = "<LevelCompleteScreen type=";
    // The anchor spans both closing tags, so it fits the last group of the file and not an earlier
    // one. It depends on that exact indent and line break.
    return insert_into_demo_file(root, "Data/resources.xml",
                                 "menu/LevelCompleteScreen/level_score/font",
                                 "  </Group>\n</Resources>", fonts) &&
           insert_into_demo_file(root, "Data/skin_en.xml", present, "</menu>", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<LevelCompleteScreen>", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<LevelCompleteScreen\n", "</menu>", texts) &&
           insert_into_demo_file(root, "Data/en.xml", button_label, "  </buttons>\n",
                                 button_label) &&
           switch_screen_on(root) && write_level_complete_effect(root);
}
