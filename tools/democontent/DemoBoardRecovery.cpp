/*
 * Draws the pictures of the line-tracing game and adds its node and tutor text to the demo's XML
 * files. The geometry in line_points feeds everything: the scratches on the board, the
 * restored-line pictures and the marker positions in the node, so a line moved there moves in all
 * of them. Pictures are written first, then the two XML insertions, and the first failure ends the
 * run with false.
 */
#include "tools/democontent/DemoBoardRecovery.h"

#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int screen_w = 1024, screen_h = 768;
// Half the width of a line's band; the ends' discs are wider so that a press anywhere on an
// end marker starts on the line.
constexpr float band = 16, end_radius = 22;
// A marker 44 pixels across has a radius of 22, the same as end_radius, so the drawn circle covers
// the disc that on_line accepts.
constexpr int end_size = 44, lamp_w = 120, lamp_h = 36;
const char* const folder = "Data/Gui/MiniGames/BoardRecovery/";

struct Pt {
    float x, y;
};

// The three lines as polylines, in screen pixels.
std::vector<Pt> line_points(int index) {
    std::vector<Pt> points;
    if (index == 0)
        return {{170, 300}, {850, 300}};
    if (index == 1)
        return {{190, 420}, {470, 650}};
    // Thirty-three points make 32 straight pieces, 8.75 pixels each in x, over one sine period.
    // Screen y grows downward, so the minus sign lifts the first half: t = 0.25 gives about (650,
    // 460) and t = 0.75 about (790, 600).
    for (int i = 0; i <= 32; ++i) {
        const float t = float(i) / 32;
        points.push_back({580 + 280 * t, 530 - 70 * std::sin(t * 6.2832f)});
    }
    return points;
}

// Takes the minimum over the segments. Neighbouring points must differ, since the squared segment
// length is a divisor, and fewer than two points leave the result at 1e9.
float distance_to(const std::vector<Pt>& points, float x, float y) {
    float best = 1e9f;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Pt a = points[i], b = points[i + 1];
        const float fx = b.x - a.x, fy = b.y - a.y, ex = x - a.x, ey = y - a.y;
        // The projection as a fraction of the segment, clamped so that a point past an end
        // measures to that end. For (150, 300) against the first line the raw value is -20 / 680,
        // t becomes 0 and the distance is 20.
        const float t = std::clamp((ex * fx + ey * fy) / (fx * fx + fy * fy), 0.0f, 1.0f);
        best = std::min(best, std::hypot(ex - t * fx, ey - t * fy));
    }
    return best;
}

bool on_line(int index, int x, int y) {
    const std::vector<Pt> p = line_points(index);
    // Measuring from the pixel's centre keeps the band symmetric: the line at y = 300 covers rows
    // 284 to 315, 16 on each side.
    const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
    return distance_to(p, fx, fy) <= band ||
           std::hypot(fx - p.front().x, fy - p.front().y) <= end_radius ||
           std::hypot(fx - p.back().x, fy - p.back().y) <= end_radius;
}

const DemoPixel line_colours[3] = {rgb(250, 200, 70), rgb(110, 220, 250), rgb(240, 120, 200)};

// A line restored: bright paint with a darker rim.
DemoPixel line_pixel(int index, int x, int y) {
    if (!on_line(index, x, y))
        return 0;
    const float d = distance_to(line_points(index), float(x) + 0.5f, float(y) + 0.5f);
    const DemoPixel c = line_colours[index];
    // The outer 3 pixels of the band are dimmed, turning rgb(250, 200, 70) into rgb(150, 120, 42).
    // The parts of the end discs that stick out of the band have d above 16 and take the rim
    // colour too.
    const float k = d > band - 3 ? 0.6f : 1.0f;
    return rgb(int(float((c >> 16) & 0xFF) * k), int(float((c >> 8) & 0xFF) * k),
               int(float(c & 0xFF) * k));
}

// Wood grain with the damaged lines showing as faint scratches where the paint was.
DemoPixel background_pixel(int x, int y) {
    const float grain = 0.5f + 0.5f * std::sin(float(y) * 0.09f + std::sin(float(x) * 0.013f) * 3);
    DemoPixel wood = rgb(110 + int(grain * 30), 72 + int(grain * 20), 40 + int(grain * 10));
    // Cells of 6 by 6 pixels whose indices add up to a multiple of 3 keep the wood, which breaks
    // the band into diagonal flecks: cell (1, 1) is scratched, cell (1, 2) is not.
    for (int i = 0; i < 3; ++i)
        if (on_line(i, x, y) && ((x / 6 + y / 6) % 3 != 0))
            wood = rgb(150, 125, 95);
    return wood;
}

Pt end_centre(int line, int end) {
    const std::vector<Pt> p = line_points(line);
    return end == 0 ? p.front() : p.back();
}

// An end marker: a ring, its inside by state.
DemoPixel end_pixel(DemoPixel ring, DemoPixel inside, int x, int y) {
    const float d =
        std::hypot(float(x) + 0.5f - end_size / 2.0f, float(y) + 0.5f - end_size / 2.0f);
    if (d > end_size / 2.0f)
        return 0;
    return d > end_size / 2.0f - 5 ? ring : inside;
}

// Turns a centre into the top-left corner the node wants: (170, 300) with a shift of 22 gives
// "148;278".
std::string point(Pt p, float shift) {
    return std::to_string(int(p.x - shift)) + ";" + std::to_string(int(p.y - shift));
}

std::string node() {
    std::string text =
        "    <!-- Board recovery: press on an end of a faded line, hold the button and trace\n"
        "         the line to its other end. Coming within a pixel of the line's edge drops\n"
        "         the stroke, and so does letting go. Each line's lamp turns green when it is\n"
        "         done; a second after the last one the board is restored. Positions are the\n"
        "         top-left corners of the end markers and lamps. -->\n"
        "    <board_recovery graphics_dir=\"data/Gui/MiniGames/BoardRecovery\" "
        "end_graphics_source=\"data/Gui/MiniGames/BoardRecovery/end\" brush_size=\"30\">\n"
        "      <lines>\n";
    // Lamp i stands at x = 252 + 180 * i, so at 252, 432 and 612, with 60 pixels between lamps 120
    // wide.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        text += "        <line" + n + " end0_position=\"" + point(end_centre(i, 0), end_size / 2) +
                "\" end1_position=\"" + point(end_centre(i, 1), end_size / 2) +
                "\" indicator_pos=\"" + std::to_string(252 + i * 180) + ";700\"/>\n";
    }
    return text + "      </lines>\n    </board_recovery>\n";
}

bool write_pictures(const std::string& root) {
    const std::vector<DemoCaption> hint = {
        {"DejaVuSansBold24", L"Restore the board", screen_w / 2, 40, rgb(255, 240, 200)},
        {"DejaVuSans16",
         L"Press on a round end of a faded line, hold the mouse button and follow the line",
         screen_w / 2, 90, rgb(255, 240, 200)},
        {"DejaVuSans16", L"to its other end. Leave the line or let go, and that line starts again.",
         screen_w / 2, 114, rgb(255, 240, 200)},
        {"DejaVuSans16", L"A lamp below turns green for every line restored.", screen_w / 2, 138,
         rgb(255, 240, 200)}};
    if (!write_picture(root, std::string(folder) + "background.png", screen_w, screen_h,
                       background_pixel, hint))
        return false;
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        if (!write_picture(root, std::string(folder) + "line" + n + ".png", screen_w, screen_h,
                           [i](int x, int y) { return line_pixel(i, x, y); }))
            return false;
        const std::wstring label = L"Line " + std::to_wstring(i + 1);
        for (const bool lit : {false, true}) {
            const Plate look = lit ? Plate{rgb(90, 230, 90), rgb(30, 150, 40), rgb(20, 60, 20)}
                                   : Plate{rgb(120, 50, 45), rgb(70, 25, 20), rgb(30, 10, 10)};
            if (!write_picture(
                    root, std::string(folder) + "indicator_" + n + (lit ? "_on" : "_off") + ".png",
                    lamp_w, lamp_h, plate(lamp_w, lamp_h, 8, look),
                    {{"DejaVuSans16", label + (lit ? L": done" : L""), lamp_w / 2, 8,
                      rgb(255, 255, 255)}}))
                return false;
        }
    }
    struct EndLook {
        const char* suffix;
        DemoPixel ring, inside;
    };
    const EndLook ends[] = {{"-normal", rgb(230, 230, 230), rgb(90, 90, 90)},
                            {"-selected", rgb(255, 250, 120), rgb(200, 170, 40)},
                            {"-active", rgb(140, 255, 140), rgb(40, 170, 60)},
                            {"-complete", rgb(255, 215, 0), rgb(250, 200, 70)}};
    for (const EndLook& e : ends)
        if (!write_picture(root, std::string(folder) + "end" + e.suffix + ".png", end_size,
                           end_size,
                           [e](int x, int y) { return end_pixel(e.ring, e.inside, x, y); }))
            return false;
    return true;
}

} // namespace

bool write_demo_board_recovery(const std::string& root) {
    // Each marker string also occurs in the text inserted with it, so a renamed tag has to change
    // in both. With the pictures first, a failed picture leaves both XML files untouched.
    return write_pictures(root) &&
           insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<board_recovery ",
                                 "  </demo>\n", node()) &&
           insert_into_demo_file(root, "Data/en.xml", "    <board_recovery>", "  </tutor>\n",
                                 "    <board_recovery>Press on a round end of a faded line, hold "
                                 "the button and follow the line to its other end without "
                                 "leaving it.</board_recovery>\n");
}
