#include "tools/democontent/DemoTips.h"

#include "animation/Animation.h"
#include "base/io/OFStream.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

namespace {

namespace a3d = tarvo::popcap::a3d;

const char* const loupe_folder = "Data/Gui/Game/Tip/Loupe/";

// The glass opens from 0.6 of its size over a third of a second, then holds for three.
a3d::Animation::Mesh textured_mesh(const char* texture) {
    a3d::Animation::Mesh mesh = demo_textured_mesh(texture);
    demo_scale_keys(mesh, {{0.6f, 0}, {1, 0.3f}, {1, 3.3f}});
    return mesh;
}

// The lens: a disc of the radius about the origin showing the middle of the snapshot enlarged
// (the disc of texture_radius, a fraction of the snapshot's side, about its centre).
a3d::Animation::Mesh lens(float radius, float texture_radius) {
    a3d::Animation::Mesh mesh = textured_mesh("PRINTSCREEN.png");
    const int sides = 32;
    mesh.static_mesh.vertices.push_back(demo_a3d_vertex(0, 0, 0.5f, 0.5f));
    for (int i = 0; i <= sides; ++i) {
        const float a = 2 * 3.14159265f * float(i) / float(sides);
        const float c = std::cos(a), s = std::sin(a);
        // Model y points up, the texture's v down.
        mesh.static_mesh.vertices.push_back(demo_a3d_vertex(
            radius * c, radius * s, 0.5f + texture_radius * c, 0.5f - texture_radius * s));
    }
    for (int i = 1; i <= sides; ++i)
        mesh.static_mesh.indices.insert(mesh.static_mesh.indices.end(),
                                        {0, std::int32_t(i), std::int32_t(i + 1)});
    return mesh;
}

// A square of side 2 * half about the origin.
a3d::Animation::Mesh square(float half, const char* texture) {
    a3d::Animation::Mesh mesh = demo_textured_square(half, texture);
    demo_scale_keys(mesh, {{0.6f, 0}, {1, 0.3f}, {1, 3.3f}});
    return mesh;
}

bool in_ring(int x, int y, float centre, float inner, float outer) {
    const float d = std::hypot(float(x) + 0.5f - centre, float(y) + 0.5f - centre);
    return d >= inner && d <= outer;
}

// The lens (the snapshot's middle enlarged about one and a half times) under a brass rim; the
// rim is drawn after the lens, so it comes second.
bool write_loupe_animation(const std::string& root) {
    a3d::Animation loupe;
    loupe.m_meshes.push_back(lens(62, 0.3125f));
    loupe.m_meshes.push_back(square(72, "rim.png"));
    const std::string folder = loupe_folder;
    // The lens's own picture stands in until the snapshot replaces it.
    return write_picture(root, folder + "PRINTSCREEN.png", 8, 8,
                         [](int, int) { return rgb(200, 200, 200); }) &&
           write_picture(
               root, folder + "rim.png", 144, 144,
               [](int x, int y) { return in_ring(x, y, 72, 60, 71) ? rgb(190, 150, 60) : 0u; }) &&
           write_demo_animation(root, folder + "animation", loupe);
}

// A small soft white star.
DemoPixel star_pixel(int x, int y) {
    const float d = std::hypot(float(x) - 3.5f, float(y) - 3.5f);
    const int alpha = d >= 4 ? 0 : int(255 * (1 - d / 4));
    return DemoPixel(alpha) << 24 | 0xFFF0C0u;
}

// An object's first hint shows the loupe (hint stars for an object too large for it), later
// ones the sparkling outline.
bool use_the_loupe_first(const std::string& root) {
    return replace_in_demo_file(root, "Data/common_skin.xml",
                                "    <!-- A hint makes the object's outline sparkle three\n"
                                "         times, a second apart. -->\n"
                                "    <tip>\n"
                                "      <tip_data_0 type=\"stars_by_contour\"/>\n",
                                "    <!-- An object's first hint holds the loupe over it (an\n"
                                "         object too large for the loupe sparkles instead);\n"
                                "         a later one makes its outline sparkle three\n"
                                "         times, a second apart. -->\n"
                                "    <tip>\n"
                                "      <tip_data_0 type=\"loupe\"/>\n");
}

// The candlestick's standing tips, in the frame of the person's tooltip.
bool write_candlestick_tips(const std::string& root) {
    return insert_into_demo_file(root, "Data/en.xml", "<need_candle>", "</menu>",
                                 "  <tips>\n"
                                 "    <need_candle>The candlestick needs a candle.</need_candle>\n"
                                 "    <need_match>Find something to light the candle with."
                                 "</need_match>\n"
                                 "  </tips>\n") &&
           insert_into_demo_file(
               root, "Data/resources.xml", "\"menu/tutor/tooltip\"", "  </Group>\n</Resources>",
               "    <Image id=\"menu/tutor/tooltip\" path=\"Gui/Tooltips/person.png\"/>\n"
               "    <Font id=\"menu/tutor/tooltip/font\" path=\"Fonts/DejaVuSans16.txt\"/>\n") &&
           insert_into_demo_file(
               root, "Data/common_skin.xml", "<tutor>", "</menu>",
               "  <!-- The frame of the standing tips and its margins. -->\n"
               "  <tutor>\n"
               "    <tooltip>\n"
               "      <border left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n"
               "      <padding left=\"16\" top=\"14\" right=\"16\" "
               "bottom=\"12\"/>\n"
               "    </tooltip>\n"
               "  </tutor>\n");
}

} // namespace

bool write_demo_tips(const std::string& root) {
    return write_loupe_animation(root) && use_the_loupe_first(root) &&
           write_candlestick_tips(root) &&
           write_picture(root, "Data/Gui/Effects/tip_star.png", 8, 8, star_pixel) &&
           insert_into_demo_file(
               root, "Data/resources.xml", "\"effect_tip_star\"", "  </Group>\n</Resources>",
               "    <Image id=\"effect_tip_star\" path=\"Gui/Effects/tip_star.png\"/>\n") &&
           insert_into_demo_file(
               root, "Data/common_skin.xml", "<loupe ", "    </tip>\n",
               "      <!-- The loupe hint: a click after its first quarter second\n"
               "           fades it out over a second. -->\n"
               "      <loupe hide_cursor=\"true\" hiding_time=\"1.0\"\n"
               "        cancel_by_click_time_min=\"0.25\"\n"
               "        increasing_fragment_size=\"128; 128\"/>\n");
}
