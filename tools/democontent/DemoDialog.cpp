/*
 * Draws the pictures, keys the animations and inserts the XML that give the demo a quest dialog.
 * write_demo_dialog runs the steps as one chain of &&, so the first step that returns false ends
 * the run, and nothing here takes back what was already written. A portrait or an arrow is
 * computed pixel by pixel: a shape gives its depth inside the edge, coverage turns that into an
 * alpha, over blends it and pixel_of packs the result. An animation starts from rectangle, which
 * keeps just a size, and position_keys then gives the mesh its place on the screen.
 */
#include "tools/democontent/DemoDialog.h"

#include "animation/Animation.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

namespace a3d = tarvo::popcap::a3d;

const char* const talkers_folder = "Data/Gui/talkers/";
const char* const screen_folder = "Data/Gui/Screens/Dialog/";

// The portraits stand left of the text, above the bottom band that covers their feet.
constexpr int portrait_w = 180, portrait_h = 240;
// Repeated by hand as the talker's position in layout, while the guide's animations work out their
// centre from these constants, so change both together. The portraits end at row 340 + 240 = 580,
// which is 12 rows past band_bottom.
constexpr int portrait_x = 40, portrait_y = 340;
constexpr int band_top = 70, band_bottom = 568;
constexpr float opening_seconds = 0.5f;

const char* const skin =
    "  <!-- The quest dialog over a level: the talker at the left, the name and the text on\n"
    "       the bottom band of the opening animation, the page arrows and the skip and ok\n"
    "       buttons at the right; a question's text is laid out in the talk table. -->\n"
    "  <quest_dialog page_changing_time=\"0.4\"\n"
    "    page_auto_change_after_voice_finish_time=\"5\">\n"
    "    <skip_dialog type=\"dialog\" text_path=\"skip\"/>\n"
    "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
    "    <talk_table position=\"250; 600\">\n"
    "      <r><c cn=\"text\" padding=\"4\"/></r>\n"
    "    </talk_table>\n"
    "  </quest_dialog>\n";

const char* const layout =
    "  <quest_dialog position=\"0; 0\" dimensions=\"1024; 768\">\n"
    "    <talker position=\"40; 340\"/>\n"
    "    <talker_name position=\"250; 584\" dimensions=\"540; 28\" font=\"root/quests/font\"\n"
    "      color=\"255; 214; 140\"/>\n"
    "    <text position=\"250; 620\" dimensions=\"540; 130\" font=\"root/quests/font\"\n"
    "      color=\"240; 236; 224\"/>\n"
    "    <prev position=\"830; 584\" dimensions=\"48; 48\"/>\n"
    "    <next position=\"900; 584\" dimensions=\"48; 48\"/>\n"
    "    <ok position=\"820; 644\"/>\n"
    "    <skip_dialog position=\"820; 700\"/>\n"
    "  </quest_dialog>\n";

// The selected state names the same picture as the active one, so write_arrows draws three states
// per direction, not four. The paths here leave out the "Data/" and ".png" that the writing code
// uses.
const char* const resources =
    "  <Group id=\"menu/quest_dialog\">\n"
    "    <Font id=\"root/quests/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n"
    "    <Image id=\"root/quests/talkers/guide\" path=\"Gui/talkers/guide\"/>\n"
    "    <Image id=\"root/quests/talkers/keeper\" path=\"Gui/talkers/keeper\"/>\n"
    "    <Image id=\"menu/quest_dialog/next/normal\" path=\"Gui/Screens/Dialog/next_normal\"/>\n"
    "    <Image id=\"menu/quest_dialog/next/active\" path=\"Gui/Screens/Dialog/next_active\"/>\n"
    "    <Image id=\"menu/quest_dialog/next/selected\" path=\"Gui/Screens/Dialog/next_active\"/>\n"
    "    <Image id=\"menu/quest_dialog/next/disabled\" "
    "path=\"Gui/Screens/Dialog/next_disabled\"/>\n"
    "    <Image id=\"menu/quest_dialog/prev/normal\" path=\"Gui/Screens/Dialog/prev_normal\"/>\n"
    "    <Image id=\"menu/quest_dialog/prev/active\" path=\"Gui/Screens/Dialog/prev_active\"/>\n"
    "    <Image id=\"menu/quest_dialog/prev/selected\" path=\"Gui/Screens/Dialog/prev_active\"/>\n"
    "    <Image id=\"menu/quest_dialog/prev/disabled\" "
    "path=\"Gui/Screens/Dialog/prev_disabled\"/>\n"
    "  </Group>\n";

// r, g and b run from 0 to 255 but a runs from 0 to 1, and the colours are not multiplied by the
// alpha.
struct Colour {
    float r, g, b, a;
};

// Blends a colour over dst, each weighted by its alpha. Covering an opaque 100 by half with 200
// gives out = 1 and (200 * 0.5 + 100 * 0.5) / 1 = 150. Over an empty dst the new colour stays
// whole and only the alpha is partial, so soft edges do not darken.
void over(Colour& dst, int r, int g, int b, float a) {
    const float out = a + dst.a * (1 - a);
    // Both alphas are zero here, and the divisions below would be by zero.
    if (out <= 0)
        return;
    dst.r = (float(r) * a + dst.r * dst.a * (1 - a)) / out;
    dst.g = (float(g) * a + dst.g * dst.a * (1 - a)) / out;
    dst.b = (float(b) * a + dst.b * dst.a * (1 - a)) / out;
    dst.a = out;
}

DemoPixel pixel_of(const Colour& c) {
    // Rounds to the nearest whole number, then clamps: a value past 255 would spill into the next
    // channel once shifted.
    auto channel = [](float v) { return DemoPixel(std::clamp(int(v + 0.5f), 0, 255)); };
    return channel(c.a * 255) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// 0 outside, 1 inside, softened over a pixel at the edge (inside > 0).
float coverage(float inside) {
    // An edge right through the pixel's centre gives 0.5, half a pixel further in gives 1 and half
    // a pixel out gives 0. That is why the callers skip a shape at -0.5 or less.
    return std::clamp(inside + 0.5f, 0.0f, 1.0f);
}

// With beard set, hair is not used: bust_pixel draws the beard and a grey top in its place, so the
// keeper can pass 0.
struct Look {
    DemoPixel coat, hair;
    bool beard;
};

// A bust: shoulders in the coat's colour, a neck, a round face with hair (or a white beard),
// two eyes and a mouth.
DemoPixel bust_pixel(int x, int y, const Look& look) {
    // Sampling at pixel centres keeps the bust symmetrical: columns 89 and 90 lie at 89.5 and
    // 90.5, equally far from cx = 90. Later shapes cover earlier ones, so the order of the blocks
    // matters.
    const float u = float(x) + 0.5f, v = float(y) + 0.5f;
    const float cx = portrait_w / 2.0f;
    const auto part = [](DemoPixel p, int shift) { return int((p >> shift) & 0xFF); };
    Colour c{0, 0, 0, 0};
    // An ellipse centred at (90, 250), below the picture's 240 rows, so only its upper part shows.
    // Its top is at row 250 - 80 = 170 and its half width is 80 * 1.1 = 88.
    const float shoulders = std::min(80 - std::hypot((u - cx) / 1.1f, v - 250), v - 150);
    if (shoulders > -0.5f)
        over(c, part(look.coat, 16), part(look.coat, 8), part(look.coat, 0), coverage(shoulders));
    const float neck = std::min(14 - std::fabs(u - cx), 175 - v);
    if (neck > -0.5f && v > 120)
        over(c, 230, 190, 160, coverage(neck));
    // Scaling the height by 0.9 makes the face taller than wide: 42 to each side, but 42 / 0.9,
    // about 47, up and down.
    const float face = 42 - std::hypot(u - cx, (v - 100) * 0.9f);
    if (face > -0.5f) {
        over(c, 245, 210, 180, coverage(face));
        const bool hair = v < 78 || (v < 105 && std::fabs(u - cx) > 34);
        if (hair && !look.beard)
            over(c, part(look.hair, 16), part(look.hair, 8), part(look.hair, 0), coverage(face));
        if (look.beard && v > 112)
            over(c, 235, 235, 240, coverage(face));
        if (look.beard && v < 72)
            over(c, 200, 200, 205, coverage(face));
        for (const float eye : {-14.0f, 14.0f})
            if (std::hypot(u - (cx + eye), v - 96) < 4)
                over(c, 40, 40, 60, 1);
        // An ellipse reaching 10 to each side and 5 down; the test v > 112 keeps only its lower
        // half, which gives a smile.
        const float mouth = std::hypot((u - cx) / 2, v - 112);
        if (!look.beard && mouth < 5 && v > 112)
            over(c, 170, 70, 80, 1);
    }
    return pixel_of(c);
}

// A plate with an arrow pointing right (or left), in the state's brightness.
DemoPixel arrow_pixel(int x, int y, bool right, int bright) {
    const float u = float(x) + 0.5f, v = float(y) + 0.5f;
    Colour c{0, 0, 0, 0};
    const float disc = 23 - std::hypot(u - 24, v - 24);
    if (disc > -0.5f)
        over(c, 40 + bright / 6, 50 + bright / 6, 80 + bright / 6, 0.85f * coverage(disc));
    // ax is the distance from the arrow's flat base towards its tip. The right arrow runs from x
    // 16 to 30 and the left one from 32 to 18, mirror images about the centre at 24. The smaller
    // of the two limits is the depth inside the triangle.
    const float ax = right ? u - 16 : 32 - u;
    const float arrow = std::min(ax, 14 - ax - std::fabs(v - 24) * 1.1f);
    if (arrow > -0.5f)
        over(c, bright, bright, std::min(255, bright + 20), coverage(arrow));
    return pixel_of(c);
}

bool write_arrows(const std::string& root) {
    const struct {
        const char* state;
        int bright;
    } states[] = {{"normal", 220}, {"active", 255}, {"disabled", 110}};
    for (const bool right : {true, false})
        for (const auto& s : states)
            if (!write_picture(
                    root,
                    std::string(screen_folder) + (right ? "next_" : "prev_") + s.state + ".png", 48,
                    48, [right, s](int x, int y) { return arrow_pixel(x, y, right, s.bright); }))
                return false;
    return true;
}

// A mesh of the rectangle (screen pixels, y down) about its own centre, which its position
// track moves to the rectangle's place, textured with the picture.
a3d::Animation::Mesh rectangle(float left, float top, float right, float bottom,
                               const std::string& texture) {
    // Only the size survives: a rectangle from row 568 to 768 becomes corners 100 above and below
    // the centre. The caller has to give the place again through position_keys.
    a3d::Animation::Mesh mesh = demo_textured_mesh(texture);
    const float hw = (right - left) / 2, hh = (bottom - top) / 2;
    mesh.static_mesh.vertices = {demo_a3d_vertex(-hw, -hh, 0, 1), demo_a3d_vertex(hw, -hh, 1, 1),
                                 demo_a3d_vertex(-hw, hh, 0, 0), demo_a3d_vertex(hw, hh, 1, 0)};
    mesh.static_mesh.indices = {0, 1, 2, 2, 1, 3};
    return mesh;
}

// Position keys (screen x, screen y of the centre, time); the model's y points up.
void position_keys(a3d::Animation::Mesh& mesh,
                   const std::vector<std::pair<std::pair<float, float>, float>>& keys) {
    using Track = tarvo::g::TransformationController::Vector3Track;
    auto& transformation = mesh.transformation;
    transformation.m_position_track.reset(new Track);
    for (const auto& [at, time] : keys)
        transformation.m_position_track->m_keys.insert({{at.first, -at.second, 0}, time});
    // The last key's time is taken as the length, so the keys must come in time order. No keys
    // give a length of 0.
    const float end = keys.empty() ? 0 : keys.back().second;
    transformation.m_position_track->m_begin_time = 0;
    transformation.m_position_track->m_end_time = end;
    transformation.set_from(0);
    transformation.set_to(end);
    transformation.m_loop_mode = tarvo::g::Controller::loop_clamp;
}

// Two dark bands, one sliding down from above the screen, one up from below it.
bool write_opening(const std::string& root) {
    a3d::Animation opening;
    a3d::Animation::Mesh top = rectangle(0, 0, 1024, float(band_top), "band.png");
    position_keys(top, {{{512, -band_top / 2.0f}, 0}, {{512, band_top / 2.0f}, opening_seconds}});
    a3d::Animation::Mesh bottom = rectangle(0, float(band_bottom), 1024, 768, "band.png");
    // The centre rests at (568 + 768) / 2 = 668 and starts lower by the band's own height of 200,
    // at 868, so the band's upper edge begins at 768, the foot of the screen.
    const float middle = (band_bottom + 768) / 2.0f;
    position_keys(bottom,
                  {{{512, middle + 768 - band_bottom}, 0}, {{512, middle}, opening_seconds}});
    opening.m_meshes.push_back(top);
    opening.m_meshes.push_back(bottom);
    const std::string folder = std::string(screen_folder) + "output_borders/";
    return write_picture(root, folder + "band.png", 8, 8,
                         [](int, int) { return DemoPixel(0xD8101420u); }) &&
           write_demo_animation(root, folder + "animation", opening);
}

// The guide breathes while idle and nods while talking: her portrait scaled about its middle.
bool write_guide_animations(const std::string& root) {
    const float cx = portrait_x + portrait_w / 2.0f, cy = portrait_y + portrait_h / 2.0f;
    const std::string folder = talkers_folder;
    // scales must not be empty, since its last time becomes the length. position_keys comes after
    // demo_scale_keys, so the time range and loop mode it sets are the ones that stand. Its two
    // equal places keep the portrait's middle fixed while the size changes.
    const auto bust = [&](const std::string& name,
                          const std::vector<std::pair<float, float>>& scales) {
        a3d::Animation animation;
        a3d::Animation::Mesh mesh =
            rectangle(0, 0, float(portrait_w), float(portrait_h), "guide.png");
        demo_scale_keys(mesh, scales);
        position_keys(mesh, {{{cx, cy}, 0}, {{cx, cy}, scales.back().second}});
        animation.m_meshes.push_back(mesh);
        return write_demo_animation(root, folder + name, animation);
    };
    // Gives 21 keys from 0 to 3 seconds, even ones at 1 and odd ones at 1.025, which stretches the
    // 240 rows to 246. The first and the last key are both 1, so the end matches the start.
    std::vector<std::pair<float, float>> talking;
    for (int i = 0; i <= 20; ++i)
        talking.emplace_back(i % 2 ? 1.025f : 1.0f, 0.15f * float(i));
    return bust("guide", {{1, 0}, {1.012f, 1.5f}, {1, 3}, {1.012f, 4.5f}, {1, 6}}) &&
           bust("guide_talk", talking);
}

} // namespace

bool write_demo_dialog(const std::string& root) {
    const Look guide{rgb(40, 130, 140), rgb(120, 70, 40), false};
    const Look keeper{rgb(110, 110, 120), 0, true};
    const std::string folder = talkers_folder;
    // A low "hm" and a rising answer: the guide's first words.
    const std::string voice = demo_wav({220.0, 246.94, 293.66}, 0.25, 0.25);
    // The string after each XML file name is a piece of the text being inserted, so keep the two
    // in step when a node is renamed. The level edit names the whole opening tag, so it depends on
    // the level's writer spelling that tag exactly so.
    return write_picture(root, folder + "guide.png", portrait_w, portrait_h,
                         [&guide](int x, int y) { return bust_pixel(x, y, guide); }) &&
           write_picture(root, folder + "keeper.png", portrait_w, portrait_h,
                         [&keeper](int x, int y) { return bust_pixel(x, y, keeper); }) &&
           write_guide_animations(root) && write_opening(root) && write_arrows(root) &&
           write_demo_file(root, "Data/Sounds/Dialogs/demo_intro_1.wav", voice) &&
           insert_into_demo_file(root, "Data/resources.xml", "\"root/quests/font\"",
                                 "  <Group id=\"Init\">", resources) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<quest_dialog ", "</menu>", skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<quest_dialog ", "</menu>",
                                 layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<skip>", "  </buttons>\n",
                                 "    <skip>Skip</skip>\n") &&
           // The level's start dialog: posted as the level begins on its screen (not when a saved
           // game is continued).
           replace_in_demo_file(root, "Data/Logic/Levels/demo.xml", "<level prize=\"100\">",
                                "<level prize=\"100\" start_dialog_id=\"demo_start\">");
}
