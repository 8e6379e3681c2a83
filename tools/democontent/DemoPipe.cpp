#include "tools/democontent/DemoPipe.h"

#include "tools/democontent/DemoMiniGames.h"
#include "tools/democontent/DemoPictures.h"
#include "tools/democontent/DemoWriter.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int cell = 100;
constexpr int lifted = 112;
// Frames of each quarter-turn strip, from one situation to the next.
constexpr int strip_frames = 6;
const char* const folder = "Data/Gui/MiniGames/Pipe/";

// The sides a kind's pipe reaches in its own drawing: up, right, down, left.
struct Kind {
    const char* id;
    bool arms[4];
    // The tank of the source and of the drain, with its label.
    const wchar_t* label;
};

const Kind kinds[] = {
    {"source", {false, true, false, false}, L"IN"}, {"drain", {false, false, false, true}, L"OUT"},
    {"line", {true, false, true, false}, nullptr},  {"corner", {true, true, false, false}, nullptr},
    {"cross", {true, true, true, true}, nullptr},
};

// The part of the drawing at (u, v) from the centre, in the kind's own orientation: 0 none,
// 1 pipe wall, 2 pipe, 3 water channel, 4 tank.
int shape(const Kind& k, float u, float v) {
    const float half = cell / 2.0f;
    int best = 0;
    auto take = [&best](int part) { best = part > best ? part : best; };
    for (int side = 0; side < 4; ++side) {
        if (!k.arms[side])
            continue;
        // Along the arm (from the centre outward) and across it.
        const float along = side == 0 ? -v : side == 1 ? u : side == 2 ? v : -u;
        const float across = std::abs(side % 2 == 0 ? u : v);
        if (along < -16 || along > half)
            continue;
        // A flange where the pipe meets the cell's edge.
        const float width = along > half - 9 ? 21 : 16;
        if (across <= 8)
            take(3);
        else if (across <= width - 3)
            take(2);
        else if (across <= width)
            take(1);
    }
    if (k.label) {
        const float r = std::hypot(u, v);
        if (r <= 30)
            take(4);
        else if (r <= 33)
            take(1);
    } else if (std::hypot(u, v) <= 16 && best == 0) {
        take(2);
    }
    return best;
}

DemoPixel stone(int x, int y) {
    const bool rim = x < 3 || y < 3 || x >= cell - 3 || y >= cell - 3;
    if (rim)
        return rgb(40, 38, 46);
    const float grain = 0.92f + 0.08f * std::sin(float(x * 7 + y * 3) * 0.21f);
    const int g = int(78 * grain);
    return rgb(g, g, g + 8);
}

DemoPixel pipe_colour(int part, bool bright) {
    switch (part) {
    case 1:
        return rgb(90, 50, 20);
    case 2:
    case 3:
        return bright ? rgb(225, 160, 90) : rgb(185, 115, 55);
    case 4:
        return rgb(70, 110, 150);
    default:
        return 0;
    }
}

// The kind turned by quarter turns (clockwise) at the frame's point (x, y) of a frame of size.
int shape_turned(const Kind& k, float quarters, int x, int y, int size) {
    const float c = float(size) / 2;
    const float scale = float(cell) / float(size);
    const float sx = (float(x) + 0.5f - c) * scale;
    const float sy = (float(y) + 0.5f - c) * scale;
    const float a = quarters * 3.14159265f / 2;
    // Back from the screen to the kind's own drawing.
    const float u = sx * std::cos(a) + sy * std::sin(a);
    const float v = -sx * std::sin(a) + sy * std::cos(a);
    return shape(k, u, v);
}

// At rest: the stone and the pipe (the game turns the whole picture).
DemoPixel down_pixel(const Kind& k, int x, int y) {
    const int part = shape_turned(k, 0, x, y, cell);
    return part ? pipe_colour(part, false) : stone(x, y);
}

// Lifted: the pipe alone, larger and lighter, as if nearer.
DemoPixel up_pixel(const Kind& k, int x, int y) {
    const int part = shape_turned(k, 0, x, y, lifted);
    if (part)
        return pipe_colour(part, true);
    const bool rim = x < 3 || y < 3 || x >= lifted - 3 || y >= lifted - 3;
    return rim ? rgb(230, 220, 190) : rgb(110, 108, 118);
}

// Strip n: the pipe turning from n to n + 1 quarter turns over the resting stone.
DemoPixel strip_pixel(const Kind& k, int n, int x, int y) {
    const int frame = y / cell;
    const int fy = y % cell;
    const float quarters = float(n) + float(frame) / float(strip_frames - 1);
    const int part = shape_turned(k, quarters, x, fy, cell);
    return part ? pipe_colour(part, true) : stone(x, fy);
}

// Water in the channel where the flow has reached; clear elsewhere.
DemoPixel activation_pixel(const Kind& k, int x, int y) {
    const int part = shape_turned(k, 0, x, y, cell);
    if (part == 3)
        return rgb(70, 170, 255);
    if (part == 4)
        return rgb(90, 190, 255);
    return 0;
}

bool write_kind(const std::string& root, const Kind& k) {
    const std::string stem = std::string(folder) + k.id + "_";
    std::vector<DemoCaption> label;
    if (k.label)
        label.push_back({"DejaVuSansBold18", k.label, cell / 2, cell / 2 - 11, rgb(255, 255, 255)});
    if (!write_picture(
            root, stem + "down.png", cell, cell, [&k](int x, int y) { return down_pixel(k, x, y); },
            label) ||
        !write_picture(
            root, stem + "activation.png", cell, cell,
            [&k](int x, int y) { return activation_pixel(k, x, y); }, label))
        return false;
    // The source and the drain stand fixed: they never lift or turn.
    if (k.label)
        return true;
    if (!write_picture(root, stem + "up.png", lifted, lifted,
                       [&k](int x, int y) { return up_pixel(k, x, y); }))
        return false;
    for (int n = 0; n < 4; ++n)
        if (!write_picture(root, stem + std::to_string(n) + ".png", cell, cell * strip_frames,
                           [&k, n](int x, int y) { return strip_pixel(k, n, x, y); }))
            return false;
    return true;
}

// The kinds every pipe game shares: the open ends are one letter, the passages two.
const char* const kinds_node =
    "  <!-- The pipe games' element kinds. A connection of one letter is an open end, where\n"
    "       the water enters or leaves (U, R, D, L: up, right, down, left in the picture's\n"
    "       own orientation); two letters are a passage between two sides. A lifted element\n"
    "       rises in time_up seconds and sets down in time_down; the water fills an element\n"
    "       in time_activation. Pictures: <id>_down, _up, _activation and the quarter-turn\n"
    "       strips _0 to _3 of rows_in_animations frames. -->\n"
    "  <pipe>\n"
    "    <elements size=\"100;100\" time_up=\"0.1\" time_down=\"0.1\" time_activation=\"0.4\">\n"
    "      <element0 id=\"source\" rows_in_animations=\"1\" animation_time=\"0.3\"\n"
    "        connection0=\"R\"/>\n"
    "      <element1 id=\"drain\" rows_in_animations=\"1\" animation_time=\"0.3\"\n"
    "        connection0=\"L\"/>\n"
    "      <element2 id=\"line\" rows_in_animations=\"6\" animation_time=\"0.3\"\n"
    "        connection0=\"UD\"/>\n"
    "      <element3 id=\"corner\" rows_in_animations=\"6\" animation_time=\"0.3\"\n"
    "        connection0=\"UR\"/>\n"
    "      <element4 id=\"cross\" rows_in_animations=\"6\" animation_time=\"0.3\"\n"
    "        connection0=\"UD\" connection1=\"LR\"/>\n"
    "    </elements>\n"
    "  </pipe>\n";

// Rows of the board, each cell a kind; the tank and the drain stand fixed.
const char* const board[3][5] = {
    {"source", "line", "corner", "cross", "corner"},
    {"corner", "corner", "line", "corner", "line"},
    {"line", "cross", "corner", "line", "drain"},
};

std::string board_node() {
    std::string xml =
        "    <!-- The pipe: a left click turns the element under the mouse a quarter turn\n"
        "         clockwise, a right click counter-clockwise. The board is rows;columns at pos\n"
        "         (x;y); every need_connect pair (row;column cells) must be joined by water.\n"
        "         Cells with a situation (quarter turns) are fixed. -->\n"
        "    <pipe>\n"
        "      <board pos=\"262;234\" rows_cols=\"3;5\" "
        "cells_images_dir=\"data/Gui/MiniGames/Pipe\">\n"
        "        <need_connect0 cell0=\"0;0\" cell1=\"2;4\"/>\n";
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const std::string kind = board[r][c];
            xml += "        <cell_" + std::to_string(r) + "_" + std::to_string(c) +
                   " element_id=\"" + kind + "\"";
            if (kind == "source" || kind == "drain")
                xml += " situation=\"0\"";
            xml += "/>\n";
        }
    return xml + "      </board>\n    </pipe>\n";
}

} // namespace

bool write_demo_pipe(const std::string& root) {
    for (const Kind& k : kinds)
        if (!write_kind(root, k))
            return false;
    return
        // A soft metallic clank as an element turns.
        write_demo_file(root, "Data/Sound/Game/Pipe/rotation.wav",
                        demo_wav({392.0, 523.25}, 0.05, 0.3)) &&
        insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml",
                              "<elements size=", "</mini_games>", kinds_node) &&
        insert_into_demo_file(root, "Data/Logic/Levels/mini_games.xml", "<board pos=\"262;234\"",
                              demo_mini_games_end_marker, board_node()) &&
        // The mini-game lesson ("menu/tutor/" + the type's name).
        insert_into_demo_file(root, "Data/en.xml", "    <pipe>", "  </tutor>\n",
                              "    <pipe>Let the water run from the tank marked IN to the drain "
                              "marked OUT. Click a pipe to turn it: the left button turns it "
                              "clockwise, the right button the other way. Pipes the water "
                              "reaches fill with blue.</pipe>\n");
}
