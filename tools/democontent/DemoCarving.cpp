/*
 * Writes the carving mini-game's demo data: pixel functions paint the pictures, and XML nodes
 * place them on the screen. The drawing rests on a few shared sources, indexed by instrument (0
 * the gouge, 1 the chisel): targets gives the mark centres, while mask_w, mask_h and mask_alpha
 * give a mark's shape. The finished pattern, the marks pictures, the mask files and the button
 * icons draw on these, so a change there reaches all of them together. Pictures are written first
 * and the XML insertions follow; the first failure ends the run and leaves the earlier files in
 * place.
 */
#include "tools/democontent/DemoCarving.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int screen_w = 1024, screen_h = 768;
constexpr int plank_w = 360, plank_h = 240;
// The planks sit symmetrically: the pattern spans x 92 to 451 and the board 572 to 931, leaving 92
// pixels at either side of the screen and 120 between them.
constexpr int pattern_x = 92, board_x = 572, planks_y = 210;
constexpr int button_w = 150, button_h = 96;
const char* const folder = "Data/Gui/MiniGames/Carving/";
constexpr float pi = 3.14159265f;

// A mark's centre pixel, counted from the plank's top left corner.
struct Pt {
    int x, y;
};

// The pattern's marks, in plank pixels: a ring of eight gouge holes, and four chisel cuts
// round the middle like the points of a compass.
std::vector<Pt> targets(int instrument) {
    std::vector<Pt> points;
    const int cx = plank_w / 2, cy = plank_h / 2;
    const int count = instrument == 0 ? 8 : 4;
    const float radius = instrument == 0 ? 85.0f : 38.0f;
    // Goes round the circle from the right, clockwise on screen because y grows downwards. With
    // the plank's centre at (180, 120), gouge mark 1 lies at 45 degrees: 85 * 0.707 rounds to 60,
    // which gives (240, 180). The chisel marks land on (218, 120), (180, 158), (142, 120) and
    // (180, 82).
    for (int k = 0; k < count; ++k) {
        const float a = 2 * pi * float(k) / float(count);
        points.push_back({cx + int(std::lround(radius * std::cos(a))),
                          cy + int(std::lround(radius * std::sin(a)))});
    }
    return points;
}

// The marks: a round hole of 17 pixels and an upright slit of 7 x 21.
constexpr int mask_w[2] = {17, 7};
// Widths and heights are all odd, so each mask has a true middle pixel at size / 2 (8 of 17, 3 of
// 7, 10 of 21) that can lie exactly on a target.
constexpr int mask_h[2] = {17, 21};

// How deep the mark cuts at (x, y) of its mask, 0 to 255.
int mask_alpha(int instrument, int x, int y) {
    // The half pixel measures from the pixel's centre: column 8 of the 17-pixel mask gives 0, and
    // the shape comes out symmetric.
    const float fx = float(x) + 0.5f - float(mask_w[instrument]) / 2;
    const float fy = float(y) + 0.5f - float(mask_h[instrument]) / 2;
    if (instrument == 0) {
        const float d = std::hypot(fx, fy);
        // Full depth up to 6 pixels from the centre, then a straight fall to 0 at 8.5, which
        // softens the rim. A pixel 7 away gets 1.5 / 2.5 = 0.6 of 255.
        return int(std::clamp((8.5f - d) / 2.5f, 0.0f, 1.0f) * 255);
    }
    // The larger of the two overshoots decides. The outer columns have |fx| = 3, so edge is 0.5
    // and alpha 127; the top and bottom rows have |fy| = 10, so edge is 1 and alpha 0. The pixels
    // inside these get 255.
    const float edge = std::max(std::fabs(fx) - 2.5f, (std::fabs(fy) - 9.5f) * 2);
    return int(std::clamp(1 - edge, 0.0f, 1.0f) * 255);
}

// The shadow the mark presses in: the hole's far rim and the slit's left wall darkest.
int shadow_level(int instrument, int x, int y) {
    const int a = mask_alpha(instrument, x, y);
    // 255 means no shading, so pixels the mark does not touch stay neutral when pattern_pixel
    // takes the minimum.
    if (a == 0)
        return 255;
    const float fx = float(x) + 0.5f - float(mask_w[instrument]) / 2;
    // Depends on the column alone: 0 from the middle rightwards, growing towards the left. The
    // hole's first column has fx = -8, so wall is 0.94 and the level 96; the slit's has fx = -3,
    // which gives 0.86 and 105.
    const float wall =
        instrument == 0 ? std::clamp(-fx / 8.5f, 0.0f, 1.0f) : std::clamp(-fx / 3.5f, 0.0f, 1.0f);
    return std::clamp(int(200 - 110 * wall), 60, 255);
}

// The shape lives in the alpha byte alone; the colour stays white even where alpha is 0.
DemoPixel mark_mask(int instrument, int x, int y) {
    return DemoPixel(mask_alpha(instrument, x, y)) << 24 | 0xFFFFFFu;
}

DemoPixel mark_shadow(int instrument, int x, int y) {
    const int v = shadow_level(instrument, x, y);
    return rgb(v, v, v);
}

// Pale lime wood on top, its dark heartwood below.
DemoPixel upper_pixel(int x, int y) {
    // The inner sine shifts the bands by up to 4 radians, about 80 pixels of their 126-pixel
    // period, so the grain wavers down the plank. The result stays within 0 to 1, which bounds the
    // colours below.
    const float grain = 0.5f + 0.5f * std::sin(float(x) * 0.05f + std::sin(float(y) * 0.03f) * 4);
    const bool border = x < 3 || y < 3 || x >= plank_w - 3 || y >= plank_h - 3;
    return border ? rgb(150, 110, 60)
                  : rgb(225 - int(grain * 25), 190 - int(grain * 20), 130 - int(grain * 15));
}

DemoPixel lower_pixel(int x, int y) {
    // No inner sine here: the bands are straight, slightly slanted and about 90 pixels apart, so
    // the lower wood differs from the upper in pattern as well as in colour.
    const float grain = 0.5f + 0.5f * std::sin(float(x) * 0.07f + float(y) * 0.01f);
    return rgb(95 + int(grain * 20), 55 + int(grain * 12), 25 + int(grain * 8));
}

// The finished carving: every target stamped on the plank as the game stamps it.
DemoPixel pattern_pixel(int x, int y) {
    // Both start at "untouched": full upper wood and no shadow.
    int alpha = 255, shade = 255;
    for (int i = 0; i < 2; ++i)
        for (const Pt& t : targets(i)) {
            // Puts the mask's middle pixel on the target: for the gouge mark at x = 265 the mask
            // starts at 257, and its column 8 falls on 265.
            const int mx = x - (t.x - mask_w[i] / 2), my = y - (t.y - mask_h[i] / 2);
            if (mx < 0 || my < 0 || mx >= mask_w[i] || my >= mask_h[i])
                continue;
            // Alpha is what remains of the upper layer, hence the inversion. With the minimum, the
            // deepest cut and the darkest shadow would win if marks were moved so close that they
            // overlap.
            alpha = std::min(alpha, 255 - mask_alpha(i, mx, my));
            shade = std::min(shade, shadow_level(i, mx, my));
        }
    // The weight is 1 where no mark reaches and falls as the cut deepens, baring the heartwood.
    // The shadow is blended over the result, so it darkens whichever wood shows.
    const DemoPixel wood = mix(lower_pixel(x, y), upper_pixel(x, y), float(alpha) / 255);
    return mix(rgb(0, 0, 0), wood, float(shade) / 255);
}

// One opaque pixel per mark of the instrument's pattern.
DemoPixel marks_pixel(int instrument, int x, int y) {
    // Uses the same rounded centres as pattern_pixel, so these dots sit exactly in the middle of
    // the marks the player sees.
    for (const Pt& t : targets(instrument))
        if (t.x == x && t.y == y)
            return rgb(255, 255, 255);
    return 0;
}

DemoPixel background_pixel(int x, int y) {
    const int grain = int(12 * std::sin(float(y) / 9 + std::sin(float(x) / 50) * 3));
    // Each recess reaches 10 pixels beyond its plank on every side (x 82 to 461 for the pattern),
    // so a dark rim shows round the plank.
    DemoPixel bench = rgb(82 + grain, 56 + grain / 2, 36);
    // The recesses that hold the two planks.
    for (const int left : {pattern_x, board_x})
        if (x >= left - 10 && x < left + plank_w + 10 && y >= planks_y - 10 &&
            y < planks_y + plank_h + 10)
            bench = rgb(50, 34, 22);
    return bench;
}

// The instruments' cursors: a steel blade under a wooden handle, the cutting edge at the
// bottom middle, where the mouse is.
constexpr int cursor_w = 21, cursor_h = 60;
DemoPixel cursor_pixel(int instrument, int x, int y) {
    const int mid = cursor_w / 2, dx = std::abs(x - mid);
    if (y < 30)
        return dx <= 6 ? rgb(150 - dx * 6, 95 - dx * 4, 45) : 0;
    if (y < 34)
        return dx <= 4 ? rgb(190, 170, 90) : 0;
    // The chisel's blade keeps a half-width of 3. The gouge's flares near the tip through integer
    // division: 4 from y = 52, 5 from y = 54 and 6 from y = 57, so it ends 13 pixels wide.
    const int half = instrument == 0 ? (y < 52 ? 3 : 6 - (59 - y) / 3) : 3;
    return dx <= half ? rgb(200 - dx * 15, 205 - dx * 15, 215 - dx * 10) : 0;
}

bool write_buttons(const std::string& root, int instrument, const std::wstring& label) {
    const char* const states[3] = {"normal", "active", "selected"};
    const Plate plates[3] = {{rgb(130, 95, 55), rgb(90, 60, 30), rgb(230, 200, 150)},
                             {rgb(160, 120, 70), rgb(110, 75, 40), rgb(255, 240, 200)},
                             {rgb(80, 55, 30), rgb(110, 80, 45), rgb(255, 220, 120)}};
    for (int s = 0; s < 3; ++s) {
        const auto back = plate(button_w, button_h, 14, plates[s]);
        // The instrument's mark in the middle of its button.
        const auto pixel = [&back, instrument](int x, int y) {
            // Centres the mask on (75, 40), above the label at y = 62.
            const int mx = x - (button_w / 2 - mask_w[instrument] / 2);
            const int my = y - (40 - mask_h[instrument] / 2);
            // The threshold gives the icon a hard edge. It drops the slit's outer columns, whose
            // alpha is 127, so the chisel's icon is 5 pixels wide instead of 7.
            if (mx >= 0 && my >= 0 && mx < mask_w[instrument] && my < mask_h[instrument] &&
                mask_alpha(instrument, mx, my) > 128)
                return rgb(50, 30, 15);
            return back(x, y);
        };
        if (!write_picture(root,
                           std::string(folder) + "Instrument_" + std::to_string(instrument) +
                               "/button-" + states[s] + ".png",
                           button_w, button_h, pixel,
                           {{"DejaVuSans16", label, button_w / 2, 62, rgb(255, 245, 220)}}))
            return false;
    }
    return true;
}

std::string point(int x, int y) {
    return std::to_string(x) + ";" + std::to_string(y);
}

// The positions come from the constants that also paint the recesses, so planks and background
// stay aligned. The cursor shift is (10, 59), the middle of the blade's bottom row in
// cursor_pixel.
std::string node() {
    return "    <!-- Carving: pick an instrument with its button below the planks and click on\n"
           "         the right-hand plank to cut its mark there. The game is won when every\n"
           "         mark of the pattern on the left has one cut of the same instrument\n"
           "         within error_dist_max pixels, and there is no cut too many. -->\n"
           "    <carving graphics_dir=\"data/Gui/MiniGames/Carving\" "
           "layer_upper_relative_path=\"layer_upper\"\n"
           "        layer_lower_relative_path=\"layer_lower\" layers_pos=\"" +
           point(board_x, planks_y) + "\" original_pos=\"" + point(pattern_x, planks_y) +
           "\"\n        error_dist_max=\"8\">\n"
           "      <instruments>\n"
           "        <instrument_0 cursor_shift=\"" +
           point(cursor_w / 2, cursor_h - 1) +
           "\"/>\n"
           "        <instrument_1 cursor_shift=\"" +
           point(cursor_w / 2, cursor_h - 1) +
           "\"/>\n"
           "      </instruments>\n"
           "    </carving>\n";
}

std::string button_place(int instrument) {
    // The pair is centred on the screen with a gap of 20: x is 352 for instrument 0 and 522 for
    // instrument 1, ending at 672.
    const int x = screen_w / 2 - button_w - 10 + instrument * (button_w + 20);
    return "    <instrument_" + std::to_string(instrument) + " position=\"" +
           point(x, planks_y + plank_h + 40) + "\" dimensions=\"" + point(button_w, button_h) +
           "\"/>\n";
}

bool write_pictures(const std::string& root) {
    const DemoPixel ink = rgb(255, 240, 200);
    const std::vector<DemoCaption> hint = {
        {"DejaVuSansBold24", L"Carve the pattern", screen_w / 2, 40, ink},
        {"DejaVuSans16", L"Copy the carving on the left onto the plank on the right.", screen_w / 2,
         90, ink},
        {"DejaVuSans16", L"Pick a gouge or a chisel below, then click where its mark goes:",
         screen_w / 2, 114, ink},
        {"DejaVuSans16", L"one cut for every mark. A cut cannot be undone.", screen_w / 2, 138,
         ink},
        {"DejaVuSansBold18", L"Pattern", pattern_x + plank_w / 2, planks_y - 40, ink},
        {"DejaVuSansBold18", L"Your plank", board_x + plank_w / 2, planks_y - 40, ink}};
    if (!write_picture(root, std::string(folder) + "background.png", screen_w, screen_h,
                       background_pixel, hint) ||
        !write_picture(root, std::string(folder) + "original.png", plank_w, plank_h,
                       pattern_pixel) ||
        !write_picture(root, std::string(folder) + "layer_upper.png", plank_w, plank_h,
                       upper_pixel) ||
        !write_picture(root, std::string(folder) + "layer_lower.png", plank_w, plank_h,
                       lower_pixel))
        return false;
    const std::wstring labels[2] = {L"Round gouge", L"Flat chisel"};
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i);
        const std::string own = std::string(folder) + "Instrument_" + n + "/";
        // The marks picture has the plank's size and lies in the game's own folder, while the
        // mask, shadow and cursor go into the instrument's subfolder.
        if (!write_picture(root, std::string(folder) + "instrument_" + n + "_marks_orig.png",
                           plank_w, plank_h, [i](int x, int y) { return marks_pixel(i, x, y); }) ||
            !write_picture(root, own + "mark_mask.png", mask_w[i], mask_h[i],
                           [i](int x, int y) { return mark_mask(i, x, y); }) ||
            !write_picture(root, own + "mark_shadow.png", mask_w[i], mask_h[i],
                           [i](int x, int y) { return mark_shadow(i, x, y); }) ||
            !write_picture(root, own + "cursor.png", cursor_w, cursor_h,
                           [i](int x, int y) { return cursor_pixel(i, x, y); }) ||
            !write_buttons(root, i, labels[i]))
            return false;
    }
    return true;
}

} // namespace

// Each insertion names the file, a string that the inserted text itself contains, the closing tag
// that marks the place, and the text. If a node's wording changes, its search string must still
// occur in it.
bool write_demo_carving(const std::string& root) {
    return write_pictures(root) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<carving ",
                                 "  </demo>\n", node()) &&
           // The instrument buttons, which only the carving game makes on the mini-game
           // screen: inside that screen's own node, whatever screens follow it in the files.
           insert_into_demo_file(root, "Data/skin_en.xml", "<instrument_0", "  </MiniGameScreen>\n",
                                 "    <!-- The carving game's instrument buttons. -->\n"
                                 "    <instrument_0/>\n    <instrument_1/>\n") &&
           insert_into_demo_file(root, "Data/properties_en.xml", "<instrument_0",
                                 "  </MiniGameScreen>\n", button_place(0) + button_place(1)) &&
           insert_into_demo_file(root, "Data/en.xml", "    <carving>", "  </tutor>\n",
                                 "    <carving>Pick the gouge or the chisel with its button, "
                                 "then click on your plank wherever the pattern shows its mark. "
                                 "Every mark needs one cut, and no cut may be "
                                 "extra.</carving>\n");
}
