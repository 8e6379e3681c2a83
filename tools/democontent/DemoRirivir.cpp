/*
 * Paints a vertical strip of frames for each pair of gem kind and state, then writes the sounds,
 * the board's node and the notice for a board without moves. The tables of gems and looks drive
 * both the painting and the node, so file names, ids and frame counts agree between them. Kinds
 * and states are passed about as indices into these tables, and the painter gives some indices a
 * meaning of their own. The first step that fails stops the rest and gives false.
 */
#include "tools/democontent/DemoRirivir.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// The node repeats this size as plain text, in element_size "64;64" and in pos_out_shift
// "-32;-32", which is half a cell. A new size has to be entered there too.
constexpr int cell = 64;
const char* const folder = "Data/Gui/MiniGames/Ririvir/";

// The id names both the strip files and the element in the node; r, g and b are the colour before
// lighting, from 0 to 255.
struct Gem {
    const char* id;
    int r, g, b;
};
// The position in this table is the kind that inside() switches on, so reordering the rows would
// give the gems other outlines: ruby is the circle because it comes first.
const Gem gems[5] = {{"ruby", 220, 40, 50},
                     {"emerald", 40, 190, 80},
                     {"sapphire", 50, 100, 235},
                     {"topaz", 240, 200, 40},
                     {"amethyst", 170, 70, 210}};

// Each kind has its own outline too, so that the kinds differ without their colours: a circle,
// a square, a diamond, a triangle and a hexagon. dx, dy from the cell centre, scaled by s.
bool inside(int kind, float dx, float dy, float s) {
    // Guards the division below. The vanishing strip gets no smaller than 1/6, in the last of its
    // six frames.
    if (s <= 0)
        return false;
    // Dividing the offset enlarges the shape by s without touching the limits below: at 1.25 the
    // circle of radius 22 reaches 27.5 pixels.
    dx /= s;
    dy /= s;
    const float ax = std::fabs(dx), ay = std::fabs(dy);
    // The triangle has its tip at dy -22 and widens to 24 on either side at dy 18. The hexagon has
    // upright sides 21 from the centre and slanted ones at the same distance, which puts its tips
    // about 24 above and below.
    switch (kind) {
    case 0:
        return dx * dx + dy * dy <= 22 * 22;
    case 1:
        return ax <= 18 && ay <= 18;
    case 2:
        return ax + ay <= 25;
    case 3:
        return dy >= -22 && dy <= 18 && ax <= (dy + 22) * 0.6f;
    default:
        return ax <= 21 && ax * 0.5f + ay * 0.866f <= 21;
    }
}

// Replaces the top byte of the colour with the given alpha. Alpha is clamped here but the colour
// parts are not, so callers keep those between 0 and 255.
DemoPixel argb(int a, int r, int g, int b) {
    return (DemoPixel(std::clamp(a, 0, 255)) << 24) | (rgb(r, g, b) & 0xFFFFFFu);
}

// The board tile under every gem.
DemoPixel tile(int x, int y) {
    // Every tile draws its own border of one pixel, so neighbouring cells show a line two pixels
    // wide between them.
    const bool edge = x == 0 || y == 0 || x == cell - 1 || y == cell - 1;
    return edge ? rgb(24, 27, 38) : rgb(42, 46, 64);
}

// The name ends the strip's file name and is also the state's element in the node. The frames set
// the strip's height and rows_in_animation; time becomes animation_time.
struct StateLook {
    const char* name;
    int frames;
    float time;
};
// gem_pixel tests states by their position here: 0 drifts the highlight, 1 sparkles, 2 has the
// bright rim, 3 vanishes and 4 pulses. Keep the order when changing a row.
const StateLook looks[5] = {{"normal0", 4, 1.6f},
                            {"normal1", 6, 0.9f},
                            {"active", 4, 0.4f},
                            {"disappear", 6, 0.45f},
                            {"hint", 4, 0.8f}};

// One frame of a state's strip.
DemoPixel gem_pixel(int kind, int state, int frame, int x, int y) {
    const Gem& gem = gems[kind];
    // Offsets run from -31.5 to 31.5, measured at pixel centres, so the shapes sit evenly in the
    // cell.
    const float dx = float(x) - cell / 2 + 0.5f, dy = float(y) - cell / 2 + 0.5f;
    const int frames = looks[state].frames;
    // t stops short of 1: four frames give 0, 0.25, 0.5 and 0.75. A sine over a full turn then
    // loops without showing the same frame twice.
    const float t = float(frame) / float(frames);
    float scale = 1;
    int alpha = 255;
    if (state == 3) {
        // Vanishing: the gem shrinks and fades, the tile with it.
        scale = 1 - t;
        // The first frame is whole and opaque; the last of six has t = 5/6, so a sixth of the size
        // and alpha 42.
        alpha = int(255 * (1 - t));
    }
    // The rims are tested just for pixels outside the gem, so what shows of the larger shape is
    // the band around it.
    const bool in = inside(kind, dx, dy, scale);
    if (!in) {
        if (state == 2 && inside(kind, dx, dy, 1.25f))
            return rgb(255, 250, 210); // a bright rim while the gem would be taken
        if (state == 4 && inside(kind, dx, dy, 1.2f + 0.1f * std::sin(t * 6.283f)))
            return rgb(255, 215, 0); // a golden pulse round the hinted gems
        const DemoPixel back = tile(x, y);
        return state == 3 ? argb(alpha, int((back >> 16) & 0xFF), int((back >> 8) & 0xFF),
                                 int(back & 0xFF))
                          : back;
    }
    // Lit from the top left; the rest state's highlight drifts a little, the sparkle crosses.
    const float light = std::clamp(1.15f - (dx + dy) / 60.0f, 0.55f, 1.4f);
    // Lighting can push a part past 255, as topaz red does: 240 * 1.4 = 336. The values are cut
    // back at the end, before they are packed.
    int r = int(float(gem.r) * light), g = int(float(gem.g) * light), b = int(float(gem.b) * light);
    // Over the four rest frames the highlight's centre moves through x = -8, -5, -8 and -11; in
    // other states it stays at -8.
    const float hx = -8 + (state == 0 ? 3 * std::sin(t * 6.283f) : 0), hy = -8;
    // A white disc of radius 4. It doesn't shrink with a vanishing gem, so it drops out once the
    // outline no longer reaches it.
    if ((dx - hx) * (dx - hx) + (dy - hy) * (dy - hy) < 16)
        r = g = b = 255;
    if (state == 1) {
        // The sparkle is an upright bar with a short crossbar, moving about 8 pixels a frame from
        // -24 to 16. Pixels outside the gem have already returned, so the outline cuts it off.
        const float sx = -24 + 48 * t;
        if (std::fabs(dx - sx) < 2.5f || (std::fabs(dx - sx) < 8 && std::fabs(dy) < 1.5f))
            r = g = b = 255;
    }
    // Lifts the lit colour by 60 a channel; the limit keeps the white highlight at 255.
    if (state == 2) {
        r = std::min(255, r + 60);
        g = std::min(255, g + 60);
        b = std::min(255, b + 60);
    }
    return argb(alpha, std::min(r, 255), std::min(g, 255), std::min(b, 255));
}

// Makes 25 strips, named like "ruby_normal0.png".
bool write_strips(const std::string& root) {
    for (int kind = 0; kind < 5; ++kind)
        for (int state = 0; state < 5; ++state) {
            const int frames = looks[state].frames;
            // Frames are stacked downward, so the six of normal1 make a picture 64 wide and 384
            // high.
            const bool ok = write_picture(
                root, std::string(folder) + gems[kind].id + "_" + looks[state].name + ".png", cell,
                cell * frames, [kind, state](int x, int y) {
                    // Splits the strip's row into a frame and a row within it: y = 200 is row 8 of
                    // frame 3.
                    return gem_pixel(kind, state, y / cell, x, y % cell);
                });
            if (!ok)
                return false;
        }
    return true;
}

// The fixed opening holds the board's settings; the loop adds element0 to element4 in the order of
// the gem table, each with all five states.
std::string node() {
    std::string text =
        "    <!-- Ririvir: press on a gem and drag; its row or column slides round the board\n"
        "         like a ring. Let go where three or more of a kind line up across it: they\n"
        "         vanish, the gems above fall and new ones drop in. Thirty gems win. The\n"
        "         preview lights up within dist_start pixels of a cell and holds until\n"
        "         dist_finish. -->\n"
        "    <ririvir cells_images_dir=\"data/Gui/MiniGames/Ririvir\" "
        "num_consume_for_complete=\"30\">\n"
        "      <board pos=\"256;200\" rows_cols=\"6;8\"/>\n"
        "      <consume num=\"3\" dist_start=\"10\" dist_finish=\"14\"/>\n"
        "      <line initial_speed=\"300\" acceleration=\"3000\" speed_max=\"1200\" "
        "back_accel_path=\"60\"/>\n"
        "      <elements element_size=\"64;64\">\n"
        "        <states><normal1 time_interval=\"3;9\"/></states>\n"
        "      </elements>\n";
    for (int kind = 0; kind < 5; ++kind) {
        const std::string n = std::to_string(kind);
        text += "      <element" + n + " id=\"" + gems[kind].id + "\"><states>\n";
        for (const StateLook& look : looks) {
            char time[16];
            // %g prints six significant digits without trailing zeros, so 1.6f becomes "1.6",
            // where std::to_string would give "1.600000". The longest float in this form fits in
            // the 16 bytes.
            std::snprintf(time, sizeof time, "%g", double(look.time));
            text += std::string("        <") + look.name +
                    " pos_out_shift=\"-32;-32\" rows_in_animation=\"" +
                    std::to_string(look.frames) + "\" animation_time=\"" + time + "\"/>\n";
        }
        text += "      </states></element" + n + ">\n";
    }
    return text + "    </ririvir>\n";
}

// The skin, the layout and the texts describe one notice in three files, joined by the name
// ririvir_need_shuffle. The button name "ok" likewise has to match between skin and layout.
const char* const shuffle_skin =
    "  <!-- The notice of a ririvir board without a move; OK deals a new one. -->\n"
    "  <ririvir_need_shuffle type=\"message\">\n"
    "    <ok type=\"dialog\" text_path=\"ok\"/>\n"
    "  </ririvir_need_shuffle>\n";

const char* const shuffle_layout = "  <ririvir_need_shuffle>\n"
                                   "    <text position=\"30; 84\" dimensions=\"420; 120\" "
                                   "align=\"center\"\n"
                                   "      rect_alignment_hor=\"center\" "
                                   "rect_alignment_ver=\"center\"/>\n"
                                   "    <ok position=\"160; 266\"/>\n"
                                   "  </ririvir_need_shuffle>\n";

const char* const shuffle_texts =
    "  <ririvir_need_shuffle\n"
    "    title=\"No move left\"\n"
    "    text=\"No row or column can line up three gems any more. Press OK for a new "
    "board.\"/>\n";

} // namespace

// The strips go first, so the node isn't added when a picture it refers to failed. In en.xml the
// notice's tag is followed by a line break and the tutor's is "<ririvir>", so neither search text
// matches the other's element.
bool write_demo_ririvir(const std::string& root) {
    const std::string sounds = "Data/Sound/Game/Ririvir/";
    return write_strips(root) &&
           // A click as a line is caught and let go, a knock as it settles, a soft thud as a
           // column lands, a chime as gems vanish, a tinkle for a gem's sparkle and for a lit
           // preview.
           write_demo_file(root, sounds + "user_catch_line.wav", demo_wav({523.25}, 0.04, 0.2)) &&
           write_demo_file(root, sounds + "user_release_line.wav", demo_wav({392.0}, 0.04, 0.2)) &&
           write_demo_file(root, sounds + "line_attaching.wav", demo_wav({261.63}, 0.05, 0.25)) &&
           write_demo_file(root, sounds + "line_falled.wav", demo_wav({196.0}, 0.05, 0.2)) &&
           write_demo_file(root, sounds + "elements_disappearing.wav",
                           demo_wav({783.99, 1046.5, 1318.5}, 0.06, 0.25)) &&
           write_demo_file(root, sounds + "normal1.wav", demo_wav({1568.0}, 0.03, 0.05)) &&
           write_demo_file(root, sounds + "active.wav", demo_wav({880.0}, 0.03, 0.1)) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<ririvir ",
                                 "  </demo>\n", node()) &&
           insert_into_demo_file(root, "Data/skin_en.xml", "<ririvir_need_shuffle ", "</menu>",
                                 shuffle_skin) &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<ririvir_need_shuffle>",
                                 "</menu>", shuffle_layout) &&
           insert_into_demo_file(root, "Data/en.xml", "<ririvir_need_shuffle\n", "</menu>",
                                 shuffle_texts) &&
           insert_into_demo_file(root, "Data/en.xml", "    <ririvir>", "  </tutor>\n",
                                 "    <ririvir>Press on a gem and drag: its row or column slides "
                                 "round the board. Let go where three or more of a kind line up "
                                 "across it, and they vanish.</ririvir>\n");
}
